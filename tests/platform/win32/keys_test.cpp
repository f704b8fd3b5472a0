/*
 * Checks how SDL keys are turned into Windows virtual key codes. One function takes the scancode,
 * the keycode and the modifiers and gives the code carried by messages, which for Shift, Ctrl and
 * Alt does not tell left from right. A second takes only the scancode and supplies the left or
 * right code of those keys. Both give 0 when they have no answer. A table pins the single values,
 * and a sweep over all scancodes then checks the range of the results.
 */
#include <gtest/gtest.h>

#include "platform/win32/win32_keys.h"
#include "platform/win32/win32_sdl_events.h"

using namespace win32;

// The expected values are written as plain numbers and not as vk constants, so a wrong constant
// cannot hide behind itself.
TEST(KeyMapping, SdlKeysGiveTheirVirtualKeyCodes) {
    // The first three fields are the inputs in the order VirtualKeyFromSdl takes them. Only the
    // keypad rows depend on the modifiers.
    struct Case {
        SDL_Scancode scancode;
        SDL_Keycode keycode;
        Uint16 mod;
        int vk;
    };
    // Some keys appear twice to show which input decides. The scancode of Q with the keycode of a
    // gives 'A', so letters follow the layout, while the scancode of 1 with an ampersand still
    // gives '1'. The semicolon position gives 'M' when the layout puts a letter there and 0xBA
    // otherwise. Keypad 7 is 103 with Num Lock and 36, the code of Home, without it.
    const Case cases[] = {
        // Codes the engine and scripts bind by number.
        {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, 0, 8},
        {SDL_SCANCODE_TAB, SDLK_TAB, 0, 9},
        {SDL_SCANCODE_RETURN, SDLK_RETURN, 0, 13},
        {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, 0, 13},
        {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 0, 27},
        {SDL_SCANCODE_SPACE, SDLK_SPACE, 0, 32},
        {SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, 0, 33},
        {SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, 0, 34},
        {SDL_SCANCODE_END, SDLK_END, 0, 35},
        {SDL_SCANCODE_HOME, SDLK_HOME, 0, 36},
        {SDL_SCANCODE_LEFT, SDLK_LEFT, 0, 37},
        {SDL_SCANCODE_UP, SDLK_UP, 0, 38},
        {SDL_SCANCODE_RIGHT, SDLK_RIGHT, 0, 39},
        {SDL_SCANCODE_DOWN, SDLK_DOWN, 0, 40},
        {SDL_SCANCODE_INSERT, SDLK_INSERT, 0, 45},
        {SDL_SCANCODE_DELETE, SDLK_DELETE, 0, 46},
        {SDL_SCANCODE_F1, SDLK_F1, 0, 112},
        {SDL_SCANCODE_F2, SDLK_F2, 0, 113},
        {SDL_SCANCODE_F3, SDLK_F3, 0, 114},
        {SDL_SCANCODE_F4, SDLK_F4, 0, 115},
        {SDL_SCANCODE_F10, SDLK_F10, 0, 121},
        {SDL_SCANCODE_F11, SDLK_F11, 0, 122},
        {SDL_SCANCODE_F12, SDLK_F12, 0, 123},
        {SDL_SCANCODE_F24, SDLK_F24, 0, 135},
        {SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN, 0, 44},
        {SDL_SCANCODE_PAUSE, SDLK_PAUSE, 0, 19},
        {SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK, 0, 20},
        {SDL_SCANCODE_NUMLOCKCLEAR, SDLK_NUMLOCKCLEAR, 0, 144},
        {SDL_SCANCODE_SCROLLLOCK, SDLK_SCROLLLOCK, 0, 145},
        // Modifiers: messages carry the side-less codes.
        {SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, 0, 16},
        {SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, 0, 16},
        {SDL_SCANCODE_LCTRL, SDLK_LCTRL, 0, 17},
        {SDL_SCANCODE_RCTRL, SDLK_RCTRL, 0, 17},
        {SDL_SCANCODE_LALT, SDLK_LALT, 0, 18},
        {SDL_SCANCODE_RALT, SDLK_RALT, 0, 18},
        {SDL_SCANCODE_LGUI, SDLK_LGUI, 0, 91},
        {SDL_SCANCODE_APPLICATION, SDLK_APPLICATION, 0, 93},
        // Letters and digits.
        {SDL_SCANCODE_A, SDLK_a, 0, 'A'},
        {SDL_SCANCODE_Z, SDLK_z, 0, 'Z'},
        {SDL_SCANCODE_0, SDLK_0, 0, '0'},
        {SDL_SCANCODE_9, SDLK_9, 0, '9'},
        // A French layout: the letter follows the layout, the digit row keeps its position.
        {SDL_SCANCODE_Q, SDLK_a, 0, 'A'},
        {SDL_SCANCODE_SEMICOLON, SDLK_m, 0, 'M'},
        {SDL_SCANCODE_1, SDLK_AMPERSAND, 0, '1'},
        // Punctuation by position.
        {SDL_SCANCODE_SEMICOLON, SDLK_SEMICOLON, 0, 0xBA},
        {SDL_SCANCODE_EQUALS, SDLK_EQUALS, 0, 0xBB},
        {SDL_SCANCODE_COMMA, SDLK_COMMA, 0, 0xBC},
        {SDL_SCANCODE_MINUS, SDLK_MINUS, 0, 0xBD},
        {SDL_SCANCODE_PERIOD, SDLK_PERIOD, 0, 0xBE},
        {SDL_SCANCODE_SLASH, SDLK_SLASH, 0, 0xBF},
        {SDL_SCANCODE_GRAVE, SDLK_BACKQUOTE, 0, 0xC0},
        {SDL_SCANCODE_LEFTBRACKET, SDLK_LEFTBRACKET, 0, 0xDB},
        {SDL_SCANCODE_BACKSLASH, SDLK_BACKSLASH, 0, 0xDC},
        {SDL_SCANCODE_RIGHTBRACKET, SDLK_RIGHTBRACKET, 0, 0xDD},
        {SDL_SCANCODE_APOSTROPHE, SDLK_QUOTE, 0, 0xDE},
        {SDL_SCANCODE_NONUSBACKSLASH, SDLK_LESS, 0, 0xE2},
        // Keypad with and without Num Lock.
        {SDL_SCANCODE_KP_0, SDLK_KP_0, KMOD_NUM, 96},
        {SDL_SCANCODE_KP_7, SDLK_KP_7, KMOD_NUM, 103},
        {SDL_SCANCODE_KP_9, SDLK_KP_9, KMOD_NUM, 105},
        {SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, KMOD_NUM, 110},
        {SDL_SCANCODE_KP_7, SDLK_KP_7, 0, 36},
        {SDL_SCANCODE_KP_8, SDLK_KP_8, 0, 38},
        {SDL_SCANCODE_KP_3, SDLK_KP_3, 0, 34},
        {SDL_SCANCODE_KP_0, SDLK_KP_0, 0, 45},
        {SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, 0, 46},
        {SDL_SCANCODE_KP_MULTIPLY, SDLK_KP_MULTIPLY, 0, 106},
        {SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS, 0, 107},
        {SDL_SCANCODE_KP_MINUS, SDLK_KP_MINUS, 0, 109},
        {SDL_SCANCODE_KP_DIVIDE, SDLK_KP_DIVIDE, 0, 111},
        // Keys without a code.
        {SDL_SCANCODE_UNKNOWN, SDLK_UNKNOWN, 0, 0},
        {SDL_SCANCODE_AUDIOPLAY, SDLK_AUDIOPLAY, 0, 0},
    };
    for (const Case& c : cases) {
        // EXPECT lets the loop go on after a mismatch, so one run shows all wrong rows, each with
        // its SDL key names.
        EXPECT_EQ(VirtualKeyFromSdl(c.scancode, c.keycode, c.mod), c.vk)
            << SDL_GetScancodeName(c.scancode) << " / " << SDL_GetKeyName(c.keycode);
    }
}

// The side codes run from 160 to 165 in pairs of left and right: Shift, Ctrl, Alt. They complement
// the side-less 16, 17 and 18 found in the messages.
TEST(KeyMapping, ModifiersHaveSideCodes) {
    EXPECT_EQ(SideKeyFromSdl(SDL_SCANCODE_LSHIFT), 160);
    EXPECT_EQ(SideKeyFromSdl(SDL_SCANCODE_RSHIFT), 161);
    EXPECT_EQ(SideKeyFromSdl(SDL_SCANCODE_LCTRL), 162);
    EXPECT_EQ(SideKeyFromSdl(SDL_SCANCODE_RCTRL), 163);
    EXPECT_EQ(SideKeyFromSdl(SDL_SCANCODE_LALT), 164);
    EXPECT_EQ(SideKeyFromSdl(SDL_SCANCODE_RALT), 165);
    // Zero means the key has no left or right variant.
    EXPECT_EQ(SideKeyFromSdl(SDL_SCANCODE_A), 0);
}

// Guards the range that byte-sized key tables rely on: no scancode may give a negative code or one
// of vk::Count or above.
TEST(KeyMapping, EveryMappedCodeFitsAByte) {
    // Counts through all values below SDL_NUM_SCANCODES, including those that name no key.
    for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc) {
        const auto scancode = static_cast<SDL_Scancode>(sc);
        // Both Num Lock states are tried because the keypad digits and the period take a different
        // code in each.
        for (Uint16 mod : {Uint16(0), Uint16(KMOD_NUM)}) {
            // The macro builds a keycode straight from the scancode, so no layout letter is
            // involved and the mapping has to work from the position.
            const int vk = VirtualKeyFromSdl(scancode, SDL_SCANCODE_TO_KEYCODE(scancode), mod);
            EXPECT_GE(vk, 0);
            // The local variable vk does not hide the scope in vk::Count, since a name before ::
            // is never looked up as a variable.
            EXPECT_LT(vk, vk::Count) << sc;
        }
    }
}
