// The particle effects the game shows everywhere (the pointer's trail and click, the popups'
// effect; the engine's menu shows the sparkle and the sea glint, tests/showcase), each given 256
// groups of 100,000 particles in the archive the game mounts: 25.6 million slots a copy, were
// they all made at load. Each file is cut to its bound, told in one line naming it; the new
// player's way reaches the shop, frames come, and slots are made only for particles born.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "scene/particles/part2d.h"
#include "support/archive_files.h"
#include "support/game/game_kit.h"
#include "support/program_frames.h"
#include "support/shell_harness.h"
#include "support/test_files.h"

namespace {

using Files = std::vector<std::pair<std::string, std::string>>;

const char* const kEffects[] = {"effects/cursor.p2d", "effects/click.p2d",
                                "effects/ui_popup_fx.p2d"};

// The demo's own effect, its first group copied into 256 groups of 100,000.
std::string Multiplied(const std::string& file) {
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

int LinesWith(const std::vector<std::string>& log, const std::string& text) {
    int n = 0;
    for (const std::string& line : log) n += line.find(text) != std::string::npos;
    return n;
}

class HostileEffects : public harness::ProgramFrames {};

TEST_F(HostileEffects, EffectsOfHugeGroupsAreCutToTheirBoundAndTheShopIsReached) {
    Files files;
    for (const char* effect : kEffects) files.emplace_back(effect, Multiplied(effect));
    ASSERT_NO_FATAL_FAILURE(vt_test::PutInArchive(env_, files));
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

    const std::vector<std::string>& log = env_.LogLines();
    for (const char* effect : kEffects)
        EXPECT_EQ(LinesWith(log, std::string(effect) +
                                     ": the groups' MaxC add up to 25600000, more than 100000 a "
                                     "file: the rows from 2 on get none"),
                  1)
            << effect;
    // Slots for the particles born, not for the groups' bounds: the popups' effect bursts its
    // group whole (its first group's MaxC), the others hold what their timers gave. Each copy
    // has at most its file's bound, not the 25.6 million of the groups together.
    const long long made = part2d::ParticleArray::SlotsMade();
    EXPECT_GT(made, 0);
    EXPECT_LE(made, 4 * part2d::Part2D::kMaxFileSlots);
}

}  // namespace
