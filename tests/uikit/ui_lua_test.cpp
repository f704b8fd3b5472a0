// The toolkit's Lua API on the console's state: class Widget, the kinds' classes (the check box
// and the slider share the name "SliderWidget" and keep their own methods), the mover functions
// and class UIManager.
#include <gtest/gtest.h>

#include "support/widget_fixture.h"
#include "uikit/widgets/ui_check_box.h"
#include "uikit/widgets/ui_progress.h"
#include "uikit/widgets/ui_slider.h"

using ui::UIWidget;
using widgettest::WidgetTest;

namespace {

class LuaTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        PutSolid("img/a.tga", 32, 32);
        panel_ = LoadPanel("ui/l.ui",
                           R"(Panel = { Name = 'Main', Pos = { 0.1, 0.2 }, Size = { 0.8, 0.6 },
            Children = {
            { Name = 'Label', Pos = { 0.1, 0.1 }, Size = { 0.2, 0.05 }, Text = 'hello' },
            { Name = 'Bar', Type = 'progress', Progress = 0.5 },
            { Name = 'Box', Type = 'checkbox' },
            { Name = 'Vol', Type = 'slider', SliderValue = 0.25 },
            { Name = 'Side', Type = 'verslider' } } })");
        ASSERT_NE(panel_, nullptr);
        ASSERT_TRUE(
            Lua("ui = GetUIMan() main = ui:GetPanel('MAIN') label = ui:GetWidget('Label')"));
    }
    // Runs `code` and returns the global `r` as a string.
    static std::string Eval(const std::string& code) {
        EXPECT_TRUE(Lua("r = tostring(" + code + ")")) << code;
        return String("r");
    }
    UIWidget* panel_ = nullptr;
};

}  // namespace

TEST_F(LuaTest, WidgetMethods) {
    struct Case {
        const char* code;  // statements, then an expression in Eval
        const char* expr;
        const char* expected;
    } cases[] = {
        {"", "label:GetName()", "Label"},
        {"", "label:GetType()", "widget"},
        {"", "ui:GetWidget('Bar'):GetType()", "progress"},
        // Positions are written relative to the parent and read absolute.
        {"label:SetPosition(Vec2(0.2, 0.1))", "label:GetPosition().x", "0.30000001192093"},
        {"label:SetPositionRelativeToParent(Vec2(0.5, 0.5))", "label:GetPosition().y", "0.5"},
        {"label:SetSize(Vec2(0.25, 0.125))", "label:GetSize().y", "0.125"},
        // Colours are written as four floats and read packed.
        {"label:SetColor(1, 0, 0, 0.5)", "string.format('%X', label:GetColor())", "80FF0000"},
        {"label:SetTextColor(0, 1, 0, 1)", "string.format('%X', label:GetTextColor())", "FF00FF00"},
        {"label:SetScale(2)", "label:GetScale()", "2"},
        {"label:SetRotation(45)", "label:GetRotation()", "45"},
        {"label:SetCanDrag(true)", "label:GetCanDrag()", "true"},
        {"label:SetIsActive(false)", "label:GetIsActive()", "false"},
        {"label:SetIsActive(true) main:SetIsVisible(false)", "label:GetIsActive()", "false"},
        {"main:SetIsVisible(true)", "label:GetIsVisible()", "true"},
        {"label:SetText('a  b  ') label:TrimSpaces()", "label:GetText()", "a b"},
        {"label:SetText('x') label:AppendText('yz')", "label:GetText()", "xyz"},
        {"label:SetFont('SmallFont')", "label:GetFont()", "SmallFont"},
        {"label:SetCanEdit(true)", "label:GetCanEdit()", "true"},
        {"", "label:GetParent():GetName()", "Main"},
        {"", "main:GetParent()", "nil"},
        {"", "main:GetWidgetByName('label') == label", "true"},
        {"", "main:GetProgressByName('Bar'):GetProgress()", "0.5"},
        {"", "main:GetProgressByName('Label')", "nil"},
        {"", "main:GetSliderByName('Vol'):GetSlider()", "0.25"},
        {"", "main:GetCheckBoxByName('Box'):IsChecked()", "false"},
        {"", "main:GetListWidgetByName('Label')", "nil"},
        {"label:SetOffImage('img/a.tga')", "label:GetSize().x", "0.25"},
        {"label:FitToRect(Vec2(0.5, 0.5), true)", "label:GetSize().y", "0.5"},
        {"label:SetOverMode(2)", "label:GetOverMode()", "2"},
        {"label:SetReleaseLMBEvent('clicked = 1') label:SetBlockAllEvents(true)",
         "label:HasAnimation()", "false"},
        {"AddUIHide(label)", "label:HasAnimation()", "true"},
        {"label:DeleteMovers()", "label:HasAnimation()", "false"},
        {"", "label:RenameWidget('Caption')", "true"},
        {"", "ui:GetWidget('Caption') == label", "true"},
        {"", "label:Tick(0.1)", "true"},
        {"", "main:DeleteChild(label, true)", "true"},
        {"", "ui:GetWidget('Caption')", "nil"},
    };
    for (const Case& c : cases) {
        if (*c.code) {
            ASSERT_TRUE(Lua(c.code)) << c.code;
        }
        EXPECT_EQ(Eval(c.expr), c.expected) << c.code << " ; " << c.expr;
    }
}

TEST_F(LuaTest, KindsKeepTheirOwnMethodsUnderSharedNames) {
    struct Case {
        const char* code;
        const char* expr;
        const char* expected;
    } cases[] = {
        {"bar = main:GetProgressByName('Bar') bar:SetProgress(1.7)", "bar:GetProgress()", "1"},
        {"bar:SetProgress(-0.2)", "bar:GetProgress()", "0"},
        {"bar:SetFullImage('img/a.tga') bar:SetEmptyImage('img/a.tga')", "bar:GetType()",
         "progress"},
        {"box = main:GetCheckBoxByName('Box') box:SetChecked(true)", "box:IsChecked()", "true"},
        {"vol = main:GetSliderByName('Vol') vol:SetSlider(1.5)", "vol:GetSlider()", "1"},
        {"side = ui:GetWidget('Side') side:SetSlider(0.5) side:SetSliderSize(Vec2(0.1, 0.2))",
         "side:GetSlider()", "0.5"},
        // A check box is not a slider and the other way round.
        {"", "pcall(function() return box:GetSlider() end)", "false"},
        {"", "pcall(function() return vol:IsChecked() end)", "false"},
        // Base methods work on every kind.
        {"box:SetPosition(Vec2(0, 0))", "box:GetPosition().x", "0.10000000149012"},
    };
    for (const Case& c : cases) {
        if (*c.code) {
            ASSERT_TRUE(Lua(c.code)) << c.code;
        }
        EXPECT_EQ(Eval(c.expr), c.expected) << c.code << " ; " << c.expr;
    }
    EXPECT_TRUE(panel_->GetCheckBoxByName("Box")->IsChecked());
    EXPECT_FLOAT_EQ(
        dynamic_cast<ui::UIVerSlider*>(panel_->GetWidgetByName("Side"))->GetSliderSize().y, 0.2f);
}

TEST_F(LuaTest, ManagerMethodsAndGlobals) {
    PutText("ui/extra.ui", "Panel = { Name = 'Extra', Size = { 0.1, 0.1 } }");
    ASSERT_TRUE(Lua("extra = ui:AddPanel('ui/extra.ui')"));
    EXPECT_EQ(Eval("extra:GetName()"), "Extra");
    EXPECT_EQ(GetUIMan()->GetPanels().back()->GetName(), "Extra");
    ASSERT_TRUE(Lua("ui:PushPanelToBack(extra)"));
    EXPECT_EQ(GetUIMan()->GetPanels().front()->GetName(), "Extra");
    ASSERT_TRUE(Lua("ui:PushPanelToFront(extra)"));
    EXPECT_EQ(GetUIMan()->GetPanels().back()->GetName(), "Extra");
    ASSERT_TRUE(Lua("ui:SetFocus(label)"));
    EXPECT_EQ(Eval("ui:GetFocus() == label"), "true");
    ASSERT_TRUE(Lua("label:SetCanEdit(true) ui:SetEditWidget(label)"));
    EXPECT_EQ(GetUIMan()->GetEditField(), &panel_->GetWidgetByName("Label")->GetTextField());
    ASSERT_TRUE(Lua("ui:ClearEditWidget()"));
    EXPECT_EQ(GetUIMan()->GetEditField(), nullptr);
    EXPECT_EQ(Eval("ui:GetDragTarget()"), "nil");
    ASSERT_TRUE(Lua("ui:ExecuteScript('executed = 7')"));
    EXPECT_EQ(Number("executed"), 7.0);
    ASSERT_TRUE(Lua("ui:SavePanel(main, 'saved.ui')"));
    EXPECT_NE(ReadData("saved.ui").find("Name = \"Main\","), std::string::npos);
    EXPECT_EQ(Eval("ui:HasActiveAnimation()"), "false");
    ASSERT_TRUE(Lua("ui:EnableInput(false)"));
    EXPECT_FALSE(GetUIMan()->IsInputEnabled());
    ASSERT_TRUE(Lua("ui:EnableInput(true) ui:ForceLeftAlign(false) ui:RefreshActive()"));
    EXPECT_EQ(Eval("ui:GetPanel('Main') ~= nil"), "true");
    // Every mover function exists; a nil widget makes nothing.
    for (const char* f :
         {"AddUIMove", "AddUIPan", "AddUISine", "AddUIXFade", "UIMoveProgress", "UISetImage",
          "AddUIScript", "AddUIHide", "AddNumCounter", "AddUIDelayScript"})
        EXPECT_EQ(Eval(std::string("type(") + f + ")"), "function") << f;
    EXPECT_TRUE(Lua("AddUIPan(nil, 0, 1, Vec2(0, 0), '') AddUIHide(nil)"));
    // Wrong arguments are Lua errors, not crashes.
    EXPECT_FALSE(Lua("ui:GetWidget(5, 6, 7)"));
    EXPECT_FALSE(Lua("UIManager()"));
}
