// Fruit, vegetables and baked things.
#include "shapes.h"
#include "things.h"

namespace placeart {

namespace {

using namespace pal;

// The leaf is pushed last and so lies over the rest. Choices such as bite are captured by value,
// because the distance functions run only at painting, after this function has returned. Reading
// k.fake directly gives a difference picture and a counterfeit board the same variants.
Parts Apple(const Look& k) {
    // the first counterfeit has no leaf, the second a bite out of its side
    const bool bite = k.fake == 2;
    Parts p{{[bite](float x, float y) {
                 const float body = Union(Circle(x, y, 15, 27, 14), Circle(x, y, 28, 27, 14));
                 // Taking the larger of the body and the negated circle removes the circle from
                 // the body: at 34, 24 the body gives about -7, but the circle gives -2, negated
                 // 2, so the point is outside and the bite shows.
                 return bite ? std::max(body, -Circle(x, y, 42, 24, 10)) : body;
             },
             k.main, 8, 0.6f},
            {[](float x, float y) { return Segment(x, y, 21, 15, 23, 5, 1.6f); }, kWood, 1}};
    if (k.fake != 1)
        p.push_back({[](float x, float y) { return Ellipse(x, y, 30, 8, 7, 3.2f); }, kLeaf, 2});
    return p;
}

Parts Pear(const Look& k) {
    Parts p{{[](float x, float y) {
                 return Union(Circle(x, y, 19, 38, 14), Ellipse(x, y, 19, 22, 8, 12));
             },
             k.main, 8, 0.5f},
            {[](float x, float y) { return Segment(x, y, 19, 11, 22, 3, 1.5f); }, kWood, 1},
            {[d = Detail(k)](float x, float y) {
                 // A distance of 1e9 is far outside everywhere, so the part stays in the list but
                 // paints nothing. With fake 1 in a difference picture the leaf goes this way and
                 // there is no bruise; on a board the leaf stays and the bruise is added.
                 return d == 1 ? 1e9f : Ellipse(x, y, 27, 8, 6, 2.8f);
             },
             kLeaf, 2}};
    // the detail: no leaf; the counterfeit: a big brown bruise on its belly
    if (Counterfeit(k) == 1)
        p.push_back({[](float x, float y) { return Ellipse(x, y, 22, 40, 7, 6); },
                     Mix(kCocoa, k.main, 0.2f), 3, 0.3f});
    return p;
}

Parts Lemon(const Look& k) {
    return {{[](float x, float y) {
                 // The body spans x 6 to 42; the two small circles stick out of its ends to 2 and
                 // 46 as the lemon's tips, inside the design width of 48.
                 return Union(Ellipse(x, y, 24, 17, 18, 13),
                              Union(Circle(x, y, 5, 17, 3), Circle(x, y, 43, 17, 3)));
             },
             k.main, 7, 0.55f},
            {[](float x, float y) { return Ellipse(x, y, 18, 12, 5, 2); }, kCream, 2, 0.4f}};
}

Parts Orange(const Look& k) {
    Parts p{{[](float x, float y) { return Circle(x, y, 21, 23, 18); }, k.main, 9, 0.5f},
            {[](float x, float y) { return Circle(x, y, 21, 7, 2.2f); }, kWood, 1}};
    if (k.fake != 1)
        p.push_back({[](float x, float y) { return Ellipse(x, y, 29, 5, 7, 3); }, kLeaf, 2});
    return p;
}

Parts Cherries(const Look& k) {
    const int f = k.fake;
    // the first counterfeit has no leaf, the second an autumn one
    Parts p{{[](float x, float y) {
                 // Both stems end at 28, 4, where they meet. They come first in the list so that
                 // the cherries cover their lower ends: the left one ends at y 36, while its
                 // cherry starts at y 30.
                 const float a = Arc(x, y, 13, 36, 18, 14, 28, 4, 1.2f);
                 const float b = Arc(x, y, 33, 38, 30, 16, 28, 4, 1.2f);
                 return Union(a, b);
             },
             kWood, 1},
            {[f](float x, float y) { return f == 1 ? 1e9f : Ellipse(x, y, 34, 6, 8, 3.2f); },
             f == 2 ? kHoney : kLeaf, 2},
            {[](float x, float y) { return Circle(x, y, 13, 39, 9); }, k.main, 6, 0.7f},
            {[](float x, float y) { return Circle(x, y, 33, 41, 9); }, k.main, 6, 0.7f}};
    return p;
}

Parts Grapes(const Look& k) {
    return {{[](float x, float y) { return Segment(x, y, 20, 3, 21, 12, 1.6f); }, kWood, 1},
            {[](float x, float y) { return Ellipse(x, y, 29, 9, 8, 4); }, kLeaf, 2},
            {[](float x, float y) {
                 // The nearest of the eleven circles wins, which merges them into one part.
                 // Centres in a row are about 10 apart with a radius of 6.5, so neighbours overlap
                 // by about 3.
                 float d = 1e9f;
                 const float c[][2] = {{11, 18}, {21, 17}, {31, 18}, {16, 28}, {26, 28}, {11, 37},
                                       {21, 38}, {31, 37}, {16, 47}, {26, 47}, {21, 55}};
                 for (const auto& q : c) d = std::min(d, Circle(x, y, q[0], q[1], 6.5f));
                 return d;
             },
             k.main, 4, 0.6f}};
}

Parts Carrot(const Look& k) {
    return {{[](float x, float y) {
                 return Union3(Taper(x, y, 14, 14, 7, 1, 5), Taper(x, y, 20, 14, 27, 1, 5),
                               Taper(x, y, 17, 14, 17, 0, 5));
             },
             kLeaf, 2},
            {[](float x, float y) { return Taper(x, y, 17, 16, 17, 62, 10); }, k.main, 5, 0.4f},
            {[](float x, float y) {
                 // Each term in y is a band 1.6 high that runs across the whole picture; the
                 // intersection with the root's own taper trims it to a groove. The taper's
                 // numbers must stay equal to the root's above, or the grooves stop short of its
                 // edge or run past it.
                 return Inter(Taper(x, y, 17, 16, 17, 62, 10),
                              Union(std::fabs(y - 28) - 0.8f, std::fabs(y - 40) - 0.8f));
             },
             Mix(k.main, kCocoa, 0.4f), 1}};
}

// Detail and Counterfeit are never both above 0, as board decides which of them passes fake on. So
// a bitten corner and a wax rind never meet in one drawing, and the rind needs no cut.
Parts Cheese(const Look& k) {
    const int d = Detail(k), f = Counterfeit(k);
    // the details have a bite taken out of a corner: the near one, or the far one; the first
    // counterfeit's holes are dark, the second wears a red wax rind along its foot
    auto bite = [d](float x, float y) {
        return d == 1 ? Circle(x, y, 52, 38, 9) : d == 2 ? Circle(x, y, 3, 14, 9) : 1e9f;
    };
    // The bite is cut from the face and again from the pale top strip, or the far bite would leave
    // the strip standing. The holes need no cut because they lie clear of both bites: the one at
    // 40, 24 is about 18 from the corner at 52, 38, more than the radii 9 and 5 together.
    Parts p{{[bite](float x, float y) {
                 return Cut(Poly(x, y, {3, 14, 52, 6, 52, 38, 3, 38}), bite(x, y));
             },
             k.main, 6, 0.3f},
            {[bite](float x, float y) {
                 return Cut(Poly(x, y, {3, 14, 52, 6, 52, 13, 3, 18}), bite(x, y));
             },
             Mix(k.main, kCream, 0.5f), 2},
            {[](float x, float y) {
                 return Union3(Circle(x, y, 16, 28, 4), Circle(x, y, 40, 24, 5),
                               Circle(x, y, 30, 33, 2.5f));
             },
             f == 1 ? Mix(kCocoa, kPlum, 0.3f) : Mix(k.main, kApricot, 0.5f), 2}};
    if (f == 2)
        p.push_back(
            {[](float x, float y) { return Box(x, y, 3, 32, 52, 38, 1); }, kCoral, 2, 0.4f});
    return p;
}

Parts Pumpkin(const Look& k) {
    const int d = Detail(k), f = Counterfeit(k);
    return {{[](float x, float y) { return Segment(x, y, 30, 12, 33, 3, 2.5f); }, kWood, 2},
            // the detail has a leaf beside its stem, the counterfeit a big one
            {[d, f](float x, float y) {
                 return d == 1   ? Ellipse(x, y, 41, 8, 7, 3.5f)
                        : f == 1 ? Ellipse(x, y, 43, 8, 10, 5)
                                 : 1e9f;
             },
             kLeaf, 2},
            {[](float x, float y) {
                 // Three overlapping ellipses make the lobes, from x 4 to 56. They come after the
                 // stem, so the body covers its foot.
                 return Union3(Ellipse(x, y, 18, 32, 14, 16), Ellipse(x, y, 42, 32, 14, 16),
                               Ellipse(x, y, 30, 31, 14, 18));
             },
             k.main, 8, 0.45f},
            {[](float x, float y) {
                 // The ribs are bands 1.8 wide at x 22 and 38. Without the ellipse to trim them
                 // they would run the whole height of the picture.
                 return Inter(Ellipse(x, y, 30, 31, 26, 17),
                              Union(std::fabs(x - 22) - 0.9f, std::fabs(x - 38) - 0.9f));
             },
             Mix(k.main, kCocoa, 0.45f), 1}};
}

Parts Watermelon(const Look& k) {
    const int f = k.fake;
    return {{[](float x, float y) {
                 // The box removes everything above y 4, the circle's centre line, which leaves
                 // the lower half with a flat top. The flesh has the same centre and a radius of
                 // 24 against 28, so a rind 4 wide shows round it.
                 return Cut(Circle(x, y, 28, 4, 28), Box(x, y, -5, -30, 60, 4, 0));
             },
             kLeaf, 3},
            {[](float x, float y) {
                 return Cut(Circle(x, y, 28, 4, 24), Box(x, y, -5, -30, 60, 4, 0));
             },
             k.main, 5, 0.3f},
            {[f](float x, float y) {
                 // Three seeds are always there; the variant lacks the lower two, so it shows 3
                 // against the genuine 5.
                 float d =
                     Union3(Ellipse(x, y, 18, 12, 1.6f, 2.6f), Ellipse(x, y, 28, 16, 1.6f, 2.6f),
                            Ellipse(x, y, 38, 12, 1.6f, 2.6f));
                 if (f != 1)
                     d = Union(d, Union(Ellipse(x, y, 23, 21, 1.6f, 2.6f),
                                        Ellipse(x, y, 33, 21, 1.6f, 2.6f)));
                 return d;
             },
             kPlum, 1}};
}

Parts Mushroom(const Look& k) {
    const int d = Detail(k), f = Counterfeit(k);
    // the details have a spot fewer or one more; the first counterfeit's cap has no spots, the
    // second wears a red skirt on its stalk
    Parts p{{[](float x, float y) { return Box(x, y, 15, 22, 29, 42, 5); }, kCream, 4, 0.3f},
            {[](float x, float y) {
                 // The full ellipse reaches from y 5 to 39; the box takes off all below y 24 and
                 // leaves a cap with a flat underside. It comes after the stalk, whose top at y 22
                 // is hidden beneath it.
                 return Cut(Ellipse(x, y, 22, 22, 20, 17), Box(x, y, 0, 24, 44, 50, 0));
             },
             k.main, 7, 0.6f}};
    if (f != 1)
        p.push_back({[d](float x, float y) {
                         // Two spots are fixed. The genuine cap adds a third, detail 1 leaves that
                         // out, and detail 2 adds a fourth, so the counts are 3, 2 and 4.
                         float s = Union(Circle(x, y, 14, 14, 3), Circle(x, y, 29, 12, 3.5f));
                         if (d != 1) s = Union(s, Circle(x, y, 22, 19, 2.5f));
                         if (d == 2) s = Union(s, Circle(x, y, 36, 19, 2.2f));
                         return s;
                     },
                     kCream, 2});
    if (f == 2)
        p.push_back(
            {[](float x, float y) { return Box(x, y, 12, 32, 32, 38, 2); }, k.main, 3, 0.5f});
    return p;
}

Parts Strawberry(const Look& k) {
    const int d = Detail(k);
    // the detail has fewer seeds, the counterfeit has lost its green leaves
    Parts p{{[](float x, float y) {
                 return Union(Circle(x, y, 18, 19, 13), Taper(x, y, 18, 20, 18, 40, 13));
             },
             k.main, 7, 0.5f}};
    if (Counterfeit(k) != 1)
        p.push_back({[](float x, float y) {
                         return Union3(Ellipse(x, y, 12, 8, 7, 3), Ellipse(x, y, 24, 8, 7, 3),
                                       Ellipse(x, y, 18, 6, 3, 5));
                     },
                     kLeaf, 2});
    p.push_back({[d](float x, float y) {
                     float s = Union3(Circle(x, y, 12, 20, 1.2f), Circle(x, y, 24, 20, 1.2f),
                                      Circle(x, y, 18, 26, 1.2f));
                     // Five seeds on the genuine berry and on the counterfeit, three in the
                     // detail.
                     if (d != 1)
                         s = Union3(s, Circle(x, y, 13, 31, 1.2f), Circle(x, y, 23, 31, 1.2f));
                     return s;
                 },
                 kButter, 1});
    return p;
}

Parts Bread(const Look& k) {
    const int d = Detail(k);
    // the detail is a loaf shorter at its right end, with two cuts; the counterfeit is cut open
    // at its right end: its pale crumb shows
    Parts p{{[d](float x, float y) {
                 // Centre and half width change together to keep the left end still: 30 with 27
                 // spans x 3 to 57, 26 with 23 spans 3 to 49. Changing one alone would shift both
                 // ends.
                 return RoundRect(x, y, d == 1 ? 26.0f : 30.0f, 20, d == 1 ? 23.0f : 27.0f, 14, 12);
             },
             k.main, 8, 0.35f},
            {[d](float x, float y) {
                 float s = Union(Segment(x, y, 14, 12, 19, 26, 1.3f),
                                 Segment(x, y, 28, 11, 33, 26, 1.3f));
                 if (d != 1) s = Union(s, Segment(x, y, 42, 12, 47, 26, 1.3f));
                 return s;
             },
             kCream, 1}};
    // The crumb spans x 42 to 56, just inside the loaf's end at 57, and is painted last, so it
    // hides most of the third cut.
    if (Counterfeit(k) == 1)
        p.push_back({[](float x, float y) { return Ellipse(x, y, 49, 20, 7, 12); },
                     Mix(kCream, kButter, 0.3f), 3, 0.2f});
    return p;
}

Parts Croissant(const Look& k) {
    return {{[](float x, float y) {
                 return Union(Union3(Ellipse(x, y, 30, 15, 11, 11), Ellipse(x, y, 18, 19, 8, 9),
                                     Ellipse(x, y, 42, 19, 8, 9)),
                              Union(Ellipse(x, y, 8, 25, 5, 6), Ellipse(x, y, 52, 25, 5, 6)));
             },
             k.main, 6, 0.45f},
            {[](float x, float y) {
                 // Each ring follows the edge of one inner lobe and is kept only inside the union
                 // of the three, which leaves creases where the lobes overlap. Moving a lobe means
                 // moving its ring and its copy here too.
                 return Inter(
                     Union3(Ellipse(x, y, 30, 15, 11, 11), Ellipse(x, y, 18, 19, 8, 9),
                            Ellipse(x, y, 42, 19, 8, 9)),
                     Union(Ring(x, y, 30, 15, 11, 0.8f),
                           Union(Ring(x, y, 18, 19, 8, 0.8f), Ring(x, y, 42, 19, 8, 0.8f))));
             },
             Mix(k.main, kCocoa, 0.5f), 1}};
}

Parts Pretzel(const Look& k) {
    return {{[](float x, float y) {
                 const float loops =
                     Union(Ring(x, y, 17, 20, 11, 3.8f), Ring(x, y, 35, 20, 11, 3.8f));
                 const float cross = Union(Segment(x, y, 16, 38, 34, 24, 3.8f),
                                           Segment(x, y, 36, 38, 18, 24, 3.8f));
                 // The box first opens the loops at their lower inner sides, then the straps are
                 // added. The other way round, the box would also erase most of the straps, which
                 // run between y 24 and 38.
                 return Union(Cut(loops, Box(x, y, 14, 26, 38, 44, 0)), cross);
             },
             k.main, 4, 0.5f},
            {[](float x, float y) {
                 return Union3(Circle(x, y, 10, 12, 1.2f), Circle(x, y, 40, 13, 1.2f),
                               Circle(x, y, 26, 30, 1.2f));
             },
             kCream, 1}};
}

Parts Cupcake(const Look& k) {
    // f counts in both uses, c only on a board. So fake 1 drops the cherry everywhere, while fake
    // 2 shortens the cup in a difference picture and adds the band on a board.
    const int f = k.fake, c = Counterfeit(k);
    // the first variant has no cherry; the second detail sits in a shorter paper cup, the second
    // counterfeit has a teal band round it
    const float cup = Detail(k) == 2 ? 45.0f : 50.0f;
    Parts p{{[cup](float x, float y) {
                 return Poly(x, y, {6, 28, 38, 28, 34, cup, 10, cup});
             },
             k.accent, 4, 0.3f},
            {[cup](float x, float y) {
                 // Three pleats 2 wide, at x 15, 22 and 29, trimmed by the same outline as the
                 // paper. Both take cup as the y of the foot, so the pleats shorten with it: 50
                 // normally, 45 in the second detail.
                 return Inter(
                     Poly(x, y, {6, 28, 38, 28, 34, cup, 10, cup}),
                     Union3(std::fabs(x - 15) - 1, std::fabs(x - 22) - 1, std::fabs(x - 29) - 1));
             },
             Mix(k.accent, kPlum, 0.3f), 1},
            {[](float x, float y) {
                 return Union3(Ellipse(x, y, 22, 26, 19, 7), Ellipse(x, y, 22, 19, 14, 7),
                               Ellipse(x, y, 22, 13, 8, 6));
             },
             k.main, 6, 0.5f},
            {[](float x, float y) {
                 return Union3(Segment(x, y, 12, 24, 14, 22, 0.9f),
                               Segment(x, y, 28, 21, 31, 22, 0.9f),
                               Segment(x, y, 20, 17, 22, 15, 0.9f));
             },
             kTeal, 1}};
    if (f != 1)
        p.push_back({[](float x, float y) { return Circle(x, y, 22, 6, 4.5f); }, kCoral, 3, 0.7f});
    if (c == 2)
        p.push_back(
            {[](float x, float y) {
                 // The foot is a plain 50 here because the band is drawn only on a board, where
                 // Detail is 0 and the cup has its full height. The band runs from y 36 to 44.
                 return Inter(Poly(x, y, {6, 28, 38, 28, 34, 50, 10, 50}), std::fabs(y - 40) - 4);
             },
             kTeal, 2, 0.4f});
    return p;
}

Parts Cake(const Look& k) {
    const int d = Detail(k), f = Counterfeit(k);
    // the details: the band set lower, two cherries; the counterfeits: the band teal, the
    // icing chocolate
    return {{[](float x, float y) { return Ellipse(x, y, 28, 46, 27, 4); }, kCream, 2},
            {[](float x, float y) { return Box(x, y, 6, 16, 50, 45, 5); }, k.main, 6, 0.35f},
            {[d](float x, float y) {
                 // Clipping to the cake's own box keeps the band from running across the picture.
                 // It fills y 28.5 to 33.5 or, in the first detail, 32.5 to 37.5, in both cases
                 // below the icing's drips, which end at 24.5.
                 return Inter(Box(x, y, 6, 16, 50, 45, 5),
                              std::fabs(y - (d == 1 ? 35 : 31)) - 2.5f);
             },
             f == 1 ? kTeal : k.accent, 2},
            {[](float x, float y) {
                 return Union(Box(x, y, 5, 13, 51, 20, 4),
                              Union3(Circle(x, y, 12, 20, 3.5f), Circle(x, y, 28, 21, 3.5f),
                                     Circle(x, y, 44, 20, 3.5f)));
             },
             f == 2 ? kCocoa : kCream, 3, 0.4f},
            {[d](float x, float y) {
                 return d == 2 ? Union(Circle(x, y, 21, 9, 4.5f), Circle(x, y, 35, 9, 4.5f))
                               : Circle(x, y, 28, 8, 5);
             },
             kCoral, 3, 0.7f}};
}

Parts Pie(const Look& k) {
    // cherries showing between the strips of a golden lattice on a golden rim, in a tin; the
    // detail has no lattice over its cherries, the counterfeit's are blueberries
    const int d = Detail(k), f = Counterfeit(k);
    return {{[](float x, float y) {
                 return Poly(x, y, {4, 16, 56, 16, 50, 32, 10, 32});
             },
             k.trim, 3},
            {[](float x, float y) { return Ellipse(x, y, 30, 16, 27, 9); }, k.main, 6, 0.35f},
            {[](float x, float y) { return Ellipse(x, y, 30, 16, 21, 6); },
             f == 1 ? Mix(kSea, kTeal, 0.3f) : Mix(kRose, kPlum, 0.2f), 3, 0.5f},
            {[d](float x, float y) {
                 if (d == 1) return 1e9f;
                 const float top = Ellipse(x, y, 30, 16, 22, 6.5f);
                 // Folding x about 30 makes two strips from one formula: x 22 and x 38 both give
                 // |8 - 8| - 1.8 = -1.8, inside. A middle strip and a level one join them, and top
                 // trims all four just past the filling, 22 by 6.5 against 21 by 6, so they reach
                 // the crust.
                 float lat = std::fabs(std::fabs(x - 30) - 8) - 1.8f;
                 lat = Union(lat, std::fabs(x - 30) - 1.8f);
                 lat = Union(lat, std::fabs(y - 16) - 1.6f);
                 return Inter(top, lat);
             },
             Mix(k.main, kCream, 0.3f), 1}};
}

Parts Donut(const Look& k) {
    const int f = Counterfeit(k);
    // the detail's hole is wider, the counterfeit has a chocolate stripe across its icing
    const float hole = Detail(k) == 1 ? 2.5f : 0.0f;
    return {
        {[hole](float x, float y) {
             // hole widens dough and icing alike: 6 by 4 grows to 8.5 by 6.5 in the dough, 7 by 5
             // to 9.5 by 7.5 in the icing. The icing's opening stays 1 larger each way, so a ring
             // of dough shows inside it.
             return Cut(Ellipse(x, y, 23, 22, 20, 16), Ellipse(x, y, 23, 20, 6 + hole, 4 + hole));
         },
         kHoney, 6, 0.3f},
        {[hole](float x, float y) {
             return Cut(Ellipse(x, y, 23, 19, 17, 12), Ellipse(x, y, 23, 20, 7 + hole, 5 + hole));
         },
         k.main, 4, 0.6f},
        {[f](float x, float y) {
             // The stripe uses the plain 7 by 5 opening, since it is drawn only on a board, where
             // hole is 0. It covers the icing from y 8.5 to 15.5.
             return f == 1 ? Inter(Cut(Ellipse(x, y, 23, 19, 17, 12), Ellipse(x, y, 23, 20, 7, 5)),
                                   std::fabs(y - 12) - 3.5f)
                           : 1e9f;
         },
         kCocoa, 2, 0.5f},
        {[](float x, float y) {
             const float d =
                 Union3(Segment(x, y, 11, 16, 13, 14, 0.9f), Segment(x, y, 33, 13, 35, 15, 0.9f),
                        Segment(x, y, 23, 27, 26, 27, 0.9f));
             return Union(d, Segment(x, y, 14, 25, 16, 27, 0.9f));
         },
         k.accent, 1}};
}

Parts Baguette(const Look& k) {
    // Ends at x 8 and 72 with a radius of 8 make the loaf exactly the design width of 80.
    return {{[](float x, float y) { return Segment(x, y, 8, 18, 72, 8, 8); }, k.main, 6, 0.35f},
            {[](float x, float y) {
                 // The cuts step up with the loaf, 16 to the right and 2 or 3 higher each time,
                 // but each one slopes the other way.
                 return Union3(Segment(x, y, 20, 12, 28, 15, 1.2f),
                               Segment(x, y, 36, 10, 44, 13, 1.2f),
                               Segment(x, y, 52, 7, 60, 10, 1.2f));
             },
             kCream, 1}};
}

Parts Banana(const Look& k) {
    return {{[](float x, float y) {
                 // Cutting the higher, smaller ellipse out of the larger one leaves a crescent: at
                 // x 26 it runs from y 20 to 30, and it thins towards the tips.
                 return Cut(Ellipse(x, y, 26, 2, 24, 28), Ellipse(x, y, 26, -6, 22, 26));
             },
             k.main, 5, 0.5f},
            {[](float x, float y) {
                 return Union(Circle(x, y, 3, 9, 2.5f), Circle(x, y, 49, 9, 2.5f));
             },
             kCocoa, 1}};
}

Parts Egg(const Look& k) {
    return {{[](float x, float y) {
                 // Two half ellipses share the centre and the half width of 12 and differ in
                 // height: 17 above y 22, 13 below. At y 22 both are equally wide, so they join
                 // without a step into an outline narrower at the top and blunt below.
                 const float ry = y < 22 ? 17.0f : 13.0f;
                 return Ellipse(x, y, 15, 22, 12, ry);
             },
             k.main, 7, 0.6f}};
}

}  // namespace

// RenderThing sizes its canvas from w and h, so a drawing must fit within them and the kThingPad
// border. fakes is the highest variant the drawing answers to in either use: at 0 it ignores fake,
// and a number above fakes draws the genuine thing. The looks name only three colours, so fake,
// bold and board keep their defaults. The set need not match the group: the mushroom belongs to
// garden. Keep ids unique, as FindObject returns the first match.
const std::vector<ObjectDef>& FoodThings() {
    // One line of drawing, look and names, then the two clues.
    // clang-format off
    static const std::vector<ObjectDef> v = {
        {"apple", 44, 44, Apple, {kCoral, kLeaf, kWood}, 2, "fruit", "Apple", "Apfel",
         "Red and round, it keeps the doctor away.",
         "Rot und rund, hält den Doktor fern."},
        {"pear", 38, 54, Pear, {Mix(kButter, kLeaf, 0.45f), kLeaf, kWood}, 1, "fruit", "Pear", "Birne",
         "A fruit shaped like a little bell.",
         "Ein Obst, geformt wie ein Glöckchen."},
        {"lemon", 48, 34, Lemon, {kButter, kHoney, kCream}, 0, "fruit", "Lemon", "Zitrone",
         "Yellow, sour, and makes your face pucker.",
         "Gelb, sauer und verzieht das Gesicht."},
        {"orange", 42, 42, Orange, {kApricot, kLeaf, kWood}, 1, "fruit", "Orange", "Orange",
         "A round fruit that shares its name with a colour.",
         "Eine runde Frucht, die wie ihre Farbe heißt."},
        {"cherries", 46, 52, Cherries, {kRose, kLeaf, kWood}, 2, "fruit", "Cherries", "Kirschen",
         "Two red twins hanging from one stem.",
         "Zwei rote Zwillinge an einem Stiel."},
        {"grapes", 42, 60, Grapes, {Mix(kPlum, kRose, 0.35f), kLeaf, kWood}, 0, "fruit", "Grapes", "Weintrauben",
         "A bunch of little round ones, pressed for wine.",
         "Viele kleine Kugeln, gepresst zu Wein."},
        {"carrot", 34, 64, Carrot, {kApricot, kLeaf, kCocoa}, 0, "fruit", "Carrot", "Karotte",
         "Orange and pointed, a rabbit's favourite.",
         "Orange und spitz, der Liebling der Hasen."},
        {"cheese", 56, 42, Cheese, {kButter, kHoney, kApricot}, 2, "food", "Cheese", "Käse",
         "A yellow wedge full of holes.",
         "Ein gelbes Stück voller Löcher."},
        {"pumpkin", 60, 50, Pumpkin, {kApricot, kLeaf, kWood}, 1, "fruit", "Pumpkin", "Kürbis",
         "Big, round and orange, carved at harvest time.",
         "Groß, rund und orange, zur Erntezeit geschnitzt."},
        {"watermelon", 58, 34, Watermelon, {kRose, kLeaf, kPlum}, 1, "fruit", "Watermelon slice", "Melonenstück",
         "Green outside, red inside, with black seeds.",
         "Außen grün, innen rot, mit schwarzen Kernen."},
        {"mushroom", 44, 44, Mushroom, {kCoral, kCream, kCream}, 2, "garden", "Mushroom", "Pilz",
         "A spotted cap on a short stalk.",
         "Ein gepunkteter Hut auf kurzem Stiel."},
        {"strawberry", 36, 42, Strawberry, {kRose, kLeaf, kButter}, 1, "fruit", "Strawberry", "Erdbeere",
         "A red berry wearing its seeds outside.",
         "Eine rote Beere, die ihre Kerne außen trägt."},
        {"bread", 60, 38, Bread, {kHoney, kCream, kCocoa}, 1, "bakery", "Loaf of bread", "Brotlaib",
         "Baked every morning, sliced for breakfast.",
         "Frisch gebacken, zum Frühstück geschnitten."},
        {"croissant", 60, 36, Croissant, {kHoney, kCream, kCocoa}, 0, "bakery", "Croissant", "Croissant",
         "A buttery crescent moon you can eat.",
         "Ein butteriger Halbmond zum Essen."},
        {"pretzel", 52, 46, Pretzel, {Mix(kCocoa, kHoney, 0.4f), kCream, kCocoa}, 0, "bakery", "Pretzel", "Brezel",
         "Dough tied in a knot and sprinkled with salt.",
         "Teig, zum Knoten gelegt und mit Salz bestreut."},
        {"cupcake", 44, 52, Cupcake, {kCream, kRose, kTeal}, 2, "bakery", "Cupcake", "Törtchen",
         "A little cake in a paper cup with a cherry on top.",
         "Ein kleiner Kuchen im Papierförmchen mit Kirsche."},
        {"cake", 56, 50, Cake, {Mix(kRose, kCream, 0.45f), kRose, kCream}, 2, "bakery", "Cake", "Torte",
         "Layers of sponge and cream for a birthday.",
         "Schichten aus Biskuit und Sahne zum Geburtstag."},
        {"pie", 60, 34, Pie, {kHoney, kCream, kCocoa}, 1, "bakery", "Pie", "Kuchen",
         "Fruit under a golden lattice crust.",
         "Obst unter einem goldenen Gitter aus Teig."},
        {"donut", 46, 40, Donut, {kRose, kTeal, kHoney}, 1, "bakery", "Doughnut", "Donut",
         "A sweet ring with a hole in the middle.",
         "Ein süßer Ring mit Loch in der Mitte."},
        {"baguette", 80, 28, Baguette, {kHoney, kCream, kCocoa}, 0, "bakery", "Baguette", "Baguette",
         "A very long, thin loaf.",
         "Ein sehr langes, dünnes Brot."},
        {"banana", 52, 34, Banana, {kButter, kHoney, kCocoa}, 0, "fruit", "Banana", "Banane",
         "A yellow curve you peel before eating.",
         "Eine gelbe Kurve, die man vor dem Essen schält."},
        {"egg", 30, 40, Egg, {kCream, kButter, kCream}, 0, "food", "Egg", "Ei",
         "A hen leaves one in the nest each morning.",
         "Ein Huhn legt jeden Morgen eins ins Nest."},
    };
    // clang-format on
    return v;
}

}  // namespace placeart
