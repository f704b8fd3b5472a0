// Instruments and the things of the music hall.
#include <algorithm>
#include <cmath>

#include "shapes.h"
#include "things.h"

namespace placeart {

namespace {

using namespace pal;

// Draws the instruments as stacks of coloured layers and lists them in one table with sizes,
// colours and clues. A drawing takes a Look and returns Parts, whose lambdas give a signed
// distance at (x, y): below zero inside the shape, above zero outside, with 1e9f for a shape that
// is left out. Layers run from back to front, so a face or band has to follow the body it lies on.
// Variant numbers are captured by value, since the lambdas outlive the call that made them.
// MusicThings ties these file-local functions to their ids.
Parts Violin(const Look& k) {
    const int d = Detail(k), f = Counterfeit(k);
    // the detail's neck ends without its scroll, the counterfeit's body is one round bout
    // without its upper one
    return {{[d](float x, float y) {
                 // The shortened neck begins at y = 10 instead of 2 and loses the circle around y
                 // = 4. Both forms end at y = 30, just inside the upper bout, so no gap shows.
                 return d == 1 ? Box(x, y, 19, 10, 27, 30, 2)
                               : Union(Box(x, y, 19, 2, 27, 30, 2), Circle(x, y, 23, 4, 4));
             },
             kPlum, 2},
            {[f](float x, float y) {
                 // The lower bout spans y = 47 to 77 and the upper one 29 to 55; they overlap by
                 // 8, and the outline pinches in where they meet. With f = 1 the plum strip drawn
                 // next, from y = 30 to 70, bridges the space up to the neck.
                 const float lower = Ellipse(x, y, 23, 62, 19, 15);
                 return f == 1 ? lower : Union(Ellipse(x, y, 23, 42, 16, 13), lower);
             },
             k.main, 8, 0.55f},
            {[](float x, float y) {
                 return Union(Inter(Ellipse(x, y, 23, 52, 9, 3), 1.0f),
                              Box(x, y, 20, 30, 26, 70, 2));
             },
             kPlum, 2},
            {[](float x, float y) {
                 // The two arcs mirror each other about x = 23: 12 and 34, 9 and 37, 13 and 33
                 // each add up to 46. Move one and the other has to move with it.
                 return Union(Arc(x, y, 12, 46, 9, 53, 13, 60, 1.1f),
                              Arc(x, y, 34, 46, 37, 53, 33, 60, 1.1f));
             },
             kPlum, 1}};
}

Parts Trumpet(const Look& k) {
    return {{[](float x, float y) { return Segment(x, y, 6, 20, 48, 20, 3); }, k.main, 2, 0.7f},
            {[](float x, float y) {
                 // The flare starts at x = 46, 2 before the straight tube ends, so the two overlap
                 // without a seam; it opens from 4 high there to 28 high at x = 70.
                 return Poly(x, y, {46, 18, 70, 6, 70, 34, 46, 22});
             },
             k.main, 5, 0.7f},
            {[](float x, float y) { return std::fabs(Box(x, y, 18, 20, 40, 34, 5)) - 2; }, k.main,
             2, 0.6f},
            {[](float x, float y) {
                 // The valves reach down to y = 20, the middle line of the tube, so their feet are
                 // sunk in it.
                 return Union3(Segment(x, y, 24, 12, 24, 20, 1.6f),
                               Segment(x, y, 30, 12, 30, 20, 1.6f),
                               Segment(x, y, 36, 12, 36, 20, 1.6f));
             },
             k.accent, 1},
            {[](float x, float y) { return Box(x, y, 2, 16, 8, 24, 2); }, k.accent, 1}};
}

Parts Drum(const Look& k) {
    const int f = k.fake;
    return {
        {[](float x, float y) {
             return Union(Box(x, y, 6, 14, 54, 50, 3), Ellipse(x, y, 30, 50, 24, 6));
         },
         k.main, 6, 0.3f},
        {[](float x, float y) {
             // A triangle wave with a period of 12 that swings between 0 and 30. Adding 100 keeps
             // fmod's argument positive across the drum, as fmod would otherwise return negative
             // values left of zero. At x = 8, 108 mod 12 is 0, giving 6 * 5 = 30; at x = 14 the
             // remainder is 6, giving 0.
             const float zig = std::fabs(std::fmod(x + 100.0f, 12.0f) - 6.0f) * 5.0f;
             // The cord therefore runs between y = 20 and y = 50, and the box, the same as the
             // body's, keeps it from running on past the drum's sides.
             return Inter(Box(x, y, 6, 14, 54, 50, 0), std::fabs(y - 20 - zig) - 1.4f);
         },
         kCream, 1},
        // the counterfeit has no rim at its foot
        {[f](float x, float y) {
             // Union takes the nearer shape, so the 1e9f in place of the foot's rim leaves the
             // upper rim as it is.
             return Union(Box(x, y, 4, 12, 56, 18, 2), f == 1 ? 1e9f : Box(x, y, 4, 46, 56, 52, 2));
         },
         k.accent, 2},
        {[](float x, float y) { return Ellipse(x, y, 30, 13, 24, 6); }, kCream, 3},
        {[](float x, float y) {
             return Union(Segment(x, y, 20, 10, 6, 0, 1.8f), Segment(x, y, 40, 10, 54, 0, 1.8f));
         },
         kWood, 1}};
}

Parts Flute(const Look& k) {
    const int f = k.fake;
    return {{[](float x, float y) { return Segment(x, y, 4, 10, 80, 10, 4); }, k.main, 3, 0.7f},
            {[f](float x, float y) {
                 // Here d is the running distance, not the detail's number as in Violin. It starts
                 // huge so that the first hole replaces it.
                 float d = 1e9f;
                 // The holes sit at x = 34, 41, 48, 55, 62 and 69; the counterfeit lacks the last
                 // one, at 69.
                 const int n = f == 1 ? 5 : 6;
                 for (int i = 0; i < n; ++i)
                     d = Union(d, Circle(x, y, 34 + 7.0f * float(i), 10, 1.6f));
                 return Union(d, Ellipse(x, y, 14, 10, 2.5f, 1.6f));
             },
             kPlum, 1}};
}

Parts Lute(const Look& k) {
    return {{[](float x, float y) { return Segment(x, y, 40, 34, 64, 8, 3.6f); }, kWood, 2},
            {[](float x, float y) {
                 // The head encloses the neck's upper end at (64, 8), so the two join whatever the
                 // neck's thickness.
                 return Poly(x, y, {60, 4, 70, 2, 72, 10, 66, 14});
             },
             kWood, 2},
            {[](float x, float y) { return Ellipse(x, y, 26, 48, 20, 17); }, k.main, 8, 0.5f},
            {[](float x, float y) { return Circle(x, y, 30, 44, 5); }, kPlum, 2},
            {[](float x, float y) {
                 // three strings from the bridge up the neck
                 float d = 1e9f;
                 // The middle string runs from (18, 56) to (64, 8), and (0.72, 0.69) is the unit
                 // vector across that direction. Both ends move by the same offset, so the strings
                 // stay parallel and 1.8 apart: o = 1.8 starts at about (19.3, 57.2) and ends at
                 // about (65.3, 9.2). The bridge, drawn last, covers their lower ends.
                 for (float o : {-1.8f, 0.0f, 1.8f})
                     d = Union(d, Segment(x, y, 18 + 0.72f * o, 56 + 0.69f * o, 64 + 0.72f * o,
                                          8 + 0.69f * o, 0.55f));
                 return d;
             },
             kCream, 1},
            {[](float x, float y) { return Box(x, y, 12, 54, 22, 58, 1); }, kPlum, 1}};
}

Parts MusicSheet(const Look& k) {
    const int d = Detail(k), f = Counterfeit(k);
    return {{[](float x, float y) { return Box(x, y, 4, 2, 50, 62, 2); }, kCream, 3, 0.2f},
            {[](float x, float y) {
                 // two staves of five lines
                 float d = 1e9f;
                 // The upper staff's lines lie at y = 10, 14, 18, 22 and 26, the lower one's at 36
                 // to 52, again 4 apart.
                 for (int i = 0; i < 5; ++i)
                     d = std::min({d, std::fabs(y - 10.0f - 4.0f * float(i)) - 0.45f,
                                   std::fabs(y - 36.0f - 4.0f * float(i)) - 0.45f});
                 // The lines have no ends of their own, as their distance depends on y alone; the
                 // box cuts them off at x = 9 and 45, inside the sheet's margins.
                 return Inter(Box(x, y, 9, 8, 45, 56, 0), d);
             },
             Mix(kPlum, kCream, 0.4f), 1},
            // the counterfeit has a golden title bar over its staves
            {[f](float x, float y) { return f == 1 ? Box(x, y, 8, 3, 46, 8.5f, 1.5f) : 1e9f; },
             kHoney, 2, 0.4f},
            // the detail's second note sits higher
            {[d](float x, float y) {
                 const float n1 =
                     Union(Ellipse(x, y, 16, 24, 3.6f, 2.8f), Segment(x, y, 19, 24, 19, 12, 1.0f));
                 // The detail lifts the head by 4, one line of the staff. The stem's top stays at
                 // y = 10, so it still meets the beam.
                 const float n2 = Union(Ellipse(x, y, 30, d == 1 ? 18.0f : 22.0f, 3.6f, 2.8f),
                                        Segment(x, y, 33, d == 1 ? 18.0f : 22.0f, 33, 10, 1.0f));
                 const float n3 =
                     Union(Ellipse(x, y, 22, 50, 3.6f, 2.8f), Segment(x, y, 25, 50, 25, 38, 1.0f));
                 // The beam joins the stem tops of the first two notes, (19, 12) and (33, 10);
                 // move a stem and the beam has to follow. The third note stands alone on the
                 // lower staff.
                 return Union3(n1, n2, Union(n3, Segment(x, y, 19, 12, 33, 10, 1.2f)));
             },
             kPlum, 1}};
}

Parts Bell(const Look& k) {
    return {{[](float x, float y) { return Ring(x, y, 22, 7, 4, 1.8f); }, kCocoa, 2},
            {[](float x, float y) {
                 // The dome is an ellipse cut off below y = 38. The lip, from y = 34 to 40, covers
                 // the cut edge, and the clapper drawn after it shows from beneath.
                 return Union(Cut(Ellipse(x, y, 22, 30, 15, 20), Box(x, y, 0, 38, 44, 52, 0)),
                              Box(x, y, 4, 34, 40, 40, 3));
             },
             k.main, 7, 0.7f},
            {[](float x, float y) { return Circle(x, y, 22, 43, 4); }, kCocoa, 2}};
}

Parts Tambourine(const Look& k) {
    const int d = Detail(k), f = Counterfeit(k);
    return {
        {[](float x, float y) { return Circle(x, y, 28, 28, 24); }, k.main, 5, 0.2f},
        {[](float x, float y) { return Circle(x, y, 28, 28, 18); }, kCream, 3},
        // the detail has four jingles, the counterfeit golden ones
        {[d](float x, float y) {
             float s = 1e9f;
             const int n = d == 1 ? 4 : 5;
             for (int i = 0; i < n; ++i) {
                 // Shares the full turn out evenly, starting at the right. Four jingles land at
                 // (49, 28), (28, 49), (7, 28) and (28, 7); five stand 72 degrees apart. Their
                 // radius of 21 is midway between the skin's 18 and the frame's 24.
                 const float a = float(i) * 6.2832f / float(n);
                 s = Union(s, Ellipse(x, y, 28 + 21 * std::cos(a), 28 + 21 * std::sin(a), 4, 3));
             }
             return s;
         },
         f == 1 ? kHoney : kSilver, 2, 0.7f},
        {[](float x, float y) {
             return Union(Segment(x, y, 20, 24, 30, 20, 1.4f), Segment(x, y, 26, 34, 36, 30, 1.4f));
         },
         k.accent, 1}};
}

Parts Maracas(const Look& k) {
    return {{[](float x, float y) {
                 // The handles start at y = 30, inside the heads, which are drawn later and hide
                 // the upper ends.
                 return Union(Segment(x, y, 18, 30, 12, 60, 2.4f),
                              Segment(x, y, 38, 30, 46, 60, 2.4f));
             },
             kWood, 2},
            {[](float x, float y) { return Ellipse(x, y, 19, 20, 12, 15); }, k.main, 6, 0.5f},
            {[](float x, float y) { return Ellipse(x, y, 39, 22, 12, 15); }, k.accent, 6, 0.5f},
            {[](float x, float y) {
                 // Each band is its head's own ellipse clipped to 2 above and below the centre, so
                 // it follows the curved sides. The ellipses repeat the numbers of the two layers
                 // before; change them together.
                 return Union(Inter(Ellipse(x, y, 19, 20, 12, 15), std::fabs(y - 20) - 2),
                              Inter(Ellipse(x, y, 39, 22, 12, 15), std::fabs(y - 22) - 2));
             },
             kCream, 1}};
}

Parts Lyre(const Look& k) {
    const int f = k.fake;
    // the counterfeit stands on no base
    return {{[f](float x, float y) {
                 // The arms mirror each other about x = 28, the middle of the 56 wide drawing.
                 return Union3(Arc(x, y, 10, 56, 0, 26, 12, 4, 3),
                               Arc(x, y, 46, 56, 56, 26, 44, 4, 3),
                               f == 1 ? 1e9f : Box(x, y, 8, 52, 48, 60, 3));
             },
             k.main, 3, 0.6f},
            {[](float x, float y) { return Segment(x, y, 10, 12, 46, 12, 2.5f); }, k.main, 2},
            {[](float x, float y) {
                 float d = 1e9f;
                 const int n = 5;
                 for (int i = 0; i < n; ++i) {
                     // Dividing by n - 1 puts the first string at 17 and the last exactly at 39,
                     // with steps of 5.5 between. It needs n to be at least 2, or it divides zero
                     // by zero.
                     const float sx = 17 + 22.0f * float(i) / float(n - 1);
                     d = Union(d, Segment(x, y, sx, 12, sx, 52, 0.6f));
                 }
                 return d;
             },
             kCream, 1}};
}

Parts Triangle(const Look& k) {
    return {{[](float x, float y) {
                 // The right side stops at (40, 33) while the base runs on to (44, 47), which
                 // leaves that corner open.
                 return Union3(Segment(x, y, 26, 5, 5, 47, 2.6f),
                               Segment(x, y, 5, 47, 44, 47, 2.6f),
                               Segment(x, y, 26, 5, 40, 33, 2.6f));
             },
             k.main, 2, 0.8f},
            {[](float x, float y) { return Segment(x, y, 40, 20, 56, 48, 1.4f); }, k.accent, 1}};
}

Parts Metronome(const Look& k) {
    const int d = Detail(k), f = Counterfeit(k);
    return {{[](float x, float y) {
                 return Poly(x, y, {18, 4, 30, 4, 44, 60, 4, 60});
             },
             k.main, 6, 0.4f},
            // the detail's pendulum swings the other way, the counterfeit's face is teal
            {[](float x, float y) {
                 return Poly(x, y, {21, 12, 27, 12, 34, 44, 14, 44});
             },
             f == 1 ? kTeal : kCream, 2},
            {[d](float x, float y) {
                 // The pivot is at x = 24, so the tip leans 8 to the right, or 10 to the left for
                 // the detail.
                 const float tx = d == 1 ? 14.0f : 32.0f;
                 // The weight is centred on the mean of tip and pivot, so it follows the rod: x =
                 // 28 as a rule, 19 for the detail. The base is drawn last and hides the rod's
                 // foot at y = 48.
                 return Union(Segment(x, y, 24, 48, tx, 12, 1.2f),
                              Box(x, y, (tx + 24) / 2 - 3, 26, (tx + 24) / 2 + 3, 31, 1));
             },
             kPlum, 1},
            {[](float x, float y) { return Box(x, y, 4, 48, 44, 60, 2); }, k.accent, 2}};
}

}  // namespace

// The table is built on the first call, and later calls return the same one, so references into it
// stay good. The number after the colours matches the highest variant its drawing tests for: 1 for
// the violin, 0 for the trumpet, which has no variants. Keep the two in step, and keep the shapes
// within the width and height given here.
const std::vector<ObjectDef>& MusicThings() {
    // One line of drawing, look and names, then the two clues.
    // clang-format off
    static const std::vector<ObjectDef> v = {
        {"violin", 46, 78, Violin, {kApricot, kPlum, kCream}, 1, "music", "Violin", "Geige",
         "Played with a bow under the chin.",
         "Mit dem Bogen unterm Kinn gespielt."},
        {"trumpet", 72, 40, Trumpet, {kHoney, kRose, kCream}, 0, "music", "Trumpet", "Trompete",
         "Three valves and a loud golden bell.",
         "Drei Ventile und ein lauter goldener Trichter."},
        {"drum", 60, 58, Drum, {kRose, kHoney, kCream}, 1, "music", "Drum", "Trommel",
         "Beat it with sticks to keep the rhythm.",
         "Mit Stöcken schlagen für den Takt."},
        {"flute", 84, 20, Flute, {kSilver, kPlum, kCream}, 1, "music", "Flute", "Flöte",
         "Blow across it and cover the holes.",
         "Darüber blasen und die Löcher zuhalten."},
        {"lute", 74, 66, Lute, {Mix(kHoney, kWood, 0.4f), kPlum, kCream}, 0, "music", "Lute", "Laute",
         "A round-bellied string instrument.",
         "Ein bauchiges Saiteninstrument."},
        {"music_sheet", 54, 64, MusicSheet, {kCream, kPlum, kCream}, 1, "music", "Sheet music", "Notenblatt",
         "Little black notes on five lines.",
         "Kleine schwarze Noten auf fünf Linien."},
        {"bell", 44, 50, Bell, {kHoney, kCocoa, kCream}, 0, "music", "Bell", "Glocke",
         "Ring it and everyone comes.",
         "Läute sie, und alle kommen."},
        {"tambourine", 56, 56, Tambourine, {kCoral, kRose, kCream}, 1, "music", "Tambourine", "Tamburin",
         "Shake it and its little cymbals jingle.",
         "Schüttel es, und die Schellen klingeln."},
        {"maracas", 56, 62, Maracas, {kTeal, kCoral, kCream}, 0, "music", "Maracas", "Rasseln",
         "A pair that rattle when you shake them.",
         "Ein Paar, das beim Schütteln rasselt."},
        {"lyre", 56, 62, Lyre, {kHoney, kHoney, kCream}, 1, "music", "Lyre", "Leier",
         "A little harp from old stories.",
         "Eine kleine Harfe aus alten Geschichten."},
        {"triangle", 58, 52, Triangle, {kSilver, kCocoa, kCream}, 0, "music", "Triangle", "Triangel",
         "Three sides that go ting.",
         "Drei Seiten, die ping machen."},
        {"metronome", 48, 62, Metronome, {kWood, kHoney, kCream}, 1, "music", "Metronome", "Metronom",
         "It ticks the beat from side to side.",
         "Es tickt den Takt hin und her."},
    };
    // clang-format on
    return v;
}

}  // namespace placeart
