#include <cstdio>

#include "datacheck/game_checker.h"
#include "game/data/oxr_constants.h"
#include "game/data/oxr_modes.h"

namespace datacheck::game {

namespace constant = oxr::constant;

void GameChecker::CheckMinigames() {
    const std::string file = level_file_;
    bool ok = false;
    const std::vector<Row> rows = Read(file, "Minigames", true, &ok);
    if (!ok) return;
    std::map<std::string, std::string> slots;  // "place/slot" -> the row that holds it
    std::map<int, std::vector<std::string>> by_level;
    std::vector<std::pair<std::string, int>> levels;  // row, UnlockLevel
    for (const Row& r : rows) {
        const std::string data = Get(r, "Data");
        if (data.empty()) continue;  // the searches' rows (with a Name) are the framework's
        const std::string place = Get(r, "Location");
        const int slot = Int(r, "Slot");
        const std::string row = place + "/" + std::to_string(slot);
        const int location = PlaceIndex(place);
        if (location < 0) Add(file, row, "Location", "no place " + place + " on the map");
        if (slot < 0 || slot > 6)
            Add(file, row, "Slot", std::to_string(slot) + ": the map offers slots 0 to 6");
        if (!slots.emplace(Lower(row), data).second) {
            Add(file, row, "Slot",
                data + " is never played: " + slots[Lower(row)] + " holds this slot");
            continue;
        }
        const std::string type = Get(r, "Type");
        if (type.empty()) {
            Add(file, row, "Type", "empty: the map hides the slot", true);
            continue;
        }
        // a row the map offers holds its story level even when it cannot be won: that is
        // its own finding, not one of every level after it
        const int unlock = Int(r, "UnlockLevel");
        levels.push_back({row, unlock});
        by_level[unlock].push_back(row);
        if (!oxr::FindMode(type)) {
            Add(file, row, "Type", "no mode " + type);
            continue;
        }
        const int gold = Int(r, "Gold"), silver = Int(r, "Silver");
        if (gold <= 0) Add(file, row, "Gold", std::to_string(gold) + ": three stars need time");
        if (silver < gold)
            Add(file, row, "Silver",
                std::to_string(silver) + " is below Gold " + std::to_string(gold));
        if (location >= 0) CheckLevel(r, row, location);
    }
    // The story level rises only by winning the level that opens at it: the first level
    // missing stops the story, and nothing above it is ever reached.
    int gap = 0;
    while (gap <= kLastLevel && by_level.count(gap)) ++gap;
    int above = 0;
    for (const auto& [row, unlock] : levels) {
        if (unlock > kLastLevel)
            Add(file, row, "UnlockLevel",
                std::to_string(unlock) + ": never reached, the story ends after level 89");
        else if (unlock > gap)
            ++above;
        if (by_level[unlock].size() > 1 && unlock >= 0 && unlock <= kLastLevel &&
            by_level[unlock].front() != row)
            Add(file, row, "UnlockLevel",
                std::to_string(unlock) + " also opens " + by_level[unlock].front() +
                    ": the first won raises the story",
                true);
    }
    if (!levels.empty() && gap <= kLastLevel)
        Add(file, "Minigames", "UnlockLevel",
            "no level opens at story level " + std::to_string(gap) + ": " +
                (above ? std::to_string(above) + " levels above it and " : std::string()) +
                "the final scene are never reached");
}

void GameChecker::CheckLevel(const Row& r, const std::string& row, int location) {
    const std::string type = Get(r, "Type"), data = Get(r, "Data");
    const int var1 = Int(r, "Var1");
    if (type == "df" || type == "js") {
        CheckPicture(r, row, type);
    } else if (type == "cf") {
        CheckCounterfeit(r, row, data, "layouts/" + data + ".lua", false);
    } else if (type == "rc") {
        char set[16];
        std::snprintf(set, sizeof set, "cf%03d", location + 1);
        CheckCounterfeit(r, row, set, std::string("layouts/") + set + ".lua", true);
    } else {
        CheckRoom(r, row, type, location);
    }
    if ((type == "cf" || type == "rc" || type == "ho" || type == "pc" || type == "rm") && var1 < 1)
        Add(level_file_, row, "Var1", std::to_string(var1) + ": nothing to play", true);
}

void GameChecker::CheckPicture(const Row& r, const std::string& row, const std::string& type) {
    const std::string data = Get(r, "Data"), level = "levels/" + data + ".lua";
    if (!Exists(level)) {
        Add(level_file_, row, "Data", "no level file " + level);
        return;
    }
    const std::vector<Row> layers = Read(level, "Layers");
    int pieces = 0;
    for (size_t i = 0; i < layers.size(); ++i) {
        const Row& l = layers[i];
        const std::string name = Get(l, "Name"),
                          label = name.empty() ? "#" + std::to_string(i + 1) : name;
        const std::string image = "findifference/" + Get(l, "Image");
        if (type == "df" && !Exists(image))
            Add(level, label, "Image", "no picture " + image);
        else if (type == "df" && i + 1 < layers.size())
            CheckDifferenceArea(level, label, image);
        if (type == "js" && Contains(name, "piece")) {
            ++pieces;
            if (!Picture(name) && !Exists(image))
                Add(level, label, "Name", "no picture " + name + " (nor " + image + ")");
        }
    }
    if (type == "df" && layers.size() < 2)
        Add(level_file_, row, "Data", level + " has no difference: nothing to find");
    if (type != "js") return;
    if (pieces == 0) Add(level_file_, row, "Data", level + " has no piece: nothing to place");
    for (const std::string& pic :
         {"jigsaw/" + data + "_bg.png", "jigsaw/" + data + "_complete.jpg"})
        if (!Exists(pic)) Add(level_file_, row, "Data", "no picture " + pic);
    const std::string layout = "layouts/" + data + ".lua";
    const int points = PointCount(layout);
    if (points < 0)
        Add(level_file_, row, "Data", "no layout " + layout + ": the pieces start in place");
    else if (points < pieces)
        Add(level_file_, row, "Data",
            layout + " has " + std::to_string(points) + " points for " + std::to_string(pieces) +
                " pieces");
    if (points > 0) CheckJigsawStarts(level, layout);
}

void GameChecker::CheckCounterfeit(const Row& r, const std::string& row, const std::string& set,
                                   const std::string& layout, bool odd) {
    const std::string table = "infos/counterfeit_data.lua";
    if (!rounds_read_) {
        rounds_read_ = true;
        for (const Row& c : Read(table, "Counterfeit_data")) {
            const std::string name = Get(c, "Name");
            if (!name.empty()) rounds_.emplace(Lower(name), c);
        }
    }
    const int points = PointCount(layout);
    if (points < 2) {
        Add(level_file_, row, "Data",
            points < 0 ? "no layout " + layout
                       : layout + " has " + std::to_string(points) +
                             " points: a round needs two at least");
        return;
    }
    if (!Picture(set + "_bg")) Add(level_file_, row, "Data", "no board " + set + "_bg");
    const int rounds = Int(r, "Var1");
    for (int k = 1; k <= rounds; ++k) {
        const std::string name = set + "_" + std::to_string(k);
        auto it = rounds_.find(Lower(name));
        if (it == rounds_.end()) {
            Add(level_file_, row, "Var1",
                "round " + std::to_string(k) + " has no record " + name + " in " + table +
                    ": it cannot be won");
            continue;
        }
        std::vector<std::string> items;
        for (int i = 1; i <= 99; ++i) {
            const std::string item = Get(it->second, ("cf_item_" + std::to_string(i)).c_str());
            if (item.empty()) break;
            items.push_back(item);
            if (!Picture(item))
                Add(table, name, "cf_item_" + std::to_string(i), "no picture " + item);
        }
        // the pictures on the points: one a point (the pairs game repeats one on its last)
        const size_t shown = std::min(items.size(), size_t(odd ? points : points - 1));
        if (shown == 0) {
            Add(level_file_, row, "Var1", name + " has no picture: the round cannot be won");
        } else if (odd) {
            // the genuine picture is the first of the first two that comes again
            auto recurs = [&](const std::string& s) {
                return std::count(items.begin(), items.begin() + long(shown), s) > 1;
            };
            if (shown < 3 || items[0] == items[1] || (!recurs(items[0]) && !recurs(items[1])))
                Add(table, name, "cf_item_1",
                    "neither of the first two pictures recurs as the genuine one beside one "
                    "counterfeit: the round cannot be won");
        }
    }
}

void GameChecker::CheckRoom(const Row& r, const std::string& row, const std::string& type,
                            int location) {
    if (!room_tables_) {
        room_tables_ = true;
        for (const Row& x : Read("infos/room.lua", "Room"))
            rooms_.emplace(Lower(Get(x, "Name")), x);
        for (const Row& x : Read("infos/items.lua", "Items"))
            items_.emplace(Lower(Get(x, "Name")), x);
        for (const Row& x : Read("infos/itemclues.lua", "ItemClues"))
            clues_.emplace(Lower(Get(x, "Name")), x);
        for (const Row& x : Read("infos/itemlist.lua", "ItemList"))
            if (!Get(x, "Name").empty() && !Get(x, "Item").empty())
                lists_[Lower(Get(x, "Name"))].push_back(Lower(Get(x, "Item")));
        for (const auto& [name, clue] : clues_)
            for (const char* key : {"Clue_1", "Clue_2", "Clue_3"}) {
                const std::string text = Get(clue, key);
                if (text.rfind("CLUE_", 0) == 0)
                    Text("infos/itemclues.lua", Get(clue, "Name"), key, text,
                         "the clue shows its key");
            }
    }
    const std::string data = Get(r, "Data"), black = Get(r, "BlackList");
    auto room = rooms_.find(Lower(data));
    if (room == rooms_.end()) {
        Add(level_file_, row, "Data", "no room " + data + " in infos/room.lua: back to the map");
        return;
    }
    const std::string file = Get(room->second, "File");
    if (!Exists(file)) {
        Add("infos/room.lua", data, "File", "no room file " + file);
        return;
    }
    std::vector<std::string> listed;
    if (!black.empty()) {
        auto it = lists_.find(Lower(black));
        if (it == lists_.end())
            Add(level_file_, row, "BlackList", "no item list " + black + " in infos/itemlist.lua");
        else
            listed = it->second;
    }
    auto in_list = [&](const std::string& name) {
        return std::find(listed.begin(), listed.end(), Lower(name)) != listed.end();
    };
    // the room's things: its layers with an item record, those of the black list left out
    // (the character's set is not passed to the room)
    int targets = 0, set = 0, clued = 0, eligible = 0;
    bool fan = false;
    const bool first_visit = checked_rooms_.insert(Lower(file)).second;
    for (const Row& l : Read(file, "Layers")) {
        const std::string name = Get(l, "Name");
        auto item = items_.find(Lower(name));
        if (first_visit && item != items_.end() && Contains(name, "item")) {
            const std::string image = Get(l, "Image");
            CheckThingArea(file, name, Exists("rooms/" + image) ? "rooms/" + image : image);
        }
        if (type != "ho" && in_list(name)) continue;
        if (item == items_.end()) continue;
        const bool pickup = !Get(item->second, "OnPickup").empty();
        if (!pickup && Contains(name, "item"))
            Add("infos/items.lua", name, "OnPickup", "empty: a click on it finds nothing");
        if (Contains(name, "money") || Contains(name, "hintbutton")) continue;
        ++eligible;
        if (Contains(name, "fan")) fan = true;
        if (Contains(name, "item")) ++targets;
        if (type == "ho" && in_list(name)) ++set;
        if (clues_.count(Lower(name))) ++clued;
        if ((type == "nh" || type == "rm") && Contains(name, "item"))
            Text("infos/items.lua", name, "Name", name, "the list shows the raw name");
    }
    CheckRoomView(file, row, type, location, listed);
    const int var1 = Int(r, "Var1");
    const std::string n = std::to_string(var1);
    if (type == "nh") {
        if (targets == 0)
            Add(level_file_, row, "Data", "no thing to find: it cannot be won");
        else if (targets != var1)
            Add(level_file_, row, "Var1",
                n + ": the counter shows it while " + std::to_string(targets) + " are to find",
                true);
    } else if (type == "ho") {
        if (black.empty())
            Add(level_file_, row, "BlackList", "empty: no set to ask for, it cannot be won");
        else if (set < var1)
            Add(level_file_, row, "Var1",
                n + " asked for, the room holds " + std::to_string(set) + " of the set " + black +
                    ": it cannot be won");
        Text(level_file_, row, "Data", "Desc_Set_" + data, "the character asks for nothing");
    } else if (type == "pc") {
        if (clued == 0) Add(level_file_, row, "Data", "no thing with clues: back to the map");
    } else if (type == "rm") {
        if (eligible < var1)
            Add(level_file_, row, "Var1",
                n + " customers, " + std::to_string(eligible) +
                    " things to ask for: the game draws for ever");
        if (location == 3 && !fan)
            Add(level_file_, row, "Data",
                "the first customer at location 3 asks for a thing named with 'fan': there is "
                "none");
    }
}

void GameChecker::CheckConstants() {
    const std::string file = "infos/constants.lua";
    std::set<std::string> seen;
    for (const Row& r : Read(file, "Constants")) {
        const std::string name = Get(r, "Name");
        if (name.empty()) continue;
        seen.insert(Lower(name));
        if (std::none_of(std::begin(constant::kAll), std::end(constant::kAll),
                         [&](const oxr::OXRConstantKey& k) { return Lower(name) == k.key; }))
            Add(file, name, "Name", "the game reads no constant of this name", true);
    }
    for (const oxr::OXRConstantKey& reward :
         {constant::kDfReward, constant::kJsReward, constant::kHoReward, constant::kNhReward,
          constant::kPcReward, constant::kCfReward, constant::kRmRewardHeart[2],
          constant::kMoneyBonus})
        if (!seen.count(reward.key)) Add(file, reward.key, "Data", "missing: it pays 0", true);
}

void GameChecker::CheckShop() {
    const std::string file = "infos/shop.lua";
    for (const Row& r : Read(file, "Shop")) {
        const std::string name = Get(r, "Name"), type = Get(r, "Type"), icon = Get(r, "Icon");
        if (name.empty()) continue;
        if (std::find_if(std::begin(kCategories), std::end(kCategories),
                         [&](const char* c) { return Lower(type) == c; }) == std::end(kCategories))
            Add(file, name, "Type", "no category " + type + ": never offered");
        else if (Lower(name).rfind("rm000_" + Lower(type) + "_", 0) != 0)
            Add(file, name, "Name", "not rm000_" + type + "_NNN: the room shows another item");
        if (!icon.empty() && !Picture(icon)) Add(file, name, "Icon", "no picture " + icon);
        if (Int(r, "Price") < 0) Add(file, name, "Price", Get(r, "Price") + ": below 0");
    }
}

void GameChecker::CheckTrophies() {
    const std::string file = "infos/trophies.lua", shelf = "trophies/trophies.lua";
    std::set<std::string> layers;
    for (const Row& l : Read(shelf, "Layers")) {
        layers.insert(Lower(Get(l, "Name")));
        const std::string image = "trophies/" + Get(l, "Image");
        if (!Exists(image)) Add(shelf, Get(l, "Name"), "Image", "no picture " + image);
    }
    int count = 0;
    for (const Row& t : Read(file, "Trophies")) {
        const std::string name = Get(t, "Name");
        if (name.empty()) continue;
        ++count;
        const std::string image = Get(t, "Image"), icon = Get(t, "Icon");
        if (!image.empty() && !layers.count(Lower(image)))
            Add(file, name, "Image", "no layer " + image + " in " + shelf);
        if (!icon.empty() && !Exists("ui_img/" + icon + ".png"))
            Add(file, name, "Icon", "no picture ui_img/" + icon + ".png");
    }
    // trophy i is won at story level 3 (i + 1)
    if (count > 0 && 3 * count + 9 <= kLastLevel)
        Add(file, "Trophies", "-",
            "the last trophy comes at story level " + std::to_string(3 * count) +
                ": none in the campaign's last " + std::to_string(kLastLevel - 3 * count) +
                " levels",
            true);
}

}  // namespace datacheck::game
