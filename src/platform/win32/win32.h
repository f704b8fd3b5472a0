// win32: the system layer of the engine on Linux, over SDL2 (the game window and its messages,
// keys, pointer, clipboard, cursors, message boxes) and POSIX (folders, instance lock, locale,
// web links). Two window backends: SDL (CreateWindowSystem) and a fake for tests
// (win32_fake_window.h, not included here).
//
// Implemented:
//  [x] one game window: caption, client size, centred, hidden until shown; show, hide,
//      minimise, restore, raise and focus; OpenGL-capable for the renderer (GetSdlWindow)
//  [x] windowed or full screen on the desktop
//  [ ] display-mode changes: full screen uses the desktop size (ChangeDisplayMode accepts the
//      desktop's own size only)
//  [x] messages with the platform's ids and parameter layouts: activate, close request, size,
//      key down/up and system key down/up (Alt, F10), characters (one UTF-16 unit each, from
//      text input), pointer moves, left/right/middle buttons, wheel, pointer leave
//  [x] PeekMessage / PostMessage queue; a window procedure receives the sent notifications
//      (activate, size, close) from inside PeekMessage; DefWindowProc turns Alt+F4 into close
//  [x] virtual-key codes with their platform values; letters follow the keyboard layout, other
//      keys go by position; keypad follows Num Lock
//  [x] GetKeyState (in step with the messages taken) and GetAsyncKeyState, left/right modifiers,
//      mouse buttons as keys, toggle bit
//  [x] pointer position in client pixels
//  [x] clipboard (UTF-8 text; UTF-16 setter)
//  [x] cursors from .ani / .cur / .ico files (our reader), animated by TickCursor; the arrow;
//      hidden pointer for no cursor
//  [x] stock cursors by their IDC_* numbers as SDL system cursors; help and up-arrow show the
//      arrow (SDL has neither)
//  [x] message boxes (OK, OK/Cancel, Yes/No, Yes/No/Cancel; icons); logged, not shown, without
//      a display or under the offscreen/dummy video driver
//  [x] save folder $XDG_DATA_HOME/Quellfar/ (default ~/.local/share/Quellfar/), created
//  [x] single-instance lock (flock on a file in the save folder)
//  [x] user interface language from LC_ALL / LC_MESSAGES / LANG
//  [x] web links through xdg-open (posix_spawn, no shell; http and https only)
//  [x] UTF-8 / UTF-16 conversion and ASCII case folding for every layer (win32_text.h)
//  [x] folder listing; machine facts for the start-up log (processors, system, network, memory)
// Left out:
//  [ ] double clicks, extra mouse buttons, horizontal wheel, non-client pointer messages
//  [ ] character messages for control keys (Enter, Backspace, Tab, Esc, Ctrl+letter): keys
//      arrive as key messages only
//  [ ] mouse-leave tracking requests: a leave is always reported
//  [ ] dropped files (the window never accepts them)
//  [ ] bringing another running copy's window to the front (the lock only detects it)
//  [x] window icons: stock ones (the desktop's default) or read from .ico / .cur files; the
//      window shows the large one, else the small one
//  [ ] window classes, SendMessage, DispatchMessage, TranslateMessage (characters come from
//      the platform's text input, not from key messages)
// The clock, sleeping and debugger output live in win32_time.h and win32_debug.h.
#pragma once

#include "platform/win32/win32_cursor_file.h"
#include "platform/win32/win32_folders.h"
#include "platform/win32/win32_instance.h"
#include "platform/win32/win32_keys.h"
#include "platform/win32/win32_language.h"
#include "platform/win32/win32_message_box.h"
#include "platform/win32/win32_messages.h"
#include "platform/win32/win32_shell.h"
#include "platform/win32/win32_system_info.h"
#include "platform/win32/win32_text.h"
#include "platform/win32/win32_window.h"
