// The game program started for real (SDL offscreen, OpenGL, the built data): its fourteen
// states, its start-up log, its save file read back by offset, and a close during the splash.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/program.h"
#include "core/game_rms.h"
#include "game/data/oxr_modes.h"
#include "game/data/oxr_save.h"
#include "game/data/oxr_tables.h"
#include "game/oxr.h"
#include "game/oxr_states.h"
#include "game/services/oxr_cursor.h"
#include "gameflow/game_state.h"
#include "gameflow/ui_popup.h"
#include "render/audio/audio_data.h"
#include "render/audio/audio_manager.h"
#include "support/game/game_kit.h"
#include "support/program_frames.h"
#include "support/shell_harness.h"
#include "support/test_files.h"

namespace {

namespace save = oxr::save;

class GameStartup : public harness::ProgramFrames {
protected:
    void SetUp() override {
        ProgramFrames::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartProgram());
    }
    static std::string Eval(const std::string& expression) {
        GetConsole().Command("startup_result = tostring(" + expression + ")");
        return GetConsole().GetState()->GetGlobal("startup_result").GetString("<none>");
    }
    oxr::OXRApp* App() const { return static_cast<oxr::OXRApp*>(program_->GetApp()); }
    // Clicks the widget of that name on the current state's screen.
    void ClickOnScreen(const std::string& name) {
        auto* state = dynamic_cast<gameflow::UIState*>(Flow()->GetCurrentState());
        ASSERT_NE(state, nullptr);
        ui::UIWidget* w = state->GetWidget(name);
        ASSERT_NE(w, nullptr) << name;
        ClickAt(int((w->GetPosition().x + w->GetSize().x * 0.5f) * 1024.0f),
                int((w->GetPosition().y + w->GetSize().y * 0.5f) * 768.0f), 0);
    }
};

// The same as in a window (a new save runs full screen, and so does a screen as small as the
// offscreen one).
class WindowedGameStartup : public GameStartup {
protected:
    void SetUp() override {
        GameStartup::SetUp();
        window_->SetFullscreenFlag(false);
    }
};

TEST_F(GameStartup, ReachesTheMenuWithTheFourteenStatesAndTheirScreens) {
    EXPECT_EQ(Flow()->GetCurrentStateName(), "menu");
    KeepShot("game_menu.png");
    EXPECT_EQ(Flow()->GetStateCount(), 14u);
    for (const std::string& name : oxr::StateNames())
        EXPECT_NE(Flow()->GetState(name), nullptr) << name;
    EXPECT_EQ(Flow()->GetState("game"), nullptr);
    EXPECT_EQ(Flow()->GetState("MainMenu"), nullptr);
    EXPECT_FALSE(App()->IsLoading());

    // Each state's screen, the popups, the dim panel and the hidden panels loaded.
    for (const char* panel :
         {"OXR_Menu", "OXR_Map", "story", "CreditsScreen", "OXR_Shop", "OXR_Game", "minigame_df",
          "minigame_cf", "minigame_rc", "minigame_js", "minigame_rm", "minigame_pc", "minigame_ho",
          "minigame_nh", "radialmenu", "Loading2"})
        EXPECT_NE(GetUIMan()->GetPanel(panel), nullptr) << panel;
    EXPECT_FALSE(GetUIMan()->GetPanel("radialmenu")->GetIsVisible());
    for (const char* popup :
         {"minigame_story", "minigame_summary", "cutscene_ui", "metagame", "metagame_main",
          "completed", "failed", "new_round", "success_01", "success_02", "trophy", "moregames"})
        EXPECT_NE(gameflow::UIPopupManager::GetInstance()->FindPopup(popup, false), nullptr)
            << popup;
    EXPECT_EQ(App()->GetLoadingWidget(), GetUIMan()->GetPanel("Loading2"));

    EXPECT_TRUE(env_.LogHas("Loading units : "));
    EXPECT_TRUE(env_.LogHas(", total units 212"));
    EXPECT_TRUE(env_.LogHas("Font manager initialized"));
    EXPECT_EQ(Eval("ReloadCount"), "2");
    EXPECT_EQ(Eval("GetStateGame()"), "nil");
    EXPECT_EQ(Eval("GetStateMinigameDF() ~= nil"), "true");
    EXPECT_EQ(Eval("GetCutSceneState() ~= nil"), "true");

    // The audio catalogue and the cheat name are the game's.
    EXPECT_EQ(audio::AudioManager::GetInstance().GetCatalogue()->GetSoundEventName(50),
              "mobile_ring");
    EXPECT_EQ(App()->GetCheatProfileName(), "moonwheel");
    EXPECT_EQ(App()->GetSaveFileName(), "oxr_quellfar.rms");
}

TEST_F(GameStartup, NoStateIsADeadEndAndThePlayButtonLeadsIntoTheGame) {
    // Every screen offers a way back to the menu.
    for (const std::string& name : oxr::StateNames()) {
        if (std::string(name) == "menu") continue;
        // A room mode whose slot names no room of its own (no player: the first slot, a
        // picture) sends the player back to the map at once.
        if (name == oxr::mode::kNH.state || name == oxr::mode::kHO.state ||
            name == oxr::mode::kPC.state || name == oxr::mode::kRM.state) {
            GetConsole().Command("GoToState('" + std::string(name) + "')");
            ASSERT_TRUE(RunUntil([] {
                return Flow()->GetCurrentStateName() == "map" &&
                       !Flow()->GetTransitions().IsRunning();
            })) << name;
            EXPECT_TRUE(env_.LogHas(name + ": the room"));
            GoTo("menu");
            continue;
        }
        GoTo(name);
        ASSERT_EQ(Flow()->GetCurrentStateName(), name);
        KeepShot(std::string("game_") + name + ".png");
        const char* back = std::string(name) == "credits" ? "ReturnWidget"
                           : std::string(name) == "story" ? "btn_skip"
                                                          : "BackToMenu";
        // A played mode's screen leaves through its pause, for the map.
        const std::string mode = name;
        if (mode == "minigame_df" || mode == "minigame_js" || mode == "minigame_cf" ||
            mode == "minigame_rc") {
            ClickOnScreen("minigame_menubtn");
            ASSERT_TRUE(RunUntil([] {
                gameflow::UIPopup* pause =
                    gameflow::UIPopupManager::GetInstance()->FindPopup("pause", false);
                return pause && pause->IsVisible() && !pause->IsAnimating();
            }));
            ui::UIWidget* out = gameflow::UIPopupManager::GetInstance()
                                    ->FindPopup("pause", false)
                                    ->GetWidget("PauseMenu");
            ASSERT_NE(out, nullptr);
            ClickAt(int((out->GetPosition().x + out->GetSize().x * 0.5f) * 1024.0f),
                    int((out->GetPosition().y + out->GetSize().y * 0.5f) * 768.0f), 0);
            ASSERT_TRUE(RunUntil([] { return Flow()->GetCurrentStateName() == "map"; }));
            GoTo("menu");
        } else {
            ClickOnScreen(back);
        }
        // A story's skip ends it in the shop.
        if (std::string(name) == "story") {
            ASSERT_TRUE(RunUntil([] { return Flow()->GetCurrentStateName() == "shop"; }));
            GoTo("menu");
        }
        const bool back_in_menu = RunUntil([] {
            return Flow()->GetCurrentStateName() == "menu" && !Flow()->GetTransitions().IsRunning();
        });
        ASSERT_TRUE(back_in_menu) << name;
    }
    // Without a player PLAY asks for one; with one (and its play mode chosen) it opens the shop,
    // which a new player's first visit leaves for the opening story.
    ASSERT_TRUE(GetConsole().Command("GetStateMenu():StartGame()") > 0);
    ASSERT_TRUE(RunFrames(5));
    EXPECT_EQ(Flow()->GetCurrentStateName(), "menu");
    EXPECT_TRUE(
        gameflow::UIPopupManager::GetInstance()->FindPopup("createprofile", false)->IsVisible());
    ASSERT_NO_FATAL_FAILURE(gamekit::NewPlayer("Ann"));
    oxr::SetInt(oxr::save::kPlayMode, 1);
    gameflow::UIPopupManager::GetInstance()->HideAllPopups(false);
    ASSERT_TRUE(RunFrames(30));
    ClickOnScreen("PLAY");
    EXPECT_TRUE(RunUntil([] { return Flow()->GetCurrentStateName() == "story"; }));
    EXPECT_EQ(oxr::GetInt(oxr::save::kOpeningStoryShown), 1);
    EXPECT_EQ(oxr::GetInt(oxr::save::kTutorials), -1);
}

TEST_F(GameStartup, EscIsHarmlessOutsideTheMenu) {
    GoTo("map");
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 5));
    EXPECT_EQ(Flow()->GetCurrentStateName(), "map");
    EXPECT_FALSE(App()->IsQuitting());
}

TEST_F(GameStartup, TheSaveOfARunIsReadBackByOffset) {
    ASSERT_NO_FATAL_FAILURE(gamekit::NewPlayer("Ann"));
    ASSERT_TRUE(GetConsole().Command("SetInt(431, 1250); SetStar(2, 3, 3); SetStar(2, 3, 1); "
                                     "UnlockLocation(4); SetInt(302, 1); SetInt(303, 0)") > 0);
    // The current minigame is the record of the second place's first slot.
    const oxr::OXRMinigameRecord* record = oxr::GetCurrentMinigameData();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Location, "Market");
    EXPECT_EQ(record->Slot, 0);
    EXPECT_EQ(oxr::OXRMapData::GetInstance().Count(), 15);
    EXPECT_GT(oxr::OXRConstants::GetInstance().GetValue("df_reward", 0.0f), 0.0f);
    const std::string path = env_.SavePath();
    StopProgram();

    const std::string file = vt_test::ReadFile(path);
    ASSERT_EQ(file.size(), 285542u);
    EXPECT_EQ(harness::ReadU32(file, 4), 620129u);
    EXPECT_EQ(harness::ReadU32(file, 12), harness::ExpectedChecksum(file));
    EXPECT_EQ(harness::ReadF32(file, 23), 50.0f);
    EXPECT_EQ(int32_t(harness::ReadU32(file, 26759)), 1250);              // money
    EXPECT_EQ(int32_t(harness::ReadU32(file, 285 + 24750 + 4 * 45)), 3);  // stars kept
    EXPECT_EQ(int32_t(harness::ReadU32(file, 285 + 24750 + 4 * 81)), 1);  // location 4 open
    EXPECT_EQ(int32_t(harness::ReadU32(file, 285 + 24750 + 4 * 302)), 1);
}

TEST_F(WindowedGameStartup, ThePointerIsLeftAloneWhileItIsOverAnotherWindow) {
    GameRMS* rms = GetRMS();
    win32::WindowSystem* system = window_->GetWindowSystem();
    Move(512, 384);
    ASSERT_TRUE(RunFrames(3));
    const win32::CursorHandle animated = system->GetCursor();
    EXPECT_EQ(system->GetCursorFile(animated), "cursors/cursor_01.ani");
    ASSERT_FALSE(window_->IsFullscreen());
    rms->SetSystemCursorEnabled(true);
    PushWindowEvent(SDL_WINDOWEVENT_LEAVE);
    ASSERT_TRUE(RunFrames(3));
    EXPECT_FALSE(window_->IsPointerInside());
    EXPECT_EQ(system->GetCursor(), animated);
    Move(500, 380);
    ASSERT_TRUE(RunFrames(3));
    EXPECT_EQ(system->GetCursor(), win32::kSystemCursorBase + win32::kIdcArrow);
}

// The splash is played (not skipped) and the window closed on it: the start-up stops before the
// game is set up and the run ends as a normal quit, with the save written.
TEST(GameSplashClose, ClosingTheWindowDuringTheSplashExitsNormallyWithTheSaveWritten) {
    harness::ShellEnvironment env;
    env.CopyBuiltData();
    harness::GameRun run(env);
    run.SetSkipSplash(false);
    int calls = 0;
    run.SetStartHook([&] {
        env.Advance();
        if (++calls == 10) run.Close();
    });
    EXPECT_FALSE(run.Start());
    EXPECT_EQ(run.GetProgram().ExitStatus(), 0);
    EXPECT_TRUE(run.GetProgram().StartError().empty());
    EXPECT_TRUE(env.LogHas("Quit during the start-up splash"));
    EXPECT_FALSE(env.LogHas("Loading units"));
    EXPECT_EQ(gameflow::GameFlowManager::GetInstance()->GetStateCount(), 0u);
    const std::string file = vt_test::ReadFile(env.SavePath());
    ASSERT_EQ(file.size(), 285542u);
    EXPECT_EQ(harness::ReadU32(file, 4), 620129u);
    EXPECT_EQ(harness::ReadU32(file, 12), harness::ExpectedChecksum(file));
}

}  // namespace
