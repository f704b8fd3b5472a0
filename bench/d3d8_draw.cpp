// The OpenGL device's 2D draw path and DXT decoding (headless, SDL offscreen video).
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "platform/d3d8/d3d8.h"
#include "platform/d3d8/formats.h"

namespace {

// Draws textured, alpha-blended quads through a d3d8 device, and separately decodes DXT5 blocks on
// the CPU without a device. Quads lays out six Vertex records per sprite, and Rig owns the device,
// texture and render states that the sprite benchmark draws with. DrawPrimitiveUP reads the
// vertices straight from memory with sizeof(Vertex) as its stride, so the field order here has to
// agree with the vertex format Rig sets.
struct Vertex {
    float x, y, z, rhw;
    uint32_t color;
    float u, v;
};

// The constructor stops at the first object it can't make and leaves the later pointers null, so
// callers check dev before drawing. The destructor releases what exists in reverse order of
// creation.
struct Rig {
    d3d8::Direct3D* d3d = nullptr;
    d3d8::Device* dev = nullptr;
    d3d8::Texture* tex = nullptr;
    Rig() {
        // The last argument 0 keeps a video driver already chosen in the environment; both
        // settings come before the device is created.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        d3d = d3d8::Direct3DCreate8(d3d8::kSdkVersion);
        if (!d3d) return;
        d3d8::PresentParameters pp;
        pp.backBufferWidth = 1024;
        pp.backBufferHeight = 768;
        pp.backBufferFormat = d3d8::Format::X8R8G8B8;
        d3d->CreateDevice(0, d3d8::DeviceType::Hal, nullptr, d3d8::create::HardwareVertexProcessing,
                          &pp, &dev);
        if (!dev) return;
        dev->CreateTexture(64, 64, 1, 0, d3d8::Format::A8R8G8B8, d3d8::Pool::Managed, &tex);
        dev->SetTexture(0, tex);
        dev->SetVertexShader(0x144);
        dev->SetRenderState(d3d8::RenderState::AlphaBlendEnable, 1);
        dev->SetRenderState(d3d8::RenderState::SrcBlend, d3d8::blend::SrcAlpha);
        dev->SetRenderState(d3d8::RenderState::DestBlend, d3d8::blend::InvSrcAlpha);
        dev->SetRenderState(d3d8::RenderState::CullMode, d3d8::cull::None);
    }
    ~Rig() {
        if (tex) tex->Release();
        if (dev) dev->Release();
        if (d3d) d3d->Release();
    }
};

std::vector<Vertex> Quads(int n) {
    std::vector<Vertex> v;
    for (int i = 0; i < n; ++i) {
        // The moduli keep a 64-pixel sprite inside 1024x768: the largest x is 959 and 959 + 64 =
        // 1023, the largest y is 703 and 703 + 64 = 767. Sprite 26 lands at 962 % 960 = 2 and 1378
        // % 704 = 674.
        float x = static_cast<float>((i * 37) % 960), y = static_cast<float>((i * 53) % 704);
        const Vertex q[6] = {
            {x, y + 64, 0, 1, 0xFFFFFFFF, 0, 1},      {x, y, 0, 1, 0xFFFFFFFF, 0, 0},
            {x + 64, y + 64, 0, 1, 0xFFFFFFFF, 1, 1}, {x + 64, y, 0, 1, 0xFFFFFFFF, 1, 0},
            {x + 64, y + 64, 0, 1, 0xFFFFFFFF, 1, 1}, {x, y, 0, 1, 0xFFFFFFFF, 0, 0}};
        v.insert(v.end(), q, q + 6);
    }
    return v;
}

// One frame of n 64x64 sprites, drawn one call each or all in one call.
void BM_FrameOfSprites(benchmark::State& state) {
    // Static, so the device is made on the first run and shared by later ones, with its creation
    // outside the timed loop.
    static Rig rig;
    if (!rig.dev) {
        state.SkipWithError("no OpenGL device");
        return;
    }
    const int n = static_cast<int>(state.range(0));
    const bool batched = state.range(1) != 0;
    auto v = Quads(n);
    for (auto _ : state) {
        rig.dev->Clear(0, nullptr, d3d8::clear::Target, 0xFF000000, 1.0f, 0);
        rig.dev->BeginScene();
        if (batched) {
            // The count is in triangles, not vertices: 200 sprites are 400 triangles read from
            // 1200 vertices. The unbatched branch passes 2 and steps six vertices per sprite.
            rig.dev->DrawPrimitiveUP(d3d8::PrimitiveType::TriangleList, 2 * n, v.data(),
                                     sizeof(Vertex));
        } else {
            for (int i = 0; i < n; ++i)
                rig.dev->DrawPrimitiveUP(d3d8::PrimitiveType::TriangleList, 2, &v[6 * i],
                                         sizeof(Vertex));
        }
        rig.dev->EndScene();
        rig.dev->Present(nullptr, nullptr, nullptr, nullptr);
        d3d8::Surface* bb = nullptr;  // finish the frame's work inside the timing
        rig.dev->GetBackBuffer(0, d3d8::kBackBufferMono, &bb);
        d3d8::LockedRect lr;
        bb->LockRect(&lr, nullptr, d3d8::lock::ReadOnly);
        bb->UnlockRect();
        // GetBackBuffer hands out a counted reference, so each frame has to give its own back.
        bb->Release();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameOfSprites)->Args({200, 0})->Args({200, 1})->Unit(benchmark::kMillisecond);

void BM_DecodeDxt5(benchmark::State& state) {
    const uint32_t side = 512;
    // DXT5 packs each 4x4 block into 16 bytes, so a 512x512 level is 128 * 128 * 16 = 262144
    // bytes.
    std::vector<uint8_t> blocks(d3d8::LevelSize(d3d8::Format::DXT5, side, side));
    // A repeatable pattern: 131 is odd, so every run of 256 bytes holds each byte value once,
    // starting 7, 138, 13.
    for (size_t i = 0; i < blocks.size(); ++i) blocks[i] = static_cast<uint8_t>(i * 131 + 7);
    std::vector<uint32_t> out(side * side);
    for (auto _ : state) {
        d3d8::ToArgb(d3d8::Format::DXT5, blocks.data(), d3d8::RowPitch(d3d8::Format::DXT5, side),
                     side, side, out.data());
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * side * side);
}
BENCHMARK(BM_DecodeDxt5)->Unit(benchmark::kMillisecond);

}  // namespace
