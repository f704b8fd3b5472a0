// The places further out: the music hall, the observatory, smugglers' cove, the lighthouse and
// the festival square.
#include <cmath>
#include <tuple>

#include "kit.h"
#include "place.h"
#include "shapes.h"

namespace placeart {

namespace {

using namespace pal;
using demoart::Canvas;

// --- Music hall: the stage behind its curtains, footlights, instruments and the front row.

void MusicHallBackdrop(Canvas& c) {
    kit::Wallpaper(c, 0, 0, 1024, 520, Mix(kPlum, kRose, 0.35f), Mix(kPlum, kRose, 0.2f), kHoney,
                   72);
    // the stage: its back wall glows, the boards come forward
    kit::Solid(
        c, [](float x, float y) { return Box(x, y, 150, 60, 874, 430, 4); },
        Mix(kPlum, kTeal, 0.35f), 140, 50, 884, 430, 8);
    kit::Glow(c, 512, 300, 330, kButter, 0.25f);
    // the show's bunting across the back wall, two strings of it
    kit::Bunting(c, 300, 118, 724, 118, 34, 1111);
    kit::Bunting(c, 240, 236, 784, 236, 46, 2222);
    kit::Curtain(c, 130, 40, 330, 440, kRose, true);
    kit::Curtain(c, 694, 40, 894, 440, kRose, false);
    kit::Solid(
        c,
        [](float x, float y) {
            const float scallop =
                70.0f + 14.0f * std::fabs(std::sin((x - 130.0f) * 3.14159f / 76.0f));
            return Inter(Box(x, y, 120, 20, 904, 90, 2), y - scallop);
        },
        Mix(kRose, kPlum, 0.2f), 116, 16, 908, 100, 8, 0.2f);
    kit::Solid(
        c, [](float x, float y) { return Box(x, y, 100, 430, 924, 470, 4); },
        Mix(kWood, kHoney, 0.25f), 96, 426, 928, 474, 7, 0.2f);
    for (int i = 0; i < 9; ++i) {
        const float lx = 170 + 86.0f * float(i);
        kit::Glow(c, lx, 470, 40, kButter, 0.5f);
        kit::Solid(
            c, [=](float x, float y) { return Ellipse(x, y, lx, 470, 12, 6); }, kButter,
            int(lx) - 14, 462, int(lx) + 14, 478, 3, 0.6f);
    }
    kit::TileFloor(c, 520, Mix(kPlum, kCocoa, 0.3f), Mix(kRose, kPlum, 0.5f));
    // a shelf on the left wall for the hall's music, a bench in front
    kit::Shelf(c, 10, 120, 300, kWood);
    kit::Table(c, 320, 720, 590, 690, Mix(kWood, kCocoa, 0.15f));
    kit::Vignette(c, 0.42f);
}

Place MusicHall() {
    Place p =
        MakePlace("musichall", "Music Hall", "Musiksaal", kRose, kHoney, 1111, MusicHallBackdrop);
    // one surface a line, three spots a line
    // clang-format off
    p.shelves = {
        {170, 860, 430, 1.05f, {"drum", "lute", "metronome", "music_sheet", "lyre", "tambourine", "violin", "bell"}},
        {330, 710, 590, 1.0f, {"trumpet", "flute", "maracas", "glasses", "vase", "candle"}},
    };
    p.spots = {
        {"triangle", 960, 560, 1.0f}, {"hat", 60, 296, 0.9f}, {"rose", 990, 610, 0.95f},
        {"fan", 120, 560, 1.0f}, {"mask", 250, 640, 1.0f}, {"bowtie", 860, 620, 1.0f},
        {"glove", 950, 740, 1.0f}, {"balloon", 60, 520, 0.95f}, {"necklace", 780, 720, 1.0f},
        {"medal", 420, 740, 1.0f}, {"crown", 580, 745, 1.0f}, {"ring", 700, 752, 1.0f},
        {"umbrella", 180, 745, 1.0f}, {"paper_lantern", 512, 150, 0.95f, false, true},
        {"tulip", 850, 752, 1.0f}, {"key", 60, 752, 1.0f},
    };
    p.coins = {{"coins", 500, 752, 0.85f}, {"coins", 900, 440, 0.7f}, {"coins", 350, 600, 0.75f}, {"coins", 1000, 752, 0.8f}};
    p.grounds = {{20, 1000, 640, 764, 0.9f}};
    p.floor = 520;  // the tiles, and the table standing on them
    p.fronts = {{320, 720, 590, 690, 620}};
    // clang-format on
    p.df_x = 240;
    p.counterfeits = {"violin", "drum", "tambourine", "lyre", "metronome", "music_sheet"};
    p.emblem = "lyre";
    return p;
}

// --- Observatory: the dome open on the night, the great telescope, charts and the desk.

void ObservatoryBackdrop(Canvas& c) {
    kit::PlankWall(c, 0, 0, 1024, 520, Mix(kPlum, kSea, 0.3f), 60);
    // the dome's slit on the stars
    kit::Solid(
        c,
        [](float x, float y) {
            return Union(Inter(Circle(x, y, 512, 520, 520), -y), Box(x, y, -10, -10, 1034, 520, 0));
        },
        Mix(kPlum, kSea, 0.25f), 0, 0, 1024, 520, 10);
    kit::NightSky(c, 380, 0, 644, 420, 3);
    kit::Solid(
        c,
        [](float x, float y) {
            return Union(Box(x, y, 366, 0, 382, 420, 2), Box(x, y, 642, 0, 658, 420, 2));
        },
        kHoney, 362, 0, 662, 420, 5, 0.4f);
    kit::Solid(
        c, [](float x, float y) { return Circle(x, y, 560, 90, 28); }, kCream, 530, 60, 590, 120, 6,
        0.6f);
    kit::Glow(c, 560, 90, 90, kCream, 0.2f);
    // star charts pinned on the walls, each of its own stars
    for (float cx : {170.0f, 860.0f}) {
        const int other = cx > 512.0f ? 1 : 0;
        kit::Solid(
            c, [=](float x, float y) { return Box(x, y, cx - 90, 80, cx + 90, 230, 3); },
            Mix(kCream, kSky, 0.2f), int(cx) - 94, 76, int(cx) + 94, 234, 3);
        kit::Flat(
            c,
            [=](float x, float y) {
                float d = std::fabs(Circle(x, y, cx, 155, 66)) - 1.2f;
                float px = cx - 50, py = 130;
                for (int i = 0; i < 6; ++i) {
                    const float nx = cx - 50 + float((i * 37 + 20 + other * 45) % 100),
                                ny = 110 + float((i * (53 - other * 22) + 17) % 90);
                    d = std::min(d, Circle(x, y, nx, ny, 3.0f));
                    d = std::min(d, Segment(x, y, px, py, nx, ny, 0.8f));
                    px = nx;
                    py = ny;
                }
                return d;
            },
            Mix(kPlum, kSea, 0.4f), 0.9f, int(cx) - 90, 80, int(cx) + 90, 230);
    }
    // a ringed planet low in the slit, a framed one under the left shelf and a chart of dots
    // under the right one
    for (const auto& [px, py, r] :
         {std::tuple<float, float, float>{478, 236, 14}, {150, 430, 26}}) {
        if (px < 300) {
            kit::Solid(
                c,
                [=](float x, float y) { return Box(x, y, px - 70, py - 50, px + 70, py + 50, 4); },
                kHoney, int(px) - 74, int(py) - 54, int(px) + 74, int(py) + 54, 4);
            kit::Solid(
                c,
                [=](float x, float y) { return Box(x, y, px - 62, py - 42, px + 62, py + 42, 2); },
                Mix(kSea, kPlum, 0.6f), int(px) - 64, int(py) - 44, int(px) + 64, int(py) + 44, 2);
        }
        kit::Solid(
            c, [=](float x, float y) { return Circle(x, y, px, py, r); }, kApricot, int(px - r) - 3,
            int(py - r) - 3, int(px + r) + 3, int(py + r) + 3, 3, 0.5f);
        kit::Solid(
            c,
            [=](float x, float y) {
                return std::fabs(Ellipse(x, y, px, py, r * 1.9f, r * 0.45f)) - r * 0.08f;
            },
            kCream, int(px - 2 * r) - 3, int(py - r) - 3, int(px + 2 * r) + 3, int(py + r) + 3, 2);
    }
    kit::Solid(
        c, [](float x, float y) { return Box(x, y, 770, 380, 930, 480, 3); },
        Mix(kCream, kSky, 0.25f), 766, 376, 934, 484, 3);
    for (int i = 0; i < 12; ++i) {
        const float dx = 790.0f + float((i * 47) % 120), dy = 395.0f + float((i * 31) % 70);
        kit::Solid(
            c, [=](float x, float y) { return Circle(x, y, dx, dy, 3.5f); }, Mix(kPlum, kSea, 0.4f),
            int(dx) - 6, int(dy) - 6, int(dx) + 6, int(dy) + 6, 2);
    }
    // the moon's phases painted in a row under the left chart
    for (int i = 0; i < 5; ++i) {
        const float mx = 80.0f + 44.0f * float(i), lit = -18.0f + 9.0f * float(i);
        kit::Solid(
            c, [=](float x, float y) { return Circle(x, y, mx, 280, 15); }, Mix(kPlum, kSea, 0.5f),
            int(mx) - 18, 262, int(mx) + 18, 298, 3);
        kit::Solid(
            c,
            [=](float x, float y) {
                return Inter(Circle(x, y, mx, 280, 13), -Circle(x, y, mx + lit, 280, 13));
            },
            kCream, int(mx) - 16, 264, int(mx) + 16, 296, 2, 0.6f);
    }
    kit::Shelf(c, 30, 320, 340, kWood);
    kit::Shelf(c, 704, 994, 340, kWood);
    kit::PlankFloor(c, 520, Mix(kCocoa, kPlum, 0.35f));
    kit::Rug(c, 512, 670, 420, 80, Mix(kSea, kPlum, 0.3f), Mix(kHoney, kCocoa, 0.2f));
    // the great telescope on its mount, aimed at the slit
    kit::Solid(
        c,
        [](float x, float y) {
            return Union(Poly(x, y, {470, 480, 554, 480, 590, 560, 434, 560}),
                         Box(x, y, 500, 330, 524, 490, 3));
        },
        Mix(kCocoa, kPlum, 0.2f), 430, 326, 594, 564, 6);
    kit::Solid(
        c, [](float x, float y) { return Segment(x, y, 420, 470, 600, 190, 26); }, kHoney, 380, 150,
        640, 500, 12, 0.5f);
    kit::Solid(
        c, [](float x, float y) { return Segment(x, y, 590, 205, 625, 150, 32); },
        Mix(kHoney, kCocoa, 0.2f), 560, 100, 670, 240, 10, 0.5f);
    kit::Table(c, 660, 980, 560, 680, Mix(kWood, kCocoa, 0.2f));
    kit::Vignette(c, 0.45f);
}

Place Observatory() {
    Place p = MakePlace("observatory", "Observatory", "Sternwarte", kSea, kHoney, 1212,
                        ObservatoryBackdrop);
    // one surface a line, three spots a line
    // clang-format off
    p.shelves = {
        {40, 310, 340, 1.0f, {"globe", "book_stack", "hourglass", "inkpot"}},
        {714, 984, 340, 1.0f, {"abacus", "pocket_watch", "candle", "gem"}},
        {670, 970, 560, 1.05f, {"book", "magnifier", "quill", "ship_compass", "teacup"}},
    };
    // the great telescope of the backdrop is what a player takes for a telescope: none is to
    // be found here
    p.spots = {
        {"flower_pot", 140, 560, 1.0f}, {"scroll", 250, 600, 1.0f}, {"treasure_map", 250, 720, 1.0f},
        {"letter", 420, 740, 1.0f}, {"pencil", 620, 745, 1.0f}, {"ruler", 780, 750, 1.0f},
        {"glasses", 520, 600, 1.0f}, {"oil_lamp", 80, 745, 1.0f}, {"lantern", 960, 750, 1.0f},
        {"mug", 360, 600, 1.0f}, {"hat", 640, 660, 1.0f}, {"scarf", 860, 740, 0.95f},
        {"ring", 320, 760, 1.0f}, {"medal", 700, 700, 0.95f}, {"honey_pot", 180, 640, 1.0f},
        {"tea_kettle", 380, 690, 1.0f}, {"teapot", 600, 690, 1.0f},
    };
    p.coins = {{"coins", 560, 752, 0.85f}, {"coins", 300, 345, 0.7f}, {"coins", 730, 345, 0.7f}, {"coins", 990, 700, 0.8f}};
    p.grounds = {{20, 1000, 560, 764, 0.9f}};
    p.floor = 520;  // the planks, the telescope's mount and the table standing on them
    p.fronts = {{434, 590, 480, 560}, {660, 980, 560, 680, 590}};
    // clang-format on
    p.df_x = 400;
    p.counterfeits = {"globe", "hourglass", "ship_compass", "book", "pocket_watch", "abacus"};
    p.emblem = "telescope";
    return p;
}

// --- Smugglers' cove: a cave on the water, lanterns, chests, the boat pulled up the sand.

void CoveBackdrop(Canvas& c) {
    // the opening on the evening sea, then the cave rock round it
    kit::Sky(c, 0, 330, Mix(kPlum, kRose, 0.4f), Mix(kApricot, kRose, 0.3f), 560, 250, 71);
    kit::Sea(c, 0, 300, 1024, 520, 560);
    kit::Boat(c, 640, 360, 110, Mix(kPlum, kSea, 0.3f), Mix(kCream, kButter, 0.3f), false);
    c.Paint([](float x, float y, Color& o, float& a) {
        const float opening =
            Ellipse(x, y, 560, 330, 330, 250) + 18.0f * std::sin(x * 0.03f) * std::sin(y * 0.05f);
        if (opening < 0 && y < 520) return;
        a = 1.0f;
        const float n =
            std::sin(x * 0.021f + std::sin(y * 0.03f) * 2.0f) * std::sin(y * 0.017f + x * 0.004f);
        o = Mix(Mix(kPlum, kSea, 0.25f), Mix(kPlum, kCocoa, 0.45f), 0.5f + 0.5f * n);
        o = Mix(o, kCream, 0.1f * demoart::Smooth(30.0f, 0.0f, opening));
        if (std::fabs(std::fmod(x * 0.6f + y + 1000.0f, 47.0f)) < 1.4f) o = Mix(o, kPlum, 0.3f);
    });
    kit::Sand(c, 500, Mix(kButter, kApricot, 0.35f), 13);
    kit::Glow(c, 150, 300, 200, kHoney, 0.25f);
    kit::Glow(c, 900, 330, 200, kHoney, 0.25f);
    // rock ledges on both sides and a chest on the sand
    kit::Solid(
        c, [](float x, float y) { return Box(x, y, 0, 330, 280, 360, 10); },
        Mix(kPlum, kCocoa, 0.35f), 0, 326, 284, 364, 8, 0.2f);
    kit::Solid(
        c, [](float x, float y) { return Box(x, y, 780, 360, 1024, 390, 10); },
        Mix(kPlum, kCocoa, 0.35f), 776, 356, 1024, 394, 8, 0.2f);
    // its lid flat on top: what stands on it rests along the whole of it
    kit::Solid(
        c,
        [](float x, float y) {
            return Union(Box(x, y, 380, 560, 620, 660, 6), Box(x, y, 384, 516, 616, 570, 12));
        },
        Mix(kWood, kCocoa, 0.2f), 376, 512, 624, 664, 10, 0.3f);
    kit::Flat(
        c,
        [](float x, float y) {
            return Union(std::fabs(x - 430) - 5, std::fabs(x - 570) - 5) +
                   (y < 517 || y > 660 ? 99.0f : 0.0f);
        },
        kHoney, 0.9f, 376, 512, 624, 664);
    kit::Vignette(c, 0.45f);
}

std::vector<Piece> CovePieces() {
    std::vector<Piece> v;
    Canvas rocks(260, 120);
    kit::Solid(
        rocks,
        [](float x, float y) {
            return Union3(Ellipse(x, y, 70, 90, 70, 40), Ellipse(x, y, 170, 96, 80, 30),
                          Ellipse(x, y, 120, 70, 50, 40));
        },
        Mix(kPlum, kCocoa, 0.4f), 0, 0, 260, 120, 14, 0.2f);
    v.push_back({"deco_rocks", Image::From(rocks), 760, 648, 8});
    return v;
}

Place Cove() {
    Place p =
        MakePlace("cove", "Smugglers' Cove", "Schmugglerbucht", kSea, kHoney, 1313, CoveBackdrop);
    // one surface a line, three spots a line
    // clang-format off
    p.shelves = {
        {10, 270, 330, 1.0f, {"lantern", "bottle", "spyglass", "ship_compass"}, true},
        {790, 1014, 360, 1.0f, {"goblet", "candle", "padlock"}, true},
        {392, 608, 520, 1.0f, {"crown", "gem", "necklace", "medal"}},
    };
    p.spots = {
        {"anchor", 120, 560, 1.1f}, {"rope", 270, 600, 1.0f}, {"treasure_map", 700, 560, 1.0f},
        {"key", 860, 580, 1.0f}, {"ring", 470, 676, 1.0f}, {"pocket_watch", 640, 700, 1.0f},
        {"oyster", 110, 745, 1.0f}, {"seashell", 200, 740, 1.0f}, {"sea_star", 480, 740, 1.0f},
        {"beach_crab", 560, 745, 1.0f}, {"fish", 960, 610, 0.95f}, {"message_bottle", 680, 752, 1.0f},
        {"buoy", 380, 600, 1.0f}, {"dice", 700, 640, 1.0f}, {"hat", 230, 640, 1.0f},
        {"boot", 310, 705, 1.0f}, {"signal_flag", 990, 560, 1.0f}, {"oar", 150, 514, 1.0f},
        {"bucket", 800, 652, 1.0f},
    };
    p.coins = {{"coins", 420, 700, 0.85f}, {"coins", 130, 335, 0.7f}, {"coins", 900, 365, 0.7f}, {"coins", 600, 640, 0.8f}};
    p.grounds = {{20, 760, 560, 764, 0.9f}};
    p.floor = 500;  // the sand, and the chest standing on it
    p.fronts = {{380, 620, 516, 660}};
    // clang-format on
    p.pieces = CovePieces;
    p.df_x = 280;
    p.counterfeits = {"crown", "gem", "necklace", "medal", "treasure_map", "ship_compass"};
    p.emblem = "gem";
    return p;
}

// --- The lighthouse: the lamp room at the top, the great lens, windows all round on the sea.

void LighthouseBackdrop(Canvas& c) {
    kit::Sky(c, 0, 520, Mix(kRose, kPlum, 0.3f), Mix(kButter, kApricot, 0.2f), 780, 330, 81);
    kit::Sea(c, 0, 340, 1024, 440, 780);
    // the window frames of the round room
    for (float fx : {0.0f, 250.0f, 512.0f, 774.0f, 1024.0f})
        kit::Post(c, fx, 0, 520, 30, Mix(kCream, kRose, 0.25f));
    kit::Solid(
        c, [](float x, float y) { return Box(x, y, -10, -10, 1034, 60, 3); },
        Mix(kRose, kPlum, 0.3f), 0, 0, 1024, 64, 8);
    kit::Solid(
        c, [](float x, float y) { return Box(x, y, -10, 440, 1034, 520, 3); },
        Mix(kCream, kRose, 0.3f), 0, 436, 1024, 520, 8, 0.15f);
    kit::Solid(
        c, [](float x, float y) { return Box(x, y, -10, 430, 1034, 446, 3); },
        Mix(kWood, kCoral, 0.25f), 0, 426, 1024, 450, 5, 0.2f);
    kit::PlankFloor(c, 520, Mix(kCoral, kWood, 0.45f));
    // the great lens in the middle: rings of glass round a glowing heart
    kit::Glow(c, 512, 300, 260, kButter, 0.45f);
    kit::Solid(
        c, [](float x, float y) { return Box(x, y, 440, 420, 584, 560, 6); },
        Mix(kCocoa, kPlum, 0.2f), 436, 416, 588, 564, 8);
    kit::Solid(
        c,
        [](float x, float y) {
            return Union(Ellipse(x, y, 512, 290, 100, 140), Box(x, y, 430, 410, 594, 430, 4));
        },
        Mix(kGlass, kButter, 0.35f), 408, 146, 616, 434, 14, 0.6f);
    kit::Flat(
        c,
        [](float x, float y) {
            return Inter(Ellipse(x, y, 512, 290, 98, 138),
                         std::fabs(std::fmod(std::fabs(y - 290) + 1000.0f, 22.0f) - 11.0f) - 1.5f);
        },
        Mix(kHoney, kCocoa, 0.2f), 0.8f, 408, 146, 616, 434);
    kit::Glow(c, 512, 290, 70, kCream, 0.8f);
    kit::Solid(
        c,
        [](float x, float y) {
            return Union(Ellipse(x, y, 512, 156, 60, 14), Box(x, y, 496, 126, 528, 156, 4));
        },
        kHoney, 448, 120, 576, 172, 6, 0.5f);
    kit::Shelf(c, 40, 300, 260, Mix(kWood, kCoral, 0.2f));
    kit::Shelf(c, 724, 984, 260, Mix(kWood, kCoral, 0.2f));
    kit::Table(c, 640, 960, 580, 690, Mix(kWood, kCoral, 0.15f));
    kit::Vignette(c, 0.35f);
}

Place Lighthouse() {
    Place p = MakePlace("lighthouse", "Lighthouse", "Leuchtturm", kCoral, kCream, 1414,
                        LighthouseBackdrop);
    // one surface a line, three spots a line
    // clang-format off
    p.shelves = {
        {50, 290, 260, 1.0f, {"ship_compass", "hourglass", "book", "pocket_watch"}},
        {734, 974, 260, 1.0f, {"oil_lamp", "tea_kettle", "mug", "teapot"}},
        {30, 400, 430, 1.0f, {"spyglass", "message_bottle", "seashell", "sea_star", "glasses"}},
        {624, 1000, 430, 1.0f, {"oiler", "candle", "letter", "lantern", "wall_clock"}},
        {650, 950, 580, 1.05f, {"bucket", "fish", "rope", "key"}},
    };
    p.spots = {
        {"lifebuoy", 130, 540, 1.1f}, {"anchor", 320, 560, 1.05f}, {"ship_wheel", 120, 740, 1.1f},
        {"signal_flag", 380, 700, 1.0f}, {"broom", 580, 700, 1.0f}, {"paintbrush", 260, 750, 0.9f},
        {"wrench", 500, 750, 1.0f}, {"hat", 980, 752, 1.0f}, {"boot", 820, 752, 1.0f},
        {"scarf", 700, 750, 0.95f},
    };
    p.coins = {{"coins", 440, 752, 0.85f}, {"coins", 620, 752, 0.8f}, {"coins", 280, 265, 0.7f}, {"coins", 960, 585, 0.75f}};
    p.grounds = {{20, 1000, 620, 764, 0.9f}};
    p.floor = 520;  // the planks, the lens's pedestal and the table standing on them
    p.fronts = {{440, 584, 420, 560}, {640, 960, 580, 690, 610}};
    // clang-format on
    p.df_x = 230;
    p.counterfeits = {"lantern", "lifebuoy", "signal_flag", "ship_compass", "wall_clock", "hat"};
    p.emblem = "lantern";
    return p;
}

// --- Festival square: the town square at dusk, bunting and lanterns, the fountain and stalls.

void FestivalBackdrop(Canvas& c) {
    kit::Sky(c, 0, 360, Mix(kPlum, kSea, 0.3f), Mix(kRose, kApricot, 0.4f), 512, 330, 91);
    kit::NightSky(c, 0, 0, 1024, 120, 17);
    kit::Houses(c, -30, 1060, 360, 1.15f, 93, 0.35f);
    kit::Cobbles(c, 360, Mix(kCream, kRose, 0.35f));
    kit::Bunting(c, 0, 120, 1024, 140, 70, 2);
    kit::LightString(c, 0, 200, 1024, 190, 60);
    // the fountain in the middle
    kit::Shadow(c, 512, 520, 210, 30, 0.35f);
    kit::Solid(
        c,
        [](float x, float y) {
            return Union(Ellipse(x, y, 512, 500, 200, 36), Box(x, y, 312, 470, 712, 500, 6));
        },
        Mix(kCream, kTeal, 0.2f), 306, 460, 718, 540, 10, 0.2f);
    kit::Solid(
        c, [](float x, float y) { return Ellipse(x, y, 512, 472, 186, 26); },
        Mix(kTeal, kSky, 0.3f), 322, 444, 702, 500, 8, 0.5f);
    kit::Solid(
        c,
        [](float x, float y) {
            return Union(Box(x, y, 496, 360, 528, 472, 6), Ellipse(x, y, 512, 360, 60, 14));
        },
        Mix(kCream, kTeal, 0.2f), 448, 342, 576, 474, 8, 0.3f);
    kit::Flat(
        c,
        [](float x, float y) {
            return Union(Arc(x, y, 500, 352, 440, 320, 420, 460, 2.5f),
                         Arc(x, y, 524, 352, 584, 320, 604, 460, 2.5f));
        },
        Mix(kSky, kCream, 0.5f), 0.8f, 410, 310, 614, 470);
    // two stalls on the sides
    kit::Counter(c, 20, 280, 520, 640, Mix(kHoney, kCream, 0.2f), Mix(kWood, kHoney, 0.3f));
    kit::Awning(c, 10, 290, 360, 46, kTeal, kCream);
    kit::Counter(c, 744, 1004, 520, 640, Mix(kRose, kCream, 0.25f), Mix(kWood, kHoney, 0.3f));
    kit::Awning(c, 734, 1014, 360, 46, kHoney, kRose);
    for (float px : {20.0f, 280.0f, 744.0f, 1004.0f}) kit::Post(c, px, 380, 520, 12, kWood);
    kit::Vignette(c, 0.35f);
}

Place Festival() {
    Place p = MakePlace("festival", "Festival Square", "Festplatz", kRose, kHoney, 1515,
                        FestivalBackdrop);
    // one surface a line, three spots a line
    // clang-format off
    p.shelves = {
        {30, 270, 520, 1.0f, {"cupcake", "donut", "pretzel", "cake", "apple"}},
        {754, 994, 520, 1.0f, {"mask", "crown", "teddy", "medal", "duck"}},
    };
    p.spots = {
        {"kite", 350, 330, 0.95f, false, true}, {"balloon", 870, 330, 1.0f, false, true}, {"paper_lantern", 512, 240, 1.0f, false, true},
        {"pinwheel", 340, 700, 1.0f}, {"drum", 120, 740, 1.05f}, {"trumpet", 260, 752, 1.0f},
        {"tambourine", 470, 745, 1.0f}, {"maracas", 620, 740, 1.0f}, {"bell", 750, 745, 1.0f},
        {"flute", 880, 752, 1.0f}, {"yoyo", 990, 700, 0.95f}, {"spinning_top", 420, 600, 1.0f},
        {"dice", 600, 600, 1.0f}, {"fan", 700, 680, 1.0f}, {"bowtie", 320, 600, 0.95f},
        {"toy_boat", 420, 478, 0.9f}, {"cherries", 240, 650, 1.0f}, {"watermelon", 860, 650, 1.0f},
        {"hat", 690, 612, 1.0f}, {"ball", 930, 712, 1.0f},
    };
    p.coins = {{"coins", 200, 660, 0.85f}, {"coins", 800, 670, 0.8f}, {"coins", 512, 700, 0.85f}, {"coins", 980, 525, 0.7f}};
    p.grounds = {{20, 1000, 600, 764, 0.9f}};
    p.ledges = {{344, 680, 510, 516, 1.0f}};  // the fountain's rim, on its stone before the water
    p.waters = {{326, 698, 446, 498}};         // the fountain's basin
    p.floor = 360;  // the cobbles, the stalls' counters and the fountain's basin on them
    p.fronts = {{20, 280, 520, 640}, {744, 1004, 520, 640}, {312, 712, 446, 536}};
    // clang-format on
    p.df_x = 230;
    p.counterfeits = {"mask", "kite", "pinwheel", "teddy", "paper_lantern", "cupcake"};
    p.emblem = "mask";
    return p;
}

}  // namespace

std::vector<Place> FarPlaces() {
    return {MusicHall(), Observatory(), Cove(), Lighthouse(), Festival()};
}

}  // namespace placeart
