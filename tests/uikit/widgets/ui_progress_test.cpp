// The progress bar's picture: which part of the full image each kind draws over the empty one,
// and how the fade kinds fade it, read from the quad the bar last drew.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/widget_fixture.h"
#include "uikit/widgets/ui_progress.h"

using widgettest::WidgetTest;

namespace {

struct Quad {
    float left, top, right, bottom;  // pixels
    uint32_t alpha;
};

// The last quad drawn: the full image (the bar has no text and no children).
Quad LastQuad() {
    const ScreenVertex* v = GetTempVertexBuffer();
    Quad q{1e9f, 1e9f, -1e9f, -1e9f, v[0].color >> 24};
    for (int i = 0; i < 6; ++i) {
        q.left = std::min(q.left, v[i].x + 0.5f);
        q.right = std::max(q.right, v[i].x + 0.5f);
        q.top = std::min(q.top, v[i].y + 0.5f);
        q.bottom = std::max(q.bottom, v[i].y + 0.5f);
    }
    return q;
}

}  // namespace

TEST_F(WidgetTest, ProgressKindsDrawTheirPartOfTheFullImage) {
    PutSolid("img/full.tga", 64, 16);
    PutSolid("img/empty.tga", 64, 16);
    struct Case {
        const char* kind;
        const char* flipped;
        float value;
        Quad expected;  // the bar lies at (256, 384), 256 x 64 pixels
    } cases[] = {
        {"horz", "false", 0.25f, {256, 384, 256 + 64, 448, 255}},
        {"horz", "true", 0.25f, {256, 384, 256 + 192, 448, 255}},
        {"vert", "false", 0.25f, {256, 384 + 16, 512, 448, 255}},
        {"fade", "false", 0.5f, {256, 384, 512, 448, 127}},
        {"fade", "true", 0.25f, {256, 384, 512, 448, 191}},  // FlipFade follows Flipped
        {"fade_horz", "false", 0.5f, {256, 384, 384, 448, 127}},
        {"fade_vert", "false", 1.0f, {256, 448, 512, 448, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.flipped);
        ui::UIWidget* panel =
            LoadPanel("ui/bar.ui",
                      std::string("Panel = { Name = 'bar', Type = 'progress', Pos = { 0.25, 0.5 }, "
                                  "Size = { 0.25, 0.083333333 }, ProgressFull = 'img/full.tga', "
                                  "ProgressEmpty = 'img/empty.tga', ProgressType = '") +
                          c.kind + "', Flipped = " + c.flipped + " }");
        auto* bar = dynamic_cast<ui::UIProgress*>(panel);
        ASSERT_NE(bar, nullptr);
        bar->SetProgress(c.value);
        fake_->ClearCalls();
        GetUIMan()->Render();
        if (c.expected.top == c.expected.bottom) {
            // Nothing left to show: only the empty image is drawn.
            EXPECT_EQ(Calls("DrawPrimitive"), 1);
        } else {
            EXPECT_EQ(Calls("DrawPrimitive"), 2);
            const Quad q = LastQuad();
            EXPECT_NEAR(q.left, c.expected.left, 0.01f);
            EXPECT_NEAR(q.right, c.expected.right, 0.01f);
            EXPECT_NEAR(q.top, c.expected.top, 0.01f);
            EXPECT_NEAR(q.bottom, c.expected.bottom, 0.01f);
            EXPECT_EQ(q.alpha, c.expected.alpha);
        }
        ResetManager();
    }
    // Without a kind and without HorizProgress the bar is vertical.
    ui::UIWidget* plain = LoadPanel("ui/v.ui", "Panel = { Name = 'v', Type = 'progress' }");
    EXPECT_EQ(dynamic_cast<ui::UIProgress*>(plain)->GetKind(), ui::PROGRESS_VERT);
}
