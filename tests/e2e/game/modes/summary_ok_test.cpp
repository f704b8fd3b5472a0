// A mode's summary tells its figures and stars before it lets the player go: its OK takes no
// click while they are still fading in (a click then changes nothing), and leads to the shop at
// the first click once they stand drawn.
#include <gtest/gtest.h>

#include <string>

#include "gameflow/ui_popup.h"
#include "support/game/game_kit.h"
#include "support/image_compare.h"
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
    // The summary's stars and total stand drawn (shown, and nothing of them fades in any more).
    static bool StarsAndTotalDrawn() {
        for (const char* name : {"star_02", "total_earnings_counter"}) {
            const ui::UIWidget* w = PopupWidget("minigame_summary", name);
            if (!w || !w->IsVisibleInTree() || w->HasMovers()) return false;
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

// The card is never empty: the figures stand in it within a moment of its coming to rest, and
// the stars soon after, in the frame the player sees.
TEST_F(SummaryOk, TheFiguresStandAMomentAfterTheCard) {
    ASSERT_NO_FATAL_FAILURE(GameEnded());
    ASSERT_TRUE(RunUntil([] { return PopupShown("minigame_summary"); }, 600));
    // The dark pixels of the summary's text in a widget's rectangle of the frame.
    auto ink = [](const vt_test::Picture& frame, const char* name) {
        const ui::UIWidget* w = PopupWidget("minigame_summary", name);
        if (!w) return -1;
        int n = 0;
        const int x0 = int(w->GetPosition().x * 1024), y0 = int(w->GetPosition().y * 768);
        const int x1 = int((w->GetPosition().x + w->GetSize().x) * 1024);
        const int y1 = int((w->GetPosition().y + w->GetSize().y) * 768);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const uint32_t p = frame.At(x, y);
                n += ((p >> 16) & 0xFF) < 170 && ((p >> 8) & 0xFF) < 120;
            }
        return n;
    };
    // Three quarters of a second on: every figure is drawn.
    ASSERT_TRUE(RunFrames(45));
    const vt_test::Picture figures = Shot();
    KeepShot("summary_figures.png");
    for (const char* name : {"money_earned_counter_label", "money_earned_counter",
                             "time_bonus_counter", "quicktime_counter", "total_earnings_counter"})
        EXPECT_GT(ink(figures, name), 20) << name << " is not drawn three quarters of a second on";
    // A second and a half on: the stars and their words too.
    ASSERT_TRUE(RunFrames(45));
    const vt_test::Picture stars = Shot();
    EXPECT_GT(ink(stars, "star_rating_01_txt"), 20);
    const ui::UIWidget* row = PopupWidget("minigame_summary", "star_02");
    ASSERT_NE(row, nullptr);
    int gold = 0;
    for (int y = int(row->GetPosition().y * 768);
         y < int((row->GetPosition().y + row->GetSize().y) * 768); ++y)
        for (int x = int(row->GetPosition().x * 1024);
             x < int((row->GetPosition().x + row->GetSize().x) * 1024); ++x) {
            const uint32_t p = stars.At(x, y);
            gold += ((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) > 120 && (p & 0xFF) < 90;
        }
    EXPECT_GT(gold, 200) << "the stars are not drawn a second and a half on";
    KeepShot("summary_stars.png");
}

}  // namespace summary_ok
