// Where the things of a room rest, the same rule where they are placed (placeart) and where the
// data is checked (datacheck). A thing stands on its foot: the lowest row of its drawing at least
// kFootWidth pixels wide (a stick, a stem or a string narrower holds nothing up), and on its base,
// that row and the few above it (the bottom coins of a pile, not the one nub below them). The
// foot lies on a board or a sill of the room with its whole base (none of it past the board's
// end) and nothing hanging below the board's edge (on a sill before open water, its weight over
// its base), at a hook (a point: what hangs there hangs below it), or on the floor clear of the
// upright fronts that stand on it (a counter's doors, a chest's side, a table's top): level with
// one, clear of its sides; before one, with at least half of it below the front's foot; under a
// table, open beneath its top, wholly below that. The whole drawing lies on the picture, none of it
// cut by the picture's edge. Nothing hangs on a brick wall, a cabinet door or in the air, nor sinks
// half below a tabletop beside it.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "look_measure.h"

namespace tool {

struct FootBox {
    int x0, x1, y0, y1;
    // a front open beneath (a table): from this y down to y1 a thing wholly below it stands
    // under it or beside it; 0 for a front closed to the floor (a counter, a chest)
    int open = 0;
    // a sill before open water (a pier's edge, a doorstep): nothing behind it to lean on, so
    // what stands there stands upright, its weight over its base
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
    kLeaning,      // on a sill, its weight beside its base: it leans on nothing
    kOffPicture,   // cut by the picture's edge
};

struct Footing {
    int floor = 1 << 20;             // the floor begins at this y
    std::vector<FootBox> surfaces;   // boards, sills and hooks
    std::vector<FootBox> fronts;     // upright faces standing on the floor
    int width = 1024, height = 768;  // the picture

    Rest Where(const Foot& f) const {
        if (f.left <= 0 || f.top <= 0 || f.right >= width - 1 || f.bottom >= height - 1)
            return Rest::kOffPicture;
        bool past_end = false;
        for (const FootBox& s : surfaces) {
            if (f.y < s.y0 - kFootAbove || f.y > s.y1 + kFootInto) continue;
            // what hangs from a hook (a point) hangs below it
            if (s.x0 == s.x1) {
                if (std::abs(f.x - s.x0) <= kFootBeside) return Rest::kRests;
                continue;
            }
            if (f.x1 < s.x0 - kFootOver || f.x0 > s.x1 + kFootOver) continue;
            if (f.base0 < s.x0 - kFootOver || f.base1 > s.x1 + kFootOver) {
                past_end = true;
                continue;
            }
            // nothing hangs through a board
            if (f.bottom > s.y1 + kFootInto) return Rest::kThrough;
            if (s.sill && (f.weight < f.base0 - kFootOver || f.weight > f.base1 + kFootOver))
                return Rest::kLeaning;
            return Rest::kRests;
        }
        // past a board's end on the floor's level is on the floor (a sill at the planks' edge)
        if (f.y < floor - kFootAbove) return past_end ? Rest::kPastEnd : Rest::kInAir;
        for (const FootBox& b : fronts) {
            if (f.y > b.y1) {
                // before it: over it by a third of the drawing's width, reaching above its foot
                // (and its open part) with less than half of what stands on its foot below that
                const int over = std::min(f.right, b.x1) - std::max(f.left, b.x0) + 1;
                const int top = b.open > 0 ? std::min(b.open, b.y1) : b.y1;
                if (3 * over > f.right - f.left + 1 && f.top < top &&
                    2 * (f.y - b.y1) < f.y - f.top + 1)
                    return Rest::kBeforeFront;
                continue;
            }
            if (f.y < b.y0) continue;
            // wholly below an open front's top: under it or beside it
            if (b.open > 0 && f.y >= b.open && f.top >= b.open) continue;
            // over a front: a third of the foot or its middle
            const int over = std::min(f.x1, b.x1) - std::max(f.x0, b.x0) + 1;
            if ((f.x >= b.x0 && f.x <= b.x1) || 3 * over > f.x1 - f.x0 + 1) return Rest::kOnFront;
            if (f.right >= b.x0 - kFootClear && f.left <= b.x1 + kFootClear)
                return Rest::kBesideFront;
        }
        return Rest::kRests;
    }
    bool Holds(const Foot& f) const { return Where(f) == Rest::kRests; }
};

// The foot of a drawing (its seen pixels) drawn with its top-left at ox, oy. False when nothing
// of it is seen; a drawing no row of which is kFootWidth wide stands on its lowest row.
inline bool FootOf(const RgbaView& pic, int ox, int oy, Foot* foot) {
    Foot f;
    int x0 = pic.w, x1 = -1, y0 = pic.h, y1 = -1, row = -1;
    long sum_x = 0, seen = 0;
    for (int py = 0; py < pic.h; ++py) {
        int n = 0;
        for (int px = 0; px < pic.w; ++px)
            if (pic.At(px, py)[3] >= kSeenAlpha) {
                x0 = std::min(x0, px), x1 = std::max(x1, px);
                y0 = std::min(y0, py), y1 = std::max(y1, py);
                ++n, sum_x += px;
            }
        if (n >= kFootWidth) row = py;
        seen += n;
    }
    if (x1 < 0) return false;
    f.weight = ox + int(sum_x / seen);
    if (row < 0) row = y1;
    f.x0 = f.base0 = pic.w, f.x1 = f.base1 = -1;
    for (int py = std::max(0, row - kFootBand); py <= row; ++py)
        for (int px = 0; px < pic.w; ++px) {
            if (pic.At(px, py)[3] < kSeenAlpha) continue;
            f.base0 = std::min(f.base0, px), f.base1 = std::max(f.base1, px);
            if (py == row) f.x0 = std::min(f.x0, px), f.x1 = std::max(f.x1, px);
        }
    f.x = ox + (f.x0 + f.x1) / 2;
    f.x0 += ox, f.x1 += ox, f.base0 += ox, f.base1 += ox;
    f.y = oy + row;
    f.left = ox + x0, f.right = ox + x1, f.top = oy + y0, f.bottom = oy + y1;
    *foot = f;
    return true;
}

// A foot found at the picture's top-left, for the picture drawn with its top-left at ox, oy.
inline Foot Moved(Foot f, int ox, int oy) {
    f.x += ox, f.x0 += ox, f.x1 += ox, f.base0 += ox, f.base1 += ox, f.weight += ox;
    f.left += ox, f.right += ox;
    f.y += oy, f.top += oy, f.bottom += oy;
    return f;
}

}  // namespace tool
