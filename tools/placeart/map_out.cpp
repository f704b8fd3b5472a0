/*
 * Builds one picture of 1024 by 768 pixels out of distance functions and saves it with a Lua table
 * of sprite names. PaintMap works back to front on a single canvas: ground, woods, roads, town
 * houses, landmarks, compass, frame, vignette. A later step covers an earlier one, so the order of
 * the calls is part of the picture. MapSpots is the shared source of positions: the roads look up
 * their ends in it by code, and Landmark picks its drawing by the same code. Shapes are negative
 * inside, and the four integers passed along with a shape are its bounding box.
 */
#include "map_out.h"

#include <cmath>
#include <sstream>

#include "kit.h"
#include "output.h"
#include "place.h"
#include "shapes.h"

namespace placeart {

namespace {

using namespace pal;
using demoart::Canvas;
using demoart::Smooth;

// The bay: the sea fills the bottom of the map below a curving shore; a long headland runs
// down the right side.
float SeaDistance(float x, float y) {
    // The shore is a shallow parabola with a 10 px ripple, highest on the map near x = 590: it
    // lies at about y = 461 there and at about y = 661 at x = 0.
    const float shore =
        470.0f + 0.00055f * (x - 590.0f) * (x - 590.0f) + 10.0f * std::sin(x * 0.03f);
    const float sea = shore - y;  // negative below the shore: the sea
    const float headland = Ellipse(x, y, 900, 520, 86, 200) + 6.0f * std::sin(y * 0.05f);
    // Taking the larger value cuts the headland out of the sea. The cove's spot (890, 690) lies
    // far below the shore line, but headland is negative there, so the result is positive and the
    // spot stays land.
    return std::max(sea, -headland);
}

// A little house with a roof, its base centre at (x, y).
void House(Canvas& c, float x, float y, float w, float h, const Color& wall, const Color& roof) {
    // Wall, roof and door go on in this order: the roof overlaps the wall's top by 1 px and the
    // door lies on the wall. A house of 22 by 16 has its roof tip 16 + 12.1 px above the base. The
    // boxes use their own factors of w and h, so a larger shape factor may need a larger box.
    kit::Solid(
        c, [=](float px, float py) { return Box(px, py, x - w * 0.5f, y - h, x + w * 0.5f, y, 2); },
        wall, int(x - w), int(y - h - 2), int(x + w), int(y) + 2, 3);
    kit::Solid(
        c,
        [=](float px, float py) {
            return Poly(px, py,
                        {x - w * 0.62f, y - h + 1, x, y - h - w * 0.55f, x + w * 0.62f, y - h + 1});
        },
        roof, int(x - w), int(y - h - w * 0.6f), int(x + w), int(y - h + 3), 3);
    kit::Solid(
        c,
        [=](float px, float py) {
            return Box(px, py, x - w * 0.12f, y - h * 0.45f, x + w * 0.12f, y, 1);
        },
        Mix(kCocoa, kPlum, 0.2f), int(x - w * 0.2f), int(y - h * 0.5f), int(x + w * 0.2f), int(y),
        2);
}

// The shadow goes first, shifted right and down, so the crown covers its near part. Everything
// scales with r, which lets one routine draw both the garden's 5 px flowers and the orchard's 14
// px trees.
void TreeDot(Canvas& c, float x, float y, float r, const Color& leaf) {
    kit::Shadow(c, x + r * 0.4f, y + r * 0.8f, r * 0.9f, r * 0.35f, 0.25f);
    kit::Solid(
        c, [=](float px, float py) { return Circle(px, py, x, y, r); }, leaf, int(x - r) - 2,
        int(y - r) - 2, int(x + r) + 2, int(y + r) + 2, r * 0.4f, 0.2f);
}

// The landmark of each place, drawn round its sign position.
void Landmark(Canvas& c, const std::string& code, float x, float y) {
    // Offsets count from the sign's point, so moving a spot moves its whole landmark. A code that
    // matches no branch draws nothing and reports nothing. This wall colour serves the clock tower
    // and the observatory.
    const Color wall = Mix(kCream, kApricot, 0.25f);
    if (code == "market") {
        kit::Awning(c, int(x - 40), int(x + 40), int(y - 34), 14, kCoral, kCream);
        kit::Awning(c, int(x + 8), int(x + 64), int(y - 18), 12, kTeal, kCream);
    } else if (code == "wharf") {
        kit::Solid(
            c, [=](float px, float py) { return Box(px, py, x - 8, y - 30, x + 8, y + 40, 2); },
            kWood, int(x - 10), int(y - 32), int(x + 10), int(y + 42), 3);
        kit::Boat(c, x + 40, y + 20, 40, kCoral, kCream, false);
    } else if (code == "bakery") {
        House(c, x, y - 14, 40, 30, Mix(kButter, kCream, 0.4f), kCoral);
        kit::Solid(
            c, [=](float px, float py) { return Box(px, py, x + 8, y - 64, x + 16, y - 44, 1); },
            Mix(kCoral, kCocoa, 0.3f), int(x + 6), int(y - 66), int(x + 18), int(y - 42), 2);
    } else if (code == "library") {
        House(c, x, y - 14, 56, 40, Mix(kPlum, kCream, 0.55f), kPlum);
        kit::Solid(
            c, [=](float px, float py) { return Circle(px, py, x, y - 38, 7); }, kButter,
            int(x - 9), int(y - 47), int(x + 9), int(y - 29), 3, 0.5f);
    } else if (code == "garden") {
        kit::Solid(
            c,
            [=](float px, float py) {
                return Union(Box(px, py, x - 30, y - 42, x + 30, y - 14, 2),
                             Poly(px, py, {x - 33, y - 41, x, y - 60, x + 33, y - 41}));
            },
            Mix(kSky, kCream, 0.4f), int(x - 36), int(y - 62), int(x + 36), int(y - 12), 3, 0.5f);
        // Five flowers at 15 px steps from x - 30 to x + 30, drawn after the building so that they
        // stand in front of it.
        for (int i = 0; i < 5; ++i)
            TreeDot(c, x - 30 + 15.0f * float(i), y - 6, 5, i % 2 ? kRose : kButter);
    } else if (code == "boatyard") {
        House(c, x - 10, y - 16, 48, 28, Mix(kWood, kCream, 0.4f), kCocoa);
        kit::Boat(c, x + 34, y - 10, 36, kTeal, kCream, true);
    } else if (code == "teahouse") {
        House(c, x, y - 14, 44, 26, Mix(kRose, kCream, 0.6f), kRose);
        kit::Solid(
            c, [=](float px, float py) { return Circle(px, py, x + 26, y - 46, 6); }, kCoral,
            int(x + 18), int(y - 54), int(x + 34), int(y - 38), 3, 0.5f);
    } else if (code == "clocktower") {
        kit::Solid(
            c, [=](float px, float py) { return Box(px, py, x - 14, y - 84, x + 14, y - 10, 2); },
            wall, int(x - 16), int(y - 86), int(x + 16), int(y - 8), 3);
        kit::Solid(
            c,
            [=](float px, float py) {
                return Poly(px, py, {x - 18, y - 83, x, y - 108, x + 18, y - 83});
            },
            kPlum, int(x - 20), int(y - 110), int(x + 20), int(y - 80), 3);
        kit::Solid(
            c, [=](float px, float py) { return Circle(px, py, x, y - 66, 9); }, kCream,
            int(x - 11), int(y - 77), int(x + 11), int(y - 55), 3);
        // The hands start at the face's centre and reach 7 and about 5.4 px, which keeps them on
        // the face of radius 9. Drawn before the face, they would be hidden.
        kit::Flat(
            c,
            [=](float px, float py) {
                return Union(Segment(px, py, x, y - 66, x, y - 73, 1.2f),
                             Segment(px, py, x, y - 66, x + 5, y - 64, 1.2f));
            },
            kPlum, 1.0f, int(x - 8), int(y - 76), int(x + 8), int(y - 58));
    } else if (code == "orchard") {
        House(c, x + 24, y - 14, 44, 30, Mix(kCoral, kRose, 0.4f), Mix(kCocoa, kPlum, 0.2f));
        TreeDot(c, x - 30, y - 30, 14, kLeaf);
        TreeDot(c, x - 16, y - 10, 12, Mix(kLeaf, kTeal, 0.2f));
    } else if (code == "inn") {
        House(c, x, y - 14, 52, 38, Mix(kApricot, kCream, 0.45f), kCocoa);
        kit::Solid(
            c, [=](float px, float py) { return Box(px, py, x + 30, y - 40, x + 44, y - 28, 2); },
            kHoney, int(x + 28), int(y - 42), int(x + 46), int(y - 26), 2);
    } else if (code == "musichall") {
        House(c, x, y - 14, 58, 34, Mix(kRose, kCream, 0.4f), Mix(kRose, kPlum, 0.3f));
        // Strips 4 px wide at 14 px steps: i = 0 spans x - 22 to x - 18, i = 3 spans x + 20 to x +
        // 24. The step appears in both the shape and its box, and the two must change together.
        for (int i = 0; i < 4; ++i)
            kit::Solid(
                c,
                [=](float px, float py) {
                    return Box(px, py, x - 22 + 14.0f * float(i), y - 44, x - 18 + 14.0f * float(i),
                               y - 16, 1);
                },
                kCream, int(x - 26 + 14 * i), int(y - 46), int(x - 14 + 14 * i), int(y - 14), 2);
    } else if (code == "observatory") {
        kit::Solid(
            c, [=](float px, float py) { return Box(px, py, x - 24, y - 40, x + 24, y - 12, 2); },
            wall, int(x - 26), int(y - 42), int(x + 26), int(y - 10), 3);
        // The second term is negative above y - 40, so the intersection keeps the upper half of
        // the circle and the dome sits on the wall's top edge.
        kit::Solid(
            c,
            [=](float px, float py) { return Inter(Circle(px, py, x, y - 40, 26), py - (y - 40)); },
            Mix(kSky, kPlum, 0.3f), int(x - 28), int(y - 68), int(x + 28), int(y - 38), 5, 0.4f);
        kit::Solid(
            c,
            [=](float px, float py) {
                return Segment(px, py, x + 2, y - 52, x + 22, y - 74, 3.5f);
            },
            kHoney, int(x - 4), int(y - 80), int(x + 28), int(y - 46), 2);
    } else if (code == "cove") {
        kit::Solid(
            c,
            [=](float px, float py) {
                return Cut(Ellipse(px, py, x, y - 14, 46, 32),
                           Inter(Ellipse(px, py, x, y - 4, 18, 22), py - (y - 20)));
            },
            Mix(kPlum, kCocoa, 0.4f), int(x - 48), int(y - 48), int(x + 48), int(y + 20), 8);
        kit::Solid(
            c, [=](float px, float py) { return Box(px, py, x - 12, y - 14, x + 12, y, 2); }, kWood,
            int(x - 14), int(y - 16), int(x + 14), int(y + 2), 3);
    } else if (code == "lighthouse") {
        kit::Solid(
            c,
            [=](float px, float py) {
                return Poly(px, py, {x - 8, y - 96, x + 8, y - 96, x + 13, y - 10, x - 13, y - 10});
            },
            kCream, int(x - 15), int(y - 98), int(x + 15), int(y - 8), 3);
        // Stripes clipped to the tower's own outline, so both polygons must stay equal. The term
        // is negative for remainders between 6 and 14, giving 8 px of rose in every 20: py = 390
        // leaves 10 and is painted, py = 400 leaves 0 and is not. The stripes follow the map's y,
        // not the tower's base.
        kit::Flat(
            c,
            [=](float px, float py) {
                return Inter(
                    Poly(px, py, {x - 8, y - 96, x + 8, y - 96, x + 13, y - 10, x - 13, y - 10}),
                    std::fabs(std::fmod(py + 1000.0f, 20.0f) - 10.0f) - 4.0f);
            },
            kRose, 1.0f, int(x - 15), int(y - 98), int(x + 15), int(y - 8));
        kit::Glow(c, x, y - 104, 46, kButter, 0.8f);
        kit::Solid(
            c, [=](float px, float py) { return Circle(px, py, x, y - 104, 7); }, kButter,
            int(x - 9), int(y - 113), int(x + 9), int(y - 95), 3, 0.7f);
    } else if (code == "festival") {
        kit::Bunting(c, x - 54, y - 56, x + 54, y - 56, 18, 1);
        kit::Solid(
            c,
            [=](float px, float py) {
                return Union(Ellipse(px, py, x, y - 14, 26, 8),
                             Box(px, py, x - 4, y - 40, x + 4, y - 14, 2));
            },
            Mix(kCream, kTeal, 0.3f), int(x - 28), int(y - 42), int(x + 28), int(y - 4), 4, 0.3f);
    }
}

}  // namespace

const std::vector<MapSpot>& MapSpots() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // The codes must match the strings in Landmark and in the road list, or a place loses its
    // landmark and its roads.
    static const std::vector<MapSpot> spots = {
        {"market", 450, 470},   {"wharf", 560, 600},      {"bakery", 330, 400},
        {"library", 470, 320},  {"garden", 210, 300},     {"boatyard", 200, 560},
        {"teahouse", 650, 330}, {"clocktower", 360, 230}, {"orchard", 120, 170},
        {"inn", 730, 470},      {"musichall", 100, 420},  {"observatory", 630, 150},
        {"cove", 890, 690},     {"lighthouse", 900, 400}, {"festival", 560, 420},
    };
    return spots;
}

Image PaintMap() {
    Canvas c(1024, 768);
    // land and sea, with a pale rim of sand where they meet
    c.Paint([](float x, float y, Color& o, float& a) {
        a = 1.0f;
        const float d = SeaDistance(x, y);
        if (d < 0.0f) {
            // In open water -d is the height difference to the shore, not the shortest distance.
            // The colour deepens with it until 240 px.
            o = Mix(Mix(kTeal, kSky, 0.3f), kSea, Smooth(0.0f, 240.0f, -d));
            // Wave lines: y counts 0.7, so they repeat about every 37 px and are about 2 px thick,
            // and the sine bends them. Adding 400 keeps the fmod argument positive, and the 20 px
            // limit keeps them clear of the sand.
            if (std::fmod(y * 0.7f + std::sin(x * 0.05f) * 6.0f + 400.0f, 26.0f) < 1.5f && -d > 20)
                o = Mix(o, kCream, 0.3f);
        } else {
            // The two sines give a gentle patchwork of at most 0.1 either way, on top of a blend
            // that gets stronger towards the top of the map.
            const float hill = std::sin(x * 0.011f) * std::sin(y * 0.017f + 1.0f);
            o = Mix(Mix(kButter, kLeaf, 0.45f), Mix(kLeaf, kTeal, 0.3f),
                    Smooth(400.0f, 60.0f, y) * 0.8f + 0.1f * hill);
        }
        // Applied after both branches so that the sand covers either side of the shore, fading out
        // 14 px away. The dark line that follows is drawn over the sand.
        o = Mix(o, Mix(kButter, kCream, 0.4f), Smooth(14.0f, 0.0f, std::fabs(d)) * 0.9f);
        if (std::fabs(d) < 1.2f) o = Mix(o, kCocoa, 0.5f);
    });
    // woods and fields in the country
    const float woods[][3] = {{60, 60, 16},   {90, 260, 14},  {260, 150, 15}, {500, 60, 16},
                              {760, 90, 15},  {820, 230, 14}, {40, 520, 13},  {300, 60, 13},
                              {960, 150, 16}, {720, 250, 12}, {180, 420, 12}, {420, 120, 12}};
    // Each row is a centre and a base radius. The sine and cosine scatter five trees without
    // random numbers, so each run paints the same woods. Base 16 gives radii 11.2, 12.8, 14.4,
    // 11.2 and 12.8.
    for (const auto& w : woods)
        for (int k = 0; k < 5; ++k)
            TreeDot(c, w[0] + 18.0f * std::cos(float(k) * 1.3f),
                    w[1] + 12.0f * std::sin(float(k) * 1.7f), w[2] * (0.7f + 0.1f * float(k % 3)),
                    k % 2 ? kLeaf : Mix(kLeaf, kTeal, 0.3f));
    // roads between the places
    const auto& spots = MapSpots();
    // Compares text, not pointers. An unknown code yields (0, 0), which would lead its road to the
    // map's top left corner.
    auto at = [&](const char* code) {
        for (const MapSpot& s : spots)
            if (std::string(code) == s.code) return std::pair<float, float>{float(s.x), float(s.y)};
        return std::pair<float, float>{0.0f, 0.0f};
    };
    const char* roads[][2] = {
        {"market", "wharf"},      {"market", "inn"},           {"market", "festival"},
        {"festival", "library"},  {"library", "clocktower"},   {"clocktower", "orchard"},
        {"bakery", "festival"},   {"bakery", "garden"},        {"garden", "orchard"},
        {"garden", "musichall"},  {"musichall", "boatyard"},   {"boatyard", "market"},
        {"teahouse", "festival"}, {"teahouse", "observatory"}, {"inn", "lighthouse"},
        {"lighthouse", "cove"},   {"bakery", "clocktower"}};
    for (const auto& r : roads) {
        const auto a = at(r[0]), b = at(r[1]);
        // The middle point is pushed sideways by 15% of the road's length. Market (450, 470) to
        // wharf (560, 600) has its midpoint at (505, 535), which moves to (524.5, 518.5). Swapping
        // the two ends bends the road the other way.
        const float mx = (a.first + b.first) * 0.5f + (b.second - a.second) * 0.15f,
                    my = (a.second + b.second) * 0.5f - (b.first - a.first) * 0.15f;
        kit::Flat(
            c,
            [=](float x, float y) {
                return Arc(x, y, a.first, a.second, mx, my, b.first, b.second, 4.0f);
            },
            Mix(kCream, kButter, 0.3f), 0.95f, int(std::min({a.first, b.first, mx})) - 6,
            int(std::min({a.second, b.second, my})) - 6, int(std::max({a.first, b.first, mx})) + 6,
            int(std::max({a.second, b.second, my})) + 6);
    }
    // the town's roofs round the harbour, then each place's landmark
    const float town[][2] = {{380, 430}, {410, 360}, {520, 360}, {600, 380}, {300, 460},
                             {280, 350}, {400, 280}, {520, 270}, {640, 420}, {690, 400}};
    for (size_t i = 0; i < sizeof town / sizeof town[0]; ++i)
        House(c, town[i][0], town[i][1], 22, 16, Mix(kCream, i % 2 ? kApricot : kRose, 0.3f),
              i % 3 ? kRose : kCocoa);
    // Drawn after the roads and the town so that each landmark stays whole where they overlap.
    for (const MapSpot& s : spots) Landmark(c, s.code, float(s.x), float(s.y));
    // a compass rose in the sea and a frame round the map
    kit::Solid(
        c,
        [](float x, float y) {
            float d = Circle(x, y, 110, 680, 10);
            // Quarter turns, with the sine on x and the negated cosine on y: i = 0 points up to
            // (110, 640), i = 1 right to (150, 680), then down and left.
            for (int i = 0; i < 4; ++i) {
                const float a = float(i) * 1.5708f;
                d = Union(d,
                          Taper(x, y, 110, 680, 110 + 40 * std::sin(a), 680 - 40 * std::cos(a), 9));
            }
            return d;
        },
        kCream, 60, 630, 160, 730, 4, 0.4f);
    // Repeats the upper arm in rose over the cream one to mark the top of the map.
    kit::Solid(
        c, [](float x, float y) { return Taper(x, y, 110, 680, 110, 640, 9); }, kRose, 90, 630, 130,
        690, 3, 0.4f);
    // Negating the rounded box selects what lies outside it, which fills the margin and the
    // corners.
    kit::Flat(
        c, [](float x, float y) { return -Box(x, y, 14, 14, 1010, 754, 18); },
        Mix(kCocoa, kPlum, 0.3f), 1.0f, 0, 0, 1024, 768);
    // The absolute value less 3 leaves a 6 px band centred on the same box edge, so both calls
    // must use the same box.
    kit::Flat(
        c, [](float x, float y) { return std::fabs(Box(x, y, 14, 14, 1010, 754, 18)) - 3.0f; },
        kHoney, 1.0f, 0, 0, 1024, 768);
    kit::Vignette(c, 0.25f);
    return Opaque(Image::From(c));
}

bool WriteMap(const std::string& data) {
    std::ostringstream sprites;
    sprites << "-- The map screen's pictures: drawn by tools/placeart. ui_map_harbour is the map, "
               "ui_center_<code>\n-- each place's round picture in the middle of its radial "
               "menu.\nSprites = {\n"
            << "   { Name = \"ui_map_harbour\", ImageFile = \"ui_img/map/harbour_map.jpg\", "
               "SpriteC = 1 },\n";
    // The centre pictures are only named here, not written. The code goes into both the sprite
    // name and the file name.
    for (const Place& p : Places())
        sprites << "   { Name = \"ui_center_" << p.code
                << "\", ImageFile = \"ui_img/centers/center_" << p.code
                << ".png\", SpriteC = 1 },\n";
    sprites << "}\n";
    // When the picture cannot be saved, && stops here and sprites.lua is left as it was. The path
    // under data must agree with the ImageFile entry above.
    return SaveJpg(data + "/ui_img/map/harbour_map.jpg", PaintMap()) &&
           WriteText(data + "/backgrounds/sprites.lua", sprites.str());
}

}  // namespace placeart
