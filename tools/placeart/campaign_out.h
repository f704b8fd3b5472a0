// The campaign: the map of the fifteen places, the ninety levels (six slots a place, played in
// map order) and the tables the room modes read (rooms, items, item lists, clues) with their
// English and German texts.
#pragma once

#include <string>
#include <vector>

#include "place.h"

namespace placeart {

// One row of infos/minigames.lua.
struct Level {
    int location = 0, slot = 0;
    std::string type;       // df js ho nh pc rm cf rc
    std::string data;       // level, room or set name
    std::string blacklist;  // item list: the HO set, or the layers the room leaves out
    int var1 = 0;           // goal count: targets, wanted items, customers, rounds, pieces
    int gold = 0, silver = 0, bronze = 0;
    int hint_penalty = 10;
    int unlock = 0;                 // story level from which the slot is open: its play order
    std::vector<std::string> list;  // the item list's items (empty: no list)
};

// The modes of every location's six slots in play order.
const std::vector<std::vector<const char*>>& CampaignPlan();
// The ninety levels. `data` is the data folder: the level files already written there give the
// counts of the picture modes (differences, pieces); missing ones fall back to the tool's sizes.
std::vector<Level> CampaignLevels(const std::string& data);
// The set the character of the place's search by set asks for ("" when the place has none).
std::string AskedSet(const Place& place);
// The fewest of its things to find that a room level of the place leaves in its room.
int FewestThingsLeftIn(const Place& place);
// The layers each room level of the place that leaves things out of its room leaves out (the
// list searches, the searches by clues and the customers').
const std::vector<std::vector<std::string>>& LeftOutByLevels(const Place& place);
// Writes infos/map.lua, infos/minigames.lua, infos/itemclues.lua, infos/thing_kinds.lua and
// localization/campaign/<language>.txt whole, and the campaign's block of infos/room.lua,
// infos/items.lua, infos/itemlist.lua and infos/actions.lua (rows between the block's marker
// lines are replaced; the rest of those files is left as it is).
bool WriteCampaign(const std::string& data);
// Draws every findable thing's own picture (ui_img/item_icons/<id>.png) and appends the
// inventory icons of the rooms' findable things and coins (ICON_<item>_sm and _lg: those
// pictures, the coins' room pictures) to backgrounds/sprites.lua, which WriteMap has written.
bool WriteCampaignIcons(const std::string& data);

}  // namespace placeart
