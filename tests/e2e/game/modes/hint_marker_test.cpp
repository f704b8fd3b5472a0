// A paid hint in the real game: for the whole time it lasts, its target is plainly marked (many
// changed pixels around it in every sampled frame), at a low and a high frame rate alike, in a
// room mode and in the differences game (both pictures); after it, the marks fade.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "game/modes/oxr_minigame_state.h"
#include "game/modes/pictures/oxr_minigame_df_state.h"
#include "game/modes/rooms/oxr_minigame_nh_state.h"
#include "support/game/room_mode_fixture.h"

namespace hintmarker {

using roommodes::RoomModeTest;
namespace save = oxr::save;

// A pixel counts as marked when its channels together moved this far from the frame before
// the hint.
constexpr int kMarkedStep = 90;
// Marked pixels each place needs in every sampled frame of the hint (a single large sparkle
// makes about this many).
constexpr int kPlainlyMarked = 350;
// Around the target's rectangle, in pixels.
constexpr int kMargin = 12;

struct Case {
    const char* location;
    int slot;
    const char* state;
    int fps;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.state << " at " << c.fps << " frames/s"; }

oxr::OXRMinigameState* Mode(const std::string& state) {
    if (state == "minigame_df") return oxr::GetStateMinigameDF();
    return oxr::GetStateMinigameNH();
}

// Marked pixels in the target's rectangle (moved by `shift` screen units) and its margin.
int Marked(const vt_test::Picture& before, const vt_test::Picture& now, const ui::UISprite& target,
           const math::Vec2& shift) {
    const math::Vec2 at = target.GetPosition() + shift;
    const int x0 = std::max(0, int(at.x * 1024.0f) - kMargin);
    const int y0 = std::max(0, int(at.y * 768.0f) - kMargin);
    const int x1 = std::min(1024, int((at.x + target.GetSize().x) * 1024.0f) + kMargin);
    const int y1 = std::min(768, int((at.y + target.GetSize().y) * 768.0f) + kMargin);
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            int d = 0;
            for (int c = 0; c < 3; ++c)
                d += std::abs(vt_test::Channel(now.At(x, y), c) -
                              vt_test::Channel(before.At(x, y), c));
            n += d >= kMarkedStep;
        }
    return n;
}

class HintMarker : public RoomModeTest, public ::testing::WithParamInterface<Case> {};

TEST_P(HintMarker, MarksItsTargetForItsWholeTimeAtAnyFrameRate) {
    const Case& c = GetParam();
    oxr::SetInt(save::kStoryLevel, Record(c.location, c.slot)->UnlockLevel);
    ASSERT_NO_FATAL_FAILURE(Enter(c.location, c.slot, c.state));
    oxr::OXRMinigameState* mode = Mode(c.state);
    ASSERT_NE(mode, nullptr);
    const double step = 1.0 / c.fps;
    ASSERT_TRUE(RunFrames(c.fps, step));
    mode->AddHints(1);
    ASSERT_TRUE(RunFrames(2, step));
    const vt_test::Picture before = Shot();

    ASSERT_TRUE(mode->ShowHint());
    const ui::UISprite* target = mode->GetHintSprite();
    ASSERT_NE(target, nullptr);
    const float duration = mode->GetHintShowTime();
    ASSERT_GE(duration, 1.0f);
    std::vector<math::Vec2> places{math::Vec2(0.0f, 0.0f)};
    if (std::string(c.state) == "minigame_df") places.push_back(math::Vec2(-0.5f, 0.0f));

    double t = 0.0;
    auto run_to = [&](double until) {
        while (t + step * 0.5 < until) {
            if (!RunFrames(1, step)) return false;
            t += step;
        }
        return true;
    };
    int samples = 0;
    for (double at = 0.05; at < duration; at += 0.2, ++samples) {
        ASSERT_TRUE(run_to(at));
        const vt_test::Picture now = Shot();
        for (const math::Vec2& shift : places)
            EXPECT_GE(Marked(before, now, *target, shift), kPlainlyMarked)
                << c.state << " at " << c.fps << " frames/s, " << at << " s into the hint, place "
                << shift.x;
        if (samples == 5) KeepShot(std::string("hint_") + c.state + ".png");
    }
    EXPECT_GE(samples, 10);
    // Over: the marks fade.
    ASSERT_TRUE(run_to(duration + 1.5));
    EXPECT_LE(mode->GetHintShowTime(), 0.0f);
    const vt_test::Picture after = Shot();
    for (const math::Vec2& shift : places)
        EXPECT_LT(Marked(before, after, *target, shift), kPlainlyMarked / 4) << c.state;
}

INSTANTIATE_TEST_SUITE_P(
    Modes, HintMarker,
    ::testing::Values(Case{"Market", 3, "minigame_nh", 30}, Case{"Market", 3, "minigame_nh", 144},
                      Case{"Bakery", 0, "minigame_df", 30}, Case{"Bakery", 0, "minigame_df", 144}),
    [](const ::testing::TestParamInfo<Case>& info) {
        return std::string(info.param.state).substr(9) + "_" + std::to_string(info.param.fps);
    });

}  // namespace hintmarker
