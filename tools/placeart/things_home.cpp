// Kitchen things, lights, clothes and the small things of a house.
#include <cmath>

#include "shapes.h"
#include "things.h"

namespace placeart {

namespace {

using namespace pal;

// Each part pairs a shape function with a colour. The function gives a signed distance that is
// negative inside the shape, so Union joins, Inter keeps the overlap and 1e9f, far outside
// everything, draws nothing. Y grows downward, and later parts lie over earlier ones, so the body
// hides the inner ends of handle and spout. The lambdas go back to the caller inside the list and
// must capture plain values such as d and f, not the reference k.
Parts Teapot(const Look& k) {
    const int d = Detail(k), f = Counterfeit(k);
    // the details: the band set lower, a smaller knob; the counterfeits: the band rose, no band
    return {{[](float x, float y) { return Ring(x, y, 52, 30, 9, 2.6f); }, k.main, 2},
            {[](float x, float y) { return Taper(x, y, 16, 34, 3, 16, 5); }, k.main, 3},
            {[](float x, float y) { return Ellipse(x, y, 32, 32, 20, 16); }, k.main, 9, 0.55f},
            {[d, f](float x, float y) {
                 // The band is a strip of rows clipped to the body: centred on y 32 it covers 29
                 // to 35, and with d at 1 it covers 33 to 39. The ellipse repeats the body's
                 // numbers, so both must change together or the band leaves the outline.
                 return f == 2 ? 1e9f
                               : Inter(Ellipse(x, y, 32, 32, 20, 16),
                                       std::fabs(y - (d == 1 ? 36 : 32)) - 3);
             },
             f == 1 ? kRose : k.accent, 2},
            {[](float x, float y) { return Box(x, y, 20, 14, 44, 19, 2); },
             Mix(k.main, kPlum, 0.2f), 3},
            {[d](float x, float y) { return Circle(x, y, 32, 11, d == 2 ? 2.5f : 4); }, k.trim, 2,
             0.6f}};
}

Parts Teacup(const Look& k) {
    return {{[](float x, float y) { return Ellipse(x, y, 22, 27, 21, 4); }, kCream, 2},
            {[](float x, float y) { return Ring(x, y, 37, 14, 5.5f, 2); }, k.main, 2},
            {[](float x, float y) {
                 // The box takes away everything above y 8 and leaves the lower part of the
                 // ellipse, down to y 25, as the bowl. It is wider than the ellipse, so no slivers
                 // stay at the sides. The flat ellipse of the drink, drawn next around y 9, covers
                 // the straight cut.
                 return Cut(Ellipse(x, y, 21, 9, 15, 16), Box(x, y, 0, -20, 44, 8, 0));
             },
             k.main, 5, 0.6f},
            {[](float x, float y) { return Ellipse(x, y, 21, 9, 15, 3); },
             Mix(k.accent, kCocoa, 0.5f), 1}};
}

Parts Mug(const Look& k) {
    // Takes the variant number straight from the look, and only the value 1 changes anything.
    const int f = k.fake;
    return {{[](float x, float y) { return Ring(x, y, 36, 22, 8, 2.6f); }, k.main, 2},
            {[](float x, float y) { return Box(x, y, 4, 4, 36, 40, 5); }, k.main, 6, 0.5f},
            {[f](float x, float y) {
                 // Variant 1 swaps the band for a round spot. The band spans y 18.5 to 25.5 and is
                 // clipped to a copy of the body's box, so a resized body needs the same change
                 // here.
                 return f == 1 ? Circle(x, y, 20, 22, 6)
                               : Inter(Box(x, y, 4, 4, 36, 40, 5), std::fabs(y - 22) - 3.5f);
             },
             k.accent, 2}};
}

Parts Jug(const Look& k) {
    // The handle comes first so that the body covers its lower end, which lies inside the belly at
    // x 36.
    return {{[](float x, float y) { return Arc(x, y, 36, 16, 50, 18, 36, 40, 2.6f); }, k.main, 2},
            {[](float x, float y) {
                 // The belly starts at y 18 and the neck reaches down to y 24, and this overlap
                 // joins them without a gap. Poly takes its corners as x, y pairs in order around
                 // the outline.
                 return Union(Ellipse(x, y, 24, 36, 15, 18),
                              Poly(x, y, {10, 6, 36, 6, 33, 24, 14, 24}));
             },
             k.main, 7, 0.5f},
            {[](float x, float y) { return Taper(x, y, 14, 9, 4, 4, 4); }, k.main, 2},
            {[](float x, float y) {
                 // Rows 35.5 to 40.5 of the belly. The ellipse must stay equal to the one in the
                 // part above.
                 return Inter(Ellipse(x, y, 24, 36, 15, 18), std::fabs(y - 38) - 2.5f);
             },
             k.accent, 2}};
}

Parts Jar(const Look& k) {
    const int d = Detail(k), f = Counterfeit(k);
    // the details: a smaller label, its dot moved; the counterfeits: no label, a teal lid
    return {
        {[](float x, float y) { return Box(x, y, 3, 12, 39, 48, 8); }, kGlass, 6, 0.6f},
        {[](float x, float y) { return Box(x, y, 6, 22, 36, 45, 6); }, k.main, 5},
        {[](float x, float y) { return Box(x, y, 6, 3, 36, 14, 3); }, f == 2 ? kTeal : k.accent, 3},
        {[d, f](float x, float y) {
             // The f test comes first here and in the dot below, so label and dot vanish together.
             // Both label sizes are centred on x 21, y 32, which is where the usual dot sits.
             return f == 1   ? 1e9f
                    : d == 1 ? Box(x, y, 12, 28, 30, 36, 2)
                             : Box(x, y, 10, 26, 32, 38, 2);
         },
         kCream, 2},
        {[d, f](float x, float y) {
             // With d at 2 the dot moves 6 units left, to x 15, and still lies within the
             // full-size label, which starts at x 10.
             return f == 1   ? 1e9f
                    : d == 2 ? Circle(x, y, 15, 32, 2.5f)
                             : Circle(x, y, 21, 32, 2.5f);
         },
         k.accent, 1}};
}

Parts Bottle(const Look& k) {
    const int d = Detail(k), f = Counterfeit(k);
    return {{[](float x, float y) {
                 // Body and neck overlap between y 26 and 30, so they fuse into one outline.
                 return Union(Box(x, y, 4, 26, 30, 72, 8), Box(x, y, 12, 4, 22, 30, 2));
             },
             k.main, 5, 0.6f},
            // the details: the label set lower, no cork; the counterfeits: no label, a golden foil
            // over the neck
            {[d, f](float x, float y) {
                 // The same part serves as cork and foil. The cork ends at y 9, while the foil
                 // runs down to y 24, just above the body's top at 26. The colour below must test
                 // the same f value as this shape.
                 return d == 2   ? 1e9f
                        : f == 2 ? Box(x, y, 11, 1, 23, 24, 2)
                                 : Box(x, y, 11, 1, 23, 9, 2);
             },
             f == 2 ? kHoney : kCocoa, 3},
            {[d, f](float x, float y) {
                 // The label normally spans y 40 to 58, with the dot at its middle, y 49. The
                 // lowered label spans 46 to 62 while the dot stays put, so it then sits near the
                 // label's top.
                 return f == 1 ? 1e9f : Box(x, y, 7, d == 1 ? 46 : 40, 27, d == 1 ? 62 : 58, 2);
             },
             kCream, 3},
            {[f](float x, float y) { return f == 1 ? 1e9f : Circle(x, y, 17, 49, 3.5f); }, k.accent,
             1}};
}

// The order matters: the lid covers the top of the pot, the drip in the pot's colour starts at the
// lid's lower edge, and the label from y 25 covers the drip's end.
Parts HoneyPot(const Look& k) {
    return {{[](float x, float y) { return Ellipse(x, y, 24, 28, 20, 17); }, k.main, 8, 0.4f},
            {[](float x, float y) { return Box(x, y, 10, 5, 38, 15, 3); }, kCream, 3},
            {[](float x, float y) { return Taper(x, y, 16, 15, 16, 26, 4); }, k.main, 2},
            {[](float x, float y) { return Box(x, y, 12, 25, 36, 34, 1); }, k.accent, 2},
            {[](float x, float y) { return Segment(x, y, 30, 2, 40, -2, 1.5f); }, kWood, 1}};
}

Parts Kettle(const Look& k) {
    return {
        {[](float x, float y) {
             // Taking the absolute distance to the circle and subtracting 2.4 turns the disc into
             // a hoop around radius 18. Only rows above y 22 are kept. The body, drawn later,
             // reaches up to y 21 and hides the hard cut, so lowering the body would expose it.
             return y < 22 ? std::fabs(Circle(x, y, 30, 24, 18)) - 2.4f : 1e9f;
         },
         kPlum, 2},
        {[](float x, float y) { return Taper(x, y, 48, 34, 60, 22, 5); }, k.main, 3},
        {[](float x, float y) { return RoundRect(x, y, 30, 38, 22, 17, 14); }, k.main, 9, 0.55f},
        {[](float x, float y) { return Circle(x, y, 30, 20, 4); }, k.accent, 2, 0.5f}};
}

Parts Spoon(const Look& k) {
    return {{[](float x, float y) {
                 // The handle starts at x 18, inside the bowl that ends at x 21, so both form a
                 // single shape of one colour.
                 return Union(Ellipse(x, y, 12, 11, 9, 7), Segment(x, y, 18, 12, 58, 12, 2.4f));
             },
             k.main, 3, 0.8f}};
}

Parts Whisk(const Look& k) {
    return {
        {[](float x, float y) { return Segment(x, y, 16, 40, 16, 58, 3.5f); }, k.accent, 3, 0.4f},
        {[](float x, float y) {
             // Subtracting 1.1 from the absolute distance keeps only a thin line along the
             // ellipse's edge, which makes a wire loop. The second loop has the same centre and
             // height but half the width.
             const float a = std::fabs(Ellipse(x, y, 16, 20, 12, 20)) - 1.1f;
             const float b = std::fabs(Ellipse(x, y, 16, 20, 6, 20)) - 1.1f;
             // Cuts both loops off at y 38. The handle begins at y 40 with a rounded end of radius
             // 3.5, so it reaches up to about 36.5 and meets the cut wires.
             return Inter(Union(a, b), y - 38);
         },
         k.main, 1, 0.5f}};
}

Parts RollingPin(const Look& k) {
    return {{[](float x, float y) {
                 // The grips mirror each other around x 40, the middle of the 80 units given in
                 // the table. Their inner ends at 16 and 64 touch the roller, which spans exactly
                 // those values.
                 return Union(Segment(x, y, 4, 12, 16, 12, 3.5f),
                              Segment(x, y, 64, 12, 76, 12, 3.5f));
             },
             k.accent, 2},
            {[](float x, float y) { return Box(x, y, 16, 4, 64, 21, 6); }, k.main, 6, 0.4f}};
}

Parts Candle(const Look& k) {
    const int d = Detail(k), f = Counterfeit(k);
    // the detail has no drip of wax, the counterfeit stands in a teal dish
    return {
        {[f](float x, float y) {
             // The teal dish is also larger, reaching from y 49 to 61 instead of 52 to 60, so the
             // change shows in outline as well as colour. The wax ends at y 56 and stands in
             // either dish.
             return f == 1 ? Ellipse(x, y, 14, 55, 13.5f, 6) : Ellipse(x, y, 14, 56, 13, 4);
         },
         f == 1 ? kTeal : k.accent, 2},
        {[](float x, float y) { return Box(x, y, 8, 18, 20, 56, 2); }, k.main, 4, 0.3f},
        {[d](float x, float y) { return d == 1 ? 1e9f : Taper(x, y, 9, 18, 9, 30, 2); }, k.main, 1},
        {[](float x, float y) { return Segment(x, y, 14, 13, 14, 18, 0.8f); }, kPlum, 1},
        {[](float x, float y) { return Ellipse(x, y, 14, 8, 3.6f, 6.5f); }, kButter, 3, 0.9f}};
}

// The carrying ring is clipped to the rows above y 12.5 and the cap starts at y 12, so the cap
// covers the cut ends. The flame comes after the bars and therefore lies in front of the middle
// one.
Parts Lantern(const Look& k) {
    const int d = Detail(k), f = Counterfeit(k);
    // a carrying ring on the cap, wide enough to see as a handle; the detail has no middle bar,
    // the counterfeit's cap is teal
    return {
        {[](float x, float y) { return Inter(Ring(x, y, 22, 12, 9, 2.2f), y - 12.5f); }, k.main, 2},
        {[](float x, float y) {
             return Poly(x, y, {10, 12, 34, 12, 38, 18, 6, 18});
         },
         f == 1 ? kTeal : k.accent, 3},
        {[](float x, float y) { return Box(x, y, 9, 18, 35, 48, 3); }, kButter, 6, 0.6f},
        {[d](float x, float y) {
             // These conditions look at x alone, so they describe endless upright strips around x
             // 9.5 and 34.5. Only the Inter with the box below limits them to the height of the
             // glass.
             const float frame = Union(std::fabs(x - 9.5f) - 1.6f, std::fabs(x - 34.5f) - 1.6f);
             // Using 1e9f for the missing bar leaves the Union below equal to the frame alone, so
             // no second formula is needed.
             const float bar = d == 1 ? 1e9f : std::fabs(x - 22) - 1.4f;
             return Inter(Box(x, y, 8, 18, 36, 48, 2), Union(frame, bar));
         },
         k.main, 2},
        {[](float x, float y) { return Ellipse(x, y, 22, 34, 4, 7); }, kCream, 2, 0.8f},
        {[](float x, float y) { return Box(x, y, 6, 47, 38, 53, 2); }, k.main, 3}};
}

Parts OilLamp(const Look& k) {
    return {{[](float x, float y) { return Ring(x, y, 44, 40, 6, 1.8f); }, k.main, 2},
            {[](float x, float y) { return Ellipse(x, y, 26, 44, 20, 9); }, k.main, 6, 0.6f},
            {[](float x, float y) {
                 // The box gives the rounded glass a straight collar. It reaches y 38, while the
                 // base begins at y 35, so the chimney overlaps the base and no gap shows.
                 return Union(Ellipse(x, y, 26, 24, 9, 13), Box(x, y, 20, 30, 32, 38, 2));
             },
             Mix(kGlass, kWhite, 0.3f), 5, 0.7f},
            {[](float x, float y) { return Ellipse(x, y, 26, 24, 3, 6); }, kButter, 2, 0.9f}};
}

Parts WallClock(const Look& k) {
    const int d = Detail(k), f = Counterfeit(k);
    // The studs come before the dial on purpose: their centres lie 23 from the middle with radius
    // 3.6, so they reach inward to 19.4, and the dial of radius 20 trims that inner edge. The hour
    // marks and hands follow the date window and stay readable over it.
    return {
        // the details: the hour hand gone, a big golden hub; the counterfeits: four golden studs
        // on the rim, a rose date window
        {[](float x, float y) { return Circle(x, y, 28, 28, 26); }, k.main, 5},
        {[f](float x, float y) {
             // This d is a running distance, not the variant number outside the lambda, which is
             // not captured here. It starts at 1e9f so that the first Union simply takes the first
             // stud.
             float d = 1e9f;
             // The variant test sits in the loop condition: unless f is 1 the body does not run,
             // and the untouched 1e9f draws nothing.
             for (int i = 0; f == 1 && i < 4; ++i) {
                 // Starts at an eighth of a turn and goes on in quarter turns, in radians, which
                 // puts the studs on the diagonals between the hour marks. The first one lands
                 // near x 44.3, y 44.3.
                 const float a = 0.7854f + float(i) * 1.5708f;
                 d = Union(d, Circle(x, y, 28 + 23 * std::cos(a), 28 + 23 * std::sin(a), 3.6f));
             }
             return d;
         },
         kHoney, 2, 0.7f},
        {[](float x, float y) { return Circle(x, y, 28, 28, 20); }, kCream, 4},
        {[f](float x, float y) { return f == 2 ? Box(x, y, 21, 35, 35, 44, 2) : 1e9f; }, kRose, 2},
        {[](float x, float y) {
             float d = 1e9f;
             for (int i = 0; i < 4; ++i) {
                 const float a = float(i) * 1.5708f;
                 // Sine for x and minus cosine for y put angle 0 at the top and run clockwise: i =
                 // 0 gives 28, 12 and i = 1 gives 44, 28.
                 d = std::min(d, Circle(x, y, 28 + 16 * std::sin(a), 28 - 16 * std::cos(a), 1.6f));
             }
             return d;
         },
         kPlum, 1},
        {[d](float x, float y) {
             const float minute = Segment(x, y, 28, 28, 28, 14, 1.4f);
             // Here d is the captured variant number. The minute hand points straight up and the
             // hour hand goes 10 right and 6 down, about 121 degrees from the top, so the clock
             // reads four. The hour hand is shorter, about 11.7 against 14, and thicker.
             return d == 1 ? minute : Union(Segment(x, y, 28, 28, 38, 34, 1.8f), minute);
         },
         kPlum, 1},
        {[d](float x, float y) { return Circle(x, y, 28, 28, d == 2 ? 6.0f : 2.5f); }, k.accent,
         1}};
}

Parts PocketWatch(const Look& k) {
    const int d = Detail(k), f = Counterfeit(k);
    // Chain, bow, neck and side knob come before the case so that it hides their inner ends. The
    // knob spans x 1 to 8 and the case begins at x 4, so only the knob's outer part shows.
    return {
        {[](float x, float y) {
             // the chain: links from the bow, hanging to the right
             float d = 1e9f;
             // Running from 1 to 5 out of 6 leaves out both ends of the curve, so no link is
             // centred on its start or end point.
             for (int i = 1; i <= 5; ++i) {
                 const float t = float(i) / 6.0f, u = 1.0f - t;
                 // Together with the next line this is a quadratic Bezier curve from 28, 5 to 47,
                 // 20, pulled towards 44, 1. For i = 3, t is 0.5 and the link's centre is 40.75,
                 // 6.75.
                 const float cx = u * u * 28.0f + 2 * u * t * 44.0f + t * t * 47.0f;
                 const float cy = u * u * 5.0f + 2 * u * t * 1.0f + t * t * 20.0f;
                 d = Union(d, Ring(x, y, cx, cy, 2.3f, 1.0f));
             }
             return d;
         },
         k.main, 1},
        {[](float x, float y) { return Ring(x, y, 24, 7, 4.5f, 1.6f); }, k.main, 2},
        {[](float x, float y) { return Box(x, y, 20, 9, 28, 16, 2); }, k.main, 2},
        // the second detail has a knob on its case's side
        {[d](float x, float y) { return d == 2 ? Circle(x, y, 4.5f, 34, 3.5f) : 1e9f; }, k.main, 2},
        {[](float x, float y) { return Circle(x, y, 24, 34, 20); }, k.main, 5, 0.7f},
        {[](float x, float y) { return Circle(x, y, 24, 34, 15); }, kCream, 3},
        // the second counterfeit has a teal jewel at the foot of its case
        {[f](float x, float y) { return f == 2 ? Circle(x, y, 24, 51, 5.5f) : 1e9f; }, kTeal, 2,
         0.8f},
        // the first variant has a dial under its hands: a small one (the detail) or a dark one
        {[d, f](float x, float y) {
             // Both small dials hang below the hands' pivot at y 34 and stay inside the face,
             // which ends at y 49: the detail's reaches y 45.5, the counterfeit's y 47.
             return d == 1 ? Circle(x, y, 24, 42, 3.5f) : f == 1 ? Circle(x, y, 24, 41, 6) : 1e9f;
         },
         kCocoa, d == 1 ? 1.0f : 2.0f},
        {[](float x, float y) {
             // Both hands point upward from the pivot, which keeps them clear of the lower half
             // where the small dial may be.
             return Union(Segment(x, y, 24, 34, 33, 30, 1.4f),
                          Segment(x, y, 24, 34, 24, 22.0f, 1.1f));
         },
         kPlum, 1}};
}

Parts Key(const Look& k) {
    const int d = Detail(k), f = Counterfeit(k);
    // the details: its last tooth shorter, its first one gone; the counterfeits: a teal jewel in
    // its bow, a rose ribbon on its shaft
    Parts p{{[d](float x, float y) {
                 // Bow and shaft form the base shape, and the teeth are then joined one by one.
                 // Each tooth starts at y 16 while the shaft ends at 17, and this one unit of
                 // overlap keeps them attached.
                 float s = Union(Ring(x, y, 13, 14, 9, 3.5f), Box(x, y, 21, 11, 62, 17, 1.5f));
                 s = Union(s, Box(x, y, 50, 16, 55, 25, 1));
                 // The last tooth is normally 11 units long, from y 16 to 27, and the detail cuts
                 // it to 6, so it still sticks out 5 below the shaft.
                 s = Union(s, Box(x, y, 57, 16, 62, d == 1 ? 22.0f : 27.0f, 1));
                 if (d != 2) s = Union(s, Box(x, y, 43, 16, 47, 22, 1));
                 return s;
             },
             k.main, 3, 0.7f}};
    // Here the extra is added as a part of its own instead of being hidden with 1e9f. Pushed at
    // the end of the list, it lies over the finished key.
    if (f == 1)
        p.push_back({[](float x, float y) { return Circle(x, y, 13, 14, 6); }, kTeal, 2, 0.8f});
    // The ribbon spans y 7 to 21 and the shaft 11 to 17, so it stands out 4 units on both sides.
    if (f == 2)
        p.push_back({[](float x, float y) { return Box(x, y, 27, 7, 37, 21, 2); }, kRose, 2, 0.4f});
    return p;
}

Parts Padlock(const Look& k) {
    // Keeps the ring only above y 24. The body begins at y 22 and is drawn later, so it covers the
    // cut ends of the shackle.
    return {{[](float x, float y) { return Inter(Ring(x, y, 20, 20, 11, 3), y - 24); }, kSilver, 2,
             0.5f},
            {[](float x, float y) { return Box(x, y, 4, 22, 36, 50, 5); }, k.main, 6, 0.6f},
            {[](float x, float y) {
                 // The taper starts at the circle's centre, so slot and round hole join into one
                 // keyhole.
                 return Union(Circle(x, y, 20, 33, 3.5f), Taper(x, y, 20, 33, 20, 42, 2.5f));
             },
             kPlum, 1}};
}

Parts Scissors(const Look& k) {
    return {{[](float x, float y) {
                 // The blade that starts lower, at y 30, rises to y 6, and the one that starts
                 // higher, at 22, drops to 34. Their centre lines therefore cross, near x 33, y
                 // 25.
                 return Union(Taper(x, y, 26, 30, 58, 6, 3.5f), Taper(x, y, 26, 22, 58, 34, 3.5f));
             },
             kSilver, 2, 0.8f},
            {[](float x, float y) {
                 return Union(Ring(x, y, 12, 12, 7, 2.6f), Ring(x, y, 12, 36, 7, 2.6f));
             },
             k.main, 2, 0.4f},
            {[](float x, float y) { return Circle(x, y, 28, 26, 2.2f); }, kPlum, 1}};
}

Parts Glasses(const Look& k) {
    return {
        {[](float x, float y) {
             // The rims at x 14 and 44 and the bridge from 23 to 35 are all symmetrical around x
             // 29, half the width in the table. Moving one rim means moving the bridge and the
             // matching lens too.
             return Union3(Ring(x, y, 14, 14, 10, 2.2f), Ring(x, y, 44, 14, 10, 2.2f),
                           Arc(x, y, 23, 12, 29, 7, 35, 12, 1.6f));
         },
         k.main, 2, 0.5f},
        {[](float x, float y) { return Union(Circle(x, y, 14, 14, 8), Circle(x, y, 44, 14, 8)); },
         Mix(kGlass, kWhite, 0.5f), 4, 0.8f}};
}

Parts Umbrella(const Look& k) {
    const int f = k.fake;
    return {{[](float x, float y) {
                 return Union(Segment(x, y, 30, 16, 30, 52, 1.8f),
                              Inter(Ring(x, y, 24, 52, 6, 1.8f), y - 52));
             },
             kCocoa, 1},
            {[](float x, float y) {
                 // The box removes everything from y 24 down, leaving the upper half of the
                 // ellipse, y 4 to 24, as the canopy.
                 const float dome = Cut(Ellipse(x, y, 30, 24, 28, 20), Box(x, y, 0, 24, 60, 60, 0));
                 const float scallop = Union3(Circle(x, y, 9, 24, 7), Circle(x, y, 30, 24, 7),
                                              Circle(x, y, 51, 24, 7));
                 return Cut(dome, Inter(scallop, -(y - 24)));
             },
             k.main, 6, 0.5f},
            {[f](float x, float y) {
                 // The same half ellipse as in the canopy, built again because the coloured panels
                 // must be clipped to it. Change both together.
                 const float dome = Cut(Ellipse(x, y, 30, 24, 28, 20), Box(x, y, 0, 24, 60, 60, 0));
                 // The panels cover x 15 to 23 and 37 to 45, mirrored around the stick at x 30.
                 // Variant 1 keeps only the left one.
                 const float band = f == 1 ? std::fabs(x - 19) - 4
                                           : Union(std::fabs(x - 19) - 4, std::fabs(x - 41) - 4);
                 return Inter(dome, band);
             },
             k.accent, 2},
            {[](float x, float y) { return Circle(x, y, 30, 4, 2.2f); }, kCocoa, 1}};
}

Parts Hat(const Look& k) {
    // The feather is tested against k.fake itself, while the band looks at d and c separately. The
    // usual band spans y 27 to 33. With d at 1 it begins at 24, which makes it 9 units tall
    // instead of 6, and with c at 1 only its colour changes.
    const int f = k.fake, d = Detail(k), c = Counterfeit(k);
    return {
        {[](float x, float y) { return Ellipse(x, y, 34, 38, 33, 6); }, k.main, 3},
        {[](float x, float y) { return Box(x, y, 14, 6, 54, 38, 10); }, k.main, 6, 0.3f},
        // the first variant's band: narrower (the detail) or cream; the second has no feather
        {[d](float x, float y) { return Box(x, y, 14, d == 1 ? 24 : 27, 54, 33, 1); },
         c == 1 ? kCream : k.accent, 2},
        {[f](float x, float y) { return f == 2 ? 1e9f : Ellipse(x, y, 46, 22, 4, 7); }, k.trim, 2}};
}

Parts Boot(const Look& k) {
    return {{[](float x, float y) {
                 // Leg and foot share the left edge at x 8 and overlap from y 36 to 52, which
                 // gives an L without a seam. The sole starts at y 54 and covers the foot's last
                 // rows.
                 return Union(Box(x, y, 8, 2, 32, 52, 6), Box(x, y, 8, 36, 54, 56, 9));
             },
             k.main, 6, 0.3f},
            {[](float x, float y) { return Box(x, y, 6, 54, 56, 59, 2); }, kPlum, 2},
            {[](float x, float y) { return Box(x, y, 6, 2, 34, 9, 3); }, k.accent, 2}};
}

Parts Scarf(const Look& k) {
    return {{[](float x, float y) {
                 return Union(Arc(x, y, 6, 10, 30, 26, 54, 10, 6),
                              Segment(x, y, 38, 20, 44, 50, 6));
             },
             k.main, 4, 0.2f},
            {[](float x, float y) {
                 // Repeats the outline of the part above so that the stripes stay within the
                 // cloth. The two must be edited together.
                 const float body =
                     Union(Arc(x, y, 6, 10, 30, 26, 54, 10, 6), Segment(x, y, 38, 20, 44, 50, 6));
                 // Adding 0.3 of y to x slants the stripes: 10 units further down, a stripe lies 3
                 // units further left.
                 return Inter(body, Stripes(x + y * 0.3f, 12, 4));
             },
             k.accent, 1},
            {[](float x, float y) {
                 // The hanging end stops at y 50 with radius 6, so it reaches about y 56, where
                 // the fringe threads begin.
                 return Union3(Segment(x, y, 39, 56, 38, 62, 1), Segment(x, y, 44, 56, 44, 62, 1),
                               Segment(x, y, 49, 55, 50, 61, 1));
             },
             k.main, 1}};
}

Parts Glove(const Look& k) {
    return {{[](float x, float y) {
                 float d = Box(x, y, 8, 22, 34, 48, 8);
                 // Fingers stand at x 11, 18, 25 and 32. The two middle ones end at y 4 and the
                 // outer ones at y 9. They start at y 26, inside the palm that begins at y 22, so
                 // they grow out of it without a gap.
                 for (int i = 0; i < 4; ++i)
                     d = Union(d, Segment(x, y, 11 + 7.0f * float(i), 26, 11 + 7.0f * float(i),
                                          6 + (i == 1 || i == 2 ? -2.0f : 3.0f), 3.4f));
                 // The thumb also starts inside the palm, at 32, 36, and leaves it up to the
                 // right.
                 return Union(d, Segment(x, y, 32, 36, 42, 24, 3.6f));
             },
             k.main, 5, 0.3f},
            {[](float x, float y) { return Box(x, y, 7, 44, 35, 52, 2); }, k.accent, 2}};
}

Parts Fan(const Look& k) {
    const int d = Detail(k), f = Counterfeit(k);
    return {{[](float x, float y) {
                 // Distance and angle from the pivot at 30, 40, where the sticks meet. The two
                 // parts that follow repeat this sector, so pivot, radius and opening must match
                 // in all three.
                 const float r = std::hypot(x - 30, y - 40);
                 // The arguments are arranged so that angle 0 points straight up and grows to the
                 // right, which makes the absolute angle below open the fan evenly to both sides.
                 const float a = std::atan2(x - 30, 40 - y);
                 // Keeps radii from 6 to 36 and angles up to 32 / 36, about 0.89 radians or 51
                 // degrees, to each side. Multiplying the angle by 36 turns it into a length along
                 // the outer edge, so it can be compared with the radial distances.
                 return Inter(Inter(r - 36, std::fabs(a) * 36 - 32), 6 - r);
             },
             k.main, 4, 0.3f},
            {[d](float x, float y) {
                 const float r = std::hypot(x - 30, y - 40);
                 const float a = std::atan2(x - 30, 40 - y);
                 const float fan = Inter(Inter(r - 36, std::fabs(a) * 36 - 32), 6 - r);
                 // A stripe repeats every 2 / 7 radians, about 16 degrees. The 20.5 keeps the
                 // argument of fmod positive across the fan, as fmod takes the sign of its
                 // argument and would break the pattern left of the middle. At angle 0 the result
                 // is 0.5 * 6 - 1.2 = 1.8, outside a stripe, and the nearest one is centred at
                 // about 0.07.
                 const float stripes =
                     std::fabs(std::fmod(a * 7.0f + 20.5f, 2.0f) - 1.0f) * 6.0f - 1.2f;
                 // the detail has its stripes but no band across them
                 return Inter(fan, d == 1 ? stripes : Union(stripes, std::fabs(r - 26) - 2.5f));
             },
             k.accent, 1},
            // the counterfeit has a teal edge
            {[f](float x, float y) {
                 const float r = std::hypot(x - 30, y - 40);
                 const float a = std::atan2(x - 30, 40 - y);
                 const float fan = Inter(Inter(r - 36, std::fabs(a) * 36 - 32), 6 - r);
                 // Keeps only radii above 30, a rim 6 units deep. It comes after the stripes and
                 // covers their outer ends.
                 return f == 1 ? Inter(fan, 30 - r) : 1e9f;
             },
             kTeal, 2, 0.4f},
            {[](float x, float y) { return Circle(x, y, 30, 40, 3.5f); }, kCocoa, 2}};
}

Parts Vase(const Look& k) {
    const int d = Detail(k), f = Counterfeit(k);
    // the details: one band, a dot under the bands; the counterfeits: a golden lip, broad rose
    // bands
    return {{[](float x, float y) {
                 // Maps y 8 to 56 onto 0 to 1. The clamp keeps the profile constant beyond both
                 // ends, where the sine would otherwise go on swinging.
                 const float t = std::clamp((y - 8) / 48.0f, 0.0f, 1.0f);
                 // The half width is 7 at the top, about 20 at y 32 and, after the foot's 3 units
                 // are taken off, about 5.8 at the bottom. The foot begins at t 0.9, near y 51.
                 // Because 3.0 is less than pi, the sine does not go negative.
                 const float half = 7 + 13 * std::sin(t * 3.0f) + (t > 0.9f ? -3 : 0);
                 // Limits the profile sideways and to y 8 to 56, then joins the neck box, which
                 // reaches down to y 10 and so overlaps the body.
                 return Union(std::max(std::fabs(x - 22) - half, std::max(8 - y, y - 56)),
                              Box(x, y, 13, 4, 31, 10, 2));
             },
             k.main, 7, 0.55f},
            {[f](float x, float y) { return f == 1 ? Box(x, y, 11, 3, 33, 11, 2) : 1e9f; }, kHoney,
             3, 0.6f},
            {[d, f](float x, float y) {
                 const float t = std::clamp((y - 8) / 48.0f, 0.0f, 1.0f);
                 // The profile without the foot's step, which the pattern does not need because it
                 // ends at y 47. If the body's curve changes, this one must follow.
                 const float half = 7 + 13 * std::sin(t * 3.0f);
                 // The added 1 pulls the pattern in by one unit on each side, leaving a thin edge
                 // of the body's colour.
                 const float body = std::max(std::fabs(x - 22) - half + 1, std::max(8 - y, y - 56));
                 // the counterfeit's bands are broader, as a player sees their colour
                 const float band = f == 2 ? 3.0f : 2.0f;
                 // The usual bands cover y 26 to 30 and 34 to 38. At the broader setting they
                 // cover 25 to 31 and 33 to 39, so 2 units still separate them. The single band
                 // covers 29.5 to 34.5.
                 const float pat = d == 1
                                       ? std::fabs(y - 32) - 2.5f
                                       : Union(std::fabs(y - 28) - band, std::fabs(y - 36) - band);
                 // The dot reaches from y 41 to 47, clear of the lower band that ends at 38.
                 return Inter(body, d == 2 ? Union(pat, Circle(x, y, 22, 44, 3)) : pat);
             },
             f == 2 ? kRose : k.accent, 2}};
}

Parts Basket(const Look& k) {
    // The handle is the upper half of a ring cut at y 26. The rim, drawn last from y 21 to 27,
    // hides both the cut and the top edge of the weave.
    return {
        {[](float x, float y) { return Inter(Ring(x, y, 32, 26, 22, 2.5f), y - 26); }, k.main, 2},
        {[](float x, float y) {
             return Poly(x, y, {4, 24, 60, 24, 54, 50, 10, 50});
         },
         k.main, 5, 0.2f},
        {[](float x, float y) {
             // The same four corners as the basket's body, so the weave ends at its sides. Stripes
             // over y give the rows and stripes over x the uprights.
             return Inter(Poly(x, y, {4, 24, 60, 24, 54, 50, 10, 50}),
                          Union(Stripes(y, 7, 1.6f), Stripes(x, 9, 1.2f) + 0.0f));
         },
         Mix(k.main, kCocoa, 0.45f), 1},
        {[](float x, float y) { return Box(x, y, 2, 21, 62, 27, 3); }, Mix(k.main, kCream, 0.2f),
         2}};
}

Parts Broom(const Look& k) {
    // The stick runs to y 52 and the bristles start at y 50, so they cover its end. The binding
    // comes last and lies over bristles and lines alike.
    return {
        {[](float x, float y) { return Segment(x, y, 14, 2, 14, 52, 2.5f); }, k.accent, 2, 0.3f},
        {[](float x, float y) {
             return Poly(x, y, {8, 50, 20, 50, 27, 78, 1, 78});
         },
         k.main, 4},
        {[](float x, float y) {
             // Stripes over x alone stay upright while the bristles spread, and the repeated
             // outline cuts them off at the slanted sides.
             return Inter(Poly(x, y, {8, 50, 20, 50, 27, 78, 1, 78}), Stripes(x, 4.5f, 1));
         },
         Mix(k.main, kCocoa, 0.4f), 1},
        {[](float x, float y) { return Box(x, y, 7, 52, 21, 56, 1); }, kRose, 1}};
}

Parts Plate(const Look& k) {
    // The second part draws only the edge line of a smaller ellipse with the same centre, so the
    // plate's own colour shows on both sides of it.
    return {{[](float x, float y) { return Ellipse(x, y, 30, 14, 29, 12); }, k.main, 4, 0.4f},
            {[](float x, float y) { return std::fabs(Ellipse(x, y, 30, 14, 22, 8)) - 1.2f; },
             k.accent, 1}};
}

Parts Bowtie(const Look& k) {
    const int f = k.fake;
    return {{[](float x, float y) {
                 // The wings meet along x 26 between y 14 and 20, and the knot from x 21 to 31
                 // covers that joint. The corners follow the outline in order; swapping two would
                 // make the sides cross.
                 return Union(Poly(x, y, {2, 4, 26, 14, 26, 20, 2, 30}),
                              Poly(x, y, {50, 4, 50, 30, 26, 20, 26, 14}));
             },
             k.main, 4, 0.4f},
            {[f](float x, float y) {
                 // Both return statements must give the same type, as the lambda's result is
                 // deduced from them, so the literal needs its f suffix.
                 if (f == 1) return 1e9f;
                 // Two dots on each wing, mirrored around x 26: 10 pairs with 42 and 11 with 41.
                 // Union3 takes three shapes, so the right-hand pair is joined first.
                 return Union3(Circle(x, y, 10, 12, 2.2f), Circle(x, y, 11, 22, 2.2f),
                               Union(Circle(x, y, 42, 12, 2.2f), Circle(x, y, 41, 22, 2.2f)));
             },
             k.accent, 1},
            {[](float x, float y) { return Box(x, y, 21, 10, 31, 24, 3); },
             Mix(k.main, kPlum, 0.25f), 3}};
}

}  // namespace

// The only way out of this file for the drawing functions above, which are local to it. The table
// is built on the first call and the same vector is returned each time, so callers may keep the
// reference. The number after the colours matches the highest variant its drawing function tests,
// 0 where it tests none, and must grow with a new variant. The two sizes go with the coordinates
// in the drawing: the clock is centred on 28, 28 in its 56 by 56 entry.
const std::vector<ObjectDef>& HomeThings() {
    // One line of drawing, look and names, then the two clues.
    // clang-format off
    static const std::vector<ObjectDef> v = {
        {"teapot", 62, 50, Teapot, {kTeal, kCream, kHoney}, 2, "kitchen", "Teapot", "Teekanne",
         "Round and steaming, it pours through its spout.",
         "Rund und dampfend, gießt durch die Tülle."},
        {"teacup", 44, 32, Teacup, {kRose, kCocoa, kCream}, 0, "kitchen", "Teacup", "Teetasse",
         "A dainty cup sitting on its saucer.",
         "Eine zierliche Tasse auf ihrer Untertasse."},
        {"mug", 46, 44, Mug, {kTeal, kCream, kCream}, 1, "kitchen", "Mug", "Becher",
         "A sturdy cup for hot cocoa.",
         "Eine feste Tasse für heißen Kakao."},
        {"jug", 48, 56, Jug, {kCream, kTeal, kCream}, 0, "kitchen", "Jug", "Krug",
         "It holds the milk and has a handle and a lip.",
         "Er hält die Milch, hat Henkel und Schnabel."},
        {"jar", 42, 50, Jar, {kApricot, kRose, kCream}, 2, "kitchen", "Jam jar", "Marmeladenglas",
         "Sweet fruit spread under a cloth lid.",
         "Süßer Aufstrich unter einem Deckel."},
        {"bottle", 34, 74, Bottle, {Mix(kTeal, kSea, 0.4f), kRose, kCream}, 2, "kitchen", "Bottle", "Flasche",
         "Tall, glass and corked.",
         "Groß, aus Glas und verkorkt."},
        {"honey_pot", 48, 48, HoneyPot, {kHoney, kRose, kCream}, 0, "kitchen", "Honey pot", "Honigtopf",
         "The bees filled it with something golden.",
         "Die Bienen haben ihn golden gefüllt."},
        {"tea_kettle", 62, 56, Kettle, {kCoral, kPlum, kCream}, 0, "kitchen", "Kettle", "Wasserkessel",
         "It whistles when the water boils.",
         "Er pfeift, wenn das Wasser kocht."},
        {"spoon", 60, 22, Spoon, {kSilver, kSilver, kSilver}, 0, "kitchen", "Spoon", "Löffel",
         "You stir your tea with it.",
         "Damit rührt man im Tee."},
        {"whisk", 32, 62, Whisk, {kSilver, kWood, kSilver}, 0, "kitchen", "Whisk", "Schneebesen",
         "Loops of wire that beat the eggs.",
         "Drahtschlaufen, die die Eier schlagen."},
        {"rolling_pin", 80, 26, RollingPin, {Mix(kWood, kButter, 0.4f), kWood, kCream}, 0, "kitchen", "Rolling pin", "Nudelholz",
         "It flattens the dough for pastry.",
         "Es rollt den Teig flach."},
        {"candle", 28, 62, Candle, {kCream, kHoney, kCream}, 1, "lights", "Candle", "Kerze",
         "Wax and a wick, it melts as it glows.",
         "Wachs und Docht, schmilzt beim Leuchten."},
        {"lantern", 44, 56, Lantern, {kPlum, kHoney, kCream}, 1, "lights", "Lantern", "Laterne",
         "A light in a little house with a handle.",
         "Ein Licht in einem Häuschen mit Henkel."},
        {"oil_lamp", 52, 54, OilLamp, {kHoney, kCream, kCream}, 0, "lights", "Oil lamp", "Öllampe",
         "A glass chimney over a flame that burns oil.",
         "Ein Glaszylinder über einer Ölflamme."},
        {"wall_clock", 56, 56, WallClock, {kCocoa, kHoney, kCream}, 2, "time", "Clock", "Uhr",
         "Its two hands go round and round.",
         "Ihre zwei Zeiger drehen sich im Kreis."},
        {"pocket_watch", 48, 56, PocketWatch, {kHoney, kCream, kCream}, 2, "treasure", "Pocket watch", "Taschenuhr",
         "A golden timepiece on a chain.",
         "Eine goldene Uhr an einer Kette."},
        {"key", 64, 28, Key, {kHoney, kHoney, kHoney}, 2, "treasure", "Key", "Schlüssel",
         "It opens a lock with its teeth.",
         "Er öffnet ein Schloss mit seinem Bart."},
        {"padlock", 40, 52, Padlock, {kHoney, kSilver, kPlum}, 0, "tools", "Padlock", "Vorhängeschloss",
         "Nothing opens it without its key.",
         "Ohne Schlüssel öffnet es nichts."},
        {"scissors", 60, 48, Scissors, {kRose, kSilver, kPlum}, 0, "tools", "Scissors", "Schere",
         "Two blades that snip paper and cloth.",
         "Zwei Klingen, die Papier und Stoff schneiden."},
        {"glasses", 58, 24, Glasses, {kPlum, kGlass, kPlum}, 0, "study", "Glasses", "Brille",
         "Two round windows for reading.",
         "Zwei runde Fenster zum Lesen."},
        {"umbrella", 60, 58, Umbrella, {kRose, kCream, kCocoa}, 1, "clothes", "Umbrella", "Schirm",
         "Opened when the rain comes.",
         "Man spannt ihn auf, wenn es regnet."},
        {"hat", 68, 46, Hat, {Mix(kPlum, kTeal, 0.3f), kHoney, kRose}, 2, "clothes", "Hat", "Hut",
         "Worn on the head, with a ribbon round it.",
         "Auf dem Kopf getragen, mit Band."},
        {"boot", 60, 62, Boot, {Mix(kCocoa, kPlum, 0.3f), kHoney, kCream}, 0, "clothes", "Boot", "Stiefel",
         "One of a pair for muddy roads.",
         "Einer von zweien für schlammige Wege."},
        {"scarf", 60, 64, Scarf, {kCoral, kCream, kCream}, 0, "clothes", "Scarf", "Schal",
         "Striped and woolly, for cold necks.",
         "Gestreift und wollig, für kalte Hälse."},
        {"glove", 48, 54, Glove, {kTeal, kCream, kCream}, 0, "clothes", "Glove", "Handschuh",
         "A warm home for five fingers.",
         "Ein warmes Zuhause für fünf Finger."},
        {"fan", 60, 44, Fan, {kRose, kCream, kCocoa}, 1, "summer", "Folding fan", "Fächer",
         "Wave it to cool your face on a hot day.",
         "Wedle damit an heißen Tagen Luft zu."},
        {"vase", 44, 58, Vase, {kTeal, kHoney, kCream}, 2, "home", "Vase", "Vase",
         "A tall pot that holds flowers.",
         "Ein hohes Gefäß für Blumen."},
        {"basket", 64, 52, Basket, {Mix(kHoney, kWood, 0.4f), kCocoa, kCream}, 0, "home", "Basket", "Korb",
         "Woven from willow, carried on the arm.",
         "Aus Weiden geflochten, am Arm getragen."},
        {"broom", 28, 80, Broom, {kHoney, kWood, kRose}, 0, "tools", "Broom", "Besen",
         "It sweeps the floor clean.",
         "Er fegt den Boden sauber."},
        {"plate", 60, 28, Plate, {kCream, kTeal, kCream}, 0, "kitchen", "Plate", "Teller",
         "Dinner is served on it.",
         "Darauf wird das Essen serviert."},
        {"bowtie", 52, 34, Bowtie, {kRose, kCream, kCream}, 1, "clothes", "Bow tie", "Fliege",
         "A fancy knot worn at the collar.",
         "Ein feiner Knoten am Kragen."},
    };
    // clang-format on
    return v;
}

}  // namespace placeart
