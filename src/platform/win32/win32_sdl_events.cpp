// SDL keys and events in the window system's terms.
#include "platform/win32/win32_sdl_events.h"

#include "platform/win32/win32_keys.h"
#include "platform/win32/win32_window.h"

namespace win32 {

namespace {

// Keypad keys: (code with Num Lock on, code with Num Lock off).
struct KeypadKey {
    // The lookup key. The VirtualKeyFromSdl loop takes the first row whose scancode matches, so
    // each scancode should stand in one row only.
    SDL_Scancode scancode;
    int with_numlock;
    int without_numlock;
};

// PositionalKey has no case for these eleven keys. A row removed here makes its key report 0,
// whatever the state of Num Lock.
constexpr KeypadKey kKeypad[] = {
    {SDL_SCANCODE_KP_0, vk::Numpad0 + 0, vk::Insert},
    {SDL_SCANCODE_KP_1, vk::Numpad0 + 1, vk::End},
    {SDL_SCANCODE_KP_2, vk::Numpad0 + 2, vk::Down},
    {SDL_SCANCODE_KP_3, vk::Numpad0 + 3, vk::Next},
    {SDL_SCANCODE_KP_4, vk::Numpad0 + 4, vk::Left},
    {SDL_SCANCODE_KP_5, vk::Numpad0 + 5, vk::Clear},
    {SDL_SCANCODE_KP_6, vk::Numpad0 + 6, vk::Right},
    {SDL_SCANCODE_KP_7, vk::Numpad0 + 7, vk::Home},
    {SDL_SCANCODE_KP_8, vk::Numpad0 + 8, vk::Up},
    {SDL_SCANCODE_KP_9, vk::Numpad0 + 9, vk::Prior},
    {SDL_SCANCODE_KP_PERIOD, vk::Decimal, vk::Delete},
};

// Maps a key by its place on the keyboard, as the last step of VirtualKeyFromSdl. The range tests
// turn a distance within a run of SDL scancodes into the same distance within the virtual-key
// codes, so both runs must be consecutive: SDL_SCANCODE_C lies 2 after A and gives KeyA + 2. Keys
// outside such runs are listed in the switch.
int PositionalKey(SDL_Scancode sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return vk::KeyA + (sc - SDL_SCANCODE_A);
    // SDL places the digit 0 after 9, not before 1, so this run covers 1 to 9 and the switch
    // handles 0. SDL_SCANCODE_5 lies 4 after SDL_SCANCODE_1 and gives Key0 + 1 + 4, which is Key0
    // + 5.
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return vk::Key0 + 1 + (sc - SDL_SCANCODE_1);
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return vk::F1 + (sc - SDL_SCANCODE_F1);
    // SDL's scancodes for F13 to F24 do not follow directly on F12, so they need a run of their
    // own. The virtual-key codes do continue, hence the 12: F13 gives F1 + 12 and F24 gives F1 +
    // 23.
    if (sc >= SDL_SCANCODE_F13 && sc <= SDL_SCANCODE_F24)
        return vk::F1 + 12 + (sc - SDL_SCANCODE_F13);
    switch (sc) {
        case SDL_SCANCODE_0:
            return vk::Key0;
        case SDL_SCANCODE_RETURN:
            return vk::Return;
        case SDL_SCANCODE_RETURN2:
            return vk::Return;
        // The keypad's Enter shares its code with the main one, and SideKeyFromSdl gives 0 for
        // both, so OnKey receives the same two codes for either key.
        case SDL_SCANCODE_KP_ENTER:
            return vk::Return;
        case SDL_SCANCODE_ESCAPE:
            return vk::Escape;
        case SDL_SCANCODE_BACKSPACE:
            return vk::Back;
        case SDL_SCANCODE_TAB:
            return vk::Tab;
        case SDL_SCANCODE_SPACE:
            return vk::Space;
        case SDL_SCANCODE_MINUS:
            return vk::OemMinus;
        case SDL_SCANCODE_EQUALS:
            return vk::OemPlus;
        case SDL_SCANCODE_LEFTBRACKET:
            return vk::Oem4;
        case SDL_SCANCODE_RIGHTBRACKET:
            return vk::Oem6;
        case SDL_SCANCODE_BACKSLASH:
            return vk::Oem5;
        // The extra key of non-US keyboards shares Oem5 with the backslash key.
        case SDL_SCANCODE_NONUSHASH:
            return vk::Oem5;
        case SDL_SCANCODE_SEMICOLON:
            return vk::Oem1;
        case SDL_SCANCODE_APOSTROPHE:
            return vk::Oem7;
        case SDL_SCANCODE_GRAVE:
            return vk::Oem3;
        case SDL_SCANCODE_COMMA:
            return vk::OemComma;
        case SDL_SCANCODE_PERIOD:
            return vk::OemPeriod;
        case SDL_SCANCODE_SLASH:
            return vk::Oem2;
        case SDL_SCANCODE_NONUSBACKSLASH:
            return vk::Oem102;
        case SDL_SCANCODE_CAPSLOCK:
            return vk::Capital;
        case SDL_SCANCODE_PRINTSCREEN:
            return vk::Snapshot;
        case SDL_SCANCODE_SCROLLLOCK:
            return vk::Scroll;
        case SDL_SCANCODE_PAUSE:
            return vk::Pause;
        case SDL_SCANCODE_INSERT:
            return vk::Insert;
        case SDL_SCANCODE_HOME:
            return vk::Home;
        case SDL_SCANCODE_PAGEUP:
            return vk::Prior;
        case SDL_SCANCODE_DELETE:
            return vk::Delete;
        case SDL_SCANCODE_END:
            return vk::End;
        case SDL_SCANCODE_PAGEDOWN:
            return vk::Next;
        case SDL_SCANCODE_RIGHT:
            return vk::Right;
        case SDL_SCANCODE_LEFT:
            return vk::Left;
        case SDL_SCANCODE_DOWN:
            return vk::Down;
        case SDL_SCANCODE_UP:
            return vk::Up;
        case SDL_SCANCODE_NUMLOCKCLEAR:
            return vk::NumLock;
        case SDL_SCANCODE_KP_DIVIDE:
            return vk::Divide;
        case SDL_SCANCODE_KP_MULTIPLY:
            return vk::Multiply;
        case SDL_SCANCODE_KP_MINUS:
            return vk::Subtract;
        case SDL_SCANCODE_KP_PLUS:
            return vk::Add;
        case SDL_SCANCODE_SEPARATOR:
            return vk::Separator;
        case SDL_SCANCODE_APPLICATION:
            return vk::Apps;
        case SDL_SCANCODE_MENU:
            return vk::Apps;
        case SDL_SCANCODE_HELP:
            return vk::Help;
        case SDL_SCANCODE_SELECT:
            return vk::Select;
        case SDL_SCANCODE_EXECUTE:
            return vk::Execute;
        case SDL_SCANCODE_SLEEP:
            return vk::Sleep;
        case SDL_SCANCODE_CLEAR:
            return vk::Clear;
        case SDL_SCANCODE_LGUI:
            return vk::LWin;
        case SDL_SCANCODE_RGUI:
            return vk::RWin;
        // Both sides fold into one code here. The side is not lost, since TranslateSdlEvent passes
        // the result of SideKeyFromSdl along with this one.
        case SDL_SCANCODE_LSHIFT:
        case SDL_SCANCODE_RSHIFT:
            return vk::Shift;
        case SDL_SCANCODE_LCTRL:
        case SDL_SCANCODE_RCTRL:
            return vk::Control;
        case SDL_SCANCODE_LALT:
        case SDL_SCANCODE_RALT:
            return vk::Menu;
        // 0 means that the key has no code. TranslateSdlEvent does not filter it out, so OnKey has
        // to expect 0.
        default:
            return 0;
    }
}

}  // namespace

int VirtualKeyFromSdl(SDL_Scancode scancode, SDL_Keycode keycode, Uint16 modifiers) {
    // The keypad comes first because its result depends on Num Lock, which PositionalKey is not
    // told about.
    for (const KeypadKey& k : kKeypad) {
        // Only the Num Lock bit counts; a held Shift does not change the choice. Keypad 7 gives
        // Numpad0 + 7 with the bit set and Home without it.
        if (k.scancode == scancode)
            return (modifiers & KMOD_NUM) ? k.with_numlock : k.without_numlock;
    }
    // Letter keys follow the layout, like the system's own key codes do.
    if (keycode >= SDLK_a && keycode <= SDLK_z) return vk::KeyA + (keycode - SDLK_a);
    // Reached by keys that do not type a plain a to z. A letter key whose keycode lies outside
    // that range, as on a non-Latin layout, still gets a letter here through its scancode.
    return PositionalKey(scancode);
}

int SideKeyFromSdl(SDL_Scancode scancode) {
    switch (scancode) {
        case SDL_SCANCODE_LSHIFT:
            return vk::LShift;
        case SDL_SCANCODE_RSHIFT:
            return vk::RShift;
        case SDL_SCANCODE_LCTRL:
            return vk::LControl;
        case SDL_SCANCODE_RCTRL:
            return vk::RControl;
        case SDL_SCANCODE_LALT:
            return vk::LMenu;
        case SDL_SCANCODE_RALT:
            return vk::RMenu;
        default:
            return 0;
    }
}

// PollPlatformEvents calls this once per event, in queue order. Events without a case are ignored.
void TranslateSdlEvent(WindowSystem& system, const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            system.OnCloseRequest();
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    system.OnFocusChanged(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    system.OnFocusChanged(false);
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    system.OnCloseRequest();
                    break;
                // SDL sends this event for every change of size, including those the program asks
                // for itself, while SDL_WINDOWEVENT_RESIZED covers outside changes only. The data
                // fields hold the new width and height.
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    system.OnClientResized(event.window.data1, event.window.data2);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    system.OnMinimized();
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    system.OnRestored();
                    break;
                case SDL_WINDOWEVENT_LEAVE:
                    system.OnPointerLeft();
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const SDL_Keysym& key = event.key.keysym;
            // The modifiers come from the event, so Num Lock is judged as it was when the key
            // moved, not as it is when the queue is read.
            system.OnKey(VirtualKeyFromSdl(key.scancode, key.sym, key.mod),
                         SideKeyFromSdl(key.scancode), event.type == SDL_KEYDOWN,
                         event.key.repeat != 0);
            break;
        }
        case SDL_TEXTINPUT:
            // The text is UTF-8 in a buffer inside the event itself, so the pointer is good only
            // until the event is reused for the next poll.
            system.OnText(event.text.text);
            break;
        case SDL_MOUSEMOTION:
            system.OnPointerMoved(event.motion.x, event.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int button = 0;
            switch (event.button.button) {
                case SDL_BUTTON_LEFT:
                    button = vk::LButton;
                    break;
                case SDL_BUTTON_RIGHT:
                    button = vk::RButton;
                    break;
                case SDL_BUTTON_MIDDLE:
                    button = vk::MButton;
                    break;
                default:
                    return;  // extra buttons have no message
            }
            system.OnButton(button, event.type == SDL_MOUSEBUTTONDOWN, event.button.x,
                            event.button.y);
            break;
        }
        case SDL_MOUSEWHEEL: {
            int notches = event.wheel.y;
            // With a flipped direction SDL reports the opposite sign, so negating gives one
            // convention for both settings: a flipped -2 becomes 2.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            system.OnWheel(notches);
            break;
        }
        case SDL_DROPFILE:
        case SDL_DROPTEXT:
            // In SDL2 the receiver of a drop event owns this string, so ignoring the event without
            // freeing it would leak.
            SDL_free(event.drop.file);  // dropping is not enabled; drop anything that arrives
            break;
        default:
            break;
    }
}

}  // namespace win32
