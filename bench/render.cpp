// Renderer hot paths: submitting textured quads through the 2D draw path (engine cost per quad
// on the recording fake device, batched). Frames on the OpenGL device: bench/sprites.cpp.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench_renderers.h"
#include "render/image.h"

namespace {

using math::Vec2;

// Each sprite: its blending (cached), its texture, one quad built into the scratch array; the
// batch is drawn with one call when full or at the end.
void SubmitQuads(Dx8Graphics* g, Image* image, int quads, int batch, bool bindEach = true) {
    ScreenVertex* v = GetTempVertexBuffer();
    int n = 0;
    if (!bindEach) g->SetTexture(0, image);
    for (int i = 0; i < quads; ++i) {
        g->SetAdditiveBlend(false);
        if (bindEach) g->SetTexture(0, image);
        const float x = float(i % 64) / 64.0f, y = float(i / 64 % 48) / 48.0f;
        n += BuildQuad(Vec2(x, y), Vec2(0.02f, 0.02f), Vec2(0, 0), Vec2(1, 1), 0xFFFFFFFF, v + n);
        if (n + 6 > batch * 6) {
            g->DrawVertices(v, n, PRIM_TRIANGLELIST);
            n = 0;
        }
    }
    if (n > 0) g->DrawVertices(v, n, PRIM_TRIANGLELIST);
}

void BM_SubmitQuadsFakeDevice(benchmark::State& state) {
    bench::Renderer renderer(bench::Renderer::Kind::Fake);
    Dx8Graphics* g = renderer.Get();
    if (!g) {
        state.SkipWithError(renderer.Error());
        return;
    }
    d3d8::FakeDirect3D* fake = renderer.Fake();
    // A small texture made in memory (a 2 x 2 TGA).
    const uint8_t tga[18 + 16] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 0, 32, 0x28};
    std::unique_ptr<Image> image(g->CreateImage(tga, sizeof tga));
    const int quads = int(state.range(0));
    const int batch = int(state.range(1));
    const bool bindEach = state.range(2) != 0;
    g->BeginFrame();
    g->ResetRenderStates();
    for (auto _ : state) {
        SubmitQuads(g, image.get(), quads, batch, bindEach);
        fake->ClearCalls();
    }
    g->EndFrame();
    state.SetItemsProcessed(int64_t(state.iterations()) * quads);
    state.counters["ns_per_quad"] =
        benchmark::Counter(double(quads) * double(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    image.reset();
}
// quads per frame, quads per draw call, texture bound per quad (1) or per batch (0). A bind per
// quad reaches the device each time, and the fake device formats a record line per call.
BENCHMARK(BM_SubmitQuadsFakeDevice)
    ->Args({10000, 3000, 1})
    ->Args({10000, 3000, 0})
    ->Args({10000, 500, 0})
    ->Args({10000, 5, 0})
    ->Unit(benchmark::kMicrosecond);

// The fake device's own cost of one texture bind (it formats and stores a record line per
// call): the floor under the bind-per-quad case above.
void BM_FakeDeviceSetTextureAlone(benchmark::State& state) {
    bench::Renderer renderer(bench::Renderer::Kind::Fake);
    Dx8Graphics* g = renderer.Get();
    if (!g) {
        state.SkipWithError(renderer.Error());
        return;
    }
    d3d8::FakeDirect3D* fake = renderer.Fake();
    d3d8::Texture* tex = nullptr;
    g->GetD3DDevice()->CreateTexture(2, 2, 1, 0, d3d8::Format::A8R8G8B8, d3d8::Pool::Managed, &tex);
    int n = 0;
    for (auto _ : state) {
        g->GetD3DDevice()->SetTexture(0, tex);
        if (++n == 10000) {
            fake->ClearCalls();
            n = 0;
        }
    }
    tex->Release();
}
BENCHMARK(BM_FakeDeviceSetTextureAlone);

}  // namespace
