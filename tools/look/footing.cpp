#include "look/footing.h"

#include <algorithm>
#include <cstdlib>

namespace tool {

Rest Footing::Where(const Foot& f, bool floats) const {
    if (f.left <= 0 || f.top <= 0 || f.right >= width - 1 || f.bottom >= height - 1)
        return Rest::kOffPicture;
    // a base in open water: afloat, or in the water
    for (const FootBox& w : waters)
        if (f.base1 >= w.x0 && f.base0 <= w.x1 && f.y >= w.y0 && f.y - kFootBand <= w.y1)
            return floats ? Rest::kRests : Rest::kInWater;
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
        // its weight over the board (leaning back on the wall behind it at most), and on a sill,
        // with nothing behind it to lean on, over its base
        if (f.weight < s.x0 - kFootOver || f.weight > s.x1 + kFootOver ||
            (s.sill && (f.weight < f.base0 - kFootOver || f.weight > f.base1 + kFootOver)))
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
        if (f.right >= b.x0 - kFootClear && f.left <= b.x1 + kFootClear) return Rest::kBesideFront;
    }
    return Rest::kRests;
}

bool FootOf(const RgbaView& pic, int ox, int oy, Foot* foot) {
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

Foot Moved(Foot f, int ox, int oy) {
    f.x += ox, f.x0 += ox, f.x1 += ox, f.base0 += ox, f.base1 += ox, f.weight += ox;
    f.left += ox, f.right += ox;
    f.y += oy, f.top += oy, f.bottom += oy;
    return f;
}

}  // namespace tool
