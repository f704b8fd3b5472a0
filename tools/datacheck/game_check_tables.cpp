// The game's plain tables: the map, the constants, the shop and the trophies.
#include <algorithm>
#include <iterator>
#include <map>
#include <set>

#include "datacheck/game_checks.h"
#include "game/data/oxr_constants.h"

namespace datacheck::game {

namespace constant = oxr::constant;

// Reads each of four Lua tables into rows of text fields and reports what is wrong through
// game.Add, changing nothing in the data. Each Run stands alone: it keeps its own local sets and
// shares only the context, so the checks can run in any order. Names are lower-cased before they
// are compared, so case makes no difference. A row without a name is skipped; only the map reports
// it. Findings added with a final true are warnings.
void MapCheck::Run(GameContext& game) {
    const std::string file = "infos/map.lua";
    const std::vector<Row> rows = game.Read(file, "Map");
    std::map<std::string, int> seen;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        const std::string name = Get(r, "Name");
        // Such a row has no name to report, so it is told by its place in the list, counted from 1
        // as Lua does.
        if (name.empty()) {
            game.Add(file, "#" + std::to_string(i + 1), "Name", "empty: the place is dropped");
            continue;
        }
        if (!seen.emplace(Lower(name), int(i)).second) {
            game.Add(file, name, "Name", "a second place of this name: the first is kept");
            continue;
        }
        // seen already holds this place, so its size counts distinct names, and empty or repeated
        // rows use up no location. Locations count from 0: the 16th distinct place is reported as
        // location 15, and so is each one after it with its own number.
        if (int(seen.size()) > kMaxPlaces)
            game.Add(file, name, "-",
                     "location " + std::to_string(seen.size() - 1) +
                         ": the map and the save keep at most 15 places");
        const std::string code = Get(r, "Code");
        if (code.empty()) {
            game.Add(file, name, "Code", "empty: the place has no sign");
        } else {
            if (!game.Exists("ui_img/ui_citysign_" + code + ".png"))
                game.Add(file, name, "Code", "no picture ui_img/ui_citysign_" + code + ".png");
            if (!game.Picture("ui_center_" + code))
                game.Add(file, name, "Code", "no sprite ui_center_" + code);
        }
    }
    // A second pass, because a place may be unlocked by one listed further down; seen must be
    // complete first.
    for (const Row& r : rows) {
        const std::string by = Get(r, "UnlockedBy");
        if (!by.empty() && !seen.count(Lower(by)))
            game.Add(file, Get(r, "Name"), "UnlockedBy", "no place " + by + " on the map");
    }
}

void ConstantsCheck::Run(GameContext& game) {
    const std::string file = "infos/constants.lua";
    std::set<std::string> seen;
    for (const Row& r : game.Read(file, "Constants")) {
        const std::string name = Get(r, "Name");
        if (name.empty()) continue;
        seen.insert(Lower(name));
        // Only the row's name is lower-cased here, so the keys in kAll must be lower case to
        // match.
        if (std::none_of(std::begin(constant::kAll), std::end(constant::kAll),
                         [&](const oxr::OXRConstantKey& k) { return Lower(name) == k.key; }))
            game.Add(file, name, "Name", "the game reads no constant of this name", true);
    }
    // This goes by names alone: a row that names a reward but has no Data still counts as present.
    for (const oxr::OXRConstantKey& reward :
         {constant::kDfReward, constant::kJsReward, constant::kHoReward, constant::kNhReward,
          constant::kPcReward, constant::kCfReward, constant::kRmRewardHeart[2],
          constant::kMoneyBonus})
        if (!seen.count(reward.key)) game.Add(file, reward.key, "Data", "missing: it pays 0", true);
}

void ShopCheck::Run(GameContext& game) {
    const std::string file = "infos/shop.lua";
    for (const Row& r : game.Read(file, "Shop")) {
        const std::string name = Get(r, "Name"), type = Get(r, "Type"), icon = Get(r, "Icon");
        if (name.empty()) continue;
        // An empty Type matches no category and is reported here. The name is tested only once the
        // type is known, and only by its start: type Clock needs a name beginning rm000_clock_,
        // whatever follows.
        if (std::find_if(std::begin(kCategories), std::end(kCategories),
                         [&](const char* c) { return Lower(type) == c; }) == std::end(kCategories))
            game.Add(file, name, "Type", "no category " + type + ": never offered");
        else if (Lower(name).rfind("rm000_" + Lower(type) + "_", 0) != 0)
            game.Add(file, name, "Name", "not rm000_" + type + "_NNN: the room shows another item");
        if (!icon.empty() && !game.Picture(icon))
            game.Add(file, name, "Icon", "no picture " + icon);
        if (Int(r, "Price") < 0) game.Add(file, name, "Price", Get(r, "Price") + ": below 0");
    }
}

void TrophiesCheck::Run(GameContext& game) {
    const std::string file = "infos/trophies.lua", shelf = "trophies/trophies.lua";
    std::set<std::string> layers;
    // The layers are gathered first, since each trophy's Image is looked up among their names.
    for (const Row& l : game.Read(shelf, "Layers")) {
        layers.insert(Lower(Get(l, "Name")));
        const std::string image = "trophies/" + Get(l, "Image");
        if (!game.Exists(image)) game.Add(shelf, Get(l, "Name"), "Image", "no picture " + image);
    }
    // Counts named trophies, even those with faulty pictures. With kLastLevel at 89, 26 trophies
    // end at level 78 and bring the warning (78 + 9 = 87), while 27 end at 81 and do not (90).
    int count = 0;
    for (const Row& t : game.Read(file, "Trophies")) {
        const std::string name = Get(t, "Name");
        if (name.empty()) continue;
        ++count;
        const std::string image = Get(t, "Image"), icon = Get(t, "Icon");
        if (!image.empty() && !layers.count(Lower(image)))
            game.Add(file, name, "Image", "no layer " + image + " in " + shelf);
        if (!icon.empty() && !game.Exists("ui_img/" + icon + ".png"))
            game.Add(file, name, "Icon", "no picture ui_img/" + icon + ".png");
    }
    // trophy i is won at story level 3 (i + 1)
    if (count > 0 && 3 * count + 9 <= kLastLevel)
        game.Add(file, "Trophies", "-",
                 "the last trophy comes at story level " + std::to_string(3 * count) +
                     ": none in the campaign's last " + std::to_string(kLastLevel - 3 * count) +
                     " levels",
                 true);
}

}  // namespace datacheck::game
