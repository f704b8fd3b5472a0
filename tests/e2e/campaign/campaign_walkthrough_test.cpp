// The campaign played by a new player in the real program, headless, by injected clicks on the
// fixed frame step with the generators seeded: the profile typed in, the opening story, the
// shop's introduction and its tutorial, then the map's first two locations whole (twelve
// levels, every mode with its first-play help), the save read back by offset after each level,
// the first trophy won and a piece of furniture bought;
// the run's log free of errors and warnings; and from a save at the last story level, the last
// level to the final scene and the credits, every frame drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "game/data/oxr_save.h"
#include "game/states/oxr_credits_state.h"
#include "game/states/oxr_cutscene_state.h"
#include "game/states/oxr_shop_state.h"
#include "gameflow/cutscene.h"
#include "gameflow/ui_popup.h"
#include "platform/switches.h"
#include "support/game/campaign_walk.h"
#include "support/test_files.h"
#include "uikit/ui_manager.h"

namespace {

namespace save = oxr::save;
using campaign::LevelResult;
using gamekit::SaveInt;

class CampaignWalkthrough : public campaign::CampaignWalk {
protected:
    void SetUp() override {
        CampaignWalk::SetUp();
        Seed(57);
    }
    static std::string Page() {
        const gameflow::Cutscene* c = oxr::GetCutSceneState()->GetCutscene();
        if (!c) return "";
        if (c->GetPendingScene()) return c->GetPendingScene()->name;
        return c->GetCurrentScene() ? c->GetCurrentScene()->name : "";
    }
    // Every error and warning the run logged, its start-up included, but for the notes the
    // engine makes by its own rules whatever the data: a picture whose sides are no powers of
    // two (drawn all the same), the window's focus, the count of preloaded sounds, on the first
    // start the missing save that is then made.
    std::vector<std::string> Complaints() const {
        struct Note {
            const char* text;
            bool start_up_only;
        };
        static const Note kNotes[] = {
            {"Only pow2 textures will run correctly on some hardware.", false},
            {"> GAINED FOCUS  [MSG_WARNING]", false},
            {"> Audio files ", false},
            {"> Savegame doesn't exist. Recreating!: ", true},
            {"/Quellfar/oxr_quellfar.rms  [MSG_ERROR]", true}};
        std::vector<std::string> found;
        for (const auto* lines : {&StartUpLog(), &LogLines()})
            for (const std::string& line : *lines) {
                if (line.find("[MSG_ERROR]") == std::string::npos &&
                    line.find("[MSG_WARNING]") == std::string::npos)
                    continue;
                const bool noted =
                    std::any_of(std::begin(kNotes), std::end(kNotes), [&](const Note& n) {
                        return (!n.start_up_only || lines == &StartUpLog()) &&
                               line.find(n.text) != std::string::npos;
                    });
                if (!noted) found.push_back(line);
            }
        return found;
    }
};

TEST_F(CampaignWalkthrough, ANewPlayerPlaysTheFirstTwoLocationsWhole) {
    ASSERT_NO_FATAL_FAILURE(TypeNewPlayer("Tess"));
    std::vector<std::string> pages;
    ASSERT_NO_FATAL_FAILURE(PageOpeningStory(pages));
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(pages.front(), "THEME_A_000");

    // The shop's introduction paged, tutorials asked for (yes), the play button pointed at.
    ASSERT_TRUE(Through([] { return oxr::GetInt(save::kTutorials) == 1; }, 3000));
    EXPECT_EQ(oxr::GetInt(save::kShopIntroStarted), 1);

    std::set<std::string> modes;
    for (int level = 0; level < 12; ++level) {
        const int money = oxr::GetInt(save::kMoney);
        LevelResult result;
        // Each location's first level by its sign on the map, the others by the shop's play
        // button.
        ASSERT_NO_FATAL_FAILURE(PlayNextLevel(result, level % 6 == 0));
        ASSERT_EQ(result.level, level);
        EXPECT_LT(result.location, 2);
        ASSERT_NO_FATAL_FAILURE(CheckSaveAfter(result, money));
        modes.insert(result.type);
    }
    EXPECT_EQ(modes, (std::set<std::string>{"cf", "df", "ho", "js", "nh", "pc", "rc", "rm"}));
    // Every mode's first-play help was shown (and clicked away).
    const std::string bytes = SaveBytes();
    for (int help = save::kFirstHelpNH; help <= save::kFirstHelpDF; ++help)
        EXPECT_EQ(SaveInt(bytes, help), 1) << help;
    EXPECT_EQ(SaveInt(bytes, save::kStoryLevel), 12);  // the garden's first level next
    // Level 3 won the first trophy: announced in the shop and clicked away.
    EXPECT_EQ(SaveInt(bytes, save::Trophy(0)), 1);

    // The money buys the first piece on offer; the save holds it at once.
    const int money = oxr::GetInt(save::kMoney);
    int category = -1, price = 0;
    ASSERT_NO_FATAL_FAILURE(BuyFirstOnOffer(category, price));
    ASSERT_GT(price, 0);
    ASSERT_LE(price, money);
    const std::string after = SaveBytes();
    EXPECT_EQ(SaveInt(after, save::kMoney), money - price);
    EXPECT_EQ(SaveInt(after, save::ShopItem(category, 1)), 1);
    EXPECT_EQ(SaveInt(after, save::ShopChoice(category)), 1);

    for (const std::string& line : Complaints()) ADD_FAILURE() << line;
}

TEST_F(CampaignWalkthrough, TheLastLevelLeadsToTheFinalSceneAndTheCredits) {
    // Every frame of this stretch drawn, the ones no test reads included (the level's play, its
    // summary's celebration, the final scene, the credits): a fault only drawing shows fails here.
    vt_test::ScopedEnv every_frame(platform::switches::name::kGlUnreadFrames, "draw");
    // A player who has played 89 levels, saved and started again.
    ASSERT_NO_FATAL_FAILURE(SavedPlayerAt(89, 5000, 57));
    LevelResult last;
    ASSERT_NO_FATAL_FAILURE(PlayNextLevel(last));
    EXPECT_EQ(last.level, 89);
    EXPECT_EQ(last.location, 14);
    ASSERT_EQ(State(), "story");
    EXPECT_EQ(Page(), "FINAL_SCENE_000");
    ASSERT_NO_FATAL_FAILURE(CheckSaveAfter(last, 5000));
    std::vector<std::string> pages;
    ASSERT_NO_FATAL_FAILURE(PageOpeningStory(pages));
    EXPECT_EQ(pages.front(), "FINAL_SCENE_000");
    EXPECT_GE(pages.size(), 2u);

    // The story over, the shop; from there the menu and its credits.
    ASSERT_TRUE(Through(
        [this] { return State() == "shop" && Settled() && oxr::GetStateShop()->IsReady(); }));
    ASSERT_NO_FATAL_FAILURE(ClickAt(ShopButton("BackToMenu"), kClickFrames));
    ASSERT_TRUE(Through([this] { return State() == "menu" && Settled(); }));
    ASSERT_NO_FATAL_FAILURE(ClickAt(GetUIMan()->GetWidget("CREDITS"), kClickFrames));
    ASSERT_TRUE(WaitForState("credits"));
    ASSERT_TRUE(RunFrames(240));
    EXPECT_EQ(oxr::GetStateCredits()->GetLines().front().text, "Veltrassa");

    ASSERT_EQ(Quit(), 0);
    const std::string bytes = SaveBytes();
    EXPECT_EQ(SaveInt(bytes, save::kStoryLevel), 9999);
    EXPECT_EQ(SaveInt(bytes, save::kFinalSceneShown), 1);
    EXPECT_GE(SaveInt(bytes, save::Stars(last.location, last.slot)), 1);
}

}  // namespace
