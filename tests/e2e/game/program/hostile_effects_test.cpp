// The particle effects the game shows everywhere (the pointer's trail and click, the popups'
// effect; the engine's menu shows the sparkle and the sea glint, tests/showcase), each given 256
// groups of 100,000 particles in the archive the game mounts: 25.6 million slots a copy, were
// they all made at load. Each file is cut to its bound, told in one line naming it; the new
// player's way reaches the shop, frames come, and slots are made only for particles born.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene/particles/part2d.h"
#include "support/game/game_kit.h"
#include "support/huge_effects.h"
#include "support/program_frames.h"

namespace {

class HostileEffects : public harness::ProgramFrames {};

TEST_F(HostileEffects, EffectsOfHugeGroupsAreCutToTheirBoundAndTheShopIsReached) {
    const std::vector<std::string> effects = {"effects/cursor.p2d", "effects/click.p2d",
                                              "effects/ui_popup_fx.p2d"};
    ASSERT_NO_FATAL_FAILURE(vt_test::PutHugeEffectsInArchive(env_, effects));
    ASSERT_NO_FATAL_FAILURE(StartProgram());

    ASSERT_NO_FATAL_FAILURE(TypeFirstPlayer("Ann1"));
    ClickAt("PLAY");
    ASSERT_TRUE(RunUntil([] { return gamekit::PopupShown("yesno"); }));
    ClickAt("YesWidget");
    ASSERT_TRUE(WaitForState("story"));
    for (int page = 0; State() == "story" && page < 30; ++page) ClickAt("btn_right", 20);
    ASSERT_TRUE(WaitForState("shop"));
    // The shop's frames, the pointer moving over it (its trail) and clicking on the floor.
    for (int i = 0; i < 8; ++i) {
        Move(200 + 80 * i, 700);
        ASSERT_TRUE(RunFrames(10));
    }
    ClickAt(512, 740, 30);
    EXPECT_EQ(State(), "shop");

    for (const std::string& effect : effects)
        EXPECT_EQ(vt_test::HugeGroupsCutLines(env_.LogLines(), effect), 1) << effect;
    // Slots for the particles born, not for the groups' bounds: the popups' effect bursts its
    // group whole (its first group's MaxC), the others hold what their timers gave. Each copy
    // has at most its file's bound, not the 25.6 million of the groups together.
    const long long made = part2d::ParticleArray::SlotsMade();
    EXPECT_GT(made, 0);
    EXPECT_LE(made, 4 * part2d::Part2D::kMaxFileSlots);
}

}  // namespace
