// The peer engine's sprite case through our own 2D draw path on the offscreen OpenGL device:
// N 32x32 alpha-blended sprites of one 32x32 texture, spread over 1024x768 at the positions the
// peer's script draws (its generator, seed 1), every sprite moving by frame % 16 in x, linear
// filtering, the target cleared to black each frame. Two pictures: the peer's (sub-pixel
// positions, every pixel filtered; the like-for-like case) and the game's own (quads snapped to
// whole pixels as the game sets the 2D path up, so texels land 1:1 on pixels and the device
// samples them as nearest). The quads are written straight into the renderer's stream, four
// corners each, with what the caller knows of them (one colour; texels on pixels when snapped).
// 10 warm-up frames, then the timed frames.
// Reports CPU of all threads per frame (the rasterizer's worker threads included), main-thread
// CPU per frame and frames per second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "bench_renderers.h"
#include "render/abstract_camera.h"
#include "render/image.h"

namespace {

using math::Vec2;

constexpr int kWidth = 1024, kHeight = 768, kWarmFrames = 10;

void BM_PeerSprites(benchmark::State& state) {
    bench::Renderer renderer(bench::Renderer::Kind::OffscreenGl, kWidth, kHeight);
    Dx8Graphics* g = renderer.Get();
    if (!g) {
        state.SkipWithError(renderer.Error());
        return;
    }
    win32::WindowSystem* windows = renderer.Windows();
    const std::vector<uint8_t> tga = bench::PeerSpriteTga();
    std::unique_ptr<Image> image(g->CreateImage(tga.data(), unsigned(tga.size())));
    const int count = int(state.range(0));
    std::vector<float> xs, ys;
    bench::PeerPositions(count, kWidth, kHeight, xs, ys);
    camera::FbCamera cam(math::Vec3(0, 0, 0), math::Vec3(0, 0, 1), math::Vec3(0, 1, 0), 60, 1,
                         Vec2(1, 5000));
    const Vec2 size(32.0f / kWidth, 32.0f / kHeight);
    const bool snap = state.range(1) != 0;
    PixelSnap = snap;
    const uint32_t hints =
        QUAD_COLOR_KNOWN | QUAD_ONE_COLOR | QUAD_TEXELS_KNOWN | (snap ? QUAD_TEXELS_ON_PIXELS : 0u);
    int frame = 0;
    auto draw = [&] {
        ++frame;
        for (win32::Message m; windows->PeekMessage(m, true);) {
        }
        if (!cam.Begin(1)) return;
        g->ResetRenderStates();
        g->SetFiltering(true);
        g->SetAdditiveBlend(false);
        g->SetTexture(0, image.get());
        const float dx = float(frame % 16);
        for (int i = 0; i < count;) {
            const int quads = std::min(count - i, kMaxQuadsPerDraw);
            ScreenVertex* v = g->BeginQuads(quads);
            if (!v) break;
            for (int q = 0; q < quads; ++q, ++i) {
                const Vec2 pos((xs[size_t(i)] + dx) / kWidth, ys[size_t(i)] / kHeight);
                v += BuildQuadCorners(pos, size, Vec2(0, 0), Vec2(1, 1), 0xFFFFFFFF, v);
            }
            g->DrawQuads(quads, hints);
        }
        cam.End();
        cam.Present();
    };
    for (int i = 0; i < kWarmFrames; ++i) draw();
    const double cpu0 = bench::Clock(CLOCK_PROCESS_CPUTIME_ID);
    const double main0 = bench::Clock(CLOCK_THREAD_CPUTIME_ID);
    const double wall0 = bench::Clock(CLOCK_MONOTONIC);
    for (auto _ : state) draw();
    const double frames = double(state.iterations());
    state.counters["cpu_ms_per_frame"] =
        (bench::Clock(CLOCK_PROCESS_CPUTIME_ID) - cpu0) * 1e3 / frames;
    state.counters["main_cpu_ms_per_frame"] =
        (bench::Clock(CLOCK_THREAD_CPUTIME_ID) - main0) * 1e3 / frames;
    state.counters["fps"] = frames / (bench::Clock(CLOCK_MONOTONIC) - wall0);
    image.reset();
    PixelSnap = false;
}
// Sprites per frame and the picture (0: the peer's, 1: snapped); 300 timed frames as the peer's
// script (fewer for the cheap cases would only add noise).
BENCHMARK(BM_PeerSprites)
    ->ArgNames({"sprites", "snap"})
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Args({200, 0})
    ->Args({1, 0})
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
