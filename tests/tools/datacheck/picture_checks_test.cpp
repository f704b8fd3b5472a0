// The data check's looks at the pictures: a room's thing too thin to click is a warning, and a
// piece of the shop's furniture hidden under the shop's card or another piece in front is a
// finding. Each on the small clean campaign with pictures drawn here.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "datacheck_run.h"
#include "support/image_compare.h"
#include "support/test_files.h"

namespace fs = std::filesystem;

namespace picture_checks {

using datacheck_run::Draw;
using datacheck_run::PrintedLines;

class PictureChecks : public ::testing::Test {
protected:
    harness::ChildResult Check() { return datacheck_run::RunCheck({"--data", data_}); }
    const datacheck_run::DataCopy copy_{datacheck_run::kCleanGame, "datacheck_pictures"};
    const std::string data_ = copy_.Path();
};

// A ring 40 pixels across drawn with a stroke `width` wide; its hole has alpha `hole`.
vt_test::Picture Ring(float width, int hole) {
    return Draw(40, 40, [=](float x, float y) {
        const float d = std::hypot(x - 20.0f, y - 20.0f);
        if (d > 19.0f) return 0;
        return d >= 19.0f - width ? 255 : hole;
    });
}

TEST_F(PictureChecks, AThingTooThinToClickIsAWarning) {
    const std::string cup = data_ + "/rooms/hill/cup.png";
    const std::string warning =
        "warning: rooms/hill/hill.lua: item_cup: Image: clickable area at most 4 pixels across: "
        "too thin to hit (give the picture a margin)";
    struct Case {
        const char* what;
        vt_test::Picture picture;
        bool warned;
    };
    const Case cases[] = {
        {"a thin ring with an empty hole", Ring(4.0f, 0), true},
        // the hole at alpha 10 is still no hit in the game
        {"a hole just under the click's alpha", Ring(4.0f, 10), true},
        // a hole filled faintly (the hit area of a ring) makes it fair
        {"the hole filled for clicks", Ring(4.0f, 12), false},
        {"a thick ring", Ring(12.0f, 0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(vt_test::WritePng(cup, c.picture));
        const auto r = Check();
        ASSERT_TRUE(r.exited);
        EXPECT_EQ(r.code, 0) << r.out;  // a warning: the level still plays
        EXPECT_EQ(PrintedLines(r.out),
                  c.warned ? std::vector<std::string>{warning} : std::vector<std::string>{})
            << r.out;
    }
}

// A shop of three categories: a card over the bottom right; the rug under the rest.
class ShopView : public PictureChecks {
protected:
    void Write(const std::string& plant_xy) {
        const std::string shop =
            "Layers = {\n"
            "   { Name = \"rm000_rug_001\", Image = \"rug.png\", X = 100, Y = 500, Width = 200, "
            "Height = 100, LayerID = 80 },\n"
            "   { Name = \"rm000_cabinet_001\", Image = \"box.png\", X = 120, Y = 420, Width = "
            "100, Height = 100, LayerID = 60 },\n"
            "   { Name = \"rm000_plant_001\", Image = \"box.png\", " +
            plant_xy +
            ", Width = 100, Height = 100, LayerID = 52 },\n"
            "   { Name = \"rm000_plant_002\", Image = \"box.png\", X = 20, Y = 20, Width = 100, "
            "Height = 100, LayerID = 52 },\n"
            "   { Name = \"rm000_clock_fx_001\", Image = \"box.png\", X = 20, Y = 20, Width = 100, "
            "Height = 100, LayerID = 52 },\n"
            "}\n";
        ASSERT_TRUE(vt_test::WriteFile(data_ + "/rooms/shop.lua", shop));
        fs::create_directories(data_ + "/ui");
        ASSERT_TRUE(vt_test::WriteFile(
            data_ + "/ui/oxr_shop.ui",
            "Panel = { Name = \"OXR_Shop\", Pos = { 0, 0 }, Size = { 1, 1 }, Children = {\n"
            "   { Name = \"ShopCard\", Pos = { 720 / 1024, 424 / 768 }, Size = { 296 / 1024, "
            "336 / 768 } },\n"
            "} }\n"));
        // a disc 80 pixels across in a 100 x 100 picture; the rug is whole
        ASSERT_TRUE(
            vt_test::WritePng(data_ + "/rooms/box.png", Draw(100, 100, [](float x, float y) {
                                  return std::hypot(x - 50.0f, y - 50.0f) < 40.0f ? 255 : 0;
                              })));
        ASSERT_TRUE(vt_test::WritePng(data_ + "/rooms/rug.png",
                                      Draw(200, 100, [](float, float) { return 255; })));
    }
};

TEST_F(ShopView, FurnitureUnderTheCardOrAnotherPieceIsAFinding) {
    struct Case {
        const char* what;
        const char* plant;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"every piece in view (the rug lies under the cabinet)", "X = 400, Y = 100", {}},
        {"the plant under the card",
         "X = 800, Y = 500",
         {"rooms/shop.lua: rm000_plant_001: -: 100% of its picture is covered (most by ShopCard)",
          "1 finding"}},
        {"the plant by the card's left edge", "X = 650, Y = 500", {}},
        {"the plant in front of the cabinet",
         "X = 140, Y = 430",
         {"rooms/shop.lua: rm000_cabinet_001: -: 65% of its picture is covered (most by plant)",
          "1 finding"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(Write(c.plant));
        const auto r = Check();
        ASSERT_TRUE(r.exited);
        EXPECT_EQ(r.code, c.lines.empty() ? 0 : 1) << r.out;
        EXPECT_EQ(PrintedLines(r.out), c.lines) << r.out;
    }
}

}  // namespace picture_checks
