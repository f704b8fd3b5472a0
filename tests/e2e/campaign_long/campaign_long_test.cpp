// The whole campaign in one run of the real program (label long, outside ./test.sh's run): a
// new player from the menu through all ninety levels in play order to the final scene, the save
// read back by offset after every level and at the end (money, stars, story level 9999, the
// final scene shown); and a stretch of levels in a row from a save. Each level played prints
// a line (its frames and result) so two runs can be compared; VT_CAMPAIGN_SEED replaces the
// seed, VT_CAMPAIGN_FROM and VT_CAMPAIGN_LEVELS the stretch (VT_CAMPAIGN_TUTORIALS=0: without
// the tutorials).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/frame_timer.h"
#include "game/data/oxr_save.h"
#include "support/game/campaign_walk.h"

namespace {

namespace save = oxr::save;
using campaign::LevelResult;
using gamekit::SaveInt;

int FromEnv(const char* name, int def) {
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : def;
}

class NinetyLevels : public campaign::CampaignWalk {
protected:
    void SetUp() override {
        CampaignWalk::SetUp();
        Seed(RunSeed());
    }
    static unsigned RunSeed() { return unsigned(FromEnv("VT_CAMPAIGN_SEED", 90)); }

    // The next level played and checked against the save; its line printed.
    void PlayAndCheck(LevelResult& result, int& money) {
        const int before = FrameTimer::GetInstance().GetTotalFrames();
        ASSERT_NO_FATAL_FAILURE(PlayNextLevel(result));
        std::printf("level %2d %-2s at %2d.%d: %6d frames, %d stars, %4d paid\n", result.level,
                    result.type.c_str(), result.location, result.slot,
                    FrameTimer::GetInstance().GetTotalFrames() - before, result.stars,
                    result.total);
        std::fflush(stdout);
        ASSERT_NO_FATAL_FAILURE(CheckSaveAfter(result, money));
        money += result.total;
    }
};

TEST_F(NinetyLevels, ANewPlayerPlaysThemAllInARowToTheFinalScene) {
    ASSERT_NO_FATAL_FAILURE(TypeNewPlayer("Ada"));
    std::vector<std::string> pages;
    ASSERT_NO_FATAL_FAILURE(PageOpeningStory(pages));
    ASSERT_TRUE(Through([] { return oxr::GetInt(save::kTutorials) == 1; }, 3000));

    std::vector<LevelResult> played;
    int money = 0;
    for (int level = 0; level < 90; ++level) {
        LevelResult result;
        ASSERT_NO_FATAL_FAILURE(PlayAndCheck(result, money));
        ASSERT_EQ(result.level, level);
        played.push_back(result);
    }
    ASSERT_EQ(State(), "story");
    pages.clear();
    ASSERT_NO_FATAL_FAILURE(PageOpeningStory(pages));
    EXPECT_EQ(pages.front(), "FINAL_SCENE_000");

    ASSERT_EQ(Quit(), 0);
    const std::string bytes = SaveBytes();
    EXPECT_EQ(SaveInt(bytes, save::kStoryLevel), 9999);
    EXPECT_EQ(SaveInt(bytes, save::kFinalSceneShown), 1);
    EXPECT_EQ(SaveInt(bytes, save::kMoneyEarned), money);
    EXPECT_LE(SaveInt(bytes, save::kMoney), money);  // less what the shop's tutorial may spend
    for (const LevelResult& r : played)
        EXPECT_EQ(SaveInt(bytes, save::Stars(r.location, r.slot)), r.stars) << r.level;
    for (int location = 0; location < save::kLocationCount; ++location)
        EXPECT_EQ(SaveInt(bytes, save::LocationOpen(location)), 1) << location;
}

// The middle of the campaign (the levels of the boatyard and the orchard by default) from a
// save with the tutorials on, level after level in one run.
TEST_F(NinetyLevels, AStretchOfLevelsInARowFromASave) {
    const int from = FromEnv("VT_CAMPAIGN_FROM", 38);
    const int count = FromEnv("VT_CAMPAIGN_LEVELS", 12);
    ASSERT_NO_FATAL_FAILURE(
        SavedPlayerAt(from, 0, RunSeed(), FromEnv("VT_CAMPAIGN_TUTORIALS", 1) != 0));
    int money = 0;
    for (int level = from; level < from + count && level < 89; ++level) {
        LevelResult result;
        ASSERT_NO_FATAL_FAILURE(PlayAndCheck(result, money));
        ASSERT_EQ(result.level, level);
    }
}

}  // namespace
