// The data-table framework and the item tables: row reading with defaults, keys by hash, the
// first row of a name winning, and the files' array rules.
#include <gtest/gtest.h>

#include <string>

#include "core/hash.h"
#include "hom/data/hom_extra_data.h"
#include "hom/data/hom_item_data.h"
#include "support/log_capture.h"
#include "support/test_files.h"

namespace {

using vt_test::LogCapture;

// Each test writes small Lua files into a folder of its own and builds tables from them; log_
// collects what the reading reports.
class ItemTables : public ::testing::Test {
protected:
    // Returns the full path, so the call can stand directly in a table's constructor, which does
    // the reading.
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = dir_ / name;
        vt_test::WriteFile(path, text);
        return path;
    }
    vt_test::TempFolder dir_{"hom_items"};
    LogCapture log_{LogCapture::Form::MessageOnly};
};

TEST_F(ItemTables, ItemRowsTakeTheirDefaultsAndTypes) {
    hom::HOMItemTable items(Write("items.lua", R"(Items = {
        { Name = "lamp" },
        { Name = "key", IsVisible = 1, IsActive = true, IsGlowing = 0, ShowHint = "yes",
          MaxQuantity = 3.9, ReuseQuantity = 2, Difficulty = -1, Description = 7,
          OnPickup = "TAKE_KEY", HintID = "HINT_KEY" },
    })"));
    ASSERT_EQ(items.Count(), 2);
    // Names are found in any letter case: lamp as LAMP here, key as Key below.
    const hom::HOM_ITEM_DATA* lamp = items.Find("LAMP");
    ASSERT_NE(lamp, nullptr);
    EXPECT_FALSE(lamp->IsVisible);
    EXPECT_FALSE(lamp->IsActive);
    EXPECT_FALSE(lamp->IsGlowing || lamp->ShowHint || lamp->IsSparkling || lamp->IsInventory);
    // Both quantities default to 1 rather than 0, so a plain row describes an item held once and
    // spent by one use.
    EXPECT_EQ(lamp->MaxQuantity, 1);
    EXPECT_EQ(lamp->ReuseQuantity, 1);
    EXPECT_EQ(lamp->Difficulty, 0);
    EXPECT_TRUE(lamp->Groups.empty());

    const hom::HOM_ITEM_DATA* key = items.Find("Key");
    ASSERT_NE(key, nullptr);
    EXPECT_TRUE(key->IsVisible);     // a number other than 0
    EXPECT_TRUE(key->IsActive);      // a boolean
    EXPECT_FALSE(key->IsGlowing);    // the number 0
    EXPECT_FALSE(key->ShowHint);     // a string: the default
    EXPECT_EQ(key->MaxQuantity, 3);  // truncated
    EXPECT_EQ(key->ReuseQuantity, 2);
    EXPECT_EQ(key->Difficulty, -1);   // kept as read; the minigames clamp
    EXPECT_EQ(key->Description, "");  // a number where a string belongs
    EXPECT_EQ(key->OnPickup, "TAKE_KEY");
    EXPECT_EQ(key->HintID, "HINT_KEY");
    // Values of the wrong type fall back to their defaults without the file counting as one that
    // failed to load.
    EXPECT_EQ(log_.Count("Unable to load Script"), 0);
}

TEST_F(ItemTables, GroupsSplitAtSpaceCommaFullStopAndBar) {
    struct Case {
        const char* row;
        std::vector<std::string> groups;
    };
    // Group and MetaData feed one list, Group's pieces first. Runs of separators give no empty
    // names, so " , | . " yields none at all.
    const Case cases[] = {
        {R"(Group = "keys, tools|old", MetaData = "gold")", {"keys", "tools", "old", "gold"}},
        {R"(Group = "a.b  c")", {"a", "b", "c"}},
        {R"(MetaData = "shiny|small")", {"shiny", "small"}},
        {R"(Group = "", MetaData = "")", {}},
        {R"(Group = " , | . ")", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // Each case overwrites the same file; the table has read it whole when the constructor
        // returns.
        hom::HOMItemTable items(
            Write("items.lua", std::string("Items = { { Name = 'x', ") + c.row + " } }"));
        const hom::HOM_ITEM_DATA* x = items.Find("x");
        ASSERT_NE(x, nullptr);
        EXPECT_EQ(x->Groups, c.groups);
    }
    hom::HOMItemTable items(Write("items.lua", "Items = { { Name = 'x', Group = 'Keys' } }"));
    // Groups are compared without regard to letter case, like names.
    EXPECT_TRUE(items.Find("x")->HasGroup("KEYS"));
    EXPECT_FALSE(items.Find("x")->HasGroup("tools"));
}

TEST_F(ItemTables, FirstRowOfANameWinsAndRowsPastAHoleAreRead) {
    hom::HOMItemTable items(Write("items.lua", R"(Items = {
        { Name = "Lamp", Description = "first" },
        { Name = "LAMP", Description = "second" },
        { Description = "no name" },
        "not a row",
    }
    Items[7] = { Name = "beyond" }  -- past the hole at 5 and 6: read in its place
    Items.extra = { Name = "keyed" })"));
    // Only Lamp and beyond count: LAMP repeats the first row, one row has no name, one is a
    // string, and the row under the key "extra" is not part of the numbered array.
    EXPECT_EQ(items.Count(), 2);
    ASSERT_NE(items.Find("lamp"), nullptr);
    EXPECT_EQ(items.Find("lamp")->Description, "first");
    EXPECT_NE(items.Find("beyond"), nullptr);
    EXPECT_EQ(items.Find("keyed"), nullptr);
    EXPECT_EQ(log_.Count("shares its key"), 0);  // one name in two cases is one name

    // Rows 1, 2 and 4: every one is read.
    hom::HOMItemTable holes(
        Write("holes.lua", "Items = { [1] = {Name='a'}, [2] = {Name='b'}, [4] = {Name='d'} }"));
    EXPECT_NE(holes.Find("a"), nullptr);
    EXPECT_NE(holes.Find("b"), nullptr);
    EXPECT_NE(holes.Find("d"), nullptr);
}

TEST_F(ItemTables, DifferentNamesWithOneHashAreToldAndTheSecondFindsNothing) {
    // The rest of the test rests on these two names having one hash, so it stops here if they no
    // longer do.
    ASSERT_EQ(util::HashString("modh", true), util::HashString("aaa0a", true));
    hom::HOMItemTable items(Write("items.lua", R"(Items = {
        { Name = "modh", Description = "first" },
        { Name = "aaa0a", Description = "second" },
        { Name = "AAA0A", Description = "third" },
    })"));
    EXPECT_EQ(items.Count(), 1);
    EXPECT_EQ(items.Find("modh")->Description, "first");
    // The lookup compares the name as well as the hash. By hash alone, aaa0a would return the row
    // of modh.
    EXPECT_EQ(items.Find("aaa0a"), nullptr);
    // Rows are counted from 1 in the message, as Lua does, and both names are given so the clash
    // can be found in the file.
    EXPECT_EQ(log_.Count("items.lua: row 2: Name aaa0a shares its key with modh (row 1); the "
                         "first counts"),
              1)
        << log_.All();
    EXPECT_EQ(log_.Count("shares its key"), 2);  // row 3 too, in another letter case

    // A list table drops the colliding rows instead of adding them to the other name's list.
    hom::HOMKeywords keywords(Write("keywords.lua", R"(Keywords = {
        { Name = "modh", Level = 2 }, { Name = "aaa0a", Level = 5 } })"));
    // The level is still 2, so the second row neither replaced nor changed the first.
    EXPECT_EQ(keywords.Find("modh")->Level, 2);
    EXPECT_EQ(keywords.Find("aaa0a"), nullptr);
}

TEST_F(ItemTables, MissingOrBrokenFilesLeaveTheTableEmpty) {
    hom::HOMGroupTable missing(dir_ / "nothing.lua");
    EXPECT_EQ(missing.Count(), 0);
    EXPECT_EQ(missing.Find("keys"), nullptr);
    // Told once, although the empty table was also counted and searched: a lookup does not try the
    // file again.
    EXPECT_EQ(log_.Count("Unable to load Script from"), 1);

    // The braces are never closed, so the script does not run and Groups is never set.
    hom::HOMGroupTable broken(Write("broken.lua", "Groups = { { Name = 'keys' "));
    EXPECT_EQ(broken.Count(), 0);
    // This script runs, but its global is a number, which is read as no rows.
    hom::HOMGroupTable not_table(Write("number.lua", "Groups = 5"));
    EXPECT_EQ(not_table.Count(), 0);
    EXPECT_FALSE(not_table.HasState());  // the state is closed after reading
}

TEST_F(ItemTables, GroupRecords) {
    hom::HOMGroupTable groups(Write("groups.lua", R"(Groups = {
        { Name = "shells", Description = "GRP_SHELLS", Singular = "one shell",
          Plural = "shells", Zero = "no shells" }, { Description = "nameless" } })"));
    // The second row has a description but no name to be found by, so it is dropped.
    ASSERT_EQ(groups.Count(), 1);
    const hom::HOM_GROUP_DATA* g = groups.Find("SHELLS");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->Singular, "one shell");
    EXPECT_EQ(g->Zero, "no shells");
}

TEST_F(ItemTables, CombinationsAreFoundInEitherOrder) {
    hom::HOMCombinationTable combos(Write("combos.lua", R"(Combinations = {
        { ItemA = "key", ItemB = "door", Result = "open_door", DeleteA = 1, Action = "OPEN" },
        { ItemA = "door", ItemB = "key", Result = "reversed" },
        { ItemA = "KEY", ItemB = "DOOR", Result = "duplicate" },
        { ItemA = "rope", ItemB = "" },
        { ItemA = "oil", ItemB = "lamp", Result = "lit_lamp" },
    })"));
    // The key is ItemA, an underscore and ItemB, in any letter case. Kept are key_door, door_key
    // and oil_lamp; KEY_DOOR repeats the first and the row with an empty ItemB is dropped.
    EXPECT_EQ(combos.Count(), 3);
    ASSERT_NE(combos.FindPair("key", "door"), nullptr);
    // The first row of a pair wins, so the result is not "duplicate".
    EXPECT_EQ(combos.FindPair("key", "door")->Result, "open_door");
    EXPECT_TRUE(combos.FindPair("key", "door")->DeleteA);
    EXPECT_FALSE(combos.FindPair("key", "door")->DeleteB);
    EXPECT_EQ(combos.FindPair("door", "key")->Result, "reversed");  // its own row first
    // There is no row lamp_oil, so FindPair turns the two names round and finds oil_lamp.
    ASSERT_NE(combos.FindPair("LAMP", "oil"), nullptr);
    EXPECT_EQ(combos.FindPair("lamp", "oil")->Result, "lit_lamp");
    // Find takes the key as it stands; only FindPair tries the other order.
    EXPECT_EQ(combos.Find("lamp_oil"), nullptr);
    EXPECT_NE(combos.Find("oil_lamp"), nullptr);
    EXPECT_EQ(combos.FindPair("rope", ""), nullptr);
}

TEST_F(ItemTables, KeywordAndCritterRows) {
    hom::HOMKeywords keywords(Write("keywords.lua", R"(Keywords = {
        { Name = "lamp_lit", Level = 2, Global = 1 }, { Name = "door_open" }, { Level = 3 } })"));
    EXPECT_EQ(keywords.Count(), 2);
    EXPECT_EQ(keywords.Find("LAMP_LIT")->Level, 2);
    EXPECT_TRUE(keywords.Find("lamp_lit")->Global);
    // A missing Level reads as -1, which keeps it apart from a level 0 written in the file.
    EXPECT_EQ(keywords.Find("door_open")->Level, -1);
    EXPECT_FALSE(keywords.Find("door_open")->Global);

    hom::HOMCritterTable critters(Write("critter.lua", R"(Critter = {
        { Name = "gull", IsBiped = true, MoveIdle = 1, IdleAnim = "gull_idle" },
        { Name = "crab", MoveTime = 2.5, AlignPath = true, StartPoint = 3 },
        { Name = "GULL", MoveTime = 9 } })"));
    // GULL is the same name as gull, so its row is dropped.
    EXPECT_EQ(critters.Count(), 2);
    const hom::HOM_CRITTER_DATA* gull = critters.Find("gull");
    EXPECT_TRUE(gull->IsBiped && gull->MoveIdle);
    EXPECT_FALSE(gull->AlignPath);
    // This is the default of 1; a value of 9 would mean the repeated row had overwritten the
    // first.
    EXPECT_FLOAT_EQ(gull->MoveTime, 1.0f);
    // A missing StartPoint is -1, so 0 remains usable as a real point.
    EXPECT_EQ(gull->StartPoint, -1);
    EXPECT_EQ(gull->IdleAnim, "gull_idle");
    EXPECT_FLOAT_EQ(critters.Find("crab")->MoveTime, 2.5f);
    EXPECT_EQ(critters.Find("crab")->StartPoint, 3);
}

}  // namespace
