// Tools of the workshop, the boatyard and the clock tower.
#include <cmath>

#include "shapes.h"
#include "things.h"

namespace placeart {

namespace {

using namespace pal;

// Draws hand tools and garden gear from simple shapes and lists them with their sizes, colours and
// texts. Each function returns Parts painted in list order, so handles, spouts and shafts often
// come first and the piece that hides their joint comes later. Shapes are combined as distances,
// negative inside: Union joins, Inter keeps what both cover, and Cut takes the second away from
// the first. Few functions read a variant number; the others use only the Look's colours.
// ToolThings names each function in its table, which is how the drawings are reached from outside.
Parts Hammer(const Look& k) {
    return {
        {[](float x, float y) { return Segment(x, y, 30, 14, 30, 62, 3.6f); }, k.accent, 3, 0.3f},
        {[](float x, float y) {
             // The striking block ends at x = 44, exactly where the claw starts, and the claw
             // narrows to its point at (56, 4).
             return Union(Box(x, y, 8, 4, 44, 18, 3), Taper(x, y, 44, 11, 56, 4, 5));
         },
         k.main, 4, 0.6f}};
}

Parts Saw(const Look& k) {
    return {{[](float x, float y) {
                 // The blade gets lower towards its tip: its lower edge rises from y = 30 at the
                 // grip to y = 22 at x = 76.
                 const float blade = Poly(x, y, {20, 6, 76, 14, 76, 22, 20, 30});
                 // The strip along the lower edge is cut by a pattern repeating every 5 in x. A
                 // tooth's half width is 1.5 at y = 30 and shrinks by 0.4 for each step down,
                 // reaching nothing at y = 33.75. Above y = 27.5 it exceeds 2.5, so neighbouring
                 // teeth merge into solid metal.
                 const float teeth =
                     Inter(Poly(x, y, {20, 26, 76, 20, 76, 26, 20, 34}),
                           std::fabs(std::fmod(x, 5.0f) - 2.5f) - 1.5f + (y - 30) * 0.4f);
                 return Union(blade, teeth);
             },
             kSilver, 3, 0.7f},
            {[](float x, float y) {
                 // The second box is the finger hole. The grip reaches x = 24 and is painted
                 // later, so it covers the blade's square end at x = 20.
                 return Cut(Box(x, y, 2, 2, 24, 34, 8), Box(x, y, 8, 10, 17, 26, 4));
             },
             k.main, 4, 0.3f}};
}

Parts Wrench(const Look& k) {
    return {{[](float x, float y) {
                 // The handle ends at (46, 16), inside the disc of the head, so their union has no
                 // gap.
                 const float handle = Segment(x, y, 14, 52, 46, 16, 4.2f);
                 // The jaw is a four-cornered notch taken out of a disc. Its outer corners lie
                 // beyond the disc's rim, which is what leaves the mouth open instead of making a
                 // hole.
                 const float head =
                     Cut(Circle(x, y, 50, 12, 10), Poly(x, y, {48, 10, 62, -4, 66, 4, 52, 16}));
                 return Union(handle, head);
             },
             k.main, 3, 0.7f},
            {[](float x, float y) { return Circle(x, y, 14, 52, 2.6f); }, kPlum, 1}};
}

// Parts are listed from the tip back to the handle, so the collar covers the end of the shaft and
// the handle covers the end of the collar.
Parts Screwdriver(const Look& k) {
    // a fat fluted handle, a collar, a long shaft and a flat tip: no pencil
    return {
        {[](float x, float y) {
             // The tip starts with a half width of 3.2 against the shaft's 2, so it flares before
             // it narrows.
             return Union(Segment(x, y, 28, 28, 53, 9, 2.0f), Taper(x, y, 52, 10, 60, 4, 3.2f));
         },
         kSilver, 1, 0.7f},
        {[](float x, float y) { return Segment(x, y, 24, 31, 29, 27, 4.2f); }, kSilver, 2, 0.6f},
        {[](float x, float y) { return Segment(x, y, 8, 44, 22, 33, 7.5f); }, k.main, 5, 0.5f},
        {[](float x, float y) {
             // three flutes along the handle
             const float along = Segment(x, y, 5, 46, 24, 31, 0.0f);
             // Distance from the handle's axis, with a sign for the side. The weights 0.6 and 0.8
             // form a vector of length 1, so the result is in the same units as x and y.
             const float across = (x - 15) * 0.6f + (y - 38.5f) * 0.8f;
             // The inner absolute value folds both sides of the axis together, so one band is
             // drawn twice: across = 3.4 and across = -3.4 both give -0.9. Each band runs from 2.5
             // to 4.3 off the axis. The first term keeps the bands within 6 of the axis segment.
             return Inter(along - 6.0f, std::fabs(std::fabs(across) - 3.4f) - 0.9f);
         },
         k.accent, 1}};
}

Parts OilCan(const Look& k) {
    // a round brass can with a long spout rising from its top, a handle at its back; the spout
    // a tube as wide as a finger to its tip, so that it shows at the room's size
    return {{[](float x, float y) { return Arc(x, y, 10, 31, -5, 44, 10, 57, 2.8f); }, k.accent, 2},
            {[](float x, float y) {
                 // The taper makes the spout's thick root but would end in a point at (47, 12);
                 // the even tube along the same way keeps it 6 wide up to (57, 6).
                 return Union(Taper(x, y, 27, 24, 47, 12, 6.5f),
                              Segment(x, y, 27, 24, 57, 6, 3.0f));
             },
             k.main, 2, 0.6f},
            {[](float x, float y) { return Segment(x, y, 55, 7, 62, 3, 2.6f); }, k.accent, 1},
            {[](float x, float y) { return Box(x, y, 21, 16, 33, 28, 3); }, k.main, 3, 0.5f},
            {[](float x, float y) {
                 // The ellipse is centred on the box's top edge at y = 36 and is just as wide, 27
                 // - 21 = 6 to 27 + 21 = 48, so the dome runs into the straight sides without a
                 // step.
                 return Union(Box(x, y, 6, 36, 48, 60, 4), Ellipse(x, y, 27, 36, 21, 13));
             },
             k.main, 7, 0.6f},
            {[](float x, float y) {
                 // A stripe from y = 44.5 to 51.5, held to the body by repeating its box. Change
                 // the box here whenever the body's changes.
                 return Inter(Box(x, y, 6, 36, 48, 60, 4), std::fabs(y - 48) - 3.5f);
             },
             k.trim, 2}};
}

Parts Paintbrush(const Look& k) {
    // a flat brush: a wooden handle, a silver ferrule and a broad head of bristles, wider than
    // the handle, their tips dipped in paint (no pen: a pen has a point)
    // u runs from the bristles' tips up the handle, v across it
    auto u = [](float x, float y) { return (x - 14.0f) * 0.561f - (y - 72.0f) * 0.827f; };
    // The two directions are perpendicular and about 1 long, so u and v measure true lengths from
    // (14, 72) and upright boxes can be used for a slanted brush.
    auto v = [](float x, float y) { return (x - 14.0f) * 0.827f + (y - 72.0f) * 0.561f; };
    // The colour is kept apart because two parts use it: the head itself and the lines on it,
    // which mix in some plum.
    const Color bristle = Mix(kHoney, kCream, 0.45f);
    return {{[](float x, float y) {
                 // The handle is given in x and y, not in u and v. Its ends lie on the brush's
                 // axis at about u = 27 and u = 64, so turning the brush means working out these
                 // points anew.
                 return Union(Segment(x, y, 29.1f, 49.7f, 49.9f, 19.1f, 3.4f),
                              Circle(x, y, 49.9f, 19.1f, 4.2f));
             },
             k.accent, 2, 0.3f},
            {[u, v](float x, float y) {
                 // Centre 22 and half length 5.5 put the ferrule at u 16.5 to 27.5, over the lower
                 // end of the handle.
                 return RoundRect(u(x, y), v(x, y), 22.0f, 0.0f, 5.5f, 6.4f, 1.5f);
             },
             k.trim, 2, 0.6f},
            {[u, v](float x, float y) {
                 // The head covers u 0 to 18 and so overlaps the ferrule by 1.5. Its half width of
                 // 7.5 against 6.4 makes it the broader of the two.
                 return RoundRect(u(x, y), v(x, y), 9.0f, 0.0f, 9.0f, 7.5f, 3.0f);
             },
             bristle, 3, 0.3f},
            {[u, v](float x, float y) {
                 const float a = u(x, y), b = v(x, y);
                 const float lines = std::fabs(std::fmod(b + 100.75f, 3.5f) - 1.75f) - 0.45f;
                 // The lines run from u = 7.5 to 16.5, ending where the ferrule begins, and stop
                 // 1.5 short of the head's sides.
                 return Inter(Inter(lines, std::fabs(a - 12.0f) - 4.5f), std::fabs(b) - 6.0f);
             },
             Mix(bristle, kPlum, 0.35f), 1},
            {[u, v](float x, float y) {
                 const float a = u(x, y), b = v(x, y);
                 // The first shape repeats the bristle head so that paint cannot spill past it.
                 // The second ends the paint in a wave between u = 5.8 and u = 8.2. Coming last,
                 // it also paints over the lower ends of the lines.
                 return Inter(RoundRect(a, b, 9.0f, 0.0f, 9.0f, 7.5f, 3.0f),
                              a - 7.0f - 1.2f * std::sin(b * 0.9f));
             },
             k.main, 3, 0.4f}};
}

Parts Bucket(const Look& k) {
    return {
        {[](float x, float y) { return Inter(Ring(x, y, 26, 22, 20, 1.8f), y - 22); }, kIron, 1},
        {[](float x, float y) {
             // The body narrows from 40 wide at the top to 28 at the bottom.
             return Poly(x, y, {6, 20, 46, 20, 40, 58, 12, 58});
         },
         k.main, 6, 0.5f},
        {[](float x, float y) {
             // The upper band is 2 wider than the body on either side and starts 2 above it, so it
             // hides the body's top edge.
             return Union(Box(x, y, 4, 18, 48, 24, 2), Box(x, y, 10, 52, 42, 58, 2));
         },
         k.accent, 2}};
}

Parts PaintPot(const Look& k) {
    // The teal box lies 3 lower than the label in the main colour, y 31 to 43 against 28 to 40, so
    // a strip of the main colour stays visible above it.
    const int d = Detail(k), f = Counterfeit(k);
    // the detail's drip is shorter, the counterfeit's label teal
    return {{[](float x, float y) { return Box(x, y, 6, 14, 44, 50, 4); }, kSilver, 5, 0.5f},
            {[](float x, float y) { return Ellipse(x, y, 25, 14, 19, 5); }, k.main, 2},
            {[d](float x, float y) {
                 // With its half width of 3 the left drip reaches y = 33 and runs into the label,
                 // which starts at 28. For the detail it stops at 25 and leaves a gap of 3.
                 const float drip = Union(Segment(x, y, 14, 14, 14, d == 1 ? 22.0f : 30.0f, 3),
                                          Segment(x, y, 32, 14, 32, 24, 3));
                 // Drips and label are one part in one colour, so where they overlap no border
                 // shows.
                 return Union(drip, Box(x, y, 12, 28, 38, 40, 2));
             },
             k.main, 2},
            {[f](float x, float y) { return f == 1 ? Box(x, y, 12, 31, 38, 43, 2) : 1e9f; }, kTeal,
             2, 0.4f}};
}

Parts Pliers(const Look& k) {
    return {{[](float x, float y) {
                 // Both jaws start at the pivot, (30, 26), and narrow to separate points, which
                 // leaves the mouth open between them.
                 return Union(Taper(x, y, 30, 26, 60, 18, 4), Taper(x, y, 30, 26, 60, 30, 4));
             },
             kSilver, 2, 0.7f},
            {[](float x, float y) {
                 // The grips mirror each other about y = 26: 24 and 28, 10 and 42, 12 and 40 each
                 // add up to 52. The pin is painted last, over the place where grips and jaws
                 // meet.
                 return Union(Arc(x, y, 30, 24, 16, 10, 2, 12, 3.5f),
                              Arc(x, y, 30, 28, 16, 42, 2, 40, 3.5f));
             },
             k.main, 3, 0.4f},
            {[](float x, float y) { return Circle(x, y, 30, 26, 3); }, kPlum, 1}};
}

Parts Axe(const Look& k) {
    // The haft comes first, so the head lies over it.
    return {{[](float x, float y) { return Segment(x, y, 22, 8, 22, 70, 3.4f); }, kWood, 2, 0.3f},
            {[](float x, float y) {
                 // The cutting edge is the bulge to the right, with its furthest corner at (46,
                 // 16).
                 return Poly(x, y, {20, 8, 40, 2, 46, 16, 40, 30, 20, 22});
             },
             kSilver, 4, 0.7f},
            {[](float x, float y) {
                 // The same polygon again, kept only left of x = 36, colours the head and leaves
                 // the silver underneath showing as the edge. Both copies of the corners must stay
                 // alike.
                 return Inter(Poly(x, y, {20, 8, 40, 2, 46, 16, 40, 30, 20, 22}), x - 36);
             },
             k.main, 2}};
}

Parts Gear(const Look& k) {
    // The teal hub has a radius of 7.5 against the hole's 6, so it closes the hole fully and
    // overlaps the wheel by 1.5.
    const int d = Detail(k), f = Counterfeit(k);
    return {{[d](float x, float y) {
                 // With y growing downwards, an angle of 1.5708, a quarter turn, points straight
                 // down.
                 const float a = std::atan2(y - 28, x - 28);
                 // Eight waves round the circle give eight teeth. Multiplying by 3 before clamping
                 // makes steep sides and flat tops: the radius is 24 on a tooth, 14 in a gap, and
                 // changes only in the short stretch between.
                 float r = 19 + 5 * std::clamp(std::cos(a * 8.0f) * 3.0f, -1.0f, 1.0f);
                 // At this angle cos(8 * a) is 1, the middle of a tooth. Teeth are about 0.79
                 // apart and their sides lie about 0.2 from the middle, so a reach of 0.3 takes
                 // the whole tooth and leaves its neighbours alone.
                 if (d == 1 && std::fabs(a - 1.5708f) < 0.3f) r = 16.0f;  // one tooth worn away
                 // The hole is cut after the radius is settled, so it is the same for both
                 // variants.
                 return Cut(std::hypot(x - 28, y - 28) - r, Circle(x, y, 28, 28, 6));
             },
             k.main, 4, 0.5f},
            // the counterfeit turns on a teal hub
            {[f](float x, float y) { return f == 1 ? Circle(x, y, 28, 28, 7.5f) : 1e9f; }, kTeal, 2,
             0.6f}};
}

Parts Ruler(const Look& k) {
    return {{[](float x, float y) { return Box(x, y, 2, 4, 80, 18, 2); }, k.main, 3, 0.3f},
            {[](float x, float y) {
                 // One tick 1.2 wide every 6, where the remainder is 3: x = 5 gives 99 and a
                 // remainder of 3, then x = 11, 17 and so on. Adding 100 keeps the argument of
                 // fmod positive near the left end.
                 const float tick = std::fabs(std::fmod(x - 6.0f + 100.0f, 6.0f) - 3.0f) - 0.6f;
                 // Subtracting a limit from y keeps what lies above it: at y = 12 a limit of 10
                 // gives 2 and drops the point, one of 14 gives -2 and keeps it. The box holds the
                 // ticks on the ruler, starting at its top edge.
                 return Inter(
                     Inter(tick, y - (std::fmod(x - 6.0f + 100.0f, 18.0f) < 3.0f ? 14.0f : 10.0f)),
                     Box(x, y, 4, 4, 78, 18, 0));
             },
             kPlum, 1}};
}

Parts Magnet(const Look& k) {
    return {{[](float x, float y) {
                 // The cut removes the ring below y = 26 and leaves an arch. Its box spans x 0 to
                 // 52, wider than the ring's 3 to 49, so no sliver remains at the sides.
                 return Cut(Ring(x, y, 26, 26, 16, 7), Box(x, y, 0, 26, 52, 60, 0));
             },
             k.main, 4, 0.5f},
            {[](float x, float y) {
                 // The legs continue the arch exactly: the ring's middle line is at x = 26 - 16 =
                 // 10, and 7 either side gives 3 to 17. A new radius or thickness means new boxes
                 // here and for the tips.
                 return Union(Box(x, y, 3, 26, 17, 46, 2), Box(x, y, 35, 26, 49, 46, 2));
             },
             k.main, 3, 0.4f},
            {[](float x, float y) {
                 // The tips reuse the legs' x range and lower edge and are painted over them from
                 // y = 38 down.
                 return Union(Box(x, y, 3, 38, 17, 46, 2), Box(x, y, 35, 38, 49, 46, 2));
             },
             kSilver, 2}};
}

Parts Horseshoe(const Look& k) {
    return {{[](float x, float y) {
                 // Everything below the ring's centre at y = 22 is dropped; the open part is
                 // closed off by the two branches.
                 const float arch = Inter(Ring(x, y, 24, 22, 15, 5.5f), y - 22);
                 // The branches start at x = 24 - 15 = 9 and 24 + 15 = 39 with the ring's own half
                 // width of 5.5, so they join the arch without a step, then lean in by 2.
                 return Union3(arch, Segment(x, y, 9, 22, 11, 44, 5.5f),
                               Segment(x, y, 39, 22, 37, 44, 5.5f));
             },
             k.main, 4, 0.5f},
            {[](float x, float y) {
                 // Five nail holes. Union3 takes three shapes, so the first result is passed on
                 // and joined with the remaining two.
                 float d = Union3(Circle(x, y, 10, 34, 1.3f), Circle(x, y, 38, 34, 1.3f),
                                  Circle(x, y, 24, 7, 1.3f));
                 d = Union3(d, Circle(x, y, 13, 13, 1.3f), Circle(x, y, 35, 13, 1.3f));
                 return d;
             },
             kPlum, 1}};
}

Parts Chisel(const Look& k) {
    // a round handle, a collar and a flat blade widening to its edge: no screwdriver
    return {{[](float x, float y) { return Segment(x, y, 9, 9, 27, 27, 6.5f); }, k.main, 4, 0.5f},
            {[](float x, float y) { return Segment(x, y, 5, 5, 8, 8, 5.0f); }, kCocoa, 2},
            {[](float x, float y) { return Segment(x, y, 28, 28, 32, 32, 4.6f); }, kSilver, 2},
            {[](float x, float y) {
                 // The blade follows the diagonal x = y and widens from about 7 at the collar to
                 // about 10 at its edge.
                 return Poly(x, y, {34.5f, 29.5f, 58.0f, 51.0f, 51.0f, 58.0f, 29.5f, 34.5f});
             },
             kSilver, 3, 0.8f},
            {[](float x, float y) {
                 // x + y is constant along lines parallel to the cutting edge, which lies at x + y
                 // = 109, so this is a stripe across the blade just behind the edge. The polygon
                 // repeats the blade's and keeps the stripe on it.
                 return Inter(Poly(x, y, {34.5f, 29.5f, 58.0f, 51.0f, 51.0f, 58.0f, 29.5f, 34.5f}),
                              std::fabs((x + y) - 102.0f) - 1.2f);
             },
             k.trim, 1}};
}

Parts WateringCan(const Look& k) {
    // Spout and handle come before the body, so their inner ends disappear under it: the handle's
    // go down to y = 24, the body starts at 20. The square rose likewise covers the spout's narrow
    // tip.
    return {
        {[](float x, float y) { return Taper(x, y, 46, 34, 66, 14, 4); }, k.main, 2},
        {[](float x, float y) { return Box(x, y, 60, 8, 70, 18, 3); }, k.main, 2},
        {[](float x, float y) { return Inter(Ring(x, y, 26, 20, 14, 2.5f), y - 24); }, k.main, 2},
        {[](float x, float y) { return Box(x, y, 8, 20, 48, 52, 8); }, k.main, 7, 0.5f},
        {[](float x, float y) { return Inter(Box(x, y, 8, 20, 48, 52, 8), std::fabs(y - 36) - 3); },
         k.accent, 2}};
}

Parts Trowel(const Look& k) {
    // Handle, neck and blade all lie on the diagonal x = y; the blade is widest at the neck's side
    // and ends in a point at (60, 60).
    return {{[](float x, float y) { return Segment(x, y, 8, 8, 24, 24, 4.5f); }, k.accent, 3, 0.4f},
            {[](float x, float y) { return Segment(x, y, 24, 24, 30, 30, 1.8f); }, kSilver, 1},
            {[](float x, float y) { return Taper(x, y, 36, 36, 60, 60, 11); }, kSilver, 4, 0.7f}};
}

Parts Shears(const Look& k) {
    return {{[](float x, float y) {
                 // Both blades start at (30, 30) and part towards (62, 4) and (52, 2), which shows
                 // the shears open.
                 return Union(Taper(x, y, 30, 30, 62, 4, 5), Taper(x, y, 30, 30, 52, 2, 4));
             },
             kSilver, 2, 0.7f},
            {[](float x, float y) {
                 // The handles begin just beside the pivot and are painted over the blades; the
                 // rivet comes last and covers the crossing.
                 return Union(Segment(x, y, 28, 32, 8, 60, 3.6f),
                              Segment(x, y, 32, 34, 22, 66, 3.6f));
             },
             k.main, 3, 0.4f},
            {[](float x, float y) { return Circle(x, y, 30, 31, 3); }, kPlum, 1}};
}

}  // namespace

// Built once, on the first call, and handed out by reference. The label after the number is set
// for each entry and does not follow the file: the ruler is under "study", the horseshoe under
// "luck" and three entries under "garden". Only the paint pot and the cogwheel carry a 1, as only
// their functions test a variant. Three colours are given even where a function reads fewer, as
// with the hammer.
const std::vector<ObjectDef>& ToolThings() {
    // One line of drawing, look and names, then the two clues.
    // clang-format off
    static const std::vector<ObjectDef> v = {
        {"hammer", 58, 64, Hammer, {kIron, kWood, kCream}, 0, "tools", "Hammer", "Hammer",
         "Bang the nails in with it.",
         "Damit schlägt man Nägel ein."},
        {"saw", 78, 36, Saw, {kCoral, kSilver, kCream}, 0, "tools", "Saw", "Säge",
         "Its teeth cut through planks.",
         "Ihre Zähne schneiden durch Bretter."},
        {"wrench", 62, 58, Wrench, {kSilver, kSilver, kSilver}, 0, "tools", "Wrench", "Schraubenschlüssel",
         "It turns nuts and bolts.",
         "Er dreht Muttern und Schrauben."},
        {"screwdriver", 62, 50, Screwdriver, {kHoney, kCocoa, kSilver}, 0, "tools", "Screwdriver", "Schraubenzieher",
         "It twists screws in and out.",
         "Er dreht Schrauben hinein und heraus."},
        {"paintbrush", 58, 78, Paintbrush, {kTeal, kWood, kSilver}, 0, "tools", "Paintbrush", "Pinsel",
         "Dip it in paint and stroke.",
         "In Farbe tauchen und streichen."},
        {"oiler", 64, 62, OilCan, {kHoney, kCocoa, kRose}, 0, "tools", "Oil can", "Ölkanne",
         "A drop from its spout stops the squeak.",
         "Ein Tropfen aus der Tülle, und nichts quietscht."},
        {"bucket", 52, 60, Bucket, {kTeal, Mix(kTeal, kPlum, 0.3f), kIron}, 0, "tools", "Bucket", "Eimer",
         "Carry water in it by the handle.",
         "Man trägt Wasser darin am Henkel."},
        {"paint_pot", 50, 52, PaintPot, {kRose, kSilver, kCream}, 1, "tools", "Paint pot", "Farbtopf",
         "A tin of colour for the walls.",
         "Eine Dose Farbe für die Wände."},
        {"pliers", 62, 52, Pliers, {kRose, kSilver, kPlum}, 0, "tools", "Pliers", "Zange",
         "They grip and bend wire.",
         "Sie greift und biegt Draht."},
        {"axe", 48, 72, Axe, {kCoral, kSilver, kWood}, 0, "tools", "Axe", "Axt",
         "It chops the firewood.",
         "Sie hackt das Feuerholz."},
        {"gear", 56, 56, Gear, {kHoney, kHoney, kHoney}, 1, "tools", "Cogwheel", "Zahnrad",
         "A wheel with teeth that turns another.",
         "Ein Rad mit Zähnen, das ein anderes dreht."},
        {"ruler", 82, 22, Ruler, {kButter, kPlum, kCream}, 0, "study", "Ruler", "Lineal",
         "It measures and draws straight lines.",
         "Es misst und zieht gerade Linien."},
        {"magnet", 52, 48, Magnet, {kCoral, kSilver, kCream}, 0, "tools", "Magnet", "Magnet",
         "A horseshoe that pulls iron to itself.",
         "Ein Hufeisen, das Eisen anzieht."},
        {"horseshoe", 48, 50, Horseshoe, {kIron, kIron, kIron}, 0, "luck", "Horseshoe", "Hufeisen",
         "Nailed to a hoof, or hung for luck.",
         "Am Huf genagelt oder für Glück gehängt."},
        {"chisel", 62, 62, Chisel, {kHoney, kSilver, kCream}, 0, "tools", "Chisel", "Meißel",
         "A sharp edge for carving wood.",
         "Eine scharfe Kante zum Schnitzen."},
        {"watering_can", 72, 56, WateringCan, {kTeal, kCream, kCream}, 0, "garden", "Watering can", "Gießkanne",
         "The flowers drink from its spout.",
         "Die Blumen trinken aus ihrer Tülle."},
        {"trowel", 64, 64, Trowel, {kCoral, kSilver, kCream}, 0, "garden", "Trowel", "Pflanzkelle",
         "A little spade for planting bulbs.",
         "Eine kleine Schaufel zum Pflanzen."},
        {"shears", 64, 68, Shears, {kTeal, kSilver, kPlum}, 0, "garden", "Garden shears", "Gartenschere",
         "They trim the hedge and the roses.",
         "Sie schneidet Hecke und Rosen."},
    };
    // clang-format on
    return v;
}

}  // namespace placeart
