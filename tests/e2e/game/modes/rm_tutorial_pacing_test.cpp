// The first customers' tutorial read as a new player meets it: each text stays while the player
// clicks about and idles, goes when its step is done or the player closes it, the next one
// waits its turn, and no text comes back.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/modes/rooms/oxr_minigame_rm_state.h"
#include "game/modes/rooms/oxr_rm_tutorial.h"
#include "game/services/oxr_tutorial.h"
#include "support/game/room_mode_fixture.h"

namespace rmtutorialpacing {

using oxr::OXRTutorial;
using roommodes::CustomersTutorialTest;
namespace save = oxr::save;
namespace tutor = oxr::rm_tutor;

class TutorialPacing : public CustomersTutorialTest {
protected:
    bool Waiting(size_t index) {
        return RunUntil([this, index] {
            const auto& c = *rm_->GetCustomers().at(index);
            return c.request && c.panel->GetIsVisible() && !c.panel->HasMovers();
        });
    }
    bool OnScreen(const std::string& key) {
        return RunUntil([&] {
            return tutor::Current() == key &&
                   OXRTutorial::GetInstance().GetBoxState() == OXRTutorial::kShown;
        });
    }
    // Clicks on room things nobody asked for, a second apart.
    void ClickAbout(int clicks) {
        const auto& customers = rm_->GetCustomers();
        int done = 0;
        for (hom::HOMItem* item : rm_->GetRoom()->GetItems().Items()) {
            if (done == clicks) break;
            bool asked = false;
            for (const auto& c : customers) asked = asked || c->request == item;
            int x = 0, y = 0;
            if (asked || item->IsKilled() || !PointOn(rm_->GetRoom(), item, x, y, true) ||
                item->GetName().find("money") != std::string::npos ||
                item->GetName().find("hint") != std::string::npos)
                continue;
            ClickAt(x, y, 60);
            ++done;
        }
        ASSERT_EQ(done, clicks);
    }
};

TEST_F(TutorialPacing, EachTextStaysUntilItsStepIsDoneAndNoneComesBack) {
    ASSERT_TRUE(Waiting(0));
    ASSERT_TRUE(OnScreen("FIRST_CUSTOMER_1_TXT"));
    // Clicks about and ten idle seconds (the hint is suggested meanwhile): the text stays.
    ASSERT_NO_FATAL_FAILURE(ClickAbout(3));
    ASSERT_TRUE(RunFrames(600));
    EXPECT_EQ(tutor::Current(), "FIRST_CUSTOMER_1_TXT");
    EXPECT_EQ(OXRTutorial::GetInstance().GetBoxState(), OXRTutorial::kShown);
    EXPECT_EQ(tutor::LastShown(), "TUTORIAL_CLICK_ON_HINT");  // asked for, waiting

    // Served: the bag's text follows, and stays while the next customer comes in.
    const auto& first = *rm_->GetCustomers()[0];
    ClickThing(rm_->GetRoom(), first.request, true);
    ASSERT_TRUE(Landed());
    ASSERT_TRUE(OnScreen("FIRST_CUSTOMER_2_TXT"));
    KeepShot("rm_tutorial_bag.png");
    ASSERT_TRUE(RunFrames(300));
    EXPECT_EQ(tutor::Current(), "FIRST_CUSTOMER_2_TXT");

    // The bag collected: the waiting texts take their turns.
    ASSERT_TRUE(
        RunUntil([&first] { return first.money->GetIsVisible() && !first.money->HasMovers(); }));
    ClickAt("customer_0_money", 0);
    ASSERT_TRUE(RunUntil([] { return tutor::Current() != "FIRST_CUSTOMER_2_TXT"; }));
    ASSERT_TRUE(OnScreen("TUTORIAL_CLICK_ON_HINT"));
    // Its step: the hint.
    rm_->AddHints(1);
    ASSERT_TRUE(Waiting(0));
    ASSERT_TRUE(rm_->ShowHint());
    ASSERT_TRUE(RunUntil([] { return tutor::Current() != "TUTORIAL_CLICK_ON_HINT"; }));

    // The text that only tells something: closed by the player.
    ASSERT_TRUE(OnScreen("PICKY_CUSTOMERS_ALL_MONEY_TXT"));
    ClickAt("btn_close", 0);
    ASSERT_TRUE(RunUntil([] { return tutor::Current().empty(); }));
    ASSERT_TRUE(RunFrames(300));

    // Every text was shown once.
    const std::vector<std::string>& history = tutor::History();
    EXPECT_GE(history.size(), 4u);
    std::set<std::string> once;
    for (const std::string& key : history) EXPECT_TRUE(once.insert(key).second) << key << " again";
    EXPECT_EQ(history[0], "FIRST_CUSTOMER_1_TXT");
    EXPECT_EQ(history[1], "FIRST_CUSTOMER_2_TXT");
}

}  // namespace rmtutorialpacing
