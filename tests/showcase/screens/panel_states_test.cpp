// The effects and widgets screens as states of their own, on the OpenGL renderer with the built
// demo data: opened from the main menu on the console, played with clicks (compared with
// reference pictures), and Close goes back to the screen they came from. A panel that hides the
// whole screen keeps the state from drawing its scene and the panels under it: the same picture
// with fewer draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/random.h"
#include "render/dx8_graphics.h"
#include "scene/ui_part_movers.h"
#include "showcase/panel_screens.h"
#include "support/program_frames.h"
#include "support/showcase_harness.h"

namespace {

// The largest difference of one channel between two ARGB pixels.
int ChannelGap(uint32_t a, uint32_t b) {
    int gap = 0;
    for (int shift = 0; shift < 32; shift += 8)
        gap = std::max(gap, std::abs(int((a >> shift) & 0xFFu) - int((b >> shift) & 0xFFu)));
    return gap;
}

class PanelStates : public harness::ShowcaseFrames {
protected:
    void SetUp() override {
        ProgramFrames::SetUp();
        StartProgram();
    }

    // The centre of a widget of a panel, in pixels.
    static void Centre(const char* panel, const char* widget, int& x, int& y) {
        ui::UIWidget* p = GetUIMan()->GetPanel(panel);
        ASSERT_NE(p, nullptr) << panel;
        ui::UIWidget* w = p->GetWidgetByName(widget);
        ASSERT_NE(w, nullptr) << widget;
        x = int((w->GetPosition().x + w->GetSize().x * 0.5f) * 1024.0f);
        y = int((w->GetPosition().y + w->GetSize().y * 0.5f) * 768.0f);
    }
    void ClickOn(const char* panel, const char* widget) {
        int x = 0, y = 0;
        Centre(panel, widget, x, y);
        ClickAt(x, y, 2);
    }
    void Enter(const std::string& state) {
        GetConsole().Command("GoState('" + state + "')");
        ASSERT_TRUE(RunUntil([&] { return Flow()->GetCurrentStateName() == state; }, 10));
    }
    static bool Shown(const char* panel) {
        ui::UIWidget* p = GetUIMan()->GetPanel(panel);
        return p && p->GetIsVisible();
    }
    static void Seed() {
        util::MersenneTwister::GetInstance().Seed(4242u);
        std::srand(4242u);
    }
    static uint32_t Draws() {
        auto* graphics = dynamic_cast<Dx8Graphics*>(Graphics::GetInstance());
        return graphics ? graphics->GetDrawCount() : 0;
    }
    static void Keep(const vt_test::Picture& frame, const std::string& name) {
        if (const std::string kept = vt_test::KeptOutputPath(name); !kept.empty())
            vt_test::WritePng(kept, frame);
    }
};

TEST_F(PanelStates, TheEffectsScreenIsAStateOpenedFromTheMenuAndClosedBackToIt) {
    Seed();
    Enter(showcase::kEffectsState);
    ASSERT_TRUE(RunFrames(120));
    EXPECT_TRUE(Shown("effects"));
    EXPECT_FALSE(Shown("MainMenu"));
    EXPECT_FALSE(env_.LogHas("Unable to load image"));
    // The screen alone: neither the harbour nor the menu's windows and Pip drawn over it.
    const vt_test::Picture frame = Shot();
    Keep(frame, "effects_state.png");
    EXPECT_TRUE(vt_test::MatchesReference(
        frame, std::string(VT_FIXTURES_DIR) + "/e2e/effects_state.png", 48, 4000));

    // The heart bursts when clicked.
    ClickOn("effects", "BurstHeart");
    ui::UIWidget* heart = GetUIMan()->GetPanel("effects")->GetWidgetByName("BurstHeart");
    EXPECT_NE(dynamic_cast<ui::UIPartFade*>(heart->GetFirstMover()), nullptr);

    ClickOn("effects", "CloseBtn");
    EXPECT_EQ(Flow()->GetCurrentStateName(), "MainMenu");
    EXPECT_FALSE(Shown("effects"));
    EXPECT_TRUE(Shown("MainMenu"));
    ASSERT_TRUE(RunFrames(2));
    Keep(Shot(), "effects_state_closed.png");
}

TEST_F(PanelStates, TheWidgetsScreenIsAStateOpenedFromTheMenuAndClosedBackToIt) {
    Enter(showcase::kWidgetsState);
    ASSERT_TRUE(RunFrames(2));
    EXPECT_TRUE(Shown("widgets"));
    EXPECT_FALSE(Shown("MainMenu"));
    // Its buttons work as before: Play counts the score up.
    ClickOn("widgets", "PlayBtn");
    ASSERT_TRUE(RunFrames(100));
    EXPECT_EQ(GetUIMan()->GetPanel("widgets")->GetWidgetByName("Score")->GetText(), "1,500");
    const vt_test::Picture frame = Shot();
    Keep(frame, "widgets_state.png");
    EXPECT_TRUE(vt_test::MatchesReference(
        frame, std::string(VT_FIXTURES_DIR) + "/e2e/widgets_state.png", 40, 3000));

    ClickOn("widgets", "CloseBtn");
    EXPECT_EQ(Flow()->GetCurrentStateName(), "MainMenu");
    EXPECT_FALSE(Shown("widgets"));
}

// Close goes back where the screen was opened from, and the screen opens again.
TEST_F(PanelStates, CloseReturnsToTheScreenItWasOpenedFrom) {
    const struct {
        const char* from;
        const char* state;
        const char* panel;
    } kCases[] = {{"market", showcase::kEffectsState, "effects"},
                  {"gallery", showcase::kWidgetsState, "widgets"},
                  {"garden", showcase::kEffectsState, "effects"}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.state);
        GoTo(c.from);
        Enter(c.state);
        ASSERT_TRUE(RunFrames(2));
        ASSERT_TRUE(Shown(c.panel));
        ClickOn(c.panel, "CloseBtn");
        EXPECT_EQ(Flow()->GetCurrentStateName(), c.from);
        EXPECT_FALSE(Shown(c.panel));
    }
}

// A screen whose panel cannot be read is left at once for the one it was opened from.
TEST_F(PanelStates, AScreenWithoutItsPanelGoesBack) {
    Flow()->AddState("broken",
                     new showcase::PanelScreenState(Flow()->GetCamera(), "ui/no_such_screen.ui"));
    GetConsole().Command("GoState('broken')");
    ASSERT_TRUE(RunUntil([] { return Flow()->GetLastStateName() == "broken"; }, 10));
    EXPECT_EQ(Flow()->GetCurrentStateName(), "MainMenu");
    EXPECT_TRUE(Shown("MainMenu"));
    EXPECT_TRUE(env_.LogHas("Unable to load UI panel ui/no_such_screen.ui!"));
    EXPECT_TRUE(env_.LogHas("The screen broken has no panel; back to MainMenu"));
}

// The effects screen laid over the main menu from the console, as before: the harbour under it
// and the menu's panel are left out, the picture is the same.
TEST_F(PanelStates, UnderAPanelThatHidesTheScreenNothingIsDrawnInVain) {
    ui::UIManager* ui = GetUIMan();
    EXPECT_EQ(ui->FindScreenCover(), nullptr);  // the menu shows its harbour
    GetConsole().Command("GetUIMan():AddPanel('ui/effects.ui')");
    ASSERT_TRUE(RunFrames(3));
    ui::UIWidget* effects = ui->GetPanel("effects");
    ASSERT_NE(effects, nullptr);
    ASSERT_EQ(ui->FindScreenCover(), effects);

    // The same frame (the clock stands) with and without the shortcut; the particles, which
    // move even on a frame without a step, are left out of both.
    ui->SetParticlesEnabled(false);
    ASSERT_TRUE(program_->Tick());
    const vt_test::Picture with = Shot();
    const uint32_t draws_with = Draws();
    EXPECT_GE(ui->GetSkippedPanels(), 1);
    ui->SetSkipCovered(false);
    ASSERT_TRUE(program_->Tick());
    const vt_test::Picture without = Shot();
    const uint32_t draws_without = Draws();
    ui->SetSkipCovered(true);
    ui->SetParticlesEnabled(true);
    EXPECT_EQ(ui->GetSkippedPanels(), 0);
    Keep(with, "cover_with.png");
    Keep(without, "cover_without.png");
    // Pixel by pixel (blending may round an antialiased edge by one step), but for the menu's front
    // layer drawn over the screen in both: Pip waves on his own clock (the windows and Pip lie in
    // the box left of x 384, below y 470).
    ASSERT_EQ(with.argb.size(), without.argb.size());
    int differing = 0;
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x)
            if ((x >= 384 || y < 470) && ChannelGap(with.At(x, y), without.At(x, y)) > 2)
                ++differing;
    EXPECT_EQ(differing, 0);
    // The harbour's tiles and elements and the menu's widgets.
    EXPECT_GE(draws_without, draws_with + 15) << draws_with << " / " << draws_without;

    // Anything that lets the screen under it show through is no cover.
    const auto no_cover = [&](const char* why, auto change, auto undo) {
        change();
        EXPECT_EQ(ui->FindScreenCover(), nullptr) << why;
        undo();
        EXPECT_EQ(ui->FindScreenCover(), effects) << why;
    };
    no_cover(
        "hidden", [&] { effects->SetIsVisible(false); }, [&] { effects->SetIsVisible(true); });
    no_cover(
        "not quite opaque", [&] { effects->SetColor(1.0f, 1.0f, 1.0f, 0.98f); },
        [&] { effects->SetColor(1.0f, 1.0f, 1.0f, 1.0f); });
    no_cover(
        "moved by a pixel", [&] { effects->SetPosition(math::Vec2(1.0f / 1024.0f, 0.0f)); },
        [&] { effects->SetPosition(math::Vec2(0.0f, 0.0f)); });
    no_cover(
        "turned", [&] { effects->SetRotation(1.0f); }, [&] { effects->SetRotation(0.0f); });
    no_cover(
        "fading", [&] { effects->AddXFade(0.0f, 1.0f, 0.0f, 1.0f); },
        [&] {
            effects->DeleteMovers();
            effects->SetColor(1.0f, 1.0f, 1.0f, 1.0f);
        });
    // The frame's panel is no picture of its own (skinned, and smaller than the screen).
    EXPECT_FALSE(effects->GetWidgetByName("Frame")->CoversScreen());
}

}  // namespace
