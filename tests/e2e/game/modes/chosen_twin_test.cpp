// The counterfeit pairs: the picture a player chose shows it plainly, a warm glow around its
// outline (honey outside, cream inside) that stays while it is chosen and goes when it is let go.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/modes/counterfeits/oxr_minigame_cf_state.h"
#include "gameflow/ui_popup.h"
#include "support/game/game_kit.h"
#include "support/image_compare.h"
#include "support/mode_points.h"
#include "uikit/ui_widget.h"

namespace chosen_twin {

// A light warm pixel: the glow's honey or cream, or a blend of them over the board.
bool Glow(uint32_t argb) {
    const int r = vt_test::Channel(argb, 0), g = vt_test::Channel(argb, 1),
              b = vt_test::Channel(argb, 2);
    return r > 225 && g > 150 && g < 250 && r - b > 25;
}

class ChosenTwin : public gamekit::GameKit {
protected:
    void SetUp() override {
        GameKit::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(gamekit::NewPlayer("Ann", gamekit::PlayerSteps().Timed()));
    }
    // The pointer (and its trail) off the board, and the click's sparkles gone.
    void PointerAway() {
        Move(1000, 20);
        ASSERT_TRUE(RunFrames(60));
    }
    // Glowing pixels in the square of `item` widened by 16 pixels each way.
    static int GlowAround(const vt_test::Picture& frame,
                          const oxr::OXRMinigameCFState::Item& item) {
        const math::Vec2 c = oxr::OXRMinigameCFState::CentreOf(item);
        const math::Vec2 size = item.sprite->GetSize();
        const int half = int(std::max(size.x * 1024.0f, size.y * 768.0f) * 0.5f) + 16;
        const int cx = int(c.x * 1024.0f), cy = int(c.y * 768.0f);
        int n = 0;
        for (int y = std::max(0, cy - half); y < std::min(768, cy + half); ++y)
            for (int x = std::max(0, cx - half); x < std::min(1024, cx + half); ++x)
                n += Glow(frame.At(x, y));
        return n;
    }
};

TEST_F(ChosenTwin, TheChosenPictureGlowsAroundItsOutlineUntilItIsLetGo) {
    ASSERT_NO_FATAL_FAILURE(EnterMode(0, 1, "minigame_cf"));
    oxr::OXRMinigameCFState* cf = oxr::GetStateMinigameCF();
    ASSERT_NE(cf, nullptr);
    ASSERT_TRUE(RunUntil(
        [cf] {
            if (cf->GetRoundsDone() != 1 || !cf->IsInputAllowed() ||
                gamekit::Popups()->GetAnimatingCount() > 0 ||
                gamekit::Popups()->GetVisibleCount() > 0)
                return false;
            for (const auto& item : cf->GetItems())
                if (item->appearing || item->fading) return false;
            return !cf->GetItems().empty();
        },
        900));
    ASSERT_NO_FATAL_FAILURE(PointerAway());
    const oxr::OXRMinigameCFState::Item& item = *cf->GetItems()[0];
    const int before = GlowAround(Shot(), item);

    int x = 0, y = 0;
    ASSERT_TRUE(modepoints::PicturePoint(cf, item, x, y));
    ClickAt(x, y, 2);
    ASSERT_EQ(cf->GetSelected(), &item);
    ASSERT_NO_FATAL_FAILURE(PointerAway());
    // Over a breath (a second) the glow never goes.
    int least = 1 << 30;
    for (int frame = 0; frame < 60; frame += 10) {
        least = std::min(least, GlowAround(Shot(), item) - before);
        ASSERT_TRUE(RunFrames(10));
    }
    KeepShot("cf_chosen_twin.png");
    // A ring a few pixels wide around a picture some 150 pixels across.
    EXPECT_GT(least, 1500) << "the chosen picture hardly shows it is chosen";

    // Let go (clicked again): the glow goes.
    ClickAt(x, y, 2);
    ASSERT_EQ(cf->GetSelected(), nullptr);
    ASSERT_NO_FATAL_FAILURE(PointerAway());
    EXPECT_LT(GlowAround(Shot(), item) - before, 100);
}

}  // namespace chosen_twin
