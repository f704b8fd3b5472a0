// Flowers, plants and the small creatures of the garden and the orchard.
#include <cmath>

#include "shapes.h"
#include "things.h"

namespace placeart {

namespace {

using namespace pal;

// Foliage and bloom come before the pot, which hides their lower ends: the left leaf reaches y =
// 32, while the pot starts at 30 and its rim at 28. The foliage is a fixed green; the look decides
// the colours of the bloom and the pot.
Parts FlowerPot(const Look& k) {
    return {{[](float x, float y) {
                 return Union3(Ellipse(x, y, 24, 16, 10, 14), Ellipse(x, y, 14, 24, 9, 8),
                               Ellipse(x, y, 34, 22, 9, 8));
             },
             kLeaf, 5, 0.3f},
            {[](float x, float y) { return Circle(x, y, 24, 10, 6); }, k.accent, 3, 0.6f},
            {[](float x, float y) {
                 // Narrows from 32 wide at the top to 22 at the foot. The rim drawn over it runs
                 // from x = 6 to x = 42, 2 further out on each side.
                 return Poly(x, y, {8, 30, 40, 30, 35, 56, 13, 56});
             },
             k.main, 6, 0.3f},
            {[](float x, float y) { return Box(x, y, 6, 28, 42, 35, 2); },
             Mix(k.main, kCream, 0.2f), 2}};
}

// The stem starts at y = 26, inside the bloom, whose circle ends at 16 + 13 = 29, so the bloom has
// to come after it. Stem and leaves are a fixed green and do not follow the look.
Parts Rose(const Look& k) {
    return {{[](float x, float y) { return Arc(x, y, 18, 26, 22, 46, 16, 66, 1.8f); }, kLeaf, 1},
            {[](float x, float y) {
                 return Union(Ellipse(x, y, 26, 46, 7, 3.5f), Ellipse(x, y, 12, 52, 6, 3));
             },
             kLeaf, 2},
            {[](float x, float y) { return Circle(x, y, 18, 16, 13); }, k.main, 6, 0.4f},
            {[](float x, float y) {
                 // The inner ring's centre is shifted by (1, -1) from the outer one, so that the
                 // petals look rolled instead of like a target.
                 return Union(Ring(x, y, 18, 15, 7, 1.0f), Ring(x, y, 19, 14, 3, 0.9f));
             },
             Mix(k.main, kPlum, 0.4f), 1}};
}

// The detail alters the outline of the flower, while the counterfeit adds a stripe on top of it,
// so the two variants live in separate layers.
Parts Tulip(const Look& k) {
    const int d = Detail(k), f = Counterfeit(k);
    return {{[](float x, float y) { return Segment(x, y, 16, 26, 16, 66, 1.8f); }, kLeaf, 1},
            {[](float x, float y) { return Taper(x, y, 16, 62, 28, 40, 5); }, kLeaf, 2},
            // the detail's middle petal is shorter
            {[d](float x, float y) {
                 // The cup is a circle with everything above y = 12 cut away, and three tapering
                 // petals rise from y = 18 inside it. The middle one normally ends at y = 1; in
                 // the detail it ends at 8, lower than its neighbours' tips at 2.
                 return Union(Cut(Circle(x, y, 16, 18, 12), Box(x, y, 0, 0, 32, 12, 0)),
                              Union3(Taper(x, y, 7, 18, 5, 2, 5),
                                     Taper(x, y, 16, 18, 16, d == 1 ? 8.0f : 1.0f, 5),
                                     Taper(x, y, 25, 18, 27, 2, 5)));
             },
             k.main, 5, 0.4f},
            // the counterfeit's flower has a butter stripe
            {[f](float x, float y) {
                 // Repeats the flower with the long middle petal, whatever the detail is. That
                 // makes no difference to the stripe, which lies within the cup, below the level
                 // at which the petals part. A change to the cup or the outer petals does have to
                 // be made in both places.
                 const float flower =
                     Union(Cut(Circle(x, y, 16, 18, 12), Box(x, y, 0, 0, 32, 12, 0)),
                           Union3(Taper(x, y, 7, 18, 5, 2, 5), Taper(x, y, 16, 18, 16, 1.0f, 5),
                                  Taper(x, y, 25, 18, 27, 2, 5)));
                 // Keeps the flower between y = 13.5 and y = 20.5, so the stripe ends exactly at
                 // its sides.
                 return f == 1 ? Inter(flower, std::fabs(y - 17) - 3.5f) : 1e9f;
             },
             kButter, 2, 0.4f}};
}

// Stem and leaf first, then the ring of petals, then the brown disc. The stem's upper end at y =
// 40 is hidden by the lowest petal, which reaches from 37 to 49.
Parts Sunflower(const Look& k) {
    return {{[](float x, float y) { return Segment(x, y, 28, 40, 28, 76, 2.2f); }, kLeaf, 1},
            {[](float x, float y) { return Taper(x, y, 28, 60, 44, 50, 6); }, kLeaf, 2},
            {[](float x, float y) {
                 float d = 1e9f;
                 for (int i = 0; i < 12; ++i) {
                     // 0.5236 is a twelfth of a full turn, so the count of 12 and this step belong
                     // together.
                     const float a = float(i) * 0.5236f;
                     // The petals are centred 17 from the middle with radius 6. They therefore
                     // reach inwards to 11, the radius of the disc, and outwards to 23. Neighbours
                     // are about 8.8 apart and overlap.
                     d = Union(d,
                               Ellipse(x, y, 28 + 17 * std::cos(a), 26 + 17 * std::sin(a), 6, 6));
                 }
                 return d;
             },
             k.main, 4, 0.4f},
            {[](float x, float y) { return Circle(x, y, 28, 26, 11); }, kCocoa, 4, 0.3f}};
}

// An autumn leaf pointing up to the right: the blade (a lens from its base at (12, 46) to its
// tip at (50, 8)), the midrib along it with side veins, and the stalk out of its base.
Parts Leaf(const Look& k) {
    // Mixed once because the midrib and the side veins are separate layers that must match.
    const Color vein = Mix(k.main, kPlum, 0.4f);
    return {{[](float x, float y) {
                 // The overlap of two equal circles makes the pointed lens. The centres are about
                 // 48.6 apart, so the blade is 2 * 36.4 - 48.6, about 24, wide in the middle. A
                 // larger radius makes it both wider and longer.
                 return Inter(Circle(x, y, 48.2f, 44.2f, 36.4f), Circle(x, y, 13.8f, 9.8f, 36.4f));
             },
             k.main, 5, 0.4f},
            {[](float x, float y) { return Segment(x, y, 15, 43, 46, 12, 1); }, vein, 1},
            {[](float x, float y) {
                 // Two pairs of side veins branch from (24, 34) and (34, 23). The blade's axis is
                 // the line x + y = 58, on which the midrib and the stalk lie too, so a moved
                 // branching point should keep that sum or come close to it.
                 float d = Segment(x, y, 24, 34, 22, 22, 0.8f);
                 d = Union(d, Segment(x, y, 24, 34, 36, 36, 0.8f));
                 d = Union(d, Segment(x, y, 34, 23, 32, 13, 0.8f));
                 return Union(d, Segment(x, y, 34, 23, 44, 24, 0.8f));
             },
             vein, 1},
            {[](float x, float y) { return Segment(x, y, 4, 54, 14, 44, 1.6f); }, k.trim, 1}};
}

// The wings mirror each other about x = 28. The body is drawn last, as it runs down that line over
// the place where the wings overlap.
Parts Butterfly(const Look& k) {
    const int d = Detail(k), f = Counterfeit(k);
    return {{[](float x, float y) {
                 return Union(Union(Ellipse(x, y, 16, 16, 13, 12), Ellipse(x, y, 40, 16, 13, 12)),
                              Union(Ellipse(x, y, 19, 34, 9, 9), Ellipse(x, y, 37, 34, 9, 9)));
             },
             k.main, 5, 0.4f},
            // the detail's wings have one dot, the counterfeit's none
            {[d, f](float x, float y) {
                 // The counterfeit is tested first and so has no dots even if d is 1. The detail
                 // keeps the left dot.
                 return f == 1   ? 1e9f
                        : d == 1 ? Circle(x, y, 14, 15, 4)
                                 : Union(Circle(x, y, 14, 15, 4), Circle(x, y, 42, 15, 4));
             },
             k.accent, 2},
            {[](float x, float y) {
                 return Union(Segment(x, y, 28, 10, 28, 40, 2.6f),
                              Union(Arc(x, y, 28, 10, 24, 4, 20, 2, 0.8f),
                                    Arc(x, y, 28, 10, 32, 4, 36, 2, 0.8f)));
             },
             kPlum, 1}};
}

// The post starts at y = 50, behind the house, and the roof comes after the wall to cover its top
// edge, which lies at 20 while the eaves are at 24. The roof juts out 8 beyond the wall on both
// sides.
Parts Birdhouse(const Look& k) {
    return {{[](float x, float y) { return Segment(x, y, 26, 50, 26, 70, 2.5f); }, kWood, 2},
            {[](float x, float y) { return Box(x, y, 8, 20, 44, 52, 2); }, k.main, 5, 0.3f},
            {[](float x, float y) {
                 return Poly(x, y, {26, 2, 52, 24, 0, 24});
             },
             k.accent, 4, 0.4f},
            {[](float x, float y) { return Circle(x, y, 26, 34, 6); }, kPlum, 2},
            {[](float x, float y) { return Segment(x, y, 26, 44, 26, 48, 1.4f); }, kWood, 1}};
}

// The cap follows the nut so that it hides the nut's upper end. It is an ellipse kept above y =
// 20, which gives it a straight lower edge, and it is wider than the nut: 2 to 34 against 6 to 30.
Parts Acorn(const Look& k) {
    return {{[](float x, float y) { return Ellipse(x, y, 18, 30, 12, 14); }, k.main, 6, 0.5f},
            {[](float x, float y) { return Inter(Ellipse(x, y, 18, 18, 16, 10), y - 20); },
             k.accent, 4, 0.2f},
            {[](float x, float y) { return Segment(x, y, 18, 8, 21, 3, 1.6f); }, k.accent, 1}};
}

// The scales are a lattice of lines laid over a plain ellipse. The lattice is clipped to an
// ellipse 1 smaller in both directions, which leaves a clean edge around it.
Parts Pinecone(const Look& k) {
    return {{[](float x, float y) { return Ellipse(x, y, 20, 30, 15, 26); }, k.main, 5, 0.3f},
            {[](float x, float y) {
                 // Two slanting coordinates, mirror images of each other about x = 20. Stripes
                 // along both cross into diamonds; the factor 0.6 makes these taller than wide.
                 const float u = (x - 20) + (y - 30) * 0.6f, v = -(x - 20) + (y - 30) * 0.6f;
                 return Inter(Ellipse(x, y, 20, 30, 14, 25),
                              Union(Stripes(u, 8, 1.2f), Stripes(v, 8, 1.2f)));
             },
             Mix(k.main, kPlum, 0.4f), 1}};
}

// The spiral must follow the shell, and the counterfeit's teal circle must follow the spiral,
// since it covers the middle of both.
Parts Snail(const Look& k) {
    const int d = Detail(k), f = Counterfeit(k);
    // the detail has no horns, the counterfeit's shell a teal heart
    return {{[d](float x, float y) {
                 // The body box is the same in both shapes. The detail ends in a short stump at y
                 // = 32 instead of the two horns, which rise to 24 and 26.
                 return d == 1
                            ? Union(Box(x, y, 4, 34, 58, 44, 5), Segment(x, y, 52, 36, 54, 32, 3))
                            : Union3(Box(x, y, 4, 34, 58, 44, 5), Segment(x, y, 52, 36, 56, 24, 3),
                                     Segment(x, y, 52, 36, 60, 26, 1.2f));
             },
             Mix(kCream, kApricot, 0.3f), 4, 0.3f},
            {[](float x, float y) { return Circle(x, y, 26, 24, 17); }, k.main, 6, 0.4f},
            {[](float x, float y) {
                 // Distance and angle from the shell's centre (26, 24); this pair has to match the
                 // circle in the layer above.
                 const float r = std::hypot(x - 26, y - 24);
                 const float a = std::atan2(y - 24, x - 26);
                 // Subtracting a multiple of the angle bends rings into a spiral. Adding 100 keeps
                 // the value positive, since fmod keeps the sign of its first argument. At the
                 // seam of atan2 the angle jumps by a full turn, which changes the value by 13.8,
                 // nearly two periods of 7, so the lines meet there almost without a step.
                 // Changing 2.2 or 7 alone would break that.
                 const float s = std::fmod(r - a * 2.2f + 100.0f, 7.0f);
                 return Inter(r - 15, std::fabs(s - 3.5f) - 1.1f);
             },
             Mix(k.main, kPlum, 0.4f), 1},
            {[f](float x, float y) { return f == 1 ? Circle(x, y, 26, 24, 8) : 1e9f; }, kTeal, 2,
             0.4f}};
}

// The head comes first so that the body covers its lower half. The seam and the spots share one
// layer, built up step by step.
Parts Ladybird(const Look& k) {
    const int d = Detail(k), f = Counterfeit(k);
    return {{[](float x, float y) { return Circle(x, y, 20, 8, 7); }, kPlum, 3},
            {[](float x, float y) { return Circle(x, y, 20, 24, 16); }, k.main, 6, 0.6f},
            // the detail has a spot fewer, the counterfeit none
            {[d, f](float x, float y) {
                 float s = Segment(x, y, 20, 10, 20, 40, 0.8f);
                 // Returns with the seam alone, before a spot is added.
                 if (f == 1) return s;
                 s = Union3(s, Circle(x, y, 13, 22, 3), Circle(x, y, 27, 22, 3));
                 s = Union(s, Circle(x, y, 14, 32, 2.5f));
                 // The genuine beetle has four spots; the detail leaves out the lower right one.
                 return d == 1 ? s : Union(s, Circle(x, y, 26, 32, 2.5f));
             },
             kPlum, 1}};
}

// The pot comes first here, unlike in FlowerPot, so the trunk, which ends at y = 46, stands in
// front of the pot's edge at 44.
Parts Cactus(const Look& k) {
    return {{[](float x, float y) {
                 return Poly(x, y, {8, 44, 40, 44, 36, 62, 12, 62});
             },
             k.accent, 5, 0.3f},
            {[](float x, float y) {
                 // Each arm is an upright box and a level one that runs into the trunk: the left
                 // reaches x = 20 and the right starts at x = 28, while the trunk spans 17 to 31.
                 // The arms sit at different heights.
                 return Union3(Box(x, y, 17, 6, 31, 46, 7),
                               Union(Box(x, y, 6, 18, 14, 32, 4), Box(x, y, 6, 28, 20, 34, 3)),
                               Union(Box(x, y, 34, 12, 42, 28, 4), Box(x, y, 28, 24, 42, 30, 3)));
             },
             k.main, 5, 0.4f},
            {[](float x, float y) { return Circle(x, y, 24, 6, 3.5f); }, kRose, 2, 0.6f}};
}

Parts Feather(const Look& k) {
    // a bird's feather, not a leaf: a shaft running its length, bare at the quill end, its vane
    // wider on one side, combed into barbs and split in two places
    // u runs along the shaft from the quill end, v across it
    auto u = [](float x, float y) { return (x - 6.0f) * 0.778f - (y - 48.0f) * 0.628f; };
    // With u this forms a turned coordinate system whose axes are at right angles and have a
    // length of about 1, so distances keep their size. The shaft's tip (58, 6) has u of about 66.8
    // and v of about 0.
    auto v = [](float x, float y) { return (x - 6.0f) * 0.628f + (y - 48.0f) * 0.778f; };
    auto vane = [u, v](float x, float y) {
        const float a = u(x, y), b = v(x, y);
        const float t = std::clamp((a - 12.0f) / 54.0f, 0.0f, 1.0f);
        // The vane bulges like a sine arch, up to 10 wide where v is positive and 7 on the other
        // side. The exponent makes it fuller towards the ends: at a = 21 the sine is 0.5, which
        // gives 6.6 and 4.6 instead of 5 and 3.5.
        const float half = (b > 0 ? 10.0f : 7.0f) * std::pow(std::sin(3.1416f * t), 0.6f);
        // Limits the vane to the stretch from 12 to 66 along the shaft, which leaves the first 12
        // bare as the quill.
        const float d = Inter(std::fabs(b) - half, Inter(12.0f - a, a - 66.0f));
        // two splits in the vane, from its edge towards the shaft
        const float split1 = Inter(std::fabs(a - 0.9f * std::fabs(b) - 26.0f) - 0.9f, 3.0f - b);
        // Both splits lean by 0.9 of the distance from the shaft, the same slope as the barbs. The
        // first cuts the wide side beyond 3, this one the narrow side beyond 2.5, so neither
        // reaches the shaft.
        const float split2 = Inter(std::fabs(a - 0.9f * std::fabs(b) - 44.0f) - 0.9f, b + 2.5f);
        return Cut(d, Union(split1, split2));
    };
    // The helper lambdas are captured by copy, here and in the barbs, so the layers remain usable
    // after this function has returned.
    return {{vane, k.main, 4, 0.4f},
            {[vane, u, v](float x, float y) {
                 const float a = u(x, y), b = v(x, y);
                 // A thin line every 5 units along the shaft, bent back on both sides by the
                 // absolute value. The 100 keeps the argument of fmod positive across the drawing.
                 const float barbs =
                     std::fabs(std::fmod(a - 0.9f * std::fabs(b) + 100.0f, 5.0f) - 2.5f) - 0.45f;
                 // Adding 1.5 shrinks the vane, so the barbs end inside its edge and its splits,
                 // and the last term keeps them 2 away from the shaft.
                 return Inter(Inter(vane(x, y) + 1.5f, barbs), 2.0f - std::fabs(b));
             },
             Mix(k.main, kPlum, 0.3f), 1},
            {[](float x, float y) { return Taper(x, y, 6, 48, 58, 6, 1.6f); }, k.accent, 1, 0.3f}};
}

// Wing, eye and legs lie over the body. The legs start at y = 40, just inside the body's lower
// edge at 41, and the beak starts 1 inside the head.
Parts Bird(const Look& k) {
    const int d = Detail(k), f = Counterfeit(k);
    return {{[](float x, float y) {
                 return Union(Ellipse(x, y, 26, 28, 18, 13), Circle(x, y, 40, 16, 9));
             },
             k.main, 6, 0.5f},
            // the detail has no tail, the counterfeit a golden wing
            {[d](float x, float y) {
                 // Without its tail the detail is drawn as the plain body; the counterfeit differs
                 // in the wing's colour alone, so f is not needed in a lambda.
                 return d == 1 ? 1e9f : Poly(x, y, {8, 24, 2, 30, 0, 14});
             },
             k.main, 2},
            {[](float x, float y) { return Ellipse(x, y, 24, 26, 10, 6); },
             f == 1 ? kHoney : Mix(k.main, kPlum, 0.25f), 2},
            {[](float x, float y) {
                 return Poly(x, y, {48, 14, 56, 17, 48, 19});
             },
             kHoney, 1},
            {[](float x, float y) { return Circle(x, y, 42, 14, 2); }, kPlum, 1},
            {[](float x, float y) {
                 return Union(Segment(x, y, 22, 40, 20, 46, 1), Segment(x, y, 30, 40, 30, 46, 1));
             },
             kHoney, 1}};
}

}  // namespace

// Built once on the first call, with rows laid out as in FunThings. The number after the colours
// again equals the highest variant its drawing tests for, 1 for Tulip and 0 for Rose, and must be
// kept in step with it.
const std::vector<ObjectDef>& GardenThings() {
    // One line of drawing, look and names, then the two clues.
    // clang-format off
    static const std::vector<ObjectDef> v = {
        {"flower_pot", 48, 58, FlowerPot, {kCoral, kRose, kCream}, 0, "garden", "Flower pot", "Blumentopf",
         "A clay pot with something blooming.",
         "Ein Tontopf, in dem etwas blüht."},
        {"rose", 34, 68, Rose, {kRose, kLeaf, kCream}, 0, "garden", "Rose", "Rose",
         "A flower with thorns and a sweet smell.",
         "Eine Blume mit Dornen und süßem Duft."},
        {"tulip", 32, 68, Tulip, {kCoral, kLeaf, kCream}, 1, "garden", "Tulip", "Tulpe",
         "A cup-shaped flower of springtime.",
         "Eine kelchförmige Frühlingsblume."},
        {"sunflower", 56, 78, Sunflower, {kHoney, kCocoa, kCream}, 0, "garden", "Sunflower", "Sonnenblume",
         "It turns its big face to the sun.",
         "Sie dreht ihr großes Gesicht zur Sonne."},
        {"leaf", 56, 56, Leaf, {kCoral, kHoney, kCocoa}, 0, "garden", "Leaf", "Blatt",
         "It falls from the tree in autumn.",
         "Es fällt im Herbst vom Baum."},
        {"butterfly", 56, 46, Butterfly, {kRose, kButter, kPlum}, 1, "garden", "Butterfly", "Schmetterling",
         "Once a caterpillar, now it flutters.",
         "Einst eine Raupe, jetzt flattert er."},
        {"birdhouse", 52, 72, Birdhouse, {kTeal, kCoral, kCream}, 0, "garden", "Birdhouse", "Vogelhaus",
         "A little home with a round door for birds.",
         "Ein Häuschen mit runder Tür für Vögel."},
        {"acorn", 36, 46, Acorn, {kApricot, kCocoa, kCream}, 0, "garden", "Acorn", "Eichel",
         "The oak tree's seed in a little cap.",
         "Der Samen der Eiche mit kleinem Hut."},
        {"pinecone", 40, 58, Pinecone, {kCocoa, kCocoa, kCream}, 0, "garden", "Pine cone", "Tannenzapfen",
         "Scaly and brown, it falls from the pine.",
         "Schuppig und braun, fällt er von der Kiefer."},
        {"snail", 64, 48, Snail, {kApricot, kCream, kCream}, 1, "garden", "Snail", "Schnecke",
         "Slow, and carries its house on its back.",
         "Langsam, trägt ihr Haus auf dem Rücken."},
        {"ladybird", 40, 42, Ladybird, {kCoral, kPlum, kCream}, 1, "garden", "Ladybird", "Marienkäfer",
         "A red beetle with black spots.",
         "Ein roter Käfer mit schwarzen Punkten."},
        {"cactus", 48, 64, Cactus, {kLeaf, kCoral, kCream}, 0, "garden", "Cactus", "Kaktus",
         "A prickly plant that needs little water.",
         "Eine stachelige Pflanze mit wenig Durst."},
        {"feather", 62, 52, Feather, {kTeal, kCream, kCream}, 0, "garden", "Feather", "Feder",
         "A bird lost it while flying.",
         "Ein Vogel hat sie im Flug verloren."},
        {"bird", 58, 48, Bird, {kTeal, kHoney, kCream}, 1, "garden", "Songbird", "Singvogel",
         "It sings in the morning from the branch.",
         "Er singt morgens vom Ast."},
    };
    // clang-format on
    return v;
}

}  // namespace placeart
