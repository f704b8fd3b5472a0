// A click is used by the topmost widget under the pointer: a widget drawn there (image or skin)
// or a check box that toggled keeps it from the widgets and panels it covers; a widget with
// nothing drawn (text only, or an empty frame) lets it through.
#include <gtest/gtest.h>

#include <string>

#include "support/widget_fixture.h"
#include "uikit/widgets/ui_check_box.h"

using math::Vec2;
using widgettest::WidgetTest;

namespace {

class ClickCover : public WidgetTest {
protected:
    // A button on a lower panel; `cover` is the widget table of an upper panel over it.
    void Load(const std::string& cover) {
        PutSolid("img/a.tga", 8, 8);
        ASSERT_NE(LoadPanel("ui/low.ui", R"(Panel = { Name = 'low', Size = { 1, 1 }, Children = {
            { Name = 'Go', Pos = { 0.1, 0.1 }, Size = { 0.2, 0.2 },
              lmb_click = "down = (down or 0) + 1", lmb_release = "up = (up or 0) + 1",
              lmb_dbl_click = "dbl = (dbl or 0) + 1", rmb_release = "right = (right or 0) + 1" },
          } })"),
                  nullptr);
        ASSERT_NE(
            LoadPanel("ui/high.ui",
                      "Panel = { Name = 'high', Size = { 1, 1 }, Children = { " + cover + " } }"),
            nullptr);
        ASSERT_TRUE(Lua("down, up, dbl, right = 0, 0, 0, 0"));
    }
    static void DoubleClick(const Vec2& p) {
        input::MouseButton b;
        Vec2 at = p;
        GetUIMan()->OnMouseDoubleClick(&b, &at);
    }
};

struct CoverCase {
    const char* name;
    const char* cover;
    bool passes;  // the button below hears the clicks
};

void PrintTo(const CoverCase& c, std::ostream* os) { *os << c.name; }

class Covers : public ClickCover, public ::testing::WithParamInterface<CoverCase> {};

TEST_P(Covers, TheButtonBelowHearsOnlyWhatNothingDrawnCovers) {
    const CoverCase& c = GetParam();
    Load(c.cover);
    const Vec2 at(0.2f, 0.2f);
    widgettest::ClickAt(at);
    widgettest::ClickAt(at, 1);
    DoubleClick(at);
    const double n = c.passes ? 1.0 : 0.0;
    EXPECT_EQ(Number("down"), n);
    EXPECT_EQ(Number("up"), n);
    EXPECT_EQ(Number("right"), n);
    EXPECT_EQ(Number("dbl"), n);
}

INSTANTIATE_TEST_SUITE_P(
    Widgets, Covers,
    ::testing::Values(
        CoverCase{
            "image",
            "{ Name = 'Pic', Pos = { 0.15, 0.15 }, Size = { 0.1, 0.1 }, MouseOff = 'img/a.tga' }",
            false},
        CoverCase{"image under a label",
                  "{ Name = 'Card', Pos = { 0, 0 }, Size = { 0.5, 0.5 }, MouseOff = 'img/a.tga', "
                  "Children = { { Name = 'Label', Pos = { 0.1, 0.1 }, Size = { 0.3, 0.3 }, Text = "
                  "'Hi' } } }",
                  false},
        CoverCase{"text only",
                  "{ Name = 'Label', Pos = { 0.15, 0.15 }, Size = { 0.1, 0.1 }, Text = 'Hi' }",
                  true},
        CoverCase{
            "elsewhere",
            "{ Name = 'Pic', Pos = { 0.6, 0.6 }, Size = { 0.1, 0.1 }, MouseOff = 'img/a.tga' }",
            true}),
    [](const ::testing::TestParamInfo<CoverCase>& info) {
        std::string s = info.param.name;
        for (char& ch : s)
            if (ch == ' ') ch = '_';
        return s;
    });

TEST_F(ClickCover, ACheckBoxThatTogglesKeepsTheRelease) {
    // No image on the box: only the toggle takes the click.
    Load("{ Name = 'Box', Type = 'checkbox', Pos = { 0.15, 0.15 }, Size = { 0.1, 0.1 } }");
    ui::UICheckBox* box = GetUIMan()->GetPanel("high")->GetCheckBoxByName("Box");
    ASSERT_NE(box, nullptr);
    const Vec2 at(0.2f, 0.2f);
    widgettest::ReleaseAt(at);
    EXPECT_TRUE(box->IsChecked());
    EXPECT_EQ(Number("up"), 0.0);
    widgettest::ReleaseAt(at);
    EXPECT_FALSE(box->IsChecked());
    EXPECT_EQ(Number("up"), 0.0);
    EXPECT_EQ(sounds_.Count("button_press"), 2);
}

}  // namespace
