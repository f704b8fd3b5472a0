// The shop room's backdrop: wall, floor, ceiling, the window with the harbour behind it, the
// door. Three variants of each, from a plain shop to a cosy one.
#include <cmath>

#include "shop_parts.h"

namespace shopart {

namespace {

// Floor and ceiling in perspective: the world point under a screen point, in units where the
// wall line lies at depth 1.
struct Ground {
    // Z is 1 at the wall and shrinks towards the viewer; X is 0 on the centre line and grows to
    // the right.
    float X, Z;
};
// Divides by the number of rows below the vanishing point. At y = 548 that is 248 and Z is 1; at y
// = 768 it is 468 and Z is about 0.53. One unit of X therefore spans about 99 pixels at the wall
// and 187 at the bottom edge. The clamp to 1 prevents a division by zero at or above the vanishing
// point.
Ground FloorAt(float x, float y) {
    const float h = std::max(y - kVpY, 1.0f);
    return {(x - kVpX) / h * 2.5f, (kFloorY - kVpY) / h};
}
// The same projection turned upwards. The 92 is the row where the ceiling meets the wall and has
// to agree with edge in Ceiling: there Z is 1, and at the top of the screen it is 208 / 300, about
// 0.69.
Ground CeilingAt(float x, float y) {
    const float h = std::max(kVpY - y, 1.0f);
    return {(x - kVpX) / h * 2.5f, (kVpY - 92.0f) / h};
}

// Outside the window only this much is drawn (the rest is never seen).
float OutsideView(float x, float y) { return -Box(x, y, 512, 110, 784, 460, 0); }

// Shapes here are distances in pixels, negative inside. RoundRect takes a centre and half sizes:
// (648, 284) with 118 by 156 for this opening.
float WindowHole(float x, float y) {
    return RoundRect(x, y, (kWinX0 + kWinX1) * 0.5f, (kWinY0 + kWinY1) * 0.5f,
                     (kWinX1 - kWinX0) * 0.5f, (kWinY1 - kWinY0) * 0.5f, 3.0f);
}

// A panelled wainscot between `top` and the floor: boards or framed panels.
void Wainscot(Canvas& c, float top, const Color& wood, bool panels, const Color& trim) {
    // The paint runs two rows past the floor line so no gap can open there. The plum shade grows
    // from 12% at the top to 37% at the floor.
    c.PaintRect(0, int(top), 1024, int(kFloorY) + 2, [&](float x, float y, Color& col, float& a) {
        a = 1.0f;
        col = Mix(wood, kPlum, 0.12f + 0.25f * (y - top) / (kFloorY - top));
        if (!panels) {
            // fmod keeps the sign of its first argument, so the added 4000 keeps the result
            // positive. It also sets the phase: 4000 leaves 22 over a 34 pixel board, which puts
            // the first seam at x = 12.
            const float seam = std::fmod(x + 4000.0f, 34.0f);
            if (seam < 2.0f) col = Mix(col, kPlum, 0.4f);
            if (seam >= 2.0f && seam < 4.0f) col = Mix(col, kCream, 0.15f);
            col = Mix(col, kPlum, 0.12f * Noise(x * 0.3f, y * 0.01f, 7));
            return;
        }
        // Folds x into cells of 128 pixels, each holding a panel 96 wide. With top = 472 the panel
        // is centred on y = 505 and reaches 15 pixels up and down. A top of 502 or lower on the
        // screen would leave it no height.
        const float cell = std::fmod(x + 4000.0f, 128.0f);
        const float inner = RoundRect(cell, y, 64, (top + kFloorY - 18) * 0.5f + 4, 48,
                                      (kFloorY - 18 - top) * 0.5f - 14, 4);
        // One distance gives the whole profile: a 6 pixel trim band astride the edge, a lighter
        // field within it and a 3 pixel shadow around it.
        if (std::fabs(inner) < 3.0f) col = Mix(col, trim, 0.6f);
        if (inner < -3.0f) col = Mix(col, kCream, 0.08f);
        if (inner > 3.0f && inner < 6.0f) col = Mix(col, kPlum, 0.25f);
    });
    // chair rail and skirting
    Draw(
        c, [=](float x, float y) { return Box(x, y, -20, top - 8, 1044, top + 6, 2); },
        Mix(wood, kCocoa, 0.4f), 0, top - 10, 1024, top + 8, 4, 0.3f);
    // The strips reach from -20 to 1044 so that their rounded ends fall outside the 1024 pixel
    // canvas. This one also hides the foot of the panelling.
    Draw(
        c, [](float x, float y) { return Box(x, y, -20, kFloorY - 20, 1044, kFloorY + 6, 2); },
        Mix(wood, kPlum, 0.35f), 0, kFloorY - 22, 1024, kFloorY + 8, 5, 0.2f);
}

}  // namespace

// Paper goes down to the rail, then the panelling, then the window's light and the cracks over
// both. The window is cut out last, since anything painted later would cover the view outside. Any
// item other than 1 or 2 gets the third design.
Canvas Wall(int item) {
    Canvas c = Screen();
    const float rail = 472;
    c.PaintRect(0, 0, 1024, int(rail), [&](float x, float y, Color& col, float& a) {
        a = 1.0f;
        const float t = y / rail;
        if (item == 1) {
            // Plain plaster, a little mottled.
            col = Mix(Mix(kCream, kButter, 0.45f), Mix(kButter, kApricot, 0.35f), t * 0.8f);
            // Two scales of noise are laid over each other, a broad one towards apricot and one
            // four times finer towards cream, so the plaster doesn't look evenly speckled.
            col = Mix(col, kApricot, 0.12f * Noise(x * 0.02f, y * 0.02f, 3));
            col = Mix(col, kCream, 0.1f * Noise(x * 0.08f, y * 0.08f, 4));
        } else if (item == 2) {
            // Stripes, butter and cream, with a thin honey line.
            col = Mix(kCream, kButter, 0.3f + 0.3f * t);
            // Each 56 pixel repeat is a 22 pixel band, 14 plain, a 2.5 pixel line and 17.5 plain.
            const float s = std::fmod(x + 4000.0f, 56.0f);
            if (s < 22.0f) col = Mix(col, kApricot, 0.18f);
            if (s > 36.0f && s < 38.5f) col = Mix(col, kHoney, 0.45f);
        } else {
            // Deep teal paper with small honey flowers on a diamond grid.
            col = Mix(Mix(kTeal, kCream, 0.18f), Mix(kTeal, kPlum, 0.3f), t * 0.8f);
            // u and v measure the distance to two families of slanted lines, so the smaller one is
            // the distance to the nearest line. The 4000 matters here: x - y * 0.5 falls to about
            // -236 at the lower left, and a negative remainder would break the pattern.
            const float u = std::fmod(x + y * 0.5f + 4000.0f, 64.0f) - 32.0f;
            const float v = std::fmod(x - y * 0.5f + 4000.0f, 64.0f) - 32.0f;
            const float lattice = std::min(std::fabs(u), std::fabs(v));
            if (lattice < 1.2f) col = Mix(col, kButter, 0.3f);
            // Flowers sit at multiples of 64 in x and y. On rows 0, 128 and so on they land on
            // crossings of the lines, on the rows between in the middle of a diamond.
            const float fx = std::fmod(x + 4000.0f, 64.0f) - 32.0f;
            const float fy = std::fmod(y + 4000.0f, 64.0f) - 32.0f;
            const float r = std::hypot(fx, fy);
            // The radius swings five times per turn between 2.5 and 7.5 pixels, which makes five
            // petals. The 2.2 pixel heart fits inside the narrowest part.
            const float petal = r - (5.0f + 2.5f * std::cos(5.0f * std::atan2(fy, fx)));
            if (petal < 0) col = Mix(col, kButter, 0.8f * Cover(petal));
            if (r < 2.2f) col = Mix(col, kCoral, 0.9f);
        }
        // darker towards the ceiling and the corners
        col = Mix(col, kPlum,
                  0.22f * Smooth(140, 0, y) + 0.12f * Smooth(380, 560, std::fabs(x - 512)));
    });
    if (item == 1)
        Wainscot(c, rail, kPaleWood, false, kCocoa);
    else if (item == 2)
        Wainscot(c, rail, Mix(kApricot, kCoral, 0.3f), true, kCocoa);
    else
        Wainscot(c, rail, Mix(kCocoa, kApricot, 0.15f), true, kBrass);
    // the daylight from the window on the wall around it
    Glow(c, 648, 290, 360, kButter, item == 1 ? 0.22f : 0.3f);
    // plaster cracks on the plain wall: a worn shop
    if (item == 1)
        for (const float* crack : {(const float[]){240, 60, 262, 92, 255, 130},
                                   (const float[]){860, 380, 842, 410, 850, 440}})
            Fill(
                c,
                [crack](float x, float y) {
                    // The six numbers are three points, joined by two strokes with the lower one a
                    // little thinner. The painted area is taken from the first x plus or minus 30
                    // and the first and last y, so a crack has to run downwards and stay within
                    // that width.
                    return std::min(Segment(x, y, crack[0], crack[1], crack[2], crack[3], 0.7f),
                                    Segment(x, y, crack[2], crack[3], crack[4], crack[5], 0.6f));
                },
                Mix(kCocoa, kPlum, 0.3f), 0.45f, crack[0] - 30, crack[1] - 2, crack[0] + 30,
                crack[5] + 2);
    // WindowHole is negative inside the opening, and that part is removed.
    return CutOut(c, WindowHole);
}

// Patterns are computed in the coordinates FloorAt returns and not in pixels, so seams converge
// and rows tighten towards the wall by themselves. The seam at the wall and the daylight are laid
// over the finished pattern.
Canvas Floor(int item) {
    Canvas c = Screen();
    c.PaintRect(0, int(kFloorY), 1024, 768, [&](float x, float y, Color& col, float& a) {
        a = 1.0f;
        const Ground g = FloorAt(x, y);
        // Runs from 0 at the wall to 1 at the bottom edge; the far end is darkened by up to 40%
        // with it.
        const float near = Smooth(kFloorY, 768, y);
        if (item == 1) {
            // Worn pale boards running away from the viewer.
            const float u = g.X * 1.6f;
            // u is negative left of the centre. floor keeps the boards equally wide there, while a
            // plain cast would round towards zero and merge boards -1 and 0. One board is 62
            // pixels wide at the wall and 117 at the bottom edge. The number also seeds the hash,
            // so a board keeps one tint along its whole length.
            const int board = int(std::floor(u));
            col = Mix(Mix(kWood, kPaleWood, 0.45f), kApricot, 0.08f + 0.12f * Hash2(board, 0, 11));
            const float seam = u - float(board);
            if (seam < 0.035f) col = Mix(col, kPlum, 0.5f);
            // The hash shifts the joints from board to board so they don't line up. Across the
            // visible floor g.Z * 2.2 changes by about 1.03 against a period of 3, so a board
            // shows one joint at most.
            const float joint = std::fmod(g.Z * 2.2f + Hash2(board, 1, 12) * 3.0f, 3.0f);
            if (joint < 0.015f) col = Mix(col, kPlum, 0.35f);
            col = Mix(col, kCocoa, 0.18f * Noise(u * 3.0f, g.Z * 30.0f, 13));
        } else if (item == 2) {
            // Honey parquet in a chevron.
            const float u = g.X * 2.4f, v = g.Z * 9.0f;
            const int column = int(std::floor(u));
            const float fu = u - float(column);
            // Neighbouring columns slant in opposite directions and meet at the same height: an
            // even column ends at 1 and the odd one after it starts at 1. Testing for == 0 also
            // works left of the centre, where an odd column gives a remainder of -1.
            const float slope = (column % 2 == 0) ? fu : 1.0f - fu;
            const float w = v + slope * 0.9f;
            const int block = int(std::floor(w));
            col = Mix(Mix(kHoney, kCocoa, 0.35f), kApricot, 0.25f * Hash2(column, block, 21));
            // Dark joints along the slanted block edges and down the left side of each column.
            if (w - float(block) < 0.08f || fu < 0.03f) col = Mix(col, kPlum, 0.45f);
        } else {
            // Cream and terracotta tiles.
            const float u = g.X * 2.0f, v = g.Z * 8.0f;
            const int iu = int(std::floor(u)), iv = int(std::floor(v));
            // The lowest bit tells odd from even for negative sums too, so the chequer continues
            // unbroken across the centre line.
            const bool dark = ((iu + iv) & 1) != 0;
            col = dark ? Mix(kCoral, kCocoa, 0.45f) : Mix(kCream, kButter, 0.3f);
            const float gu = u - float(iu), gv = v - float(iv);
            if (gu < 0.03f || gv < 0.05f) col = Mix(col, kPlum, 0.35f);
            // A soft sheen down each tile, strongest at 0.3 of its width and gone 0.2 to either
            // side.
            col = Mix(col, kWhite, 0.1f * Smooth(0.2f, 0.0f, std::fabs(gu - 0.3f)));
        }
        col = Mix(col, kPlum, 0.4f * (1.0f - near));
    });
    // the dark seam where the floor meets the wall
    c.PaintRect(0, int(kFloorY), 1024, int(kFloorY) + 40, [](float, float y, Color& col, float& a) {
        col = kPlum;
        // Smooth is given its edges in falling order here, so the shade is strongest at the wall
        // and gone 36 rows below it, within the 40 rows painted.
        a = 0.4f * Smooth(kFloorY + 36, kFloorY, y);
    });
    // daylight from the window falling onto the floor
    c.PaintRect(380, int(kFloorY), 1024, 768, [](float x, float y, Color& col, float& a) {
        // The light patch slants to the right and widens as it comes nearer: its edges are 520 and
        // 790 at the wall, and 700 and 1050 at the bottom. It keeps full strength for the first
        // fifth of the way and fades out by the last row.
        const float t = (y - kFloorY) / (768 - kFloorY);
        const float l = 520 + 180 * t, r = 790 + 260 * t;
        col = kButter;
        a = 0.22f * Smooth(l - 40, l + 40, x) * Smooth(r + 40, r - 40, x) * Smooth(1.0f, 0.2f, t);
    });
    return c;
}

// Paints the surface first, then beams, the cornice's shadow, the cornice, and its band and
// dentils, each over the one before. edge must stay equal to the 92 in CeilingAt, or the pattern's
// depth no longer reaches 1 at the wall.
Canvas Ceiling(int item) {
    Canvas c = Screen();
    const float edge = 92;
    const Color base = item == 1   ? Mix(kPaleWood, kCocoa, 0.2f)
                       : item == 2 ? Mix(kCream, kButter, 0.4f)
                                   : Mix(kTeal, kPlum, 0.25f);
    c.PaintRect(0, 0, 1024, int(edge) + 1, [&](float x, float y, Color& col, float& a) {
        a = 1.0f;
        const Ground g = CeilingAt(x, y);
        col = Mix(base, kPlum, 0.15f + 0.2f * Smooth(edge, 0, y));
        if (item == 1) {
            const float u = g.X * 1.6f;
            const float seam = u - std::floor(u);
            if (seam < 0.04f) col = Mix(col, kPlum, 0.45f);
            col = Mix(col, kCocoa, 0.15f * Noise(u * 3.0f, g.Z * 20.0f, 31));
        } else if (item == 2) {
            // cream plaster between honey cross beams
            const float v = g.Z * 12.0f;
            // Depth runs from about 8.3 to 12 here, so nearly four beam spacings fit. The last 30%
            // of each is beam, shaded darker towards its far side.
            const float f = v - std::floor(v);
            if (f > 0.7f)
                col = Mix(Mix(kHoney, kCocoa, 0.2f), kPlum, 0.35f * Smooth(0.7f, 1.0f, f));
        } else {
            // teal coffers framed in honey, the near edge of each lit
            const float u = g.X * 0.75f, v = g.Z * 9.0f;
            // Distance from the middle of a coffer, 0 to 0.5; beyond 0.47 lies the lengthwise rib.
            const float du = std::fabs(u - std::floor(u) - 0.5f);
            const float dv = v - std::floor(v);
            // The cross rib is tested first, so it runs unbroken over the lengthwise ribs. The
            // light strip from 0.72 to 0.82 lies directly on its near side.
            if (dv > 0.82f)
                col = Mix(kBrass, kCocoa, 0.25f);
            else if (du > 0.47f)
                col = Mix(Mix(kBrass, kTeal, 0.35f), kPlum, 0.2f);
            else if (dv > 0.72f)
                col = Mix(col, kCream, 0.15f);
        }
    });
    if (item == 1)
        // two cross beams of dark wood
        for (float by : {18.0f, 58.0f})
            Draw(
                c, [=](float x, float y) { return Box(x, y, -20, by, 1044, by + 14, 2); },
                kDarkWood, 0, by - 2, 1024, by + 16, 5, 0.2f);
    // the cornice along the top of the wall
    const Color cornice = item == 1 ? kDarkWood : item == 2 ? kCream : kBrass;
    // The shadow goes down before the cornice, which then covers all but the part that falls below
    // it.
    DropShadow(
        c, [=](float x, float y) { return Box(x, y, -20, edge - 6, 1044, edge + 8, 2); }, 0, edge,
        1024, edge + 20, 0, 6, 5, 0.35f);
    Draw(
        c, [=](float x, float y) { return Box(x, y, -20, edge - 6, 1044, edge + 8, 2); }, cornice,
        0, edge - 8, 1024, edge + 10, 5, item == 3 ? 0.5f : 0.2f);
    if (item >= 2) {
        const Color band = item == 2 ? kRose : kTeal;
        Fill(
            c, [=](float x, float y) { return Box(x, y, -20, edge, 1044, edge + 3, 0); }, band,
            0.8f, 0, edge, 1024, edge + 4);
    }
    if (item == 3)
        // dentils under the cornice
        Draw(
            c,
            [=](float x, float y) {
                // Folds x into 24 pixel cells with a tooth from 6 to 18, so teeth and gaps are
                // both 12 wide. Taking the larger of two distances keeps what lies inside both
                // shapes.
                const float cx = std::fmod(x + 4000.0f, 24.0f);
                return std::max(Box(cx, y, 6, edge + 8, 18, edge + 17, 1),
                                Box(x, y, -20, edge, 1044, edge + 20, 0));
            },
            Mix(kBrass, kCream, 0.3f), 0, edge + 6, 1024, edge + 19, 3);
    return c;
}

// Paints a patch 10 to 16 pixels larger than the window opening on each side, so its edges end up
// behind the frame. Sky and sea come first, then the headland, the lighthouse and two glows over
// them.
Canvas OutsideFar() {
    Canvas c = Screen();
    const float horizon = 318;
    c.PaintRect(516, 112, 780, 456, [&](float x, float y, Color& col, float& a) {
        a = 1.0f;
        if (y < horizon) {
            col = Mix(kSky, Mix(kButter, kCream, 0.4f), Smooth(120, horizon, y));
            // soft clouds
            const float cloud =
                Noise(x * 0.018f, y * 0.05f, 41) * Smooth(140, 250, y) * Smooth(300, 200, y);
            // The two ramps confine the noise to rows 140 to 300, and the threshold lets through
            // its strongest parts, so the clouds stay separate.
            col = Mix(col, kWhite, 0.55f * Smooth(0.45f, 0.7f, cloud));
            const float cloud2 =
                Ellipse(x, y, 600, 168, 44, 12) * 0.5f + Ellipse(x, y, 628, 158, 30, 14) * 0.5f;
            // The smaller of two distances joins the ellipses into one shape, so their overlap
            // isn't whitened twice.
            col = Mix(col, kWhite,
                      0.7f * Cover(std::min(Ellipse(x, y, 600, 168, 44, 12),
                                            Ellipse(x, y, 628, 158, 30, 14))));
            (void)cloud2;
            // the far shore: hills, and a headland with the lighthouse at the right
            const float hills = horizon - 14 - 10 * std::sin(x * 0.03f) - 6 * std::sin(x * 0.071f);
            // The ridge wanders within 16 pixels of row 304. Where it would dip below the horizon
            // at 318, the sea simply meets the sky.
            if (y > hills) col = Mix(Mix(kTeal, kPlum, 0.35f), kSky, 0.45f);
        } else {
            const float t = Smooth(horizon, 456, y);
            col = Mix(Mix(kTeal, kSky, 0.3f), kSea, t);
            // x is scaled far less than y, which stretches the noise into flat streaks. They fade
            // out towards the viewer through 1 - t.
            const float glint = Noise(x * 0.06f, y * 0.5f, 43);
            if (glint > 0.72f) col = Mix(col, kCream, 0.5f * (1.0f - t));
        }
    });
    // the headland and the lighthouse
    Draw(
        c, [](float x, float y) { return std::max(Ellipse(x, y, 760, 322, 70, 30), y - 318.0f); },
        Mix(kPlum, kTeal, 0.35f), 680, 290, 780, 320, 4);
    Draw(
        c, [](float x, float y) { return Box(x, y, 737, 252, 749, 300, 3); }, kCream, 730, 248, 756,
        302, 3);
    Fill(
        c,
        [](float x, float y) {
            // Rows whose remainder by 16 lies between 4 and 12 are striped, cut to the tower's
            // outline. The first stripe covers rows 260 to 268.
            return std::max(Box(x, y, 737, 252, 749, 300, 3),
                            std::fabs(std::fmod(y, 16.0f) - 8) - 4);
        },
        kRose, 0.9f, 736, 252, 750, 300);
    Draw(
        c, [](float x, float y) { return Box(x, y, 735, 244, 751, 253, 2); }, kPlum, 733, 242, 753,
        255, 2);
    Glow(c, 743, 248, 14, kButter, 0.8f);
    // the sun's warmth at the top right
    Glow(c, 730, 150, 120, kButter, 0.35f);
    // OutsideView is a negated box, so this cut removes everything outside the box and keeps the
    // view.
    return CutOut(c, OutsideView);
}

// The parts go on from back to front: gulls, mast, rigging, cabin, hull, then the quay with its
// bollard. The mast reaches down to row 380 and relies on the cabin and hull to hide its foot.
Canvas OutsideNear() {
    Canvas c = Screen();
    // gulls
    for (const float* g : {(const float[]){600, 200, 1}, (const float[]){640, 186, 0.8f},
                           (const float[]){700, 226, 0.7f}})
        Fill(
            c,
            [g](float x, float y) {
                // The third number scales the wings, which meet at the given point. The painted
                // area is fixed for a scale of 1, so a larger gull would be clipped.
                const float s = g[2];
                return std::min(Segment(x, y, g[0] - 9 * s, g[1] - 3 * s, g[0], g[1], 1.3f * s),
                                Segment(x, y, g[0], g[1], g[0] + 9 * s, g[1] - 4 * s, 1.3f * s));
            },
            kPlum, 0.8f, g[0] - 12, g[1] - 8, g[0] + 12, g[1] + 3);
    // a moored boat: hull, cabin and mast
    Draw(
        c, [](float x, float y) { return Box(x, y, 581, 240, 585, 380, 1.5f); }, kCocoa, 578, 236,
        588, 382, 2);
    Fill(
        c,
        [](float x, float y) { return std::max(Segment(x, y, 584, 246, 626, 300, 0.8f), -1.0f); },
        kPlum, 0.7f, 580, 244, 630, 302);
    Draw(
        c, [](float x, float y) { return Box(x, y, 560, 346, 604, 372, 4); }, kCream, 556, 342, 606,
        374, 4, 0.3f);
    Draw(
        c,
        [](float x, float y) {
            // A sloping line trims the box from below. It starts at row 392 on the left and
            // reaches the box's own bottom, 396, at x = 553, so just the lower left corner is
            // lifted.
            const float hull =
                std::max(Box(x, y, 528, 366, 660, 396, 6), y - 0.16f * (x - 528) - 392);
            return hull;
        },
        kCoral, 524, 362, 664, 400, 6, 0.35f);
    Fill(
        c, [](float x, float y) { return Box(x, y, 530, 370, 660, 375, 1); }, kCream, 0.9f, 528,
        368, 662, 377);
    // the quay: stone blocks, a bollard with a rope
    Draw(
        c, [](float x, float y) { return Box(x, y, 500, 404, 800, 470, 2); },
        Mix(Mix(kCream, kPlum, 0.3f), kApricot, 0.2f), 500, 400, 800, 470, 5);
    Inside(
        c, [](float x, float y) { return Box(x, y, 500, 404, 800, 470, 2); }, 500, 404, 800, 470,
        [](float x, float y, Color& col, float& a) {
            const float row = std::fmod(y - 404, 22.0f);
            // Every second row is shifted by half a block, 30 of 60 pixels, so upright joints
            // don't run through.
            const float off = (int((y - 404) / 22.0f) % 2) ? 30.0f : 0.0f;
            const float brick = std::fmod(x + off + 4000.0f, 60.0f);
            col = kPlum;
            // Away from the joints the alpha is 0, which leaves the shaded stone beneath
            // untouched.
            a = (row < 2.0f || brick < 2.0f) ? 0.35f : 0.0f;
        });
    Draw(
        c, [](float x, float y) { return RoundRect(x, y, 712, 392, 13, 16, 8); }, kDarkWood, 696,
        374, 728, 410, 5, 0.3f);
    Draw(
        c, [](float x, float y) { return RoundRect(x, y, 712, 377, 17, 5, 4); }, kDarkWood, 692,
        370, 732, 384, 3, 0.3f);
    // Taking the absolute distance minus 2 turns an outline into a band about 4 pixels wide; the
    // rings and borders on the door use the same step.
    Draw(
        c, [](float x, float y) { return std::fabs(Ellipse(x, y, 712, 394, 14, 5)) - 2.0f; },
        kButter, 694, 386, 730, 402, 2);
    return CutOut(c, OutsideView);
}

Canvas Windows(int item) {
    Canvas c = Screen();
    // The frame stands 14 pixels outside the opening on each side. These numbers are written out
    // and don't follow the kWin constants, so the two have to be changed together.
    const float fx0 = 516, fy0 = 114, fx1 = 780, fy1 = 454;
    const Color frame = item == 1   ? Mix(kCream, kButter, 0.3f)
                        : item == 2 ? Mix(kHoney, kCocoa, 0.45f)
                                    : Mix(kTeal, kPlum, 0.1f);
    // The larger of the outer box and the negated opening is the ring between them.
    auto outer = [=](float x, float y) {
        const float o = Box(x, y, fx0, fy0, fx1, fy1, 4);
        return std::max(o, -Box(x, y, kWinX0, kWinY0, kWinX1, kWinY1, 2));
    };
    DropShadow(c, outer, fx0, fy0, fx1 + 10, fy1 + 14, 5, 7, 5, 0.35f);
    Draw(c, outer, frame, fx0, fy0, fx1, fy1, 6, 0.3f);
    // glazing bars
    const Color bar = Mix(frame, kPlum, 0.12f);
    // Starts with a huge distance, meaning no bar at all, and joins each bar by taking the smaller
    // value.
    auto bars = [=](float x, float y) {
        float d = 1e9f;
        if (item == 1) {
            d = std::min(Box(x, y, 643, kWinY0, 653, kWinY1, 1),
                         Box(x, y, kWinX0, 280, kWinX1, 288, 1));
        } else if (item == 2) {
            d = std::min(Box(x, y, 643, 232, 653, kWinY1, 1),
                         Box(x, y, kWinX0, 228, kWinX1, 236, 1));
            // the fan of the arched top light
            const float r = std::hypot(x - 648, y - 232);
            // The fan exists above the crossbar alone. Its arc has a radius of 60 around (648,
            // 232), in the middle of that bar.
            if (y < 232) {
                d = std::min(d, std::fabs(r - 60) - 3.5f);
                const float ang = std::atan2(x - 648, 232 - y);
                // The angle is 0 straight up and grows to the right. sin(ang - k) * r is the
                // distance from the spoke at angle k, so spokes stay 5 pixels wide along their
                // length instead of spreading out. They stop at the arc.
                for (float k : {-1.0f, -0.45f, 0.0f, 0.45f, 1.0f})
                    if (r < 60) d = std::min(d, std::fabs(std::sin(ang - k)) * r - 2.5f);
            }
        } else {
            // Three bars each way divide the opening evenly into 16 panes: 236 / 4 = 59 pixels
            // across and 312 / 4 = 78 down.
            for (float bx : {589.0f, 648.0f, 707.0f})
                d = std::min(d, Box(x, y, bx - 3, kWinY0, bx + 3, kWinY1, 1));
            for (float by : {206.0f, 284.0f, 362.0f})
                d = std::min(d, Box(x, y, kWinX0, by - 3, kWinX1, by + 3, 1));
        }
        // Clips whatever was joined to the opening plus 2 pixels.
        return std::max(d, Box(x, y, kWinX0 - 2, kWinY0 - 2, kWinX1 + 2, kWinY1 + 2, 0));
    };
    Draw(c, bars, bar, kWinX0, kWinY0, kWinX1, kWinY1, 3, 0.2f);
    // a faint sheen on the glass
    GlassPane(
        c, [](float x, float y) { return Box(x, y, kWinX0, kWinY0, kWinX1, kWinY1, 0); }, kWinX0,
        kWinY0, kWinX1, kWinY1, 0.08f);
    // the sill
    Draw(
        c, [](float x, float y) { return Box(x, y, 504, 450, 792, 472, 4); },
        Mix(frame, kCocoa, 0.15f), 504, 450, 792, 472, 5, 0.35f);
    if (item == 2) {
        // a café curtain on a brass rod over the lower panes
        Draw(
            c, [](float x, float y) { return Box(x, y, 524, 322, 772, 328, 3); }, kBrass, 522, 320,
            774, 330, 3, 0.6f);
        auto cloth = [](float x, float y) {
            // The hem waves between rows 432 and 440. The fold shading below uses the same 0.19
            // frequency, so folds and hem ripple together.
            const float hem = 436 + 4 * std::sin(x * 0.19f);
            return std::max(Box(x, y, kWinX0, 326, kWinX1, 446, 0), y - hem);
        };
        Draw(c, cloth, Mix(kCream, kButter, 0.25f), kWinX0, 326, kWinX1, 446, 4);
        Inside(c, cloth, kWinX0, 326, kWinX1, 446, [](float x, float y, Color& col, float& a) {
            col = kPlum;
            a = 0.16f * (0.5f + 0.5f * std::sin(x * 0.19f + 1.2f)) * Smooth(326, 440, y);
            // The border follows the hem's own wave 12 pixels higher, which gives it an even
            // width.
            if (y > 424 + 4 * std::sin(x * 0.19f)) {
                col = kRose;
                a = 0.8f;
            }
        });
    }
    if (item == 3) {
        // drapes tied back at both sides, under a scalloped pelmet, and a flower box
        for (float side : {-1.0f, 1.0f}) {
            const float cx = 648 + side * 138;
            auto drape = [=](float x, float y) {
                // The half width narrows from 30 to 16 at row 320 and widens to 30 again at row
                // 470. Both branches give 16 at 320, so there is no step where the cloth is tied.
                const float waist =
                    y < 320 ? 30 - 14 * Smooth(120, 320, y) : 16 + 14 * Smooth(320, 470, y);
                return std::max(std::fabs(x - cx + side * (y > 320 ? 0 : 0)) - waist,
                                std::max(104 - y, y - 470));
            };
            Draw(c, drape, Mix(kRose, kCoral, 0.25f), cx - 34, 100, cx + 34, 472, 8, 0.25f);
            Inside(c, drape, cx - 34, 100, cx + 34, 472, [=](float x, float, Color& col, float& a) {
                col = kPlum;
                // Measured from the drape's own middle, so both sides get the same folds.
                a = 0.22f * (0.5f + 0.5f * std::sin((x - cx) * 0.35f));
            });
            Draw(
                c, [=](float x, float y) { return RoundRect(x, y, cx, 322, 18, 6, 5); }, kHoney,
                cx - 20, 314, cx + 20, 330, 3, 0.5f);
        }
        auto pelmet = [](float x, float y) {
            // Each scallop is 44 pixels wide and the edge moves between rows 134 and 142. The box
            // reaches down to 150, so the wave alone shapes the lower edge. The pelmet is painted
            // after the drapes and hides their tops.
            const float scallop = 134 + 8 * std::fabs(std::sin((x - 496) * 3.14159f / 44.0f));
            return std::max(Box(x, y, 490, 94, 806, 150, 3), y - scallop);
        };
        Draw(c, pelmet, Mix(kRose, kPlum, 0.2f), 490, 94, 806, 150, 6, 0.3f);
        Fill(
            c, [](float x, float y) { return Box(x, y, 492, 104, 804, 108, 0); }, kBrass, 0.8f, 490,
            102, 806, 110);
        // flowers, then the box in front of their stems
        for (int i = 0; i < 11; ++i) {
            // Eleven flowers 22 pixels apart, from 538 to 758, which keeps them within the box's
            // 526 to 770. The sine lifts each by up to 6 pixels so they don't form a straight row.
            const float fxc = 538 + float(i) * 22.0f,
                        fyc = 444 - 6 * std::fabs(std::sin(float(i) * 1.7f));
            Draw(
                c, [=](float x, float y) { return Circle(x, y, fxc, fyc, 7); },
                Mix(kLeaf, kTeal, 0.2f), fxc - 8, fyc - 8, fxc + 8, fyc + 8, 3);
            const Color petal = (i % 3 == 0) ? kCoral : (i % 3 == 1) ? kButter : kRose;
            Draw(
                c, [=](float x, float y) { return Circle(x, y, fxc + 3, fyc - 6, 5); }, petal,
                fxc - 3, fyc - 12, fxc + 9, fyc, 3, 0.4f);
        }
        Draw(
            c, [](float x, float y) { return Box(x, y, 526, 448, 770, 476, 3); },
            Mix(kCocoa, kApricot, 0.3f), 524, 446, 772, 478, 5, 0.3f);
        Grain(
            c, [](float x, float y) { return Box(x, y, 526, 448, 770, 476, 3); }, 526, 448, 770,
            476, 0.2f, false, 51);
    }
    return c;
}

// Builds from back to front: casing, leaf, view in the pane, sheen, the item's fittings, and last
// the threshold, which covers the foot of both casing and leaf.
Canvas Door(int item) {
    Canvas c = Screen();
    const float cx0 = 356, cy0 = 178, cx1 = 478;             // the casing
    const float dx0 = 370, dy0 = 196, dx1 = 464, dy1 = 552;  // the leaf
    const Color casing = item == 1   ? kDarkWood
                         : item == 2 ? Mix(kCream, kButter, 0.3f)
                                     : Mix(kHoney, kCream, 0.3f);
    // The part cut away reaches 12 rows further down than the casing does, so the casing has two
    // posts and a head but no bottom bar.
    auto frame = [=](float x, float y) {
        return std::max(Box(x, y, cx0, cy0, cx1, kFloorY + 8, 3),
                        -Box(x, y, dx0, dy0, dx1, kFloorY + 20, 0));
    };
    DropShadow(c, frame, cx0, cy0, cx1 + 10, kFloorY + 10, 5, 6, 5, 0.35f);
    Draw(c, frame, casing, cx0, cy0, cx1, kFloorY + 8, 5, 0.3f);
    auto leaf = [=](float x, float y) { return Box(x, y, dx0, dy0, dx1, dy1, 2); };
    const Color wood = item == 1   ? kPaleWood
                       : item == 2 ? Mix(kTeal, kPlum, 0.08f)
                                   : Mix(kCocoa, kCoral, 0.2f);
    Draw(c, leaf, wood, dx0, dy0, dx1, dy1, 6, 0.25f);
    // a window in the door: the sky and the sea outside
    auto pane = [=](float x, float y) {
        // Each pane has to end above row 340, the lower limit of the painting and the sheen below;
        // the tallest one ends at 330.
        if (item == 1) return Box(x, y, 392, 216, 442, 266, 3);
        if (item == 2) return Circle(x, y, 417, 250, 27);
        return Box(x, y, 382, 214, 452, 330, 4);
    };
    Inside(
        c, pane, dx0, dy0, dx1, 340,
        [](float, float y, Color& col, float& a) {
            a = 1.0f;
            // The horizon is at row 286. The square pane ends at 266 and the round one at 277, so
            // the sea shows in the third door alone.
            col = y < 286 ? Mix(kSky, kButter, Smooth(210, 286, y))
                          : Mix(kTeal, kSea, Smooth(286, 330, y));
        },
        0.0f);
    GlassPane(c, pane, dx0, dy0, dx1, 340, 0.15f);
    if (item == 1) {
        // planks, iron straps, a ring pull
        Inside(c, leaf, dx0, dy0, dx1, dy1, [=](float x, float y, Color& col, float& a) {
            // The leaf is 94 pixels wide, so 23.5 gives exactly four planks.
            const float seam = std::fmod(x - dx0, 23.5f);
            col = kPlum;
            a = seam < 1.5f ? 0.45f : 0.12f * Noise(x * 0.2f, y * 0.02f, 61);
            // The leaf's shape includes the pane, so without this the grain and seams would run
            // across the glass.
            if (pane(x, y) < 0) a = 0;
        });
        Draw(
            c, [](float x, float y) { return Box(x, y, 396, 240, 438, 242, 0); }, kDarkWood, 390,
            238, 440, 244, 1);
        Draw(
            c, [](float x, float y) { return Box(x, y, 416, 216, 418, 266, 0); }, kDarkWood, 414,
            214, 420, 268, 1);
        Draw(
            c, [](float x, float y) { return std::fabs(Box(x, y, 392, 216, 442, 266, 3)) - 2.5f; },
            kDarkWood, 386, 210, 448, 272, 2);
        for (float hy : {300.0f, 480.0f})
            Draw(
                c, [=](float x, float y) { return Box(x, y, dx0 + 2, hy, 430, hy + 9, 3); },
                Mix(kPlum, kCocoa, 0.3f), dx0, hy - 2, 432, hy + 11, 3, 0.3f);
        Draw(
            c, [](float x, float y) { return std::fabs(Circle(x, y, 448, 392, 8)) - 2.2f; }, kPlum,
            436, 380, 460, 404, 2, 0.4f);
    } else if (item == 2) {
        // two raised panels, the brass porthole ring, knob, knocker and letter slot
        for (const float* p :
             {(const float[]){382, 300, 452, 410}, (const float[]){382, 424, 452, 536}})
            Draw(
                c, [p](float x, float y) { return Box(x, y, p[0], p[1], p[2], p[3], 4); },
                Mix(kTeal, kCream, 0.12f), p[0], p[1], p[2], p[3], 8, 0.2f);
        // The ring has the centre and radius of the round pane and spreads 4 pixels to both sides,
        // covering the edge of the glass.
        Draw(
            c, [](float x, float y) { return std::fabs(Circle(x, y, 417, 250, 27)) - 4.0f; },
            kBrass, 386, 219, 448, 281, 4, 0.6f);
        Draw(
            c, [](float x, float y) { return Circle(x, y, 452, 418, 6); }, kBrass, 444, 410, 460,
            426, 4, 0.7f);
        Draw(
            c, [](float x, float y) { return Box(x, y, 400, 372, 434, 380, 2); }, kBrass, 398, 370,
            436, 382, 3, 0.6f);
        Draw(
            c, [](float x, float y) { return std::fabs(Circle(x, y, 417, 334, 9)) - 2.2f; }, kBrass,
            405, 322, 429, 346, 3, 0.6f);
    } else {
        // stained glass in the upper half, a carved lower panel, brass handle and a bell
        Inside(
            c, pane, 378, 210, 456, 334,
            [](float x, float y, Color& col, float& a) {
                const float r = std::hypot(x - 417, y - 272);
                // Rings are 16 pixels wide around the middle of the pane.
                const int ring = int(r / 16.0f);
                // atan2 starts at minus pi; adding 3.1416 keeps the sum from going below zero, as
                // the table index needs. Dividing by an eighth of a turn gives eight sectors.
                const int petal =
                    int(std::floor((std::atan2(y - 272, x - 417) + 3.1416f) / 0.7854f));
                const Color tints[4] = {kButter, kRose, kTeal, kCoral};
                // Adding the ring number moves the colours on by one per ring, so touching pieces
                // differ. Ring 1 in sector 3 gives 4 % 4 = 0, butter. Eight sectors are a multiple
                // of four colours, so the pattern also closes around the circle.
                col = tints[(ring + petal) % 4];
                // Partly clear, so the sky and sea painted before shine through the colours.
                a = 0.55f;
                if (r < 9) {
                    col = kHoney;
                    a = 0.8f;
                }
            },
            0.0f);
        Draw(
            c, [](float x, float y) { return std::fabs(Box(x, y, 382, 214, 452, 330, 4)) - 3.0f; },
            Mix(kCocoa, kPlum, 0.2f), 376, 208, 458, 336, 2);
        Draw(
            c,
            [](float x, float y) {
                return std::min(Box(x, y, 415, 214, 419, 330, 0), Box(x, y, 382, 270, 452, 274, 0));
            },
            Mix(kCocoa, kPlum, 0.2f), 380, 212, 454, 332, 2);
        Draw(
            c, [](float x, float y) { return Box(x, y, 384, 360, 450, 536, 4); },
            Mix(kCocoa, kCoral, 0.28f), 384, 360, 450, 536, 8, 0.2f);
        Draw(
            c, [](float x, float y) { return RoundRect(x, y, 451, 410, 4, 16, 3); }, kBrass, 445,
            392, 457, 428, 3, 0.7f);
        // the shop bell on its bracket over the door
        Draw(
            c, [](float x, float y) { return Box(x, y, 462, 204, 476, 208, 1); }, kPlum, 460, 202,
            478, 210, 1);
        Draw(
            c,
            [](float x, float y) {
                // Removing a second circle 12 pixels lower leaves the dome of the bell with a
                // hollow underside.
                return std::max(Circle(x, y, 472, 224, 9), -Circle(x, y, 472, 236, 9));
            },
            kBrass, 462, 212, 482, 232, 3, 0.7f);
    }
    // the threshold
    Draw(
        c,
        [=](float x, float y) { return Box(x, y, cx0 - 4, kFloorY - 2, cx1 + 4, kFloorY + 10, 3); },
        Mix(casing, kPlum, 0.2f), cx0 - 6, kFloorY - 4, cx1 + 6, kFloorY + 12, 4);
    return c;
}

}  // namespace shopart
