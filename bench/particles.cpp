// Particle hot paths, mirroring the peer engine's particle case (anchors/love/particles): one
// group of 10,000 or 100,000 slots kept full (lifetimes 1..2 s, births at twice the slot count
// per second, a random speed in every direction, gravity as a linear force, two colours, a
// size change), stepped at 1/60 s. Update: the births due plus Update, in CPU ns per live
// particle counted before the step, as the peer counts. Draw: Render into the shared vertex
// array and through the renderer on the recording fake device (its draw calls cost next to
// nothing), in ns per particle. Frame: the whole frame on the headless OpenGL device. The update
// also reports the allocations it made per frame (none).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "core/log.h"
#include "core/random.h"
#include "platform/d3d8/fake.h"
#include "platform/win32/win32_window.h"
#include "render/abstract_camera.h"
#include "render/dx8_graphics.h"
#include "render/frame_serial.h"
#include "render/graphics_window.h"
#include "render/image.h"
#include "scene/particles/part2d.h"
#include "scene/particles/part2d_force.h"

// Every allocation of the program is counted, so a benchmark can show that its loop makes none.
// (Not inlined: inlined into their callers, GCC takes malloc and free for a mismatched pair.)
namespace {
size_t g_allocations = 0;
}
__attribute__((noinline)) void* operator new(size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace {

using math::Vec2;

void QuietLog() {
    for (int level = 0; level < Log::kLevelCount; ++level)
        Log::GetInstance().SetOutputMask(level, 0);
}

// A 16 x 16 white disc with soft alpha, as a 32-bit TGA.
std::vector<uint8_t> DiscTga() {
    const int n = 16;
    std::vector<uint8_t> b = {0, 0, 2, 0,          0, 0,          0, 0,  0,
                              0, 0, 0, uint8_t(n), 0, uint8_t(n), 0, 32, 0x28};
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float dx = float(x) - n / 2.0f, dy = float(y) - n / 2.0f;
            const float a = 1.0f - (dx * dx + dy * dy) / (n * n / 4.0f);
            b.insert(b.end(), {255, 255, 255, uint8_t(a > 0 ? a * 255 : 0)});
        }
    return b;
}

// The peer's system in screen units of 1024 x 768: 50..200 px/s in any direction (a box of
// velocities here), gravity 100..200 px/s^2 (150 here), sizes 32 -> 8 px, white to orange.
// With `px`, every particle is that many pixels wide and never dies (the hostile effect's).
void Configure(part2d::PartGroup& g, int slots, float px = 0.0f) {
    g.Lifespan = px > 0.0f ? Vec2(1e9f, 1e9f) : Vec2(1.0f, 2.0f);
    g.MinSpeed = Vec2(-0.15f, -0.2f);
    g.MaxSpeed = Vec2(0.15f, 0.2f);
    g.SizeFromMin = g.SizeFromMax = Vec2(32.0f / 1024.0f, 32.0f / 1024.0f);
    g.SizeToMin = g.SizeToMax = Vec2(8.0f / 1024.0f, 8.0f / 1024.0f);
    if (px > 0.0f)
        g.SizeFromMin = g.SizeFromMax = g.SizeToMin = g.SizeToMax = Vec2(px, px) / 1024.0f;
    g.LockRect = true;
    g.GenRate = 1.0f / float(2 * slots);
    g.AddColor(1.0f, 1.0f, 1.0f, 1.0f);
    g.AddColor(1.0f, 0.5f, 0.2f, 0.0f);
    static_cast<part2d::P2DForceLinear*>(g.AddForce("linear"))->Force = Vec2(0.0f, 150.0f / 768.0f);
    g.SetMaxC(slots);
    for (int i = 0; i < slots; ++i) g.SpawnParticle(Vec2(0.5f, 0.5f));
}

// One frame of the system: the births that are due, then the update.
void Step(part2d::PartGroup& g, float dt) {
    float step = dt;
    while (g.TickGenRate(step)) {
        step = 0.0f;
        if (!g.SpawnParticle(Vec2(0.5f, 0.5f))) {
            g.DrainBirthTimer();
            break;
        }
    }
    g.Update(dt);
}

// The renderer on the recording fake device, with the disc as the group's image.
struct FakeRenderer {
    FakeRenderer() {
        QuietLog();
        fake = d3d8::FakeDirect3D::Create();
        Dx8Graphics::CreateInstance();
        g = Dx8Graphics::GetInstance();
        g->SetWindow(&window);
        g->UseDirect3D(fake);
        g->SetSleepFunction([](unsigned) {});
        ok = g->Init() && g->CreateDevice(1024, 768, false, false);
        if (ok) {
            const std::vector<uint8_t> disc = DiscTga();
            image.reset(g->CreateImage(disc.data(), unsigned(disc.size())));
        }
    }
    ~FakeRenderer() {
        image.reset();
        g->Shutdown();
        Graphics::DestroyInstance();
        fake->Release();
    }
    HeadlessGraphicsWindow window;
    d3d8::FakeDirect3D* fake = nullptr;
    Dx8Graphics* g = nullptr;
    std::unique_ptr<Image> image;
    bool ok = false;
};

void BM_ParticleUpdate(benchmark::State& state) {
    FakeRenderer r;
    if (!r.ok) {
        state.SkipWithError("no fake device");
        return;
    }
    util::MersenneTwister::GetInstance().Seed(1234);
    part2d::Part2D system;
    part2d::PartGroup& g = *system.CreateGroup();
    g.sprite.SetImage(r.image.get());
    Configure(g, int(state.range(0)));
    double particles = 0;
    const size_t allocations = g_allocations;
    for (auto _ : state) {
        particles += g.alive_count;
        Step(g, 1.0f / 60.0f);
    }
    state.counters["allocs_per_frame"] =
        double(g_allocations - allocations) / double(state.iterations());
    state.counters["alive"] = double(g.alive_count);
    state.counters["ns_per_particle"] =
        benchmark::Counter(particles, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    g.sprite.SetImage(nullptr);
}
BENCHMARK(BM_ParticleUpdate)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_ParticleDrawFakeDevice(benchmark::State& state) {
    FakeRenderer r;
    if (!r.ok) {
        state.SkipWithError("no fake device");
        return;
    }
    util::MersenneTwister::GetInstance().Seed(1234);
    part2d::Part2D system;
    part2d::PartGroup& g = *system.CreateGroup();
    g.sprite.SetImage(r.image.get());
    Configure(g, int(state.range(0)));
    for (int i = 0; i < 30; ++i) Step(g, 1.0f / 60.0f);  // ages spread over the ramp
    r.g->BeginFrame();
    r.g->ResetRenderStates();
    double particles = 0;
    for (auto _ : state) {
        // Each iteration is a frame of its own: a frame draws at most kMaxFrameParticles.
        render::AdvanceFrameSerial();
        particles += std::min(g.alive_count, part2d::PartGroup::kMaxFrameParticles);
        g.Render(Vec2(0.0f, 0.0f), 1.0f);
        r.fake->ClearCalls();
    }
    r.g->EndFrame();
    state.counters["ns_per_particle"] =
        benchmark::Counter(particles, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    g.sprite.SetImage(nullptr);
}
BENCHMARK(BM_ParticleDrawFakeDevice)->Arg(10000)->Arg(20000)->Unit(benchmark::kMicrosecond);

// Whole frames on the headless OpenGL device (llvmpipe rasterises on the CPU: the figure is
// dominated by filling pixels, not by the engine). Arguments: the slots, kept full, and a size
// in pixels for every particle (0: the peer's 32 -> 8 px). The cases past the frame's budget
// (PartGroup::kMaxFrameParticles, kMaxFrameScreens) show what a frame costs at its bound: a full
// group of tiny particles, and one of particles larger than the screen.
void BM_ParticleFrameOffscreenGl(benchmark::State& state) {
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
    Dx8Graphics* gr = Dx8Graphics::GetInstance();
    gr->SetWindow(&window);
    if (!gr->Init() || !gr->CreateDevice(1024, 768, false, false)) {
        state.SkipWithError("no OpenGL device");
        Graphics::DestroyInstance();
        return;
    }
    {
        const std::vector<uint8_t> disc = DiscTga();
        std::unique_ptr<Image> image(gr->CreateImage(disc.data(), unsigned(disc.size())));
        util::MersenneTwister::GetInstance().Seed(1234);
        part2d::Part2D system;
        part2d::PartGroup& g = *system.CreateGroup();
        g.sprite.SetImage(image.get());
        g.Additive = true;
        Configure(g, int(state.range(0)), float(state.range(1)));
        camera::FbCamera cam(math::Vec3(0, 0, 0), math::Vec3(0, 0, 1), math::Vec3(0, 1, 0), 60, 1,
                             Vec2(1, 5000));
        for (auto _ : state) {
            Step(g, 1.0f / 60.0f);
            if (!cam.Begin(1)) continue;
            gr->ResetRenderStates();
            g.Render(Vec2(0.0f, 0.0f), 1.0f);
            cam.End();
            cam.Present();
        }
        state.counters["fps"] =
            benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
        g.sprite.SetImage(nullptr);
    }
    gr->Shutdown();
    Graphics::DestroyInstance();
    windows->DestroyMainWindow();
}
BENCHMARK(BM_ParticleFrameOffscreenGl)
    ->Args({10000, 0})
    ->Args({20000, 2})
    ->Args({20000, 32})
    ->Args({100000, 2})
    ->Args({100000, 4096})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();

}  // namespace
