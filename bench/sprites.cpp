// The peer engine's sprite case through our own 2D draw path on the offscreen OpenGL device:
// N 32x32 alpha-blended sprites of one 32x32 texture, spread over 1024x768 at the positions the
// peer's script draws (its generator, seed 1), every sprite moving by frame % 16 in x, linear
// filtering, the target cleared to black each frame, quads snapped to whole pixels as the game
// sets the 2D path up. 10 warm-up frames, then the timed frames.
// Reports CPU of all threads per frame (the rasterizer's worker threads included), main-thread
// CPU per frame and frames per second.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <time.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "core/log.h"
#include "platform/win32/win32_window.h"
#include "render/abstract_camera.h"
#include "render/dx8_graphics.h"
#include "render/graphics_window.h"
#include "render/image.h"

namespace {

using math::Vec2;

constexpr int kWidth = 1024, kHeight = 768, kWarmFrames = 10;

double Clock(clockid_t id) {
    timespec ts;
    clock_gettime(id, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// The peer's random numbers: 64-bit xorshift seeded through a Wang hash, doubles in [0, 1).
class PeerRandom {
public:
    explicit PeerRandom(uint64_t seed) {
        do seed = Hash(seed);
        while (seed == 0);
        state_ = seed;
    }
    double Next() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        const uint64_t r = state_ * 2685821657736338717ull;
        const uint64_t bits = (uint64_t(0x3FF) << 52) | (r >> 12);
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d - 1.0;
    }

private:
    static uint64_t Hash(uint64_t key) {
        key = (~key) + (key << 21);
        key ^= key >> 24;
        key = (key + (key << 3)) + (key << 8);
        key ^= key >> 14;
        key = (key + (key << 2)) + (key << 4);
        key ^= key >> 28;
        key += key << 31;
        return key;
    }
    uint64_t state_;
};

uint8_t Unit(float v) { return uint8_t(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255.0f + 0.5f); }

// The peer's sprite: a 32x32 soft disc, orange to yellow from top to bottom, as a 32-bit TGA.
std::vector<uint8_t> SpriteTga() {
    const int n = 32;
    std::vector<uint8_t> b = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, n, 0, n, 0, 32, 0x28};
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float dx = float(x) - 15.5f, dy = float(y) - 15.5f;
            const float a = 15.5f - std::sqrt(dx * dx + dy * dy);
            b.insert(b.end(), {Unit(0.3f), Unit(0.6f + 0.4f * float(y) / 31.0f), 255, Unit(a)});
        }
    return b;
}

void BM_PeerSprites(benchmark::State& state) {
    for (int level = 0; level < Log::kLevelCount; ++level)
        Log::GetInstance().SetOutputMask(level, 0);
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
    if (!g->Init() || !g->CreateDevice(kWidth, kHeight, false, false)) {
        state.SkipWithError("no OpenGL device");
        delete g;
        return;
    }
    const std::vector<uint8_t> tga = SpriteTga();
    std::unique_ptr<Image> image(g->CreateImage(tga.data(), unsigned(tga.size())));
    const int count = int(state.range(0));
    std::vector<float> xs(static_cast<size_t>(count)), ys(static_cast<size_t>(count));
    PeerRandom random(1);
    for (int i = 0; i < count; ++i) {
        xs[size_t(i)] = float(random.Next() * (kWidth - 48));
        ys[size_t(i)] = float(random.Next() * (kHeight - 32));
    }
    camera::FbCamera cam(math::Vec3(0, 0, 0), math::Vec3(0, 0, 1), math::Vec3(0, 1, 0), 60, 1,
                         Vec2(1, 5000));
    const Vec2 size(32.0f / kWidth, 32.0f / kHeight);
    const int batch = kTempVertexCount / 6;
    PixelSnap = true;  // as the game's set-up has it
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
        ScreenVertex* v = GetTempVertexBuffer();
        const float dx = float(frame % 16);
        int n = 0;
        for (int i = 0; i < count; ++i) {
            const Vec2 pos((xs[size_t(i)] + dx) / kWidth, ys[size_t(i)] / kHeight);
            n += BuildQuad(pos, size, Vec2(0, 0), Vec2(1, 1), 0xFFFFFFFF, v + n);
            if (n == batch * 6) {
                g->DrawVertices(v, n, PRIM_TRIANGLELIST);
                n = 0;
            }
        }
        if (n > 0) g->DrawVertices(v, n, PRIM_TRIANGLELIST);
        cam.End();
        cam.Present();
    };
    for (int i = 0; i < kWarmFrames; ++i) draw();
    const double cpu0 = Clock(CLOCK_PROCESS_CPUTIME_ID), main0 = Clock(CLOCK_THREAD_CPUTIME_ID);
    const double wall0 = Clock(CLOCK_MONOTONIC);
    for (auto _ : state) draw();
    const double frames = double(state.iterations());
    state.counters["cpu_ms_per_frame"] = (Clock(CLOCK_PROCESS_CPUTIME_ID) - cpu0) * 1e3 / frames;
    state.counters["main_cpu_ms_per_frame"] =
        (Clock(CLOCK_THREAD_CPUTIME_ID) - main0) * 1e3 / frames;
    state.counters["fps"] = frames / (Clock(CLOCK_MONOTONIC) - wall0);
    image.reset();
    g->Shutdown();
    delete g;
    windows->DestroyMainWindow();
}
// Sprites per frame; 300 timed frames as the peer's script (fewer for the cheap cases would
// only add noise).
BENCHMARK(BM_PeerSprites)
    ->Arg(10000)
    ->Arg(200)
    ->Arg(1)
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
