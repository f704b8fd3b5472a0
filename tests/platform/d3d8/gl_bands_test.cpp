// A large picture laid texel for pixel and blended is drawn in bands: its rows at the top and at
// the bottom whose texels are all opaque without blending, the rest blended. The picture is the
// one drawn whole, upright or mirrored; pictures that do not qualify are drawn whole.
#include "gl_test_fixture.h"
#include "platform/switches.h"

namespace {

// The second draw of each case: how the picture is laid.
struct Laid {
    const char* what;
    float x0, y0, x1, y1;  // pixels
    float u0, v0, u1, v1;  // texture coordinates at the corners
    uint32_t color;        // diffuse
    int topClear;          // rows at the top made transparent
    uint32_t draws;        // the driver's draws, in bands
};

class GlBandsTest : public GlDeviceTest {
protected:
    static constexpr uint32_t kSide = 256;

    void TearDown() override {
        if (picture_) picture_->Release();
        picture_ = nullptr;
        GlDeviceTest::TearDown();
        unsetenv(platform::switches::name::kGlBands);
    }

    void Restart(bool bands, int topClear) {
        if (picture_) picture_->Release();
        picture_ = nullptr;
        if (dev_) dev_->Release();
        setenv(platform::switches::name::kGlBands, bands ? "1" : "0", 1);
        dev_ = MakeDevice(nullptr);
        ASSERT_NE(dev_, nullptr);
        // Opaque but for rows 100-155 (translucent) and the first `topClear` rows (clear);
        // every texel its own colour.
        std::vector<uint32_t> texels(kSide * kSide);
        for (uint32_t y = 0; y < kSide; ++y)
            for (uint32_t x = 0; x < kSide; ++x) {
                const uint32_t alpha = int(y) < topClear       ? 0u
                                       : (y >= 100 && y < 156) ? 0x80u
                                                               : 0xFFu;
                texels[y * kSide + x] = alpha << 24 | x << 16 | y << 8 | ((x * 7 + y) & 255);
            }
        picture_ = MakeTexture(kSide, kSide, Format::A8R8G8B8, texels);
    }

    // The picture drawn into a render target (with alpha) over a clear; the target's pixels and
    // the driver's draws.
    std::vector<uint32_t> Scene(const Laid& l, uint32_t* draws) {
        Texture* target = nullptr;
        EXPECT_EQ(dev_->CreateTexture(kSide, kSide, 1, usage::RenderTarget, Format::A8R8G8B8,
                                      Pool::Default, &target),
                  kOk);
        if (!target) return {};
        Surface *old = nullptr, *into = nullptr;
        dev_->GetRenderTarget(&old);
        target->GetSurfaceLevel(0, &into);
        dev_->SetRenderTarget(into, nullptr);
        EngineStates();
        dev_->SetTextureStageState(0, StageState::MinFilter, texf::Linear);
        dev_->SetTextureStageState(0, StageState::MagFilter, texf::Linear);
        dev_->Clear(0, nullptr, clear::Target, 0xFF204060, 1.0f, 0);
        dev_->BeginScene();
        dev_->SetTexture(0, picture_);
        const uint32_t before = dev_->GetSubmittedDraws();
        DrawQuad(l.x0, l.y0, l.x1, l.y1, l.color, l.u0, l.v0, l.u1, l.v1);
        dev_->EndScene();
        std::vector<uint32_t> px = d3d8test::ReadPixels(into);
        *draws = dev_->GetSubmittedDraws() - before;
        dev_->SetRenderTarget(old, nullptr);
        dev_->SetTexture(0, nullptr);
        into->Release();
        old->Release();
        target->Release();
        return px;
    }

    Texture* picture_ = nullptr;
};

TEST_F(GlBandsTest, OpaqueRowsGoWithoutBlendingAndThePictureStaysTheSame) {
    const float S = kSide;
    const Laid cases[] = {
        {"texel for pixel", 0, 0, S, S, 0, 0, 1, 1, 0xFFFFFFFFu, 0, 3},
        {"upside down and mirrored", 0, 0, S, S, 1, 1, 0, 0, 0xFFFFFFFFu, 0, 3},
        {"tinted", 0, 0, S, S, 0, 0, 1, 1, 0xFF80C0FFu, 0, 3},
        {"the top rows clear", 0, 0, S, S, 0, 0, 1, 1, 0xFFFFFFFFu, 1, 2},
        {"a part of it", 0, 0, S, 120, 0, 0, 1, 120 / S, 0xFFFFFFFFu, 0, 2},
        {"the opaque rows too few", 0, 40, S, 110, 0, 40 / S, 1, 110 / S, 0xFFFFFFFFu, 0, 1},
        {"stretched", 0, 0, S, S - 1, 0, 0, 1, 1, 0xFFFFFFFFu, 0, 1},
        {"translucent", 0, 0, S, S, 0, 0, 1, 1, 0xC0FFFFFFu, 0, 1},
        {"opaque throughout", 0, 0, S, 90, 0, 0, 1, 90 / S, 0xFFFFFFFFu, 0, 1},
    };
    for (const Laid& l : cases) {
        SCOPED_TRACE(l.what);
        uint32_t whole = 0, banded = 0;
        Restart(false, l.topClear);
        const std::vector<uint32_t> reference = Scene(l, &whole);
        Restart(true, l.topClear);
        const std::vector<uint32_t> picture = Scene(l, &banded);
        ASSERT_EQ(reference.size(), size_t(kSide) * kSide);
        EXPECT_EQ(whole, 1u);
        EXPECT_EQ(banded, l.draws);
        size_t differing = 0;
        for (size_t i = 0; i < picture.size() && i < reference.size(); ++i)
            differing += picture[i] != reference[i];
        EXPECT_EQ(differing, 0u);
        // The picture is there: a texel of its last row (or, mirrored, its first).
        EXPECT_NE(At(reference, 5, uint32_t(l.y1) - 1, kSide), 0xFF204060u);
    }
}

}  // namespace
