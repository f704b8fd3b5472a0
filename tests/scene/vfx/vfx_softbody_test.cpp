// Soft bodies on the recording fake device: .sbd files and their required keys, spring sets and
// pins, the step (gravity, floor, friction, tension), wind and wave forces, the mesh and band
// drawing, and bodies too large for the renderer's scratch arrays.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "scene/vfx/vfx_softbody.h"
#include "support/uikit_fixture.h"

using math::Vec2;
using vfx::SFXSoftbody;

namespace {

class SoftbodyTest : public uikittest::UikitTest {
protected:
    void SetUp() override {
        uikittest::UikitTest::SetUp();
        PutSolid("fx/flag.tga", 128, 64);
    }
    // A .sbd file with the given keys after the image.
    bool LoadWith(SFXSoftbody& body, const std::string& keys) {
        PutText("softbody/test.sbd", "Softbody = { Image = 'fx/flag.tga', " + keys + " }\n");
        return body.Load("softbody/test.sbd");
    }
    static int Pinned(SFXSoftbody& b) {
        int n = 0;
        for (const vfx::SoftbodyPoint& p : b.GetPoints()) n += p.pinned;
        return n;
    }
};

TEST_F(SoftbodyTest, AFlagFileBuildsItsGridSpringsAndPins) {
    SFXSoftbody flag;
    ASSERT_TRUE(LoadWith(flag,
                         "Type = 'cloth', Clamping = 'flag_left', Width = 6, Height = 4, "
                         "SpringTension = { 0.5, 1.5 }, Gravity = 0.5, Friction = 0.4, "
                         "Forces = { { Type = 'Wind', Duration = { 1, 1 }, Acceleration = { 0.2, "
                         "0.2 } }, { Type = 'wave', Amplitude = 0.01 }, { Type = 'gravity' } }"));
    EXPECT_TRUE(flag.IsBuilt());
    EXPECT_EQ(flag.GetColumns(), 6);
    EXPECT_EQ(flag.GetRows(), 4);
    EXPECT_EQ(flag.GetPoints().size(), 24u);
    EXPECT_EQ(flag.GetSpringSet(), 3);
    // Structural 5 x 4 + 6 x 3, shear 2 x 5 x 3.
    EXPECT_EQ(flag.GetSprings().size(), 68u);
    EXPECT_EQ(flag.GetClamping(), 5);
    EXPECT_TRUE(flag.GetPoint(0, 0)->pinned);
    EXPECT_TRUE(flag.GetPoint(0, 3)->pinned);
    EXPECT_EQ(Pinned(flag), 2);
    EXPECT_FLOAT_EQ(flag.GetImageSize().x, 0.125f);
    EXPECT_FLOAT_EQ(flag.GetPoint(5, 3)->position.x, 0.125f);
    EXPECT_FLOAT_EQ(flag.GetPoint(5, 3)->position.y, 64.0f / 768.0f);
    EXPECT_FLOAT_EQ(flag.GetTension().x, 0.5f);
    EXPECT_FLOAT_EQ(flag.GetTension().y, 1.5f);
    ASSERT_EQ(flag.GetForces().size(), 2u);  // the unknown kind is skipped
    EXPECT_STREQ(flag.GetForces()[0]->GetKindName(), "wind");
    EXPECT_STREQ(flag.GetForces()[1]->GetKindName(), "wave");
    auto* wind = static_cast<vfx::SFXSoftbodyForceWind*>(flag.GetForces()[0].get());
    EXPECT_TRUE(wind->blowing);
    EXPECT_FLOAT_EQ(wind->current, 0.2f);
}

TEST_F(SoftbodyTest, SpringSetsAndPinMasksByName) {
    EXPECT_EQ(SFXSoftbody::SpringSetOf("Paper"), 7);
    EXPECT_EQ(SFXSoftbody::SpringSetOf("CLOTH"), 3);
    EXPECT_EQ(SFXSoftbody::SpringSetOf("rigid"), 15);
    EXPECT_EQ(SFXSoftbody::SpringSetOf("jelly"), 15);
    const struct {
        const char* name;
        int mask;
    } masks[] = {{"flag_left", 5}, {"flag_right", 10}, {"flag_top", 3}, {"left", 21},
                 {"right", 42},    {"Top", 67},        {"banner", 15},  {"middle", 0}};
    for (const auto& m : masks) EXPECT_EQ(SFXSoftbody::PinMaskOf(m.name), m.mask) << m.name;

    SFXSoftbody body;
    ASSERT_TRUE(LoadWith(body, "Type = 'paper', Clamping = 'top', Width = 5, Height = 4"));
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(body.GetPoint(i, 0)->pinned) << i;
    EXPECT_EQ(Pinned(body), 5);
    body.SetClamping(21);  // left: both left corners and the column between
    EXPECT_EQ(Pinned(body), 4);
    EXPECT_TRUE(body.GetPoint(0, 2)->pinned);
    EXPECT_FALSE(body.GetPoint(1, 0)->pinned);
    // Paper: structural, shear and bending (3 per node where they fit); no bracing.
    SFXSoftbody rigid;
    ASSERT_TRUE(LoadWith(rigid, "Type = 'unknown', Width = 5, Height = 4"));
    EXPECT_EQ(rigid.GetSpringSet(), 15);
    EXPECT_EQ(rigid.GetSprings().size(), body.GetSprings().size() + 6);
    EXPECT_EQ(rigid.GetTension().x, 0.0001f);  // SpringTension missing
    EXPECT_EQ(rigid.GetTension().y, 1.0f);
}

TEST_F(SoftbodyTest, MissingOrWrongRequiredKeysAreRefusedSilently) {
    const char* cases[] = {
        "Width = 0, Height = 4",
        "Width = 4",
        "Width = 4, Height = -1",
        "Width = 4, Height = 4, Mass = 0",
        "Width = 4, Height = 4, SpringStrength = -2",
        "Width = 4, Height = 4, Friction = 0",
        "Width = 4, Height = 4, Type = ''",
        "Width = 'four', Height = 4",
    };
    for (const char* keys : cases) {
        log_.Clear();
        SFXSoftbody body;
        EXPECT_FALSE(LoadWith(body, keys)) << keys;
        EXPECT_FALSE(body.IsBuilt()) << keys;
        EXPECT_FALSE(log_.Has("Softbody")) << keys;
    }
    SFXSoftbody body;
    PutText("softbody/noimage.sbd", "Softbody = { Width = 4, Height = 4 }\n");
    EXPECT_FALSE(body.Load("softbody/noimage.sbd"));
    PutText("softbody/broken.sbd", "Softbody = { Width = \n");
    EXPECT_FALSE(body.Load("softbody/broken.sbd"));
    EXPECT_TRUE(log_.Has("\t Error loading Softbody object softbody/broken.sbd"));
    EXPECT_FALSE(body.Load("softbody/none.sbd"));
    PutText("softbody/other.sbd", "Body = { Image = 'fx/flag.tga', Width = 4, Height = 4 }\n");
    EXPECT_FALSE(body.Load("softbody/other.sbd"));
}

TEST_F(SoftbodyTest, APinnedCornerStaysWhileTheRestMoves) {
    SFXSoftbody flag;
    ASSERT_TRUE(LoadWith(flag,
                         "Type = 'cloth', Clamping = 'flag_left', Width = 8, Height = 5, "
                         "Forces = { { Type = 'wind', Duration = { 0.5, 1 }, Delay = { 0, 0.2 }, "
                         "Acceleration = { 0.5, 1 } }, { Type = 'wave', Amplitude = 0.02, "
                         "HorzScale = 2 } }"));
    const Vec2 corner = flag.GetPoint(0, 0)->position;
    const Vec2 bottom = flag.GetPoint(0, 4)->position;
    const Vec2 tip = flag.GetPoint(7, 4)->position;
    for (int i = 0; i < 180; ++i) flag.Update(1.0f / 60.0f);
    EXPECT_EQ(flag.GetPoint(0, 0)->position.x, corner.x);
    EXPECT_EQ(flag.GetPoint(0, 0)->position.y, corner.y);
    EXPECT_EQ(flag.GetPoint(0, 4)->position.y, bottom.y);
    const Vec2 moved = flag.GetPoint(7, 4)->position;
    EXPECT_GT(std::hypot(moved.x - tip.x, moved.y - tip.y), 0.01f);
    for (const vfx::SoftbodyPoint& p : flag.GetPoints()) {
        ASSERT_TRUE(std::isfinite(p.position.x));
        ASSERT_TRUE(std::isfinite(p.position.y));
    }
}

TEST_F(SoftbodyTest, UpdateRunsFixedStepsAndNothingForNoTime) {
    SFXSoftbody body;
    ASSERT_TRUE(LoadWith(body, "Type = 'cloth', Width = 3, Height = 3, Friction = 100"));
    const Vec2 before = body.GetPoint(1, 1)->position;
    body.Update(0.0f);
    body.Update(-0.5f);
    EXPECT_EQ(body.GetPoint(1, 1)->position.y, before.y);
    // Free fall with next to no damping: five steps of 0.004 s for a 1/60 s frame.
    body.Update(1.0f / 60.0f);
    const float v = body.GetPoint(1, 1)->velocity.y;
    EXPECT_NEAR(v, 5 * 0.004f, 1e-4f);
}

TEST_F(SoftbodyTest, TheFloorHoldsTheFallingPoints) {
    SFXSoftbody body;
    ASSERT_TRUE(LoadWith(body,
                         "Type = 'cloth', Width = 4, Height = 3, HasFloor = true, "
                         "Gravity = 5, Clamping = 'flag_top'"));
    const float floor = body.RestPosition(0, 2).y;
    for (int i = 0; i < 120; ++i) body.Update(1.0f / 60.0f);
    for (const vfx::SoftbodyPoint& p : body.GetPoints()) EXPECT_LE(p.position.y, floor + 1e-6f);
}

TEST_F(SoftbodyTest, KeepApartHoldsNeighboursInOrder) {
    SFXSoftbody body;
    ASSERT_TRUE(LoadWith(body,
                         "Type = 'cloth', Width = 4, Height = 4, Gravity = 20, "
                         "CanOverlap = false, Clamping = 'flag_top'"));
    for (int i = 0; i < 60; ++i) body.Update(1.0f / 60.0f);
    for (int j = 1; j < 4; ++j)
        for (int i = 0; i < 4; ++i)
            EXPECT_GE(body.GetPoint(i, j)->position.y, body.GetPoint(i, j - 1)->position.y)
                << i << "," << j;
}

TEST_F(SoftbodyTest, WindRampsInAndOutWithSmoothening) {
    SFXSoftbody body;
    ASSERT_TRUE(LoadWith(body,
                         "Width = 2, Height = 2, Force = { Type = 'wind', Duration = { 1, "
                         "1 }, Smoothening = 0.2, Acceleration = { 1, 1 } }, "
                         "Forces = 'not a table'"));
    ASSERT_EQ(body.GetForces().size(), 1u);
    auto* wind = static_cast<vfx::SFXSoftbodyForceWind*>(body.GetForces()[0].get());
    EXPECT_FLOAT_EQ(wind->smoothening, 0.2f);
    const struct {
        float progress, strength;
    } ramp[] = {{0.0f, 0.0f}, {0.1f, 0.5f}, {0.2f, 1.0f}, {0.5f, 1.0f}, {0.9f, 0.5f}, {1.0f, 0.0f}};
    for (const auto& r : ramp) {
        wind->counter.Set(1.0f);
        wind->counter.Tick(r.progress);
        EXPECT_NEAR(wind->Strength(), r.strength, 1e-4f) << r.progress;
    }
    // The gust ends, a pause without push, then the next gust.
    wind->counter.Set(1.0f);
    wind->Tick(1.01f);
    EXPECT_FALSE(wind->blowing);
    EXPECT_EQ(wind->current, 0.0f);
    wind->Tick(1.1f);  // the pause is at most the default second
    EXPECT_TRUE(wind->blowing);
    // Smoothening is held at 0.5.
    SFXSoftbody strong;
    ASSERT_TRUE(
        LoadWith(strong, "Width = 2, Height = 2, Force = { Type = 'wind', Smoothening = 3 }"));
    EXPECT_FLOAT_EQ(
        static_cast<vfx::SFXSoftbodyForceWind*>(strong.GetForces()[0].get())->smoothening, 0.5f);
}

TEST_F(SoftbodyTest, TheMeshIsDrawnThroughThePoints) {
    SFXSoftbody body;
    ASSERT_TRUE(LoadWith(body, "Type = 'cloth', Width = 4, Height = 3"));
    fake_->ClearCalls();
    body.Render(Vec2(-0.5f, -0.25f), 1.0f);  // drawn at the point + 0.5, 0.25
    EXPECT_EQ(Calls("DrawIndexedPrimitive"), 1);
    const ScreenVertex* v = GetTempVertexBuffer();
    EXPECT_NEAR(v[0].x, 512.0f, 0.01f);
    EXPECT_NEAR(v[0].y, 192.0f, 0.01f);
    EXPECT_NEAR(v[11].x, 512.0f + 128.0f, 0.01f);
    EXPECT_NEAR(v[11].y, 192.0f + 64.0f, 0.01f);
    EXPECT_EQ(v[3].u, 1.0f);
    EXPECT_EQ(v[4].v, 0.5f);
    const uint16_t* idx = GetTempIndexBuffer();
    // The bottom row of cells first: a = 1 * 4 + 0, b = 2 * 4 + 0.
    EXPECT_EQ(idx[0], 4);
    EXPECT_EQ(idx[1], 9);
    EXPECT_EQ(idx[2], 8);
    body.flipped = true;
    body.Render(Vec2(0, 0), 1.0f);
    EXPECT_EQ(v[0].u, 1.0f);
    // A fold turns a triangle's corners round so that it still faces the viewer.
    body.flipped = false;
    body.GetPoint(1, 2)->position.x = -0.2f;  // pulled across its left neighbour
    body.Render(Vec2(0, 0), 1.0f);
    EXPECT_EQ(idx[0], 4);
    EXPECT_EQ(idx[1], 8);
    EXPECT_EQ(idx[2], 9);
}

TEST_F(SoftbodyTest, SingleColumnsAndRowsAreBands) {
    SFXSoftbody rope;
    ASSERT_TRUE(LoadWith(rope, "Type = 'cloth', Width = 1, Height = 5, Clamping = 'flag_top'"));
    for (const vfx::SoftbodyPoint& p : rope.GetPoints()) EXPECT_EQ(p.position.x, 0.0f);
    fake_->ClearCalls();
    rope.Render(Vec2(0, 0), 1.0f);
    EXPECT_EQ(Calls("DrawIndexedPrimitive"), 1);
    const ScreenVertex* v = GetTempVertexBuffer();
    // Half the image's height to either side of the vertical band.
    const float h = 32.0f / 768.0f * 1024.0f;
    EXPECT_NEAR(v[0].x, -h, 0.01f);
    EXPECT_NEAR(v[1].x, h, 0.01f);
    // The last point's band keeps the chain's side (it is not turned back towards the first).
    EXPECT_NEAR(v[8].x, -h, 0.01f);
    EXPECT_NEAR(v[9].x, h, 0.01f);
    EXPECT_EQ(v[8].u, 1.0f);  // the last point: u at the far end
    rope.Update(0.5f);
    for (const vfx::SoftbodyPoint& p : rope.GetPoints()) EXPECT_TRUE(std::isfinite(p.position.y));

    SFXSoftbody dot;
    ASSERT_TRUE(LoadWith(dot, "Width = 1, Height = 1"));
    fake_->ClearCalls();
    dot.Render(Vec2(0, 0), 1.0f);
    dot.Update(0.1f);
    EXPECT_EQ(Calls("DrawIndexedPrimitive"), 0);  // one point spans nothing
    EXPECT_TRUE(std::isfinite(dot.GetPoint(0, 0)->position.y));

    SFXSoftbody ribbon;
    ASSERT_TRUE(LoadWith(ribbon, "Width = 6, Height = 1"));
    ribbon.Render(Vec2(0, 0), 1.0f);
    EXPECT_EQ(v[0].u, 0.0f);
    EXPECT_EQ(v[1].u, 1.0f);
    EXPECT_EQ(v[10].v, 1.0f);
}

// The mesh lives in the renderer's scratch arrays: a grid with more points than the vertex
// array holds is refused when it is built, with a message; a large one that fits is drawn in
// batches of rows that never point past its vertices.
TEST_F(SoftbodyTest, LargeGridsAreDrawnInBatchesOrRefused) {
    SFXSoftbody big;
    EXPECT_FALSE(LoadWith(big, "Type = 'cloth', Width = 200, Height = 200"));
    EXPECT_FALSE(big.IsBuilt());
    EXPECT_TRUE(log_.Has("Softbody grid 200x200 is too large to draw (at most 20000 vertices)"));
    SFXSoftbody band;
    EXPECT_FALSE(LoadWith(band, "Width = 1, Height = 10001"));
    EXPECT_TRUE(log_.Has("Softbody grid 1x10001 is too large"));
    // 100 x 200 points fill the vertex array; their 118,206 indices take two draws.
    SFXSoftbody fits;
    ASSERT_TRUE(LoadWith(fits, "Type = 'cloth', Width = 100, Height = 200"));
    fake_->ClearCalls();
    fits.Render(Vec2(0, 0), 1.0f);
    const std::vector<std::string> draws = CallsStartingWith("DrawIndexedPrimitive(");
    ASSERT_EQ(draws.size(), 2u);
    // (type, first vertex, vertex count, first index, triangles)
    EXPECT_EQ(draws[0], "DrawIndexedPrimitive(4,0,20000,0,19998)");
    EXPECT_EQ(draws[1], "DrawIndexedPrimitive(4,0,20000,0,19404)");
    const uint16_t* idx = GetTempIndexBuffer();
    for (int i = 0; i < 19404 * 3; ++i) ASSERT_LT(idx[i], 20000) << i;
}

TEST_F(SoftbodyTest, StartTimeRunsTheBodyAtLoadWithinALimit) {
    SFXSoftbody warm;
    ASSERT_TRUE(LoadWith(warm,
                         "Type = 'cloth', Width = 3, Height = 3, Clamping = 'flag_top', "
                         "StartTime = { 0.5, 0.5 }"));
    EXPECT_GT(warm.GetPoint(1, 2)->velocity.y, 0.0f);
    SFXSoftbody endless;
    ASSERT_TRUE(LoadWith(endless,
                         "Type = 'cloth', Width = 3, Height = 3, Clamping = 'flag_top', "
                         "StartTime = { 1e9, 1e9 }"));
    EXPECT_TRUE(log_.Has("cut to 60 seconds"));
}

}  // namespace
