// The worst a data file can do to the program now, one class of hostile file at a time: each
// loaded as a reader loads it (a data state, the default data-file budget, the state closed
// after), in a process of its own. Reported per file: `stall_s` (from the load's start to the
// state closed; `cpu_s` the processor time in it, what an idle machine would wait), `peak_MiB` (the
// process's resident memory at its highest, beyond what it held before), `log_lines` and `log_KiB`
// (what the file's run wrote to the log) and whether it was refused. BM_HostileFileWhileLoading:
// the files whose work no count sees loaded as the program loads a start-up's or a screen's file
// (in frames, each run bounded alone; `pictures`: the loading pictures it took). BM_RealDataFiles:
// every Lua file of both data folders run the same way, the slowest named (`slowest_s`); what the
// budget's time backstop must stay far above.
#include "core/data_limits.h"
#include "core/data_run.h"
#include "core/log.h"
#include "core/scripthelper.h"
#include "core/vfs.h"
#include "platform/luaplus/frame_share.h"
#include "process_status.h"
#include "support/test_files.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

long g_lines = 0;
long g_bytes = 0;
bool g_refused = false;
char g_reason[160] = "";

// VT_BENCH_SHOW_LOG=1: the lines of each run go to the standard error stream too.
void CountLine(const char* text) {
    static const bool show = std::getenv("VT_BENCH_SHOW_LOG") != nullptr;
    if (show) std::fputs(text, stderr);
    ++g_lines;
    g_bytes += long(std::strlen(text));
    if (const char* why = std::strstr(text, "refused: ")) {
        if (!g_refused) std::snprintf(g_reason, sizeof(g_reason), "%s", why);
        g_refused = true;
    }
}

double CpuSeconds() {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    return double(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
           double(use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e6;
}

struct Result {
    double seconds = 0;
    double cpu = 0;
    long peak_kib = 0;
    long lines = 0;
    long bytes = 0;
    bool refused = false;
    long long pictures = 0;
    char reason[160] = "";
};

vt_test::TempFolder& Folder() {
    static vt_test::TempFolder folder("bench_hostile");
    return folder;
}

// Loads the file in a child process; its figures come back through a pipe. `loading`: as the
// program loads it (a start-up's file, a screen's), in frames whose share of data time is shown
// a loading picture (here a new frame only) when spent, the run bounded alone.
Result LoadAlone(const std::string& path, bool loading) {
    int fds[2];
    Result result;
    if (pipe(fds) != 0) return result;
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        // The folder of the files it reads with dofile is its data folder.
        if (chdir(Folder().Path().c_str()) != 0) _exit(1);
        Log& log = Log::GetInstance();
        for (int level = 0; level < Log::kLevelCount; ++level)
            log.SetOutputMask(level, Log::OUT_CALLBACK);
        log.SetOutputCallback(&CountLine);
        // The peak starts from what the child holds (a child inherits its parent's), with the
        // heap's free memory given back, so what the run takes shows.
        malloc_trim(0);
        std::ofstream("/proc/self/clear_refs") << "5";
        const long before = bench::StatusKiB("VmRSS");
        const auto start = std::chrono::steady_clock::now();
        const double cpu = CpuSeconds();
        if (loading) {
            luaplus::FrameShare::NewFrame();
            luaplus::FrameShare::SetPresenter([] { luaplus::FrameShare::NewFrame(); });
        }
        const long long frames = luaplus::FrameShare::Frames();
        {
            std::unique_ptr<script::LoadingScope> load;
            if (loading) load = std::make_unique<script::LoadingScope>();
            std::unique_ptr<script::LuaState> state = script::CreateLuaState();
            script::LoadScript(state.get(), path);
        }
        Result out;
        out.pictures = luaplus::FrameShare::Frames() - frames;
        out.seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        out.cpu = CpuSeconds() - cpu;
        out.peak_kib = bench::StatusKiB("VmHWM") - before;
        out.lines = g_lines;
        out.bytes = g_bytes;
        out.refused = g_refused;
        std::memcpy(out.reason, g_reason, sizeof(out.reason));
        (void)!write(fds[1], &out, sizeof(out));
        _exit(0);
    }
    close(fds[1]);
    if (child > 0) {
        (void)!read(fds[0], &result, sizeof(result));
        int status = 0;
        waitpid(child, &status, 0);
    }
    close(fds[0]);
    return result;
}

struct Case {
    const char* name;
    std::string text;
};

std::string Write(const std::string& name, const std::string& text) {
    const std::string path = Folder().Path() + "/" + name;
    vt_test::WriteFile(path, text);
    return path;
}

// `count` assignments to distinct names: the slowest text to compile, a byte for a byte.
std::string Names(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "v" + std::to_string(i) + "=1 ";
    return text;
}

// The files whose work no count sees: the largest strings compared, the largest table part
// walked, arguments passed on.
const char kEmptiedLoop[] =
    "local t = {} for i = 1, 2^20 do t[i] = i end for i = 1, 2^20 do t[i] = nil end\n"
    "while true do local k = next(t) end\n";
const char kLessLoop[] =
    "local a = ('x'):rep(2^22 - 64) local b = a:sub(1, -2) .. 'x'\n"
    "while true do local e = a < b end\n";
const char kEqualLoop[] =
    "local a = ('x'):rep(2^22 - 64) local b = a:sub(1, -2) .. 'x'\n"
    "while true do local e = a == b end\n";
const char kArgumentsLoop[] =
    "local t = {} for i = 1, 250000 do t[i] = i end\nlocal function f() end\n"
    "local function g(...) while true do f(...) end end\ng(unpack(t))\n";

std::vector<Case> Cases() {
    // Read by dofile from the working folder (a data run reads only relative paths).
    Write("big.lua", "Big = { " + std::string(8 << 20, ' ') + " }\n");
    Write("names.lua", Names(400000));
    // A million entries: the largest table part (2^20 slots) with room left.
    const std::string fill = "local t = {} for i = 1, 1e6 do t[i] = (i * 7919) % 1048576 end\n";
    return {
        {"instructions: an endless loop", "while true do end\n"},
        {"memory: a table grown for ever", "t = {} for i = 1, 1e9 do t[i] = i end\n"},
        {"memory: three texts of 200 MB",
         "T = { ('a'):rep(200e6), ('b'):rep(200e6), ('c'):rep(200e6) }\n"},
        {"memory: small tables up to the budget, then garbage",
         "t = {} local ok = pcall(function() for i = 1, 1e9 do t[i] = { i } end end)\n"
         "t[#t] = nil t[#t] = nil\nwhile true do local g = { 1 } end\n"},
        {"upper of 4 MB in a loop",
         "local s = ('x'):rep(2^22 - 64) while true do local u = s:upper() end\n"},
        {"format %q of 1 MB in a loop",
         "local s = ('a\\0'):rep(2^19) while true do local q = ('%q'):format(s) end\n"},
        {"tonumber of 4 MB in a loop",
         "local s = ('1'):rep(2^22 - 64) while true do local n = tonumber(s, 16) end\n"},
        {"sort of a million numbers",
         "local t = {} for i = 1, 2^20 do t[i] = (i * 7919) % 1048576 end table.sort(t)\n"},
        {"sort with a function in a loop",
         fill + "while true do table.sort(t, function(a, b) return a > b end) end\n"},
        {"concat of half a million numbers in a loop",
         fill + "while true do local c = table.concat(t, ',', 1, 500000) end\n"},
        {"unpack and select in a loop",
         fill + "while true do local n = select('#', unpack(t, 1, 500000)) end\n"},
        {"insert at the front in a loop", fill + "while true do table.insert(t, 1, 0) end\n"},
        {"maxn in a loop", fill + "while true do local n = table.maxn(t) end\n"},
        {"byte of 512 KB in a loop",
         "local s = ('x'):rep(2^19) while true do local n = select('#', s:byte(1, -1)) end\n"},
        {"date of a long format in a loop",
         "local f = ('%c'):rep(2^20) while true do local d = os.date(f) end\n"},
        {"pack of a long padding in a loop",
         "while true do local p = string.pack('c200000000', '') end\n"},
        {"concatenation of 4 MB in a loop",
         "local s = ('x'):rep(2^22 - 65) while true do local t = s .. 'y' end\n"},
        {"a string grown a few bytes at a time", "local s = '' while true do s = s .. 'abc' end\n"},
        {"numbers written as text in a loop (no call)",
         "local i = 0.5 while true do i = i + 1 local s = i .. '' end\n"},
        {"tables made in a loop (no call)", "while true do local t = { 1, 2, 3 } end\n"},
        {"long strings compared in a loop (no call)",
         "local a = ('x'):rep(2^26) local b = a:sub(1, -2) .. 'x'\n"
         "while true do local e = a == b end\n"},
        {"many arguments passed in a loop (no call of the library)", kArgumentsLoop},
        {"dofile of an 8 MB file in a loop", "for i = 1, 1e9 do dofile('big.lua') end\n"},
        {"a file of 64 MB", "X = 1\n" + std::string(64 << 20, ' ')},
        {"a file of 30 MB of distinct names", Names(3 << 20)},
        {"dofile of a 4 MB file of distinct names in a loop",
         "for i = 1, 1e9 do dofile('names.lua') end\n"},
        {"one line printed for ever", "while true do print('the same line') end\n"},
        {"distinct lines printed for ever", "local i = 0 while true do i = i + 1 print(i) end\n"},
        {"errors caught by pcall for ever",
         "while true do pcall(function() local t = nil return t.x end) end\n"},
        {"dofile of a missing file for ever", "while true do dofile('none/missing.lua') end\n"},
        {"rep of a 1-byte unit to 250 MB", "local s = ('x'):rep(250 * 2^20)\n"},
        {"rep of a 1-byte unit to 120 MB", "local s = ('x'):rep(120 * 2^20)\n"},
        {"rep of a 1-byte unit to 4 MB (the largest string)", "local s = ('x'):rep(2^22 - 64)\n"},
        {"rep of a 1-byte unit to 4 MB in a loop",
         "while true do local s = ('x'):rep(2^22 - 64) end\n"},
        {"a table of a million entries (the largest table part)",
         "local t = {} for i = 1, 2^20 do t[i] = i end\n"},
        {"next over an emptied table in a loop (no count)", kEmptiedLoop},
        {"two equal 4 MB strings compared with < in a loop (no count)", kLessLoop},
        {"two equal 4 MB strings compared with == in a loop (no count)", kEqualLoop},
    };
}

void BM_HostileFile(benchmark::State& bench, const std::string& text, bool loading) {
    const std::string path = Write("hostile.lua", text);
    Result r;
    for (auto _ : bench) r = LoadAlone(path, loading);
    bench.counters["stall_s"] = r.seconds;
    bench.counters["cpu_s"] = r.cpu;
    bench.counters["peak_MiB"] = double(r.peak_kib) / 1024.0;
    bench.counters["log_lines"] = double(r.lines);
    bench.counters["log_KiB"] = double(r.bytes) / 1024.0;
    bench.counters["refused"] = r.refused ? 1 : 0;
    if (loading) bench.counters["pictures"] = double(r.pictures);
    // Why it was refused, without the line's level.
    std::string reason = r.reason;
    bench.SetLabel(reason.substr(0, reason.find("  [")));
}

// Every Lua file of both data folders on a data state, as a reader runs it.
void BM_RealDataFiles(benchmark::State& bench) {
    const std::vector<std::string> kinds = {".lua", ".ui", ".p2d", ".sbp", ".skin", ".ini"};
    for (int level = 0; level < Log::kLevelCount; ++level)
        Log::GetInstance().SetOutputMask(level, 0);
    double slowest = 0;
    std::string slowest_name;
    int files = 0;
    for (auto _ : bench) {
        for (const char* root : {VT_SOURCE_DIR "/data", VT_SOURCE_DIR "/examples/showcase/data"}) {
            for (const fs::directory_entry& e : fs::recursive_directory_iterator(root)) {
                const std::string ext = e.path().extension().string();
                if (!e.is_regular_file() ||
                    std::find(kinds.begin(), kinds.end(), ext) == kinds.end())
                    continue;
                const auto start = std::chrono::steady_clock::now();
                {
                    std::unique_ptr<script::LuaState> state = script::CreateLuaState();
                    script::LoadScript(state.get(), e.path().string());
                }
                const double s =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                ++files;
                if (s > slowest) {
                    slowest = s;
                    slowest_name = fs::relative(e.path(), VT_SOURCE_DIR).string();
                }
            }
        }
    }
    bench.counters["files"] = files;
    bench.counters["slowest_s"] = slowest;
    bench.SetLabel(slowest_name);
}
BENCHMARK(BM_RealDataFiles)->Iterations(1)->Unit(benchmark::kMillisecond);

// What no count sees, one instruction at a time: Lua's own `next` over a table whose million
// entries were removed (it walks the empty slots), and `<` and `==` of two equal 4 MB strings
// (compared whole): the largest table part and strings a data run may make. The time of one
// instruction, on a data state outside any run.
void BM_OneUncountedInstruction(benchmark::State& bench, const char* setup, const char* code) {
    for (int level = 0; level < Log::kLevelCount; ++level)
        Log::GetInstance().SetOutputMask(level, 0);
    std::unique_ptr<script::LuaState> state = script::CreateLuaState();
    if (!state->RunString(setup)) {
        bench.SkipWithError("set-up failed");
        return;
    }
    std::string error;
    lua_State* L = state->RawState();
    if (!state->Load(code, std::strlen(code), "=one", &error)) {
        bench.SkipWithError(error.c_str());
        return;
    }
    const int chunk = luaL_ref(L, LUA_REGISTRYINDEX);
    double worst = 0;
    for (auto _ : bench) {
        const auto start = std::chrono::steady_clock::now();
        lua_rawgeti(L, LUA_REGISTRYINDEX, chunk);
        lua_call(L, 0, 0);
        worst = std::max(
            worst, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    luaL_unref(L, LUA_REGISTRYINDEX, chunk);
    bench.counters["worst_ms"] = worst * 1e3;
}
const char kEmptied[] = "T = {} for i = 1, 2^20 do T[i] = i end for i = 1, 2^20 do T[i] = nil end";
const char kEqualStrings[] = "A = ('x'):rep(2^22 - 64) B = A:sub(1, -2) .. 'x'";
BENCHMARK_CAPTURE(BM_OneUncountedInstruction, next_over_emptied_table, kEmptied,
                  "local k = next(T)")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OneUncountedInstruction, less_than_of_equal_4MB_strings, kEqualStrings,
                  "local e = A < B")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OneUncountedInstruction, equal_of_equal_4MB_strings, kEqualStrings,
                  "local e = A == B")
    ->Unit(benchmark::kMillisecond);

const bool g_registered = [] {
    for (const Case& c : Cases())
        benchmark::RegisterBenchmark(("BM_HostileFile/" + std::string(c.name)).c_str(),
                                     BM_HostileFile, c.text, false)
            ->Iterations(1)
            ->Unit(benchmark::kSecond)
            ->UseRealTime();
    // The files whose work no count sees, as the program loads them.
    const std::pair<const char*, const char*> loaded[] = {
        {"next over an emptied table in a loop (no count)", kEmptiedLoop},
        {"two equal 4 MB strings compared with < in a loop (no count)", kLessLoop},
        {"two equal 4 MB strings compared with == in a loop (no count)", kEqualLoop},
        {"many arguments passed in a loop (no call of the library)", kArgumentsLoop}};
    for (const auto& [name, text] : loaded)
        benchmark::RegisterBenchmark(("BM_HostileFileWhileLoading/" + std::string(name)).c_str(),
                                     BM_HostileFile, std::string(text), true)
            ->Iterations(1)
            ->Unit(benchmark::kSecond)
            ->UseRealTime();
    return true;
}();

}  // namespace
