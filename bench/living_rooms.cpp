// A living room on the offscreen OpenGL device (Mesa llvmpipe), 1024x768: a backdrop behind a
// water surface (the water post-effect captures it every frame and draws it through its grid),
// a half-clear land layer in front, two endless particle effects of 200 particles each and a
// lighting post-effect (a light map with a glow at the pointer, multiplied over the frame).
// Per frame: the room's Update, then its Render between the camera's Begin and End, Present.
// Reports main-thread CPU per frame, CPU of all threads per frame and frames per second; the
// cases drop one effect each to show what it costs. Beside it, in the same run, the peer
// engine's sprite case (200 sprites of one 32x32 texture) on the same device.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench_archive.h"
#include "bench_renderers.h"
#include "core/archive.h"
#include "core/vfs.h"
#include "hom/room/hom_room.h"
#include "render/abstract_camera.h"
#include "render/image.h"
#include "scene/particles/part2d_cache.h"
#include "support/image_files.h"
#include "support/test_files.h"
#include "uikit/ui_sprite.h"

namespace {

using math::Vec2;

constexpr int kWidth = 1024, kHeight = 768, kWarmFrames = 10;

// The room's files in an archive mounted on the file system.
struct LivingFixture {
    benchdata::BenchArchive archive{"bench_living"};

    LivingFixture() {
        auto add = [this](const std::string& name, const auto& bytes) { archive.Add(name, bytes); };
        add("live/sea.tga", rendertest::SolidTga(1024, 768, 0xFF2E7A8Cu, false));
        std::vector<uint32_t> land(size_t(1024) * 768, 0u);
        for (size_t i = 0; i < land.size(); ++i)
            if (i / 1024 < 300 || i / 1024 > 560) land[i] = 0xFFFFD98Au;
        add("live/land.tga", rendertest::MakeTga(1024, 768, land, true));
        add("live/dot.tga", rendertest::SolidTga(8, 8, 0xFFFFFFFFu, true));
        add("live/glow.tga", rendertest::SolidTga(128, 128, 0xFFFFFFFFu, true));
        add("live/glint.p2d",
            "Part2D = { { Image = 'live/dot.tga', MaxC = 200, Additive = 1, Lifespan = { 1, 2 },"
            " MinSpeed = { -0.02, -0.02 }, MaxSpeed = { 0.02, 0.02 }, SizeFromMin = { 0.01, 0.01 },"
            " SizeFromMax = { 0.02, 0.02 }, SizeToMin = { 0.01, 0.01 }, SizeToMax = { 0.01, 0.01 },"
            " GenRate = 0.008 } }\n");
        add("infos/effects.lua",
            "Effects = { { Name = 'glints', Type = 'part', File = 'live/glint.p2d', Duration = -1 "
            "} }\n");
        add("infos/room.lua", "Room = { { Name = 'live', File = 'live/room.lua' } }\n");
        add("live/room.lua",
            "Layers = {\n"
            " { Name = 'sea', Image = 'sea.tga', Width = 1024, Height = 768, LayerID = 100 },\n"
            " { Name = 'water[waterfx:live/sea.tga]', Width = 1024, Height = 768, LayerID = 60 },\n"
            " { Name = 'land', Image = 'land.tga', Width = 1024, Height = 768, LayerID = 50 },\n"
            " { Name = 'a[effect:glints]', X = 100, Y = 320, Width = 300, Height = 200, LayerID = "
            "40 },\n"
            " { Name = 'b[effect:glints]', X = 600, Y = 320, Width = 300, Height = 200, LayerID = "
            "40 },\n"
            "}\n");
        archive.Mount("living.arc");
    }
};

LivingFixture& Fixture() {
    static LivingFixture fixture;
    return fixture;
}

template <class Draw>
void TimeFrames(benchmark::State& state, bench::Renderer& renderer, Draw draw) {
    win32::WindowSystem* windows = renderer.Windows();
    camera::FbCamera cam(math::Vec3(0, 0, 0), math::Vec3(0, 0, 1), math::Vec3(0, 1, 0), 60, 1,
                         Vec2(1, 5000));
    auto frame = [&] {
        for (win32::Message m; windows->PeekMessage(m, true);) {
        }
        if (!cam.Begin(1)) return;
        draw();
        cam.End();
        cam.Present();
    };
    for (int i = 0; i < kWarmFrames; ++i) frame();
    const double cpu0 = bench::Clock(CLOCK_PROCESS_CPUTIME_ID);
    const double main0 = bench::Clock(CLOCK_THREAD_CPUTIME_ID);
    const double wall0 = bench::Clock(CLOCK_MONOTONIC);
    for (auto _ : state) frame();
    const double frames = double(state.iterations());
    state.counters["cpu_ms_per_frame"] =
        (bench::Clock(CLOCK_PROCESS_CPUTIME_ID) - cpu0) * 1e3 / frames;
    state.counters["main_cpu_ms_per_frame"] =
        (bench::Clock(CLOCK_THREAD_CPUTIME_ID) - main0) * 1e3 / frames;
    state.counters["fps"] = frames / (bench::Clock(CLOCK_MONOTONIC) - wall0);
}

// range(0): 0 everything; 1 without the lighting; 2 without the water; 3 without the particles.
void BM_LivingRoomFrame(benchmark::State& state) {
    Fixture();
    bench::Renderer renderer(bench::Renderer::Kind::OffscreenGl, kWidth, kHeight);
    if (!renderer.Get()) {
        state.SkipWithError(renderer.Error());
        return;
    }
    {
        hom::HOMRoom room;
        room.SetPointerSource([] { return Vec2(0.5f, 0.5f); });
        if (!room.Load("live")) {
            state.SkipWithError("the room did not load");
            return;
        }
        const int drop = int(state.range(0));
        if (drop != 1) room.AddPostEffect("lighting[live/glow.tga]");
        if (drop == 2) room.StopPostEffects("water", false);
        if (drop == 3)
            for (const char* name : {"a", "b"}) room.FindItem(name)->SetKilled(true);
        TimeFrames(state, renderer, [&] {
            room.Update(1.0f / 60.0f);
            room.Render(Vec2(0.0f, 0.0f), 1.0f);
        });
    }
    part2d::Part2DCache::GetInstance()->Clear();
}
BENCHMARK(BM_LivingRoomFrame)
    ->ArgName("without")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);

// The peer's sprite case: 200 sprites of one 32x32 texture through UISprite, on the same device.
void BM_PeerSpritesBeside(benchmark::State& state) {
    bench::Renderer renderer(bench::Renderer::Kind::OffscreenGl, kWidth, kHeight);
    Dx8Graphics* g = renderer.Get();
    if (!g) {
        state.SkipWithError(renderer.Error());
        return;
    }
    const std::vector<uint8_t> tga = bench::PeerSpriteTga();
    std::unique_ptr<Image> image(g->CreateImage(tga.data(), unsigned(tga.size())));
    std::vector<float> xs, ys;
    bench::PeerPositions(200, kWidth, kHeight, xs, ys);
    std::vector<ui::UISprite> sprites(xs.size());
    for (size_t i = 0; i < sprites.size(); ++i) {
        sprites[i].SetImage(image.get());
        sprites[i].SetTransform(Vec2(xs[i] / kWidth, ys[i] / kHeight),
                                Vec2(32.0f / kWidth, 32.0f / kHeight), 0.0f, 1.0f, 0xFFFFFFFFu);
    }
    TimeFrames(state, renderer, [&] {
        for (ui::UISprite& s : sprites) s.Render();
    });
    for (ui::UISprite& s : sprites) s.SetImage(nullptr);
}
BENCHMARK(BM_PeerSpritesBeside)->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace
