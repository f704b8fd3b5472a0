// What the built-in commands do when they have what they need: fades and their timing and
// stored state, the glows, the attribute setters, the branches (item, inventory, keywords,
// random, other rooms), the inventory commands, messages and sounds.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "hom/actions/command_fixture.h"
#include "hom/keywords/hom_keywords.h"
#include "hom/state/hom_item_state.h"

namespace {

using commandtest::CommandTest;

class Effects : public CommandTest {
protected:
    // Gives the item's entry in the state store, or null as long as nothing has been stored for
    // it. Tests use the null to show that a command changed nothing worth saving.
    const hom::HOMItemStateEntry* Stored(const hom::HOMItem* item) {
        return hom::GetItemStateStore()->Find(item->GetStateKey());
    }
};

// The stored state runs ahead of the picture: the store has the vase hidden from the first moment,
// while the item stays visible and busy until the fade is over.
TEST_F(Effects, HideItemTwoFadesOverTwoSecondsBlockingTheItemAndStoresItHiddenAtOnce) {
    vase_->RunActions("HIDE_ITEM[2]");
    EXPECT_TRUE(vase_->IsBusy());
    ASSERT_NE(Stored(vase_), nullptr);
    EXPECT_FALSE(Stored(vase_)->state.visible);  // a save now already has it hidden
    EXPECT_TRUE(vase_->IsVisible());
    // Ten steps of 0.1 make one of the two seconds, so alpha has gone from 1 to 0.5. The tolerance
    // takes up the rounding of the added steps.
    Step(0.1f, 10);
    EXPECT_NEAR(vase_->GetActionAlpha(), 0.5f, 0.01f);
    EXPECT_TRUE(vase_->IsBusy());
    // Now at 1.9 seconds: still busy, and the drop sound has not been played, so it belongs to the
    // end of the fade.
    Step(0.1f, 9);
    EXPECT_TRUE(vase_->IsBusy());
    EXPECT_TRUE(sounds_.calls.empty());
    // Goes to 2.1 seconds rather than exactly 2, so that rounding in the sum cannot leave the fade
    // just short of its end.
    Step(0.1f, 2);
    EXPECT_FALSE(vase_->IsBusy());
    EXPECT_FALSE(vase_->IsVisible());
    EXPECT_EQ(sounds_.calls, (std::vector<std::string>{"sound:drop"}));  // OnDrop, once
}

// Here the room runs the list, so it is the room that is busy, not just the lamp being faded. At
// 1.5 seconds the fade still holds the input; at 2.1 both the block and the lamp are gone.
TEST_F(Effects, AFadeRunByTheRoomBlocksTheRoomsInput) {
    room_->RunActions("FADE_LAMP", false);
    EXPECT_TRUE(room_->IsBusy(1));
    Step(0.5f, 3);
    EXPECT_TRUE(room_->IsBusy(1));
    EXPECT_TRUE(lamp_->IsVisible());
    Step(0.6f);
    EXPECT_FALSE(room_->IsBusy(1));
    EXPECT_FALSE(lamp_->IsVisible());
}

// The vase stays visible, which shows that the cut text is not run as HIDE_ITEM[0] either; that
// would hide it at once, as the next test shows. The step gives a fade that had started the time
// to be seen, and the empty log shows that the cut is silent.
TEST_F(Effects, HideItemWithAFractionIsCutAtTheFullStopAndDoesNothing) {
    vase_->RunActions("HIDE_ITEM[0.5]");
    EXPECT_FALSE(vase_->HasRunningActions());
    Step(1.0f);
    EXPECT_TRUE(vase_->IsVisible());
    EXPECT_EQ(Stored(vase_), nullptr);
    EXPECT_TRUE(log_.Lines().empty()) << log_.All();
}

TEST_F(Effects, ShowHideDeleteGrowAndShrink) {
    // No fade: an object advances its new fades at once, so it is hidden now; a room's own
    // list hides it at the room's next update.
    vase_->RunActions("HIDE_ITEM[0]");
    EXPECT_FALSE(vase_->IsVisible());
    EXPECT_FALSE(vase_->IsBusy());

    // Leaves out the sounds of hiding, so that the next comparison holds those of SHOW_ITEM alone.
    sounds_.calls.clear();
    vase_->RunActions("SHOW_ITEM");  // one second, OnShow at the start
    // The item counts as visible from the start of the fade, while its alpha is still 0.
    EXPECT_TRUE(vase_->IsVisible());
    EXPECT_EQ(sounds_.calls, (std::vector<std::string>{"sound:show"}));
    EXPECT_NEAR(vase_->GetActionAlpha(), 0.0f, 0.001f);
    Step(0.25f, 2);
    EXPECT_NEAR(vase_->GetActionAlpha(), 0.5f, 0.01f);
    // 1.1 seconds in all, past the one second that SHOW_ITEM takes without Var1.
    Step(0.6f);
    EXPECT_FALSE(vase_->HasRunningActions());
    EXPECT_TRUE(Stored(vase_)->state.visible);

    lamp_->RunActions("GROW_ITEM[2] HIDE_ITEM[4]");  // a scale and an alpha at once
    // Both run side by side, each on its own time. After one second the growth is at 1/2 = 0.5 and
    // the fade at 1 - 1/4 = 0.75; run one after the other, alpha would still be 1.
    Step(1.0f);
    EXPECT_NEAR(lamp_->GetActionScale(), 0.5f, 0.01f);
    EXPECT_NEAR(lamp_->GetActionAlpha(), 0.75f, 0.01f);
    key_->RunActions("SHRINK_ITEM[1]");
    Step(0.5f);
    EXPECT_NEAR(key_->GetActionScale(), 0.5f, 0.01f);
    Step(0.6f);
    // Shrinking ends with the item hidden but not killed, in contrast to DELETE_ITEM below, which
    // does both.
    EXPECT_FALSE(key_->IsVisible());
    EXPECT_FALSE(key_->IsKilled());

    rug_->RunActions("DELETE_ITEM[0]");
    EXPECT_FALSE(rug_->IsVisible());
    EXPECT_TRUE(rug_->IsKilled());
    // The killed rug leaves the room's items at the room's update, not inside the command, so a
    // step of no time is needed before looking for it.
    Step(0.0f);
    EXPECT_EQ(room_->FindItem("rug"), nullptr);  // gone to the killed objects
}

TEST_F(Effects, GlowsForceTheGlowForTheirTimeWithoutHoldingTheItem) {
    struct Case {
        const char* list;
        // How long the glow must last. For GLOW_ITEM a time of 0, a text that is no number and no
        // variable at all each give 4 seconds; DEMO_GLOW without one gives 1.
        float seconds;
    } cases[] = {{"GLOW_ITEM[3]", 3.0f}, {"GLOW_ITEM[0]", 4.0f}, {"GLOW_ITEM[abc]", 4.0f},
                 {"GLOW_ITEM", 4.0f},    {"DEMO_GLOW", 1.0f},    {"DEMO_GLOW[2]", 2.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        vase_->RunActions(c.list);
        EXPECT_TRUE(vase_->GetForceGlow());
        // A glow is a running action that does not make its item busy.
        EXPECT_FALSE(vase_->IsBusy());
        // Looks 0.05 seconds before and after the end: for GLOW_ITEM[3] the glow is still on at
        // 2.95 and off at 3.05.
        Step(c.seconds - 0.05f);
        EXPECT_TRUE(vase_->GetForceGlow());
        Step(0.1f);
        EXPECT_FALSE(vase_->GetForceGlow());
        // The vase is used for all rows, so an action left over here would spoil the next one.
        EXPECT_FALSE(vase_->HasRunningActions());
    }
}

// Setting a value the item already has fires no event and stores nothing; a real change does both.
// The sound lists show this, since each event of the vase plays a sound of its own.
TEST_F(Effects, AttributeSettersFireTheirEventsAndStoreOnlyChanges) {
    vase_->RunActions("SET_ACTIVE[1]");  // already active: nothing
    EXPECT_TRUE(sounds_.calls.empty());
    EXPECT_EQ(Stored(vase_), nullptr);
    vase_->RunActions("SET_ACTIVE[0]");
    EXPECT_FALSE(vase_->IsActive());
    EXPECT_FALSE(Stored(vase_)->state.active);
    // Any "yes" will do here: the variable need not be a number to count as true.
    vase_->RunActions("SET_ACTIVE[yes]");
    EXPECT_EQ(sounds_.calls, (std::vector<std::string>{"sound:off", "sound:on"}));

    sounds_.calls.clear();
    vase_->RunActions("SET_VISIBLE[0]");
    EXPECT_FALSE(vase_->IsVisible());
    // SET_VISIBLE works at once, without a fade, and moves the excluded flag the opposite way to
    // visible, so the two have to be kept in step.
    EXPECT_TRUE(vase_->IsExcluded());
    EXPECT_FALSE(Stored(vase_)->state.visible);
    vase_->RunActions("SET_VISIBLE[1]");
    EXPECT_TRUE(vase_->IsVisible());
    EXPECT_FALSE(vase_->IsExcluded());
    EXPECT_TRUE(Stored(vase_)->state.visible);
    vase_->RunActions("SET_VISIBLE");  // unset reads as false
    EXPECT_FALSE(vase_->IsVisible());
    EXPECT_EQ(sounds_.calls, (std::vector<std::string>{"sound:hide", "sound:show", "sound:hide"}));

    lamp_->RunActions("ENABLE_GLOWING[1] ENABLE_HINTING[1] ENABLE_SPARKLING[0]");
    EXPECT_TRUE(lamp_->GetGlow());
    EXPECT_TRUE(lamp_->GetHint());
    EXPECT_FALSE(lamp_->GetSparkle());
    EXPECT_TRUE(Stored(lamp_)->state.glow);
    // The 0 would mean false for the other setters; the lamp is killed all the same.
    lamp_->RunActions("KILL_ITEM[0]");  // Var1 is not read
    EXPECT_TRUE(lamp_->IsKilled());
    EXPECT_TRUE(Stored(lamp_)->state.killed);
}

// Var2 is the list for an item that is found and Var3 the one for an item that is not. Three runs
// leave two messages, because the last one needs a Var3 that is not there.
TEST_F(Effects, TestItemRunsVarThreeWhenTheItemIsMissingAndVarTwoWhenItIsThere) {
    room_->RunActions("TEST_ITEM[ghost|LAMP_ON|LAMP_OFF]", false);
    // Item names are found whatever their case: LAMP is the lamp.
    room_->RunActions("TEST_ITEM[LAMP|LAMP_ON|LAMP_OFF]", false);
    room_->RunActions("TEST_ITEM[ghost|LAMP_ON]", false);  // no Var3: nothing, silently
    EXPECT_EQ(room_->messages, (std::vector<std::string>{"lamp off|4|2", "lamp on|4|1"}));
    EXPECT_TRUE(log_.Lines().empty()) << log_.All();
    // Run by an object, the branch runs on the object (its room shows the message).
    vase_->RunActions("TEST_ITEM[rug|THIRD]");
    EXPECT_EQ(room_->messages.back(), "third|4|3");
}

// Having some is not enough: one coin still takes the Var3 branch, and the second coin makes the
// entry full and takes Var2. The key is full with one.
TEST_F(Effects, TestInventoryHoldsWhenTheEntryIsFull) {
    hom::HOMInventory* inventory = hom::GetInventory();
    room_->RunActions("TEST_INVENTORY[coin|LAMP_ON|LAMP_OFF]", false);
    inventory->Add("coin", true);
    room_->RunActions("TEST_INVENTORY[coin|LAMP_ON|LAMP_OFF]", false);
    inventory->Add("coin", true);
    room_->RunActions("TEST_INVENTORY[coin|LAMP_ON|LAMP_OFF]", false);
    inventory->Add("key", true);  // MaxQuantity 1
    room_->RunActions("TEST_INVENTORY[key|LAMP_ON|LAMP_OFF]", false);
    EXPECT_EQ(room_->messages, (std::vector<std::string>{"lamp off|4|2", "lamp off|4|2",
                                                         "lamp on|4|1", "lamp on|4|1"}));

    // Without a current profile there is no inventory.
    hom::HOMProfiles::Get().Clear();
    // With the profile gone neither branch runs, not even the one for a missing item. One line is
    // logged, and the message count below stays at 4.
    room_->RunActions("TEST_INVENTORY[key|LAMP_ON|LAMP_OFF]", false);
    // A default profile is put back, as the Clear above emptied the list of profiles that is
    // reached through Get and not owned by this test.
    auto profile = std::make_unique<hom::HOMProfile>(hom::HOMProfiles::kDefaultName);
    hom::HOMProfiles::Get().Add(profile, 0);
    EXPECT_EQ(log_.Count("Inventory has dieded. Check if it was killed."), 1);
    EXPECT_EQ(room_->messages.size(), 4u);
}

// Seeding twice with the same number lets the test draw first and know what the command will draw.
// This holds only while RANDOM_ACTION takes its pick from the first std::rand() after the seed,
// modulo 3; an extra draw before it would break the match.
TEST_F(Effects, RandomActionDrawsFromTheProcesssGenerator) {
    std::set<std::string> seen;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        std::srand(seed);
        const int pick = std::rand() % 3;
        std::srand(seed);
        room_->RunActions("RANDOM_ACTION[LAMP_ON|LAMP_OFF|THIRD]", false);
        const char* expected[] = {"lamp on|4|1", "lamp off|4|2", "third|4|3"};
        // The expected text is worked out from the draw, so the check does not depend on which
        // numbers a C library gives for a seed.
        ASSERT_EQ(room_->messages.back(), expected[pick]) << seed;
        seen.insert(room_->messages.back());
    }
    // Between them the twelve seeds have to reach all three lists; otherwise one branch would have
    // gone untested.
    EXPECT_EQ(seen.size(), 3u);
    // Without Var3 only the first two.
    for (unsigned seed = 1; seed <= 12; ++seed) {
        std::srand(seed);
        room_->RunActions("RANDOM_ACTION[LAMP_ON|LAMP_OFF]", false);
        EXPECT_NE(room_->messages.back(), "third|4|3");
    }
}

// Var3 decides when the list runs: unset or "0" runs it inside the call, "1" puts it among the
// room's pending actions until the next update. The room name is matched without regard to case.
TEST_F(Effects, RoomActionRunsOnTheActiveRoomOfThatNameQueuedOnRequest) {
    room_->RunActions("ROOM_ACTION[DEN|LAMP_ON]", false);
    EXPECT_EQ(room_->messages, (std::vector<std::string>{"lamp on|4|1"}));
    room_->RunActions("ROOM_ACTION[den|LAMP_OFF|1]", false);
    EXPECT_EQ(room_->GetPendingActions(), "LAMP_OFF");
    // Still one message: the queued list has not run yet. The step of no time that follows runs
    // it.
    EXPECT_EQ(room_->messages.size(), 1u);
    Step(0.0f);
    EXPECT_EQ(room_->messages.back(), "lamp off|4|2");
    room_->RunActions("ROOM_ACTION[den|LAMP_ON|0]", false);  // "0": not queued
    EXPECT_EQ(room_->messages.back(), "lamp on|4|1");
}

TEST_F(Effects, AddInventoryByNameAndByPickingUpTheTarget) {
    hom::HOMInventory* inventory = hom::GetInventory();
    // Each variable names an item of its own. The unknown ghost in the middle is logged and passed
    // over, and the key after it is still added.
    room_->RunActions("ADD_INVENTORY[coin|ghost|key]", false);
    ASSERT_NE(inventory->Find("coin"), nullptr);
    EXPECT_EQ(inventory->Find("key")->quantity, 1);
    EXPECT_EQ(log_.Count("Can't add ghost to inventory because item data doesn't exist!!!"), 1);
    EXPECT_EQ(sounds_.calls, (std::vector<std::string>{"sound:coin_in", "sound:key_in"}));
    // The key takes no more than one, so without emptying the inventory the pick-up below would be
    // refused.
    inventory->Clear();

    sounds_.calls.clear();
    // The hovered item is set so that the test can see the pick-up clear it; a room must not keep
    // hovering over something on its way out.
    room_->SetHoveredItem(key_);
    key_->RunActions("ADD_INVENTORY");
    // Without variables the target itself is picked up. At first there is just the pick sound and
    // one transition; the arrival sound comes when the transition is over.
    EXPECT_EQ(sounds_.calls, (std::vector<std::string>{"sound:key_pick"}));
    EXPECT_EQ(hom::HOMTransitionList::Get().Count(), 1);
    EXPECT_EQ(room_->GetHoveredItem(), nullptr);
    EXPECT_TRUE(key_->IsBusy());
    // Two seconds in steps of 0.05, enough for the flight and the fade to end.
    for (int i = 0; i < 40; ++i) Step(0.05f);
    EXPECT_FALSE(key_->IsVisible());
    EXPECT_EQ(inventory->Find("key")->quantity, 1);
    // One fade: its drop sound once, then the arrival.
    EXPECT_EQ(sounds_.Count("sound:key_drop"), 1);
    EXPECT_EQ(sounds_.Count("sound:key_in"), 1);
    // Full: refused.
    key_->RunActions("ADD_INVENTORY");
    EXPECT_EQ(log_.Count("Inv adds can't add this item!"), 1);
}

// One removal takes the whole entry, not one piece: two coins go to 0. The entry itself stays in
// the inventory with quantity 0, which is why removing it again finds it and logs nothing.
TEST_F(Effects, RemoveInventoryUsesTheEntryUp) {
    hom::HOMInventory* inventory = hom::GetInventory();
    inventory->Add("coin", true);
    inventory->Add("coin", true);
    room_->RunActions("REMOVE_INVENTORY[coin]", false);
    EXPECT_EQ(inventory->Find("coin")->quantity, 0);
    EXPECT_EQ(sounds_.calls, (std::vector<std::string>{"sound:coin_out"}));
    room_->RunActions("REMOVE_INVENTORY[coin]", false);  // an empty entry counts as used up
    inventory->Add("key", true);
    key_->RunActions("REMOVE_INVENTORY");  // the target's own name
    EXPECT_EQ(inventory->Find("key")->quantity, 0);
    EXPECT_TRUE(log_.Lines().empty()) << log_.All();
}

TEST_F(Effects, MessagesHintsImagesAndTheNextRoom) {
    // A recorded message reads text, Var2, Var3. Unset ones come out as 4 and -1, as "hi" shows,
    // and CLEAR_TOOLTIP sends an empty text with 0 and 100.
    room_->RunActions("SET_TOOLTIP[hello|2|5] SET_TOOLTIP[hi] CLEAR_TOOLTIP", false);
    vase_->RunActions("SHOW_HINT HINT_ITEM SET_ANIMATION[lid.tga]");  // cut at the stop
    EXPECT_EQ(vase_->GetImage(), "box.tga");
    // The same kind of change through a named list does take effect. An image name holds a full
    // stop, so it cannot be written inside the brackets of a list.
    room_->RunActions("VASE_LID", false);
    lamp_->RunActions("SHOW_HINT");  // no HintID: nothing
    EXPECT_EQ(room_->messages,
              (std::vector<std::string>{"hello|2|5", "hi|4|-1", "|0|100", "HINT_VASE_TXT|4|0"}));
    EXPECT_EQ(sounds_.calls, (std::vector<std::string>{"sound:hint"}));
    EXPECT_EQ(vase_->GetImage(), "den/lid.tga");

    // Without a name the next room stays empty. Unloading at the end forgets a next room already
    // set, so it cannot be followed later.
    room_->RunActions("GO_ROOM", false);
    EXPECT_EQ(room_->GetNextRoom(), "");
    room_->RunActions("GO_ROOM[attic]", false);
    EXPECT_EQ(room_->GetNextRoom(), "attic");
    room_->Unload();
    EXPECT_EQ(room_->GetNextRoom(), "");
}

TEST_F(Effects, TriggerSoundPlaysByKind) {
    // Makes the recorder treat this name as not in the catalogue, for the last trigger in the
    // list.
    sounds_.unknown.insert("nope");
    room_->RunActions(
        "TRIGGER_SOUND[bell|Event] TRIGGER_SOUND[s1|sting] TRIGGER_SOUND[m1|MUSIC] "
        "TRIGGER_SOUND[x|whatever] TRIGGER_SOUND[y] TRIGGER_SOUND[night|set] "
        "TRIGGER_SOUND[nope]",
        false);
    // Seven triggers, five sounds. Kinds are matched in any case, and an unknown kind or none
    // plays a plain sound. The "set" trigger makes none of these calls, and "nope" ends in the log
    // line checked below.
    EXPECT_EQ(sounds_.calls, (std::vector<std::string>{"sound:ding", "sting:s1", "theme:m1",
                                                       "sound:x", "sound:y"}));
    EXPECT_EQ(log_.Count("Sound nope is not in the audio catalogue; it is not played"), 1);
}

class KeywordCommands : public CommandTest {
protected:
    void TearDown() override {
        // The switch is global and would stay on for the tests that follow, so it is turned off
        // even when a check in the test has failed.
        hom::SetKeywordsEnabled(false);
        CommandTest::TearDown();
    }
};

TEST_F(KeywordCommands, OffTheyDoNothingOnTheySetTestAndCommit) {
    room_->RunActions("SET_KEYWORD[door] TEST_KEYWORD[door|LAMP_ON|LAMP_OFF] COMMIT_KEYWORDS",
                      false);
    EXPECT_TRUE(room_->messages.empty());
    EXPECT_TRUE(log_.Lines().empty()) << log_.All();

    hom::SetKeywordsEnabled(true);
    hom::HOMKeywordStore* store = hom::GetKeywordStore();
    store->SetProfileSource([] { return 0; });
    // Takes the Var3 branch, which also shows that SET_KEYWORD left nothing behind while keywords
    // were off.
    room_->RunActions("TEST_KEYWORD[door|LAMP_ON|LAMP_OFF]", false);
    // A keyword set without Var2 counts at once, already for the next command in the same list.
    room_->RunActions("SET_KEYWORD[door] TEST_KEYWORD[door|LAMP_ON|LAMP_OFF]", false);
    EXPECT_EQ(room_->messages, (std::vector<std::string>{"lamp off|4|2", "lamp on|4|1"}));

    // Staged with the room as tag, then committed for that room.
    room_->RunActions("SET_KEYWORD[gate|1|1] SET_KEYWORD[path|1]", false);
    ASSERT_NE(store->FindStaged("gate"), nullptr);
    EXPECT_EQ(store->FindStaged("gate")->tag, room_);
    EXPECT_EQ(store->FindStaged("path")->tag, nullptr);
    // With Var1 set just the values tagged with this room are committed: gate is, path is not. The
    // call without Var1 further down commits path too.
    room_->RunActions("COMMIT_KEYWORDS[1]", false);
    int32_t value = 0;
    EXPECT_TRUE(store->GetValue("gate", true, value));
    EXPECT_FALSE(store->GetValue("path", true, value));
    room_->RunActions("COMMIT_KEYWORDS", false);
    EXPECT_TRUE(store->GetValue("path", true, value));
}

}  // namespace
