// The lines a script makes itself while it runs: print, LOG and _ALERT, the errors its pcall and
// xpcall catch, the failures of its dofile. While a ScriptLines lives (on this thread), they fold
// as a data file's readers' lines do (DataFileScope::Tells): each distinct line is logged the
// first time, a line that comes again is counted and said once more when the scope ends, with
// its count ("<file>: <line> (N times in all)"). A run's own lines are bounded: past
// kMaxLines distinct lines, or kMaxBytes of them, the rest are only counted, in one line when
// the scope ends ("<file>: N more lines, not told one by one"). RunScriptBuffer holds one for
// each data file it runs; other runs of a script from the data (a screen's event, a delayed
// script) can hold their own. Scopes nest: the innermost counts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace script {

class ScriptLines {
public:
    static constexpr int kMaxLines = 200;
    static constexpr size_t kMaxBytes = 64 * 1024;

    // `name` names the script in the closing lines (a file's name).
    explicit ScriptLines(const std::string& name);
    ~ScriptLines();
    ScriptLines(const ScriptLines&) = delete;
    ScriptLines& operator=(const ScriptLines&) = delete;

    // Logs `text` (`length` bytes, not NUL-terminated) at `level`, folded under the innermost
    // scope; without one, logs it as it is. Never throws and never calls Lua: for C functions
    // called from Lua, once they made their text.
    static void Say(int level, const char* text, size_t length) noexcept;

private:
    struct Line {
        std::string head;  // what the closing line repeats of it
        size_t length;     // of the whole line
        uint64_t hash;     // of the whole line
        int level;
        long long count;
    };
    void Fold(int level, const char* text, size_t length);

    std::string name_;
    ScriptLines* outer_;
    std::vector<Line> lines_;  // in the order first seen
    std::unordered_multimap<uint64_t, size_t> index_;
    size_t bytes_ = 0;      // of the lines told
    long long untold_ = 0;  // past the bounds
};

}  // namespace script
