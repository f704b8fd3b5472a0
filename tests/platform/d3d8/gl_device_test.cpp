// The OpenGL device, rendering headless into its off-screen back buffer.
#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <unistd.h>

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

#define EXPECT_PIXEL(actual, expected)                                                   \
    do {                                                                                 \
        uint32_t a_ = (actual), e_ = (expected);                                         \
        EXPECT_TRUE(Near(a_, e_)) << std::hex << "got 0x" << a_ << " expected 0x" << e_; \
    } while (0)

namespace {

class GlDeviceTest : public ::testing::Test {
protected:
    static constexpr uint32_t kW = 64, kH = 48;

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        ClearGlFaultPlan();
        d3d_ = Direct3DCreate8(kSdkVersion);
        ASSERT_NE(d3d_, nullptr);
        dev_ = MakeDevice(nullptr);
        ASSERT_NE(dev_, nullptr);
    }

    void TearDown() override {
        if (dev_) dev_->Release();
        if (d3d_) d3d_->Release();
        ClearGlFaultPlan();
    }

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

    void DrawQuad(float x0, float y0, float x1, float y1, uint32_t color, float u0 = 0,
                  float v0 = 0, float u1 = 1, float v1 = 1) {
        ScreenVertex v[6];
        Quad(x0, y0, x1, y1, color, v, u0, v0, u1, v1);
        ASSERT_EQ(dev_->DrawPrimitiveUP(PrimitiveType::TriangleList, 2, v, sizeof(ScreenVertex)),
                  kOk);
    }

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

    Texture* MakeTexture(uint32_t w, uint32_t h, Format f, const std::vector<uint32_t>& argb,
                         Pool pool = Pool::Managed) {
        Texture* t = nullptr;
        EXPECT_EQ(dev_->CreateTexture(w, h, 1, 0, f, pool, &t), kOk);
        if (!t) return nullptr;
        LockedRect lr;
        EXPECT_EQ(t->LockRect(0, &lr, nullptr, 0), kOk);
        FromArgb(f, argb.data(), w, h, static_cast<uint8_t*>(lr.bits),
                 static_cast<uint32_t>(lr.pitch));
        EXPECT_EQ(t->UnlockRect(0), kOk);
        return t;
    }

    Direct3D* d3d_ = nullptr;
    Device* dev_ = nullptr;
};

TEST_F(GlDeviceTest, ClearFillsTheTargetWithinTheViewport) {
    ASSERT_EQ(dev_->Clear(0, nullptr, clear::Target, 0xFF102030, 1.0f, 0), kOk);
    Viewport vp{8, 4, 16, 8, 0.0f, 1.0f};
    ASSERT_EQ(dev_->SetViewport(&vp), kOk);
    ASSERT_EQ(dev_->Clear(0, nullptr, clear::Target, 0xFFFF0000, 1.0f, 0), kOk);
    auto px = BackBuffer();
    EXPECT_PIXEL(At(px, 0, 0), 0xFF102030);
    EXPECT_PIXEL(At(px, 8, 4), 0xFFFF0000);
    EXPECT_PIXEL(At(px, 23, 11), 0xFFFF0000);
    EXPECT_PIXEL(At(px, 24, 11), 0xFF102030);
    EXPECT_PIXEL(At(px, 23, 12), 0xFF102030);
    EXPECT_PIXEL(At(px, 7, 4), 0xFF102030);
}

TEST_F(GlDeviceTest, PretransformedQuadCoversExactlyItsPixelsTopRowFirst) {
    dev_->Clear(0, nullptr, clear::Target, 0xFF000000, 1.0f, 0);
    EngineStates();
    ASSERT_EQ(dev_->BeginScene(), kOk);
    DrawQuad(8, 4, 24, 12, 0xFF00FF00);
    ASSERT_EQ(dev_->EndScene(), kOk);
    auto px = BackBuffer();
    EXPECT_PIXEL(At(px, 8, 4), 0xFF00FF00);
    EXPECT_PIXEL(At(px, 23, 11), 0xFF00FF00);
    EXPECT_PIXEL(At(px, 7, 4), 0xFF000000);
    EXPECT_PIXEL(At(px, 8, 3), 0xFF000000);
    EXPECT_PIXEL(At(px, 24, 11), 0xFF000000);
    EXPECT_PIXEL(At(px, 23, 12), 0xFF000000);
}

TEST_F(GlDeviceTest, TextureRowZeroIsTheTopAndModulatesTheVertexColour) {
    // 2x2: red, green / blue, white
    Texture* t =
        MakeTexture(2, 2, Format::A8R8G8B8, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF});
    ASSERT_NE(t, nullptr);
    dev_->Clear(0, nullptr, clear::Target, 0xFF000000, 1.0f, 0);
    EngineStates();
    dev_->SetTextureStageState(0, StageState::MinFilter, texf::Point);
    dev_->SetTextureStageState(0, StageState::MagFilter, texf::Point);
    dev_->SetTexture(0, t);
    ASSERT_EQ(dev_->BeginScene(), kOk);
    DrawQuad(0, 0, 16, 16, 0xFF808080);
    dev_->EndScene();
    auto px = BackBuffer();
    EXPECT_PIXEL(At(px, 2, 2), 0xFF800000);
    EXPECT_PIXEL(At(px, 13, 2), 0xFF008000);
    EXPECT_PIXEL(At(px, 2, 13), 0xFF000080);
    EXPECT_PIXEL(At(px, 13, 13), 0xFF808080);
    t->Release();
}

struct BlendCase {
    uint32_t src, dst, op;
    uint32_t background, color, expected;
};

TEST_F(GlDeviceTest, BlendFactorsAndOperations) {
    const BlendCase cases[] = {
        {blend::SrcAlpha, blend::InvSrcAlpha, blendop::Add, 0xFF0000FF, 0x80FF0000, 0xFF80007F},
        {blend::SrcAlpha, blend::One, blendop::Add, 0xFF404040, 0x80FF0000, 0xFFC04040},
        {blend::One, blend::Zero, blendop::Add, 0xFF404040, 0x20123456, 0x20123456},
        {blend::Zero, blend::SrcColor, blendop::Add, 0xFF808080, 0xFFFF8000, 0xFF804000},
        {blend::DestColor, blend::Zero, blendop::Add, 0xFF808080, 0xFFFF8000, 0xFF804000},
        {blend::InvDestColor, blend::Zero, blendop::Add, 0xFF4080C0, 0xFFFFFFFF, 0x00BF7F3F},
        {blend::One, blend::One, blendop::RevSubtract, 0xFF808080, 0xFF204060, 0x00604020},
        // The back buffer has no alpha: destination alpha reads 1.
        {blend::DestAlpha, blend::InvDestAlpha, blendop::Add, 0x000000FF, 0xFFFF0000, 0xFFFF0000},
    };
    EngineStates();
    dev_->SetRenderState(RenderState::AlphaTestEnable, 0);
    dev_->SetTextureStageState(0, StageState::ColorOp, top::SelectArg1);
    dev_->SetTextureStageState(0, StageState::ColorArg1, ta::Diffuse);
    dev_->SetTextureStageState(0, StageState::AlphaOp, top::SelectArg1);
    dev_->SetTextureStageState(0, StageState::AlphaArg1, ta::Diffuse);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "src " << c.src << " dst " << c.dst << " op " << c.op);
        dev_->Clear(0, nullptr, clear::Target, c.background, 1.0f, 0);
        dev_->SetRenderState(RenderState::SrcBlend, c.src);
        dev_->SetRenderState(RenderState::DestBlend, c.dst);
        dev_->SetRenderState(RenderState::BlendOp, c.op);
        dev_->BeginScene();
        DrawQuad(0, 0, 8, 8, c.color);
        dev_->EndScene();
        // The back buffer has no alpha: compare colour only.
        EXPECT_PIXEL(At(BackBuffer(), 4, 4) & 0xFFFFFF, c.expected & 0xFFFFFF);
    }
}

TEST_F(GlDeviceTest, AlphaTestComparesTheAlphaByteWithTheReference) {
    EngineStates();
    dev_->SetTextureStageState(0, StageState::ColorOp, top::SelectArg1);
    dev_->SetTextureStageState(0, StageState::ColorArg1, ta::Diffuse);
    dev_->SetTextureStageState(0, StageState::AlphaOp, top::SelectArg1);
    dev_->SetTextureStageState(0, StageState::AlphaArg1, ta::Diffuse);
    dev_->SetRenderState(RenderState::AlphaBlendEnable, 0);
    dev_->Clear(0, nullptr, clear::Target, 0xFF000000, 1.0f, 0);
    dev_->BeginScene();
    DrawQuad(0, 0, 8, 8, 0x02FFFFFF);   // alpha 2: not greater than 2, discarded
    DrawQuad(8, 0, 16, 8, 0x03FFFFFF);  // alpha 3: drawn
    dev_->SetRenderState(RenderState::AlphaFunc, cmp::Equal);
    dev_->SetRenderState(RenderState::AlphaRef, 0x40);
    DrawQuad(16, 0, 24, 8, 0x40FFFFFF);
    DrawQuad(24, 0, 32, 8, 0x41FFFFFF);
    dev_->EndScene();
    auto px = BackBuffer();
    EXPECT_PIXEL(At(px, 4, 4), 0xFF000000);
    EXPECT_PIXEL(At(px, 12, 4), 0xFFFFFFFF);
    EXPECT_PIXEL(At(px, 20, 4), 0xFFFFFFFF);
    EXPECT_PIXEL(At(px, 28, 4), 0xFF000000);
}

struct StageCase {
    const char* name;
    uint32_t colorOp, arg1, arg2;
    uint32_t expected;
};

TEST_F(GlDeviceTest, StageOperationsAndArguments) {
    // texel 0xFF204080, diffuse 0xFF402010, texture factor 0xFF0000FF
    const StageCase cases[] = {
        {"select diffuse", top::SelectArg1, ta::Diffuse, ta::Texture, 0xFF402010},
        {"select texture", top::SelectArg2, ta::Diffuse, ta::Texture, 0xFF204080},
        {"modulate", top::Modulate, ta::Texture, ta::Diffuse, 0xFF080808},
        {"add", top::Add, ta::Texture, ta::Diffuse, 0xFF606090},
        {"factor", top::SelectArg1, ta::TFactor, ta::Diffuse, 0xFF0000FF},
        {"specular is white", top::SelectArg1, ta::Specular, ta::Diffuse, 0xFFFFFFFF},
        {"complement", top::SelectArg1, ta::Diffuse | ta::Complement, ta::Texture, 0xFFBFDFEF},
        {"add saturates", top::Add, ta::Texture, ta::TFactor, 0xFF2040FF},
    };
    Texture* t = MakeTexture(1, 1, Format::A8R8G8B8, {0xFF204080});
    EngineStates();
    dev_->SetRenderState(RenderState::AlphaBlendEnable, 0);
    dev_->SetRenderState(RenderState::TextureFactor, 0xFF0000FF);
    dev_->SetTexture(0, t);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dev_->SetTextureStageState(0, StageState::ColorOp, c.colorOp);
        dev_->SetTextureStageState(0, StageState::ColorArg1, c.arg1);
        dev_->SetTextureStageState(0, StageState::ColorArg2, c.arg2);
        dev_->Clear(0, nullptr, clear::Target, 0xFF000000, 1.0f, 0);
        dev_->BeginScene();
        DrawQuad(0, 0, 8, 8, 0xFF402010);
        dev_->EndScene();
        EXPECT_PIXEL(At(BackBuffer(), 4, 4), c.expected);
    }
    t->Release();
}

TEST_F(GlDeviceTest, DisabledFirstStageDrawsTheDiffuseColour) {
    Texture* t = MakeTexture(1, 1, Format::A8R8G8B8, {0xFF00FF00});
    EngineStates();
    dev_->SetTexture(0, t);
    dev_->SetTextureStageState(0, StageState::ColorOp, top::Disable);
    dev_->Clear(0, nullptr, clear::Target, 0xFF000000, 1.0f, 0);
    dev_->BeginScene();
    DrawQuad(0, 0, 8, 8, 0xFFFF0000);
    dev_->EndScene();
    EXPECT_PIXEL(At(BackBuffer(), 4, 4), 0xFFFF0000);
    t->Release();
}

TEST_F(GlDeviceTest, StageWithoutTextureSamplesWhite) {
    EngineStates();
    dev_->SetTexture(0, nullptr);
    dev_->Clear(0, nullptr, clear::Target, 0xFF000000, 1.0f, 0);
    dev_->BeginScene();
    DrawQuad(0, 0, 8, 8, 0xFF336699);
    dev_->EndScene();
    EXPECT_PIXEL(At(BackBuffer(), 4, 4), 0xFF336699);
}

TEST_F(GlDeviceTest, SecondStageBlendsByCurrentAlpha) {
    // Stage 0 gives texture A (alpha 0x40); stage 1 mixes it with texture B by that alpha.
    Texture* a = MakeTexture(1, 1, Format::A8R8G8B8, {0x40FF0000});
    Texture* b = MakeTexture(1, 1, Format::A8R8G8B8, {0xFF0000FF});
    EngineStates();
    dev_->SetRenderState(RenderState::AlphaBlendEnable, 0);
    dev_->SetRenderState(RenderState::AlphaTestEnable, 0);
    dev_->SetTexture(0, a);
    dev_->SetTexture(1, b);
    dev_->SetTextureStageState(1, StageState::ColorOp, top::BlendCurrentAlpha);
    dev_->SetTextureStageState(1, StageState::ColorArg1, ta::Current);
    dev_->SetTextureStageState(1, StageState::ColorArg2, ta::Texture);
    dev_->SetTextureStageState(1, StageState::AlphaOp, top::SelectArg1);
    dev_->SetTextureStageState(1, StageState::AlphaArg1, ta::Texture);
    dev_->SetVertexShader(d3d8test::kTwoUvFvf);
    const float l = -0.5f, r = 7.5f;
    d3d8test::TwoUvVertex v[4] = {{l, l, 0, 1, 0xFFFFFFFF, 0, 0, 0, 0},
                                  {r, l, 0, 1, 0xFFFFFFFF, 1, 0, 1, 0},
                                  {l, r, 0, 1, 0xFFFFFFFF, 0, 1, 0, 1},
                                  {r, r, 0, 1, 0xFFFFFFFF, 1, 1, 1, 1}};
    const uint16_t idx[6] = {0, 1, 2, 2, 1, 3};
    dev_->Clear(0, nullptr, clear::Target, 0xFF000000, 1.0f, 0);
    dev_->BeginScene();
    ASSERT_EQ(dev_->DrawIndexedPrimitiveUP(PrimitiveType::TriangleList, 0, 4, 2, idx,
                                           Format::Index16, v, sizeof v[0]),
              kOk);
    dev_->EndScene();
    // 0xFF * 0x40/255 + 0 ; 0xFF * (1 - 0x40/255)
    EXPECT_PIXEL(At(BackBuffer(), 4, 4), 0xFF4000BF);
    a->Release();
    b->Release();
}

TEST_F(GlDeviceTest, FormatsWithoutAlphaSampleOpaque) {
    const Format formats[] = {Format::X8R8G8B8, Format::R5G6B5, Format::X1R5G5B5, Format::L8};
    for (Format f : formats) {
        SCOPED_TRACE(FormatName(f));
        Texture* t = nullptr;
        ASSERT_EQ(dev_->CreateTexture(1, 1, 1, 0, f, Pool::Managed, &t), kOk);
        LockedRect lr;
        ASSERT_EQ(t->LockRect(0, &lr, nullptr, 0), kOk);
        std::memset(lr.bits, 0xFF, BytesPerPixel(f));
        if (f == Format::X8R8G8B8) static_cast<uint8_t*>(lr.bits)[3] = 0;  // alpha byte 0 in memory
        t->UnlockRect(0);
        EngineStates();
        dev_->SetTexture(0, t);
        dev_->Clear(0, nullptr, clear::Target, 0xFF000000, 1.0f, 0);
        dev_->BeginScene();
        DrawQuad(0, 0, 8, 8, 0xFFFFFFFF);
        dev_->EndScene();
        EXPECT_PIXEL(At(BackBuffer(), 4, 4), 0xFFFFFFFF);
        t->Release();
    }
}

TEST_F(GlDeviceTest, A8TextureGivesAlphaOnly) {
    Texture* t = nullptr;
    ASSERT_EQ(dev_->CreateTexture(1, 1, 1, 0, Format::A8, Pool::Managed, &t), kOk);
    LockedRect lr;
    t->LockRect(0, &lr, nullptr, 0);
    static_cast<uint8_t*>(lr.bits)[0] = 0x80;
    t->UnlockRect(0);
    EngineStates();
    dev_->SetTexture(0, t);
    dev_->SetTextureStageState(0, StageState::ColorOp, top::SelectArg2);  // diffuse colour
    dev_->Clear(0, nullptr, clear::Target, 0xFF000000, 1.0f, 0);
    dev_->BeginScene();
    DrawQuad(0, 0, 8, 8, 0xFFFFFFFF);  // alpha = 0x80 from the texture
    dev_->EndScene();
    EXPECT_PIXEL(At(BackBuffer(), 4, 4), 0xFF808080);
    t->Release();
}

TEST_F(GlDeviceTest, WrapAndClampAddressing) {
    Texture* t = MakeTexture(2, 1, Format::A8R8G8B8, {0xFFFF0000, 0xFF0000FF});
    EngineStates();
    dev_->SetTexture(0, t);
    struct Case {
        uint32_t mode;
        uint32_t expected[4];
    } cases[] = {{taddr::Wrap, {0xFFFF0000, 0xFF0000FF, 0xFFFF0000, 0xFF0000FF}},
                 {taddr::Clamp, {0xFFFF0000, 0xFF0000FF, 0xFF0000FF, 0xFF0000FF}},
                 {taddr::Mirror, {0xFFFF0000, 0xFF0000FF, 0xFF0000FF, 0xFFFF0000}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        dev_->SetTextureStageState(0, StageState::AddressU, c.mode);
        dev_->Clear(0, nullptr, clear::Target, 0xFF000000, 1.0f, 0);
        dev_->BeginScene();
        DrawQuad(0, 0, 4, 1, 0xFFFFFFFF, 0, 0, 2, 1);  // u 0..2 over four pixels
        dev_->EndScene();
        auto px = BackBuffer();
        for (uint32_t x = 0; x < 4; ++x) EXPECT_PIXEL(At(px, x, 0), c.expected[x]);
    }
    t->Release();
}

TEST_F(GlDeviceTest, PointAndLinearFiltering) {
    Texture* t = MakeTexture(2, 1, Format::A8R8G8B8, {0xFF000000, 0xFFFFFFFF});
    EngineStates();
    dev_->SetTexture(0, t);
    dev_->SetTextureStageState(0, StageState::AddressU, taddr::Clamp);
    for (uint32_t f : {texf::Point, texf::Linear}) {
        dev_->SetTextureStageState(0, StageState::MinFilter, f);
        dev_->SetTextureStageState(0, StageState::MagFilter, f);
        dev_->Clear(0, nullptr, clear::Target, 0xFF000000, 1.0f, 0);
        dev_->BeginScene();
        DrawQuad(0, 0, 8, 1, 0xFFFFFFFF);
        dev_->EndScene();
        auto px = BackBuffer();
        const uint32_t mid = At(px, 3, 0) & 255;
        if (f == texf::Point) {
            EXPECT_EQ(mid, 0u);
            EXPECT_EQ(At(px, 4, 0) & 255, 255u);
        } else {
            EXPECT_GT(mid, 64u);  // between the two texels
            EXPECT_LT(mid, 192u);
        }
    }
    t->Release();
}

TEST_F(GlDeviceTest, TransformedVerticesGoThroughTheMatricesWithYUp) {
    struct V {
        float x, y, z;
        uint32_t c;
    };
    // Identity transforms: clip space is the viewport; this quad is its top-left quarter.
    const V v[6] = {{-1, 0, 0.5f, 0xFFFFFF00}, {-1, 1, 0.5f, 0xFFFFFF00},
                    {0, 0, 0.5f, 0xFFFFFF00},  {0, 1, 0.5f, 0xFFFFFF00},
                    {0, 0, 0.5f, 0xFFFFFF00},  {-1, 1, 0.5f, 0xFFFFFF00}};
    EngineStates();
    dev_->SetTextureStageState(0, StageState::ColorOp, top::SelectArg1);
    dev_->SetTextureStageState(0, StageState::ColorArg1, ta::Diffuse);
    dev_->SetVertexShader(fvf::Xyz | fvf::Diffuse);
    dev_->Clear(0, nullptr, clear::Target, 0xFF000000, 1.0f, 0);
    dev_->BeginScene();
    ASSERT_EQ(dev_->DrawPrimitiveUP(PrimitiveType::TriangleList, 2, v, sizeof v[0]), kOk);
    dev_->EndScene();
    auto px = BackBuffer();
    EXPECT_PIXEL(At(px, 2, 2), 0xFFFFFF00);
    EXPECT_PIXEL(At(px, kW / 2 - 2, kH / 2 - 2), 0xFFFFFF00);
    EXPECT_PIXEL(At(px, kW / 2 + 2, kH / 2 + 2), 0xFF000000);
    EXPECT_PIXEL(At(px, 2, kH - 2), 0xFF000000);
}

TEST_F(GlDeviceTest, CullModesFollowScreenWinding) {
    // Clockwise on screen (y down): top-left, top-right, bottom-left.
    ScreenVertex cw[3] = {{0, 0, 0, 1, 0xFFFFFFFF, 0, 0},
                          {16, 0, 0, 1, 0xFFFFFFFF, 0, 0},
                          {0, 16, 0, 1, 0xFFFFFFFF, 0, 0}};
    EngineStates();
    dev_->SetTexture(0, nullptr);
    struct Case {
        uint32_t mode;
        bool drawn;
    } cases[] = {{cull::None, true}, {cull::CW, false}, {cull::CCW, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        dev_->SetRenderState(RenderState::CullMode, c.mode);
        dev_->Clear(0, nullptr, clear::Target, 0xFF000000, 1.0f, 0);
        dev_->BeginScene();
        dev_->DrawPrimitiveUP(PrimitiveType::TriangleList, 1, cw, sizeof cw[0]);
        dev_->EndScene();
        EXPECT_EQ(At(BackBuffer(), 2, 2) == 0xFFFFFFFF, c.drawn);
    }
}

TEST_F(GlDeviceTest, VertexAndIndexBuffersWithBaseVertex) {
    VertexBuffer* vb = nullptr;
    IndexBuffer* ib = nullptr;
    ASSERT_EQ(dev_->CreateVertexBuffer(10 * sizeof(ScreenVertex), usage::WriteOnly | usage::Dynamic,
                                       d3d8test::kScreenFvf, Pool::Default, &vb),
              kOk);
    ASSERT_EQ(dev_->CreateIndexBuffer(6 * 2, usage::WriteOnly | usage::Dynamic, Format::Index16,
                                      Pool::Default, &ib),
              kOk);
    ScreenVertex q[6];
    Quad(4, 4, 12, 12, 0xFF00FFFF, q);
    uint8_t* p = nullptr;
    ASSERT_EQ(vb->Lock(0, 0, &p, lock::Discard), kOk);
    std::memset(p, 0, 10 * sizeof(ScreenVertex));
    std::memcpy(p + 4 * sizeof(ScreenVertex), q, sizeof q);  // the quad starts at vertex 4
    vb->Unlock();
    const uint16_t idx[6] = {0, 1, 2, 3, 4, 5};
    ASSERT_EQ(ib->Lock(0, 0, &p, lock::Discard), kOk);
    std::memcpy(p, idx, sizeof idx);
    ib->Unlock();
    EngineStates();
    dev_->SetTexture(0, nullptr);
    dev_->Clear(0, nullptr, clear::Target, 0xFF000000, 1.0f, 0);
    dev_->BeginScene();
    dev_->SetStreamSource(0, vb, sizeof(ScreenVertex));
    dev_->SetIndices(ib, 4);
    EXPECT_EQ(dev_->DrawIndexedPrimitive(PrimitiveType::TriangleList, 0, 6, 0, 2), kOk);
    // Indices that leave the buffer are refused, never read.
    dev_->SetIndices(ib, 5);
    EXPECT_EQ(dev_->DrawIndexedPrimitive(PrimitiveType::TriangleList, 0, 6, 0, 2), kInvalidCall);
    dev_->SetIndices(ib, 0);
    EXPECT_EQ(dev_->DrawIndexedPrimitive(PrimitiveType::TriangleList, 0, 6, 0, 3), kInvalidCall);
    dev_->EndScene();
    EXPECT_PIXEL(At(BackBuffer(), 8, 8), 0xFF00FFFF);
    EXPECT_PIXEL(At(BackBuffer(), 2, 2), 0xFF000000);
    dev_->SetStreamSource(0, nullptr, 0);
    vb->Release();
    ib->Release();
}

TEST_F(GlDeviceTest, DrawsOutsideASceneAreRefused) {
    EngineStates();
    ScreenVertex v[6];
    Quad(0, 0, 4, 4, 0xFFFFFFFF, v);
    EXPECT_EQ(dev_->DrawPrimitiveUP(PrimitiveType::TriangleList, 2, v, sizeof v[0]), kInvalidCall);
    EXPECT_EQ(dev_->EndScene(), kInvalidCall);
    ASSERT_EQ(dev_->BeginScene(), kOk);
    EXPECT_EQ(dev_->BeginScene(), kInvalidCall);
    EXPECT_EQ(dev_->DrawPrimitiveUP(PrimitiveType::TriangleList, 2, v, 20),
              kInvalidCall);  // stride
    EXPECT_EQ(dev_->Present(nullptr, nullptr, nullptr, nullptr), kInvalidCall);
    EXPECT_EQ(dev_->EndScene(), kOk);
}

TEST_F(GlDeviceTest, RenderTargetRoundTrip) {
    Texture* rt = nullptr;
    ASSERT_EQ(
        CreateTexture(dev_, 32, 32, 1, usage::RenderTarget, Format::A8R8G8B8, Pool::Default, &rt),
        kOk);
    Surface* surf = nullptr;
    ASSERT_EQ(rt->GetSurfaceLevel(0, &surf), kOk);
    RenderToSurface* rts = nullptr;
    ASSERT_EQ(CreateRenderToSurface(dev_, 32, 32, Format::A8R8G8B8, false, Format::Unknown, &rts),
              kOk);

    EngineStates();
    dev_->SetTexture(0, nullptr);
    dev_->Clear(0, nullptr, clear::Target, 0xFF000000, 1.0f, 0);
    ASSERT_EQ(dev_->BeginScene(), kOk);  // the render-to-surface scene nests in the frame
    ASSERT_EQ(rts->BeginScene(surf, nullptr), kOk);
    dev_->Clear(0, nullptr, clear::Target, 0xFF0000FF, 1.0f, 0);
    DrawQuad(0, 0, 16, 32, 0xFFFF0000);  // left half red, in the target's own pixels
    ASSERT_EQ(rts->EndScene(), kOk);
    EXPECT_TRUE(dev_->IsInScene());
    Viewport vp;
    dev_->GetViewport(&vp);
    EXPECT_EQ(vp.width, kW);  // the back buffer's viewport is back

    // Draw the target onto the back buffer, one texel per pixel.
    dev_->SetTexture(0, rt);
    dev_->SetTextureStageState(0, StageState::MinFilter, texf::Point);
    dev_->SetTextureStageState(0, StageState::MagFilter, texf::Point);
    DrawQuad(0, 0, 32, 32, 0xFFFFFFFF);
    dev_->EndScene();
    auto px = BackBuffer();
    EXPECT_PIXEL(At(px, 2, 2), 0xFFFF0000);
    EXPECT_PIXEL(At(px, 20, 30), 0xFF0000FF);
    EXPECT_PIXEL(At(px, 40, 2), 0xFF000000);

    // Copy to system memory and back into a second target (the cache's save/restore path).
    Texture* sys = nullptr;
    ASSERT_EQ(
        dev_->CreateTexture(32, 32, 1, usage::Dynamic, Format::A8R8G8B8, Pool::SystemMem, &sys),
        kOk);
    Surface* sysSurf = nullptr;
    sys->GetSurfaceLevel(0, &sysSurf);
    ASSERT_EQ(dev_->CopyRects(surf, nullptr, 0, sysSurf, nullptr), kOk);
    auto copied = d3d8test::ReadPixels(sysSurf);
    EXPECT_PIXEL(copied.at(5 * 32 + 3), 0xFFFF0000);
    EXPECT_PIXEL(copied.at(5 * 32 + 30), 0xFF0000FF);
    Texture* rt2 = nullptr;
    ASSERT_EQ(
        dev_->CreateTexture(32, 32, 1, usage::RenderTarget, Format::A8R8G8B8, Pool::Default, &rt2),
        kOk);
    ASSERT_EQ(dev_->UpdateTexture(sys, rt2), kOk);
    Surface* surf2 = nullptr;
    rt2->GetSurfaceLevel(0, &surf2);
    auto restored = d3d8test::ReadPixels(surf2);
    EXPECT_EQ(restored, copied);
    dev_->BeginScene();
    dev_->SetTexture(0, rt2);
    DrawQuad(32, 0, 64, 32, 0xFFFFFFFF);
    dev_->EndScene();
    px = BackBuffer();
    EXPECT_PIXEL(At(px, 35, 5), 0xFFFF0000);
    EXPECT_PIXEL(At(px, 62, 5), 0xFF0000FF);

    surf2->Release();
    rt2->Release();
    sysSurf->Release();
    sys->Release();
    rts->Release();
    surf->Release();
    rt->Release();
}

TEST_F(GlDeviceTest, LockedWritesReachTheGpuAndSubRectsUseThePitch) {
    Texture* t = MakeTexture(4, 4, Format::A8R8G8B8, std::vector<uint32_t>(16, 0xFF000000));
    LockedRect lr;
    Rect r{1, 2, 3, 4};
    ASSERT_EQ(t->LockRect(0, &lr, &r, 0), kOk);
    EXPECT_EQ(lr.pitch, 16);
    static_cast<uint32_t*>(lr.bits)[0] = 0xFF00FF00;           // pixel (1, 2)
    static_cast<uint32_t*>(lr.bits)[4 + 1] = 0xFFFF00FF;       // pixel (2, 3)
    EXPECT_EQ(t->LockRect(0, &lr, nullptr, 0), kInvalidCall);  // already locked
    ASSERT_EQ(t->UnlockRect(0), kOk);
    EXPECT_EQ(t->UnlockRect(0), kInvalidCall);
    Rect outside{2, 2, 5, 3};
    EXPECT_EQ(t->LockRect(0, &lr, &outside, 0), kInvalidCall);

    EngineStates();
    dev_->SetTexture(0, t);
    dev_->SetTextureStageState(0, StageState::MinFilter, texf::Point);
    dev_->SetTextureStageState(0, StageState::MagFilter, texf::Point);
    dev_->Clear(0, nullptr, clear::Target, 0xFF000000, 1.0f, 0);
    dev_->BeginScene();
    DrawQuad(0, 0, 4, 4, 0xFFFFFFFF);
    dev_->EndScene();
    auto px = BackBuffer();
    EXPECT_PIXEL(At(px, 1, 2), 0xFF00FF00);
    EXPECT_PIXEL(At(px, 2, 3), 0xFFFF00FF);
    EXPECT_PIXEL(At(px, 0, 0), 0xFF000000);
    t->Release();
}

TEST_F(GlDeviceTest, TextureChangedBetweenDrawsShowsOldThenNewTexels) {
    // The font atlas pattern: draw, write a new glyph cell, draw again within one frame.
    Texture* t = MakeTexture(2, 1, Format::A4R4G4B4, {0xFFFF0000, 0xFF00FF00});
    EngineStates();
    dev_->SetTexture(0, t);
    dev_->Clear(0, nullptr, clear::Target, 0xFF000000, 1.0f, 0);
    dev_->BeginScene();
    DrawQuad(0, 0, 2, 1, 0xFFFFFFFF);
    LockedRect lr;
    Rect cell{1, 0, 2, 1};
    ASSERT_EQ(t->LockRect(0, &lr, &cell, 0), kOk);
    *static_cast<uint16_t*>(lr.bits) = 0xF00F;  // opaque blue
    t->UnlockRect(0);
    DrawQuad(0, 1, 2, 2, 0xFFFFFFFF);
    dev_->EndScene();
    auto px = BackBuffer();
    EXPECT_PIXEL(At(px, 0, 0), 0xFFFF0000);
    EXPECT_PIXEL(At(px, 1, 0), 0xFF00FF00);
    EXPECT_PIXEL(At(px, 0, 1), 0xFFFF0000);
    EXPECT_PIXEL(At(px, 1, 1), 0xFF0000FF);
    EXPECT_EQ(t->AddDirtyRect(&cell), kOk);
    Rect outside{1, 0, 3, 1};
    EXPECT_EQ(t->AddDirtyRect(&outside), kInvalidCall);
    t->Release();
}

TEST_F(GlDeviceTest, ScreenshotsFullAndHalfSizeFromTheBackBuffer) {
    EngineStates();
    dev_->SetTexture(0, nullptr);
    dev_->Clear(0, nullptr, clear::Target, 0xFF000080, 1.0f, 0);
    dev_->BeginScene();
    DrawQuad(0, 0, 32, 24, 0xFFFFFFFF);  // top-left quarter white
    dev_->EndScene();
    Surface* bb = nullptr;
    ASSERT_EQ(dev_->GetBackBuffer(0, kBackBufferMono, &bb), kOk);
    const std::string dir =
        std::getenv("TMPDIR") && *std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp";
    const std::string full = dir + "/vt_d3d8_shot_" + std::to_string(getpid()) + ".bmp";
    const std::string half = dir + "/vt_d3d8_half_" + std::to_string(getpid()) + ".bmp";
    ASSERT_EQ(SaveSurfaceToFile(full, ImageFileFormat::Bmp, bb, nullptr, nullptr), kOk);
    Surface* small = nullptr;
    ASSERT_EQ(dev_->CreateImageSurface(kW / 2, kH / 2, Format::X8R8G8B8, &small), kOk);
    ASSERT_EQ(LoadSurfaceFromSurface(small, nullptr, nullptr, bb, nullptr, nullptr, filter::Box, 0),
              kOk);
    ASSERT_EQ(SaveSurfaceToFile(half, ImageFileFormat::Bmp, small, nullptr, nullptr), kOk);
    small->Release();
    bb->Release();
    struct Case {
        std::string path;
        uint32_t w, h;
    } cases[] = {{full, kW, kH}, {half, kW / 2, kH / 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::FILE* f = std::fopen(c.path.c_str(), "rb");
        ASSERT_NE(f, nullptr);
        std::vector<uint8_t> bytes;
        int ch;
        while ((ch = std::fgetc(f)) != EOF) bytes.push_back(static_cast<uint8_t>(ch));
        std::fclose(f);
        std::remove(c.path.c_str());
        ImageInfo info;
        ASSERT_EQ(GetImageInfoFromFileInMemory(bytes.data(), bytes.size(), &info), kOk);
        EXPECT_EQ(info.width, c.w);
        EXPECT_EQ(info.height, c.h);
        EXPECT_EQ(info.fileFormat, ImageFileFormat::Bmp);
        Texture* t = nullptr;
        ASSERT_EQ(CreateTextureFromFileInMemoryEx(
                      dev_, bytes.data(), bytes.size(), kDefault, kDefault, 1, 0, Format::Unknown,
                      Pool::Managed, filter::None, filter::None, 0, nullptr, nullptr, &t),
                  kOk);
        Surface* s = nullptr;
        t->GetSurfaceLevel(0, &s);
        auto px = d3d8test::ReadPixels(s);
        s->Release();
        t->Release();
        EXPECT_PIXEL(px.at(1 * c.w + 1), 0xFFFFFFFF);  // top-left stays on top
        EXPECT_PIXEL(px.at((c.h - 2) * c.w + (c.w - 2)), 0xFF000080);
    }
}

TEST_F(GlDeviceTest, A4R4G4B4AtlasHasExactPitch) {
    Texture* t = nullptr;
    ASSERT_EQ(dev_->CreateTexture(1024, 1024, 0, 0, Format::A4R4G4B4, Pool::Managed, &t), kOk);
    EXPECT_EQ(t->GetLevelCount(), 1u);
    LockedRect lr;
    ASSERT_EQ(t->LockRect(0, &lr, nullptr, 0), kOk);
    EXPECT_EQ(lr.pitch, 2048);
    t->UnlockRect(0);
    t->Release();
}

TEST_F(GlDeviceTest, ResetResizesKeepsManagedTexturesAndRefusesLiveDefaultPool) {
    Texture* managed = MakeTexture(1, 1, Format::A8R8G8B8, {0xFF00FF00});
    Texture* rt = nullptr;
    ASSERT_EQ(
        dev_->CreateTexture(8, 8, 1, usage::RenderTarget, Format::A8R8G8B8, Pool::Default, &rt),
        kOk);
    PresentParameters pp;
    pp.backBufferWidth = 80;
    pp.backBufferHeight = 40;
    pp.backBufferFormat = Format::X8R8G8B8;
    pp.windowed = true;
    EXPECT_EQ(dev_->Reset(&pp), kInvalidCall);
    rt->Release();
    Surface* held = nullptr;
    dev_->GetBackBuffer(0, kBackBufferMono, &held);
    EXPECT_EQ(dev_->Reset(&pp), kInvalidCall);  // a back-buffer reference is still held
    held->Release();
    ASSERT_EQ(dev_->Reset(&pp), kOk);

    uint32_t value = 0;
    dev_->GetRenderState(RenderState::AlphaBlendEnable, &value);
    EXPECT_EQ(value, 0u);  // states are back to the platform defaults
    dev_->GetRenderState(RenderState::CullMode, &value);
    EXPECT_EQ(value, cull::CCW);

    EngineStates();
    dev_->SetTexture(0, managed);
    dev_->Clear(0, nullptr, clear::Target, 0xFF000000, 1.0f, 0);
    dev_->BeginScene();
    DrawQuad(70, 30, 80, 40, 0xFFFFFFFF);
    dev_->EndScene();
    EXPECT_EQ(dev_->Present(nullptr, nullptr, nullptr, nullptr), kOk);
    uint32_t w = 0, h = 0;
    Surface* bb = nullptr;
    dev_->GetBackBuffer(0, kBackBufferMono, &bb);
    auto px = d3d8test::ReadPixels(bb, &w, &h);
    bb->Release();
    EXPECT_EQ(w, 80u);
    EXPECT_EQ(h, 40u);
    EXPECT_PIXEL(px.at(35 * 80 + 75), 0xFF00FF00);
    managed->Release();
}

TEST_F(GlDeviceTest, FaultPlanLosesTheDeviceAndFailsResets) {
    FaultPlan plan;
    plan.loseAtPresent = 2;
    plan.lostChecks = 1;
    plan.resetFailures = 2;
    SetGlFaultPlan(plan);
    Device* dev = MakeDevice(nullptr);
    ASSERT_NE(dev, nullptr);
    EXPECT_EQ(dev->Present(nullptr, nullptr, nullptr, nullptr), kOk);
    EXPECT_EQ(dev->Present(nullptr, nullptr, nullptr, nullptr), kDeviceLost);
    EXPECT_EQ(dev->TestCooperativeLevel(), kDeviceLost);
    EXPECT_EQ(dev->TestCooperativeLevel(), kDeviceNotReset);
    PresentParameters pp;
    pp.backBufferWidth = kW;
    pp.backBufferHeight = kH;
    pp.backBufferFormat = Format::X8R8G8B8;
    EXPECT_EQ(dev->Reset(&pp), kDeviceLost);
    EXPECT_EQ(dev->Reset(&pp), kDeviceLost);
    EXPECT_EQ(dev->Reset(&pp), kOk);
    EXPECT_EQ(dev->TestCooperativeLevel(), kOk);
    EXPECT_EQ(dev->Present(nullptr, nullptr, nullptr, nullptr), kOk);
    dev->Release();
}

TEST_F(GlDeviceTest, FaultPlanFromTheEnvironmentRefusesCreation) {
    setenv("VT_D3D8_FAULTS", "create_failures=1,reject_flags=0x40", 1);
    Result r = kOk;
    Device* dev = MakeDevice(nullptr, &r);  // hardware vertex processing: rejected
    EXPECT_EQ(dev, nullptr);
    EXPECT_EQ(r, kNotAvailable);
    PresentParameters pp;
    pp.backBufferWidth = 16;
    pp.backBufferHeight = 16;
    pp.backBufferFormat = Format::X8R8G8B8;
    EXPECT_EQ(d3d_->CreateDevice(0, DeviceType::Hal, nullptr, create::SoftwareVertexProcessing, &pp,
                                 &dev),
              kNotAvailable);  // the one scripted failure
    EXPECT_EQ(d3d_->CreateDevice(0, DeviceType::Hal, nullptr, create::SoftwareVertexProcessing, &pp,
                                 &dev),
              kOk);
    unsetenv("VT_D3D8_FAULTS");
    ASSERT_NE(dev, nullptr);
    dev->Release();
}

TEST_F(GlDeviceTest, DeviceOnAGivenWindowPresentsToIt) {
    SDL_Window* win = SDL_CreateWindow("t", 0, 0, 96, 72, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    ASSERT_NE(win, nullptr);
    Result r = kFail;
    Device* dev = MakeDevice(win, &r);  // back buffer 64 x 48 on a 96 x 72 window: stretched
    ASSERT_EQ(r, kOk);
    dev->Clear(0, nullptr, clear::Target, 0xFF336699, 1.0f, 0);
    Rect topLeft{0, 0, 32, 24};
    dev->Clear(1, &topLeft, clear::Target, 0xFFFFFFFF, 1.0f, 0);
    EXPECT_EQ(dev->Present(nullptr, nullptr, nullptr, nullptr), kOk);
    // The offscreen driver's window surface keeps what was presented: the top-left quarter of
    // the back buffer must be the top-left quarter of the window (OpenGL rows count upwards).
    uint8_t rgba[4] = {};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadPixels(10, 72 - 10, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    EXPECT_EQ(rgba[0], 255);
    EXPECT_EQ(rgba[2], 255);
    glReadPixels(10, 10, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    EXPECT_EQ(rgba[0], 0x33);
    EXPECT_EQ(rgba[2], 0x99);
    glReadPixels(94, 70, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    EXPECT_EQ(rgba[0], 0x33);
    dev->Release();
    SDL_DestroyWindow(win);

    SDL_Window* plain = SDL_CreateWindow("t", 0, 0, 32, 32, SDL_WINDOW_HIDDEN);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(MakeDevice(plain, &r), nullptr);
    EXPECT_EQ(r, kNotAvailable);
    SDL_DestroyWindow(plain);
}

TEST_F(GlDeviceTest, AdapterAnswersArePlausibleAndStable) {
    AdapterIdentifier a, b;
    ASSERT_EQ(d3d_->GetAdapterIdentifier(0, 0, &a), kOk);
    ASSERT_EQ(d3d_->GetAdapterIdentifier(0, 0, &b), kOk);
    EXPECT_STREQ(a.description, b.description);
    EXPECT_GT(std::strlen(a.description), 0u);
    EXPECT_EQ(d3d_->GetAdapterCount(), 1u);
    EXPECT_EQ(d3d_->CheckDeviceType(0, DeviceType::Hal, Format::X8R8G8B8, Format::X8R8G8B8, true),
              kOk);
    Caps caps;
    ASSERT_EQ(d3d_->GetDeviceCaps(0, DeviceType::Hal, &caps), kOk);
    EXPECT_TRUE(caps.devCaps & devcaps::HwTransformAndLight);
    EXPECT_GE(caps.pixelShaderVersion, PixelShaderVersion(1, 1));
    EXPECT_FALSE(caps.textureCaps & texcaps::SquareOnly);
    DisplayMode desk;
    ASSERT_EQ(d3d_->GetAdapterDisplayMode(0, &desk), kOk);
    EXPECT_GT(desk.width, 0u);
    EXPECT_GT(desk.height, 0u);
    EXPECT_GE(desk.refreshRate, 60u);
    ASSERT_GT(d3d_->GetAdapterModeCount(0), 0u);
    DisplayMode m;
    ASSERT_EQ(d3d_->EnumAdapterModes(0, 0, &m), kOk);
    EXPECT_EQ(m.format, Format::X8R8G8B8);
    EXPECT_EQ(d3d_->CheckDeviceFormat(0, DeviceType::Hal, Format::X8R8G8B8, 0,
                                      ResourceType::Texture, Format::DXT5),
              kOk);
    EXPECT_EQ(d3d_->CheckDeviceFormat(0, DeviceType::Hal, Format::X8R8G8B8, 0,
                                      ResourceType::Texture, Format::R8G8B8),
              kNotAvailable);
    EXPECT_EQ(Direct3DCreate8(219), nullptr);
}

}  // namespace

// ---- fragment programs per stage state ---------------------------------------------------------

namespace {

// One texel, one vertex colour and the factor, through one stage, into a target that keeps alpha.
struct ComboCase {
    const char* name;
    uint32_t colorOp, colorArg1, colorArg2, alphaOp, alphaArg1, alphaArg2;
    uint32_t expected;
};

class GlStageTest : public GlDeviceTest {
protected:
    // Draws an 8x8 quad with the given stage 0 state into an A8R8G8B8 target, blending and the
    // alpha test off, and returns the pixel at its centre.
    uint32_t DrawInAlphaTarget(const ComboCase& c, Texture* tex, uint32_t diffuse) {
        Texture* rt = nullptr;
        EXPECT_EQ(dev_->CreateTexture(16, 16, 1, usage::RenderTarget, Format::A8R8G8B8,
                                      Pool::Default, &rt),
                  kOk);
        if (!rt) return 0;
        Surface* surf = nullptr;
        rt->GetSurfaceLevel(0, &surf);
        Surface* old = nullptr;
        dev_->GetRenderTarget(&old);
        EngineStates();
        dev_->SetRenderState(RenderState::AlphaBlendEnable, 0);
        dev_->SetRenderState(RenderState::AlphaTestEnable, 0);
        dev_->SetTexture(0, tex);
        dev_->SetTextureStageState(0, StageState::ColorOp, c.colorOp);
        dev_->SetTextureStageState(0, StageState::ColorArg1, c.colorArg1);
        dev_->SetTextureStageState(0, StageState::ColorArg2, c.colorArg2);
        dev_->SetTextureStageState(0, StageState::AlphaOp, c.alphaOp);
        dev_->SetTextureStageState(0, StageState::AlphaArg1, c.alphaArg1);
        dev_->SetTextureStageState(0, StageState::AlphaArg2, c.alphaArg2);
        dev_->SetRenderTarget(surf, nullptr);
        dev_->Clear(0, nullptr, clear::Target, 0, 1.0f, 0);
        dev_->BeginScene();
        DrawQuad(0, 0, 8, 8, diffuse);
        dev_->EndScene();
        const uint32_t px = d3d8test::ReadPixels(surf).at(4 * 16 + 4);
        dev_->SetRenderTarget(old, nullptr);
        old->Release();
        surf->Release();
        rt->Release();
        return px;
    }
};

}  // namespace

TEST_F(GlStageTest, TheRenderersStageCombinationsWithTheirAlpha) {
    // texel 0x80204080, diffuse 0xC0402010, texture factor 0x600000FF
    const ComboCase cases[] = {
        {"2D default: texture x diffuse", top::Modulate, ta::Texture, ta::Diffuse, top::Modulate,
         ta::Texture, ta::Diffuse, 0x60080808},
        {"movie fill: the factor", top::SelectArg1, ta::TFactor, 0, top::SelectArg1, ta::TFactor, 0,
         0x600000FF},
        {"movie bitmap: texture x current, texture alpha", top::Modulate, ta::Texture, ta::Current,
         top::SelectArg1, ta::Texture, 0, 0x80080808},
        {"movie colour transform: texture x factor", top::Modulate, ta::Texture, ta::TFactor,
         top::Modulate, ta::Texture, ta::TFactor, 0x30000080},
        {"movie glyphs: factor colour, texture alpha", top::SelectArg1, ta::TFactor, 0,
         top::SelectArg1, ta::Texture, 0, 0x800000FF},
        {"first stage off: the diffuse colour", top::Disable, 0, 0, top::Disable, 0, 0, 0xC0402010},
        {"alpha stage off keeps the diffuse alpha", top::SelectArg1, ta::Texture, 0, top::Disable,
         0, 0, 0xC0204080},
    };
    Texture* t = MakeTexture(1, 1, Format::A8R8G8B8, {0x80204080});
    dev_->SetRenderState(RenderState::TextureFactor, 0x600000FF);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_PIXEL(DrawInAlphaTarget(c, t, 0xC0402010), c.expected);
    }
    t->Release();
}

TEST_F(GlStageTest, EveryOperationFollowsItsDefinition) {
    // texel T = (0x20, 0x40, 0x80, a 0x80), diffuse D = (0x40, 0x20, 0x10, a 0xC0), factor alpha
    // 0x60; arg1 = texture, arg2 = diffuse; expected colours from each operation's formula.
    const double t[3] = {0x20, 0x40, 0x80}, d[3] = {0x40, 0x20, 0x10};
    const double ta = 0x80 / 255.0, da = 0xC0 / 255.0, fa = 0x60 / 255.0;
    struct Op {
        const char* name;
        uint32_t op;
        double (*f)(double a1, double a2, double ta, double da, double fa);
    };
    const Op ops[] = {
        {"modulate 2x", top::Modulate2x,
         [](double a, double b, double, double, double) { return 2 * a * b / 255; }},
        {"modulate 4x", top::Modulate4x,
         [](double a, double b, double, double, double) { return 4 * a * b / 255; }},
        {"add signed", top::AddSigned,
         [](double a, double b, double, double, double) { return a + b - 127.5; }},
        {"add signed 2x", top::AddSigned2x,
         [](double a, double b, double, double, double) { return 2 * (a + b - 127.5); }},
        {"subtract", top::Subtract,
         [](double a, double b, double, double, double) { return a - b; }},
        {"add smooth", top::AddSmooth,
         [](double a, double b, double, double, double) { return a + b - a * b / 255; }},
        {"blend diffuse alpha", top::BlendDiffuseAlpha,
         [](double a, double b, double, double da, double) { return a * da + b * (1 - da); }},
        {"blend texture alpha", top::BlendTextureAlpha,
         [](double a, double b, double ta, double, double) { return a * ta + b * (1 - ta); }},
        {"blend factor alpha", top::BlendFactorAlpha,
         [](double a, double b, double, double, double fa) { return a * fa + b * (1 - fa); }},
        {"blend texture alpha, premultiplied", top::BlendTextureAlphaPM,
         [](double a, double b, double ta, double, double) { return a + b * (1 - ta); }},
        {"blend current alpha (current is the diffuse)", top::BlendCurrentAlpha,
         [](double a, double b, double, double da, double) { return a * da + b * (1 - da); }},
        {"unknown operation modulates", 99,
         [](double a, double b, double, double, double) { return a * b / 255; }},
    };
    Texture* tex = MakeTexture(1, 1, Format::A8R8G8B8, {0x80204080});
    dev_->SetRenderState(RenderState::TextureFactor, 0x600000FF);
    for (const Op& op : ops) {
        SCOPED_TRACE(op.name);
        uint32_t expected = 0xFF000000;
        for (int c = 0; c < 3; ++c) {
            const double v = std::min(255.0, std::max(0.0, op.f(t[c], d[c], ta, da, fa)));
            expected |= static_cast<uint32_t>(v + 0.5) << (16 - 8 * c);
        }
        const ComboCase c{op.name,
                          op.op,
                          ta::Texture,
                          ta::Diffuse,
                          top::SelectArg1,
                          ta::TFactor | ta::Complement | ta::AlphaReplicate,
                          0,
                          0};
        // Alpha: 1 - factor alpha (complemented, replicated): 0x9F.
        expected = (expected & 0x00FFFFFF) | 0x9F000000;
        EXPECT_PIXEL(DrawInAlphaTarget(c, tex, 0xC0402010), expected);
    }
    tex->Release();
}

TEST_F(GlDeviceTest, VertexColoursPerVertexOrOneForTheDraw) {
    Texture* t = MakeTexture(1, 1, Format::A8R8G8B8, {0xFF808080});
    EngineStates();
    dev_->SetRenderState(RenderState::AlphaBlendEnable, 0);
    dev_->SetTexture(0, t);
    dev_->Clear(0, nullptr, clear::Target, 0xFF000000, 1.0f, 0);
    dev_->BeginScene();
    // A gradient: red on the left edge, blue on the right.
    ScreenVertex v[6];
    Quad(0, 0, 32, 8, 0xFFFF0000, v);
    for (ScreenVertex& e : v)
        if (e.x > 16) e.color = 0xFF0000FF;
    ASSERT_EQ(dev_->DrawPrimitiveUP(PrimitiveType::TriangleList, 2, v, sizeof v[0]), kOk);
    DrawQuad(0, 8, 32, 16, 0xFF00FF00);   // one colour
    DrawQuad(0, 16, 32, 24, 0xFFFFFFFF);  // white
    DrawQuad(0, 24, 32, 32, 0xFF00FF00);  // the first single colour again
    dev_->EndScene();
    auto px = BackBuffer();
    EXPECT_PIXEL(At(px, 0, 4), 0xFF800000);
    EXPECT_PIXEL(At(px, 31, 4), 0xFF000080);
    EXPECT_PIXEL(At(px, 16, 4), 0xFF400040);  // halfway: half of each, times the grey texel
    EXPECT_PIXEL(At(px, 16, 12), 0xFF008000);
    EXPECT_PIXEL(At(px, 16, 20), 0xFF808080);
    EXPECT_PIXEL(At(px, 16, 28), 0xFF008000);
    t->Release();
}

TEST_F(GlDeviceTest, LinearFilteringOfTexelsLaidOnPixels) {
    // Texels 0, 40, 80, C0 (blue channel): drawn one texel per pixel, linear filtering must give
    // each texel exactly; shifted by half a pixel or scaled, it must blend neighbours.
    Texture* t =
        MakeTexture(4, 1, Format::A8R8G8B8, {0xFF000000, 0xFF000040, 0xFF000080, 0xFF0000C0});
    EngineStates();
    dev_->SetTexture(0, t);
    dev_->SetTextureStageState(0, StageState::AddressU, taddr::Clamp);
    dev_->SetTextureStageState(0, StageState::MinFilter, texf::Linear);
    dev_->SetTextureStageState(0, StageState::MagFilter, texf::Linear);
    dev_->Clear(0, nullptr, clear::Target, 0xFF000000, 1.0f, 0);
    dev_->BeginScene();
    DrawQuad(0, 0, 4, 1, 0xFFFFFFFF);                   // one to one
    DrawQuad(4, 1, 0, 2, 0xFFFFFFFF);                   // mirrored, one to one
    DrawQuad(0.5f, 2, 4.5f, 3, 0xFFFFFFFF);             // half a pixel to the right
    DrawQuad(0, 3, 8, 4, 0xFFFFFFFF);                   // twice as wide
    DrawQuad(10, 0, 14, 1, 0xFFFFFFFF, 0, 0, 1, 0.5f);  // one row, half a texel tall
    dev_->EndScene();
    auto px = BackBuffer();
    for (uint32_t x = 0; x < 4; ++x) {
        SCOPED_TRACE(x);
        EXPECT_EQ(At(px, x, 0) & 255, 0x40 * x);
        EXPECT_EQ(At(px, x, 1) & 255, 0x40 * (3 - x));
        EXPECT_EQ(At(px, x + 10, 0) & 255, 0x40 * x);  // still one texel per pixel across
    }
    EXPECT_NEAR(double(At(px, 1, 2) & 255), 0x20, 2);  // between texels 0 and 1
    EXPECT_NEAR(double(At(px, 3, 3) & 255), 0x50, 2);  // a quarter of the way from 1 to 2
    t->Release();
}

TEST_F(GlDeviceTest, AlphaTestUnderBlendingLeavesFailedPixelsUntouched) {
    // Texels of alpha 1 (fails "greater than 2") and 0x80 (passes), over an A8R8G8B8 target.
    Texture* t = MakeTexture(2, 1, Format::A8R8G8B8, {0x01FFFFFF, 0x80FFFFFF});
    Texture* rt = nullptr;
    ASSERT_EQ(
        dev_->CreateTexture(8, 8, 1, usage::RenderTarget, Format::A8R8G8B8, Pool::Default, &rt),
        kOk);
    Surface* surf = nullptr;
    rt->GetSurfaceLevel(0, &surf);
    Surface* old = nullptr;
    dev_->GetRenderTarget(&old);
    struct Case {
        const char* name;
        uint32_t src, dst, op;
        uint32_t passed;  // the pixel of the passing texel
    } cases[] = {
        {"source alpha", blend::SrcAlpha, blend::InvSrcAlpha, blendop::Add, 0x60889199},
        {"both source alpha", blend::BothSrcAlpha, blend::Zero, blendop::Add, 0x60889199},
        {"additive", blend::SrcAlpha, blend::One, blendop::Add, 0x8091A2B3},
        {"subtract", blend::SrcAlpha, blend::InvSrcAlpha, blendop::Subtract, 0x20786F67},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineStates();
        dev_->SetTexture(0, t);
        dev_->SetTextureStageState(0, StageState::MinFilter, texf::Point);
        dev_->SetTextureStageState(0, StageState::MagFilter, texf::Point);
        dev_->SetRenderState(RenderState::SrcBlend, c.src);
        dev_->SetRenderState(RenderState::DestBlend, c.dst);
        dev_->SetRenderState(RenderState::BlendOp, c.op);
        dev_->SetRenderTarget(surf, nullptr);
        dev_->Clear(0, nullptr, clear::Target, 0x40112233, 1.0f, 0);
        dev_->BeginScene();
        DrawQuad(0, 0, 2, 1, 0xFFFFFFFF);
        dev_->EndScene();
        auto px = d3d8test::ReadPixels(surf);
        EXPECT_EQ(px.at(0), 0x40112233u);  // failed: exactly as cleared, alpha too
        EXPECT_PIXEL(px.at(1), c.passed);
        dev_->SetRenderTarget(old, nullptr);
    }
    dev_->SetRenderState(RenderState::BlendOp, blendop::Add);
    old->Release();
    surf->Release();
    rt->Release();
    t->Release();
}

// ---- a back buffer of the window's own size is the window ---------------------------------------

TEST_F(GlDeviceTest, BackBufferOfTheWindowsSizeDrawsStraightIntoIt) {
    SDL_Window* win = SDL_CreateWindow("t", 0, 0, kW, kH, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    ASSERT_NE(win, nullptr);
    Result r = kFail;
    Device* dev = MakeDevice(win, &r);
    ASSERT_EQ(r, kOk);
    std::swap(dev, dev_);                  // the fixture's helpers draw on dev_
    auto windowPixel = [](int x, int y) {  // top row first, as the back buffer counts
        uint8_t rgba[4] = {};
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadPixels(x, static_cast<GLint>(kH) - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return 0xFF000000u | uint32_t(rgba[0]) << 16 | uint32_t(rgba[1]) << 8 | rgba[2];
    };

    EngineStates();
    dev_->SetTexture(0, nullptr);
    dev_->Clear(0, nullptr, clear::Target, 0xFF336699, 1.0f, 0);
    Rect topLeft{0, 0, 16, 12};
    dev_->Clear(1, &topLeft, clear::Target, 0xFFFFFFFF, 1.0f, 0);
    dev_->BeginScene();
    DrawQuad(32, 0, 48, 8, 0xFFFF0000);  // red near the top
    // Clockwise on screen: culled by "cull clockwise" as on a texture target.
    ScreenVertex cw[3] = {{50, 20, 0, 1, 0xFF00FF00, 0, 0},
                          {62, 20, 0, 1, 0xFF00FF00, 0, 0},
                          {50, 32, 0, 1, 0xFF00FF00, 0, 0}};
    dev_->SetRenderState(RenderState::CullMode, cull::CW);
    dev_->DrawPrimitiveUP(PrimitiveType::TriangleList, 1, cw, sizeof cw[0]);
    dev_->SetRenderState(RenderState::CullMode, cull::CCW);
    for (ScreenVertex& v : cw) v.y += 14;
    dev_->DrawPrimitiveUP(PrimitiveType::TriangleList, 1, cw, sizeof cw[0]);
    // Transformed vertices fill the viewport: the bottom-left quarter.
    Viewport vp{0, kH / 2, kW / 2, kH / 2, 0.0f, 1.0f};
    dev_->SetViewport(&vp);
    struct V {
        float x, y, z;
        uint32_t c;
    };
    const V full[6] = {{-1, -1, 0.5f, 0xFFFFFF00}, {-1, 1, 0.5f, 0xFFFFFF00},
                       {1, -1, 0.5f, 0xFFFFFF00},  {1, 1, 0.5f, 0xFFFFFF00},
                       {1, -1, 0.5f, 0xFFFFFF00},  {-1, 1, 0.5f, 0xFFFFFF00}};
    dev_->SetTextureStageState(0, StageState::ColorOp, top::SelectArg1);
    dev_->SetTextureStageState(0, StageState::ColorArg1, ta::Diffuse);
    dev_->SetVertexShader(fvf::Xyz | fvf::Diffuse);
    dev_->SetRenderState(RenderState::CullMode, cull::None);
    ASSERT_EQ(dev_->DrawPrimitiveUP(PrimitiveType::TriangleList, 2, full, sizeof full[0]), kOk);
    dev_->EndScene();

    // Read back before Present (as screenshots are): top row first.
    auto px = BackBuffer();
    EXPECT_PIXEL(At(px, 2, 2), 0xFFFFFFFF);
    EXPECT_PIXEL(At(px, 40, 4), 0xFFFF0000);
    EXPECT_PIXEL(At(px, 52, 22), 0xFF336699);  // culled
    EXPECT_PIXEL(At(px, 52, 36), 0xFF00FF00);  // kept
    EXPECT_PIXEL(At(px, 4, kH - 4), 0xFFFFFF00);
    EXPECT_PIXEL(At(px, kW / 2 + 4, kH - 4), 0xFF336699);
    EXPECT_PIXEL(At(px, kW - 2, 2), 0xFF336699);

    // The window shows the same picture, the right way up.
    ASSERT_EQ(dev_->Present(nullptr, nullptr, nullptr, nullptr), kOk);
    EXPECT_PIXEL(windowPixel(2, 2), 0xFFFFFFFF);
    EXPECT_PIXEL(windowPixel(40, 4), 0xFFFF0000);
    EXPECT_PIXEL(windowPixel(4, kH - 4), 0xFFFFFF00);

    // Pixels written by the CPU reach the window at their place.
    Surface* bb = nullptr;
    ASSERT_EQ(dev_->GetBackBuffer(0, kBackBufferMono, &bb), kOk);
    LockedRect lr;
    Rect corner{kW - 4, kH - 4, kW, kH};
    ASSERT_EQ(bb->LockRect(&lr, &corner, 0), kOk);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            *reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(lr.bits) + y * lr.pitch + x * 4) =
                0xFF0000FF;
    ASSERT_EQ(bb->UnlockRect(), kOk);
    bb->Release();
    ASSERT_EQ(dev_->Present(nullptr, nullptr, nullptr, nullptr), kOk);
    EXPECT_PIXEL(windowPixel(kW - 2, kH - 2), 0xFF0000FF);
    EXPECT_PIXEL(windowPixel(kW - 6, kH - 2), 0xFF336699);

    // A window of another size gets the off-screen back buffer from the next frame on.
    SDL_SetWindowSize(win, kW * 2, kH * 2);
    ASSERT_EQ(dev_->Present(nullptr, nullptr, nullptr, nullptr), kOk);
    EngineStates();
    vp = Viewport{0, 0, kW, kH, 0.0f, 1.0f};
    dev_->SetViewport(&vp);
    dev_->SetTexture(0, nullptr);
    dev_->Clear(0, nullptr, clear::Target, 0xFF000000, 1.0f, 0);
    dev_->BeginScene();
    DrawQuad(0, 0, 8, 8, 0xFF00FF00);
    dev_->EndScene();
    px = BackBuffer();
    EXPECT_PIXEL(At(px, 2, 2), 0xFF00FF00);
    EXPECT_PIXEL(At(px, 20, 20), 0xFF000000);

    std::swap(dev, dev_);
    dev->Release();
    SDL_DestroyWindow(win);
}

TEST_F(GlDeviceTest, PresentationIntervalSetsTheSwapInterval) {
    SDL_Window* win = SDL_CreateWindow("t", 0, 0, kW, kH, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    ASSERT_NE(win, nullptr);
    for (uint32_t interval :
         {present::IntervalDefault, present::IntervalOne, present::IntervalImmediate}) {
        SCOPED_TRACE(interval);
        PresentParameters pp;
        pp.backBufferWidth = kW;
        pp.backBufferHeight = kH;
        pp.backBufferFormat = Format::X8R8G8B8;
        pp.swapEffect = swap::Discard;
        pp.deviceWindow = win;
        pp.fullScreenPresentationInterval = interval;
        Device* dev = nullptr;
        ASSERT_EQ(d3d_->CreateDevice(0, DeviceType::Hal, win, create::HardwareVertexProcessing, &pp,
                                     &dev),
                  kOk);
        if (interval == present::IntervalImmediate)
            EXPECT_EQ(SDL_GL_GetSwapInterval(), 0);
        else  // where the driver takes an interval at all
            EXPECT_TRUE(SDL_GL_GetSwapInterval() != 0 || SDL_GL_SetSwapInterval(1) != 0);
        // The offscreen driver shows nothing, so nothing waits for a display.
        EXPECT_FALSE(dev->PresentWaitsForDisplay());
        dev->Release();
    }
    SDL_DestroyWindow(win);
}
