// The clue search ("pc") and the customers ("rm") played in the real game to their summary by
// clicks in their rooms: the clue lines show the sought thing's clues, a wrong thing shows the
// "failed" banner; customers ask, wait losing hearts at the patience marks, are served with a
// bag that pays by hearts, the first customer's tutorial steps are saved, and too few things
// for the customers or fewer than five slots for the hint end well.
#include "game/modes/rooms/oxr_minigame_pc_data.h"
#include "game/modes/rooms/oxr_minigame_pc_state.h"
#include "game/modes/rooms/oxr_minigame_rm_state.h"
#include "game/modes/rooms/oxr_rm_tutorial.h"
#include "game/services/oxr_tutorial.h"
#include "support/game/room_mode_fixture.h"

namespace {

using roommodes::RoomModeTest;
namespace save = oxr::save;

class PeopleModes : public RoomModeTest {
protected:
    static int Reward(int tier) {
        const std::string name = "rm_reward_heart_0" + std::to_string(tier);
        return int(oxr::OXRConstants::GetInstance().GetValue(name, 0.0f));
    }
    // Frames until customer `index` waits at the counter with a request.
    bool Waiting(oxr::OXRMinigameRMState* rm, size_t index) {
        return RunUntil([rm, index] {
            const auto& c = *rm->GetCustomers().at(index);
            return c.request && c.panel->GetIsVisible() && !c.panel->HasMovers();
        });
    }
    // Serves customer `index` and collects the bag (the last customer's bags pay by
    // themselves).
    void Serve(oxr::OXRMinigameRMState* rm, size_t index, bool collect = true) {
        const auto& c = *rm->GetCustomers().at(index);
        ASSERT_TRUE(Waiting(rm, index));
        ClickThing(rm->GetRoom(), c.request, true);
        ASSERT_TRUE(Landed());
        if (!collect) return;
        ASSERT_TRUE(RunUntil([&c] { return c.money->GetIsVisible() && !c.money->HasMovers(); }));
        ClickAt("customer_" + std::to_string(index) + "_money", 2);
    }
    static ui::UIWidget* Counter(const char* panel) {
        return GetUIMan()->GetPanel(panel)->GetWidgetByName("minigame_counter");
    }
};

TEST_F(PeopleModes, CluesNameTheSoughtThingToTheSummary) {
    const oxr::OXRMinigameRecord* record = Record("Cove", 3);
    ASSERT_NE(record, nullptr);
    ASSERT_NO_FATAL_FAILURE(Enter("Cove", 3, "minigame_pc"));
    oxr::OXRMinigamePCState* pc = oxr::GetStateMinigamePC();
    oxr::OXRRoom* room = pc->GetRoom();
    ASSERT_NE(room, nullptr);
    ASSERT_EQ(pc->GetLimit(), std::min(record->Var1, int(pc->GetTargets().size())));
    ASSERT_TRUE(RunFrames(5));
    KeepShot("game_mode_pc.png");
    for (int found = 0; found < pc->GetLimit(); ++found) {
        hom::HOMItem* target = pc->GetCurrentTarget();
        ASSERT_NE(target, nullptr);
        const oxr::OXR_MINIGAME_PC_DATA* clue = oxr::GetMinigamePCData().Find(target->GetName());
        ASSERT_NE(clue, nullptr);
        EXPECT_EQ(GetUIMan()->GetWidget("hint_slot_01")->GetText(), Text(clue->Clue_1));
        EXPECT_EQ(GetUIMan()->GetWidget("hint_slot_03")->GetText(), Text(clue->Clue_3));
        EXPECT_EQ(Counter("minigame_pc")->GetText(), std::to_string(pc->GetLimit() - found));
        if (found == 0) {
            // Another thing of the room: the "failed" banner and the negative sound.
            hom::HOMItem* other = nullptr;
            for (hom::HOMItem* item : room->GetItems().Items())
                if (item != target && item->GetRecord() && !item->IsKilled() &&
                    item->GetName().find("item") == 0)
                    other = item;
            ClickThing(room, other);
            EXPECT_FALSE(other->IsKilled());
            EXPECT_EQ(Heard("negative_click"), 1);
            ASSERT_TRUE(RunUntil([] { return PopupVisible("failed"); }));
            ASSERT_TRUE(RunUntil([] { return !PopupVisible("failed"); }, 200));
            EXPECT_EQ(pc->GetCurrentTarget(), target);
        }
        ClickThing(room, target);
        EXPECT_TRUE(target->IsKilled());
        EXPECT_EQ(Heard("action_building_placed"), found + 1);
    }
    ASSERT_TRUE(RunFrames(2));
    EXPECT_TRUE(pc->IsGameOver());
    EXPECT_EQ(GetUIMan()->GetWidget("hint_slot_01")->GetText(), "");
    ASSERT_TRUE(RunUntil([] { return PopupVisible("minigame_summary"); }));
    const int total = pc->GetRoundTotal();
    ASSERT_EQ(Quit(), 0);
    EXPECT_EQ(SaveInt(SaveBytes(), save::kMoney), total);
}

TEST_F(PeopleModes, CustomersAskWaitAndPayByHearts) {
    const oxr::OXRMinigameRecord* record = Record("Market", 0);
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(record->Var1, 3);
    ASSERT_NO_FATAL_FAILURE(Enter("Market", 0, "minigame_rm"));
    oxr::OXRMinigameRMState* rm = oxr::GetStateMinigameRM();
    ASSERT_NE(rm->GetRoom(), nullptr);
    ASSERT_EQ(rm->GetCustomers().size(), 4u);
    ASSERT_EQ(rm->GetRequests().size(), 3u);
    ASSERT_TRUE(Waiting(rm, 2));
    KeepShot("game_mode_rm.png");
    // Three customers for three slots; each asks for its thing by name, with three hearts.
    for (size_t i = 0; i < 3; ++i) {
        const auto& c = *rm->GetCustomers()[i];
        EXPECT_EQ(c.text->GetText(), Text(c.request->GetRecord()->Description));
        for (ui::UIWidget* heart : c.hearts) EXPECT_TRUE(heart->GetIsVisible());
    }
    EXPECT_FALSE(rm->GetCustomers()[3]->panel->GetIsVisible());
    EXPECT_EQ(Counter("minigame_rm")->GetText(), "3");

    // A wrong thing: the wrong-click sprite, the negative sound, no banner.
    hom::HOMItem* wrong = nullptr;
    for (hom::HOMItem* item : rm->GetRoom()->GetItems().Items()) {
        bool asked = false;
        for (const auto& c : rm->GetCustomers()) asked = asked || c->request == item;
        int x = 0, y = 0;
        if (!asked && item->GetRecord() && item->GetName().find("item") == 0 &&
            PointOn(rm->GetRoom(), item, x, y, true))
            wrong = item;
    }
    ClickThing(rm->GetRoom(), wrong, true);
    EXPECT_TRUE(rm->WrongClickShows());
    EXPECT_EQ(Heard("negative_click"), 1);
    EXPECT_FALSE(PopupVisible("failed"));

    // The first customer is served at once and pays three hearts.
    const int before = rm->GetRoundMoney() + rm->GetPendingMoney();
    ASSERT_NO_FATAL_FAILURE(Serve(rm, 0));
    EXPECT_EQ(rm->GetCustomersLeft(), 2);
    EXPECT_EQ(rm->GetRoundMoney() + rm->GetPendingMoney() - before, Reward(3));

    // The second waits 30 counted seconds (two hearts), the third 90 (one heart, sad).
    const auto& second = *rm->GetCustomers()[1];
    const auto& third = *rm->GetCustomers()[2];
    // (The clock has run a few seconds of play already.)
    ASSERT_GE(second.patience, 120);
    while (second.patience >= 120) rm->OnSecondTick();
    EXPECT_EQ(second.patience, 119);
    EXPECT_FALSE(second.hearts[2]->GetIsVisible());
    EXPECT_TRUE(second.hearts[1]->GetIsVisible());
    EXPECT_EQ(second.payment, Reward(2));
    int money = rm->GetRoundMoney() + rm->GetPendingMoney();
    ASSERT_NO_FATAL_FAILURE(Serve(rm, 1));
    EXPECT_EQ(rm->GetRoundMoney() + rm->GetPendingMoney() - money, Reward(2));
    while (third.patience >= 60) rm->OnSecondTick();
    EXPECT_EQ(third.patience, 59);
    EXPECT_FALSE(third.hearts[1]->GetIsVisible());
    EXPECT_EQ(third.payment, Reward(1));
    EXPECT_NE(third.face.find("_sad"), std::string::npos);
    EXPECT_TRUE(LogHas("attempting to load sad customer image"));
    EXPECT_FALSE(LogHas("ERROR loading customer image"));
    for (int s = 0; s < 80; ++s) rm->OnSecondTick();
    EXPECT_EQ(third.patience, 0);  // stays, the customer never leaves unserved
    EXPECT_TRUE(third.request != nullptr);
    // The last customer served: the bag still lying pays by itself.
    money = rm->GetRoundMoney() + rm->GetPendingMoney();
    ASSERT_NO_FATAL_FAILURE(Serve(rm, 2, false));
    ASSERT_TRUE(RunFrames(2));
    EXPECT_EQ(rm->GetRoundMoney() + rm->GetPendingMoney() - money, Reward(1));

    ASSERT_TRUE(RunUntil([rm] { return rm->IsGameOver(); }));
    ASSERT_TRUE(RunUntil([] { return PopupVisible("minigame_summary"); }));
    const int total = rm->GetRoundTotal();
    EXPECT_GE(total, Reward(3) + Reward(2) + Reward(1));
    ASSERT_EQ(Quit(), 0);
    EXPECT_EQ(SaveInt(SaveBytes(), save::kMoney), total);
}

// Each waiting customer's face sits in the middle of its ring, the ring in the card's round
// socket (one half-height in from the card's left edge, at its vertical middle); the coins the
// customer will pay go with the card, so a served customer's slot leaves nothing over the room.
TEST_F(PeopleModes, FacesSitInTheirRingsAndAServedSlotLeavesNothingOverTheRoom) {
    ASSERT_NO_FATAL_FAILURE(Enter("Garden", 3, "minigame_rm"));
    oxr::OXRMinigameRMState* rm = oxr::GetStateMinigameRM();
    ASSERT_EQ(rm->GetCustomers().size(), 4u);
    ASSERT_TRUE(Waiting(rm, 3));
    KeepShot("game_mode_rm_cards.png");
    auto centre = [](const ui::UIWidget* w) {
        const math::Vec2 c = w->GetPosition() + w->GetSize() * 0.5f;
        return math::Vec2(c.x * 1024.0f, c.y * 768.0f);
    };
    for (const auto& c : rm->GetCustomers()) {
        SCOPED_TRACE(c->panel->GetName());
        const std::string stem = "customer_" + std::to_string(c->index);
        const ui::UIWidget* ring = c->panel->GetWidgetByName(stem + "_circle");
        const ui::UIWidget* face = c->panel->GetWidgetByName(stem + "_image");
        ASSERT_NE(ring, nullptr);
        ASSERT_NE(face, nullptr);
        EXPECT_NEAR(centre(face).x, centre(ring).x, 0.5f);
        EXPECT_NEAR(centre(face).y, centre(ring).y, 0.5f);
        const float half = c->panel->GetSize().y * 768.0f * 0.5f;
        EXPECT_NEAR(centre(ring).x, c->panel->GetPosition().x * 1024.0f + half, 0.5f);
        EXPECT_NEAR(centre(ring).y, centre(c->panel).y, 0.5f);
        // the face shows whole inside the ring
        EXPECT_LE(face->GetSize().x, ring->GetSize().x);
        EXPECT_LE(face->GetSize().y, ring->GetSize().y);
        ASSERT_NE(c->amount, nullptr);
        EXPECT_TRUE(c->amount->GetIsActive());
    }
    const auto& first = *rm->GetCustomers()[0];
    ClickThing(rm->GetRoom(), first.request, true);
    ASSERT_TRUE(Landed());
    ASSERT_TRUE(RunUntil([&first] { return !first.panel->GetIsVisible(); }));
    EXPECT_FALSE(first.amount->GetIsActive()) << "the coins stay over the room";
}

TEST_F(PeopleModes, TheFirstCustomersTutorialStepsAreSaved) {
    oxr::SetInt(save::kTutorials, 1);
    ASSERT_NO_FATAL_FAILURE(Enter("Market", 0, "minigame_rm"));
    oxr::OXRMinigameRMState* rm = oxr::GetStateMinigameRM();
    ASSERT_TRUE(Waiting(rm, 0));
    // While the tutorial runs only the first slot takes customers.
    EXPECT_EQ(oxr::rm_tutor::LastShown(), "FIRST_CUSTOMER_1_TXT");
    // The game's tutorial shows the text in its box and points its arrow at the customer.
    oxr::OXRTutorial& tutorial = oxr::OXRTutorial::GetInstance();
    EXPECT_NE(tutorial.GetBoxState(), oxr::OXRTutorial::kHidden);
    EXPECT_TRUE(tutorial.IsArrowShown());
    EXPECT_EQ(tutorial.GetArrowDirection(), oxr::OXRTutorial::kRight);
    EXPECT_EQ(tutorial.GetArrowPosition().x, oxr::rm_tutor::ArrowPoint().x);
    EXPECT_FALSE(rm->GetCustomers()[1]->panel->GetIsVisible());
    const auto& c = *rm->GetCustomers()[0];
    ClickThing(rm->GetRoom(), c.request, true);
    ASSERT_TRUE(Landed());
    EXPECT_EQ(oxr::rm_tutor::LastShown(), "FIRST_CUSTOMER_2_TXT");
    EXPECT_NE(tutorial.GetBoxState(), oxr::OXRTutorial::kHidden);
    EXPECT_TRUE(tutorial.IsArrowShown());
    ASSERT_TRUE(RunUntil([&c] { return c.money->GetIsVisible() && !c.money->HasMovers(); }));
    ClickAt("customer_0_money", 0);
    ASSERT_TRUE(Waiting(rm, 0));  // the next customer: the tutorial's last word
    EXPECT_EQ(oxr::GetInt(save::RmTutorialStep(0)), 1);
    ASSERT_TRUE(RunUntil([] { return oxr::GetInt(save::RmTutorialStep(1)) == 1; }));
    // Six seconds without a click: the hint is suggested, once.
    ASSERT_TRUE(RunUntil([] { return oxr::GetInt(save::RmTutorialStep(2)) == 1; }, 500));
    EXPECT_EQ(oxr::rm_tutor::LastShown(), "TUTORIAL_CLICK_ON_HINT");
}

TEST_F(PeopleModes, TooFewThingsAndFewerSlotsEndWell) {
    gamekit::RecordSwap record(Record("Market", 0));
    ASSERT_TRUE(record);
    record->Var1 = 500;
    ASSERT_NO_FATAL_FAILURE(Enter("Market", 0, "minigame_rm"));
    oxr::OXRMinigameRMState* rm = oxr::GetStateMinigameRM();
    EXPECT_TRUE(LogHas("500 wanted but the room has"));
    const size_t asked = rm->GetRequests().size();
    EXPECT_GT(asked, 20u);
    EXPECT_LT(asked, 500u);
    EXPECT_EQ(rm->GetCustomersLeft(), int(asked));
    // The hint over four slots: each time a waiting customer's thing, never a slot past them.
    ASSERT_TRUE(Waiting(rm, 3));
    for (int round = 0; round < 9; ++round) {
        rm->AddHints(1);
        ASSERT_TRUE(rm->ShowHint());
    }
}

}  // namespace
