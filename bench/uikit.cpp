// UI drawables: 10,000 alpha-blended 32 x 32 UISprites of one sprite sheet per frame through the
// SpriteBatch, the peer engine's sprite case (anchors/love/sprites: `love sprites draw 10000 300
// [scissor]`). Each frame every sprite moves (x + frame % 16), is queued and the batch is flushed
// every 1,000 sprites.
//
//  BM_SpriteBatchEngine       the engine's own CPU per sprite: queueing, the batch's quads and
//                             the renderer's draw path, on the recording fake device (no GL).
//  BM_SpriteBatchOffscreenGl  whole frames on the headless OpenGL device (Mesa llvmpipe): main
//                             thread CPU per sprite, frame time; with arg 1 the viewport is one
//                             pixel (the peer's 1x1 scissor), so vertices are processed but almost
//                             no pixels drawn.
// Compare with the peer in the same session, runs interleaved: the machines are shared.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "platform/d3d8/fake.h"
#include "platform/win32/win32_window.h"
#include "render/abstract_camera.h"
#include "render/dx8_graphics.h"
#include "render/graphics_window.h"
#include "uikit/sprite_batch.h"
#include "uikit/sprite_set.h"
#include "uikit/ui_sprite.h"

namespace {

using math::Vec2;

constexpr int kSprites = 10000;
constexpr int kFrames = 8;  // frames of the sheet, 32 x 32 each, side by side

void QuietLog() {
    for (int level = 0; level < Log::kLevelCount; ++level)
        Log::GetInstance().SetOutputMask(level, 0);
}

double ThreadCpu() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// A sheet of soft white discs as a 32-bit TGA and its sprites file, in a folder of its own.
std::string WriteSheet() {
    const std::string dir = "/tmp/vt_bench_uikit_" + std::to_string(getpid());
    std::filesystem::create_directories(dir);
    const int w = 32 * kFrames, h = 32;
    std::vector<uint8_t> b(18, 0);  // uncompressed true-colour TGA, 8 alpha bits, top row first
    b[2] = 2;
    b[12] = uint8_t(w & 0xFF);
    b[13] = uint8_t(w >> 8);
    b[14] = uint8_t(h);
    b[16] = 32;
    b[17] = 0x28;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float dx = float(x % 32) - 15.5f, dy = float(y) - 15.5f;
            const float a = 1.0f - std::sqrt(dx * dx + dy * dy) / 16.0f;
            b.insert(b.end(), {255, 255, 255, uint8_t(a > 0 ? a * 255 : 0)});
        }
    std::ofstream(dir + "/sheet.tga", std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
    std::ofstream(dir + "/sprites.lua")
        << "Sprites = { { Name = 'Disc', ImageFile = '" << dir
        << "/sheet.tga', SpriteC = " << kFrames << ", FrameTime = 10 } }\n";
    return dir;
}

// The peer's scene: fixed random positions, each sprite showing one frame of the sheet.
struct Scene {
    std::vector<ui::UISprite> sprites;
    std::vector<float> xs, ys;
    ui::SpriteBatch batch;
    std::string dir;

    bool Build() {
        dir = WriteSheet();
        ui::SpriteSet::GetInstance()->Load(dir + "/sprites.lua", true);
        if (!ui::SpriteSet::GetInstance()->Find("Disc")) return false;
        sprites.resize(kSprites);
        uint32_t seed = 1;
        auto random = [&] {
            seed = seed * 1664525u + 1013904223u;
            return float(seed >> 8) / 16777216.0f;
        };
        for (int i = 0; i < kSprites; ++i) {
            ui::UISprite& s = sprites[size_t(i)];
            s.Load("Disc", Vec2(0, 0), Vec2(1, 1), false);
            s.SetAnimTime(float(i % kFrames) / 10.0f);
            s.UpdateAnimation(0.0f);
            xs.push_back(random() * (1024 - 48));
            ys.push_back(random() * (768 - 32));
        }
        return true;
    }
    ~Scene() {
        sprites.clear();
        ui::SpriteSet::GetInstance()->DeleteAll();
        if (!dir.empty()) std::filesystem::remove_all(dir);
    }

    // Moves, queues and draws every sprite.
    void Submit(int frame) {
        const float dx = float(frame % 16);
        for (int i = 0; i < kSprites; ++i) {
            ui::UISprite& s = sprites[size_t(i)];
            s.SetPosition(
                Vec2((xs[size_t(i)] + dx) * ScreenInvWidth, ys[size_t(i)] * ScreenInvHeight));
            if (!batch.Add(&s)) {
                batch.Flush(Vec2(0, 0), false);
                batch.Add(&s);
            }
        }
        batch.Flush(Vec2(0, 0), false);
    }
};

void BM_SpriteBatchEngine(benchmark::State& state) {
    QuietLog();
    HeadlessGraphicsWindow window;
    d3d8::FakeDirect3D* fake = d3d8::FakeDirect3D::Create();
    Dx8Graphics::CreateInstance();
    Dx8Graphics* g = Dx8Graphics::GetInstance();
    g->SetWindow(&window);
    g->UseDirect3D(fake);
    g->SetSleepFunction([](unsigned) {});
    {
        Scene scene;
        if (!g->Init() || !g->CreateDevice(1024, 768, false, false) || !scene.Build()) {
            state.SkipWithError("no fake device or sprite sheet");
        } else {
            g->BeginFrame();
            g->ResetRenderStates();
            int frame = 0;
            double cpu = 0;
            for (auto _ : state) {
                const double c0 = ThreadCpu();
                scene.Submit(frame++);
                cpu += ThreadCpu() - c0;
                fake->ClearCalls();
            }
            g->EndFrame();
            state.counters["ns_per_sprite_cpu"] = cpu * 1e9 / (double(frame) * kSprites);
        }
    }
    g->Shutdown();
    delete g;
    fake->Release();
}
BENCHMARK(BM_SpriteBatchEngine)->Unit(benchmark::kMillisecond)->Iterations(300);

void BM_SpriteBatchOffscreenGl(benchmark::State& state) {
    QuietLog();
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    const bool scissor = state.range(0) != 0;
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
    {
        Scene scene;
        if (!scene.Build()) {
            state.SkipWithError("no sprite sheet");
        } else {
            camera::FbCamera cam(math::Vec3(0, 0, 0), math::Vec3(0, 0, 1), math::Vec3(0, 1, 0), 60,
                                 1, Vec2(1, 5000));
            GraphicsViewport full;
            full.width = 1024;
            full.height = 768;
            GraphicsViewport pixel;
            pixel.width = 1;
            pixel.height = 1;
            double submitCpu = 0;
            auto frameOnce = [&](int frame) {
                if (!cam.Begin(1)) return;
                g->ResetRenderStates();
                if (scissor) g->SetViewport(pixel);
                const double s0 = ThreadCpu();
                scene.Submit(frame);
                submitCpu += ThreadCpu() - s0;
                if (scissor) g->SetViewport(full);
                cam.End();
                cam.Present();
            };
            int frame = 0;
            for (int i = 0; i < 10; ++i) frameOnce(frame++);  // warm-up, as the peer
            submitCpu = 0;
            double cpu = 0;
            int counted = 0;
            for (auto _ : state) {
                const double c0 = ThreadCpu();
                frameOnce(frame++);
                cpu += ThreadCpu() - c0;
                ++counted;
            }
            state.counters["ns_per_sprite_mainthread_cpu"] =
                cpu * 1e9 / (double(counted) * kSprites);
            state.counters["ns_per_sprite_submit_cpu"] =
                submitCpu * 1e9 / (double(counted) * kSprites);
            state.counters["fps"] =
                benchmark::Counter(double(counted), benchmark::Counter::kIsRate);
        }
    }
    g->Shutdown();
    delete g;
    windows->DestroyMainWindow();
}
BENCHMARK(BM_SpriteBatchOffscreenGl)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300)
    ->UseRealTime();

}  // namespace
