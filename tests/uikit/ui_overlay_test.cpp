// Drawing beyond the widgets' own images: the hover preview of the overlay (the normal image at
// its natural size on a margin quad, near the top-left corner or centred on the widget, kept on
// the screen, drawn only while hovered), Precache, which draws every image of a tree once, and
// the UI's own cursor.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/widget_fixture.h"
#include "uikit/sprite_set.h"

using math::Vec2;
using ui::UIWidget;
using widgettest::MovePointer;
using widgettest::WidgetTest;

namespace {

class OverlayTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        PutSolid("img/card.tga", 64, 48);
        panel_ = LoadPanel("ui/o.ui", R"(Panel = { Name = 'P', Size = { 1, 1 }, Children = {
            { Name = 'Card', Pos = { 0.4, 0.4 }, Size = { 0.1, 0.1 }, MouseOff = 'img/card.tga' },
            { Name = 'Edge', Pos = { 0.95, 0.95 }, Size = { 0.05, 0.05 },
              MouseOff = 'img/card.tga' } } })");
        ASSERT_NE(panel_, nullptr);
    }
    // The bounds in pixels of the last quad drawn (its corners sit half a pixel before the pixel
    // edges), and the number of draws of a frame.
    struct Frame {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        int draws = 0;
    };
    Frame Draw() {
        fake_->ClearCalls();
        GetUIMan()->Render();
        Frame f;
        f.draws = fake_->CountCalls("DrawPrimitive(");
        const ScreenVertex* v = Drawn();
        for (int i = 0; i < 6; ++i) {
            f.x0 = std::min(f.x0, v[i].x);
            f.x1 = std::max(f.x1, v[i].x);
            f.y0 = std::min(f.y0, v[i].y);
            f.y1 = std::max(f.y1, v[i].y);
        }
        return f;
    }
    static Vec2 Middle(const UIWidget* w) { return w->GetPosition() + w->GetSize() * 0.5f; }

    UIWidget* panel_ = nullptr;
};

}  // namespace

TEST_F(OverlayTest, PreviewShowsTheNormalImageAtItsNaturalSizeWhileHovered) {
    UIWidget* card = panel_->GetWidgetByName("Card");
    const int plain = Draw().draws;
    card->SetOverMode(2);
    EXPECT_EQ(Draw().draws, plain);  // not hovered: no preview
    MovePointer(Vec2(0.1f, 0.1f), Middle(card));
    ASSERT_EQ(card->GetCurrentState(), 1);
    Frame f = Draw();
    EXPECT_EQ(f.draws, plain + 2);  // the margin quad and the image
    // Centred on the widget's middle (460.8, 345.6 px), 64 x 48 px.
    EXPECT_NEAR(f.x0, 460.8f - 32.0f - 0.5f, 0.01f);
    EXPECT_NEAR(f.x1 - f.x0, 64.0f, 0.01f);
    EXPECT_NEAR(f.y0, 345.6f - 24.0f - 0.5f, 0.01f);
    EXPECT_NEAR(f.y1 - f.y0, 48.0f, 0.01f);

    // Mode 1: near the top-left corner, pushed back onto the screen by the 5-pixel margin.
    card->SetOverMode(1);
    f = Draw();
    EXPECT_NEAR(f.x0, 5.0f - 0.5f, 0.01f);
    EXPECT_NEAR(f.y0, 5.0f - 0.5f, 0.01f);
    MovePointer(Middle(card), Vec2(0.1f, 0.1f));
    EXPECT_EQ(Draw().draws, plain);
}

TEST_F(OverlayTest, PreviewPastTheRightOrBottomEdgeStaysOnTheScreen) {
    UIWidget* edge = panel_->GetWidgetByName("Edge");
    edge->SetOverMode(3);  // any other mode: at the widget's position
    MovePointer(Vec2(0.1f, 0.1f), Middle(edge));
    ASSERT_EQ(edge->GetCurrentState(), 1);
    const Frame f = Draw();
    EXPECT_NEAR(f.x1, 1024.0f - 5.0f - 0.5f, 0.01f);
    EXPECT_NEAR(f.y1, 768.0f - 5.0f - 0.5f, 0.01f);
    EXPECT_NEAR(f.x1 - f.x0, 64.0f, 0.01f);
}

TEST_F(OverlayTest, PrecacheDrawsEveryStateImageOfAHiddenTree) {
    PutSolid("img/over.tga", 8, 8);
    UIWidget* hidden = LoadPanel("ui/h.ui", R"(Panel = { Name = 'H', Size = { 1, 1 }, Children = {
        { Name = 'A', Size = { 0.1, 0.1 }, MouseOff = 'img/card.tga', MouseOver = 'img/over.tga' },
        { Name = 'B', Pos = { 0.5, 0 }, Size = { 0.1, 0.1 }, MouseOff = 'img/card.tga',
          Children = { { Name = 'C', Size = { 0.05, 0.05 }, MouseOff = 'img/over.tga' } } },
        { Name = 'Empty', Size = { 0.1, 0.1 } } } })");
    ASSERT_NE(hidden, nullptr);
    hidden->SetIsVisible(false);
    panel_->SetIsVisible(false);
    EXPECT_EQ(Draw().draws, 0);
    // Every image of the tree once, children included, whether shown or not.
    fake_->ClearCalls();
    hidden->Precache();
    EXPECT_EQ(fake_->CountCalls("DrawPrimitive("), 4);
}

TEST_F(OverlayTest, TheUisOwnCursorIsDrawnLastAtThePointerPlusItsOffset) {
    // "Cursor" is a name of the sprite set.
    PutSolid("img/cursor.tga", 4, 4);
    PutText("sprites.lua",
            "Sprites = { { Name = 'Cursor', ImageFile = 'img/cursor.tga', SpriteC = 1 } }");
    ui::SpriteSet::GetInstance()->Load("sprites.lua", true);
    ui::UIManager* ui = GetUIMan();
    const int plain = Draw().draws;
    ui->SetShowCursor(true);
    ui->SetCursorSize(Vec2(32.0f / 1024.0f, 48.0f / 768.0f));
    ui->SetCursorOffset(Vec2(-8.0f / 1024.0f, 0.0f));
    MovePointer(Vec2(0.0f, 0.0f), Vec2(0.5f, 0.25f));
    Frame f = Draw();
    EXPECT_EQ(f.draws, plain + 1);
    EXPECT_NEAR(f.x0, 512.0f - 8.0f - 0.5f, 0.01f);
    EXPECT_NEAR(f.y0, 192.0f - 0.5f, 0.01f);
    EXPECT_NEAR(f.x1 - f.x0, 32.0f, 0.01f);
    EXPECT_NEAR(f.y1 - f.y0, 48.0f, 0.01f);
    // It follows the pointer, also over no widget, and is drawn only while shown.
    MovePointer(Vec2(0.5f, 0.25f), Vec2(0.9f, 0.1f));
    f = Draw();
    EXPECT_NEAR(f.x0, 0.9f * 1024.0f - 8.0f - 0.5f, 0.01f);
    ui->SetShowCursor(false);
    EXPECT_EQ(Draw().draws, plain);
}
