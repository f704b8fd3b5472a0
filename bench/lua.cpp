// Loading Lua data files: 1,000 small table files, each on a fresh state as the engine's
// loaders do (create, load through the file system, read, destroy). BM_PeerDataFiles is the
// peer engine's loader case: its generator's files, each checked as its script does.
#include "core/log.h"
#include "core/scripthelper.h"
#include "platform/luaplus/lua_translate.h"
#include "platform/luaplus/luaplus.h"
#include "support/test_files.h"

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Times the route a Lua data file takes through the engine. The text is written to disk before
// timing starts, then each pass creates a state per file, runs the script in it and reads fields
// of the global Panel back. The two cases built on LoadAll differ only in the text they load, so
// comparing them shows what the syntax extensions cost. Two further cases time state creation and
// the text rewriter on their own.
constexpr int kFileCount = 1000;

// Only Flags depends on extensions: by C precedence 1 << 3 | 4 & 7 is 8 | 4, which is the 12 the
// plain text spells out. Pos pads i % 1000 to three digits, so i = 42 gives 0.042000 and x stays
// below 1.
std::string PanelText(int i, bool extensions) {
    char text[1024];
    std::snprintf(text, sizeof(text),
                  "Panel = {\n"
                  "   Name = \"panel_%d\",\n"
                  "   Pos = { 0.%03d000, 0.250000 },\n"
                  "   Size = { 0.500000, 0.125000 },\n"
                  "   Color = { 1.000000, 1.000000, 1.000000, 0.750000 },\n"
                  "   Text = \"TITLE_%d_TXT\",\n"
                  "   Visible = true,\n"
                  "   Children = {\n"
                  "      { Name = \"ok\", Pos = { 0.1, 0.8 }, Script = \"GoToState('map')\" },\n"
                  "      { Name = \"cancel\", Pos = { 0.6, 0.8 }, Flags = %s },\n"
                  "   },\n"
                  "}\n",
                  i, i % 1000, i, extensions ? "1 << 3 | 4 & 7" : "12");
    return text;
}

struct DataSet {
    explicit DataSet(bool extensions) {
        for (int i = 0; i < kFileCount; ++i) {
            std::string path = dir + "/panel_" + std::to_string(i) + ".lua";
            // The stream is a temporary, so the file is flushed and closed when this statement
            // ends, before anything loads it.
            std::ofstream(path) << PanelText(i, extensions);
            paths.push_back(path);
        }
    }
    // Must stay above dir: members are initialised in declaration order, and dir calls
    // temp.Path().
    vt_test::TempFolder temp{"bench_lua"};
    std::string dir = temp.Path();
    std::vector<std::string> paths;
};

// Clears the output mask of every level so that log lines do not add to the timed work. The
// setting stays on the Log singleton after the benchmark returns.
void QuietLog() {
    for (int level = 0; level < Log::kLevelCount; ++level)
        Log::GetInstance().SetOutputMask(level, 0);
}

void LoadAll(benchmark::State& bench, const DataSet& data) {
    QuietLog();
    for (auto _ : bench) {
        int total = 0;
        for (const std::string& path : data.paths) {
            // A state per file keeps one file's globals out of the next. panel is declared later,
            // so it is destroyed before the state it came from.
            std::unique_ptr<script::LuaState> state = script::CreateLuaState();
            script::LoadScript(state.get(), path);
            script::LuaObject panel = script::GetGlobal(state.get(), "Panel");
            // The sum makes the reads count as used work. For panel_250 it grows by 9 for the
            // name, int(0.25 * 10) = 2 for Pos and 1 for Visible, 12 in all.
            total += script::GetString(panel, "Name", "").size();
            total += int(script::GetVec2(panel, "Pos", math::Vec2()).x * 10);
            total += script::GetBool(panel, "Visible", false);
        }
        benchmark::DoNotOptimize(total);
    }
    bench.SetItemsProcessed(bench.iterations() * kFileCount);
}

// The peer's generator: p0001.lua .. p1000.lua, a Panel with ten children (about 670 bytes).
std::string PeerPanelText(int i) {
    std::string kids;
    for (int j = 1; j <= 10; ++j) {
        // The comma goes in front of every child but the first, so the list ends without one.
        if (j > 1) kids += ",\n";
        kids +=
            "    { Name = \"c" + std::to_string(j) + "\", Pos = {0.1, 0.2}, Size = {0.3, 0.4} }";
    }
    char name[16];
    std::snprintf(name, sizeof name, "p%04d", i);
    return std::string("Panel = {\n  Name = \"") + name +
           "\",\n  Pos = {0.1, 0.2},\n  Size = {0.3, 0.4},\n  Children = {\n" + kids + "\n  }\n}\n";
}

void BM_PeerDataFiles(benchmark::State& bench) {
    // Static, so the files are written once, on the first call, and shared by both arguments and
    // by the repeated calls the library makes to settle its iteration count. They are removed at
    // program exit.
    static struct PeerSet {
        PeerSet() {
            // A writable array because mkdtemp replaces the X characters in place.
            char tmpl[] = "/tmp/vt_bench_peer_XXXXXX";
            dir = mkdtemp(tmpl);
            for (int i = 1; i <= kFileCount; ++i) {
                char name[32];
                std::snprintf(name, sizeof name, "/p%04d.lua", i);
                std::ofstream(dir + name) << PeerPanelText(i);
                paths.push_back(dir + name);
            }
        }
        ~PeerSet() { std::system(("rm -rf '" + dir + "'").c_str()); }
        std::string dir;
        std::vector<std::string> paths;
    } data;
    QuietLog();
    // 1: compiled chunks kept from the previous pass (the engine's default); 0: every file
    // parsed again, as on its first load.
    luaplus::SetChunkCacheLimit(bench.range(0) ? 4 * 1024 * 1024 : 0);
    for (auto _ : bench) {
        for (size_t i = 0; i < data.paths.size(); ++i) {
            std::unique_ptr<script::LuaState> state = script::CreateLuaState();
            script::LoadScript(state.get(), data.paths[i]);
            script::LuaObject panel = script::GetGlobal(state.get(), "Panel");
            char name[16];
            // Paths are indexed from 0 but files are numbered from 1, so index 0 must hold p0001.
            std::snprintf(name, sizeof name, "p%04d", int(i) + 1);
            if (script::GetString(panel, "Name", "") != name ||
                script::GetField(panel, "Children").Length() != 10) {
                // Returning at once leaves the timed loop, so a wrong name or child count yields
                // an error instead of a timing.
                bench.SkipWithError("bad data");
                return;
            }
        }
    }
    bench.SetItemsProcessed(bench.iterations() * kFileCount);
}
// Wall time, not CPU time, sets the iteration count and the file rate here.
BENCHMARK(BM_PeerDataFiles)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadDataFiles(benchmark::State& bench) {
    // Built on the first call, ahead of the timed loop, and reused when the library calls again
    // with more iterations.
    static DataSet data(false);
    LoadAll(bench, data);
}
BENCHMARK(BM_LoadDataFiles)->Unit(benchmark::kMillisecond);

void BM_LoadDataFilesWithExtensions(benchmark::State& bench) {
    static DataSet data(true);
    LoadAll(bench, data);
}
BENCHMARK(BM_LoadDataFilesWithExtensions)->Unit(benchmark::kMillisecond);

// The state alone: what every data file pays before its text is read.
void BM_CreateLuaState(benchmark::State& bench) {
    QuietLog();
    for (auto _ : bench) {
        // The state is destroyed at the end of each pass, so the figure covers creation and
        // destruction together.
        std::unique_ptr<script::LuaState> state = script::CreateLuaState();
        benchmark::DoNotOptimize(state.get());
    }
}
BENCHMARK(BM_CreateLuaState)->Unit(benchmark::kMicrosecond);

// The rewriter on 1,000 panels' worth of text that uses the extensions.
void BM_TranslateText(benchmark::State& bench) {
    // Joined once, outside the loop, so only the rewriting is timed.
    std::string text;
    for (int i = 0; i < kFileCount; ++i)
        text += "local p" + std::to_string(i % 150) + " = " + PanelText(i, true);
    for (auto _ : bench) {
        luaplus::TranslateResult result = luaplus::Translate(text, "=bench");
        benchmark::DoNotOptimize(result.text.data());
    }
    // Counts the bytes of input, not those of the rewritten result.
    bench.SetBytesProcessed(bench.iterations() * int64_t(text.size()));
}
BENCHMARK(BM_TranslateText)->Unit(benchmark::kMillisecond);

}  // namespace
