// The OpenGL device joins pre-transformed stream triangles drawn one after another in one state
// into one draw of the driver: fewer draws, the same picture, the drawing order kept, and a held
// draw never sees a change made after it (state, texels, target), with either way of writing
// the ring.
#include "gl_test_fixture.h"
#include "platform/switches.h"

namespace {

class GlJoinTest : public GlDeviceTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        setenv(platform::switches::name::kGlStream, GetParam(), 1);
        GlDeviceTest::SetUp();
    }
    void TearDown() override {
        GlDeviceTest::TearDown();
        unsetenv(platform::switches::name::kGlStream);
    }

    // One quad through the stream: four corners (hint::Quads) or six vertices (a plain list).
    void StreamQuad(float x0, float y0, float x1, float y1, uint32_t color, bool corners) {
        ScreenVertex six[6];
        Quad(x0, y0, x1, y1, color, six);
        const uint32_t n = corners ? 4 : 6;
        void* room = nullptr;
        ASSERT_EQ(dev_->LockStream(n, sizeof(ScreenVertex), &room), kOk);
        std::copy(six, six + n, static_cast<ScreenVertex*>(room));
        ASSERT_EQ(
            dev_->DrawStream(PrimitiveType::TriangleList, 2, n, nullptr,
                             hint::ColorKnown | hint::OneColor | (corners ? hint::Quads : 0u)),
            kOk);
    }

    // A scene of overlapping translucent quads on two textures, with changes of colour,
    // texture and blending between some of them; drawn through the stream (joinable) or as
    // user-memory draws (each its own). Returns the picture and the driver's draws.
    std::vector<uint32_t> Scene(bool stream, bool corners, uint32_t* draws) {
        Texture* a =
            MakeTexture(2, 2, Format::A8R8G8B8, {0xFFFF0000, 0x8000FF00, 0x400000FF, 0xFFFFFFFF});
        Texture* b = MakeTexture(1, 1, Format::A8R8G8B8, {0xC0FFFF00});
        EngineStates();
        dev_->SetTextureStageState(0, StageState::MinFilter, texf::Linear);
        dev_->SetTextureStageState(0, StageState::MagFilter, texf::Linear);
        dev_->Clear(0, nullptr, clear::Target, 0xFF101010, 1.0f, 0);
        dev_->BeginScene();
        const uint32_t before = dev_->GetSubmittedDraws();
        for (int q = 0; q < 24; ++q) {
            // Runs of four on one texture and colour, overlapping the run before.
            dev_->SetTexture(0, (q / 4) % 2 ? b : a);
            dev_->SetRenderState(RenderState::DestBlend,
                                 q / 4 == 3 ? blend::One : blend::InvSrcAlpha);
            const uint32_t color = q / 4 == 5 ? 0xFF80FF80u : 0xFFFFFFFFu;
            const float x = 2.3f + float(q % 6) * 9.1f, y = 1.7f + float(q / 6) * 10.4f;
            if (stream)
                StreamQuad(x, y, x + 13.5f, y + 12.2f, color, corners);
            else
                DrawQuad(x, y, x + 13.5f, y + 12.2f, color);
        }
        dev_->EndScene();
        std::vector<uint32_t> picture = BackBuffer();  // a read-back sends the held draw
        *draws = dev_->GetSubmittedDraws() - before;
        dev_->SetTexture(0, nullptr);
        a->Release();
        b->Release();
        return picture;
    }
};

INSTANTIATE_TEST_SUITE_P(Ways, GlJoinTest, ::testing::Values("persistent", "map"));

TEST_P(GlJoinTest, RunsOfOneStateJoinAndDrawTheSamePicture) {
    uint32_t separate = 0, joined = 0, listed = 0;
    const std::vector<uint32_t> reference = Scene(false, false, &separate);
    EXPECT_EQ(separate, 24u);
    // Quads and plain six-vertex lists join alike: one draw per run of four.
    EXPECT_EQ(Scene(true, true, &joined), reference);
    EXPECT_EQ(joined, 6u);
    EXPECT_EQ(Scene(true, false, &listed), reference);
    EXPECT_EQ(listed, 6u);
    EXPECT_NE(At(reference, 8, 6), 0xFF101010u);
}

// Quads of one texture with linear filtering, some laid texel for pixel (which alone draw with
// nearest sampling) and some stretched, as a nine-slice skin draws: they join in any order and
// draw the picture each draws alone.
TEST_P(GlJoinTest, QuadsLaidTexelForPixelJoinStretchedOnesWithTheSamePicture) {
    Texture* t =
        MakeTexture(4, 4, Format::A8R8G8B8,
                    {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF, 0xFF808080, 0xFF102030,
                     0xFFF0E0D0, 0xFF000000, 0x80FF8000, 0xFF00FFFF, 0xFFFF00FF, 0xFF204060,
                     0xFF406080, 0xFF6080A0, 0xFF80A0C0, 0xFFA0C0E0});
    // x0, x1 of each quad, 4 pixels high: 1:1, stretched, 1:1, 1:1, stretched.
    const float spans[][2] = {{0, 4}, {4, 13}, {13, 17}, {17, 21}, {21, 27}};
    auto scene = [&](bool stream, uint32_t* draws) {
        EngineStates();
        dev_->SetTextureStageState(0, StageState::MinFilter, texf::Linear);
        dev_->SetTextureStageState(0, StageState::MagFilter, texf::Linear);
        dev_->Clear(0, nullptr, clear::Target, 0xFF101010, 1.0f, 0);
        dev_->BeginScene();
        dev_->SetTexture(0, t);
        const uint32_t before = dev_->GetSubmittedDraws();
        for (int round = 0; round < 2; ++round) {  // a stretched quad first, then a 1:1 one
            for (int i = round; i < 5 + round; ++i) {
                const float* x = spans[i % 5];
                const float y = float(round) * 6.0f + (i >= 5 ? 12.0f : 0.0f);
                if (stream)
                    StreamQuad(x[0], y, x[1], y + 4.0f, 0xFFFFFFFF, true);
                else
                    DrawQuad(x[0], y, x[1], y + 4.0f, 0xFFFFFFFF);
            }
        }
        dev_->EndScene();
        std::vector<uint32_t> picture = BackBuffer();
        *draws = dev_->GetSubmittedDraws() - before;
        return picture;
    };
    uint32_t separate = 0, joined = 0;
    const std::vector<uint32_t> reference = scene(false, &separate);
    EXPECT_EQ(separate, 10u);
    EXPECT_EQ(scene(true, &joined), reference);
    EXPECT_EQ(joined, 1u);
    EXPECT_PIXEL(At(reference, 1, 0), 0xFF00FF00u);  // a texel as it is
    dev_->SetTexture(0, nullptr);
    t->Release();
}

TEST_P(GlJoinTest, AHeldDrawKeepsTheTexelsItWasDrawnWith) {
    Texture* t = MakeTexture(1, 1, Format::A8R8G8B8, {0xFFFF0000});
    EngineStates();
    dev_->SetRenderState(RenderState::AlphaBlendEnable, 0);
    dev_->Clear(0, nullptr, clear::Target, 0xFF000000, 1.0f, 0);
    dev_->BeginScene();
    dev_->SetTexture(0, t);
    StreamQuad(0, 0, 16, 16, 0xFFFFFFFF, true);  // held
    LockedRect lr;
    ASSERT_EQ(t->LockRect(0, &lr, nullptr, 0), kOk);
    *static_cast<uint32_t*>(lr.bits) = 0xFF0000FF;
    ASSERT_EQ(t->UnlockRect(0), kOk);
    StreamQuad(16, 0, 32, 16, 0xFFFFFFFF, true);
    dev_->EndScene();
    const std::vector<uint32_t> px = BackBuffer();
    EXPECT_PIXEL(At(px, 8, 8), 0xFFFF0000u);  // drawn before the write
    EXPECT_PIXEL(At(px, 24, 8), 0xFF0000FFu);
    dev_->SetTexture(0, nullptr);
    t->Release();
}

TEST_P(GlJoinTest, AHeldDrawLandsInTheTargetItWasDrawnInto) {
    Texture* target = nullptr;
    ASSERT_EQ(
        dev_->CreateTexture(8, 8, 1, usage::RenderTarget, Format::X8R8G8B8, Pool::Default, &target),
        kOk);
    EngineStates();
    dev_->SetTexture(0, nullptr);
    dev_->SetRenderState(RenderState::AlphaBlendEnable, 0);
    dev_->SetTextureStageState(0, StageState::ColorOp, top::SelectArg2);
    dev_->SetTextureStageState(0, StageState::AlphaOp, top::SelectArg2);
    dev_->Clear(0, nullptr, clear::Target, 0xFF000000, 1.0f, 0);
    Surface* old = nullptr;
    dev_->GetRenderTarget(&old);
    Surface* s = nullptr;
    target->GetSurfaceLevel(0, &s);
    dev_->BeginScene();
    StreamQuad(0, 0, 8, 8, 0xFF00FF00, true);  // held, for the back buffer
    dev_->SetRenderTarget(s, nullptr);
    dev_->Clear(0, nullptr, clear::Target, 0xFF000000, 1.0f, 0);
    StreamQuad(0, 0, 4, 4, 0xFFFF0000, true);
    dev_->SetRenderTarget(old, nullptr);
    dev_->EndScene();
    const auto inTarget = d3d8test::ReadPixels(s);
    EXPECT_PIXEL(inTarget.at(1 * 8 + 1), 0xFFFF0000u);
    EXPECT_PIXEL(inTarget.at(6 * 8 + 6), 0xFF000000u);  // the green quad went elsewhere
    const std::vector<uint32_t> px = BackBuffer();
    EXPECT_PIXEL(At(px, 6, 6), 0xFF00FF00u);
    EXPECT_PIXEL(At(px, 1, 1), 0xFF00FF00u);
    s->Release();
    old->Release();
    target->Release();
}

}  // namespace
