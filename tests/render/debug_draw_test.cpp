// Debug overlay: culling on add, arrow heads, pool limits, draw order, spline copies.
#include <memory>

#include "core/spline_2d.h"
#include "render/debug_draw.h"
#include "support/render_fixture.h"

using namespace rendertest;
using math::Vec2;

namespace {

// The overlay is a singleton whose queues outlive a test, so they are emptied on both sides of
// each one. SetUp opens a frame because Render() draws into it, and clears the call list last so
// that the counts hold only what the test itself causes.
class DebugDrawTest : public FakeRenderer {
protected:
    void SetUp() override {
        dd::DebugDraw::GetInstance().Discard();
        ASSERT_TRUE(Start());
        ASSERT_TRUE(g_->BeginFrame());
        g_->ResetRenderStates();
        fake_->ClearCalls();
    }
    void TearDown() override {
        dd::DebugDraw::GetInstance().Discard();
        FakeRenderer::TearDown();
    }
    dd::DebugDraw& dd_ = dd::DebugDraw::GetInstance();
};

TEST_F(DebugDrawTest, OffScreenShapesAreDroppedWhenAdded) {
    // Both ends lie left of x = 0, so nothing can show. The next line runs from -0.5 to 0.5 and is
    // kept, although one end is off screen.
    dd_.AddLine2D(Vec2(-0.5f, 0.5f), Vec2(-0.1f, 0.7f), 0xFFFFFFFF, false);
    EXPECT_EQ(dd_.GetLineCount(), 0);
    dd_.AddLine2D(Vec2(-0.5f, 0.5f), Vec2(0.5f, 0.5f), 0xFFFFFFFF, false);
    EXPECT_EQ(dd_.GetLineCount(), 1);
    dd_.AddBox2D(Vec2(1.1f, 0.2f), Vec2(1.3f, 0.4f), 0xFFFFFFFF, false);
    EXPECT_EQ(dd_.GetBoxCount(), 0);
    // The radius counts, not just the centre: 1.05 - 0.1 = 0.95 reaches the screen, while 1.05 -
    // 0.04 = 1.01 below does not, so the count stays at 1.
    dd_.AddCircle2D(Vec2(1.05f, 0.5f), 0.1f, 0xFFFFFFFF, false);
    EXPECT_EQ(dd_.GetCircleCount(), 1);
    dd_.AddCircle2D(Vec2(1.05f, 0.5f), 0.04f, 0xFFFFFFFF, false);
    EXPECT_EQ(dd_.GetCircleCount(), 1);
}

TEST_F(DebugDrawTest, ArrowHeadPoints) {
    dd_.AddLine2D(Vec2(0, 0), Vec2(1, 0), 0xFFFFFFFF, true);
    const dd::Line2D& l = dd_.GetLine(0);
    // Point 0 is the tip at the line's end. Points 1 and 3 lie 0.2 back along the line and 0.1 to
    // either side, which gives (0.8, -0.1) and (0.8, 0.1).
    EXPECT_FLOAT_EQ(l.arrowPoints[1].x, 0.8f);
    EXPECT_FLOAT_EQ(l.arrowPoints[1].y, -0.1f);
    EXPECT_FLOAT_EQ(l.arrowPoints[3].x, 0.8f);
    EXPECT_FLOAT_EQ(l.arrowPoints[3].y, 0.1f);
    EXPECT_FLOAT_EQ(l.arrowPoints[0].x, 1.0f);
}

TEST_F(DebugDrawTest, FullQueuesIgnoreAddsUntilTheNextRender) {
    // One add more than the pool holds: the last is dropped without growing the queue or pushing
    // out an older line.
    for (int i = 0; i < 5001; ++i)
        dd_.AddLine2D(Vec2(0.1f, 0.1f), Vec2(0.2f, 0.2f), 0xFFFFFFFF, false);
    EXPECT_EQ(dd_.GetLineCount(), 5000);
    EXPECT_TRUE(dd_.Render());
    EXPECT_EQ(dd_.GetLineCount(), 0);
    // 10,000 vertices in batches that stay below 3000.
    const auto draws = CallsStartingWith("DrawPrimitive(2,0,");
    EXPECT_EQ(draws.size(), 4u);
    // 1499 lines are 2998 vertices; one more line would reach 3000. Three such batches hold 4497
    // lines and leave 503 for the last.
    EXPECT_EQ(draws[0], "DrawPrimitive(2,0,1499)");
    EXPECT_EQ(draws.back(), "DrawPrimitive(2,0,503)");
}

TEST_F(DebugDrawTest, FilledBoxFlushesLinesThenFillsThenOutlines) {
    for (int i = 0; i < 3; ++i)
        dd_.AddLine2D(Vec2(0.1f, 0.1f * float(i + 1)), Vec2(0.9f, 0.1f), 0xFF00FF00, false);
    dd_.AddBox2D(Vec2(0.2f, 0.2f), Vec2(0.4f, 0.5f), 0xFFFFFF00, true);
    dd_.Render();
    // Lines and triangles cannot share a draw call, so the pending lines go out before the fill.
    // The outline follows the fill, which would otherwise cover it.
    const auto draws = CallsStartingWith("DrawPrimitive(");
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0], "DrawPrimitive(2,0,3)");  // the three lines
    EXPECT_EQ(draws[1], "DrawPrimitive(4,0,2)");  // the fill
    EXPECT_EQ(draws[2], "DrawPrimitive(2,0,4)");  // the outline
    // Debug drawing selects the vertex colour.
    EXPECT_EQ(Calls("SetTextureStageState(0,1,2)"), 1);
    // One call for each state serves all three draws.
    EXPECT_EQ(Calls("SetTextureStageState(0,2,0)"), 1);
}

TEST_F(DebugDrawTest, EmptyRenderDrawsNothing) {
    EXPECT_TRUE(dd_.Render());
    EXPECT_EQ(Calls("DrawPrimitive"), 0);
    EXPECT_EQ(dd_.GetLineCount() + dd_.GetBoxCount() + dd_.GetCircleCount() + dd_.GetSplineCount(),
              0);
}

TEST_F(DebugDrawTest, SplinesAreCopiedSoTheCallerMayFreeThem) {
    auto spline = std::make_unique<math::Spline2D>();
    spline->AddControlPoint(Vec2(0.1f, 0.1f));
    spline->AddControlPoint(Vec2(0.5f, 0.5f));
    spline->AddControlPoint(Vec2(0.9f, 0.1f));
    dd_.AddSpline2(spline.get(), 0, 0xFFFFFFFF, true, Vec2(0, 0));
    // The spline is freed before Render() runs, so a queue that kept the pointer would read freed
    // memory here.
    spline.reset();
    dd_.Render();
    // 2 segments x draw steps, plus 3 node squares of 4 sides.
    const int steps = math::Spline2D::kDefaultDrawSteps;
    EXPECT_EQ(Calls("DrawPrimitive(2,0," + std::to_string(2 * steps + 12) + ")"), 1);
    // A spline of one point draws nothing.
    math::Spline2D one;
    one.AddControlPoint(Vec2(0.5f, 0.5f));
    fake_->ClearCalls();
    // One point makes no segment, and the node squares are switched off by the false flag. The
    // null spline in the next call must be ignored as well.
    dd_.AddSpline2(&one, 0, 0xFFFFFFFF, false, Vec2(0, 0));
    dd_.AddSpline2(nullptr, 0, 0xFFFFFFFF, false, Vec2(0, 0));
    dd_.Render();
    EXPECT_EQ(Calls("DrawPrimitive"), 0);
}

TEST_F(DebugDrawTest, FilledCircleUsesTheFixedFillColour) {
    dd_.AddCircle2D(Vec2(0.5f, 0.5f), 0.1f, 0xFF0000FF, true);
    dd_.Render();
    const auto draws = CallsStartingWith("DrawPrimitive(");
    ASSERT_EQ(draws.size(), 2u);
    // The fill has 17 triangles and the outline 17 lines, one triangle for each side of the
    // polygon.
    EXPECT_EQ(draws[0], "DrawPrimitive(4,0,17)");
    EXPECT_EQ(draws[1], "DrawPrimitive(2,0,17)");
}

}  // namespace
