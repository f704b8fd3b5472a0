// The engine's own actions draw on a share of the frame of their own, on the real program with
// the archive changed: whatever data spent of its share in a frame, a button of the game's does
// what it says. The prompt's OK is given a mouse_over that spins; at the end of a relaxed level
// the player moves onto OK and clicks in one motion: the spin is stopped at data's share, and
// the level is left all the same.
#include <gtest/gtest.h>

#include <string>

#include "game/data/oxr_save.h"
#include "game/modes/pictures/oxr_minigame_df_state.h"
#include "gameflow/ui_popup.h"
#include "support/archive_files.h"
#include "support/game/game_kit.h"
#include "support/hostile_program.h"

namespace {

class EngineActions : public gamekit::GameKit {
protected:
    void SetUp() override {
        harness::ProgramFrames::SetUp();
        const std::string prompt =
            vt_test::WithOnLoad(vt_test::Source("ui/prompt.ui"), "btn_ok",
                                "Over = (Over or 0) + 1 while true do end", "mouse_over");
        ASSERT_NE(prompt, vt_test::Source("ui/prompt.ui"));
        ASSERT_NO_FATAL_FAILURE(vt_test::PutInArchive(env_, {{"ui/prompt.ui", prompt}}));
        ASSERT_NO_FATAL_FAILURE(StartProgram());
    }
};

TEST_F(EngineActions, ThePromptsOkLeavesTheFinishedLevelWhateverDataSpent) {
    ASSERT_NO_FATAL_FAILURE(gamekit::NewPlayer("Ann", gamekit::PlayerSteps().Tutorials(false)));
    oxr::SetInt(oxr::save::kPlayMode, 1);
    ASSERT_NO_FATAL_FAILURE(EnterMode("Bakery", 0, "minigame_df"));
    ASSERT_TRUE(RunFrames(3));
    oxr::OXRMinigameDFState* df = oxr::GetStateMinigameDF();
    ASSERT_NE(df, nullptr);
    df->AddRoundMoney(75);
    df->EndGame();
    ASSERT_TRUE(RunUntil([] { return gamekit::PopupShown("Prompt"); }));
    ui::UIWidget* ok = gamekit::PopupWidget("Prompt", "btn_ok");
    ASSERT_NE(ok, nullptr);
    int x = 0, y = 0;
    CentreOf(ok, x, y);
    ClearLog();
    // Onto OK and a click in one motion: its mouse_over and its release in the same frame.
    ASSERT_TRUE(harness::PushPointer(sdl_, x, y, SDL_BUTTON_LEFT));
    ASSERT_TRUE(RunUntil([] { return Flow()->GetCurrentStateName() != "minigame_df"; }));
    EXPECT_GE(GetConsole().GetState()->GetGlobal("Over").GetNumber(0), 1.0);
    EXPECT_TRUE(
        LogHas("Script of ui/prompt.ui, widget btn_ok, event mouse_over refused: script "
               "ran too long for one frame"));
    for (const std::string& line : LogLines())
        EXPECT_EQ(line.find("a level's summary, leaving refused"), std::string::npos) << line;
}

}  // namespace
