// The shop's small things and decoration: the parrot and its perch, the plant, the hanging
// lamps, the wall sconces, the signal flags over the window, the coat hooks and the clutter in
// the foreground.
#include <cmath>

#include "shop_parts.h"

namespace shopart {

namespace {

// The parrot's feet and the whole stand follow this height, but the bird's body, wing and tail
// have fixed coordinates and must be moved by hand with it.
constexpr float kPerchY = 388;  // the top of the perch the parrot holds
constexpr float kPerchX = 190;

// A leaf: a pointed ellipse from (x0, y0) towards (x1, y1), `w` wide at its middle.
float Leaf(float x, float y, float x0, float y0, float x1, float y1, float w) {
    // The two ends must differ, because len is a divisor. Here t runs from 0 at the first end to 1
    // at the second, and side is the distance from the axis.
    const float dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
    const float t = ((x - x0) * dx + (y - y0) * dy) / (len * len);
    const float side = std::fabs((x - x0) * dy - (y - y0) * dx) / len;
    // The sine brings the width to nothing at both ends: with w = 14 the half width is about 4.9
    // at a quarter of the way and 7 in the middle.
    const float half = w * 0.5f * std::sin(3.14159f * std::clamp(t, 0.0f, 1.0f));
    // Negative means inside, as for the other shapes here. The last two terms close the leaf
    // beyond its ends, where the clamped t alone would leave a thin line running on.
    return std::max(side - half, std::max(-t * len, (t - 1.0f) * len));
}

// A clay pot standing on `foot`: rim width `rim`, height `h`.
void Pot(Canvas& c, float cx, float foot, float rim, float h, const Color& col, bool glaze) {
    // The soft patch goes first so that the pot covers its upper part and only the rest shows
    // round the foot.
    SoftPatch(c, cx, foot, rim * 0.9f, 6, 0.4f);
    auto body = [=](float x, float y) {
        // t is 0 at the top and 1 at the foot, so the half width narrows from 0.5 to 0.38 of the
        // rim: a rim of 56 gives 28 above and about 21 below.
        const float t = std::clamp((y - (foot - h)) / h, 0.0f, 1.0f);
        const float half = rim * (0.5f - 0.12f * t);
        return std::max(std::fabs(x - cx) - half, std::max(foot - h - y, y - foot));
    };
    Draw(c, body, col, cx - rim, foot - h, cx + rim, foot, 8, glaze ? 0.55f : 0.2f);
    // The lip reaches 0.56 of the rim to each side, a little beyond the body, and is drawn later
    // to hide the body's top edge.
    Draw(
        c,
        [=](float x, float y) {
            return Box(x, y, cx - rim * 0.56f, foot - h - 4, cx + rim * 0.56f, foot - h + 9, 3);
        },
        Mix(col, kCream, 0.12f), cx - rim * 0.6f, foot - h - 6, cx + rim * 0.6f, foot - h + 11, 4,
        glaze ? 0.5f : 0.2f);
    if (glaze)
        Fill(
            c,
            [=](float x, float y) {
                // Taking the larger value intersects the body with a band 6 pixels high, so the
                // stripe ends at the slanting sides. It lies 0.45 of the height above the foot.
                return std::max(body(x, y), std::fabs(y - foot + h * 0.45f) - 3.0f);
            },
            kButter, 0.85f, cx - rim, foot - h, cx + rim, foot);
}

// Basket weave inside a shape: rows of strands passing over and under the stakes.
void Wicker(Canvas& c, const Sdf& shape, float x0, float y0, float x1, float y1) {
    Inside(c, shape, x0, y0, x1, y1, [](float x, float y, Color& col, float& a) {
        // The weave is counted from the canvas origin and not from the basket: cells are 10 pixels
        // wide and 7 high, and moving a basket shifts the pattern across it.
        const int row = int(std::floor(y / 7.0f)), stake = int(std::floor(x / 10.0f));
        const float fy = y / 7.0f - float(row);
        col = kCocoa;
        // Cells with an odd sum are darker, which makes the strands seem to pass over and under in
        // turn. The second term shades the top of each row to part it from the one above.
        a = ((row + stake) % 2 ? 0.22f : 0.04f) + 0.35f * Smooth(0.2f, 0.0f, fy);
    });
}

}  // namespace

// Parts are painted from back to front: tail, body, head, wing, face, beak, and last the feet. The
// perch itself is on ParrotStand's canvas, so both must keep the same screen coordinates.
Canvas Parrot() {
    Canvas c = Screen();
    const Color body = kCoral, wing = Mix(kTeal, kPlum, 0.1f);
    // the long tail hanging behind the perch
    Draw(
        c, [](float x, float y) { return Leaf(x, y, 180, 372, 170, 438, 14); },
        Mix(kTeal, kPlum, 0.25f), 160, 370, 192, 440, 4, 0.2f);
    Draw(
        c, [](float x, float y) { return Leaf(x, y, 184, 372, 184, 432, 13); }, kRose, 175, 370,
        194, 434, 4, 0.3f);
    // body and head
    auto torso = [](float x, float y) { return Ellipse(x, y, 186, 358, 15, 26); };
    Draw(c, torso, body, 170, 330, 202, 386, 9, 0.35f);
    Draw(
        c, [](float x, float y) { return Circle(x, y, 190, 326, 13); }, body, 176, 312, 204, 340, 8,
        0.4f);
    // the wing folded on the side, blue with a butter stripe
    auto fold = [](float x, float y) { return Leaf(x, y, 182, 340, 176, 394, 20); };
    Draw(c, fold, wing, 166, 338, 192, 396, 6, 0.35f);
    // Adding 1.5 shrinks the wing's outline, so the stripe stops short of the edge. It is 8 pixels
    // high, from 348 to 356.
    Fill(
        c, [&](float x, float y) { return std::max(fold(x, y) + 1.5f, std::fabs(y - 352) - 4.0f); },
        kButter, 0.9f, 166, 346, 192, 358);
    // the white face patch, the eye and the hooked beak
    Fill(
        c, [](float x, float y) { return Ellipse(x, y, 195, 327, 7, 8); }, kCream, 0.95f, 187, 318,
        203, 336);
    Fill(
        c, [](float x, float y) { return Circle(x, y, 195, 325, 2.6f); }, kPlum, 1.0f, 191, 321,
        199, 329);
    Fill(
        c, [](float x, float y) { return Circle(x, y, 196, 324, 0.9f); }, kWhite, 1.0f, 194, 322,
        198, 326);
    Draw(
        c,
        [](float x, float y) {
            // The hook is a disc cut straight at x = 197. Below y = 337 only the part right of x =
            // 206 stays, which leaves the hanging tip: (207, 338) is inside, while (200, 339) is
            // outside.
            const float hook = Circle(x, y, 202, 333, 7.5f);
            return std::max(hook, std::max(197 - x, std::min(y - 337, 206 - x)));
        },
        Mix(kPlum, kCocoa, 0.4f), 196, 324, 210, 342, 3, 0.4f);
    // This smaller, paler disc lies over the dark one and leaves it showing below and to the right
    // as the beak's lower edge and tip.
    Draw(
        c, [](float x, float y) { return std::max(Circle(x, y, 201, 331, 5.5f), 197 - x); },
        Mix(kCream, kButter, 0.2f), 196, 325, 207, 337, 3, 0.5f);
    // the feet round the perch
    for (float fx : {182.0f, 192.0f})
        Draw(
            c, [=](float x, float y) { return RoundRect(x, y, fx, kPerchY + 1, 4, 3, 2.5f); },
            Mix(kPlum, kCocoa, 0.3f), fx - 5, kPerchY - 3, fx + 5, kPerchY + 5, 2);
    return c;
}

Canvas ParrotStand(int item) {
    Canvas c = Screen();
    const float x0 = 156, x1 = 240, base = kCounterTop;
    // The same choice colours post, bar and, except for item 3, the foot. The bar runs from 156 to
    // 240 and the post stands at 190, so the bar reaches further to the right.
    const Color wood = item == 1 ? kWood : item == 2 ? kBrass : kDarkWood;
    SoftPatch(c, kPerchX, base, 30, 4, 0.4f);
    // the post and the foot
    Draw(
        c,
        [=](float x, float y) {
            return Box(x, y, kPerchX - 3.5f, kPerchY, kPerchX + 3.5f, base - 6, 1.5f);
        },
        wood, kPerchX - 6, kPerchY - 2, kPerchX + 6, base - 4, 3, 0.4f);
    if (item == 3) {
        // a painted china foot with a flower
        Draw(
            c,
            [=](float x, float y) {
                // The ellipse alone would reach 8 pixels below the counter line; the second term
                // cuts it flat 1 pixel above that line so that the foot stands.
                return std::max(Ellipse(x, y, kPerchX, base - 6, 28, 14), y - base + 1);
            },
            Mix(kCream, kTeal, 0.1f), kPerchX - 30, base - 22, kPerchX + 30, base, 6, 0.55f);
        Fill(
            c,
            [=](float x, float y) {
                const float r = std::hypot(x - kPerchX, y - base + 10);
                // The radius swings between 2.5 and 6.5 pixels five times in one turn, which gives
                // five petals round a point 10 pixels above the counter.
                return r - (4.5f + 2.0f * std::cos(5.0f * std::atan2(y - base + 10, x - kPerchX)));
            },
            kRose, 0.9f, kPerchX - 8, base - 18, kPerchX + 8, base - 2);
    } else {
        Draw(
            c, [=](float x, float y) { return RoundRect(x, y, kPerchX, base - 5, 24, 5, 4); }, wood,
            kPerchX - 26, base - 12, kPerchX + 26, base + 1, 4, 0.4f);
    }
    // the perch bar and its ends
    Draw(
        c, [=](float x, float y) { return Box(x, y, x0, kPerchY, x1, kPerchY + 7, 3.5f); }, wood,
        x0 - 2, kPerchY - 2, x1 + 2, kPerchY + 9, 3, 0.45f);
    if (item >= 2)
        for (float ex : {x0, x1})
            Draw(
                c, [=](float x, float y) { return Circle(x, y, ex, kPerchY + 3.5f, 6); },
                item == 2 ? kBrass : kHoney, ex - 7, kPerchY - 4, ex + 7, kPerchY + 11, 3, 0.7f);
    if (item == 2)
        // a seed cup hanging under the right end
        Draw(
            c,
            [=](float x, float y) {
                // The cup is a disc of radius 9 with everything above kPerchY + 13 removed, so a
                // little more than its lower half is left.
                return std::max(Circle(x, y, x1 - 14, kPerchY + 14, 9), kPerchY + 13 - y);
            },
            kBrass, x1 - 24, kPerchY + 12, x1 - 4, kPerchY + 24, 3, 0.6f);
    if (item == 3) {
        // a little brass bell on a ring under the left end
        Fill(
            c,
            [=](float x, float y) {
                return std::fabs(Circle(x, y, x0 + 14, kPerchY + 12, 4)) - 1.0f;
            },
            kBrass, 1.0f, x0 + 8, kPerchY + 6, x0 + 20, kPerchY + 18);
        Draw(
            c,
            [=](float x, float y) {
                // Negating the second circle subtracts it. It starts at kPerchY + 26 while the
                // bell's disc reaches kPerchY + 31, so the underside is hollowed by 5 pixels in
                // the middle.
                return std::max(Circle(x, y, x0 + 14, kPerchY + 24, 7),
                                -Circle(x, y, x0 + 14, kPerchY + 33, 7));
            },
            kBrass, x0 + 6, kPerchY + 16, x0 + 22, kPerchY + 30, 3, 0.7f);
    }
    return c;
}

// Items 1 and 2 finish in their own branches and return; 3 and 4 share the pot measures further
// down. Any other number ends as the lemon tree. In each branch the pot or basket is painted after
// the leaves, to hide where they spring from.
Canvas Plant(int item) {
    Canvas c = Screen();
    const float cx = 944, foot = 648;
    if (item == 1) {
        // a little succulent in a clay pot on an upturned crate
        Draw(
            c, [=](float x, float y) { return Box(x, y, cx - 42, foot - 70, cx + 42, foot, 2); },
            kPaleWood, cx - 44, foot - 72, cx + 44, foot + 1, 4, 0.2f);
        Inside(
            c, [=](float x, float y) { return Box(x, y, cx - 42, foot - 70, cx + 42, foot, 2); },
            cx - 44, foot - 72, cx + 44, foot,
            [=](float, float y, Color& col, float& a) {
                col = kPlum;
                // Measured from the crate's top, dark gaps 2 pixels high begin at 0, 23.3 and
                // 46.6, which divides the 70 pixels into three boards.
                a = std::fmod(y - foot + 70, 23.3f) < 2.0f ? 0.45f : 0.0f;
            });
        for (int i = 0; i < 7; ++i) {
            // The angles run from -1.5 to 1.5 in steps of 0.5, with 0 straight up. Since y grows
            // downwards, the cosine is subtracted to raise the tip.
            const float ang = -1.5f + float(i) * 0.5f;
            Draw(
                c,
                [=](float x, float y) {
                    return Leaf(x, y, cx, foot - 102, cx + std::sin(ang) * 30,
                                foot - 102 - std::cos(ang) * 26, 14);
                },
                Mix(kLeaf, kTeal, 0.3f), cx - 36, foot - 134, cx + 36, foot - 96, 5, 0.3f);
        }
        // The leaves start at foot - 102 and this pot's top is at foot - 104, so their roots
        // vanish behind it. The pot's foot is the crate's top.
        Pot(c, cx, foot - 70, 40, 34, Mix(kCoral, kCocoa, 0.35f), false);
        return c;
    }
    if (item == 2) {
        // a fern in a basket
        for (int i = 0; i < 11; ++i) {
            const float ang = -1.2f + float(i) * 0.24f, len = 66 + 16 * Hash2(i, 2, 5);
            // The tips fan out from -1.2 to 1.2 radians. tx may lie on either side of cx, which is
            // why the bounds below are taken with min and max.
            const float tx = cx + std::sin(ang) * len * 0.85f,
                        ty = foot - 80 - std::cos(ang) * len * 0.9f;
            Draw(
                c, [=](float x, float y) { return Leaf(x, y, cx, foot - 76, tx, ty, 22); },
                Mix(kLeaf, kTeal, 0.1f + 0.2f * Hash2(i, 3, 5)), std::min(cx, tx) - 12, ty - 12,
                std::max(cx, tx) + 12, foot - 70, 6, 0.25f);
            Fill(
                c, [=](float x, float y) { return Segment(x, y, cx, foot - 76, tx, ty, 0.8f); },
                Mix(kLeaf, kPlum, 0.3f), 0.7f, std::min(cx, tx) - 2, ty - 2, std::max(cx, tx) + 2,
                foot - 74);
        }
        auto basket = [=](float x, float y) {
            // The half width narrows from 50 at the top to 40 at the foot. The fronds begin 8
            // pixels below the top edge and are covered by the basket.
            const float t = std::clamp((y - (foot - 84)) / 84.0f, 0.0f, 1.0f);
            return std::max(std::fabs(x - cx) - (50 - 10 * t), std::max(foot - 84 - y, y - foot));
        };
        SoftPatch(c, cx, foot, 46, 6, 0.4f);
        Draw(c, basket, kPaleWood, cx - 52, foot - 86, cx + 52, foot, 6, 0.2f);
        Wicker(c, basket, cx - 52, foot - 86, cx + 52, foot);
        return c;
    }
    // a palm in a glazed pot (3) or a lemon tree in a big honey pot (4)
    const float pot_h = item == 3 ? 92 : 100, top = foot - pot_h;
    if (item == 3) {
        for (int i = 0; i < 7; ++i) {
            const float ang = -1.25f + float(i) * 0.42f;
            // The further a frond leans, the lower its tip: the middle one ends about 120 pixels
            // above the pot, the outer ones about 44, which makes the crown droop.
            const float tx = cx + std::sin(ang) * 70,
                        ty = top - 120 + std::fabs(std::sin(ang)) * 80;
            Draw(
                c, [=](float x, float y) { return Leaf(x, y, cx, top - 10, tx, ty, 30); },
                Mix(kLeaf, kTeal, 0.15f * float(i % 2)), std::min(cx, tx) - 16, ty - 16,
                std::max(cx, tx) + 16, top, 6, 0.3f);
            Inside(
                c, [=](float x, float y) { return Leaf(x, y, cx, top - 10, tx, ty, 30); },
                std::min(cx, tx) - 16, ty - 16, std::max(cx, tx) + 16, top,
                [=](float x, float y, Color& col, float& a) {
                    col = Mix(kLeaf, kPlum, 0.4f);
                    // This is the pixel's position projected on the frond's direction and not
                    // divided by its length, so long fronds get closer bands: about 2 pixels apart
                    // on the middle frond and 3 on the outer ones.
                    const float along = (x - cx) * (tx - cx) + (y - top) * (ty - top);
                    // The added 100 keeps the value positive. fmod keeps the sign of its first
                    // operand, so a negative value would pass the test and paint a solid patch.
                    a = std::fmod(along * 0.004f + 100.0f, 1.0f) < 0.18f ? 0.35f : 0.0f;
                });
        }
        Pot(c, cx, foot, 56, pot_h, Mix(kTeal, kPlum, 0.1f), true);
        return c;
    }
    // The trunk ends 4 pixels below the pot's top and the crown is painted over its upper end, so
    // neither end shows.
    Draw(
        c, [=](float x, float y) { return Box(x, y, cx - 4, top - 50, cx + 4, top + 4, 2); },
        kCocoa, cx - 6, top - 52, cx + 6, top + 6, 3);
    for (int i = 0; i < 44; ++i) {
        // Turning by the golden angle, about 2.4 radians, keeps leaves from lining up in spokes,
        // and the square root spreads them evenly over the area. The radius grows from about 6 for
        // the first leaf to nearly 56 for the last.
        const float ang = float(i) * 2.39996f, r = 56 * std::sqrt((float(i) + 0.5f) / 44.0f);
        const float lx = cx + std::cos(ang) * r, ly = top - 86 + std::sin(ang) * r * 0.8f;
        Draw(
            c, [=](float x, float y) { return Leaf(x, y, lx - 11, ly + 6, lx + 11, ly - 6, 14); },
            Mix(kLeaf, kTeal, 0.25f * Hash2(i, 4, 6)), lx - 14, ly - 12, lx + 14, ly + 12, 5, 0.3f);
    }
    // The lemons come after all the leaves so that none is hidden. With a hash from 0 to 1 they
    // stay 22 to 46 from the centre, within the crown's 56.
    for (int i = 0; i < 6; ++i) {
        const float ang = float(i) * 1.1f + 0.4f, r = 22 + 24 * Hash2(i, 5, 6);
        const float lx = cx + std::cos(ang) * r, ly = top - 82 + std::sin(ang) * r * 0.8f;
        Draw(
            c, [=](float x, float y) { return Ellipse(x, y, lx, ly, 8, 6.5f); }, kButter, lx - 9,
            ly - 8, lx + 9, ly + 8, 4, 0.6f);
    }
    Pot(c, cx, foot, 62, pot_h, kHoney, true);
    return c;
}

Canvas Lamps(int item) {
    Canvas c = Screen();
    for (float lx : {596.0f, 712.0f}) {
        // The left lamp hangs from sy = 148 and the right one from 166. Cord, glow and shade are
        // all placed from sy, so only the cord changes length.
        const float drop = lx < 650 ? 0.0f : 18.0f;  // hung at two heights
        const float sy = 148 + drop;
        Fill(
            c, [=](float x, float y) { return Box(x, y, lx - 1, 52, lx + 1, sy - 10, 0); }, kPlum,
            0.85f, lx - 3, 52, lx + 3, sy - 8);
        if (item == 1) {
            Glow(c, lx, sy + 24, 44, kButter, 0.35f);
            Draw(
                c,
                [=](float x, float y) {
                    // The shade widens from a half width of 6 at its top to 26.8 at its bottom, 26
                    // pixels lower. The bulb is painted afterwards and hangs out beneath it.
                    return std::max(std::fabs(x - lx) - (6 + (y - sy + 12) * 0.8f),
                                    std::max(sy - 12 - y, y - sy - 14));
                },
                Mix(kTeal, kPlum, 0.15f), lx - 30, sy - 14, lx + 30, sy + 16, 4, 0.45f);
            Draw(
                c, [=](float x, float y) { return Circle(x, y, lx, sy + 16, 7); },
                Mix(kButter, kCream, 0.6f), lx - 8, sy + 8, lx + 8, sy + 24, 3, 0.7f);
        } else if (item == 2) {
            Glow(c, lx, sy + 14, 58, kButter, 0.45f);
            Draw(
                c,
                [=](float x, float y) { return Box(x, y, lx - 15, sy - 4, lx + 15, sy + 34, 5); },
                Mix(kButter, kCream, 0.5f), lx - 17, sy - 6, lx + 17, sy + 36, 6, 0.6f);
            // The white core goes on the glass but before the brass frame, so the light does not
            // wash out the bars.
            Glow(c, lx, sy + 15, 12, kWhite, 0.8f);
            Draw(
                c,
                [=](float x, float y) {
                    // min joins shapes: a cap, a base and two side bars make one frame and are
                    // shaded as one piece.
                    return std::min(std::min(Box(x, y, lx - 18, sy - 12, lx + 18, sy - 2, 3),
                                             Box(x, y, lx - 17, sy + 32, lx + 17, sy + 40, 3)),
                                    std::min(Box(x, y, lx - 17, sy - 4, lx - 13, sy + 34, 1),
                                             Box(x, y, lx + 13, sy - 4, lx + 17, sy + 34, 1)));
                },
                kBrass, lx - 20, sy - 14, lx + 20, sy + 42, 3, 0.6f);
            Draw(
                c, [=](float x, float y) { return std::fabs(Circle(x, y, lx, sy - 18, 6)) - 1.8f; },
                kBrass, lx - 9, sy - 27, lx + 9, sy - 9, 2, 0.6f);
        } else {
            // The wide glow lies behind the globe and the small white one on it. The cap comes
            // last, to cover the globe's top, which reaches 4 pixels up into it.
            Glow(c, lx, sy + 18, 74, kButter, 0.5f);
            Draw(
                c, [=](float x, float y) { return Circle(x, y, lx, sy + 18, 24); },
                Mix(kHoney, kButter, 0.5f), lx - 26, sy - 8, lx + 26, sy + 44, 10, 0.7f);
            Glow(c, lx, sy + 20, 18, kWhite, 0.55f);
            Draw(
                c, [=](float x, float y) { return Box(x, y, lx - 9, sy - 10, lx + 9, sy - 2, 3); },
                kBrass, lx - 11, sy - 12, lx + 11, sy, 3, 0.6f);
        }
    }
    return c;
}

Canvas Sconces(int item) {
    Canvas c = Screen();
    for (float sx : {328.0f, 836.0f}) {
        const float sy = 250;
        // The glow is painted before the fitting, so it lights the space round the sconce without
        // paling the metal.
        Glow(c, sx, sy - 26, item == 1 ? 32 : 44, kButter, item == 1 ? 0.3f : 0.42f);
        // the wall plate
        Draw(
            c, [=](float x, float y) { return RoundRect(x, y, sx, sy + 8, 8, 18, 6); },
            item == 1 ? kDarkWood : kBrass, sx - 10, sy - 12, sx + 10, sy + 28, 4, 0.5f);
        if (item == 1) {
            // an iron arm, a cup and a candle
            Draw(
                c,
                [=](float x, float y) {
                    return std::min(Box(x, y, sx - 2, sy, sx + 2, sy + 16, 1),
                                    RoundRect(x, y, sx, sy, 12, 4, 3));
                },
                Mix(kPlum, kCocoa, 0.3f), sx - 14, sy - 6, sx + 14, sy + 18, 2, 0.3f);
            Draw(
                c, [=](float x, float y) { return Box(x, y, sx - 5, sy - 34, sx + 5, sy - 3, 2); },
                kCream, sx - 7, sy - 36, sx + 7, sy - 1, 3, 0.4f);
            Draw(
                c, [=](float x, float y) { return Leaf(x, y, sx, sy - 35, sx, sy - 52, 8); },
                kHoney, sx - 5, sy - 54, sx + 5, sy - 33, 2, 0.6f);
        } else if (item == 2) {
            // an oil lamp with a glass chimney
            Draw(
                c, [=](float x, float y) { return RoundRect(x, y, sx, sy - 4, 12, 8, 6); }, kBrass,
                sx - 14, sy - 14, sx + 14, sy + 6, 4, 0.6f);
            Draw(
                c,
                [=](float x, float y) {
                    // The chimney joins a round belly with a narrow tube; they overlap between sy
                    // - 40 and sy - 30, so no seam shows.
                    return std::min(Ellipse(x, y, sx, sy - 26, 10, 14),
                                    Box(x, y, sx - 5, sy - 52, sx + 5, sy - 30, 3));
                },
                Mix(kGlass, kButter, 0.5f), sx - 12, sy - 54, sx + 12, sy - 10, 6, 0.7f);
            Glow(c, sx, sy - 26, 9, kWhite, 0.8f);
        } else {
            // two arms, each with a rose shade
            for (float side : {-1.0f, 1.0f}) {
                const float ax = sx + side * 20;
                Draw(
                    c,
                    [=](float x, float y) {
                        // The arm is a ring of radius 10 centred halfway between plate and shade.
                        // Each pixel below sy adds 10, far more than the ring's half thickness of
                        // 2, so only the upper arch from sx to sx ± 20 remains.
                        return std::fabs(Circle(x, y, sx + side * 10, sy, 10)) - 2.0f +
                               std::max(0.0f, y - sy) * 10;
                    },
                    kBrass, sx - 24, sy - 12, sx + 24, sy + 2, 2, 0.6f);
                Draw(
                    c,
                    [=](float x, float y) {
                        // The half width grows from 8 at the top to 16.4 at the lower edge, 28
                        // pixels down. The two shades are 40 pixels apart at their centres and so
                        // do not touch.
                        return std::max(std::fabs(x - ax) - (8 + (y - sy + 44) * 0.3f),
                                        std::max(sy - 44 - y, y - sy + 16));
                    },
                    Mix(kRose, kCoral, 0.3f), ax - 18, sy - 46, ax + 18, sy - 14, 5, 0.4f);
                Fill(
                    c,
                    [=](float x, float y) {
                        return Box(x, y, ax - 14, sy - 19, ax + 14, sy - 16, 0);
                    },
                    kHoney, 0.9f, ax - 16, sy - 20, ax + 16, sy - 15);
            }
        }
    }
    return c;
}

Canvas Flags() {
    // Signal flags on a line sagging across the top of the window.
    Canvas c = Screen();
    auto line_y = [](float x) {
        // t is -1 at x = 490, 0 at 650 and 1 at 810, so the line hangs from y = 96 at the ends
        // down to 132 in the middle.
        const float t = (x - 650) / 160.0f;
        return 96 + 36 * (1.0f - t * t);
    };
    Fill(
        c, [&](float x, float y) { return std::fabs(y - line_y(x)) - 0.9f; }, kPlum, 0.8f, 490, 90,
        812, 136);
    const Color cols[6][2] = {{kCoral, kCream}, {kTeal, kButter}, {kButter, kRose},
                              {kRose, kCream},  {kCream, kTeal},  {kHoney, kPlum}};
    for (int i = 0; i < 9; ++i) {
        // Flags stand 34 pixels apart and are 24 wide, leaving gaps of 10. Each takes its height
        // from the line at its own centre and hangs upright, without tilting.
        const float fx = 512 + float(i) * 34, fy = line_y(fx) + 1;
        // Colours repeat after six flags and patterns after four, so a pair of both comes back
        // only after twelve and the nine flags all differ.
        const Color a = cols[i % 6][0], b = cols[i % 6][1];
        auto flag = [=](float x, float y) {
            return Box(x, y, fx - 12, fy, fx + 12, fy + 24, 1.5f);
        };
        DropShadow(c, flag, fx - 14, fy, fx + 18, fy + 30, 2, 3, 3, 0.25f);
        Draw(c, flag, a, fx - 13, fy - 1, fx + 13, fy + 25, 3, 0.2f);
        Inside(c, flag, fx - 13, fy, fx + 13, fy + 25,
               [=](float x, float y, Color& col, float& al) {
                   col = b;
                   al = 0.0f;
                   // u and v are measured from the flag's centre, each from -12 to 12; the cases
                   // below set only how strongly the second colour covers the first.
                   const float u = x - fx, v = y - fy - 12;
                   switch (i % 4) {
                       case 0:
                           al = std::fabs(u) < 4 || std::fabs(v) < 4 ? 0.95f : 0.0f;
                           break;  // a cross
                       case 1:
                           al = std::fabs(u) < 6 && std::fabs(v) < 6 ? 0.95f : 0.0f;
                           break;  // a square
                       case 2:
                           al = u > 0 ? 0.95f : 0.0f;
                           break;  // halves
                       default:
                           // Adding 30 keeps the argument of fmod positive for the whole flag. The
                           // stripes are 4 pixels high in every 8.
                           al = std::fabs(std::fmod(v + 30.0f, 8.0f) - 4.0f) < 2 ? 0.95f
                                                                                 : 0.0f;  // stripes
                   }
               });
    }
    return c;
}

Canvas Hanger() {
    // A rail of hooks with a sou'wester, a striped scarf and the shopkeeper's coat.
    Canvas c = Screen();
    Draw(
        c, [](float x, float y) { return Box(x, y, 788, 312, 864, 324, 3); }, kDarkWood, 786, 310,
        866, 326, 4, 0.3f);
    for (float hx : {802.0f, 826.0f, 850.0f})
        Draw(
            c,
            [=](float x, float y) {
                // The ring's upper part is pushed outside by the added distance above y = 330: at
                // its top, 326, that is 4 against a half thickness of 1.8. An open hook is left.
                return std::fabs(Circle(x, y, hx, 332, 6)) - 1.8f + std::max(0.0f, 330 - y);
            },
            kBrass, hx - 9, 322, hx + 9, 340, 2, 0.6f);
    // the coat
    auto coat = [](float x, float y) {
        const float half = 14 + (y - 332) * 0.16f;
        return std::max(std::fabs(x - 826) - half, std::max(330 - y, y - 490));
    };
    DropShadow(c, coat, 792, 330, 868, 496, 4, 4, 5, 0.3f);
    Draw(c, coat, Mix(kTeal, kPlum, 0.35f), 798, 328, 856, 492, 6, 0.2f);
    Fill(
        c, [](float x, float y) { return Segment(x, y, 826, 342, 826, 488, 0.8f); }, kPlum, 0.5f,
        822, 340, 830, 490);
    for (float by : {380.0f, 412.0f, 444.0f})
        Draw(
            c, [=](float x, float y) { return Circle(x, y, 832, by, 3); }, kBrass, 827, by - 5, 837,
            by + 5, 2, 0.6f);
    // the scarf over the left hook
    auto scarf = [](float x, float y) {
        return std::max(std::fabs(x - 802) - 7.0f, std::max(328 - y, y - 420));
    };
    Draw(c, scarf, kCream, 793, 326, 811, 422, 3, 0.2f);
    Inside(c, scarf, 793, 326, 811, 422, [](float, float y, Color& col, float& a) {
        col = kRose;
        // The stripes are counted from the canvas origin: from 328 the first 8 pixels stay cream,
        // the next 8 turn rose. Moving the scarf by anything but 16 pixels changes where they
        // start.
        a = std::fmod(y, 16.0f) < 8.0f ? 0.9f : 0.0f;
    });
    // the hat on the right hook
    Draw(
        c,
        [](float x, float y) {
            // A rounded crown and a flat ellipse for the brim are joined into one shape. The hat
            // is painted last so that it hides the hook that carries it.
            return std::min(RoundRect(x, y, 850, 330, 14, 12, 10), Ellipse(x, y, 850, 342, 20, 6));
        },
        kButter, 828, 316, 872, 350, 6, 0.4f);
    return c;
}

Canvas Foreground() {
    Canvas c = Screen();
    // in front of the centre case, left of the shop's card: a crate of apples and a coil of
    // rope (drawn at the right edge, moved in)
    Canvas r = Screen();
    // From here to the Compose call everything goes on r, in coordinates 300 pixels to the right
    // of where it ends up.
    SoftPatch(r, 960, 766, 70, 10, 0.45f);
    auto crate = [](float x, float y) { return Box(x, y, 892, 688, 1030, 770, 3); };
    Draw(r, crate, kPaleWood, 890, 686, 1024, 768, 6, 0.25f);
    Inside(r, crate, 890, 686, 1024, 768, [](float, float y, Color& col, float& a) {
        col = kPlum;
        a = std::fmod(y - 688, 27.0f) < 2.5f ? 0.45f : 0.05f;
    });
    for (int i = 0; i < 6; ++i) {
        // Odd apples are moved 6 pixels right and 8 up, so the row looks heaped. They are painted
        // after the crate and overlap its top edge.
        const float ax = 910 + float(i) * 22 + (i % 2) * 6, ay = 684 - (i % 2) * 8;
        Draw(
            r, [=](float x, float y) { return Circle(x, y, ax, ay, 12); },
            i % 3 == 1 ? kButter : kCoral, ax - 13, ay - 13, ax + 13, ay + 13, 6, 0.6f);
        Fill(
            r, [=](float x, float y) { return Segment(x, y, ax, ay - 10, ax + 2, ay - 15, 1.2f); },
            kCocoa, 0.9f, ax - 2, ay - 17, ax + 5, ay - 8);
    }
    // a coil of rope: three turns, the near ones lower
    for (int turn = 0; turn < 3; ++turn) {
        // The turns shrink and rise: half widths 42, 33 and 24, half heights 14, 11 and 8, centres
        // at 750, 743 and 736. Each later turn lies on the one before.
        const float ry = 14 - float(turn) * 3, rx = 42 - float(turn) * 9,
                    cy = 750 - float(turn) * 7;
        auto ring = [=](float x, float y) {
            return std::fabs(Ellipse(x, y, 850, cy, rx, ry)) - 5.5f;
        };
        Draw(r, ring, Mix(kPaleWood, kButter, 0.2f), 850 - rx - 7, cy - ry - 7, 850 + rx + 7,
             cy + ry + 7, 4, 0.3f);
        Inside(r, ring, 850 - rx - 7, cy - ry - 7, 850 + rx + 7, cy + ry + 7,
               [](float x, float y, Color& col, float& a) {
                   col = kCocoa;
                   // Adding a share of y to the sine's argument slants the dark bands, which gives
                   // the rope its twist.
                   a = 0.35f * Smooth(0.5f, 0.9f, std::sin(x * 0.7f + y * 1.1f));
               });
    }
    // The shift puts the crate's left side at 592 and the rope's centre at 550.
    Compose(c, r, -300, 0);
    // left: a basket of shells in front of the counter
    SoftPatch(c, 52, 766, 58, 8, 0.4f);
    for (int i = 0; i < 5; ++i) {
        const float sx = 18 + float(i) * 17, sy = 716 - float(i % 2) * 6;
        // Each shell is the upper part of a disc, cut flat 2 pixels above its centre. The basket
        // is painted later and covers the lower edges.
        Draw(
            c, [=](float x, float y) { return std::max(Circle(x, y, sx, sy + 6, 11), y - sy - 4); },
            i % 2 ? Mix(kCoral, kCream, 0.5f) : Mix(kCream, kButter, 0.3f), sx - 12, sy - 6,
            sx + 12, sy + 5, 4, 0.4f);
        Inside(
            c, [=](float x, float y) { return std::max(Circle(x, y, sx, sy + 6, 11), y - sy - 4); },
            sx - 12, sy - 6, sx + 12, sy + 5,
            [=](float x, float y, Color& col, float& a) {
                col = kCoral;
                // The angle is taken from straight up round the disc's centre, so the ribs spread
                // like a fan; the factor 9 puts them 40 degrees apart.
                a = 0.4f * Smooth(0.6f, 0.95f, std::cos(std::atan2(x - sx, sy + 6 - y) * 9.0f));
            });
    }
    auto basket = [](float x, float y) {
        return std::max(RoundRect(x, y, 52, 744, 58, 32, 10), 712 - y);
    };
    Draw(c, basket, kPaleWood, 0, 710, 112, 768, 6, 0.2f);
    Wicker(c, basket, 0, 710, 112, 768);
    // The rim comes after the weave, to cover the basket's upper edge and the place where the
    // shells go in.
    Draw(
        c, [](float x, float y) { return Box(x, y, -4, 708, 112, 716, 4); },
        Mix(kPaleWood, kCocoa, 0.2f), 0, 706, 114, 718, 3, 0.3f);
    return c;
}

}  // namespace shopart
