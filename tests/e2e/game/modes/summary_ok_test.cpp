// A mode's summary tells its figures and stars on its timetable, counted from when it shows,
// before it lets the player go: its OK takes no click while they are still fading in (a click
// then changes nothing), and leads to the shop at the first click once they stand drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>
#include <vector>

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
    // The player clicks where the OK comes, again and again while the figures still come in
    // (each click in the frame after the look at the stars: the OK comes as they stand).
    ui::UIWidget* ok = PopupWidget("minigame_summary", "OK_btn");
    ASSERT_NE(ok, nullptr);
    settle_frames_ = 0;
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

// The summary keeps its timetable, counted from the frame it is shown: each figure fades in
// from its delay for its duration (and shows at the end of its fade), its tingle sounding
// then; the stars fade in from 1.5 s, the OK from 2.0 s. By 2 s every figure stands drawn.
TEST_F(SummaryOk, TheFiguresStarsAndOkKeepTheirTimetable) {
    ASSERT_NO_FATAL_FAILURE(GameEnded());
    ASSERT_TRUE(RunUntil([] { return gamekit::PopupVisible("minigame_summary"); }, 600));
    const struct {
        const char* widget;
        float starts, stands;  // seconds: its fade begins, it stands drawn
    } fades[] = {{"money_earned_counter", 0.1f, 1.1f},
                 {"time_bonus_counter", 0.25f, 1.25f},
                 {"quicktime_counter", 0.75f, 1.75f},
                 {"total_earnings_counter", 1.0f, 2.0f},
                 {"congratulation_img", 1.25f, 2.25f},
                 {"star_rating_01_txt", 1.5f, 2.5f},
                 {"star_rating", 1.5f, 2.5f},
                 {"star_02", 1.6f, 2.6f},
                 {"OK_btn", 2.0f, 2.5f}};
    const struct {
        const char* sound;
        std::vector<float> at;
    } tingles[] = {{"tingle_ascend_1", {1.0f, 2.0f}}, {"tingle_ascend_2", {1.25f, 1.75f}}};
    constexpr int kFrames = 60;
    std::vector<int> began(std::size(fades), -1), stood(std::size(fades), -1);
    std::vector<std::vector<int>> rang(std::size(tingles));
    std::vector<int> heard;
    for (const auto& t : tingles) heard.push_back(Heard(t.sound));
    vt_test::Picture at_two;
    for (int frame = 0; frame <= 3 * kFrames; ++frame) {
        if (frame > 0) {
            ASSERT_TRUE(RunFrames(1));
        }
        for (size_t i = 0; i < std::size(fades); ++i) {
            const ui::UIWidget* w = PopupWidget("minigame_summary", fades[i].widget);
            ASSERT_NE(w, nullptr) << fades[i].widget;
            if (began[i] < 0 && w->IsVisibleInTree() && w->GetColorVec().w > 0.0f) began[i] = frame;
            if (stood[i] < 0 && w->IsVisibleInTree() && !w->HasMovers()) stood[i] = frame;
        }
        for (size_t t = 0; t < std::size(tingles); ++t)
            for (int n = Heard(tingles[t].sound); heard[t] < n; ++heard[t])
                rang[t].push_back(frame);
        if (frame == 2 * kFrames + 3) at_two = Shot();
    }
    // A frame either way: the summary is shown in the middle of a frame's update.
    auto near = [](int frame, float seconds) { return std::abs(frame - seconds * kFrames) <= 2; };
    for (size_t i = 0; i < std::size(fades); ++i) {
        EXPECT_TRUE(near(began[i], fades[i].starts))
            << fades[i].widget << " begins to fade in at frame " << began[i] << ", not "
            << fades[i].starts << " s";
        EXPECT_TRUE(near(stood[i], fades[i].stands))
            << fades[i].widget << " stands at frame " << stood[i] << ", not " << fades[i].stands
            << " s";
    }
    for (size_t t = 0; t < std::size(tingles); ++t) {
        ASSERT_EQ(rang[t].size(), tingles[t].at.size()) << tingles[t].sound;
        for (size_t k = 0; k < rang[t].size(); ++k)
            EXPECT_TRUE(near(rang[t][k], tingles[t].at[k]))
                << tingles[t].sound << " rings at frame " << rang[t][k] << ", not "
                << tingles[t].at[k] << " s";
    }
    // Just past 2 s every figure stands in the frame the player sees.
    auto ink = [&at_two](const char* name) {
        const ui::UIWidget* w = PopupWidget("minigame_summary", name);
        int n = 0;
        const int x0 = int(w->GetPosition().x * 1024), y0 = int(w->GetPosition().y * 768);
        const int x1 = int((w->GetPosition().x + w->GetSize().x) * 1024);
        const int y1 = int((w->GetPosition().y + w->GetSize().y) * 768);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const uint32_t p = at_two.At(x, y);
                n += ((p >> 16) & 0xFF) < 170 && ((p >> 8) & 0xFF) < 120;
            }
        return n;
    };
    for (const char* name : {"money_earned_counter_label", "money_earned_counter",
                             "time_bonus_counter", "quicktime_counter", "total_earnings_counter"})
        EXPECT_GT(ink(name), 20) << name << " is not drawn at 2 s";
    KeepShot("summary_drawn_in_full.png");
}

}  // namespace summary_ok
