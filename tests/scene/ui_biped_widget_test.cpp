// The biped and flex-effect widgets inside the UI toolkit: a .ui "biped" widget placing its
// figure on its rectangle (fixed scale, fitted, centred), the offset added to the position,
// pausing and hiding, saving and cloning, the Lua class BipedWidget, and the flex effect's
// hooks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "scene/bipeds/biped_anim.h"
#include "scene/scene_register.h"
#include "scene/ui_bipedwidget.h"
#include "scene/ui_flexeffect.h"
#include "support/widget_fixture.h"

using math::Vec2;
using ui::UIBipedWidget;
using widgettest::Px;
using widgettest::Py;
using widgettest::WidgetTest;

namespace {

// Sets up one panel with three figures of the same animation, each placed by a different rule, and
// a flex effect. The tests compare laid-out positions, drawn vertices and draw calls against pixel
// sums on a 1024 x 768 screen.
class BipedWidgetTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // The manager is a singleton that outlives a test, so it is dropped here and again in
        // TearDown to start each test without earlier animations.
        bones::BipedManager::DestroyInstance();
        // The widget kinds must be registered before LoadPanel meets them by name, and the Lua
        // classes before a script calls them.
        scene::RegisterSceneKinds();
        scene::RegisterSceneLua(GetConsole().GetState()->GetCState());
        AllowEveryBinding();
        PutSolid("img/leg.tga", 20, 40);
        PutSolid("img/head.tga", 20, 20);
        // Feet at the origin: a leg up to 40 px, the head above it to 60 px.
        PutText("anim/walker.sbp",
                "AnimationData = {\n"
                "  { Name = 'leg', DefaultImg = 'img/leg.tga', Frames = { {Pos={0,0}}, {Pos={0,0}} "
                "} },\n"
                "  { Name = 'head', DefaultImg = 'img/head.tga', DefaultsortL = 1,\n"
                "    Frames = { {Pos={0,-40}}, {Pos={0,-40}} } } }\n");
        // Positions and sizes are fractions of the screen, written as divisions that Lua works
        // out. 'Biped' and 'biped' name the same kind. An offset of 0.05 is 0.05 x 1024 = 51.2 px.
        panel_ =
            LoadPanel("ui/hero.ui", R"(Panel = { Name = 'stage', Pos = { 0, 0 }, Size = { 1, 1 },
            Children = {
              { Name = 'Hero', Type = 'Biped', Pos = { 100 / 1024, 200 / 768 },
                Size = { 200 / 1024, 300 / 768 }, Biped = 'walker', BipedOffset = { 0.05, 0 },
                BipedScale = 2 },
              { Name = 'Fitted', Type = 'biped', Pos = { 500 / 1024, 200 / 768 },
                Size = { 200 / 1024, 300 / 768 }, Biped = 'walker', BipedScale = 0 },
              { Name = 'Centred', Type = 'biped', Pos = { 700 / 1024, 200 / 768 },
                Size = { 200 / 1024, 300 / 768 }, Biped = 'walker', CenterBiped = 1 },
              { Name = 'Fx', Type = 'flexeffect', Pos = { 0, 0 }, Size = { 0.1, 0.1 } } } })");
        ASSERT_NE(panel_, nullptr);
        hero_ = dynamic_cast<UIBipedWidget*>(panel_->GetWidgetByName("Hero"));
        ASSERT_NE(hero_, nullptr);
    }
    // Undoes SetUp in reverse: the UI first, then the bipeds, then the base fixture.
    void TearDown() override {
        ResetManager();
        bones::BipedManager::DestroyInstance();
        WidgetTest::TearDown();
    }
    // Gives null for an unknown name and for a widget of another kind. The tests use the result
    // unchecked, so they pass only names of bipeds in the panel.
    UIBipedWidget* Widget(const char* name) {
        return dynamic_cast<UIBipedWidget*>(panel_->GetWidgetByName(name));
    }

    // Neither pointer is deleted by the fixture, and hero_ points into panel_'s children.
    ui::UIWidget* panel_ = nullptr;
    UIBipedWidget* hero_ = nullptr;
};

TEST_F(BipedWidgetTest, TheFigureStandsOnTheBottomCentrePlusItsOffset) {
    EXPECT_EQ(hero_->GetTypeId(), ui::WIDGET_BIPED);
    EXPECT_EQ(hero_->GetBiped()->GetAnimationName(), "walker");
    EXPECT_EQ(hero_->GetBiped()->GetSlotCount(), 2);
    // Loading only marks the layout as due; the first Render carries it out and clears the mark.
    EXPECT_TRUE(hero_->IsLayoutNeeded());
    // The other two figures are hidden so that the last vertices drawn belong to the hero.
    Widget("Fitted")->SetIsVisible(false);
    Widget("Centred")->SetIsVisible(false);
    GetUIMan()->Render();
    EXPECT_FALSE(hero_->IsLayoutNeeded());
    EXPECT_FLOAT_EQ(hero_->GetBiped()->scale, 2.0f);
    // The position is the anchor without the offset: x = 100 + 200 / 2 = 200 and y = 200 + 300 =
    // 500, the bottom edge. The offset shows only in the drawn vertices below.
    EXPECT_NEAR(hero_->GetBiped()->position.x, Px(200), 1e-6f);
    EXPECT_NEAR(hero_->GetBiped()->position.y, Py(500), 1e-6f);
    // The head, drawn last, at twice its size above a 80 px leg, moved by the offset (51.2 px).
    const ScreenVertex* v = Drawn();
    // Takes the extent of the six vertices of the head's two triangles, so the checks do not
    // depend on vertex order.
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (int i = 0; i < 6; ++i) {
        x0 = std::min(x0, v[i].x);
        x1 = std::max(x1, v[i].x);
        y0 = std::min(y0, v[i].y);
        y1 = std::max(y1, v[i].y);
    }
    // The 20 px head doubled is 40 px wide, 20 on each side of 251.2. It spans y from 380 to 420,
    // right on top of the doubled leg.
    EXPECT_NEAR(x0, 200.0f + 51.2f - 20.0f, 0.01f);
    EXPECT_NEAR(x1, 200.0f + 51.2f + 20.0f, 0.01f);
    EXPECT_NEAR(y0, 500.0f - 80.0f - 40.0f, 0.01f);
    EXPECT_NEAR(y1, 500.0f - 80.0f, 0.01f);

    // Moving the widget lays the figure out again on the next frame.
    hero_->SetPosition(Vec2(Px(300), Py(200)));
    // A step of zero seconds lets the manager notice the move without advancing the animation. The
    // new centre is 300 + 200 / 2 = 400.
    GetUIMan()->Update(0.0f);
    EXPECT_TRUE(hero_->IsLayoutNeeded());
    GetUIMan()->Render();
    EXPECT_NEAR(hero_->GetBiped()->position.x, Px(400), 1e-6f);
}

// Scale 0 takes the bounds over the widget's size, the smaller ratio: a 20 x 60 px figure in a
// 200 x 300 px widget gives min(0.1, 0.2) = 0.1.
TEST_F(BipedWidgetTest, ZeroScaleIsTheSmallerRatioOfBoundsToWidgetSize) {
    // The scale is worked out during layout, so a Render must come before it is read.
    GetUIMan()->Render();
    UIBipedWidget* fitted = Widget("Fitted");
    EXPECT_NEAR(fitted->GetBiped()->scale, 0.1f, 1e-5f);
    Vec2 lo, hi;
    ASSERT_TRUE(fitted->GetBiped()->GetBounds(lo, hi));
    // The bounds include the scale and are screen fractions: 60 px x 0.1 = 6 px high and 20 px x
    // 0.1 = 2 px wide.
    EXPECT_NEAR((hi.y - lo.y) * 768.0f, 6.0f, 0.01f);
    EXPECT_NEAR((hi.x - lo.x) * 1024.0f, 2.0f, 0.01f);
    // A taller widget: the height's ratio is the smaller one; a narrow one: the width's.
    fitted->SetSize(Vec2(Px(20), Py(600)));
    // For 20 x 600 the ratios are 20 / 20 = 1 and 60 / 600 = 0.1. The figure's unscaled bounds
    // must be used: measured at its present scale of 0.1, the height would give 6 / 600 = 0.01.
    GetUIMan()->Update(0.0f);
    GetUIMan()->Render();
    EXPECT_NEAR(fitted->GetBiped()->scale, 0.1f, 1e-5f);
    fitted->SetSize(Vec2(Px(40), Py(100)));
    // For 40 x 100 the ratios are 20 / 40 = 0.5 and 60 / 100 = 0.6, so the width decides.
    GetUIMan()->Update(0.0f);
    GetUIMan()->Render();
    EXPECT_NEAR(fitted->GetBiped()->scale, 0.5f, 1e-5f);
    // Centred at scale 1: feet at the middle plus half the figure's 60 px.
    UIBipedWidget* centred = Widget("Centred");
    EXPECT_NEAR(centred->GetBiped()->position.x, Px(800), 1e-6f);
    // The feet land at 200 + 180 = 380 and the head's top at 320, which puts the figure's middle
    // on the widget's middle at 350.
    EXPECT_NEAR(centred->GetBiped()->position.y, Py(200 + (300 + 60) / 2.0f), 1e-6f);
}

TEST_F(BipedWidgetTest, PausedAndHiddenFigures) {
    GetUIMan()->Update(0.1f);
    // A tenth of a second moves the animation time by 3, a rate of 30 a second. While paused, the
    // same update leaves it at 3.
    EXPECT_NEAR(hero_->GetBiped()->GetTime(), 3.0f, 1e-4f);
    hero_->SetBipedPaused(true);
    GetUIMan()->Update(0.1f);
    EXPECT_NEAR(hero_->GetBiped()->GetTime(), 3.0f, 1e-4f);
    hero_->SetBipedHidden(true);
    // The count covers the whole panel, so the other figures must be out of the way for zero to
    // speak for the hero.
    Widget("Fitted")->SetIsVisible(false);
    Widget("Centred")->SetIsVisible(false);
    fake_->ClearCalls();
    GetUIMan()->Render();
    EXPECT_EQ(Calls("DrawPrimitive("), 0);
    hero_->SetBipedHidden(false);
    GetUIMan()->Render();
    // One call for the leg and one for the head. The calls were not cleared in between, but the
    // hidden frame added none.
    EXPECT_EQ(Calls("DrawPrimitive("), 2);
}

TEST_F(BipedWidgetTest, SavedAndClonedWithTheirKeys) {
    ASSERT_TRUE(GetUIMan()->SavePanel(panel_, "ui/saved.ui"));
    const std::string saved = ReadData("ui/saved.ui");
    // The text holds the whole panel, so a match may come from any widget. The scale of 2 can only
    // be the hero's, and the centring flag only that of 'Centred'.
    EXPECT_NE(saved.find("Biped = \"walker\","), std::string::npos) << saved;
    EXPECT_NE(saved.find("BipedOffset = { 0.050000, 0.000000 },"), std::string::npos) << saved;
    EXPECT_NE(saved.find("BipedScale = 2.000000,"), std::string::npos) << saved;
    EXPECT_NE(saved.find("CenterBiped = 1,"), std::string::npos) << saved;

    // Pausing is set at run time and not in the .ui file, so the copy can have it only from the
    // live widget.
    hero_->SetBipedPaused(true);
    ui::UIWidget* copy = hero_->Clone();
    ASSERT_NE(copy, nullptr);
    auto* biped_copy = dynamic_cast<UIBipedWidget*>(copy);
    ASSERT_NE(biped_copy, nullptr);
    EXPECT_EQ(biped_copy->GetBiped()->GetAnimationName(), "walker");
    EXPECT_FLOAT_EQ(biped_copy->GetBipedScale(), 2.0f);
    EXPECT_FLOAT_EQ(biped_copy->GetBipedOffset().x, 0.05f);
    EXPECT_TRUE(biped_copy->GetBipedPaused());
    // The clone was never added to the panel, so the test owns it.
    delete copy;
}

TEST_F(BipedWidgetTest, ScriptsReachTheWidgetThroughItsClass) {
    // The flags are turned into 1 or 0 because the checks read numbers. 'Fx' exists but is of
    // another kind, so the typed lookup must give nil.
    ASSERT_TRUE(
        Lua("w = GetUIMan():GetPanel('stage'):GetBipedWidgetByName('Hero')\n"
            "w:SetBipedOffset(Vec2(0.1, 0.02))\n"
            "w:SetBipedScale(0.5)\n"
            "w:SetIsCentered(true)\n"
            "w:SetBipedHidden(true)\n"
            "w:SetBipedPaused(true)\n"
            "ox = w:GetBipedOffset().x\n"
            "s = w:GetBipedScale()\n"
            "c = w:GetIsCentered() and 1 or 0\n"
            "h = w:GetBipedHidden() and 1 or 0\n"
            "p = w:GetBipedPaused() and 1 or 0\n"
            "none = GetUIMan():GetPanel('stage'):GetBipedWidgetByName('Fx') == nil"));
    EXPECT_NEAR(Number("ox"), 0.1, 1e-6);
    EXPECT_NEAR(Number("s"), 0.5, 1e-6);
    EXPECT_EQ(Number("c"), 1.0);
    EXPECT_EQ(Number("h"), 1.0);
    EXPECT_EQ(Number("p"), 1.0);
    EXPECT_TRUE(hero_->IsLayoutNeeded());
    // The default of false makes the check fail if the script never set the global.
    EXPECT_TRUE(GetConsole().GetState()->GetGlobal("none").GetBoolean(false));
}

TEST_F(BipedWidgetTest, FlexEffectHooksRunEveryFrame) {
    auto* fx = dynamic_cast<ui::UIFlexEffect*>(panel_->GetWidgetByName("Fx"));
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->GetTypeId(), ui::WIDGET_FLEXEFFECT);
    // Without hooks both calls simply report success.
    EXPECT_TRUE(fx->Tick(0.1f));  // no hooks
    EXPECT_TRUE(fx->Render(false));
    float ticked = 0.0f;
    int drawn = 0;
    // The hooks hold references to the two locals, so neither may run after the test body ends.
    // This one returns false, and the render hook is still called in that frame.
    fx->SetTickHook([&](float dt) {
        ticked += dt;
        return false;
    });
    fx->SetRenderHook([&](bool) {
        ++drawn;
        return true;
    });
    GetUIMan()->Update(0.25f);
    GetUIMan()->Render();
    EXPECT_FLOAT_EQ(ticked, 0.25f);
    EXPECT_EQ(drawn, 1);
    fx->SetIsVisible(false);
    // An invisible widget returns false without calling its hook: the final count of 2 is one
    // normal frame plus the forced one.
    EXPECT_FALSE(fx->Render(false));
    EXPECT_TRUE(fx->Render(true));  // forced: the hook still draws
    EXPECT_EQ(drawn, 2);
}

}  // namespace
