// The shop's and the trophies' tables read from small files and from the demo's own, with no
// current minigame (a new profile) as much as with one.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "core/scripthelper.h"
#include "game/data/oxr_shop_data.h"
#include "game/data/oxr_tables.h"
#include "support/test_files.h"

namespace {

using oxr::OXRShopData;

// Each test writes small Lua tables to files and hands the paths to the readers' constructors,
// then checks what the readers kept. A constructor reports no failure to its caller, so the tests
// judge a load by Count and Find.
class ShopData : public ::testing::Test {
protected:
    // Returns the full path, so a call can stand directly as a reader's constructor argument.
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = dir_ / name;
        vt_test::WriteFile(path, text);
        return path;
    }
    // GoogleTest builds a new fixture for each test, so no test is handed the folder object of
    // another.
    vt_test::TempFolder dir_{"oxr_shop_data"};
};

TEST_F(ShopData, TablesLoadWithoutACurrentMinigame) {
    // No save store and no profile: integers 302 and 303 name no minigame.
    ASSERT_EQ(oxr::GetCurrentMinigameData(), nullptr);
    oxr::OXRShopData shop(Write("Shop.lua", R"(Shop = {
        { Name = "rm000_plant_001", Type = "Plant", Price = 40, UnlockLevel = 2 } })"));
    oxr::OXRTrophyData trophies(Write("trophies.lua", R"(Trophies = {
        { Name = "trophy_a", Icon = "icons/a" } })"));
    oxr::OXRTrophyLayoutData layers(Write("layers.lua", R"(Layers = {
        { Name = "trophy_a", Image = "a.png" } })"));
    EXPECT_EQ(shop.Count(), 1);
    EXPECT_EQ(trophies.Count(), 1);
    EXPECT_EQ(layers.Count(), 1);
}

// Five rows leave two records, which covers both the kept and the dropped kinds of row in one
// table.
TEST_F(ShopData, ShopRecordsTakeTheirCategoryByNameInAnyCase) {
    oxr::OXRShopData shop(Write("Shop.lua", R"(Shop = {
        { Name = "rm000_plant_001", Type = "Plant", Price = 40, UnlockLevel = 2,
          Icon = "ui_img/shop/p.png", Desc = "DESC_P", Upgrade = "rm000_plant_002" },
        { Name = "rm000_junk_001", Type = "junk" },
        { Name = "RM000_PLANT_001", Type = "rug", Price = 1 },
        { Type = "rug" },
        "not a record",
    })"));
    // Row 3 repeats row 1 once case is folded, row 4 has no Name and row 5 is a string instead of
    // a table, so only rows 1 and 2 count.
    ASSERT_EQ(shop.Count(), 2);
    const oxr::OXR_MINIGAME_SHOP_DATA* plant = shop.Find("rm000_Plant_001");
    ASSERT_NE(plant, nullptr);
    // "Plant" is stored as its index in the category list, matched without regard to case.
    EXPECT_EQ(plant->Type, 17);
    EXPECT_EQ(plant->Price, 40);  // the first of a name is kept
    EXPECT_EQ(plant->UnlockLevel, 2);
    EXPECT_EQ(plant->Icon, "ui_img/shop/p.png");
    EXPECT_EQ(plant->Desc, "DESC_P");
    EXPECT_EQ(plant->Upgrade, "rm000_plant_002");
    ASSERT_NE(shop.Find("rm000_junk_001"), nullptr);
    // An unknown category does not drop the item: it stays findable with Type -1, and the Price it
    // leaves out reads as 0.
    EXPECT_EQ(shop.Find("rm000_junk_001")->Type, -1);
    EXPECT_EQ(shop.Find("rm000_junk_001")->Price, 0);
}

TEST_F(ShopData, CategoriesByIndexNameAndPurchaseOrder) {
    EXPECT_EQ(OXRShopData::GetTypeName(0), "cabinet");
    EXPECT_EQ(OXRShopData::GetTypeName(18), "register");
    EXPECT_EQ(OXRShopData::GetTypeName(24), "windows");
    EXPECT_EQ(OXRShopData::GetTypeName(25), "");
    EXPECT_EQ(OXRShopData::GetTypeName(-1), "");
    // The whole name must match, whatever its case: "wall" and "wallcabinet" are neighbours with
    // indices of their own.
    EXPECT_EQ(OXRShopData::GetTypeIndex("WALL"), 23);
    EXPECT_EQ(OXRShopData::GetTypeIndex("wallcabinet"), 22);
    EXPECT_EQ(OXRShopData::GetTypeIndex(""), -1);
    // The purchase number counts from 1 and is not simply the index plus one: 7 gives category 7,
    // but 8 gives 10. Numbers outside 1..17 give -1.
    const struct {
        int n, type;
    } cases[] = {{0, -1}, {1, 0}, {7, 7}, {8, 10}, {17, 24}, {18, -1}, {-3, -1}};
    for (const auto& c : cases) EXPECT_EQ(OXRShopData::GetPurchasableType(c.n), c.type) << c.n;
}

TEST_F(ShopData, ShelfLayersArePlacedInScreenUnitsAndNumberedAsKept) {
    oxr::OXRTrophyLayoutData layers(Write("layers.lua", R"(Layers = {
        { Name = "sidecase_glass_002", Image = "g.png", X = 512, Y = 384, ImageWidth = 256,
          ImageHeight = 192 },
        { Image = "nameless.png" },
        { Name = "SIDECASE_GLASS_002", Image = "again.png" },
        { Name = "trophy_a", Image = "a.png" },
    })"));
    ASSERT_EQ(layers.Count(), 2);
    const oxr::OXR_MINIGAME_TROPHY_LAYOUT_DATA* glass = layers.Find("sidecase_glass_002");
    ASSERT_NE(glass, nullptr);
    EXPECT_EQ(glass->Image, "g.png");
    // Pixels are divided by a 1024 x 768 screen: 512 / 1024 and 384 / 768 are both 0.5, and the
    // size 256 x 192 becomes 0.25 x 0.25.
    EXPECT_FLOAT_EQ(glass->position.x, 0.5f);
    EXPECT_FLOAT_EQ(glass->position.y, 0.5f);
    EXPECT_FLOAT_EQ(glass->size.x, 0.25f);
    EXPECT_FLOAT_EQ(glass->size.y, 0.25f);
    EXPECT_EQ(glass->order, 0);
    ASSERT_NE(layers.Find("trophy_a"), nullptr);
    // The order counts kept layers, not rows: trophy_a is the fourth row, but the nameless and the
    // repeated row before it take no number, so it gets 1.
    EXPECT_EQ(layers.Find("trophy_a")->order, 1);
    EXPECT_EQ(layers.Find("trophy_a")->position.x, 0.0f);
}

TEST_F(ShopData, TrophiesKeepTheFirstOfANameAndAreCountedBySetOrder) {
    oxr::OXRTrophyData trophies(Write("trophies.lua", R"(Trophies = {
        { Name = "Trophy_Gold", Description = "GOLD_DESC", Image = "trophy_gold" },
        { Name = "trophy_gold", Description = "SECOND" },
        { Name = "trophy_silver" },
        { Description = "nameless" },
    })"));
    ASSERT_EQ(trophies.Count(), 2);
    ASSERT_NE(trophies.Find("TROPHY_GOLD"), nullptr);
    EXPECT_EQ(trophies.Find("TROPHY_GOLD")->Description, "GOLD_DESC");
    EXPECT_EQ(trophies.Find("trophy_silver")->Icon, "");
    // Collecting the names in a set checks that the indices 0 and 1 reach both trophies without
    // fixing which comes first.
    std::set<std::string> names;
    for (int i = 0; i < trophies.Count(); ++i) names.insert(trophies.GetTrophy(i)->Name);
    // Look-ups fold case, but the record keeps the spelling of its first row.
    EXPECT_EQ(names, (std::set<std::string>{"Trophy_Gold", "trophy_silver"}));
    EXPECT_EQ(trophies.GetTrophy(2), nullptr);
    EXPECT_EQ(trophies.GetTrophy(-1), nullptr);
}

TEST_F(ShopData, MissingOrBrokenFilesLeaveEmptyTables) {
    oxr::OXRShopData missing((dir_ / "none.lua"));
    // The unclosed braces are a syntax error, so the chunk never runs and no Trophies global is
    // set.
    oxr::OXRTrophyData broken(Write("broken.lua", "Trophies = { { Name = "));
    // This file is valid Lua, but its global is a number, which must read as a table without rows.
    oxr::OXRTrophyLayoutData not_table(Write("layers.lua", "Layers = 5"));
    EXPECT_EQ(missing.Count(), 0);
    EXPECT_EQ(broken.Count(), 0);
    EXPECT_EQ(not_table.Count(), 0);
}

// The demo's own tables: every furniture item has a category, the trophy file lists the trophies
// in the order the game numbers them, and each trophy's picture is a shelf layer.
TEST_F(ShopData, TheDemoTablesAreWhole) {
    const std::string data = std::string(VT_SOURCE_DIR) + "/data/";
    oxr::OXRShopData shop(data + OXRShopData::kFile);
    oxr::OXRTrophyData trophies(data + oxr::OXRTrophyData::kFile);
    oxr::OXRTrophyLayoutData layers(data + oxr::OXRTrophyLayoutData::kFile);
    // Asserted before the loop, since an empty table would let the checks below pass without
    // testing an item.
    ASSERT_GT(shop.Count(), 40);
    for (int i = 0; i < shop.Count(); ++i) {
        const oxr::OXR_MINIGAME_SHOP_DATA* item = shop.GetAt(i);
        // This has to be checked on its own: for Type -1 the category name is empty, and an empty
        // string is found in every name, so the next check would pass.
        EXPECT_GE(item->Type, 0) << item->Name;
        EXPECT_NE(item->Name.find(OXRShopData::GetTypeName(item->Type)), std::string::npos)
            << item->Name;
    }
    ASSERT_GE(trophies.Count(), 5);
    // The file's n-th record is the game's trophy n - 1, as its comment tells content makers.
    std::unique_ptr<script::LuaState> lua = script::CreateLuaState();
    // The file is run again in a separate Lua state to compare the reader's numbering with the
    // rows as written.
    ASSERT_TRUE(script::LoadScript(lua.get(), data + oxr::OXRTrophyData::kFile));
    const script::LuaObject written = script::GetGlobal(lua.get(), "Trophies");
    for (int i = 0; i < trophies.Count(); ++i) {
        const oxr::OXR_MINIGAME_TROPHY_DATA* trophy = trophies.GetTrophy(i);
        // Lua rows count from 1, hence i + 1. A row dropped by the reader would shift the later
        // trophies and show up here as a mismatch.
        EXPECT_EQ(script::GetString(written.GetIndex(i + 1), "Name", ""), trophy->Name) << i;
        // A trophy's Image is the Name of a shelf layer, so it is looked up as a key and not as a
        // file.
        EXPECT_NE(layers.Find(trophy->Image), nullptr) << trophy->Name;
    }
}

}  // namespace
