// The worst a script of the data that is no data file (a screen's event, a mover's end, a
// delayed script) can do to the program now: each kind run once on the engine's full state, as
// the console runs it (script::RunDataScript, the data-file budget), timed, with the most memory
// the state held (peak_MB) and what the process's peak grew by (rss_peak_MB). BM_GameScript is a
// script of the game as it is (a binding called), against the same run as a typed command
// (BM_TypedCommand): what running as data adds per run.
#include "core/log.h"
#include "core/scripthelper.h"
#include "process_status.h"
#include "support/lua_peak.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <lua.hpp>

namespace {

void QuietLog() {
    for (int level = 0; level < Log::kLevelCount; ++level)
        Log::GetInstance().SetOutputMask(level, 0);
}

// The process's peak resident memory (VmHWM), in bytes.
long long PeakResident() { return (long long)bench::StatusKiB("VmHWM") * 1024; }

int Binding(lua_State* L) {
    lua_pushinteger(L, 1);
    return 1;
}

script::LuaState* g_running = nullptr;

// RunScript(code): runs a script of the data from inside one, as the console's "do" does.
int RunScript(lua_State* L) {
    lua_pushboolean(L, script::RunDataScript(g_running, luaL_checkstring(L, 1), "inner"));
    return 1;
}

// One run of `code` on a fresh engine state, as data or typed.
void Run(benchmark::State& bench, const char* code, bool as_data) {
    QuietLog();
    double peak_mb = 0, rss_mb = 0;
    for (auto _ : bench) {
        bench.PauseTiming();
        std::unique_ptr<script::LuaState> state =
            script::CreateLuaState(script::StateUse::kScripts);
        state->SetGlobalFunction("Binding", &Binding);
        state->SetGlobalFunction("RunScript", &RunScript);
        g_running = state.get();
        if (as_data)
            script::RunDataScript(state.get(), "X = 1", "warm-up");  // its environment made
        lua_State* L = state->RawState();
        vt_test::LuaPeak peak;
        peak.Watch(L);
        const long long rss_before = PeakResident();
        bench.ResumeTiming();
        if (as_data)
            script::RunDataScript(state.get(), code, "bench");
        else
            state->RunString(code);
        bench.PauseTiming();
        peak_mb = double(peak.most) / (1 << 20);
        rss_mb = double(PeakResident() - rss_before) / (1 << 20);
        peak.Stop(L);
        state.reset();
        bench.ResumeTiming();
    }
    bench.counters["peak_MB"] = peak_mb;
    bench.counters["rss_peak_MB"] = rss_mb;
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

void BM_GameScript(benchmark::State& bench) {
    QuietLog();
    std::unique_ptr<script::LuaState> state = script::CreateLuaState(script::StateUse::kScripts);
    state->SetGlobalFunction("Binding", &Binding);
    for (auto _ : bench) script::RunDataScript(state.get(), "local n = Binding('map')", "bench");
}
BENCHMARK(BM_GameScript)->Unit(benchmark::kMicrosecond);

void BM_TypedCommand(benchmark::State& bench) {
    QuietLog();
    std::unique_ptr<script::LuaState> state = script::CreateLuaState(script::StateUse::kScripts);
    state->SetGlobalFunction("Binding", &Binding);
    for (auto _ : bench) state->RunString("local n = Binding('map')");
}
BENCHMARK(BM_TypedCommand)->Unit(benchmark::kMicrosecond);

}  // namespace
