// Screen transitions, the heaviest per-frame drawing of the game flow: one frame of each kind's
// pattern built and drawn on the recording fake device, half-way through its out-half. The
// grid kinds test 2,400 cells and draw up to 14,400 vertices in one batch (goal: well under
// 1 ms a frame).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/log.h"
#include "fake_device.h"
#include "gameflow/transition.h"

namespace {

template <class Kind>
void BM_Transition(benchmark::State& state) {
    for (int level = 0; level < Log::kLevelCount; ++level)
        Log::GetInstance().SetOutputMask(level, 0);
    benchutil::FakeDevice f;
    Kind half("kind");
    // Half-way, or fully covered for the grid (the most cells drawn).
    const float p = float(state.range(0)) / 100.0f;
    half.GetMainCounter().remaining = half.GetMainCounter().total * (1.0f - p);
    int frames = 0;
    for (auto _ : state) {
        half.Render();
        if (++frames % 256 == 0) f.fake->ClearCalls();
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK_TEMPLATE(BM_Transition, gameflow::GameTransitionGrid)->Arg(50)->Arg(100);
BENCHMARK_TEMPLATE(BM_Transition, gameflow::GameTransitionCircle)->Arg(50)->Arg(100);
BENCHMARK_TEMPLATE(BM_Transition, gameflow::GameTransitionXWipe)->Arg(50);
BENCHMARK_TEMPLATE(BM_Transition, gameflow::GameTransitionIris)->Arg(50);
BENCHMARK_TEMPLATE(BM_Transition, gameflow::GameTransitionFade)->Arg(50);

}  // namespace
