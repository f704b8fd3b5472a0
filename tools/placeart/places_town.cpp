// The places in town: the boatyard, the tea house, the clock tower, the orchard farm and the
// seaside inn.
#include <array>
#include <cmath>

#include "kit.h"
#include "place.h"
#include "shapes.h"

namespace placeart {

namespace {

using namespace pal;
using demoart::Canvas;

// --- Boatyard: a boat on trestles in the shed, the tool wall, the workbench, the slipway.

void BoatyardBackdrop(Canvas& c) {
    kit::PlankWall(c, 0, 0, 1024, 500, Mix(kWood, kCocoa, 0.25f), 52);
    // the big doors open onto the water on the right
    kit::Solid(
        c, [](float x, float y) { return Box(x, y, 700, 60, 1000, 500, 4); },
        Mix(kCocoa, kPlum, 0.3f), 690, 50, 1010, 500, 8);
    c.PaintRect(712, 72, 988, 496, [](float x, float y, Color& o, float& a) {
        a = 1.0f;
        o = y < 300 ? Mix(kButter, kCoral, (y - 72) / 240.0f)
                    : Mix(kTeal, kSea, (y - 300) / 200.0f);
        if (y > 300 && std::fmod(y * 1.4f + std::sin(x * 0.05f) * 3.0f, 10.0f) < 1.2f)
            o = Mix(o, kCream, 0.3f);
    });
    kit::Boat(c, 850, 330, 120, kRose, kCream, true);
    // the tool wall: a pegboard with two shelves
    kit::Solid(
        c, [](float x, float y) { return Box(x, y, 30, 60, 330, 420, 5); },
        Mix(kButter, kWood, 0.45f), 26, 56, 334, 424, 6);
    c.PaintRect(34, 64, 326, 416, [](float x, float y, Color& o, float& a) {
        if (std::hypot(std::fmod(x, 18.0f) - 9.0f, std::fmod(y, 18.0f) - 9.0f) < 2.0f) {
            o = Mix(kCocoa, kPlum, 0.3f);
            a = 0.7f;
        }
    });
    kit::Shelf(c, 40, 320, 220, kWood);
    kit::Shelf(c, 40, 320, 400, kWood);
    kit::PlankFloor(c, 500, Mix(kWood, kButter, 0.25f));
    // the boat on its trestles, the workbench in front
    kit::Solid(
        c, [](float x, float y) { return Inter(Ellipse(x, y, 520, 350, 200, 110), 340 - y); },
        Mix(kTeal, kCream, 0.15f), 310, 330, 730, 470, 12, 0.3f);
    kit::Flat(
        c,
        [](float x, float y) {
            return Inter(Ellipse(x, y, 520, 350, 200, 110), std::fabs(y - 380) - 6);
        },
        kCoral, 0.9f, 310, 330, 730, 470);
    kit::Solid(
        c, [](float x, float y) { return Box(x, y, 312, 330, 728, 344, 4); },
        Mix(kWood, kHoney, 0.2f), 310, 326, 730, 346, 5);
    for (float tx : {400.0f, 640.0f})
        kit::Solid(
            c,
            [tx](float x, float y) {
                return Union(Segment(x, y, tx - 30, 560, tx, 440, 6),
                             Segment(x, y, tx + 30, 560, tx, 440, 6));
            },
            kWood, int(tx) - 40, 430, int(tx) + 40, 566, 4);
    kit::Table(c, 40, 420, 560, 690, Mix(kWood, kHoney, 0.1f));
    // a sail being mended, spread on the floor before the boat: canvas, its seams and hem
    const auto sail = [](float x, float y) {
        return Poly(x, y, {452, 622, 712, 600, 748, 748, 434, 760});
    };
    kit::Shadow(c, 594, 700, 170, 70, 0.25f);
    kit::Solid(c, sail, Mix(kCream, kButter, 0.3f), 430, 596, 752, 764, 8);
    kit::Flat(
        c,
        [sail](float x, float y) {
            const float seams =
                std::fabs(std::fmod(x - 0.12f * y + 1000.0f, 62.0f) - 31.0f) - 29.8f;
            return Inter(sail(x, y) + 5.0f, -seams);
        },
        Mix(kCocoa, kButter, 0.45f), 0.55f, 430, 596, 752, 764);
    kit::Lamp(c, 520, 0, 60, kHoney);
    kit::Vignette(c, 0.35f);
}

std::vector<Piece> BoatyardPieces() {
    std::vector<Piece> v;
    Canvas planks(260, 110);
    for (int i = 0; i < 4; ++i)
        kit::Solid(
            planks,
            [i](float x, float y) {
                return Box(x, y, 6 + 8 * float(i), 84 - 22 * float(i), 250 - 6 * float(i),
                           104 - 22 * float(i), 3);
            },
            Mix(kWood, kButter, 0.15f * float(i)), 0, 0, 260, 110, 5, 0.1f);
    v.push_back({"deco_planks", Image::From(planks), 760, 656, 8});
    return v;
}

Place Boatyard() {
    Place p = MakePlace("boatyard", "Boatyard", "Bootswerft", kCocoa, kTeal, 606, BoatyardBackdrop);
    // one surface a line, three spots a line
    // clang-format off
    p.shelves = {
        {50, 310, 220, 1.0f, {"oiler", "paint_pot", "gear", "magnet"}},
        {50, 310, 400, 1.0f, {"bucket", "tea_kettle", "mug", "lantern"}},
        {50, 410, 560, 1.05f, {"hammer", "saw", "pliers", "chisel", "pencil"}},
        {330, 710, 330, 1.0f, {"rope", "ship_compass", "buoy", "toy_boat"}},
    };
    // the tools on the pegboard hang from its pegs
    p.spots = {
        {"wrench", 110, 170, 0.95f, false, true}, {"screwdriver", 240, 160, 0.95f, false, true}, {"broom", 180, 340, 0.9f, false, true},
        {"ruler", 270, 345, 0.85f, false, true}, {"anchor", 760, 580, 1.1f}, {"oar", 930, 650, 1.15f},
        {"lifebuoy", 975, 612, 1.0f}, {"ship_wheel", 560, 720, 1.1f}, {"axe", 470, 750, 1.0f},
        {"boot", 110, 760, 1.05f}, {"glove", 300, 752, 1.0f}, {"bottle", 740, 745, 1.0f},
        {"horseshoe", 420, 120, 0.95f, false, true}, {"key", 680, 752, 1.0f}, {"padlock", 706, 300, 0.9f, false, true},
    };
    p.coins = {{"coins", 360, 745, 0.85f}, {"coins", 205, 745, 0.8f}, {"coins", 150, 402, 0.7f}, {"coins", 620, 560, 0.8f}};
    p.grounds = {{20, 1000, 560, 764, 0.9f}};
    p.ledges = {{730, 970, 497, 497, 1.0f}};  // the doorstep, before the sea
    p.floor = 500;  // the planks, the boat's trestles and the workbench standing on them
    p.fronts = {{370, 430, 440, 560, 460}, {610, 670, 440, 560, 460}, {40, 420, 560, 690, 590}};
    // clang-format on
    p.pieces = BoatyardPieces;
    p.df_x = 300;
    p.counterfeits = {"paint_pot", "gear", "ship_wheel", "anchor", "lifebuoy", "key"};
    p.emblem = "ship_wheel";
    return p;
}

// --- Tea house: a rose-pink room with a round window on the bay, low tables and lanterns.

void TeahouseBackdrop(Canvas& c) {
    kit::Wallpaper(c, 0, 0, 1024, 500, Mix(kRose, kCream, 0.7f), Mix(kRose, kCream, 0.45f), kRose,
                   64);
    kit::Beam(c, -10, 0, 1034, 26, Mix(kCocoa, kRose, 0.2f));
    kit::Beam(c, -10, 490, 1034, 512, Mix(kCocoa, kRose, 0.2f));
    kit::RoundWindow(
        c, 512, 230, 150, Mix(kCocoa, kRose, 0.2f), [](float x, float y, Color& o, float&) {
            o = y < 250 ? Mix(Mix(kCoral, kButter, 0.4f), kButter, (y - 80) / 170.0f)
                        : Mix(kTeal, kSea, (y - 250) / 130.0f);
            if (y > 250 && std::fmod(y * 1.5f + std::sin(x * 0.06f) * 3.0f, 9.0f) < 1.2f)
                o = Mix(o, kCream, 0.35f);
            if (y < 250 && y > 200 && std::fabs(x - 600) < 40 - (250 - y) * 0.8f)
                o = Mix(kRose, kPlum, 0.4f);
        });
    // shelves of tea on both sides, paper screens under them
    for (int side = 0; side < 2; ++side) {
        const int x0 = side ? 720 : 40, x1 = side ? 984 : 304;
        kit::Shelf(c, x0, x1, 170, Mix(kCocoa, kRose, 0.2f));
        kit::Shelf(c, x0, x1, 300, Mix(kCocoa, kRose, 0.2f));
        kit::Solid(
            c,
            [=](float x, float y) {
                return Box(x, y, float(x0) + 10, 350, float(x1) - 10, 490, 3);
            },
            kCream, x0, 346, x1, 492, 4);
        kit::Flat(
            c,
            [=](float x, float y) {
                return Inter(Box(x, y, float(x0) + 10, 350, float(x1) - 10, 490, 3),
                             Union(Stripes(x - float(x0) - 10, 42, 3), std::fabs(y - 420) - 1.5f));
            },
            Mix(kCocoa, kRose, 0.3f), 0.8f, x0, 346, x1, 492);
    }
    kit::TileFloor(c, 500, Mix(kCream, kButter, 0.2f), Mix(kCream, kRose, 0.25f));
    kit::Rug(c, 512, 650, 400, 90, Mix(kTeal, kCream, 0.3f), Mix(kRose, kPlum, 0.2f));
    kit::Table(c, 250, 560, 580, 660, Mix(kCocoa, kRose, 0.3f));
    kit::Table(c, 620, 900, 560, 640, Mix(kCocoa, kRose, 0.3f));
    kit::LightString(c, 0, 40, 1024, 40, 30);
    kit::Vignette(c, 0.3f);
}

Place Teahouse() {
    Place p = MakePlace("teahouse", "Tea House", "Teehaus", kRose, kTeal, 707, TeahouseBackdrop);
    // one surface a line, three spots a line
    // clang-format off
    p.shelves = {
        {50, 294, 170, 1.0f, {"jar", "honey_pot", "vase", "bottle"}},
        {50, 294, 300, 1.0f, {"teacup", "tea_kettle", "candle"}},
        {730, 974, 170, 1.0f, {"jug", "cactus", "mug"}},
        {730, 974, 300, 1.0f, {"flower_pot", "plate", "spoon"}},
        {262, 548, 580, 1.0f, {"teapot", "cake", "cupcake", "croissant"}},
        {632, 888, 560, 1.0f, {"donut", "pie", "rose"}},
    };
    p.spots = {
        {"paper_lantern", 160, 110, 0.95f, false, true}, {"fan", 512, 440, 1.0f, false, true}, {"umbrella", 960, 540, 1.0f},
        {"bowtie", 380, 750, 1.0f}, {"bird", 420, 150, 0.9f, false, true}, {"butterfly", 620, 120, 0.85f, false, true},
        {"basket", 90, 600, 1.0f}, {"hat", 960, 740, 1.0f}, {"book", 180, 740, 0.95f},
        {"letter", 700, 740, 0.95f}, {"lantern", 860, 500, 0.95f}, {"whisk", 560, 760, 0.95f},
        {"glasses", 820, 690, 1.0f},
    };
    p.coins = {{"coins", 280, 750, 0.85f}, {"coins", 870, 300, 0.7f}, {"coins", 460, 580, 0.75f}, {"coins", 620, 760, 0.8f}};
    p.grounds = {{300, 1000, 560, 764, 0.9f}};
    p.floor = 500;  // the tiles, and the tables standing on them
    p.fronts = {{250, 560, 580, 660, 610}, {620, 900, 560, 640, 590}};
    // clang-format on
    p.df_x = 240;
    p.counterfeits = {"teapot", "fan", "vase", "paper_lantern", "cake", "mug"};
    p.emblem = "teacup";
    return p;
}

// --- Clock tower: the room behind the great clock face, its wheels and the workbench.

void ClocktowerBackdrop(Canvas& c) {
    kit::StoneWall(c, 0, 0, 1024, 520, Mix(kApricot, kCream, 0.4f), 31);
    // the great clock face seen from behind: a glowing disc, mirrored numerals' marks and hands
    kit::Glow(c, 512, 250, 320, kButter, 0.35f);
    kit::Solid(
        c, [](float x, float y) { return Circle(x, y, 512, 250, 215); }, Mix(kCocoa, kPlum, 0.2f),
        290, 30, 734, 470, 10);
    c.PaintRect(307, 45, 717, 455, [](float x, float y, Color& o, float& a) {
        const float r = std::hypot(x - 512, y - 250);
        if (r > 200) return;
        a = demoart::Cover(r - 200);
        o = Mix(Mix(kButter, kCream, 0.5f), kApricot, r / 260.0f);
        const float ang = std::atan2(y - 250, x - 512);
        const float tick = std::fabs(std::fmod(ang * 6.0f / 3.14159f + 100.5f, 1.0f) - 0.5f);
        if (r > 170 && r < 190 && tick < 0.06f) o = Mix(kCocoa, kPlum, 0.3f);
        if (std::fabs(x - 512) < 3 || std::fabs(y - 250) < 3) o = Mix(o, kCocoa, 0.5f);
        if (Segment(x, y, 512, 250, 430, 170, 7) < 0 || Segment(x, y, 512, 250, 512, 90, 5) < 0)
            o = Mix(kPlum, kCocoa, 0.3f);
    });
    // wheels turning on the wall
    for (const auto& g :
         {std::array<float, 3>{150, 140, 80}, {240, 250, 50}, {880, 150, 70}, {800, 240, 40}}) {
        const float gx = g[0], gy = g[1], gr = g[2];
        kit::Solid(
            c,
            [=](float x, float y) {
                const float a = std::atan2(y - gy, x - gx);
                const float rr =
                    gr * (0.86f + 0.14f * std::clamp(std::cos(a * gr / 6.0f) * 3.0f, -1.0f, 1.0f));
                return Cut(std::hypot(x - gx, y - gy) - rr, Circle(x, y, gx, gy, gr * 0.3f));
            },
            Mix(kHoney, kCocoa, 0.2f), int(gx - gr) - 4, int(gy - gr) - 4, int(gx + gr) + 4,
            int(gy + gr) + 4, 8, 0.35f);
    }
    kit::Shelf(c, 30, 300, 380, kWood);
    kit::Shelf(c, 724, 994, 380, kWood);
    kit::Shelf(c, 250, 790, 482, Mix(kWood, kCocoa, 0.2f));
    kit::PlankFloor(c, 520, Mix(kWood, kCocoa, 0.2f));
    kit::Table(c, 300, 740, 560, 690, Mix(kWood, kHoney, 0.15f));
    kit::Ladder(c, 60, 760, 140, 420, 50, Mix(kWood, kHoney, 0.2f));
    kit::Vignette(c, 0.4f);
}

Place Clocktower() {
    Place p =
        MakePlace("clocktower", "Clock Tower", "Uhrturm", kHoney, kPlum, 808, ClocktowerBackdrop);
    // one surface a line, three spots a line
    // clang-format off
    // the tower's great clock and the gears on its wall are what a player takes for a clock or
    // a cogwheel: neither is to be found here
    p.shelves = {
        {40, 290, 380, 1.0f, {"pocket_watch", "hourglass", "oiler", "candle"}},
        {734, 984, 380, 1.0f, {"metronome", "book", "mug", "bell"}},
        {310, 730, 560, 1.05f, {"wrench", "paint_pot", "pencil", "screwdriver", "glasses", "pliers", "oil_lamp"}},
        {260, 780, 482, 0.95f, {"letter", "bird", "magnifier", "teacup", "padlock", "scissors", "feather"}},
    };
    p.spots = {
        {"horseshoe", 930, 300, 0.95f, false, true}, {"lantern", 220, 750, 1.0f}, {"hammer", 360, 750, 1.0f},
        {"magnet", 820, 740, 1.0f}, {"ruler", 520, 750, 1.0f}, {"chisel", 980, 740, 0.9f},
        {"key", 650, 752, 1.0f}, {"hat", 880, 750, 1.0f},
    };
    p.coins = {{"coins", 300, 752, 0.85f}, {"coins", 720, 752, 0.8f}, {"coins", 980, 385, 0.7f}, {"coins", 420, 565, 0.75f}};
    p.grounds = {{20, 1000, 600, 764, 0.9f}};
    p.floor = 520;  // the planks, and the table standing on them
    p.fronts = {{300, 740, 560, 690, 590}};
    // clang-format on
    p.df_x = 230;
    p.counterfeits = {"wall_clock", "pocket_watch", "gear", "key", "hourglass", "metronome"};
    p.emblem = "wall_clock";
    return p;
}

// --- Orchard farm: apple trees on the hill, the red barn, hay bales and the fruit stand.

void OrchardBackdrop(Canvas& c) {
    kit::Sky(c, 0, 360, Mix(kSky, kTeal, 0.2f), Mix(kButter, kApricot, 0.3f), 200, 120, 51);
    kit::Hills(c, 372, 120, Mix(kLeaf, kTeal, 0.4f), 14);
    // the barn
    kit::Solid(
        c,
        [](float x, float y) {
            return Union(Box(x, y, 620, 160, 960, 420, 3),
                         Poly(x, y, {600, 164, 790, 60, 980, 164}));
        },
        Mix(kCoral, kRose, 0.4f), 596, 56, 984, 420, 8, 0.2f);
    kit::Solid(
        c, [](float x, float y) { return Box(x, y, 730, 250, 850, 420, 3); },
        Mix(kCocoa, kPlum, 0.2f), 726, 246, 854, 420, 6);
    kit::Flat(
        c,
        [](float x, float y) {
            return Union(Segment(x, y, 730, 250, 850, 420, 3),
                         Segment(x, y, 850, 250, 730, 420, 3));
        },
        kCream, 0.9f, 726, 246, 854, 420);
    kit::Solid(
        c, [](float x, float y) { return Box(x, y, 760, 170, 820, 220, 3); }, kButter, 756, 166,
        824, 224, 4, 0.4f);
    kit::Grass(c, 360, Mix(kLeaf, kButter, 0.15f), 7);
    kit::Tree(c, 120, 420, 330, kLeaf, true);
    kit::Tree(c, 430, 390, 260, Mix(kLeaf, kTeal, 0.15f), true);
    kit::Fence(c, 0, 600, 470, 60, Mix(kWood, kCream, 0.3f));
    kit::HayBale(c, 640, 430, 800, 510);
    kit::HayBale(c, 810, 440, 1000, 520);
    // the fruit stand: a table with a little roof
    kit::Table(c, 300, 700, 570, 690, Mix(kWood, kHoney, 0.2f));
    kit::Vignette(c, 0.3f);
}

std::vector<Piece> OrchardPieces() {
    std::vector<Piece> v;
    Canvas crate(200, 110);
    kit::Crate(crate, 6, 10, 194, 102, Mix(kWood, kButter, 0.2f));
    v.push_back({"deco_fruit_crate", Image::From(crate), 20, 650, 8});
    return v;
}

Place Orchard() {
    Place p =
        MakePlace("orchard", "Orchard Farm", "Obsthof", kLeaf, kApricot, 909, OrchardBackdrop);
    // one surface a line, three spots a line
    // clang-format off
    p.shelves = {
        {310, 690, 570, 1.05f, {"apple", "egg", "cherries", "grapes", "pumpkin", "jug", "cheese"}},
        {650, 790, 430, 1.0f, {"basket", "watermelon"}},
        {820, 990, 440, 1.0f, {"strawberry", "pear", "carrot"}},
        {30, 190, 660, 1.0f, {"orange", "lemon", "banana"}},
    };
    p.spots = {
        {"bird", 470, 230, 0.9f}, {"ladybird", 560, 470, 0.9f}, {"sunflower", 580, 460, 1.0f},
        {"birdhouse", 940, 540, 1.0f}, {"acorn", 260, 720, 1.0f}, {"pinecone", 720, 740, 1.0f},
        {"snail", 420, 750, 1.0f}, {"butterfly", 300, 330, 0.85f, false, true}, {"mushroom", 880, 740, 1.0f},
        {"leaf", 570, 745, 1.0f}, {"bucket", 780, 600, 1.05f}, {"watering_can", 950, 640, 0.95f},
        {"axe", 620, 420, 0.95f}, {"horseshoe", 250, 440, 0.95f}, {"hat", 980, 752, 1.0f},
        {"boot", 840, 660, 1.0f}, {"shears", 80, 470, 0.95f},
    };
    p.coins = {{"coins", 340, 745, 0.85f}, {"coins", 650, 760, 0.8f}, {"coins", 900, 525, 0.7f}, {"coins", 520, 600, 0.75f}};
    p.grounds = {{20, 1000, 520, 764, 0.9f}};
    p.floor = 360;  // the grass, the fence, the hay bales and the table on it
    p.fronts = {{0, 600, 410, 470}, {640, 800, 430, 510}, {810, 1000, 440, 520}, {300, 700, 570, 690, 600}};
    // clang-format on
    p.pieces = OrchardPieces;
    p.df_x = 260;
    p.counterfeits = {"apple", "pear", "cherries", "strawberry", "pumpkin", "ladybird"};
    p.emblem = "cherries";
    return p;
}

// --- Seaside inn: the taproom with its fireplace, the bar, barrels and a view of the sea.

void InnBackdrop(Canvas& c) {
    kit::PlankWall(c, 0, 0, 1024, 480, Mix(kApricot, kWood, 0.45f), 58);
    kit::Beam(c, -10, -10, 1034, 30, kCocoa);
    kit::Beam(c, 330, 0, 350, 480, kCocoa);
    // the fireplace on the left
    kit::StoneWall(c, 40, 160, 320, 480, Mix(kCream, kApricot, 0.3f), 61);
    kit::Solid(
        c,
        [](float x, float y) {
            return Union(Box(x, y, 100, 320, 260, 480, 2),
                         Inter(Circle(x, y, 180, 320, 80), y - 320));
        },
        Mix(kPlum, kCocoa, 0.4f), 96, 236, 264, 480, 8);
    kit::Fire(c, 180, 474, 60, 100);
    kit::Solid(
        c, [](float x, float y) { return Box(x, y, 24, 150, 336, 168, 3); },
        Mix(kWood, kCocoa, 0.2f), 22, 146, 338, 170, 5);
    // the window on the sea and the bar with its shelves on the right
    kit::Window(
        c, 400, 90, 620, 300, kCream,
        [](float x, float y, Color& o, float&) {
            o = y < 210 ? Mix(kApricot, kButter, (y - 90) / 120.0f)
                        : Mix(kTeal, kSea, (y - 210) / 90.0f);
            if (y > 210 && std::fmod(y * 1.3f + std::sin(x * 0.08f) * 2.0f, 8.0f) < 1.0f)
                o = Mix(o, kCream, 0.35f);
        },
        true);
    kit::Shelf(c, 680, 1000, 150, kWood);
    kit::Shelf(c, 680, 1000, 270, kWood);
    kit::PlankFloor(c, 480, Mix(kWood, kCocoa, 0.15f));
    // the hearth rug, where the rope lies coiled
    kit::Rug(c, 200, 588, 120, 30, Mix(kTeal, kCream, 0.45f), kCream);
    kit::Counter(c, 640, 1024, 440, 640, Mix(kWood, kCocoa, 0.1f), Mix(kWood, kHoney, 0.35f));
    kit::Table(c, 300, 600, 560, 680, Mix(kWood, kHoney, 0.1f));
    kit::Lamp(c, 460, 0, 30, kHoney);
    kit::Vignette(c, 0.38f);
}

std::vector<Piece> InnPieces() {
    std::vector<Piece> v;
    Canvas barrels(220, 150);
    kit::Barrel(barrels, 60, 144, 90, 120, Mix(kWood, kCocoa, 0.2f));
    kit::Barrel(barrels, 156, 146, 96, 130, Mix(kWood, kHoney, 0.1f));
    v.push_back({"deco_barrels", Image::From(barrels), 0, 616, 8});
    return v;
}

Place Inn() {
    Place p =
        MakePlace("inn", "Seaside Inn", "Gasthaus am Meer", kApricot, kCocoa, 1010, InnBackdrop);
    // one surface a line, three spots a line
    // clang-format off
    p.shelves = {
        {690, 990, 150, 1.0f, {"bottle", "jar", "honey_pot", "jug"}},
        {690, 990, 270, 1.0f, {"mug", "teapot", "plate", "candle"}},
        {50, 320, 150, 0.95f, {"ship_wheel"}},
        {650, 1010, 440, 1.05f, {"cheese", "bread", "tea_kettle", "dice", "key"}},
        {310, 590, 560, 1.05f, {"fish", "apple", "spoon", "egg"}},
    };
    p.spots = {
        {"pie", 488, 300, 1.0f}, {"anchor", 70, 606, 1.0f}, {"lantern", 640, 360, 0.95f, false, true},
        {"rope", 150, 592, 1.0f}, {"spyglass", 266, 604, 1.0f}, {"wall_clock", 560, 410, 0.95f, false, true},
        {"message_bottle", 490, 740, 1.0f}, {"hat", 700, 740, 1.0f}, {"boot", 860, 745, 1.05f},
        {"scarf", 980, 740, 0.95f}, {"violin", 250, 516, 0.9f}, {"book", 410, 752, 0.95f},
        {"horseshoe", 62, 516, 0.9f}, {"glove", 620, 760, 0.95f},
    };
    p.coins = {{"coins", 350, 752, 0.85f}, {"coins", 760, 755, 0.8f}, {"coins", 950, 275, 0.7f}, {"coins", 560, 565, 0.75f}};
    // the open floor, and the hearth before the fireplace's pale stones either side of its fire
    p.grounds = {{300, 1000, 600, 764, 0.9f}, {40, 90, 488, 520, 0.9f}, {270, 320, 488, 520, 0.9f}};
    p.ledges = {{420, 600, 300, 300, 1.0f}};  // the window's sill, before the sea
    p.floor = 480;  // the planks, and the bar and the table standing on them
    // the fireplace's mouth and its hearth before the fire: nothing stands in the fire
    p.fronts = {{640, 1024, 440, 640}, {300, 600, 560, 680, 590}, {100, 260, 236, 520}};
    // clang-format on
    p.pieces = InnPieces;
    p.df_x = 350;
    p.counterfeits = {"mug", "bottle", "pie", "candle", "key", "dice"};
    p.emblem = "mug";
    return p;
}

}  // namespace

std::vector<Place> TownPlaces() { return {Boatyard(), Teahouse(), Clocktower(), Orchard(), Inn()}; }

}  // namespace placeart
