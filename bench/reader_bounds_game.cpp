// The readers of the hidden-object framework, the minigames and the game, each at its bound
// (core/data_limits.h): hidden-object tables (their numbered ranges too), a room's layers, a
// layout's waypoints, the room audio catalogue, card boards and drifting backdrops, and the
// game's tables, story pages (also named to share one hash), credits and level files. Each
// benchmark is one load of one file; "rows" is what the file holds at the bound.
#include "reader_bounds.h"

#include <functional>
#include <string>

#include "core/data_limits.h"
#include "game/data/oxr_shop_data.h"
#include "game/data/oxr_tables.h"
#include "game/modes/counterfeits/oxr_cf_data.h"
#include "game/modes/oxr_layout.h"
#include "game/modes/pictures/oxr_js_data.h"
#include "game/modes/pictures/oxr_minigame_df_data.h"
#include "game/modes/rooms/oxr_minigame_pc_data.h"
#include "game/services/oxr_ingame_cutscene.h"
#include "game/services/oxr_more_games.h"
#include "game/states/oxr_credits_state.h"
#include "hom/audio/hom_audio.h"
#include "hom/data/hom_item_data.h"
#include "hom/data/hom_list_data.h"
#include "hom/data/hom_sound_data.h"
#include "hom/layout/hom_layout.h"
#include "hom/room/hom_room.h"
#include "minigames/cards/table_base.h"
#include "minigames/cards/transient_backdrop.h"
#include "support/colliding_names.h"

namespace {

using readerbench::Folder;
using readerbench::Measure;
using readerbench::N;
using readerbench::Rows;

// --- hidden-object framework --------------------------------------------------------------

// An item table of distinct names.
void BM_ItemTable(benchmark::State& state) {
    Folder f;
    Folder::Put("infos/items.lua",
                Rows("Items", limits::kRecords,
                     "{ Name = 'item' .. i, Group = 'g1,g2', IsActive = true }"));
    Measure(state, "infos/items.lua", limits::kRecords, [] {
        hom::HOMItemTable items("infos/items.lua");
        return items.Count() > int(limits::kRecords * 99 / 100);  // names of one hash are one
    });
}
BENCHMARK(BM_ItemTable)->Unit(benchmark::kMillisecond)->Iterations(1);

// Item lists and sounds whose every row asks for a thousand numbered copies: rows at their
// bound, the copies at theirs.
void BM_NumberedRanges(benchmark::State& state) {
    Folder f;
    Folder::Put("infos/itemlist.lua",
                Rows("ItemList", limits::kRecords,
                     "{ Name = 'L' .. i % 100, Item = 'coin', FromIdx = 0, ToIdx = 999 }"));
    Folder::Put("infos/sounds.lua",
                Rows("Sounds", limits::kRecords,
                     "{ Name = 's' .. i, FromIdx = 0, ToIdx = 9, Variation = 100 }"));
    Measure(state, "infos/itemlist.lua", 2 * limits::kRecords, [] {
        hom::HOMItemListTable lists("infos/itemlist.lua");
        hom::HOMSoundTable sounds("infos/sounds.lua");
        return lists.Count() == 100 && sounds.Count() > 0;
    });
}
BENCHMARK(BM_NumberedRanges)->Unit(benchmark::kMillisecond)->Iterations(1);

// A room of as many layers as the bound, every one an image object.
void BM_RoomLayers(benchmark::State& state) {
    Folder f;
    Folder::Put("rooms/big/big.lua",
                Rows("Layers", limits::kRoomLayers,
                     "{ Name = 'obj' .. i, Image = 'obj.png', X = i % 960, Y = i % 700, "
                     "Width = 32, Height = 32, LayerID = i % 100 }"));
    Folder::Put("infos/room.lua", "Room = { { Name = 'big', File = 'rooms/big/big.lua' } }\n");
    hom::ForgetDataTables();
    Measure(state, "rooms/big/big.lua", limits::kRoomLayers, [] {
        hom::HOMRoom room;
        const bool loaded = room.Load("big") && room.GetItems().Count() == int(limits::kRoomLayers);
        room.Unload();
        return loaded;
    });
    hom::ForgetDataTables();
}
BENCHMARK(BM_RoomLayers)->Unit(benchmark::kMillisecond);

// A layout of as many waypoints as the bound.
void BM_LayoutWaypoints(benchmark::State& state) {
    Folder f;
    Folder::Put("layouts/big.lua", Rows("Waypoints", limits::kWaypoints,
                                        "{ Pos = { i % 1024 / 1024, 0.5 }, Type = i % 3 }"));
    Measure(state, "layouts/big.lua", limits::kWaypoints, [] {
        hom::HOMLayout layout(nullptr, false);
        return layout.Load("layouts/big.lua") &&
               layout.GetWaypointCount() == int(limits::kWaypoints);
    });
}
BENCHMARK(BM_LayoutWaypoints)->Unit(benchmark::kMillisecond);

// A sound bank at its bound (each name twice), and a map making half of it loops, the other
// rows themes in sets of their own.
void BM_RoomAudio(benchmark::State& state) {
    Folder f;
    const long long n = limits::kSounds;
    Folder::Put("sounds/soundbank.lua",
                Rows("SoundBank", n, "{ Name = 'n' .. (i - 1) % " + N(n / 2) + " + 1 }"));
    Folder::Put("sounds/map.lua",
                Rows("SoundMap", n,
                     "i % 2 == 0 and { Name = 'N' .. i / 2, Type = 'loop' } or "
                     "{ Name = 'm' .. i, Type = 'music', Set = 'set' .. i .. ',all' }"));
    Measure(state, "sounds/map.lua", 2 * n, [] {
        std::unique_ptr<hom::HOMAudio> audio = hom::CreateHOMAudio("sounds/map.lua");
        return audio->GetLoopCount() == int(limits::kSounds / 2);
    });
}
BENCHMARK(BM_RoomAudio)->Unit(benchmark::kMillisecond);

// --- minigames ----------------------------------------------------------------------------

class Board : public hom::TableBase {
public:
    hom::TableTile* CreateTile(const std::string&, int) override { return nullptr; }
};

// A card board's decorations at their bound, over eleven layers; a drifting backdrop's
// elements at theirs.
void BM_BoardDecorations(benchmark::State& state) {
    Folder f;
    const long long n = limits::kDriftingElements;
    Folder::Put("boards/big.lua", "TableTop = { Decos = {} }\n" +
                                      Rows("TableTop.Decos", n,
                                           "{ Image = 'd.png', Layer = (i * 7919) % 11, "
                                           "Pos = { i % 100 / 100, 0.5 } }") +
                                      Rows("Transient", n,
                                           "{ Image = 'cloud.png', Pos = { i % 100 / 100, 0.1 "
                                           "}, Layer = (i * 7919) % 11 }"));
    Measure(state, "boards/big.lua", 2 * n, [] {
        Board board;
        hom::TransientBackdrop backdrop;
        return board.Load("boards/big.lua", hom::TABLE_DECOS) &&
               backdrop.Load("boards/big.lua", true) &&
               board.GetDecos().size() == size_t(limits::kDriftingElements) &&
               backdrop.GetElements().size() == size_t(limits::kDriftingElements);
    });
}
BENCHMARK(BM_BoardDecorations)->Unit(benchmark::kMillisecond);

// --- the game -----------------------------------------------------------------------------

// Story pages of the popups at their bound, in chains of ten.
void BM_StoryPopupPages(benchmark::State& state) {
    Folder f;
    Folder::Put("big/story.lua",
                Rows("STORY_DATA", limits::kRecords,
                     "{ Name = 'p' .. i, Text = 'T', NextText = i % 10 == 0 and '' or 'p' .. "
                     "(i + 1) }"));
    Measure(state, "big/story.lua", limits::kRecords, [] {
        oxr::OXRIngameCutsceneData pages("big/story.lua");
        return pages.Count() > int(limits::kRecords * 99 / 100);
    });
}
BENCHMARK(BM_StoryPopupPages)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same, every page named to share one hash: one page is kept, every other told in the
// file's lines as sharing its key (a thousand one by one, the rest counted).
void BM_StoryPopupPagesOfOneHash(benchmark::State& state) {
    Folder f;
    const vt_test::CollidingNames names("p_", limits::kRecords);
    Folder::Put("big/story.lua",
                names.LuaNames("P") + Rows("STORY_DATA", limits::kRecords,
                                           "{ Name = P[i], Text = 'T', NextText = P[i + 1] }"));
    Measure(state, "big/story.lua", limits::kRecords, [] {
        oxr::OXRIngameCutsceneData pages("big/story.lua");
        return pages.Count() == 1;
    });
}
BENCHMARK(BM_StoryPopupPagesOfOneHash)->Unit(benchmark::kMillisecond)->Iterations(1);

// The game's tables at their bound, one a run: map (15 kept), levels, shop, trophies (42
// kept), the trophy shelf and the constants, each of distinct names.
void BM_GameTable(benchmark::State& state) {
    Folder f;
    const long long n = limits::kRecords;
    struct Table {
        const char* label;
        const char* path;
        std::string rows;
        std::function<bool()> load;
    };
    const Table tables[] = {
        {"map", "big/map.lua", Rows("Map", n, "{ Name = 'Place' .. i, UnlockedBy = 'Place1' }"),
         [] { return oxr::OXRMapData("big/map.lua").Count() == 15; }},
        {"levels", "big/minigames.lua",
         Rows("Minigames", n,
              "{ Name = 'g' .. i, Data = 'levels/g' .. i .. '.lua', Location = 'Place' .. "
              "i % 15 + 1, Slot = i % 7, UnlockLevel = i % 100 }"),
         [] {
             return oxr::OXRMapMinigameData("big/minigames.lua").Count() == int(limits::kRecords);
         }},
        {"shop", "big/shop.lua",
         Rows("Shop", n, "{ Name = 'thing' .. i, Type = 'lamps', Upgrade = 'thing1' }"),
         [] { return oxr::OXRShopData("big/shop.lua").Count() > 0; }},
        {"trophies", "big/trophies.lua", Rows("Trophies", n, "{ Name = 't' .. i }"),
         [] { return oxr::OXRTrophyData("big/trophies.lua").Count() > 0; }},
        {"trophy shelf", "big/trophy_layout.lua",
         Rows("Layers", n, "{ Name = 'L' .. i, Image = 'x.png', X = 1, Y = 1 }"),
         [] { return oxr::OXRTrophyLayoutData("big/trophy_layout.lua").Count() > 0; }},
        {"constants", "big/constants.lua", Rows("Constants", n, "{ Name = 'C' .. i, Data = i }"),
         [] { return oxr::OXRConstants("big/constants.lua").GetValue("C7", -1.0f) == 7.0f; }},
    };
    const Table& table = tables[state.range(0)];
    state.SetLabel(table.label);
    Folder::Put(table.path, table.rows);
    Measure(state, table.path, n, table.load);
}
BENCHMARK(BM_GameTable)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->Iterations(1);

// The credits at their bound of lines, every tenth a heading.
void BM_CreditLines(benchmark::State& state) {
    Folder f;
    Folder::Put("scripts/credits.lua", Rows("CREDITS", limits::kCreditLines,
                                            "i % 10 == 0 and '#Heading ' .. i or 'Someone ' .. i"));
    Measure(state, "scripts/credits.lua", limits::kCreditLines, [] {
        return oxr::OXRCreditsState::ReadLines("scripts/credits.lua").size() ==
               size_t(limits::kCreditLines);
    });
}
BENCHMARK(BM_CreditLines)->Unit(benchmark::kMillisecond);

// The more-games list and a mode's layout of start points, each at its bound.
void BM_MoreGamesAndLayout(benchmark::State& state) {
    Folder f;
    Folder::Put("distro/moregames.lua",
                Rows("URLs", limits::kMoreGames, "'https://example.org/game' .. i"));
    Folder::Put("layouts/points.lua",
                "OXRLayout = {}\n" + Rows("OXRLayout.Layout", limits::kWaypoints,
                                          "{ x = i % 1024, y = i % 768, Rot = i % 360 }"));
    Measure(state, "layouts/points.lua", limits::kMoreGames + limits::kWaypoints, [] {
        oxr::OXRMoreGames games;
        oxr::OXRLayout layout;
        return games.Load() == int(limits::kMoreGames) && layout.Load("layouts/points.lua");
    });
}
BENCHMARK(BM_MoreGamesAndLayout)->Unit(benchmark::kMillisecond);

// The level files of the modes at the bound of a level's rows: differences (with their
// pictures), jigsaw pieces, clues and counterfeit rounds.
void BM_LevelFiles(benchmark::State& state) {
    Folder f;
    const long long n = limits::kLevelRows;
    Folder::Put("levels/df.lua",
                Rows("Layers", n, "{ Name = 'diff' .. i, Image = 'd.png', X = i % 1000, Y = 5 }"));
    Folder::Put("levels/js.lua", Rows("Layers", n, "{ Name = 'piece' .. i, X = i, Y = i }"));
    Folder::Put("infos/itemclues.lua", Rows("ItemClues", n, "{ Name = 'thing' .. i }"));
    Folder::Put("infos/counterfeit_data.lua",
                Rows("Counterfeit_data", n, "{ Name = 'r' .. i, Round = i, cf_item_1 = 'a' }"));
    Measure(state, "levels/df.lua", 4 * n, [] {
        oxr::OXRMinigameDFData df;
        oxr::OXRMinigameJSData js;
        oxr::OXRMinigamePCData clues("infos/itemclues.lua");
        oxr::OXRMinigameCFData rounds("infos/counterfeit_data.lua");
        return df.LoadFile("levels/df.lua", true) && js.Load("levels/js.lua") &&
               df.GetCount() == int(limits::kLevelRows) && clues.Count() > 0 && rounds.Count() > 0;
    });
}
BENCHMARK(BM_LevelFiles)->Unit(benchmark::kMillisecond);

}  // namespace
