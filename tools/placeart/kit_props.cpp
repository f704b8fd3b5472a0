// The backdrop kit's furniture and props: shelves, tables, windows, doors, crates, trees and
// the like (kit.cpp holds the skies, water, walls and floors).
#include <algorithm>
#include <cmath>

#include "kit.h"
#include "kit_noise.h"
#include "shapes.h"

namespace placeart::kit {

using namespace pal;
using demoart::Smooth;

// y is the top edge of a board 12 pixels thick. The shadow comes first so the board and brackets
// cover it; its rectangle runs 10 pixels past x1 and its left side fades in over 10 pixels, so it
// appears to fall down and to the right.
void Shelf(Canvas& c, int x0, int x1, int y, const Color& wood) {
    c.PaintRect(x0, y, x1 + 10, y + 36, [&](float x, float yy, Color& o, float& a) {
        o = kPlum;
        a = 0.28f * Smooth(36.0f, 8.0f, yy - float(y)) * Smooth(float(x0), float(x0) + 10.0f, x);
    });
    Solid(
        c,
        [=](float x, float yy) {
            return Box(x, yy, float(x0), float(y), float(x1), float(y) + 12, 2);
        },
        wood, x0, y, x1, y + 12, 5);
    // Both brackets are 8 wide and inset 26 from their end of the board: with x0 = 100 and x1 =
    // 300 they span 126 to 134 and 266 to 274. On a shelf narrower than 68 pixels they overlap.
    for (float bx : {float(x0) + 26.0f, float(x1) - 34.0f})
        Solid(
            c,
            [=](float x, float yy) {
                return Box(x, yy, bx, float(y) + 12, bx + 8, float(y) + 32, 1);
            },
            Mix(wood, kPlum, 0.25f), int(bx), y + 12, int(bx) + 8, y + 32, 3);
}

// Drawn back to front: shadow, legs, the rail under the top, then the top itself. The order
// matters because the pieces overlap: the legs start at top + 10 and the rail at top + 14, both
// behind a slab that ends at top + 16, so no gap shows at the joints.
void Table(Canvas& c, int x0, int x1, int top, int bottom, const Color& wood) {
    Shadow(c, float(x0 + x1) * 0.5f, float(bottom) - 2.0f, float(x1 - x0) * 0.55f, 12.0f, 0.35f);
    for (float lx : {float(x0) + 16.0f, float(x1) - 30.0f})
        Solid(
            c,
            [=](float x, float y) {
                return Box(x, y, lx, float(top) + 10, lx + 14, float(bottom), 3);
            },
            Mix(wood, kPlum, 0.2f), int(lx), top, int(lx) + 14, bottom, 5);
    Solid(
        c,
        [=](float x, float y) {
            return Box(x, y, float(x0) + 6, float(top) + 14, float(x1) - 6, float(top) + 30, 2);
        },
        Mix(wood, kPlum, 0.3f), x0, top + 14, x1, top + 30, 4);
    Solid(
        c,
        [=](float x, float y) {
            return Box(x, y, float(x0), float(top), float(x1), float(top) + 16, 5);
        },
        Mix(wood, kHoney, 0.2f), x0, top, x1, top + 16, 7, 0.25f);
}

void Counter(Canvas& c, int x0, int x1, int top, int bottom, const Color& body,
             const Color& top_col) {
    Shadow(c, float(x0 + x1) * 0.5f, float(bottom), float(x1 - x0) * 0.55f, 14.0f, 0.35f);
    Solid(
        c,
        [=](float x, float y) {
            return Box(x, y, float(x0) + 6, float(top) + 10, float(x1) - 6, float(bottom), 4);
        },
        body, x0, top, x1, bottom, 8, 0.15f);
    // One panel for each full 110 pixels of width, and at least one so the division for pw is
    // never by zero. A counter 400 wide gets 3 panels with a pitch of 370 / 3, about 123 pixels,
    // after the 15-pixel margin at each end.
    const int panels = std::max(1, (x1 - x0) / 110);
    const float pw = float(x1 - x0 - 30) / float(panels);
    for (int i = 0; i < panels; ++i) {
        const float px = float(x0) + 15 + pw * float(i);
        // The 6-pixel inset on both sides of the pitch leaves 12 pixels of body showing between
        // neighbouring panels.
        Solid(
            c,
            [=](float x, float y) {
                return Box(x, y, px + 6, float(top) + 28, px + pw - 6, float(bottom) - 14, 4);
            },
            Mix(body, kPlum, 0.12f), int(px), top + 28, int(px + pw), bottom - 14, 6);
    }
    // The slab goes on last: it ends at top + 16 while the body starts at top + 10, so it hides
    // the body's upper edge.
    Solid(
        c,
        [=](float x, float y) {
            return Box(x, y, float(x0), float(top), float(x1), float(top) + 16, 4);
        },
        top_col, x0, top, x1, top + 16, 6, 0.3f);
}

// `shelves` counts the boards inside, not the compartments; n boards make n + 1 compartments, and
// 0 leaves one open space.
void Cabinet(Canvas& c, int x0, int y0, int x1, int y1, const Color& body, int shelves) {
    Shadow(c, float(x0 + x1) * 0.5f + 10.0f, float(y1), float(x1 - x0) * 0.6f, 12.0f, 0.3f);
    Solid(
        c,
        [=](float x, float y) { return Box(x, y, float(x0), float(y0), float(x1), float(y1), 6); },
        body, x0, y0, x1, y1, 9, 0.15f);
    // the open inside, darker, with its boards
    Solid(
        c,
        [=](float x, float y) {
            return Box(x, y, float(x0) + 12, float(y0) + 14, float(x1) - 12, float(y1) - 14, 3);
        },
        Mix(body, kPlum, 0.45f), x0, y0, x1, y1, 3);
    for (int i = 1; i <= shelves; ++i) {
        // sy is the upper edge of a board. For y0 = 0, y1 = 328 and two shelves the inside is 300
        // high, giving boards at 114 and 214. Each board is 9 thick and takes that from the
        // compartment below it, so the top compartment is 100 high and the lower ones 91.
        const float sy = float(y0) + 14 + float(i) * float(y1 - y0 - 28) / float(shelves + 1);
        Solid(
            c,
            [=](float x, float y) {
                return Box(x, y, float(x0) + 12, sy, float(x1) - 12, sy + 9, 1);
            },
            Mix(body, kHoney, 0.15f), x0, int(sy), x1, int(sy) + 10, 3);
    }
}

namespace {

// Glass in a frame: the frame is a 14-pixel ring round the glass shape, the view shows through
// the glass, crossed by bars at bar_x and bar_y (half-width `bar`), with a glint when asked.
void Glazing(Canvas& c, const Sdf& glass, int x0, int y0, int x1, int y1, const Color& frame,
             const Shade& view, float bar_x, float bar_y, float bar, bool glint) {
    // The rectangle reaches 16 pixels beyond the glass bounds, 2 more than the ring is wide, so
    // the frame's outer edge stays inside it.
    c.PaintRect(x0 - 16, y0 - 16, x1 + 16, y1 + 16, [&](float x, float y, Color& o, float& a) {
        // g is the distance from the glass edge, negative inside. It picks the zone: beyond 14
        // nothing is painted, 0 to 14 is frame with its outermost 1.5 pixels darkened, and 0 or
        // less is glass.
        const float g = glass(x, y);
        if (g > 14.0f) return;
        a = demoart::Cover(g - 14.0f);
        o = Mix(frame, kCream, 0.25f * Smooth(14.0f, 0.0f, g));
        if (g > 0.0f) {
            if (g > 12.5f) o = Mix(frame, kPlum, 0.5f);
            return;
        }
        // The view gets its own alpha to write to, so whatever it stores there cannot change the
        // coverage already set in `a`; only its colour is used.
        float va = 1.0f;
        view(x, y, o, va);
        if (std::fabs(x - bar_x) < bar || std::fabs(y - bar_y) < bar) o = Mix(frame, kPlum, 0.15f);
        // The glint is a slanted band that moves 0.7 pixels right for each pixel down: at y0 it
        // covers 31 to 49 pixels from x0, and 100 pixels lower 101 to 119.
        if (glint && std::fabs((x - float(x0)) - (y - float(y0)) * 0.7f - 40.0f) < 9.0f)
            o = Mix(o, kWhite, 0.18f);
        // Darkening the 2 pixels of glass next to the frame comes last so that it also falls
        // across the ends of the bars and the glint.
        if (g > -2.0f) o = Mix(o, kPlum, 0.5f);
    });
}

}  // namespace

// When arched, the top is a half circle whose radius is half the width, so y0 stays the highest
// point of the glass. The height must then be at least half the width, or the box below the arch
// would turn inside out.
void Window(Canvas& c, int x0, int y0, int x1, int y1, const Color& frame, const Shade& view,
            bool arched) {
    const float cx = float(x0 + x1) * 0.5f, hw = float(x1 - x0) * 0.5f;
    auto glass = [=](float x, float y) {
        // For x from 0 to 100 and y0 = 0 the box starts at y = 50 and the circle sits at (50, 50)
        // with radius 50. Intersecting with y - y0 - hw, which is negative above the centre, keeps
        // only the circle's upper half; the union joins the two at y = 50.
        const float box =
            Box(x, y, float(x0), float(y0) + (arched ? hw : 0), float(x1), float(y1), 2);
        return arched ? Union(box, Inter(Circle(x, y, cx, float(y0) + hw, hw), y - float(y0) - hw))
                      : box;
    };
    // Adding hw / 2 puts the horizontal bar at the middle of the straight part: the midpoint of y0
    // + hw and y1 is (y0 + y1) / 2 + hw / 2.
    Glazing(c, glass, x0, y0, x1, y1, frame, view, cx,
            float(y0 + y1) * 0.5f + (arched ? hw * 0.5f : 0.0f), 4.0f, true);
}

// The centre and radius define the glass exactly; the integer bounds may lose a fraction of a
// pixel, which the 16-pixel margin in Glazing absorbs. The bars cross at the centre.
void RoundWindow(Canvas& c, float cx, float cy, float r, const Color& frame, const Shade& view) {
    Glazing(
        c, [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; }, int(cx - r),
        int(cy - r), int(cx + r), int(cy + r), frame, view, cx, cy, 3.5f, false);
}

void Door(Canvas& c, int x0, int y0, int x1, int y1, const Color& wood, bool arched) {
    const float cx = float(x0 + x1) * 0.5f, hw = float(x1 - x0) * 0.5f;
    // Same construction as the glass in Window: a box below a half circle of radius hw, so an
    // arched door also needs a height of at least hw.
    auto shape = [=](float x, float y) {
        const float box =
            Box(x, y, float(x0), float(y0) + (arched ? hw : 0), float(x1), float(y1), 3);
        return arched ? Union(box, Inter(Circle(x, y, cx, float(y0) + hw, hw), y - float(y0) - hw))
                      : box;
    };
    // Subtracting 10 from the distance grows the outline by 10 pixels, which gives a surround that
    // follows the arch. It is painted first so the door covers all but that rim, and its bounds
    // stop at y1 because the door stands on the floor.
    Solid(
        c, [=](float x, float y) { return shape(x, y) - 10; }, Mix(wood, kPlum, 0.35f), x0 - 12,
        y0 - 12, x1 + 12, y1, 6);
    Solid(c, shape, wood, x0, y0, x1, y1, 8, 0.1f);
    c.PaintRect(x0, y0, x1, y1, [&](float x, float y, Color& o, float& a) {
        // Returning without touching `a` leaves the pixel as it was, and keeps the seams 6 pixels
        // clear of the door's edge.
        if (shape(x, y) > -6.0f) return;
        // Plank seams are 2 pixels wide and 28 apart. The 1000 also sets the phase: 1008 is a
        // multiple of 28, so the first seam lies 8 pixels from x0, the next at 36, then 64.
        const float seam = std::fmod(x - float(x0) + 1000.0f, 28.0f);
        if (seam < 2.0f) {
            o = Mix(wood, kPlum, 0.4f);
            a = 1.0f;
        }
    });
    Solid(
        c,
        [=](float x, float y) { return Circle(x, y, float(x1) - 18, float(y0 + y1) * 0.55f, 6); },
        kHoney, x1 - 26, int(float(y0 + y1) * 0.55f) - 8, x1 - 10, int(float(y0 + y1) * 0.55f) + 8,
        3, 0.6f);
}

// rx and ry are half-sizes and must not be zero, since the pattern divides by them.
void Rug(Canvas& c, float cx, float cy, float rx, float ry, const Color& ca, const Color& cb) {
    c.PaintRect(int(cx - rx - 4), int(cy - ry - 4), int(cx + rx + 4), int(cy + ry + 4),
                [&](float x, float y, Color& o, float& a) {
                    const float d = Ellipse(x, y, cx, cy, rx, ry);
                    a = demoart::Cover(d);
                    // k is 0 at the centre and 1 on the rim in each direction, so the bands keep
                    // the rug's oval shape. With rx = 200 the border runs from 160 to 186 along
                    // the horizontal axis and the inner line from 137 to 143.
                    const float k = std::hypot((x - cx) / rx, (y - cy) / ry);
                    // a field, a border band and a thin inner line
                    o = ca;
                    if (k > 0.8f && k < 0.93f) o = cb;
                    if (std::fabs(k - 0.7f) < 0.015f) o = Mix(cb, kCream, 0.3f);
                    o = Mix(o, kCream, 0.06f * std::sin(x * 0.3f) * std::sin(y * 0.9f));
                    // The shading is applied after the bands, so field, border and line all darken
                    // together towards the rim.
                    o = Mix(o, kPlum, 0.1f + 0.2f * demoart::Smooth(0.5f, 1.0f, k));
                });
}

void Awning(Canvas& c, int x0, int x1, int y, int depth, const Color& ca, const Color& cb) {
    const float fy = float(y), fd = float(depth);
    auto shape = [=](float x, float yy) {
        // The sine's lobes are 34 pixels long, the same as the stripe width used below, so each
        // stripe ends in one rounded flap: 8 pixels lower at its middle (x0 + 17) and level at its
        // sides (x0 + 34). Change both numbers together.
        const float scallop =
            fy + fd + 8.0f * std::fabs(std::sin((x - float(x0)) * 3.14159f / 34.0f));
        return Inter(Inter(float(x0) - x, x - float(x1)), Inter(fy - yy, yy - scallop));
    };
    // The shadow on the wall below starts at the cloth's straight edge, y + depth, and is painted
    // first so the flaps hang over it.
    c.PaintRect(x0, y + depth, x1, y + depth + 40, [&](float x, float yy, Color& o, float& a) {
        o = kPlum;
        a = 0.3f * Smooth(40.0f, 6.0f, yy - float(y + depth)) *
            (x > float(x0) && x < float(x1) ? 1.0f : 0.0f);
    });
    // The 12 extra pixels at the bottom make room for the flaps, which reach 8 below y + depth.
    c.PaintRect(x0 - 2, y - 2, x1 + 2, y + depth + 12, [&](float x, float yy, Color& o, float& a) {
        const float d = shape(x, yy);
        a = demoart::Cover(d);
        if (a <= 0.0f) return;
        // Stripes are counted from x0: the first 34 pixels are ca, the next 34 cb.
        const bool stripe = int(std::floor((x - float(x0)) / 34.0f)) % 2 == 0;
        o = stripe ? ca : cb;
        o = Mix(o, kCream, 0.25f * Smooth(fy + fd, fy, yy));
        o = Mix(o, kPlum, 0.2f * Smooth(fy + fd * 0.6f, fy + fd + 8, yy));
        if (d > -1.4f) o = Mix(o, kPlum, 0.5f);
    });
}

void Crate(Canvas& c, int x0, int y0, int x1, int y1, const Color& wood) {
    Shadow(c, float(x0 + x1) * 0.5f + 8.0f, float(y1), float(x1 - x0) * 0.6f, 8.0f, 0.35f);
    Solid(
        c,
        [=](float x, float y) { return Box(x, y, float(x0), float(y0), float(x1), float(y1), 3); },
        wood, x0, y0, x1, y1, 6, 0.1f);
    // Gaps between the boards repeat each 22 pixels from y0. The rectangle starts 3 pixels in,
    // past the one at 0 to 2, so the first to show is at 22 to 24.
    c.PaintRect(x0 + 3, y0 + 3, x1 - 3, y1 - 3, [&](float, float y, Color& o, float& a) {
        if (std::fmod(y - float(y0), 22.0f) < 2.0f) {
            o = Mix(wood, kPlum, 0.45f);
            a = 1.0f;
        }
    });
    const float fx0 = float(x0), fx1 = float(x1), fy0 = float(y0), fy1 = float(y1);
    // The 9-pixel uprights are drawn after the gaps so that they cover their ends and look nailed
    // on top.
    Solid(
        c,
        [=](float x, float y) {
            return Union(Box(x, y, fx0, fy0, fx0 + 9, fy1, 2),
                         Box(x, y, fx1 - 9, fy0, fx1, fy1, 2));
        },
        Mix(wood, kPlum, 0.2f), x0, y0, x1, y1, 3);
}

// cx and bottom place the barrel by the middle of its foot. h must not be zero, since heights are
// taken as fractions of it.
void Barrel(Canvas& c, float cx, float bottom, float w, float h, const Color& wood) {
    Shadow(c, cx + 8.0f, bottom, w * 0.6f, 9.0f, 0.35f);
    auto body = [=](float x, float y) {
        // t is 0 at the top and 1 at the bottom. The sine swells the side between them: with w =
        // 100 the half-width is 43 at both ends and 50 at the middle. The clamp keeps the ends'
        // width for points above and below, where the sine would turn negative.
        const float t = (y - (bottom - h)) / h;
        const float half =
            w * 0.5f * (0.86f + 0.14f * std::sin(std::clamp(t, 0.0f, 1.0f) * 3.14159f));
        return std::max(std::fabs(x - cx) - half, std::max(bottom - h - y, y - bottom));
    };
    Solid(c, body, wood, int(cx - w), int(bottom - h), int(cx + w), int(bottom), 10, 0.2f);
    c.PaintRect(int(cx - w), int(bottom - h), int(cx + w), int(bottom),
                [&](float x, float y, Color& o, float& a) {
                    if (body(x, y) > -1.5f) return;
                    const float t = (y - (bottom - h)) / h;
                    // Hoops sit at 22 and 78 percent of the height, each 7 percent tall: for h =
                    // 100 at 18.5 to 25.5 and 74.5 to 81.5 from the top. Being tested first, they
                    // cover the stave seams.
                    if (std::fabs(t - 0.22f) < 0.035f || std::fabs(t - 0.78f) < 0.035f) {
                        o = kIron;
                        a = 1.0f;
                    } else if (std::fmod(x - cx + w * 4, w / 5.0f) < 1.5f) {
                        // Adding w * 4 keeps the fmod argument positive across the rectangle, and
                        // as it is exactly 20 stave widths it does not shift the pattern: one seam
                        // starts at cx and the others at steps of w / 5 from it.
                        o = Mix(wood, kPlum, 0.35f);
                        a = 1.0f;
                    }
                });
}

void Beam(Canvas& c, int x0, int y0, int x1, int y1, const Color& wood) {
    Solid(
        c,
        [=](float x, float y) { return Box(x, y, float(x0), float(y0), float(x1), float(y1), 3); },
        wood, x0, y0, x1, y1, 7, 0.15f);
}

// Unlike Beam, this takes the centre line x and a width. The bounds extend a full w to each side,
// twice what the post fills, which leaves room for rounding to whole pixels.
void Post(Canvas& c, float x, int y0, int y1, float w, const Color& wood) {
    Solid(
        c,
        [=](float px, float py) {
            return Box(px, py, x - w * 0.5f, float(y0), x + w * 0.5f, float(y1), 3);
        },
        wood, int(x - w), y0, int(x + w), y1, 5, 0.15f);
}

void Bunting(Canvas& c, float x0, float y0, float x1, float y1, float sag, uint32_t seed) {
    // A point on the cord, t running from 0 to 1. The term 4 * t * (1 - t) is 0 at both ends and 1
    // in the middle, so `sag` is the drop at midspan: with both ends at y = 100 and a sag of 40,
    // the cord is at 130 a quarter of the way along and 140 halfway.
    auto at = [=](float t) {
        return std::pair<float, float>{x0 + (x1 - x0) * t,
                                       y0 + (y1 - y0) * t + sag * 4 * t * (1 - t)};
    };
    c.PaintRect(int(std::min(x0, x1)) - 4, int(std::min(y0, y1)) - 4, int(std::max(x0, x1)) + 4,
                int(std::max(y0, y1) + sag) + 6, [&](float x, float y, Color& o, float& a) {
                    // t comes from x alone, so x0 and x1 must differ; the cord is then drawn by
                    // its vertical distance from the pixel.
                    const float t = std::clamp((x - x0) / (x1 - x0), 0.0f, 1.0f);
                    const float ly = at(t).second;
                    a = demoart::Cover(std::fabs(y - ly) - 1.0f);
                    o = kPlum;
                });
    const Color cols[5] = {kCoral, kHoney, kTeal, kRose, kCream};
    // One flag per full 38 pixels of span. Under 38 there are none, and the loop that divides by n
    // does not run.
    const int n = int(std::fabs(x1 - x0) / 38.0f);
    for (int i = 0; i < n; ++i) {
        // A flag fills the middle 60 percent of its slot: over 380 pixels there are 10 slots of
        // 38, each with a flag 22.8 wide. Its upper corners lie on the cord and its tip hangs 26
        // below the cord's midpoint between them.
        const float t0 = (float(i) + 0.2f) / float(n), t1 = (float(i) + 0.8f) / float(n);
        const auto p0 = at(t0), p1 = at(t1), pm = at((t0 + t1) * 0.5f);
        // The seed only rotates the colours: with 2 the first flag is teal, the next rose.
        const Color col = cols[(i + int(seed)) % 5];
        Solid(
            c,
            [=](float x, float y) {
                return Poly(x, y,
                            {p0.first, p0.second, p1.first, p1.second, pm.first, pm.second + 26});
            },
            col, int(p0.first) - 2, int(std::min(p0.second, p1.second)) - 2, int(p1.first) + 2,
            int(pm.second) + 30, 3, 0.2f);
    }
}

// The cord hangs in the same curve as in Bunting, but the ends must be given left to right: the
// rectangle and the bulb count both take x1 - x0 as positive.
void LightString(Canvas& c, float x0, float y0, float x1, float y1, float sag) {
    auto yat = [=](float t) { return y0 + (y1 - y0) * t + sag * 4 * t * (1 - t); };
    c.PaintRect(int(x0) - 4, int(std::min(y0, y1)) - 4, int(x1) + 4,
                int(std::max(y0, y1) + sag) + 6, [&](float x, float y, Color& o, float& a) {
                    const float t = std::clamp((x - x0) / (x1 - x0), 0.0f, 1.0f);
                    a = demoart::Cover(std::fabs(y - yat(t)) - 0.9f);
                    o = kPlum;
                });
    // n is the number of gaps, so n + 1 bulbs are drawn with one at each end: 230 pixels give 5
    // gaps and 6 bulbs, 46 apart. Under 46 pixels n is 0, and the max below avoids 0 / 0 and
    // leaves a single bulb at x0.
    const int n = int((x1 - x0) / 46.0f);
    for (int i = 0; i <= n; ++i) {
        const float t = float(i) / float(std::max(1, n));
        const float bx = x0 + (x1 - x0) * t, by = yat(t) + 8;
        // The glow goes under its bulb. Bulbs hang 8 pixels below the cord, and each third one,
        // starting with the first, is cream.
        Glow(c, bx, by, 26, kButter, 0.35f);
        Solid(
            c, [=](float x, float y) { return Ellipse(x, y, bx, by, 4.5f, 6.5f); },
            i % 3 ? kButter : kCream, int(bx) - 6, int(by) - 8, int(bx) + 6, int(by) + 8, 3, 0.7f);
    }
}

// The sizes scale with h, though the crown reaches slightly higher than that: with h = 200 its
// radius r is 60 and its top is 218 above the ground. The trunk ends at 0.6 of h, inside the
// crown, which is painted later and hides the join.
void Tree(Canvas& c, float x, float ground, float h, const Color& leaf, bool fruit) {
    Shadow(c, x + 14.0f, ground, h * 0.35f, 10.0f, 0.3f);
    Solid(
        c,
        [=](float px, float py) {
            return Union(Taper(px, py, x, ground, x, ground - h * 0.6f, h * 0.07f),
                         Segment(px, py, x, ground - h * 0.45f, x + h * 0.16f, ground - h * 0.68f,
                                 h * 0.025f));
        },
        kWood, int(x - h * 0.3f), int(ground - h * 0.8f), int(x + h * 0.3f), int(ground), 6);
    const float cy = ground - h * 0.7f, r = h * 0.3f;
    Solid(
        c,
        [=](float px, float py) {
            return Union3(Circle(px, py, x, cy - r * 0.3f, r),
                          Circle(px, py, x - r * 0.8f, cy + r * 0.2f, r * 0.75f),
                          Circle(px, py, x + r * 0.85f, cy + r * 0.15f, r * 0.8f));
        },
        leaf, int(x - r * 1.8f), int(cy - r * 1.4f), int(x + r * 1.8f), int(cy + r * 1.1f),
        r * 0.35f, 0.2f);
    if (fruit)
        for (int i = 0; i < 7; ++i) {
            // The hash inputs are constants and i, so trees of equal size carry fruit in the same
            // places. Offsets stay within 1.12 r sideways and 0.45 r up or down, inside the spread
            // of the crown.
            const float fx = x + r * 1.4f * (Hash(i, 1, 3) - 0.5f) * 1.6f,
                        fy = cy + r * 0.9f * (Hash(i, 2, 3) - 0.5f);
            // The bounds are a fixed 10 pixels around the centre, enough while r * 0.09 is below
            // 10, that is for trees up to about 370 high.
            Solid(
                c, [=](float px, float py) { return Circle(px, py, fx, fy, r * 0.09f); }, kCoral,
                int(fx) - 10, int(fy) - 10, int(fx) + 10, int(fy) + 10, 3, 0.6f);
        }
}

// Three overlapping shapes make the uneven outline; the right-hand circle is the highest, reaching
// 1.01 h above `bottom`.
void Bush(Canvas& c, float cx, float bottom, float w, float h, const Color& leaf) {
    Solid(
        c,
        [=](float x, float y) {
            return Union3(Ellipse(x, y, cx, bottom - h * 0.45f, w * 0.5f, h * 0.5f),
                          Circle(x, y, cx - w * 0.25f, bottom - h * 0.6f, h * 0.38f),
                          Circle(x, y, cx + w * 0.22f, bottom - h * 0.65f, h * 0.36f));
        },
        leaf, int(cx - w * 0.6f), int(bottom - h * 1.1f), int(cx + w * 0.6f), int(bottom),
        h * 0.25f, 0.15f);
}

void Fence(Canvas& c, int x0, int x1, int bottom, int h, const Color& wood) {
    const float fb = float(bottom), fh = float(h);
    // The two rails come first so the pickets pass in front of them. For h = 100 they lie 63 to 75
    // and 26 to 38 above the ground.
    Solid(
        c,
        [=](float x, float y) {
            return Union(Box(x, y, float(x0), fb - fh * 0.75f, float(x1), fb - fh * 0.63f, 1),
                         Box(x, y, float(x0), fb - fh * 0.38f, float(x1), fb - fh * 0.26f, 1));
        },
        Mix(wood, kPlum, 0.15f), x0, bottom - h, x1, bottom, 3);
    // Pickets are 16 wide with 14 between them. The loop tests only the left edge, so the last can
    // run past x1: from 0 to 100 they start at 6, 36, 66 and 96, and the last ends at 112.
    for (float x = float(x0) + 6; x < float(x1); x += 30)
        Solid(
            c,
            [=](float px, float py) {
                return Union(Box(px, py, x, fb - fh + 8, x + 16, fb, 1),
                             Poly(px, py, {x, fb - fh + 8, x + 8, fb - fh, x + 16, fb - fh + 8}));
            },
            wood, int(x), bottom - h, int(x) + 16, bottom, 4);
}

void Curtain(Canvas& c, int x0, int y0, int x1, int y1, const Color& col, bool left) {
    c.PaintRect(x0, y0, x1, y1, [&](float x, float y, Color& o, float& a) {
        // t is the height as a fraction, 0 at the top. The two ramps multiplied below peak
        // together at t = 0.75, where the cloth is drawn in to 45 percent of its width; it is back
        // to full width at the bottom.
        const float t = (y - float(y0)) / float(y1 - y0);
        // gathered towards the outer side near the bottom
        const float tie =
            left ? float(x0) + float(x1 - x0) *
                                   (1.0f - 0.55f * Smooth(0.3f, 0.75f, t) * Smooth(1.0f, 0.75f, t))
                 : float(x1) - float(x1 - x0) *
                                   (1.0f - 0.55f * Smooth(0.3f, 0.75f, t) * Smooth(1.0f, 0.75f, t));
        // Negative on the cloth for both sides: a left curtain fills from x0 to the tie line, a
        // right one from the tie line to x1.
        const float d = left ? x - tie : tie - x;
        a = demoart::Cover(d);
        if (a <= 0.0f) return;
        // Folds repeat about each 52 pixels. Light and dark halves are both weighted by the sine's
        // size, which is 0 where they swap, so the colour changes without a step.
        const float fold = std::sin((x - float(x0)) * 0.12f);
        o = Mix(col, fold > 0 ? kCream : kPlum, 0.18f * std::fabs(fold));
        if (d > -1.5f) o = Mix(o, kPlum, 0.5f);
    });
}

void Lamp(Canvas& c, float x, float top, float drop, const Color& shade_col) {
    c.PaintRect(int(x) - 2, int(top), int(x) + 2, int(top + drop),
                [&](float px, float, Color& o, float& a) {
                    a = demoart::Cover(std::fabs(px - x) - 1.0f);
                    o = kPlum;
                });
    // y is the end of the cord and the top of the shade, which widens from 24 to 60 pixels over
    // 26. The glow goes behind the shade, and the bulb, centred at y + 27, is drawn last so it
    // shows below the rim.
    const float y = top + drop;
    Glow(c, x, y + 20, 120, kButter, 0.35f);
    Solid(
        c,
        [=](float px, float py) {
            return Poly(px, py, {x - 12, y, x + 12, y, x + 30, y + 26, x - 30, y + 26});
        },
        shade_col, int(x - 32), int(y), int(x + 32), int(y + 28), 6, 0.35f);
    Solid(
        c, [=](float px, float py) { return Ellipse(px, py, x, y + 27, 10, 5); }, kCream,
        int(x - 12), int(y + 20), int(x + 12), int(y + 34), 3, 0.6f);
}

void Boat(Canvas& c, float cx, float water, float len, const Color& hull, const Color& sail,
          bool flip) {
    // s mirrors the boat about cx: when flipped, a pixel 30 to the right of cx reads the shape 30
    // to the left. The bounds are symmetric about cx, so they serve both directions.
    const float s = flip ? -1.0f : 1.0f, h = len * 0.22f;
    // Unflipped, the higher end of the hull is on the right, 1.3 h above the water against h on
    // the left; the bottom sits 4 pixels below the waterline.
    Solid(
        c,
        [=](float x, float y) {
            const float u = (x - cx) * s;
            return Poly(u + cx, y,
                        {cx - len * 0.5f, water - h, cx + len * 0.5f, water - h * 1.3f,
                         cx + len * 0.36f, water + 4, cx - len * 0.4f, water + 4});
        },
        hull, int(cx - len * 0.6f), int(water - h * 1.5f), int(cx + len * 0.6f), int(water + 6), 6,
        0.2f);
    // The mast is centred on cx, so it needs no mirroring.
    Solid(
        c,
        [=](float x, float y) {
            return Box(x, y, cx - 2, water - h - len * 0.75f, cx + 2, water - h, 1);
        },
        kWood, int(cx - 4), int(water - h - len * 0.8f), int(cx + 4), int(water - h), 2);
    Solid(
        c,
        [=](float x, float y) {
            // The sail starts 5 pixels from the mast's centre and lies towards the hull's higher
            // end, so it has to flip with the hull.
            const float u = (x - cx) * s + cx;
            return Poly(u, y,
                        {cx + 5, water - h - len * 0.7f, cx + len * 0.38f, water - h - 8, cx + 5,
                         water - h - 8});
        },
        sail, int(cx - len * 0.45f), int(water - h - len * 0.75f), int(cx + len * 0.45f),
        int(water - h), 5, 0.2f);
}

void BookRow(Canvas& c, int x0, int x1, int bottom, int height, uint32_t seed) {
    const Color cols[6] = {kTeal, kRose, kHoney, kPlum, kCoral, kSea};
    float x = float(x0);
    for (int i = 0; x < float(x1) - 8; ++i) {
        // The second hash argument separates width, height and colour, so they vary independently
        // while the same seed gives the same row. Widths run from 10 to just under 19, heights
        // from 72 percent of `height` upwards.
        const float w = 10.0f + 9.0f * Hash(i, 1, seed);
        const float h = float(height) * (0.72f + 0.28f * Hash(i, 2, seed));
        const float bx = x, top = float(bottom) - h;
        const Color col = Mix(cols[int(Hash(i, 3, seed) * 6) % 6], kCream, 0.1f);
        // A book that would cross x1 ends the row rather than being trimmed, which can leave a gap
        // of up to 19 pixels.
        if (bx + w > float(x1)) break;
        Solid(
            c, [=](float px, float py) { return Box(px, py, bx, top, bx + w, float(bottom), 2); },
            col, int(bx), int(top), int(bx + w), bottom, 3, 0.2f);
        // Two thin bands across the spine, 8 below its top and 9 above its foot. Adding 9 to the
        // distance within 2 pixels of either side pushes it well above zero there, so the bands
        // stop short of the edges.
        Flat(
            c,
            [=](float px, float py) {
                return Union(std::fabs(py - top - 8) - 1.2f,
                             std::fabs(py - float(bottom) + 9) - 1.2f) +
                       (std::fabs(px - bx - w * 0.5f) > w * 0.5f - 2 ? 9.0f : 0.0f);
            },
            kHoney, 0.8f, int(bx), int(top), int(bx + w), bottom);
        x += w + 1.0f;
    }
}

void Ladder(Canvas& c, float x0, float y0, float x1, float y1, float width, const Color& wood) {
    const float dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
    // (nx, ny) is half the width at right angles to the ladder. For one running from (0, 0) to (0,
    // 200) with width 40 it is (-20, 0), so the rails stand at x = -20 and x = 20. The two ends
    // must differ, since len divides.
    const float nx = -dy / len * width * 0.5f, ny = dx / len * width * 0.5f;
    const int bx0 = int(std::min(x0, x1) - width), by0 = int(std::min(y0, y1) - width);
    const int bx1 = int(std::max(x0, x1) + width), by1 = int(std::max(y0, y1) + width);
    Solid(
        c,
        [=](float x, float y) {
            float d = Union(Segment(x, y, x0 + nx, y0 + ny, x1 + nx, y1 + ny, 4),
                            Segment(x, y, x0 - nx, y0 - ny, x1 - nx, y1 - ny, 4));
            // Rungs sit at fixed fractions, 0.08 to 0.92 in steps of 0.12, so there are always 8
            // and a longer ladder spaces them wider.
            for (float t = 0.08f; t < 1.0f; t += 0.12f)
                d = Union(d, Segment(x, y, x0 + dx * t + nx, y0 + dy * t + ny, x0 + dx * t - nx,
                                     y0 + dy * t - ny, 2.5f));
            return d;
        },
        wood, bx0, by0, bx1, by1, 4, 0.15f);
}

void Sack(Canvas& c, float cx, float bottom, float w, float h, const Color& cloth) {
    Shadow(c, cx + 6, bottom, w * 0.55f, 7, 0.3f);
    Solid(
        c,
        [=](float x, float y) {
            return Union(
                Ellipse(x, y, cx, bottom - h * 0.4f, w * 0.5f, h * 0.42f),
                Poly(x, y,
                     {cx - w * 0.22f, bottom - h, cx + w * 0.22f, bottom - h, cx + w * 0.4f,
                      bottom - h * 0.5f, cx - w * 0.4f, bottom - h * 0.5f}));
        },
        cloth, int(cx - w * 0.6f), int(bottom - h - 4), int(cx + w * 0.6f), int(bottom), 10, 0.15f);
    // The tie goes on after the cloth, across the neck at 80 to 86 percent of the height.
    Solid(
        c,
        [=](float x, float y) {
            return Box(x, y, cx - w * 0.22f, bottom - h * 0.86f, cx + w * 0.22f, bottom - h * 0.8f,
                       2);
        },
        kCocoa, int(cx - w * 0.3f), int(bottom - h), int(cx + w * 0.3f), int(bottom - h * 0.7f), 2);
}

void Net(Canvas& c, int x0, int y0, int x1, int y1, const Color& cord) {
    c.PaintRect(x0, y0, x1, y1, [&](float x, float y, Color& o, float& a) {
        // The sine of t is 0 at the two sides and 1 in the middle. The top edge therefore dips 9
        // pixels at midspan, while the bottom edge is at y1 there and 20 higher at the sides.
        const float t = (x - float(x0)) / float(x1 - x0);
        const float sag = 30.0f * std::sin(t * 3.14159f);
        const float top = float(y0) + sag * 0.3f,
                    bottom = float(y1) - 20.0f * (1.0f - std::sin(t * 3.14159f));
        if (y < top || y > bottom) return;
        // Measuring v from the sagging top, not from y0, makes the mesh hang with the net.
        const float u = (x - float(x0)) / 16.0f, v = (y - top) / 16.0f;
        auto line = [](float w) {
            // f is the position within a cell, and the nearer whole number marks a cord: 2.9 gives
            // 0.9, so 0.1 of a cell or 1.6 pixels. The 100 keeps the argument positive, as u - v
            // goes below zero in the lower left.
            const float f = std::fmod(w + 100.0f, 1.0f);
            return std::min(f, 1.0f - f) * 16.0f;  // pixels to the nearest cord of that family
        };
        // Lines of constant u + v and u - v slope in opposite directions, and taking the nearer of
        // the two makes the diamonds.
        a = demoart::Cover(std::min(line(u + v), line(u - v)) - 1.1f) * 0.9f;
        o = cord;
    });
}

void HayBale(Canvas& c, int x0, int y0, int x1, int y1) {
    Shadow(c, float(x0 + x1) * 0.5f + 8, float(y1), float(x1 - x0) * 0.6f, 8, 0.3f);
    Solid(
        c,
        [=](float x, float y) { return Box(x, y, float(x0), float(y0), float(x1), float(y1), 10); },
        Mix(kButter, kHoney, 0.45f), x0, y0, x1, y1, 10, 0.15f);
    c.PaintRect(x0 + 4, y0 + 4, x1 - 4, y1 - 4, [&](float x, float y, Color& o, float& a) {
        // Straws are cells 2 wide and 5 high, of which roughly 18 percent pass the test. The cells
        // are counted from the canvas origin, not from the bale, so moving a bale changes its
        // pattern.
        if (Hash(int(x / 2), int(y / 5), 77) > 0.82f) {
            o = Mix(kHoney, kCocoa, 0.3f);
            a = 0.6f;
        }
        // Two cords, 4 pixels wide, a quarter of the width in from each side: at 30 and 90 on a
        // bale from 0 to 120. Set after the straws, they replace them where both fall.
        if (std::fabs(x - float(x0 + (x1 - x0) / 4)) < 2.0f ||
            std::fabs(x - float(x1 - (x1 - x0) / 4)) < 2.0f) {
            o = kCocoa;
            a = 0.8f;
        }
    });
}

// Layers go from back to front: glow, three outer tongues reaching 0.7, 1 and 0.6 of h, a lighter
// core 0.55 of h tall, and last the ember bed, which covers the feet of the flames at `bottom`.
void Fire(Canvas& c, float cx, float bottom, float w, float h) {
    Glow(c, cx, bottom - h * 0.4f, w * 1.2f, kHoney, 0.5f);
    Solid(
        c,
        [=](float x, float y) {
            return Union3(
                Taper(x, y, cx - w * 0.2f, bottom, cx - w * 0.25f, bottom - h * 0.7f, w * 0.18f),
                Taper(x, y, cx, bottom, cx + w * 0.05f, bottom - h, w * 0.22f),
                Taper(x, y, cx + w * 0.22f, bottom, cx + w * 0.28f, bottom - h * 0.6f, w * 0.16f));
        },
        kApricot, int(cx - w), int(bottom - h - 4), int(cx + w), int(bottom), 6, 0.3f);
    Solid(
        c,
        [=](float x, float y) {
            return Taper(x, y, cx, bottom, cx, bottom - h * 0.55f, w * 0.14f);
        },
        kButter, int(cx - w), int(bottom - h), int(cx + w), int(bottom), 4, 0.5f);
    Solid(
        c, [=](float x, float y) { return Ellipse(x, y, cx, bottom, w * 0.5f, 6); },
        Mix(kCoral, kPlum, 0.3f), int(cx - w), int(bottom - 8), int(cx + w), int(bottom + 8), 3);
}

}  // namespace placeart::kit
