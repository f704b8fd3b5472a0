// The lines a script makes itself while it runs: print, LOG and _ALERT, the errors its pcall and
// xpcall catch, the failures of its dofile. While a ScriptLines lives (on this thread), they fold
// by the script's origin for the program's whole run (script::LineFold, as a data file's readers'
// lines do): each distinct line is logged the first time its origin says it, a line that comes
// again is counted and said with its count when a run that brought it ends ("<file>: <line> (N
// times in all)"), and past the origin's bounds the rest are only counted ("<file>: N more lines,
// not told one by one"). RunScriptBuffer holds one for each data file it runs; other runs of a
// script from the data (a screen's event, a delayed script) can hold their own. Scopes nest: the
// innermost counts.
#pragma once

#include <cstddef>
#include <string>

#include "core/line_fold.h"

namespace script {

class ScriptLines {
public:
    // `name` names the script's origin (a file's name) in the count lines.
    explicit ScriptLines(const std::string& name);
    ~ScriptLines();
    ScriptLines(const ScriptLines&) = delete;
    ScriptLines& operator=(const ScriptLines&) = delete;

    // Logs `text` (`length` bytes, not NUL-terminated) at `level`, folded under the innermost
    // scope; without one, logs it as it is. Never throws and never calls Lua: for C functions
    // called from Lua, once they made their text.
    static void Say(int level, const char* text, size_t length) noexcept;

private:
    LineFold fold_;
    ScriptLines* outer_;
};

}  // namespace script
