// The OpenGL device's test fixture: a device rendering headless into its off-screen back buffer.
#pragma once

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/d3d8/d3d8.h"
#include "platform/d3d8/d3dx8.h"
#include "test_util.h"

using namespace d3d8;
using d3d8test::Near;
using d3d8test::Quad;
using d3d8test::ScreenVertex;

// Creates a small windowed device with a null window for each test, draws textured quads into its
// back buffer and reads the pixels back as 32-bit colours. Drawn is the usual path: it sets the
// states, clears, draws through DrawQuad and returns what BackBuffer reads, from which At picks
// one pixel. The helpers share dev_, so render states set by one remain for the next. EXPECT_PIXEL
// copies its arguments first, so a whole draw passed as an argument runs once.
#define EXPECT_PIXEL(actual, expected)                                                   \
    do {                                                                                 \
        uint32_t a_ = (actual), e_ = (expected);                                         \
        EXPECT_TRUE(Near(a_, e_)) << std::hex << "got 0x" << a_ << " expected 0x" << e_; \
    } while (0)

class GlDeviceTest : public ::testing::Test {
protected:
    // Also the default row length in At, so pixels looked up without a width must lie within 64 x
    // 48.
    static constexpr uint32_t kW = 64, kH = 48;

    void SetUp() override {
        // The final 0 keeps a driver already set in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        ClearGlFaultPlan();
        d3d_ = Direct3DCreate8(kSdkVersion);
        ASSERT_NE(d3d_, nullptr);
        dev_ = MakeDevice(nullptr);
        ASSERT_NE(dev_, nullptr);
    }

    // GoogleTest runs this even after a fatal failure in SetUp, so either pointer may still be
    // null. The device goes before the object that created it.
    void TearDown() override {
        if (dev_) dev_->Release();
        if (d3d_) d3d_->Release();
        ClearGlFaultPlan();
    }

    // Returns null if creation fails; the reason is available only through `result`. The caller
    // owns the returned device and must release it.
    Device* MakeDevice(SDL_Window* window, Result* result = nullptr) {
        PresentParameters pp;
        pp.backBufferWidth = kW;
        pp.backBufferHeight = kH;
        pp.backBufferFormat = Format::X8R8G8B8;
        pp.backBufferCount = 1;
        pp.swapEffect = swap::Discard;
        pp.deviceWindow = window;
        pp.windowed = true;
        Device* dev = nullptr;
        Result r = d3d_->CreateDevice(0, DeviceType::Hal, window, create::HardwareVertexProcessing,
                                      &pp, &dev);
        if (result) *result = r;
        return dev;
    }

    // The engine's 2D defaults: blending on, alpha test > 2, texture x diffuse, linear filter.
    void EngineStates() {
        dev_->SetRenderState(RenderState::Lighting, 0);
        dev_->SetRenderState(RenderState::AlphaBlendEnable, 1);
        dev_->SetRenderState(RenderState::SrcBlend, blend::SrcAlpha);
        dev_->SetRenderState(RenderState::DestBlend, blend::InvSrcAlpha);
        dev_->SetRenderState(RenderState::AlphaTestEnable, 1);
        dev_->SetRenderState(RenderState::AlphaRef, 2);
        // With the reference at 2, alpha 2 is dropped and alpha 3 is drawn.
        dev_->SetRenderState(RenderState::AlphaFunc, cmp::Greater);
        dev_->SetRenderState(RenderState::CullMode, cull::None);
        dev_->SetTextureStageState(0, StageState::ColorOp, top::Modulate);
        dev_->SetTextureStageState(0, StageState::ColorArg1, ta::Texture);
        dev_->SetTextureStageState(0, StageState::ColorArg2, ta::Diffuse);
        dev_->SetTextureStageState(0, StageState::AlphaOp, top::Modulate);
        dev_->SetTextureStageState(0, StageState::AlphaArg1, ta::Texture);
        dev_->SetTextureStageState(0, StageState::AlphaArg2, ta::Diffuse);
        dev_->SetTextureStageState(1, StageState::ColorOp, top::Disable);
        dev_->SetTextureStageState(1, StageState::AlphaOp, top::Disable);
        dev_->SetVertexShader(d3d8test::kScreenFvf);
    }

    // Must return void because ASSERT_EQ returns from the function on failure; the caller still
    // carries on afterwards.
    void DrawQuad(float x0, float y0, float x1, float y1, uint32_t color, float u0 = 0,
                  float v0 = 0, float u1 = 1, float v1 = 1) {
        ScreenVertex v[6];
        Quad(x0, y0, x1, y1, color, v, u0, v0, u1, v1);
        ASSERT_EQ(dev_->DrawPrimitiveUP(PrimitiveType::TriangleList, 2, v, sizeof(ScreenVertex)),
                  kOk);
    }

    // The back buffer after `t` is drawn 1:1 at the top left corner (w x h), blending and alpha
    // test off, on a blue clear.
    std::vector<uint32_t> Drawn(Texture* t, uint32_t w, uint32_t h) {
        EngineStates();
        dev_->SetRenderState(RenderState::AlphaBlendEnable, 0);
        dev_->SetRenderState(RenderState::AlphaTestEnable, 0);
        // Point sampling gives each pixel one unmixed texel, so exact positions can be checked.
        dev_->SetTextureStageState(0, StageState::MinFilter, texf::Point);
        dev_->SetTextureStageState(0, StageState::MagFilter, texf::Point);
        dev_->Clear(0, nullptr, clear::Target, 0xFF0000FF, 1.0f, 0);
        dev_->SetTexture(0, t);
        dev_->BeginScene();
        // White diffuse leaves the texels unchanged under Modulate. For a 16 x 16 texture, pixel
        // (15, 0) is the texture's and (16, 0) is still the blue clear.
        DrawQuad(0, 0, float(w), float(h), 0xFFFFFFFF);
        dev_->EndScene();
        // Unbound so that the caller can release `t` without it still being set on the stage.
        dev_->SetTexture(0, nullptr);
        return BackBuffer();
    }

    // On failure the result is empty, and At then throws instead of reading out of bounds.
    std::vector<uint32_t> BackBuffer() {
        Surface* bb = nullptr;
        EXPECT_EQ(dev_->GetBackBuffer(0, kBackBufferMono, &bb), kOk);
        if (!bb) return {};
        auto px = d3d8test::ReadPixels(bb);
        bb->Release();
        return px;
    }
    static uint32_t At(const std::vector<uint32_t>& px, uint32_t x, uint32_t y, uint32_t w = kW) {
        return px.at(static_cast<size_t>(y) * w + x);
    }

    // `argb` must hold w * h colours, row by row. The caller releases the texture.
    Texture* MakeTexture(uint32_t w, uint32_t h, Format f, const std::vector<uint32_t>& argb,
                         Pool pool = Pool::Managed) {
        Texture* t = nullptr;
        EXPECT_EQ(dev_->CreateTexture(w, h, 1, 0, f, pool, &t), kOk);
        if (!t) return nullptr;
        LockedRect lr;
        EXPECT_EQ(t->LockRect(0, &lr, nullptr, 0), kOk);
        // Rows are placed by the lock's pitch, which may be wider than the texels need.
        FromArgb(f, argb.data(), w, h, static_cast<uint8_t*>(lr.bits),
                 static_cast<uint32_t>(lr.pitch));
        EXPECT_EQ(t->UnlockRect(0), kOk);
        return t;
    }

    Direct3D* d3d_ = nullptr;
    Device* dev_ = nullptr;
};
