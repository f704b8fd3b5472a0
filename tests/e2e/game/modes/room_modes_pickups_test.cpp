// The pick-ups and the refusal of each of the four room modes, on one small room in place of the
// market's: a pile of coins pays the money bonus and leaves; a hint pick-up ("hintbutton_1",
// kept at entry since "hint" begins its name) gives the hint when none is ready and, with one
// ready, sounds "hint_ready_1" and stays; a thing the mode does not want gets the mode's own
// refusal. All through clicks on the room, as a player makes them.
#include <functional>

#include "core/vfs.h"
#include "game/modes/rooms/oxr_minigame_ho_state.h"
#include "game/modes/rooms/oxr_minigame_nh_state.h"
#include "game/modes/rooms/oxr_minigame_pc_state.h"
#include "game/modes/rooms/oxr_minigame_rm_state.h"
#include "hom/data/hom_item_data.h"
#include "support/game/room_mode_fixture.h"
#include "support/test_files.h"

namespace {

using roommodes::RoomModeTest;

// Nine things of the market's, one pile of coins and one hint pick-up; loose files, which the
// developer's profile reads before the archive's.
const char* const kFixtureRoom = R"(Layers = {
   { Name = "background", Image = "market/background.jpg", X = 0, Y = 0, Width = 1024, Height = 768, LayerID = 100 },
   { Name = "item_teapot", Image = "market/teapot.png", X = 426, Y = 345, Width = 71, Height = 60, LayerID = 34 },
   { Name = "item_vase", Image = "market/vase.png", X = 501, Y = 337, Width = 53, Height = 68, LayerID = 34 },
   { Name = "item_candle", Image = "market/candle.png", X = 558, Y = 333, Width = 37, Height = 72, LayerID = 34 },
   { Name = "item_teacup", Image = "market/teacup.png", X = 601, Y = 363, Width = 53, Height = 42, LayerID = 34 },
   { Name = "item_bread", Image = "market/bread.png", X = 390, Y = 441, Width = 72, Height = 50, LayerID = 28 },
   { Name = "item_cheese", Image = "market/cheese.png", X = 466, Y = 437, Width = 68, Height = 55, LayerID = 28 },
   { Name = "item_pumpkin", Image = "market/pumpkin.png", X = 529, Y = 429, Width = 72, Height = 63, LayerID = 28 },
   { Name = "item_carrot", Image = "market/carrot.png", X = 600, Y = 414, Width = 45, Height = 78, LayerID = 28 },
   { Name = "item_egg", Image = "market/egg.png", X = 643, Y = 439, Width = 41, Height = 52, LayerID = 28 },
   { Name = "pickup_money_4", Image = "market/coins_4.png", X = 682, Y = 602, Width = 42, Height = 37, LayerID = 17 },
   { Name = "hintbutton_1", Image = "market/lemon.png", X = 749, Y = 464, Width = 60, Height = 46, LayerID = 25 },
}
)";
const char* const kHintRow =
    "\nItems[#Items + 1] = { Name = \"hintbutton_1\", IsVisible = true, IsActive = true, "
    "IsInventory = true, OnPickup = \"CAMPAIGN_HINT\" }\n";

enum class Refusal { kWrongClick, kFailedBanner };

// What a test reads of the mode entered.
struct ModeView {
    oxr::OXRMinigameState* state = nullptr;
    oxr::OXRRoom* room = nullptr;
    std::function<bool()> wrong_click_shows;
    hom::HOMItem* unwanted = nullptr;  // a thing the mode refuses now
};

struct PickupCase {
    const char* state;
    int slot;                // of the market
    const char* black_list;  // the record's, for the small room
    Refusal refusal;
    int unlock_sounds;  // "event_unlock" at a hint pick-up
    ModeView (*view)();
};

void PrintTo(const PickupCase& c, std::ostream* os) { *os << c.state; }

bool IsThing(const hom::HOMItem* item) {
    return item->GetRecord() && !item->IsKilled() && item->GetName().rfind("item_", 0) == 0;
}

ModeView ViewNH() {
    oxr::OXRMinigameNHState* nh = oxr::GetStateMinigameNH();
    ModeView view{nh, nh->GetRoom(), [nh] { return nh->WrongClickShows(); }};
    if (nh->GetTargets().size() > nh->GetListWidgets().size())
        view.unwanted = nh->GetTargets()[nh->GetListWidgets().size()];  // not listed
    return view;
}

ModeView ViewHO() {
    oxr::OXRMinigameHOState* ho = oxr::GetStateMinigameHO();
    ModeView view{ho, ho->GetRoom(), [ho] { return ho->WrongClickShows(); }};
    for (hom::HOMItem* item : ho->GetRoom()->GetItems().Items())
        if (IsThing(item) && !ho->InSet(*item)) view.unwanted = item;
    return view;
}

ModeView ViewPC() {
    oxr::OXRMinigamePCState* pc = oxr::GetStateMinigamePC();
    ModeView view{pc, pc->GetRoom(), [] { return false; }};
    for (hom::HOMItem* item : pc->GetRoom()->GetItems().Items())
        if (IsThing(item) && item != pc->GetCurrentTarget()) view.unwanted = item;
    return view;
}

ModeView ViewRM() {
    oxr::OXRMinigameRMState* rm = oxr::GetStateMinigameRM();
    ModeView view{rm, rm->GetRoom(), [rm] { return rm->WrongClickShows(); }};
    for (hom::HOMItem* item : rm->GetRoom()->GetItems().Items()) {
        const auto& asked = rm->GetRequests();
        if (IsThing(item) && std::find(asked.begin(), asked.end(), item) == asked.end())
            view.unwanted = item;
    }
    return view;
}

class RoomModePickups : public RoomModeTest, public ::testing::WithParamInterface<PickupCase> {
protected:
    void SetUp() override {
        RoomModeTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(
            gamekit::NewPlayer("", gamekit::PlayerSteps().Developer().Timed().Tutorials(false)));
        vfs::FileSystem& files = vfs::FileSystem::GetInstance();
        vfs::FileData items;
        ASSERT_TRUE(files.LoadFile("infos/items.lua", items));
        const std::string table(reinterpret_cast<const char*>(items.data), size_t(items.size));
        const std::string data = Env().DataFolder();
        std::filesystem::create_directories(data + "/infos");
        std::filesystem::create_directories(data + "/rooms/market");
        ASSERT_TRUE(vt_test::WriteFile(data + "/infos/items.lua", table + kHintRow));
        ASSERT_TRUE(vt_test::WriteFile(data + "/rooms/market/market.lua", kFixtureRoom));
        files.SetLooseFilesFirst(true);
        hom::GetItemTable().Reload();
        ASSERT_NE(hom::GetItemTable().Find("hintbutton_1"), nullptr);
    }
    void TearDown() override {
        vfs::FileSystem::GetInstance().SetLooseFilesFirst(false);
        RoomModeTest::TearDown();
    }

    int Money(const oxr::OXRMinigameState* state) const {
        return state->GetRoundMoney() + state->GetPendingMoney();
    }
};

TEST_P(RoomModePickups, CoinsPayHintsWaitForTheHintToBeSpentOthersAreRefused) {
    const PickupCase& c = GetParam();
    {
        // The market has no clue search: its list search's slot is played as one (the record
        // as it was once the mode has started).
        gamekit::RecordSwap record(Record("Market", c.slot));
        ASSERT_TRUE(record);
        record->BlackList = c.black_list;
        record->Type = std::string(c.state).substr(9);
        ASSERT_NO_FATAL_FAILURE(Enter("Market", c.slot, c.state));
    }
    ModeView view = c.view();
    ASSERT_NE(view.room, nullptr);
    ASSERT_EQ(view.room->GetItems().Count(), 12);
    hom::HOMItem* coins = nullptr;
    hom::HOMItem* hint = nullptr;
    for (hom::HOMItem* item : view.room->GetItems().Items()) {
        if (item->GetName() == "pickup_money_4") coins = item;
        if (item->GetName() == "hintbutton_1") hint = item;
    }
    ASSERT_NE(coins, nullptr);
    ASSERT_NE(hint, nullptr);
    ASSERT_FALSE(hint->IsKilled()) << "a name that begins with hint is kept at entry";

    // The coins: the money bonus, and the pile leaves.
    const int money = Money(view.state);
    ClickThing(view.room, coins, true);
    EXPECT_TRUE(coins->IsKilled());
    EXPECT_EQ(Money(view.state) - money,
              int(oxr::OXRConstants::GetInstance().GetValue("money_bonus", 0.0f)));

    // A hint ready: the pick-up only sounds and stays.
    ASSERT_EQ(view.state->GetHints(), 1);
    const int ready = Heard("hint_ready_1");
    ClickThing(view.room, hint, true);
    EXPECT_FALSE(hint->IsKilled());
    EXPECT_EQ(Heard("hint_ready_1"), ready + 1);
    EXPECT_EQ(view.state->GetHints(), 1);
    // None ready: the pick-up gives it and leaves.
    ASSERT_TRUE(view.state->OXRMinigameState::ShowHint());
    ASSERT_EQ(view.state->GetHints(), 0);
    ClickThing(view.room, hint, true);
    EXPECT_TRUE(hint->IsKilled());
    EXPECT_EQ(view.state->GetHints(), 1);
    EXPECT_EQ(Heard("event_unlock"), c.unlock_sounds);

    // A thing the mode does not want now: its own refusal, and the thing stays.
    view = c.view();
    ASSERT_NE(view.unwanted, nullptr);
    const int negative = Heard("negative_click");
    ClickThing(view.room, view.unwanted, true);
    EXPECT_FALSE(view.unwanted->IsKilled());
    EXPECT_EQ(Heard("negative_click"), negative + 1);
    EXPECT_EQ(view.wrong_click_shows(), c.refusal == Refusal::kWrongClick);
    if (c.refusal == Refusal::kFailedBanner)
        EXPECT_TRUE(RunUntil([] { return PopupVisible("failed"); }));
    else
        EXPECT_FALSE(PopupVisible("failed"));
}

INSTANTIATE_TEST_SUITE_P(
    FourModes, RoomModePickups,
    ::testing::Values(PickupCase{"minigame_nh", 3, "", Refusal::kWrongClick, 0, ViewNH},
                      PickupCase{"minigame_ho", 5, "ho_market", Refusal::kWrongClick, 1, ViewHO},
                      PickupCase{"minigame_pc", 3, "", Refusal::kFailedBanner, 0, ViewPC},
                      PickupCase{"minigame_rm", 0, "", Refusal::kWrongClick, 0, ViewRM}),
    [](const ::testing::TestParamInfo<PickupCase>& info) {
        return std::string(info.param.state).substr(9);
    });

}  // namespace
