// The readers of data files at their bounds (core/data_limits.h): each file is written with a
// Lua loop that fills its lists to the bound, in the shape that makes the reader work hardest
// (every name distinct, every link looked up, lists shared between rows where a reader walks
// one list per row). The data-file budget is raised for the run, so the reader's own work at
// its bound is what is measured, beside the time the file's Lua run takes alone ("lua_ms").
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "core/log.h"
#include "core/scripthelper.h"
#include "fake_device.h"
#include "support/test_files.h"

namespace readerbench {

// Log lines go nowhere; files are loose files of a temporary working folder; the renderer is
// the recording fake device; the data-file budget is far above any file at its bound.
struct Quiet {
    Quiet() {
        for (int l = 0; l < Log::kLevelCount; ++l) Log::GetInstance().SetOutputMask(l, 0);
    }
};

struct Folder {
    Folder() {
        script::DataFileBudget budget;
        budget.instructions = 20'000'000'000LL;
        budget.seconds = 3600.0;
        budget.bytes = 8LL << 30;
        old_budget = script::SetDataFileBudget(budget);
    }
    ~Folder() { script::SetDataFileBudget(old_budget); }

    // Writes a loose file under the working folder.
    static void Put(const std::string& path, const std::string& text) {
        const std::filesystem::path p(path);
        if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
        vt_test::WriteFile(path, text);
    }

    Quiet quiet;
    script::DataFileBudget old_budget;
    vt_test::TempFolder temp{"bench_reader_bounds"};
    vt_test::WorkingFolder in{temp.Path()};
    benchutil::FakeDevice device;
};

// A whole number as Lua text.
inline std::string N(long long n) { return std::to_string(n); }

// A list `global` of `n` rows, row i being the Lua expression `row` (of i).
inline std::string Rows(const std::string& global, long long n, const std::string& row) {
    return global + " = {} for i = 1, " + N(n) + " do " + global + "[i] = " + row + " end\n";
}

// The same list as a local of the file.
inline std::string LocalRows(const std::string& name, long long n, const std::string& row) {
    return "local " + Rows(name, n, row);
}

// `n` globals A1 .. An, each the Lua expression `value` (of a), their names listed in `list`.
inline std::string NamedGlobals(const std::string& list, long long n, const std::string& value) {
    return "for a = 1, " + N(n) + " do " + list + "[a] = 'A' .. a _G['A' .. a] = " + value +
           " end\n";
}

// The milliseconds one run of the file takes on a fresh state, without its reader.
inline double LuaMilliseconds(const std::string& path) {
    std::unique_ptr<script::LuaState> state = script::CreateLuaState();
    const auto start = std::chrono::steady_clock::now();
    script::LoadScript(state.get(), path);
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(end - start).count();
}

// Times `load` (false: the reader did not read the file) and tells the rows and the file's Lua
// run alone.
template <class Load>
void Measure(benchmark::State& state, const std::string& path, long long rows, Load&& load) {
    for (auto _ : state) {
        if (!load()) {
            state.SkipWithError("the reader did not read the file");
            return;
        }
    }
    state.counters["rows"] = double(rows);
    state.counters["lua_ms"] = LuaMilliseconds(path);
}

}  // namespace readerbench
