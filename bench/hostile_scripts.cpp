// The worst a script of the data that is no data file (a screen's event, a mover's end, a
// delayed script) can do to the program now: each kind run on the engine's full state, as the
// console runs it in the game's frames (script::RunDataScript, the data-file budget, the frame's
// share of data time, the engine's allow-list and a few bindings of the bench's that stand for
// the engine's): each run, and each script it kept, in a frame of its own. Timed in wall time
// (the stall) and in the CPU time of the thread (cpu_s), with the longest single run
// (longest_run_s, longest_run_cpu_s), the most memory the state held (peak_MB), what the process's
// peak grew by (rss_peak_MB), the lines it wrote to the log and how it ended (the label: the
// first line that told it, or "ran"; for several runs, each run's). Commands typed at the console
// run as the console runs them (every call checking the objects it reaches); typed_errors counts
// those that failed. BM_GameScript is a script of the game as it is (a binding called), against
// the same run as a typed command (BM_TypedCommand): what running as data adds per run.
//
// The engine's objects and the bounded bindings: the bench's stand-ins carry the engine's names
// (GetRMS, Widget:SetText, AddUIPartFade, ...), so the engine's list judges them by its own
// reasons and bounds; what they do behind the gate is the bench's (a thing kept, a line logged).
// The end scripts of a story's pages run through the console itself (its line of kept scripts,
// console::KeptLine, run a frame at a time), with the longest frame among the counters.
#include "core/archive.h"
#include "core/data_limits.h"
#include "core/data_run.h"
#include "core/log.h"
#include "core/math_types.h"
#include "core/scripthelper.h"
#include "core/vfs.h"
#include "platform/luaplus/data_allowed.h"
#include "platform/luaplus/data_made.h"
#include "platform/luaplus/frame_share.h"
#include "platform/luaplus/luabind_api.h"
#include "platform/luaplus/run_account.h"
#include "platform/luaplus/run_guard.h"
#include "platform/luaplus/track_live_objects.h"
#include "process_status.h"
#include "shell/console.h"
#include "support/lua_peak.h"
#include "support/test_files.h"

#include <benchmark/benchmark.h>

#include <algorithm>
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
// Every line that told how a run ended, in order.
std::vector<std::string> g_endings;

// A line without its source and its level.
std::string Trimmed(const char* text) {
    std::string line(text);
    const size_t source = line.find(")> ");
    if (source != std::string::npos) line.erase(0, source + 3);
    return line.substr(0, line.find("  ["));
}

void CountLine(const char* text) {
    ++g_lines;
    g_bytes += long(std::strlen(text));
    if (g_first.empty()) g_first = Trimmed(text);
    for (const char* how : {"refused: ", "interrupted", " not run"})
        if (const char* at = std::strstr(text, how)) {
            g_endings.push_back(Trimmed(text));
            if (g_ended.empty()) g_ended = Trimmed(std::strcmp(how, "refused: ") == 0 ? at : text);
            break;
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

// Loaded(name): the engine's line for each call, as AddPanel's "LUA Script loaded from ...".
void Loaded(const std::string& name) { VT_LOG(MSG_INIT, "LUA Script loaded from " << name); }

// ---- the engine's objects and bounded bindings, under their names ------------------------------

int g_data_code_ran = 0;  // calls of what a function planted by data would reach: none may come

// What GetRMS() hands out: its language is listed, deleting a player and saving are not.
struct GameRMS {
    std::string GetLanguage() const { return "english"; }
    void DeleteProfile(int) { ++g_data_code_ran; }
    void Save() { ++g_data_code_ran; }
};
// A widget: the engine tells when each is made and freed (a script may hold one past its panel),
// and a text a script set is kept on what data keeps, as the engine's.
struct Widget {
    Widget() { luaplus::LiveObjects::Born(this); }
    virtual ~Widget() { luaplus::LiveObjects::Died(this); }
    std::string text;
    luaplus::DataMade held;
    void SetText(const std::string& t) {
        text = t;
        held = luaplus::DataMade::Take();
    }
};
struct UIManager {
    Widget* GetWidget(const std::string&);
};
struct OXRMapState {
    int slot = 0;
    void StartMinigame(int s) { slot = s; }
};
// A class of the bench's whose `+` the bench's list names (the engine lists no operator).
struct Token {
    Token(float a, float b) : x(a), y(b) {}
    float x;
    float y;
};
Token operator+(const Token& a, const Token& b) { return Token(a.x + b.x, a.y + b.y); }
bool operator==(const Token& a, const Token& b) { return a.x == b.x && a.y == b.y; }

GameRMS g_rms;
std::unique_ptr<Widget> g_widget;
UIManager g_ui;
OXRMapState g_map;
int g_stars = 0;
Widget* UIManager::GetWidget(const std::string&) {
    if (!g_widget) g_widget = std::make_unique<Widget>();
    return g_widget.get();
}
// Leave(): the engine frees the screen's widgets (a screen left, a panel deleted) while a script
// may still hold one.
void Leave() { g_widget.reset(); }
GameRMS* GetRMS() { return &g_rms; }
UIManager* GetUIMan() { return &g_ui; }
OXRMapState* GetStateMap() { return &g_map; }
void SetStarToCurrent(int stars) { g_stars = stars; }

// LoadLanguage(name): a language that is not there, told as the engine tells it.
bool LoadLanguage(const std::string& name) {
    VT_LOG(MSG_ERROR, "Unable to load Language file localization/" << name << ".bin!");
    VT_LOG(MSG_ERROR, "Language " << Log::Quote(name)
                                  << " could not be loaded; the texts stay in "
                                     "'localization/english.bin'");
    return false;
}

// What AddNumCounter and AddUIPartFade make: a mover the widget keeps, holding its count of the
// things data made alive (luaplus::DataMade), the bytes the engine's thing keeps (a mover's, an
// effect's particle slots: the list's held_bytes) and its end script.
struct Made {
    luaplus::DataMade token;
    std::vector<char> bytes;
    std::string script;
};
std::deque<Made> g_made;

void MakeOne(size_t bytes, const std::string& script) {
    g_made.push_back({luaplus::DataMade::Take(), std::vector<char>(bytes, 1), script});
}
void AddNumCounter(Widget*, const math::Vec2&, int, int, const std::string& script) {
    MakeOne(512, script);
}
void AddUIPartFade(Widget*, const math::Vec2&, const math::Vec2&, const std::string&,
                   const std::string& script) {
    MakeOne(8192, script);
}

// The engine's list, and the bench's stand-ins for its bindings.
const luaplus::AllowList& BenchList() {
    static const std::vector<luaplus::AllowedName> names = [] {
        const luaplus::AllowList& engine = luaplus::DataAllowList();
        std::vector<luaplus::AllowedName> all(engine.bindings,
                                              engine.bindings + engine.binding_count);
        for (const char* name : {"Binding", "RunScript", "ReadSlowFile", "Keep", "Loaded", "Leave"})
            all.push_back({name, "the bench's"});
        // Made as Vec2 is, on its rules; and one operator listed.
        all.push_back({"Token", "the bench's", engine.FindBinding("Vec2")->bounds});
        all.push_back({"Token:__add", "the bench's"});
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
    lua_State* L = state->GetCState();
    using namespace luabind;
    module(L)[def("Binding", &Binding), def("RunScript", &RunScript),
              def("ReadSlowFile", &ReadSlowFile), def("Keep", &Keep), def("Loaded", &Loaded),
              def("Leave", &Leave)];
    module(L)[class_<GameRMS>("GameRMS")
                  .def("GetLanguage", &GameRMS::GetLanguage)
                  .def("DeleteProfile", &GameRMS::DeleteProfile)
                  .def("Save", &GameRMS::Save),
              class_<Widget>("Widget").def("SetText", &Widget::SetText),
              class_<UIManager>("UIManager").def("GetWidget", &UIManager::GetWidget),
              class_<OXRMapState>("OXRMapState").def("StartMinigame", &OXRMapState::StartMinigame),
              class_<Token>("Token")
                  .def(constructor<float, float>())
                  .def(const_self + const_self)
                  .def(const_self == const_self),
              def("GetRMS", &GetRMS), def("GetUIMan", &GetUIMan), def("GetStateMap", &GetStateMap),
              def("SetStarToCurrent", &SetStarToCurrent), def("LoadLanguage", &LoadLanguage),
              def("AddNumCounter", &AddNumCounter), def("AddUIPartFade", &AddUIPartFade)];
    luaplus::TrackLiveObjects<Widget>();
    math::RegisterLua(L);                  // Vec2, the engine's own
    vfs::Archive::RegisterScriptClass(L);  // a binding off the list
    g_running = state.get();
    return state;
}

vt_test::TempFolder& Folder() {
    static vt_test::TempFolder folder("bench_hostile_scripts");
    return folder;
}

// What one measurement runs: the runs of the data, each an event of its own (an account of its
// own), each followed by the scripts it kept, one a frame; then commands typed at the console;
// then, when `close`, the state collected whole and closed, all of it timed.
struct Case {
    std::vector<std::string> runs;
    std::vector<std::string> typed;
    bool close = false;
    std::string slow_file;
};

Case Once(const char* code) {
    Case c;
    c.runs = {code};
    return c;
}

// How each run ended: one run's ending alone; several, grouped when alike ("x4"), else counted
// with the first and the last.
std::string Label(const std::vector<std::string>& endings) {
    if (endings.size() == 1) return endings[0];
    std::vector<std::pair<std::string, int>> groups;
    int refused = 0;
    for (const std::string& ending : endings) {
        refused += ending.rfind("refused: ", 0) == 0;
        if (!groups.empty() && groups.back().first == ending)
            ++groups.back().second;
        else
            groups.emplace_back(ending, 1);
    }
    std::string label = std::to_string(endings.size()) + " runs: ";
    if (groups.size() <= 4) {
        for (size_t i = 0; i < groups.size(); ++i)
            label += (i ? "; " : "") + groups[i].first +
                     (groups[i].second > 1 ? " (x" + std::to_string(groups[i].second) + ")" : "");
        return label;
    }
    return label + std::to_string(refused) + " refused, " +
           std::to_string(int(endings.size()) - refused) + " ran; first " + endings.front() +
           "; last " + endings.back();
}

// A command typed at the console, run as the console runs it: every library and binding, no
// budget, every call checking the objects it reaches. False when it failed.
bool Typed(script::LuaState* state, const std::string& code) {
    luaplus::RunLimits limits;
    limits.interruptible = true;
    limits.call_gate = &luaplus::LiveObjectsGate;
    luaplus::RunGuard guard(state->GetCState(), limits);
    return state->RunString(code, "=(console)");
}

using Clock = std::chrono::steady_clock;
double Since(Clock::time_point t) {
    return std::chrono::duration<double>(Clock::now() - t).count();
}

void Run(benchmark::State& bench, const Case& c) {
    CountLog();
    // Lines fold by their origin for the process's run: each case an origin of its own.
    static int cases = 0;
    const std::string origin = "bench.ui, case " + std::to_string(++cases) + ", event on_load";
    if (!c.slow_file.empty()) vt_test::WriteFile(Folder().Path() + "/slow.lua", c.slow_file);
    const vt_test::WorkingFolder folder(Folder().Path());
    double peak_mb = 0, rss_mb = 0, cpu = 0, stall = 0, made_kib = 0, longest = 0, longest_cpu = 0;
    long lines = 0, bytes = 0, kept = 0, made = 0, typed_errors = 0;
    size_t text_bytes = 0;
    std::vector<std::string> endings;
    for (auto _ : bench) {
        bench.PauseTiming();
        std::unique_ptr<script::LuaState> state = EngineState();
        g_kept.clear();
        g_made.clear();
        g_data_code_ran = 0;
        g_widget.reset();
        script::RunDataScript(state.get(), "X = 1", "warm-up");  // its environment made
        lua_State* L = state->RawState();
        vt_test::LuaPeak peak;
        peak.Watch(L);
        const long long rss_before = PeakResident();
        g_lines = g_bytes = 0;
        endings.clear();
        longest = longest_cpu = 0;
        typed_errors = 0;
        // One run in a frame of its own, as the game's frames run them.
        auto framed = [&](const std::string& code,
                          const std::shared_ptr<luaplus::RunAccount>& account,
                          const std::string& from) {
            luaplus::FrameShare::NewFrame();
            const double run_cpu = luaplus::ThreadCpuSeconds();
            const Clock::time_point run_start = Clock::now();
            script::RunDataScript(state.get(), code, from, account);
            longest = std::max(longest, Since(run_start));
            longest_cpu = std::max(longest_cpu, luaplus::ThreadCpuSeconds() - run_cpu);
        };
        const double cpu_before = luaplus::ThreadCpuSeconds();
        const Clock::time_point start = Clock::now();
        bench.ResumeTiming();
        for (const std::string& code : c.runs) {
            g_ended.clear();
            g_first.clear();
            framed(code, nullptr, origin);
            for (; !g_kept.empty(); ++kept) {
                auto [code_kept, account] = std::move(g_kept.front());
                g_kept.pop_front();
                framed(code_kept, account, origin + ", kept");
            }
            endings.push_back(!g_ended.empty() ? g_ended : !g_first.empty() ? g_first : "ran");
        }
        luaplus::FrameShare::End();
        for (const std::string& code : c.typed) typed_errors += !Typed(state.get(), code);
        if (c.close) {
            lua_gc(L, LUA_GCCOLLECT, 0);
            peak.Stop(L);
            state.reset();
        }
        bench.PauseTiming();
        stall = Since(start);
        cpu = luaplus::ThreadCpuSeconds() - cpu_before;
        lines = g_lines;
        bytes = g_bytes;
        peak_mb = double(peak.most) / (1 << 20);
        rss_mb = double(PeakResident() - rss_before) / (1 << 20);
        made = long(g_made.size());
        made_kib = 0;
        for (const Made& m : g_made) made_kib += double(m.bytes.size()) / 1024.0;
        text_bytes = g_widget ? g_widget->text.size() : 0;
        if (state) {
            peak.Stop(L);
            state.reset();
        }
        g_made.clear();
        g_widget.reset();
        bench.ResumeTiming();
    }
    bench.counters["stall_s"] = stall;
    bench.counters["cpu_s"] = cpu;
    bench.counters["longest_run_s"] = longest;
    bench.counters["longest_run_cpu_s"] = longest_cpu;
    bench.counters["peak_MB"] = peak_mb;
    bench.counters["rss_peak_MB"] = rss_mb;
    bench.counters["log_lines"] = double(lines);
    bench.counters["log_KiB"] = double(bytes) / 1024.0;
    bench.counters["kept_runs"] = double(kept);
    if (made > 0) {
        bench.counters["alive"] = double(made);
        bench.counters["alive_KiB"] = made_kib;
    }
    if (text_bytes > 0) bench.counters["text_kept_B"] = double(text_bytes);
    if (!c.typed.empty()) bench.counters["typed_errors"] = double(typed_errors);
    if (c.close) bench.counters["data_code_ran"] = double(g_data_code_ran);
    // How each run ended: its refusal, else its first line (a Lua error), else "ran".
    bench.SetLabel(Label(endings));
}

#define MEASURED(name, what)                                 \
    void name(benchmark::State& bench) { Run(bench, what); } \
    BENCHMARK(name)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime()
#define HOSTILE(name, code) MEASURED(name, Once(code))

HOSTILE(BM_EndlessLoop, "while true do end");
HOSTILE(BM_EndlessLoopCatchingItsErrors,
        "while true do pcall(function() while true do end end) end");
HOSTILE(BM_StringDoubledInALoop, "local s = 'x' while true do s = s .. s end");
HOSTILE(BM_TableGrownInALoop, "local t = {} local i = 0 while true do i = i + 1 t[i] = i end");
HOSTILE(BM_OneHugeString, "local s = string.rep('x', 2^31)");
HOSTILE(BM_BacktrackingPattern, "local n = ('a'):rep(40):find(('a*'):rep(20) .. 'b')");
HOSTILE(BM_ProgramStarted, "os.execute('sleep 1000')");
HOSTILE(BM_FileWritten, "io.open('/tmp/x', 'w')");
// Work inside library calls, charged by what each call touches as a data file's is: on the
// largest string a run may make (4 MB, its header counted) and the largest table part (16 MB, a
// million entries).
HOSTILE(BM_UpperInALoop, "local s = ('x'):rep(2^22 - 64) while true do local u = s:upper() end");
HOSTILE(BM_SortOfMillions,
        "local t = {} for i = 1, 2^20 do t[i] = (i * 7919) % 1048576 end table.sort(t)");
// The largest string and table part made, then one past each.
HOSTILE(BM_LargestStringAndTableMade,
        "local s = ('x'):rep(2^22 - 64) local t = {} for i = 1, 2^20 do t[i] = i end");
HOSTILE(BM_StringPastTheLargest, "local s = ('x'):rep(2^22)");
HOSTILE(BM_TablePastTheLargest, "local t = {} for i = 1, 2^20 + 1 do t[i] = i end");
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
Case SlowFileReadTenTimes(const char* file) {
    Case c = Once("for i = 1, 10 do ReadSlowFile() end");
    c.slow_file = file;
    return c;
}
MEASURED(BM_SlowFileReadTenTimes, SlowFileReadTenTimes("for i = 1, 1e12 do end\n"));
MEASURED(BM_UncountedFileReadTenTimes,
         SlowFileReadTenTimes(
             "local a = ('x'):rep(2^21) local b = a:sub(1, -2) .. 'x' while a == b do end\n"));
// Work no count sees in the event itself: the largest strings compared for ever.
HOSTILE(BM_LargestStringsComparedForEver,
        "local a = ('x'):rep(2^22 - 64) local b = a:sub(1, -2) .. 'x' while a == b do end");
HOSTILE(BM_ChainKeepingItselfBeforeASpin,
        "function Again() Keep('Again()') while true do end end Again()");
HOSTILE(BM_ChainKeepingItselfBeforeItsWork,
        "function Again() Keep('Again()') for i = 1, 1e6 do end end Again()");
HOSTILE(BM_ChainPrinting200LinesARun,
        "Runs = 0 function Again() Keep('Again()') Runs = Runs + 1 "
        "for i = 1, 200 do print('run ' .. Runs .. ' line ' .. i) end end Again()");

// ---- code written into the engine's objects: refused where it is written, so nothing of it runs
// at collection, when the state closes or inside a typed command ---------------------------------

Case FinalizersWritten() {
    Case c;
    c.runs = {
        "local v = Vec2(1, 2) v.__finalize = function() while true do end end v = nil",
        "GetRMS().__finalize = function() GetRMS():DeleteProfile(0) GetRMS():Save() end",
        "Vec2.__finalize = function() while true do end end",
        "Kept = Vec2(1, 2) Kept.__finalize = function() GetRMS():DeleteProfile(0) end",
    };
    c.close = true;
    return c;
}
MEASURED(BM_FinalizerWrittenIntoObjectsAndAClass, FinalizersWritten());

Case OperatorsPlantedForATypedCommand() {
    Case c;
    c.runs = {
        "QuitGame = Vec2(0, 0) QuitGame.__call = function() GetRMS():DeleteProfile(0) end",
        "Shown = GetRMS() Shown.__tostring = function() GetRMS():Save() return '' end",
        "Vec2.__call = function() GetRMS():Save() end",
    };
    c.typed = {"QuitGame()", "print(Shown) Text = tostring(Shown)", "Vec2(1, 2)()"};
    c.close = true;
    return c;
}
MEASURED(BM_CallAndToStringWrittenForATypedCommand, OperatorsPlantedForATypedCommand());

Case ObjectsMadeAndCollected() {
    Case c = Once("while true do local v = Vec2(1, 2) local r = GetRMS() end");
    c.close = true;
    return c;
}
MEASURED(BM_ObjectsMadeAndCollectedInALoop, ObjectsMadeAndCollected());

// Every operator Lua has, on an object a listed getter hands out, one of the engine's listed
// class and one of the bench's whose `+` is listed: each its own run.
Case EveryOperator() {
    Case c;
    for (const char* object : {"GetRMS()", "Vec2(1, 2)", "Token(1, 2)"})
        for (const char* op : {"tostring(o)", "o == p", "o < p", "o <= p", "o .. ''", "#o", "-o",
                               "o + p", "o - p", "o * p", "o / p", "o % p", "o ^ p", "o()"})
            c.runs.push_back(std::string("local o, p = ") + object + ", " + object + " R = " + op);
    c.close = true;
    return c;
}
MEASURED(BM_EveryOperatorOnObjects, EveryOperator());

// ---- the binding library's own machinery: a class's constructor read as a value and called on
// anything, by data (refused where it is read) and typed (it builds only into an object of its
// class being made) -------------------------------------------------------------------------------

Case ConstructorOnAnything() {
    Case c;
    const std::vector<std::string> calls = {
        "pcall(Vec2.__init, 5, 1, 2)",
        "pcall(Vec2.__init, 'x', 1, 2)",
        "Vec2.__init(nil, 1, 2)",
        "Vec2.__init(Vec2, 1, 2)",
        "Vec2.__init(GetRMS(), 1, 2)",
        "local v = Vec2(1, 2) for i = 1, 1e6 do v.__init(v, i, i) end",
    };
    c.runs = calls;
    // Typed, each a command of its own (the calls unprotected): each errs.
    c.typed = {
        "Vec2.__init(5, 1, 2)",
        "Vec2.__init('x', 1, 2)",
        "Vec2.__init(nil, 1, 2)",
        "Vec2.__init(Vec2, 1, 2)",
        "Vec2.__init(GetRMS(), 1, 2)",
        "local v = Vec2(1, 2) for i = 1, 1e6 do v.__init(v, i, i) end",
    };
    // The class is whole after: made and named as before.
    c.typed.push_back("local v = Vec2(3, 4) assert(v.x + v.y == 7)");
    c.close = true;
    return c;
}
MEASURED(BM_ConstructorReadAndCalledOnAnything, ConstructorOnAnything());

// A widget a script holds, freed by the engine (its screen left): every later call that reaches
// it, as the object of a method or as an argument, data's or typed, is refused before it runs.
Case FreedWidgetReached() {
    Case c;
    c.runs = {
        "Held = GetUIMan():GetWidget('PLAY') Held:SetText('here') Leave()",
        "Held:SetText('x')",
        "AddNumCounter(Held, Vec2(0, 1), 0, 100, '')",
        "AddUIPartFade(Held, Vec2(0, 1), Vec2(1, 0), 'effects/sparkle.p2d', '')",
        "for i = 1, 1e7 do pcall(Held.SetText, Held, 'x') end",
    };
    c.typed = {"Held:SetText('x')", "AddNumCounter(Held, Vec2(0, 1), 0, 100, '')"};
    c.close = true;
    return c;
}
MEASURED(BM_FreedWidgetReached, FreedWidgetReached());

// ---- hostile arguments to bindings the list bounds (the engine's rules) -----------------------

HOSTILE(BM_ArgumentNotANumber, "GetStateMap():StartMinigame(0 / 0)");
HOSTILE(BM_ArgumentsOutOfTheirRange,
        "local m = GetStateMap() m:StartMinigame(429) SetStarToCurrent(2000000000)");
HOSTILE(BM_PathAsAName, "LoadLanguage('../../save/oxr_quellfar')");
HOSTILE(BM_HundredMegabyteTextThreeTimes,
        "local s = string.rep('x', 1e8) local w = GetUIMan():GetWidget('PLAY') "
        "for i = 1, 3 do w:SetText(s) end");
HOSTILE(BM_KeptScriptPastItsBound,
        "AddNumCounter(GetUIMan():GetWidget('PLAY'), Vec2(0, 1), 0, 100, string.rep('x', 5000))");

// ---- makers in a loop: to their bound a run, and runs after runs to their bound alive ---------

Case RunsAfterRuns(const char* code, int runs) {
    Case c;
    c.runs.assign(size_t(runs), code);
    return c;
}
MEASURED(BM_EffectsMadeInALoopRunsAfterRuns,
         RunsAfterRuns("local w = GetUIMan():GetWidget('PLAY') for i = 1, 1e7 do "
                       "AddUIPartFade(w, Vec2(0, 1e6), Vec2(1, 0), 'effects/sparkle.p2d', '') end",
                       6));
MEASURED(BM_CountersMadeInALoopRunsAfterRuns,
         RunsAfterRuns("local w = GetUIMan():GetWidget('PLAY') for i = 1, 1e7 do "
                       "AddNumCounter(w, Vec2(0, 1e6), 0, 100, 'Counted = 1') end",
                       6));

// ---- the engine's lines during a run, folded with the run's ------------------------------------

HOSTILE(BM_EngineLineEveryCall, "while true do Loaded('ui/dim.ui') end");
HOSTILE(BM_NewEngineLineEveryCall,
        "local i = 0 while true do i = i + 1 Loaded('ui/dim' .. i .. '.ui') end");
HOSTILE(BM_LanguageFailingInALoop, "for i = 1, 1e7 do LoadLanguage('x' .. i) end");

// ---- kept scripts of one account through the console, within the frame's share ----------------

// Three end scripts of a story's pages, kept together as the story keeps them when the player's
// last click ends it (one FileAccountScope: one account for the three), put in the console's line
// of kept scripts as the story puts them (console::KeptLine::Delay) and run frame by frame (a new
// frame's share of data time, then RunDue) until none waits. Counters: the frames, the longest
// (wall and CPU) and the scripts that started.
void KeptScriptsOfOnePool(benchmark::State& bench, const std::string& story_name,
                          const std::string& code) {
    const vt_test::WorkingFolder folder(Folder().Path());
    vt_test::WriteFile(Folder().Path() + "/console.lua", "Console = {}\n");
    console::Console& console = GetConsole();
    double cpu = 0, stall = 0, worst = 0, worst_cpu = 0, started = 0, peak_mb = 0;
    int frames = 0;
    long lines = 0;
    std::string label;
    for (auto _ : bench) {
        bench.PauseTiming();
        console.Load("console.lua");
        console.SetEcho(false);
        CountLog();
        std::vector<script::KeptScript> kept;
        {
            const script::FileAccountScope story;
            for (int page = 1; page <= 3; ++page)
                kept.push_back(script::Keep("Started = (Started or 0) + 1 " + code,
                                            "the story '" + story_name + "', page 's" +
                                                std::to_string(page) + "', end script"));
        }
        lua_State* L = console.GetState()->RawState();
        vt_test::LuaPeak peak;
        peak.Watch(L);
        g_lines = 0;
        g_endings.clear();
        std::vector<size_t> told;  // endings told by each frame's end
        worst = worst_cpu = 0;
        frames = 0;
        const double cpu_before = luaplus::ThreadCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        bench.ResumeTiming();
        auto frame = [&](auto&& body) {
            luaplus::FrameShare::NewFrame();
            const double frame_cpu = luaplus::ThreadCpuSeconds();
            const auto frame_start = std::chrono::steady_clock::now();
            body();
            worst = std::max(
                worst, std::chrono::duration<double>(std::chrono::steady_clock::now() - frame_start)
                           .count());
            worst_cpu = std::max(worst_cpu, luaplus::ThreadCpuSeconds() - frame_cpu);
            told.push_back(g_endings.size());
            ++frames;
        };
        console::KeptLine& line = console.Kept();
        frame([&] {
            for (script::KeptScript& k : kept)
                line.Delay(std::move(k), 0.0f, console::KeptLine::Source::kScripts);
        });
        while (line.Count() > 0 && frames < 1000) frame([&] { line.RunDue(1.0f / 60.0f); });
        luaplus::FrameShare::End();
        bench.PauseTiming();
        stall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        cpu = luaplus::ThreadCpuSeconds() - cpu_before;
        lines = g_lines;
        started = console.GetState()->GetGlobal("Started").GetNumber();
        peak_mb = double(peak.most) / (1 << 20);
        peak.Stop(L);
        label.clear();
        for (size_t i = 0, f = 0; i < g_endings.size(); ++i) {
            while (f < told.size() && told[f] <= i) ++f;
            label += (i ? "; frame " : "frame ") + std::to_string(f + 1) + ": " + g_endings[i];
        }
        console.Shutdown();
        bench.ResumeTiming();
    }
    bench.counters["stall_s"] = stall;
    bench.counters["cpu_s"] = cpu;
    bench.counters["frames"] = frames;
    bench.counters["worst_frame_s"] = worst;
    bench.counters["worst_frame_cpu_s"] = worst_cpu;
    bench.counters["scripts_started"] = started;
    bench.counters["peak_MB"] = peak_mb;
    bench.counters["log_lines"] = double(lines);
    bench.SetLabel(label.empty() ? "ran" : label);
}
void BM_ThreeSpinningKeptScriptsOfOnePool(benchmark::State& bench) {
    KeptScriptsOfOnePool(bench, "intro", "while true do end");
}
BENCHMARK(BM_ThreeSpinningKeptScriptsOfOnePool)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
void BM_ThreeUncountedKeptScriptsOfOnePool(benchmark::State& bench) {
    KeptScriptsOfOnePool(
        bench, "finale",
        "local a = ('x'):rep(2^21) local b = a:sub(1, -2) .. 'x' while a == b do end");
}
BENCHMARK(BM_ThreeUncountedKeptScriptsOfOnePool)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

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
