// The pieces every mode shows while it is played and when it ends: the clock, the stars of the
// summary, the banners, the round numbers, the quick-find badge, the wrong-click cross and the
// hint button.
#include <cmath>
#include <cstdio>

#include "ui_parts.h"
#include "ui_shapes.h"

namespace shopart {

// Paints the play-time and summary pictures from shape functions that are negative inside and
// positive outside, so min joins shapes, max cuts them and subtracting a number grows them.
// DrawPlayPieces makes a fresh canvas per picture, lets the helpers paint on it from back to
// front, then names it through Piece and moves it into the returned list. Since later paint covers
// earlier paint, the order of calls within a picture matters: shadow first, then rim or outline,
// then face. Coordinates are canvas pixels with y growing downward, and canvases are cut a little
// larger than their shapes to leave room for shadows.
void Badge(Canvas& c, float cx, float cy, float r, const Color& rim, const Color& face, bool lit) {
    // The glow goes down first and reaches a quarter past the radius, so only its outer part still
    // shows once the rim and face cover the middle.
    if (lit) Glow(c, cx, cy, r * 1.25f, kButter, 0.75f);
    DropShadow(
        c, [=](float x, float y) { return Circle(x, y, cx, cy, r); }, cx - r - 2, cy - r - 2,
        cx + r + 6, cy + r + 8, 2, 4, 4, 0.4f);
    Draw(
        c, [=](float x, float y) { return Circle(x, y, cx, cy, r); }, rim, cx - r, cy - r, cx + r,
        cy + r, r * 0.18f, 0.45f);
    // The face is a smaller disc on top of the rim disc, so what stays visible of the rim is a
    // ring 18% of the radius wide: about 10 px on a badge of radius 58.
    const float ri = r * 0.82f;
    Draw(
        c, [=](float x, float y) { return Circle(x, y, cx, cy, ri); },
        lit ? Mix(face, kCream, 0.2f) : face, cx - ri, cy - ri, cx + ri, cy + ri, ri * 0.3f, 0.35f);
}

// Works like Badge, with two stacked boxes instead of discs. The shadow's area runs 4 px past the
// right edge and 6 px past the bottom, so callers keep x1 and y1 short of the canvas edge, as the
// clock panel does with 212 on a canvas 216 wide.
void Panel(Canvas& c, float x0, float y0, float x1, float y1, float radius, const Color& rim,
           const Color& face) {
    auto outer = [=](float x, float y) { return Box(x, y, x0, y0, x1, y1, radius); };
    DropShadow(c, outer, x0, y0, x1 + 4, y1 + 6, 2, 4, 4, 0.4f);
    Draw(c, outer, rim, x0, y0, x1, y1, 5, 0.4f);
    Draw(
        c,
        [=](float x, float y) {
            // Taking the 5 px inset off the radius as well keeps the rim equally wide round the
            // corners: 14 outside becomes 9 inside. The floor of 2 stops a small outer radius from
            // turning zero or negative.
            return Box(x, y, x0 + 5, y0 + 5, x1 - 5, y1 - 5, std::max(radius - 5, 2.0f));
        },
        face, x0 + 5, y0 + 5, x1 - 5, y1 - 5, 4, 0.3f);
}

namespace {

// Builds a sprite name with the number zero-padded to `digits` places, so ("ui_clocknum_", 7)
// gives "ui_clocknum_007". A longer number is not cut, but the whole name is limited to 63
// characters by the buffer.
std::string Num(const char* prefix, int n, int digits = 3) {
    char name[64];
    std::snprintf(name, sizeof name, "%s%0*d", prefix, digits, n);
    return name;
}

// A digit with a plum outline and a soft shadow.
void Digit(Canvas& c, int d, float x0, float y0, float h, const Color& fill, const Color& rim,
           float outline) {
    // The same shape serves three times: grown by `outline` for the shadow and the rim, then at
    // its true size for the fill. The outline therefore lies outside the h-high digit, and x0 and
    // y0 need at least that much margin.
    auto shape = [=](float x, float y) { return DigitShape(d, x, y, x0, y0, h); };
    const float x1 = x0 + h * kDigitAspect;
    DropShadow(
        c, [=](float x, float y) { return shape(x, y) - outline; }, x0 - outline - 2,
        y0 - outline - 2, x1 + outline + 4, y0 + h + outline + 5, 1.5f, 2.5f, 2.0f, 0.4f);
    Fill(
        c, [=](float x, float y) { return shape(x, y) - outline; }, rim, 1.0f, x0 - outline - 1,
        y0 - outline - 1, x1 + outline + 1, y0 + h + outline + 1);
    Draw(c, shape, fill, x0 - 1, y0 - 1, x1 + 1, y0 + h + 1, h * 0.06f, 0.45f);
}

// A ribbon banner: a band between two folded tails; `w` x `h` is the band.
void Ribbon(Canvas& c, float cx, float cy, float w, float h, const Color& col) {
    const Color dark = Mix(col, kPlum, 0.35f);
    // Both tails are painted before the band, which then hides their inner ends. `side` mirrors
    // the geometry, -1 for left and 1 for right.
    for (float side : {-1.0f, 1.0f}) {
        // The tail starts 30 px under the band and ends 56 px beyond it. With cx 280 and w 420 the
        // right tail runs from 460 to 546 and the left from 100 to 14, which is why min and max
        // are needed to order the box edges.
        const float inner = cx + side * (w * 0.5f - 30), outer = cx + side * (w * 0.5f + 56);
        const float top = cy - h * 0.5f + 16, bottom = cy + h * 0.5f + 16,
                    mid = (top + bottom) * 0.5f;
        auto tail = [=](float x, float y) {
            const float body =
                Box(x, y, std::min(inner, outer), top, std::max(inner, outer), bottom, 2);
            // Taking the max with the negated triangle cuts a notch into the tail's free end. Its
            // base stands 2 px outside the end so that no sliver is left there, and its tip
            // reaches 20 px inward at mid height.
            return std::max(body, -TriShape(x, y, outer + side * 2, top - 2, outer + side * 2,
                                            bottom + 2, outer - side * 20, mid));
        };
        const float lo = std::min(inner, outer) - 4, hi = std::max(inner, outer) + 4;
        DropShadow(c, tail, lo, top - 4, hi + 6, bottom + 10, 2, 4, 4, 0.35f);
        Draw(c, tail, dark, lo, top - 2, hi, bottom + 2, 5, 0.2f);
        // the fold where the tail goes behind the band
        const float fx = cx + side * (w * 0.5f);
        Fill(
            c,
            [=](float x, float y) {
                return TriShape(x, y, fx - side * 2, cy + h * 0.5f, fx + side * 22, cy + h * 0.5f,
                                fx + side * 22, bottom);
            },
            Mix(dark, kPlum, 0.4f), 1.0f, fx - 26, cy + h * 0.5f - 1, fx + 26, bottom + 1);
    }
    auto band = [=](float x, float y) {
        return Box(x, y, cx - w * 0.5f, cy - h * 0.5f, cx + w * 0.5f, cy + h * 0.5f, 6);
    };
    DropShadow(c, band, cx - w * 0.5f, cy - h * 0.5f, cx + w * 0.5f + 4, cy + h * 0.5f + 8, 2, 5, 4,
               0.4f);
    Draw(c, band, col, cx - w * 0.5f, cy - h * 0.5f, cx + w * 0.5f, cy + h * 0.5f, 8, 0.45f);
    // stitches along the edges
    Fill(
        c,
        [=](float x, float y) {
            const float ring = std::fabs(Box(x, y, cx - w * 0.5f + 8, cy - h * 0.5f + 8,
                                             cx + w * 0.5f - 8, cy + h * 0.5f - 8, 3)) -
                               1.2f;
            // Cuts that line into dashes by x + y, which changes along horizontal and vertical
            // edges alike: 6 px on, 6 px off. Adding 4000 keeps the sum positive, because fmod
            // returns a negative remainder for a negative input and would upset the pattern.
            return std::max(ring, std::fabs(std::fmod(x + y + 4000.0f, 12.0f) - 6.0f) - 3.0f);
        },
        kCream, 0.8f, cx - w * 0.5f, cy - h * 0.5f, cx + w * 0.5f, cy + h * 0.5f);
}

// Joins a tall and a wide thin diamond into a four-pointed star. For r = 14 the tips lie 14 px out
// along the axes, while on the diagonals the edge is only 2.8 px away in x and in y.
void Sparkle(Canvas& c, float cx, float cy, float r, const Color& col) {
    Fill(
        c,
        [=](float x, float y) {
            const float dx = std::fabs(x - cx), dy = std::fabs(y - cy);
            return std::min(dx * 4.0f + dy, dy * 4.0f + dx) * 0.25f - r * 0.25f;
        },
        col, 0.95f, cx - r, cy - r, cx + r, cy + r);
}

// A laurel branch: a stem along an arc from angle a0 to a1 about (cx, cy), leaves in pairs.
void Laurel(Canvas& c, float cx, float cy, float r, float a0, float a1, int leaves) {
    const float lo = std::min(a0, a1), hi = std::max(a0, a1);
    Fill(
        c,
        [=](float x, float y) {
            float a = std::atan2(y - cy, x - cx);
            // atan2 answers between -pi and pi, but an arc may run past pi. For the arc 2.0 to
            // 4.2, a point at -2.5 is lifted to 3.78 and counts as on the stem. Points still off
            // the arc get a huge distance, so nothing is painted there.
            if (a < lo - 0.5f) a += 6.2832f;
            if (a > hi + 0.5f) a -= 6.2832f;
            if (a < lo || a > hi) return 1e9f;
            return std::fabs(std::hypot(x - cx, y - cy) - r) - 1.6f;
        },
        Mix(kLeaf, kCocoa, 0.3f), 1.0f, cx - r - 4, cy - r - 4, cx + r + 4, cy + r + 4);
    const float dir = a1 > a0 ? 1.0f : -1.0f;
    for (int i = 0; i < leaves; ++i) {
        // Spaces the pairs evenly with the first at a0 and the last exactly at a1. This needs at
        // least two leaves, since the divisor is leaves - 1.
        const float a = a0 + (a1 - a0) * float(i) / float(leaves - 1);
        const float lx = cx + std::cos(a) * r, ly = cy + std::sin(a) * r;
        for (float side : {-1.0f, 1.0f}) {
            // a leaf leans forward along the stem, out to one side of it
            const float ta = a + dir * 1.5708f + side * 0.75f * dir;
            // Leaves shrink toward the tip of the branch: with 8 pairs, from 20 px down to 14.75.
            const float len = 20 - 6 * float(i) / float(leaves);
            const float tx = lx + std::cos(ta) * len, ty = ly + std::sin(ta) * len;
            Draw(
                c,
                [=](float x, float y) {
                    const float dx = tx - lx, dy = ty - ly, l2 = dx * dx + dy * dy,
                                l = std::sqrt(l2);
                    const float t = std::clamp(((x - lx) * dx + (y - ly) * dy) / l2, 0.0f, 1.0f);
                    const float off = std::fabs((x - lx) * dy - (y - ly) * dx) / l;
                    const float along = ((x - lx) * dx + (y - ly) * dy) / l;
                    // The half-width follows a sine, zero at both ends and 6 px in the middle. The
                    // test on `along` is needed because a point on the leaf's axis but beyond its
                    // ends has no sideways offset and would otherwise lie on the edge of the
                    // shape.
                    return std::max(off - 6.0f * std::sin(3.14159f * t),
                                    std::max(-along, along - l));
                },
                side > 0 ? Mix(kLeaf, kHoney, 0.25f) : Mix(kLeaf, kTeal, 0.3f),
                std::min(lx, tx) - 8, std::min(ly, ty) - 8, std::max(lx, tx) + 8,
                std::max(ly, ty) + 8, 2.5f, 0.4f);
        }
    }
}

}  // namespace

std::vector<UiPiece> DrawPlayPieces() {
    std::vector<UiPiece> out;
    // Clock digits: plain ones on the clock panel, and ones on little flip tiles.
    for (int d = 0; d <= 9; ++d) {
        Canvas plain(28, 40);
        Digit(plain, d, 5, 5, 29, kCream, kPlum, 2.2f);
        out.push_back(Piece(Num("ui_clocknum_", d), "clock", std::move(plain)));
        Canvas tile(28, 40);
        Draw(
            tile, [](float x, float y) { return Box(x, y, 1, 1, 27, 38, 5); },
            Mix(kTeal, kPlum, 0.15f), 0, 0, 28, 40, 3, 0.35f);
        // The seam across the flip tile is painted before the digit so that the digit stays
        // unbroken on top of it.
        Fill(
            tile, [](float x, float y) { return Box(x, y, 2, 19, 26, 20.2f, 0); }, kPlum, 0.45f, 1,
            18, 27, 21);
        Digit(tile, d, 6, 6, 27, kCream, Mix(kPlum, kTeal, 0.2f), 1.3f);
        out.push_back(Piece(Num("ui_jclocknum_", d), "clock", std::move(tile)));
    }
    // The clock panels the digits sit on: h : m m : s s, digits 28 px wide at x 14, 60, 92,
    // 138, 170, y 8.
    for (bool tiles : {false, true}) {
        Canvas panel(216, 56);
        Panel(panel, 2, 2, 212, 52, 14, tiles ? kButter : kHoney,
              tiles ? Mix(kCream, kButter, 0.2f) : Mix(kCocoa, kPlum, 0.25f));
        // The colons sit midway in the gaps between digits: the hour ends at 14 + 28 = 42 and the
        // minutes start at 60, giving 51; likewise 120 and 138 give 129. Their heights, 21 and 35,
        // lie evenly about 28, the middle of a 40 px digit placed at y 8. Moving the digits means
        // moving these too.
        for (float cx : {51.0f, 129.0f})
            for (float cy : {21.0f, 35.0f})
                Draw(
                    panel, [=](float x, float y) { return Circle(x, y, cx, cy, 3.2f); },
                    tiles ? kTeal : kCream, cx - 4, cy - 4, cx + 4, cy + 4, 2, 0.5f);
        out.push_back(
            Piece(tiles ? "ui_jclock_bg_001" : "ui_clock_bg_001", "clock", std::move(panel)));
    }
    // Stars: small ones (full, empty) and the summary's rows of three.
    auto star = [](Canvas& c, float cx, float cy, float r, bool full) {
        auto s = [=](float x, float y) { return StarShape(x, y, cx, cy, r, 0.48f); };
        DropShadow(c, s, cx - r - 2, cy - r - 2, cx + r + 6, cy + r + 8, 2, 4, 3,
                   full ? 0.4f : 0.2f);
        if (full) {
            Glow(c, cx, cy, r * 1.3f, kButter, 0.35f);
            Draw(c, s, kHoney, cx - r, cy - r, cx + r, cy + r, r * 0.3f, 0.6f);
        } else {
            Fill(c, s, kPlum, 0.3f, cx - r, cy - r, cx + r, cy + r);
            Fill(
                c, [=](float x, float y) { return std::fabs(s(x, y)) - 1.3f; }, kCream, 0.7f,
                cx - r - 2, cy - r - 2, cx + r + 2, cy + r + 2);
        }
    };
    for (bool full : {true, false}) {
        Canvas c(40, 40);
        star(c, 19, 20, 17, full);
        out.push_back(
            Piece(full ? "ui_star_full_001" : "ui_star_empty_001", "summary", std::move(c)));
    }
    // The numbering runs against the star count: three stars become ui_rstar_001, two 002 and one
    // 003. The left star is full from two stars up and the right one only at three, while the
    // middle is full in each row. It is painted last, so its wider glow falls over its neighbours.
    for (int stars = 3; stars >= 1; --stars) {
        Canvas c(300, 116);
        star(c, 62, 66, 38, stars >= 2);
        star(c, 238, 66, 38, stars >= 3);
        star(c, 150, 54, 50, true);
        out.push_back(Piece(Num("ui_rstar_", 4 - stars), "summary", std::move(c)));
    }
    // Banners: completed, failed, a new round (its number goes on the medallion), two successes.
    {
        Canvas c(560, 170);
        Ribbon(c, 280, 96, 420, 84, kTeal);
        for (int i = 0; i < 3; ++i)
            star(c, 232 + float(i) * 48, 34 - (i == 1 ? 10 : 0), i == 1 ? 22 : 17, true);
        out.push_back(Piece("ui_banner_completed_001", "summary", std::move(c)));
    }
    {
        Canvas c(560, 170);
        Ribbon(c, 280, 96, 420, 84, Mix(kCoral, kPlum, 0.3f));
        // a little storm cloud above it
        Draw(
            c,
            [](float x, float y) {
                return std::min(std::min(Circle(x, y, 262, 38, 18), Circle(x, y, 290, 30, 22)),
                                Circle(x, y, 316, 40, 16));
            },
            Mix(kCream, kPlum, 0.35f), 240, 6, 334, 58, 6, 0.3f);
        // Three slanted rain streaks, each drifting 4 px left over its 12 px fall. They start
        // below the cloud and land on the band, whose top is at y 54, so the ribbon has to be
        // painted before them.
        for (float dx : {268.0f, 292.0f, 312.0f})
            Fill(
                c, [=](float x, float y) { return Segment(x, y, dx, 62, dx - 4, 74, 1.6f); }, kTeal,
                0.8f, dx - 7, 60, dx + 2, 76);
        out.push_back(Piece("ui_banner_failed_001", "summary", std::move(c)));
    }
    {
        Canvas c(560, 170);
        Ribbon(c, 280, 100, 420, 80, kHoney);
        // The badge goes over the finished ribbon and its face is left blank, because the number
        // is a separate picture.
        Badge(c, 280, 80, 58, kCocoa, Mix(kCream, kButter, 0.3f), false);
        out.push_back(Piece("ui_banner_round_001", "summary", std::move(c)));
    }
    {
        Canvas c(560, 170);
        Ribbon(c, 280, 96, 420, 84, kRose);
        for (const float* s : {(const float[]){90, 40, 14}, (const float[]){470, 34, 16},
                               (const float[]){180, 22, 10}, (const float[]){380, 20, 12},
                               (const float[]){280, 18, 9}})
            Sparkle(c, s[0], s[1], s[2], kButter);
        out.push_back(Piece("ui_banner_success_001", "summary", std::move(c)));
    }
    {
        Canvas c(300, 300);
        c.PaintRect(0, 0, 300, 300, [](float x, float y, Color& col, float& a) {
            // cos(12 * angle) peaks twelve times in a full turn, which makes twelve rays 30
            // degrees apart. The other factor depends on the distance from the centre, so strength
            // varies along each ray as well.
            const float ang = std::atan2(y - 150, x - 150), d = std::hypot(x - 150, y - 150);
            col = kButter;
            a = 0.5f * Smooth(140, 60, d) * Smooth(0.3f, 0.7f, std::cos(ang * 12.0f));
        });
        // The two branches mirror each other: pi - 2.0 is about 1.14 and pi - 4.2 about -1.06.
        // Both begin near the bottom and grow upward, so changing one pair of angles calls for the
        // matching change in the other.
        Laurel(c, 150, 150, 96, 2.0f, 4.2f, 8);
        Laurel(c, 150, 150, 96, 1.14f, -1.06f, 8);
        Badge(c, 150, 150, 76, kHoney, Mix(kTeal, kCream, 0.15f), false);
        star(c, 150, 146, 46, true);
        out.push_back(Piece("ui_banner_success_002", "summary", std::move(c)));
    }
    // The summary's emblem: a star in a laurel wreath with sparkles.
    {
        Canvas c(320, 170);
        Laurel(c, 160, 94, 64, 1.9f, 4.0f, 7);
        Laurel(c, 160, 94, 64, 1.24f, -0.86f, 7);
        star(c, 160, 92, 48, true);
        for (const float* s : {(const float[]){60, 36, 12}, (const float[]){262, 42, 14},
                               (const float[]){96, 140, 8}, (const float[]){230, 146, 9}})
            Sparkle(c, s[0], s[1], s[2], kButter);
        out.push_back(Piece("ui_summary_congrats_001", "summary", std::move(c)));
    }
    // Round numbers for the new-round banner's medallion.
    for (int n = 1; n <= 20; ++n) {
        // The width follows the digit count, with 8 px of margin at the left and 4 px after each
        // digit. For 14 the loop below draws 14 / 10 = 1 and then 14 % 10 = 4. This split handles
        // two digits, so going past 99 would need more than a higher loop limit.
        const int digits = n >= 10 ? 2 : 1;
        const float h = 64, w = h * kDigitAspect;
        Canvas c(int(16 + float(digits) * (w + 4)), 84);
        for (int k = 0; k < digits; ++k) {
            const int d = digits == 2 ? (k == 0 ? n / 10 : n % 10) : n;
            Digit(c, d, 8 + float(k) * (w + 4), 9, h, kButter, kPlum, 3.0f);
        }
        out.push_back(Piece(Num("ui_roundnumber_", n), "summary", std::move(c)));
    }
    // The quick-find badge: a burst with a clock and a lightning bolt.
    {
        Canvas c(128, 104);
        Draw(
            c,
            [](float x, float y) {
                const float a = std::atan2(y - 52, x - 64),
                            d = std::hypot((x - 64) / 1.15f, y - 52);
                // The radius swings between 30 and 46 px, giving eleven soft points, and dividing
                // x by 1.15 stretches the burst sideways to suit the wide canvas.
                return d - (38 + 8 * std::cos(a * 11.0f));
            },
            kButter, 4, 0, 124, 104, 6, 0.5f);
        Badge(c, 58, 54, 26, kHoney, kCream, false);
        Fill(
            c,
            [](float x, float y) {
                return std::min(Segment(x, y, 58, 54, 58, 38, 2), Segment(x, y, 58, 54, 69, 60, 2));
            },
            kPlum, 1.0f, 50, 34, 74, 64);
        Draw(
            c,
            [](float x, float y) {
                return std::min(TriShape(x, y, 96, 24, 80, 58, 92, 56),
                                TriShape(x, y, 90, 50, 104, 50, 84, 88));
            },
            kCoral, 78, 22, 106, 90, 3, 0.5f);
        out.push_back(Piece("ui_quickfind_001", "play", std::move(c)));
    }
    // The wrong click: a cross that pops up and fades, eight frames.
    {
        // Size and opacity per frame: the cross jumps from 0.55 to 1.15, settles at 1, then
        // shrinks slightly. It stays opaque for four frames and fades over the rest. At 1.15 its
        // outline still ends about 4 px inside the 64 px cell, so a much larger scale would be
        // clipped.
        const float scale[8] = {0.55f, 0.95f, 1.15f, 1.0f, 1.0f, 0.97f, 0.94f, 0.9f};
        const float alpha[8] = {1, 1, 1, 1, 0.85f, 0.6f, 0.35f, 0.12f};
        Canvas sheet(64 * 8, 64);
        for (int f = 0; f < 8; ++f) {
            // Each frame is painted whole on its own canvas and only then laid on the sheet.
            // Fading the finished cell keeps the plum outline from showing through the coral, and
            // the separate canvas keeps shadows out of neighbouring frames.
            Canvas cell(64, 64);
            const float s = scale[f];
            auto cross = [=](float x, float y) {
                return std::min(
                    Segment(x, y, 32 - 16 * s, 32 - 16 * s, 32 + 16 * s, 32 + 16 * s, 6 * s),
                    Segment(x, y, 32 + 16 * s, 32 - 16 * s, 32 - 16 * s, 32 + 16 * s, 6 * s));
            };
            DropShadow(cell, cross, 4, 4, 62, 62, 1.5f, 2.5f, 2, 0.4f);
            Fill(
                cell, [&](float x, float y) { return cross(x, y) - 2.0f; }, kPlum, 1.0f, 2, 2, 62,
                62);
            Draw(cell, cross, kCoral, 4, 4, 60, 60, 4 * s, 0.5f);
            const std::vector<uint8_t> px = cell.Bytes();
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x) {
                    const uint8_t* p = &px[(size_t(y) * 64 + size_t(x)) * 4];
                    // Fully transparent pixels add nothing and are skipped. For the others the
                    // cell's own opacity is scaled by the frame's fade, so a solid pixel in the
                    // seventh frame lands at 0.35.
                    if (p[3])
                        sheet.Over(f * 64 + x, y, Color{float(p[0]), float(p[1]), float(p[2])},
                                   float(p[3]) / 255.0f * alpha[f]);
                }
        }
        UiPiece p = Piece("spr_wrongclick_001", "play", std::move(sheet));
        // The frame count has to match the cells laid out in the sheet, 512 px for eight cells of
        // 64. At 4 ticks each the animation lasts 32 ticks.
        p.frames = 8;
        p.frame_time = 4;
        out.push_back(std::move(p));
    }
    // The hint button the dog sits in, and the bar that fills while the hint grows back.
    {
        Canvas c(120, 120);
        Badge(c, 58, 58, 54, kHoney, Mix(kSky, kCream, 0.35f), false);
        // The toes of a paw print, spread along an arc above the pad painted after them. The
        // angles run from -2.4 to -0.75, nearly symmetric about straight up, so the print stays
        // centred on x 58.
        for (int i = 0; i < 4; ++i) {
            const float a = -2.4f + float(i) * 0.55f;
            Fill(
                c,
                [=](float x, float y) {
                    return Ellipse(x, y, 58 + std::cos(a) * 34, 64 + std::sin(a) * 30, 4.5f, 5.5f);
                },
                Mix(kSky, kTeal, 0.3f), 0.5f, 10, 10, 110, 110);
        }
        Fill(
            c, [](float x, float y) { return Ellipse(x, y, 58, 76, 12, 10); },
            Mix(kSky, kTeal, 0.3f), 0.5f, 40, 60, 76, 92);
        out.push_back(Piece("ui_hintbtn_001", "play", std::move(c)));
    }
    // Both bars share the canvas size, and the full one fills the same box, 3 to 125 by 3 to 19,
    // as the trough in the empty one. Laid on top of each other they line up exactly, so change
    // both boxes together.
    for (bool full : {false, true}) {
        Canvas c(128, 22);
        if (full)
            Draw(
                c, [](float x, float y) { return Box(x, y, 3, 3, 125, 19, 8); }, kHoney, 2, 2, 126,
                20, 5, 0.6f);
        else {
            Draw(
                c, [](float x, float y) { return Box(x, y, 1, 1, 127, 21, 10); }, kCocoa, 0, 0, 128,
                22, 3, 0.2f);
            Fill(
                c, [](float x, float y) { return Box(x, y, 3, 3, 125, 19, 8); },
                Mix(kPlum, kCocoa, 0.3f), 1.0f, 2, 2, 126, 20);
        }
        out.push_back(
            Piece(full ? "ui_hintbar_full_001" : "ui_hintbar_empty_001", "play", std::move(c)));
    }
    return out;
}

}  // namespace shopart
