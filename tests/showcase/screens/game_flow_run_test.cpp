// The game flow in the running program on the built demo data (fake window, recording device,
// fixed frame step): the screens reached from the console through transitions, delayed
// scripts and pending switches from Lua, the market's popups answered by clicks, the credits
// and back, and the window's focus handed to the game flow and its current state.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/frame_timer.h"
#include "gameflow/credit_state.h"
#include "gameflow/game_flow_manager.h"
#include "gameflow/game_state.h"
#include "gameflow/ui_popup.h"
#include "shell/console.h"
#include "support/data_allowance.h"
#include "support/shell_harness.h"
#include "support/showcase_harness.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"

namespace fs = std::filesystem;

using gameflow::GameFlowManager;
using gameflow::UIPopupManager;
using harness::GameRun;

namespace {

// A state that records the focus calls it hears.
class ProbeState : public gameflow::GameState {
public:
    bool Update(float dt) override {
        ++updates;
        return GameState::Update(dt);
    }
    bool Render() override { return true; }
    void Prepare() override {}
    void OnFocusGained() override { heard.push_back("gained"); }
    void OnFocusLost() override { heard.push_back("lost"); }
    std::vector<std::string> heard;
    int updates = 0;
};

class GameFlowRun : public ::testing::Test {
protected:
    void SetUp() override {
        fs::copy(env_.BuiltDataFolder() + "/showcase.arc", env_.DataFolder() + "/showcase.arc");
        fs::copy(env_.BuiltDataFolder() + "/localization", env_.DataFolder() + "/localization");
        ASSERT_TRUE(run_.Start());
        ASSERT_TRUE(run_.Frame());  // enters the first state
        ASSERT_EQ(Flow()->GetCurrentStateName(), "MainMenu");
        EXPECT_TRUE(env_.LogHas("Entering game state MainMenu"));
        Frames(30);  // past the pause after the focus came
    }

    static GameFlowManager* Flow() { return GameFlowManager::GetInstance(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(run_.Frame());
    }
    template <class F>
    bool FramesUntil(F done, int max = 400) {
        for (int i = 0; i < max && !done(); ++i)
            if (!run_.Frame()) return false;
        return done();
    }
    // Types a line into the console (F11 opens and closes it).
    void Console(const std::string& line) { ASSERT_TRUE(run_.TypeOnConsole(line)); }
    void GoTo(const std::string& state) {
        Console("SetTransitionEffect('fade', '" + state + "', '')");
        ASSERT_TRUE(FramesUntil([&] {
            return Flow()->GetCurrentStateName() == state && !Flow()->GetTransitions().IsRunning();
        }));
    }
    // A left click on the middle of a widget, as the window reports it. A fresh save runs full
    // screen: the game view sits between the letterbox bars of the back buffer, which is
    // stretched over the whole desktop.
    void Click(const std::string& widget) {
        ui::UIWidget* w = GetUIMan()->GetWidget(widget);
        ASSERT_NE(w, nullptr) << widget;
        const math::Vec2 c = w->GetPosition() + w->GetSize() * 0.5f;
        int x = 0, y = 0;
        run_.ToWindow(c.x, c.y, x, y);
        run_.MoveMouse(x, y);
        run_.Click(SDL_BUTTON_LEFT, x, y);
    }
    static std::string LuaString(const char* name) {
        return GetConsole().GetState()->GetGlobal(name).GetString("<none>");
    }

    harness::ShowcaseEnvironment env_;
    GameRun run_{env_};
};

TEST_F(GameFlowRun, ScreensSwitchFromTheConsoleThroughTransitions) {
    env_.ClearLog();
    Console("SetTransitionEffect('iris', 'market', '')");
    ASSERT_NE(Flow()->GetTransitions().GetOutHalf(), nullptr);
    EXPECT_EQ(Flow()->GetTransitions().GetOutHalf()->GetKind(), "iris");
    EXPECT_FALSE(GetUIMan()->IsInputEnabled());
    ASSERT_TRUE(FramesUntil([] { return Flow()->GetCurrentStateName() == "market"; }));
    // The out-half has ended: the old state exited before the new one entered, under cover.
    const auto& lines = env_.LogLines();
    int exited = -1, entered = -1;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].find("Exiting game state MainMenu") != std::string::npos) exited = int(i);
        if (lines[i].find("Entering game state market") != std::string::npos) entered = int(i);
    }
    ASSERT_GE(exited, 0);
    EXPECT_GT(entered, exited);
    ASSERT_NE(Flow()->GetTransitions().GetInHalf(), nullptr);
    EXPECT_FALSE(GetUIMan()->IsInputEnabled());
    ASSERT_TRUE(FramesUntil([] { return !Flow()->GetTransitions().IsRunning(); }));
    EXPECT_TRUE(GetUIMan()->IsInputEnabled());
    EXPECT_EQ(Flow()->GetLastStateName(), "MainMenu");
    // The market's panel is shown, the main menu's hidden.
    ui::UIWidget* market = GetUIMan()->GetPanel("Market");
    ASSERT_NE(market, nullptr);
    EXPECT_TRUE(market->GetIsVisible());
    EXPECT_FALSE(GetUIMan()->GetPanel("Workshop")->GetIsVisible());
    EXPECT_FALSE(GetUIMan()->GetPanel("MainMenu")->GetIsVisible());
}

TEST_F(GameFlowRun, PendingSwitchesAndDelayedScriptsFromLua) {
    env_.ClearLog();
    Console("GoState('workshop', 0.5) GoState('nope', 0)");
    EXPECT_TRUE(env_.LogHas("Unable to go to state nope"));
    const double start = FrameTimer::GetInstance().GetTotalTime();
    ASSERT_TRUE(FramesUntil([] { return Flow()->GetCurrentStateName() == "workshop"; }));
    const double waited = FrameTimer::GetInstance().GetTotalTime() - start;
    EXPECT_GT(waited, 0.45);
    EXPECT_LT(waited, 0.6);

    // The delayed scripts run as data; the showcase's data never jumps between states itself.
    const vt_test::EveryBindingForData allow(GetConsole().GetState()->RawState());
    Console("DelayScript(\"seq = 'a'\", 0) DelayScript(\"seq = seq .. 'b'\", 0)");
    EXPECT_EQ(LuaString("seq"), "ab");  // the frame that closed the console ran both, in order
    // From a delayed script a jump happens one frame after the script.
    Console("DelayScript(\"JumpState('market')\", 0)");
    EXPECT_EQ(Flow()->GetCurrentStateName(), "workshop");
    ASSERT_TRUE(run_.Frame());
    EXPECT_EQ(Flow()->GetCurrentStateName(), "market");
}

TEST_F(GameFlowRun, MarketPopupsAnswerOnceAndTheClosingQuestionLeadsToTheCredits) {
    GoTo("market");
    UIPopupManager* popups = UIPopupManager::GetInstance();
    gameflow::UIPopup* prompt = popups->FindPopup("Prompt", false);
    gameflow::UIPopup* yesno = popups->FindPopup("YesNo", false);
    ASSERT_NE(prompt, nullptr);
    ASSERT_NE(yesno, nullptr);

    Click("NoticeButton");
    ASSERT_TRUE(run_.Frame());
    ASSERT_TRUE(prompt->IsVisible());
    EXPECT_EQ(prompt->GetWidget("namebox")->GetText(), "Notice board");
    Click("btn_ok");  // still sliding in: ignored
    ASSERT_TRUE(run_.Frame());
    EXPECT_TRUE(prompt->IsVisible());
    ASSERT_TRUE(FramesUntil([&] { return !prompt->IsAnimating(); }));
    Click("btn_ok");
    ASSERT_TRUE(FramesUntil([&] { return !prompt->IsVisible(); }));
    ASSERT_TRUE(FramesUntil([&] { return !popups->GetDimPanel()->GetIsVisible(); }));

    Click("CloseShopButton");
    ASSERT_TRUE(run_.Frame());
    ASSERT_TRUE(yesno->IsVisible());
    EXPECT_EQ(yesno->GetWidget("YesNoText")->GetText(),
              "Close the shop for today and watch the credits?");
    EXPECT_EQ(yesno->GetWidget("YesWidget")->GetText(), "Yes");
    ASSERT_TRUE(FramesUntil([&] { return !yesno->IsAnimating(); }));
    Click("YesWidget");
    Click("YesWidget");  // a second click as the box leaves changes nothing
    ASSERT_TRUE(run_.Frame());
    ASSERT_NE(Flow()->GetTransitions().GetOutHalf(), nullptr);
    EXPECT_EQ(Flow()->GetTransitions().GetOutHalf()->GetKind(), "fade");
    ASSERT_TRUE(FramesUntil([] { return Flow()->GetCurrentStateName() == "credits"; }));

    // The credits roll the data's list, its title a heading.
    auto* credits = dynamic_cast<gameflow::CreditState*>(Flow()->GetCurrentState());
    ASSERT_NE(credits, nullptr);
    ASSERT_FALSE(credits->GetLines().empty());
    EXPECT_EQ(credits->GetLines()[0].text, "Veltrassa");
    EXPECT_TRUE(credits->GetLines()[0].heading);
    EXPECT_FALSE(env_.LogHas("Unable to load Credits"));
    ASSERT_TRUE(FramesUntil([] { return !Flow()->GetTransitions().IsRunning(); }));
    // Back from the credits is the main menu alone: they closed the shop, the settings did not
    // open them.
    Click("ReturnWidget");
    ASSERT_TRUE(FramesUntil([] { return Flow()->GetCurrentStateName() == "MainMenu"; }));
    EXPECT_EQ(Flow()->GetLastStateName(), "credits");
    ASSERT_TRUE(FramesUntil([] { return !Flow()->GetTransitions().IsRunning(); }));
    EXPECT_FALSE(popups->FindPopup("Settings", false)->IsVisible());
    EXPECT_EQ(popups->GetVisibleCount(), 0);
    EXPECT_TRUE(GetUIMan()->GetPanel("MainMenu")->GetIsVisible());
}

TEST_F(GameFlowRun, WorkshopButtonsStackTheTeaPromptOverTheLeavingQuestion) {
    GoTo("workshop");
    UIPopupManager* popups = UIPopupManager::GetInstance();
    gameflow::UIPopup* prompt = popups->FindPopup("Prompt", false);
    gameflow::UIPopup* yesno = popups->FindPopup("YesNo", false);
    Click("RestButton");
    ASSERT_TRUE(FramesUntil([&] { return yesno->IsVisible() && !yesno->IsAnimating(); }));
    Click("YesWidget");
    ASSERT_TRUE(run_.Frame());
    // The question leaves while the prompt comes: both up, the dim panel under the lower one.
    ASSERT_TRUE(prompt->IsVisible());
    ASSERT_TRUE(yesno->IsVisible());
    ui::UIManager* ui = GetUIMan();
    EXPECT_EQ(ui->IndexOfPanel(popups->GetDimPanel()) + 1, ui->IndexOfPanel(yesno->GetPanel()));
    EXPECT_LT(ui->IndexOfPanel(yesno->GetPanel()), ui->IndexOfPanel(prompt->GetPanel()));
    EXPECT_EQ(prompt->GetWidget("messagebox")->GetText(),
              "You feel refreshed and ready for new adventures.");
    ASSERT_TRUE(FramesUntil([&] { return !yesno->IsVisible(); }));
    ASSERT_TRUE(run_.Frame());  // the frame's popup upkeep places the dim panel
    EXPECT_EQ(ui->IndexOfPanel(popups->GetDimPanel()) + 1, ui->IndexOfPanel(prompt->GetPanel()));
    ASSERT_TRUE(FramesUntil([&] { return !prompt->IsAnimating(); }));
    Click("btn_ok");
    ASSERT_TRUE(FramesUntil([&] { return popups->GetVisibleCount() == 0; }));

    // The market button is a transition button: a random kind back to the market.
    Click("MarketButton");
    ASSERT_TRUE(run_.Frame());
    EXPECT_TRUE(Flow()->GetTransitions().IsRunning());
    ASSERT_TRUE(FramesUntil([] { return Flow()->GetCurrentStateName() == "market"; }));
}

TEST_F(GameFlowRun, WindowFocusReachesTheGameFlowAndItsCurrentState) {
    auto* probe = static_cast<ProbeState*>(Flow()->AddState("probe", new ProbeState()));
    ASSERT_NE(probe, nullptr);
    Console("JumpState('probe')");
    ASSERT_EQ(Flow()->GetCurrentState(), probe);
    Frames(3);
    EXPECT_GT(probe->updates, 0);

    run_.Focus(false);
    Frames(3);  // the idle step marks the window inactive: no state updates
    EXPECT_EQ(probe->heard, std::vector<std::string>{"lost"});
    EXPECT_TRUE(env_.LogHas("LOST FOCUS"));
    const int before = probe->updates;
    Frames(5);
    EXPECT_EQ(probe->updates, before);
    EXPECT_FALSE(Flow()->IsActive());

    run_.Focus(true);
    ASSERT_TRUE(run_.Frame());
    EXPECT_EQ(probe->heard, (std::vector<std::string>{"lost", "gained"}));
    // The focus time is the frame timer's total when the focus came; 0.3 s of pause follow.
    const double focus = Flow()->GetFocusTime();
    EXPECT_LE(focus, FrameTimer::GetInstance().GetTotalTime());
    EXPECT_GT(focus, FrameTimer::GetInstance().GetTotalTime() - 0.05);
    const int paused = probe->updates;
    while (FrameTimer::GetInstance().GetTotalTime() - focus <= 0.3) {
        ASSERT_TRUE(run_.Frame());
        if (FrameTimer::GetInstance().GetTotalTime() - focus <= 0.3) {
            EXPECT_EQ(probe->updates, paused);
        }
    }
    Frames(2);
    EXPECT_GT(probe->updates, paused);
    EXPECT_TRUE(Flow()->IsActive());
}

}  // namespace

// Return on the console runs the line and nothing else: the screens under it do not hear it
// as a click (it used to press the menu button in the middle of the in-game panel, and the pause
// popup stayed over the screen the line opened).
TEST_F(GameFlowRun, ConsoleLinesDoNotPressTheMenuButton) {
    GoTo("market");
    ui::UIWidget* game_ui = GetUIMan()->GetPanel("GameUI");
    ASSERT_NE(game_ui, nullptr);
    ASSERT_TRUE(game_ui->GetIsVisible());
    gameflow::UIPopup* pause = UIPopupManager::GetInstance()->FindPopup("Pause", false);
    ASSERT_NE(pause, nullptr);
    // The effects screen over the market, and its Close over the menu button.
    Console("GetUIMan():AddPanel('ui/effects.ui')");
    Frames(2);
    EXPECT_FALSE(pause->IsVisible());
    ui::UIWidget* effects = GetUIMan()->GetPanel("effects");
    ASSERT_NE(effects, nullptr);
    Click("CloseBtn");
    Frames(2);
    EXPECT_FALSE(effects->GetIsVisible());
    EXPECT_FALSE(pause->IsVisible());
    // The stage opened from the console runs without a popup over it.
    Console("PlayStage('harbour')");
    ASSERT_TRUE(FramesUntil([&] {
        return Flow()->GetCurrentStateName() == "stage" && !Flow()->GetTransitions().IsRunning();
    }));
    Frames(10);
    EXPECT_FALSE(pause->IsVisible());
    EXPECT_EQ(UIPopupManager::GetInstance()->GetVisibleCount(), 0);
}
