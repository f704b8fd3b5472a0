// The hidden-object data of the demo chapter (the lighthouse keeper's house) as the running
// program reads it: the infos/ tables and the waypoint layouts out of the packed archive, and
// the texts they name in both languages.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "core/str_man.h"
#include "hom/data/hom_extra_data.h"
#include "hom/data/hom_item_data.h"
#include "hom/data/hom_list_data.h"
#include "hom/data/hom_room_data.h"
#include "hom/data/hom_sound_data.h"
#include "hom/layout/hom_layout.h"
#include "hom/state/hom_profiles.h"
#include "support/shell_harness.h"
#include "support/showcase_harness.h"
#include "support/test_files.h"

using harness::GameRun;
using harness::ScopedLocale;
using ShellEnvironment = harness::ShowcaseEnvironment;

namespace {

// Every text key the tables name, with a text in the current language.
void ExpectTextsOf(const hom::HOMItemTable& items, const hom::HOMHintTable& hints) {
    const lang::StrMan& texts = lang::StrMan::GetInstance();
    for (const auto* record : items.GetRecords()) {
        const auto* item = static_cast<const hom::HOM_ITEM_DATA*>(record);
        SCOPED_TRACE(item->Name);
        EXPECT_FALSE(texts.GetString(item->Description).empty());
        if (!item->CombineFailed.empty()) {
            EXPECT_FALSE(texts.GetString(item->CombineFailed).empty());
        }
    }
    // The names Mira's list shows.
    const hom::HOM_ITEMLIST_DATA* clutter = hom::GetItemListTable().Find("keeper_clutter");
    ASSERT_NE(clutter, nullptr);
    EXPECT_GE(clutter->Entries.size(), 25u);
    for (const hom::HOMItemListEntry& entry : clutter->Entries) {
        std::string key = "HO_";
        for (char c : entry.Item) key += char(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_FALSE(texts.GetString(key).empty()) << key;
    }
    for (const auto* record : hints.GetRecords()) {
        const auto* hint = static_cast<const hom::HOM_HINT_DATA*>(record);
        SCOPED_TRACE(hint->Name);
        EXPECT_FALSE(texts.GetString(hint->DefaultDesc).empty());
        for (int k = 0; k < hint->PairC; ++k) EXPECT_FALSE(texts.GetString(hint->Descs[k]).empty());
    }
}

}  // namespace

TEST(HomDemoData, TheProgramReadsTheTablesAndLayoutsOfTheLighthouse) {
    ShellEnvironment env;
    env.CopyBuiltData();
    ScopedLocale locale("en_GB.UTF-8");
    GameRun run(env);
    ASSERT_TRUE(run.Start());
    env.ClearLog();

    const hom::HOMRoomTable& rooms = hom::GetRoomTable();
    EXPECT_EQ(rooms.Count(), 17);  // with the puzzles' rooms and the card game's table
    ASSERT_NE(rooms.Find("Lamp_Room"), nullptr);
    EXPECT_TRUE(rooms.Find("lamp_room")->UnmanagedAssets);
    for (const auto* record : rooms.GetRecords()) {
        const auto* room = static_cast<const hom::HOM_ROOM_DATA*>(record);
        SCOPED_TRACE(room->Name);
        EXPECT_NE(hom::GetActionTable().Find(room->OnEnter), nullptr);
        EXPECT_NE(hom::GetAmbientSFXTable().Find(room->Ambient), nullptr);
    }
    const hom::HOMItemTable& items = hom::GetItemTable();
    // The lamp with its wick and filled with oil are items of their own, and so is the chest
    // of the chest's close look.
    EXPECT_EQ(items.Count(), 75);
    ASSERT_NE(hom::GetCombinationTable().FindPair("sea_chest_close", "pantry_key"), nullptr);
    EXPECT_TRUE(items.Find("brass_key")->HasGroup("keys"));
    EXPECT_FALSE(items.Find("brass_key")->IsVisible);  // found through the logbook
    ASSERT_NE(hom::GetCombinationTable().FindPair("cellar_door", "brass_key"), nullptr);
    ASSERT_NE(hom::GetCombinationTable().FindPair("sea_chest", "pantry_key"), nullptr);
    EXPECT_EQ(hom::GetActionTable().Find("read_logbook")->Actions.size(), 2u);
    const hom::HOM_MINIGAME_DATA* shelf = hom::GetMinigameTable().Find("chart_shelf");
    ASSERT_NE(shelf, nullptr);
    EXPECT_EQ(shelf->RewardItem, "lens");
    EXPECT_EQ(hom::GetItemListTable().Find("shelf_charts")->Entries.size(), 4u);
    EXPECT_TRUE(hom::GetItemListTable().Find("lamp_lenses")->Entries[3].Matches("wick"));
    EXPECT_NE(hom::GetSoundTable().FindByOwner("chart004", hom::OWNER_ITEM), nullptr);
    EXPECT_NE(hom::GetSoundTable().FindByOwner("keeper_kitchen", hom::OWNER_ROOM), nullptr);
    EXPECT_EQ(hom::GetEffectTable().Find("lamp_smoke")->Items.size(), 2u);
    EXPECT_EQ(hom::GetRecipeTable().Find("lamp_repair")->Recipes.size(), 2u);
    EXPECT_EQ(hom::GetJournalTable().Find("lamp_notes")->Pages.size(), 2u);
    EXPECT_EQ(hom::GetKeywordTable().Find("lamp_lit")->Level, 3);
    EXPECT_TRUE(hom::GetCritterTable().Find("window_gull")->IsBiped);
    EXPECT_EQ(hom::GetGroupTable().Count(), 3);
    EXPECT_EQ(hom::GetHintTable().Find("HINT_GREAT_LAMP")->PairC, 2);
    EXPECT_FALSE(env.LogHas("Unable to load Script"));
    EXPECT_FALSE(env.LogHas("same hash"));
    ExpectTextsOf(items, hom::GetHintTable());
    EXPECT_EQ(lang::StrMan::GetInstance().GetString(items.Find("lens")->Description),
              L"A polished lens from the lamp's ring");

    // The framework's state for the run: the default profile.
    ASSERT_NE(hom::GetItemStateStore(), nullptr);
    EXPECT_EQ(hom::HOMProfiles::Get().GetCurrent()->name, "YO!");

    // The layouts load from the archive and save back as the files in data/.
    vt_test::TempFolder out("hom_layouts");
    for (const char* name : {"chart_shelf", "lamp_lenses"}) {
        SCOPED_TRACE(name);
        hom::HOMLayout layout(nullptr, false);
        ASSERT_TRUE(layout.Load(std::string("layouts/") + name + ".lua"));
        EXPECT_GE(layout.GetWaypointCount(), 4);
        ASSERT_TRUE(layout.Save(out / name));
        EXPECT_EQ(vt_test::ReadFile(out / name),
                  vt_test::ReadFile(std::string(VT_SOURCE_DIR "/examples/showcase/data/layouts/") +
                                    name + ".lua"));
    }
    hom::HOMLayout shelf_layout(nullptr, false);
    ASSERT_TRUE(shelf_layout.Load("layouts/" + shelf->Layout + ".lua"));
    std::vector<hom::HOMWaypoint*> free_places;
    EXPECT_EQ(shelf_layout.GetWaypoints(free_places, 0), 4);
}

TEST(HomDemoData, TheTextsExistInGerman) {
    ShellEnvironment env;
    env.CopyBuiltData();
    ScopedLocale locale("de_DE.UTF-8");
    GameRun run(env);
    ASSERT_TRUE(run.Start());
    ExpectTextsOf(hom::GetItemTable(), hom::GetHintTable());
    EXPECT_EQ(lang::StrMan::GetInstance().GetString("ITEM_GREAT_LAMP"),
              L"Die gro\u00dfe Lampe. Heute Nacht ist sie dunkel.");
}
