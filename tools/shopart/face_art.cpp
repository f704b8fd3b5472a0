/*
 * Makes up townspeople from a number and paints them as busts for customer cards, character
 * portraits and the tutorial's speaker. Townsfolk turns a number into a set of traits, the same
 * for the same number, and DrawPerson layers shapes from back to front according to those traits.
 * Framed sets such a bust behind a shaped window, and DrawPeople runs the whole set and returns
 * the pictures with their names and paths; saving them is left to the caller.
 */
#include "face_art.h"

#include <cmath>
#include <cstdio>

#include "ui_shapes.h"

namespace shopart {

namespace {

// The sizes of these three tables are repeated as the counts given to `pick` in Townsfolk; change
// them together.
const Color kSkins[6] = {Mix(kCream, kApricot, 0.2f),  Mix(kCream, kApricot, 0.38f),
                         Mix(kCream, kCoral, 0.45f),   Mix(kApricot, kCocoa, 0.35f),
                         Mix(kCocoa, kApricot, 0.25f), Mix(kCocoa, kPlum, 0.2f)};
const Color kHairs[6] = {kCocoa,
                         Mix(kPlum, Color{30, 18, 28}, 0.5f),
                         Mix(kHoney, kButter, 0.3f),
                         Mix(kCoral, kCocoa, 0.35f),
                         Mix(kCocoa, kHoney, 0.35f),
                         Mix(kPlum, kCocoa, 0.4f)};
const Color kClothes[7] = {
    kTeal, kRose, kHoney, kCoral, Mix(kPlum, kTeal, 0.3f), kButter, Mix(kCocoa, kApricot, 0.3f)};

}  // namespace

// Traits come from remainders of `n` and from hashes of it, so a person looks the same on each
// run. Later rules correct earlier picks, so their order matters.
Person Townsfolk(int n) {
    // `k` gives each trait its own draw for the same person. The factor 0.9999 keeps the index
    // below `count` even for a hash of 1: with six choices 5.9994 becomes 5.
    auto pick = [n](int k, int count) { return int(Hash2(n, k, 4242) * float(count) * 0.9999f); };
    Person p;
    // 0 is a child, 1 a grown-up, 2 an old person, and the child's test wins: 31 meets both (31 %
    // 7 = 3, 31 % 5 = 1) and is a child, while 11 is old.
    p.age = n % 7 == 3 ? 0 : n % 5 == 1 ? 2 : 1;
    p.skin = kSkins[pick(1, 6)];
    p.hair = p.age == 2 ? (n % 2 ? Mix(kCream, kPlum, 0.22f) : Mix(kCream, kWhite, 0.5f))
                        : kHairs[pick(2, 6)];
    p.clothes = kClothes[pick(3, 7)];
    p.trim = (n % 3 == 0) ? kCream : Mix(p.clothes, kCream, 0.55f);
    p.hair_style = pick(4, 7);
    // The old do not wear the braids of style 6; they get the bun of style 1 instead.
    if (p.age == 2 && p.hair_style == 6) p.hair_style = 1;
    p.hat = (n % 3 == 1) ? 1 + pick(5, 6) : 0;
    // 1 is a moustache alone, 2 a full beard with it. Number 10 has the right remainder, 10 % 4 =
    // 2, but is a child (10 % 7 = 3) and stays without.
    p.beard = (p.age > 0 && n % 4 == 2) ? 1 + pick(6, 2) : 0;
    if (p.hat == 5 && (p.hair_style == 3 || p.beard > 0))
        p.hat = 4;  // no flower band on a bald or bearded head
    // Half of the old wear glasses, those with an even number; among the others it is one number
    // in six.
    p.glasses = p.age == 2 ? n % 2 == 0 : n % 6 == 4;
    p.freckles = p.age == 0 || n % 8 == 5;
    p.earrings = n % 5 == 3 && p.beard == 0;
    p.stripes = n % 4 == 0;
    return p;
}

// The measures are multiples of `r`, half the height of the head, taken from its centre (cx, cy),
// so one drawing serves the 14-pixel card and the 40-pixel portrait. There is no depth: what is
// painted later lies in front, so the order of the blocks is the order of the layers.
void DrawPerson(Canvas& c, const Person& p, float cx, float cy, float r, bool sad) {
    const float child = p.age == 0 ? 1.0f : 0.0f;
    // The area the helpers below paint in. The shoulders end at 2.15 + 1.05 = 3.2 r, exactly its
    // lower edge; a new part that reaches farther would be cut.
    const float x0 = cx - 2.2f * r, y0 = cy - 2.0f * r, x1 = cx + 2.2f * r, y1 = cy + 3.2f * r;
    auto box = [&](const Sdf& sdf, const Color& col, float bevel, float gloss) {
        Draw(c, sdf, col, x0, y0, x1, y1, bevel, gloss);
    };
    auto flat = [&](const Sdf& sdf, const Color& col, float alpha) {
        Fill(c, sdf, col, alpha, x0, y0, x1, y1);
    };
    const Color hair_dark = Mix(p.hair, kPlum, 0.3f);

    // hair that hangs behind the head
    if (p.hair_style == 2 || p.hair_style == 6)
        box(
            [=](float x, float y) {
                // Wider than the head (1.0 r against 0.84 r), so the hair shows on both sides once
                // the face is painted over it.
                return RoundRect(x, y, cx, cy + 0.35f * r, 1.0f * r, 1.15f * r, 0.7f * r);
            },
            hair_dark, 0.2f * r, 0.2f);
    if (p.hair_style == 5)
        box(
            [=](float x, float y) {
                return Ellipse(x, y, cx + 0.95f * r, cy + 0.1f * r, 0.28f * r, 0.7f * r);
            },
            hair_dark, 0.15f * r, 0.2f);
    // shoulders, neck and collar
    auto torso = [=](float x, float y) {
        return RoundRect(x, y, cx, cy + 2.15f * r, 1.4f * r, 1.05f * r, 0.65f * r);
    };
    box(torso, p.clothes, 0.3f * r, 0.3f);
    // Stripes 0.15 r thick repeat every 0.34 r: at r = 40 that is 6 pixels in 13.6. The added 40 r
    // keeps the dividend positive over the whole area, because fmod gives a negative remainder for
    // a negative one.
    if (p.stripes)
        Inside(c, torso, x0, y0, x1, y1, [=](float, float y, Color& col, float& a) {
            col = kCream;
            a = std::fmod(y - cy + 40 * r, 0.34f * r) < 0.15f * r ? 0.85f : 0.0f;
        });
    // The neck goes over the clothes but under the collar and the head, which hide its two ends.
    // The touch of cocoa sets it off from the face as if in shade.
    box(
        [=](float x, float y) {
            return Box(x, y, cx - 0.27f * r, cy + 0.55f * r, cx + 0.27f * r, cy + 1.25f * r,
                       0.1f * r);
        },
        Mix(p.skin, kCocoa, 0.12f), 0.1f * r, 0.1f);
    for (float side : {-1.0f, 1.0f})
        box(
            [=](float x, float y) {
                return TriShape(x, y, cx, cy + 1.55f * r, cx + side * 0.62f * r, cy + 1.08f * r,
                                cx + side * 0.1f * r, cy + 1.05f * r);
            },
            p.trim, 0.08f * r, 0.3f);
    // Painted before the ears, whose lower edge at 0.3 r covers the top of the earring at 0.26 r,
    // so that it seems to hang from behind the lobe.
    if (p.earrings)
        for (float side : {-1.0f, 1.0f})
            box(
                [=](float x, float y) {
                    return Circle(x, y, cx + side * 0.85f * r, cy + 0.34f * r, 0.08f * r);
                },
                kHoney, 0.05f * r, 0.7f);
    // ears and head
    for (float side : {-1.0f, 1.0f})
        box(
            [=](float x, float y) {
                return Ellipse(x, y, cx + side * 0.83f * r, cy + 0.1f * r, 0.15f * r, 0.2f * r);
            },
            p.skin, 0.08f * r, 0.2f);
    auto head = [=](float x, float y) { return Ellipse(x, y, cx, cy, 0.84f * r, 1.0f * r); };
    box(head, p.skin, 0.35f * r, 0.25f);
    // cheeks, freckles
    for (float side : {-1.0f, 1.0f}) {
        flat(
            [=](float x, float y) {
                return Ellipse(x, y, cx + side * 0.5f * r, cy + 0.36f * r, 0.17f * r, 0.1f * r);
            },
            kRose, 0.25f + 0.15f * child);
        if (p.freckles)
            for (int k = 0; k < 3; ++k)
                flat(
                    [=](float x, float y) {
                        return Circle(x, y, cx + side * (0.38f + 0.09f * float(k)) * r,
                                      cy + (0.26f + 0.05f * float(k % 2)) * r, 0.025f * r);
                    },
                    kCocoa, 0.55f);
    }
    // eyes, brows, nose, mouth
    const float eye_rx = (0.085f + 0.03f * child) * r, eye_ry = (0.11f + 0.04f * child) * r;
    for (float side : {-1.0f, 1.0f}) {
        const float ex = cx + side * 0.33f * r, ey = cy + 0.05f * r;
        flat([=](float x, float y) { return Ellipse(x, y, ex, ey, eye_rx, eye_ry); }, kPlum, 1.0f);
        // The glint is shifted the same way in both eyes, not mirrored by `side`, so the light
        // seems to come from one direction.
        flat([=](float x,
                 float y) { return Circle(x, y, ex + 0.03f * r, ey - 0.04f * r, 0.035f * r); },
             kWhite, 0.95f);
        // y runs down, so a negative value lifts. When sad the inner end is 0.32 r above the eye's
        // centre and the outer one 0.22 r, which slants the brow; otherwise the inner end is at
        // 0.21 r and the brow is almost level.
        const float inner = sad ? -0.08f : 0.03f;  // the inner end of the brow: raised when sad
        flat(
            [=](float x, float y) {
                return Segment(x, y, ex - side * 0.14f * r, ey - 0.24f * r + inner * r,
                               ex + side * 0.14f * r, ey - 0.22f * r, 0.04f * r);
            },
            hair_dark, 0.9f);
        // Wrinkles at the outer corners of the eyes. The angles lie round 0 for the right eye and
        // round pi for the left, so the arcs bulge away from the nose on both sides.
        if (p.age == 2)
            flat(
                [=](float x, float y) {
                    return ArcShape(x, y, ex + side * 0.2f * r, ey, 0.1f * r,
                                    side > 0 ? -0.6f : 2.5f, side > 0 ? 0.6f : 3.7f, 0.015f * r);
                },
                Mix(p.skin, kPlum, 0.4f), 0.7f);
    }
    flat(
        [=](float x, float y) {
            return ArcShape(x, y, cx, cy + 0.22f * r, 0.08f * r, 0.3f, 2.8f, 0.025f * r);
        },
        Mix(p.skin, kPlum, 0.45f), 0.8f);
    // The sad mouth is the top of a circle, angles -2.5 to -0.64 with y down, so its corners
    // droop. The happy one is a disc cut off above 0.45 r, which leaves an open smile with a flat
    // upper edge.
    if (sad)
        flat(
            [=](float x, float y) {
                return ArcShape(x, y, cx, cy + 0.68f * r, 0.2f * r, -2.5f, -0.64f, 0.035f * r);
            },
            kPlum, 0.9f);
    else
        box(
            [=](float x, float y) {
                return std::max(Circle(x, y, cx, cy + 0.38f * r, 0.22f * r), cy + 0.45f * r - y);
            },
            Mix(kRose, kPlum, 0.35f), 0.05f * r, 0.1f);
    // beard and moustache
    if (p.beard == 2)
        box(
            [=](float x, float y) {
                // The beard is an ellipse round the jaw, cut off above 0.2 r. It is painted after
                // the mouth, so the ellipse subtracted below leaves a gap for the mouth to show
                // through.
                const float jaw = std::max(Ellipse(x, y, cx, cy + 0.35f * r, 0.82f * r, 0.78f * r),
                                           cy + 0.2f * r - y);
                return std::max(jaw, -Ellipse(x, y, cx, cy + 0.5f * r, 0.2f * r, 0.1f * r));
            },
            p.hair, 0.15f * r, 0.2f);
    // Also runs for the full beard, whose moustache is this same pair of ellipses.
    if (p.beard >= 1)
        for (float side : {-1.0f, 1.0f})
            box(
                [=](float x, float y) {
                    return Ellipse(x, y, cx + side * 0.16f * r, cy + 0.36f * r, 0.18f * r,
                                   0.07f * r);
                },
                p.hair, 0.05f * r, 0.2f);
    // hair on top
    auto cap = [=](float x, float y) {
        // The hairline is a wave 0.07 r high round a level 0.3 r above the middle of the face. The
        // maximum keeps the part of the ellipse above that line, and the ellipse is a little
        // larger than the head so that the skull does not show round it.
        const float fringe = cy - 0.3f * r + 0.07f * r * std::sin((x - cx) / r * 9.0f) - y;
        return std::max(Ellipse(x, y, cx, cy - 0.04f * r, 0.9f * r, 1.04f * r), -fringe);
    };
    // Styles 3 and 4 replace the cap of hair; the remaining ones share it, and 1 and 6 add to it.
    // What styles 2, 5 and 6 need behind the head is already painted above.
    switch (p.hair_style) {
        case 3:  // bald, with a fringe of hair round the back
            for (float side : {-1.0f, 1.0f})
                box(
                    [=](float x, float y) {
                        return Ellipse(x, y, cx + side * 0.78f * r, cy - 0.12f * r, 0.14f * r,
                                       0.3f * r);
                    },
                    p.hair, 0.08f * r, 0.2f);
            flat(
                [=](float x, float y) {
                    return Ellipse(x, y, cx - 0.3f * r, cy - 0.62f * r, 0.18f * r, 0.08f * r);
                },
                kWhite, 0.4f);
            break;
        case 4:  // curls
            for (int k = 0; k < 9; ++k) {
                // The angles run from 3.4 to 6.04, which with y down is from the left temple over
                // the crown to the right one.
                const float a = 3.4f + float(k) * 0.33f;
                const float hx = cx + std::cos(a) * 0.8f * r,
                            hy = cy - 0.05f * r + std::sin(a) * 0.95f * r;
                box([=](float x, float y) { return Circle(x, y, hx, hy, 0.26f * r); }, p.hair,
                    0.1f * r, 0.25f);
            }
            break;
        default:
            box(cap, p.hair, 0.15f * r, 0.3f);
            flat(
                [=](float x, float y) {
                    // The parting: a strip 0.03 r wide, left of the middle. Adding 0.06 r to the
                    // cap's distance shrinks the cap, so the line stops short of the edge of the
                    // hair.
                    return std::max(cap(x, y) + 0.06f * r,
                                    std::fabs(x - cx + 0.15f * r) - 0.015f * r);
                },
                hair_dark, 0.5f);
            if (p.hair_style == 1)
                box([=](float x, float y) { return Circle(x, y, cx, cy - 1.08f * r, 0.3f * r); },
                    p.hair, 0.12f * r, 0.3f);
            // Each braid is four ellipses 0.28 r apart and 0.32 r tall, so neighbours overlap and
            // no gap opens between them.
            if (p.hair_style == 6)
                for (float side : {-1.0f, 1.0f})
                    for (int k = 0; k < 4; ++k)
                        box(
                            [=](float x, float y) {
                                return Ellipse(x, y, cx + side * 0.9f * r,
                                               cy + (0.35f + 0.28f * float(k)) * r, 0.15f * r,
                                               0.16f * r);
                            },
                            p.hair, 0.06f * r, 0.25f);
    }
    // glasses
    if (p.glasses)
        flat(
            [=](float x, float y) {
                // The absolute value of a disc's distance, less 0.03 r, gives a ring along its
                // edge. The rims share the centres of the eyes, and the bridge spans the gap
                // between them, from -0.14 r to 0.14 r (0.33 - 0.19).
                const float rims =
                    std::min(std::fabs(Circle(x, y, cx - 0.33f * r, cy + 0.05f * r, 0.19f * r)),
                             std::fabs(Circle(x, y, cx + 0.33f * r, cy + 0.05f * r, 0.19f * r))) -
                    0.03f * r;
                return std::min(rims, Segment(x, y, cx - 0.14f * r, cy + 0.02f * r, cx + 0.14f * r,
                                              cy + 0.02f * r, 0.025f * r));
            },
            Mix(kPlum, kCocoa, 0.3f), 0.95f);
    // hats
    const float top = cy - 0.95f * r;
    // Hats are placed from `top`, a little below the crown of the head, and are painted over the
    // hair. Number 0 falls to the default and paints nothing.
    switch (p.hat) {
        case 1:  // a sailor's cap
            box(
                [=](float x, float y) {
                    return RoundRect(x, y, cx, top + 0.05f * r, 0.7f * r, 0.22f * r, 0.12f * r);
                },
                kCream, 0.1f * r, 0.3f);
            box(
                [=](float x, float y) {
                    return Box(x, y, cx - 0.72f * r, top + 0.12f * r, cx + 0.72f * r,
                               top + 0.3f * r, 0.08f * r);
                },
                kTeal, 0.06f * r, 0.3f);
            break;
        case 2:  // a sou'wester
            box(
                [=](float x, float y) {
                    // The minimum joins crown and brim into one shape, so they are shaded together
                    // with no edge between them.
                    return std::min(Ellipse(x, y, cx, top + 0.1f * r, 0.78f * r, 0.45f * r),
                                    Ellipse(x, y, cx, top + 0.3f * r, 1.15f * r, 0.16f * r));
                },
                kButter, 0.15f * r, 0.45f);
            break;
        case 3:  // a straw hat with a ribbon
            box([=](float x,
                    float y) { return Ellipse(x, y, cx, top + 0.25f * r, 1.3f * r, 0.2f * r); },
                kPaleWood, 0.1f * r, 0.3f);
            box(
                [=](float x, float y) {
                    // The crown is cut off at the middle of the brim, which is already painted;
                    // without the cut it would bulge out below the brim over the face.
                    return std::max(Ellipse(x, y, cx, top + 0.05f * r, 0.62f * r, 0.42f * r),
                                    y - top - 0.25f * r);
                },
                kPaleWood, 0.12f * r, 0.3f);
            flat(
                [=](float x, float y) {
                    return Box(x, y, cx - 0.6f * r, top + 0.08f * r, cx + 0.6f * r, top + 0.2f * r,
                               0);
                },
                kCoral, 0.9f);
            break;
        case 4:  // a beret
            box(
                [=](float x, float y) {
                    return Ellipse(x, y, cx + 0.15f * r, top + 0.05f * r, 0.8f * r, 0.3f * r);
                },
                Mix(kRose, kPlum, 0.3f), 0.12f * r, 0.3f);
            break;
        case 5:  // a hair band with a flower
            flat(
                [=](float x, float y) {
                    // A ring along the edge of the head. The added term grows below 0.5 r above
                    // the face's centre and outweighs the ring's half-width at 0.45 r, so the band
                    // ends there and does not go round the chin.
                    return std::fabs(Ellipse(x, y, cx, cy - 0.05f * r, 0.86f * r, 1.0f * r)) -
                           0.05f * r + std::max(0.0f, y - cy + 0.5f * r);
                },
                kTeal, 0.9f);
            box(
                [=](float x, float y) {
                    // A flower in polar form: its radius swings between 0.09 r and 0.21 r five
                    // times in a turn, which makes five petals.
                    const float a = std::atan2(y - top - 0.25f * r, x - cx - 0.55f * r),
                                d = std::hypot(x - cx - 0.55f * r, y - top - 0.25f * r);
                    return d - (0.15f + 0.06f * std::cos(a * 5.0f)) * r;
                },
                kCoral, 0.06f * r, 0.4f);
            break;
        case 6:  // a captain's cap
            box([=](float x,
                    float y) { return Ellipse(x, y, cx, top + 0.28f * r, 0.95f * r, 0.14f * r); },
                Mix(kPlum, kCocoa, 0.3f), 0.06f * r, 0.4f);
            box(
                [=](float x, float y) {
                    return RoundRect(x, y, cx, top - 0.02f * r, 0.8f * r, 0.28f * r, 0.2f * r);
                },
                Mix(kTeal, kPlum, 0.55f), 0.12f * r, 0.3f);
            box(
                [=](float x, float y) {
                    return RoundRect(x, y, cx, top + 0.2f * r, 0.8f * r, 0.07f * r, 0.05f * r);
                },
                kCream, 0.04f * r, 0.3f);
            box([=](float x, float y) { return StarShape(x, y, cx, top - 0.02f * r, 0.16f * r); },
                kHoney, 0.05f * r, 0.6f);
            break;
        default:
            break;
    }
    if (sad)  // a drop of worry on the brow
        box(
            [=](float x, float y) {
                return std::min(Circle(x, y, cx + 0.62f * r, cy - 0.28f * r, 0.07f * r),
                                TriShape(x, y, cx + 0.555f * r, cy - 0.3f * r, cx + 0.685f * r,
                                         cy - 0.3f * r, cx + 0.62f * r, cy - 0.46f * r));
            },
            Mix(kSky, kWhite, 0.3f), 0.03f * r, 0.7f);
}

namespace {

// A bust in a frame: the frame's shape `outer` in `rim`, the person seen through `window` on
// a background that runs from `top` to `bottom` down the picture.
Canvas Framed(int w, int h, const Sdf& outer, const Sdf& window, const Color& rim, float bevel,
              const Color& top, const Color& bottom, const Person& p, float cx, float cy, float r) {
    // Built up in layers: shadow, rim, background, person, and a line along the window's edge.
    Canvas c(w, h);
    const float fw = float(w), fh = float(h);
    DropShadow(c, outer, 0, 0, fw, fh, 2, 4, 4, 0.4f);
    Draw(c, outer, rim, 2, 2, fw - 2, fh - 2, bevel, 0.45f);
    Inside(
        c, window, 0, 0, fw, fh,
        [&](float, float y, Color& col, float& a) {
            a = 1.0f;
            // The gradient runs over the height of the whole picture, not the window, so the
            // window shows a little less than the full range of colours.
            col = Mix(top, bottom, y / fh);
        },
        0.0f);
    // The person has a canvas of their own because the shoulders reach beyond the window; cutting
    // them on the shared canvas would cut the frame as well.
    Canvas person(w, h);
    DrawPerson(person, p, cx, cy, r, false);
    Compose(c, CutOut(person, [&](float x, float y) { return -window(x, y); }), 0, 0);
    Fill(
        c, [&](float x, float y) { return std::fabs(window(x, y)) - 1.5f; }, kPlum, 0.8f, 0, 0, fw,
        fh);
    return c;
}

}  // namespace

// The three groups take different numbers: customers count from 1, framed portraits from 101 and
// medallions from 201. While the counts stay at 100 or less no number serves two groups.
std::vector<UiPiece> DrawPeople() {
    std::vector<UiPiece> out;
    char name[64];
    // Customers: head and shoulders inside a circle, at the size the card shows them (the ring
    // goes round it).
    for (int i = 1; i <= kCustomers; ++i)
        for (bool sad : {false, true}) {
            // Both moods use the same number, so the face differs only in what `sad` changes. The
            // highest part, the bun, reaches about 21.7 - 1.38 * 14.3 = 2, just inside the
            // circle's top at 1.1.
            Canvas c(48, 48);
            DrawPerson(c, Townsfolk(i), 24, 21.7f, 14.3f, sad);
            // CutOut takes away what is inside the shape it is given, so the negated circle keeps
            // the inside and clears the corners.
            c = CutOut(c, [](float x, float y) { return -Circle(x, y, 24, 24, 22.9f); });
            std::snprintf(name, sizeof name, "ui_customer_%03d%s", i, sad ? "_sad" : "");
            out.push_back({name, std::string("customers/") + name + ".png", std::move(c)});
        }
    // Portraits of the characters who ask the player: a framed picture (search for a set) and
    // a medallion (clues), one per location.
    for (int i = 1; i <= kPortraits; ++i) {
        // Steps the background through three tints from one portrait to the next.
        const float k = float(i % 3);
        Canvas frame = Framed(
            176, 216, [](float x, float y) { return Box(x, y, 4, 4, 172, 212, 12); },
            [](float x, float y) { return Box(x, y, 14, 14, 162, 202, 8); }, kWood, 6,
            Mix(kSky, kCream, 0.35f + 0.1f * k),
            Mix(Mix(kSky, kCream, 0.35f + 0.1f * k), kButter, 0.6f), Townsfolk(100 + i), 88, 96,
            40);
        std::snprintf(name, sizeof name, "ui_findxport_%03d", i);
        out.push_back({name, std::string("ui_img/portraits/") + name + ".png", std::move(frame)});
        Canvas medal = Framed(
            152, 184, [](float x, float y) { return Ellipse(x, y, 76, 90, 72, 88); },
            [](float x, float y) { return Ellipse(x, y, 76, 90, 62, 78); }, kBrass, 7,
            Mix(kRose, kCream, 0.55f + 0.1f * float(i % 2)),
            Mix(Mix(kRose, kCream, 0.55f + 0.1f * float(i % 2)), kApricot, 0.3f),
            Townsfolk(200 + i), 76, 78, 34);
        std::snprintf(name, sizeof name, "ui_charport2_%03d", i);
        out.push_back({name, std::string("ui_img/portraits/") + name + ".png", std::move(medal)});
    }
    // The tutorial's speaker: the old harbour master, in the speech box's round frame.
    {
        // The fields set below replace the ones drawn for number 7; skin and hair style stay as
        // drawn. The age is changed after Townsfolk has applied its rules, so the white hair and
        // the missing glasses have to be set by hand.
        Person ridad = Townsfolk(7);
        ridad.age = 2;
        ridad.hair = Mix(kCream, kWhite, 0.5f);
        ridad.hat = 6;
        ridad.beard = 2;
        ridad.glasses = false;
        ridad.clothes = Mix(kTeal, kPlum, 0.45f);
        ridad.trim = kCream;
        ridad.stripes = false;
        Canvas c(92, 92);
        DrawPerson(c, ridad, 46, 46, 22, false);
        c = CutOut(c, [](float x, float y) { return -Circle(x, y, 46, 46, 44); });
        out.push_back({"ui_tutorial_portrait_001", "ui_img/tutorial/ui_tutorial_portrait_001.png",
                       std::move(c)});
    }
    return out;
}

}  // namespace shopart
