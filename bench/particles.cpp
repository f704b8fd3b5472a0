// Particle hot paths, mirroring the peer engine's particle case (anchors/love/particles): one
// group of 10,000 or 100,000 slots kept full (lifetimes 1..2 s, births at twice the slot count
// per second, a random speed in every direction, gravity as a linear force, two colours, a
// size change), stepped at 1/60 s. Update: the births due plus Update, in CPU ns per live
// particle counted before the step, as the peer counts. Draw: Render into the shared vertex
// array and through the renderer on the recording fake device (its draw calls cost next to
// nothing), in ns per particle. Frame: the whole frame on the headless OpenGL device. The update
// also reports the allocations it made per frame (none).
//
// Effect files of huge groups (256 groups of 100,000, what one file may ask for): loading one
// with the copies a cache hands out, and frames of copies that keep every slot their file has
// alive; the whole game with the effects it shows everywhere given such groups, to the shop and
// its frames (ShopWithHugeEffects/huge:1, beside huge:0 on the demo's effects). Each reports the
// slots made (slots_made) and the process's peak resident memory (peak_mib, VmHWM): run each
// case in a process of its own (--benchmark_filter=ShopWithHugeEffects/huge:1).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "core/log.h"
#include "core/random.h"
#include "gameflow/game_flow_manager.h"
#include "platform/d3d8/fake.h"
#include "platform/win32/win32_window.h"
#include "program_run.h"
#include "render/abstract_camera.h"
#include "render/dx8_graphics.h"
#include "render/frame_serial.h"
#include "render/graphics_window.h"
#include "render/image.h"
#include "scene/particles/part2d.h"
#include "scene/particles/part2d_cache.h"
#include "scene/particles/part2d_force.h"
#include "shell/console.h"
#include "support/huge_effects.h"
#include "support/test_files.h"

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

// --- effect files of huge groups --------------------------------------------------------------

// 256 groups of 100,000 particles; `greedy`: births every 60th of a nanosecond that live for
// ever, so a copy fed as the particle widget feeds it fills every slot its file has.
std::string HugeEffect(bool greedy) {
    std::string s =
        "Part2D = {} for i = 1, 256 do Part2D[i] = { Image = 'fx/disc.tga', MaxC = "
        "100000, Additive = 1, LockRect = 1, SizeFromMin = { 0.004, 0.004 }, "
        "SizeFromMax = { 0.008, 0.008 }, MaxSpeed = { 0.05, 0.05 }, MinSpeed = { -0.05, "
        "-0.05 }, Color = { { 1, 1, 1, 1 }, { 1, 0.5, 0.2, 0 } }";
    if (greedy) s += ", GenRate = 1e-9, Lifespan = { 1e9, 1e9 }";
    return s + " } end\n";
}

// Every birth that is due, as the particle widget gives them, then the update.
void FeedAndUpdate(part2d::Part2D& system, float dt) {
    for (const auto& g : system.groups) Step(*g, dt);
}

// The file read into the cache and the two copies it hands out, each iteration anew: the time
// and the slots made.
void BM_EffectFileOfHugeGroupsLoad(benchmark::State& state) {
    QuietLog();
    vt_test::TempFolder folder("huge_effects");
    vt_test::WriteFile(folder.Path() + "/huge.p2d", HugeEffect(false));
    const std::string file = folder.Path() + "/huge.p2d";
    long long slots = 0;
    for (auto _ : state) {
        part2d::Part2DCache cache;
        part2d::Part2D* a = cache.Get(file, 2);
        part2d::Part2D* b = cache.Get(file);
        slots = part2d::ParticleArray::SlotsMade();
        benchmark::DoNotOptimize(a);
        cache.Release(a);
        cache.Release(b);
    }
    state.counters["slots_made"] = double(slots);
    state.counters["peak_mib"] = bench::StatusMiB("VmHWM");
}
BENCHMARK(BM_EffectFileOfHugeGroupsLoad)->Unit(benchmark::kMillisecond);

// Copies of the greedy file fed until every slot their file has is alive (the first frames
// make them), then frames of update and draw (fake device): ms a frame for `copies` copies.
void BM_EffectFileOfHugeGroupsFrames(benchmark::State& state) {
    FakeRenderer r;
    if (!r.ok) {
        state.SkipWithError("no fake device");
        return;
    }
    vt_test::TempFolder folder("huge_effects");
    vt_test::WriteFile(folder.Path() + "/greedy.p2d", HugeEffect(true));
    util::MersenneTwister::GetInstance().Seed(1234);
    std::vector<std::unique_ptr<part2d::Part2D>> copies;
    for (int i = 0; i < state.range(0); ++i) {
        copies.push_back(std::make_unique<part2d::Part2D>());
        if (!copies.back()->Load(folder.Path() + "/greedy.p2d")) {
            state.SkipWithError("the file did not load");
            return;
        }
        for (const auto& g : copies.back()->groups) g->sprite.SetImage(r.image.get());
    }
    const float dt = 1.0f / 60.0f;
    for (const auto& copy : copies) FeedAndUpdate(*copy, dt);
    r.g->BeginFrame();
    r.g->ResetRenderStates();
    long alive = 0;
    for (auto _ : state) {
        render::AdvanceFrameSerial();
        for (const auto& copy : copies) {
            FeedAndUpdate(*copy, dt);
            copy->Render(Vec2(0.0f, 0.0f), 1.0f);
        }
        r.fake->ClearCalls();
    }
    r.g->EndFrame();
    for (const auto& copy : copies) alive += copy->GetAliveCount();
    state.counters["alive"] = double(alive);
    state.counters["slots_made"] = double(part2d::ParticleArray::SlotsMade());
    state.counters["peak_mib"] = bench::StatusMiB("VmHWM");
    for (const auto& copy : copies)
        for (const auto& g : copy->groups) g->sprite.SetImage(nullptr);
}
BENCHMARK(BM_EffectFileOfHugeGroupsFrames)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

// The data folder's archive made again with the effects the game shows everywhere multiplied.
bool MultiplyEffectsInArchive(const std::string& data) {
    const std::string fault = vt_test::RemakeArchive(data, [](const std::string& unpacked) {
        for (const char* effect : {"effects/cursor.p2d", "effects/click.p2d", "effects/sparkle.p2d",
                                   "effects/sea_glint.p2d", "effects/ui_popup_fx.p2d"}) {
            const std::string path = unpacked + "/" + effect;
            const std::string own = vt_test::ReadFile(path);
            if (own.empty() || !vt_test::WriteFile(path, vt_test::WithHugeGroups(own)))
                return std::string(effect) + " not multiplied";
        }
        return std::string();
    });
    return fault.empty();
}

// The game to the shop (a new player past the opening story and the shop's introduction, the
// shop entered from the console), on the harness's fixed clock; then 300 frames in the shop
// with the pointer moving over it and a click every second. to_shop_s: wall time from the
// start to the shop; ms_per_frame: the shop's frames.
void BM_ShopWithHugeEffects(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    using Clock = std::chrono::steady_clock;
    auto since = [](Clock::time_point t) {
        return std::chrono::duration<double>(Clock::now() - t).count();
    };
    for (auto _ : state) {
        harness::ShellEnvironment env;
        env.CopyBuiltData();
        if (state.range(0) != 0 && !MultiplyEffectsInArchive(env.DataFolder())) {
            state.SkipWithError("the archive was not made again");
            return;
        }
        const Clock::time_point start = Clock::now();
        harness::WindowRun run(env);
        if (!run.Start()) {
            state.SkipWithError("the program did not start");
            return;
        }
        if (!bench::NewGamePlayer()) {
            state.SkipWithError("no player");
            return;
        }
        gameflow::GameFlowManager* flow = gameflow::GameFlowManager::GetInstance();
        GetConsole().Command("GoToState('shop')");
        bool ok = true;
        for (int frame = 0;
             ok && frame < 3000 &&
             (flow->GetCurrentStateName() != "shop" || flow->GetTransitions().IsRunning());
             ++frame)
            ok = run.Frame();
        if (!ok || flow->GetCurrentStateName() != "shop") {
            state.SkipWithError("the shop was not reached");
            return;
        }
        state.counters["to_shop_s"] = since(start);
        const Clock::time_point shop = Clock::now();
        constexpr int kFrames = 300;
        for (int frame = 0; ok && frame < kFrames; ++frame) {
            harness::PushPointer(run.Sdl(), 100 + (frame * 3) % 800, 600 + frame % 100,
                                 frame % 60 == 59 ? SDL_BUTTON_LEFT : 0);
            ok = run.Frame();
        }
        if (!ok) {
            state.SkipWithError("the shop stopped");
            return;
        }
        state.counters["ms_per_frame"] = since(shop) * 1e3 / kFrames;
        state.counters["slots_made"] = double(part2d::ParticleArray::SlotsMade());
        state.counters["peak_mib"] = bench::StatusMiB("VmHWM");
        state.counters["rss_mib"] = bench::StatusMiB("VmRSS");
        run.Finish();
    }
}
BENCHMARK(BM_ShopWithHugeEffects)
    ->ArgName("huge")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
