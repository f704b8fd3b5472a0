// The customers' tutorial's word on the bags, in the music hall's customers' game of a player who
// met the first customers' lessons before: it is said only while it is true, every bag collected
// and more customers to come, and goes once a bag waits again.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "game/modes/rooms/oxr_minigame_rm_state.h"
#include "game/modes/rooms/oxr_rm_tutorial.h"
#include "game/services/oxr_tutorial.h"
#include "support/game/room_mode_fixture.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"

namespace rmtutorialbags {

using oxr::OXRTutorial;
using roommodes::RoomModeTest;
namespace save = oxr::save;
namespace tutor = oxr::rm_tutor;

constexpr const char* kAllBags = "PICKY_CUSTOMERS_ALL_MONEY_TXT";

class TutorialBags : public RoomModeTest {
protected:
    void SetUp() override {
        RoomModeTest::SetUp();
        if (HasFatalFailure()) return;
        oxr::SetInt(save::kTutorials, 1);
        for (int step : {0, 3, 4}) oxr::SetInt(save::RmTutorialStep(step), 1);
        ASSERT_NO_FATAL_FAILURE(Enter("Music hall", 3, "minigame_rm"));
        rm_ = oxr::GetStateMinigameRM();
        ASSERT_NE(rm_, nullptr);
    }

    int BagsWaiting() const {
        int bags = 0;
        for (const auto& c : rm_->GetCustomers())
            bags += c->money && c->money->GetIsVisible() && !c->money->HasMovers();
        return bags;
    }
    int BagsShown() const {
        int bags = 0;
        for (const auto& c : rm_->GetCustomers()) bags += c->money && c->money->GetIsVisible();
        return bags;
    }
    // One frame, and what it showed: the text standing on screen with a bag waiting is untrue
    // (it may slide out as a bag comes).
    bool Frame() {
        if (!RunFrames(1)) return false;
        if (tutor::Current() == kAllBags &&
            OXRTutorial::GetInstance().GetBoxState() == OXRTutorial::kShown) {
            if (!said_) {
                said_after_ = collected_;
                ui::UIWidget* panel = GetUIMan()->GetPanel(OXRTutorial::kPanel);
                const ui::UIWidget* text =
                    panel ? panel->GetWidgetByName("tutorial_text") : nullptr;
                said_text_ = text ? text->GetText() : "";
                KeepShot("rm_tutorial_said_" + said_text_.substr(0, 4) + ".png");
            }
            said_ = true;
            if (BagsWaiting() > 0) {
                if (BagsWaiting() > most_bags_) KeepShot("rm_tutorial_bags_untrue.png");
                ++false_frames_;
                most_bags_ = std::max(most_bags_, BagsWaiting());
            }
        }
        return true;
    }
    bool FramesUntil(const std::function<bool()>& done, int max = 600) {
        for (int i = 0; i < max; ++i) {
            if (done()) return true;
            if (!Frame()) return false;
        }
        return done();
    }
    // Serves the customers as they come and leaves their bags until `hold` wait, as a player
    // busy with the wishes does; then collects every bag before serving on.
    void Play(int hold) {
        bool collecting = false;
        for (int guard = 0; guard < 4000 && !rm_->IsGameOver(); ++guard) {
            bool acted = false;
            const auto& customers = rm_->GetCustomers();
            collecting = BagsShown() > 0 && (collecting || BagsWaiting() >= hold);
            for (const auto& slot : customers) {
                const auto& c = *slot;
                if (collecting && c.money && c.money->GetIsVisible() && !c.money->HasMovers()) {
                    ASSERT_NO_FATAL_FAILURE(ClickAt(c.money, 0));
                    ++collected_;
                    acted = true;
                    break;
                }
            }
            for (const auto& slot : customers) {
                if (acted || collecting) break;
                const auto& c = *slot;
                if (c.request && !c.request->IsKilled() && c.panel->GetIsVisible() &&
                    !c.panel->HasMovers()) {
                    ASSERT_NO_FATAL_FAILURE(ClickThing(rm_->GetRoom(), c.request, true));
                    acted = true;
                }
            }
            if (acted)
                ASSERT_TRUE(
                    FramesUntil([] { return !vfx::AnimationEngine::GetInstance()->HasActions(); }));
            else if (rm_->GetCustomersLeft() == 0)
                hold = 1;  // nobody is left to serve: the bags are collected
            ASSERT_TRUE(Frame());
        }
        ASSERT_TRUE(rm_->IsGameOver());
    }

    // Customer `index`'s wish clicked, and the flight landed.
    void Serve(size_t index) {
        const auto& c = *rm_->GetCustomers().at(index);
        ASSERT_TRUE(FramesUntil(
            [&c] { return c.request && c.panel->GetIsVisible() && !c.panel->HasMovers(); }));
        ASSERT_NO_FATAL_FAILURE(ClickThing(rm_->GetRoom(), c.request, true));
        ASSERT_TRUE(FramesUntil([] { return !vfx::AnimationEngine::GetInstance()->HasActions(); }));
    }
    // Customer `index`'s bag clicked, and gone.
    void Collect(size_t index) {
        const auto& c = *rm_->GetCustomers().at(index);
        ASSERT_TRUE(FramesUntil([&c] { return c.money->GetIsVisible() && !c.money->HasMovers(); }));
        ASSERT_NO_FATAL_FAILURE(ClickAt(c.money, 0));
        ++collected_;
        ASSERT_TRUE(FramesUntil([&c] { return !c.money->GetIsVisible(); }));
    }

    oxr::OXRMinigameRMState* rm_ = nullptr;
    bool said_ = false;
    int said_after_ = 0;     // bags collected before it was first said
    std::string said_text_;  // the box's words then
    int collected_ = 0;
    int false_frames_ = 0;
    int most_bags_ = 0;
};

TEST_F(TutorialBags, SaidOnlyWhileEveryBagIsCollected) {
    ASSERT_NO_FATAL_FAILURE(Play(3));
    EXPECT_EQ(false_frames_, 0) << "shown with up to " << most_bags_ << " bags waiting";
    EXPECT_TRUE(said_) << "never said while every bag was collected";
    EXPECT_GE(said_after_, 1) << "said before a bag was collected";
}

// The same in German, the box read as the player reads it.
TEST_F(TutorialBags, SaidOnlyWhileEveryBagIsCollectedInGerman) {
    ASSERT_TRUE(RunLua("ChooseLanguage('german')"));
    ASSERT_TRUE(RunFrames(2));
    ASSERT_NO_FATAL_FAILURE(Play(3));
    EXPECT_EQ(false_frames_, 0) << "shown with up to " << most_bags_ << " bags waiting";
    EXPECT_TRUE(said_) << "never said while every bag was collected";
    EXPECT_EQ(said_text_, Text(kAllBags));
    EXPECT_NE(said_text_.find("Beutel"), std::string::npos) << said_text_;
}

// Asked for while the hint's text is up, the word waits its turn; a bag that comes meanwhile
// withdraws it, so the hint's text gives way to nothing, and it is said once every bag is
// collected again.
TEST_F(TutorialBags, WithdrawnWhileItWaitsWhenABagComes) {
    // Idle: the hint's text comes and stays until the hint is taken.
    ASSERT_TRUE(FramesUntil(
        [] {
            return tutor::Current() == "TUTORIAL_CLICK_ON_HINT" &&
                   OXRTutorial::GetInstance().GetBoxState() == OXRTutorial::kShown;
        },
        900));
    ASSERT_NO_FATAL_FAILURE(Serve(0));
    ASSERT_NO_FATAL_FAILURE(Collect(0));
    ASSERT_TRUE(FramesUntil([] { return tutor::LastShown() == kAllBags; }, 60));
    EXPECT_EQ(tutor::Current(), "TUTORIAL_CLICK_ON_HINT");  // the word waits

    // A bag comes; the hint taken: nothing follows its text while the bag waits.
    ASSERT_NO_FATAL_FAILURE(Serve(1));
    ASSERT_TRUE(FramesUntil([this] { return BagsWaiting() == 1; }));
    rm_->AddHints(1);
    ASSERT_TRUE(rm_->ShowHint());
    ASSERT_TRUE(FramesUntil([] { return tutor::Current().empty(); }));
    for (int i = 0; i < 120; ++i) ASSERT_TRUE(Frame());
    EXPECT_TRUE(tutor::Current().empty()) << tutor::Current() << " up";

    // Every bag collected: the word is said, the player reads it, and it goes as the next bag
    // comes.
    ASSERT_NO_FATAL_FAILURE(Collect(1));
    ASSERT_TRUE(FramesUntil([] {
        return tutor::Current() == kAllBags &&
               OXRTutorial::GetInstance().GetBoxState() == OXRTutorial::kShown;
    }));
    EXPECT_TRUE(LogHas(std::string("Tutorial (Ridad): ") + kAllBags));
    KeepShot("rm_tutorial_all_bags.png");
    EXPECT_EQ(oxr::GetInt(save::RmTutorialStep(1)), 1);
    ASSERT_NO_FATAL_FAILURE(Serve(2));
    ASSERT_TRUE(FramesUntil([] { return tutor::Current().empty(); }));
    EXPECT_EQ(false_frames_, 0) << "shown with up to " << most_bags_ << " bags waiting";
}

}  // namespace rmtutorialbags
