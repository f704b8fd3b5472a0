// Things of the sea, the wharf and the boats.
#include <cmath>

#include "shapes.h"
#include "things.h"

namespace placeart {

namespace {

using namespace pal;

// Draws the things of the sea and lists them in one table, built like the music hall's: a drawing
// turns a Look into layers from back to front, each with a signed distance that is negative inside
// the shape. Missing shapes are 1e9f in a Union, which takes the nearer shape, while -1e9f in an
// Inter means no clipping at all. Stripes and bands repeat the outline of the body beneath and
// clip themselves to it, so the two have to change together. SeaThings hands the finished table to
// the rest of the program.
Parts Anchor(const Look& k) {
    // The counterfeit's beam spans x = 15 to 39 with a thickness of 3.4, while the iron stock
    // spans 16 to 38 with 2.6. Being larger and listed later, it hides the stock completely.
    const int f = Counterfeit(k);
    return {{[d = Detail(k)](float x, float y) {
                 // the detail's stock is half as wide
                 const float stock = d == 1 ? 6.0f : 11.0f;
                 // The stock is laid out around the shank at x = 27, so the detail's runs from 21
                 // to 33 instead of 16 to 38.
                 float s = Union3(Ring(x, y, 27, 8, 5, 2.2f), Segment(x, y, 27, 13, 27, 54, 3),
                                  Segment(x, y, 27 - stock, 20, 27 + stock, 20, 2.6f));
                 // 34 - y is negative below y = 34, so of the whole ring just the lower half is
                 // left as the arms. Its lowest point, 34 + 20 = 54, is where the shank ends.
                 s = Union(s, Inter(Ring(x, y, 27, 34, 20, 3), 34 - y));
                 // The flukes sit on the ends of the half ring, at x = 7 and x = 47, and mirror
                 // each other about the shank.
                 s = Union(s, Union(Taper(x, y, 7, 31, 9, 40, 5), Taper(x, y, 47, 31, 45, 40, 5)));
                 return s;
             },
             k.main, 4, 0.5f},
            // the counterfeit's stock is a thick wooden beam
            {[f](float x, float y) { return f == 1 ? Segment(x, y, 15, 20, 39, 20, 3.4f) : 1e9f; },
             kWood, 3, 0.4f}};
}

Parts Rope(const Look& k) {
    return {{[](float x, float y) {
                 // Dividing x by 1.7 squashes the plane, so circles of equal r come out as ovals
                 // 1.7 times as wide as they are high.
                 const float r = std::hypot((x - 32) / 1.7f, (y - 22) / 1.0f);
                 // Repeats a band every 5 units of r: it is negative within 1.9 of r = 2.5, 7.5,
                 // 12.5 and 17.5, with narrow gaps between the turns. At r = 7 it gives 0.5 - 1.9
                 // = -1.4, inside; at r = 5 it gives 2.5 - 1.9 = 0.6, a gap. Past r = 18 the added
                 // 1e9f ends the coil, which would otherwise go on without limit.
                 return std::fabs(std::fmod(r, 5.0f) - 2.5f) - 1.9f + (r > 18.0f ? 1e9f : 0.0f);
             },
             k.main, 2},
            {[](float x, float y) { return Segment(x, y, 58, 24, 66, 36, 2.4f); }, k.main, 2}};
}

Parts Shell(const Look& k) {
    return {{[](float x, float y) {
                 // The round fan and the tapering piece below it overlap between y = 32 and 42,
                 // which makes one outline.
                 const float body =
                     Union(Circle(x, y, 26, 22, 20), Poly(x, y, {10, 32, 42, 32, 30, 46, 22, 46}));
                 return Union(body, Box(x, y, 15, 40, 37, 49, 2));
             },
             k.main, 6, 0.5f},
            {[](float x, float y) {
                 // The angle as seen from the hinge at (26, 46): zero straight up, positive to the
                 // right. The arguments are swapped from the usual atan2(y, x) for that reason.
                 const float a = std::atan2(x - 26, 46 - y);
                 // One rib for every 0.2 radians, wider the further it is from the hinge. The 20.5
                 // does two jobs: it keeps fmod's argument positive, as a * 5 never falls below
                 // about -15.7, and its half puts a rib straight up, since a = 0 gives 0.5 - 0.5 =
                 // 0 and so -0.9.
                 const float ribs =
                     std::fabs(std::fmod(a * 5.0f + 20.5f, 1.0f) - 0.5f) * 8.0f - 0.9f;
                 // The circle is 2 smaller than the fan's, which leaves a plain rim, and the ribs
                 // stop at y = 40, before they would run together at the hinge.
                 return Inter(Inter(Circle(x, y, 26, 22, 18), y - 40), ribs);
             },
             Mix(k.main, kCocoa, 0.35f), 1}};
}

Parts Starfish(const Look& k) {
    const int f = k.fake;
    return {{[](float x, float y) {
                 float d = Circle(x, y, 26, 33, 8);
                 for (int i = 0; i < 5; ++i) {
                     // 1.2566 is a fifth of a full turn. With sine for x and minus cosine for y,
                     // the first arm points straight up, to (26, 11).
                     const float a = float(i) * 1.2566f;
                     d = Union(
                         d, Taper(x, y, 26, 33, 26 + 22 * std::sin(a), 33 - 22 * std::cos(a), 7));
                 }
                 return d;
             },
             k.main, 6, 0.4f},
            {[f](float x, float y) {
                 float d = 1e9f;
                 for (int i = 0; i < 5; ++i) {
                     // Leaves out the dot on the lower right arm, near (32.5, 41.9); the arm
                     // itself stays.
                     if (f == 1 && i == 2) continue;
                     const float a = float(i) * 1.2566f;
                     // The dots use the same angles as the arms at half their length, 11 of 22, so
                     // each sits midway along its arm.
                     d = Union(d, Circle(x, y, 26 + 11 * std::sin(a), 33 - 11 * std::cos(a), 1.6f));
                 }
                 return d;
             },
             kCream, 1}};
}

Parts Lifebuoy(const Look& k) {
    const int f = k.fake;
    return {{[](float x, float y) { return Ring(x, y, 28, 28, 19, 8); }, k.main, 6, 0.5f},
            {[f](float x, float y) {
                 // The angle around the ring's centre, from -pi to pi; as y grows downwards, it
                 // increases clockwise on the picture.
                 const float a = std::atan2(y - 28, x - 28);
                 // Scaled so that a quarter turn is 1, which gives four bands. Adding 10.25 keeps
                 // fmod's argument positive and turns the pattern: the bands centre on 22.5
                 // degrees and every 90 from there. They are negative within 6 / 40 = 0.15 of a
                 // quarter, or 13.5 degrees to either side.
                 const float bands =
                     std::fabs(std::fmod(a * 2.0f / 3.14159f + 10.25f, 1.0f) - 0.5f) * 40.0f - 6.0f;
                 // The negated circle is positive inside, so Inter cuts away what lies within 16
                 // of (48, 48). The band at 22.5 degrees has its middle near (45.6, 35.3), about
                 // 13 from that point. The -1e9f of the genuine one cuts nothing.
                 const float gone =
                     f == 1 ? -Circle(x, y, 48, 48, 16) : -1e9f;  // the band bottom right
                 return Inter(Inter(Ring(x, y, 28, 28, 19, 8), bands), gone);
             },
             k.accent, 2}};
}

Parts Crab(const Look& k) {
    return {{[](float x, float y) {
                 float d = 1e9f;
                 // Three pairs of legs, mirrored about x = 30 and spreading outwards: they start 4
                 // apart at the body but end 5 apart. The middle left leg runs from (18, 34) to
                 // (4, 41).
                 for (int i = 0; i < 3; ++i) {
                     d = Union(
                         d, Segment(x, y, 18, 30 + 4.0f * float(i), 4, 36 + 5.0f * float(i), 1.8f));
                     d = Union(d, Segment(x, y, 42, 30 + 4.0f * float(i), 56, 36 + 5.0f * float(i),
                                          1.8f));
                 }
                 return Union3(d, Segment(x, y, 20, 24, 10, 14, 2.2f),
                               Segment(x, y, 40, 24, 50, 14, 2.2f));
             },
             k.main, 2},
            {[](float x, float y) {
                 // A wedge with its tip at the centre of each round claw is cut out, opening
                 // upwards and towards the other claw.
                 return Union(Cut(Circle(x, y, 9, 10, 7), Poly(x, y, {9, 10, 18, 2, 18, 10})),
                              Cut(Circle(x, y, 51, 10, 7), Poly(x, y, {42, 2, 51, 10, 42, 10})));
             },
             k.main, 4, 0.4f},
            {[](float x, float y) { return Ellipse(x, y, 30, 32, 16, 11); }, k.main, 7, 0.5f},
            {[](float x, float y) {
                 // The eyes are centred at y = 22, at the upper edge of the body, which reaches up
                 // to y = 21, so they stand out above it.
                 return Union(Circle(x, y, 25, 22, 2.6f), Circle(x, y, 35, 22, 2.6f));
             },
             kPlum, 1}};
}

Parts ShipWheel(const Look& k) {
    const int d = Detail(k), f = Counterfeit(k);
    return {{[d](float x, float y) {
                 float s = 1e9f;
                 for (int i = 0; i < 8; ++i) {
                     // Spoke 5 lies at 225 degrees, which is the upper left, as y grows downwards.
                     // Skipping it leaves the angles of the others unchanged.
                     if (d == 1 && i == 5) continue;  // the detail: one spoke broken off
                     const float a = float(i) * 6.2832f / 8.0f;
                     // The spokes run from 8 to 29 out from the centre. The ring drawn over them
                     // lies at 20, so their outer ends stand out beyond it as handles.
                     s = Union(s, Segment(x, y, 32 + 8 * std::cos(a), 32 + 8 * std::sin(a),
                                          32 + 29 * std::cos(a), 32 + 29 * std::sin(a), 2.6f));
                 }
                 return s;
             },
             k.main, 3, 0.3f},
            {[](float x, float y) { return Ring(x, y, 32, 32, 20, 3.4f); }, k.main, 4, 0.4f},
            // the counterfeit's hub is teal
            {[](float x, float y) { return Circle(x, y, 32, 32, 7); }, f == 1 ? kTeal : k.accent, 3,
             0.6f}};
}

Parts Compass(const Look& k) {
    // The needle is two tapers from the centre, the rose one up to y = 12 and the plum one down to
    // y = 40. For the detail both swap their ends; if just one of them tested d, the two halves
    // would lie on top of each other.
    const int d = Detail(k), f = Counterfeit(k);
    // the detail's needle points the other way, the counterfeit's lies on a teal compass rose
    return {{[](float x, float y) { return Circle(x, y, 26, 26, 23); }, k.main, 5, 0.6f},
            {[](float x, float y) { return Circle(x, y, 26, 26, 17); }, kCream, 3},
            {[f](float x, float y) {
                 // A diamond reaching 13 from the centre, within the cream dial of 17. It comes
                 // before the needle in the list, so the needle stays visible on it.
                 return f == 1 ? Poly(x, y, {26, 13, 39, 26, 26, 39, 13, 26}) : 1e9f;
             },
             kTeal, 2, 0.4f},
            {[d](float x, float y) { return Taper(x, y, 26, 26, 26, d == 1 ? 12.0f : 40.0f, 4); },
             kPlum, 1},
            {[d](float x, float y) { return Taper(x, y, 26, 26, 26, d == 1 ? 40.0f : 12.0f, 4); },
             kRose, 1},
            {[](float x, float y) { return Circle(x, y, 26, 26, 2.2f); }, k.accent, 1}};
}

Parts Spyglass(const Look& k) {
    return {
        {[](float x, float y) { return Segment(x, y, 6, 30, 30, 20, 5); }, k.accent, 3, 0.5f},
        {[](float x, float y) { return Segment(x, y, 28, 21, 50, 12, 6.5f); }, k.main, 4, 0.5f},
        {[](float x, float y) { return Segment(x, y, 48, 13, 62, 7, 8); }, k.accent, 4, 0.6f},
        {[](float x, float y) {
             // These bands lie across the two joints, near (29, 20.5) and (48.5, 12.5), where the
             // tube steps from 5 to 6.5 and then to 8, and cover the change in width.
             return Union(Segment(x, y, 27, 15, 31, 26, 1.4f), Segment(x, y, 46, 6, 51, 19, 1.4f));
         },
         kHoney, 1},
        // the glass of its wide end, and the eyepiece's ring at the narrow one: a tube to
        // look through
        {[](float x, float y) { return Ellipse(x, y, 64.5f, 6.0f, 3.2f, 6.2f); }, kGlass, 2, 0.7f},
        {[](float x, float y) { return std::fabs(Circle(x, y, 5.5f, 30.5f, 3.2f)) - 1.0f; }, kCocoa,
         1}};
}

Parts Oar(const Look& k) {
    return {
        {[](float x, float y) { return Segment(x, y, 4, 4, 56, 56, 2.8f); }, k.main, 2, 0.3f},
        {[](float x, float y) { return Taper(x, y, 68, 68, 46, 46, 9) - 2.0f; }, k.main, 4, 0.3f},
        {[](float x, float y) {
             // The stripe follows the line x + y = 118, which crosses the oar at a right angle at
             // (59, 59). It reaches 5 either way in x + y, so from (56.5, 56.5) to (61.5, 61.5)
             // along the oar. The taper, grown by the same 2, is the blade's own, so the stripe
             // ends at its edges.
             return Inter(Taper(x, y, 68, 68, 46, 46, 9) - 2.0f, std::fabs(x + y - 118) - 5);
         },
         k.accent, 2}};
}

Parts MessageBottle(const Look& k) {
    return {{[](float x, float y) {
                 // Body and neck share the point (44, 14), so they join without a gap. The cork
                 // goes on from the neck's end at (58, 8) with the same thickness of 4, and the
                 // paper is drawn after the glass so that it shows through.
                 return Union(Segment(x, y, 10, 30, 44, 14, 11), Segment(x, y, 44, 14, 58, 8, 4));
             },
             Mix(kGlass, k.main, 0.3f), 5, 0.6f},
            {[](float x, float y) { return Segment(x, y, 58, 8, 63, 6, 4); }, kCocoa, 2},
            {[](float x, float y) { return Segment(x, y, 16, 28, 38, 18, 4.5f); }, kCream, 2},
            {[](float x, float y) { return Segment(x, y, 26, 27, 30, 22, 1.5f); }, k.accent, 1}};
}

Parts Fish(const Look& k) {
    const int d = Detail(k), f = Counterfeit(k);
    return {{[](float x, float y) {
                 // The body ends at x = 50 and the tail starts at 46, inside it.
                 return Union(Ellipse(x, y, 28, 20, 22, 13), Poly(x, y, {46, 20, 62, 6, 62, 34}));
             },
             k.main, 6, 0.55f},
            // the detail has no fin on its back, the counterfeit a coral tail
            {[d](float x, float y) {
                 return d == 1 ? 1e9f : Poly(x, y, {22, 8, 36, 4, 38, 10});
             },
             k.accent, 2},
            {[f](float x, float y) {
                 // The coral tail is laid over the fish's own, with its outer corners the same and
                 // its tip 1 further out.
                 return f == 1 ? Poly(x, y, {47, 20, 62, 6, 62, 34}) : 1e9f;
             },
             kCoral, 2, 0.4f},
            {[](float x, float y) {
                 // Two upright stripes, x = 33 to 35 and 39 to 41. They are joined first and then
                 // clipped to the body, so they end at its curve.
                 return Inter(Ellipse(x, y, 28, 20, 22, 13),
                              Union(std::fabs(x - 34) - 1, std::fabs(x - 40) - 1));
             },
             Mix(k.main, kPlum, 0.3f), 1},
            {[](float x, float y) { return Circle(x, y, 15, 17, 2.8f); }, kPlum, 1}};
}

Parts Buoy(const Look& k) {
    return {
        {[](float x, float y) { return Segment(x, y, 22, 2, 22, 14, 1.6f); }, kIron, 1},
        {[](float x, float y) {
             // The collar from y = 14 to 26 widens the top of the ball, which starts at y = 12,
             // where the rod's lower end at 14 is already inside. The accent band is clipped to
             // the ball alone.
             return Union(Circle(x, y, 22, 30, 18), Poly(x, y, {10, 14, 34, 14, 38, 26, 6, 26}));
         },
         k.main, 7, 0.5f},
        {[](float x, float y) { return Inter(Circle(x, y, 22, 30, 18), std::fabs(y - 32) - 4.5f); },
         k.accent, 2}};
}

Parts SignalFlag(const Look& k) {
    // The one drawing here with two details and two counterfeits, which is why its row in the
    // table says 2.
    const int d = Detail(k), f = Counterfeit(k);
    return {{[](float x, float y) { return Segment(x, y, 6, 4, 6, 66, 2.2f); }, kWood, 2},
            {[](float x, float y) { return Box(x, y, 8, 6, 50, 38, 2); }, k.main, 3, 0.2f},
            {[d](float x, float y) {
                 const float box = Box(x, y, 8, 6, 50, 38, 2);
                 // The band passes through the cloth's middle at (29, 22). A slope of 0.76 is the
                 // cloth's 32 over 42, so it runs from corner to corner: at x = 50, 21 * 0.76 is
                 // about 16, and 22 + 16 = 38. The first detail keeps just the part left of x =
                 // 40.
                 const float band = std::fabs((x - 29) * 0.76f - (y - 22)) - 5.0f;
                 // the first detail's band stops short of the fly's top corner
                 return Inter(Inter(box, band), d == 1 ? x - 40.0f : -1e9f);
             },
             k.accent, 1},
            // the first counterfeit has a cream roundel in its middle, the second a butter
            // pennant below it
            {[f](float x, float y) {
                 // The roundel shares the cloth's centre; the pennant starts at y = 41, clear of
                 // the cloth's lower edge at 38. The genuine flag gets the butter colour too, but
                 // with 1e9f nothing of it shows.
                 return f == 1   ? Circle(x, y, 29, 22, 7.5f)
                        : f == 2 ? Poly(x, y, {8, 41, 32, 48, 8, 55})
                                 : 1e9f;
             },
             f == 1 ? kCream : kButter, 2, 0.3f},
            // the second detail's pole has no ball on top
            {[d](float x, float y) { return d == 2 ? 1e9f : Circle(x, y, 6, 4, 3); }, kHoney, 1}};
}

// The upper shell is cut flat at y = 24 and laid over the lower one, which reaches down to y = 40.
// The pearl, centred at y = 25, comes last and lies across that edge.
Parts Oyster(const Look& k) {
    return {{[](float x, float y) { return Ellipse(x, y, 26, 28, 24, 12); }, k.main, 5, 0.3f},
            {[](float x, float y) { return Inter(Ellipse(x, y, 26, 18, 22, 14), y - 24); },
             Mix(k.main, kCream, 0.3f), 4, 0.4f},
            {[](float x, float y) { return Circle(x, y, 26, 25, 6); }, kCream, 4, 0.9f}};
}

}  // namespace

// Built once, on the first call. Some ids here are matched by text in the tables of
// things_kinds.cpp: the spyglass and the oar for what they are taken for, the buoy, lifebuoy and
// message bottle for floating. Renaming one here alone would drop that link without an error. The
// oyster's own set is "treasure"; SetsOf adds "sea" to it from there, so it counts in both.
const std::vector<ObjectDef>& SeaThings() {
    // One line of drawing, look and names, then the two clues.
    // clang-format off
    static const std::vector<ObjectDef> v = {
        {"anchor", 54, 60, Anchor, {kIron, kIron, kIron}, 1, "sea", "Anchor", "Anker",
         "Heavy iron that keeps a ship in place.",
         "Schweres Eisen, das ein Schiff festhält."},
        {"rope", 70, 42, Rope, {Mix(kButter, kCocoa, 0.35f), kCocoa, kCream}, 0, "sea", "Coil of rope", "Tau",
         "Sailors coil it neatly on the deck.",
         "Seeleute legen es ordentlich an Deck."},
        {"seashell", 52, 50, Shell, {Mix(kCoral, kCream, 0.45f), kCream, kCream}, 0, "sea", "Seashell", "Muschel",
         "Hold it to your ear to hear the sea.",
         "Halte sie ans Ohr und hör das Meer."},
        {"sea_star", 52, 52, Starfish, {kApricot, kCream, kCream}, 1, "sea", "Starfish", "Seestern",
         "A star that lives in the sea, with five arms.",
         "Ein Stern im Meer, mit fünf Armen."},
        {"lifebuoy", 56, 56, Lifebuoy, {kCream, kCoral, kCream}, 1, "sea", "Lifebuoy", "Rettungsring",
         "Thrown to anyone who falls overboard.",
         "Wird jedem zugeworfen, der über Bord fällt."},
        {"beach_crab", 60, 46, Crab, {kCoral, kPlum, kCream}, 0, "sea", "Crab", "Krebs",
         "It walks sideways and pinches.",
         "Er läuft seitwärts und zwickt."},
        {"ship_wheel", 64, 64, ShipWheel, {kWood, kHoney, kCream}, 1, "sea", "Ship's wheel", "Steuerrad",
         "The captain turns it to steer.",
         "Der Kapitän dreht es zum Steuern."},
        {"ship_compass", 52, 52, Compass, {kHoney, kRose, kCream}, 1, "sea", "Compass", "Kompass",
         "Its needle always points north.",
         "Seine Nadel zeigt immer nach Norden."},
        {"spyglass", 70, 38, Spyglass, {kCocoa, kHoney, kCream}, 0, "sea", "Spyglass", "Fernrohr",
         "Pull it long to see far ships.",
         "Ausziehen, um ferne Schiffe zu sehen."},
        {"oar", 70, 70, Oar, {Mix(kWood, kButter, 0.3f), kCoral, kCream}, 0, "sea", "Oar", "Ruder",
         "Row, row, row your boat.",
         "Damit rudert man das Boot."},
        {"message_bottle", 66, 42, MessageBottle, {kTeal, kCoral, kCream}, 0, "sea", "Message in a bottle", "Flaschenpost",
         "A letter that floated across the sea.",
         "Ein Brief, der übers Meer getrieben ist."},
        {"fish", 64, 40, Fish, {Mix(kTeal, kCream, 0.3f), kTeal, kCream}, 1, "sea", "Fish", "Fisch",
         "It swims with fins and a tail.",
         "Er schwimmt mit Flossen und Schwanz."},
        {"buoy", 44, 50, Buoy, {kCoral, kCream, kCream}, 0, "sea", "Float", "Boje",
         "It bobs on the waves to mark the nets.",
         "Sie schaukelt auf den Wellen und zeigt die Netze."},
        {"signal_flag", 52, 68, SignalFlag, {kHoney, kTeal, kCream}, 2, "sea", "Signal flag", "Signalflagge",
         "Ships talk to each other with it.",
         "Schiffe sprechen damit miteinander."},
        {"oyster", 52, 42, Oyster, {Mix(kIron, kCream, 0.4f), kCream, kCream}, 0, "treasure", "Oyster with pearl", "Auster mit Perle",
         "A shell that hides a white treasure.",
         "Eine Schale, die einen weißen Schatz verbirgt."},
    };
    // clang-format on
    return v;
}

}  // namespace placeart
