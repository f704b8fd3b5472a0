// The game's PLAY on the game fixture: a new player, then the campaign's first room (the harbour
// kitchen) with its greeting, and Mira's list there opens a search over the clutter; the run
// quits normally and leaves the player in the save.
#include <gtest/gtest.h>

#include "hom/popups/hom_popup_manager.h"
#include "minigames/base/hom_minigame_holder.h"
#include "minigames/base/hom_minigame_popup.h"
#include "minigames/hidden_object/hom_minigame_ho.h"
#include "minigames/room_screen.h"
#include "support/game_fixture.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"

namespace {

class FirstRoom : public harness::GameFixture {
protected:
    static bool Visible(const char* panel) {
        ui::UIWidget* p = GetUIMan()->GetPanel(panel);
        return p && p->GetIsVisible();
    }
};

TEST_F(FirstRoom, PlayOpensTheHarbourKitchenWhereMirasListStartsASearch) {
    ASSERT_EQ(State(), "MainMenu");
    // Without a player PLAY asks for one first.
    ClickWidget("PLAY");
    ASSERT_TRUE(RunFrames(60));  // the popup's opening animation
    ASSERT_TRUE(Visible("CreateProfile"));
    ASSERT_TRUE(harness::PushText(sdl_, "Ann"));
    ASSERT_TRUE(RunFrames(1));
    ClickWidget("OKWidget");
    ASSERT_TRUE(RunFrames(60));
    ASSERT_TRUE(LogHas("Adding profile Ann"));
    ASSERT_FALSE(Visible("CreateProfile"));

    ClickWidget("PLAY");
    ASSERT_TRUE(WaitForState("room"));
    ASSERT_NE(Room(), nullptr);
    EXPECT_EQ(Room()->GetName(), "harbour_kitchen");
    EXPECT_TRUE(LogHas("Play starts in harbour_kitchen"));
    EXPECT_TRUE(LogHas("Room screen shows harbour_kitchen"));
    // The greeting (the room's entry list) shows over the room.
    auto* room = dynamic_cast<hom::ScreenRoom*>(Room());
    ASSERT_NE(room, nullptr);
    EXPECT_TRUE(RunUntil([&] { return room->GetMessage() == "MSG_FIRST_ROOM"; }, 60));
    // The room's entry list played its sound.
    EXPECT_EQ(RoomSounds().Count("sound:whoosh"), 1)
        << ::testing::PrintToString(RoomSounds().calls);
    // Every file the room and its tables name is in the game's data.
    EXPECT_FALSE(LogHas("in archives"));
    // The kitchen is drawn: its warm wall, not the black of an empty screen.
    ASSERT_TRUE(RunFrames(2));
    const vt_test::Picture shot = Shot();
    const uint32_t wall = shot.At(60, 60);
    EXPECT_GT(((wall >> 16) & 0xff) + ((wall >> 8) & 0xff) + (wall & 0xff), 120u);

    // Mira's list on the table opens the search over the room; each thing it names is found
    // by a click, and the last one ends the search with its sting and the room's message.
    ClickItem("mira_note");
    ASSERT_TRUE(RunUntil([] { return hom::HOMPopupManager::Get().HasActiveState(); }, 120));
    ASSERT_TRUE(RunFrames(30));
    auto* popup =
        dynamic_cast<hom::HOMMinigamePopup*>(hom::HOMPopupManager::Get().GetActiveState());
    ASSERT_NE(popup, nullptr);
    auto* search = dynamic_cast<hom::HOMHiddenObjectMinigame*>(popup->GetHolder()->GetMinigame());
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->GetListEntries().size(), 5u);
    for (int round = 0; round < 10; ++round) {
        const std::string next = harness::NextToFind();
        if (next.empty()) break;
        ClickItem(next);
        ASSERT_TRUE(RunFrames(20));
    }
    ASSERT_TRUE(RunUntil([] { return !hom::HOMPopupManager::Get().HasActiveState(); }, 300));
    EXPECT_TRUE(RunUntil([&] { return room->GetMessage() == "MSG_FIRST_ROOM_DONE"; }, 120));
    EXPECT_EQ(RoomSounds().Count("sting:sting_win"), 1)
        << ::testing::PrintToString(RoomSounds().calls);

    EXPECT_EQ(Quit(), 0);
    EXPECT_NE(SaveBytes().find("Ann"), std::string::npos);
}

}  // namespace
