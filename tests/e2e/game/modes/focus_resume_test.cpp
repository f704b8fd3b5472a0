// Back from another window: the level paused under its Paused popup while the window had no
// focus. The click that brings the window back acts on the popup's button it is aimed at (the
// Resume, within the short pause after the focus returns), whichever comes first, the focus or
// the press; a click on the board in that pause is ignored, then and later, even when its
// button is let go after the pause.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/modes/counterfeits/oxr_minigame_cf_state.h"
#include "gameflow/ui_popup.h"
#include "support/game/game_kit.h"
#include "support/mode_points.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"

namespace focus_resume {

using gamekit::PopupVisible;

class FocusResume : public gamekit::GameKit {
protected:
    void SetUp() override {
        GameKit::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(gamekit::NewPlayer("Ann", gamekit::PlayerSteps().Timed()));
    }
    // The bakery's counterfeit pairs, its first round laid and still.
    void StartPairs() {
        ASSERT_NO_FATAL_FAILURE(EnterMode(0, 1, "minigame_cf"));
        cf_ = oxr::GetStateMinigameCF();
        ASSERT_NE(cf_, nullptr);
        ASSERT_TRUE(RunUntil([this] { return cf_->GetRoundsDone() == 1; }, 900));
        ASSERT_TRUE(Still());
    }
    bool Still() {
        return RunUntil(
            [this] {
                const ui::UIWidget* dim = gamekit::Popups()->GetDimPanel();
                if (!cf_->IsInputAllowed() || gamekit::Popups()->GetAnimatingCount() > 0 ||
                    (dim && dim->GetIsVisible()))
                    return false;
                for (const auto& item : cf_->GetItems())
                    if (item->appearing || item->fading) return false;
                return !cf_->GetItems().empty();
            },
            900);
    }
    // The focus goes to another window: the Paused popup shows and stands.
    void AwayAndPaused() {
        PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
        ASSERT_TRUE(RunUntil([] { return gamekit::PopupShown("pause"); }, 120));
        ASSERT_TRUE(RunFrames(30));
        ASSERT_FALSE(Flow()->IsActive());
    }
    // Where every picture stands, in pixels.
    std::vector<std::pair<int, int>> Places() const {
        std::vector<std::pair<int, int>> places;
        for (const auto& item : cf_->GetItems()) {
            const math::Vec2 c = oxr::OXRMinigameCFState::CentreOf(*item);
            places.emplace_back(int(c.x * 1024.0f), int(c.y * 768.0f));
        }
        return places;
    }
    void PicturePixel(size_t index, int& x, int& y) {
        ASSERT_LT(index, cf_->GetItems().size());
        ASSERT_TRUE(modepoints::PicturePoint(cf_, *cf_->GetItems()[index], x, y));
    }

    oxr::OXRMinigameCFState* cf_ = nullptr;
};

// The press and the release come 6 frames (0.1 s) apart, both inside the pause of 0.3 s after
// the focus returned: with a window manager its focus comes first; without one the press takes
// the focus itself and the display's word follows.
TEST_F(FocusResume, TheClickThatBringsTheWindowBackResumesTheLevel) {
    ASSERT_NO_FATAL_FAILURE(StartPairs());
    for (const bool focus_first : {true, false}) {
        SCOPED_TRACE(focus_first ? "the focus first" : "the press first");
        ASSERT_NO_FATAL_FAILURE(AwayAndPaused());
        const auto before = Places();
        int x = 0, y = 0;
        ui::UIWidget* resume = gamekit::PopupWidget("pause", "PauseResume");
        ASSERT_NE(resume, nullptr);
        CentreOf(resume, x, y);
        Move(x, y);
        ASSERT_TRUE(RunFrames(1));
        if (focus_first) PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
        ASSERT_NO_FATAL_FAILURE(HoldButton(x, y, true, 6));
        ASSERT_NO_FATAL_FAILURE(HoldButton(x, y, false, 1));
        if (!focus_first) PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
        ASSERT_TRUE(RunFrames(1));
        ASSERT_FALSE(Flow()->IsActive()) << "the click came after the pause";
        EXPECT_TRUE(RunUntil([] { return !PopupVisible("pause"); }, 120))
            << "the first click on Resume resumed nothing";
        EXPECT_TRUE(Flow()->IsActive());
        EXPECT_EQ(Places(), before);
        EXPECT_EQ(cf_->GetSelected(), nullptr);
        ASSERT_TRUE(Still());
    }
}

// A click on a picture while the game stands still after the focus returned chooses nothing:
// not in the pause, not once the game moves again, not when its button is let go after the
// pause; the next click does.
TEST_F(FocusResume, ABoardClickInThePauseAfterTheFocusReturnsIsIgnoredThenAndLater) {
    ASSERT_NO_FATAL_FAILURE(StartPairs());
    const auto before = Places();
    int x = 0, y = 0;
    ASSERT_NO_FATAL_FAILURE(PicturePixel(0, x, y));

    // pressed in the pause, let go once the game moves
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    Move(x, y);
    ASSERT_TRUE(RunFrames(1));
    ASSERT_FALSE(Flow()->IsActive());
    ASSERT_NO_FATAL_FAILURE(HoldButton(x, y, true, 1));
    ASSERT_FALSE(Flow()->IsActive()) << "the press came after the pause";
    ASSERT_TRUE(RunUntil([] { return Flow()->IsActive(); }, 60));
    ASSERT_NO_FATAL_FAILURE(HoldButton(x, y, false, 2));
    EXPECT_EQ(cf_->GetSelected(), nullptr) << "the press of the pause chose a picture later";

    // a whole click in the pause
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    ASSERT_TRUE(RunFrames(1));
    ASSERT_FALSE(Flow()->IsActive());
    ClickAt(x, y, 1);
    ASSERT_FALSE(Flow()->IsActive()) << "the click came after the pause";
    EXPECT_EQ(cf_->GetSelected(), nullptr);
    ASSERT_TRUE(RunUntil([] { return Flow()->IsActive(); }, 60));
    ASSERT_TRUE(RunFrames(30));
    EXPECT_EQ(cf_->GetSelected(), nullptr) << "the click of the pause chose a picture later";
    EXPECT_EQ(Places(), before);

    ClickAt(x, y, 2);
    EXPECT_NE(cf_->GetSelected(), nullptr) << "a click once the game moves chose nothing";
}

}  // namespace focus_resume
