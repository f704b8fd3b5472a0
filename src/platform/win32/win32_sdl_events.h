// The private half of the SDL backend: SDL keys to virtual-key codes and SDL events to window
// messages. Only the SDL window system and the fake (which injects SDL events, translated
// exactly as the real backend translates them) include it.
#pragma once

#include <SDL.h>

namespace win32 {

class WindowSystem;

// The key a key message carries for this SDL key, 0 when the key has no code. Letters follow
// the keyboard layout (the character the key types); every other key goes by its position.
// Modifiers give the side-less codes (Shift, Control, Menu); the numeric keypad gives the
// navigation keys while Num Lock is off.
int VirtualKeyFromSdl(SDL_Scancode scancode, SDL_Keycode keycode, Uint16 modifiers);

// The left/right-specific code of a modifier key (LShift .. RMenu), 0 for any other key.
int SideKeyFromSdl(SDL_Scancode scancode);

// Turns one SDL event into the window system's messages and key state.
void TranslateSdlEvent(WindowSystem& system, const SDL_Event& event);

}  // namespace win32
