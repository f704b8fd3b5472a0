// Name hashing and named-set lookups: the cost of every resource, state and text lookup.
#include "core/hash.h"
#include "core/named_set.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/line_fold.h"
#include "core/log.h"

namespace {

// Each benchmark builds its input before the timed loop, so the loop covers hashing, lookups,
// inserts or log writes rather than the making of strings. MakeNames supplies the keys: they share
// a 22-character prefix and differ only in their digits, so a hash or comparison has to get past
// the common part to tell them apart. The log benchmark instead sends one fixed text through the
// global Log to a temporary file.
std::vector<std::string> MakeNames(int count) {
    std::vector<std::string> names;
    names.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        names.push_back("ui_img/buttons/button_" + std::to_string(i) + ".png");
    return names;
}

void BM_HashString(benchmark::State& state) {
    const std::vector<std::string> names = MakeNames(256);
    const bool upper = state.range(0) != 0;
    size_t i = 0;
    for (auto _ : state) {
        // The mask wraps the index because the 256 names are a power of two: i = 256 gives 0
        // again. Another count would need a modulo.
        benchmark::DoNotOptimize(util::HashString(names[i & 255], upper));
        ++i;
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(BM_HashString)->Arg(0)->Arg(1);

void BM_NamedSetFind(benchmark::State& state) {
    const int count = int(state.range(0));
    const std::vector<std::string> names = MakeNames(count);
    std::vector<int> values(size_t(count), 0);
    num::NamedSet<int> set(false, true);
    for (int i = 0; i < count; ++i) set.Add(names[size_t(i)], &values[size_t(i)]);
    size_t i = 0;
    for (auto _ : state) {
        // Names are asked for in insertion order, wrapping at count, so each lookup is for a name
        // that was added.
        benchmark::DoNotOptimize(set.Find(names[i % size_t(count)]));
        ++i;
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(BM_NamedSetFind)->Arg(16)->Arg(1024)->Arg(65536);

void BM_NamedSetInsert(benchmark::State& state) {
    const int count = int(state.range(0));
    const std::vector<std::string> names = MakeNames(count);
    int value = 0;
    for (auto _ : state) {
        // A new set each iteration keeps every insert a first insert; the set's construction and
        // destruction are timed with them.
        num::NamedSet<int> set(false, true);
        for (const std::string& n : names) set.Add(n, &value);
        benchmark::DoNotOptimize(set.Count());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * count);
}
BENCHMARK(BM_NamedSetInsert)->Arg(1024)->Arg(16384);

void BM_HashBytes(benchmark::State& state) {
    std::vector<unsigned char> data(285542, 0x5A);
    for (auto _ : state) benchmark::DoNotOptimize(util::HashBytes(data.data(), data.size()));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(data.size()));
}
BENCHMARK(BM_HashBytes);

}  // namespace

// A line data tells written to the log file (script::LogText: the message built, written and
// flushed to the disk), by its length in bytes: what a line told costs (luaplus::kLogLineUnits
// and kLogBytesPerUnit).
void BM_LogLineWritten(benchmark::State& state) {
    Log& log = Log::GetInstance();
    const std::string path = std::filesystem::temp_directory_path() / "bench_core_log.txt";
    log.SetFileLimit(1LL << 40);
    log.Open(path);
    for (int level = 0; level < Log::kLevelCount; ++level) log.SetOutputMask(level, Log::OUT_FILE);
    const std::string text(size_t(state.range(0)), 'x');
    for (auto _ : state) script::LogText(MSG_SCRIPT, text.data(), text.size());
    // The file is closed before it is removed, and both steps fall outside the timed loop.
    log.Close();
    std::filesystem::remove(path);
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LogLineWritten)->Arg(16)->Arg(256)->Arg(4096)->Arg(16384);
