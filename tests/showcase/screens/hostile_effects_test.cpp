// The engine's menu with its sparkle (a particle widget) and its sea glint (a background scene's
// element) each given 256 groups of 100,000 particles in the archive: each file is cut to its
// bound and told in one line naming it, the menu's frames come and slots are made only for the
// particles born.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene/particles/part2d.h"
#include "support/huge_effects.h"
#include "support/showcase_harness.h"

namespace {

class HostileMenuEffects : public harness::ShowcaseFrames {};

TEST_F(HostileMenuEffects, TheMenusEffectsOfHugeGroupsAreCutAndItsFramesCome) {
    const std::vector<std::string> effects = {"effects/sparkle.p2d", "effects/sea_glint.p2d"};
    ASSERT_NO_FATAL_FAILURE(vt_test::PutHugeEffectsInArchive(env_, effects));
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_EQ(State(), "MainMenu");
    ASSERT_TRUE(RunFrames(120));
    for (const std::string& effect : effects)
        EXPECT_EQ(vt_test::HugeGroupsCutLines(env_.LogLines(), effect), 1) << effect;
    // Both effects' timers give a few particles a frame, each living a second or two.
    EXPECT_GT(part2d::ParticleArray::SlotsMade(), 0);
    EXPECT_LT(part2d::ParticleArray::SlotsMade(), part2d::Part2D::kMaxFileSlots / 10);
}

}  // namespace
