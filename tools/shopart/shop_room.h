// The shop room as the game loads it: every furniture item's picture (cut to its category's
// place), the clock's second-hand sheets, and the room's layer script.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "shop_layout.h"

namespace shopart {

struct RoomPiece {
    std::string name;  // room layer and shop record ("rm000_<category>_00k")
    const Category* category;
    int item;
    Canvas canvas;  // the category's rectangle
};

// Every variant of every category, in category order.
std::vector<RoomPiece> DrawRoomPieces();

// The second-hand sheet of clock `item`: kClockFxFrames frames side by side, each the clock's
// rectangle.
Canvas DrawClockFxSheet(int item);

// The sprite-set name the clock's effect layer shows (an animated entry over the sheet).
std::string ClockFxSprite(int item);

// Writes rooms/<name>.png for every piece, the clock sheets and rooms/shop.lua under `data`.
bool WriteRoom(const std::string& data, const std::vector<RoomPiece>& pieces);

// The room as the player sees it with one item of each category chosen (category name ->
// item; a category that is missing or 0 shows nothing; fixed decoration always shows).
Canvas ComposeRoom(const std::vector<RoomPiece>& pieces, const std::map<std::string, int>& chosen);

}  // namespace shopart
