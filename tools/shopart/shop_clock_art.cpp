// The clocks over the door (and their ticking second hands), the telephones and the till on
// the counter.
#include <cmath>

#include "shop_parts.h"

namespace shopart {

namespace {

// The dial's centre on the screen. Clock and ClockFx draw on separate canvases and meet only
// through this point and FaceRadius, so both must go on using them.
constexpr float kClockX = 416, kClockY = 134;

// The face radius of each clock: the second hand reaches almost to it.
float FaceRadius(int item) { return item == 1 ? 28 : item == 2 ? 27 : item == 3 ? 22 : 17; }

// A clock face: cream disc, hour marks, hands at ten past ten.
void Face(Canvas& c, float r, bool roman) {
    // Shapes in this file are distance functions, negative inside and positive outside. The four
    // coordinates after the colour frame the shape and have to grow with it.
    Draw(
        c, [=](float x, float y) { return Circle(x, y, kClockX, kClockY, r); },
        Mix(kCream, kButter, 0.15f), kClockX - r, kClockY - r, kClockX + r, kClockY + r, 6, 0.3f);
    for (int h = 0; h < 12; ++h) {
        // Steps of 30 degrees, clockwise from the top: `co` is negated because y grows downwards.
        // For h = 3 the direction is (1, 0), the three o'clock mark.
        const float a = float(h) * 0.5236f, s = std::sin(a), co = -std::cos(a);
        // All marks end at 0.86 r; the quarters begin further in. With r = 28 a quarter mark runs
        // from about 19 to 24, and the others start near 22. `roman` draws no numerals: it gives
        // the other marks the long form too, though they stay thin.
        const float inner = (h % 3 == 0 || roman) ? r * 0.68f : r * 0.78f;
        Fill(
            c,
            [=](float x, float y) {
                return Segment(x, y, kClockX + s * inner, kClockY + co * inner,
                               kClockX + s * r * 0.86f, kClockY + co * r * 0.86f,
                               h % 3 == 0 ? 1.4f : 0.8f);
            },
            kPlum, 0.85f, kClockX - r, kClockY - r, kClockX + r, kClockY + r);
    }
    // The angle is in radians clockwise from the top, like that of the hour marks; `len` is
    // measured from the centre.
    auto hand = [&](float a, float len, float w) {
        Fill(
            c,
            [=](float x, float y) {
                return Segment(x, y, kClockX, kClockY, kClockX + std::sin(a) * len,
                               kClockY - std::cos(a) * len, w);
            },
            kPlum, 1.0f, kClockX - r, kClockY - r, kClockX + r, kClockY + r);
    };
    // About 303 degrees, slightly past the ten at 300, as an hour hand stands at ten past. The
    // minute hand's 1.05 is 60 degrees, the two.
    hand(-0.99f, r * 0.5f, 1.8f);  // hour, at ten
    hand(1.05f, r * 0.74f, 1.3f);  // minute, at two
    // Drawn last to cover the point where the two hands meet.
    Fill(
        c, [](float x, float y) { return Circle(x, y, kClockX, kClockY, 2.2f); }, kPlum, 1.0f,
        kClockX - 3, kClockY - 3, kClockX + 3, kClockY + 3);
}

}  // namespace

// Draws the case with its shadow first and the face over it. Items 1 to 3 have branches of their
// own and any other number gives the carved house, matching the last case of FaceRadius. The case
// must leave room for that radius.
Canvas Clock(int item) {
    Canvas c = Screen();
    const float r = FaceRadius(item);
    // `ext` has to reach the outline of the shape; the extra 8 on the right and below makes room
    // for the shadow, which falls that way.
    auto shadow = [&](const Sdf& s, float ext) {
        DropShadow(c, s, kClockX - ext, kClockY - ext, kClockX + ext + 8, kClockY + ext + 8, 3, 4,
                   4, 0.35f);
    };
    if (item == 1) {
        // The rim has radius 35 and the face 28, so a ring of wood 7 wide stays visible.
        auto rim = [](float x, float y) { return Circle(x, y, kClockX, kClockY, 35); };
        shadow(rim, 40);
        Draw(c, rim, kWood, kClockX - 36, kClockY - 36, kClockX + 36, kClockY + 36, 7, 0.3f);
    } else if (item == 2) {
        // a ship's clock: brass case in a ring of rope
        auto rope = [](float x, float y) {
            // The absolute value turns a circle into a band, here from radius 35 to 45. A point 42
            // from the centre gives |2| - 5 = -3 and is inside; the centre gives 35 and is
            // outside.
            return std::fabs(Circle(x, y, kClockX, kClockY, 40)) - 5.0f;
        };
        // The shadow is cast by a full disc as wide as the rope's outer edge, 40 + 5, and not by
        // the rope, whose shape has a hole.
        shadow([](float x, float y) { return Circle(x, y, kClockX, kClockY, 45); }, 46);
        Draw(c, rope, kPaleWood, kClockX - 46, kClockY - 46, kClockX + 46, kClockY + 46, 4, 0.2f);
        Inside(c, rope, kClockX - 46, kClockY - 46, kClockX + 46, kClockY + 46,
               [](float x, float y, Color& col, float& a) {
                   col = kCocoa;
                   // The sine peaks 36 times round the ring, and the thresholds keep just the
                   // crests, which gives 36 separate dark strands. The factor must be a whole
                   // number, or the pattern would break where atan2 jumps from pi to -pi.
                   a = 0.45f *
                       Smooth(0.4f, 0.9f, std::sin(std::atan2(y - kClockY, x - kClockX) * 36.0f));
               });
        Draw(
            c, [](float x, float y) { return Circle(x, y, kClockX, kClockY, 34); }, kBrass,
            kClockX - 35, kClockY - 35, kClockX + 35, kClockY + 35, 6, 0.6f);
        for (int i = 0; i < 6; ++i) {
            // Sixty degrees apart and turned by about thirty, so no rivet sits at twelve. At
            // radius 31 they lie on the brass between the face's edge at 27 and the case's at 34.
            const float a = float(i) * 1.0472f + 0.52f;
            const float bx = kClockX + std::sin(a) * 31, by = kClockY - std::cos(a) * 31;
            Fill(
                c, [=](float x, float y) { return Circle(x, y, bx, by, 1.6f); },
                Mix(kCocoa, kPlum, 0.3f), 0.9f, bx - 3, by - 3, bx + 3, by + 3);
        }
    } else if (item == 3) {
        // a sunburst of honey rays
        auto burst = [](float x, float y) {
            const float a = std::atan2(y - kClockY, x - kClockX),
                        d = std::hypot(x - kClockX, y - kClockY);
            // |cos 8a| peaks 16 times in a turn, so there are 16 rays. The outline runs from
            // radius 30 between rays to 44 at a tip, inside the 46 used for the bounds; longer
            // rays need wider bounds.
            const float ray = 30 + 14 * Smooth(0.55f, 1.0f, std::fabs(std::cos(a * 8.0f)));
            return d - ray;
        };
        shadow(burst, 46);
        Draw(c, burst, kHoney, kClockX - 46, kClockY - 46, kClockX + 46, kClockY + 46, 5, 0.55f);
        // Radius 27 stays within the 30 reached between the rays and leaves a brass ring round the
        // face of 22.
        Draw(
            c, [](float x, float y) { return Circle(x, y, kClockX, kClockY, 27); }, kBrass,
            kClockX - 28, kClockY - 28, kClockX + 28, kClockY + 28, 5, 0.6f);
    } else {
        // a little carved house with a bird's door under the roof
        auto walls = [](float x, float y) {
            return Box(x, y, kClockX - 30, kClockY - 20, kClockX + 30, kClockY + 38, 3);
        };
        auto roof = [](float x, float y) {
            const float apex = kClockY - 46, slope = 0.72f;
            // The first term is the pair of slopes, the second cuts them off at the eaves. The
            // factor 0.81 is about 1 / sqrt(1 + 0.72 * 0.72), which turns the vertical gap into
            // the distance from the slanted edge. The eaves reach 34 / 0.72, about 47, to each
            // side, just inside the bounds of 48.
            return std::max((apex + std::fabs(x - kClockX) * slope - y) * 0.81f,
                            y - (kClockY - 12));
        };
        // The minimum of two distances joins the shapes, so the house casts one shadow and the
        // roof none of its own on the walls.
        shadow([&](float x, float y) { return std::min(walls(x, y), roof(x, y)); }, 46);
        Draw(c, walls, kWood, kClockX - 32, kClockY - 22, kClockX + 32, kClockY + 40, 6, 0.3f);
        Draw(c, roof, kDarkWood, kClockX - 48, kClockY - 48, kClockX + 48, kClockY - 10, 4, 0.3f);
        // Has to come after the roof, which it overlaps. It ends 20 above the centre, clear of the
        // face, whose top is at 17.
        Draw(
            c,
            [](float x, float y) {
                return Box(x, y, kClockX - 7, kClockY - 34, kClockX + 7, kClockY - 20, 2);
            },
            kCream, kClockX - 9, kClockY - 36, kClockX + 9, kClockY - 18, 3);
        Draw(
            c, [](float x, float y) { return Circle(x, y, kClockX, kClockY - 27, 4); }, kButter,
            kClockX - 5, kClockY - 32, kClockX + 5, kClockY - 22, 2, 0.5f);
        for (float lx : {kClockX - 22, kClockX + 22})
            Draw(
                c, [=](float x, float y) { return Ellipse(x, y, lx, kClockY + 27, 5, 9); }, kLeaf,
                lx - 6, kClockY + 16, lx + 6, kClockY + 38, 3, 0.3f);
    }
    // Only the sunburst asks for the long marks all round.
    Face(c, r, item == 3);
    return c;
}

// Holds nothing but the hand, on a canvas of the same kind as Clock's, and must get the same item
// number for its length to fit the dial.
Canvas ClockFx(int item, int frame) {
    // One frame of the second hand's sweep: eight steps around the dial.
    Canvas c = Screen();
    // Just short of the hour marks' outer end at 0.86 and longer than the minute hand at 0.74.
    const float r = FaceRadius(item) * 0.82f;
    // An eighth of a turn per frame, clockwise from the top: frame 2 points to three o'clock, and
    // frame 8 would repeat frame 0.
    const float a = float(frame) * 0.7854f;
    Fill(
        c,
        [=](float x, float y) {
            // The hand runs on past the centre by a fifth of its length as a counterweight, and is
            // joined with a small hub.
            return std::min(
                Segment(x, y, kClockX - std::sin(a) * r * 0.2f, kClockY + std::cos(a) * r * 0.2f,
                        kClockX + std::sin(a) * r, kClockY - std::cos(a) * r, 0.7f),
                Circle(x, y, kClockX, kClockY, 1.4f));
        },
        kRose, 1.0f, kClockX - r - 2, kClockY - r - 2, kClockX + r + 2, kClockY + r + 2);
    return c;
}

// Item 1 is drawn and returned early; the other numbers share the desk telephone and differ in
// colours and in the extra line of item 3. The desk telephone hangs entirely on `base`, whereas
// the candlestick's upper parts have fixed heights that would not follow a change of kCounterTop.
Canvas Phone(int item) {
    Canvas c = Screen();
    const float cx = 72, base = kCounterTop;
    SoftPatch(c, cx, base, 32, 4, 0.4f);
    if (item == 1) {
        // a candlestick telephone with the receiver on its hook
        const Color body = Mix(kPlum, kCocoa, 0.35f);
        Draw(
            c,
            [=](float x, float y) {
                // The maximum keeps what lies in both shapes: the ellipse would reach 4 below the
                // counter top and is cut flat there.
                return std::max(Ellipse(x, y, cx, base - 4, 22, 8), y - base);
            },
            body, cx - 24, base - 14, cx + 24, base + 1, 5, 0.4f);
        Draw(
            c, [=](float x, float y) { return Box(x, y, cx - 4, 404, cx + 4, base - 8, 2); }, body,
            cx - 6, 402, cx + 6, base - 6, 3, 0.5f);
        Draw(
            c, [=](float x, float y) { return RoundRect(x, y, cx, 400, 11, 8, 6); }, body, cx - 12,
            390, cx + 12, 410, 4, 0.5f);
        Draw(
            c, [=](float x, float y) { return Box(x, y, cx + 4, 414, cx + 18, 418, 1.5f); }, kBrass,
            cx + 2, 412, cx + 20, 420, 2, 0.6f);
        Draw(
            c, [=](float x, float y) { return RoundRect(x, y, cx + 22, 428, 6, 14, 5); }, body,
            cx + 15, 412, cx + 29, 444, 4, 0.5f);
        Fill(
            c,
            [=](float x, float y) {
                // A thin ring whose part above y = 440 is removed: the added term is zero below
                // that line and outweighs the ring's small negative values soon above it, leaving
                // a hanging loop of cord.
                return std::fabs(Circle(x, y, cx + 8, 448, 14)) - 0.9f + std::max(0.0f, 440 - y);
            },
            kPlum, 0.8f, cx - 8, 436, cx + 24, 464);
        return c;
    }
    const Color body = item == 2 ? Mix(kCream, kButter, 0.3f) : kBrass;
    const Color trim = item == 2 ? kHoney : Mix(kRose, kPlum, 0.1f);
    // the body, the dial and the handset on its cradle
    Draw(
        c,
        [=](float x, float y) {
            // Cuts the rounded lower corners off just above the counter top, so the body stands
            // flat.
            return std::max(RoundRect(x, y, cx, base - 24, 36, 26, 14), y - base + 1);
        },
        body, cx - 38, base - 52, cx + 38, base + 1, 8, 0.55f);
    Draw(
        c, [=](float x, float y) { return Circle(x, y, cx, base - 22, 15); },
        Mix(kCream, kWhite, 0.4f), cx - 16, base - 38, cx + 16, base - 6, 4, 0.3f);
    for (int h = 0; h < 10; ++h) {
        // Ten holes from about 34 to 292 degrees clockwise from the top, which leaves a gap at the
        // upper left. At radius 10 plus 2.2 they stay inside the dial of 15.
        const float a = float(h) * 0.5f + 0.6f;
        const float hx = cx + std::sin(a) * 10, hy = base - 22 - std::cos(a) * 10;
        Fill(
            c, [=](float x, float y) { return Circle(x, y, hx, hy, 2.2f); }, trim, 0.9f, hx - 3,
            hy - 3, hx + 3, hy + 3);
    }
    // Bridges body and handset: it begins below the body's top edge and ends behind the handset,
    // which is drawn later.
    Draw(
        c, [=](float x, float y) { return Box(x, y, cx - 6, base - 58, cx + 6, base - 48, 2); },
        trim, cx - 8, base - 60, cx + 8, base - 46, 3, 0.5f);
    auto handset = [=](float x, float y) {
        // Bar and both ends are joined into one shape, so they are shaded together without seams.
        return std::min(RoundRect(x, y, cx, base - 62, 34, 5, 5),
                        std::min(RoundRect(x, y, cx - 30, base - 58, 9, 8, 6),
                                 RoundRect(x, y, cx + 30, base - 58, 9, 8, 6)));
    };
    Draw(c, handset, trim, cx - 40, base - 70, cx + 40, base - 48, 5, 0.5f);
    // The line runs 4 inside the body's edge, its half sizes being 32 and 22 against 36 and 26.
    if (item == 3)
        Fill(
            c,
            [=](float x, float y) {
                return std::fabs(RoundRect(x, y, cx, base - 24, 32, 22, 12)) - 1.0f;
            },
            kCream, 0.6f, cx - 34, base - 48, cx + 34, base);
    return c;
}

Canvas Register() {
    // A brass till with rows of keys, a drawer and a crank.
    Canvas c = Screen();
    const float cx = 300, base = kCounterTop;
    SoftPatch(c, cx, base, 52, 5, 0.45f);
    auto body = [=](float x, float y) {
        // Goes from 0 at y = 392 to 1 at the counter, widening the half width from 34 to 46. This
        // needs kCounterTop to be greater than 392.
        const float t = std::clamp((y - 392) / (base - 392), 0.0f, 1.0f);
        // The body stops 20 above the counter, 2 below the top of the drawer drawn next, so no gap
        // shows between them.
        return std::max(std::fabs(x - cx) - (34 + 12 * t), std::max(392 - y, y - base + 20));
    };
    Draw(c, body, kBrass, cx - 48, 390, cx + 48, base - 18, 8, 0.6f);
    Draw(
        c, [=](float x, float y) { return Box(x, y, cx - 48, base - 22, cx + 48, base, 3); },
        Mix(kBrass, kCocoa, 0.25f), cx - 50, base - 24, cx + 50, base + 1, 5, 0.5f);
    Draw(
        c, [=](float x, float y) { return RoundRect(x, y, cx, base - 11, 10, 3, 2); }, kCream,
        cx - 12, base - 15, cx + 12, base - 7, 2, 0.5f);
    // the keys in three rows
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 5; ++k) {
            // Each row moves 1.5 to the right. The last key of the third row is centred at cx + 29
            // and ends at about 33, still within the body's narrowest half width of 34.
            const float kx = cx - 26 + float(k) * 13 + float(r) * 1.5f, ky = 408 + float(r) * 12;
            Draw(
                c, [=](float x, float y) { return Circle(x, y, kx, ky, 4.2f); },
                (k + r) % 4 == 0 ? kRose : Mix(kCream, kWhite, 0.3f), kx - 5, ky - 5, kx + 5,
                ky + 5, 2, 0.6f);
        }
    // the display with its little flags, and the crank
    Draw(
        c, [=](float x, float y) { return Box(x, y, cx - 26, 362, cx + 26, 392, 4); }, kBrass,
        cx - 28, 360, cx + 28, 394, 5, 0.6f);
    Draw(
        c, [=](float x, float y) { return Box(x, y, cx - 18, 368, cx + 18, 386, 2); },
        Mix(kCream, kButter, 0.2f), cx - 19, 367, cx + 19, 387, 3, 0.2f);
    // Flags 7 wide with gaps of 3, running from cx - 13 to cx + 14 and so inside the window, which
    // reaches 18 to each side.
    for (int i = 0; i < 3; ++i)
        Fill(
            c,
            [=](float x, float y) {
                return Box(x, y, cx - 13 + float(i) * 10, 371, cx - 6 + float(i) * 10, 383, 1);
            },
            kPlum, 0.8f, cx - 15 + float(i) * 10, 369, cx - 4 + float(i) * 10, 385);
    // Keeps the upper half of the ellipse, sitting on the display's top edge at 362.
    Draw(
        c, [=](float x, float y) { return std::max(Ellipse(x, y, cx, 362, 20, 9), y - 362); },
        kBrass, cx - 22, 352, cx + 22, 363, 3, 0.6f);
    Draw(
        c,
        [=](float x, float y) {
            // The knob's left edge at cx + 49 overlaps the arm, which ends at cx + 50, so the two
            // read as one crank.
            return std::min(Box(x, y, cx + 46, 420, cx + 50, 440, 1),
                            Circle(x, y, cx + 54, 420, 5));
        },
        Mix(kPlum, kCocoa, 0.3f), cx + 44, 414, cx + 60, 442, 2, 0.4f);
    return c;
}

}  // namespace shopart
