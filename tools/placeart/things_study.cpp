// Books, paper, writing and looking at the sky.
#include <cmath>

#include "shapes.h"
#include "things.h"

namespace placeart {

namespace {

using namespace pal;

// Draws props as stacks of flat shapes and lists them in one table. Each drawing function turns a
// Look into Parts, where a part pairs a shape with a colour and one or two numbers. A shape is a
// function of x and y, negative inside and positive outside, with y growing downwards. Later parts
// are painted over earlier ones, so their order matters. Variant numbers are read from the Look
// first and captured by value, so no shape refers back to the Look. StudyThings ties each function
// to its size, colours and texts.
Parts Book(const Look& k) {
    // The frame goes by the raw k.fake and the spine by Counterfeit(k), so a change to one test
    // does not carry over to the other.
    const int f = k.fake, c = Counterfeit(k);
    // The pages are the cover's box moved by 2 both ways, so painting the cover over them leaves a
    // cream strip along the right and bottom edges.
    return {{[](float x, float y) { return Box(x, y, 6, 6, 46, 58, 3); }, kCream, 2},
            {[](float x, float y) { return Box(x, y, 4, 4, 44, 56, 3); }, k.main, 5, 0.4f},
            // the second counterfeit has a golden spine
            {[](float x, float y) { return Box(x, y, 4, 4, 11, 56, 2); },
             c == 2 ? kHoney : Mix(k.main, kPlum, 0.3f), 2},
            // the first counterfeit's frame is filled
            {[f](float x, float y) {
                 const float frame = std::fabs(Box(x, y, 15, 12, 38, 30, 2)) - 1.2f;
                 return f == 1 ? Box(x, y, 15, 12, 38, 30, 2) : frame;
             },
             k.accent, 1},
            // the second detail's cover has its frame only
            {[d = Detail(k)](float x, float y) {
                 // 1e9f puts every point far outside, so the part stays in the list but paints
                 // nothing. Variant 2 loses the disc and the bar this way.
                 return d == 2 ? 1e9f
                               : Union(Circle(x, y, 26, 42, 4), Box(x, y, 18, 48, 34, 50, 1));
             },
             k.accent, 1}};
}

Parts BookStack(const Look& k) {
    // The books share edges at y = 32 and y = 20, so moving one opens a gap or an overlap unless
    // its neighbours move too.
    return {{[](float x, float y) { return Box(x, y, 2, 32, 60, 44, 2); }, k.main, 3},
            {[](float x, float y) { return Box(x, y, 8, 20, 56, 32, 2); }, k.accent, 3},
            {[](float x, float y) { return Box(x, y, 4, 8, 50, 20, 2); }, k.trim, 3},
            {[](float x, float y) {
                 // Each strip of pages sits 2 inside the top, bottom and right end of its own
                 // book, for example y 34 to 42 in the book from 32 to 44. Resize a book and its
                 // strip must follow.
                 return Union3(Box(x, y, 48, 34, 58, 42, 1), Box(x, y, 50, 22, 54, 30, 1),
                               Box(x, y, 40, 10, 48, 18, 1));
             },
             kCream, 1}};
}

Parts Scroll(const Look& k) {
    const int d = Detail(k), f = Counterfeit(k);
    // The sheet's sides at x = 10 and x = 56 lie under the rods, which are painted later and cover
    // x 3 to 13 and 53 to 63.
    return {{[](float x, float y) { return Box(x, y, 10, 8, 56, 40, 1); }, kCream, 3, 0.2f},
            {[](float x, float y) {
                 // Three lines of writing, 8 apart and each 4 shorter than the one above, ending
                 // at x = 48, 44 and 40.
                 return Union3(Box(x, y, 16, 16, 48, 18, 1), Box(x, y, 16, 24, 44, 26, 1),
                               Box(x, y, 16, 32, 40, 34, 1));
             },
             Mix(kCocoa, kCream, 0.3f), 1},
            {[](float x, float y) {
                 // The last number of Segment is half the thickness, so these rods are 10 wide.
                 return Union(Segment(x, y, 8, 4, 8, 44, 5), Segment(x, y, 58, 4, 58, 44, 5));
             },
             k.main, 4, 0.4f},
            // the detail's rods have no knobs
            {[d](float x, float y) {
                 // The knobs sit at opposite ends, the left rod's top and the right rod's bottom.
                 // Both go together when d is 1.
                 return d == 1 ? 1e9f : Union(Circle(x, y, 8, 4, 3), Circle(x, y, 58, 44, 3));
             },
             k.accent, 2},
            // the counterfeit is sealed with rose wax
            {[f](float x, float y) { return f == 1 ? Circle(x, y, 33, 25, 7) : 1e9f; }, kRose, 3,
             0.5f}};
}

Parts Quill(const Look& k) {
    return {{[](float x, float y) {
                 // Taper narrows from its first point to its second, so the nib is widest at (36,
                 // 50) and ends at (44, 66).
                 return Union(Ellipse(x, y, 30, 26, 9, 24) + 0.0f, Taper(x, y, 36, 50, 44, 66, 2));
             },
             k.main, 4, 0.3f},
            {[](float x, float y) { return Segment(x, y, 26, 6, 40, 56, 0.8f); },
             Mix(k.main, kPlum, 0.4f), 1}};
}

Parts Inkpot(const Look& k) {
    return {{[](float x, float y) {
                 // Body and neck overlap between y = 18 and y = 20, which makes the union one
                 // outline. The stopper, painted afterwards, covers the top 2 of the neck in the
                 // same way.
                 return Union(Box(x, y, 6, 18, 40, 44, 8), Box(x, y, 14, 10, 32, 20, 2));
             },
             k.main, 6, 0.6f},
            {[](float x, float y) { return Box(x, y, 12, 6, 34, 12, 2); }, kCocoa, 2},
            {[](float x, float y) { return Box(x, y, 10, 26, 36, 36, 2); }, k.accent, 2}};
}

Parts Letter(const Look& k) {
    // The variant changes only a colour here, so f is tested once while the list is built and no
    // shape has to capture it.
    const int f = k.fake;
    return {{[](float x, float y) { return Box(x, y, 2, 4, 58, 40, 2); }, k.main, 3, 0.2f},
            {[](float x, float y) {
                 // Both folds end at (30, 26), the centre of the seal. The seal comes later in the
                 // list and hides the joint, so the three have to move together.
                 return Union(Segment(x, y, 3, 6, 30, 26, 1), Segment(x, y, 57, 6, 30, 26, 1));
             },
             Mix(k.main, kCocoa, 0.35f), 1},
            // the counterfeit's seal is teal
            {[](float x, float y) { return Circle(x, y, 30, 26, 7); }, f == 1 ? kTeal : k.accent, 3,
             0.5f},
            {[](float x, float y) { return Box(x, y, 46, 8, 54, 17, 1); }, kTeal, 1}};
}

Parts TreasureMap(const Look& k) {
    // These two numbers are independent: d moves the cross and f adds the lake, so a look that
    // sets both shows both changes.
    const int d = Detail(k), f = Counterfeit(k);
    // the detail's cross is elsewhere, the counterfeit shows a teal lake
    return {{[](float x, float y) {
                 // Poly takes its corners as a flat run of x, y pairs, here six corners. Adding or
                 // dropping a single number would shift every pair after it.
                 return Poly(x, y, {4, 8, 32, 4, 62, 10, 58, 46, 30, 42, 2, 44});
             },
             k.main, 3, 0.2f},
            {[f](float x, float y) { return f == 1 ? Ellipse(x, y, 20, 17, 10, 6) : 1e9f; }, kTeal,
             2, 0.4f},
            {[](float x, float y) {
                 // This d is a distance and has nothing to do with the variant number outside,
                 // which the shape does not capture. It starts at 1e9f so that the first dot
                 // simply replaces it.
                 float d = 1e9f;
                 // Five dots climb to the right by 7 and 4 a step: i = 0 gives (12, 34) and i = 4
                 // gives (40, 18).
                 for (int i = 0; i < 5; ++i)
                     d = Union(d, Circle(x, y, 12 + 7.0f * float(i), 34 - 4.0f * float(i), 1.3f));
                 return d;
             },
             kCocoa, 1},
            {[d](float x, float y) {
                 // The cross is centred on (50, 16), or on (48, 28) when d is 1. The trail of dots
                 // does not depend on d and stays where it is.
                 const float cx = d == 1 ? 48.0f : 50.0f, cy = d == 1 ? 28.0f : 16.0f;
                 // Both strokes are measured from cx and cy, 4 out each way, so the cross keeps
                 // its form wherever the centre goes.
                 return Union(Segment(x, y, cx - 4, cy - 4, cx + 4, cy + 4, 1.6f),
                              Segment(x, y, cx - 4, cy + 4, cx + 4, cy - 4, 1.6f));
             },
             kRose, 1}};
}

Parts Magnifier(const Look& k) {
    // The order hides the joints: the rim is painted last and covers radius 15 to 21, over the
    // edge of the glass at 17 and over the handle's round end, which comes to about 18 from the
    // centre.
    return {
        {[](float x, float y) { return Segment(x, y, 40, 40, 58, 58, 4.5f); }, k.accent, 3, 0.4f},
        {[](float x, float y) { return Circle(x, y, 24, 24, 17); }, Mix(kGlass, kWhite, 0.4f), 5,
         0.8f},
        {[](float x, float y) { return Ring(x, y, 24, 24, 18, 3); }, k.main, 3, 0.6f}};
}

Parts Globe(const Look& k) {
    // The third land depends on d, while f changes only the colour of all lands and is settled
    // when the list is built.
    const int d = Detail(k), f = Counterfeit(k);
    return {
        {[](float x, float y) {
             // The foot's top edge at y = 50 lies above the lower end of the stem, which reaches y
             // = 52 at its axis, so the two are joined.
             return Poly(x, y, {18, 56, 42, 56, 36, 50, 24, 50});
         },
         kWood, 3},
        {[](float x, float y) { return Segment(x, y, 30, 44, 30, 52, 2); }, kWood, 1},
        {[](float x, float y) { return Inter(Ring(x, y, 30, 26, 23, 2), x - 28); }, k.accent, 2},
        {[](float x, float y) { return Circle(x, y, 30, 26, 19); }, k.main, 7, 0.5f},
        // the detail has a third land, the counterfeit's lands are sandy
        {[d](float x, float y) {
             // Nothing clips the lands to the ball. They stay on it because each lies within 19 of
             // (30, 26): the first is centred about 8.5 away and reaches at most 9 further. A
             // larger or shifted land needs the same check.
             const float land = Union(Ellipse(x, y, 24, 20, 7, 9), Ellipse(x, y, 37, 32, 6, 7));
             return d == 1 ? Union(land, Ellipse(x, y, 38, 15, 4, 3)) : land;
         },
         f == 1 ? kHoney : kLeaf, 2}};
}

Parts Hourglass(const Look& k) {
    const int f = k.fake;
    return {{[](float x, float y) {
                 // The caps mirror each other about y = 32, the height of the neck; posts and
                 // glass keep to the same middle.
                 return Union(Box(x, y, 4, 2, 40, 9, 2), Box(x, y, 4, 55, 40, 62, 2));
             },
             k.main, 3, 0.3f},
            {[](float x, float y) {
                 // The posts start and end inside the caps and share their colour, so no seam
                 // shows.
                 return Union(Segment(x, y, 8, 8, 8, 56, 1.8f), Segment(x, y, 36, 8, 36, 56, 1.8f));
             },
             k.main, 1},
            {[](float x, float y) {
                 // The two halves share the edge from (20, 32) to (24, 32). Changing the neck
                 // means changing both polygons.
                 return Union(Poly(x, y, {10, 9, 34, 9, 24, 32, 20, 32}),
                              Poly(x, y, {20, 32, 24, 32, 34, 55, 10, 55}));
             },
             Mix(kGlass, kWhite, 0.4f), 3, 0.6f},
            {[f](float x, float y) {
                 // Variant 1 has no sand in the upper half; the heap and the falling stream below
                 // are drawn in either case.
                 const float top = f == 1 ? 1e9f : Poly(x, y, {15, 18, 29, 18, 24, 30, 20, 30});
                 // The stream starts at y = 30, where the upper sand ends, and runs to y = 50,
                 // well inside the heap whose peak is at y = 40.
                 return Union3(top, Poly(x, y, {22, 40, 34, 55, 10, 55}),
                               Segment(x, y, 22, 30, 22, 50, 0.6f));
             },
             kButter, 1}};
}

Parts Pencil(const Look& k) {
    // The barrel's round end reaches x = 59.5 and is covered by the cone starting at 57. The cone
    // and the lead share the tip at x = 70, so they must be moved as a pair.
    return {{[](float x, float y) { return Segment(x, y, 12, 12, 54, 12, 5.5f); }, k.main, 3, 0.4f},
            {[](float x, float y) { return Taper(x, y, 57, 12, 70, 12, 5.5f); }, kButter, 2},
            {[](float x, float y) { return Taper(x, y, 66, 12, 70, 12, 2); }, kPlum, 1},
            {[](float x, float y) { return Segment(x, y, 5, 12, 8, 12, 5.0f); }, kRose, 2},
            {[](float x, float y) { return Box(x, y, 8, 6.5f, 13, 17.5f, 1); }, kSilver, 2, 0.6f}};
}

Parts Telescope(const Look& k) {
    return {{[](float x, float y) {
                 // The legs fan out from one point, (30, 40). The tube is painted next and passes
                 // over that point, which hides where they meet.
                 return Union3(Segment(x, y, 30, 40, 16, 70, 2), Segment(x, y, 30, 40, 44, 70, 2),
                               Segment(x, y, 30, 40, 30, 70, 2));
             },
             kWood, 1},
            {[](float x, float y) { return Segment(x, y, 10, 50, 52, 20, 7); }, k.main, 5, 0.5f},
            {[](float x, float y) { return Segment(x, y, 50, 21, 62, 13, 9); }, k.accent, 4, 0.6f},
            {[](float x, float y) { return Segment(x, y, 4, 54, 12, 48, 4); }, k.accent, 2}};
}

Parts Abacus(const Look& k) {
    const int d = Detail(k), f = Counterfeit(k);
    // The band lies 3 either side of the box's edge, so the frame covers x 1 to 63 and leaves its
    // opening from 7 to 57.
    return {{[](float x, float y) { return std::fabs(Box(x, y, 4, 4, 60, 50, 3)) - 3; }, k.accent,
             3, 0.3f},
            {[](float x, float y) {
                 // Each term is an endless stripe 1.6 high; without the intersection with the box
                 // the rods would run across the whole picture.
                 return Inter(Union3(std::fabs(y - 16) - 0.8f, std::fabs(y - 27) - 0.8f,
                                     std::fabs(y - 38) - 0.8f),
                              Box(x, y, 6, 6, 58, 48, 0));
             },
             kSilver, 1},
            {[d, f](float x, float y) {
                 float s = 1e9f;
                 // Beads per row from the top. A row r lies at y = 16 + 11 * r, which gives 16, 27
                 // and 38, the heights of the rods.
                 const int cnt[3] = {3, d == 1 ? 1 : 2, 4};  // the detail: a bead fewer
                 // For the counterfeit the loop stops before the bottom row, leaving it to the
                 // teal part that follows.
                 for (int r = 0; r < (f == 1 ? 2 : 3); ++r)
                     for (int i = 0; i < cnt[r]; ++i)
                         s = Union(s, Ellipse(x, y, 13 + 7.0f * float(i), 16 + 11.0f * float(r),
                                              3.4f, 4.2f));
                 return s;
             },
             k.main, 2, 0.5f},
            // the counterfeit's bottom row of beads is teal
            {[f](float x, float y) {
                 float s = 1e9f;
                 // Testing f in the loop condition leaves s at 1e9f for other looks, so nothing is
                 // painted. The count of 4 and y = 38 repeat the bottom row above and must be
                 // changed along with it.
                 for (int i = 0; f == 1 && i < 4; ++i)
                     s = Union(s, Ellipse(x, y, 13 + 7.0f * float(i), 38, 3.4f, 4.2f));
                 return s;
             },
             kTeal, 2, 0.5f}};
}

}  // namespace

// The table is built on the first call and lives until the program ends, so the reference stays
// valid. Entries are filled by position, English before German. The number after the colours
// equals the highest variant the drawing function tests: 2 for the book, 0 where it tests none.
// Give a function a new variant and this number has to keep pace.
const std::vector<ObjectDef>& StudyThings() {
    // One line of drawing, look and names, then the two clues.
    // clang-format off
    static const std::vector<ObjectDef> v = {
        {"book", 48, 60, Book, {kTeal, kHoney, kCream}, 2, "study", "Book", "Buch",
         "Pages of stories between two covers.",
         "Seiten voller Geschichten zwischen zwei Deckeln."},
        {"book_stack", 62, 46, BookStack, {kRose, kTeal, kHoney}, 0, "study", "Pile of books", "Bücherstapel",
         "Three stories waiting to be read.",
         "Drei Geschichten warten aufs Lesen."},
        {"scroll", 64, 48, Scroll, {kWood, kHoney, kCream}, 1, "study", "Scroll", "Schriftrolle",
         "Old writing rolled up on two sticks.",
         "Alte Schrift, auf zwei Stäbe gerollt."},
        {"quill", 50, 68, Quill, {kCream, kPlum, kCream}, 0, "study", "Quill", "Schreibfeder",
         "A feather that writes when dipped in ink.",
         "Eine Feder, die in Tinte getaucht schreibt."},
        {"inkpot", 46, 46, Inkpot, {Mix(kPlum, kTeal, 0.4f), kCream, kCream}, 0, "study", "Inkpot", "Tintenfass",
         "The quill drinks from it.",
         "Daraus trinkt die Feder."},
        {"letter", 60, 44, Letter, {kCream, kRose, kCream}, 1, "study", "Letter", "Brief",
         "An envelope closed with red wax.",
         "Ein Umschlag, mit rotem Siegel verschlossen."},
        {"treasure_map", 64, 48, TreasureMap, {Mix(kButter, kCream, 0.5f), kCocoa, kRose}, 1, "study", "Treasure map", "Schatzkarte",
         "X marks the spot.",
         "Das Kreuz zeigt den Ort."},
        {"magnifier", 62, 62, Magnifier, {kHoney, kCocoa, kCream}, 0, "study", "Magnifying glass", "Lupe",
         "It makes small things look big.",
         "Sie lässt kleine Dinge groß aussehen."},
        {"globe", 60, 58, Globe, {kTeal, kHoney, kCream}, 1, "study", "Globe", "Globus",
         "The whole world, small enough to spin.",
         "Die ganze Welt, klein genug zum Drehen."},
        {"hourglass", 44, 64, Hourglass, {kWood, kButter, kCream}, 1, "time", "Hourglass", "Sanduhr",
         "Sand runs from top to bottom to count time.",
         "Sand rinnt von oben nach unten und zählt die Zeit."},
        {"pencil", 72, 24, Pencil, {kHoney, kButter, kRose}, 0, "study", "Pencil", "Bleistift",
         "Sharpen its point and draw.",
         "Spitze ihn an und zeichne."},
        {"telescope", 66, 72, Telescope, {kPlum, kHoney, kCream}, 0, "study", "Telescope", "Teleskop",
         "It brings the stars closer.",
         "Es holt die Sterne näher."},
        {"abacus", 64, 54, Abacus, {kCoral, kWood, kSilver}, 1, "study", "Abacus", "Abakus",
         "Slide the beads to count.",
         "Schieb die Perlen zum Zählen."},
    };
    // clang-format on
    return v;
}

}  // namespace placeart
