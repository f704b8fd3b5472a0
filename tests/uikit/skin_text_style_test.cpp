// A skin's text style: the font and text colour a skin gives are taken by the widgets that name
// the skin and give no font or colour of their own; a widget's own keys win, and a skin without
// a style leaves the usual defaults.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/widget_fixture.h"
#include "uikit/ui_skin.h"

using ui::UIWidget;

namespace {

class SkinTextStyle : public widgettest::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        FontManager::GetInstance().Add("TitleFont", std::make_unique<fonttest::GridFont>());
        PutSolid("img/ribbon.tga", 64, 16);
        PutText("ui/skins.skin",
                "Skin = {\n"
                "  { Name = 'Heading', ClampSize = false, MouseOff = 'img/ribbon.tga',\n"
                "    Font = 'TitleFont', TextColor = { 1, 0.4, 0, 1 } },\n"
                "  { Name = 'Plain', ClampSize = false, MouseOff = 'img/ribbon.tga' },\n"
                "}\n");
        ui::UISkinSet::GetInstance()->Load("ui/skins.skin");
        PutText("ui/style.ui",
                "Panel = { Name = 'style', Size = { 1, 1 }, Children = {\n"
                "  { Name = 'Styled', SkinElement = 'Heading', Size = { 0.3, 0.1 }, Text = 'A' },\n"
                "  { Name = 'Own', SkinElement = 'Heading', Size = { 0.3, 0.1 }, Text = 'B',\n"
                "    Font = 'SmallFont', TextColor = { 0, 0, 1, 1 } },\n"
                "  { Name = 'Plain', SkinElement = 'Plain', Size = { 0.3, 0.1 }, Text = 'C' },\n"
                "  { Name = 'Bare', Size = { 0.3, 0.1 }, Text = 'D' } } }\n");
    }
};

TEST_F(SkinTextStyle, WidgetsTakeTheirSkinsFontAndColourUnlessTheyGiveTheirOwn) {
    UIWidget* panel = GetUIMan()->AddPanel("ui/style.ui");
    ASSERT_NE(panel, nullptr);
    const ui::UISkinData* heading = ui::UISkinSet::GetInstance()->Find("Heading");
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->font, "TitleFont");
    EXPECT_TRUE(heading->hasTextColor);

    struct Case {
        const char* widget;
        const char* font;
        uint32_t color;
    };
    const Case cases[] = {
        {"Styled", "TitleFont", 0xFFFF6600u},
        {"Own", "SmallFont", 0xFF0000FFu},
        {"Plain", "SmallFont", 0xFFFFFFFFu},
        {"Bare", "SmallFont", 0xFFFFFFFFu},
    };
    for (const Case& c : cases) {
        UIWidget* w = panel->GetWidgetByName(c.widget);
        ASSERT_NE(w, nullptr) << c.widget;
        EXPECT_EQ(w->GetFont(), c.font) << c.widget;
        EXPECT_EQ(w->GetTextColor(), c.color) << c.widget;
        ASSERT_NE(w->GetTextField().GetFont(), nullptr) << c.widget;
    }
    // The styled widget draws with the skin's font.
    EXPECT_EQ(panel->GetWidgetByName("Styled")->GetTextField().GetFont(),
              FontManager::GetInstance().Find("TitleFont"));
}

}  // namespace
