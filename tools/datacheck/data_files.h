// The data folder's Lua files, run as the game loads a data file (core/data_run.h): each in a
// data state of the game's (script::CreateLuaState: only what data may use, over a block pool
// that counts its bytes) by script::RunScriptBuffer, under the data-file budget and its guard and
// the bound of a run while the game loads (script::LoadingScope), the engine's lines kept out of
// the check's output. A file the game refuses (one that spins or grows past the budget, or calls
// what data may not) is told once, in one finding naming it, and is not run again: the checks
// that read it go on without it, and the other files are checked as ever. Its lists are walked
// as the game walks them (ListRows), to the game's bound for each.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/script_rows.h"
#include "core/scripthelper.h"
#include "datacheck/finding.h"

namespace datacheck {

// While one lives, the engine's error, warning and script lines go to `lines` (the file
// system's advice on the case of a path left out) and nothing else goes out. Captures nest.
class LogCapture {
public:
    explicit LogCapture(std::vector<std::string>& lines);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

private:
    unsigned masks_[Log::kLevelCount] = {};
    Log::OutputCallback callback_ = nullptr;
    std::vector<std::string>* outer_;
};

class DataFiles {
public:
    struct Run {
        std::unique_ptr<script::LuaState> state;  // null: the file did not run
        // Why not, as Lua tells it ("line 3: ..."); empty for a file the game refuses.
        std::string error;
    };
    // Runs the data file `rel` (its name in the data, as findings name it), found at `path`.
    Run Read(const std::string& rel, const std::string& path);
    // How many times `rel` was run.
    int Runs(const std::string& rel) const;

    // Takes the lines a run of `rel` at `path` by the framework's own reader made (a table of
    // the framework loads its file itself): true when they tell the game refused it, which is
    // then told as Read tells it.
    bool Refused(const std::string& rel, const std::string& path,
                 const std::vector<std::string>& lines);

    // One line a file the game refuses: "<file>: -: -: refused: <why> (...)".
    const std::vector<Finding>& Findings() const { return told_; }

private:
    void Tell(const std::string& rel, const std::string& why);

    std::map<std::string, std::string> refused_;  // by lower-case name: why
    std::map<std::string, std::string> failed_;   // by lower-case name: its error
    std::map<std::string, int> runs_;             // by lower-case name
    std::vector<Finding> told_;
};

// The rows of the list at global `name` (with `field`: that field of it) of the state a file
// ran in, as the game walks a data file's list (script::TakeRows): its values at positions 1,
// 2, ... in order, the rows past a hole too, the first `limit` of them (the game's bound for the
// list, core/data_limits.h). A list whose length lies past its entries (rows at 1, 2, 4 ... 2^29)
// costs only the rows it has. `total` gets how many rows it has, -1 when there is no such list.
std::vector<script::Row> ListRows(const script::LuaState& state, const char* name,
                                  const char* field, long long limit, long long* total = nullptr);
// The line that tells a list past its bound: "has <n> rows, more than <limit>: ...".
std::string PastBound(long long total, long long limit);

}  // namespace datacheck
