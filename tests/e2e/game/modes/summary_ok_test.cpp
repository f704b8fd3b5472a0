// A mode's summary tells its figures and stars before it lets the player go: its OK takes no
// click while they are still fading in (a click then changes nothing), and leads to the shop at
// the first click once they stand drawn.
#include <gtest/gtest.h>

#include <string>

#include "gameflow/ui_popup.h"
#include "support/game/game_kit.h"
#include "uikit/ui_widget.h"

namespace summary_ok {

using gamekit::PopupShown;
using gamekit::PopupWidget;

class SummaryOk : public gamekit::GameKit {
protected:
    // The bakery's counterfeit pairs entered and ended at once (a developer's Ctrl+N).
    void GameEnded() {
        ASSERT_NO_FATAL_FAILURE(gamekit::NewPlayer(
            "Ann", gamekit::PlayerSteps().Developer().Timed().Tutorials(false).OpeningSeen()));
        ASSERT_NO_FATAL_FAILURE(EnterMode(0, 1, "minigame_cf"));
        ASSERT_TRUE(RunFrames(30));
        ASSERT_NO_FATAL_FAILURE(Hold(SDL_SCANCODE_LCTRL, SDLK_LCTRL, true));
        ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_N, SDLK_n));
        ASSERT_NO_FATAL_FAILURE(Hold(SDL_SCANCODE_LCTRL, SDLK_LCTRL, false));
    }
    // The summary's stars and total stand drawn (nothing of them fades in any more).
    static bool StarsAndTotalDrawn() {
        for (const char* name : {"star_02", "star_rating", "total_earnings_counter"}) {
            const ui::UIWidget* w = PopupWidget("minigame_summary", name);
            if (!w || w->HasMovers()) return false;
        }
        return true;
    }
};

TEST_F(SummaryOk, TheOkWaitsForTheFiguresAndStarsThenLeadsOnAtTheFirstClick) {
    ASSERT_NO_FATAL_FAILURE(GameEnded());
    ASSERT_TRUE(RunUntil([] { return PopupShown("minigame_summary"); }, 600));
    ASSERT_FALSE(StarsAndTotalDrawn());
    // The player clicks where the OK comes, again and again while the figures still come in.
    ui::UIWidget* ok = PopupWidget("minigame_summary", "OK_btn");
    ASSERT_NE(ok, nullptr);
    int clicks = 0;
    for (; clicks < 30 && !StarsAndTotalDrawn(); ++clicks) {
        ClickAt(ok, 8);
        ASSERT_TRUE(Settled() && State() == "minigame_cf" && PopupShown("minigame_summary"))
            << "the OK was live before the stars, at click " << clicks;
    }
    ASSERT_GT(clicks, 5);
    ASSERT_TRUE(RunUntil(StarsAndTotalDrawn, 300));
    ASSERT_TRUE(RunUntil([ok] { return !ok->HasMovers(); }, 120));
    ASSERT_TRUE(RunFrames(2));
    KeepShot("summary_drawn.png");
    ClickAt(ok, 2);
    EXPECT_TRUE(WaitForState("shop")) << "the OK drawn did not lead on";
}

}  // namespace summary_ok
