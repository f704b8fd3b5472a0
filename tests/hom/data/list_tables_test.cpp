// Item lists, effects, recipes, sounds and journal entries, and the numbered names.
#include <gtest/gtest.h>

#include <string>

#include "core/data_limits.h"
#include "core/hash.h"
#include "hom/data/hom_item_data.h"
#include "hom/data/hom_list_data.h"
#include "hom/data/hom_sound_data.h"
#include "support/log_capture.h"
#include "support/test_files.h"

namespace {

using vt_test::LogCapture;

// Writes Lua files into its own folder and reads them back as tables in which one row may make
// several records, or several rows one record.
class ListTables : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = dir_ / name;
        vt_test::WriteFile(path, text);
        return path;
    }
    vt_test::TempFolder dir_{"hom_lists"};
    LogCapture log_{LogCapture::Form::MessageOnly};
};

TEST(NumberedNames, Forms) {
    // A number of -1 is left out, while 0 is a real number and is written as 000. Numbers are
    // padded to three digits and never shortened, so 1234 stays whole. The second number brings
    // its underscore even without the first: key_012.
    struct Case {
        int first, second;
        const char* name;
    } const cases[] = {{7, -1, "key007"},     {7, 2, "key007_002"}, {-1, 12, "key_012"},
                       {1234, -1, "key1234"}, {-1, -1, "key"},      {0, 0, "key000_000"}};
    for (const Case& c : cases) EXPECT_EQ(hom::MakeNumberedName("key", c.first, c.second), c.name);
    // The base name alone has 400 letters here, so the result has to be cut to stay within 255
    // characters.
    EXPECT_LE(hom::MakeNumberedName(std::string(400, 'a'), 1, 1).size(), 255u);
}

TEST_F(ListTables, ItemListRowsExpandTheirRanges) {
    hom::HOMItemListTable lists(Write("itemlist.lua", R"(ItemList = {
        { Name = "L", Item = "coin", FromIdx = 1, ToIdx = 3, CustomData = "c", GroupC = 2 },
        { Name = "M", Item = "coin", FromIdx = 0, ToIdx = 0 },
        { Name = "l", Item = "shell", FromIdx = 2, ToIdx = 1 },
        { Name = "N", Item = "" },
        { Item = "orphan" },
    })"));
    // L and l are one list. The row N has no item and the last row no list name, so neither makes
    // a list.
    EXPECT_EQ(lists.Count(), 2);
    const hom::HOM_ITEMLIST_DATA* l = lists.Find("L");
    ASSERT_NE(l, nullptr);
    // The first row gives three entries, 1 to 3. In the third row FromIdx 2 is above ToIdx 1, so
    // there is no range and shell is added once without a number.
    ASSERT_EQ(l->Entries.size(), 4u);
    const char* items[] = {"coin001", "coin002", "coin003", "shell"};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(l->Entries[i].Item, items[i]);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(l->Entries[i].CustomData, "c");
        EXPECT_EQ(l->Entries[i].GroupC, 2);
        EXPECT_EQ(l->Entries[i].InitialVariation, -1);
    }
    // A range from 0 to 0 is still a range of one, so the name gets its number: coin000 and not
    // coin.
    ASSERT_EQ(lists.Find("M")->Entries.size(), 1u);
    EXPECT_EQ(lists.Find("M")->Entries[0].Item, "coin000");
}

TEST_F(ListTables, AHugeRangeIsCutAndLogged) {
    // The upper end is the largest int. A loop that counted up to and including it would overflow,
    // so the length has to be cut before counting.
    hom::HOMItemListTable lists(Write("itemlist.lua", R"(ItemList = {
        { Name = "L", Item = "coin", FromIdx = 0, ToIdx = 2147483647 } })"));
    EXPECT_EQ(lists.Find("L")->Entries.size(), size_t(hom::kMaxNumberedCopies));
    EXPECT_EQ(log_.Count("Numbered rows of coin in"), 1);
    // Variations are bounded too, alone and times a range: a bad row cannot hang a match.
    hom::HOMItemListTable varied(Write("varied.lua", R"(ItemList = {
        { Name = "V", Item = "coin", VariationC = 2147483647 },
        { Name = "R", Item = "bead", FromIdx = 0, ToIdx = 99, VariationC = 1000 } })"));
    // The single coin has its variations cut to the bound, and the last allowed one must still
    // match.
    const hom::HOMItemListEntry& coin = varied.Find("V")->Entries.at(0);
    EXPECT_EQ(coin.VariationC, int(hom::kMaxNumberedCopies));
    EXPECT_TRUE(coin.Matches("coin_1000"));
    EXPECT_FALSE(coin.Matches("coin_nothing"));
    EXPECT_EQ(log_.Count("Variations of coin in"), 1);
    // 100 indices of 1,000 variations each would be 100,000 names to compare, so the range is cut
    // down to a single entry.
    EXPECT_EQ(varied.Find("R")->Entries.size(), 1u);
    hom::HOMItemListEntry unbounded;  // made in code past the table's check
    unbounded.Item = "coin";
    unbounded.VariationC = 2147483647;
    // The table never saw this entry, so Matches has to keep to a bound itself. Without one, a
    // name that fits nothing would be compared two thousand million times.
    EXPECT_FALSE(unbounded.Matches("coin_x"));
    // Indices times variations is about 4 * 10^18 here, far beyond an int, so the product cannot
    // be formed in one before the check.
    hom::HOMSoundTable sounds(Write("sounds.lua", R"(Sounds = {
        { Name = "step", FromIdx = 0, ToIdx = 2000000000, Variation = 2000000000 } })"));
    EXPECT_LE(sounds.Count(), int(hom::kMaxNumberedCopies));
}

// 100,000 rows of a thousand numbered copies each would make a hundred million entries: a
// table's ranges make at most limits::kNumberedCopies in all, the first cut told once, and the
// rows past it make none.
TEST_F(ListTables, TheNumberedCopiesOfATableAreBoundedInAll) {
    const std::string rows = std::to_string(100000);
    // The lists are L0 to L9, and row i goes to list i % 10, so the bound has to hold for the
    // table and not for each list.
    hom::HOMItemListTable lists(
        Write("many_lists.lua", "ItemList = {} for i = 1, " + rows +
                                    " do ItemList[i] = { Name = 'L' .. i % 10, Item = 'coin', "
                                    "FromIdx = 0, ToIdx = 999 } end\n"));
    size_t entries = 0;
    for (int l = 0; l < 10; ++l) entries += lists.Find("L" + std::to_string(l))->Entries.size();
    EXPECT_EQ(entries, size_t(limits::kNumberedCopies));
    // 65 whole rows make 65,000 entries, which leaves 536 for row 66: coin000 to coin535. As 66 %
    // 10 is 6, they end the list L6.
    EXPECT_EQ(lists.Find("L6")->Entries.back().Item, "coin535");  // row 66: 65,536 - 65,000
    EXPECT_EQ(log_.Count("many_lists.lua: its numbered rows make more than 65536 records in all; "
                         "the ranges from coin on are cut"),
              1)
        << LogCapture::All();
    // Sounds of 10 indices x 100 variations a row: whole rows while they fit.
    hom::HOMSoundTable sounds(
        Write("many_sounds.lua", "Sounds = {} for i = 1, " + rows +
                                     " do Sounds[i] = { Name = 's' .. i, FromIdx = 0, ToIdx = 9, "
                                     "Variation = 100 } end\n"));
    EXPECT_LE(sounds.Count(), int(limits::kNumberedCopies));
    // A row makes 10 * 100 = 1,000 sounds, so 65 rows fit and the 66th would pass 65,536. The
    // lower limit of 64,536 leaves room for up to 464 names lost to equal hashes.
    EXPECT_GE(sounds.Count(), int(limits::kNumberedCopies) - 1000);  // names of one hash are one
    EXPECT_EQ(log_.Count("many_sounds.lua: its numbered rows make more than"), 1);
}

TEST_F(ListTables, ItemListEntriesMatch) {
    hom::HOMItemTable items(Write("items.lua", R"(Items = {
        { Name = "brass_key", Group = "keys" }, { Name = "spoon" } })"));
    // One entry of each form: a plain name, a name with two variations, and a group.
    hom::HOMItemListEntry plain;
    plain.Item = "Spoon";
    hom::HOMItemListEntry varied;
    varied.Item = "coin";
    varied.VariationC = 2;
    hom::HOMItemListEntry group;
    group.Item = "KEYS";
    group.IsGroup = true;
    // A varied entry matches coin_001 and coin_002 but not the bare coin. A group entry matches
    // the items that list the group in the item table, so a name without a row there fails, and so
    // does the group's own name.
    struct Case {
        const hom::HOMItemListEntry* entry;
        const char* name;
        bool match;
    } const cases[] = {
        {&plain, "spoon", true},  {&plain, "SPOON", true},       {&plain, "spoon2", false},
        {&plain, "", false},      {&varied, "coin_001", true},   {&varied, "COIN_002", true},
        {&varied, "coin", false}, {&varied, "coin_003", false},  {&group, "brass_key", true},
        {&group, "spoon", false}, {&group, "silver_key", false}, {&group, "keys", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entry->Item) + " / " + c.name);
        // Only the group entry needs the item table, to look up the groups of the name.
        EXPECT_EQ(c.entry->Matches(c.name, &items), c.match);
    }
}

TEST_F(ListTables, EffectRows) {
    hom::HOMEffectTable effects(Write("effects.lua", R"(Effects = {
        { Name = "sparkle", Type = "part", File = "effects/sparkle.p2d",
          Items = "lamp, key;;coin/ring", OffsetX = 12, Duration = 2 },
        { Name = "untyped", File = "x.p2d" },
        { Name = "hint", Type = "hint" },
    })"));
    // An effect needs a type, so the row "untyped" is dropped. A file is not required: "hint" has
    // none and stays.
    EXPECT_EQ(effects.Count(), 2);
    const hom::HOM_EFFECT_DATA* s = effects.Find("SPARKLE");
    ASSERT_NE(s, nullptr);
    // Comma, blank, semicolon and slash all separate, and the doubled ones leave no empty name.
    EXPECT_EQ(s->Items, (std::vector<std::string>{"lamp", "key", "coin", "ring"}));
    EXPECT_FLOAT_EQ(s->OffsetX, 12.0f);
    EXPECT_FLOAT_EQ(s->OffsetY, 0.0f);
    EXPECT_FLOAT_EQ(s->Duration, 2.0f);
    // A missing duration reads as -1 and not as 0.
    EXPECT_FLOAT_EQ(effects.Find("hint")->Duration, -1.0f);
    EXPECT_TRUE(effects.Find("hint")->Items.empty());
}

TEST_F(ListTables, RecipesReadIngredientsUpToTheFirstEmptyOne) {
    hom::HOMRecipeTable recipes(Write("recipe.lua", R"(Recipe = {
        { Name = "soup", Item1 = "fish", Item2 = "Onion", Item4 = "salt", Result = "pot" },
        { Name = "SOUP", Item1 = "a", Item2 = "b", Item3 = "c", Item4 = "d", Item5 = "e",
          UndoAction = "U" },
        { Name = "empty" },
        { Item1 = "nameless" },
    })"));
    // Both soup rows go into one list of recipes, and the row without a name is dropped.
    EXPECT_EQ(recipes.Count(), 2);
    const hom::HOM_RECIPE_LIST* soup = recipes.Find("soup");
    ASSERT_NE(soup, nullptr);
    ASSERT_EQ(soup->Recipes.size(), 2u);
    // Item3 is missing, so reading stops there and salt in Item4 is not counted.
    EXPECT_EQ(soup->Recipes[0].ItemC, 2);
    EXPECT_EQ(soup->Recipes[0].Result, "pot");
    // Ingredients are kept as hashes that ignore letter case, Onion and ONION being the same.
    // Places past ItemC stay 0.
    EXPECT_EQ(soup->Recipes[0].Hashes[1], util::HashString("ONION"));
    EXPECT_EQ(soup->Recipes[0].Hashes[2], 0u);
    EXPECT_EQ(soup->Recipes[1].ItemC, 5);
    EXPECT_EQ(soup->Recipes[1].UndoAction, "U");
    // A recipe without ingredients is kept, so code that uses it must expect a count of 0.
    EXPECT_EQ(recipes.Find("empty")->Recipes[0].ItemC, 0);
}

TEST_F(ListTables, SoundsPerOwnerKindWithNumberedVariations) {
    hom::HOMSoundTable sounds(Write("sounds.lua", R"(Sounds = {
        { Name = "door", Type = "ROOM", OnShow = "door_open", OnUse_Type = "LOOP" },
        { Name = "door", OnUse = "knock", OnUse_Type = "echo", ActiveLoop = "hum",
          ActiveLoop_Type = "music" },
        { Name = "step", FromIdx = 1, ToIdx = 2, Variation = 2, OnPickup = "tap" },
        { Name = "wave", FromIdx = 0, ToIdx = 1, Type = "event" },
        { Name = "bell", FromIdx = 2, ToIdx = 1, Type = "minigame" },
        { Name = "gull", Type = "weird" },
    })"));
    // The two door rows do not clash, because the kind of owner is part of the key.
    const hom::HOM_SOUND_DATA* room_door = sounds.FindByOwner("door", hom::OWNER_ROOM);
    ASSERT_NE(room_door, nullptr);
    EXPECT_EQ(room_door->Sounds[hom::EVENT_ON_SHOW], "door_open");
    EXPECT_EQ(room_door->Kinds[hom::EVENT_ON_USE], hom::SOUND_LOOP);
    const hom::HOM_SOUND_DATA* item_door = sounds.FindByOwner("DOOR", hom::OWNER_ITEM);
    // This row has no Type, which makes it a sound of an item.
    ASSERT_NE(item_door, nullptr);
    EXPECT_EQ(item_door->Sounds[hom::EVENT_ON_USE], "knock");
    // The word "echo" is not a known kind and falls back to the instant one.
    EXPECT_EQ(item_door->Kinds[hom::EVENT_ON_USE], hom::SOUND_INSTANT);
    EXPECT_EQ(item_door->Kinds[hom::EVENT_ACTIVE_LOOP], hom::SOUND_MUSIC);
    EXPECT_EQ(sounds.Find("door"), nullptr);  // the key carries the kind

    for (const char* name : {"step001_001", "step001_002", "step002_001", "step002_002"}) {
        SCOPED_TRACE(name);
        // The index comes first and then the variation: 2 indices with 2 variations each make four
        // records. The key adds the kind at the end, while Name goes without it.
        const hom::HOM_SOUND_DATA* s = sounds.Find(std::string(name) + "_item");
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->Name, name);
        EXPECT_EQ(s->Sounds[hom::EVENT_ON_PICKUP], "tap");
    }
    // The numbered copies replace the plain name; step itself has no record.
    EXPECT_EQ(sounds.Find("step_item"), nullptr);
    // Without a Variation the name carries only the index.
    EXPECT_NE(sounds.FindByOwner("wave000", hom::OWNER_EVENT), nullptr);
    EXPECT_NE(sounds.FindByOwner("wave001", hom::OWNER_EVENT), nullptr);
    // The range of bell runs backwards, from 2 to 1, so it counts as no range and the name stays
    // bare.
    EXPECT_NE(sounds.FindByOwner("bell", hom::OWNER_MINIGAME), nullptr);
    // An unknown Type is read as an item rather than dropping the row.
    EXPECT_NE(sounds.FindByOwner("gull", hom::OWNER_ITEM), nullptr);
    // Two doors, four steps, two waves, one bell and one gull.
    EXPECT_EQ(sounds.Count(), 10);
    EXPECT_STREQ(hom::GetEventName(12), "ActiveLoop");
    // 12 is the last event; a number past it still gives a text that can be printed.
    EXPECT_STREQ(hom::GetEventName(13), "invalid");
    EXPECT_STREQ(hom::GetOwnerKindName(9), "item");
}

TEST_F(ListTables, JournalRowsAddPagesToTheirEntry) {
    hom::HOMJournalTable journal(Write("journal.lua", R"(Journal = {
        { ID = "intro", Type = "story", Group = "log", Title = "T1", Body = "B1" },
        { ID = "INTRO", Type = "note", Group = "other", Title = "T2", Image = "i.png" },
        { ID = "", Title = "dropped" },
    })"));
    // Intro and INTRO are one entry, and the row with an empty ID is dropped together with its
    // page.
    ASSERT_EQ(journal.Count(), 1);
    const hom::HOM_JOURNAL_DATA* intro = journal.Find("intro");
    // Type and Group come from the first row of an entry; the second row's "note" and "other" are
    // ignored.
    EXPECT_EQ(intro->Type, "story");
    EXPECT_EQ(intro->Group, "log");
    // Each row adds its page in file order, so a later row can lengthen an entry but not change
    // the pages before it.
    ASSERT_EQ(intro->Pages.size(), 2u);
    EXPECT_EQ(intro->Pages[0].Body, "B1");
    EXPECT_EQ(intro->Pages[1].Title, "T2");
    EXPECT_EQ(intro->Pages[1].Image, "i.png");
}

}  // namespace
