// The minigame rows and the room levels they open.
#include <algorithm>
#include <map>

#include "datacheck/game_checks.h"
#include "game/data/oxr_modes.h"
#include "look/layer_names.h"

namespace datacheck::game {

namespace name = tool::layer_name;

// The rows are walked once to fill `slots`, `levels` and `by_level`. The story order is judged
// only after that walk, because whether a level is reached depends on every other row. A failed
// read ends the check before that, so an unread table is not told as a story without levels.
void MinigameRowsCheck::Run(GameContext& game) {
    const std::string file = GameContext::kLevelFile;
    bool ok = false;
    const std::vector<Row> rows = game.Read(file, "Minigames", true, &ok);
    if (!ok) return;
    // The key is lowercased, so two spellings of a place share one slot. The value is the Data of
    // the row that holds it.
    std::map<std::string, std::string> slots;  // "place/slot" -> the row that holds it
    std::map<int, std::vector<std::string>> by_level;
    // Kept in the order of the file beside `by_level`, so that findings come out row by row.
    std::vector<std::pair<std::string, int>> levels;  // row, UnlockLevel
    for (const Row& r : rows) {
        const std::string data = Get(r, "Data");
        if (data.empty()) continue;  // the searches' rows (with a Name) are the framework's
        const std::string place = Get(r, "Location");
        const int slot = Int(r, "Slot");
        const std::string row = place + "/" + std::to_string(slot);
        const int location = game.PlaceIndex(place);
        if (location < 0) game.Add(file, row, "Location", "no place " + place + " on the map");
        if (slot < 0 || slot > 6)
            game.Add(file, row, "Slot", std::to_string(slot) + ": the map offers slots 0 to 6");
        // `emplace` leaves the first row in place and fails for a later one. The later row is
        // skipped before its UnlockLevel is noted: a level nobody can play must not fill a gap in
        // the story.
        if (!slots.emplace(Lower(row), data).second) {
            game.Add(file, row, "Slot",
                     data + " is never played: " + slots[Lower(row)] + " holds this slot");
            continue;
        }
        const std::string type = Get(r, "Type");
        // A hidden row leaves here too, so its UnlockLevel counts as missing unless another row
        // opens there. It still holds its slot against later rows.
        if (type.empty()) {
            game.Add(file, row, "Type", "empty: the map hides the slot", true);
            continue;
        }
        // a row the map offers holds its story level even when it cannot be won: that is
        // its own finding, not one of every level after it
        const int unlock = Int(r, "UnlockLevel");
        levels.push_back({row, unlock});
        by_level[unlock].push_back(row);
        if (!oxr::FindMode(type)) {
            game.Add(file, row, "Type", "no mode " + type);
            continue;
        }
        // The two tests are independent, and Silver equal to Gold passes: 60 and 60 is fine, Gold
        // 60 with Silver 50 is told.
        const int gold = Int(r, "Gold"), silver = Int(r, "Silver");
        if (gold <= 0)
            game.Add(file, row, "Gold", std::to_string(gold) + ": three stars need time");
        if (silver < gold)
            game.Add(file, row, "Silver",
                     std::to_string(silver) + " is below Gold " + std::to_string(gold));
        // The unknown place was told above; Var1 is judged only for a row that is on the map.
        if (location < 0) continue;
        const int var1 = Int(r, "Var1");
        if ((type == "cf" || type == "rc" || type == "ho" || type == "pc" || type == "rm") &&
            var1 < 1)
            game.Add(file, row, "Var1", std::to_string(var1) + ": nothing to play", true);
    }
    // The story level rises only by winning the level that opens at it: the first level
    // missing stops the story, and nothing above it is ever reached.
    int gap = 0;
    while (gap <= kLastLevel && by_level.count(gap)) ++gap;
    // `gap` is now the lowest story level that no row opens, or kLastLevel + 1 when none is
    // missing. With rows at 0, 1, 3 and 4 it is 2, and `above` will count the rows at 3 and 4.
    int above = 0;
    for (const auto& [row, unlock] : levels) {
        if (unlock > kLastLevel)
            game.Add(file, row, "UnlockLevel",
                     std::to_string(unlock) + ": never reached, the story ends after level 89");
        else if (unlock > gap)
            ++above;
        // The first row of the file at this level is left alone, and each later one is told with
        // that first row's name. The range test leaves out rows that could not open a story level
        // at all.
        if (by_level[unlock].size() > 1 && unlock >= 0 && unlock <= kLastLevel &&
            by_level[unlock].front() != row)
            game.Add(file, row, "UnlockLevel",
                     std::to_string(unlock) + " also opens " + by_level[unlock].front() +
                         ": the first won raises the story",
                     true);
    }
    // With no usable row `gap` would be 0, which says nothing more than that the table is empty,
    // hence the first test.
    if (!levels.empty() && gap <= kLastLevel)
        game.Add(file, "Minigames", "UnlockLevel",
                 "no level opens at story level " + std::to_string(gap) + ": " +
                     (above ? std::to_string(above) + " levels above it and " : std::string()) +
                     "the final scene are never reached");
}

// The clue texts belong to no single level, so they are looked up once after the levels, and only
// when some level plays in a room.
void RoomLevelsCheck::Run(GameContext& game) {
    bool any = false;
    for (const Level& level : game.Levels())
        if (IsRoomMode(level.type)) {
            CheckRoom(game, level);
            any = true;
        }
    if (!any) return;
    for (const auto& [item, clue] : game.Rooms().clues)
        for (const char* key : {"Clue_1", "Clue_2", "Clue_3"}) {
            // `rfind` from position 0 asks whether the text starts with the prefix. A clue written
            // out as plain text is not a key and is not looked up.
            const std::string text = Get(clue, key);
            if (text.rfind("CLUE_", 0) == 0)
                game.Text("infos/itemclues.lua", Get(clue, "Name"), key, text,
                          "the clue shows its key");
        }
}

// Works in three steps: find the room, its file and the item list; count the room's things by what
// each mode needs; then hold Var1 against the count of this mode. Without a room or its file there
// is nothing to count, so those two findings end the method.
void RoomLevelsCheck::CheckRoom(GameContext& game, const Level& level) {
    const std::string level_file = GameContext::kLevelFile;
    const Row& r = level.row;
    const std::string& row = level.name;
    const std::string& type = level.type;
    const RoomTables& tables = game.Rooms();
    const std::string data = Get(r, "Data"), black = Get(r, "BlackList");
    auto room = tables.rooms.find(Lower(data));
    if (room == tables.rooms.end()) {
        game.Add(level_file, row, "Data",
                 "no room " + data + " in infos/room.lua: back to the map");
        return;
    }
    const std::string file = Get(room->second, "File");
    if (!game.Exists(file)) {
        game.Add("infos/room.lua", data, "File", "no room file " + file);
        return;
    }
    // Stays empty when the row names no list or an unknown one. `in_list` then holds for no layer,
    // and an "ho" level counts a set of 0.
    std::vector<std::string> listed;
    if (!black.empty()) {
        auto it = tables.lists.find(Lower(black));
        if (it == tables.lists.end())
            game.Add(level_file, row, "BlackList",
                     "no item list " + black + " in infos/itemlist.lua");
        else
            listed = it->second;
    }
    // Only the layer's name is lowercased here, so the entries of a list must already be in lower
    // case to match.
    auto in_list = [&](const std::string& layer) {
        return std::find(listed.begin(), listed.end(), Lower(layer)) != listed.end();
    };
    // the room's things: its layers with an item record, those of the black list left out
    // (the character's set is not passed to the room)
    int targets = 0, set = 0, clued = 0, eligible = 0;
    bool fan = false;
    for (const Row& l : game.Read(file, "Layers")) {
        const std::string layer = Get(l, "Name");
        // The list has two meanings: in "ho" it is the set asked for and its layers stay, in the
        // other modes its layers are dropped.
        if (type != "ho" && in_list(layer)) continue;
        auto item = tables.items.find(Lower(layer));
        if (item == tables.items.end()) continue;
        const bool pickup = !Get(item->second, "OnPickup").empty();
        // Stands before the test for things never asked for, so their missing OnPickup is told
        // too.
        if (!pickup && name::IsThingToFind(layer))
            game.Add("infos/items.lua", layer, "OnPickup", "empty: a click on it finds nothing");
        if (name::NeverAskedFor(layer)) continue;
        // From here each layer may be asked for. The modes read different counts: `targets` for
        // "nh", `set` for "ho", `clued` for "pc", `eligible` for "rm". Layers are counted, not
        // names, so two layers of one name count twice.
        ++eligible;
        if (Contains(layer, "fan")) fan = true;
        if (name::IsThingToFind(layer)) ++targets;
        if (type == "ho" && in_list(layer)) ++set;
        if (tables.clues.count(Lower(layer))) ++clued;
        if ((type == "nh" || type == "rm") && name::IsThingToFind(layer))
            game.Text("infos/items.lua", layer, "Name", layer, "the list shows the raw name");
    }
    const int var1 = Int(r, "Var1");
    const std::string n = std::to_string(var1);
    if (type == "nh") {
        // With 10 things and Var1 at 12, the second finding is made; with no thing at all, only
        // the first.
        if (targets == 0)
            game.Add(level_file, row, "Data", "no thing to find: it cannot be won");
        else if (targets != var1)
            game.Add(level_file, row, "Var1",
                     n + ": the counter shows it while " + std::to_string(targets) + " are to find",
                     true);
    } else if (type == "ho") {
        // Holding exactly Var1 things of the set is enough: 5 asked for and 5 held passes, 4 held
        // does not.
        if (black.empty())
            game.Add(level_file, row, "BlackList", "empty: no set to ask for, it cannot be won");
        else if (set < var1)
            game.Add(level_file, row, "Var1",
                     n + " asked for, the room holds " + std::to_string(set) + " of the set " +
                         black + ": it cannot be won");
        game.Text(level_file, row, "Data", "Desc_Set_" + data, "the character asks for nothing");
    } else if (type == "pc") {
        if (clued == 0) game.Add(level_file, row, "Data", "no thing with clues: back to the map");
    } else if (type == "rm") {
        // `eligible` also counts things that IsThingToFind refuses, since customers ask for them
        // as well. As many things as customers is enough.
        if (eligible < var1)
            game.Add(level_file, row, "Var1",
                     n + " customers, " + std::to_string(eligible) +
                         " things to ask for: the game draws for ever");
        if (level.location == 3 && !fan)
            game.Add(level_file, row, "Data",
                     "the first customer at location 3 asks for a thing named with 'fan': "
                     "there is none");
    }
}

}  // namespace datacheck::game
