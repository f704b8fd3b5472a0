/*
 * Keeps a whole window system in plain fields, so a program can run against it without a display.
 * The input injectors each build a zeroed SDL_Event, fill in the fields of that kind and pass it
 * through InjectEvent into the SDL translation. The window calls read fields that tests set
 * beforehand and write fields that tests read afterwards. CreateMainWindow has to succeed before
 * the mode and placement calls do, and code here that changes the client size then reports it
 * through SetTrackedClientSize.
 */
#include "platform/win32/win32_fake_window.h"

#include <cstring>

#include "platform/win32/win32_message_box.h"
#include "platform/win32/win32_sdl_events.h"

namespace win32 {

// The header repeats this value as a plain number; the build stops here if it differs from SDL's
// own constant.
static_assert(FakeWindowSystem::kNumLockOn == KMOD_NUM, "Num Lock modifier");

void FakeWindowSystem::InjectEvent(const SDL_Event& event) { TranslateSdlEvent(*this, event); }

void FakeWindowSystem::InjectKey(int scancode, bool down, std::int32_t keycode,
                                 std::uint16_t modifiers, bool repeat) {
    const SDL_Scancode code = static_cast<SDL_Scancode>(scancode);
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.scancode = code;
    // Without a keycode the macro sets bit 30 on the scancode: SDL_SCANCODE_F1 (58) becomes
    // 0x4000003A, which is SDLK_F1.
    e.key.keysym.sym = keycode != SDLK_UNKNOWN ? keycode : SDL_SCANCODE_TO_KEYCODE(code);
    e.key.keysym.mod = modifiers;
    InjectEvent(e);
}

void FakeWindowSystem::InjectText(const std::string& utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The event starts zeroed, so copying at most one byte less than the array leaves a
    // terminating NUL; longer text is cut.
    std::strncpy(e.text.text, utf8.c_str(), sizeof e.text.text - 1);
    InjectEvent(e);
}

// The pointer fields change before the event goes out, so a handler that asks GetCursorPos
// meanwhile gets the new place.
void FakeWindowSystem::InjectMouseMove(int x, int y) {
    // The system's pointer is where the motion took it.
    cursor_x = x;
    cursor_y = y;
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    InjectEvent(e);
}

// Only the event carries x and y here; cursor_x and cursor_y stay as they were.
void FakeWindowSystem::InjectButton(std::uint8_t button, bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    InjectEvent(e);
}

void FakeWindowSystem::InjectWheel(int notches) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = notches;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    InjectEvent(e);
}

void FakeWindowSystem::InjectWindowEvent(int id, int data1, int data2) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    e.window.data1 = data1;
    e.window.data2 = data2;
    InjectEvent(e);
}

bool FakeWindowSystem::CreateMainWindow(const WindowDesc& desc) {
    if (fail_create) {
        SetLastError("window creation failed (scripted)");
        return false;
    }
    if (created) {
        SetLastError("the window already exists");
        return false;
    }
    desc_ = desc;
    created = true;
    title = desc.title;
    icon = desc.icon;
    small_icon = desc.small_icon;
    client_width = windowed_width_ = desc.client_width;
    client_height = windowed_height_ = desc.client_height;
    // Centres the client area: an 800 wide client on a 1920 desktop gets x = 560. A client larger
    // than the desktop gets a negative position.
    window_x = (desktop.width - client_width) / 2;
    window_y = (desktop.height - client_height) / 2;
    visible = false;
    fullscreen = false;
    SetTrackedClientSize(client_width, client_height);
    return true;
}

bool FakeWindowSystem::SetFullscreen(bool on) {
    if (!created || fail_fullscreen) {
        SetLastError("cannot change the window mode");
        return false;
    }
    // Saves the size only on the switch from windowed. A repeated SetFullscreen(true) would
    // otherwise store the full-screen size as the one to return to.
    if (on && !fullscreen) {
        windowed_width_ = client_width;
        windowed_height_ = client_height;
    }
    fullscreen = on;
    if (on) {
        client_width = fullscreen_client_width > 0 ? fullscreen_client_width : desktop.width;
        client_height = fullscreen_client_height > 0 ? fullscreen_client_height : desktop.height;
    } else {
        client_width = windowed_width_;
        client_height = windowed_height_;
    }
    SetTrackedClientSize(client_width, client_height);
    return true;
}

bool FakeWindowSystem::GetWindowPosition(int& x, int& y) const {
    // In full screen there is no windowed position to report, so x and y are left untouched.
    if (!created || fullscreen) return false;
    x = window_x;
    y = window_y;
    return true;
}

bool FakeWindowSystem::SetWindowPlacement(int x, int y, int width, int height) {
    if (!created || width <= 0 || height <= 0) return false;
    // Leaving full screen comes first and can fail by script; the placement is then neither
    // counted nor stored.
    if (fullscreen && !SetFullscreen(false)) return false;
    ++placements;
    window_x = x;
    window_y = y;
    // Sets the remembered windowed size too, so a later trip through full screen returns to this
    // size.
    client_width = windowed_width_ = width;
    client_height = windowed_height_ = height;
    SetTrackedClientSize(width, height);
    return true;
}

void FakeWindowSystem::GetClientSize(int& width, int& height) const {
    width = created ? client_width : 0;
    height = created ? client_height : 0;
}

void FakeWindowSystem::GetFrameSize(int& width, int& height) const {
    width = frame_width;
    height = frame_height;
}

bool FakeWindowSystem::GetDesktopMode(DisplayMode& mode) const {
    mode = desktop;
    return true;
}

bool FakeWindowSystem::GetDisplayMode(DisplayMode& mode) const {
    mode = desktop;
    return true;
}

bool FakeWindowSystem::GetCursorPos(int& x, int& y) const {
    x = cursor_x;
    y = cursor_y;
    return true;
}

bool FakeWindowSystem::GetClipboardText(std::string& text) {
    text.clear();
    if (fail_clipboard) return false;
    text = clipboard;
    // An empty clipboard gives false just as a scripted failure does, with `text` empty in both
    // cases.
    return !text.empty();
}

bool FakeWindowSystem::SetClipboardText(const std::string& text) {
    if (fail_clipboard) {
        SetLastError("cannot set the clipboard (scripted)");
        return false;
    }
    clipboard = text;
    return true;
}

int FakeWindowSystem::MessageBox(const std::string& box_title, const std::string& text,
                                 unsigned type, bool owned) {
    message_boxes.push_back(MessageBoxRecord{box_title, text, type, owned});
    // A negative script value means the default for the box type, for example No for a YesNo box.
    return message_box_answer >= 0 ? message_box_answer : DefaultAnswer(type);
}

void FakeWindowSystem::ApplyCursor(CursorHandle cursor, int frame) {
    shown_cursor = cursor;
    shown_frame = frame;
    ++cursor_applications;
}

}  // namespace win32
