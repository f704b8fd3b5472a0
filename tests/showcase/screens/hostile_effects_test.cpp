// The engine's menu with its sparkle (a particle widget) and its sea glint (a background scene's
// element) each given 256 groups of 100,000 particles in the archive: each file is cut to its
// bound and told in one line naming it, the menu's frames come and slots are made only for the
// particles born.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "scene/particles/part2d.h"
#include "support/archive_files.h"
#include "support/showcase_harness.h"
#include "support/test_files.h"

namespace {

// The demo's own effect, its first group copied into 256 groups of 100,000.
std::string MultipliedEffect(const std::string& file) {
    const std::string own = vt_test::ReadFile(VT_SOURCE_DIR "/data/" + file);
    EXPECT_FALSE(own.empty()) << file;
    return own +
           "\nlocal first = Part2D[1]\n"
           "for i = 1, 256 do\n"
           "   local group = {}\n"
           "   for key, value in pairs(first) do group[key] = value end\n"
           "   group.MaxC = 100000\n"
           "   Part2D[i] = group\n"
           "end\n";
}

class HostileMenuEffects : public harness::ShowcaseFrames {};

TEST_F(HostileMenuEffects, TheMenusEffectsOfHugeGroupsAreCutAndItsFramesCome) {
    const char* const effects[] = {"effects/sparkle.p2d", "effects/sea_glint.p2d"};
    std::vector<std::pair<std::string, std::string>> files;
    for (const char* effect : effects) files.emplace_back(effect, MultipliedEffect(effect));
    ASSERT_NO_FATAL_FAILURE(vt_test::PutInArchive(env_, files));
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_EQ(State(), "MainMenu");
    ASSERT_TRUE(RunFrames(120));
    for (const char* effect : effects) {
        int lines = 0;
        for (const std::string& line : env_.LogLines())
            lines += line.find(std::string(effect) +
                               ": the groups' MaxC add up to 25600000, more than 100000 a file: "
                               "the rows from 2 on get none") != std::string::npos;
        EXPECT_EQ(lines, 1) << effect;
    }
    // Both effects' timers give a few particles a frame, each living a second or two.
    EXPECT_GT(part2d::ParticleArray::SlotsMade(), 0);
    EXPECT_LT(part2d::ParticleArray::SlotsMade(), part2d::Part2D::kMaxFileSlots / 10);
}

}  // namespace
