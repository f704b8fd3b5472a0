// A large picture (1024 x 768, A8R8G8B8) going into a managed texture on the OpenGL device
// (SDL's offscreen driver, Mesa llvmpipe), in the steps a frame may take: the texture made,
// a band of rows written (WriteRows), the whole picture through a lock and an upload as loads
// did before rows were written straight. Counters: ms of the main thread's CPU per step.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "bench_renderers.h"
#include "platform/d3d8/d3d8.h"
#include "platform/d3d8/ref.h"

namespace {

constexpr uint32_t kW = 1024, kH = 768;

std::vector<uint32_t> Picture() {
    std::vector<uint32_t> px(size_t(kW) * kH);
    for (size_t i = 0; i < px.size(); ++i) px[i] = 0xFF000000u | uint32_t(i * 2654435761u >> 8);
    return px;
}

double ThreadMs() { return bench::Clock(CLOCK_THREAD_CPUTIME_ID) * 1e3; }

// Arg: rows a band (0: the whole picture through a lock, then PreLoad).
void BM_PictureUpload(benchmark::State& state) {
    bench::Renderer renderer(bench::Renderer::Kind::OffscreenGl);
    Dx8Graphics* g = renderer.Get();
    if (!g) {
        state.SkipWithError(renderer.Error());
        return;
    }
    d3d8::Device* device = g->GetD3DDevice();
    const std::vector<uint32_t> px = Picture();
    const uint32_t band = uint32_t(state.range(0));
    double create = 0, first = 0, longest = 0, total = 0;
    int n = 0;
    for (auto _ : state) {
        const double t0 = ThreadMs();
        d3d8::Ref<d3d8::Texture> tex;
        device->CreateTexture(kW, kH, 1, 0, d3d8::Format::A8R8G8B8, d3d8::Pool::Managed, tex.Put());
        const double t1 = ThreadMs();
        create += t1 - t0;
        if (band == 0) {
            d3d8::LockedRect lr;
            tex->LockRect(0, &lr, nullptr, 0);
            for (uint32_t y = 0; y < kH; ++y)
                std::copy_n(px.data() + size_t(y) * kW, kW,
                            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(lr.bits) +
                                                        size_t(y) * size_t(lr.pitch)));
            tex->UnlockRect(0);
            tex->PreLoad();
            const double d = ThreadMs() - t1;
            first += d;
            longest = std::max(longest, d);
        } else {
            for (uint32_t top = 0; top < kH; top += band) {
                const double s = ThreadMs();
                tex->WriteRows(top, std::min(band, kH - top), px.data() + size_t(top) * kW, kW * 4,
                               d3d8::RowsAlpha::Opaque);
                const double d = ThreadMs() - s;
                if (top == 0) first += d;
                longest = std::max(longest, d);
            }
        }
        g->BeginFrame();  // the texture drawn once, then let go
        g->EndFrame();
        total += ThreadMs() - t0;
        ++n;
    }
    state.counters["create_ms"] = create / n;
    state.counters["first_band_ms"] = first / n;
    state.counters["longest_step_ms"] = longest;
    state.counters["whole_ms"] = total / n;
}
BENCHMARK(BM_PictureUpload)
    ->ArgName("rows")
    ->Arg(0)
    ->Arg(256)
    ->Arg(64)
    ->Unit(benchmark::kMillisecond);

}  // namespace
