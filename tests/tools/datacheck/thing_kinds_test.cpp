// The data check's look at what a room's drawings are (their kinds, infos/thing_kinds.lua) and
// where they rest (the room's RestsOn): a player asked for a thing clicks what he takes for it,
// asked for a set every thing he would put in it, and sees a thing hang on a wall or a cabinet's
// door. On the small clean campaign: its hill room draws a cup, a pot, a jug and a fan, the list
// search leaves the jug out, the character asks for the cup and the pot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "datacheck_run.h"
#include "support/image_compare.h"
#include "support/test_files.h"

namespace fs = std::filesystem;

namespace thing_kinds {

using datacheck_run::PrintedLines;

using datacheck_run::Disc;

// The scenery and the pieces added to the room, green: nothing like the plum things to look at.
const char* const kAdded[] = {"deco_s01_fan",   "deco_s07_crate", "deco_s12_spoon",
                              "deco_s01_spoon", "deco_s02_spoon", "deco_s03_spoon",
                              "deco_fan",       "deco_crate"};

class ThingKinds : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"cup", "pot", "jug", "fan", "coins_1"})
            ASSERT_TRUE(vt_test::WritePng(data_ + "/rooms/hill/" + name + ".png",
                                          Disc(datacheck_run::OwnColour(name))));
        for (const char* name : kAdded)
            ASSERT_TRUE(vt_test::WritePng(data_ + "/rooms/hill/" + name + ".png", Disc(0x64AC7Au)));
    }
    // A layer of the hill room: a thing's picture is named by its name past "item_", the
    // coins' "coins_1", the others' by their whole name.
    static std::string Row(const std::string& name, int x, int y, int layer = 20) {
        const std::string image = name == "pickup_money_1"      ? "coins_1"
                                  : name.rfind("item_", 0) == 0 ? name.substr(5)
                                                                : name;
        return "   { Name = \"" + name + "\", Image = \"hill/" + image +
               ".png\", X = " + std::to_string(x) + ", Y = " + std::to_string(y) +
               ", Width = 48, Height = 48, LayerID = " + std::to_string(layer) + " },\n";
    }
    // The room: the four things and the coins apart on the floor (each where `extra` does not
    // put it), the rows of `extra`, and `rests` (a RestsOn table) when given.
    void WriteRoom(const std::vector<std::string>& extra, const std::string& rests = "") {
        std::string text =
            "Layers = {\n   { Name = \"background\", Image = \"hill/background.jpg\", "
            "X = 0, Y = 0, Width = 1024, Height = 768, LayerID = 100 },\n";
        const std::pair<const char*, int> things[] = {{"item_cup", 100},
                                                      {"item_pot", 300},
                                                      {"item_jug", 500},
                                                      {"item_fan", 700},
                                                      {"pickup_money_1", 900}};
        for (const auto& [name, x] : things) {
            bool moved = false;
            for (const std::string& r : extra)
                moved = moved || r.find(std::string("\"") + name + "\"") != std::string::npos;
            if (!moved) text += Row(name, x, 600);
        }
        for (const std::string& r : extra) text += r;
        ASSERT_TRUE(vt_test::WriteFile(data_ + "/rooms/hill/hill.lua", text + "}\n" + rests));
    }
    void WriteKinds(const std::string& rows) {
        ASSERT_TRUE(vt_test::WriteFile(data_ + "/infos/thing_kinds.lua",
                                       "ThingKinds = {\n" + rows + "}\n"));
    }
    struct Case {
        const char* what;
        std::string kinds;               // rows of ThingKinds
        std::vector<std::string> extra;  // layers added to the room
        std::string rests;               // the room's RestsOn
        std::vector<std::string> lines;
    };
    void Run(const Case& c) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(WriteKinds(c.kinds));
        ASSERT_NO_FATAL_FAILURE(WriteRoom(c.extra, c.rests));
        const auto r = datacheck_run::RunCheck({"--data", data_});
        ASSERT_TRUE(r.exited);
        EXPECT_EQ(r.code, c.lines.empty() ? 0 : 1) << r.out;
        EXPECT_EQ(PrintedLines(r.out), c.lines) << r.out;
    }
    const datacheck_run::DataCopy copy_{datacheck_run::kCleanGame, "datacheck_thing_kinds"};
    const std::string data_ = copy_.Path();
};

// The kitchen's cup and pot (the character's set), the jug of the table, the fan to wear.
const std::string kKinds =
    "   { Name = \"cup\", Sets = \"kitchen\" },\n   { Name = \"pot\", Sets = \"kitchen\" },\n"
    "   { Name = \"fan\", Sets = \"clothes\" },\n";
const std::string kRoom = "rooms/hill/hill.lua: ";

// Asked for a thing, a player clicks what he takes for it: scenery of its kind ignores his
// click, another thing he takes for it is taken in its stead (or refused). Each pair is told
// once a room, with the first level that asks.
TEST_F(ThingKinds, ADrawingAPlayerTakesForAThingAskedForIsAFinding) {
    const Case cases[] = {
        {"every kind apart", kKinds + "   { Name = \"jug\", Sets = \"table\" },\n", {}, "", {}},
        {"scenery of the fan's kind",
         kKinds + "   { Name = \"jug\", Sets = \"table\" },\n",
         {Row("deco_s01_fan", 700, 680)},
         "",
         {kRoom + "deco_s01_fan: -: its kind (fan) is that of item_fan, which Place2/0 (nh) may "
                  "ask for: it ignores clicks",
          "1 finding"}},
        {"the jug, which a player takes for a cup (the list search leaves it out)",
         kKinds + "   { Name = \"jug\", Sets = \"table\", TakenFor = \"cup\" },\n",
         {},
         "",
         {kRoom + "item_jug: -: its kind (jug) is taken for a cup like item_cup, which Place2/1 "
                  "(ho) may ask for: a click on it takes another thing than the one asked for",
          "1 finding"}},
        {"scenery a player takes for the fan",
         kKinds + "   { Name = \"jug\", Sets = \"table\" },\n"
                  "   { Name = \"crate\", Sets = \"table\", TakenFor = \"spoon fan\" },\n",
         {Row("deco_s07_crate", 700, 680)},
         "",
         {kRoom + "deco_s07_crate: -: its kind (crate) is taken for a fan like item_fan, which "
                  "Place2/0 (nh) may ask for: it ignores clicks",
          "1 finding"}},
        {"a piece of the room is of no kind",
         kKinds + "   { Name = \"jug\", Sets = \"table\" },\n",
         {Row("deco_fan", 700, 680)},
         "",
         {}},
    };
    for (const Case& c : cases) Run(c);
}

// Asked for a set (the sets all its things share: the kitchen), a player clicks every thing he
// would put in it: a thing of the room or a piece of scenery of that set outside the level's
// set is refused. A kind of several sets belongs to each.
TEST_F(ThingKinds, AThingOfTheSetAskedForOutsideTheLevelsSetIsAFinding) {
    const Case cases[] = {
        {"the jug of the table too",
         kKinds + "   { Name = \"jug\", Sets = \"table\" },\n",
         {},
         "",
         {}},
        {"the jug of the table and the kitchen",
         kKinds + "   { Name = \"jug\", Sets = \"table kitchen\" },\n",
         {},
         "",
         {kRoom + "item_jug: -: its kind (jug) belongs to kitchen, the set the character of "
                  "Place2/1 (ho) asks for, but is not in it: a player puts it in and his click is "
                  "refused",
          "1 finding"}},
        {"a spoon of the kitchen among the scenery",
         kKinds + "   { Name = \"jug\", Sets = \"table\" },\n"
                  "   { Name = \"spoon\", Sets = \"table kitchen\" },\n",
         {Row("deco_s12_spoon", 500, 680)},
         "",
         {kRoom + "deco_s12_spoon: -: its kind (spoon) belongs to kitchen, the set the character "
                  "of Place2/1 (ho) asks for, but is not in it: a player puts it in and his click "
                  "is refused",
          "1 finding"}},
        {"without the kinds' table nothing is told", "", {Row("deco_s01_fan", 700, 680)}, "", {}},
    };
    for (const Case& c : cases) Run(c);
}

// A room that tells where its things rest has every thing, piece of scenery and pile of coins
// resting there: on a board (a little above it, its front edge), at a hook, or on the floor clear
// of the fronts standing on it. The room's own pieces stand where they are drawn.
TEST_F(ThingKinds, AThingThatRestsOnNothingIsAFinding) {
    const std::string kinds = kKinds + "   { Name = \"jug\", Sets = \"table\" },\n";
    // the floor from 400 down, a board at 200 from x 100 to 300, a hook at (800, 300), and a
    // cabinet's doors from x 500 to 700 between 450 and 560
    const std::string rests =
        "RestsOn = {\n   { Floor = 400 },\n   { X0 = 100, X1 = 300, Y0 = 200, Y1 = 208 },\n"
        "   { X0 = 800, X1 = 800, Y0 = 300, Y1 = 300 },\n"
        "   { X0 = 500, X1 = 700, Y0 = 450, Y1 = 560, Front = true },\n}\n";
    const Case cases[] = {
        {"everything on the floor", kinds, {}, rests, {}},
        {"a spoon on the board, standing at its edge, and one at the hook",
         kinds,
         {Row("deco_s01_spoon", 177, 160), Row("deco_s02_spoon", 227, 165),
          Row("deco_s03_spoon", 777, 257)},
         rests,
         {}},
        {"a spoon on the wall beside the board",
         kinds,
         {Row("deco_s01_spoon", 377, 160)},
         rests,
         {kRoom + "deco_s01_spoon: -: its foot (400, 203) rests on nothing: it lies above the "
                  "floor (y 400) and on no board, ledge or hook of the room",
          "1 finding"}},
        {"a spoon on the cabinet's doors, and one before them, most of it below their foot",
         kinds,
         {Row("deco_s01_spoon", 577, 460), Row("deco_s02_spoon", 477, 545)},
         rests,
         {kRoom + "deco_s01_spoon: -: its foot (600, 503) rests on nothing: it hangs on an "
                  "upright front standing on the floor",
          "1 finding"}},
        {"the cup hung on the wall, the coins on the cabinet's doors",
         kinds,
         {Row("item_cup", 77, 250), Row("pickup_money_1", 637, 480)},
         rests,
         {kRoom + "item_cup: -: its foot (100, 293) rests on nothing: it lies above the floor "
                  "(y 400) and on no board, ledge or hook of the room",
          kRoom + "pickup_money_1: -: its foot (660, 523) rests on nothing: it hangs on an upright "
                  "front standing on the floor",
          "2 findings"}},
        {"a piece of the room on the wall", kinds, {Row("deco_crate", 377, 160)}, rests, {}},
        {"a room that tells nothing of where things rest",
         kinds,
         {Row("deco_s01_spoon", 377, 160)},
         "",
         {}},
    };
    for (const Case& c : cases) Run(c);
}

// A jar: a box 32 pixels wide and 36 high in a 48 x 48 picture, opaque, green (its foot the
// whole of its bottom row, 8 to 39 across, row 41).
vt_test::Picture Jar() {
    return datacheck_run::Draw(
        48, 48, [](float x, float y) { return x > 8 && x < 40 && y > 6 && y < 42 ? 255 : 0; },
        0x64AC7Au);
}

// A disc 28 pixels across on a stick three pixels wide reaching to row 75 of a 48 x 80 picture,
// at its middle (a pinwheel, a lantern's tassel) or at its right (a mask held on a stick): the
// disc's last row (33, 21 to 27 across) is its foot.
vt_test::Picture OnStick(bool right) {
    return datacheck_run::Draw(
        48, 80,
        [right](float x, float y) {
            const float stick = right ? 34.5f : 24.5f;
            const bool on_stick = std::fabs(x - stick) < 1.5f && y > 30 && y < 76;
            return std::hypot(x - 24.0f, y - 20.0f) < 14.0f || on_stick ? 255 : 0;
        },
        0x64AC7Au);
}

// Every way a thing rests on nothing, each named for where a player met it: over an upright
// front's side (the market's jam jar) or cut by the picture's edge, its body on a door while a
// stick reaches the floor before it (the inn's mask), level with a table and against its end
// (the inn's violin), a few pixels above a board or on a stick on it (the library's pinwheel),
// with a stick through a board, on a chest's front or at its foot with most of it over the
// front (the cove's shell and ring). What hangs at a hook hangs below it.
TEST_F(ThingKinds, EachWayAThingRestsOnNothingIsAFinding) {
    const std::string kinds = kKinds + "   { Name = \"jug\", Sets = \"table\" },\n";
    // the floor from 400 down; a board at 200 from x 100 to 300 and a hook at (800, 300) above
    // it; a cabinet's doors from x 500 to 700 between 450 and 560; a table, its top at 500 from
    // x 160 to 400 and its legs from 150 to 410 down to 620; a chest, its lid at 680 from 210 to
    // 350 and its front from 200 to 360 down to 740
    const std::string rests =
        "RestsOn = {\n   { Floor = 400 },\n   { X0 = 100, X1 = 300, Y0 = 200, Y1 = 208 },\n"
        "   { X0 = 800, X1 = 800, Y0 = 300, Y1 = 300 },\n"
        "   { X0 = 160, X1 = 400, Y0 = 500, Y1 = 508 },\n"
        "   { X0 = 210, X1 = 350, Y0 = 680, Y1 = 688 },\n"
        "   { X0 = 500, X1 = 700, Y0 = 450, Y1 = 560, Front = true },\n"
        "   { X0 = 150, X1 = 410, Y0 = 500, Y1 = 620, Front = true },\n"
        "   { X0 = 200, X1 = 360, Y0 = 680, Y1 = 740, Front = true },\n}\n";
    const std::pair<std::string, vt_test::Picture> pictures[] = {
        {"deco_s01_jar", Jar()},
        {"deco_s02_jar", Jar()},
        {"deco_s03_mask", OnStick(true)},
        {"deco_s04_pinwheel", OnStick(false)},
        {"deco_s05_lantern", OnStick(false)},
        {"deco_s06_ring", Disc(0x64AC7Au)},
        {"deco_s07_ring", Disc(0x64AC7Au)}};
    for (const auto& [name, picture] : pictures)
        ASSERT_TRUE(vt_test::WritePng(data_ + "/rooms/hill/" + name + ".png", picture));
    const Case cases[] = {
        {"a jar half over the doors' side",
         kinds,
         {Row("deco_s01_jar", 476, 460)},
         rests,
         {kRoom + "deco_s01_jar: -: its foot (499, 501) rests on nothing: it hangs on an upright "
                  "front standing on the floor",
          "1 finding"}},
        {"a jar cut by the picture's left edge",
         kinds,
         {Row("deco_s02_jar", -20, 600)},
         rests,
         {kRoom + "deco_s02_jar: -: its drawing (x -12 to 19, y 606 to 641) is cut by the "
                  "picture's edge: half a thing rests on nothing",
          "1 finding"}},
        {"a mask on the doors, its stick down to the floor before them",
         kinds,
         {Row("deco_s03_mask", 576, 487)},
         rests,
         {kRoom + "deco_s03_mask: -: its foot (603, 520) rests on nothing: it hangs on an upright "
                  "front standing on the floor",
          "1 finding"}},
        {"a mask before the doors, its body over them, its stick down to the floor",
         kinds,
         {Row("deco_s03_mask", 576, 532)},
         rests,
         {kRoom + "deco_s03_mask: -: its foot (603, 565) stands on the floor before an upright "
                  "front, but less than half of it lies below the front's foot: it seems to hang "
                  "on the front",
          "1 finding"}},
        {"a jar on the floor level with the table, against its end",
         kinds,
         {Row("deco_s01_jar", 404, 520)},
         rests,
         {kRoom + "deco_s01_jar: -: its foot (427, 561) stands on the floor level with an upright "
                  "front, against its side: it seems to hang there, sunk below the front's top",
          "1 finding"}},
        {"a ring 7 pixels above the board",
         kinds,
         {Row("deco_s06_ring", 177, 150)},
         rests,
         {kRoom + "deco_s06_ring: -: its foot (200, 193) rests on nothing: it lies above the "
                  "floor (y 400) and on no board, ledge or hook of the room",
          "1 finding"}},
        {"a pinwheel on its stick on the board",
         kinds,
         {Row("deco_s04_pinwheel", 176, 128)},
         rests,
         {kRoom + "deco_s04_pinwheel: -: its foot (199, 161) rests on nothing: it lies above the "
                  "floor (y 400) and on no board, ledge or hook of the room",
          "1 finding"}},
        {"a pinwheel on the board, its stick through it",
         kinds,
         {Row("deco_s04_pinwheel", 176, 170)},
         rests,
         {kRoom + "deco_s04_pinwheel: -: its foot (199, 203) rests on a board, but the drawing "
                  "hangs on to y 245, below its edge: it seems stuck through it",
          "1 finding"}},
        {"a lantern at the hook, its tassel below it",
         kinds,
         {Row("deco_s05_lantern", 776, 267)},
         rests,
         {}},
        {"a ring at the chest's foot, most of it over the chest, and one before it",
         kinds,
         {Row("deco_s06_ring", 257, 710), Row("deco_s07_ring", 257, 720)},
         rests,
         {kRoom + "deco_s06_ring: -: its foot (280, 753) stands on the floor before an upright "
                  "front, but less than half of it lies below the front's foot: it seems to hang "
                  "on the front",
          "1 finding"}},
        {"a ring on the chest's lid and one on its front",
         kinds,
         {Row("deco_s06_ring", 257, 640), Row("deco_s07_ring", 257, 677)},
         rests,
         {kRoom + "deco_s07_ring: -: its foot (280, 720) rests on nothing: it hangs on an upright "
                  "front standing on the floor",
          "1 finding"}},
    };
    for (const Case& c : cases) Run(c);
}

}  // namespace thing_kinds

namespace thing_kinds {

// Where a picture stands: its foot row (its lowest row of five seen pixels or more), its seen
// pixels leftmost and rightmost, those of the base it stands on (that row and the two above it),
// and where its weight bears down (the seen pixels' mean x).
struct Stand {
    int row = -1, foot0 = 1 << 20, foot1 = -1, x0 = 1 << 20, x1 = -1, weight = 0;
};
Stand StandOf(const vt_test::Picture& p) {
    Stand s;
    long sum = 0, seen = 0;
    for (int y = 0; y < p.height; ++y) {
        int n = 0;
        for (int x = 0; x < p.width; ++x)
            if ((p.At(x, y) >> 24) >= 128) ++n, sum += x;
        if (n >= 5) s.row = y;
        seen += n;
    }
    s.weight = seen ? int(sum / seen) : 0;
    for (int y = std::max(0, s.row - 2); y <= s.row; ++y)
        for (int x = 0; x < p.width; ++x) {
            if ((p.At(x, y) >> 24) < 128) continue;
            s.x0 = std::min(s.x0, x), s.x1 = std::max(s.x1, x);
            if (y == s.row) s.foot0 = std::min(s.foot0, x), s.foot1 = std::max(s.foot1, x);
        }
    return s;
}

// The cheats a player meets with the game's own pictures: the bakery's egg moved so that all it
// stands on lies past the shelf's end (its foot's middle a few pixels beside it), its coin pile
// half off the shelf's end, the clock tower's screwdriver standing on the very end of a shelf and
// leaning out over the air, the wharf's oar standing on the pier's edge before the sea with its
// weight over the water, and the egg standing in a fountain's basin where the toy duck floats. On
// the shelf's board, in place, leaning back over the board against the wall, they are no finding.
TEST_F(ThingKinds, WhatStandsPartlyPastABoardLeansOutOrStandsInWaterIsAFinding) {
    ASSERT_NO_FATAL_FAILURE(WriteKinds(kKinds + "   { Name = \"duck\", Floats = true },\n"));
    // the floor from 400 down; a board at 200 from x 100 to 300, a sill at 300 from 600 to 900,
    // the fountain's water at 450 to 500 from 600 to 900
    const std::string rests =
        "RestsOn = {\n   { Floor = 400 },\n   { X0 = 100, X1 = 300, Y0 = 200, Y1 = 208 },\n"
        "   { X0 = 600, X1 = 900, Y0 = 300, Y1 = 300, Sill = true },\n"
        "   { X0 = 600, X1 = 900, Y0 = 450, Y1 = 500, Water = true },\n}\n";
    const std::pair<const char*, const char*> pictures[] = {
        {"deco_s01_egg", "rooms/bakery/egg.png"},
        {"deco_s02_coins", "rooms/bakery/coins_1.png"},
        {"deco_s03_oar", "rooms/wharf/oar.png"},
        {"deco_s04_screwdriver", "rooms/clocktower/screwdriver.png"},
        {"deco_s05_duck", "rooms/bakery/egg.png"}};
    std::map<std::string, Stand> stands;
    for (const auto& [name, file] : pictures) {
        const vt_test::Picture p = datacheck_run::GamePicture(file);
        ASSERT_GT(p.width, 0) << file;
        stands[name] = StandOf(p);
        ASSERT_GE(stands[name].row, 0) << file;
        ASSERT_TRUE(vt_test::WritePng(data_ + "/rooms/hill/" + name + ".png", p));
    }
    // the room with one of them standing with its base from x `left` on row `y`, the others on
    // the floor; the lines the check prints
    auto check = [&](const char* name, int left, int y) {
        std::vector<std::string> rows;
        int floor_x = 150;
        for (const auto& [other, file] : pictures) {
            const Stand& s = stands[other];
            rows.push_back(other == std::string(name) ? Row(other, left - s.x0, y - s.row)
                                                      : Row(other, floor_x - s.x0, 760 - s.row));
            floor_x += 160;
        }
        WriteRoom(rows, rests);
        const auto r = datacheck_run::RunCheck({"--data", data_});
        EXPECT_TRUE(r.exited);
        return PrintedLines(r.out);
    };
    const Stand& egg = stands["deco_s01_egg"];
    const Stand& coins = stands["deco_s02_coins"];
    // on the board they rest
    EXPECT_EQ(check("deco_s01_egg", 200, 200), std::vector<std::string>{});
    EXPECT_EQ(check("deco_s02_coins", 120, 200), std::vector<std::string>{});
    // the egg's foot is narrow: its middle lies within 8 pixels of the board's end while all it
    // stands on lies past it
    const int past = 303 + egg.x0 - egg.foot0;  // the base's left for its foot row from 303
    ASSERT_LE(303 + (egg.foot1 - egg.foot0) / 2, 308);
    std::vector<std::string> lines = check("deco_s01_egg", past, 200);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind(kRoom + "deco_s01_egg: -: its foot (", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("rests on nothing"), std::string::npos) << lines[0];
    // half the coin pile past the board's end
    const int left = 300 - (coins.x1 - coins.x0) / 2;
    EXPECT_EQ(check("deco_s02_coins", left, 200),
              (std::vector<std::string>{
                  kRoom + "deco_s02_coins: -: its base (x " + std::to_string(left) + " to " +
                      std::to_string(left + coins.x1 - coins.x0) +
                      ", y 200) lies partly past a board's end: what a thing stands on rests "
                      "wholly on the board, or it falls",
                  "1 finding"}));
    // the screwdriver leans: its base on the board's very end with its weight out past it, or on
    // the board's other end with its weight over the board, leaning back on the wall
    const Stand& driver = stands["deco_s04_screwdriver"];
    const bool leans_right = driver.weight > driver.x1;
    ASSERT_TRUE(leans_right || driver.weight < driver.x0) << "the screwdriver stands upright";
    const int end_left = leans_right ? 300 - (driver.x1 - driver.x0) : 100;
    const int other_left = leans_right ? 100 : 300 - (driver.x1 - driver.x0);
    lines = check("deco_s04_screwdriver", end_left, 200);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind(kRoom + "deco_s04_screwdriver: -: its foot (", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("stands on a board, but its weight bears down at x"), std::string::npos)
        << lines[0];
    EXPECT_EQ(check("deco_s04_screwdriver", other_left, 200), std::vector<std::string>{});
    // the oar on the sill leans over the water
    lines = check("deco_s03_oar", 700, 300);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind(kRoom + "deco_s03_oar: -: its foot (", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("stands on a board, but its weight bears down at x"), std::string::npos)
        << lines[0];
    // in the fountain's water the egg stands, the duck floats
    lines = check("deco_s01_egg", 700, 480);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], kRoom + "deco_s01_egg: -: its base (x 700 to " +
                            std::to_string(700 + egg.x1 - egg.x0) +
                            ", y 480) lies in open water, and it does not float: it stands in "
                            "the water")
        << lines[0];
    EXPECT_EQ(check("deco_s05_duck", 700, 480), std::vector<std::string>{});
}

}  // namespace thing_kinds
