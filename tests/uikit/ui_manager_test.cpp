// The UI manager's routing of pointer and key events, called as the input managers call it:
// top panel first, blocking panels, capture, the edit field, clicks with callbacks and scripts,
// drag and drop, tips, keyboard navigation, sliders and check boxes.
#include <gtest/gtest.h>

#include "platform/win32/win32_keys.h"
#include "support/widget_fixture.h"
#include "uikit/widgets/ui_check_box.h"
#include "uikit/widgets/ui_slider.h"

using math::Vec2;
using ui::UIManager;
using ui::UIWidget;
using widgettest::Px;
using widgettest::Py;
using widgettest::WidgetTest;
namespace vk = win32::vk;

namespace {

class RouteTest : public WidgetTest {
protected:
    static UIManager& M() { return *GetUIMan(); }
    static void Down(const Vec2& p, int button = 0) { widgettest::PressAt(p, button); }
    static void Up(const Vec2& p, int button = 0) { widgettest::ReleaseAt(p, button); }
    static void Click(const Vec2& p, int button = 0) { widgettest::ClickAt(p, button); }
    static void Held(const Vec2& p) {
        input::MouseButton b;
        Vec2 at = p;
        M().OnMouseHeld(&b, &at);
    }
    static void Move(const Vec2& from, const Vec2& to) { widgettest::MovePointer(from, to); }
    static void Drag(const Vec2& start, const Vec2& to) {
        Vec2 a = start, b = to;
        M().OnMouseDrag(&a, &b);
    }
    static void DragEnd(const Vec2& start, const Vec2& to) {
        Vec2 a = start, b = to;
        M().OnMouseDragEnd(&a, &b);
    }
    static void KeyUp(int code) {
        input::KeyState k;
        k.code = code;
        M().OnKeyUp(&k);
    }
};

}  // namespace

TEST_F(RouteTest, ClickRunsTheCallbackThenTheScriptWithTheSound) {
    UIWidget* panel = LoadPanel("ui/b.ui", R"(Panel = { Name = 'p', Size = { 1, 1 }, Children = {
        { Name = 'Go', Pos = { 0.1, 0.1 }, Size = { 0.2, 0.1 },
          lmb_click = "order = order .. 'd'", lmb_release = "order = order .. 's'",
          rmb_release = "right = 1" },
        { Name = 'Quiet', Pos = { 0.5, 0.1 }, Size = { 0.2, 0.1 }, DisableClickSound = true,
          lmb_release = "quiet = 1" },
        { Name = 'Wall', Pos = { 0.5, 0.5 }, Size = { 0.2, 0.1 }, BlockAll = true,
          rmb_release = "wall = 1" } } })");
    ASSERT_NE(panel, nullptr);
    Lua("order = ''");
    panel->GetWidgetByName("Go")->SetEventCallback(
        ui::EVENT_LMB_RELEASE, [](int event, UIWidget* w) {
            Lua("order = order .. 'c" + std::to_string(event) + w->GetName() + "'");
        });
    Click(Vec2(0.15f, 0.15f));
    EXPECT_EQ(String("order"), "dc14Gos");
    EXPECT_EQ(sounds_.Count("button_press"), 1);
    EXPECT_EQ(M().GetFocus(), panel->GetWidgetByName("Go"));

    Click(Vec2(0.55f, 0.15f));
    EXPECT_EQ(Number("quiet"), 1.0);
    EXPECT_EQ(sounds_.Count("button_press"), 1);

    // The right button fires rmb_release, except on a widget that blocks all input.
    Click(Vec2(0.15f, 0.15f), 1);
    EXPECT_EQ(Number("right"), 1.0);
    Click(Vec2(0.55f, 0.55f), 1);
    EXPECT_EQ(String("wall"), "<none>");

    // Hidden or switched off, the UI hears nothing.
    Lua("order = ''");
    M().SetShown(false);
    Click(Vec2(0.15f, 0.15f));
    M().SetShown(true);
    M().EnableInput(false);
    Click(Vec2(0.15f, 0.15f));
    M().EnableInput(true);
    panel->GetWidgetByName("Go")->SetIsActive(false);
    Click(Vec2(0.15f, 0.15f));
    EXPECT_EQ(String("order"), "");
}

TEST_F(RouteTest, TopPanelFirstAndBlockingPanelsStopTheMove) {
    PutSolid("img/over.tga", 8, 8);
    LoadPanel("ui/low.ui", R"(Panel = { Name = 'low', Size = { 1, 1 }, Children = {
        { Name = 'Below', Pos = { 0.2, 0.2 }, Size = { 0.2, 0.2 }, Tip = 'T',
          mouse_over = "below_over = 1", lmb_release = "clicked = 'below'" },
        { Name = 'Beside', Pos = { 0.6, 0.2 }, Size = { 0.2, 0.2 }, lmb_release = "clicked = 'beside'" } } })");
    UIWidget* top = LoadPanel("ui/top.ui", R"(Panel = { Name = 'top', Pos = { 0.1, 0.1 },
        Size = { 0.4, 0.4 }, BlockAll = true, Children = {
        { Name = 'Above', Pos = { 0.1, 0.1 }, Size = { 0.2, 0.2 }, MouseOff = 'img/over.tga',
          MouseOver = 'img/over.tga',
          mouse_over = "above_over = 1", lmb_release = "clicked = 'above'" } } })");
    ASSERT_NE(top, nullptr);
    ASSERT_EQ(M().IndexOfPanel(top), 1);

    Move(Vec2(0.9f, 0.9f), Vec2(0.25f, 0.25f));
    EXPECT_EQ(Number("above_over"), 1.0);
    EXPECT_EQ(String("below_over"), "<none>");  // the blocking panel ended the walk
    EXPECT_EQ(sounds_.Count("BUTTON_OVER"), 1);
    // The hover reaches every panel.
    Vec2 at(0.25f, 0.25f);
    M().OnMouseHover(&at);
    EXPECT_TRUE(M().GetWidget("Below")->IsMouseOver());

    Click(Vec2(0.25f, 0.25f));
    EXPECT_EQ(String("clicked"), "above");
    Click(Vec2(0.65f, 0.25f));
    EXPECT_EQ(String("clicked"), "beside");
    // Pushed behind, the other panel takes the click.
    M().PushPanelToBack(top);
    Click(Vec2(0.25f, 0.25f));
    EXPECT_EQ(String("clicked"), "below");
    EXPECT_TRUE(M().IsMouseOverUI(Vec2(0.25f, 0.25f)));
    EXPECT_FALSE(M().IsMouseOverUI(Vec2(0.95f, 0.95f)));
}

TEST_F(RouteTest, CaptureAndEditFieldComeBeforeThePanels) {
    // A widget that holds the capture while open, as a drop-down list does.
    struct Opened : UIWidget {
        using UIWidget::UIWidget;
        bool GetOpen() const override { return open; }
        void SetOpen(bool on) override { open = on; }
        bool open = true;
    };
    UIWidget* panel = LoadPanel("ui/c.ui", R"(Panel = { Name = 'p', Size = { 1, 1 }, Children = {
        { Name = 'Back', Pos = { 0, 0 }, Size = { 1, 1 }, lmb_click = "back = (back or 0) + 1" },
        { Name = 'Box', Pos = { 0.5, 0.5 }, Size = { 0.3, 0.05 }, CanEdit = true, HJust = 'left' } } })");
    ASSERT_NE(panel, nullptr);
    Opened* list = new Opened(panel, "List");
    list->Init("List", Vec2(0.1f, 0.1f), Vec2(0.2f, 0.2f));
    list->SetEventScript(ui::EVENT_LMB_CLICK, "list = (list or 0) + 1");
    ASSERT_TRUE(panel->AddChild(list));
    M().SetCapture(list);

    Down(Vec2(0.15f, 0.15f));
    EXPECT_EQ(Number("list"), 1.0);
    // A press outside closes the open list and is used up.
    Down(Vec2(0.9f, 0.9f));
    EXPECT_FALSE(list->open);
    EXPECT_EQ(M().GetCapture(), nullptr);
    EXPECT_EQ(String("back"), "<none>");
    Down(Vec2(0.9f, 0.9f));
    EXPECT_EQ(Number("back"), 1.0);

    // A press in the open edit field places the caret and goes no further.
    UIWidget* box = panel->GetWidgetByName("Box");
    Click(Vec2(0.6f, 0.52f));
    ASSERT_EQ(M().GetEditField(), &box->GetTextField());
    EXPECT_EQ(Number("back"), 2.0);
    Down(Vec2(0.6f, 0.52f));
    EXPECT_EQ(Number("back"), 2.0);
    // A click elsewhere moves the focus and closes the edit field.
    Click(Vec2(0.9f, 0.1f));
    EXPECT_EQ(M().GetEditField(), nullptr);
}

TEST_F(RouteTest, DragMovesTheWidgetAndAnUnhandledDropReturnsIt) {
    UIWidget* panel = LoadPanel("ui/d.ui", R"(Panel = { Name = 'p', Size = { 1, 1 }, Children = {
        { Name = 'Card', Pos = { 0.2, 0.2 }, Size = { 0.1, 0.2 }, CanDrag = 1 },
        { Name = 'Kept', Pos = { 0.6, 0.2 }, Size = { 0.1, 0.2 }, CanDrag = 1,
          drop = "dropped = 1" } } })");
    ASSERT_NE(panel, nullptr);
    UIWidget* card = panel->GetWidgetByName("Card");
    const Vec2 start(0.25f, 0.3f);
    Drag(start, Vec2(0.4f, 0.5f));
    // Held at 10 % of its size from its corner.
    EXPECT_NEAR(card->GetPosition().x, 0.4f - 0.01f, 1e-6f);
    EXPECT_NEAR(card->GetPosition().y, 0.5f - 0.02f, 1e-6f);
    EXPECT_EQ(M().GetDragTarget(), card);
    EXPECT_FLOAT_EQ(M().GetDragStart().x, 0.2f);
    Drag(start, Vec2(0.5f, 0.6f));
    EXPECT_NEAR(card->GetPosition().x, 0.49f, 1e-6f);
    DragEnd(start, Vec2(0.5f, 0.6f));
    EXPECT_EQ(M().GetDragTarget(), nullptr);
    EXPECT_FLOAT_EQ(card->GetPosition().x, 0.2f);
    EXPECT_FLOAT_EQ(card->GetPosition().y, 0.2f);

    UIWidget* kept = panel->GetWidgetByName("Kept");
    Drag(Vec2(0.65f, 0.3f), Vec2(0.8f, 0.7f));
    DragEnd(Vec2(0.65f, 0.3f), Vec2(0.8f, 0.7f));
    EXPECT_EQ(Number("dropped"), 1.0);
    EXPECT_NEAR(kept->GetPosition().x, 0.79f, 1e-6f);
}

TEST_F(RouteTest, TipsShowAFrameLaterBesideThePointerAndHideOnPress) {
    LoadPanel("ui/tips.ui", R"(Panel = { Name = '_TipsPanel', Size = { 1, 1 }, Children = {
        { Name = 'TipA', Text = 'abcdefghij', Size = { 0.1, 0.05 } } } })");
    LoadPanel("ui/t.ui", R"(Panel = { Name = 'p', Size = { 1, 1 }, Children = {
        { Name = 'Left', Pos = { 0.1, 0.1 }, Size = { 0.2, 0.2 }, Tip = 'TipA' },
        { Name = 'Corner', Pos = { 0.8, 0.8 }, Size = { 0.2, 0.2 }, Tip = 'TipA' } } })");
    UIWidget* tip = M().GetTipsPanel()->GetWidgetByName("TipA");
    ASSERT_NE(tip, nullptr);
    EXPECT_FALSE(tip->GetIsVisible());

    const Vec2 p(0.15f, 0.15f);
    Move(Vec2(0.5f, 0.5f), p);
    EXPECT_EQ(M().GetCurrentTip(), tip);
    EXPECT_TRUE(log_.Has("TIP: new tip set. Name = TipA"));
    EXPECT_FALSE(tip->GetIsVisible());
    M().Update(1.0f / 60.0f);
    EXPECT_TRUE(tip->GetIsVisible());
    // Sized to its text, broken at its own width (eight 10-pixel letters, then two), plus its
    // borders (0.005 each side) and 0.01, and placed 32 pixels right of and below the pointer.
    EXPECT_NEAR(tip->GetSize().x, Px(80) + 0.02f, 1e-5f);
    EXPECT_NEAR(tip->GetSize().y, Py(40) + 0.02f, 1e-5f);
    EXPECT_NEAR(tip->GetPosition().x, p.x + Px(32), 1e-6f);
    EXPECT_NEAR(tip->GetPosition().y, p.y + Py(32), 1e-6f);
    // The next frames keep that size.
    const Vec2 shown = tip->GetSize();
    for (int i = 0; i < 3; ++i) M().Update(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(tip->GetSize().x, shown.x);
    EXPECT_FLOAT_EQ(tip->GetSize().y, shown.y);

    // Near the right and bottom edges it flips to the other side of the pointer.
    const Vec2 q(0.97f, 0.97f);
    Move(p, q);
    M().Update(1.0f / 60.0f);
    EXPECT_NEAR(tip->GetPosition().x, q.x - tip->GetSize().x - Px(32), 1e-6f);
    EXPECT_NEAR(tip->GetPosition().y, q.y - tip->GetSize().y - Py(32), 1e-6f);

    // A pressed button hides it; the next move brings it back; leaving hides it.
    Held(q);
    EXPECT_FALSE(tip->GetIsVisible());
    EXPECT_EQ(M().GetCurrentTip(), nullptr);
    Move(q, q);
    M().Update(1.0f / 60.0f);
    EXPECT_TRUE(tip->GetIsVisible());
    Move(q, Vec2(0.5f, 0.5f));
    EXPECT_FALSE(tip->GetIsVisible());
}

TEST_F(RouteTest, KeysNavigateAndEnterClicksTheField) {
    UIWidget* panel = LoadPanel("ui/k.ui", R"(Panel = { Name = 'p', Size = { 1, 1 }, Next = 'First',
        Children = {
        { Name = 'First', Pos = { 0.1, 0.1 }, Size = { 0.3, 0.05 }, CanEdit = true, Next = 'Second',
          text_enter = "enter_script = 1", lmb_release = "released = (released or 0) + 1",
          tab_key = "tab_script = 1" },
        { Name = 'Second', Pos = { 0.1, 0.2 }, Size = { 0.3, 0.05 }, CanEdit = true, Next = 'Nobody',
          up_key = "up = 1" } } })");
    ASSERT_NE(panel, nullptr);
    UIWidget* first = panel->GetWidgetByName("First");
    UIWidget* second = panel->GetWidgetByName("Second");
    EXPECT_EQ(second->GetPrevious(), "First");
    M().Update(0.0f);
    EXPECT_EQ(M().GetNavFocus(), panel);  // the topmost widget with a Next

    M().SetEditWidget(first);
    // Enter in the field clicks its middle; its own text_enter script never runs.
    input::KeyState enter;
    enter.code = vk::Return;
    M().OnKeyDown(&enter);
    EXPECT_EQ(Number("released"), 1.0);
    EXPECT_EQ(String("enter_script"), "<none>");
    // Tab follows Next to the second field, which takes the typing.
    KeyUp(vk::Tab);
    EXPECT_EQ(String("tab_script"), "<none>");
    EXPECT_EQ(M().GetNavFocus(), second);
    EXPECT_EQ(M().GetEditField(), &second->GetTextField());
    KeyUp(vk::Up);
    EXPECT_EQ(Number("up"), 1.0);
    // A Next that names nobody still counts as handled and changes nothing.
    KeyUp(vk::Tab);
    EXPECT_EQ(M().GetNavFocus(), second);
    // Right on the panel follows the panel's Next; Left goes back to where Next came from.
    M().ClearEditWidget();
    KeyUp(vk::Right);
    EXPECT_EQ(M().GetNavFocus(), first);
    EXPECT_TRUE(second->FireEvent(ui::EVENT_LEFT_KEY));
    EXPECT_EQ(M().GetNavFocus(), first);
}

TEST_F(RouteTest, SlidersTakeThePointerOnlyWhenShownAndActive) {
    PutSolid("img/knob.tga", 16, 16);
    UIWidget* panel = LoadPanel("ui/s.ui", R"(Panel = { Name = 'p', Size = { 1, 1 }, Children = {
        { Name = 'H', Type = 'slider', Pos = { 0.2, 0.5 }, Size = { 0.4, 0.05 }, SliderIcon = 'img/knob.tga',
          slider_change = "changes = (changes or 0) + 1", lmb_release = "released = (released or 0) + 1" },
        { Name = 'V', Type = 'verslider', Pos = { 0.8, 0.2 }, Size = { 0.05, 0.5 },
          slider_change = "vchanges = (vchanges or 0) + 1" } } })");
    ASSERT_NE(panel, nullptr);
    ui::UISlider* h = panel->GetSliderByName("H");
    ASSERT_NE(h, nullptr);
    struct Case {
        float x;
        float value;
    } cases[] = {{0.2f, 0.0f}, {0.3f, 0.25f}, {0.6f, 1.0f}, {0.5f, 0.75f}};
    for (const Case& c : cases) {
        Held(Vec2(c.x, 0.52f));
        EXPECT_NEAR(h->GetSlider(), c.value, 1e-6f) << c.x;
    }
    EXPECT_EQ(Number("changes"), 4.0);
    // Hidden or inactive, it keeps its value and says nothing.
    h->SetIsVisible(false);
    Held(Vec2(0.3f, 0.52f));
    h->SetIsVisible(true);
    h->SetIsActive(false);
    Held(Vec2(0.3f, 0.52f));
    h->SetIsActive(true);
    EXPECT_NEAR(h->GetSlider(), 0.75f, 1e-6f);
    EXPECT_EQ(Number("changes"), 4.0);
    // A press or release on the slider itself is no click.
    Click(Vec2(0.3f, 0.52f));
    EXPECT_EQ(String("released"), "<none>");
    // The end of a drag that began on it sets the value and reports a release too.
    DragEnd(Vec2(0.3f, 0.52f), Vec2(0.7f, 0.9f));
    EXPECT_NEAR(h->GetSlider(), 1.0f, 1e-6f);
    EXPECT_EQ(Number("released"), 1.0);

    // The vertical slider follows a drag that began on it, also outside its rectangle.
    UIWidget* v = panel->GetWidgetByName("V");
    auto* vs = dynamic_cast<ui::UIVerSlider*>(v);
    ASSERT_NE(vs, nullptr);
    Drag(Vec2(0.82f, 0.3f), Vec2(0.9f, 0.45f));
    EXPECT_NEAR(vs->GetSlider(), 0.5f, 1e-6f);
    Drag(Vec2(0.82f, 0.3f), Vec2(0.9f, 0.95f));
    EXPECT_NEAR(vs->GetSlider(), 1.0f, 1e-6f);
    EXPECT_EQ(Number("vchanges"), 2.0);
    // The thumb is drawn at the value over the base.
    fake_->ClearCalls();
    M().Render();
    EXPECT_NEAR(h->GetStateSprite(ui::SliderBase::kThumbSprite).GetPosition().x,
                0.2f + 1.0f * 0.4f - Px(8), 1e-6f);
}

TEST_F(RouteTest, CheckBoxTogglesWithSoundAndRelease) {
    PutSolid("img/on.tga", 16, 16);
    PutSolid("img/off.tga", 16, 16);
    UIWidget* panel = LoadPanel("ui/cb.ui", R"(Panel = { Name = 'p', Size = { 1, 1 }, Children = {
        { Name = 'Box', Type = 'checkbox', Pos = { 0.1, 0.1 }, Size = { 0.05, 0.05 },
          CheckedImg = 'img/on.tga', UncheckedImg = 'img/off.tga',
          lmb_release = "toggles = (toggles or 0) + 1" } } })");
    ASSERT_NE(panel, nullptr);
    ui::UICheckBox* box = panel->GetCheckBoxByName("Box");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(panel->GetSliderByName("Box"), nullptr);
    Click(Vec2(0.12f, 0.12f));
    EXPECT_TRUE(box->IsChecked());
    Click(Vec2(0.12f, 0.12f), 1);
    EXPECT_FALSE(box->IsChecked());
    EXPECT_EQ(Number("toggles"), 2.0);
    EXPECT_EQ(sounds_.Count("button_press"), 2);
    // The checked image is drawn in the widget's place.
    box->SetChecked(true);
    M().Render();
    EXPECT_FLOAT_EQ(box->GetStateSprite(ui::UICheckBox::kCheckedSprite).GetPosition().x, 0.1f);
}
