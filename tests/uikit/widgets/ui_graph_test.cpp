// The graph widget: how long a rise and a drop take under speed and acceleration and the two
// events they end with, where the nodes stand, which columns are drawn and how they fade in,
// and the cases that draw nothing.
#include <gtest/gtest.h>

#include <string>

#include "support/widget_fixture.h"
#include "uikit/widgets/ui_graph.h"

using ui::UIGraph;
using widgettest::WidgetTest;

namespace {

class GraphTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        PutSolid("img/col.tga", 4, 4);
        PutSolid("img/fill.tga", 4, 4);
    }
    // "G" at (0.1, 0.1), 0.4 x 0.3, its area inset by 0.05 on every side: 0.3 wide from
    // (0.15, 0.15), with ZeroHeight 0.02 a drawing height of 0.18 and the base line at 0.35.
    UIGraph* Make(const std::string& keys) {
        ui::UIWidget* panel =
            LoadPanel("ui/graph.ui",
                      "Panel = { Name = 'P', Size = { 1, 1 }, Children = { { Name = 'G', "
                      "Type = 'graph', Pos = { 0.1, 0.1 }, Size = { 0.4, 0.3 }, "
                      "TLOffset = { 0.05, 0.05 }, BROffset = { 0.05, 0.05 }, ZeroHeight = 0.02, "
                      "graph_risen = 'risen = (risen or 0) + 1', "
                      "graph_dropped = 'dropped = (dropped or 0) + 1', " +
                          keys + " } } }");
        EXPECT_NE(panel, nullptr);
        return panel ? dynamic_cast<UIGraph*>(panel->GetWidgetByName("G")) : nullptr;
    }
    static constexpr float kStep = 1.0f / 64.0f;  // exact in binary
    // Ticks until the counter global reaches 1; -1 when it did not within `limit`.
    int TicksUntil(const char* counter, int limit = 1000) {
        for (int n = 1; n <= limit; ++n) {
            GetUIMan()->Update(kStep);
            if (Number(counter) == 1.0) return n;
        }
        return -1;
    }
};

}  // namespace

TEST_F(GraphTest, RiseAndDropTakeTheirTimeAndEndWithTheirEvent) {
    struct Case {
        const char* keys;
        int ticks;  // of 1/64 s, for the rise and for the drop
    } cases[] = {
        {"HeightSpeed = 1, HeightAxeleration = 0", 64},  // one second
        {"HeightSpeed = 2, HeightAxeleration = 0", 32},
        {"HeightSpeed = 0, HeightAxeleration = 8", 32},  // 8 t^2 / 2 = 1 after half a second
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        ASSERT_TRUE(Lua("risen = nil dropped = nil"));
        UIGraph* g = Make(std::string("Nodes = { 10, 20, 30 }, ") + c.keys);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->GetMotion(), UIGraph::GRAPH_DROPPED);
        ASSERT_TRUE(Lua("GetUIMan():GetWidget('G'):RiseGraph()"));
        EXPECT_EQ(TicksUntil("risen"), c.ticks);
        EXPECT_EQ(g->GetMotion(), UIGraph::GRAPH_RISEN);
        EXPECT_FLOAT_EQ(g->GetProgress(), 1.0f);
        GetUIMan()->Update(kStep);
        EXPECT_EQ(Number("risen"), 1.0);  // once
        ASSERT_TRUE(Lua("GetUIMan():GetWidget('G'):DropGraph()"));
        EXPECT_EQ(TicksUntil("dropped"), c.ticks);
        EXPECT_EQ(g->GetMotion(), UIGraph::GRAPH_DROPPED);
        EXPECT_FLOAT_EQ(g->GetProgress(), 0.0f);
        ResetManager();
    }
    // A rise asked of a risen graph ends at the next update, without moving.
    ASSERT_TRUE(Lua("risen = nil"));
    UIGraph* g = Make("HeightSpeed = 4");
    g->RiseGraph();
    ASSERT_GT(TicksUntil("risen"), 0);
    g->RiseGraph();
    GetUIMan()->Update(kStep);
    EXPECT_EQ(Number("risen"), 2.0);
    EXPECT_FLOAT_EQ(g->GetProgress(), 1.0f);
}

TEST_F(GraphTest, NodesGrowFromTheBaseLineToTheirLevels) {
    UIGraph* g = Make("Nodes = { 10, 20, 30, 10 }, HeightSpeed = 2, HeightAxeleration = 0");
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(g->IsValid());
    EXPECT_FLOAT_EQ(g->GetRange().x, 10.0f);
    EXPECT_FLOAT_EQ(g->GetRange().y, 30.0f);
    EXPECT_NEAR(g->GetBaseLine(), 0.35f, 1e-6f);
    for (float h : g->GetHeights()) EXPECT_NEAR(h, 0.35f, 1e-6f);
    g->RiseGraph();
    for (int i = 0; i < 16; ++i) GetUIMan()->Update(kStep);  // half way
    ASSERT_FLOAT_EQ(g->GetProgress(), 0.5f);
    // Half way between the base line and the levels: the top 0.15, the minimum at 0.33.
    const float half[4] = {0.34f, 0.295f, 0.25f, 0.34f};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(g->GetHeights()[size_t(i)], half[i], 1e-5f) << i;
    for (int i = 0; i < 16; ++i) GetUIMan()->Update(kStep);
    const float full[4] = {0.33f, 0.24f, 0.15f, 0.33f};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(g->GetHeights()[size_t(i)], full[i], 1e-5f) << i;
    // The graph follows its widget.
    g->SetPosition(g->GetLocalPosition() + math::Vec2(0.0f, 0.1f));
    GetUIMan()->Render();
    EXPECT_NEAR(g->GetHeights()[2], 0.25f, 1e-5f);

    ResetManager();
    // A fixed range; equal nodes give no span and stand on the minimum level.
    struct Case {
        const char* keys;
        float expected[2];
    } cases[] = {
        {"RangeAuto = false, Range = { 0, 40 }, Nodes = { 0, 40 }", {0.33f, 0.15f}},
        {"RangeAuto = false, Range = { 0, 40 }, Nodes = { 20, 10 }", {0.24f, 0.285f}},
        {"Nodes = { 7, 7 }", {0.33f, 0.33f}},
        // One value is no graph: the two zeros stay.
        {"Nodes = { 5 }", {0.33f, 0.33f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        g = Make(std::string("HeightSpeed = 100, ") + c.keys);
        ASSERT_NE(g, nullptr);
        ASSERT_EQ(g->GetNodes().size(), 2u);
        g->RiseGraph();
        GetUIMan()->Update(kStep);
        for (int i = 0; i < 2; ++i) EXPECT_NEAR(g->GetHeights()[size_t(i)], c.expected[i], 1e-5f);
        ResetManager();
    }
}

TEST_F(GraphTest, ColumnsStandAtTheChosenNodesAndFadeIn) {
    struct Case {
        const char* keys;
        int columns;
    } cases[] = {
        {"", 2},  // every 1000th node: the first and the last only
        {"GraphColumnEvery = 2", 3},
        {"GraphColumnEvery = 1", 5},
        // No step: no column between the first and the last (and no division by zero).
        {"GraphColumnEvery = 0", 2},
        {"GraphColumnEvery = -3", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        UIGraph* g = Make(std::string("Nodes = { 1, 2, 3, 4, 5 }, GraphColumnImage = "
                                      "'img/col.tga', GraphColumnColor = { 1, 1, 1, 0.5 }, "
                                      "HeightSpeed = 1, HeightAxeleration = 0, ") +
                          c.keys);
        ASSERT_NE(g, nullptr);
        fake_->ClearCalls();
        GetUIMan()->Render();
        EXPECT_EQ(Calls("DrawPrimitive"), 0);  // invisible before the rise
        g->RiseGraph();
        for (int i = 0; i < 32; ++i) GetUIMan()->Update(kStep);
        fake_->ClearCalls();
        GetUIMan()->Render();
        EXPECT_EQ(Calls("DrawPrimitive"), c.columns);
        // Half risen, half the colour's alpha of 0.5.
        EXPECT_EQ(Drawn()[0].color >> 24, 64u);
        ResetManager();
    }
}

TEST_F(GraphTest, NothingIsDrawnWithoutARoomForTheGraph) {
    // The fill under three nodes is two quads.
    UIGraph* g = Make("Nodes = { 1, 3, 2 }, GraphFillImage = 'img/fill.tga'");
    ASSERT_NE(g, nullptr);
    fake_->ClearCalls();
    GetUIMan()->Render();
    EXPECT_EQ(Calls("DrawPrimitive"), 2);
    ResetManager();
    // A drawing height not above ZeroHeight: 0.3 - 0.2 - 0.06 = 0.04.
    g = Make(
        "Nodes = { 1, 3, 2 }, GraphFillImage = 'img/fill.tga', BROffset = { 0, 0.2 }, "
        "ZeroHeight = 0.06, TLOffset = { 0, 0 }");
    ASSERT_NE(g, nullptr);
    EXPECT_FALSE(g->IsValid());
    fake_->ClearCalls();
    GetUIMan()->Render();
    EXPECT_EQ(Calls("DrawPrimitive"), 0);
    // Colour and image by script.
    ResetManager();
    g = Make("Nodes = { 1, 3, 2 }");
    ASSERT_TRUE(
        Lua("local g = GetUIMan():GetWidget('G') g:SetGraphFillImage('img/fill.tga') "
            "g:SetGraphFillColor(0x80FF0000)"));
    fake_->ClearCalls();
    GetUIMan()->Render();
    EXPECT_EQ(Calls("DrawPrimitive"), 2);
    EXPECT_EQ(Drawn()[0].color, 0x80FF0000u);
}
