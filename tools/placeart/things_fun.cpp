// Toys, treasures and the things of the festival.
#include <cmath>

#include "shapes.h"
#include "things.h"

namespace placeart {

namespace {

using namespace pal;

// Builds the ball as a list of layers, each a function of (x, y) with its colour. Later layers
// cover earlier ones, so body, stripe and hub must stay in this order. The functions are negative
// inside a shape and positive outside it. The y axis grows downwards, and the drawing is laid out
// for the 44 by 44 size in its table row: centre 22, radius 20, so a margin of 2 all round.
Parts Ball(const Look& k) {
    // A local copy for the lambda below to capture by value. The returned list outlives this call,
    // so capturing f by reference would leave the stripe reading a dead variable.
    const int f = k.fake;
    return {{[](float x, float y) { return Circle(x, y, 22, 22, 20); }, k.main, 8, 0.5f},
            {[f](float x, float y) {
                 // The counterfeit's stripe is level, from y = 18 to y = 26. The genuine one is
                 // slanted: 0.7 is close to 1/√2, so the sum is nearly the distance from a
                 // diagonal through the centre. At (30, 14) it gives 5.6 - 5.6 - 4 = -4, the
                 // middle of the stripe.
                 const float band = f == 1 ? std::fabs(y - 22) - 4
                                           : std::fabs((x - 22) * 0.7f + (y - 22) * 0.7f) - 4;
                 // The band alone has no ends, so it is clipped to the body's circle. If the
                 // body's centre or radius changes, this circle has to change with it.
                 return Inter(Circle(x, y, 22, 22, 20), band);
             },
             k.accent, 2},
            {[](float x, float y) { return Circle(x, y, 22, 22, 3); }, k.trim, 1}};
}

// The tail and its bows come first so that the diamond covers the place where they meet it. The
// accent quarters come last and share the corner (26, 22), where the diamond's diagonals cross.
Parts Kite(const Look& k) {
    const int f = k.fake;
    return {{[](float x, float y) { return Arc(x, y, 26, 56, 16, 64, 28, 76, 1.2f); }, kPlum, 1},
            {[](float x, float y) {
                 return Union(Poly(x, y, {24, 70, 30, 66, 30, 74}),
                              Poly(x, y, {18, 64, 22, 60, 24, 66}));
             },
             k.accent, 1},
            {[](float x, float y) {
                 return Poly(x, y, {26, 2, 48, 22, 26, 56, 4, 22});
             },
             k.main, 4, 0.3f},
            // the counterfeit's upper quarter is of the kite's own colour
            {[f](float x, float y) {
                 // The lower left quarter is common to both looks. The counterfeit leaves out the
                 // upper right one, and the diamond beneath shows through there.
                 const float low = Poly(x, y, {4, 22, 26, 22, 26, 56});
                 return f == 1 ? low : Union(Poly(x, y, {26, 2, 48, 22, 26, 22}), low);
             },
             k.accent, 2}};
}

// Lays out the pips on a 13, 23, 33 grid, symmetric about the centre of the 46 wide square, so the
// pattern stays centred as long as the outer two add up to 46.
Parts Dice(const Look& k) {
    const int f = k.fake;
    return {{[](float x, float y) { return Box(x, y, 4, 4, 42, 42, 8); }, k.main, 6, 0.5f},
            {[f](float x, float y) {
                 // The diagonal of three pips, from top left to bottom right, is shared by both
                 // looks.
                 float d = Union3(Circle(x, y, 13, 13, 3.5f), Circle(x, y, 33, 33, 3.5f),
                                  Circle(x, y, 23, 23, 3.5f));
                 // The two remaining corners turn the three into a five. A counterfeit of 1 skips
                 // them and shows a three; with another value of f the die is drawn as genuine.
                 if (f != 1)
                     d = Union(d, Union(Circle(x, y, 33, 13, 3.5f), Circle(x, y, 13, 33, 3.5f)));
                 return d;
             },
             k.accent, 1}};
}

// Has no variants: neither the fake field nor Detail is read, which agrees with the 0 in its table
// row. The string starts at (24, 30), inside the disc, so the disc must come after it to hide that
// end.
Parts Yoyo(const Look& k) {
    // its string a cord as wide as a spout, so that it shows at the room's size
    return {{[](float x, float y) { return Arc(x, y, 24, 30, 30, 10, 40, 3, 1.8f); }, kPlum, 1},
            {[](float x, float y) { return Circle(x, y, 24, 32, 18); }, k.main, 6, 0.5f},
            {[](float x, float y) { return Ring(x, y, 24, 32, 11, 2); }, k.accent, 1},
            {[](float x, float y) { return Circle(x, y, 24, 32, 4); }, k.accent, 2}};
}

// Layers run from mast to sails to hull to pennant. The hull's top edge at y = 40 covers the foot
// of the mast, which ends at 42, and the pennant comes last because it overlaps the tip of the
// genuine cream sail at (32, 6).
Parts ToyBoat(const Look& k) {
    const int f = k.fake;
    return {{[](float x, float y) { return Segment(x, y, 30, 4, 30, 42, 1.6f); }, kWood, 1},
            {[f](float x, float y) {
                 // The counterfeit's cream sail stands left of the mast instead of right. The
                 // smaller accent sail of the next layer then lies wholly within it, so the right
                 // side stays empty.
                 return f == 1 ? Poly(x, y, {28, 6, 28, 38, 6, 38})
                               : Poly(x, y, {32, 6, 54, 38, 32, 38});
             },
             kCream, 3, 0.3f},
            {[](float x, float y) {
                 return Poly(x, y, {28, 14, 28, 36, 14, 36}) + (0.0f);
             },
             k.accent, 3},
            {[](float x, float y) {
                 return Poly(x, y, {2, 40, 58, 40, 50, 54, 10, 54});
             },
             k.main, 5, 0.4f},
            {[](float x, float y) {
                 return Poly(x, y, {32, 4, 42, 8, 32, 12});
             },
             kRose, 1}};
}

// The string is the first layer and the balloon with its knot the second, so the string appears to
// come out from under the knot's lower edge at y = 48.
Parts Balloon(const Look& k) {
    return {{[](float x, float y) { return Arc(x, y, 20, 48, 14, 60, 22, 70, 1.8f); }, kPlum, 1},
            {[](float x, float y) {
                 // The knot's point reaches up to y = 43 while the ellipse ends at 24 + 21 = 45.
                 // This overlap of 2 joins the two without a gap.
                 return Union(Ellipse(x, y, 20, 24, 17, 21), Poly(x, y, {16, 48, 20, 43, 24, 48}));
             },
             k.main, 8, 0.6f}};
}

// The stem ends at y = 14, exactly where the ellipse of the body begins (24 - 10), so moving
// either one opens a gap or buries the stem.
Parts SpinningTop(const Look& k) {
    return {{[](float x, float y) { return Segment(x, y, 24, 2, 24, 14, 2.6f); }, kWood, 2},
            {[](float x, float y) {
                 return Union(Ellipse(x, y, 24, 24, 20, 10), Poly(x, y, {6, 26, 42, 26, 24, 50}));
             },
             k.main, 6, 0.5f},
            {[](float x, float y) {
                 // Repeats the body's outline and keeps the part between y = 25.5 and y = 30.5,
                 // which makes the stripe follow the slanting sides. A change to the body must be
                 // made here too, or the stripe will stick out or fall short.
                 return Inter(
                     Union(Ellipse(x, y, 24, 24, 20, 10), Poly(x, y, {6, 26, 42, 26, 24, 50})),
                     std::fabs(y - 28) - 2.5f);
             },
             k.accent, 1}};
}

// Handles two details and two counterfeits, matching the 2 in its table row. A feature that a
// variant lacks returns 1e9f, a distance so far outside that nothing is drawn; the layer itself
// stays in the list, so the order is the same for every variant.
Parts Teddy(const Look& k) {
    const int d = Detail(k), f = Counterfeit(k);
    return {
        {[](float x, float y) {
             // Ears, belly and feet form one layer beneath the arms and the head. The head's
             // circle, drawn later, covers the inner parts of the ears and the top of the belly,
             // which overlaps it from y = 28 to y = 34.
             return Union3(Union(Circle(x, y, 14, 8, 6), Circle(x, y, 38, 8, 6)),
                           Ellipse(x, y, 26, 44, 16, 16),
                           Union(Circle(x, y, 12, 56, 7), Circle(x, y, 40, 56, 7)));
         },
         k.main, 6, 0.3f},
        {[](float x, float y) { return Union(Circle(x, y, 8, 36, 6), Circle(x, y, 44, 36, 6)); },
         k.main, 4, 0.3f},
        {[](float x, float y) { return Circle(x, y, 26, 20, 14); }, k.main, 6, 0.4f},
        // the first detail has no light muzzle round its nose
        {[d](float x, float y) { return d == 1 ? 1e9f : Ellipse(x, y, 26, 25, 6, 5); },
         Mix(k.main, kCream, 0.5f), 2},
        // the first counterfeit has a rose patch on its belly
        {[f](float x, float y) { return f == 1 ? Circle(x, y, 26, 47, 7) : 1e9f; }, kRose, 2, 0.3f},
        {[](float x, float y) {
             return Union3(Circle(x, y, 21, 16, 1.8f), Circle(x, y, 31, 16, 1.8f),
                           Circle(x, y, 26, 23, 2.4f));
         },
         kPlum, 1},
        // the second detail has no bow, the second counterfeit a big teal one
        {[d, f](float x, float y) {
             // The missing bow is tested first, so it would win if d and f were both 2. Both bows
             // are pairs of triangles meeting at (26, 34), the larger 24 wide and the smaller 16.
             // The teal is chosen separately in the layer's colour, so a change to the second
             // counterfeit touches both places.
             return d == 2   ? 1e9f
                    : f == 2 ? Union(Poly(x, y, {14, 28, 26, 34, 14, 40}),
                                     Poly(x, y, {38, 28, 38, 40, 26, 34}))
                             : Union(Poly(x, y, {18, 30, 26, 34, 18, 38}),
                                     Poly(x, y, {34, 30, 34, 38, 26, 34}));
         },
         f == 2 ? kTeal : k.accent, 1}};
}

// Body and head are one shape, so no edge shows between them. The beak starts at x = 45, 3 units
// inside the head's right edge at 48, and so stays attached.
Parts Duck(const Look& k) {
    return {{[](float x, float y) {
                 return Union(Ellipse(x, y, 26, 34, 22, 13), Circle(x, y, 38, 16, 10));
             },
             k.main, 7, 0.6f},
            {[](float x, float y) { return Ellipse(x, y, 51, 18, 6, 3.5f); }, k.accent, 2},
            {[](float x, float y) { return Ellipse(x, y, 22, 32, 10, 5); },
             Mix(k.main, kHoney, 0.4f), 2},
            {[](float x, float y) { return Circle(x, y, 40, 13, 2); }, kPlum, 1}};
}

// The stick runs from the hub at (26, 26) downwards and comes first, so the blades and the hub lie
// over its upper end.
Parts Pinwheel(const Look& k) {
    const int d = Detail(k), f = Counterfeit(k);
    return {{[](float x, float y) { return Segment(x, y, 26, 26, 26, 76, 2); }, kWood, 1},
            {[f](float x, float y) {
                 // Starts far outside, so the first union simply yields the first blade.
                 float d = 1e9f;
                 for (int i = 0; i < 4; ++i) {
                     // A quarter turn in radians for each step, giving blades at 0, 90, 180 and
                     // 270 degrees.
                     const float a = float(i) * 1.5708f;
                     const float ca = std::cos(a), sa = std::sin(a);
                     // Turns one triangle about the hub: its corners, relative to the hub, are (0,
                     // 0), (22, 0) and (14, 14). For i = 1 the cosine is 0 and the sine 1, so the
                     // outer corners land at (26, 48) and (12, 40).
                     d = Union(d, Poly(x, y,
                                       {26, 26, 26 + 22 * ca, 26 + 22 * sa, 26 + 14 * ca - 14 * sa,
                                        26 + 14 * sa + 14 * ca}));
                 }
                 return d;
             },
             k.main, 3, 0.3f},
            // the counterfeit has one coral blade
            {[f](float x, float y) {
                 // The same triangle as the loop's blade for i = 0, written out, so the coral
                 // covers that blade exactly. If the blade's 22 or 14 changes, these corners must
                 // follow.
                 return f == 1 ? Poly(x, y, {26, 26, 48, 26, 40, 40}) : 1e9f;
             },
             kCoral, 3, 0.3f},
            // the detail has a bigger coral hub
            {[d](float x, float y) { return Circle(x, y, 26, 26, d == 1 ? 4.5f : 3.0f); },
             d == 1 ? kCoral : k.accent, 1}};
}

// Draws the gold, then the jewels on its band, then the balls on its points. The balls are centred
// at or near the tips, so moving a point means moving its ball.
Parts Crown(const Look& k) {
    const int d = Detail(k), f = Counterfeit(k);
    return {
        {[](float x, float y) {
             // The three points stand side by side on y = 26, 2 units below the band's upper edge
             // at 24, so that they merge with it.
             return Union(Box(x, y, 4, 24, 56, 42, 2), Union3(Poly(x, y, {4, 26, 4, 4, 18, 26}),
                                                              Poly(x, y, {18, 26, 30, 2, 42, 26}),
                                                              Poly(x, y, {42, 26, 56, 4, 56, 26})));
         },
         k.main, 5, 0.7f},
        // the detail has a jewel fewer, the counterfeit's band none
        {[d, f](float x, float y) {
             // Tested before the detail, so the counterfeit has no jewels whatever d is.
             if (f == 1) return 1e9f;
             const float side = Union(Circle(x, y, 16, 33, 3.5f), Circle(x, y, 44, 33, 3.5f));
             // The detail lacks the middle jewel, which is also the largest, with radius 4 against
             // 3.5.
             return d == 1 ? side : Union(side, Circle(x, y, 30, 33, 4));
         },
         k.accent, 2, 0.7f},
        {[](float x, float y) {
             return Union3(Circle(x, y, 4, 4, 3), Circle(x, y, 30, 3, 3), Circle(x, y, 56, 4, 3));
         },
         k.trim, 1, 0.7f}};
}

Parts Ring2(const Look& k) {
    return {{[](float x, float y) {
                 // The hole's centre is 1 lower than the outline's, which makes the band thicker
                 // under the stone: 6.5 at the top (14 to 20.5) against 4.5 at the bottom (33.5 to
                 // 38).
                 return Cut(Ellipse(x, y, 20, 26, 17, 12), Ellipse(x, y, 20, 27, 11, 6.5f));
             },
             k.main, 3, 0.8f},
            {[](float x, float y) {
                 return Poly(x, y, {10, 7, 20, 2, 30, 7, 26, 14, 14, 14});
             },
             k.accent, 3, 0.9f}};
}

// The detail changes a shape and the counterfeit a colour, so f appears in no lambda here, just in
// the colour of the facet layer.
Parts Gem(const Look& k) {
    const int d = Detail(k), f = Counterfeit(k);
    return {{[](float x, float y) {
                 return Poly(x, y, {12, 4, 36, 4, 46, 16, 24, 44, 2, 16});
             },
             k.main, 4, 0.6f},
            // the detail's top facet is smaller, the counterfeit's is rose
            {[d](float x, float y) {
                 // The detail's facet ends at x = 24, the middle of the stone, and so is the left
                 // half of the full one.
                 return d == 1 ? Poly(x, y, {14, 6, 24, 6, 24, 14, 8, 14})
                               : Poly(x, y, {14, 6, 34, 6, 40, 14, 8, 14});
             },
             f == 1 ? Mix(kRose, kWhite, 0.3f) : Mix(k.main, kWhite, 0.45f), 2},
            {[](float x, float y) {
                 // Two edges, mirrored about x = 24, run down to (24, 42), stopping 2 short of the
                 // stone's tip.
                 return Union(Segment(x, y, 8, 16, 24, 42, 0.6f),
                              Segment(x, y, 40, 16, 24, 42, 0.6f));
             },
             Mix(k.main, kPlum, 0.3f), 1}};
}

// The string lies under the pearls and its ends at (53, 13) and (7, 13) fall beneath the first and
// last of them, which closes the loop at the top.
Parts Necklace(const Look& k) {
    const int d = Detail(k), f = Counterfeit(k);
    return {
        // the string the pearls are on, closed over their top
        {[](float x, float y) { return Arc(x, y, 53, 13, 30, -10, 7, 13, 1.4f); }, k.accent, 1},
        {[](float x, float y) {
             float d = 1e9f;
             for (int i = 0; i < 13; ++i) {
                 // Spreads 13 pearls along the lower part of an ellipse, from 0.25 to about 2.90
                 // radians. The first lies near (53.2, 12.4), the middle one near (30, 32).
                 // Neighbours are less than 6 apart, the diameter of a pearl, so they touch; a
                 // different count needs a different step.
                 const float a = 0.25f + float(i) * 0.2208f;
                 d = Union(d, Circle(x, y, 30 + 24 * std::cos(a), 6 + 26 * std::sin(a), 3));
             }
             return d;
         },
         kCream, 3, 0.8f},
        // the detail's pendant is round, the counterfeit's teal
        {[d](float x, float y) {
             return d == 1 ? Circle(x, y, 30, 41, 6) : Poly(x, y, {30, 34, 37, 42, 30, 50, 23, 42});
         },
         f == 1 ? kTeal : k.main, 3, 0.7f}};
}

// Foot, stem, cup and jewel in that order: the stem reaches down into the foot, and its upper end
// at y = 32 disappears behind the cup, whose lowest point is 34.
Parts Goblet(const Look& k) {
    return {{[](float x, float y) { return Ellipse(x, y, 22, 56, 15, 4); }, k.main, 2, 0.6f},
            {[](float x, float y) { return Segment(x, y, 22, 32, 22, 56, 3); }, k.main, 2, 0.6f},
            {[](float x, float y) {
                 // The full ellipse would reach up to y = -6. The box removes whatever is above y
                 // = 6, which leaves a flat rim, and it is wider than the ellipse so that no
                 // corners remain.
                 return Cut(Ellipse(x, y, 22, 14, 18, 20), Box(x, y, 0, -20, 44, 6, 0));
             },
             k.main, 6, 0.7f},
            {[](float x, float y) { return Circle(x, y, 22, 20, 4); }, k.accent, 2, 0.8f}};
}

Parts Medal(const Look& k) {
    const int f = k.fake;
    // the counterfeit hangs from one strap of its ribbon
    return {{[f](float x, float y) {
                 // A union with 1e9f changes nothing, so the counterfeit keeps just the left
                 // strap. The straps end at y = 30, behind the disc, whose top is at 42 - 15 = 27.
                 return Union(Poly(x, y, {8, 2, 20, 2, 28, 30, 18, 30}),
                              f == 1 ? 1e9f : Poly(x, y, {28, 2, 40, 2, 30, 30, 20, 30}));
             },
             k.accent, 3},
            {[](float x, float y) { return Circle(x, y, 24, 42, 15); }, k.main, 6, 0.7f},
            {[](float x, float y) {
                 float d = 1e9f;
                 const int n = 5;
                 for (int i = 0; i < n; ++i) {
                     // Divides a full turn by n and starts a quarter turn back, which with y
                     // growing downwards puts the first ray straight up, at (24, 33). The others
                     // follow at 72 degrees.
                     const float a = float(i) * 6.2832f / float(n) - 1.5708f;
                     d = Union(
                         d, Taper(x, y, 24, 42, 24 + 9 * std::cos(a), 42 + 9 * std::sin(a), 3.2f));
                 }
                 return d;
             },
             Mix(k.main, kCocoa, 0.3f), 1}};
}

// The handle comes first so that its upper end at (54, 22) is hidden behind the right half of the
// mask. The eyes are plum shapes painted on the mask, not holes in it.
Parts Mask(const Look& k) {
    const int d = Detail(k), f = Counterfeit(k);
    return {{[](float x, float y) { return Segment(x, y, 54, 22, 60, 60, 1.8f); }, kWood, 1},
            {[](float x, float y) {
                 // The two ellipses overlap between x = 26 and x = 34 and so form one face, from
                 // which the circle takes the notch for the nose.
                 return Cut(Union(Ellipse(x, y, 18, 20, 16, 13), Ellipse(x, y, 42, 20, 16, 13)),
                            Circle(x, y, 30, 32, 6));
             },
             k.main, 5, 0.5f},
            {[](float x, float y) {
                 return Union(Ellipse(x, y, 18, 19, 6, 4), Ellipse(x, y, 42, 19, 6, 4));
             },
             kPlum, 2},
            // the detail has one horn, the counterfeit a golden brow
            {[d](float x, float y) {
                 // The detail keeps the right horn and loses the left.
                 return d == 1 ? Poly(x, y, {40, 6, 52, 0, 50, 8})
                               : Union(Poly(x, y, {40, 6, 52, 0, 50, 8}),
                                       Poly(x, y, {20, 6, 10, 8, 8, 0}));
             },
             k.accent, 1},
            {[f](float x, float y) {
                 // The same outline as the mask layer above; both must be changed together, or the
                 // brow no longer fits the edge.
                 const float mask =
                     Cut(Union(Ellipse(x, y, 18, 20, 16, 13), Ellipse(x, y, 42, 20, 16, 13)),
                         Circle(x, y, 30, 32, 6));
                 // Keeps the part above y = 15, where the eyes begin (19 - 4). The brow can
                 // therefore be drawn after the eyes without covering them.
                 return f == 1 ? Inter(mask, y - 15) : 1e9f;
             },
             kHoney, 2, 0.5f}};
}

// The paper ball spans y = 10 to y = 50 and comes after the caps, hiding the 2 units by which each
// of them reaches into it.
Parts PaperLantern(const Look& k) {
    const int d = Detail(k), f = Counterfeit(k);
    return {{[](float x, float y) { return Segment(x, y, 22, 0, 22, 8, 1.2f); }, kPlum, 1},
            // the counterfeit's caps are golden, the detail has no tassel
            {[](float x, float y) {
                 return Union(Box(x, y, 12, 6, 32, 12, 2), Box(x, y, 12, 48, 32, 54, 2));
             },
             f == 1 ? kHoney : kPlum, 2},
            {[](float x, float y) { return Ellipse(x, y, 22, 30, 20, 20); }, k.main, 8, 0.5f},
            {[](float x, float y) {
                 // Three level lines, 1.4 thick and unlimited in x, spaced 8 apart around the
                 // ball's centre at y = 30.
                 const float ribs = Union3(std::fabs(y - 22) - 0.7f, std::fabs(y - 30) - 0.7f,
                                           std::fabs(y - 38) - 0.7f);
                 // Clipped to radius 19 rather than the ball's 20, so the ribs stop just inside
                 // its edge.
                 return Inter(Ellipse(x, y, 22, 30, 19, 19), ribs);
             },
             Mix(k.main, kPlum, 0.35f), 1},
            {[d](float x, float y) { return d == 1 ? 1e9f : Segment(x, y, 22, 54, 22, 62, 2); },
             k.accent, 1}};
}

// Draws the same pile for whatever look it gets, apart from the colours: three coins in one layer,
// then a line on the face of each.
Parts CoinPile(const Look& k) {
    return {{[](float x, float y) {
                 return Union3(Ellipse(x, y, 14, 26, 12, 5), Ellipse(x, y, 28, 27, 12, 5),
                               Ellipse(x, y, 21, 20, 12, 5));
             },
             k.main, 3, 0.6f},
            {[](float x, float y) {
                 // Taking the absolute value and subtracting 0.7 turns a filled ellipse into its
                 // outline. The centres repeat those of the coins above and must move with them.
                 return Union3(std::fabs(Ellipse(x, y, 14, 26, 8, 3)) - 0.7f,
                               std::fabs(Ellipse(x, y, 28, 27, 8, 3)) - 0.7f,
                               std::fabs(Ellipse(x, y, 21, 20, 8, 3)) - 0.7f);
             },
             Mix(k.main, kCocoa, 0.4f), 1}};
}

}  // namespace

// The coin pile lies in every room as a money pick-up; it is not part of the library.
const ObjectDef& CoinPileThing() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. It has the same layout as the rows of FunThings, with both clues left empty.
    static const ObjectDef coins{
        "coins", 42, 34, CoinPile, {kHoney, kCocoa, kCream}, 0, "money", "Coins", "Münzen", "", ""};
    return coins;
}

// Builds the table once, on the first call, and hands out the same vector afterwards. A row gives
// the key, the width and height its drawing is laid out for, the drawing function and its colours.
// The number after the colours is the highest variant the function tests for: 2 for Teddy, 1 for
// Ball, 0 for Yoyo. A new variant in a drawing needs this number raised as well.
const std::vector<ObjectDef>& FunThings() {
    // One line of drawing, look and names, then the two clues.
    // clang-format off
    static const std::vector<ObjectDef> v = {
        {"ball", 44, 44, Ball, {kTeal, kCream, kCoral}, 1, "toys", "Ball", "Ball",
         "Bounce it, kick it, throw it.",
         "Prellen, kicken, werfen."},
        {"kite", 52, 78, Kite, {kCoral, kButter, kPlum}, 1, "toys", "Kite", "Drachen",
         "It flies on a string when the wind blows.",
         "Er fliegt an der Schnur, wenn es windet."},
        {"dice", 46, 46, Dice, {kCream, kPlum, kCream}, 1, "toys", "Die", "Würfel",
         "Roll it and count the dots.",
         "Wirf ihn und zähl die Punkte."},
        {"yoyo", 44, 52, Yoyo, {kRose, kCream, kCream}, 0, "toys", "Yo-yo", "Jo-Jo",
         "It climbs its string and falls again.",
         "Es klettert die Schnur hinauf und fällt wieder."},
        {"toy_boat", 60, 56, ToyBoat, {kTeal, kCoral, kCream}, 1, "toys", "Toy boat", "Spielzeugboot",
         "A little ship for the bathtub.",
         "Ein kleines Schiff für die Badewanne."},
        {"balloon", 40, 74, Balloon, {kRose, kCream, kCream}, 0, "toys", "Balloon", "Luftballon",
         "Full of air, tied with a string.",
         "Voller Luft, an einer Schnur."},
        {"spinning_top", 48, 52, SpinningTop, {kHoney, kTeal, kCream}, 0, "toys", "Spinning top", "Kreisel",
         "Twist it and it dances on its point.",
         "Dreh ihn, und er tanzt auf der Spitze."},
        {"teddy", 52, 64, Teddy, {Mix(kApricot, kCocoa, 0.4f), kRose, kCream}, 2, "toys", "Teddy bear", "Teddybär",
         "A soft bear to hug at night.",
         "Ein weicher Bär zum Kuscheln."},
        {"duck", 58, 48, Duck, {kButter, kApricot, kCream}, 0, "toys", "Rubber duck", "Quietscheente",
         "It squeaks and floats in the bath.",
         "Sie quietscht und schwimmt im Bad."},
        {"pinwheel", 52, 78, Pinwheel, {kTeal, kHoney, kCream}, 1, "toys", "Pinwheel", "Windrad",
         "It spins when you blow on it.",
         "Es dreht sich, wenn man pustet."},
        {"crown", 60, 44, Crown, {kHoney, kRose, kCream}, 1, "treasure", "Crown", "Krone",
         "A king wears it on his head.",
         "Ein König trägt sie auf dem Kopf."},
        {"ring", 40, 40, Ring2, {kHoney, kTeal, kCream}, 0, "treasure", "Ring", "Ring",
         "A golden circle with a stone, for a finger.",
         "Ein goldener Kreis mit Stein für den Finger."},
        {"gem", 48, 46, Gem, {kLeaf, kCream, kCream}, 1, "treasure", "Gemstone", "Edelstein",
         "It sparkles green when the light hits it.",
         "Er funkelt grün im Licht."},
        {"necklace", 60, 52, Necklace, {kRose, kCream, kCream}, 1, "treasure", "Necklace", "Halskette",
         "Pearls on a string with a jewel.",
         "Perlen an einer Schnur mit Juwel."},
        {"goblet", 44, 62, Goblet, {kHoney, kRose, kCream}, 0, "treasure", "Goblet", "Kelch",
         "A golden cup for a feast.",
         "Ein goldener Becher für ein Fest."},
        {"medal", 48, 60, Medal, {kHoney, kTeal, kCream}, 1, "treasure", "Medal", "Medaille",
         "Given to the winner on a ribbon.",
         "Der Sieger bekommt sie am Band."},
        {"mask", 62, 62, Mask, {kTeal, kHoney, kCream}, 1, "toys", "Carnival mask", "Maske",
         "Hide your face at the festival.",
         "Verbirg dein Gesicht beim Fest."},
        {"paper_lantern", 44, 64, PaperLantern, {kCoral, kHoney, kCream}, 1, "lights", "Paper lantern", "Papierlaterne",
         "A glowing paper ball on a string.",
         "Eine leuchtende Papierkugel an einer Schnur."},
    };
    // clang-format on
    return v;
}

}  // namespace placeart
