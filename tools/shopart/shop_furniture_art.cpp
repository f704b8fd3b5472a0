// The shop's furniture: the side cases and the centre case the trophies stand in (and what
// holds the trophies while no case is bought), the counter, the dresser, the wall cabinet, the
// rug and the door mat.
#include <cmath>

#include "shop_layout.h"
#include "shop_parts.h"

namespace shopart {

namespace {

// Woods of the three grades of furniture: plain, painted, fine.
Color Timber(int item) {
    // Only 1 and 2 are tested, so every other number, 0 included, gets the dark wood. Callers that
    // treat 0 as "nothing bought" have to draw something else instead of asking for a timber.
    return item == 1   ? Mix(kPaleWood, kCocoa, 0.2f)
           : item == 2 ? Mix(kHoney, kCocoa, 0.45f)
                       : kDarkWood;
}
Color Trim(int item) { return item == 1 ? kWood : item == 2 ? kCream : kBrass; }

// One side case between x0 and x1: crown, carcass, the open shelves of the upper part and the
// cupboard below.
void OneSideCase(Canvas& c, float x0, float x1, int item) {
    // The parts are painted back to front on the one canvas: shadow, carcass, back wall, shelves,
    // crown, doors, feet. Each later part hides the joints of the earlier ones, so moving a block
    // changes what shows.
    const Color wood = Timber(item);
    const Color back = item == 1   ? Mix(kPaleWood, kCocoa, 0.25f)
                       : item == 2 ? Mix(kTeal, kPlum, 0.2f)
                                   : Mix(kRose, kPlum, 0.35f);
    // Shapes here are distance functions: below zero inside, above zero outside. That is why the
    // code can cut one shape by another with std::max, join two with std::min and turn a filled
    // shape into an outline with std::fabs.
    auto body = [=](float x, float y) {
        return Box(x, y, x0, kCaseTop + 12, x1, kCaseFoot - 8, 2);
    };
    // The 4 changes sign at x 512, so the left and the right case throw mirrored shadows.
    DropShadow(c, body, x0 - 4, kCaseTop, x1 + 4, kCaseFoot + 4, x0 < 512 ? 4 : -4, 3, 6, 0.35f);
    Draw(c, body, wood, x0, kCaseTop + 12, x1, kCaseFoot - 8, 6, 0.25f);
    // The seed is taken from x0, so the two cases do not share one grain pattern.
    Grain(c, body, x0, kCaseTop, x1, kCaseFoot, 0.12f, true, uint32_t(x0) + 3);
    // the back of the open part, shaded under each shelf
    auto inner = [=](float x, float y) {
        return Box(x, y, x0 + 9, kCaseTop + 22, x1 - 9, kCaseGlassBottom - 2, 1);
    };
    Inside(
        c, inner, x0, kCaseTop, x1, kCaseGlassBottom,
        [&](float x, float y, Color& col, float& a) {
            a = 1.0f;
            col = back;
            // Fine uprights every 12 pixels, counted from the case's own left side: x - x0 = 20
            // gives 4020, which 12 divides evenly, so a line starts there. The 4000 keeps the
            // dividend positive; std::fmod keeps the sign of its input, and a negative remainder
            // would always pass the "< 1" test.
            if (item == 3 && std::fmod(x - x0 + 4000.0f, 12.0f) < 1.0f)
                col = Mix(back, kPlum, 0.2f);
            // These lines lie level, 18 pixels apart, and are counted from the screen's y and not
            // from the case, so they run at the same heights in both cases.
            if (item == 2 && std::fmod(y + 4000.0f, 18.0f) < 1.0f) col = Mix(back, kPlum, 0.25f);
            // The edges are given in reverse, so the shade is full just under the crown and has
            // gone 18 pixels further down.
            float shade = Smooth(kCaseTop + 40, kCaseTop + 22, y);
            // Each shelf shades the space below it, full at 8 pixels under its line and gone at
            // 28. The y test is needed because the reversed Smooth stays at full strength for
            // everything above the shelf too, which would darken the compartment over it. Taking
            // the maximum keeps overlapping shades from adding up.
            for (int line : SideShelfLines())
                if (y > float(line) + 6)
                    shade = std::max(shade, Smooth(float(line) + 28, float(line) + 8, y));
            col = Mix(col, kPlum, 0.45f * shade);
            // The two side walls darken the back as well, over the 21 pixels next to each of them.
            col = Mix(col, kPlum,
                      0.25f * Smooth(x0 + 30, x0 + 9, x) + 0.25f * Smooth(x1 - 30, x1 - 9, x));
        },
        0.0f);
    // shelves: a board whose top is the line the trophies stand on
    for (int line : SideShelfLines()) {
        // The board hangs down from the line and does not straddle it. TrophyBoards reports this
        // same line and the same 8 pixel inset, so a change here has to be made there too.
        const float ly = float(line);
        Draw(
            c, [=](float x, float y) { return Box(x, y, x0 + 8, ly, x1 - 8, ly + 8, 1); },
            Mix(wood, kCream, 0.12f), x0 + 6, ly - 1, x1 - 6, ly + 10, 3, 0.3f);
        // The strip sits on the front of the 8 pixel board, from 5 to 6.5 pixels below its top.
        if (item == 3)
            Fill(
                c,
                [=](float x, float y) { return Box(x, y, x0 + 9, ly + 5, x1 - 9, ly + 6.5f, 0); },
                kBrass, 0.9f, x0 + 8, ly + 4, x1 - 8, ly + 8);
    }
    // the crown
    Draw(
        c, [=](float x, float y) { return Box(x, y, x0 - 5, kCaseTop, x1 + 5, kCaseTop + 16, 3); },
        Mix(wood, kCocoa, 0.2f), x0 - 6, kCaseTop - 2, x1 + 6, kCaseTop + 18, 5, 0.3f);
    // Painted after the crown because it lies on it, in the lower part of its 16 pixels.
    if (item >= 2)
        Fill(
            c,
            [=](float x, float y) {
                return Box(x, y, x0 - 3, kCaseTop + 10, x1 + 3, kCaseTop + 12, 0);
            },
            Trim(item), 0.9f, x0 - 4, kCaseTop + 9, x1 + 4, kCaseTop + 13);
    // the cupboard: two doors with panels and knobs
    const float cy0 = kCaseGlassBottom + 6, cy1 = kCaseFoot - 16;
    // The doors stop 2 pixels short of this line on either side, which leaves a 4 pixel gap of
    // carcass between them.
    const float mid = (x0 + x1) * 0.5f;
    for (float side : {-1.0f, 1.0f}) {
        const float dx0 = side < 0 ? x0 + 8 : mid + 2, dx1 = side < 0 ? mid - 2 : x1 - 8;
        Draw(
            c, [=](float x, float y) { return Box(x, y, dx0, cy0, dx1, cy1, 2); },
            Mix(wood, kCream, 0.08f), dx0, cy0, dx1, cy1, 5, 0.2f);
        Draw(
            c, [=](float x, float y) { return Box(x, y, dx0 + 8, cy0 + 12, dx1 - 8, cy1 - 12, 3); },
            Mix(wood, kPlum, 0.08f), dx0 + 6, cy0 + 10, dx1 - 6, cy1 - 10, 7, 0.15f);
        // Taking the absolute distance minus 1 keeps only what lies within 1 pixel of the panel's
        // edge, so this is a 2 pixel line and not a filled panel.
        if (item == 3)
            Fill(
                c,
                [=](float x, float y) {
                    return std::fabs(Box(x, y, dx0 + 12, cy0 + 16, dx1 - 12, cy1 - 16, 3)) - 1.0f;
                },
                kBrass, 0.85f, dx0 + 8, cy0 + 12, dx1 - 8, cy1 - 12);
        // The knobs sit 9 pixels either side of the middle, on the edges where the doors meet.
        const float kx = side < 0 ? mid - 9 : mid + 9;
        Draw(
            c, [=](float x, float y) { return Circle(x, y, kx, (cy0 + cy1) * 0.5f, 3.5f); },
            item == 1 ? kDarkWood : kBrass, kx - 5, (cy0 + cy1) * 0.5f - 5, kx + 5,
            (cy0 + cy1) * 0.5f + 5, 3, 0.6f);
    }
    // feet
    for (float fx : {x0 + 10, x1 - 22})
        Draw(
            c,
            [=](float x, float y) { return Box(x, y, fx, kCaseFoot - 12, fx + 12, kCaseFoot, 3); },
            Mix(wood, kPlum, 0.3f), fx - 1, kCaseFoot - 14, fx + 13, kCaseFoot + 1, 3);
}

// A board on two brackets against the wall, its top at `ly`, with its shadow on the wall.
void WallShelf(Canvas& c, float x0, float x1, float ly, const Color& wood, uint32_t seed) {
    // The shadow goes down first so that the brackets and the board both cover it. Its rectangle
    // reaches beyond the board to the right and below to leave room for the offset shape.
    DropShadow(
        c, [=](float x, float y) { return Box(x, y, x0, ly, x1, ly + 9, 1); }, x0, ly, x1 + 8,
        ly + 30, 3, 8, 6, 0.3f);
    for (float bx : {x0 + 14, x1 - 22})
        Draw(
            c,
            [=](float x, float y) {
                // The second term cuts the box along a slant. At the bracket's left edge the wood
                // may hang 8 * 2.5 = 20 pixels, the box's full height; halfway across it is 10,
                // and at the right edge nothing.
                return std::max(Box(x, y, bx, ly + 6, bx + 8, ly + 26, 1),
                                (y - ly - 6) - (bx + 8 - x) * 2.5f);
            },
            kDarkWood, bx - 1, ly + 5, bx + 9, ly + 27, 2);
    // The board comes after the brackets and overlaps their tops by 3 pixels, so no gap shows
    // between them.
    auto board = [=](float x, float y) { return Box(x, y, x0, ly, x1, ly + 9, 2); };
    Draw(c, board, wood, x0 - 1, ly - 1, x1 + 1, ly + 10, 4, 0.25f);
    Grain(c, board, x0, ly, x1, ly + 9, 0.15f, false, seed);
}

// The centre case's frame lines: the glass box between these.
constexpr float kCcX0 = 462, kCcX1 = 654, kCcTop = 452, kCcGlassBottom = 614, kCcFoot = 696;
// The crates that hold the grand trophies while no centre case is bought: the lower one's sides,
// the upper one's.
constexpr float kLowCrateX0 = 468, kLowCrateX1 = 648, kHighCrateX0 = 498, kHighCrateX1 = 620;

}  // namespace

// Both cases go on one screen-sized canvas, the floor patches first because the cases stand over
// them. The panes are not drawn here but come from SideCaseGlass on a canvas of their own. An item
// of 0 would come out as the dark case; the shelves without a case are BareSideShelves.
Canvas SideCases(int item) {
    Canvas c = Screen();
    SoftPatch(c, (kLeftCaseX0 + kLeftCaseX1) * 0.5f, kCaseFoot, 80, 8, 0.35f);
    SoftPatch(c, (kRightCaseX0 + kRightCaseX1) * 0.5f, kCaseFoot, 80, 8, 0.35f);
    OneSideCase(c, kLeftCaseX0, kLeftCaseX1, item);
    OneSideCase(c, kRightCaseX0, kRightCaseX1, item);
    return c;
}

// Uses the same case edges as SideCases, so the two canvases line up when laid over each other.
// For the open case the result is a blank canvas of the usual size, not a missing one.
Canvas SideCaseGlass(int item) {
    Canvas c = Screen();
    if (item == 1) return c;  // open shelves
    for (float x0 : {kLeftCaseX0, kRightCaseX0}) {
        // The left case's width serves for the right one too, here and in BareSideShelves and
        // TrophyBoards. SideCases reads kRightCaseX1 directly, so the two cases must stay equally
        // wide or the glass and the trophies drift off the carcass.
        const float x1 = x0 + (kLeftCaseX1 - kLeftCaseX0);
        auto pane = [=](float x, float y) {
            return Box(x, y, x0 + 8, kCaseTop + 18, x1 - 8, kCaseGlassBottom, 2);
        };
        GlassPane(c, pane, x0, kCaseTop, x1, kCaseGlassBottom, 0.1f);
        // The pane with a smaller box cut out of it, which leaves a frame 6 pixels wide on all
        // four sides.
        auto frame = [=](float x, float y) {
            return std::max(pane(x, y) - 0.0f,
                            -Box(x, y, x0 + 14, kCaseTop + 24, x1 - 14, kCaseGlassBottom - 6, 2));
        };
        Draw(c, frame, item == 2 ? Mix(kHoney, kCocoa, 0.3f) : kBrass, x0 + 6, kCaseTop + 16,
             x1 - 6, kCaseGlassBottom + 2, 3, 0.5f);
        // The handle goes on the side towards the middle of the screen: the right edge of the left
        // case, the left edge of the right one.
        const float hx = x0 < 512 ? x1 - 18 : x0 + 18;
        Draw(
            c, [=](float x, float y) { return RoundRect(x, y, hx, 300, 2.5f, 9, 2); }, kBrass,
            hx - 4, 289, hx + 4, 311, 2, 0.7f);
        // Small brass rings, one over each inner corner of the frame. They have to follow the
        // frame, which would otherwise cover them.
        if (item == 3)
            for (float cx : {x0 + 17, x1 - 17})
                for (float cy : {kCaseTop + 27, kCaseGlassBottom - 9})
                    Fill(
                        c,
                        [=](float x, float y) { return std::fabs(Circle(x, y, cx, cy, 5)) - 1.0f; },
                        kBrass, 0.9f, cx - 7, cy - 7, cx + 7, cy + 7);
    }
    return c;
}

Canvas BareSideShelves() {
    Canvas c = Screen();
    // The boards end 6 pixels inside the case's edges: x0 is moved in by 6 and the width cut by
    // 12. TrophyBoards gives the same span for item 0.
    for (float x0 : {kLeftCaseX0 + 6, kRightCaseX0 + 6}) {
        const float x1 = x0 + (kLeftCaseX1 - kLeftCaseX0) - 12;
        // Seeding by height gives the boards of one case different grain, while the two boards at
        // the same height get the same seed.
        for (int line : SideShelfLines()) WallShelf(c, x0, x1, float(line), kWood, uint32_t(line));
    }
    return c;
}

Canvas Counter(int item) {
    Canvas c = Screen();
    // The counter starts at -20 while the painting rectangles start at 0, so it runs off the left
    // of the screen and its rounded left end is never seen.
    const float x0 = -20, x1 = 362, top = 440, edge = 460, base = 712;
    const Color wood = Timber(item);
    SoftPatch(c, 180, base + 2, 210, 10, 0.4f);
    // the body with the side turned towards the room
    auto body = [=](float x, float y) { return Box(x, y, x0, edge, x1, base, 2); };
    Draw(c, body, Mix(wood, kPlum, 0.08f), 0, edge, x1, base, 6, 0.2f);
    if (item == 1) {
        // Plank seams 30 pixels apart and 1.8 wide: x = 20 gives 4020, a multiple of 30, so a seam
        // starts there. Between seams the noise changes quickly with x and slowly with y, which
        // draws it out into upright streaks.
        Inside(c, body, 0, edge, x1, base, [](float x, float y, Color& col, float& a) {
            const float seam = std::fmod(x + 4000.0f, 30.0f);
            col = kPlum;
            a = seam < 1.8f ? 0.4f : 0.1f * Noise(x * 0.3f, y * 0.02f, 71);
        });
    } else {
        // With these sizes the loop makes three panels, at 14, 130 and 246, with 16 pixels between
        // them. The next would start at 362 and end past x1, so the test stops it. A wider counter
        // gets more panels without other changes.
        for (float px = 14; px + 100 < x1; px += 116) {
            auto panel = [=](float x, float y) {
                return Box(x, y, px, edge + 26, px + 100, base - 30, 4);
            };
            // The order matters in this branch: the dark back, the goods, the glass over them and
            // last the brass frame over the edge of the glass.
            if (item == 3) {
                // display windows with shells and coins behind the glass
                Inside(
                    c, panel, px, edge, px + 100, base,
                    [&](float, float y, Color& col, float& a) {
                        a = 1.0f;
                        // The reversed edges make the back darkest at the top of the window, where
                        // the counter top would keep the light out.
                        col = Mix(Mix(kRose, kPlum, 0.5f), kPlum,
                                  Smooth(base - 30, edge + 26, y) * 0.4f);
                    },
                    0.0f);
                for (int i = 0; i < 4; ++i) {
                    // Centres fall at 18, 40, 62 and 84 pixels from the panel's left, so with a
                    // radius of 7 the last one ends at 91 of 100. Odd ones are raised by 10, which
                    // makes a zigzag.
                    const float sx = px + 18 + float(i) * 22, sy = base - 44 - float(i % 2) * 10;
                    Draw(
                        c, [=](float x, float y) { return Circle(x, y, sx, sy, 7); },
                        i % 2 ? kBrass : Mix(kCoral, kCream, 0.4f), sx - 8, sy - 8, sx + 8, sy + 8,
                        3, 0.6f);
                }
                GlassPane(c, panel, px, edge, px + 100, base, 0.18f);
                // A 5 pixel frame, half of it outside the panel's edge, hence a painting rectangle
                // 4 pixels larger on each side.
                Draw(
                    c, [=](float x, float y) { return std::fabs(panel(x, y)) - 2.5f; }, kBrass,
                    px - 4, edge + 22, px + 104, base - 26, 3, 0.6f);
            } else {
                Draw(c, panel, Mix(wood, kCream, 0.1f), px, edge + 26, px + 100, base - 30, 10,
                     0.2f);
                Draw(
                    c,
                    [=](float x, float y) {
                        return Box(x, y, px + 10, edge + 38, px + 90, base - 42, 3);
                    },
                    Mix(wood, kPlum, 0.05f), px + 8, edge + 36, px + 92, base - 40, 5, 0.15f);
            }
        }
    }
    // the kick board
    Draw(
        c, [=](float x, float y) { return Box(x, y, x0, base - 14, x1 + 2, base, 1); },
        Mix(wood, kPlum, 0.3f), 0, base - 16, x1 + 4, base + 1, 3);
    // the top: its surface, then its front edge
    auto slab = [=](float x, float y) {
        // The added term slants the right end: at the front, y = 470, the slab reaches x 370, and
        // at the back, y = 440, only 370 - 30 * 0.3 = 361. This makes the top look as if it
        // recedes from the viewer.
        return std::max(Box(x, y, x0, top, x1 + 8, edge + 10, 3),
                        x - (x1 + 8) + (edge + 10 - y) * 0.3f);
    };
    const Color top_col = item == 1   ? Mix(kPaleWood, kCream, 0.1f)
                          : item == 2 ? Mix(kCream, kButter, 0.35f)
                                      : Mix(kDarkWood, kCocoa, 0.4f);
    // Drawn after the body and its panels, so that the shadow of the top falls on them, and before
    // the slab, which covers the rest of it.
    DropShadow(c, slab, 0, top, x1 + 12, edge + 24, 0, 8, 5, 0.4f);
    Draw(c, slab, top_col, 0, top, x1 + 10, edge + 10, 5, 0.45f);
    // Only the rows below edge - 2 are tinted, which turns the lower strip of the slab into its
    // front edge.
    Inside(c, slab, 0, top, x1 + 10, edge + 10, [=](float, float y, Color& col, float& a) {
        col = kPlum;
        a = y > edge - 2 ? 0.22f : 0.0f;
    });
    // The grain stops at edge - 2, where the front edge begins. The cream top of item 2 is left
    // plain.
    if (item != 2) Grain(c, slab, 0, top, x1 + 10, edge - 2, 0.15f, false, 73);
    if (item == 3)
        // a brass rail along the front
        Draw(
            c, [=](float x, float y) { return Box(x, y, 0, edge + 14, x1, edge + 19, 2.5f); },
            kBrass, 0, edge + 12, x1 + 2, edge + 21, 3, 0.7f);
    return c;
}

// Item 1 is a different piece of furniture, an open table with a step, and returns early; the
// others share the cabinet with the glass box above it. The glass and the lid come from
// CentreCaseGlass.
Canvas CentreCase(int item) {
    Canvas c = Screen();
    const Color wood = Timber(item);
    // 558 is the middle between kCcX0 and kCcX1, (462 + 654) / 2. It is written out here, in
    // CentreCaseGlass and in CentreStand, so moving the frame lines means changing it in each.
    SoftPatch(c, 558, kCcFoot, 110, 9, 0.4f);
    // legs and base
    if (item == 1) {
        // a plain display table with a step on it: two tiers for the trophies
        const float low = float(CentreShelfLines()[1]), high = float(CentreShelfLines()[0]);
        // Legs first, then the rail, then the table top: each starts a little inside the next one,
        // so the later part hides the joint. The top's upper edge is exactly the lower trophy
        // line.
        for (float lx : {kCcX0 + 8, kCcX1 - 20})
            Draw(
                c, [=](float x, float y) { return Box(x, y, lx, low + 10, lx + 12, kCcFoot, 2); },
                Mix(wood, kPlum, 0.15f), lx - 1, low + 8, lx + 13, kCcFoot + 1, 4, 0.2f);
        Draw(
            c,
            [=](float x, float y) {
                return Box(x, y, kCcX0 + 2, low + 10, kCcX1 - 2, low + 30, 2);
            },
            wood, kCcX0, low + 8, kCcX1, low + 32, 5, 0.2f);
        Draw(
            c, [=](float x, float y) { return Box(x, y, kCcX0 - 4, low, kCcX1 + 4, low + 12, 3); },
            Mix(wood, kCream, 0.15f), kCcX0 - 6, low - 2, kCcX1 + 6, low + 14, 4, 0.35f);
        // The step fills the height between the two trophy lines. Its top begins 8 pixels below
        // the upper line because the board drawn over it takes up that room.
        auto step = [=](float x, float y) {
            return Box(x, y, kCcX0 + 34, high + 8, kCcX1 - 34, low, 2);
        };
        Draw(c, step, wood, kCcX0 + 32, high + 6, kCcX1 - 32, low + 1, 6, 0.2f);
        Draw(
            c,
            [=](float x, float y) {
                return Box(x, y, kCcX0 + 46, high + 22, kCcX1 - 46, low - 12, 3);
            },
            Mix(wood, kPlum, 0.08f), kCcX0 + 44, high + 20, kCcX1 - 44, low - 10, 5, 0.15f);
        // The 26 pixel inset is repeated in TrophyBoards as the room for trophies on the step, and
        // the table top's 4 pixel overhang likewise.
        Draw(
            c,
            [=](float x, float y) { return Box(x, y, kCcX0 + 26, high, kCcX1 - 26, high + 10, 3); },
            Mix(wood, kCream, 0.15f), kCcX0 + 24, high - 2, kCcX1 - 24, high + 12, 4, 0.35f);
        Grain(c, step, kCcX0, high, kCcX1, low, 0.12f, false, 83);
        return c;
    }
    auto cabinet = [](float x, float y) {
        return Box(x, y, kCcX0 - 2, kCcGlassBottom, kCcX1 + 2, kCcFoot - 14, 3);
    };
    Draw(c, cabinet, wood, kCcX0 - 4, kCcGlassBottom - 2, kCcX1 + 4, kCcFoot - 12, 6, 0.25f);
    Draw(
        c,
        [](float x, float y) {
            return Box(x, y, kCcX0 + 12, kCcGlassBottom + 12, kCcX1 - 12, kCcFoot - 26, 3);
        },
        Mix(wood, kCream, 0.08f), kCcX0 + 10, kCcGlassBottom + 10, kCcX1 - 10, kCcFoot - 24, 6,
        0.2f);
    if (item == 3)
        Fill(
            c,
            [](float x, float y) {
                return std::fabs(Box(x, y, kCcX0 + 18, kCcGlassBottom + 18, kCcX1 - 18,
                                     kCcFoot - 32, 3)) -
                       1.0f;
            },
            kBrass, 0.9f, kCcX0 + 14, kCcGlassBottom + 14, kCcX1 - 14, kCcFoot - 28);
    // Both kinds of foot reach up behind the cabinet's lower edge, which ends 14 pixels above the
    // floor line, so they join it without a gap.
    for (float lx : {kCcX0 + 2, kCcX1 - 16})
        Draw(
            c,
            [=](float x, float y) {
                return item == 3 ? RoundRect(x, y, lx + 7, kCcFoot - 7, 7, 8, 6)
                                 : Box(x, y, lx, kCcFoot - 16, lx + 14, kCcFoot, 2);
            },
            Mix(wood, kPlum, 0.3f), lx - 1, kCcFoot - 17, lx + 15, kCcFoot + 1, 3, 0.4f);
    // the floor of the glass box and the back inside it
    Inside(
        c,
        [](float x, float y) {
            return Box(x, y, kCcX0 + 4, kCcTop + 10, kCcX1 - 4, kCcGlassBottom, 0);
        },
        kCcX0, kCcTop, kCcX1, kCcGlassBottom,
        [&](float, float y, Color& col, float& a) {
            // The back is only half opaque, from 0.35 at the top to 0.55 at the floor of the box,
            // so whatever lies under this canvas still shows through.
            col = item == 2 ? Mix(kCream, kButter, 0.4f) : Mix(kRose, kPlum, 0.3f);
            a = 0.35f + 0.2f * Smooth(kCcTop, kCcGlassBottom, y);
        },
        0.0f);
    // These boards start 4 pixels inside the frame lines, the same span TrophyBoards gives for
    // items 2 and 3.
    for (int line : CentreShelfLines()) {
        const float ly = float(line);
        Draw(
            c, [=](float x, float y) { return Box(x, y, kCcX0 + 4, ly, kCcX1 - 4, ly + 7, 1); },
            Mix(wood, kCream, 0.15f), kCcX0 + 2, ly - 1, kCcX1 - 2, ly + 9, 3, 0.3f);
    }
    return c;
}

Canvas CentreCaseGlass(int item) {
    Canvas c = Screen();
    if (item == 1) return c;  // an open display table
    // The pane begins 8 pixels below kCcTop, and the lid, drawn later and 12 pixels deep, covers
    // its upper edge and most of the frame there.
    auto pane = [](float x, float y) {
        return Box(x, y, kCcX0, kCcTop + 8, kCcX1, kCcGlassBottom, 2);
    };
    GlassPane(c, pane, kCcX0, kCcTop, kCcX1, kCcGlassBottom, 0.1f);
    const Color frame = item == 2 ? Mix(kHoney, kCocoa, 0.35f) : kBrass;
    Draw(
        c,
        [=](float x, float y) {
            // The cut-out leaves 6 pixels of frame at the sides and the top but only 2 at the
            // bottom, where the glass meets the cabinet.
            return std::max(pane(x, y),
                            -Box(x, y, kCcX0 + 6, kCcTop + 14, kCcX1 - 6, kCcGlassBottom - 2, 1));
        },
        frame, kCcX0 - 2, kCcTop + 6, kCcX1 + 2, kCcGlassBottom + 2, 3, 0.5f);
    // the lid
    Draw(
        c, [](float x, float y) { return Box(x, y, kCcX0 - 6, kCcTop, kCcX1 + 6, kCcTop + 12, 3); },
        item == 2 ? Timber(2) : kDarkWood, kCcX0 - 8, kCcTop - 2, kCcX1 + 8, kCcTop + 14, 4, 0.35f);
    if (item == 3)
        Draw(
            c,
            [](float x, float y) {
                // A disc of radius 12 centred 2 pixels below the lid's top and cut off at that
                // top, so a flat-bottomed cap 10 pixels high is left standing on the lid.
                return std::max(Circle(x, y, 558, kCcTop + 2, 12), y - kCcTop);
            },
            kBrass, 544, kCcTop - 12, 572, kCcTop + 1, 3, 0.6f);
    return c;
}

Canvas CentreStand() {
    // Two apple crates, stacked, hold the grand trophies until a centre case is bought.
    Canvas c = Screen();
    SoftPatch(c, 558, kCcFoot - 4, 90, 8, 0.4f);
    // y0 is the crate's upper edge and has to be the smaller number, since the slat height is
    // worked out from y1 - y0.
    auto crate = [&](float x0, float x1, float y0, float y1) {
        auto box = [=](float x, float y) { return Box(x, y, x0, y0, x1, y1, 2); };
        Draw(c, box, kPaleWood, x0, y0, x1, y1, 4, 0.2f);
        Inside(c, box, x0, y0, x1, y1, [=](float, float y, Color& col, float& a) {
            // The height is split into three slats, each with a dark line over its first 2 pixels.
            // A crate 90 pixels high would have lines at 0, 30 and 60 from its top.
            const float slat = std::fmod(y - y0, (y1 - y0) / 3.0f);
            col = kPlum;
            a = slat < 2.0f ? 0.45f : 0.08f;
        });
        Fill(
            c, [=](float x, float y) { return Box(x, y, x0 + 8, y0 + 6, x0 + 14, y1 - 6, 1); },
            kWood, 0.7f, x0, y0, x0 + 16, y1);
        Fill(
            c, [=](float x, float y) { return Box(x, y, x1 - 14, y0 + 6, x1 - 8, y1 - 6, 1); },
            kWood, 0.7f, x1 - 16, y0, x1, y1);
    };
    // The lower crate's top is the lower trophy line, and the upper crate stands on it and ends at
    // the upper line. Trophies placed on those lines therefore rest on the crates just as they do
    // on the bought cases.
    crate(kLowCrateX0, kLowCrateX1, float(CentreShelfLines()[1]), kCcFoot - 4);
    crate(kHighCrateX0, kHighCrateX1, float(CentreShelfLines()[0]), float(CentreShelfLines()[1]));
    return c;
}

// Lists where trophies can stand for each state of the furniture: category, item (0 for nothing
// bought), left and right limit and the line underfoot. The numbers repeat the insets used by the
// drawing functions above and are not read from them, so both have to be changed together.
std::vector<TrophyBoard> TrophyBoards() {
    std::vector<TrophyBoard> boards;
    for (float x0 : {kLeftCaseX0, kRightCaseX0}) {
        const float x1 = x0 + (kLeftCaseX1 - kLeftCaseX0);
        for (int line : SideShelfLines()) {
            // Item 0 uses the 6 pixel inset of BareSideShelves; the three cases use the 8 pixels
            // of the boards in OneSideCase.
            boards.push_back({"sidecases", 0, int(x0) + 6, int(x1) - 6, line});  // the wall's
            for (int item = 1; item <= 3; ++item)
                boards.push_back({"sidecases", item, int(x0) + 8, int(x1) - 8, line});
        }
    }
    // the centre case's pictures are shown moved by the category's offset
    const Category& centre = *FindCategory("centercase");
    // Adds the category's offset to both ends and to the line, because CentreCase and CentreStand
    // draw at unmoved positions. Without it the trophies would miss the shelves by that offset.
    // The category must exist, as the lookup's result is used without a test.
    auto board = [&](int item, float x0, float x1, int y) {
        boards.push_back(
            {"centercase", item, int(x0) + centre.dx, int(x1) + centre.dx, y + centre.dy});
    };
    // Entry 0 is the upper line and entry 1 the lower; CentreCase and CentreStand rely on the same
    // order.
    const int high = CentreShelfLines()[0], low = CentreShelfLines()[1];
    board(0, kHighCrateX0, kHighCrateX1, high);
    board(0, kLowCrateX0, kLowCrateX1, low);
    board(1, kCcX0 + 26, kCcX1 - 26, high);  // the display table's step
    board(1, kCcX0 - 4, kCcX1 + 4, low);
    for (int item : {2, 3})
        for (int line : {high, low}) board(item, kCcX0 + 4, kCcX1 - 4, line);
    return boards;
}

Canvas Cabinet(int item) {
    Canvas c = Screen();
    const float x0 = 690, x1 = 860, top = 484, foot = 646;
    SoftPatch(c, (x0 + x1) * 0.5f, foot, 100, 8, 0.4f);
    // The cabinet has its own colours for items 1 and 2 and does not use Timber.
    const Color wood = item == 1 ? kPaleWood : item == 2 ? Mix(kTeal, kCream, 0.15f) : kDarkWood;
    auto body = [=](float x, float y) { return Box(x, y, x0, top + 10, x1, foot - 8, 2); };
    DropShadow(c, body, x0, top, x1 + 10, foot, 4, 3, 6, 0.3f);
    Draw(c, body, wood, x0, top + 10, x1, foot - 8, 6, 0.25f);
    if (item != 2) Grain(c, body, x0, top, x1, foot, 0.12f, false, 81);
    const int drawers = item == 1 ? 3 : 4;
    // The drawers share the 126 pixels between top + 18 and foot - 18: 42 each for three, 31.5
    // each for four. Every front is then made 5 shorter than its share, which leaves the gaps.
    const float dh = (foot - 18 - (top + 18)) / float(drawers);
    for (int i = 0; i < drawers; ++i) {
        const float dy0 = top + 18 + dh * float(i) + 2, dy1 = dy0 + dh - 5;
        // The top row of item 3 is split in two: fronts 72 wide from 700 to 772 and from 778 to
        // 850, the same outer edges as the full drawers below. The continue then skips the
        // full-width front and its handles.
        if (item == 3 && i == 0) {
            // two small drawers side by side on top
            for (float dx : {x0 + 10, (x0 + x1) * 0.5f + 3}) {
                Draw(
                    c,
                    [=](float x, float y) {
                        return Box(x, y, dx, dy0, dx + (x1 - x0) * 0.5f - 13, dy1, 2);
                    },
                    Mix(wood, kCream, 0.1f), dx - 1, dy0 - 1, dx + (x1 - x0) * 0.5f - 12, dy1 + 1,
                    4, 0.2f);
                const float kx = dx + (x1 - x0) * 0.25f - 6;
                Draw(
                    c, [=](float x, float y) { return Circle(x, y, kx, (dy0 + dy1) * 0.5f, 3.5f); },
                    kBrass, kx - 5, dy0, kx + 5, dy1, 3, 0.7f);
            }
            continue;
        }
        Draw(
            c, [=](float x, float y) { return Box(x, y, x0 + 10, dy0, x1 - 10, dy1, 2); },
            Mix(wood, kCream, 0.1f), x0 + 8, dy0 - 1, x1 - 8, dy1 + 1, 4, 0.2f);
        const float my = (dy0 + dy1) * 0.5f;
        if (item == 1)
            Draw(
                c,
                [=](float x, float y) {
                    return Box(x, y, (x0 + x1) * 0.5f - 14, my - 2, (x0 + x1) * 0.5f + 14, my + 2,
                               2);
                },
                kDarkWood, (x0 + x1) * 0.5f - 16, my - 4, (x0 + x1) * 0.5f + 16, my + 4, 2);
        else
            for (float kx : {x0 + 40, x1 - 40})
                Draw(
                    c, [=](float x, float y) { return RoundRect(x, y, kx, my, 8, 3, 3); }, kBrass,
                    kx - 10, my - 5, kx + 10, my + 5, 3, 0.7f);
    }
    // the top board
    Draw(
        c, [=](float x, float y) { return Box(x, y, x0 - 6, top, x1 + 6, top + 12, 3); },
        Mix(wood, item == 2 ? kCream : kCocoa, 0.2f), x0 - 8, top - 2, x1 + 8, top + 14, 5, 0.35f);
    // what stands on it
    if (item == 2) {
        const float jx[3] = {716, 750, 786};
        const Color lid[3] = {kCoral, kHoney, kRose};
        for (int i = 0; i < 3; ++i) {
            // Heights go 22, 30, 22, so the middle jar stands taller. All of them end at the top
            // board's line.
            const float h = 22 + float(i % 2) * 8;
            Draw(
                c,
                [=](float x, float y) {
                    return Box(x, y, jx[i] - 12, top - h, jx[i] + 12, top, 5);
                },
                Mix(kGlass, kCream, 0.3f), jx[i] - 14, top - h - 2, jx[i] + 14, top + 1, 4, 0.5f);
            Draw(
                c,
                [=](float x, float y) {
                    // The lid reaches 2 pixels down over the jar and is 1 pixel wider on each
                    // side, so it must be painted after it.
                    return Box(x, y, jx[i] - 13, top - h - 5, jx[i] + 13, top - h + 2, 2);
                },
                lid[i], jx[i] - 15, top - h - 7, jx[i] + 15, top - h + 4, 3, 0.4f);
        }
    } else if (item == 3) {
        // a globe in its brass ring on a turned stand
        const float gx = 782, gy = top - 44;
        // The oval foot would dip 3 pixels below the cabinet's top, so it is cut off flat there.
        Draw(
            c,
            [=](float x, float y) { return std::max(Ellipse(x, y, gx, top - 4, 22, 7), y - top); },
            kDarkWood, gx - 24, top - 12, gx + 24, top + 1, 3, 0.4f);
        // The rod starts above the globe's lower edge, and the globe, drawn next, hides that end.
        Draw(
            c, [=](float x, float y) { return Box(x, y, gx - 3, gy + 20, gx + 3, top - 6, 1); },
            kBrass, gx - 5, gy + 18, gx + 5, top - 4, 2, 0.6f);
        auto globe = [=](float x, float y) { return Circle(x, y, gx, gy, 26); };
        Draw(c, globe, Mix(kTeal, kCream, 0.1f), gx - 27, gy - 27, gx + 27, gy + 27, 10, 0.5f);
        Inside(
            c, globe, gx - 27, gy - 27, gx + 27, gy + 27,
            [=](float x, float y, Color& col, float& a) {
                col = Mix(kButter, kLeaf, 0.3f);
                // The noise is read relative to the globe's centre, so the land keeps its shape if
                // the globe is moved. Values below 0.55 stay sea and those above 0.6 are land,
                // with a soft coast between.
                const float land = Noise((x - gx) * 0.09f + 3.0f, (y - gy) * 0.09f, 97);
                a = Smooth(0.55f, 0.6f, land) * 0.9f;
            },
            2.0f);
        Draw(
            c,
            [=](float x, float y) {
                return std::fabs(Circle(x, y, gx, gy, 31)) - 2.0f +
                       std::max(0.0f, gx - 6 - x) * 0.0f;
            },
            kBrass, gx - 34, gy - 34, gx + 34, gy + 34, 2, 0.6f);
    } else if (item == 1) {
        // a basket of rope
        Draw(
            c, [=](float x, float y) { return RoundRect(x, y, 730, top - 12, 26, 12, 8); },
            kPaleWood, 702, top - 26, 758, top + 1, 4, 0.3f);
        // The rim is an oval outline 5 pixels thick at the height of the basket's upper edge,
        // painted over it to look like an opening seen from slightly above.
        Draw(
            c,
            [=](float x, float y) { return std::fabs(Ellipse(x, y, 730, top - 24, 20, 6)) - 2.5f; },
            kButter, 708, top - 33, 752, top - 15, 3, 0.4f);
    }
    return c;
}

Canvas WallCabinet(int item) {
    Canvas c = Screen();
    const float x0 = 166, x1 = 294, top = 118, bottom = 286;
    const Color wood = item == 1 ? kWood : item == 2 ? Mix(kTeal, kPlum, 0.1f) : kDarkWood;
    // jars and bottles on a shelf line
    auto wares = [&](float ly, float from, int seed) {
        for (int i = 0; i < 4; ++i) {
            // The pieces are 29 pixels apart. Starting from x0 + 22 = 188 the last is centred on
            // 275, and its lid ends at 285, just inside the glass cabinet's opening at 286.
            const float wx = from + float(i) * 29, h = 18 + 12 * Hash2(i, seed, 91);
            const Color glass = (i + seed) % 3 == 0   ? kGlass
                                : (i + seed) % 3 == 1 ? Mix(kCoral, kCream, 0.2f)
                                                      : Mix(kHoney, kCream, 0.2f);
            // Jars and bottles alternate. With seed 3 the row begins with a bottle, with seed 4
            // with a jar, so the two rows of the glass cabinet are staggered.
            if ((i + seed) % 2 == 0) {
                Draw(
                    c, [=](float x, float y) { return Box(x, y, wx - 9, ly - h, wx + 9, ly, 4); },
                    glass, wx - 11, ly - h - 2, wx + 11, ly + 1, 4, 0.5f);
                Draw(
                    c,
                    [=](float x, float y) {
                        return Box(x, y, wx - 10, ly - h - 4, wx + 10, ly - h + 2, 2);
                    },
                    kCocoa, wx - 12, ly - h - 6, wx + 12, ly - h + 4, 2, 0.3f);
            } else {
                Draw(
                    c,
                    [=](float x, float y) {
                        // The minimum joins body and neck into one shape, shaded as a single
                        // piece. For h = 20 the body is 16 high and the neck runs from 12 to 26
                        // above the shelf, so they overlap by 4.
                        return std::min(
                            RoundRect(x, y, wx, ly - h * 0.4f, 7, h * 0.4f, 5),
                            Box(x, y, wx - 2.5f, ly - h - 6, wx + 2.5f, ly - h * 0.6f, 1));
                    },
                    glass, wx - 9, ly - h - 8, wx + 9, ly + 1, 4, 0.5f);
            }
        }
    };
    if (item == 1) {
        // two boards on brackets
        for (float ly : {182.0f, 262.0f}) {
            // The wares go first, so that the board's front is painted over their lower edges.
            wares(ly, x0 + 20, int(ly));
            WallShelf(c, x0, x1, ly, wood, uint32_t(ly));
        }
        return c;
    }
    auto body = [=](float x, float y) { return Box(x, y, x0, top + 12, x1, bottom, 3); };
    DropShadow(c, body, x0, top, x1 + 10, bottom + 10, 5, 6, 6, 0.35f);
    Draw(c, body, wood, x0, top + 12, x1, bottom, 6, 0.25f);
    Draw(
        c, [=](float x, float y) { return Box(x, y, x0 - 6, top, x1 + 6, top + 16, 3); },
        Mix(wood, kCocoa, 0.25f), x0 - 8, top - 2, x1 + 8, top + 18, 5, 0.35f);
    if (item == 2) {
        // two glass doors with jars behind them
        Inside(
            c, [=](float x, float y) { return Box(x, y, x0 + 8, top + 20, x1 - 8, bottom - 8, 2); },
            x0, top, x1, bottom,
            [](float, float, Color& col, float& a) {
                col = Mix(kCream, kButter, 0.3f);
                a = 1.0f;
            },
            0.0f);
        // Both rows are painted after the opaque back, which would wipe them out, and before the
        // shelf and the glass doors.
        wares(204, x0 + 22, 3);
        wares(272, x0 + 22, 4);
        Draw(
            c, [=](float x, float y) { return Box(x, y, x0 + 8, 206, x1 - 8, 212, 1); }, wood,
            x0 + 6, 204, x1 - 6, 214, 2);
        for (float side : {0.0f, 1.0f}) {
            // The doors touch at the middle, so their two 6 pixel frames together make the 12
            // pixel post on which the knobs sit.
            const float dx0 = side == 0 ? x0 + 8 : (x0 + x1) * 0.5f,
                        dx1 = side == 0 ? (x0 + x1) * 0.5f : x1 - 8;
            auto pane = [=](float x, float y) {
                return Box(x, y, dx0, top + 20, dx1, bottom - 8, 2);
            };
            GlassPane(c, pane, dx0, top + 20, dx1, bottom - 8, 0.12f);
            Draw(
                c,
                [=](float x, float y) {
                    return std::max(pane(x, y),
                                    -Box(x, y, dx0 + 6, top + 26, dx1 - 6, bottom - 14, 1));
                },
                Mix(kTeal, kCream, 0.2f), dx0 - 1, top + 19, dx1 + 1, bottom - 7, 3, 0.35f);
        }
        for (float kx : {(x0 + x1) * 0.5f - 6, (x0 + x1) * 0.5f + 6})
            Draw(
                c, [=](float x, float y) { return Circle(x, y, kx, 210, 3); }, kBrass, kx - 4, 206,
                kx + 4, 214, 2, 0.7f);
        return c;
    }
    // a spice cabinet of little drawers
    const float gx0 = x0 + 9, gy0 = top + 22, cw = (x1 - x0 - 18) / 3.0f,
                ch = (bottom - 8 - gy0) / 4.0f;
    // Twelve drawers in a grid of cells about 36.7 wide and 34.5 high. Each front is 2 pixels
    // smaller than its cell all round, which leaves 4 pixels between neighbours.
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 3; ++k) {
            const float dx = gx0 + cw * float(k), dy = gy0 + ch * float(r);
            Draw(
                c,
                [=](float x, float y) {
                    return Box(x, y, dx + 2, dy + 2, dx + cw - 2, dy + ch - 2, 2);
                },
                Mix(wood, kCocoa, 0.3f), dx + 1, dy + 1, dx + cw - 1, dy + ch - 1, 4, 0.2f);
            Fill(
                c,
                [=](float x, float y) {
                    return Box(x, y, dx + cw * 0.5f - 8, dy + 7, dx + cw * 0.5f + 8, dy + 13, 1);
                },
                kCream, 0.85f, dx + cw * 0.5f - 10, dy + 5, dx + cw * 0.5f + 10, dy + 15);
            Draw(
                c,
                [=](float x, float y) {
                    // The knob is placed at 62% of the cell's height, about 21 pixels down, to
                    // stay clear of the label, which ends at 13.
                    return Circle(x, y, dx + cw * 0.5f, dy + ch * 0.62f, 3.2f);
                },
                kBrass, dx + cw * 0.5f - 5, dy + ch * 0.62f - 5, dx + cw * 0.5f + 5,
                dy + ch * 0.62f + 5, 3, 0.7f);
        }
    // a carved crest on the crown
    Draw(
        c,
        [=](float x, float y) {
            // An oval centred on the crown's top line with its lower half cut away, so it rises 14
            // pixels above the cabinet.
            return std::max(Ellipse(x, y, (x0 + x1) * 0.5f, top, 30, 14), y - top);
        },
        kBrass, (x0 + x1) * 0.5f - 32, top - 16, (x0 + x1) * 0.5f + 32, top + 1, 4, 0.5f);
    return c;
}

namespace {

// The rug's place on the floor: u across (-1 .. 1), v from its far edge (0) to its near edge (1).
struct RugUv {
    float u, v, scale;  // scale: pixels per unit of u at this row
};
// Gives the rug its perspective: half the width grows from 214 pixels at y 604 to 308 at y 754. At
// y = 679, v is 0.5 and half the width 261, so x = 792 is u = 1. Nothing is clamped: points off
// the rug get values beyond the range, which the distances in Rug depend on.
RugUv RugAt(float x, float y) {
    const float v = (y - 604) / 150.0f;
    const float half = 214 + 94 * v;
    return {(x - 531) / half, v, half};
}

}  // namespace

Canvas Rug(int item) {
    Canvas c = Screen();
    // The pattern is worked out in rug units so that it narrows with distance, while d is kept in
    // pixels so that the edge is equally sharp everywhere. The colour is set for the whole
    // rectangle; coverage alone decides what is seen.
    c.PaintRect(226, 578, 836, 762, [&](float x, float y, Color& col, float& a) {
        const RugUv r = RugAt(x, y);
        float d = 0;
        if (item == 1) {
            // a braided oval
            const float e = std::hypot(r.u / 0.78f, (r.v - 0.5f) / 0.5f);
            // e is 1 on the rim, and the factor turns the excess into rough pixels: with a scale
            // of 261, e = 1.02 is about 2.7 pixels outside.
            d = (e - 1.0f) * r.scale * 0.5f;
            // Nine rings from the centre to the rim, going through four colours in turn: e = 0.5
            // gives ring 4, which is the first colour again.
            const int ring = int(e * 9.0f);
            const Color rings[4] = {kHoney, Mix(kCoral, kCream, 0.2f), kCream,
                                    Mix(kTeal, kCream, 0.25f)};
            col = rings[ring % 4];
            // The factor on the angle must stay a whole number. The angle jumps by a full turn at
            // the left of the oval, and only then does the braid meet itself there without a seam.
            // The e term makes the strands slant.
            const float braid = std::sin(std::atan2(r.v - 0.5f, r.u) * 60.0f + e * 40.0f);
            col = Mix(col, kPlum, 0.12f + 0.1f * braid);
        } else {
            const float w = item == 2 ? 0.72f : 0.94f;
            const float du = std::fabs(r.u) - w, dv = std::fabs(r.v - 0.5f) - 0.46f;
            // Each part is brought to pixels by its own scale, since v covers 150 rows and u the
            // width of the current row. The larger of the two is the distance to the rug's edge.
            d = std::max(du * r.scale, dv * 150.0f);
            // Above zero within 0.1 of the long sides or 0.09 of the ends. On item 3, u = 0.9
            // gives 0.9 - 0.94 + 0.1 = 0.06, so that point is in the border.
            const float border = std::max(du + 0.1f, dv + 0.09f);
            if (item == 2) {
                col = Mix(kRose, kCoral, 0.2f);
                if (border > 0) col = kCream;
                if (border > -0.05f && border < -0.02f) col = kHoney;
                const float diamond = std::fabs(r.u * 2.2f) + std::fabs((r.v - 0.5f) * 3.2f);
                // Draws nested diamonds around the centre, with lines where the sum is 0.25, 0.75,
                // 1.25 and so on. The border test keeps them off the edge and its honey line.
                if (std::fabs(std::fmod(diamond + 8.0f, 0.5f) - 0.25f) < 0.03f && border < -0.05f)
                    col = Mix(col, kCream, 0.5f);
            } else {
                // From here later tests overrule earlier ones: field, border, line in the border,
                // medallion, its centre and the ring just outside it.
                col = Mix(kTeal, kPlum, 0.15f);
                if (border > 0) col = Mix(kRose, kPlum, 0.2f);
                if (border > 0.03f && border < 0.055f) col = kHoney;
                const float medal = std::hypot(r.u * 1.5f, (r.v - 0.5f) * 2.4f);
                if (medal < 0.55f)
                    col = Mix(kRose, kCream, 0.15f + 0.25f * std::cos(medal * 25.0f));
                if (medal < 0.16f) col = kHoney;
                if (std::fabs(medal - 0.6f) < 0.025f) col = kButter;
            }
            // fringe at the far and near ends
            if (dv > 0 && dv < 0.035f && du < 0 && std::fmod(x, 6.0f) < 2.5f) {
                col = kCream;
                // The strands lie up to about 5 pixels beyond the rug's ends, where d is above
                // zero and they would not show. Setting it to -1 makes them count as inside.
                d = -1;
            }
        }
        a = Cover(d);
        // Darkens the far edge by a quarter and fades to nothing at the near one, which adds to
        // the depth. It comes after the pattern so that the fringe and every colour take it alike.
        col = Mix(col, kPlum, 0.25f * (1.0f - r.v));
        col = Mix(col, kCream, 0.06f * Noise(x * 0.4f, y * 0.4f, 95));
    });
    return c;
}

Canvas Mat() {
    Canvas c = Screen();
    c.PaintRect(340, 550, 494, 596, [](float x, float y, Color& col, float& a) {
        // The same kind of perspective as in RugAt with the mat's own numbers: 34 rows, half the
        // width growing from 56 to 68 pixels around x 417. At y = 573 the mat runs from 355 to
        // 479.
        const float v = (y - 556) / 34.0f;
        const float half = 56 + 12 * v;
        const float u = (x - 417) / half;
        // Both terms are scaled back to pixels before they are compared, so the four edges come
        // out equally soft.
        const float d =
            std::max((std::fabs(u) - 1.0f) * half, (std::fabs(v - 0.5f) - 0.5f) * 34.0f);
        a = Cover(d);
        col = Mix(kHoney, kCocoa, 0.35f);
        if (std::fabs(u) > 0.84f || std::fabs(v - 0.5f) > 0.36f) col = Mix(kCocoa, kPlum, 0.2f);
        col = Mix(col, kPlum, 0.2f * (0.5f + 0.5f * std::sin(x * 1.3f + y * 0.6f)));
        // Taking the absolute value of u draws the bar on both sides of the middle. It comes last,
        // so the bars stay plain coral without the diagonal weave added above.
        if (std::fabs(std::fabs(u) - 0.55f) < 0.05f && std::fabs(v - 0.5f) < 0.3f) col = kCoral;
    });
    return c;
}

}  // namespace shopart
