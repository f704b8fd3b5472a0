// Every puzzle of the chapter opens with its panel and a way out: its give-up button is shown,
// and Esc gives it up as the button does (no win, the room back). Over the room itself Esc
// opens the pause, and Esc again resumes.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "gameflow/ui_popup.h"
#include "hom/popups/hom_popup_manager.h"
#include "minigames/base/hom_minigame_holder.h"
#include "minigames/base/hom_minigame_popup.h"
#include "minigames/base/hom_minigame_ui.h"
#include "minigames/room_screen.h"
#include "showcase/rooms/room_program.h"
#include "support/puzzles/puzzle_input.h"
#include "support/shell_harness.h"
#include "uikit/ui_widget.h"

namespace {

class PuzzleWayOut : public roomtest::RoomProgram,
                     public ::testing::WithParamInterface<const char*> {
public:
    // The room a puzzle opens over: the kitchen's search needs the kitchen's things.
    static std::string RoomOf(const std::string& record) {
        return record == "keeper_clutter" ? "keeper_kitchen" : "lamp_room";
    }

protected:
    static hom::HOMMinigamePopup* Active() {
        return dynamic_cast<hom::HOMMinigamePopup*>(hom::HOMPopupManager::Get().GetActiveState());
    }
    void Escape() {
        ASSERT_TRUE(harness::PressKey(sdl_, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE));
        ASSERT_TRUE(RunFrames(2));
    }
    static bool Visible(const char* popup) {
        gameflow::UIPopup* p = gameflow::UIPopupManager::GetInstance()->FindPopup(popup, false);
        return p && p->IsVisible();
    }
};

TEST_P(PuzzleWayOut, OpensWithItsGiveUpButtonAndEscGivesItUp) {
    const std::string record = GetParam();
    StartProgram();
    hom::RoomState* screen = OpenRoom(RoomOf(record));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(RunFrames(3));
    const size_t mark = env_.LogLines().size();
    screen->GetRoom()->RunActions("START_MINIGAME[" + record + "]", false);
    ASSERT_TRUE(RunUntil(
        [&] { return Active() && Active()->GetName() == record && Active()->IsRunning(); }, 300));
    ASSERT_TRUE(RunFrames(5));
    for (size_t i = mark; i < env_.LogLines().size(); ++i)
        EXPECT_EQ(env_.LogLines()[i].find("Unable to load UI panel"), std::string::npos)
            << env_.LogLines()[i];
    // A message shown at the start (the signal's instruction) is read first.
    if (Visible("Prompt")) {
        ASSERT_TRUE(puzzleplay::DismissPrompt(*this));
    }
    hom::HOMMinigameHolder* holder = Active()->GetHolder();
    ASSERT_NE(holder, nullptr);
    auto* ui = dynamic_cast<hom::HOMGenericUI*>(holder->GetUI());
    ASSERT_NE(ui, nullptr) << record;
    ASSERT_NE(ui->GetCloseButton(), nullptr) << record;
    EXPECT_TRUE(ui->GetCloseButton()->IsVisibleInTree()) << record;
    Escape();
    ASSERT_TRUE(RunUntil([] { return Active() == nullptr; }, 300)) << record;
    EXPECT_EQ(hom::HOMMinigameStack::Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(ChapterPuzzles, PuzzleWayOut,
                         ::testing::Values("chart_shelf", "lens_polish", "keeper_clutter",
                                           "chest_closeup", "window_slide", "net_rows", "lamp_lock",
                                           "torn_map", "harbour_cards", "flag_colours",
                                           "knot_board", "signal_lamps"));

TEST_F(PuzzleWayOut, EscOverTheRoomPausesAndEscAgainResumes) {
    StartProgram();
    ASSERT_NE(OpenRoom("keeper_kitchen"), nullptr);
    ASSERT_TRUE(RunFrames(3));
    Escape();
    ASSERT_TRUE(RunUntil([] { return Visible("Pause"); }, 60));
    ASSERT_TRUE(RunFrames(30));
    Escape();
    ASSERT_TRUE(RunUntil([] { return !Visible("Pause"); }, 60));
}

}  // namespace
