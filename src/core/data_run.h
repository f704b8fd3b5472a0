// Running data's code as data: a data file, a screen's script, a kept script, a function of
// data's a typed command calls. Each runs in the data environment (platform/luaplus), under the
// data-file budget drawn from its account, its lines folded by its origin, its reads limited to
// the data's files; SIGINT and SIGTERM stop it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <lua.hpp>

#include "platform/luaplus/frame_share.h"
#include "platform/luaplus/luaplus.h"
#include "platform/luaplus/run_account.h"

namespace vfs {
class FileData;
}

namespace script {

using LuaState = luaplus::State;

// What a data run may spend, with everything it causes: the files it runs with dofile, the data
// files engine calls read inside it, the scripts it schedules, and (FileAccountScope) the runs one
// file's load causes (its widgets' on_load). A run that needs more work or memory is refused
// ("script ran too long", "script used too much memory") and its caller's defaults apply. Work is
// counted in units of one Lua instruction (prices in platform/luaplus/run_prices.h): the
// instructions, the text compiled (3 units a byte), what library functions touch, calls into
// the engine and the bytes allocated (one a 16 bytes). Memory is a state's bytes in use: the
// allocation that would pass it fails at once (after Lua collected its garbage). 256 MB is far
// above what the largest valid file holds (a 100,000-row table: tens of MB) and bounds what
// readers copy out of a file's strings (a 1 GB state's texts became 3 GB in the process). Work
// and memory decide, so a file passes or fails alike on any machine: the largest file within the
// lists' bounds (a story of 200,000 pages) takes 31 million units, the slowest real data file
// some thousands. The seconds are CPU time of the thread that runs the data, only a backstop for
// what no count sees (a walk of a table's emptied slots in one instruction): 100 million units
// of the costliest counted work take about 1.2 s here (docs/fuzzing.md), so a machine four
// times slower and loaded stays well inside it.
struct DataFileBudget {
    long long instructions = 100'000'000;
    double seconds = 20.0;
    long long bytes = 256LL * 1024 * 1024;
    // The largest string one run makes, and the largest table part or buffer: no single step of
    // data takes long (two strings of 4 MB compared or joined in about a millisecond, work no
    // count sees; a table part of 16 MB, a list of a million rows, rehashed in some ms, its
    // bytes counted as work). The demo data's largest block is some tens of kilobytes.
    long long string_bound = 4LL * 1024 * 1024;
    long long block_bound = 16LL * 1024 * 1024;
};
// Changes the budget of later runs (tests and fuzzing); returns the previous one.
DataFileBudget SetDataFileBudget(const DataFileBudget& budget);

// While one lives, the engine is loading on this thread (a start-up, a screen's switch): a run
// that spends its share of the frame's work (luaplus::FrameShare), or a data run that would start
// with too little of it, has the loading picture shown and goes on in the next frame, within its
// account; so does the engine's work between two pieces. Outside, in the game's frames, such a
// run stops, or does not start.
using LoadingScope = luaplus::FrameShare::LoadingScope;

// While one lives, the data runs that one file's load causes (its own, its widgets' on_load
// events, the files they read) draw on one account of the data-file figures; inside a run, on
// that run's.
class FileAccountScope {
public:
    FileAccountScope();
    FileAccountScope(const FileAccountScope&) = delete;
    FileAccountScope& operator=(const FileAccountScope&) = delete;

private:
    luaplus::AccountScope account_;
};

// Runs the loaded bytes as one chunk named after the record, under the data-file budget. On a
// full state (StateUse::kScripts) the file runs in its data environment
// (luaplus::DataEnvironmentScope): it reaches what a data file reaches, and the state's own
// globals beside; what it defines becomes the state's.
bool RunScriptBuffer(LuaState* state, const vfs::FileData& record);

// Runs a script that came with the data but is no file of it (a screen's event; a kept script
// runs through its own, below) as a data file runs: in the data environment and under the data-file
// budget, also stopped by luaplus::InterruptRuns. `origin` says where it came from ("ui/a.ui,
// widget Play, event lmb_release"): it names the chunk, and a script stopped is told in one
// line, "Script of <origin> refused: <why>" (or interrupted; without an origin the script's
// text is quoted in its place). A script that runs another inside its run shares its
// environment and budget, and only the outer run tells how it ended. With an `account` (a kept
// script's), it runs on what is left of it, charged luaplus::kScheduledRunUnits more, so a chain
// of scripts keeping scripts ends with its account; once spent, its later scripts are not run,
// and that is told once. It draws on the frame's share of `pot`: the data's, which it needs a
// part of to start, or the engine's own, for the engine's own strings, which always start.
// True when it ran to its end.
bool RunDataScript(LuaState* state, std::string_view code, const std::string& origin,
                   const std::shared_ptr<luaplus::RunAccount>& account = nullptr,
                   luaplus::FrameShare::Pot pot = luaplus::FrameShare::Pot::kData);

// A script of the data kept to run later: a delayed script, a mover's, a transition's or a story
// page's end, a graph's event fired for a run of data. One kind, whoever keeps it: it carries the
// account of the run that kept it (what is left of it is what the script may spend; a chain of
// scripts keeping scripts ends with it) and where it came from (its lines fold under that origin),
// and runs through the console's line of kept scripts within the frame's share
// (console::KeptLine).
struct KeptScript {
    std::string code;
    std::string origin;
    std::shared_ptr<luaplus::RunAccount> account;

    bool Empty() const { return code.empty(); }
};
// The run that started something the engine fires later for data (a graph's animation a script
// started): the scripts the engine fires for it run on what is left of that run's account, as
// kept scripts do, so a chain of them ends with it. Empty when the engine started it itself.
// The engine's layers hold it and hand it back; only this file reads it.
class StartedBy {
public:
    StartedBy() = default;
    // The data run going on now on this thread (empty outside any).
    static StartedBy Current();
    bool Empty() const { return !account_; }

private:
    friend KeptScript Keep(std::string code, std::string origin, const StartedBy& by);
    std::shared_ptr<luaplus::RunAccount> account_;
};

// Keeps `code` on `account`: by default the current run's, and outside any run (the engine keeping
// a script of the data's files) a new one of the data-file figures of its own; a FileAccountScope
// around several such keeps gives them one. Its origin is decided here, once, and kept wherever
// it waits: the name its keeper gives, where it will run from ("ui/a.ui, widget Play, mover end",
// "the transition to 'b'"), or without one the run that keeps it (KeptOrigin(", kept")).
KeptScript Keep(std::string code, std::string origin = std::string(),
                std::shared_ptr<luaplus::RunAccount> account = nullptr);
// Keeps `code` for the run that started what fires it.
KeptScript Keep(std::string code, std::string origin, const StartedBy& by);
// The current run's origin with `what` after it ("ui/a.ui, widget Play, event lmb_release,
// delayed"), once however long the chain of runs keeping scripts; "a script<what>" outside any.
std::string KeptOrigin(const std::string& what);
// The origin of the innermost data run on this thread ("ui/a.ui, widget Play, event
// lmb_release"); empty outside any.
const std::string& CurrentRunOrigin();

// Runs a function of data's for a typed command, as data (luaplus::SetDataCallRunner).
int RunDataFunction(lua_State* L, int nargs, const char* name) noexcept;

}  // namespace script
