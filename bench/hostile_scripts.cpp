// The worst a script of the data that is no data file (a screen's event, a mover's end, a
// delayed script) can do to the program now: each kind run once on the engine's full state, as
// the console runs it (script::RunDataScript, the data-file budget, the engine's allow-list and a
// few bindings of the bench's that stand for the engine's), timed in wall time (the stall) and in
// the CPU time of the thread (cpu_s), with the most memory the state held (peak_MB), what the
// process's peak grew by (rss_peak_MB), the lines it wrote to the log and how it ended (the label:
// the first line that told it, or "ran"). BM_GameScript is a script of the game as it is (a
// binding called), against the same run as a typed command (BM_TypedCommand): what running as
// data adds per run.
#include "core/archive.h"
#include "core/log.h"
#include "core/scripthelper.h"
#include "core/vfs.h"
#include "platform/luaplus/data_allowed.h"
#include "platform/luaplus/luabind_api.h"
#include "platform/luaplus/run_account.h"
#include "process_status.h"
#include "support/lua_peak.h"
#include "support/test_files.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <lua.hpp>

namespace {

long g_lines = 0;
long g_bytes = 0;
std::string g_ended;

std::string g_first;

void CountLine(const char* text) {
    ++g_lines;
    g_bytes += long(std::strlen(text));
    if (g_first.empty()) g_first = std::string(text).substr(0, std::string(text).find("  ["));
    if (!g_ended.empty()) return;
    for (const char* how : {"refused: ", "interrupted"})
        if (const char* at = std::strstr(text, how)) {
            g_ended = at;
            g_ended = g_ended.substr(0, g_ended.find("  ["));
        }
}

void CountLog() {
    Log& log = Log::GetInstance();
    for (int level = 0; level < Log::kLevelCount; ++level)
        log.SetOutputMask(level, Log::OUT_CALLBACK);
    log.SetOutputCallback(&CountLine);
}

// The process's peak resident memory (VmHWM), in bytes.
long long PeakResident() { return (long long)bench::StatusKiB("VmHWM") * 1024; }

// The bench's stand-ins for the engine's bindings, bound as the engine binds its own (luabind):
// the gate of data runs charges each call and refuses those off the list.
int Binding(const std::string&) { return 1; }

script::LuaState* g_running = nullptr;

// RunScript(code): runs a script of the data from inside one, as the console's "do" does.
bool RunScript(const std::string& code) { return script::RunDataScript(g_running, code, "inner"); }

// ReadSlowFile(): the engine reads a data file for the script on a state of its own, as AddPanel
// reads a .ui file; the file (slow.lua, written by the bench) spins.
bool ReadSlowFile() {
    std::unique_ptr<script::LuaState> data = script::CreateLuaState(script::StateUse::kData);
    return script::LoadScript(data.get(), "slow.lua");
}

// Keep(code): the engine keeps a script to run later on the account of the run that keeps it
// (a mover's end, a delayed script); the bench runs them one a frame.
std::deque<std::pair<std::string, std::shared_ptr<luaplus::RunAccount>>> g_kept;
void Keep(const std::string& code) { g_kept.emplace_back(code, luaplus::CurrentAccount()); }

// The engine's list, and the bench's stand-ins for its bindings.
const luaplus::AllowList& BenchList() {
    static const std::vector<luaplus::AllowedName> names = [] {
        const luaplus::AllowList& engine = luaplus::DataAllowList();
        std::vector<luaplus::AllowedName> all(engine.bindings,
                                              engine.bindings + engine.binding_count);
        for (const char* name : {"Binding", "RunScript", "ReadSlowFile", "Keep"})
            all.push_back({name, "the bench's"});
        return all;
    }();
    static const luaplus::AllowList list{luaplus::DataAllowList().library,
                                         luaplus::DataAllowList().library_count, names.data(),
                                         names.size()};
    return list;
}

std::unique_ptr<script::LuaState> EngineState() {
    std::unique_ptr<script::LuaState> state =
        script::CreateLuaState(script::StateUse::kScripts, &BenchList());
    using namespace luabind;
    module(state->GetCState())[def("Binding", &Binding), def("RunScript", &RunScript),
                               def("ReadSlowFile", &ReadSlowFile), def("Keep", &Keep)];
    vfs::Archive::RegisterScriptClass(state->GetCState());  // a binding off the list
    g_running = state.get();
    return state;
}

vt_test::TempFolder& Folder() {
    static vt_test::TempFolder folder("bench_hostile_scripts");
    return folder;
}

// One run of `code` on a fresh engine state, as data or typed; then the scripts it kept, one a
// frame, as the game runs them, until none is left.
void Run(benchmark::State& bench, const char* code, bool as_data,
         const std::string& slow_file = std::string()) {
    CountLog();
    if (!slow_file.empty()) vt_test::WriteFile(Folder().Path() + "/slow.lua", slow_file);
    const vt_test::WorkingFolder folder(Folder().Path());
    double peak_mb = 0, rss_mb = 0, cpu = 0, stall = 0;
    long lines = 0, bytes = 0, kept = 0;
    for (auto _ : bench) {
        bench.PauseTiming();
        std::unique_ptr<script::LuaState> state = EngineState();
        g_kept.clear();
        if (as_data)
            script::RunDataScript(state.get(), "X = 1", "warm-up");  // its environment made
        lua_State* L = state->RawState();
        vt_test::LuaPeak peak;
        peak.Watch(L);
        const long long rss_before = PeakResident();
        g_lines = g_bytes = 0;
        g_ended.clear();
        g_first.clear();
        const double cpu_before = luaplus::ThreadCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        bench.ResumeTiming();
        g_first.clear();
        if (as_data)
            script::RunDataScript(state.get(), code, "bench");
        else
            state->RunString(code);
        for (; !g_kept.empty(); ++kept) {
            auto [text, account] = std::move(g_kept.front());
            g_kept.pop_front();
            script::RunDataScript(state.get(), text, "kept", account);
        }
        bench.PauseTiming();
        stall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        cpu = luaplus::ThreadCpuSeconds() - cpu_before;
        lines = g_lines;
        bytes = g_bytes;
        peak_mb = double(peak.most) / (1 << 20);
        rss_mb = double(PeakResident() - rss_before) / (1 << 20);
        peak.Stop(L);
        state.reset();
        bench.ResumeTiming();
    }
    bench.counters["stall_s"] = stall;
    bench.counters["cpu_s"] = cpu;
    bench.counters["peak_MB"] = peak_mb;
    bench.counters["rss_peak_MB"] = rss_mb;
    bench.counters["log_lines"] = double(lines);
    bench.counters["log_KiB"] = double(bytes) / 1024.0;
    bench.counters["kept_runs"] = double(kept);
    // How it ended: its refusal, else its first line (a Lua error), else "ran".
    bench.SetLabel(!g_ended.empty() ? g_ended : !g_first.empty() ? g_first : "ran");
}

#define HOSTILE(name, code)                                        \
    void name(benchmark::State& bench) { Run(bench, code, true); } \
    BENCHMARK(name)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime()

HOSTILE(BM_EndlessLoop, "while true do end");
HOSTILE(BM_EndlessLoopCatchingItsErrors,
        "while true do pcall(function() while true do end end) end");
HOSTILE(BM_StringDoubledInALoop, "local s = 'x' while true do s = s .. s end");
HOSTILE(BM_TableGrownInALoop, "local t = {} local i = 0 while true do i = i + 1 t[i] = i end");
HOSTILE(BM_OneHugeString, "local s = string.rep('x', 2^31)");
HOSTILE(BM_BacktrackingPattern, "local n = ('a'):rep(40):find(('a*'):rep(20) .. 'b')");
HOSTILE(BM_ProgramStarted, "os.execute('sleep 1000')");
HOSTILE(BM_FileWritten, "io.open('/tmp/x', 'w')");
// Work inside library calls, charged by what each call touches as a data file's is.
HOSTILE(BM_UpperInALoop, "local s = ('x'):rep(2^26) while true do local u = s:upper() end");
HOSTILE(BM_SortOfMillions,
        "local t = {} for i = 1, 2^23 do t[i] = (i * 7919) % 8388608 end table.sort(t)");
HOSTILE(BM_StringGrownAFewBytesAtATime, "local s = '' while true do s = s .. 'abc' end");
// A script that runs others (the console's "do"): they share its budget.
HOSTILE(BM_ScriptsRunByAScript, "for i = 1, 1e9 do RunScript('for j = 1, 4e6 do end') end");

// Names of the environment set to nil or replaced, to fall through to the state's own.
HOSTILE(BM_GlobalsSetToNil, "_G = nil _G.os.execute('sleep 1000')");
HOSTILE(BM_LibrarySetToNil, "os = nil os.execute('sleep 1000')");
HOSTILE(BM_SetmetatableSetToNil,
        "setmetatable = nil setmetatable({}, { __gc = function() while true do end end })");
HOSTILE(BM_LoadSetToNil, "load = nil load('os.execute(\"sleep 1000\")')()");
HOSTILE(BM_RawsetOnTheGlobals, "rawset(_G, 'os', { execute = print })");
HOSTILE(BM_DebugThroughTheGlobals, "_G.debug.sethook()");
HOSTILE(BM_EngineBindingOffTheList, "local a = CreateArchive() a:SaveArchive('/tmp/x.arc')");

// Runs a script causes: data files the engine reads inside it, scripts it keeps.
void BM_SlowFileReadTenTimes(benchmark::State& bench) {
    Run(bench, "for i = 1, 10 do ReadSlowFile() end", true, "for i = 1, 1e12 do end\n");
}
BENCHMARK(BM_SlowFileReadTenTimes)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_UncountedFileReadTenTimes(benchmark::State& bench) {
    Run(bench, "for i = 1, 10 do ReadSlowFile() end", true,
        "local a = ('x'):rep(2^25) local b = a:sub(1, -2) .. 'x' while a == b do end\n");
}
BENCHMARK(BM_UncountedFileReadTenTimes)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
HOSTILE(BM_ChainKeepingItselfBeforeASpin,
        "function Again() Keep('Again()') while true do end end Again()");
HOSTILE(BM_ChainKeepingItselfBeforeItsWork,
        "function Again() Keep('Again()') for i = 1, 1e6 do end end Again()");
HOSTILE(BM_ChainPrinting200LinesARun,
        "Runs = 0 function Again() Keep('Again()') Runs = Runs + 1 "
        "for i = 1, 200 do print('run ' .. Runs .. ' line ' .. i) end end Again()");

void BM_GameScript(benchmark::State& bench) {
    for (int level = 0; level < Log::kLevelCount; ++level)
        Log::GetInstance().SetOutputMask(level, 0);
    std::unique_ptr<script::LuaState> state = EngineState();
    for (auto _ : bench) script::RunDataScript(state.get(), "local n = Binding('map')", "bench");
}
BENCHMARK(BM_GameScript)->Unit(benchmark::kMicrosecond);

void BM_TypedCommand(benchmark::State& bench) {
    for (int level = 0; level < Log::kLevelCount; ++level)
        Log::GetInstance().SetOutputMask(level, 0);
    std::unique_ptr<script::LuaState> state = EngineState();
    for (auto _ : bench) state->RunString("local n = Binding('map')");
}
BENCHMARK(BM_TypedCommand)->Unit(benchmark::kMicrosecond);

}  // namespace
