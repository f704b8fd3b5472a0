// Resident memory of the whole program at its first main-menu frame, on the built demo data:
// the real start-up through the tests' harness (SDL's offscreen driver, OpenGL on Mesa
// llvmpipe, the splash's pages skipped by a key as they show), to the first frame of the menu.
// Reports the peak (peak_mib, VmHWM; the goal: at most 150 MiB) and the resident memory at
// that frame (rss_mib, VmRSS). The figures are the process's: run this case alone, in a
// process of its own. bench/menu_idle.sh measures the program itself the same way from outside.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include "program_run.h"

namespace {

void BM_FirstMenuFrame(benchmark::State& state) {
#ifdef M_MMAP_THRESHOLD
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);  // as the program's main sets it
#endif
    for (auto _ : state) {
        harness::ShellEnvironment env;
        env.CopyBuiltData();
        harness::WindowRun run(env);
        if (!run.Start()) {
            state.SkipWithError("the program did not start");
            return;
        }
        state.counters["peak_mib"] = bench::StatusMiB("VmHWM");
        state.counters["rss_mib"] = bench::StatusMiB("VmRSS");
        run.Finish();
    }
}
BENCHMARK(BM_FirstMenuFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
