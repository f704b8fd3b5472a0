// Resident memory of the whole program at its first main-menu frame, on the built demo data:
// the real start-up with the splash played in real time (splash:1) or without it (splash:0,
// as `--no-splash`; SDL's offscreen driver, OpenGL on Mesa llvmpipe), to the first frame of
// the menu, in the tests' environment (a data folder of its own, a temporary home). Reports
// the peak (peak_mib, VmHWM; the goal: at most 150 MiB) and the resident memory at that frame
// (rss_mib, VmRSS). The figures are the process's: each case runs once, in a process of its
// own (--benchmark_filter=FirstMenuFrame/splash:1); its libraries (the benchmark and the
// harness) add a little. bench/menu_idle.sh measures the program itself from outside.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <cstdlib>

#include "app/program.h"
#include "core/frame_timer.h"
#include "program_run.h"

namespace {

void BM_FirstMenuFrame(benchmark::State& state) {
#ifdef M_MMAP_THRESHOLD
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);  // as the program's main sets it
#endif
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    for (auto _ : state) {
        harness::ShellEnvironment env;
        env.CopyBuiltData();
        veltrassa::ProgramOptions options;
        options.no_splash = state.range(0) == 0;
        // The splash plays on the real clock (the harness's clock stands still).
        const auto start = std::chrono::steady_clock::now();
        FrameTimer::GetInstance().SetTimeSource([start] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        });
        veltrassa::Program program(nullptr, options);
        if (!program.Start() || !program.Tick()) {
            state.SkipWithError("the program did not start");
            return;
        }
        state.counters["peak_mib"] = bench::StatusMiB("VmHWM");
        state.counters["rss_mib"] = bench::StatusMiB("VmRSS");
        program.Finish();
    }
}
BENCHMARK(BM_FirstMenuFrame)
    ->ArgName("splash")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
