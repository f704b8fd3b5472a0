// The data check's look at what a room level shows: a thing the level may ask for that lies
// under a layer drawn in front of it (a lower LayerID, or the same one later in the file) or
// under a widget of the mode's screen is a finding naming the level; --rooms tells how many
// things each room level shows. On the small clean campaign, with pictures drawn here.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

#include "datacheck_run.h"
#include "support/image_compare.h"
#include "support/test_files.h"

namespace fs = std::filesystem;

namespace room_view {

using datacheck_run::PrintedLines;

using datacheck_run::Disc;

constexpr uint32_t kGreen = 0x64AC7Au;

// The hill's room: the four things and the coins apart in a row (the jug is left out by the
// list search's black list, the character asks for the cup and the pot, the cup has clues, the
// customers ask for any of the four), each case changing or adding rows.
class RoomView : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(data_ + "/ui");
        for (const char* name : {"cup", "pot", "jug", "fan", "coins_1"})
            ASSERT_TRUE(vt_test::WritePng(data_ + "/rooms/hill/" + name + ".png",
                                          Disc(datacheck_run::OwnColour(name))));
        // the bush is green: no look-alike of the plum things
        ASSERT_TRUE(vt_test::WritePng(data_ + "/rooms/hill/bush.png", Disc(kGreen)));
    }
    static std::string Row(const std::string& name, int x, int y, int layer) {
        const std::string image = name.substr(name.find('_') + 1);
        return "   { Name = \"" + name + "\", Image = \"hill/" +
               (name == "pickup_money_1" ? "coins_1" : image) + ".png\", X = " + std::to_string(x) +
               ", Y = " + std::to_string(y) +
               ", Width = 48, Height = 48, LayerID = " + std::to_string(layer) + " },\n";
    }
    void WriteRoom(const std::vector<std::string>& rows) {
        std::string text =
            "Layers = {\n   { Name = \"background\", Image = \"hill/background.jpg\", "
            "X = 0, Y = 0, Width = 1024, Height = 768, LayerID = 100 },\n";
        for (const std::string& r : rows) text += r;
        ASSERT_TRUE(vt_test::WriteFile(data_ + "/rooms/hill/hill.lua", text + "}\n"));
    }
    std::vector<std::string> Apart() {
        return {Row("item_cup", 100, 300, 20), Row("item_pot", 300, 300, 20),
                Row("item_jug", 500, 300, 20), Row("item_fan", 700, 300, 20),
                Row("pickup_money_1", 900, 300, 20)};
    }
    harness::ChildResult Check(bool rooms = false) {
        std::vector<std::string> args = {"--data", data_};
        if (rooms) args.push_back("--rooms");
        return datacheck_run::RunCheck(args);
    }
    const datacheck_run::DataCopy copy_{datacheck_run::kCleanGame, "datacheck_room_view"};
    const std::string data_ = copy_.Path();
};

TEST_F(RoomView, AThingALevelAsksForUnderAnotherLayerOrTheScreenIsAFinding) {
    const std::string card =
        "Panel = { Name = \"minigame_rm\", Pos = { 0, 0 }, Size = { 1, 1 }, Children = {\n"
        "   { Name = \"minigame_customer_0\", Pos = { 0, 92 / 768 }, Size = { 288 / 1024, 72 / "
        "768 } },\n} }\n";
    // the portrait is 10 pixels square in the file and takes the size of its picture: 120
    // less a clip of 20
    const std::string portrait =
        "Panel = { Name = \"minigame_ho\", Pos = { 0, 0 }, Size = { 1, 1 }, Children = {\n"
        "   { Name = \"minigame_char\", Pos = { 8 / 1024, 80 / 768 }, Size = { 10 / 1024, 10 / "
        "768 } },\n} }\n";
    struct Case {
        const char* what;
        std::vector<std::string> rows;  // in the file's order
        std::string ui_file, ui;        // a mode's screen, when given
        const char* line;               // the finding (a pattern), or null for none
    };
    const Case cases[] = {
        {"every thing apart", Apart(), "", "", nullptr},
        // the list search leaves the jug out: the character's search, which has it, is named
        {"the jug later in the file at the cup's LayerID, over half of it",
         {Row("item_cup", 100, 300, 20), Row("item_jug", 120, 300, 20),
          Row("item_pot", 300, 300, 20), Row("item_fan", 700, 300, 20),
          Row("pickup_money_1", 900, 300, 20)},
         "",
         "",
         "rooms/hill/hill.lua: item_cup: -: [4-6][0-9]% of it lies under item_jug, drawn in "
         "front: a click there takes item_jug \\(Place2/1 \\(ho\\), which may ask for it\\)"},
        {"scenery behind the pot (a higher LayerID)",
         {Row("item_cup", 100, 300, 20), Row("item_pot", 300, 300, 20),
          Row("deco_bush", 300, 310, 30), Row("item_fan", 700, 300, 20),
          Row("item_jug", 500, 300, 20), Row("pickup_money_1", 900, 300, 20)},
         "",
         "",
         nullptr},
        {"the jug earlier in the file: the cup is drawn over it",
         {Row("item_jug", 120, 300, 20), Row("item_cup", 100, 300, 20),
          Row("item_pot", 300, 300, 20), Row("item_fan", 700, 300, 20),
          Row("pickup_money_1", 900, 300, 20)},
         "",
         "",
         "rooms/hill/hill.lua: item_jug: -: [0-9]+% of it lies under item_cup, drawn in front: "
         "a click there takes item_cup \\(Place4/0 \\(rm\\), which may ask for it\\)"},
        {"scenery in front of the pot",
         {Row("item_cup", 100, 300, 20), Row("item_pot", 300, 300, 20),
          Row("deco_bush", 300, 310, 10), Row("item_fan", 700, 300, 20),
          Row("item_jug", 500, 300, 20), Row("pickup_money_1", 900, 300, 20)},
         "",
         "",
         "rooms/hill/hill.lua: item_pot: -: [0-9]+% of it lies under deco_bush, drawn in front "
         "\\(Place2/0 \\(nh\\), which may ask for it\\)"},
        {"the pot's edge under scenery",
         {Row("item_cup", 100, 300, 20), Row("item_pot", 300, 300, 20),
          Row("deco_bush", 334, 300, 10), Row("item_fan", 700, 300, 20),
          Row("item_jug", 500, 300, 20), Row("pickup_money_1", 900, 300, 20)},
         "",
         "",
         nullptr},
        {"the customers' card over the fan",
         {Row("item_cup", 100, 300, 20), Row("item_pot", 300, 300, 20),
          Row("item_fan", 100, 100, 20), Row("item_jug", 500, 300, 20),
          Row("pickup_money_1", 900, 300, 20)},
         "minigame_rm.ui",
         card,
         "rooms/hill/hill.lua: item_fan: -: 100% of it lies under minigame_customer_0 of the "
         "mode's screen \\(Place4/0 \\(rm\\), which may ask for it\\)"},
        {"the character's portrait over the cup, at its picture's size",
         {Row("item_cup", 60, 120, 20), Row("item_pot", 300, 300, 20),
          Row("item_fan", 700, 300, 20), Row("item_jug", 500, 300, 20),
          Row("pickup_money_1", 900, 300, 20)},
         "minigame_ho.ui",
         portrait,
         "rooms/hill/hill.lua: item_cup: -: 100% of it lies under minigame_char of the mode's "
         "screen \\(Place2/1 \\(ho\\), which may ask for it\\)"},
    };
    // the portrait's picture: 120 x 120 with a clip of 20 each way
    vt_test::Picture frame;
    frame.width = frame.height = 120;
    frame.argb.assign(120 * 120, 0xFF5E2750u);
    ASSERT_TRUE(vt_test::WritePng(data_ + "/ui_img/frame.png", frame));
    ASSERT_TRUE(vt_test::WriteFile(
        data_ + "/ui_img/portraits_sprites.lua",
        "Sprites = { { Name = \"ui_findxport_002\", ImageFile = \"ui_img/frame.png\", SpriteC = "
        "1, ClipX = 20, ClipY = 20 } }\n"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(WriteRoom(c.rows));
        fs::remove_all(data_ + "/ui");
        fs::create_directories(data_ + "/ui");
        if (!c.ui.empty()) {
            ASSERT_TRUE(vt_test::WriteFile(data_ + "/ui/" + c.ui_file, c.ui));
        }
        const auto r = Check();
        ASSERT_TRUE(r.exited);
        const std::vector<std::string> lines = PrintedLines(r.out);
        if (!c.line) {
            EXPECT_EQ(r.code, 0) << r.out;
            EXPECT_TRUE(lines.empty()) << r.out;
            continue;
        }
        EXPECT_EQ(r.code, 1) << r.out;
        ASSERT_EQ(lines.size(), 2u) << r.out;
        EXPECT_TRUE(std::regex_match(lines[0], std::regex(c.line))) << lines[0];
        EXPECT_EQ(lines[1], "1 finding");
    }
}

// An ellipse of `rx` x `ry` in a 48 x 48 picture, opaque, with a faint margin.
vt_test::Picture Ellipse(float rx, float ry, uint32_t rgb) {
    return datacheck_run::Draw(
        48, 48,
        [rx, ry](float x, float y) {
            const float d = std::hypot((x - 24.0f) / rx, (y - 24.0f) / ry);
            return d < 1.0f ? 255 : d < 1.12f ? 12 : 0;
        },
        rgb);
}

// A pear in the cup's plum, its body low and its top to the right (or left, mirrored), at
// `scale` of a 48 x 48 picture, opaque, with a faint margin.
vt_test::Picture Pear(bool mirror, float scale) {
    return datacheck_run::Draw(
        48, 48,
        [mirror, scale](float x, float y) {
            const float u = (mirror ? 48.0f - x : x) - 24.0f, v = y - 44.0f;
            const float body = std::hypot(u + 2.0f * scale, v + 14.0f * scale) - 14.0f * scale;
            const float top = std::hypot(u - 8.0f * scale, v + 32.0f * scale) - 8.0f * scale;
            const float d = std::min(body, top);
            return d < 0.0f ? 255 : d < 3.0f ? 12 : 0;
        },
        datacheck_run::OwnColour("cup"));
}

// What a player cannot find: a thing in the colour of what lies round it (the garden's green
// leaf on the grass), scenery that ignores clicks and looks like a thing a level asks for (the
// teal feathers beside the leaf), a thing of another kind drawn like one (the cheese drawn with
// the lemon's picture: a click meant for one takes the other), and anything of the room under a
// mode's panel (the cards over the greenhouse shelf). Each is one line a level.
TEST_F(RoomView, ThingsLikeTheirGroundSceneryLikeAThingAndWhatAPanelCoversAreFindings) {
    const std::string card =
        "Panel = { Name = \"minigame_rm\", Pos = { 0, 0 }, Size = { 1, 1 }, Children = {\n"
        "   { Name = \"hud_bar\", Pos = { 0, 0 }, Size = { 1, 72 / 768 } },\n"
        "   { Name = \"minigame_customer_0\", Pos = { 0, 92 / 768 }, Size = { 288 / 1024, 72 / "
        "768 } },\n} }\n";
    const uint32_t kGround = 0xECE2C8u;  // the hill's background
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, vt_test::Picture>> pictures;  // over the discs
        std::vector<std::string> extra;                                  // rows added
        std::string ui;                                                  // minigame_rm.ui
        std::vector<std::string> lines;
    };
    // the cup and the fan drawn alike: each told in every level that may ask for the other
    std::vector<std::string> drawn_alike;
    for (const auto& [one, other, levels] :
         {std::tuple<std::string, std::string, std::vector<std::string>>{
              "cup", "fan", {"Place2/0 (nh)", "Place4/0 (rm)"}},
          {"fan", "cup", {"Place2/0 (nh)", "Place2/1 (ho)", "Place2/2 (pc)", "Place4/0 (rm)"}}})
        for (const std::string& level : levels)
            drawn_alike.push_back("rooms/hill/hill.lua: item_" + one + ": -: is drawn like item_" +
                                  other +
                                  " (colours Delta E 0): a click on it takes it, not item_" +
                                  other + " (" + level + ", which may ask for item_" + other + ")");
    drawn_alike.push_back("6 findings");
    const Case cases[] = {
        {"the cup in the colour of the ground",
         {{"cup", Disc(kGround)}},
         {},
         "",
         {"rooms/hill/hill.lua: item_cup: -: only 0% of it stands out from what is drawn under "
          "and around it (Place2/0 (nh), which may ask for it)",
          "rooms/hill/hill.lua: item_cup: -: only 0% of it stands out from what is drawn under "
          "and around it (Place2/1 (ho), which may ask for it)",
          "rooms/hill/hill.lua: item_cup: -: only 0% of it stands out from what is drawn under "
          "and around it (Place2/2 (pc), which may ask for it)",
          "rooms/hill/hill.lua: item_cup: -: only 0% of it stands out from what is drawn under "
          "and around it (Place4/0 (rm), which may ask for it)",
          "4 findings"}},
        {"a green leaf to find and a teal feather of the scenery",
         {{"fan", Ellipse(20, 12, kGreen)}, {"bush", Ellipse(22, 6, 0x4E9E8Au)}},
         {Row("deco_bush", 600, 500, 30)},
         "",
         {"rooms/hill/hill.lua: deco_bush: -: looks like item_fan (shape alike, colours Delta E "
          "17) and ignores clicks (Place2/0 (nh), which may ask for item_fan)",
          "rooms/hill/hill.lua: deco_bush: -: looks like item_fan (shape alike, colours Delta E "
          "17) and ignores clicks (Place4/0 (rm), which may ask for item_fan)",
          "2 findings"}},
        {"the feather in coral: nothing like the leaf",
         {{"fan", Ellipse(20, 12, kGreen)}, {"bush", Ellipse(22, 6, 0xEE6C4Du)}},
         {Row("deco_bush", 600, 500, 30)},
         "",
         {}},
        {"a teal ring of the scenery: nothing like the leaf",
         {{"fan", Ellipse(20, 12, kGreen)},
          {"bush", datacheck_run::Draw(
                       48, 48,
                       [](float x, float y) {
                           const float d = std::hypot(x - 24.0f, y - 24.0f);
                           return d < 20.0f && d > 13.0f ? 255 : 0;
                       },
                       0x4E9E8Au)}},
         {Row("deco_bush", 600, 500, 30)},
         "",
         {}},
        {"the fan drawn with the cup's picture",
         {{"fan", Disc(datacheck_run::OwnColour("cup"))}},
         {},
         "",
         drawn_alike},
        {"the fan drawn as the cup's pear, mirrored and smaller",
         {{"cup", Pear(false, 1.0f)}, {"fan", Pear(true, 0.7f)}},
         {},
         "",
         drawn_alike},
        {"the fan drawn as the cup's disc in its own colour", {}, {}, "", {}},
        {"scenery under the customers' card",
         {},
         {Row("deco_bush", 100, 100, 30)},
         card,
         {"rooms/hill/hill.lua: deco_bush: -: 100% of it lies under minigame_customer_0 of the "
          "mode's screen (Place4/0 (rm)): the panel covers the room's things",
          "1 finding"}},
        {"scenery under the bar at the top: it frames the room",
         {},
         {Row("deco_bush", 100, 10, 30)},
         card,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* name : {"cup", "pot", "jug", "fan", "coins_1"})
            ASSERT_TRUE(vt_test::WritePng(data_ + "/rooms/hill/" + name + ".png",
                                          Disc(datacheck_run::OwnColour(name))));
        ASSERT_TRUE(vt_test::WritePng(data_ + "/rooms/hill/bush.png", Disc(kGreen)));
        for (const auto& [name, picture] : c.pictures)
            ASSERT_TRUE(vt_test::WritePng(data_ + "/rooms/hill/" + name + ".png", picture));
        std::vector<std::string> rows = Apart();
        rows.insert(rows.end(), c.extra.begin(), c.extra.end());
        ASSERT_NO_FATAL_FAILURE(WriteRoom(rows));
        fs::remove_all(data_ + "/ui");
        fs::create_directories(data_ + "/ui");
        if (!c.ui.empty()) {
            ASSERT_TRUE(vt_test::WriteFile(data_ + "/ui/minigame_rm.ui", c.ui));
        }
        const auto r = Check();
        ASSERT_TRUE(r.exited);
        EXPECT_EQ(r.code, c.lines.empty() ? 0 : 1) << r.out;
        EXPECT_EQ(PrintedLines(r.out), c.lines) << r.out;
    }
}

// A thing known by the hollows of its outline (the fan drawn as a plum crescent, a banana) laid
// on a drawing that fills them (a green letter behind it) reads as part of that drawing: told in
// every level that may ask for it. Beside the letter, or with the letter in front of only its
// edge, it is no finding.
TEST_F(RoomView, ACrescentOnALetterThatFillsItsHollowsReadsAsPartOfIt) {
    ASSERT_TRUE(vt_test::WritePng(data_ + "/rooms/hill/fan.png",
                                  datacheck_run::Draw(48, 48, [](float x, float y) {
                                      return std::hypot(x - 24.0f, y - 24.0f) < 20.0f &&
                                                     std::hypot(x - 24.0f, y - 12.0f) > 17.0f
                                                 ? 255
                                                 : 0;
                                  })));
    ASSERT_TRUE(vt_test::WritePng(
        data_ + "/rooms/hill/bush.png",
        datacheck_run::Draw(
            48, 48, [](float x, float y) { return x > 6 && x < 42 && y > 10 && y < 40 ? 255 : 0; },
            kGreen)));
    std::vector<std::string> told;
    for (const char* level : {"Place2/0 (nh)", "Place4/0 (rm)"})
        told.push_back(
            "rooms/hill/hill.lua: item_fan: -: 100% of the hollows of its outline show "
            "deco_bush behind it: it reads as part of that (" +
            std::string(level) + ", which may ask for it)");
    told.push_back("2 findings");
    for (const int away : {0, 120}) {
        SCOPED_TRACE(away ? "beside the letter" : "on the letter");
        std::vector<std::string> rows = Apart();
        rows.push_back(Row("deco_bush", 700 + away, 300, 30));
        ASSERT_NO_FATAL_FAILURE(WriteRoom(rows));
        const auto r = Check();
        ASSERT_TRUE(r.exited);
        EXPECT_EQ(PrintedLines(r.out), away ? std::vector<std::string>() : told) << r.out;
    }
}

// The cheat a player meets with the game's own pictures: the bakery's cheese drawn as its lemon
// turned by 35 degrees (here the fan drawn as the cup's lemon so turned) is drawn like it, each
// way, in every level that may ask for either; the fan drawn as the cheese is not.
TEST_F(RoomView, AThingDrawnAsAnotherTurnedIsDrawnLikeIt) {
    const vt_test::Picture lemon = datacheck_run::GamePicture("rooms/bakery/lemon.png");
    const vt_test::Picture cheese = datacheck_run::GamePicture("rooms/bakery/cheese.png");
    ASSERT_GT(lemon.width, 0);
    ASSERT_GT(cheese.width, 0);
    for (const bool turned : {true, false}) {
        SCOPED_TRACE(turned ? "the lemon turned" : "the cheese");
        ASSERT_TRUE(vt_test::WritePng(data_ + "/rooms/hill/cup.png", lemon));
        ASSERT_TRUE(vt_test::WritePng(data_ + "/rooms/hill/fan.png",
                                      turned ? datacheck_run::Turned(lemon, 35.0f) : cheese));
        ASSERT_NO_FATAL_FAILURE(WriteRoom(Apart()));
        const auto r = Check();
        ASSERT_TRUE(r.exited);
        int fan_like_cup = 0, cup_like_fan = 0;
        for (const std::string& line : PrintedLines(r.out)) {
            fan_like_cup += line.find("item_fan: -: is drawn like item_cup") != std::string::npos;
            cup_like_fan += line.find("item_cup: -: is drawn like item_fan") != std::string::npos;
        }
        if (!turned) {
            EXPECT_EQ(fan_like_cup + cup_like_fan, 0) << r.out;
            continue;
        }
        EXPECT_EQ(r.code, 1) << r.out;
        // told in each level that may ask for the one it is drawn like: the cup in all four,
        // the fan in two
        EXPECT_EQ(fan_like_cup, 4) << r.out;
        EXPECT_EQ(cup_like_fan, 2) << r.out;
    }
}

TEST_F(RoomView, EachRoomLevelsCountOfThingsIsReportedFirst) {
    ASSERT_NO_FATAL_FAILURE(WriteRoom(Apart()));
    const auto r = Check(true);
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.code, 0) << r.out;
    // the list search leaves the jug out; the coins are no thing
    EXPECT_EQ(PrintedLines(r.out),
              (std::vector<std::string>{
                  "rooms/hill/hill.lua: Place2/0 (nh): 3 things shown, 3 of them to ask for",
                  "rooms/hill/hill.lua: Place2/1 (ho): 4 things shown, 2 of them to ask for",
                  "rooms/hill/hill.lua: Place2/2 (pc): 4 things shown, 1 of them to ask for",
                  "rooms/hill/hill.lua: Place4/0 (rm): 4 things shown, 4 of them to ask for"}))
        << r.out;
    // without the option nothing is printed
    EXPECT_TRUE(PrintedLines(Check().out).empty());
}

}  // namespace room_view
