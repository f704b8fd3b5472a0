// Where the Lua layer reports errors: one settable, process-wide callback.
#pragma once

#include <functional>

namespace luaplus {

// Receives the text of every reported Lua error (one message, no trailing newline).
using ErrorHook = std::function<void(const char* text)>;

// Sets the process-wide error hook (an empty function disables reporting).
void SetErrorHook(ErrorHook hook);

// Passes `text` to the hook, if any (ignores null).
void ReportError(const char* text);

}  // namespace luaplus
