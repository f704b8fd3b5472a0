// The shop room's pieces. Each is painted on a screen-sized canvas in screen pixels and cut to
// its category's rectangle afterwards, so every variant of a category lands on the same place.
// The lines the pieces meet on are fixed here.
#pragma once

#include "shop_paint.h"

namespace shopart {

// The window opening in the wall (the view outside shows through it).
constexpr float kWinX0 = 530, kWinY0 = 128, kWinX1 = 766, kWinY1 = 440;
// The wall meets the floor; the vanishing point of the floor and ceiling lines.
constexpr float kFloorY = 548, kVpX = 512, kVpY = 300;
// Things on the counter stand on this line.
constexpr float kCounterTop = 458;
// The side cases: outer x of the left and right case, the glass part's bottom, the foot.
constexpr float kLeftCaseX0 = 4, kLeftCaseX1 = 152, kRightCaseX0 = 872, kRightCaseX1 = 1020;
constexpr float kCaseTop = 96, kCaseGlassBottom = 392, kCaseFoot = 592;

inline Canvas Screen() { return Canvas(1024, 768); }

// Room backdrop (shop_room_art.cpp).
Canvas Wall(int item);
Canvas Floor(int item);
Canvas Ceiling(int item);
Canvas Windows(int item);
Canvas OutsideFar();
Canvas OutsideNear();
Canvas Door(int item);

// Furniture (shop_furniture_art.cpp).
Canvas SideCases(int item);
Canvas Counter(int item);
Canvas CentreCase(int item);
Canvas Cabinet(int item);
Canvas WallCabinet(int item);
Canvas Rug(int item);
Canvas Mat();

// Small things and decoration (shop_decor_art.cpp).
Canvas Parrot();
Canvas ParrotStand(int item);
Canvas Plant(int item);
Canvas Lamps(int item);
Canvas Sconces(int item);
Canvas Clock(int item);
Canvas ClockFx(int item, int frame);
constexpr int kClockFxFrames = 8;
Canvas Phone(int item);
Canvas Register();
Canvas Flags();
Canvas Hanger();
Canvas Foreground();

// The trophy shelf's furniture layers (shop_furniture_art.cpp): the bare side shelves and the
// centre stand shown while no case is bought, and each case's glass front, drawn over the
// trophies.
Canvas BareSideShelves();
Canvas CentreStand();
// A board a trophy stands on: its top from x0 to x1 at y on the screen (as the category's pictures
// are shown), of a case's item (0: none bought, the bare shelves and the crates).
struct TrophyBoard {
    const char* category;  // "sidecases" or "centercase"
    int item;
    int x0, x1, y;
};
// The boards of both cases, every item of each, as their pictures draw them.
std::vector<TrophyBoard> TrophyBoards();
Canvas SideCaseGlass(int item);
Canvas CentreCaseGlass(int item);

}  // namespace shopart
