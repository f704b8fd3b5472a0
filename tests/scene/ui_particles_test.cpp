// The particle widget and the particle movers inside the UI toolkit: .ui files with a "part2d"
// widget, emission over the widget's rectangle, pausing, the overlay pass, the particle switch,
// saving, the Lua classes Part2DWidget, Part2D and PartGroup on the console's state, and the
// fade, zoom and scale-move movers with their bursts.
#include <gtest/gtest.h>

#include <functional>

#include "core/random.h"
#include "platform/luaplus/data_allowed.h"
#include "platform/luaplus/data_made.h"
#include "scene/particles/part2d.h"
#include "scene/particles/part2d_cache.h"
#include "scene/scene_register.h"
#include "scene/ui_part2dwidget.h"
#include "scene/ui_part_movers.h"
#include "support/widget_fixture.h"
#include "uikit/ui_mover.h"

using math::Vec2;
using ui::UIPart2DWidget;
using ui::UIWidget;
using widgettest::WidgetTest;

namespace {

constexpr float kStep = 0.25f;

class ParticleWidgetTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        scene::RegisterSceneKinds();
        scene::RegisterSceneLua(GetConsole().GetState()->GetCState());
        AllowEveryBinding();
        util::MersenneTwister::GetInstance().Seed(99u);
        PutSolid("fx/dot.tga", 4, 4);
        PutText("effects/spark.p2d",
                "Part2D = { { Image = 'fx/dot.tga', MaxC = 40, GenRate = 0.1, LockRect = 1,\n"
                "  Lifespan = { 1, 1 }, MinSpeed = { 0, 0 }, MaxSpeed = { 0, 0 },\n"
                "  SizeFromMin = { 0.01, 0.01 }, SizeFromMax = { 0.01, 0.01 } } }\n");
        PutText("effects/burst.p2d",
                "Part2D = { { Image = 'fx/dot.tga', MaxC = 8, GenRate = 0, Lifespan = { 1, 1 },\n"
                "  MinSpeed = { 0, 0 }, MaxSpeed = { 0, 0 } } }\n");
        panel_ = LoadPanel("ui/fx.ui", R"(Panel = { Name = 'fx', Pos = { 0, 0 }, Size = { 1, 1 },
            Children = {
              { Name = 'Sparks', Type = 'part2d', Pos = { 0.2, 0.3 }, Size = { 0.4, 0.2 },
                Partsys = 'effects/spark.p2d' },
              { Name = 'Top', Type = 'Part2D', Pos = { 0, 0 }, Size = { 0.1, 0.1 },
                Partsys = 'effects/spark.p2d', ForceOnTop = true },
              { Name = 'Button', Pos = { 0.5, 0.5 }, Size = { 0.2, 0.1 }, MouseOff = 'fx/dot.tga' } } })");
        ASSERT_NE(panel_, nullptr);
        sparks_ = dynamic_cast<UIPart2DWidget*>(panel_->GetWidgetByName("Sparks"));
        ASSERT_NE(sparks_, nullptr);
    }
    void TearDown() override {
        ResetManager();
        part2d::Part2DCache::GetInstance()->Clear();
        WidgetTest::TearDown();
    }
    part2d::PartGroup* Group(UIPart2DWidget* w) { return w->GetPartsys()->GetGroup(0); }
    // AddUIPartFade on the list: what counts the data's fades alive.
    static const luaplus::AllowedName* FadesBinding() {
        return luaplus::detail::StateAllowList(GetConsole().GetState()->GetCState())
            .FindBinding("AddUIPartFade");
    }
    void Tick(int n = 1) {
        for (int i = 0; i < n; ++i) GetUIMan()->Update(kStep);
    }

    UIWidget* panel_ = nullptr;
    UIPart2DWidget* sparks_ = nullptr;
};

}  // namespace

TEST_F(ParticleWidgetTest, WidgetEmitsEveryDueBirthInsideItsRectangle) {
    EXPECT_EQ(sparks_->GetType(), "part2d");
    EXPECT_EQ(sparks_->GetTypeId(), ui::WIDGET_PART2D);
    ASSERT_NE(sparks_->GetPartsys(), nullptr);
    EXPECT_EQ(sparks_->GetPartsys()->name, "effects/spark.p2d");
    Tick();  // 0.25 s at one birth per 0.1 s: two now, 0.05 kept
    EXPECT_EQ(Group(sparks_)->alive_count, 2);
    Tick();
    EXPECT_EQ(Group(sparks_)->alive_count, 5);
    EXPECT_EQ(sparks_->GetPartsys()->offset.x, 0.2f);
    part2d::PartGroup* g = Group(sparks_);
    for (int i = 0; i < g->MaxC; ++i) {
        part2d::Particle p = g->GetParticle(i);
        if (!p.IsAlive()) continue;
        EXPECT_GE(p.GetPosition().x, 0.2f);
        EXPECT_LE(p.GetPosition().x, 0.6f);
        EXPECT_GE(p.GetPosition().y, 0.3f);
        EXPECT_LE(p.GetPosition().y, 0.5f);
    }
}

TEST_F(ParticleWidgetTest, PausedWidgetEmitsNothingButItsParticlesLiveOutTheirLives) {
    Tick(2);
    const int alive = Group(sparks_)->alive_count;
    ASSERT_GT(alive, 0);
    sparks_->SetPaused(true);
    Tick();
    EXPECT_EQ(Group(sparks_)->alive_count, alive);
    Tick(4);  // a life of 1 s
    EXPECT_EQ(Group(sparks_)->alive_count, 0);
}

TEST_F(ParticleWidgetTest, SettingTheSameFileAgainWarnsAndKeepsTheParticles) {
    Tick(2);
    part2d::Part2D* before = sparks_->GetPartsys();
    const int alive = Group(sparks_)->alive_count;
    sparks_->SetPartFile("effects/spark.p2d");
    EXPECT_TRUE(log_.Has("Trying to re-set the file. Reset instead?"));
    EXPECT_EQ(sparks_->GetPartsys(), before);
    EXPECT_EQ(Group(sparks_)->alive_count, alive);
    sparks_->SetPartFile("effects/burst.p2d");
    EXPECT_EQ(Group(sparks_)->MaxC, 8);
    sparks_->SetPartFile("");
    EXPECT_EQ(sparks_->GetPartsys(), nullptr);
    EXPECT_TRUE(sparks_->Tick(kStep));
    EXPECT_TRUE(sparks_->Render(false));
}

TEST_F(ParticleWidgetTest, TriggerParticlesSpawnsInTheFirstGroupAndStopsWhenItIsFull) {
    sparks_->TriggerParticles(5);
    EXPECT_EQ(Group(sparks_)->alive_count, 5);
    sparks_->TriggerParticles(1000000000);
    EXPECT_EQ(Group(sparks_)->alive_count, 40);
    sparks_->ClearParticles();
    EXPECT_EQ(Group(sparks_)->alive_count, 0);
}

TEST_F(ParticleWidgetTest, ParticlesAreDrawnInTheirPassWhileTheSwitchIsOn) {
    auto* top = dynamic_cast<UIPart2DWidget*>(panel_->GetWidgetByName("Top"));
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top->IsForceOnTop());
    sparks_->TriggerParticles(3);
    top->TriggerParticles(2);
    fake_->ClearCalls();
    EXPECT_TRUE(sparks_->Render(false));
    EXPECT_EQ(fake_->CountCalls("DrawPrimitive(4,0,6)"), 1);
    EXPECT_TRUE(top->Render(false));  // on top: nothing in the normal pass
    EXPECT_EQ(fake_->CountCalls("DrawPrimitive("), 1);
    top->RenderOverlay();
    EXPECT_EQ(fake_->CountCalls("DrawPrimitive(4,0,4)"), 1);
    // Switched off, or an invisible widget: nothing.
    GetUIMan()->SetParticlesEnabled(false);
    fake_->ClearCalls();
    sparks_->Render(false);
    top->RenderOverlay();
    EXPECT_EQ(fake_->CountCalls("DrawPrimitive("), 0);
    GetUIMan()->SetParticlesEnabled(true);
    sparks_->SetIsVisible(false);
    EXPECT_FALSE(sparks_->Render(true));
}

TEST_F(ParticleWidgetTest, SavedScreenKeepsTheFileAndTheCloneHasNoSystem) {
    ASSERT_TRUE(GetUIMan()->SavePanel(panel_, "ui/saved.ui"));
    const std::string text = ReadData("ui/saved.ui");
    EXPECT_NE(text.find("Partsys = \"effects/spark.p2d\","), std::string::npos);
    EXPECT_NE(text.find("ForceOnTop = 1,"), std::string::npos);
    EXPECT_NE(text.find("ForceOnTop = 0,"), std::string::npos);
    UIWidget* copy = sparks_->Clone();
    ASSERT_NE(dynamic_cast<UIPart2DWidget*>(copy), nullptr);
    EXPECT_EQ(static_cast<UIPart2DWidget*>(copy)->GetPartsys(), nullptr);
    EXPECT_EQ(copy->GetSize().x, sparks_->GetSize().x);
    delete copy;
}

TEST_F(ParticleWidgetTest, ConsoleScriptsReachTheWidgetsSystemAndItsGroups) {
    ASSERT_TRUE(Lua("w = GetUIMan():GetWidget('fx'):GetPartWidgetByName('Sparks')"));
    ASSERT_TRUE(Lua("ps = w:GetPartsys(); g = ps:GetGroup(0)"));
    ASSERT_TRUE(Lua("n = ps:GroupC(); none = ps:GetGroup(3) == nil"));
    EXPECT_EQ(Number("n"), 1.0);
    ASSERT_TRUE(Lua("noneflag = none and 1 or 0"));
    EXPECT_EQ(Number("noneflag"), 1.0);
    ASSERT_TRUE(Lua("g:SetGenRate(0.05); g:SetLifespan(Vec2(2, 3)); life = g:GetLifespan().y"));
    EXPECT_EQ(Number("life"), 3.0);
    EXPECT_FLOAT_EQ(Group(sparks_)->GenRate, 0.05f);
    ASSERT_TRUE(Lua("g:SetInitialSpeed(Vec2(-0.1, -0.2), Vec2(0.1, 0), 0.05)"));
    EXPECT_FLOAT_EQ(Group(sparks_)->MinSpeed.y, -0.2f);
    EXPECT_FLOAT_EQ(Group(sparks_)->MinSpeedMag, 0.05f);
    ASSERT_TRUE(Lua("g:SetSize(Vec2(0.01, 0.01), Vec2(0.02, 0.02), Vec2(0, 0), Vec2(0, 0))"));
    EXPECT_FLOAT_EQ(Group(sparks_)->SizeFromMax.x, 0.02f);
    ASSERT_TRUE(Lua("g:SetFuzzyBirth(Vec2(0.1, 0.05)); fb = g:GetFuzzyBirth().x"));
    EXPECT_FLOAT_EQ(float(Number("fb")), 0.1f);
    ASSERT_TRUE(Lua("g:SetAdditive(true); g:SetLockSize(true); g:SetStretchSpeed(0.5)"));
    EXPECT_TRUE(Group(sparks_)->Additive);
    EXPECT_TRUE(Group(sparks_)->LockSize);
    ASSERT_TRUE(Lua("g:ClearColors(); g:AddColor(1, 0, 0, 1)"));
    EXPECT_EQ(Group(sparks_)->GetRamp()[200], 0xFFFF0000u);
    ASSERT_TRUE(Lua("g:SetMaxC(12); m = g:GetMaxC(); img = g:GetImage()"));
    EXPECT_EQ(Number("m"), 12.0);
    EXPECT_EQ(String("img"), "fx/dot.tga");
    ASSERT_TRUE(Lua("g:SetActive(false); act = g:IsActive() and 1 or 0"));
    EXPECT_EQ(Number("act"), 0.0);
    ASSERT_TRUE(Lua("g:SetActive(true); w:TriggerParticles(4); w:SetPaused(true)"));
    EXPECT_EQ(Group(sparks_)->alive_count, 4);
    EXPECT_TRUE(sparks_->IsPaused());
    ASSERT_TRUE(Lua("g:ClearParticles(); ng = ps:CreateGroup(); ng:SetImage('fx/dot.tga')"));
    EXPECT_EQ(Group(sparks_)->alive_count, 0);
    ASSERT_EQ(sparks_->GetPartsys()->GetGroupCount(), 2);
    EXPECT_TRUE(sparks_->GetPartsys()->GetGroup(1)->HasImage());
    ASSERT_TRUE(Lua("saved = ps:Save('effects/edited.p2d') and 1 or 0"));
    EXPECT_EQ(Number("saved"), 1.0);
    part2d::Part2D reread;
    ASSERT_TRUE(reread.Load("effects/edited.p2d"));
    EXPECT_EQ(reread.GetGroupCount(), 2);
    EXPECT_FLOAT_EQ(reread.GetGroup(0)->Lifespan.y, 3.0f);
    ASSERT_TRUE(Lua("w:SetPartFile('effects/burst.p2d'); w:SavePartFile('effects/copy.p2d')"));
    EXPECT_NE(ReadData("effects/copy.p2d").find("MaxC = 8,"), std::string::npos);
    // Nothing constructs a system from Lua.
    EXPECT_FALSE(Lua("x = Part2D()"));
}

// --- movers ---------------------------------------------------------------------------------

TEST_F(ParticleWidgetTest, FadeOutBurstsAlongTheEdgesAndWaitsForItsParticles) {
    UIWidget* button = panel_->GetWidgetByName("Button");
    ASSERT_TRUE(Lua("b = GetUIMan():GetWidget('Button')"));
    ASSERT_TRUE(
        Lua("AddUIPartFade(b, Vec2(0, 0.5), Vec2(1, 0), 'effects/burst.p2d', 'ended = 1')"));
    ASSERT_EQ(button->GetMoverCount(), 1u);
    auto* fade = dynamic_cast<ui::UIPartFade*>(button->GetFirstMover());
    ASSERT_NE(fade, nullptr);
    EXPECT_FALSE(button->GetIsActiveFlag());
    EXPECT_FALSE(fade->DrawsContent());
    ASSERT_NE(fade->GetPartsys(), nullptr);
    Tick();  // the delay's tick
    Tick();  // first step: the burst, 8 / 4 = 2 rounds along 4 edges
    EXPECT_TRUE(fade->HasSpawned());
    EXPECT_EQ(fade->GetPartsys()->GetAliveCount(), 8);
    part2d::Particle p = fade->GetPartsys()->GetGroup(0)->GetParticle(0);
    EXPECT_EQ(p.GetPosition().y, 0.5f);  // the top edge first
    Tick(2);  // the fade is over (a duration of 0.5 s ends on its third step); the particles
              // (1 s) live on
    EXPECT_LT(button->GetColorVec().w, 0.01f);
    EXPECT_EQ(Number("ended"), -12345.0);
    EXPECT_EQ(button->GetMoverCount(), 1u);
    Tick();
    EXPECT_EQ(Number("ended"), -12345.0);
    Tick();  // they die: now the end script runs
    EXPECT_EQ(Number("ended"), 1.0);
    Tick();
    EXPECT_EQ(button->GetMoverCount(), 0u);
    EXPECT_TRUE(button->GetIsActiveFlag());  // the mover's end makes it active again
    // The system went back to the cache, cleared.
    EXPECT_EQ(part2d::Part2DCache::GetInstance()->Find("effects/burst.p2d")->pool.size(), 1u);
}

TEST_F(ParticleWidgetTest, FadeInBurstsWhenItIsOverAndShowsTheContentAgain) {
    UIWidget* button = panel_->GetWidgetByName("Button");
    ASSERT_NE(button->AddPartFade(0.0f, 0.5f, 0.0f, 1.0f, "effects/burst.p2d"), nullptr);
    auto* fade = static_cast<ui::UIPartFade*>(button->GetFirstMover());
    Tick(3);
    EXPECT_FALSE(fade->HasSpawned());
    Tick();  // duration over: colour at 1, active, content shown, then the burst
    EXPECT_TRUE(fade->HasSpawned());
    EXPECT_TRUE(button->GetIsActiveFlag());
    EXPECT_TRUE(fade->DrawsContent());
    EXPECT_GT(button->GetColorVec().w, 0.99f);
    EXPECT_EQ(button->GetMoverCount(), 1u);
    Tick(5);  // the burst's life
    EXPECT_EQ(button->GetMoverCount(), 1u);
    Tick();
    EXPECT_EQ(button->GetMoverCount(), 0u);
}

TEST_F(ParticleWidgetTest, ZoomOutScalesItsOwnPictureAboutTheCentreAndHidesTheWidget) {
    UIWidget* button = panel_->GetWidgetByName("Button");
    ASSERT_NE(button->AddPartZoomAndHide(0.0f, 1.0f, false, "effects/burst.p2d"), nullptr);
    auto* zoom = static_cast<ui::UIPartZoom*>(button->GetFirstMover());
    EXPECT_FALSE(zoom->DrawsImage());
    EXPECT_TRUE(zoom->GetSprite().HasImage());
    Tick(3);  // the delay, then steps at 0 and a quarter of the duration
    EXPECT_NEAR(zoom->GetSprite().GetSize().x, 0.15f, 1e-5f);  // 0.2 x (1 - 0.25)
    EXPECT_NEAR(zoom->GetSprite().GetPosition().x, 0.525f, 1e-5f);
    EXPECT_EQ(zoom->GetPartsys()->GetAliveCount(), 8);  // burst at the first step
    fake_->ClearCalls();
    button->Render(false);  // the sprite and the particles, not the widget's own image
    EXPECT_EQ(fake_->CountCalls("DrawPrimitive("), 2);
    Tick(10);
    EXPECT_EQ(button->GetMoverCount(), 0u);
    EXPECT_FALSE(button->GetIsVisible());
}

TEST_F(ParticleWidgetTest, ScaleMoveFliesFromThePointToTheWidgetWithASnapshot) {
    UIWidget* button = panel_->GetWidgetByName("Button");
    ASSERT_NE(button->AddPartScaleMove(0.0f, 1.0f, Vec2(0.1f, 0.1f), true, "effects/burst.p2d"),
              nullptr);
    auto* move = static_cast<ui::UIPartScaleMove*>(button->GetFirstMover());
    EXPECT_TRUE(move->HasSnapshot());
    EXPECT_EQ(button->GetPosition().x, 0.5f);  // put back after the snapshot
    Tick(4);  // the delay, then steps at 0, 0.25 and 0.5 of the duration
    EXPECT_NEAR(move->GetCurrentPosition().x, 0.3f, 1e-5f);  // half-way from 0.1 to 0.5
    fake_->ClearCalls();
    move->Render();
    EXPECT_EQ(fake_->CountCalls("DrawPrimitive(4,0,2)"), 1);  // the snapshot quad
    Tick(10);
    EXPECT_EQ(button->GetMoverCount(), 0u);
    EXPECT_TRUE(button->GetIsActiveFlag());
    EXPECT_TRUE(button->GetIsVisible());
}

TEST_F(ParticleWidgetTest, MoversWithoutParticlesOrCancelledFinishWithoutThem) {
    UIWidget* button = panel_->GetWidgetByName("Button");
    ASSERT_TRUE(Lua("b = GetUIMan():GetWidget('Button')"));
    ASSERT_TRUE(Lua("AddUIPartZoom(b, Vec2(0, 0.25), true, 'effects/none.p2d', 'zoomed = 1')"));
    EXPECT_TRUE(log_.Has("Attempt to cache invalid part2d file effects/none.p2d ! "));
    // Delay, two steps, the finish (its burst has nothing to burst), then the quiet finish.
    Tick(3);
    EXPECT_EQ(Number("zoomed"), -12345.0);
    Tick();
    EXPECT_EQ(Number("zoomed"), 1.0);
    Tick();
    EXPECT_EQ(button->GetMoverCount(), 0u);
    EXPECT_TRUE(button->GetIsActiveFlag());
    // Cleared movers end at once, without waiting for their particles.
    ASSERT_NE(button->AddPartFade(0.0f, 10.0f, 1.0f, 0.0f, "effects/burst.p2d"), nullptr);
    Tick(2);
    ASSERT_EQ(static_cast<ui::UIPartFade*>(button->GetFirstMover())->GetPartsys()->GetAliveCount(),
              8);
    button->ClearMovers();
    Tick(2);
    EXPECT_EQ(button->GetMoverCount(), 0u);
    EXPECT_TRUE(button->GetIsActiveFlag());
    // A nil widget makes nothing.
    EXPECT_TRUE(Lua("AddUIPartFade(nil, Vec2(0, 1), Vec2(1, 0), 'effects/burst.p2d', '')"));
}

// A fade of an effect whose first group never falls quiet (each particle born again as it dies,
// or a life of hours) ends once a particle's life and a second have passed after it, at most
// ten seconds: its end script runs, the mover goes and so does its count of what the data has
// alive.
TEST_F(ParticleWidgetTest, AFadeOfAnEffectThatNeverFallsQuietEndsAfterALifeAndASecond) {
    const struct {
        const char* file;
        const char* group;
        int wait_ticks;  // after the fade's own four ticks
    } cases[] = {
        {"effects/reborn.p2d",
         "Lifespan = { 0.5, 0.5 }, PartDie = { Group = 0, Probability = 100 }", 6},
        {"effects/ageless.p2d", "Lifespan = { 1e6, 1e6 }", 40},
    };
    UIWidget* button = panel_->GetWidgetByName("Button");
    ASSERT_TRUE(Lua("b = GetUIMan():GetWidget('Button')"));
    const luaplus::AllowedName* fades = FadesBinding();
    ASSERT_NE(fades, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        PutText(c.file, std::string("Part2D = { { Image = 'fx/dot.tga', MaxC = 8, GenRate = 0, ") +
                            c.group + ", MinSpeed = { 0, 0 }, MaxSpeed = { 0, 0 } } }\n");
        ASSERT_TRUE(Lua("ended = 0 AddUIPartFade(b, Vec2(0, 0.5), Vec2(1, 0), '" +
                        std::string(c.file) + "', 'ended = ended + 1')"));
        EXPECT_EQ(luaplus::DataMade::Alive(fades), 1);
        auto* fade = static_cast<ui::UIPartFade*>(button->GetFirstMover());
        Tick(4);  // the delay and the fade's three steps: finished, its burst alive
        ASSERT_EQ(fade->GetPartsys()->GetAliveCount(), 8);
        Tick(c.wait_ticks - 1);
        EXPECT_EQ(Number("ended"), 0.0);
        EXPECT_EQ(fade->GetPartsys()->GetAliveCount(), 8);  // it never falls quiet
        Tick();
        EXPECT_EQ(Number("ended"), 1.0);
        Tick();
        EXPECT_EQ(button->GetMoverCount(), 0u);
        EXPECT_EQ(luaplus::DataMade::Alive(fades), 0);
        EXPECT_TRUE(button->GetIsActiveFlag());
    }
}

// ClearMovers frees at once the fades of the data's it stops, however long their delays: their
// count of what the data has alive goes with them. The engine's own take their turn.
TEST_F(ParticleWidgetTest, ClearMoversFreesTheDatasFadesAtOnce) {
    UIWidget* button = panel_->GetWidgetByName("Button");
    ASSERT_TRUE(Lua("b = GetUIMan():GetWidget('Button')"));
    const luaplus::AllowedName* fades = FadesBinding();
    ASSERT_NE(fades, nullptr);
    ASSERT_TRUE(
        Lua("for i = 1, 3 do AddUIPartFade(b, Vec2(1e6, 1), Vec2(1, 0), "
            "'effects/burst.p2d', 'ended = 1') end"));
    ASSERT_NE(button->AddPartFade(0.0f, 1e6f, 1.0f, 0.0f, "effects/burst.p2d"), nullptr);
    EXPECT_EQ(luaplus::DataMade::Alive(fades), 3);
    Tick(2);
    ASSERT_TRUE(Lua("b:ClearMovers()"));
    EXPECT_EQ(luaplus::DataMade::Alive(fades), 0);
    EXPECT_EQ(button->GetMoverCount(), 1u);  // the engine's own, cancelled, takes its turn
    Tick(3);
    EXPECT_EQ(button->GetMoverCount(), 0u);
    EXPECT_TRUE(button->GetIsActiveFlag());
    EXPECT_EQ(Number("ended"), -12345.0);
}

// A fade of the data's has a time of its own, from when it is added: its delay, its duration and
// its longest wait for its particles (here 0.5 + 1 + 1 s, and a second of slack). Past it the
// manager ends it wherever it is, on a panel that is hidden (whose widgets do not tick) or
// waiting behind a mover that never ends, and its count of what the data has alive goes with
// it; a fade behind it on its widget starts its own time when the first one's is over (before:
// each stayed, and held its count, for good).
TEST_F(ParticleWidgetTest, AFadeOfTheDatasEndsWithItsOwnTimeWhereverItIs) {
    UIWidget* button = panel_->GetWidgetByName("Button");
    ASSERT_TRUE(Lua("b = GetUIMan():GetWidget('Button') ended = 0"));
    const char* fade =
        "AddUIPartFade(b, Vec2(0, 0.5), Vec2(1, 0), 'effects/burst.p2d', "
        "'ended = ended + 1')";
    const struct {
        const char* name;
        std::function<void()> hold;  // what keeps the fades from ticking
        std::function<void()> undo;
    } cases[] = {
        {"a hidden panel", [&] { panel_->SetIsVisible(false); },
         [&] { panel_->SetIsVisible(true); }},
        {"behind a mover that never ends",
         [&] {
             button->AddMover(new ui::UISine(button, math::Vec3(0.01f, 1.0f, 0.0f),
                                             math::Vec3(0.0f, 1.0f, 0.0f)));
         },
         [&] { button->DeleteMovers(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.hold();
        ASSERT_TRUE(Lua(fade));
        ASSERT_TRUE(Lua(fade));
        EXPECT_EQ(luaplus::DataMade::Alive(FadesBinding()), 2);
        Tick(13);  // 3.25 s
        EXPECT_EQ(luaplus::DataMade::Alive(FadesBinding()), 2);
        Tick(2);  // 3.75 s: the first one's time is over
        EXPECT_EQ(luaplus::DataMade::Alive(FadesBinding()), 1);
        Tick(14);  // the second one's
        EXPECT_EQ(luaplus::DataMade::Alive(FadesBinding()), 0);
        EXPECT_EQ(Number("ended"), 0.0);  // ended, not finished: no end script
        EXPECT_TRUE(button->GetIsActiveFlag());
        c.undo();
        EXPECT_EQ(button->GetMoverCount(), 0u);
    }
}
