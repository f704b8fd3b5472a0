// The commands in the program: PlayRoom on the console opens rooms of the demo data whose lists
// run the commands. The command check room's entry list logs each command's text for what it
// misses and runs its branches; the cellar's hermit crab, clicked, hides over two seconds (clicks
// on it are refused meanwhile) and is then gone from the frame; the study greets the player and its
// door goes back to the kitchen through GO_ROOM.
#include <gtest/gtest.h>

#include <string>

#include "hom/room/hom_room.h"
#include "hom/state/hom_profiles.h"
#include "minigames/room_screen.h"
#include "showcase/rooms/room_program.h"
#include "support/image_compare.h"

namespace {

using hom::RoomState;

class RoomCommands : public roomtest::RoomProgram {
protected:
    hom::HOMRoom* Play(const std::string& room) {
        RoomState* screen = OpenRoom(room);
        Move(1000, 20);
        EXPECT_TRUE(RunFrames(3));
        return screen ? screen->GetRoom() : nullptr;
    }
    void Keep(const std::string& name, const vt_test::Picture& frame) {
        const std::string kept = vt_test::KeptOutputPath(name);
        if (!kept.empty()) vt_test::WritePng(kept, frame);
    }
};

TEST_F(RoomCommands, TheCommandCheckRoomLogsEachCommandsTextAndRunsItsBranches) {
    StartProgram();
    ASSERT_NE(Play("command_check"), nullptr);
    for (const char* text : {
             "No valid item passed to Action_Hide 2  [MSG_ERROR]",
             "No valid item passed to Action_Scale   [MSG_ERROR]",
             "No valid item to glow!",
             "No valid item to hint!",
             "Set Item Attribute needs a valid item to work!  [MSG_WARNING]",
             "Show hint need a valid item!",
             "Keyword tests need at least Var1 and (Var2 or Var3) set!",
             "Item tests need at least Var1 and (Var2 or Var3) set!",
             "Inv tests need at least Var1 and (Var2 or Var3) set!",
             "Keywords need at least Var1 set!",
             "Inv adds need a valid item!",
             "Can't add sea_serpent to inventory because item data doesn't exist!!!",
             "Inv remove need either a valid item or name in Var1!",
             "Inv remove cannot find item compass!",
             "Random action needs at least VAR1 and VAR2 to work!",
             "Set tooltip need at least Var1 set!",
             "Sound need at least Var1 set!  [MSG_WARNING]",
             "Room action need at Var1 and Var2 set!",
             "Room action could not find any active room keeper_attic !!!",
             // TEST_ITEM: the missing ring runs Var3, the kettle Var2 (a queued room action).
             "Room message: MSG_RING_MISSING",
             "Room message: MSG_KETTLE",
         })
        EXPECT_TRUE(env_.LogHas(text)) << text;
    EXPECT_EQ(tap_.Count("sound:beep"), 1);
    // Nothing was changed by the commands that missed their item.
    hom::HOMRoom* room = dynamic_cast<RoomState*>(Flow()->GetState(RoomState::kName))->GetRoom();
    for (const hom::HOMItem* item : room->GetItems().Items())
        EXPECT_EQ(item->IsVisible(), !item->GetRecord() || item->GetRecord()->IsVisible)
            << item->GetName();
    EXPECT_TRUE(hom::GetInventory()->GetEntries().empty());
}

TEST_F(RoomCommands, TheCrabHidesOverTwoSecondsAndIsThenGoneFromTheFrame) {
    StartProgram();
    hom::HOMRoom* room = Play("keeper_cellar");
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(tap_.Count("sound:click"), 1);  // the cellar's entry sound
    hom::HOMItem* crab = room->FindItem("hermit_crab");
    ASSERT_NE(crab, nullptr);
    const vt_test::Picture before = Shot();

    ClickAt(430, 667, 1);
    EXPECT_EQ(tap_.Count("sound:sounds/sfx/click_b.wav"), 1);  // its OnUse
    EXPECT_TRUE(crab->IsBusy());
    ASSERT_TRUE(RunFrames(59));  // a second on: half faded, and a click on it is refused
    EXPECT_NEAR(crab->GetActionAlpha(), 0.5f, 0.05f);
    ClickAt(430, 667, 2);
    EXPECT_EQ(tap_.Count("sound:sounds/sfx/click_b.wav"), 1);
    EXPECT_TRUE(crab->IsVisible());
    ASSERT_TRUE(RunFrames(50));
    EXPECT_TRUE(crab->IsBusy());  // still within the two seconds
    ASSERT_TRUE(RunFrames(15));
    EXPECT_FALSE(crab->IsBusy());
    EXPECT_FALSE(crab->IsVisible());
    const hom::HOMItemStateEntry* state = hom::GetItemStateStore()->Find(crab->GetStateKey());
    ASSERT_NE(state, nullptr);
    EXPECT_FALSE(state->state.visible);
    ASSERT_TRUE(RunFrames(2));
    const vt_test::Picture after = Shot();
    Keep("room_crab_gone.png", after);
    EXPECT_NE(after.At(430, 667), before.At(430, 667));
    // Clicking where it was does nothing now.
    ClickAt(430, 667, 2);
    EXPECT_EQ(tap_.Count("sound:sounds/sfx/click_b.wav"), 1);
}

TEST_F(RoomCommands, TheStudyGreetsThePlayerAndItsDoorLeadsToTheKitchen) {
    StartProgram();
    ASSERT_NE(Play("keeper_study"), nullptr);
    EXPECT_TRUE(env_.LogHas("Room message: MSG_STUDY_ENTER"));
    EXPECT_EQ(tap_.Count("sound:click"), 1);
    Keep("room_study.png", Shot());

    ClickAt(105, 420, 0);  // the door to the kitchen
    ASSERT_TRUE(RunFrames(1));
    Move(1000, 20);  // off the items: no tooltip
    auto* screen = dynamic_cast<RoomState*>(Flow()->GetState(RoomState::kName));
    ASSERT_TRUE(RunUntil([&] {
        return screen->GetRoomName() == "keeper_kitchen" && screen->GetRoom() &&
               !Flow()->GetTransitions().IsRunning();
    }));
    EXPECT_TRUE(env_.LogHas("Room keeper_study goes to keeper_kitchen"));
    EXPECT_TRUE(env_.LogHas("Room screen shows keeper_kitchen"));
    ASSERT_TRUE(RunFrames(2));
    EXPECT_EQ(tap_.Count("sound:whoosh"), 1);  // the kitchen's entry sound
    EXPECT_NE(screen->GetRoom()->FindItem("kettle"), nullptr);
    // The study's greeting (five seconds) does not follow the player into the kitchen.
    auto* kitchen = dynamic_cast<hom::ScreenRoom*>(screen->GetRoom());
    ASSERT_NE(kitchen, nullptr);
    EXPECT_EQ(kitchen->GetMessage(), "");
}

}  // namespace
