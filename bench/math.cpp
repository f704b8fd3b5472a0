// Math hot paths.
#include <benchmark/benchmark.h>

#include <cmath>

#include "core/spline_2d.h"

namespace {

// A spline at full capacity winding across the screen.
void FillLongSpline(math::Spline2D& s) {
    for (int i = 0; i < s.GetCapacity(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(s.GetCapacity() - 1);
        s.AddControlPoint(math::Vec2(t, 0.5f + 0.3f * std::sin(t * 25.0f)));
    }
}

// Point lookups along the whole curve with the segment lengths already cached.
void BM_SplinePointAtDistance(benchmark::State& state) {
    math::Spline2D spline;
    FillLongSpline(spline);
    const float total = spline.GetTotalLength();
    const int lookups = 256;
    for (auto _ : state) {
        for (int i = 0; i < lookups; ++i) {
            const float d = total * (static_cast<float>(i) + 0.5f) / lookups;
            benchmark::DoNotOptimize(spline.GetPointAtDistance(d));
        }
    }
    state.SetItemsProcessed(state.iterations() * lookups);
}
BENCHMARK(BM_SplinePointAtDistance);

// One lookup after moving a control point, so the touched lengths are measured again.
void BM_SplinePointAtDistanceAfterEdit(benchmark::State& state) {
    math::Spline2D spline;
    FillLongSpline(spline);
    const float total = spline.GetTotalLength();
    int index = 0;
    for (auto _ : state) {
        const math::Vec2 p = spline.GetControlPoint(index)->position;
        spline.SetControlPoint(index, math::Vec2(p.x, p.y + 0.001f));
        benchmark::DoNotOptimize(spline.GetPointAtDistance(total * 0.75f));
        index = (index + 7) % spline.GetNumControlPoints();
    }
}
BENCHMARK(BM_SplinePointAtDistanceAfterEdit);

}  // namespace
