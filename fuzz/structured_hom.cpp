// The hidden-object data files, made from the bytes with the right shape: the first byte picks
// the kind (VT_FUZZ_KIND=<name> holds a run to one): the tables of infos/ (rooms, items,
// actions, item lists, minigame records, and the smaller ones), a room's layer file, a
// waypoint layout, a card table's board (TableTop) with its backdrop, the card tables' data,
// and the puzzle families started on a small room from a fuzzed item list and minigame
// record. Files with fixed names are written in a copy of the data folder. A refusal is fine,
// a crash, hang or sanitizer report is not.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "hom/audio/hom_event_manager.h"
#include "hom/data/hom_extra_data.h"
#include "hom/data/hom_item_data.h"
#include "hom/data/hom_list_data.h"
#include "hom/data/hom_room_data.h"
#include "hom/items/hom_item.h"
#include "hom/layout/hom_layout.h"
#include "hom/room/hom_room.h"
#include "hom/room/hom_room_manager.h"
#include "minigames/base/hom_minigame_base.h"
#include "minigames/base/hom_minigame_ui.h"
#include "minigames/cards/tripeaks_data.h"
#include "minigames/cards/tripeaks_table.h"
#include "scene/particles/part2d_cache.h"
#include "scene/scene_register.h"
#include "structured_shaper.h"
#include "uikit/ui_manager.h"

namespace {

using fuzz::Put;
using fuzz::Shaper;

// The frame time RoomFile uses. Puzzles and TableTop pass longer steps of their own, so few calls
// cover more game time.
constexpr float kStep = 1.0f / 60.0f;
// Relative to the working directory, which UseDataCopy has moved into the data copy before the
// first use.
const char* const kRoomFolder = "fuzzyard";
// The name LoadRoom asks for. MakeRoom writes the matching record from this constant, but Puzzles'
// record and kNames spell it out again, so change all of them together.
const char* const kRoomName = "fuzz_yard";
// One set of names ties three places together: MakeRoom writes an item record for each, RoomLayers
// a box for each, and Puzzles picks its list rows and clicks from them.
const std::vector<std::string> kItems = {"a", "b", "c", "d", "e", "s_"};

// Each entry is a key, a colon and one kind letter. Shaper::Fields cuts off the last two
// characters for the key and hands the letter to Value, so "MaxQuantity:n" becomes "MaxQuantity =
// " and a number. The kind must stay a single letter.
const std::vector<std::string> kItemKeys = {
    "Name:s",         "Description:s",  "HasIcon:b",   "IsInventory:b",     "MaxQuantity:n",
    "IsGlowing:b",    "ShowHint:b",     "IsVisible:b", "IsActive:b",        "ReuseQuantity:n",
    "IsSparkling:b",  "AddInventory:s", "Cursor:s",    "OnPickup:s",        "OnUse:s",
    "MouseOverFX:s",  "Difficulty:n",   "HintID:s",    "Keyword_Visible:s", "Keyword_Hide:s",
    "Keyword_Done:s", "Group:s",        "MetaData:s"};
const std::vector<std::string> kListKeys = {
    "Name:s",     "Item:s",         "CustomData:s", "VariationC:n", "InitialVariation:n",
    "RoundMin:n", "RoundMax:n",     "GroupC:n",     "IsGroup:b",    "IsExternal:b",
    "IsStatic:b", "HideIfUnused:b", "FromIdx:n",    "ToIdx:n"};
const std::vector<std::string> kMinigameKeys = {
    "Name:s",     "Type:s",   "Room:s",      "Layout:s",     "UIType:s",   "UIPanel:s",
    "ItemList:s", "ItemC:n",  "Rounds:n",    "StartAnim:s",  "ItemAnim:s", "RewardItem:s",
    "NextGame:s", "HintID:s", "BlackList:s", "CustomData:s", "WinDelay:n", "Param1:s",
    "Value1:n",   "Param2:s", "Value2:n",    "Param3:s",     "Value3:n"};
// The pool Puzzles gives to SetNames: item names, the list name 'L', bracketed and separated
// strings, puzzle families and option words. Text draws from it in two of its ten cases, with one
// byte as the index, so entries past the 256th would not be reached.
const std::vector<std::string> kNames = {"a",
                                         "b",
                                         "c",
                                         "d",
                                         "e",
                                         "s_",
                                         "ghost",
                                         "L",
                                         "red",
                                         "[1,2]",
                                         "x[a;b]",
                                         "[0]",
                                         "2",
                                         "a,b;c",
                                         "fuzz_yard",
                                         "grid",
                                         "pictureswap",
                                         "partswap",
                                         "groupswap",
                                         "spriteswap",
                                         "combi",
                                         "combi_rot",
                                         "combi_switch",
                                         "pictureslide",
                                         "vertmatchslide",
                                         "jigsaw",
                                         "col_allpair",
                                         "col_oddone",
                                         "col_onlypair",
                                         "colordrop",
                                         "selection",
                                         "simonsays",
                                         "ho_normal",
                                         "ho_slave",
                                         "closeup",
                                         "tripeaks",
                                         "EnableRotate",
                                         "LockCorrect",
                                         "ColumnC",
                                         "RandomHole",
                                         "RotateAngles",
                                         "Multigroup",
                                         "AllowGroups",
                                         "UseLayoutRotate",
                                         "ShowFound",
                                         "CustomSprite",
                                         "RoundScaling"};

std::string Scratch(const char* name) { return fuzz::ScratchPath(name); }

// --- the tables of infos/ ---------------------------------------------------------------------

template <class Table>
void ReadTable(const std::string& text) {
    // A static of a template, so there is one per table type, but all hold the same path: each
    // call replaces the file of the call before.
    static const std::string path = Scratch("table.lua");
    if (!Put(path, text)) return;
    // A local table on the scratch file, so these kinds leave the files in infos/ that the room
    // and puzzle kinds depend on as they are.
    Table table(path);
    table.Reload();
    for (auto* record : table.GetRecords()) (void)record;
    table.FindRecord("a");
    table.FindRecord("L");
}

void RoomTable(Shaper& s) {
    ReadTable<hom::HOMRoomTable>(s.Rows("Room", {"Name:s", "File:s", "OnEnter:s", "Music:s",
                                                 "Ambient:s", "Footstep:s", "UnmanagedAssets:b"}));
}
void Items(Shaper& s) { ReadTable<hom::HOMItemTable>(s.Rows("Items", kItemKeys)); }
// The 12 raises the most rows from the default 8, so Below(13) gives 0 to 12 of them, before those
// that Rows may add with a Lua loop.
void Actions(Shaper& s) {
    ReadTable<hom::HOMActionTable>(
        s.Rows("Actions", {"Name:s", "Action:s", "ItemID:s", "Var1:s", "Var2:s", "Var3:s"}, 12));
}
void ItemLists(Shaper& s) { ReadTable<hom::HOMItemListTable>(s.Rows("ItemList", kListKeys, 12)); }
void MinigameRecords(Shaper& s) {
    ReadTable<hom::HOMMinigameTable>(s.Rows("Minigames", kMinigameKeys));
}

// Takes one more byte to choose among nine smaller tables. Below(9) gives 0 to 8 and the default
// stands for 8, so a new case needs a larger bound as well.
void OtherTables(Shaper& s) {
    switch (s.Below(9)) {
        case 0:
            return ReadTable<hom::HOMGroupTable>(
                s.Rows("Groups", {"Name:s", "Description:s", "Singular:s", "Plural:s", "Zero:s"}));
        case 1:
            return ReadTable<hom::HOMCombinationTable>(
                s.Rows("Combinations",
                       {"ItemA:s", "ItemB:s", "Result:s", "Prerequisite:s", "RequisiteString:s",
                        "Journal:s", "PlayEffect:s", "Action:s", "DeleteA:b", "DeleteB:b"}));
        case 2:
            return ReadTable<hom::HOMHintTable>(s.Rows("Hints", {"Name:s", "DefaultDesc:s"}));
        case 3:
            return ReadTable<hom::HOMAmbientSFXTable>(
                s.Rows("AmbientSFX", {"Name:s", "Interval:n", "Sound1:s", "Sound2:s"}));
        case 4:
            return ReadTable<hom::HOMEffectTable>(s.Rows(
                "Effects",
                {"Name:s", "Type:s", "File:s", "Duration:n", "OffsetX:n", "OffsetY:n", "Items:s"}));
        case 5:
            return ReadTable<hom::HOMRecipeTable>(
                s.Rows("Recipe", {"Name:s", "Result:s", "ResultAction:s", "ResultTarget:s",
                                  "UndoAction:s", "UndoTarget:s", "Item:s"}));
        case 6:
            return ReadTable<hom::HOMJournalTable>(s.Rows(
                "Journal",
                {"ID:s", "Title:s", "Body:s", "Image:s", "CustomData:s", "Type:s", "Group:s"}));
        case 7:
            return ReadTable<hom::HOMKeywords>(
                s.Rows("Keywords", {"Name:s", "Level:n", "Global:b"}));
        default:
            return ReadTable<hom::HOMCritterTable>(
                s.Rows("Critter",
                       {"Name:s", "IsBiped:b", "MoveIdle:b", "AlignPath:b", "MoveTime:n",
                        "StartPoint:n", "IdleAnim:s", "MoveAnim:s", "Movement:s", "OnClick:s"}));
    }
}

// --- rooms, layouts, minigames ----------------------------------------------------------------

// The room's layers: the items of kItems as boxes, then now and then hostile layers.
std::string RoomLayers(Shaper& s, bool hostile) {
    // Prelude comes first because a generated value may name T0, T1 or T2, which have to exist by
    // the time the Layers table is built.
    std::string text = Shaper::Prelude() + "Layers = { ";
    // The boxes stand in a row 100 apart and 40 wide: 'a' at X 100, 'b' at 200, up to 's_' at 600,
    // so no two overlap.
    int x = 100;
    for (const std::string& item : kItems) {
        text += "{ Name = '" + item + "', Image = 'box.png', X = " + std::to_string(x) +
                ", Y = 200, Width = 40, Height = 40, LayerID = 5 }, ";
        x += 100;
    }
    // Up to seven extra layers. Without `hostile` no byte is read here or for Tie below, so the
    // text is the same for each input and Puzzles keeps its remaining bytes for the play.
    for (int i = hostile ? s.Below(8) : 0; i > 0; --i)
        text += "{ " +
                s.Fields({"Name:s", "Image:s", "BlendMode:s", "X:n", "Y:n", "Width:n", "Height:n",
                          "LayerID:n", "Type:s", "Scene:s"}) +
                "}, ";
    return text + "}\n" + (hostile ? s.Tie("Layers") : "");
}

// A room owned here, loaded from the room file now written; null when the load failed.
std::unique_ptr<hom::HOMRoom> LoadRoom(Shaper& s, bool hostile) {
    // This is the path in the File field of MakeRoom's record, so the layers have to be written
    // before Load is called with the room's name. A failed write gives null too, just as a refused
    // load does.
    if (!Put(std::string(kRoomFolder) + "/room.lua", RoomLayers(s, hostile))) return nullptr;
    auto room = std::make_unique<hom::HOMRoom>();
    if (!room->Load(kRoomName)) return nullptr;
    return room;
}

// The room lives only inside this function, so it is destroyed before the entry point clears the
// asset caches.
void RoomFile(Shaper& s) {
    std::unique_ptr<hom::HOMRoom> room = LoadRoom(s, true);
    if (!room) return;
    for (int f = 0; f < 3; ++f) room->Update(kStep);
    room->Render(math::Vec2(0.0f, 0.0f), 1.0f);
}

// Loads a layout from the scratch folder, then asks each waypoint for an item position and looks
// one up by point. The answers are dropped, since only the calls matter.
void Layout(Shaper& s) {
    static const std::string path = Scratch("layout.lua");
    if (!Put(path, s.Rows("Waypoints", {"Pos:v", "Type:n", "Rot:n", "Layer:n", "Alignment:n"}, 12)))
        return;
    hom::HOMLayout layout(nullptr, false);
    if (!layout.Load(path)) return;
    // The pointers come from `layout` and are used only while it is alive.
    std::vector<hom::HOMWaypoint*> all;
    layout.GetWaypoints(all, -1);
    for (hom::HOMWaypoint* w : all) w->GetItemPosition(math::Vec2(0.05f, 0.05f));
    layout.FindWaypoint(math::Vec2(0.5f, 0.5f), -1);
}

// A record of a puzzle family on the small room, with its item list and layout from the bytes:
// started, played a few frames with clicks on its items, skipped and closed.
void Puzzles(Shaper& s) {
    // Must come before the first Rows call, because Text looks at the names while it makes the
    // source. Until then it falls back to 'n0' to 'n5'.
    s.SetNames(kNames);
    std::string list = s.Rows("ItemList", kListKeys, 10);
    // Adds up to seven rows that are sure to be named 'L' and to carry an item of the room,
    // because the minigame record asks for the list 'L'. Rows on its own would seldom give such a
    // pair. Lua's length operator puts them behind the rows already there.
    for (int i = s.Below(8); i > 0; --i)
        list += "ItemList[#ItemList + 1] = { Name = 'L', Item = '" +
                kItems[size_t(s.Below(int(kItems.size())))] + "', " +
                s.Fields({"CustomData:s", "VariationC:n", "RoundMin:n", "RoundMax:n", "IsGroup:b",
                          "GroupC:n"}) +
                "}\n";
    static const char* const kFamilies[] = {
        "pictureswap", "partswap",     "groupswap",    "spriteswap",     "combi",
        "combi_rot",   "combi_switch", "pictureslide", "vertmatchslide", "jigsaw",
        "col_allpair", "col_oddone",   "col_onlypair", "colordrop",      "selection",
        "simonsays",   "ho_normal",    "ho_slave",     "closeup",        "tripeaks"};
    // The 20 is the length of kFamilies written by hand, so the two have to change together.
    const std::string family = kFamilies[s.Below(20)];
    // The fixed fields make a record that fits the room, list and layout. kMinigameKeys holds the
    // same five keys again, and Fields keeps about two of three, so a generated value can take the
    // place of a fixed one, the name and the family among them.
    const std::string record = "Minigames = { { Name = 'game', Type = '" + family +
                               "', ItemList = 'L', Room = 'fuzz_yard', Layout = 'fuzz', " +
                               s.Fields(kMinigameKeys) + "} }\n";
    // The conditions stop at the first file that cannot be written. The layout goes to
    // layouts/fuzz.lua to match the 'fuzz' in the record.
    if (!Put("infos/itemlist.lua", list) || !Put("infos/minigames.lua", record) ||
        !Put("layouts/fuzz.lua",
             s.Rows("Waypoints", {"Pos:v", "Type:n", "Rot:n", "Layer:n", "Alignment:n"})))
        return;
    // These tables are global and still hold the records of an earlier input, so both are read
    // again before Find.
    hom::GetItemListTable().Reload();
    hom::GetMinigameTable().Reload();
    // Null when the file was refused or when a generated Name took the place of 'game'. The input
    // then ends here.
    const hom::HOM_MINIGAME_DATA* data = hom::GetMinigameTable().Find("game");
    if (!data) return;
    std::unique_ptr<hom::HOMRoom> room = LoadRoom(s, false);
    if (!room) return;
    // The type is taken from the record as loaded, not from `family`, since the generated fields
    // may have changed it. The factory's answer can be null.
    std::unique_ptr<hom::HOMMinigame> game(
        hom::HOMMinigameFactory::Get().Create(data->Type, data, room.get()));
    if (!game) return;
    hom::HOMMinigameUI ui(nullptr, nullptr);
    game->SetUI(&ui);
    game->Start();
    // Six rounds of at most one click and three updates of 0.2 seconds, so about 3.6 seconds of
    // play. The item is looked up anew each round, and a round that finds none still updates and
    // draws.
    for (int step = 0; step < 6; ++step) {
        if (hom::HOMItem* item = room->FindItem(kItems[size_t(s.Below(int(kItems.size())))])) {
            hom::HOMItemEvent event(item);
            game->OnItemClick(event);
        }
        for (int f = 0; f < 3; ++f) {
            game->Update(0.2f);
            room->Update(0.2f);
        }
        // The game draws on both sides of the room: its lower part first, then the room, then its
        // upper part.
        game->RenderUnder(math::Vec2(0.0f, 0.0f), 0);
        room->Render(math::Vec2(0.0f, 0.0f), 1.0f);
        game->RenderOver(math::Vec2(0.0f, 0.0f), 0);
        // The answer is not used, so play goes on with further clicks and updates even after the
        // puzzle is solved.
        game->IsSolved();
    }
    // Bytes past the end read as 0, so a short input closes the game without skipping it. The
    // update that follows gives a skip half a second to take effect.
    if (s.Below(2)) game->Skip();
    game->Update(0.5f);
    // Called while the UI and the room still exist. On return the locals go in reverse order: the
    // UI, the game, then the room the game was given.
    game->Close();
}

// --- the card tables --------------------------------------------------------------------------

void TableTop(Shaper& s) {
    // Builds the board by hand rather than with Rows, because its tables are nested: up to three
    // layers of up to nine tiles each, then up to three decos.
    static const std::string path = Scratch("board.lua");
    s.SetNames({"tripeaks/anim.lua", "ui_img/blue.png", "card", "deck", "default", "n1"});
    std::string text = Shaper::Prelude() + "TableTop = { " +
                       s.Fields({"Width:n", "Height:n", "Background:s"}) + "Layers = { ";
    for (int l = s.Below(4); l > 0; --l) {
        text += "{ " + s.Fields({"LayerID:n"}) + "Tiles = { ";
        for (int t = s.Below(10); t > 0; --t)
            text += "{ " + s.Fields({"Name:s", "Value:n", "X:n", "Y:n"}) + "}, ";
        text += "} }, ";
    }
    text += "}, Decos = { ";
    for (int d = s.Below(4); d > 0; --d)
        text += "{ " + s.Fields({"Image:s", "Pos:v", "Layer:n", "Rotation:n"}) + "}, ";
    text += "} }\n";
    // About half of the inputs also get the two transient tables, and in a third of those
    // Transient stays empty.
    if (s.Below(2))
        text += "Transient = { " +
                std::string(s.Below(3)
                                ? "{ " + s.Fields({"Image:s", "Pos:v", "Dir:v", "Layer:n"}) + "}, "
                                : "") +
                "} Transient_Background = { " + s.Fields({"Image:s", "Pos:v", "Dir:v"}) + "}\n";
    // Tie comes last, because it stores TableTop inside T0 and T1 and so needs the finished table.
    if (!Put(path, text + s.Tie("TableTop"))) return;
    hom::TripeaksTable table(nullptr);
    // The result of Load is not looked at, so the updates and draws below also run on a table
    // whose file was refused.
    table.Load(path, hom::TABLE_ALL);
    for (int f = 0; f < 4; ++f) table.Update(0.25f);
    for (int order = 0; order < 3; ++order) table.Render(order);
}

void CardData(Shaper& s) {
    // One byte chooses between the two card tables. An input that has run out reads 0 and goes to
    // the animation table.
    if (s.Below(2))
        return ReadTable<hom::TripeaksData>(
            s.Rows("Tripeaks", {"Name:s", "Round:n", "File:s", "Layer:n", "DeckC:n", "PileC:n",
                                "CardBack:s", "CardFace:s", "ShadowX:n", "DeckOffsetX:n",
                                "PileOffsetX:n", "PileSpacing:n", "Sprites:s"}));
    ReadTable<hom::TripeaksAnimData>(
        s.Rows("Anim", {"Name:s", "Duration:n", "Delay:n", "RotateC:n", "RenderDelay:b"}));
}

// The room the rooms and puzzles load: its record and items in the data copy's infos/, its
// picture beside its layer file.
void MakeRoom() {
    // Runs once per process, after UseDataCopy. A second run in the same folder would throw,
    // because create_symlink does not replace a link that exists.
    std::filesystem::create_directory(kRoomFolder);
    std::filesystem::create_symlink(std::filesystem::path(VT_SOURCE_DIR) / "data/keeper/apple.png",
                                    std::string(kRoomFolder) + "/box.png");
    // Put removes the link to the demo's own table first, so the copy gets a real file and the
    // data folder is not touched.
    Put("infos/room.lua", "Room = { { Name = '" + std::string(kRoomName) + "', File = '" +
                              kRoomFolder + "/room.lua' } }\n");
    std::string items = "Items = { ";
    for (const std::string& item : kItems)
        items += "{ Name = '" + item + "', IsVisible = true, IsActive = true }, ";
    Put("infos/items.lua", items + "}\n");
    // Both tables are global, so they are read again here to take up the records just written.
    hom::GetRoomTable().Reload();
    hom::GetItemTable().Reload();
}

}  // namespace

// The order is that of the cases in the entry point's switch, and the names are those VT_FUZZ_KIND
// accepts. The last one, card_data, is reached through the default.
const char* const kKinds[] = {"room_table",       "items",      "actions",   "item_lists",
                              "minigame_records", "hom_tables", "room_file", "layout",
                              "puzzles",          "table_top",  "card_data"};
constexpr int kKindCount = int(sizeof(kKinds) / sizeof(kKinds[0]));

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    fuzz::Renderer& renderer = fuzz::Renderer::Get();
    // The static runs the setup on the first input only and keeps the held kind for the rest of
    // the process. UseDataCopy has to be first, because it changes the working directory that
    // MakeRoom's relative paths start from.
    static const int held = [] {
        // These two become real folders because MakeRoom and Puzzles write table files into them.
        // The other entries stay links.
        fuzz::UseDataCopy({"infos", "layouts"});
        fuzz::UseSmallFont();
        scene::RegisterSceneKinds();
        GetUIMan();
        MakeRoom();
        return fuzz::HeldKind(kKinds, kKindCount);
    }();

    Shaper s(data, size);
    // The byte is read even when a kind is held, so the rest of an input means the same either
    // way. Unheld, a first byte of 19 gives 19 % 11 = 8, the puzzles.
    const int picked = s.Byte();
    switch (held >= 0 ? held : picked % kKindCount) {
        case 0:
            RoomTable(s);
            break;
        case 1:
            Items(s);
            break;
        case 2:
            Actions(s);
            break;
        case 3:
            ItemLists(s);
            break;
        case 4:
            MinigameRecords(s);
            break;
        case 5:
            OtherTables(s);
            break;
        case 6:
            RoomFile(s);
            break;
        case 7:
            Layout(s);
            break;
        case 8:
            Puzzles(s);
            break;
        case 9:
            TableTop(s);
            break;
        default:
            CardData(s);
            break;
    }
    // By now the kind's function has returned and its rooms, games and tables are gone, early
    // returns included. Emptying the caches keeps one input from starting with the assets of
    // another.
    hom::HOMRoomAssetCache::Get().Clear();
    part2d::Part2DCache::GetInstance()->Clear();
    renderer.Clear();
    return 0;
}
