// The OpenGL device, rendering headless into its off-screen back buffer.
#include "gl_test_fixture.h"
#include "platform/switches.h"

namespace {

// Two clears check that the viewport limits a clear even when no rectangles are passed. The first
// runs under the fixture's full viewport and sets the background, so a pixel that keeps 0xFF102030
// proves the second clear stayed out of it.
TEST_F(GlDeviceTest, ClearFillsTheTargetWithinTheViewport) {
    ASSERT_EQ(dev_->Clear(0, nullptr, clear::Target, 0xFF102030, 1.0f, 0), kOk);
    // Origin (8, 4) and size 16 x 8 give columns 8 to 23 and rows 4 to 11, because the right edge
    // 8 + 16 = 24 and the bottom edge 4 + 8 = 12 are exclusive. The probes below sit on both sides
    // of those edges.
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

// Pixel coverage must be exact to one pixel, and row 0 must be the top row. With a 48-row back
// buffer, a vertical flip would move rows 4 to 11 to rows 36 to 43, and the probe at (8, 4) would
// read black.
TEST_F(GlDeviceTest, PretransformedQuadCoversExactlyItsPixelsTopRowFirst) {
    dev_->Clear(0, nullptr, clear::Target, 0xFF000000, 1.0f, 0);
    EngineStates();
    ASSERT_EQ(dev_->BeginScene(), kOk);
    // The right and bottom arguments are exclusive: 24 and 12 make (23, 11) the last covered
    // pixel. A half-pixel error in the vertex positions would show up in the neighbours probed
    // below.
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
    // Point sampling keeps each probe to one texel. Pixel 2 has its centre at 2.5 / 16 * 2 = 0.31
    // texels, left of the texel centre at 0.5, so linear filtering with wrapping would mix in the
    // opposite column.
    dev_->SetTextureStageState(0, StageState::MinFilter, texf::Point);
    dev_->SetTextureStageState(0, StageState::MagFilter, texf::Point);
    dev_->SetTexture(0, t);
    ASSERT_EQ(dev_->BeginScene(), kOk);
    // The 2 x 2 texture is stretched over 16 x 16 pixels, so each texel fills an 8 x 8 block. The
    // mid-grey diffuse scales a full channel to 0xFF * 0x80 / 255 = 0x80, which shows that the
    // states left by EngineStates multiply texture and diffuse.
    DrawQuad(0, 0, 16, 16, 0xFF808080);
    dev_->EndScene();
    auto px = BackBuffer();
    EXPECT_PIXEL(At(px, 2, 2), 0xFF800000);
    EXPECT_PIXEL(At(px, 13, 2), 0xFF008000);
    EXPECT_PIXEL(At(px, 2, 13), 0xFF000080);
    EXPECT_PIXEL(At(px, 13, 13), 0xFF808080);
    t->Release();
}

// One blend equation: the target is cleared to background, a quad of the given colour is drawn
// over it, and the result is compared with expected. The alpha in color feeds the SrcAlpha
// factors.
struct BlendCase {
    uint32_t src, dst, op;
    uint32_t background, color, expected;
};

TEST_F(GlDeviceTest, BlendFactorsAndOperations) {
    // Worked examples: in the first row, red is 0xFF * 0x80 / 255 = 0x80 and blue is 0xFF * 0x7F /
    // 255 = 0x7F. The second row adds the whole background, 0x40 + 0x80 = 0xC0. InvDestColor on
    // red gives 0xFF - 0x40 = 0xBF. RevSubtract takes the source from the destination, so red is
    // 0x80 - 0x20 = 0x60; the plain order would go negative and clamp to 0.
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
    // With the alpha test off, no quad can be dropped because of its alpha, so the pixel depends
    // on blending alone.
    dev_->SetRenderState(RenderState::AlphaTestEnable, 0);
    // Colour and alpha both come straight from the diffuse, so the source value entering the blend
    // is exactly c.color, whatever texture stage 0 holds.
    dev_->SetTextureStageState(0, StageState::ColorOp, top::SelectArg1);
    dev_->SetTextureStageState(0, StageState::ColorArg1, ta::Diffuse);
    dev_->SetTextureStageState(0, StageState::AlphaOp, top::SelectArg1);
    dev_->SetTextureStageState(0, StageState::AlphaArg1, ta::Diffuse);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "src " << c.src << " dst " << c.dst << " op " << c.op);
        // Each case needs a fresh destination, or it would blend with the result of the case
        // before. The last case clears with alpha 0 on purpose: if that alpha were stored and read
        // back, the factors would be 0 and 1 and the pixel would stay blue instead of turning red.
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

// Covers two comparison functions in one scene: first the one left by EngineStates, which passes
// alpha above 2, then Equal. Each quad is white on black, so a pixel shows directly whether its
// fragment passed.
TEST_F(GlDeviceTest, AlphaTestComparesTheAlphaByteWithTheReference) {
    EngineStates();
    dev_->SetTextureStageState(0, StageState::ColorOp, top::SelectArg1);
    dev_->SetTextureStageState(0, StageState::ColorArg1, ta::Diffuse);
    dev_->SetTextureStageState(0, StageState::AlphaOp, top::SelectArg1);
    dev_->SetTextureStageState(0, StageState::AlphaArg1, ta::Diffuse);
    // Blending has to be off here. White with alpha 3 blended over black would come out at about 3
    // of 255, and a quad that passed the test would look almost like a discarded one.
    dev_->SetRenderState(RenderState::AlphaBlendEnable, 0);
    dev_->Clear(0, nullptr, clear::Target, 0xFF000000, 1.0f, 0);
    dev_->BeginScene();
    DrawQuad(0, 0, 8, 8, 0x02FFFFFF);   // alpha 2: not greater than 2, discarded
    DrawQuad(8, 0, 16, 8, 0x03FFFFFF);  // alpha 3: drawn
    // The states change between draws of the same scene, so they must affect only the quads that
    // follow. With reference 0x40, alpha 0x40 is drawn and 0x41 is discarded, which also shows
    // that the comparison is exact to one step of the byte.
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

// One setting of the stage 0 colour operation and its two arguments, with the pixel it must give.
// The name only labels a failure.
struct StageCase {
    const char* name;
    uint32_t colorOp, arg1, arg2;
    uint32_t expected;
};

// Worked values: modulate gives red 0x20 * 0x40 / 255 = 8, and the other channels also come to 8.
// Add gives 0x20 + 0x40 = 0x60 for red and 0x80 + 0x10 = 0x90 for blue. The complement of red 0x40
// is 0xFF - 0x40 = 0xBF. In the saturating case blue is 0x80 + 0xFF, which must clamp to 0xFF and
// not wrap to 0x7F.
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
    // With a single texel, each pixel samples the same colour whatever the coordinates or filter,
    // so only the stage operation can change the result.
    Texture* t = MakeTexture(1, 1, Format::A8R8G8B8, {0xFF204080});
    EngineStates();
    dev_->SetRenderState(RenderState::AlphaBlendEnable, 0);
    dev_->SetRenderState(RenderState::TextureFactor, 0xFF0000FF);
    dev_->SetTexture(0, t);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Operation and both arguments are written for each case, even where the operation ignores
        // one of them, so nothing carries over from the row before.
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

// Disabling stage 0 ends the texture stages before the first one, so the bound texture must have
// no effect. Red diffuse and green texel tell the outcomes apart: multiplying them would give
// black, and sampling alone would give green.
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

// An empty stage must act as a white texel, so that multiplying leaves the diffuse unchanged.
// OpenGL without a complete texture typically samples black, which would make the quad vanish into
// the clear colour.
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
    // The operation computes arg1 * alpha + arg2 * (1 - alpha), with the alpha of the previous
    // stage's result. Argument order matters: swapping the two would give 0xBF blue-for-red, that
    // is 0xFFBF0040 in place of the expected value.
    dev_->SetTextureStageState(1, StageState::ColorOp, top::BlendCurrentAlpha);
    dev_->SetTextureStageState(1, StageState::ColorArg1, ta::Current);
    dev_->SetTextureStageState(1, StageState::ColorArg2, ta::Texture);
    // The alpha leaving stage 1 comes from texture B, while the colour operation of the same stage
    // must still use the incoming 0x40. Reading B's alpha 0xFF too early would give pure red.
    dev_->SetTextureStageState(1, StageState::AlphaOp, top::SelectArg1);
    dev_->SetTextureStageState(1, StageState::AlphaArg1, ta::Texture);
    // The vertices carry a coordinate pair for each of the two stages, so the vertex format must
    // change along with the layout before the draw.
    dev_->SetVertexShader(d3d8test::kTwoUvFvf);
    // Pretransformed vertices in Direct3D 8 put pixel centres at whole coordinates. Edges at -0.5
    // and 7.5 therefore enclose pixels 0 to 7 completely.
    const float l = -0.5f, r = 7.5f;
    d3d8test::TwoUvVertex v[4] = {{l, l, 0, 1, 0xFFFFFFFF, 0, 0, 0, 0},
                                  {r, l, 0, 1, 0xFFFFFFFF, 1, 0, 1, 0},
                                  {l, r, 0, 1, 0xFFFFFFFF, 0, 1, 0, 1},
                                  {r, r, 0, 1, 0xFFFFFFFF, 1, 1, 1, 1}};
    // Both triangles share the edge between vertices 1 and 2 and run clockwise on screen, so they
    // are treated alike by culling.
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

// The unused bits of a format must not reach the alpha. The states from EngineStates discard
// fragments with an alpha of 2 or less, so an alpha of 0 taken from the X8R8G8B8 padding byte
// would leave the pixel black.
TEST_F(GlDeviceTest, FormatsWithoutAlphaSampleOpaque) {
    const Format formats[] = {Format::X8R8G8B8, Format::R5G6B5, Format::X1R5G5B5, Format::L8};
    for (Format f : formats) {
        SCOPED_TRACE(FormatName(f));
        Texture* t = nullptr;
        ASSERT_EQ(dev_->CreateTexture(1, 1, 1, 0, f, Pool::Managed, &t), kOk);
        LockedRect lr;
        ASSERT_EQ(t->LockRect(0, &lr, nullptr, 0), kOk);
        // Filling the one texel with 0xFF sets each channel to its maximum, which must expand to
        // full white from 5, 6 or 8 bits alike.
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

// The alpha is seen through blending: white weighted by 0x80 / 255 over a black clear gives 0x80
// in each channel. Ignoring the texture's alpha would give white, and using its colour would give
// black, since an alpha-only format holds none.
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

// Two texels cover eight pixels. Pixel 3 has its centre at 3.5 / 8 * 2 = 0.875 texels: point
// sampling takes texel 0, black, while linear weights texel 1 by 0.875 - 0.5 = 0.375, about 96 of
// 255. The wide limits of 64 and 192 allow for differences in filter precision.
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
        // The texture is grey, so the lowest byte stands for all three colour channels.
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
    // The fields must follow the order of the Xyz and Diffuse vertex format with no gaps, since
    // the draw passes sizeof v[0] as the stride.
    struct V {
        float x, y, z;
        uint32_t c;
    };
    // Identity transforms: clip space is the viewport; this quad is its top-left quarter.
    const V v[6] = {{-1, 0, 0.5f, 0xFFFFFF00}, {-1, 1, 0.5f, 0xFFFFFF00},
                    {0, 0, 0.5f, 0xFFFFFF00},  {0, 1, 0.5f, 0xFFFFFF00},
                    {0, 0, 0.5f, 0xFFFFFF00},  {-1, 1, 0.5f, 0xFFFFFF00}};
    EngineStates();
    // These vertices have no texture coordinates, so the colour is taken from the diffuse alone.
    dev_->SetTextureStageState(0, StageState::ColorOp, top::SelectArg1);
    dev_->SetTextureStageState(0, StageState::ColorArg1, ta::Diffuse);
    dev_->SetVertexShader(fvf::Xyz | fvf::Diffuse);
    dev_->Clear(0, nullptr, clear::Target, 0xFF000000, 1.0f, 0);
    dev_->BeginScene();
    ASSERT_EQ(dev_->DrawPrimitiveUP(PrimitiveType::TriangleList, 2, v, sizeof v[0]), kOk);
    dev_->EndScene();
    auto px = BackBuffer();
    // The first two probes are near opposite corners of the top-left quarter. The last one, at the
    // bottom left, would turn yellow if clip-space y were drawn pointing down.
    EXPECT_PIXEL(At(px, 2, 2), 0xFFFFFF00);
    EXPECT_PIXEL(At(px, kW / 2 - 2, kH / 2 - 2), 0xFFFFFF00);
    EXPECT_PIXEL(At(px, kW / 2 + 2, kH / 2 + 2), 0xFF000000);
    EXPECT_PIXEL(At(px, 2, kH - 2), 0xFF000000);
}

// The mode names the winding that is removed, so a clockwise triangle disappears under CW and
// stays under CCW. A y flip on the way to OpenGL reverses the winding it sees; without a matching
// change of front face, the last two cases would swap results.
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
        // Comparing two booleans lets one check serve both outcomes. Pixel (2, 2) lies well inside
        // the triangle, away from its diagonal.
        EXPECT_EQ(At(BackBuffer(), 2, 2) == 0xFFFFFFFF, c.drawn);
    }
}

// The base vertex is added to each index: with base 4, indices 0 to 5 reach vertices 4 to 9, the
// last six of the ten in the buffer. The same draw is then repeated with values that overrun each
// buffer.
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
    // A discarding lock promises nothing about the old contents, so the four vertices before the
    // quad are zeroed. Reading from vertex 0 by mistake would then not draw the expected quad.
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
    // In Direct3D 8 the base vertex belongs to the index binding and not to the draw call, so
    // changing it means calling SetIndices again.
    dev_->SetIndices(ib, 4);
    EXPECT_EQ(dev_->DrawIndexedPrimitive(PrimitiveType::TriangleList, 0, 6, 0, 2), kOk);
    // Indices that leave the buffer are refused, never read.
    dev_->SetIndices(ib, 5);
    // Base 5 plus the highest index 5 gives vertex 10, one past the last valid vertex 9.
    EXPECT_EQ(dev_->DrawIndexedPrimitive(PrimitiveType::TriangleList, 0, 6, 0, 2), kInvalidCall);
    dev_->SetIndices(ib, 0);
    // Three triangles need nine indices, but the buffer holds six. The base is back at 0 so that
    // only the index count is at fault.
    EXPECT_EQ(dev_->DrawIndexedPrimitive(PrimitiveType::TriangleList, 0, 6, 0, 3), kInvalidCall);
    dev_->EndScene();
    // The quad drawn before the two refused calls must survive them unchanged.
    EXPECT_PIXEL(At(BackBuffer(), 8, 8), 0xFF00FFFF);
    EXPECT_PIXEL(At(BackBuffer(), 2, 2), 0xFF000000);
    dev_->SetStreamSource(0, nullptr, 0);
    vb->Release();
    ib->Release();
}

// Walks the scene state in order: closed, where draws and EndScene are refused, then open, where a
// second BeginScene and Present are refused. The final EndScene must succeed, which proves that
// none of the refused calls closed the scene.
TEST_F(GlDeviceTest, DrawsOutsideASceneAreRefused) {
    EngineStates();
    ScreenVertex v[6];
    Quad(0, 0, 4, 4, 0xFFFFFFFF, v);
    EXPECT_EQ(dev_->DrawPrimitiveUP(PrimitiveType::TriangleList, 2, v, sizeof v[0]), kInvalidCall);
    EXPECT_EQ(dev_->EndScene(), kInvalidCall);
    ASSERT_EQ(dev_->BeginScene(), kOk);
    EXPECT_EQ(dev_->BeginScene(), kInvalidCall);
    // Twenty bytes have room for the four position floats and the colour but not for the texture
    // coordinates, so this stride is too small for the vertex format.
    EXPECT_EQ(dev_->DrawPrimitiveUP(PrimitiveType::TriangleList, 2, v, 20),
              kInvalidCall);  // stride
    EXPECT_EQ(dev_->Present(nullptr, nullptr, nullptr, nullptr), kInvalidCall);
    EXPECT_EQ(dev_->EndScene(), kOk);
}

// Follows one image through the whole chain: drawn into a render target, shown on the back buffer,
// copied to system memory, uploaded to a second target and shown again. Left half red and right
// half blue make a lost or misplaced copy visible at each stop.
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
    // While the render-to-surface scene is open, clears and draws must land in its surface. The
    // frame's black clear is checked later at (40, 2).
    dev_->Clear(0, nullptr, clear::Target, 0xFF0000FF, 1.0f, 0);
    DrawQuad(0, 0, 16, 32, 0xFFFF0000);  // left half red, in the target's own pixels
    // Ending the inner scene must restore the previous target and viewport but leave the device's
    // own scene open, since the draw below still depends on it.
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
    // A null rectangle list with count 0 copies the whole surface.
    ASSERT_EQ(dev_->CopyRects(surf, nullptr, 0, sysSurf, nullptr), kOk);
    auto copied = d3d8test::ReadPixels(sysSurf);
    // Pixels are stored row by row, so 5 * 32 + 3 is column 3 of row 5, in the red half, and
    // column 30 of the same row is in the blue half.
    EXPECT_PIXEL(copied.at(5 * 32 + 3), 0xFFFF0000);
    EXPECT_PIXEL(copied.at(5 * 32 + 30), 0xFF0000FF);
    Texture* rt2 = nullptr;
    ASSERT_EQ(
        dev_->CreateTexture(32, 32, 1, usage::RenderTarget, Format::A8R8G8B8, Pool::Default, &rt2),
        kOk);
    // The upload goes from the system memory texture to the one in the default pool. Comparing the
    // complete images afterwards also catches swapped channels or flipped rows.
    ASSERT_EQ(dev_->UpdateTexture(sys, rt2), kOk);
    Surface* surf2 = nullptr;
    rt2->GetSurfaceLevel(0, &surf2);
    auto restored = d3d8test::ReadPixels(surf2);
    EXPECT_EQ(restored, copied);
    dev_->BeginScene();
    dev_->SetTexture(0, rt2);
    // Drawn to the right of the first copy, with its left edge at 32, so back buffer column 35
    // shows texel column 3 and column 62 shows texel column 30.
    DrawQuad(32, 0, 64, 32, 0xFFFFFFFF);
    dev_->EndScene();
    px = BackBuffer();
    EXPECT_PIXEL(At(px, 35, 5), 0xFFFF0000);
    EXPECT_PIXEL(At(px, 62, 5), 0xFF0000FF);

    // Creation and GetSurfaceLevel each hand out a reference that has to be given back. A
    // default-pool resource left alive would also make a later Reset fail.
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
    // The fields are left, top, right and bottom with exclusive ends, so this locks the 2 x 2
    // block that starts at (1, 2).
    Rect r{1, 2, 3, 4};
    ASSERT_EQ(t->LockRect(0, &lr, &r, 0), kOk);
    // The pitch is that of the whole level, 4 texels * 4 bytes = 16, and not the 8 bytes of the
    // locked block. The returned pointer already stands at the block's corner, so four texels
    // further on is the same column one row down.
    EXPECT_EQ(lr.pitch, 16);
    static_cast<uint32_t*>(lr.bits)[0] = 0xFF00FF00;           // pixel (1, 2)
    static_cast<uint32_t*>(lr.bits)[4 + 1] = 0xFFFF00FF;       // pixel (2, 3)
    EXPECT_EQ(t->LockRect(0, &lr, nullptr, 0), kInvalidCall);  // already locked
    ASSERT_EQ(t->UnlockRect(0), kOk);
    // Locks and unlocks must pair up: a second lock of a locked level fails, and so does an unlock
    // with no lock open.
    EXPECT_EQ(t->UnlockRect(0), kInvalidCall);
    // The right edge 5 exceeds the width of 4. Such a rectangle is refused as a whole and not cut
    // down to fit.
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

// The first draw must keep the old texels even though the texture changes before the scene ends. A
// device that delays draws or uploads has to settle the pending ones first, or both rows would
// show the new cell.
TEST_F(GlDeviceTest, TextureChangedBetweenDrawsShowsOldThenNewTexels) {
    // The font atlas pattern: draw, write a new glyph cell, draw again within one frame.
    Texture* t = MakeTexture(2, 1, Format::A4R4G4B4, {0xFFFF0000, 0xFF00FF00});
    EngineStates();
    dev_->SetTexture(0, t);
    dev_->Clear(0, nullptr, clear::Target, 0xFF000000, 1.0f, 0);
    dev_->BeginScene();
    DrawQuad(0, 0, 2, 1, 0xFFFFFFFF);
    LockedRect lr;
    // Only texel 1 is locked. Texel 0 must come through the partial update unchanged, which the
    // probe at (0, 1) checks.
    Rect cell{1, 0, 2, 1};
    ASSERT_EQ(t->LockRect(0, &lr, &cell, 0), kOk);
    *static_cast<uint16_t*>(lr.bits) = 0xF00F;  // opaque blue
    t->UnlockRect(0);
    // The second draw goes to row 1, so old and new texels can be read side by side from one back
    // buffer.
    DrawQuad(0, 1, 2, 2, 0xFFFFFFFF);
    dev_->EndScene();
    auto px = BackBuffer();
    EXPECT_PIXEL(At(px, 0, 0), 0xFFFF0000);
    EXPECT_PIXEL(At(px, 1, 0), 0xFF00FF00);
    EXPECT_PIXEL(At(px, 0, 1), 0xFFFF0000);
    EXPECT_PIXEL(At(px, 1, 1), 0xFF0000FF);
    EXPECT_EQ(t->AddDirtyRect(&cell), kOk);
    // The right edge 3 lies beyond the width of 2, so marking this area dirty is refused just as a
    // lock would be.
    Rect outside{1, 0, 3, 1};
    EXPECT_EQ(t->AddDirtyRect(&outside), kInvalidCall);
    t->Release();
}

// Writes the back buffer as two bitmap files, one full size and one reduced to half, then reads
// both back through the image loader. Size, format and orientation are thus checked across the
// whole save and load path.
TEST_F(GlDeviceTest, ScreenshotsFullAndHalfSizeFromTheBackBuffer) {
    EngineStates();
    dev_->SetTexture(0, nullptr);
    dev_->Clear(0, nullptr, clear::Target, 0xFF000080, 1.0f, 0);
    dev_->BeginScene();
    DrawQuad(0, 0, 32, 24, 0xFFFFFFFF);  // top-left quarter white
    dev_->EndScene();
    Surface* bb = nullptr;
    ASSERT_EQ(dev_->GetBackBuffer(0, kBackBufferMono, &bb), kOk);
    // An unset or empty TMPDIR falls back to /tmp. The process id in the file names keeps test
    // processes running at the same time from overwriting each other's files.
    const std::string dir =
        std::getenv("TMPDIR") && *std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp";
    const std::string full = dir + "/vt_d3d8_shot_" + std::to_string(getpid()) + ".bmp";
    const std::string half = dir + "/vt_d3d8_half_" + std::to_string(getpid()) + ".bmp";
    ASSERT_EQ(SaveSurfaceToFile(full, ImageFileFormat::Bmp, bb, nullptr, nullptr), kOk);
    Surface* small = nullptr;
    ASSERT_EQ(dev_->CreateImageSurface(kW / 2, kH / 2, Format::X8R8G8B8, &small), kOk);
    // The box filter averages 2 x 2 pixels into one. The white area ends at the even coordinates
    // 32 and 24, so no block straddles its edge and the colours stay pure in the half-size image.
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
        // The file is deleted once its bytes are in memory, so a failed check further down leaves
        // nothing of this case behind.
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
        // Bitmaps normally store the bottom row first, so a missed flip would move the white
        // quarter to the bottom and make (1, 1) blue.
        EXPECT_PIXEL(px.at(1 * c.w + 1), 0xFFFFFFFF);  // top-left stays on top
        EXPECT_PIXEL(px.at((c.h - 2) * c.w + (c.w - 2)), 0xFF000080);
    }
}

TEST_F(GlDeviceTest, A4R4G4B4AtlasHasExactPitch) {
    Texture* t = nullptr;
    // A level count of 0 would ask Direct3D for a full mipmap chain, 11 levels at this size, but
    // one level is expected here.
    ASSERT_EQ(dev_->CreateTexture(1024, 1024, 0, 0, Format::A4R4G4B4, Pool::Managed, &t), kOk);
    EXPECT_EQ(t->GetLevelCount(), 1u);
    LockedRect lr;
    ASSERT_EQ(t->LockRect(0, &lr, nullptr, 0), kOk);
    // The rows must be packed without padding: 1024 texels * 2 bytes = 2048.
    EXPECT_EQ(lr.pitch, 2048);
    t->UnlockRect(0);
    t->Release();
}

// Reset is refused for as long as the caller holds a default-pool resource or the back buffer.
// Once both are released it succeeds, changes the size and puts the states back, while the managed
// texture keeps its contents without being filled again.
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
    // The render target is the obstacle here. It is released before the next attempt, so each
    // refusal has a single cause.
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

    // Reset has discarded the earlier states, so they are set up again before drawing.
    EngineStates();
    dev_->SetTexture(0, managed);
    dev_->Clear(0, nullptr, clear::Target, 0xFF000000, 1.0f, 0);
    dev_->BeginScene();
    // This quad fills the bottom-right corner of the new 80 x 40 buffer. Its columns start at 70,
    // beyond the old width of 64, so a viewport or buffer still at the old size would lose it.
    DrawQuad(70, 30, 80, 40, 0xFFFFFFFF);
    dev_->EndScene();
    EXPECT_EQ(dev_->Present(nullptr, nullptr, nullptr, nullptr), kOk);
    uint32_t w = 0, h = 0;
    Surface* bb = nullptr;
    dev_->GetBackBuffer(0, kBackBufferMono, &bb);
    // The size is read from the surface itself, and the pixel index 35 * 80 + 75 uses the new
    // width as its row length.
    auto px = d3d8test::ReadPixels(bb, &w, &h);
    bb->Release();
    EXPECT_EQ(w, 80u);
    EXPECT_EQ(h, 40u);
    EXPECT_PIXEL(px.at(35 * 80 + 75), 0xFF00FF00);
    managed->Release();
}

// Plays a scripted device loss from start to recovery on a device of its own. The first Present
// works and the second loses the device; one check reports it lost and the next reports it ready
// for reset; two resets fail and the third succeeds, after which checks and Present work again.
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

// Two scripted faults act independently. The first call is refused for its flags and does not use
// up the single creation failure, so the second call, with an accepted flag, still fails and the
// third succeeds.
TEST_F(GlDeviceTest, FaultPlanFromTheEnvironmentRefusesCreation) {
    setenv(platform::switches::name::kD3D8Faults, "create_failures=1,reject_flags=0x40", 1);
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
    // The variable is removed before the assertion below, because a failing ASSERT leaves the test
    // at once and the faults would then reach later tests in the same process.
    unsetenv(platform::switches::name::kD3D8Faults);
    ASSERT_NE(dev, nullptr);
    dev->Release();
}

// Presenting scales the back buffer by 96 / 64 = 1.5 in both directions, so the white 32 x 24
// quarter covers the top-left 48 x 36 pixels of the window.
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
    // Framebuffer 0 is the window's own surface, so these reads see what Present delivered and not
    // the off-screen back buffer.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // OpenGL row 62 of 72 is row 9 from the top, inside the white 36. Row 10, read next, is row 61
    // from the top and shows the background; a missing flip would exchange the two.
    glReadPixels(10, 72 - 10, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    EXPECT_EQ(rgba[0], 255);
    EXPECT_EQ(rgba[2], 255);
    glReadPixels(10, 10, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    EXPECT_EQ(rgba[0], 0x33);
    EXPECT_EQ(rgba[2], 0x99);
    // Row 70 is the second from the top, but column 94 is right of the white area. The background
    // here shows that the image reaches the right edge of the larger window.
    glReadPixels(94, 70, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    EXPECT_EQ(rgba[0], 0x33);
    // The device goes first, since it is still tied to the window.
    dev->Release();
    SDL_DestroyWindow(win);

    // This window lacks the OpenGL flag, so no device can be set up on it: creation returns null
    // with an error code in r.
    SDL_Window* plain = SDL_CreateWindow("t", 0, 0, 32, 32, SDL_WINDOW_HIDDEN);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(MakeDevice(plain, &r), nullptr);
    EXPECT_EQ(r, kNotAvailable);
    SDL_DestroyWindow(plain);
}

// Asks the same question twice to show that the adapter description does not change between calls,
// then checks the capabilities and modes by lower limits where the host's hardware and display
// decide the actual values.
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
    // The two format queries differ only in the format asked about: compressed DXT5 textures are
    // offered, and packed 24-bit ones are turned down with kNotAvailable.
    EXPECT_EQ(d3d_->CheckDeviceFormat(0, DeviceType::Hal, Format::X8R8G8B8, 0,
                                      ResourceType::Texture, Format::DXT5),
              kOk);
    EXPECT_EQ(d3d_->CheckDeviceFormat(0, DeviceType::Hal, Format::X8R8G8B8, 0,
                                      ResourceType::Texture, Format::R8G8B8),
              kNotAvailable);
    // The version argument is checked at creation, and a value that is not accepted yields a null
    // pointer instead of an object.
    EXPECT_EQ(Direct3DCreate8(219), nullptr);
}

}  // namespace
