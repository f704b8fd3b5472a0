// Where the things of a room rest, the same rule where they are placed (placeart) and where the
// data is checked (datacheck). A thing stands on its foot: the lowest row of its drawing at least
// kFootWidth pixels wide (a stick, a stem or a string narrower holds nothing up), and on its base,
// that row and the few above it (the bottom coins of a pile, not the one nub below them). The
// foot lies on a board of the room (a shelf, a crate, a sill, a ledge at the water's edge) with
// its whole base (none of it past the board's end), its weight over the board (a thing leans back
// against the wall behind a shelf, never out past its end: a screwdriver leaning out over the
// shelf's end falls), on a sill before open water its weight over its base (nothing behind it to
// lean on), and nothing hanging below the board's edge, at a hook (a point: what hangs there hangs
// below it), or on the floor clear of the upright fronts that stand on it (a counter's doors, a
// chest's side, a table's top): level with one, clear of its sides; before one, with at least half
// of it below the front's foot; under a table, open beneath its top, wholly below that. No base
// lies in open water (a fountain's basin) but that of a thing that floats. The whole drawing lies
// on the picture, none of it cut by the picture's edge. Nothing hangs on a brick wall, a cabinet
// door or in the air, nor sinks half below a tabletop beside it.
#pragma once

#include <vector>

#include "look/colour.h"

namespace tool {

struct FootBox {
    int x0, x1, y0, y1;
    // a front open beneath (a table): from this y down to y1 a thing wholly below it stands
    // under it or beside it; 0 for a front closed to the floor (a counter, a chest)
    int open = 0;
    // a sill before open water (a pier's edge, a doorstep, a fountain's rim): nothing behind it
    // to lean on, so what stands there stands upright, its weight over its base
    bool sill = false;
};

// A base reaches this far past a board's ends at the most (its soft rim): the whole base
// rests on the board, not its foot's middle alone (an egg past the shelf's end falls).
constexpr int kFootOver = 2;
// A foot this far beside a hook or this far above a board (a drawing's last row against the
// board's line) still rests on it, and this far into it.
constexpr int kFootBeside = 8;
constexpr int kFootAbove = 3;
constexpr int kFootInto = 3;
// A row of a drawing is a foot when this many of its pixels are seen.
constexpr int kFootWidth = 5;
// A thing's base: its foot row and this many rows above it.
constexpr int kFootBand = 2;
// A thing on the floor level with an upright front (its foot between the front's top and its
// foot) stands this far clear of the front's sides: nearer, it seems to hang at the front.
constexpr int kFootClear = 8;

// A drawing's foot on the screen and the box of its seen pixels.
struct Foot {
    int x = 0, y = 0;          // the middle of the foot's row, the row
    int x0 = 0, x1 = 0;        // the foot row's seen pixels, leftmost and rightmost
    int base0 = 0, base1 = 0;  // the base's seen pixels, leftmost and rightmost
    int left = 0, right = 0, top = 0, bottom = 0;  // the seen box; bottom: its lowest pixel
    int weight = 0;  // the seen pixels' mean x: where its weight bears down
};

// Where a foot is, against the room.
enum class Rest {
    kRests,        // on a board, a sill, a hook or the floor
    kInAir,        // above the floor, on no board, sill or hook
    kOnFront,      // on an upright front standing on the floor
    kBesideFront,  // on the floor level with an upright front, against its side
    kBeforeFront,  // on the floor before an upright front, most of it over the front
    kThrough,      // on a board, with a part hanging below its edge
    kPastEnd,      // on a board, with part of its base past the board's end
    kLeaning,      // on a board, its weight past the board's end, or on a sill beside its base
    kInWater,      // its base in open water, and it does not float
    kOffPicture,   // cut by the picture's edge
};

struct Footing {
    int floor = 1 << 20;             // the floor begins at this y
    std::vector<FootBox> surfaces;   // boards, sills and hooks
    std::vector<FootBox> fronts;     // upright faces standing on the floor
    std::vector<FootBox> waters;     // open water: a fountain's basin, a pool
    int width = 1024, height = 768;  // the picture

    // Where the foot of a thing is; one that `floats` rests on open water too (a toy boat).
    Rest Where(const Foot& f, bool floats = false) const;
    bool Holds(const Foot& f, bool floats = false) const {
        return Where(f, floats) == Rest::kRests;
    }
};

// The foot of a drawing (its seen pixels) drawn with its top-left at ox, oy. False when nothing
// of it is seen; a drawing no row of which is kFootWidth wide stands on its lowest row.
bool FootOf(const RgbaView& pic, int ox, int oy, Foot* foot);

// A foot found at the picture's top-left, for the picture drawn with its top-left at ox, oy.
Foot Moved(Foot f, int ox, int oy);

}  // namespace tool
