// The customers' tutorial at the end of a new player's first market game: the last bag collected
// ends the game, and no box stays over the story and the summary saying that more customers come.
#include <gtest/gtest.h>

#include <string>

#include "game/modes/rooms/oxr_minigame_rm_state.h"
#include "game/modes/rooms/oxr_rm_tutorial.h"
#include "game/services/oxr_tutorial.h"
#include "support/game/room_mode_fixture.h"

namespace rmtutorialend {

using oxr::OXRTutorial;
using roommodes::CustomersTutorialTest;
namespace save = oxr::save;
namespace tutor = oxr::rm_tutor;

class TutorialAtTheEnd : public CustomersTutorialTest {
protected:
    // Serves each customer as they come and collects each bag, as fast as a player clicks.
    void PlayToTheEnd() {
        for (int guard = 0; guard < 6000 && !rm_->IsGameOver(); ++guard) {
            bool acted = false;
            for (const auto& slot : rm_->GetCustomers()) {
                const auto& c = *slot;
                if (c.money && c.money->GetIsVisible() && !c.money->HasMovers()) {
                    ASSERT_NO_FATAL_FAILURE(ClickAt(c.money, 2));
                    acted = true;
                    break;
                }
                if (c.request && !c.request->IsKilled() && c.panel->GetIsVisible() &&
                    !c.panel->HasMovers()) {
                    ASSERT_NO_FATAL_FAILURE(ClickThing(rm_->GetRoom(), c.request, true));
                    ASSERT_TRUE(Landed());
                    acted = true;
                    break;
                }
            }
            if (!acted) {
                ASSERT_TRUE(RunFrames(1));
            }
        }
        ASSERT_TRUE(rm_->IsGameOver());
    }
};

TEST_F(TutorialAtTheEnd, NoTextStaysOverTheStoryAndTheSummary) {
    ASSERT_NO_FATAL_FAILURE(PlayToTheEnd());
    // The outro story slides in: the box has gone, and nothing came after the end.
    const size_t told = tutor::History().size();
    ASSERT_TRUE(RunFrames(600));
    EXPECT_EQ(OXRTutorial::GetInstance().GetBoxState(), OXRTutorial::kHidden)
        << "still up: " << tutor::Current();
    EXPECT_EQ(tutor::History().size(), told);
    for (const std::string& key : tutor::History())
        EXPECT_NE(key, "PICKY_CUSTOMERS_ALL_MONEY_TXT") << "no customer is left to come";
    KeepShot("rm_tutorial_end.png");
}

}  // namespace rmtutorialend
