// The whole campaign in one run of the real program (label long, outside ./test.sh's run): a
// new player from the menu through all ninety levels in play order to the final scene, the save
// read back by offset after every level and at the end (money, stars, story level 9999, the
// final scene shown).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/random.h"
#include "game/data/oxr_save.h"
#include "support/campaign_walk.h"

namespace {

namespace save = oxr::save;
using campaign::LevelResult;
using campaign::SaveInt;

class NinetyLevels : public campaign::CampaignWalk {
protected:
    void SetUp() override {
        std::srand(90);
        CampaignWalk::SetUp();
        util::MersenneTwister::GetInstance().Seed(90);
    }
};

TEST_F(NinetyLevels, ANewPlayerPlaysThemAllInARowToTheFinalScene) {
    ASSERT_NO_FATAL_FAILURE(NewPlayer("Ada"));
    std::vector<std::string> pages;
    ASSERT_NO_FATAL_FAILURE(PageOpeningStory(pages));
    ASSERT_TRUE(Through([] { return oxr::GetInt(save::kTutorials) == 1; }, 3000));

    std::vector<LevelResult> played;
    int money = 0;
    for (int level = 0; level < 90; ++level) {
        LevelResult result;
        ASSERT_NO_FATAL_FAILURE(PlayNextLevel(result));
        ASSERT_EQ(result.level, level);
        ASSERT_NO_FATAL_FAILURE(CheckSaveAfter(result, money));
        money += result.total;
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

}  // namespace
