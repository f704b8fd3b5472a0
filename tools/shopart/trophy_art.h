// The trophies the player wins along the campaign (one every three story levels: bronze, then
// silver, then gold, and five grand ones for the centre case), their shelf pictures and icons,
// and the trophy shelf's layers: the bare shelves and the crates that hold them while no case
// is bought, and the glass fronts of the cases, drawn over them.
#pragma once

#include <string>
#include <vector>

#include "shop_layout.h"

namespace shopart {

struct Trophy {
    std::string name;    // record and shelf layer name; contains "trophy"
    std::string design;  // what it shows ("bronze cup", ...), for the description key
    int level;           // the story level that wins it: 3 (i + 1)
    TrophySlot slot;
};

// The 29 trophies, in the order the game numbers them (its named set's enumeration order over
// the names, which is also the order infos/trophies.lua lists them in).
std::vector<Trophy> Trophies();

// Trophy i as it stands on the shelf (kTrophyPicW x kTrophyPicH; its foot at kTrophyFoot), and
// as its notification shows it (kTrophyIconSize square).
constexpr int kTrophyPicW = 48, kTrophyPicH = 64, kTrophyFoot = 61;
constexpr int kTrophyIconSize = 128;
Canvas DrawTrophy(int index, float scale, int width, int height, float foot);

// Writes trophies/*.png, trophies/trophies.lua, ui_img/trophy_icons/*.png and infos/trophies.lua.
bool WriteTrophies(const std::string& data);

// The shelf layers as trophies/trophies.lua places them, for the room's previews: every layer
// that shows with the given side-case and centre-case items and the first `won` trophies.
struct ShelfLayer {
    std::string name;
    int x, y;
    Canvas canvas;
};
std::vector<ShelfLayer> DrawShelfLayers(int side_case, int centre_case, int won);

}  // namespace shopart
