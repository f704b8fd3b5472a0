// Every built-in command against what it needs: each missing item, room or value logs its own
// text and changes nothing; the table holds every command once at least. Then the registry's
// list of commands as a whole.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "hom/actions/command_fixture.h"

namespace {

using commandtest::CommandTest;

// The object a row runs its command on. The loop turns VASE and RUG into the fixture's items and
// NONE into a null pointer, which is how a row leaves its command without a target.
enum Target { NONE, VASE, RUG };

// One row: what the command is built with (three variables, item, room) and what must hold after a
// single Execute. A command has a row for each kind of thing it can lack, so GO_ROOM has one row
// and ADD_INVENTORY has four.
struct Case {
    const char* command;
    // An empty string stands for a variable that is not set: SET_KEYWORD with "" here logs that it
    // needs Var1, although the row fills the other two.
    const char* v1;
    const char* v2;
    const char* v3;
    Target item;
    // False hands the command a null room. Rows that miss a room still name an item where the
    // command would complain about the item first, as ADD_INVENTORY does with VASE.
    bool room;
    const char* message;  // "" : nothing is logged
    bool finished;        // right after Execute
    // Equal to finished in every row: the glow and hint rows are neither finished nor blocking,
    // all others are both. A finished command may therefore still report that it blocks.
    bool blocks;
};

// clang-format off
const Case kCases[] = {
    {"GO_ROOM", "hall", "", "", VASE, false, "No valid room passed to Go_room hall", true, true},
    {"SHOW_ITEM", "1", "", "", NONE, true, "No valid item passed to Action_Hide 1", true, true},
    {"HIDE_ITEM", "", "", "", NONE, true, "No valid item passed to Action_Hide ", true, true},
    {"DELETE_ITEM", "2", "", "", NONE, true, "No valid item passed to Action_Hide 2", true, true},
    {"GLOW_ITEM", "3", "", "", NONE, true, "No valid item to glow!", false, false},
    {"DEMO_GLOW", "", "", "", NONE, true, "No valid item to glow!", false, false},
    {"HINT_ITEM", "", "", "", VASE, false, "No valid room to hint item!", false, false},
    {"HINT_ITEM", "", "", "", NONE, true, "No valid item to hint!", false, false},
    {"SET_KEYWORD", "", "1", "1", VASE, true, "Keywords need at least Var1 set!", true, true},
    {"SET_KEYWORD", "lamp_lit", "", "", VASE, true, "", true, true},
    {"TEST_KEYWORD", "lamp_lit", "", "", VASE, true,
     "Keyword tests need at least Var1 and (Var2 or Var3) set!", true, true},
    {"TEST_KEYWORD", "", "A", "B", VASE, true,
     "Keyword tests need at least Var1 and (Var2 or Var3) set!", true, true},
    {"TEST_KEYWORD", "lamp_lit", "", "B", NONE, false,
     "Keyword tests need a valid item or room!", true, true},
    {"COMMIT_KEYWORDS", "1", "", "", NONE, false, "", true, true},
    {"TEST_ITEM", "vase", "", "", VASE, true,
     "Item tests need at least Var1 and (Var2 or Var3) set!", true, true},
    {"TEST_ITEM", "vase", "A", "", VASE, false, "Item tests need a valid room!", true, true},
    {"TEST_INVENTORY", "key", "", "", VASE, true,
     "Inv tests need at least Var1 and (Var2 or Var3) set!", true, true},
    {"TEST_INVENTORY", "key", "", "B", NONE, false, "Inv tests need a valid item or room!", true,
     true},
    {"ADD_INVENTORY", "", "ghost", "", NONE, true,
     "Can't add ghost to inventory because item data doesn't exist!!!", true, true},
    {"ADD_INVENTORY", "", "", "", NONE, true, "Inv adds need a valid item!", true, true},
    {"ADD_INVENTORY", "", "", "", VASE, false, "Inv adds need a valid room!", true, true},
    {"ADD_INVENTORY", "", "", "", RUG, true, "Inv adds need valid item data!", true, true},
    {"REMOVE_INVENTORY", "", "", "", NONE, true,
     "Inv remove need either a valid item or name in Var1!", true, true},
    {"REMOVE_INVENTORY", "key", "", "", NONE, true, "Inv remove cannot find item key!", true,
     true},
    {"REMOVE_INVENTORY", "", "", "", VASE, true, "Inv remove cannot find item vase!", true, true},
    {"SHOW_HINT", "", "", "", NONE, true, "Show hint need a valid item!", true, true},
    {"SHOW_HINT", "", "", "", VASE, false, "Show hint need a valid room!", true, true},
    {"SET_ANIMATION", "other.tga", "", "", NONE, true, "", true, true},
    {"SET_ACTIVE", "1", "", "", NONE, true, "Set Item Attribute needs a valid item to work!", true,
     true},
    {"SET_VISIBLE", "1", "", "", NONE, true, "Set Item Attribute needs a valid item to work!",
     true, true},
    {"KILL_ITEM", "", "", "", NONE, true, "Set Item Attribute needs a valid item to work!", true,
     true},
    {"ENABLE_HINTING", "1", "", "", NONE, true, "Set Item Attribute needs a valid item to work!",
     true, true},
    {"ENABLE_SPARKLING", "1", "", "", NONE, true,
     "Set Item Attribute needs a valid item to work!", true, true},
    {"ENABLE_GLOWING", "1", "", "", NONE, true, "Set Item Attribute needs a valid item to work!",
     true, true},
    {"RANDOM_ACTION", "A", "", "C", VASE, true,
     "Random action needs at least VAR1 and VAR2 to work!", true, true},
    {"RANDOM_ACTION", "A", "B", "", NONE, false,
     "Randoma action needs a valid item or room to work!", true, true},
    {"SET_TOOLTIP", "text", "", "", VASE, false, "Set tooltip needs a valid room!", true, true},
    {"SET_TOOLTIP", "", "2", "", VASE, true, "Set tooltip need at least Var1 set!", true, true},
    {"TRIGGER_SOUND", "", "", "", VASE, true, "Sound need at least Var1 set!", true, true},
    {"TRIGGER_SOUND", "", "sting", "", VASE, true, "Sound need at least Var1 set!", true, true},
    {"TRIGGER_SOUND", "wind", "LOOP", "", NONE, false,
     "You are using TRIGGER_SOUND to start a loop -- are you sure you know what you are doing?",
     true, true},
    {"CLEAR_MOUSE", "", "", "", NONE, false, "", true, true},
    {"ROOM_ACTION", "den", "", "1", NONE, false, "Room action need at Var1 and Var2 set!", true,
     true},
    {"ROOM_ACTION", "", "LAMP_ON", "", NONE, false, "Room action need at Var1 and Var2 set!",
     true, true},
    {"ROOM_ACTION", "cellar", "LAMP_ON", "", NONE, false,
     "Room action could not find any active room cellar !!!", true, true},
    {"GROW_ITEM", "3", "", "", NONE, true, "No valid item passed to Action_Scale 3", true, true},
    {"SHRINK_ITEM", "", "", "", NONE, false, "No valid item passed to Action_Scale ", true, true},
    {"CLEAR_TOOLTIP", "", "", "", VASE, false, "", true, true},
};
// clang-format on

const char* const kCommands[] = {
    "GO_ROOM",          "SHOW_ITEM",      "HIDE_ITEM",     "DELETE_ITEM",      "GLOW_ITEM",
    "DEMO_GLOW",        "HINT_ITEM",      "SET_KEYWORD",   "TEST_KEYWORD",     "COMMIT_KEYWORDS",
    "TEST_ITEM",        "TEST_INVENTORY", "ADD_INVENTORY", "REMOVE_INVENTORY", "SHOW_HINT",
    "SET_ANIMATION",    "SET_ACTIVE",     "SET_VISIBLE",   "KILL_ITEM",        "ENABLE_HINTING",
    "ENABLE_SPARKLING", "ENABLE_GLOWING", "RANDOM_ACTION", "SET_TOOLTIP",      "TRIGGER_SOUND",
    "CLEAR_MOUSE",      "ROOM_ACTION",    "GROW_ITEM",     "SHRINK_ITEM",      "CLEAR_TOOLTIP",
};

using Commands = CommandTest;

// All rows share one vase, inventory, room and sound recorder, and nothing but the log is reset
// between them. The checks after the loop therefore speak for the whole table: one row that
// changes something fails them, though they do not say which row it was.
TEST_F(Commands, EveryCommandLogsWhatItMissesAndChangesNothing) {
    std::set<std::string> covered;
    // Held by value, so a command that changes the vase cannot change the expected state along
    // with it.
    const hom::HOMObjectState vase_before = vase_->GetObjectState();
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.command) + "[" + c.v1 + "|" + c.v2 + "|" + c.v3 + "]");
        covered.insert(c.command);
        hom::HOMItem* item = c.item == VASE ? vase_ : c.item == RUG ? rug_ : nullptr;
        // Without this, a text shared by several rows, such as the one of the attribute setters,
        // would be counted again from the rows before and the count of 1 would fail.
        log_.Clear();
        auto action = Make(c.command, c.v1, c.v2, c.v3, item, c.room ? room_ : nullptr);
        // An unknown command name must end the test here, because the pointer is used on the next
        // line.
        ASSERT_NE(action, nullptr);
        action->Execute();
        if (*c.message) {
            // The text has to be there exactly once; a command that logs it twice fails as well as
            // one that stays silent. The whole log is printed on failure, which shows the text
            // that came instead.
            EXPECT_EQ(log_.Count(c.message), 1) << log_.All();
        } else {
            // A row without a message demands an empty log, so an unexpected warning from
            // SET_KEYWORD or CLEAR_MOUSE fails here.
            EXPECT_TRUE(log_.Lines().empty()) << log_.All();
        }
        // Read before Finish, so that both answers come from Execute alone.
        EXPECT_EQ(action->IsFinished(), c.finished);
        EXPECT_EQ(action->BlocksInput(), c.blocks);
        // Finish also runs for the glow and hint rows that lack their item or room, so it has to
        // cope with a missing target just as Execute does.
        action->Finish();
    }
    // Nothing happened to the objects, the inventory, the room or its messages.
    EXPECT_EQ(vase_->GetObjectState().visible, vase_before.visible);
    EXPECT_EQ(vase_->GetObjectState().active, vase_before.active);
    EXPECT_FALSE(vase_->GetForceGlow());
    // Covers the refused ADD_INVENTORY rows: not even an entry with quantity 0 may be left behind.
    EXPECT_TRUE(hom::GetInventory()->GetEntries().empty());
    EXPECT_TRUE(room_->messages.empty());
    EXPECT_TRUE(room_->GetNextRoom().empty());
    // The actions were given the room but executed directly by the test, so none may have been
    // added to the room's own running actions.
    EXPECT_EQ(room_->GetActionCount(), 0);
    // The recorder was not cleared in the loop, so this is the complete list of sounds from all
    // rows. The LOOP row logs its warning and still starts the loop; TRIGGER_SOUND without Var1
    // plays nothing, even with a kind given.
    EXPECT_EQ(sounds_.calls, (std::vector<std::string>{"loop:wind"}));  // the loop warned of
    // A command listed in kCommands but without a row fails here by name. A new command needs an
    // entry in both tables to be held to this.
    for (const char* command : kCommands) EXPECT_TRUE(covered.count(command)) << command;
}

// The loop is started from the room's list, so the room is recorded as its owner. Releasing the
// room takes that owner away, and as there was no other, the loop is stopped.
TEST_F(Commands, ATriggeredLoopBelongsToTheRoomAndStopsWhenItIsLeft) {
    room_->RunActions("TRIGGER_SOUND[surf|loop]", false);
    EXPECT_EQ(sounds_.Count("loop:surf"), 1);
    // Owners are compared by address, and the room must be the only one, entered once.
    EXPECT_EQ(hom::HOMEventManager::Get().GetLoopOwners("surf"), (std::vector<const void*>{room_}));
    hom::HOMRoomManager::Get().ReleaseRoom(room_);
    EXPECT_EQ(sounds_.Count("stop:surf"), 1);
    EXPECT_TRUE(hom::HOMEventManager::Get().GetLoopOwners("surf").empty());
    // The released room must not be used again, so the fixture's pointer gets a new one with the
    // den loaded. The cast relies on the room manager handing out MessageRoom objects in these
    // tests.
    room_ = static_cast<commandtest::MessageRoom*>(hom::HOMRoomManager::Get().AcquireRoom());
    ASSERT_TRUE(room_->Load("den"));
}

TEST_F(Commands, TheRegistryHoldsTheThirtyCommandsWhateverTheirCase) {
    hom::HOMActionRegistry& registry = hom::HOMActionRegistry::Get();
    for (const char* command : kCommands) {
        EXPECT_NE(registry.Find(command), nullptr) << command;
        std::string lower(command);
        // The cast to unsigned char is needed because std::tolower is undefined for negative char
        // values.
        for (char& ch : lower) ch = char(std::tolower(static_cast<unsigned char>(ch)));
        // Compares the pointers: "go_room" must lead to the very entry that "GO_ROOM" does, not to
        // a second one.
        EXPECT_EQ(registry.Find(lower), registry.Find(command)) << command;
    }
    // A name that is not registered gives null rather than some default command.
    EXPECT_EQ(registry.Find("PLAY_SOUND"), nullptr);
    EXPECT_EQ(registry.Find("SET_GLOW"), nullptr);
}

// The same texts from a room's own list: rows without ItemID have no item.
TEST_F(Commands, ARoomsListLogsTheSameTexts) {
    // Commands in a list are separated by spaces and their variables by bars inside the brackets;
    // a command without brackets has none set. The room runs the list, so there is a room but no
    // item, and one command's failure must not keep the next from running.
    room_->RunActions(
        "SHOW_HINT TRIGGER_SOUND SET_VISIBLE[1] GROW_ITEM[2] TEST_ITEM[vase] "
        "ROOM_ACTION[attic|LAMP_ON]",
        false);
    for (const char* text : {"Show hint need a valid item!", "Sound need at least Var1 set!",
                             "Set Item Attribute needs a valid item to work!",
                             "No valid item passed to Action_Scale 2",
                             "Item tests need at least Var1 and (Var2 or Var3) set!",
                             "Room action could not find any active room attic !!!"})
        EXPECT_EQ(log_.Count(text), 1) << text;
    // A step of no time is enough for the room to drop these actions, since they were already
    // finished after Execute.
    Step(0.0f);
    EXPECT_EQ(room_->GetActionCount(), 0);
}

}  // namespace
