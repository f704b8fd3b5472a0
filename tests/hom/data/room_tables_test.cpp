// The room, action, hint, ambient-sound and minigame tables.
#include <gtest/gtest.h>

#include <string>

#include "hom/data/hom_room_data.h"
#include "support/log_capture.h"
#include "support/test_files.h"

namespace {

// Each test writes a small Lua table to a temporary folder, builds one table object from its path
// and reads the records back through Count and Find. The rows mix good ones with nameless,
// repeated or incomplete ones, so Count shows how many were kept and Find shows which. The last
// test stands outside the fixture, because it captures the log itself and compares whole messages.
class RoomTables : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = dir_ / name;
        vt_test::WriteFile(path, text);
        return path;
    }
    vt_test::TempFolder dir_{"hom_rooms"};
    vt_test::QuietLog quiet_;
};

TEST_F(RoomTables, ActionRowsOfOneNameFormOneListInFileOrder) {
    hom::HOMActionTable actions(Write("actions.lua", R"(Actions = {
        { Name = "open_door", Action = "PLAY_SOUND", Var1 = "creak" },
        { Name = "close_door", Action = "HIDE_ITEM", ItemID = "door_open" },
        { Name = "OPEN_DOOR", Action = "SHOW_ITEM", ItemID = "door_open", Var2 = "x", Var3 = "y" },
        { Action = "NAMELESS" },
    })"));
    // Four rows make two groups: rows 1 and 3 differ only in letter case and share a group, and
    // the row without a Name belongs to none.
    EXPECT_EQ(actions.Count(), 2);
    const hom::HOM_ACTION_GROUP* open = actions.Find("open_door");
    ASSERT_NE(open, nullptr);
    // The group keeps the spelling of its first row, not the capitals of the later one.
    EXPECT_EQ(open->Name, "open_door");
    ASSERT_EQ(open->Actions.size(), 2u);
    EXPECT_EQ(open->Actions[0]->Action, "PLAY_SOUND");
    EXPECT_EQ(open->Actions[0]->Var1, "creak");
    EXPECT_EQ(open->Actions[0]->ItemID, "");
    EXPECT_EQ(open->Actions[1]->Action, "SHOW_ITEM");
    EXPECT_EQ(open->Actions[1]->Var3, "y");
    ASSERT_NE(actions.Find("close_door"), nullptr);
    EXPECT_EQ(actions.Find("close_door")->Actions.size(), 1u);
}

TEST_F(RoomTables, RoomRows) {
    hom::HOMRoomTable rooms(Write("room.lua", R"(Room = {
        { Name = "kitchen", File = "rooms/kitchen.lua", OnEnter = "ENTER", Ambient = "sea",
          UnmanagedAssets = 1, Music = "m", Footstep = "wood" },
        { Name = "cellar", File = "rooms/cellar.lua" },
        { Name = "Kitchen", File = "other.lua" },
        { File = "nameless.lua" },
    })"));
    // "Kitchen" repeats the key of the first row and is dropped, so the File checked below is
    // still the first row's.
    EXPECT_EQ(rooms.Count(), 2);
    const hom::HOM_ROOM_DATA* kitchen = rooms.Find("KITCHEN");
    ASSERT_NE(kitchen, nullptr);
    EXPECT_EQ(kitchen->File, "rooms/kitchen.lua");
    // The flag is written as the number 1 and reads as true; the cellar row leaves it out and gets
    // false.
    EXPECT_TRUE(kitchen->UnmanagedAssets);
    EXPECT_EQ(kitchen->Footstep, "wood");
    EXPECT_FALSE(rooms.Find("cellar")->UnmanagedAssets);
    EXPECT_EQ(rooms.Find("cellar")->OnEnter, "");
}

TEST_F(RoomTables, HintPairsStopAtTheFirstEmptyKeyword) {
    struct Case {
        const char* row;
        int pairs;
        const char* third_text;
    };
    // A pair counts by its keyword alone, so Keyword3 without Desc3 still makes 3. A gap ends the
    // reading: with Keyword2 missing the count stays at 1 and Desc3 is not stored.
    const Case cases[] = {
        {"Keyword1='a', Desc1='A', Keyword2='b', Desc2='B', Keyword3='c'", 3, ""},
        {"Keyword2='b', Desc2='B'", 0, ""},
        {"Keyword1='a', Keyword3='c', Desc3='C'", 1, ""},
        {"Keyword1='a', Keyword2='b', Keyword3='c', Desc3='C'", 3, "C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        hom::HOMHintTable hints(Write(
            "hints.lua", std::string("Hints = { { Name='h', DefaultDesc='D', ") + c.row + " } }"));
        const hom::HOM_HINT_DATA* h = hints.Find("H");
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->DefaultDesc, "D");
        EXPECT_EQ(h->PairC, c.pairs);
        // The third slot is looked at even when fewer pairs were read, so it has to exist and be
        // empty then.
        EXPECT_EQ(h->Descs[2], c.third_text);
    }
}

TEST_F(RoomTables, AmbientRowsKeepTheirSoundsInKeyOrderAndNeedOne) {
    hom::HOMAmbientSFXTable ambient(Write("ambient.lua", R"(AmbientSFX = {
        { Name = "sea", SFX_5 = "gull", SFX_2 = "wave", SFX_12 = "ignored" },
        { Name = "quiet" },
        { Name = "wind", Interval = 4.5, SFX_1 = "gust", SFX_11 = "howl" },
        { SFX_1 = "nameless" },
    })"));
    // "quiet" has no sound and the last row no name, which leaves "sea" and "wind".
    EXPECT_EQ(ambient.Count(), 2);
    const hom::HOM_AMBIENTSFX_DATA* sea = ambient.Find("sea");
    ASSERT_NE(sea, nullptr);
    EXPECT_FLOAT_EQ(sea->Interval, 10.0f);
    // The number in the key sets the order, not the place in the row: SFX_2 comes before SFX_5.
    // SFX_11 is still read for "wind", while SFX_12 is passed over.
    EXPECT_EQ(sea->Sounds, (std::vector<std::string>{"wave", "gull"}));
    EXPECT_EQ(ambient.Find("quiet"), nullptr);
    EXPECT_FLOAT_EQ(ambient.Find("wind")->Interval, 4.5f);
    EXPECT_EQ(ambient.Find("wind")->Sounds, (std::vector<std::string>{"gust", "howl"}));
}

TEST_F(RoomTables, MinigameRowsNeedNameAndTypeAndTheGameRowsDoNotDisturbThem) {
    hom::HOMMinigameTable games(Write("minigames.lua", R"(Minigames = {
        { Data = "HO_1", Location = "harbour", Slot = 1, Mode = "HO" },
        { Name = "shelf", Type = "swap", Room = "kitchen", ItemC = 4, Param2 = "multigroup",
          Value2 = 1, Param1 = "", Value1 = 7, RewardItem = "key", OnComplete = "DONE" },
        { Name = "untyped", Room = "kitchen" },
        { Data = "HO_2", Name = "", Type = "HO" },
        { Name = "SHELF", Type = "other" },
    })"));
    // Of five rows only "shelf" stays: the first has neither Name nor Type, "untyped" has no Type,
    // the HO_2 row has an empty Name, and "SHELF" repeats a key.
    ASSERT_EQ(games.Count(), 1);
    const hom::HOM_MINIGAME_DATA* shelf = games.Find("Shelf");
    ASSERT_NE(shelf, nullptr);
    EXPECT_EQ(shelf->Type, "swap");
    EXPECT_EQ(shelf->ItemC, 4);
    EXPECT_EQ(shelf->Rounds, 1);
    EXPECT_FLOAT_EQ(shelf->WinDelay, -1.0f);
    EXPECT_FLOAT_EQ(shelf->Values[2], 0.0f);
    // A parameter's name is matched without regard to case and answers with the value of the same
    // number, here Param2 with Value2 = 1. A name the row lacks gives -1.
    EXPECT_FLOAT_EQ(shelf->GetParam("Multigroup"), 1.0f);
    EXPECT_FLOAT_EQ(shelf->GetParam("AlwaysReset"), -1.0f);
    // Value1 = 7 sits beside the empty Param1, so a match on empty names would give 7 here.
    EXPECT_FLOAT_EQ(shelf->GetParam(""), -1.0f);  // empty parameter names never answer
    EXPECT_EQ(shelf->RewardItem, "key");
    EXPECT_EQ(shelf->OnComplete, "DONE");
    EXPECT_EQ(games.Find("untyped"), nullptr);
}

}  // namespace

namespace {

TEST(RoomTableMistakes, RowsThatAreNotTablesAndAbsurdCountsGetOneLineEach) {
    vt_test::TempFolder dir("hom_mistakes");
    vt_test::WriteFile(dir / "games.lua", R"(Minigames = {
        { Name = "ok", Type = "pairs", ItemC = 6, Rounds = 2 },
        "pairs",
        { Name = "greedy", Type = "pairs", ItemC = 2147483647, Rounds = 3 },
        { Name = "backwards", Type = "pairs", ItemC = -4, Rounds = 0 },
        17,
    })");
    // The capture has to be in place before the table is built, since reading the file is what
    // writes the messages.
    vt_test::LogCapture log(vt_test::LogCapture::Form::MessageOnly);
    hom::HOMMinigameTable games(dir / "games.lua");
    // A count out of range does not cost the row its place: only the number is replaced, by 0 for
    // ItemC and 1 for Rounds.
    ASSERT_EQ(games.Count(), 3);
    EXPECT_EQ(games.Find("ok")->ItemC, 6);
    EXPECT_EQ(games.Find("ok")->Rounds, 2);
    EXPECT_EQ(games.Find("greedy")->ItemC, 0);
    EXPECT_EQ(games.Find("greedy")->Rounds, 3);
    EXPECT_EQ(games.Find("backwards")->ItemC, 0);
    EXPECT_EQ(games.Find("backwards")->Rounds, 1);
    const std::string file = dir / "games.lua";
    // Row numbers start at 1 and include the rows that are skipped, so the string is row 2 and the
    // number 17 is row 5.
    for (const std::string& line : {file + ": row 2 of Minigames is not a table; skipped",
                                    file + ": row 5 of Minigames is not a table; skipped",
                                    file + ": ItemC 2147483647 of greedy is not in 0..2048; 0 used",
                                    file + ": ItemC -4 of backwards is not in 0..2048; 0 used",
                                    file + ": Rounds 0 of backwards is not in 1..2048; 1 used"})
        EXPECT_EQ(log.Count(line), 1) << line << "\n" << log.All();
    // The five lines above are the whole of both kinds of message; a sixth would mean a row was
    // told twice or a good one was blamed.
    EXPECT_EQ(log.Count("; skipped") + log.Count(" used"), 5) << log.All();
}

}  // namespace
