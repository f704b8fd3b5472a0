// Renderer hot paths: submitting textured quads through the 2D draw path (engine cost per quad
// on the recording fake device, batched), and frames per second of a 200-sprite scene on the
// headless OpenGL device.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "platform/d3d8/fake.h"
#include "platform/win32/win32_window.h"
#include "render/abstract_camera.h"
#include "render/dx8_graphics.h"
#include "render/graphics_window.h"
#include "render/image.h"

namespace {

using math::Vec2;

void QuietLog() {
    for (int level = 0; level < Log::kLevelCount; ++level)
        Log::GetInstance().SetOutputMask(level, 0);
}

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

// A 32-bit TGA of a white disc with soft alpha.
std::vector<uint8_t> DiscTga(int n) {
    std::vector<uint8_t> b = {0, 0, 2, 0,          0, 0,          0, 0,  0,
                              0, 0, 0, uint8_t(n), 0, uint8_t(n), 0, 32, 0x28};
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float dx = float(x) - n / 2.0f, dy = float(y) - n / 2.0f;
            const float a = 1.0f - std::sqrt(dx * dx + dy * dy) / (n / 2.0f);
            b.insert(b.end(), {255, 255, 255, uint8_t(a > 0 ? a * 255 : 0)});
        }
    return b;
}

void BM_SubmitQuadsFakeDevice(benchmark::State& state) {
    QuietLog();
    HeadlessGraphicsWindow window;
    d3d8::FakeDirect3D* fake = d3d8::FakeDirect3D::Create();
    Dx8Graphics::CreateInstance();
    Dx8Graphics* g = Dx8Graphics::GetInstance();
    g->SetWindow(&window);
    g->UseDirect3D(fake);
    g->SetSleepFunction([](unsigned) {});
    if (!g->Init() || !g->CreateDevice(1024, 768, false, false)) {
        state.SkipWithError("no fake device");
        return;
    }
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
    g->Shutdown();
    delete g;
    fake->Release();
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
    QuietLog();
    HeadlessGraphicsWindow window;
    d3d8::FakeDirect3D* fake = d3d8::FakeDirect3D::Create();
    Dx8Graphics::CreateInstance();
    Dx8Graphics* g = Dx8Graphics::GetInstance();
    g->SetWindow(&window);
    g->UseDirect3D(fake);
    if (!g->Init() || !g->CreateDevice(1024, 768, false, false)) {
        state.SkipWithError("no fake device");
        return;
    }
    d3d8::Texture* tex = nullptr;
    g->device()->CreateTexture(2, 2, 1, 0, d3d8::Format::A8R8G8B8, d3d8::Pool::Managed, &tex);
    int n = 0;
    for (auto _ : state) {
        g->device()->SetTexture(0, tex);
        if (++n == 10000) {
            fake->ClearCalls();
            n = 0;
        }
    }
    tex->Release();
    g->Shutdown();
    delete g;
    fake->Release();
}
BENCHMARK(BM_FakeDeviceSetTextureAlone);

void BM_Scene200SpritesOffscreenGl(benchmark::State& state) {
    QuietLog();
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    std::unique_ptr<win32::WindowSystem> windows = win32::CreateWindowSystem();
    win32::WindowDesc desc;
    if (!windows || !windows->CreateMainWindow(desc)) {
        state.SkipWithError("no window");
        return;
    }
    WindowSystemGraphicsWindow window(windows.get());
    Dx8Graphics::CreateInstance();
    Dx8Graphics* g = Dx8Graphics::GetInstance();
    g->SetWindow(&window);
    if (!g->Init() || !g->CreateDevice(1024, 768, false, false)) {
        state.SkipWithError("no OpenGL device");
        delete g;
        return;
    }
    const std::vector<uint8_t> disc = DiscTga(64);
    std::unique_ptr<Image> image(g->CreateImage(disc.data(), unsigned(disc.size())));
    camera::FbCamera cam(math::Vec3(0, 0, 0), math::Vec3(0, 0, 1), math::Vec3(0, 1, 0), 60, 1,
                         Vec2(1, 5000));
    for (auto _ : state) {
        if (!cam.Begin(1)) continue;
        g->ResetRenderStates();
        SubmitQuads(g, image.get(), 200, 3000);
        cam.End();
        cam.Present();
    }
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    image.reset();
    g->Shutdown();
    delete g;
    windows->DestroyMainWindow();
}
BENCHMARK(BM_Scene200SpritesOffscreenGl)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();

}  // namespace
