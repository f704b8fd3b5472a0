// The drop-down: options from the file, opening and choosing by clicks routed through the UI
// manager (the open list holds the pointer capture), the "selected" event, a field covered by
// its button, and the Lua class.
#include <gtest/gtest.h>

#include "support/widget_fixture.h"
#include "uikit/widgets/ui_dropdown.h"

using math::Vec2;
using ui::UIDropDown;
using widgettest::ClickAt;
using widgettest::WidgetTest;

namespace {

class DropDownTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        PutSolid("img/button.tga", 16, 16);
        PutSolid("img/list.tga", 16, 16);
    }

    // "D" at (0.1, 0.1), 0.3 x 0.05, with a button image (so the button is the square of the
    // widget's height at its right end) and a child "Kid" over its left third.
    UIDropDown* Make(const std::string& keys = "") {
        ui::UIWidget* panel = LoadPanel("ui/dd.ui", R"(Panel = { Name = 'P', Size = { 1, 1 },
            Children = { { Name = 'D', Type = 'dropdown', Pos = { 0.1, 0.1 },
            Size = { 0.3, 0.05 }, DropButton = 'img/button.tga', DropBG = 'img/list.tga',
            Options = { 'One', 'Two', 4, 'Three' }, selected = 'picked = (picked or 0) + 1',
            Children = { { Name = 'Kid', Size = { 0.1, 0.05 },
            lmb_release = 'kid = (kid or 0) + 1' } }, )" +
                                                        keys + " } } }");
        EXPECT_NE(panel, nullptr);
        return panel ? dynamic_cast<UIDropDown*>(panel->GetWidgetByName("D")) : nullptr;
    }

    static constexpr float kButtonX = 0.375f;  // the button's middle
    static constexpr float kFieldY = 0.125f;
    // The middle of option i of the open list.
    static Vec2 Option(int i) { return Vec2(0.25f, 0.1f + 0.05f * float(i + 1) + 0.025f); }
};

}  // namespace

TEST_F(DropDownTest, ChoosingAnOptionByClicks) {
    UIDropDown* d = Make();
    ASSERT_NE(d, nullptr);
    // Strings only; the first is selected and shown.
    ASSERT_EQ(d->GetOptionCount(), 3);
    EXPECT_EQ(d->GetSelected(), 0);
    EXPECT_EQ(d->GetText(), "One");
    EXPECT_NEAR(d->GetButtonPosition().x, 0.35f, 1e-6f);
    EXPECT_NEAR(d->GetButtonSize().x, 0.05f, 1e-6f);

    // The button opens the list; the open list takes the pointer and the focus.
    ClickAt(Vec2(kButtonX, kFieldY));
    EXPECT_TRUE(d->GetOpen());
    EXPECT_EQ(GetUIMan()->GetCapture(), d);
    EXPECT_EQ(GetUIMan()->GetFocus(), d);
    EXPECT_TRUE(d->HitTest(Option(2)));
    EXPECT_FALSE(d->HitTest(Option(3)));
    // Drawn open: field, button, list background and the three options.
    font_->draws.clear();
    GetUIMan()->Render();
    ASSERT_EQ(font_->draws.size(), 4u);
    EXPECT_EQ(font_->draws[2].text, L"Two");
    EXPECT_NEAR(font_->draws[2].pos.x, 0.1f + 0.05f * 0.3f + 0.005f, 1e-6f);  // indent + border

    // An option selects, closes and fires "selected" once.
    ClickAt(Option(1));
    EXPECT_EQ(d->GetSelected(), 1);
    EXPECT_EQ(d->GetText(), "Two");
    EXPECT_FALSE(d->GetOpen());
    EXPECT_EQ(GetUIMan()->GetCapture(), nullptr);
    EXPECT_EQ(Number("picked"), 1.0);

    // Open, then a press elsewhere closes without choosing.
    ClickAt(Vec2(kButtonX, kFieldY));
    ASSERT_TRUE(d->GetOpen());
    ClickAt(Vec2(0.8f, 0.8f));
    EXPECT_FALSE(d->GetOpen());
    EXPECT_EQ(GetUIMan()->GetCapture(), nullptr);
    // The button again closes an open list.
    ClickAt(Vec2(kButtonX, kFieldY));
    ClickAt(Vec2(kButtonX, kFieldY));
    EXPECT_FALSE(d->GetOpen());
    EXPECT_EQ(d->GetSelected(), 1);
    EXPECT_EQ(Number("picked"), 1.0);

    // Left of the button, the click goes to the children and opens nothing.
    ClickAt(Vec2(0.15f, kFieldY));
    EXPECT_EQ(Number("kid"), 1.0);
    EXPECT_FALSE(d->GetOpen());

    // The button moves with the widget.
    d->SetPosition(Vec2(0.2f, 0.3f));
    EXPECT_NEAR(d->GetButtonPosition().x, 0.45f, 1e-6f);
    EXPECT_NEAR(d->GetButtonPosition().y, 0.3f, 1e-6f);
}

TEST_F(DropDownTest, OptionsAreHitFromWhereTheirTextIsLaidOut) {
    UIDropDown* d = Make();
    ASSERT_NE(d, nullptr);
    ClickAt(Vec2(kButtonX, kFieldY));
    ASSERT_TRUE(d->GetOpen());
    GetUIMan()->Render();
    const Vec2 two = d->GetOption(1).GetTextPosition();  // indented and centred in its row
    const float row_top = 0.1f + 0.05f * 2.0f;
    ASSERT_GT(two.y - row_top, 0.002f);
    EXPECT_GT(two.x, 0.1f + 0.05f * 0.3f);
    // Above its text, still in its row, the click belongs to the option before it.
    ClickAt(Vec2(0.25f, two.y - 0.001f));
    EXPECT_EQ(d->GetSelected(), 0);
    ClickAt(Vec2(kButtonX, kFieldY));
    ASSERT_TRUE(d->GetOpen());
    ClickAt(Vec2(two.x + 0.001f, two.y + 0.001f));
    EXPECT_EQ(d->GetSelected(), 1);
    EXPECT_EQ(Number("picked"), 2.0);
}

TEST_F(DropDownTest, AButtonCoveringTheFieldShowsNoText) {
    UIDropDown* d = Make("CoversCompletely = true");
    ASSERT_NE(d, nullptr);
    ClickAt(Vec2(0.15f, kFieldY));  // anywhere on the field opens
    ASSERT_TRUE(d->GetOpen());
    ClickAt(Option(2));
    EXPECT_EQ(d->GetSelected(), 2);
    EXPECT_EQ(d->GetText(), "");
    d->SetText("ignored");
    EXPECT_EQ(d->GetText(), "");
    EXPECT_EQ(d->GetSelectedText(), "Three");
}

TEST_F(DropDownTest, LuaMethods) {
    ASSERT_NE(Make(), nullptr);
    ASSERT_TRUE(Lua("d = GetUIMan():GetWidget('P'):GetDropDownByName('D')"));
    struct Case {
        const char* code;
        const char* expr;
        const char* expected;
    } cases[] = {
        {"", "d:GetType()", "dropdown"},
        {"", "d:GetSelected() .. d:GetSelectedText() .. d:GetOriginalSelectedText()", "0OneOne"},
        // Chosen by code: no event.
        {"d:SetCurrentOption(2)", "d:GetSelectedText() .. tostring(picked)", "Threenil"},
        {"d:SetCurrentOptionFromText('Two')", "d:GetSelected()", "1"},
        {"d:SetCurrentOptionFromText('two')", "d:GetSelected()", "1"},  // exact text only
        {"d:SetOpen(true)", "tostring(d:IsOpen())", "true"},
        {"d:SetOpen(false)", "tostring(d:IsOpen())", "false"},
        // Cleared, the field keeps its text until an option comes and is selected.
        {"d:Clear()", "d:GetSelected() .. d:GetSelectedText() .. d:GetText()", "-1Two"},
        {"d:AddOption('Four') d:AddOption('Five')", "d:GetSelected() .. d:GetText()", "0Four"},
    };
    for (const Case& c : cases) {
        if (*c.code) {
            ASSERT_TRUE(Lua(c.code)) << c.code;
        }
        ASSERT_TRUE(Lua(std::string("r = tostring(") + c.expr + ")")) << c.expr;
        EXPECT_EQ(String("r"), c.expected) << c.code;
    }
}
