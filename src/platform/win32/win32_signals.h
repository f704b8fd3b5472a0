// Quit signals of the window layer: SIGINT and SIGTERM become a close request of the game
// window, so that they end the program through its orderly quit (save written, log closed).
//
//  [x] the first SIGINT or SIGTERM is reported once to the window system, which turns it into
//      a close request at its next PeekMessage
//  [x] any later SIGINT or SIGTERM ends the process at once (the default action)
//  [x] a listener told at once, from the handler (a script running now is stopped)
//  [ ] other signals keep their default actions
#pragma once

namespace win32 {

// Installs the handlers (the program's entry does; tests and tools do not).
void InstallQuitSignalHandlers();

// True once for each quit signal received since the last call (async-signal-safe flag).
bool TakeQuitSignal();

// Called from the handler of the first quit signal: it must be async-signal-safe. Null: none.
void SetQuitSignalListener(void (*listener)());

}  // namespace win32
