// UI drawables: the peer engine's sprite case (anchors/love/sprites: `love sprites draw 10000 300
// [scissor]`) as UISprites through the SpriteBatch. 10,000 alpha-blended 32x32 sprites of one
// sprite sheet (the peer's texture as eight frames) at the peer's positions; each frame every
// sprite moves (x + frame % 16), is queued, and the batch is flushed whenever it is full.
//
//  BM_SpriteBatchEngine       the engine's own CPU per sprite: queueing, the batch's quads and
//                             the renderer's draw path, on the recording fake device (no GL);
//                             compare with the peer's ns_per_sprite_loop_cpu.
//  BM_SpriteBatchOffscreenGl  whole frames on the headless OpenGL device (Mesa llvmpipe): main
//                             thread CPU per sprite (compare with the peer's
//                             ns_per_sprite_mainthread_cpu) and of the queue-and-flush loop alone;
//                             with arg 1 the viewport is one pixel (the peer's 1x1 scissor), so
//                             vertices are processed but almost no pixels drawn.
// Run the peer in the same session, interleaved: the machines are shared and noisy.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "bench_renderers.h"
#include "render/abstract_camera.h"
#include "support/test_files.h"
#include "uikit/sprite_batch.h"
#include "uikit/sprite_set.h"
#include "uikit/ui_sprite.h"

namespace {

using math::Vec2;

constexpr int kWidth = 1024, kHeight = 768, kSprites = 10000, kWarmFrames = 10;
constexpr int kFrames = 8;  // frames of the sheet, side by side

// The scene: the sheet in the sprite set, one sprite per position, each showing one frame.
class Scene {
public:
    bool Build() {
        const std::vector<uint8_t> sheet = bench::PeerSpriteTga(kFrames);
        vt_test::WriteFile(folder_ / "sheet.tga", sheet);
        vt_test::WriteFile(folder_ / "sprites.lua", "Sprites = { { Name = 'Disc', ImageFile = '" +
                                                        (folder_ / "sheet.tga") +
                                                        "', SpriteC = " + std::to_string(kFrames) +
                                                        ", FrameTime = 10 } }\n");
        ui::SpriteSet::GetInstance()->Load(folder_ / "sprites.lua", true);
        if (!ui::SpriteSet::GetInstance()->Find("Disc")) return false;
        bench::PeerPositions(kSprites, kWidth, kHeight, xs_, ys_);
        sprites_.resize(kSprites);
        for (int i = 0; i < kSprites; ++i) {
            ui::UISprite& s = sprites_[size_t(i)];
            s.Load("Disc", Vec2(0, 0), Vec2(1, 1), false);
            s.SetAnimTime(float(i % kFrames) / 10.0f);
            s.UpdateAnimation(0.0f);
        }
        return true;
    }
    ~Scene() {
        sprites_.clear();
        ui::SpriteSet::GetInstance()->DeleteAll();
    }

    // Moves, queues and draws every sprite.
    void Submit(int frame) {
        const float dx = float(frame % 16);
        for (int i = 0; i < kSprites; ++i) {
            ui::UISprite& s = sprites_[size_t(i)];
            s.SetPosition(Vec2((xs_[size_t(i)] + dx) / kWidth, ys_[size_t(i)] / kHeight));
            if (batch_.IsFull()) batch_.Flush(Vec2(0, 0), false);
            batch_.Add(&s);
        }
        batch_.Flush(Vec2(0, 0), false);
    }

private:
    vt_test::TempFolder folder_{"bench_uikit"};
    std::vector<ui::UISprite> sprites_;
    std::vector<float> xs_, ys_;
    ui::SpriteBatch batch_;
};

void BM_SpriteBatchEngine(benchmark::State& state) {
    bench::Renderer renderer(bench::Renderer::Kind::Fake, kWidth, kHeight);
    Dx8Graphics* g = renderer.Get();
    Scene scene;
    if (!g || !scene.Build()) {
        state.SkipWithError(g ? "no sprite sheet" : renderer.Error());
        return;
    }
    g->BeginFrame();
    g->ResetRenderStates();
    int frame = 0;
    double cpu = 0;
    for (auto _ : state) {
        const double c0 = bench::Clock(CLOCK_THREAD_CPUTIME_ID);
        scene.Submit(frame++);
        cpu += bench::Clock(CLOCK_THREAD_CPUTIME_ID) - c0;
        renderer.Fake()->ClearCalls();
    }
    g->EndFrame();
    state.counters["ns_per_sprite_cpu"] = cpu * 1e9 / (double(frame) * kSprites);
}
BENCHMARK(BM_SpriteBatchEngine)->Unit(benchmark::kMillisecond)->Iterations(300);

void BM_SpriteBatchOffscreenGl(benchmark::State& state) {
    const bool scissor = state.range(0) != 0;
    bench::Renderer renderer(bench::Renderer::Kind::OffscreenGl, kWidth, kHeight);
    Dx8Graphics* g = renderer.Get();
    Scene scene;
    if (!g || !scene.Build()) {
        state.SkipWithError(g ? "no sprite sheet" : renderer.Error());
        return;
    }
    camera::FbCamera cam(math::Vec3(0, 0, 0), math::Vec3(0, 0, 1), math::Vec3(0, 1, 0), 60, 1,
                         Vec2(1, 5000));
    GraphicsViewport full, pixel;
    full.width = kWidth;
    full.height = kHeight;
    pixel.width = pixel.height = 1;
    PixelSnap = true;  // as the game's set-up has it
    double loopCpu = 0;
    auto draw = [&](int frame) {
        for (win32::Message m; renderer.Windows()->PeekMessage(m, true);) {
        }
        if (!cam.Begin(1)) return;
        g->ResetRenderStates();
        g->SetFiltering(true);
        g->SetAdditiveBlend(false);
        if (scissor) g->SetViewport(pixel);
        const double l0 = bench::Clock(CLOCK_THREAD_CPUTIME_ID);
        scene.Submit(frame);
        loopCpu += bench::Clock(CLOCK_THREAD_CPUTIME_ID) - l0;
        if (scissor) g->SetViewport(full);
        cam.End();
        cam.Present();
    };
    int frame = 0;
    while (frame < kWarmFrames) draw(frame++);
    loopCpu = 0;
    const double main0 = bench::Clock(CLOCK_THREAD_CPUTIME_ID);
    const double wall0 = bench::Clock(CLOCK_MONOTONIC);
    for (auto _ : state) draw(frame++);
    const double frames = double(state.iterations());
    state.counters["ns_per_sprite_mainthread_cpu"] =
        (bench::Clock(CLOCK_THREAD_CPUTIME_ID) - main0) * 1e9 / (frames * kSprites);
    state.counters["ns_per_sprite_loop_cpu"] = loopCpu * 1e9 / (frames * kSprites);
    state.counters["fps"] = frames / (bench::Clock(CLOCK_MONOTONIC) - wall0);
    PixelSnap = false;
}
BENCHMARK(BM_SpriteBatchOffscreenGl)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300)
    ->UseRealTime();

}  // namespace
