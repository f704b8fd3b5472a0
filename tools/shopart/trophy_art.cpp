/*
 * Builds the list of trophies and draws any one of them on a canvas of its own. Trophies() runs
 * the words through a named set and gives out designs and shelf slots by position in that set, so
 * one index ties name, look and place together. DrawTrophy() takes the same index, wraps its
 * canvas in a Pen that turns design units into pixels, and passes both to DrawDesign(). That
 * function stacks parts from back to front, so the order of its calls decides what covers what.
 */
#include "trophy_art.h"

#include <cmath>

#include "core/named_set.h"
#include "shop_parts.h"
#include "ui_shapes.h"

namespace shopart {

namespace {

// The trophies' names: harbour words, so a name says nothing about which trophy it is (the
// game numbers trophies in its named set's order, which the names decide).
const char* const kWords[] = {
    "tide",  "gull",  "pier", "reef",  "kelp",    "dune",  "cove",  "breeze", "squall", "dawn",
    "dusk",  "noon",  "ebb",  "flood", "swell",   "spray", "foam",  "mist",   "gale",   "calm",
    "north", "south", "east", "west",  "harbour", "quay",  "jetty", "shoal",  "lagoon"};
// Has to equal the number of words and of designs. A design too many does not compile, but a
// missing one would leave a zeroed entry, a bronze cup with a null `what`. Surplus words are
// dropped by the loop in Trophies(), and too few make the list shorter.
constexpr int kCount = 29;

// DrawDesign has a case for each of these and no default, so a new value without a case would give
// a picture with nothing but the ground shadow.
enum class Shape {
    kCup,
    kMedal,
    kShell,
    kAnchor,
    kBell,
    kStar,
    kFish,
    kKey,
    kShield,
    kLantern,
    kWheel,
    kLighthouse,
    kBottleShip,
    kCompass,
    kGlobe,
    kCrown,
    kGrandCup
};
// MetalColor tests for bronze and silver and treats anything else as gold, so a fourth metal needs
// a branch there.
enum class Metal { kBronze, kSilver, kGold };

// One entry of the campaign table: which drawing, in which metal, and a label that Trophies()
// hands on. The same shape can appear in several metals.
struct Design {
    Shape shape;
    Metal metal;
    const char* what;
};

// Along the campaign: bronze, silver, gold, then the grand ones of the centre case.
const Design kDesigns[kCount] = {
    {Shape::kCup, Metal::kBronze, "bronze_cup"},
    {Shape::kMedal, Metal::kBronze, "bronze_medal"},
    {Shape::kShell, Metal::kBronze, "bronze_shell"},
    {Shape::kAnchor, Metal::kBronze, "bronze_anchor"},
    {Shape::kBell, Metal::kBronze, "bronze_bell"},
    {Shape::kStar, Metal::kBronze, "bronze_star"},
    {Shape::kFish, Metal::kBronze, "bronze_fish"},
    {Shape::kKey, Metal::kBronze, "bronze_key"},
    {Shape::kCup, Metal::kSilver, "silver_cup"},
    {Shape::kMedal, Metal::kSilver, "silver_medal"},
    {Shape::kShield, Metal::kSilver, "silver_shield"},
    {Shape::kLantern, Metal::kSilver, "silver_lantern"},
    {Shape::kAnchor, Metal::kSilver, "silver_anchor"},
    {Shape::kWheel, Metal::kSilver, "silver_wheel"},
    {Shape::kLighthouse, Metal::kSilver, "silver_lighthouse"},
    {Shape::kStar, Metal::kSilver, "silver_star"},
    {Shape::kCup, Metal::kGold, "gold_cup"},
    {Shape::kMedal, Metal::kGold, "gold_medal"},
    {Shape::kShell, Metal::kGold, "gold_shell"},
    {Shape::kBell, Metal::kGold, "gold_bell"},
    {Shape::kFish, Metal::kGold, "gold_fish"},
    {Shape::kKey, Metal::kGold, "gold_key"},
    {Shape::kLighthouse, Metal::kGold, "gold_lighthouse"},
    {Shape::kWheel, Metal::kGold, "gold_wheel"},
    {Shape::kBottleShip, Metal::kGold, "ship_in_a_bottle"},
    {Shape::kCompass, Metal::kGold, "golden_compass"},
    {Shape::kGlobe, Metal::kGold, "golden_globe"},
    {Shape::kCrown, Metal::kGold, "harbour_crown"},
    {Shape::kGrandCup, Metal::kGold, "grand_cup"},
};

Color MetalColor(Metal m) {
    return m == Metal::kBronze   ? Mix(kApricot, kCocoa, 0.38f)
           : m == Metal::kSilver ? Mix(Mix(kCream, kTeal, 0.14f), kPlum, 0.08f)
                                 : Mix(kHoney, kButter, 0.2f);
}

// Draws in design units: x across (-20 .. 20), y up from the foot (0) to -58.
struct Pen {
    // A reference, so the pen must not outlive the canvas it draws on.
    Canvas& c;
    // The pixel position of the middle of the foot, and the number of pixels per design unit.
    float cx, base, s;
    // Turns a shape given in design units into one that takes pixels. With cx = 100, base = 240
    // and s = 4, pixel (140, 140) is asked as u = 10, v = -25. The answer is multiplied by s
    // again, so 2 units outside becomes 8 pixels, and edge softness and bevel are measured in true
    // pixels.
    Sdf U(const std::function<float(float, float)>& f) const {
        // Local copies, so the returned function holds its own values and does not depend on the
        // Pen still existing.
        const float X = cx, B = base, S = s;
        return [f, X, B, S](float x, float y) { return f((x - X) / S, (y - B) / S) * S; };
    }
    // Draws a shaded part. The last four arguments bound the painted area in design units and are
    // scaled like the shape. The bevel is scaled too, so a trophy keeps its look at any size,
    // while gloss is passed on as it is.
    void Part(const std::function<float(float, float)>& f, const Color& col, float bevel,
              float gloss, float u0 = -24, float v0 = -62, float u1 = 24, float v1 = 2) const {
        Draw(c, U(f), col, cx + u0 * s, base + v0 * s, cx + u1 * s, base + v1 * s, bevel * s,
             gloss);
    }
    // For painted details without bevel or gloss, such as plates, stripes and glows. It uses the
    // same area as the default of Part.
    void Flat(const std::function<float(float, float)>& f, const Color& col, float alpha) const {
        Fill(c, U(f), col, alpha, cx - 24 * s, base - 62 * s, cx + 24 * s, base + 2 * s);
    }
};

// A wooden block standing on the foot line with a brass plate on its front. The plate is a share
// of the block, 55% of the width and from 30% to 70% of the height, so the narrower block of the
// globe gets a plate that fits.
void Plinth(const Pen& p, float w = 13, float h = 8) {
    p.Part([=](float u, float v) { return Box(u, v, -w, -h, w, 0, 1.5f); }, kDarkWood, 2.5f, 0.3f);
    p.Flat([=](float u,
               float v) { return Box(u, v, -w * 0.55f, -h * 0.7f, w * 0.55f, -h * 0.3f, 0.5f); },
           kBrass, 0.9f);
}

void Cup(const Pen& p, const Color& m, float size) {
    // k scales the bowl, the handles and the stem's width and top. The foot keeps its height, -16
    // to -9, so a larger cup still stands at the same level.
    const float k = size;
    // The handles are rings: the absolute distance to a circle, less 1.6, leaves a band 3.2 wide
    // around it. They come first so that the bowl covers their inner halves.
    p.Part(
        [=](float u, float v) {
            return std::min(std::fabs(Circle(u, v, -13 * k, -40 * k, 6 * k)) - 1.6f * k,
                            std::fabs(Circle(u, v, 13 * k, -40 * k, 6 * k)) - 1.6f * k);
        },
        m, 1.5f, 0.5f);
    // The stem runs into the foot below and the bowl above, both drawn after it, so its ends are
    // hidden. At k = 1 it reaches up to -27 while the bowl comes down to -25.
    p.Part([=](float u, float v) { return Box(u, v, -2.5f * k, -27 * k, 2.5f * k, -14, 1); }, m,
           1.5f, 0.5f);
    p.Part([=](float u, float v) { return Box(u, v, -9 * k, -16, 9 * k, -9, 2); }, m, 2, 0.5f);
    p.Part(
        [=](float u, float v) {
            // The lower part of an ellipse. v gets smaller upward, so the second term is positive
            // above -48 k and cuts the bowl off level there.
            return std::max(Ellipse(u, v, 0, -40 * k, 12.5f * k, 15 * k), -48 * k - v);
        },
        m, 5, 0.7f);
    // A flat dark ellipse on the cut makes the opening of the cup. It is wider than the bowl is at
    // that height and so forms a lip.
    p.Part([=](float u, float v) { return Ellipse(u, v, 0, -48 * k, 12.5f * k, 2.4f * k); },
           Mix(m, kPlum, 0.25f), 1, 0.2f);
}

void DrawDesign(const Pen& p, const Design& d) {
    const Color m = MetalColor(d.metal);
    switch (d.shape) {
        case Shape::kCup:
            Plinth(p);
            Cup(p, m, 1.0f);
            break;
        case Shape::kGrandCup:
            p.Part([](float u, float v) { return Box(u, v, -17, -10, 17, 0, 2); }, kDarkWood, 2.5f,
                   0.3f);
            p.Part([](float u, float v) { return Box(u, v, -14, -16, 14, -9, 2); }, kDarkWood, 2.5f,
                   0.3f);
            // At 1.12 the bowl is cut at -53.76, which is why the lid drawn next starts at -54.
            Cup(p, m, 1.12f);
            p.Part([](float u, float v) { return std::max(Ellipse(u, v, 0, -54, 10, 5), v + 54); },
                   m, 2, 0.6f);
            p.Part([](float u, float v) { return StarShape(u, v, 0, -58, 4.5f); }, kButter, 1.5f,
                   0.6f);
            // Three gems across the bowl. The outer two sit 1.2 lower than the middle one, which
            // follows the roundness of the cup.
            for (float gx : {-6.0f, 0.0f, 6.0f})
                p.Part([=](float u,
                           float v) { return Circle(u, v, gx, -44 + std::fabs(gx) * 0.2f, 2.2f); },
                       gx == 0 ? kRose : kTeal, 1, 0.8f);
            break;
        case Shape::kMedal:
            // a medal on its ribbon, pinned to a velvet plaque in a wooden frame
            Plinth(p);
            p.Part([](float u, float v) { return RoundRect(u, v, 0, -31, 14, 22, 4); }, kDarkWood,
                   2, 0.3f);
            // The same centre as the frame before it, with half sizes 3 less both ways, which
            // leaves a wooden border 3 wide.
            p.Part([](float u, float v) { return RoundRect(u, v, 0, -31, 11, 19, 3); },
                   Mix(kTeal, kPlum, 0.35f), 3, 0.15f);
            // Two ribbon strips run inward and down to the medal. The cut at -48 squares off their
            // upper ends, and the medal, drawn afterwards, hides the lower ones.
            for (float side : {-1.0f, 1.0f})
                p.Part(
                    [=](float u, float v) {
                        return std::max(Segment(u, v, side * 5.5f, -48, side * 1.5f, -27, 3.2f),
                                        -48 - v);
                    },
                    side < 0 ? kRose : kCream, 1.2f, 0.3f);
            p.Part([](float u, float v) { return Circle(u, v, 0, -24, 9); }, m, 3, 0.65f);
            p.Part([](float u, float v) { return StarShape(u, v, 0, -24, 5.5f); },
                   Mix(m, kCream, 0.35f), 1, 0.5f);
            break;
        case Shape::kShell: {
            // a scallop standing on its hinge: ribbed fan, scalloped rim, two ears
            Plinth(p);
            auto fan = [](float u, float v) {
                // Polar coordinates around the hinge at (0, -10). The minus sign makes a = 0 point
                // straight up, so the fan is symmetric about the vertical.
                const float r = std::hypot(u, v + 10), a = std::atan2(u, -(v + 10));
                // The rim swings between 22 and 23.6 from the hinge, and the absolute sine gives
                // round lobes that meet in sharp notches.
                const float rim = 22 + 1.6f * std::fabs(std::sin(a * 9.0f));
                // Keeps the fan to 1.2 radians, about 69 degrees, to either side. The angle is
                // multiplied by r to become a length, so that it can be compared with the radial
                // distance.
                return std::max(r - rim, (std::fabs(a) - 1.2f) * r);
            };
            // The ears go in first, so the fan covers their middle and leaves the outer corners
            // showing.
            p.Part([](float u, float v) { return Box(u, v, -7, -15, 7, -8, 2); }, m, 1.5f, 0.4f);
            p.Part(fan, m, 4, 0.6f);
            p.Flat(
                [=](float u, float v) {
                    // Grooves that run out from the hinge. The shift of 1.57 puts them where the
                    // lobes are highest, for example at a = 0.17, and the factor r keeps their
                    // width about even along the length. Adding 1.5 to the fan's distance ends
                    // them short of the rim.
                    const float a = std::atan2(u, -(v + 10)), r = std::hypot(u, v + 10);
                    return std::max(fan(u, v) + 1.5f,
                                    std::fabs(std::sin(a * 9.0f + 1.57f)) * r * 0.35f - 0.6f);
                },
                Mix(m, kPlum, 0.35f), 0.5f);
            break;
        }
        case Shape::kAnchor:
            Plinth(p);
            p.Part(
                [](float u, float v) {
                    // The pieces are joined by the smallest distance and drawn in one go, so the
                    // bevel follows the outline of the whole anchor and no seams show where they
                    // cross.
                    float d = Box(u, v, -2, -47, 2, -12, 1);
                    d = std::min(d, std::fabs(Circle(u, v, 0, -50, 3.8f)) - 1.5f);
                    d = std::min(d, Box(u, v, -9, -44, 9, -41, 1));
                    // The arms are a ring of radius 13 with the half above -26 cut away. The round
                    // flukes that follow sit exactly on the two cut ends and cover them.
                    d = std::min(d, std::max(std::fabs(Circle(u, v, 0, -26, 13)) - 2.2f, -26 - v));
                    d = std::min(
                        d, std::min(Circle(u, v, -13, -26, 3.5f), Circle(u, v, 13, -26, 3.5f)));
                    return d;
                },
                m, 1.8f, 0.6f);
            break;
        case Shape::kBell:
            // a ship's bell hanging in a wooden yoke
            p.Part([](float u, float v) { return Box(u, v, -17, -6, 17, 0, 1.5f); }, kDarkWood, 2,
                   0.3f);
            p.Part(
                [](float u, float v) {
                    return std::min(
                        std::min(Box(u, v, -16, -56, -12, -6, 1), Box(u, v, 12, -56, 16, -6, 1)),
                        Box(u, v, -17, -58, 17, -53, 1.5f));
                },
                kDarkWood, 1.5f, 0.3f);
            p.Part([](float u, float v) { return std::fabs(Circle(u, v, 0, -50, 3)) - 1.0f; }, m, 1,
                   0.5f);
            p.Part([](float u, float v) { return Circle(u, v, 0, -15, 2.8f); }, Mix(m, kPlum, 0.3f),
                   1, 0.3f);
            p.Part(
                [](float u, float v) {
                    // The half width goes from 5 at the top to 9.5 at the bottom. As t is squared,
                    // most of the flare comes low down: halfway, at v = -33.5, it is still only
                    // 6.1.
                    const float t = std::clamp((v + 47) / 27.0f, 0.0f, 1.0f);
                    return std::max(std::fabs(u) - (5 + 4.5f * t * t), std::max(-47 - v, v + 20));
                },
                m, 3, 0.65f);
            p.Part([](float u, float v) { return Box(u, v, -10.5f, -22, 10.5f, -18, 1.5f); }, m,
                   1.2f, 0.5f);
            break;
        case Shape::kStar:
            Plinth(p);
            // The post overlaps the plinth below it and the star above it. The star is drawn later
            // and hides the upper end.
            p.Part([](float u, float v) { return Box(u, v, -2.5f, -22, 2.5f, -7, 1); }, m, 1.2f,
                   0.5f);
            p.Part([](float u, float v) { return StarShape(u, v, 0, -36, 17); }, m, 4, 0.65f);
            break;
        case Shape::kFish: {
            // a fish leaping from a wave
            p.Part([](float u, float v) { return std::max(Ellipse(u, v, 0, -3, 16, 6), v); },
                   kDarkWood, 2, 0.3f);
            p.Flat(
                [](float u, float v) {
                    // A band 2 units thick around a sine curve. Taking the larger distance with
                    // the base's ellipse keeps the wave from running past the wood.
                    return std::max(Ellipse(u, v, 0, -3, 16, 6),
                                    std::fabs(v + 4 + 1.5f * std::sin(u * 0.6f)) - 1.0f);
                },
                kTeal, 0.7f);
            p.Part([](float u, float v) { return Box(u, v, -1.5f, -20, 1.5f, -4, 0.5f); }, m, 1,
                   0.4f);
            auto rot = [](float u, float v, float& ru, float& rv) {
                // Moves a point into the fish's own frame, centred on (0, -34) with the nose
                // towards +ru. 0.8 and 0.6 are the cosine and sine of one angle, about 37 degrees,
                // so lengths are kept. The point (8, -40) becomes (10, 0), so the fish points up
                // and to the right.
                ru = u * 0.8f - (v + 34) * 0.6f;
                rv = u * 0.6f + (v + 34) * 0.8f;
            };
            p.Part(
                [=](float u, float v) {
                    float ru, rv;
                    rot(u, v, ru, rv);
                    // A wedge behind the body: no width at ru = -9, growing to 9.75 on either side
                    // at ru = -22, where it is cut off.
                    const float tail =
                        std::max(std::fabs(rv) - (-ru - 9) * 0.75f, std::max(ru + 9, -ru - 22));
                    const float fin = TriShape(ru, rv, -4, -5, 6, -5, -2, -11);
                    return std::min(std::min(Ellipse(ru, rv, 0, 0, 13, 6.5f), tail), fin);
                },
                m, 3, 0.65f);
            p.Flat(
                [=](float u, float v) {
                    float ru, rv;
                    // The eye goes through the same turn as the body, so it keeps its place near
                    // the nose if the angle changes.
                    rot(u, v, ru, rv);
                    return Circle(ru, rv, 7.5f, -1.5f, 1.4f);
                },
                kPlum, 0.95f);
            break;
        }
        case Shape::kKey:
            Plinth(p);
            p.Part(
                [](float u, float v) {
                    // The bow is a ring, and the shaft starts inside the thickness of that ring so
                    // the two join. The two teeth are on the right side and differ in length.
                    float d = std::fabs(Circle(u, v, 0, -46, 8)) - 2.6f;
                    d = std::min(d, Box(u, v, -2, -39, 2, -10, 1));
                    d = std::min(d, Box(u, v, 2, -18, 8, -14.5f, 0.8f));
                    d = std::min(d, Box(u, v, 2, -24, 6, -20.5f, 0.8f));
                    return d;
                },
                m, 1.8f, 0.6f);
            break;
        case Shape::kShield:
            p.Part([](float u, float v) { return Box(u, v, -9, -6, 9, 0, 1.5f); }, kDarkWood, 2,
                   0.3f);
            p.Part([](float u, float v) { return Box(u, v, -3, -14, 3, -5, 1); }, kDarkWood, 1.5f,
                   0.3f);
            // Above v = -30 the max is 0 and the outline has straight sides at 16. Below that it
            // rounds off, and the factor 1.1 flattens the curve a little, so the tip is at about
            // -15.5 rather than -14.
            p.Part(
                [](float u, float v) {
                    return std::max(std::max(std::fabs(u) - 16, -54 - v),
                                    std::hypot(u, std::max(v + 30, 0.0f) * 1.1f) - 16 - 0.0f * v);
                },
                kDarkWood, 3, 0.3f);
            // The same outline at 13 with the top lowered by 3, which lets the wood show as an
            // even border at the sides and the top.
            p.Part(
                [](float u, float v) {
                    return std::max(std::max(std::fabs(u) - 13, -51 - v),
                                    std::hypot(u, std::max(v + 30, 0.0f) * 1.1f) - 13);
                },
                m, 3, 0.6f);
            p.Part([](float u, float v) { return StarShape(u, v, 0, -33, 8); },
                   Mix(kRose, kCoral, 0.3f), 1.5f, 0.4f);
            break;
        case Shape::kLantern:
            Plinth(p);
            // From back to front: a soft halo, the glass, the flame. The metal cage drawn after
            // them overlaps the glass at its edges and hides its top and bottom ends.
            p.Flat([](float u, float v) { return Circle(u, v, 0, -30, 14); }, kButter, 0.35f);
            p.Part([](float u, float v) { return Ellipse(u, v, 0, -30, 9, 13); },
                   Mix(kGlass, kButter, 0.5f), 3, 0.7f);
            p.Flat([](float u, float v) { return Ellipse(u, v, 0, -29, 2.5f, 4.5f); }, kWhite,
                   0.8f);
            p.Part(
                [](float u, float v) {
                    return std::min(
                        std::min(Box(u, v, -11, -20, 11, -8, 2), Box(u, v, -10, -47, 10, -41, 2)),
                        std::min(Box(u, v, -11, -41, -9, -20, 0.5f),
                                 Box(u, v, 9, -41, 11, -20, 0.5f)));
                },
                m, 1.5f, 0.6f);
            p.Part([](float u, float v) { return std::fabs(Circle(u, v, 0, -51, 4.5f)) - 1.3f; }, m,
                   1, 0.5f);
            break;
        case Shape::kWheel:
            Plinth(p);
            p.Part([](float u, float v) { return Box(u, v, -2, -20, 2, -8, 0.5f); }, kDarkWood, 1,
                   0.3f);
            p.Part(
                [](float u, float v) {
                    // Polar coordinates around the hub, at (0, -32).
                    const float r = std::hypot(u, v + 32), a = std::atan2(u, v + 32);
                    float d = std::fabs(r - 12) - 2.2f;
                    // sin(4a) is zero at every 45 degrees, which gives eight spokes. Multiplying
                    // by r turns the angle into a length, so the spokes keep about the same
                    // thickness instead of widening outward.
                    const float spoke = std::fabs(std::sin(a * 4.0f)) * r - 1.3f;
                    d = std::min(d, std::max(spoke, r - 18));
                    // The handles: the same spokes made thicker, kept to the stretch from 15 to
                    // 19.5, which is outside the rim that ends at 14.2.
                    d = std::min(d, std::max(spoke - 1.3f, std::max(r - 19.5f, 15 - r)));
                    return std::min(d, Circle(u, v, 0, -32, 3.5f));
                },
                m, 1.6f, 0.6f);
            break;
        case Shape::kLighthouse:
            p.Part([](float u, float v) { return Box(u, v, -14, -7, 14, 0, 2); }, kDarkWood, 2,
                   0.3f);
            p.Part(
                [](float u, float v) {
                    // The half width grows from 5.5 at the top to 10 at the foot. The stripes
                    // below repeat this taper less 1, so both formulas have to change together.
                    const float t = std::clamp((v + 44) / 38.0f, 0.0f, 1.0f);
                    return std::max(std::fabs(u) - (5.5f + 4.5f * t), std::max(-44 - v, v + 6));
                },
                m, 3, 0.6f);
            p.Flat(
                [](float u, float v) {
                    const float t = std::clamp((v + 44) / 38.0f, 0.0f, 1.0f);
                    // Bands 5 high that repeat every 12. v is negative here, and the 100 keeps the
                    // argument of fmod positive so the pattern stays regular. With the cut at top
                    // and bottom, stripes remain around -34, -22 and -10.
                    return std::max(std::max(std::fabs(u) - (5.5f + 4.5f * t) + 1.0f,
                                             std::fabs(std::fmod(v + 100.0f, 12.0f) - 6.0f) - 2.5f),
                                    std::max(-42 - v, v + 8));
                },
                kRose, 0.75f);
            p.Flat([](float u, float v) { return Circle(u, v, 0, -49, 9); }, kButter, 0.45f);
            p.Part([](float u, float v) { return Box(u, v, -5, -52, 5, -44, 1.5f); },
                   Mix(kButter, kCream, 0.4f), 1.5f, 0.7f);
            p.Part(
                [](float u, float v) { return std::max(std::fabs(u) * 0.9f + (v + 58), -v - 60); },
                m, 1.2f, 0.5f);
            break;
        case Shape::kBottleShip: {
            // a ship in a bottle lying in a wooden cradle
            p.Part(
                [](float u, float v) {
                    return std::min(Box(u, v, -16, -7, -10, 0, 1), Box(u, v, 10, -7, 16, 0, 1));
                },
                kDarkWood, 1.5f, 0.3f);
            // The body and the neck of the bottle as one outline. It is used twice: for the faint
            // tint behind the ship and, at the end, for the rim of the glass in front of it.
            auto bottle = [](float u, float v) {
                return std::min(RoundRect(u, v, 4, -17, 16, 10, 8),
                                Box(u, v, -21, -20, -10, -14, 2));
            };
            p.Flat(bottle, Mix(kGlass, kTeal, 0.2f), 0.4f);
            p.Flat(
                [](float u, float v) {
                    return std::max(Box(u, v, -10, -14, 18, -9, 3),
                                    -RoundRect(u, v, 4, -17, 15, 9, 7));
                },
                kSea, 0.0f);
            p.Part(
                [](float u, float v) {
                    return std::max(Box(u, v, -5, -15, 14, -10, 2.5f), v + 10 - (u + 5) * 0.0f);
                },
                kCoral, 1, 0.3f);
            p.Part([](float u, float v) { return TriShape(u, v, 4, -16, 4, -25, 11, -16); }, kCream,
                   0.8f, 0.3f);
            p.Part([](float u, float v) { return TriShape(u, v, -1, -16, -1, -23, 3, -16); },
                   kCream, 0.8f, 0.3f);
            // The masts come after the sails, so they cover the upright edges, which lie on the
            // middle of each mast.
            p.Flat(
                [](float u, float v) {
                    return std::min(Box(u, v, 3.6f, -25, 4.4f, -15, 0),
                                    Box(u, v, -1.4f, -23, -0.6f, -15, 0));
                },
                kCocoa, 0.9f);
            p.Part([](float u, float v) { return Box(u, v, -25, -20, -20, -14, 1); }, kCocoa, 1,
                   0.3f);
            p.Part([=](float u, float v) { return std::fabs(bottle(u, v)) - 0.7f; },
                   Mix(kGlass, kWhite, 0.4f), 0.7f, 0.6f);
            p.Flat([](float u, float v) { return Box(u, v, -2, -25.5f, 12, -24.5f, 0.5f); }, kWhite,
                   0.55f);
            break;
        }
        case Shape::kCompass:
            p.Part([](float u, float v) { return Box(u, v, -14, -6, 14, 0, 2); }, kDarkWood, 2,
                   0.3f);
            p.Part(
                [](float u, float v) {
                    return std::min(Box(u, v, -16, -30, -13, -4, 1), Box(u, v, 13, -30, 16, -4, 1));
                },
                kDarkWood, 1.2f, 0.3f);
            p.Part([](float u, float v) { return Circle(u, v, 0, -28, 14); }, m, 3, 0.65f);
            p.Part([](float u, float v) { return Circle(u, v, 0, -28, 10); }, kCream, 2, 0.2f);
            p.Flat(
                [](float u, float v) {
                    // A slim diamond, 9 long from the centre and about 2.6 to the side. Adding 100
                    // below the centre pushes that half far outside, so rose paints just the upper
                    // half of the needle. The next part uses the opposite test for the teal half,
                    // and as the two do not overlap, their order does not matter.
                    return std::fabs(u) * 3.5f + std::fabs(v + 28) - 9.0f +
                           (v > -28 ? 100.0f : 0.0f);
                },
                kRose, 0.95f);
            p.Flat(
                [](float u, float v) {
                    return std::fabs(u) * 3.5f + std::fabs(v + 28) - 9.0f +
                           (v <= -28 ? 100.0f : 0.0f);
                },
                kTeal, 0.95f);
            p.Flat([](float u, float v) { return Circle(u, v, 0, -28, 1.4f); }, kPlum, 1.0f);
            break;
        case Shape::kGlobe:
            Plinth(p, 11, 7);
            // The rod goes from inside the plinth up to the ring around the globe, whose lowest
            // part it meets.
            p.Part([](float u, float v) { return Box(u, v, -1.5f, -14, 1.5f, -6, 0.5f); }, m, 1,
                   0.5f);
            p.Part([](float u, float v) { return Circle(u, v, 0, -32, 14); },
                   Mix(kTeal, kCream, 0.15f), 4, 0.5f);
            p.Flat(
                [](float u, float v) {
                    // Land appears where the noise is above 0.6. Raising that number gives more
                    // sea. The circle of 13 keeps the land 1 unit inside the edge of the ball.
                    return std::max(Circle(u, v, 0, -32, 13),
                                    0.6f - Noise(u * 0.22f + 4.0f, v * 0.22f, 17) * 1.0f);
                },
                m, 0.95f);
            p.Part(
                [](float u, float v) {
                    // A ring around the ball with everything to the right of u = 4 removed, which
                    // leaves the open arc of a globe's stand.
                    return std::max(std::fabs(Circle(u, v, 0, -32, 17)) - 1.5f, u - 4);
                },
                m, 1.2f, 0.6f);
            break;
        case Shape::kCrown:
            p.Part([](float u, float v) { return RoundRect(u, v, 0, -7, 19, 7, 6); },
                   Mix(kRose, kPlum, 0.15f), 4, 0.4f);
            p.Flat(
                [](float u, float v) {
                    return std::min(Circle(u, v, -18, -3, 2.5f), Circle(u, v, 18, -3, 2.5f));
                },
                kButter, 1.0f);
            p.Part(
                [](float u, float v) {
                    const float band = Box(u, v, -13, -22, 13, -13, 1);
                    // The upper edge follows a cosine, so the points rise from -22 to as far as
                    // -32 at u = 0 and about 8.7 to either side. The lower end at -14 lies inside
                    // the band, which joins the two.
                    const float points = std::max(std::max(std::fabs(u) - 13, v + 14),
                                                  -v - 22 - 10 * std::fabs(std::cos(u * 0.36f)));
                    return std::min(band, points);
                },
                m, 2.5f, 0.65f);
            for (float gx : {-8.0f, 0.0f, 8.0f})
                p.Part([=](float u, float v) { return Circle(u, v, gx, -17.5f, 2.3f); },
                       gx == 0 ? kRose : kTeal, 1, 0.8f);
            for (float gx : {-12.5f, 0.0f, 12.5f})
                p.Part(
                    [=](float u, float v) {
                        return Circle(u, v, gx, -33.5f + std::fabs(gx) * 0.0f, 2.2f);
                    },
                    kCream, 1, 0.8f);
            break;
    }
}

}  // namespace

std::vector<Trophy> Trophies() {
    // Enumerate the names as the game's table does: a case-insensitive named set.
    std::vector<std::string> names;
    // The names have to be complete before the set is filled. The set is given pointers to these
    // strings, and a later push_back could move them and leave the pointers dangling.
    for (const char* w : kWords) names.push_back(std::string("trophy_") + w);
    num::NamedSet<std::string> set(false, true);
    for (std::string& n : names) set.Add(n, &n);
    std::vector<Trophy> trophies;
    // i counts in the order of the set, not in that of kWords, so adding or renaming a word can
    // shift which design the other names get. The second condition keeps i within kDesigns.
    for (int i = 0; i < set.Count() && i < kCount; ++i)
        trophies.push_back(
            {*set.GetAt(i), kDesigns[i].what, 3 * (i + 1), TrophySlots()[size_t(i)]});
    return trophies;
}

// `index` is the position in the list from Trophies() and must be from 0 to kCount - 1, as it is
// not checked. `foot` is the y of the ground line and `scale` the pixels per design unit: at scale
// 3, a trophy 60 units high needs 180 pixels above the foot.
Canvas DrawTrophy(int index, float scale, int width, int height, float foot) {
    Canvas c(width, height);
    const Pen pen{c, float(width) * 0.5f, foot, scale};
    // The shadow is painted before the trophy so that it lies under the base. It is moved 2 units
    // to the right and scales with the drawing.
    SoftPatch(c, pen.cx + 2 * scale, foot, 17 * scale, 2.5f * scale, 0.35f);
    DrawDesign(pen, kDesigns[index]);
    c.BleedEdges();
    return c;
}

}  // namespace shopart
