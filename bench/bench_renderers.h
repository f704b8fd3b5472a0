// Renderers for the benchmarks, made and taken down in one place: the recording fake device (the
// engine's own work, no GPU) or OpenGL through SDL's offscreen driver (Mesa llvmpipe); and the
// peer engine's sprite scene (anchors/love/sprites): its random positions and its texture.
#pragma once

#include <SDL.h>
#include <time.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "core/log.h"
#include "platform/d3d8/fake.h"
#include "platform/win32/win32_window.h"
#include "render/dx8_graphics.h"
#include "render/graphics_window.h"
#include "support/graphics_driver.h"

namespace bench {

// Every level of the log goes nowhere: benchmarks measure work, not logging.
inline void QuietLog() {
    for (int level = 0; level < Log::kLevelCount; ++level)
        Log::GetInstance().SetOutputMask(level, 0);
}

inline double Clock(clockid_t id) {
    timespec ts;
    clock_gettime(id, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// The renderer singleton on one device for the scope of a benchmark.
class Renderer {
public:
    enum class Kind { Fake, OffscreenGl };

    explicit Renderer(Kind kind, int width = 1024, int height = 768) {
        QuietLog();
        if (kind == Kind::OffscreenGl) {
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
            SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
            windows_ = win32::CreateWindowSystem();
            win32::WindowDesc desc;
            if (!windows_ || !windows_->CreateMainWindow(desc)) {
                error_ = "no window";
                return;
            }
            window_ = std::make_unique<WindowSystemGraphicsWindow>(windows_.get());
        } else {
            window_ = std::make_unique<HeadlessGraphicsWindow>();
            fake_ = d3d8::FakeDirect3D::Create();
        }
        Dx8Graphics::CreateInstance();
        g_ = Dx8Graphics::GetInstance();
        g_->SetWindow(window_.get());
        g_->SetSleepFunction([](unsigned) {});
        if (fake_) g_->UseDirect3D(fake_);
        if (!g_->Init() || !g_->CreateDevice(width, height, false, false))
            error_ = fake_ ? "no fake device" : "no OpenGL device";
        harness::KeepGraphicsDriversLoaded();  // as the tests' harness does
    }
    ~Renderer() {
        if (g_) {
            g_->Shutdown();
            Graphics::DestroyInstance();
        }
        if (fake_) fake_->Release();
        if (windows_) windows_->DestroyMainWindow();
    }
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Null when the device could not be made; Error() says why.
    Dx8Graphics* Get() const { return error_ ? nullptr : g_; }
    const char* Error() const { return error_; }
    d3d8::FakeDirect3D* Fake() const { return fake_; }
    win32::WindowSystem* Windows() const { return windows_.get(); }

private:
    std::unique_ptr<win32::WindowSystem> windows_;
    std::unique_ptr<GraphicsWindow> window_;
    d3d8::FakeDirect3D* fake_ = nullptr;
    Dx8Graphics* g_ = nullptr;
    const char* error_ = nullptr;
};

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

// The peer's sprite, a 32x32 soft disc, orange to yellow from top to bottom, as a 32-bit TGA;
// `frames` copies side by side make a sheet of that many frames.
inline std::vector<uint8_t> PeerSpriteTga(int frames = 1) {
    const int n = 32, w = n * frames;
    std::vector<uint8_t> b(18, 0);  // uncompressed true colour, 8 alpha bits, top row first
    b[2] = 2;
    b[12] = uint8_t(w & 0xFF);
    b[13] = uint8_t(w >> 8);
    b[14] = uint8_t(n);
    b[16] = 32;
    b[17] = 0x28;
    auto unit = [](float v) {
        return uint8_t(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255.0f + 0.5f);
    };
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < w; ++x) {
            const float dx = float(x % n) - 15.5f, dy = float(y) - 15.5f;
            const float a = 15.5f - std::sqrt(dx * dx + dy * dy);
            b.insert(b.end(), {unit(0.3f), unit(0.6f + 0.4f * float(y) / 31.0f), 255, unit(a)});
        }
    return b;
}

// The peer's sprite positions: x in [0, width - 48), y in [0, height - 32), generator seed 1.
inline void PeerPositions(int count, int width, int height, std::vector<float>& xs,
                          std::vector<float>& ys) {
    xs.resize(size_t(count));
    ys.resize(size_t(count));
    PeerRandom random(1);
    for (int i = 0; i < count; ++i) {
        xs[size_t(i)] = float(random.Next() * (width - 48));
        ys[size_t(i)] = float(random.Next() * (height - 32));
    }
}

}  // namespace bench
