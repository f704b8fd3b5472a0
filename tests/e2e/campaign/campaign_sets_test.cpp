// A character's set takes every thing of its room a player would put in it, in the real program
// from a save, by a click on the thing as a player makes it: the clock tower's ruler among the
// tools (level 52), the orchard's bucket among the garden things (level 43). Each is taken and
// counted, where before the ruler was a thing for study and the bucket a tool, and refused.
#include <gtest/gtest.h>

#include <string>

#include "game/modes/rooms/oxr_minigame_ho_state.h"
#include "game/room/oxr_room.h"
#include "support/game/campaign_walk.h"

namespace {

using campaign::LevelResult;

class CampaignSets : public campaign::CampaignWalk {
protected:
    // The level opened from a save at its story level, the thing of its room named `item`
    // clicked once the search by set takes clicks: whether the click found it, and the count
    // of things still wanted before and after.
    void ClickInSet(int level, const std::string& item, bool& taken, int& before, int& after) {
        ASSERT_NO_FATAL_FAILURE(SavedPlayerAt(level, 0, 43));
        LevelResult opened;
        ASSERT_NO_FATAL_FAILURE(OpenNextLevel(opened));
        ASSERT_EQ(opened.type, "ho");
        oxr::OXRMinigameHOState* ho = oxr::GetStateMinigameHO();
        ASSERT_NE(ho, nullptr);
        ASSERT_TRUE(Through([&] { return ho->IsInputAllowed(); }, 600));
        hom::HOMItem* thing = nullptr;
        for (hom::HOMItem* i : ho->GetRoom()->GetItems().Items())
            if (i->GetName() == item) thing = i;
        ASSERT_NE(thing, nullptr) << item << " is not in the room";
        before = ho->GetRemaining();
        ASSERT_TRUE(ClickThing(ho->GetRoom(), thing)) << "no pixel of " << item << " is picked";
        ASSERT_TRUE(RunFrames(4));
        taken = thing->IsKilled();
        after = ho->GetRemaining();
    }
};

TEST_F(CampaignSets, TheClockTowersRulerIsOneOfTheTools) {
    bool taken = false;
    int before = 0, after = 0;
    ASSERT_NO_FATAL_FAILURE(ClickInSet(51, "item_ruler", taken, before, after));
    EXPECT_TRUE(taken);
    EXPECT_EQ(after, before - 1);
}

TEST_F(CampaignSets, TheOrchardsBucketIsOneOfTheGardenThings) {
    bool taken = false;
    int before = 0, after = 0;
    ASSERT_NO_FATAL_FAILURE(ClickInSet(42, "item_bucket", taken, before, after));
    EXPECT_TRUE(taken);
    EXPECT_EQ(after, before - 1);
}

}  // namespace
