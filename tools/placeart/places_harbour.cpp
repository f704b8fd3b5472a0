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
    // cords the lantern and the umbrella hang from
    for (float cx : {352.0f, 880.0f})
        kit::Solid(
            c, [cx](float x, float y) { return Segment(x, y, cx, 338, cx, 372, 1.2f); }, kPlum,
            int(cx) - 3, 336, int(cx) + 3, 374, 1);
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
    Place p;
    p.code = "market";
    p.en = "Harbour Market";
    p.de = "Hafenmarkt";
    p.tint = kCoral;
    p.tint2 = kHoney;
    p.seed = 101;
    p.backdrop = MarketBackdrop;
    p.shelves = {
        {64, 312, 408, 1.0f, {"jar", "honey_pot", "bottle", "jug"}},
        {36, 336, 470, 1.05f, {"apple", "pear", "lemon", "orange", "cherries"}},
        {416, 656, 396, 1.0f, {"teapot", "vase", "candle", "teacup"}},
        {388, 684, 482, 1.05f, {"bread", "cheese", "pumpkin", "carrot", "egg"}},
        {740, 1000, 520, 1.05f, {"basket", "watermelon", "mushroom", "strawberry"}},
    };
    p.spots = {
        {"lantern", 352, 428, 1.0f},     {"hat", 800, 762, 0.95f},   {"umbrella", 880, 430, 1.0f},
        {"grapes", 300, 468, 0.95f},     {"fish", 90, 676, 1.1f},    {"shell", 196, 677, 0.95f},
        {"tulip", 392, 735, 1.05f},      {"key", 650, 720, 1.0f},    {"boot", 560, 740, 1.0f},
        {"flower_pot", 300, 745, 1.05f}, {"scarf", 960, 600, 0.95f}, {"croissant", 910, 520, 0.95f},
    };
    p.coins = {{"coins", 470, 735, 0.9f},
               {"coins", 980, 745, 0.85f},
               {"coins", 330, 612, 0.8f},
               {"coins", 700, 630, 0.8f}};
    p.pieces = MarketPieces;
    p.df_x = 330;
    p.counterfeits = {"apple", "teapot", "cupcake", "jar", "cheese", "umbrella"};
    p.emblem = "apple";
    return p;
}

}  // namespace

std::vector<Place> HarbourPlaces() { return {Market()}; }

}  // namespace placeart
