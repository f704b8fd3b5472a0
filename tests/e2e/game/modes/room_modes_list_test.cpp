// The list search ("nh") and the friend's set ("ho") played in the real game to their summary
// by clicks in their rooms: the list keeps a find until its flight lands, wrong clicks show the
// wrong-click sprite and sound "negative_click" (the sound bank's entry, no catalogue event),
// the pick-ups are thinned at entry, the hints never point past the list or at an empty set,
// and the money, stars and story level are in the save file afterwards.
#include "game/modes/rooms/oxr_minigame_ho_state.h"
#include "game/modes/rooms/oxr_minigame_nh_state.h"
#include "support/game/room_mode_fixture.h"

namespace {

using roommodes::RoomModeTest;
namespace save = oxr::save;

class ListModes : public RoomModeTest {};

int AliveNamed(oxr::OXRRoom* room, const char* part) {
    int n = 0;
    for (hom::HOMItem* item : room->GetItems().Items())
        n += !item->IsKilled() && item->GetName().find(part, 1) != std::string::npos;
    return n;
}

TEST_F(ListModes, TheListIsPlayedToItsSummaryAndSaved) {
    const int level = Record("Market", 3)->UnlockLevel;
    oxr::SetInt(save::kStoryLevel, level);
    ASSERT_NO_FATAL_FAILURE(Enter("Market", 3, "minigame_nh"));
    oxr::OXRMinigameNHState* nh = oxr::GetStateMinigameNH();
    ASSERT_NE(nh, nullptr);
    oxr::OXRRoom* room = nh->GetRoom();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(AliveNamed(room, "money"), 3);  // four piles in the market, three kept
    const std::vector<ui::UIWidget*>& list = nh->GetListWidgets();
    ASSERT_EQ(list.size(), 6u);
    ASSERT_GT(nh->GetTargets().size(), list.size());
    // The bar lists the first six things by their names.
    for (size_t i = 0; i < list.size(); ++i)
        EXPECT_EQ(list[i]->GetText(), Text(nh->GetTargets()[i]->GetRecord()->Description));
    ASSERT_TRUE(RunFrames(5));
    KeepShot("game_mode_nh.png");

    // A thing not on the list: the wrong-click sprite and the negative sound, nothing found.
    hom::HOMItem* unlisted = nh->GetTargets()[list.size()];
    ClickThing(room, unlisted);
    EXPECT_TRUE(nh->WrongClickShows());
    EXPECT_EQ(Heard("negative_click"), 1);
    EXPECT_EQ(Heard("scene_change"), 0);  // not the catalogue's event 0
    EXPECT_FALSE(unlisted->IsKilled());

    // A pile of coins: taken, and the money bonus counts up.
    hom::HOMItem* coins = nullptr;
    for (hom::HOMItem* item : room->GetItems().Items())
        if (!item->IsKilled() && item->GetName().rfind("pickup_money_", 0) == 0) coins = item;
    ASSERT_NE(coins, nullptr);
    const int before = nh->GetRoundMoney() + nh->GetPendingMoney();
    ClickThing(room, coins);
    EXPECT_TRUE(coins->IsKilled());
    EXPECT_EQ(nh->GetRoundMoney() + nh->GetPendingMoney() - before,
              int(oxr::OXRConstants::GetInstance().GetValue("money_bonus", 0.0f)));
    EXPECT_EQ(AliveNamed(room, "money"), 2);

    // A listed thing stays listed while it flies and leaves when it lands.
    hom::HOMItem* first = nh->GetTargets()[0];
    const std::string name = list[0]->GetText();
    const size_t count = nh->GetTargets().size();
    ClickThing(room, first);
    EXPECT_TRUE(first->IsKilled());
    EXPECT_EQ(nh->GetTargets().size(), count);
    EXPECT_EQ(list[0]->GetText(), name);
    EXPECT_EQ(Heard("action_litter_cleared"), 1);
    ASSERT_TRUE(Landed());
    ASSERT_TRUE(RunFrames(1));
    EXPECT_EQ(nh->GetTargets().size(), count - 1);
    EXPECT_NE(list[0]->GetText(), name);

    // Everything else, six at a time; near the end the hint skips the empty entries.
    bool hinted_near_end = false;
    while (!nh->GetTargets().empty()) {
        const std::vector<hom::HOMItem*> shown(
            nh->GetTargets().begin(),
            nh->GetTargets().begin() + long(std::min(list.size(), nh->GetTargets().size())));
        if (shown.size() < list.size() && !hinted_near_end) {
            for (int round = 0; round < 8; ++round) {
                nh->AddHints(1);
                ASSERT_TRUE(nh->ShowHint());
                ASSERT_LT(size_t(nh->GetHintIndex()), shown.size());
            }
            hinted_near_end = true;
        }
        for (hom::HOMItem* item : shown) ClickThing(room, item);
        EXPECT_FALSE(nh->IsGameOver());  // not before the last flight lands
        ASSERT_TRUE(Landed());
        ASSERT_TRUE(RunFrames(2));
    }
    EXPECT_TRUE(hinted_near_end);
    ASSERT_TRUE(nh->IsGameOver());
    ASSERT_TRUE(RunUntil([] { return PopupVisible("minigame_summary"); }));
    const int total = nh->GetRoundTotal();
    EXPECT_GT(total, 0);
    const int stars = nh->GetStars();
    EXPECT_GE(stars, 1);
    ASSERT_TRUE(RunFrames(180));  // the summary's lines fade in over two seconds
    KeepShot("game_mode_nh_summary.png");

    const int location = oxr::GetInt(save::kCurrentLocation);
    ASSERT_EQ(Quit(), 0);
    const std::string bytes = SaveBytes();
    EXPECT_EQ(SaveInt(bytes, save::kMoney), total);
    EXPECT_EQ(SaveInt(bytes, save::Stars(location, 3)), stars);
    EXPECT_EQ(SaveInt(bytes, save::kStoryLevel), level + 1);
}

TEST_F(ListModes, TheFriendsSetEndsOnTheLastWantedThing) {
    const oxr::OXRMinigameRecord* record = Record("Cove", 0);
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(record->Var1, 4);
    ASSERT_NO_FATAL_FAILURE(Enter("Cove", 0, "minigame_ho"));
    oxr::OXRMinigameHOState* ho = oxr::GetStateMinigameHO();
    oxr::OXRRoom* room = ho->GetRoom();
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(RunFrames(5));
    ui::UIWidget* panel = GetUIMan()->GetPanel("minigame_ho");
    ui::UIWidget* speech = panel->GetWidgetByName("minigame_hintbox");
    ASSERT_NE(speech, nullptr);
    EXPECT_NE(speech->GetText().find("4 more"), std::string::npos) << speech->GetText();
    EXPECT_TRUE(panel->GetWidgetByName("speech_bg")->GetIsVisible());
    KeepShot("game_mode_ho.png");

    std::vector<hom::HOMItem*> set, others;
    for (hom::HOMItem* item : room->GetItems().Items()) {
        if (!item->GetRecord() || item->IsKilled() || item->GetName().find("item") != 0) continue;
        (ho->InSet(*item) ? set : others).push_back(item);
    }
    ASSERT_GT(set.size(), 4u);
    ASSERT_FALSE(others.empty());

    // Outside the set: the wrong-click sprite and the negative sound; empty floor sounds too.
    ClickThing(room, others[0]);
    EXPECT_TRUE(ho->WrongClickShows());
    EXPECT_EQ(Heard("negative_click"), 1);
    EXPECT_FALSE(others[0]->IsKilled());
    ClickAt(1010, 120, 0);  // the sky above the cove: no thing there
    ASSERT_TRUE(RunFrames(2));
    EXPECT_EQ(Heard("negative_click"), 2);

    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(ho->IsGameOver());
        ClickThing(room, set[size_t(i)]);
        EXPECT_TRUE(set[size_t(i)]->IsKilled());
        EXPECT_EQ(ho->GetRemaining(), 3 - i);
    }
    EXPECT_EQ(Heard("event_notify_up"), 4);
    EXPECT_EQ(Heard("negative_click"), 2);  // finds are no wrong clicks
    ASSERT_TRUE(RunFrames(2));
    EXPECT_TRUE(ho->IsGameOver());
    for (size_t i = 4; i < set.size(); ++i) EXPECT_FALSE(set[i]->IsKilled());
    ASSERT_TRUE(RunUntil([] { return PopupVisible("minigame_summary"); }));
}

TEST_F(ListModes, AHintWithNoSetIsSpentAndShowsNothing) {
    gamekit::RecordSwap record(Record("Cove", 0));
    ASSERT_TRUE(record);
    record->BlackList = "no_such_set";
    ASSERT_NO_FATAL_FAILURE(Enter("Cove", 0, "minigame_ho"));
    oxr::OXRMinigameHOState* ho = oxr::GetStateMinigameHO();
    EXPECT_TRUE(LogHas("names no set of infos/itemlist.lua (no_such_set)"));
    const int elapsed = ho->GetElapsed();
    EXPECT_EQ(ho->GetHints(), 1);
    EXPECT_FALSE(ho->ShowHint());
    EXPECT_EQ(ho->GetHints(), 0);
    EXPECT_EQ(ho->GetElapsed(), elapsed);
    EXPECT_TRUE(LogHas("the hint has no thing of the set to point at"));
}

}  // namespace
