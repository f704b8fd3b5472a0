#include "core/data_run.h"

#include <string>
#include <vector>

#include "core/line_fold.h"
#include "core/log.h"
#include "core/script_lines.h"
#include "core/vfs.h"
#include "platform/luaplus/run_guard.h"

namespace script {

namespace {

DataFileBudget g_dataFileBudget;
// The origins of the data runs of this thread, the innermost last.
thread_local std::vector<const std::string*> t_origins;

// While one lives, `origin` is the innermost data run's.
class OriginScope {
public:
    explicit OriginScope(const std::string& origin) { t_origins.push_back(&origin); }
    ~OriginScope() { t_origins.pop_back(); }
    OriginScope(const OriginScope&) = delete;
    OriginScope& operator=(const OriginScope&) = delete;
};

}  // namespace

DataFileBudget SetDataFileBudget(const DataFileBudget& budget) {
    const DataFileBudget previous = g_dataFileBudget;
    g_dataFileBudget = budget;
    return previous;
}

namespace {

// Why a run that found its frame's time spent did not start.
const char* const kFrameSpent = "the frame's time for data is spent";

// How a run in the data files' environment and under their budget ended.
struct DataRun {
    bool ran = false;
    std::string stopped;  // why the run was stopped; empty when it was not (or by an outer run)
    bool interrupted = false;
};

// Whether an outermost run may start in this frame, a loading picture shown first when one is
// due (between two pieces of a load) or when it makes room: a run of the data needs a part of
// its share left; the engine's own strings always start.
bool StartsInFrame(luaplus::FrameShare::Pot pot) {
    luaplus::FrameShare::PresentIfDue();
    if (pot != luaplus::FrameShare::Pot::kData || luaplus::FrameShare::AllowsStart()) return true;
    luaplus::FrameShare::Present();
    return luaplus::FrameShare::AllowsStart();
}

// The bytes the state holds, its garbage not collected yet included.
long long StateBytes(lua_State* L) {
    return (long long)lua_gc(L, LUA_GCCOUNT, 0) * 1024 + lua_gc(L, LUA_GCCOUNTB, 0);
}

// A run that left more than kGarbageBytes beyond what the state held when it began collects them
// before it ends, the collection charged to it (a unit for kCollectedBytesPerUnit of the state):
// otherwise the collector would take them up in the allocations of later runs, in later frames,
// the engine's own among them. One its account or its frame's share cannot pay leaves them to
// the collector's own pace.
constexpr long long kGarbageBytes = 1 << 20;

void CollectGarbageLeft(lua_State* L, long long before) {
    const long long now = StateBytes(L);
    if (now - before <= kGarbageBytes) return;
    const long long units = now / luaplus::kCollectedBytesPerUnit;
    const luaplus::RunAccount* account = luaplus::CurrentRunAccount();
    if (!luaplus::FrameShare::Takes(units) ||
        (account && account->Bounded() && account->UnitsLeft() < units))
        return;
    luaplus::ChargeWork(units);
    lua_gc(L, LUA_GCCOLLECT, 0);
}

// Runs `run` (true when the code ran to its end) on `L` as data: in the data files'
// environment (a full state's; a data state has nothing else) with its call gate, and under
// their budget, drawn from the thread's current account (a run inside another, a file an
// engine call reads, a start-up's or a screen's files) or a new one; its own lines folded
// under `name` (ScriptLines). Inside such a run on the same state (a script that runs another)
// the outer run's environment, guard and lines go on, and the outer run tells how it ended.
// Every data run stops when the program is interrupted (SIGINT, SIGTERM).
template <typename Run>
DataRun RunAsData(lua_State* L, const std::string& name, Run run,
                  const std::shared_ptr<luaplus::RunAccount>& kept = nullptr,
                  luaplus::FrameShare::Pot pot = luaplus::FrameShare::Pot::kData) {
    DataRun result;
    if (luaplus::InDataEnvironment(L)) {
        result.ran = run();
        return result;
    }
    if (t_origins.empty() && !StartsInFrame(pot)) {
        result.stopped = kFrameSpent;
        return result;
    }
    // A kept script runs on the account of the run that kept it, or not at all once it is spent.
    std::unique_ptr<luaplus::AccountScope> chain;
    if (kept) {
        chain = std::make_unique<luaplus::AccountScope>(kept);
        kept->Charge(luaplus::kScheduledRunUnits);
        if (kept->Interrupted() || luaplus::RunsInterrupted()) {
            result.interrupted = true;
            result.stopped = "interrupted";
            return result;
        }
        if (kept->Spent()) {
            result.stopped = "script ran too long";
            return result;
        }
    }
    const luaplus::DataEnvironmentScope environment(L);
    if (!environment.Ok()) {
        result.stopped = "the data files' environment could not be made";
        return result;
    }
    // Its own lines fold, and the engine's while it runs; said before the line that tells how it
    // ended.
    const ScriptLines own(name);
    const OriginScope origin(name);
    // What it reads, and what the engine reads for it, is the data's.
    const vfs::DataPathsOnly data_paths;
    // Data must never stall the program: it runs on a budget.
    luaplus::RunLimits limits;
    limits.instructions = g_dataFileBudget.instructions;
    limits.seconds = g_dataFileBudget.seconds;
    limits.bytes = g_dataFileBudget.bytes;
    limits.string_bound = g_dataFileBudget.string_bound;
    limits.block_bound = g_dataFileBudget.block_bound;
    limits.interruptible = true;
    limits.framed = true;
    limits.pot = pot;
    if (luaplus::InDataEnvironment(L)) limits.call_gate = &luaplus::DataCallGate;
    luaplus::RunGuard guard(L, limits);
    // Its set-up (the environment, the guard, its account and origin) is work of its own.
    luaplus::ChargeWork(luaplus::kDataRunUnits);
    const long long in_use = StateBytes(L);
    result.ran = run();
    CollectGarbageLeft(L, in_use);
    if (guard.WasInterrupted()) {
        result.interrupted = true;
        result.stopped = "interrupted";
    } else if (guard.Refused() || guard.RanTooLong()) {
        result.stopped = guard.StopReason();
    }
    return result;
}

// Tells how a script that is no data file ended when it was stopped. A script that found its
// frame's time spent comes again with the next frame (a widget's event each frame): that line
// folds by its origin.
void TellStopped(const DataRun& run, std::string_view code, const std::string& origin) {
    const std::string script =
        origin.empty() ? '"' + Log::Quote(std::string(code)) + '"' : "of " + origin;
    if (run.interrupted) {
        VT_LOG(MSG_WARNING, "Script " << script << " interrupted");
    } else if (run.stopped == kFrameSpent) {
        const std::string line = "Script " + script + " refused: " + run.stopped;
        LineFold(origin.empty() ? "(console)" : origin).Say(MSG_ERROR, line.data(), line.size());
    } else {
        VT_LOG(MSG_ERROR, "Script " << script << " refused: " << run.stopped);
    }
}

}  // namespace

// Raises nothing: the call is protected, its C++ objects end before the caller touches Lua again.
int RunDataFunction(lua_State* L, int nargs, const char* name) noexcept {
    try {
        const std::string origin =
            std::string(name ? name : "a function") + ", called by a typed command";
        const int base = lua_gettop(L) - nargs - 1;
        const DataRun run =
            RunAsData(L, origin, [&] { return luaplus::CallChunk(L, nargs, LUA_MULTRET); });
        if (!run.stopped.empty()) TellStopped(run, std::string_view(), origin);
        if (!run.ran || !run.stopped.empty()) {
            lua_settop(L, base);
            return -1;
        }
        return lua_gettop(L) - base;
    } catch (...) {
        return -1;
    }
}

FileAccountScope::FileAccountScope()
    : account_(g_dataFileBudget.instructions, g_dataFileBudget.seconds) {}

bool RunScriptBuffer(LuaState* state, const vfs::FileData& record) {
    if (!state) {
        VT_LOG(MSG_SCRIPT, "Unable to parse script file " << Log::Quote(record.name));
        return false;
    }
    const DataRun run = RunAsData(state->RawState(), record.name, [&] {
        return state->RunBuffer(record.data, size_t(record.size), "@" + record.name);
    });
    if (!run.stopped.empty()) {
        VT_LOG(MSG_ERROR, "Script file " << Log::Quote(record.name) << " refused: " << run.stopped);
        return false;
    }
    if (!run.ran) {
        VT_LOG(MSG_SCRIPT, "Unable to parse script file " << Log::Quote(record.name));
        return false;
    }
    VT_LOG(MSG_INIT, "LUA Script loaded from " << Log::Quote(record.name));
    return true;
}

bool RunDataScript(LuaState* state, std::string_view code, const std::string& origin,
                   const std::shared_ptr<luaplus::RunAccount>& account,
                   luaplus::FrameShare::Pot pot) {
    if (!state || code.empty()) return false;
    // Once a chain's account is spent and that was told, its later scripts end without a word.
    if (account && account->Told()) return false;
    const DataRun run = RunAsData(
        state->RawState(), origin.empty() ? "(console)" : origin,
        [&] { return state->RunString(code, origin.empty() ? "=(console)" : "=" + origin); },
        account, pot);
    if (!run.stopped.empty()) {
        TellStopped(run, code, origin);
        if (account && (account->Spent() || account->Interrupted())) account->SetTold();
        return false;
    }
    return run.ran;
}

KeptScript Keep(std::string code, std::string origin,
                std::shared_ptr<luaplus::RunAccount> account) {
    KeptScript kept;
    kept.account = account ? std::move(account) : luaplus::CurrentAccount();
    if (!kept.account)
        kept.account = std::make_shared<luaplus::RunAccount>(g_dataFileBudget.instructions,
                                                             g_dataFileBudget.seconds);
    kept.code = std::move(code);
    kept.origin = origin.empty() ? KeptOrigin(", kept") : std::move(origin);
    return kept;
}

StartedBy StartedBy::Current() {
    StartedBy by;
    if (!t_origins.empty()) by.account_ = luaplus::CurrentAccount();
    return by;
}

KeptScript Keep(std::string code, std::string origin, const StartedBy& by) {
    return Keep(std::move(code), std::move(origin), by.account_);
}

std::string KeptOrigin(const std::string& what) {
    const std::string& by = CurrentRunOrigin();
    if (by.empty()) return "a script" + what;
    // A chain of scripts keeping scripts keeps one name.
    if (by.size() >= what.size() && by.compare(by.size() - what.size(), what.size(), what) == 0)
        return by;
    return by + what;
}

const std::string& CurrentRunOrigin() {
    static const std::string none;
    return t_origins.empty() ? none : *t_origins.back();
}

}  // namespace script
