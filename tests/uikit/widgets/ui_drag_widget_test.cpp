// The drag grip driven as the program drives it: the pointer and the left button through the
// mouse manager (which calls the UI manager), the grips moving their targets when the UI
// manager ticks. The program-wide drag ends when the grip or the widget it drags goes away.
#include <gtest/gtest.h>

#include "core/input_manager.h"
#include "support/widget_fixture.h"
#include "uikit/widgets/ui_drag_widget.h"

using math::Vec2;
using ui::UIDragWidget;
using ui::UIWidget;
using widgettest::WidgetTest;

namespace {

class DragTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        Mouse().ResetState();
        // "Note" is a child panel moved by its grip; "Solo" sits in the top panel and moves
        // itself; "Other" is a panel loaded later, below which "Top" lies at first.
        top_ = LoadPanel("ui/drag.ui", R"(Panel = { Name = 'Top', Size = { 1, 1 }, Children = {
            { Name = 'Note', Pos = { 0.2, 0.2 }, Size = { 0.3, 0.2 }, Children = {
              { Name = 'Grip', Type = 'drag', Size = { 0.3, 0.05 },
                StartDragScript = 'started = (started or 0) + 1',
                EndDragScript = 'ended = (ended or 0) + 1' } } },
            { Name = 'Solo', Type = 'drag', Pos = { 0.7, 0.7 }, Size = { 0.1, 0.05 } } } })");
        ASSERT_NE(top_, nullptr);
        other_ = LoadPanel("ui/other.ui", "Panel = { Name = 'Other', Size = { 0.1, 0.1 } }");
        note_ = top_->GetWidgetByName("Note");
        grip_ = dynamic_cast<UIDragWidget*>(top_->GetWidgetByName("Grip"));
        solo_ = dynamic_cast<UIDragWidget*>(top_->GetWidgetByName("Solo"));
        ASSERT_TRUE(note_ && grip_ && solo_);
        Tick();  // the grips find their targets
    }
    void TearDown() override {
        Mouse().ResetState();
        WidgetTest::TearDown();
    }

    static input::MouseManager& Mouse() { return input::MouseManager::GetInstance(); }
    static void Tick() { GetUIMan()->Update(1.0f / 60.0f); }
    static void PointTo(const Vec2& p) {
        Mouse().HandleMove(p);
        Tick();
    }
    static void Press(const Vec2& p) {
        Mouse().HandleMove(p);
        Mouse().HandleButtonDown(0);
        Tick();
    }
    static void Release() {
        Mouse().HandleButtonUp(0);
        Tick();
    }

    UIWidget* top_ = nullptr;
    UIWidget* other_ = nullptr;
    UIWidget* note_ = nullptr;
    UIDragWidget* grip_ = nullptr;
    UIDragWidget* solo_ = nullptr;
};

}  // namespace

TEST_F(DragTest, TheGripMovesItsPanelInsideTheScreen) {
    EXPECT_EQ(grip_->GetTarget(), note_);
    EXPECT_EQ(solo_->GetTarget(), solo_);
    ASSERT_EQ(GetUIMan()->GetPanels().back(), other_);

    Press(Vec2(0.35f, 0.225f));  // grabbed 0.15 right of and 0.025 below the note's corner
    EXPECT_EQ(UIDragWidget::GetDraggedWidget(), note_);
    EXPECT_EQ(Number("started"), 1.0);
    EXPECT_EQ(GetUIMan()->GetPanels().back(), top_);  // pushed to the front

    struct Step {
        Vec2 pointer, expected;
    } steps[] = {
        {{0.55f, 0.425f}, {0.4f, 0.4f}},
        {{0.99f, 0.5f}, {0.7f, 0.475f}},  // 0.3 wide: x stays within [0, 0.7]
        {{0.01f, 0.01f}, {0.0f, 0.0f}},
        {{0.5f, 0.99f}, {0.35f, 0.8f}},
    };
    for (const Step& s : steps) {
        PointTo(s.pointer);
        EXPECT_NEAR(note_->GetPosition().x, s.expected.x, 1e-6f);
        EXPECT_NEAR(note_->GetPosition().y, s.expected.y, 1e-6f);
        // The grip goes with its panel.
        EXPECT_NEAR(grip_->GetPosition().x, s.expected.x, 1e-6f);
    }
    // Another grip pressed meanwhile does nothing.
    widgettest::PressAt(Vec2(0.75f, 0.725f));
    EXPECT_EQ(UIDragWidget::GetDraggedWidget(), note_);

    Release();
    EXPECT_EQ(UIDragWidget::GetDraggedWidget(), nullptr);
    EXPECT_EQ(Number("ended"), 1.0);
    PointTo(Vec2(0.9f, 0.9f));
    EXPECT_NEAR(note_->GetPosition().x, 0.35f, 1e-6f);  // stays where it was let go

    // A grip placed directly in a top-level panel moves only itself.
    Press(Vec2(0.75f, 0.725f));
    PointTo(Vec2(0.45f, 0.125f));
    Release();
    EXPECT_NEAR(solo_->GetPosition().x, 0.4f, 1e-6f);
    EXPECT_NEAR(solo_->GetPosition().y, 0.1f, 1e-6f);
    EXPECT_NEAR(top_->GetPosition().x, 0.0f, 1e-6f);
    EXPECT_EQ(Number("started"), 1.0);  // Solo has no scripts
}

TEST_F(DragTest, ThePressMustBeTheLeftButtonOnTheGrip) {
    Mouse().HandleMove(Vec2(0.35f, 0.225f));
    Mouse().HandleButtonDown(1);
    Tick();
    EXPECT_EQ(UIDragWidget::GetDraggedWidget(), nullptr);
    Mouse().HandleButtonUp(1);
    Press(Vec2(0.35f, 0.3f));  // on the note, below its grip
    EXPECT_EQ(UIDragWidget::GetDraggedWidget(), nullptr);
    Release();
}

TEST_F(DragTest, TheDragEndsWhenTheGripOrItsTargetGoes) {
    // The grip deleted while it drags its panel.
    Press(Vec2(0.35f, 0.225f));
    ASSERT_EQ(UIDragWidget::GetDraggedWidget(), note_);
    ASSERT_TRUE(note_->DeleteChild(grip_, true));
    EXPECT_EQ(UIDragWidget::GetDraggedWidget(), nullptr);
    PointTo(Vec2(0.6f, 0.6f));
    EXPECT_NEAR(note_->GetPosition().x, 0.2f, 1e-6f);
    Release();

    // A grip that drags itself, deleted by a script run from the UI.
    Press(Vec2(0.75f, 0.725f));
    ASSERT_EQ(UIDragWidget::GetDraggedWidget(), solo_);
    ASSERT_TRUE(
        Lua("local t = GetUIMan():GetPanel('Top') t:DeleteChild(t:GetWidgetByName('Solo'), "
            "true)"));
    EXPECT_EQ(UIDragWidget::GetDraggedWidget(), nullptr);
    Release();

    // The dragged panel deleted with everything in it.
    UIWidget* panel = LoadPanel("ui/card.ui", R"(Panel = { Name = 'Card', Size = { 1, 1 },
        Children = { { Name = 'Box', Pos = { 0.5, 0.5 }, Size = { 0.2, 0.2 }, Children = {
        { Name = 'Handle', Type = 'drag', Size = { 0.2, 0.05 } } } } } })");
    ASSERT_NE(panel, nullptr);
    Tick();
    Press(Vec2(0.55f, 0.52f));
    ASSERT_EQ(UIDragWidget::GetDraggedWidget(), panel->GetWidgetByName("Box"));
    ASSERT_TRUE(GetUIMan()->RemovePanel(panel, true));
    EXPECT_EQ(UIDragWidget::GetDraggedWidget(), nullptr);
    Release();
}
