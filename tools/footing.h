// Where the things of a room rest, the same rule where they are placed (placeart) and where the
// data is checked (datacheck): a thing's foot, the middle of the bottom of its drawing, lies on
// a board, a sill or a hook of the room, or on its floor clear of the upright fronts that stand
// on it (a counter's doors, a crate's side): nothing hangs on a brick wall or a cabinet door.
#pragma once

#include <algorithm>
#include <vector>

#include "look_measure.h"

namespace tool {

struct FootBox {
    int x0, x1, y0, y1;
};

// A foot this far beside a board's ends or this far above it (a round bottom, a drawing that
// stops a few pixels short of its box) still rests on it, and this far into it.
constexpr int kFootBeside = 8;
constexpr int kFootAbove = 10;
constexpr int kFootInto = 3;

struct Footing {
    int floor = 1 << 20;            // the floor begins at this y
    std::vector<FootBox> surfaces;  // boards, sills and hooks
    std::vector<FootBox> fronts;    // upright faces standing on the floor

    bool Holds(int x, int y) const {
        for (const FootBox& s : surfaces)
            if (x >= s.x0 - kFootBeside && x <= s.x1 + kFootBeside && y >= s.y0 - kFootAbove &&
                y <= s.y1 + kFootInto)
                return true;
        if (y < floor - kFootAbove) return false;
        for (const FootBox& f : fronts)
            if (x >= f.x0 && x <= f.x1 && y >= f.y0 && y <= f.y1) return false;
        return true;
    }
};

// The foot of a drawing (its seen pixels) drawn with its top-left at ox, oy: the middle of
// their box across, their lowest row. False when nothing of it is seen.
inline bool FootOf(const RgbaView& pic, int ox, int oy, int* x, int* y) {
    int x0 = pic.w, x1 = -1, y1 = -1;
    for (int py = 0; py < pic.h; ++py)
        for (int px = 0; px < pic.w; ++px)
            if (pic.At(px, py)[3] >= kSeenAlpha) {
                x0 = std::min(x0, px), x1 = std::max(x1, px);
                y1 = std::max(y1, py);
            }
    if (x1 < 0) return false;
    *x = ox + (x0 + x1) / 2;
    *y = oy + y1;
    return true;
}

}  // namespace tool
