// The demo chapter's rooms: backdrops painted with furniture, soft shadows and a vignette, and
// the puzzle objects that stand in them.
#include "chapter_art.h"
#include "tones.h"

#include <cmath>

#include "shape_paint.h"
#include "story_art.h"

namespace demoart {

namespace {

using P = std::vector<Part>;

// Darkens the picture towards its edges and corners.
void Vignette(Canvas& c, float strength) {
    // Distance from the centre of a 1024 by 768 picture is kept squared, so no root is needed. The
    // middle stays untouched up to 0.35 and the full `strength` is reached at 1.3. A corner gives
    // 0.73 + 0.64 = 1.37 and takes all of it; the middle of the left edge gives 0.73 and takes a
    // part. Centre and scales are fixed numbers, so a canvas of another size would be shaded off
    // centre.
    c.Paint([&](float x, float y, Color& col, float& a) {
        const float dx = (x - 512.0f) / 600.0f, dy = (y - 384.0f) / 480.0f;
        col = kPlum;
        a = strength * Smooth(0.35f, 1.3f, dx * dx + dy * dy);
    });
}

// A soft dark patch (contact shadow) of an ellipse.
void SoftPatch(Canvas& c, float cx, float cy, float rx, float ry, float alpha) {
    // The alpha has faded to nothing at the ellipse itself, so the 20 pixel margin leaves no
    // visible edge. The ramp's ends are given in falling order: full `alpha` out to a fifth of the
    // radius, then thinning towards the rim. Both radii are divisors and must not be zero.
    c.PaintRect(int(cx - rx - 20), int(cy - ry - 20), int(cx + rx + 20), int(cy + ry + 20),
                [&](float x, float y, Color& col, float& a) {
                    col = kPlum;
                    a = alpha * Smooth(1.0f, 0.2f, std::hypot((x - cx) / rx, (y - cy) / ry));
                });
}

// A part's shape function gives a value below zero inside the shape and above zero outside. The
// four ints bound the pixels to paint, so a caller has to pass a rectangle that holds the shape,
// or its rim is cut.
void Draw(Canvas& c, const Part& p, int x0, int y0, int x1, int y1) {
    PaintPart(c, p, x0, y0, x1, y1);
}

// Plank floor from `top` down: seams that run towards a vanishing point, darker far away.
void PlankFloor(Canvas& c, float top, const Color& wood) {
    c.PaintRect(0, int(top), 1024, 768, [&](float x, float y, Color& col, float& a) {
        a = 1.0f;
        // Runs from 0 at `top` to 1 at the lower edge of the picture, so `top` has to stay below
        // 768.
        const float depth = (y - top) / (768.0f - top);
        // Perspective by division: a plank of 70 units is 70 * 0.55 = 38.5 pixels wide at the far
        // edge and 70 * 1.55 = 108.5 at the near one. The 0.55 also keeps the divisor off zero.
        const float u = (x - 512.0f) / (0.55f + depth) + 512.0f;
        // `u` goes below zero on the left (about -419 in the far corner). A plain cast rounds
        // towards zero and would join the planks on both sides of zero into one; floor keeps them
        // apart.
        const int plank = int(std::floor(u / 70.0f));
        col = Mix(wood, kCocoa, 0.18f * float((plank * 7) % 3));
        // fmod keeps the sign of its argument, so `u` is first lifted above zero. 7000 is 100
        // whole planks, which leaves the seams on the same borders that `plank` uses.
        const float seam = std::fmod(u + 7000.0f, 70.0f);
        if (seam < 2.0f) col = Mix(col, kPlum, 0.55f);
        col = Mix(col, kPlum, 0.35f * (1.0f - depth));
        col = Mix(col, kButter, 0.08f * std::sin(u * 0.05f + y * 0.02f));
    });
}

// A wall with vertical wallpaper stripes between `top` and `bottom`, lit from the top.
void Wallpaper(Canvas& c, float bottom, const Color& a0, const Color& a1, const Color& stripe) {
    // Paints opaquely from the top of the canvas down to `bottom`, so it has to come before
    // whatever hangs on the wall. `bottom` is a divisor and must be above zero.
    c.PaintRect(0, 0, 1024, int(bottom), [&](float x, float y, Color& col, float& a) {
        a = 1.0f;
        col = Mix(a0, a1, y / bottom);
        if (std::fmod(x, 48.0f) < 14.0f) col = Mix(col, stripe, 0.18f);
        // Small dots between the stripes. The stripes take x = 0 to 14 of every 48 pixels, and the
        // shift by 24 puts the dots at x = 24, 72 and so on, in the plain gap.
        if (std::fmod(x + 24.0f, 48.0f) < 2.0f && std::fmod(y, 40.0f) < 3.0f)
            col = Mix(col, stripe, 0.5f);
    });
}

// A shelf board with two brackets, shading the wall below it.
void Shelf(Canvas& c, float x0, float x1, float y) {
    // The shadow goes first so that the board and brackets cover its upper part. It fades in over
    // 10 pixels at the left end and runs 10 pixels past the right end, as if the light came from
    // the upper left.
    c.PaintRect(int(x0), int(y), int(x1) + 10, int(y) + 40,
                [&](float x, float yy, Color& col, float& a) {
                    col = kPlum;
                    a = 0.3f * Smooth(40.0f, 8.0f, yy - y) * Smooth(x0, x0 + 10.0f, x);
                });
    Draw(c, {[=](float x, float yy) { return Box(x, yy, x0, y, x1, y + 12, 2); }, kWood, 5},
         int(x0) - 2, int(y) - 2, int(x1) + 2, int(y) + 15);
    // The brackets start at y + 12, flush with the board's lower edge. For a shelf from 80 to 420
    // they stand at 110 and 380, each 8 pixels wide.
    for (float bx : {x0 + 30.0f, x1 - 40.0f})
        Draw(c,
             {[=](float x, float yy) { return Box(x, yy, bx, y + 12, bx + 8, y + 34, 1); }, kCocoa,
              3},
             int(bx) - 2, int(y) + 10, int(bx) + 12, int(y) + 36);
}

// Layers are painted from back to front, and each one covers the last, so the order of the calls
// matters: wall, wainscot, floor, corner shade, window, shelves, shadows, vignette.
Canvas Kitchen() {
    Canvas c(1024, 768);
    Wallpaper(c, 560.0f, kCream, kButter, kApricot);
    // wainscot and chair rail
    c.PaintRect(0, 430, 1024, 560, [](float x, float y, Color& col, float& a) {
        a = 1.0f;
        // The divisor is larger than the panel's 130 pixels, so the blend stops at 130 / 160,
        // about 0.81, and does not reach pure coral at the floor.
        col = Mix(kApricot, kCoral, (y - 430.0f) / 160.0f);
        if (std::fmod(x, 128.0f) < 3.0f) col = Mix(col, kCocoa, 0.5f);
    });
    // Covers the hard line at 430 where the wainscot begins. The box runs 10 pixels past both
    // sides of the canvas so that its shaded ends fall outside the picture.
    Draw(c, {[](float x, float y) { return Box(x, y, -10, 424, 1034, 438, 2); }, kCocoa, 4}, 0, 420,
         1024, 440);
    // Starts at the same 560 where the wallpaper and wainscot end. A change to one of the three
    // needs the others to follow, or a gap or overlap shows.
    PlankFloor(c, 560.0f, kWood);
    // skirting where wall meets floor, and the shade in that corner
    c.PaintRect(0, 540, 1024, 600, [](float, float y, Color& col, float& a) {
        col = kPlum;
        // Darkest around y = 552 to 556. Below that it thins out to nothing at 600 on the floor,
        // and above it the second ramp weakens it up the wall.
        a = 0.35f * Smooth(600.0f, 556.0f, y) * (y > 552 ? 1.0f : Smooth(530.0f, 552.0f, y));
    });
    // a beam under the ceiling
    Draw(c, {[](float x, float y) { return Box(x, y, -10, -10, 1034, 34, 2); }, kCocoa, 8}, 0, 0,
         1024, 40);
    // the window: frame, sky, sea and the lighthouse; light falls on the floor below it
    const float wx0 = 600, wy0 = 110, wx1 = 900, wy1 = 380;
    c.PaintRect(int(wx0) - 16, int(wy0) - 16, int(wx1) + 16, int(wy1) + 30,
                [&](float x, float y, Color& col, float& a) {
                    // RoundRect takes a centre and half sizes. Adding 14 to the half sizes puts
                    // the frame 14 pixels outside the glass, from x = 586 to 914.
                    const float frame = RoundRect(x, y, (wx0 + wx1) / 2, (wy0 + wy1) / 2,
                                                  (wx1 - wx0) / 2 + 14, (wy1 - wy0) / 2 + 14, 8);
                    // Returning without setting `a` leaves the pixel as it was. The other painters
                    // here that return early count on the same thing.
                    if (frame > 0) return;
                    a = Cover(frame);
                    // The frame is lightest at its outer edge and plain cocoa 14 pixels further
                    // in, which is where the glass begins.
                    col = Mix(kCocoa, kCream, 0.25f * Smooth(-14, 0, frame));
                    const bool glass = x > wx0 && x < wx1 && y > wy0 && y < wy1;
                    const bool bar =
                        std::fabs(x - (wx0 + wx1) / 2) < 5 || std::fabs(y - (wy0 + wy1) / 2) < 5;
                    // Tested before the bars, because the bar condition is also true on the frame
                    // above, below and beside the glass.
                    if (!glass) return;
                    if (bar) {
                        col = Mix(kCocoa, kPlum, 0.2f);
                        return;
                    }
                    // The horizon lies at 290. The divisors are the heights on either side of it,
                    // 290 - 110 = 180 for the sky and 380 - 290 = 90 for the sea, so they have to
                    // change with `wy0` or `wy1`.
                    if (y < 290)
                        col = Mix(kButter, kApricot, (y - wy0) / 180.0f);
                    else
                        col = Mix(kTeal, kSea, (y - 290.0f) / 90.0f);
                    // Wave lines come every 9 / 1.7, about 5.3 pixels, and the sine bends them up
                    // and down by less than 2 pixels.
                    if (y > 290 && std::fmod(y * 1.7f + std::sin(x * 0.08f) * 3.0f, 9.0f) < 1.2f)
                        col = Mix(col, kCream, 0.4f);
                    const float tx = 690, base = 300;
                    // The tower widens downwards: half its width is 14 at y = 170 and 14 + 130 *
                    // 0.04 = 19.2 at its foot. Its foot at 300 lies below the horizon, so it
                    // stands in the water.
                    if (y < base && y > 170 && std::fabs(x - tx) < 14 + (y - 170) * 0.04f)
                        col = Mix((int(y) / 22) % 2 ? kWhite : kRose, kPlum,
                                  0.25f * Smooth(tx - 14, tx + 14, x));
                    // The lamp reaches from y = 154 to 172 and so overlaps the tower's top at 170
                    // without a gap. The dark rock in the next test comes later still and hides
                    // the tower's foot.
                    if (Circle(x, y, tx, 163, 9) < 0) col = kHoney;
                    if (y > 296 && y < 312 && std::fabs(x - tx) < 40) col = kPlum;
                    // a glint on the glass
                    if (std::fabs((x - wx0) - (y - wy0) * 0.8f - 60.0f) < 10.0f)
                        col = Mix(col, kWhite, 0.25f);
                });
    // the sill
    Draw(c, {[](float x, float y) { return Box(x, y, 580, 392, 920, 404, 3); }, kWood, 5}, 570, 388,
         930, 408);
    c.PaintRect(560, 560, 1000, 700, [](float x, float y, Color& col, float& a) {
        col = kButter;
        // Slants the light patch: for every pixel down it moves half a pixel to the right. At y =
        // 560 it spans 600 to 920, close to the window's own width, and at y = 700 it spans 670 to
        // 990, still inside the rectangle.
        const float u = x - (y - 560.0f) * 0.5f;
        a = 0.18f * Smooth(560.0f, 600.0f, y) * Smooth(600.0f, 640.0f, u) *
            Smooth(920.0f, 860.0f, u);
    });
    Shelf(c, 80, 420, 110);
    Shelf(c, 80, 420, 200);
    // hooks on the wall for the hat and the fish
    for (float hx : {495.0f, 545.0f})
        Draw(c, {[=](float x, float y) { return Circle(x, y, hx, 238, 4); }, kIron, 2}, int(hx) - 6,
             232, int(hx) + 6, 244);
    // contact shadows of the furniture that stands in front
    SoftPatch(c, 200, 552, 130, 16, 0.45f);  // cupboard
    // The shade cast on the wall to the right of the cupboard: steady from 300 to 310, gone at
    // 340.
    c.PaintRect(300, 250, 350, 552, [](float x, float, Color& col, float& a) {
        col = kPlum;
        a = 0.28f * Smooth(340.0f, 310.0f, x);
    });
    // The table and the chest are not painted in this function. Their shadows are fixed in the
    // backdrop, so a piece that is placed elsewhere needs its patch moved as well.
    SoftPatch(c, 620, 632, 200, 18, 0.4f);  // table
    SoftPatch(c, 920, 676, 96, 14, 0.45f);  // chest
    // Comes last so that it darkens the furniture shadows and the window along with the walls.
    Vignette(c, 0.45f);
    return c;
}

// A bookcase full of books (painted into the study's wall).
void Bookcase(Canvas& c, float x0, float y0, float x1, float y1) {
    // Centred on the foot of the case and painted first, so the case hides the upper half and the
    // lower half lies on the floor.
    SoftPatch(c, (x0 + x1) / 2, y1, (x1 - x0) / 2 + 10, 12, 0.4f);
    Draw(c, {[=](float x, float y) { return Box(x, y, x0, y0, x1, y1, 4); }, kCocoa, 8}, int(x0),
         int(y0), int(x1), int(y1));
    // A dark inset 12 pixels inside the outer box. What is left of the outer box shows as the
    // frame, and the books are later painted over the dark back.
    Draw(c,
         {[=](float x, float y) { return Box(x, y, x0 + 12, y0 + 12, x1 - 12, y1 - 12, 2); },
          Mix(kPlum, kCocoa, 0.4f), 10},
         int(x0), int(y0), int(x1), int(y1));
    // The 24 is the frame's 12 pixels at top and bottom. For the study's case, 80 to 520, a row is
    // (440 - 24) / 4 = 104 pixels high.
    const float rows = 4, h = (y1 - y0 - 24) / rows;
    for (int r = 0; r < int(rows); ++r) {
        // The lower end of row `r`. In the study the first is 80 + 12 + 104 = 196 and the last is
        // 508, on the inner edge of the frame.
        const float base = y0 + 12 + h * float(r + 1);
        Draw(c,
             {[=](float x, float y) { return Box(x, y, x0 + 10, base - 6, x1 - 10, base + 2, 1); },
              kWood, 3},
             int(x0), int(base) - 8, int(x1), int(base) + 4);
        float bx = x0 + 16;
        // Each row starts at another point of the pattern, so the colours, widths and heights do
        // not line up above one another. The first books take colours 0, 5, 4 and 3. The pattern
        // is arithmetic, not random, and comes out the same on each run.
        int k = r * 5;
        // A book is at most 10 + 8 = 18 pixels wide. One that starts more than 30 pixels before
        // `x1` therefore ends more than 12 before it and stays clear of the frame.
        while (bx < x1 - 30) {
            const float w = 10.0f + float((k * 7) % 9);
            // Books stand on the board's upper edge, base - 6, and are h - 22 high less 0 to 10
            // pixels. With h = 104 that is 72 to 82, which leaves air below the board above.
            const float top = base - 6 - (h - 22) + float((k * 5) % 11);
            static const Color kSpines[] = {kRose, kTeal, kHoney, kCoral, kCream, kApricot};
            const Color spine = kSpines[k % 6];
            const float left = bx;
            Draw(c,
                 {[=](float x, float y) { return Box(x, y, left, top, left + w, base - 6, 1.5f); },
                  spine, 3},
                 int(left) - 1, int(top) - 1, int(left + w) + 2, int(base) - 5);
            // The 2 extra pixels let the dark back show between the spines.
            bx += w + 2;
            ++k;
        }
    }
}

// Unlike the kitchen, this room has its furniture painted into the backdrop. The rug has to come
// before the desk and the chair, which stand on it, and each shadow before the piece that casts
// it.
Canvas Study() {
    Canvas c(1024, 768);
    Wallpaper(c, 540.0f, Mix(kTeal, kCream, 0.45f), Mix(kTeal, kPlum, 0.25f), kCream);
    c.PaintRect(0, 420, 1024, 540, [](float x, float y, Color& col, float& a) {
        a = 1.0f;
        col = Mix(kCocoa, kPlum, (y - 420.0f) / 240.0f);
        if (std::fmod(x, 96.0f) < 3.0f) col = Mix(col, kPlum, 0.5f);
    });
    Draw(c, {[](float x, float y) { return Box(x, y, -10, 414, 1034, 426, 2); }, kWood, 4}, 0, 410,
         1024, 430);
    PlankFloor(c, 540.0f, Mix(kWood, kCocoa, 0.3f));
    // a rug
    c.PaintRect(150, 560, 900, 720, [](float x, float y, Color& col, float& a) {
        const float d = Ellipse(x, y, 520, 640, 340, 60);
        a = Cover(d);
        col = Mix(kRose, kPlum, 0.2f);
        // A honey band from 8 to 14 units inside the rug's edge.
        if (d > -14 && d < -8) col = kHoney;
        // Stripes 6 pixels wide, one every 40. They start 20 units inside the edge, which keeps
        // them clear of the honey band.
        if (std::fabs(std::fmod(x + 2000.0f, 40.0f) - 20.0f) < 3 && d < -20)
            col = Mix(col, kCoral, 0.5f);
    });
    Draw(c, {[](float x, float y) { return Box(x, y, -10, -10, 1034, 26, 2); }, kCocoa, 6}, 0, 0,
         1024, 30);
    Bookcase(c, 186, 80, 414, 520);
    // a picture of a ship
    Draw(c, {[](float x, float y) { return Box(x, y, 444, 120, 604, 250, 4); }, kHoney, 6, 0.4f},
         440, 116, 610, 256);
    // Exactly 12 pixels inside the box painted before it on every side, so that box remains as the
    // picture's frame.
    c.PaintRect(456, 132, 592, 238, [](float x, float y, Color& col, float& a) {
        a = 1.0f;
        col = y < 200 ? Mix(kButter, kApricot, (y - 132) / 68.0f)
                      : Mix(kTeal, kSea, (y - 200) / 38.0f);
        // max of shape values keeps what lies inside both: here a band from y = 190 to 204 and a
        // wedge that narrows downwards. Half the hull's width falls from 44.8 at the top to 33.6
        // at the bottom.
        const float hull =
            std::max(std::fabs(x - 520) - 40 + (y - 196) * 0.8f, std::max(190 - y, y - 204));
        if (hull < 0) col = kCocoa;
        if (std::fabs(x - 520) < 2 && y > 148 && y < 192) col = kPlum;
        // The sail's straight side is at the mast, and it widens by 0.8 per pixel down, from
        // nothing at y = 150 to about 30 at 188.
        if (x > 522 && x < 522 + (y - 150) * 0.8f && y > 150 && y < 188) col = kCream;
    });
    // the desk: a top and two legs, the drawers in between
    SoftPatch(c, 580, 680, 230, 14, 0.45f);
    // The legs and the drawers begin at y = 636 and the desk top reaches down to 640. Painting the
    // top last hides where they join.
    Draw(c,
         {[](float x, float y) {
              return Union(Box(x, y, 392, 636, 420, 700, 2), Box(x, y, 740, 636, 768, 700, 2));
          },
          kCocoa, 4},
         380, 630, 780, 700);
    Draw(c,
         {[](float x, float y) { return Box(x, y, 600, 636, 740, 676, 3); },
          Mix(kWood, kCocoa, 0.4f), 5},
         596, 632, 744, 680);
    Draw(c, {[](float x, float y) { return Box(x, y, 376, 620, 784, 640, 4); }, kWood, 6, 0.25f},
         370, 614, 790, 644);
    // an armchair
    SoftPatch(c, 278, 672, 96, 12, 0.45f);
    // Back, seat and arms are painted in that order, each lapping over the one before, so the arms
    // end up in front.
    Draw(c, {[](float x, float y) { return Box(x, y, 206, 470, 350, 600, 22); }, kTeal, 12, 0.2f},
         200, 464, 356, 606);
    Draw(c,
         {[](float x, float y) { return Box(x, y, 196, 580, 360, 672, 16); },
          Mix(kTeal, kPlum, 0.2f), 12, 0.2f},
         190, 574, 366, 678);
    Draw(c,
         {[](float x, float y) {
              return Union(Box(x, y, 186, 560, 222, 668, 12), Box(x, y, 334, 560, 370, 668, 12));
          },
          Mix(kTeal, kPlum, 0.35f), 8},
         180, 554, 376, 674);
    // a standing lamp by the window
    Draw(c,
         {[](float x, float y) {
              return Union(Segment(x, y, 920, 200, 920, 650, 3), Ellipse(x, y, 920, 652, 26, 6));
          },
          kIron, 3},
         880, 190, 960, 664);
    Draw(c,
         {[](float x, float y) {
              // The lampshade: a slab from y = 150 to 206 cut by sloping sides. Half its width
              // grows from 26 to 26 + 56 * 0.35 = 45.6, which fits the 870 to 970 painted.
              return std::max(std::fabs(x - 920) - 26 - (y - 150) * 0.35f,
                              std::max(150 - y, y - 206));
          },
          kButter, 8, 0.4f},
         870, 146, 970, 210);
    // The glow is laid over the finished lamp, so it warms the shade, the pole and the wall
    // together.
    c.PaintRect(760, 120, 1024, 560, [](float x, float y, Color& col, float& a) {
        col = kButter;
        a = 0.22f * Smooth(1.0f, 0.0f, std::hypot((x - 920) / 140.0f, (y - 220) / 200.0f));
    });
    Vignette(c, 0.5f);
    return c;
}

Canvas Cellar() {
    Canvas c(1024, 768);
    // stone blocks in staggered rows, each shaded, over dark mortar
    c.Paint([](float x, float y, Color& col, float& a) {
        a = 1.0f;
        const float rowh = 54.0f;
        const int row = int(y / rowh);
        // Odd rows move by half a block, so the upright joints do not run through from row to row.
        const float off = (row % 2) ? 45.0f : 0.0f;
        const float bw = 90.0f;
        // `u` and `v` are the place within one block. The added 900 is ten whole blocks and leaves
        // the joints where they are.
        const float u = std::fmod(x + off + 900.0f, bw), v = std::fmod(y, rowh);
        // The block is 3 pixels smaller than its cell on each side, which leaves 6 pixels of
        // mortar between neighbours.
        const float d = RoundRect(u, v, bw / 2, rowh / 2, bw / 2 - 3, rowh / 2 - 3, 10);
        // A number per block that picks one of four tones through % 4. At the top left it is 10 *
        // 13 = 130, tone 2; the block to its right is 143, tone 3.
        const int stone = int((x + off + 900.0f) / bw) * 13 + row * 7;
        Color base = Mix(Mix(kCocoa, kPlum, 0.45f), kApricot, 0.08f * float(stone % 4));
        col = Mix(kPlum, base, Cover(d));
        if (d < 0) {
            // Goes from 1 at the block's upper left corner to -1 at its lower right, and is 0 in
            // the middle. The sign picks light or shade and the size sets how strong it is.
            const float lit = std::clamp((bw / 2 - u) / bw + (rowh / 2 - v) / rowh, -1.0f, 1.0f);
            // The ramp limits the light and shade to the outer 12 pixels, so the face of the stone
            // stays flat.
            col = Mix(col, lit > 0 ? kButter : kPlum, 0.18f * std::fabs(lit) * Smooth(-12, 0, d));
        }
        // The floor sets `col` afresh, so the wall colour worked out above is dropped here and not
        // blended in.
        if (y > 560.0f) {
            // flagstones
            const float depth = (y - 560.0f) / 208.0f;
            const float fu = (x - 512.0f) / (0.5f + depth);
            const float fd = std::min(std::fabs(std::fmod(fu + 4000.0f, 110.0f) - 55.0f) - 52.0f,
                                      std::fabs(std::fmod(y - 560.0f, 48.0f) - 24.0f) - 22.5f);
            col = Mix(Mix(kPlum, kCocoa, 0.35f), kPlum, fd > 0 ? 0.6f : 0.0f);
            col = Mix(col, kPlum, 0.3f * (1.0f - depth));
        }
    });
    // a low arch at the back
    c.PaintRect(330, 60, 700, 400, [](float x, float y, Color& col, float& a) {
        // The box is as wide as the circle, 365 to 665, and starts at the circle's centre line, so
        // the curve passes into straight sides without a step.
        const float d = Union(Circle(x, y, 515, 200, 150), Box(x, y, 365, 200, 665, 400, 0));
        a = Cover(d);
        col = Mix(kPlum, Mix(kPlum, kTeal, 0.25f), Smooth(380, 60, y));
        if (d > -10) col = Mix(kCocoa, kButter, 0.15f);
    });
    // barrels on both sides
    for (float bx : {80.0f, 960.0f}) {
        SoftPatch(c, bx, 660, 80, 14, 0.5f);
        Draw(c,
             {[=](float x, float y) { return Ellipse(x, y, bx, 590, 70, 80); }, kWood, 22, 0.15f},
             int(bx) - 80, 500, int(bx) + 80, 680);
        for (float hy : {545.0f, 635.0f})
            Draw(c,
                 {[=](float x, float y) {
                      // max keeps the part of a 10 pixel band that lies within the barrel's
                      // outline. The ellipse is 1 pixel larger than the barrel's, so the hoop
                      // covers the barrel right up to its edge.
                      return std::max(Ellipse(x, y, bx, 590, 71, 81), std::fabs(y - hy) - 5);
                  },
                  kIron, 3},
                 int(bx) - 80, int(hy) - 8, int(bx) + 80, int(hy) + 8);
    }
    // a shelf with jars over the arch's left
    Shelf(c, 0, 300, 170);
    Vignette(c, 0.55f);
    return c;
}

// The lamp room's wall: a band of windows all round (left clear, the sea shows through), the
// dome's ribs above and an iron parapet and grating below.
Canvas LampWall() {
    // Four bands from top to bottom: dome to 80, windows to 430, parapet to 560, grating below.
    // The window band is the one that sets alpha to zero, which is why this picture needs a format
    // with transparency.
    Canvas c(1024, 768);
    c.Paint([](float x, float y, Color& col, float& a) {
        a = 1.0f;
        if (y < 80.0f) {
            col = Mix(kPlum, kCocoa, y / 120.0f);
            // The term with y - 80 scales x about the centre, by 0.8 at the top and 1 at y = 80.
            // The ribs are therefore 160 pixels apart at the top and 128 at the windows. The 4000
            // keeps fmod's argument positive.
            const float rib = std::fabs(
                std::fmod(x - 512.0f + 4000.0f + (y - 80.0f) * (x - 512.0f) / 400.0f, 128.0f) -
                64.0f);
            if (rib > 60.0f) col = Mix(col, kHoney, 0.35f);
        } else if (y < 430.0f) {
            a = 0.0f;
            col = kPlum;
            // Posts 16 pixels wide start every 236 pixels from x = 40: 40, 276, 512, 748 and 984,
            // where the last joins the solid right edge. 2360 is ten spacings, so it does not
            // shift them.
            const float m = std::fmod(x - 40.0f + 2360.0f, 236.0f);
            if (x < 40.0f || x > 984.0f || m < 16.0f) {
                a = 1.0f;
                col = Mix(kIron, kCream, 0.2f * Smooth(0, 8, m));
            }
            // Iron bars 12 pixels high close the windows above and below. Set after the posts, so
            // they run across them.
            if (y < 92.0f || y > 418.0f) {
                a = 1.0f;
                col = kIron;
            }
        } else if (y < 560.0f) {
            col = Mix(Mix(kIron, kPlum, 0.3f), kPlum, (y - 430.0f) / 200.0f);
            const float m = std::fmod(x + 4000.0f, 128.0f);
            if (m < 3.0f) col = Mix(col, kPlum, 0.6f);
            // 4000 leaves 32 over when divided by 64, so the rivets sit at x = 0, 64, 128. The
            // seams above, with a spacing of 128, begin at 96 and 224, halfway between two rivets.
            if (Circle(std::fmod(x + 4000.0f, 64.0f), std::fmod(y - 430.0f, 40.0f), 32, 20, 2.5f) <
                0)
                col = Mix(col, kCream, 0.35f);
        } else {
            col = Mix(kIron, kPlum, 0.5f + 0.4f * (y - 560.0f) / 208.0f);
            const float gx = std::fmod(x + 4000.0f, 24.0f), gy = std::fmod(y, 24.0f);
            if (gx < 3.0f || gy < 3.0f) col = Mix(col, kPlum, 0.6f);
        }
    });
    // the rail along the windows
    Draw(c, {[](float x, float y) { return Box(x, y, -10, 420, 1034, 434, 3); }, kHoney, 5, 0.5f},
         0, 416, 1024, 438);
    SoftPatch(c, 512, 566, 170, 16, 0.5f);
    Vignette(c, 0.35f);
    return c;
}

Canvas GreatLamp() {
    return Thing3D(
        220, 260,
        P{{[](float x, float y) { return Box(x, y, 40, 196, 176, 252, 8); }, kIron, 8, 0.3f},
          {[](float x, float y) { return Ellipse(x, y, 108, 120, 78, 88); },
           Mix(kButter, kCream, 0.4f), 26, 0.5f},
          {[](float x, float y) {
               // Bands 3 pixels wide every 22 pixels, kept inside the glass by the same ellipse as
               // the part before. A change to one ellipse has to be made in both.
               return std::max(Ellipse(x, y, 108, 120, 78, 88),
                               std::fabs(std::fmod(y + 200.0f, 22.0f) - 11.0f) - 1.5f);
           },
           kHoney, 2},
          {[](float x, float y) { return Ellipse(x, y, 108, 26, 46, 20); }, kHoney, 8, 0.5f},
          {[](float x, float y) { return Circle(x, y, 108, 8, 7); }, kCocoa, 3}},
        5.0f);
}

Canvas FishingNet() {
    Canvas c(240, 170);
    c.PaintRect(0, 0, 240, 170, [](float x, float y, Color& col, float& a) {
        // Half a sine wave: no sag at the two ends and 20 pixels in the middle. Taking it from y
        // lets the rest of the painter treat the net as a straight rectangle.
        const float sag = 20.0f * std::sin(x / 240.0f * 3.1416f);
        const float yy = y - sag;
        if (yy < 6 || yy > 150 || x < 6 || x > 232) return;
        // Two sets of slanting threads that lean opposite ways. x - yy * 0.5 can fall to about
        // -69, so 400 is added to keep fmod from returning a negative rest.
        const float u = std::fmod(x + yy * 0.5f, 22.0f),
                    v = std::fmod(x - yy * 0.5f + 400.0f, 22.0f);
        // The distance to the nearest thread on either side: u = 20 is as close to a thread as u =
        // 2. The smaller of the two sets wins, and 1.3 is then half a thread's thickness.
        const float line = std::min(std::min(u, 22.0f - u), std::min(v, 22.0f - v));
        a = Cover(line - 1.3f);
        col = Mix(kButter, kCocoa, 0.3f + 0.3f * (yy / 150.0f));
    });
    // The floats repeat the sag formula at the net's lower edge, 150, so they follow its curve.
    // Change both together.
    for (float fx : {40.0f, 120.0f, 200.0f})
        Draw(c,
             {[=](float x, float y) {
                  return Circle(x, y, fx, 150.0f + 20.0f * std::sin(fx / 240.0f * 3.1416f), 9);
              },
              kCoral, 4, 0.6f},
             0, 0, 240, 170);
    Draw(c, {[](float x, float y) { return Box(x, y, 0, 0, 240, 8, 2); }, kWood, 3}, 0, 0, 240, 10);
    c.BleedEdges();
    return c;
}

Canvas KnotBoard() {
    Canvas c =
        Thing3D(150, 120,
                P{{[](float x, float y) { return Box(x, y, 4, 4, 140, 110, 6); }, kWood, 8, 0.2f}});
    for (int i = 0; i < 6; ++i) {
        // Three columns and two rows: the remainder gives the column and the whole division the
        // row. Knot 4 is at column 1, row 1, so cx = 72 and cy = 76.
        const float cx = 30.0f + float(i % 3) * 42.0f, cy = 36.0f + float(i / 3) * 40.0f;
        Draw(c,
             {[=](float x, float y) {
                  return Union(Ring(x, y, cx, cy, 9, 3),
                               Segment(x, y, cx - 14, cy + 12, cx + 14, cy + 12, 2.5f));
              },
              Mix(kButter, kCocoa, 0.3f), 3},
             0, 0, 150, 120);
    }
    // Called again here because the knots were painted after Thing3D had returned its canvas.
    c.BleedEdges();
    return c;
}

Canvas FlagLocker() {
    Canvas c = Thing3D(130, 120,
                       P{{[](float x, float y) { return Box(x, y, 4, 10, 122, 112, 6); },
                          Mix(kTeal, kPlum, 0.3f), 8, 0.2f},
                         {[](float x, float y) { return Box(x, y, 12, 18, 114, 104, 3); },
                          Mix(kTeal, kPlum, 0.5f), 4}});
    const Color flags[] = {kRose, kHoney, kCream, kTeal};
    for (int i = 0; i < 4; ++i) {
        // Each flag is 18 wide with a gap of 6. The fourth spans 94 to 112 and still fits the
        // recess, which ends at 114.
        const float fx = 22.0f + float(i) * 24.0f;
        const Color fc = flags[i];
        Draw(c,
             {[=](float x, float y) {
                  // The second term cuts the lower edge to a point: 60 in the middle of the flag,
                  // and 60 - 9 * 0.8 = 52.8 at its sides.
                  return std::max(
                      Box(x, y, fx, 28, fx + 18, 60, 1),
                      (y - 28) - (x - fx) * 0.0f - 32.0f + std::fabs(x - fx - 9) * 0.8f);
              },
              fc, 3},
             0, 0, 130, 120);
    }
    c.BleedEdges();
    return c;
}

Canvas Stairs(int w, int h, bool up) {
    Canvas c(w, h);
    const float fw = float(w), fh = float(h);
    const int steps = 7;
    for (int i = 0; i < steps; ++i) {
        const float t = float(i) / float(steps);
        // With `up` the first and widest step is at the top; otherwise it is at the bottom. For h
        // = 200 without `up`, step 0 starts at 171.4 and step 6 at 0. The colour weight turns with
        // it, so the top is the darkest either way.
        const float y0 = up ? fh * t : fh * (1.0f - t) - fh / float(steps);
        // Each step loses 8 % of the width on the left and 4 % on the right, so the flight leans
        // to the right. At w = 160 the seventh is 44.8 wide. Beyond nine steps the width would
        // fall below zero.
        const float x0 = fw * 0.08f * float(i), x1 = fw - fw * 0.04f * float(i);
        Draw(
            c,
            {[=](float x, float y) { return Box(x, y, x0, y0, x1, y0 + fh / float(steps) - 2, 3); },
             Mix(kWood, kPlum, 0.5f * (up ? 1.0f - t : t)), 5},
            0, 0, w, h);
    }
    c.BleedEdges();
    return c;
}

Canvas StudyWindow() {
    Canvas c = Thing3D(
        240, 300, P{{[](float x, float y) { return Box(x, y, 4, 4, 232, 292, 8); }, kCocoa, 8}});
    c.PaintRect(0, 0, 240, 300, [](float x, float y, Color& col, float& a) {
        // Pixels outside the pane return untouched and keep the frame that Thing3D painted.
        if (Box(x, y, 18, 18, 218, 278, 2) > 0) return;
        a = 1.0f;
        col = y < 180 ? Mix(Mix(kButter, kPlum, 0.15f), kApricot, (y - 18) / 160.0f)
                      : Mix(kTeal, kSea, (y - 180) / 100.0f);
        // storm clouds coming in
        const float cloud = Circle(x, y, 70, 70, 34) * 0.5f + Circle(x, y, 130, 60, 40) * 0.5f;
        // The mean of the two circles is below zero where the distances to both centres add up to
        // less than 34 + 40 = 74. That makes one long cloud around both centres and not two discs.
        if (cloud < 0) col = Mix(col, kPlum, 0.45f);
        if (std::fabs(x - 118) < 4 || std::fabs(y - 148) < 4) col = kCocoa;
    });
    c.BleedEdges();
    return c;
}

Canvas TornMap() {
    Canvas c = Thing3D(124, 50,
                       P{{[](float x, float y) {
                              return Box(x, y, 4, 8, 56, 42, 2) +
                                     1.5f * std::sin(x * 0.9f) * (x > 50 ? 1.0f : 0.0f);
                          },
                          kCream, 4},
                         {[](float x, float y) {
                              // Adding a wave to the shape value moves the outline in and out by
                              // up to 1.5 pixels. The test x < 68 limits this to the left edge,
                              // the side that faces the other piece.
                              return Box(x, y, 62, 4, 116, 40, 2) +
                                     1.5f * std::sin(y * 0.9f) * (x < 68 ? 1.0f : 0.0f);
                          },
                          kButter, 4}});
    c.PaintRect(0, 0, 124, 50, [](float x, float y, Color& col, float& a) {
        if (Circle(x, y, 40, 24, 8) < 0 || Circle(x, y, 86, 20, 6) < 0) {
            col = kTeal;
            a = 0.6f;
        }
    });
    return c;
}

Canvas LensRack() {
    Canvas c = Thing3D(
        130, 110, P{{[](float x, float y) { return Box(x, y, 4, 60, 122, 104, 4); }, kWood, 6}});
    for (int i = 0; i < 3; ++i) {
        // Centres at 26, 64 and 102. With a radius of 18 the lenses stay 2 pixels apart, and they
        // end at y = 58, just above the rack's upper edge at 60.
        const float cx = 26.0f + float(i) * 38.0f;
        Draw(c,
             {[=](float x, float y) { return Circle(x, y, cx, 40, 18); },
              Mix(kButter, kCream, 0.5f), 10, 0.7f},
             0, 0, 130, 110);
        Draw(c, {[=](float x, float y) { return Ring(x, y, cx, 40, 18, 2); }, kHoney, 2}, 0, 0, 130,
             110);
    }
    c.BleedEdges();
    return c;
}

Canvas SignalPanel() {
    Canvas c =
        Thing3D(150, 120,
                P{{[](float x, float y) { return Box(x, y, 4, 4, 142, 112, 8); }, kIron, 8, 0.3f}});
    const Color lamps[] = {kRose, kHoney, kTeal, kCream};
    for (int i = 0; i < 4; ++i) {
        // Two by two, filled row by row: rose and honey above, teal and cream below. The order of
        // `lamps` therefore sets where each colour sits.
        const float cx = 38.0f + float(i % 2) * 66.0f, cy = 34.0f + float(i / 2) * 46.0f;
        const Color lc = lamps[i];
        Draw(c, {[=](float x, float y) { return Circle(x, y, cx, cy, 17); }, lc, 8, 0.7f}, 0, 0,
             150, 120);
    }
    c.BleedEdges();
    return c;
}

Canvas LampHatch() {
    return Thing3D(
        84, 52,
        P{{[](float x, float y) { return Box(x, y, 2, 2, 78, 46, 5); }, kHoney, 6, 0.5f},
          {[](float x, float y) { return Circle(x, y, 40, 24, 11); }, kCocoa, 4},
          {[](float x, float y) { return Segment(x, y, 40, 24, 40, 15, 2); }, kCream, 1}},
        3.0f);
}

// JPEG stores no transparency, so this suits the rooms that are painted opaquely from edge to
// edge.
bool SaveJpg(const std::string& path, const Canvas& c) {
    return WriteJpg(path, c.Width(), c.Height(), c.Bytes().data());
}

// An inventory icon: the thing scaled to fit a square of `size` pixels, a margin left free.
Canvas IconOf(const Canvas& thing, int size) {
    // Leaves an eighth of the size free in total: 49 of 56 pixels, 77 of 88.
    const int room = size - size / 8;
    // The smaller ratio keeps the proportions and lets both sides fit. Nothing holds it at 1, so a
    // small thing is enlarged: key_head, 44 by 40, grows by 1.75 for the 88 pixel icon.
    const float k =
        std::min(float(room) / float(thing.Width()), float(room) / float(thing.Height()));
    // The cast cuts off fractions, so a very thin thing could end up with a side of 0. One pixel
    // is the least.
    const int w = std::max(1, int(float(thing.Width()) * k));
    const int h = std::max(1, int(float(thing.Height()) * k));
    const Canvas scaled = thing.Resized(w, h);
    Canvas icon(size, size);
    // Whole division puts an odd spare pixel below or to the right. A height of 21 in an icon of
    // 56 leaves 17 above and 18 below.
    icon.Blit(scaled, 0, 0, w, h, (size - w) / 2, (size - h) / 2);
    icon.BleedEdges();
    return icon;
}

}  // namespace

bool DrawChapterArt(const std::string& data) {
    const std::string dir = data + "/keeper/";
    bool ok = SaveJpg(dir + "kitchen_bg.jpg", Kitchen());
    // The save stands to the left of `&& ok`, so it runs even after an earlier failure. Turned
    // round, the first file that failed would stop the later ones from being written.
    ok = SaveJpg(dir + "study_bg.jpg", Study()) && ok;
    ok = SaveJpg(dir + "cellar_bg.jpg", Cellar()) && ok;
    Canvas wall = LampWall();
    // The wall has clear windows, so its edges are bled before it is saved as a PNG. That changes
    // the canvas, hence the variable that is not const.
    wall.BleedEdges();
    ok = wall.Save(dir + "lamp_room_wall.png") && ok;
    std::vector<NamedArt> things = ChapterThings();
    things.push_back({"great_lamp", GreatLamp()});
    things.push_back({"fishing_net", FishingNet()});
    things.push_back({"knot_board", KnotBoard()});
    things.push_back({"flag_locker", FlagLocker()});
    things.push_back({"cellar_stairs", Stairs(160, 300, true)});
    things.push_back({"tower_stairs", Stairs(120, 200, false)});
    things.push_back({"study_window", StudyWindow()});
    things.push_back({"torn_map", TornMap()});
    things.push_back({"lens_rack", LensRack()});
    things.push_back({"signal_panel", SignalPanel()});
    things.push_back({"lamp_hatch", LampHatch()});
    // The name becomes the file name, so two things with the same name would write to the same
    // file.
    for (const NamedArt& t : things) ok = t.art.Save(dir + t.name + ".png") && ok;
    for (const NamedArt& t : things) {
        // Copied into a std::string so that the comparisons below look at the text. Comparing the
        // `const char*` itself would compare addresses.
        const std::string name = t.name;
        if (name != "key_head" && name != "key_shaft" && name != "cellar_key") continue;
        ok = IconOf(t.art, 56).Save(dir + "icons/ICON_" + name + "_sm.png") && ok;
        ok = IconOf(t.art, 88).Save(dir + "icons/ICON_" + name + "_lg.png") && ok;
    }
    return ok;
}

}  // namespace demoart
