// Debugger output of the window layer.
//
//  [x] debug text output: written to stderr as given (no newline added)
//  [ ] attached-debugger detection: the text always goes out
#pragma once

namespace win32 {

// Sends a NUL-terminated text to the debugger output (stderr here).
void DebugOutput(const char* text);

}  // namespace win32
