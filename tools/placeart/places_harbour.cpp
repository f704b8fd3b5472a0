// The places by the water: the harbour market, the fishers' wharf, bakery lane, the old library
// and the flower garden.
#include <cmath>

#include "kit.h"
#include "place.h"
#include "shapes.h"

namespace placeart {

namespace {

using namespace pal;
using demoart::Canvas;
using demoart::Smooth;

// --- Harbour market: stalls on the cobbled quay at sunset, the sea and the lighthouse behind.

void MarketBackdrop(Canvas& c) {
    kit::Sky(c, 0, 330, Mix(kRose, kPlum, 0.25f), Mix(kApricot, kButter, 0.35f), 860, 190, 11);
    kit::Hills(c, 250, 50, Mix(kRose, kPlum, 0.45f), 4);
    kit::Sea(c, 0, 248, 1024, 340, 860);
    // the headland and its lighthouse far out on the right
    kit::Solid(
        c, [](float x, float y) { return Ellipse(x, y, 960, 262, 130, 40); },
        Mix(kPlum, kRose, 0.3f), 820, 215, 1024, 265, 8);
    kit::Solid(
        c,
        [](float x, float y) {
            return Poly(x, y, {948, 176, 962, 176, 966, 228, 944, 228});
        },
        kCream, 940, 170, 970, 230, 3);
    kit::Solid(
        c,
        [](float x, float y) {
            return Inter(Poly(x, y, {948, 176, 962, 176, 966, 228, 944, 228}),
                         std::fabs(std::fmod(y, 16.0f) - 8.0f) - 3.5f);
        },
        kRose, 940, 170, 970, 230, 2);
    kit::Glow(c, 955, 170, 40, kButter, 0.7f);
    kit::Solid(
        c, [](float x, float y) { return Circle(x, y, 955, 170, 6); }, kButter, 945, 160, 965, 180,
        3, 0.8f);
    kit::Boat(c, 760, 300, 70, kCoral, kCream, false);
    kit::Houses(c, -20, 640, 330, 1.0f, 21, 0.15f);
    // the quay wall and its edge
    kit::Solid(
        c, [](float x, float y) { return Box(x, y, 640, 320, 1030, 346, 2); },
        Mix(kCream, kApricot, 0.4f), 640, 318, 1024, 348, 5);
    kit::Cobbles(c, 340, Mix(kApricot, kCream, 0.35f));
    kit::Shadow(c, 512, 345, 560, 18, 0.3f);
    kit::LightString(c, 0, 150, 1024, 170, 60);
    // left stall: posts, awning, a back shelf and the counter
    kit::Post(c, 40, 300, 600, 14, kWood);
    kit::Post(c, 330, 300, 600, 14, kWood);
    kit::Shelf(c, 56, 316, 408, kWood);
    kit::Counter(c, 26, 344, 470, 610, Mix(kCoral, kCream, 0.15f), Mix(kWood, kHoney, 0.3f));
    kit::Awning(c, 20, 352, 290, 52, kCoral, kCream);
    // centre stall
    kit::Post(c, 396, 280, 610, 14, kWood);
    kit::Post(c, 674, 280, 610, 14, kWood);
    kit::Shelf(c, 410, 660, 396, kWood);
    kit::Counter(c, 380, 690, 482, 620, Mix(kTeal, kCream, 0.2f), Mix(kWood, kHoney, 0.3f));
    kit::Awning(c, 376, 696, 272, 50, kTeal, kCream);
    // right stall: a table under a rose awning
    kit::Post(c, 748, 300, 640, 14, kWood);
    kit::Post(c, 992, 300, 640, 14, kWood);
    kit::Table(c, 730, 1010, 520, 650, Mix(kWood, kHoney, 0.2f));
    kit::Awning(c, 724, 1020, 292, 50, kRose, kButter);
    // the lantern's iron bracket on the left stall's post, the lantern's ring on its arm (no
    // cord: nothing is left hanging once the lantern is taken)
    kit::Solid(
        c,
        [](float x, float y) {
            return Union3(Segment(x, y, 334, 372, 361, 372, 1.8f),
                          Segment(x, y, 334, 386, 347, 373, 1.3f),
                          std::fabs(Circle(x, y, 363, 368.5f, 2.6f)) - 0.9f);
        },
        kPlum, 330, 362, 368, 390, 1);
    // a sign board hanging from the centre awning
    kit::Solid(
        c, [](float x, float y) { return Box(x, y, 480, 330, 590, 362, 5); }, kCream, 478, 328, 592,
        364, 5);
    kit::Solid(
        c, [](float x, float y) { return Circle(x, y, 535, 346, 9); }, kCoral, 524, 335, 546, 357,
        4, 0.5f);
    kit::Vignette(c, 0.35f);
}

std::vector<Piece> MarketPieces() {
    std::vector<Piece> v;
    // a crate of apples in front on the left, a barrel on the right
    Canvas crate(236, 104);
    kit::Crate(crate, 4, 8, 228, 96, Mix(kWood, kHoney, 0.25f));
    v.push_back({"deco_crate", Image::From(crate), 10, 664, 8});
    Canvas barrel(120, 150);
    kit::Barrel(barrel, 56, 142, 92, 130, Mix(kWood, kCocoa, 0.2f));
    v.push_back({"deco_barrel", Image::From(barrel), 900, 620, 8});
    return v;
}

Place Market() {
    Place p =
        MakePlace("market", "Harbour Market", "Hafenmarkt", kCoral, kHoney, 101, MarketBackdrop);
    // one surface a line, three spots a line
    // clang-format off
    p.shelves = {
        {64, 312, 408, 1.0f, {"jar", "honey_pot", "bottle", "jug"}},
        {36, 336, 470, 1.05f, {"apple", "pear", "lemon", "orange", "cherries"}},
        {416, 656, 396, 1.0f, {"teapot", "vase", "candle", "teacup"}},
        {388, 684, 482, 1.05f, {"bread", "cheese", "pumpkin", "seashell", "carrot", "egg"}},
        {740, 1000, 520, 1.05f, {"basket", "watermelon", "mushroom", "strawberry", "scarf"}},
        {20, 230, 672, 0.95f, {}}, {918, 994, 632, 0.9f, {}},  // the crate's and barrel's tops
    };
    p.spots = {
        {"lantern", 352, 428, 1.0f}, {"hat", 800, 762, 0.95f}, {"umbrella", 735, 712, 1.0f},
        {"grapes", 860, 700, 0.95f}, {"fish", 90, 676, 1.1f},
        {"tulip", 392, 735, 1.05f}, {"key", 650, 720, 1.0f}, {"boot", 560, 740, 1.0f},
        {"flower_pot", 300, 745, 1.05f}, {"croissant", 470, 690, 0.95f},
    };
    p.coins = {{"coins", 470, 735, 0.9f}, {"coins", 980, 745, 0.85f}, {"coins", 330, 612, 0.8f}, {"coins", 700, 630, 0.8f}};
    p.grounds = {{20, 1000, 560, 764, 0.8f}};  // small pieces: the stalls leave little floor
    p.floor = 340;  // the cobbles, and the stalls' counters standing on them
    p.fronts = {{26, 344, 470, 610}, {380, 690, 482, 620}, {730, 1010, 520, 650, 550}};
    // clang-format on
    p.pieces = MarketPieces;
    p.df_x = 330;
    p.counterfeits = {"apple", "teapot", "cupcake", "jar", "cheese", "umbrella"};
    p.emblem = "apple";
    return p;
}

// --- Fishers' wharf: a plank pier over the water, the net shed, boats at their moorings.

void WharfBackdrop(Canvas& c) {
    kit::Sky(c, 0, 300, Mix(kTeal, kPlum, 0.35f), Mix(kButter, kCoral, 0.25f), 300, 220, 23);
    kit::Hills(c, 262, 40, Mix(kTeal, kPlum, 0.5f), 8);
    kit::Sea(c, 0, 258, 1024, 520, 300);
    kit::Boat(c, 170, 330, 150, kTeal, kCream, false);
    kit::Boat(c, 420, 300, 90, kCoral, kButter, true);
    // mooring posts standing in the water
    for (float px : {60.0f, 330.0f, 560.0f})
        kit::Post(c, px, 300, 470, 18, Mix(kWood, kPlum, 0.2f));
    // the net shed on the right: planks, a window, its door, a net and two shelves
    kit::PlankWall(c, 640, 120, 1024, 470, Mix(kTeal, kCream, 0.15f), 46);
    kit::Solid(
        c,
        [](float x, float y) {
            return Poly(x, y, {620, 124, 832, 40, 1044, 124});
        },
        Mix(kRose, kPlum, 0.25f), 616, 36, 1024, 128, 7);
    kit::Window(
        c, 680, 170, 790, 260, kCream,
        [](float, float y, Color& o, float&) { o = Mix(kButter, kTeal, (y - 170) / 100.0f); },
        false);
    kit::Net(c, 820, 150, 1010, 290, Mix(kCocoa, kCream, 0.3f));
    kit::Shelf(c, 660, 1000, 308, kWood);
    kit::Shelf(c, 660, 1000, 398, kWood);
    // the pier: planks running away from the viewer
    kit::PlankFloor(c, 470, Mix(kWood, kButter, 0.2f));
    kit::Shadow(c, 512, 472, 600, 14, 0.35f);
    // the gutting table on the left and a stack of crates on the right
    kit::Table(c, 50, 370, 520, 640, Mix(kWood, kHoney, 0.15f));
    kit::Crate(c, 700, 560, 880, 660, Mix(kWood, kButter, 0.2f));
    kit::Crate(c, 880, 590, 1010, 680, Mix(kWood, kCocoa, 0.15f));
    kit::Vignette(c, 0.35f);
}

std::vector<Piece> WharfPieces() {
    std::vector<Piece> v;
    Canvas barrel(110, 140);
    kit::Barrel(barrel, 52, 132, 86, 120, Mix(kWood, kCocoa, 0.2f));
    v.push_back({"deco_barrel", Image::From(barrel), 420, 620, 8});
    return v;
}

Place Wharf() {
    Place p = MakePlace("wharf", "Fishers' Wharf", "Fischerkai", kTeal, kCoral, 202, WharfBackdrop);
    // one surface a line, three spots a line
    // clang-format off
    p.shelves = {
        {670, 990, 308, 1.0f, {"lantern", "bottle", "ship_compass", "mug", "tea_kettle"}},
        {670, 990, 398, 1.0f, {"paint_pot", "wrench", "hammer", "oil_lamp"}},
        {60, 360, 520, 1.05f, {"fish", "beach_crab", "bucket", "scarf", "seashell"}},
        {696, 900, 560, 1.0f, {"rope", "oyster", "message_bottle"}},
        {886, 1004, 590, 1.0f, {"sea_star", "glove"}},
    };
    p.spots = {
        {"lifebuoy", 730, 470, 1.1f}, {"ship_wheel", 600, 470, 1.1f}, {"signal_flag", 330, 304, 1.0f, false, true},
        {"hat", 560, 302, 0.9f, false, true}, {"anchor", 120, 740, 1.15f}, {"oar", 270, 735, 1.1f},
        {"buoy", 620, 610, 1.05f}, {"boot", 560, 745, 1.05f}, {"spyglass", 810, 740, 1.05f},
        {"saw", 950, 760, 0.95f}, {"basket", 370, 760, 1.0f}, {"key", 690, 735, 1.0f},
        {"umbrella", 840, 470, 0.95f},
    };
    p.coins = {{"coins", 470, 745, 0.85f}, {"coins", 200, 615, 0.8f}, {"coins", 780, 560, 0.75f}, {"coins", 900, 745, 0.85f}};
    p.grounds = {{20, 1000, 560, 764, 0.9f}};
    p.ledges = {{70, 640, 468, 468, 1.0f}};  // the pier's edge, before the sea
    p.floor = 470;  // the planks, and the table and the crates standing on them
    p.fronts = {{50, 370, 520, 640, 550}, {700, 880, 560, 660}, {880, 1010, 590, 680}};
    // clang-format on
    p.pieces = WharfPieces;
    p.df_x = 380;
    p.counterfeits = {"fish", "anchor", "lifebuoy", "ship_compass", "signal_flag", "ship_wheel"};
    p.emblem = "fish";
    return p;
}

// --- Bakery lane: the bakery's warm shop, its brick oven, bread racks and the counter.

void BakeryBackdrop(Canvas& c) {
    kit::Wallpaper(c, 0, 0, 1024, 480, Mix(kButter, kCream, 0.5f), Mix(kApricot, kButter, 0.4f),
                   kApricot, 56);
    kit::Beam(c, -10, -10, 1034, 30, kCocoa);
    // the brick oven in the middle with its fire
    kit::BrickWall(c, 360, 80, 680, 480, Mix(kCoral, kCocoa, 0.25f), Mix(kCream, kApricot, 0.3f));
    kit::Solid(
        c,
        [](float x, float y) {
            return Union(Box(x, y, 440, 260, 600, 400, 3),
                         Inter(Circle(x, y, 520, 260, 80), y - 260));
        },
        Mix(kPlum, kCocoa, 0.5f), 430, 170, 610, 400, 8);
    kit::Fire(c, 520, 392, 60, 90);
    kit::Solid(
        c, [](float x, float y) { return Box(x, y, 420, 396, 620, 412, 3); },
        Mix(kCream, kApricot, 0.2f), 418, 394, 622, 414, 4);
    // racks on the left and right walls, a window between the right rack and the corner
    kit::Shelf(c, 30, 330, 200, kWood);
    kit::Shelf(c, 30, 330, 300, kWood);
    kit::Shelf(c, 30, 330, 400, kWood);
    kit::Shelf(c, 710, 1000, 210, kWood);
    kit::Shelf(c, 710, 1000, 320, kWood);
    kit::Window(
        c, 740, 360, 980, 470, kCream,
        [](float x, float y, Color& o, float&) {
            o = Mix(kButter, kSky, (y - 360) / 110.0f);
            if (y > 430) o = Mix(Mix(kCoral, kCream, 0.4f), kPlum, 0.15f * std::sin(x * 0.1f));
        },
        false);
    kit::TileFloor(c, 480, Mix(kCream, kApricot, 0.3f), Mix(kCoral, kCream, 0.6f));
    // the counter in front
    kit::Counter(c, 200, 860, 560, 700, Mix(kCoral, kCream, 0.25f), Mix(kWood, kHoney, 0.35f));
    kit::Lamp(c, 180, 0, 40, kTeal);
    kit::Lamp(c, 860, 0, 40, kTeal);
    kit::Vignette(c, 0.3f);
}

std::vector<Piece> BakeryPieces() {
    std::vector<Piece> v;
    Canvas sacks(200, 140);
    kit::Sack(sacks, 62, 136, 100, 120, Mix(kButter, kCocoa, 0.3f));
    kit::Sack(sacks, 140, 138, 96, 104, Mix(kButter, kCocoa, 0.4f));
    v.push_back({"deco_flour_sacks", Image::From(sacks), 0, 628, 8});
    return v;
}

Place Bakery() {
    Place p =
        MakePlace("bakery", "Bakery Lane", "Bäckergasse", kHoney, kApricot, 303, BakeryBackdrop);
    // one surface a line, three spots a line
    // clang-format off
    p.shelves = {
        {40, 320, 200, 1.0f, {"bread", "jar", "honey_pot", "bottle"}},
        {40, 320, 300, 1.0f, {"pretzel", "croissant", "cherries", "egg"}},
        {40, 320, 400, 1.0f, {"pie", "lemon", "jug"}},
        {720, 990, 210, 1.0f, {"cake", "teapot", "mug"}},
        {720, 990, 320, 1.0f, {"cupcake", "tea_kettle", "strawberry", "teacup"}},
        {220, 840, 560, 1.05f, {"baguette", "donut", "rolling_pin", "whisk", "cheese", "plate", "apple"}},
    };
    p.spots = {
        {"wall_clock", 620, 140, 1.0f, false, true}, {"broom", 930, 740, 1.05f}, {"basket", 110, 600, 1.0f},
        {"spoon", 640, 760, 1.0f}, {"candle", 442, 396, 0.9f}, {"banana", 300, 752, 1.0f},
        {"hat", 700, 494, 0.9f}, {"key", 820, 752, 0.9f},
    };
    p.coins = {{"coins", 450, 755, 0.85f}, {"coins", 150, 408, 0.7f}, {"coins", 960, 330, 0.7f}, {"coins", 560, 752, 0.8f}};
    // the tiles before the counter, and those behind it along the wall
    p.grounds = {{200, 1000, 620, 764, 0.9f}, {20, 1000, 492, 552, 0.85f}};
    p.floor = 480;  // the tiles, and the counter's doors standing on them
    p.fronts = {{200, 860, 560, 700}};
    // clang-format on
    p.pieces = BakeryPieces;
    p.df_x = 220;
    p.counterfeits = {"cupcake", "cake", "donut", "pie", "bread", "jar"};
    p.emblem = "pretzel";
    return p;
}

// --- The old library: tall bookcases, a reading desk under a round window, a ladder.

void LibraryBackdrop(Canvas& c) {
    kit::PlankWall(c, 0, 0, 1024, 520, Mix(kPlum, kCocoa, 0.45f), 64);
    // the round window over the desk, night falling outside
    kit::RoundWindow(c, 512, 170, 110, kHoney, [](float, float y, Color& o, float&) {
        o = Mix(Mix(kPlum, kTeal, 0.4f), Mix(kRose, kApricot, 0.5f), (y - 60) / 220.0f);
    });
    kit::Glow(c, 512, 180, 200, kButter, 0.15f);
    // two bookcases, their boards and spines; things stand in the gaps
    for (int side = 0; side < 2; ++side) {
        const int x0 = side ? 700 : 30, x1 = side ? 994 : 324;
        kit::Cabinet(c, x0, 40, x1, 520, Mix(kCocoa, kWood, 0.5f), 3);
        const int boards[4] = {40 + 14 + 115, 40 + 14 + 229, 40 + 14 + 344, 506};
        for (int b = 0; b < 4; ++b) {
            const bool left = (b + side) % 2 == 0;
            kit::BookRow(c, left ? x0 + 14 : x0 + 160, left ? x0 + 130 : x1 - 14, boards[b], 80,
                         uint32_t(b * 7 + side));
        }
    }
    kit::PlankFloor(c, 520, Mix(kCocoa, kWood, 0.4f));
    kit::Rug(c, 512, 660, 360, 80, Mix(kTeal, kPlum, 0.3f), Mix(kRose, kPlum, 0.35f));
    kit::Table(c, 330, 700, 460, 600, Mix(kWood, kCocoa, 0.2f));
    kit::Ladder(c, 620, 40, 700, 520, 46, Mix(kWood, kHoney, 0.2f));
    kit::Lamp(c, 512, 0, 20, kHoney);
    kit::Vignette(c, 0.4f);
}

Place Library() {
    Place p =
        MakePlace("library", "Old Library", "Alte Bibliothek", kPlum, kTeal, 404, LibraryBackdrop);
    // the bookcase gaps: boards at y 169, 283, 398 and the bottom at 506
    // one surface a line, three spots a line
    // clang-format off
    p.shelves = {
        {190, 312, 169, 0.95f, {"hourglass", "globe"}},
        {44, 180, 283, 0.95f, {"inkpot", "scroll"}},
        {190, 312, 398, 0.95f, {"pocket_watch", "vase"}},
        {44, 180, 506, 0.95f, {"book_stack", "padlock"}},
        {714, 852, 169, 0.95f, {"telescope", "glove"}},
        {860, 982, 283, 0.95f, {"candle", "teacup"}},
        {714, 852, 398, 0.95f, {"abacus", "key"}},
        {860, 982, 506, 0.95f, {"lantern", "scarf"}},
        {340, 690, 460, 1.0f, {"book", "quill", "magnifier", "oil_lamp", "letter", "glasses"}},
    };
    p.spots = {
        {"boot", 140, 740, 1.0f}, {"treasure_map", 470, 720, 1.0f}, {"hat", 760, 700, 1.0f},
        {"umbrella", 930, 660, 1.05f}, {"pencil", 600, 752, 1.0f}, {"wall_clock", 512, 330, 0.9f, false, true},
        {"ruler", 300, 750, 0.9f}, {"teapot", 880, 750, 0.95f}, {"ring", 640, 640, 1.0f},
    };
    p.coins = {{"coins", 380, 745, 0.85f}, {"coins", 250, 506, 0.7f}, {"coins", 780, 506, 0.7f}, {"coins", 990, 745, 0.8f}};
    p.grounds = {{200, 1000, 600, 764, 0.9f}};
    p.floor = 520;  // the planks, and the desk standing on them
    p.fronts = {{330, 700, 460, 600, 490}};
    // clang-format on
    p.df_x = 300;
    p.counterfeits = {"book", "scroll", "hourglass", "globe", "letter", "pocket_watch"};
    p.emblem = "book";
    return p;
}

// --- The flower garden: a glasshouse, beds of flowers, the potting bench and the fence.

void GardenBackdrop(Canvas& c) {
    kit::Sky(c, 0, 330, Mix(kSky, kCream, 0.2f), Mix(kButter, kCream, 0.4f), 820, 90, 41);
    kit::Hills(c, 330, 70, Mix(kLeaf, kTeal, 0.35f), 12);
    kit::Tree(c, 900, 380, 260, Mix(kLeaf, kTeal, 0.2f), false);
    // the glasshouse on the left: frame and panes
    kit::Solid(
        c,
        [](float x, float y) {
            return Union(Box(x, y, 40, 150, 400, 440, 3), Poly(x, y, {30, 152, 220, 60, 410, 152}));
        },
        Mix(kSky, kCream, 0.35f), 26, 56, 414, 440, 6, 0.5f);
    kit::Flat(
        c,
        [](float x, float y) {
            const float frame = Union(Stripes(x - 40, 60, 5), Stripes(y - 150, 72, 5));
            return Inter(
                Union(Box(x, y, 40, 150, 400, 440, 3), Poly(x, y, {30, 152, 220, 60, 410, 152})),
                frame);
        },
        kCream, 0.9f, 26, 56, 414, 440);
    kit::Grass(c, 330, kLeaf, 5);
    kit::Fence(c, 400, 1024, 420, 80, Mix(kCream, kButter, 0.2f));
    // a flower bed in front of the fence
    for (int i = 0; i < 12; ++i) {
        const float fx = 430 + 48.0f * float(i), fy = 430.0f + 6.0f * float(i % 2);
        kit::Bush(c, fx, fy + 10, 60, 36, Mix(kLeaf, kTeal, 0.25f));
        kit::Solid(
            c, [=](float x, float y) { return Circle(x, y, fx + 8, fy - 18, 6); },
            i % 3 ? kRose : kButter, int(fx), int(fy) - 26, int(fx) + 16, int(fy) - 10, 3, 0.5f);
    }
    // a gravel path and the potting bench
    kit::Solid(
        c,
        [](float x, float y) {
            return Poly(x, y, {470, 470, 600, 470, 760, 768, 300, 768});
        },
        Mix(kCream, kApricot, 0.3f), 300, 470, 760, 768, 10);
    kit::Table(c, 560, 960, 540, 660, Mix(kWood, kCream, 0.2f));
    kit::Table(c, 110, 310, 560, 650, Mix(kCream, kTeal, 0.2f));
    // gravel on the path
    c.PaintRect(300, 470, 760, 768, [](float x, float y, Color& o, float& a) {
        const int gx = int(x / 5), gy = int(y / 4);
        if (((gx * 73856093) ^ (gy * 19349663)) % 23 == 0 &&
            Poly(x, y, {470, 470, 600, 470, 760, 768, 300, 768}) < -3) {
            o = Mix(kCocoa, kCream, 0.5f);
            a = 0.5f;
        }
    });
    kit::Shelf(c, 80, 360, 320, Mix(kWood, kCream, 0.25f));
    kit::Vignette(c, 0.3f);
}

std::vector<Piece> GardenPieces() {
    std::vector<Piece> v;
    Canvas bush(240, 130);
    kit::Bush(bush, 120, 126, 220, 110, Mix(kLeaf, kTeal, 0.15f));
    for (int i = 0; i < 5; ++i)
        kit::Solid(
            bush,
            [i](float x, float y) {
                return Circle(x, y, 40 + 40 * float(i), 36 + 18 * float(i % 2), 8);
            },
            kRose, 20, 20, 230, 70, 4, 0.5f);
    v.push_back({"deco_rosebush", Image::From(bush), 0, 640, 8});
    return v;
}

Place Garden() {
    Place p =
        MakePlace("garden", "Flower Garden", "Blumengarten", kRose, kLeaf, 505, GardenBackdrop);
    // one surface a line, three spots a line
    // clang-format off
    p.shelves = {
        {90, 350, 320, 0.95f, {"flower_pot", "cactus", "lantern", "snail"}},
        {120, 300, 560, 1.0f, {"teacup", "teapot"}},
        {570, 950, 540, 1.05f, {"watering_can", "tulip", "trowel", "pinecone", "shears", "strawberry"}},
    };
    p.spots = {
        {"birdhouse", 910, 380, 1.0f}, {"bird", 880, 230, 0.9f, false, true}, {"butterfly", 640, 300, 0.9f, false, true},
        {"sunflower", 240, 470, 1.05f}, {"rose", 120, 480, 1.0f}, {"ladybird", 700, 402, 0.9f},
        {"leaf", 400, 600, 1.0f}, {"acorn", 520, 620, 1.0f}, {"mushroom", 290, 620, 1.0f},
        {"bucket", 470, 730, 1.05f}, {"hat", 640, 700, 1.0f}, {"glove", 860, 740, 1.0f},
        {"basket", 300, 750, 1.05f}, {"scarf", 990, 600, 0.9f}, {"pumpkin", 760, 750, 1.05f},
        {"carrot", 960, 740, 1.0f}, {"boot", 560, 740, 1.0f}, {"umbrella", 380, 520, 1.0f},
    };
    p.coins = {{"coins", 420, 745, 0.85f}, {"coins", 660, 600, 0.75f}, {"coins", 990, 420, 0.7f}, {"coins", 700, 760, 0.8f}};
    p.grounds = {{240, 1000, 460, 764, 0.9f}, {20, 240, 460, 640, 0.9f}};
    p.floor = 330;  // the grass, the fence and the benches standing on it
    p.fronts = {{400, 1024, 340, 420}, {560, 960, 540, 660, 570}, {110, 310, 560, 650, 590}};
    // clang-format on
    p.pieces = GardenPieces;
    p.df_x = 430;
    p.counterfeits = {"tulip", "butterfly", "ladybird", "snail", "bird", "mushroom"};
    p.emblem = "sunflower";
    return p;
}

}  // namespace

std::vector<Place> HarbourPlaces() { return {Market(), Wharf(), Bakery(), Library(), Garden()}; }

}  // namespace placeart
