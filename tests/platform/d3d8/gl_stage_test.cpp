// The OpenGL device's generated fragment programs and its exact shortcuts.
#include "gl_test_fixture.h"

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
