// Where everything of the shop stands: the 25 furniture categories of the shop room (in the
// order of the game's category enumeration), each with the one rectangle all its variants are
// drawn in, its draw order and how many variants it has; and the places of the trophies on the
// shelves. Pixels of the 1024 x 768 screen.
#pragma once

#include <string>
#include <vector>

#include "shop_paint.h"

namespace shopart {

enum class Kind {
    kAutomatic,    // bought like the others, but item 1 stands in every new shop
    kPurchasable,  // empty until the player buys an item
    kFixed,        // decoration that is never sold
};

struct Category {
    const char* name;  // as the game's category enumeration spells it
    Rect rect;         // every variant's picture covers exactly this rectangle
    int layer_id;      // the room's draw order: higher lies further back
    int variants;      // items 1..variants
    Kind kind;
    // The pictures are drawn at rect - (dx, dy) and shown at rect: a piece moved away from
    // the shop's card keeps its drawing.
    int dx = 0, dy = 0;
};

// The 25 categories, index = the game's category number.
const std::vector<Category>& Categories();
const Category* FindCategory(const std::string& name);

// "rm000_<category>_00k": the shop record's, the room layer's and the image's name.
std::string ItemName(const std::string& category, int item);

// The clock's effect layers (one per clock, shown while that clock is chosen).
std::string ClockFxName(int item);

// Bottom centre of a trophy place on the shelves, and the shelf a place belongs to.
struct TrophySlot {
    int x, y;
    bool centre;  // on the centre case's stand, else in a side case
};
// The 29 places, in the order trophies are won (first place, first trophy).
const std::vector<TrophySlot>& TrophySlots();

// Shelf lines of the side cases (the y the trophies stand on) and the centre case's two tiers.
const std::vector<int>& SideShelfLines();
const std::vector<int>& CentreShelfLines();

// Largest trophy picture: every trophy fits into this box above its shelf line.
constexpr int kTrophyW = 40;
constexpr int kTrophyH = 58;

}  // namespace shopart
