// The water's triangles leave out quads wholly of ground, and a capture made for the draw that
// follows it fills only the texels that draw samples (recording fake device).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "scene/vfx/vfx_water.h"
#include "support/uikit_fixture.h"

using math::Vec2;
using vfx::VFXWater;

namespace {

constexpr int kQuads = 61 * 61;  // the 64 x 64 grid's drawn window: 62 x 62 vertices

class WaterCaptureTest : public uikittest::UikitTest {
protected:
    void SetUp() override {
        uikittest::UikitTest::SetUp();
        PutSolid("img/water.tga", 64, 64, 0xFF2EA59Au);
        ASSERT_TRUE(water_.Create(64, 64, "img/water.tga"));
    }
    int DrawnQuads() {
        water_.Render(Vec2(0, 0), 1.0f, 0.0f);
        return water_.GetDrawnIndexCount() / 6;
    }
    // The last viewport set since the calls were cleared: x, y, width, height.
    bool LastViewport(unsigned out[4]) const {
        const std::vector<std::string> set = CallsStartingWith("SetViewport(");
        return !set.empty() && std::sscanf(set.back().c_str(), "SetViewport(%u,%u,%u,%u)", &out[0],
                                           &out[1], &out[2], &out[3]) == 4;
    }
    // The texels the drawn vertices' coordinates reach: x0, y0, x1, y1.
    void SampledTexels(float out[4]) const {
        out[0] = out[1] = 1e9f;
        out[2] = out[3] = -1e9f;
        for (int i = 0; i < water_.GetDrawnVertexCount(); ++i) {
            const ScreenVertex& v = water_.GetVertices()[size_t(i)];
            out[0] = std::min(out[0], v.u * 1024.0f), out[2] = std::max(out[2], v.u * 1024.0f);
            out[1] = std::min(out[1], v.v * 1024.0f), out[3] = std::max(out[3], v.v * 1024.0f);
        }
    }
    VFXWater water_{Vec2(0, 0), Vec2(1.1f, 1.1f)};
};

TEST_F(WaterCaptureTest, QuadsWhollyOfGroundAreLeftOut) {
    const struct {
        int k0, r0, size;  // a square of ground cells
        int left_out;
    } cases[] = {
        {20, 20, 1, 0},      // a lone ground cell: its four quads have water corners
        {20, 20, 2, 1},      // 2 x 2 cells: the one quad between them
        {20, 20, 4, 9},      // 4 x 4: 3 x 3 quads
        {0, 0, 3, 1},        // at the grid's corner only the quad inside the window counts
        {62, 30, 2, 0},      // the last column is not drawn: no quad of the window is left out
        {1, 1, 62, kQuads},  // every drawn vertex ground: nothing drawn
    };
    for (const auto& c : cases) {
        water_.ClearGround();
        ASSERT_EQ(DrawnQuads(), kQuads);
        for (int r = c.r0; r < c.r0 + c.size; ++r)
            for (int k = c.k0; k < c.k0 + c.size; ++k) water_.SetGround(k, r, true);
        EXPECT_EQ(DrawnQuads(), kQuads - c.left_out) << c.k0 << "," << c.r0 << "," << c.size;
    }
    // Water again under one corner: the quad draws again.
    water_.ClearGround();
    for (int r = 20; r < 22; ++r)
        for (int k = 20; k < 22; ++k) water_.SetGround(k, r, true);
    EXPECT_EQ(DrawnQuads(), kQuads - 1);
    water_.SetGround(21, 21, false);
    EXPECT_EQ(DrawnQuads(), kQuads);
    // Scrolled, the left-out quad stays with its cells wherever the window starts.
    water_.SetGround(21, 21, true);
    for (const float x : {0.1f, 0.3f}) {
        water_.Render(Vec2(x, 0.0f), 1.0f, 0.0f);
        const int columns = water_.GetDrawnVertexCount() / 62;
        EXPECT_LT(columns, 62) << x;
        EXPECT_EQ(water_.GetDrawnIndexCount(), ((columns - 1) * 61 - 1) * 6) << x;
    }
}

TEST_F(WaterCaptureTest, ACaptureForTheNextDrawFillsOnlyTheTexelsItSamples) {
    // By default the capture is the whole screen: no viewport but the screen's.
    fake_->ClearCalls();
    ASSERT_TRUE(water_.BeginCapture(Vec2(0, 0), 1.0f, 0.0f));
    water_.EndCapture();
    for (const std::string& call : CallsStartingWith("SetViewport("))
        EXPECT_EQ(call, "SetViewport(0,0,1024,768)");
    EXPECT_EQ(Calls("Clear("), 1);  // the fake does not know the background is opaque

    water_.SetCaptureDrawnPartOnly(true);
    water_.SetShownArea(Vec2(56.0f / 1024.0f, 92.0f / 768.0f), Vec2(928.0f / 1024.0f, 0.42f));
    const struct {
        Vec2 view;
        int height;  // of a cell in the band: a ripple pushes its neighbours' coordinates apart
    } cases[] = {{Vec2(0, 0), 0}, {Vec2(0, 0), 75}, {Vec2(0.2f, 0.1f), 75}};
    for (const auto& c : cases) {
        const Vec2 view = c.view;
        water_.SetHeight(20, 12, c.height);
        fake_->ClearCalls();
        ASSERT_TRUE(water_.BeginCapture(view, 1.0f, 0.0f));
        unsigned vp[4] = {};
        ASSERT_TRUE(LastViewport(vp));
        EXPECT_EQ(Calls("DrawPrimitive"), 1);  // the background, within the viewport
        water_.EndCapture();
        water_.Render(view, 1.0f, 0.0f);
        float texels[4];
        SampledTexels(texels);
        // Every texel a filtered sample reads lies in the viewport, with at most a few to spare.
        EXPECT_LE(float(vp[0]), std::floor(texels[0] - 0.5f)) << view.x;
        EXPECT_LE(float(vp[1]), std::floor(texels[1] - 0.5f)) << view.x;
        EXPECT_GE(float(vp[0] + vp[2]), std::min(1024.0f, std::floor(texels[2] + 0.5f) + 1.0f));
        EXPECT_GE(float(vp[1] + vp[3]), std::min(768.0f, std::floor(texels[3] + 0.5f) + 1.0f));
        EXPECT_GE(float(vp[0]), texels[0] - 4.0f);
        EXPECT_LE(float(vp[0] + vp[2]), texels[2] + 4.0f);
        EXPECT_LE(vp[0] + vp[2], 1024u);
        EXPECT_LE(vp[1] + vp[3], 768u);
        if (c.height == 0) {  // calm: the band and the cells reaching into it
            EXPECT_GE(vp[3], 326u);
            EXPECT_LT(vp[3], 326u + 40u);
        }
    }
}

}  // namespace
