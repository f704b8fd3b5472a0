// Minigames in the program: PlayRoom on the console opens the keeper's kitchen, clicks arrive
// as window events. The cupboard's OnUse starts the kitchen search: its list shows the three
// things to find, each click takes its row away, the last one wins: the compass comes to the
// inventory once, OnComplete runs and the close look at the sea chest opens, which a click
// beside it closes without a reward. The table's search lists two tools as one line counting
// down. Giving the search up with its close button pays nothing and runs only OnClose. The
// marker lists (START_MINIGAME of an unknown name) show in the log which lists ran.
#include <gtest/gtest.h>

#include <string>

#include "hom/cursor/hom_cursor.h"
#include "hom/data/hom_item_data.h"
#include "hom/items/hom_item.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/room/hom_room.h"
#include "hom/state/hom_inventory.h"
#include "hom/state/hom_profiles.h"
#include "minigames/base/hom_minigame_base.h"
#include "minigames/base/hom_minigame_holder.h"
#include "minigames/base/hom_minigame_popup.h"
#include "minigames/room_screen.h"
#include "showcase/rooms/room_program.h"
#include "support/image_compare.h"
#include "uikit/ui_manager.h"
#include "uikit/widgets/ui_list_widget.h"

namespace {

using hom::RoomState;

class MinigameRoom : public roomtest::RoomProgram {
protected:
    hom::HOMRoom* Play(const std::string& room) {
        OpenRoom(room);
        Move(1000, 20);
        EXPECT_TRUE(RunFrames(3));
        auto* screen = dynamic_cast<RoomState*>(Flow()->GetState(RoomState::kName));
        return screen ? screen->GetRoom() : nullptr;
    }
    static hom::HOMMinigamePopup* Active() {
        return dynamic_cast<hom::HOMMinigamePopup*>(hom::HOMPopupManager::Get().GetActiveState());
    }
    static std::string ActiveName() {
        hom::HOMMinigamePopup* popup = Active();
        return popup ? popup->GetName() : std::string();
    }
    // The rows of the search list, top down.
    static std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        auto* list = dynamic_cast<ui::UIListWidget*>(GetUIMan()->GetWidget("ho_list"));
        if (!list) return {"(no list)"};
        for (int r = 0; r < list->GetItemC(); ++r) rows.push_back(list->GetItemText(r, 0));
        return rows;
    }
    static int Compasses() {
        hom::HOMInventoryEntry* entry = hom::GetInventory()->Find("compass");
        return entry ? entry->quantity : 0;
    }
    void Keep(const std::string& name, const vt_test::Picture& frame) {
        const std::string kept = vt_test::KeptOutputPath(name);
        if (!kept.empty()) vt_test::WritePng(kept, frame);
    }
};

TEST_F(MinigameRoom, TheKitchenSearchIsWonByClicksAndOpensTheChestCloseUp) {
    StartProgram();
    hom::HOMRoom* room = Play("keeper_kitchen");
    ASSERT_NE(room, nullptr);
    ClickAt(200, 400, 0);  // the cupboard
    ASSERT_TRUE(RunUntil([] { return ActiveName() == "kitchen_search"; }, 30));
    ASSERT_TRUE(RunFrames(3));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Shell", "Matches", "Oil can"}));
    const vt_test::Picture listed = Shot();
    Keep("minigame_kitchen_search.png", listed);

    ClickAt(335, 690, 0);  // the shell
    ASSERT_TRUE(RunFrames(70));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Matches", "Oil can"}));
    EXPECT_FALSE(room->FindItem("shell")->IsVisible());
    ClickAt(805, 470, 0);  // the matches: found, not taken into the inventory
    ASSERT_TRUE(RunFrames(30));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Oil can"}));
    EXPECT_EQ(hom::GetInventory()->Find("matches"), nullptr);
    EXPECT_EQ(Compasses(), 0);
    ClickAt(685, 440, 0);  // the oil can: the last one
    ASSERT_TRUE(
        RunUntil([] { return ActiveName() == "chest_closeup" && Active()->IsRunning(); }, 200));
    EXPECT_EQ(Compasses(), 1);
    EXPECT_TRUE(env_.LogHas("Room message: MARK_SEARCH_DONE"));
    EXPECT_TRUE(env_.LogHas("Room message: MARK_SEARCH_CLOSED"));
    EXPECT_EQ(hom::HOMCursor::Get().GetCounter(hom::HOMCursor::COUNTER_BLOCK_PICKUP), 0);

    // The close-up: the chest in a room of its own over the dimmed kitchen.
    ASSERT_TRUE(RunFrames(2));
    const vt_test::Picture closeup = Shot();
    Keep("minigame_chest_closeup.png", closeup);
    EXPECT_NE(closeup.At(512, 300), listed.At(512, 300));
    // On the chest: it stays open. The chest there is its own thing, described, whose use
    // does not open the close look again.
    hom::HOMRoom* view = Active()->GetHolder()->GetRoom();
    ASSERT_NE(view, nullptr);
    const hom::HOMItem* chest = view->GetItems().PickItem(
        math::Vec2(510.5f / 1024.0f, 400.5f / 768.0f), hom::PICK_ITEM, -1);
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->GetName(), "sea_chest_close");
    EXPECT_EQ(chest->GetDescription(), "ITEM_SEA_CHEST");
    EXPECT_TRUE(chest->GetRecord()->OnUse.empty());
    ClickAt(510, 400, 5);
    EXPECT_EQ(ActiveName(), "chest_closeup");
    ClickAt(100, 200, 0);  // beside it: closed, no reward
    ASSERT_TRUE(RunUntil([] { return Active() == nullptr; }, 100));
    EXPECT_TRUE(env_.LogHas("Room message: MARK_CLOSEUP_CLOSED"));
    EXPECT_EQ(Compasses(), 1);
    EXPECT_EQ(hom::HOMMinigameStack::Count(), 0);
    EXPECT_EQ(room->GetChildRoom(), nullptr);
}

TEST_F(MinigameRoom, TheCloseButtonGivesTheSearchUpWithoutReward) {
    StartProgram();
    hom::HOMRoom* room = Play("keeper_kitchen");
    ASSERT_NE(room, nullptr);
    ClickAt(200, 400, 0);
    ASSERT_TRUE(RunUntil([] { return ActiveName() == "kitchen_search"; }, 30));
    ASSERT_TRUE(RunFrames(3));
    ClickAt(335, 690, 0);  // one found
    ASSERT_TRUE(RunFrames(30));
    ClickAt("minigame_close", 0);
    ASSERT_TRUE(RunUntil([] { return Active() == nullptr; }, 100));
    ASSERT_TRUE(RunFrames(5));
    EXPECT_TRUE(env_.LogHas("Room message: MARK_SEARCH_CLOSED"));
    EXPECT_FALSE(env_.LogHas("MARK_SEARCH_DONE"));
    EXPECT_EQ(Compasses(), 0);
    EXPECT_EQ(hom::HOMPopupManager::Get().GetQueuedCount(), 0);  // no NextGame
    Keep("minigame_given_up.png", Shot());
    EXPECT_FALSE(GetUIMan()->GetPanel("ho_panel")->GetIsVisible());
    // The room takes clicks again: the matches go into the inventory.
    ClickAt(805, 470, 120);
    EXPECT_NE(hom::GetInventory()->Find("matches"), nullptr);
}

TEST_F(MinigameRoom, TheTableSearchCountsTwoToolsDownInOneLine) {
    StartProgram();
    hom::HOMRoom* room = Play("keeper_kitchen");
    ASSERT_NE(room, nullptr);
    ClickAt(620, 505, 0);  // the table top
    ASSERT_TRUE(RunUntil([] { return ActiveName() == "kitchen_tools"; }, 30));
    ASSERT_TRUE(RunFrames(3));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"2 tools"}));
    Keep("minigame_kitchen_tools.png", Shot());
    ClickAt(805, 470, 30);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"one tool"}));
    ClickAt(685, 440, 0);
    ASSERT_TRUE(RunUntil([] { return Active() == nullptr; }, 200));
    EXPECT_TRUE(env_.LogHas("Room message: MARK_TOOLS_DONE"));
}

TEST_F(MinigameRoom, RefusedLaunchesLogWhyAndOpenNothing) {
    StartProgram();
    hom::HOMRoom* study = Play("keeper_study");
    ASSERT_NE(study, nullptr);
    ClickAt(280, 255, 0);  // the sea charts: their puzzle opens; a click beside it closes it
    ASSERT_TRUE(
        RunUntil([] { return ActiveName() == "chart_shelf" && Active()->IsRunning(); }, 100));
    ClickAt(100, 200, 0);
    ASSERT_TRUE(RunUntil([] { return Active() == nullptr; }, 100));

    study->RunActions("START_MINIGAME[no_such_game]", false);
    EXPECT_TRUE(env_.LogHas("Could not find minigame data no_such_game !!!"));
    EXPECT_TRUE(env_.LogHas("Start minigame failed -- Invalid minigame data!"));
    study->RunActions("START_MINIGAME", false);
    EXPECT_TRUE(env_.LogHas("Minigames need at least Var1 set!"));
    study->RunActions("START_MINIGAME[study_slave]", false);
    EXPECT_TRUE(env_.LogHas("ho_slave minigame could not find a valid parent!!!"));
    ASSERT_TRUE(RunFrames(3));
    EXPECT_EQ(Active(), nullptr);
    EXPECT_EQ(hom::HOMPopupManager::Get().GetQueuedCount(), 0);
}

}  // namespace
