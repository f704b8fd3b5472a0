// Action lists that would never end: a list running itself (directly, through other lists, on
// an item or through another room) is refused with a line naming the lists, lists running each
// other too deep are cut, a list queuing itself every frame is told once, and GO_ROOM into the
// room from its own entry list is not followed. The room goes on after each.
#include <gtest/gtest.h>

#include <string>

#include "hom/actions/command_fixture.h"

namespace {

using commandtest::CommandTest;

class ActionCycles : public CommandTest {
protected:
    // infos/actions.lua with these rows and the fixture's LAMP_ON.
    void Actions(const std::string& rows) {
        PutText("infos/actions.lua",
                "Actions = {\n" + rows +
                    "\n   { Name = \"LAMP_ON\", Action = \"SET_TOOLTIP\", Var1 = \"lamp on\", "
                    "Var3 = \"1\" },\n}");
        hom::GetActionTable().Reload();
    }
    // The room still runs lists: LAMP_ON shows its message.
    void ExpectRoomGoesOn() {
        room_->messages.clear();
        room_->RunActions("LAMP_ON", false);
        EXPECT_EQ(room_->messages, std::vector<std::string>{"lamp on|4|1"});
        EXPECT_EQ(hom::HOMListRun::Depth(), 0u);
    }
};

TEST_F(ActionCycles, AListRunningItselfIsRefusedNamingTheLists) {
    struct Case {
        const char* name;
        const char* rows;
        bool on_item;
        const char* line;
    };
    const Case cases[] = {
        {"TEST_ITEM naming its own list",
         R"({ Name = "LOOP", Action = "TEST_ITEM", Var1 = "vase", Var2 = "LOOP" },)", false,
         "Action list LOOP runs itself (LOOP -> LOOP); not run again"},
        {"RANDOM_ACTION through a second list",
         R"({ Name = "A", Action = "RANDOM_ACTION", Var1 = "B", Var2 = "B" },
   { Name = "B", Action = "TEST_ITEM", Var1 = "nothing", Var3 = "A" },)",
         false, "Action list A runs itself (A -> B -> A); not run again"},
        {"through ROOM_ACTION",
         R"({ Name = "HOP", Action = "ROOM_ACTION", Var1 = "den", Var2 = "HOP" },)", false,
         "Action list HOP runs itself (HOP -> HOP); not run again"},
        {"on an item", R"({ Name = "LOOP", Action = "TEST_ITEM", Var1 = "vase", Var2 = "LOOP" },)",
         true, "Action list LOOP runs itself (LOOP -> LOOP); not run again"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Actions(c.rows);
        log_.Clear();
        const std::string first = std::string(c.rows).substr(std::string(c.rows).find('"') + 1);
        const std::string list = first.substr(0, first.find('"'));
        if (c.on_item)
            vase_->RunActions(list);
        else
            room_->RunActions(list, false);
        EXPECT_EQ(vt_test::LogCapture::Count(c.line), 1) << vt_test::LogCapture::All();
        ExpectRoomGoesOn();
    }
}

TEST_F(ActionCycles, TheSameListOnAnotherObjectRunsAndDeepChainsAreCut) {
    // PASS on the vase runs PASS on the lamp (the same name on another object: it runs), which
    // would run PASS on the lamp again (refused); both runs show their message.
    Actions(
        R"({ Name = "PASS", Action = "TEST_ITEM", ItemID = "lamp", Var1 = "vase", Var2 = "PASS" },
   { Name = "PASS", Action = "SET_TOOLTIP", Var1 = "pass", Var3 = "1" },)");
    room_->messages.clear();
    vase_->RunActions("PASS");
    EXPECT_EQ(room_->messages, (std::vector<std::string>{"pass|4|1", "pass|4|1"}));
    EXPECT_EQ(vt_test::LogCapture::Count("Action list PASS runs itself (PASS -> PASS)"), 1);

    // Forty lists, each running the next: the 33rd is not run, and nothing past it.
    std::string rows;
    for (int i = 0; i < 40; ++i)
        rows += "{ Name = \"L" + std::to_string(i) +
                "\", Action = \"TEST_ITEM\", Var1 = \"vase\", "
                "Var2 = \"" +
                (i == 39 ? std::string("LAMP_ON") : "L" + std::to_string(i + 1)) + "\" },\n";
    Actions(rows);
    log_.Clear();
    room_->messages.clear();
    room_->RunActions("L0", false);
    EXPECT_TRUE(vt_test::LogCapture::Has(
        "Action lists run each other more than 32 deep (L0 -> ... -> L32); L32 not run"))
        << vt_test::LogCapture::All();
    EXPECT_TRUE(room_->messages.empty());
    ExpectRoomGoesOn();
}

TEST_F(ActionCycles, AListQueuingItselfEveryFrameIsToldOnce) {
    Actions(R"({ Name = "AGAIN", Action = "ROOM_ACTION", Var1 = "den", Var2 = "AGAIN", Var3 = "1" },
   { Name = "ONCE", Action = "ROOM_ACTION", Var1 = "den", Var2 = "LAMP_ON", Var3 = "1" },)");
    // A list queuing another once is no loop.
    room_->RunActions("ONCE", true);
    Step(0.02f, 100);
    EXPECT_FALSE(vt_test::LogCapture::Has("queues itself"));

    room_->RunActions("AGAIN", true);
    Step(0.02f, 200);
    EXPECT_EQ(vt_test::LogCapture::Count("Room den: action list AGAIN queues itself every frame"),
              1)
        << vt_test::LogCapture::All();
    EXPECT_EQ(room_->GetPendingActions(), "AGAIN");
}

TEST_F(ActionCycles, GoRoomIntoTheRoomFromItsOwnEntryListIsNotFollowed) {
    PutText("infos/room.lua", R"(Room = {
   { Name = "den", File = "den/den.lua" },
   { Name = "loop", File = "den/den.lua", OnEnter = "GO_ROOM[loop]" },
   { Name = "hall", File = "den/den.lua", OnEnter = "GO_ROOM[den]" },
})");
    // The den's room holds its row of the table read again: it goes first.
    hom::HOMRoomManager::Get().ReleaseRoom(room_);
    room_ = nullptr;
    ReadTables();
    hom::HOMRoom* loop = LoadRoom("loop");
    hom::HOMRoom* hall = LoadRoom("hall");
    ASSERT_TRUE(loop && hall);
    loop->Update(0.02f);
    hall->Update(0.02f);
    EXPECT_EQ(loop->GetNextRoom(), "");
    EXPECT_EQ(
        vt_test::LogCapture::Count(
            "Room loop: its entry list goes to the room itself (GO_ROOM[loop]); not followed"),
        1);
    EXPECT_EQ(hall->GetNextRoom(), "den");
    // Outside the entry list the room may go to itself (to start it over).
    loop->RunActions("GO_ROOM[loop]", false);
    EXPECT_EQ(loop->GetNextRoom(), "loop");
}

}  // namespace
