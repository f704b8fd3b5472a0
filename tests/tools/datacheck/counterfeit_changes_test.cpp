// The data check's look at a counterfeit as a player meets it on the board: shown at its own
// size, beside copies turned each by its point's angle, it must differ by a change seen at a
// glance (a colour, a part added or removed, a shape). A part moved or resized by a few pixels,
// a thin line moved, a small part gone among its like, a shade a little off, or a counterfeit
// that looks like the genuine thing turned is no change. On the small clean campaign, whose
// pairs round cf_quay_1 shows a.png and b.png and whose odd one's round cf001_1 shows b.png as
// the counterfeit of a.png, on a plain velvet board (counterfeit/board.png).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "datacheck_run.h"
#include "support/image_compare.h"
#include "support/test_files.h"

namespace counterfeit_changes {

using datacheck_run::PrintedLines;

constexpr uint32_t kCream = 0xFFF3DCu, kTeal = 0x2EA59Au, kRose = 0xD94F70u, kHoney = 0xF5A623u,
                   kCoral = 0xEE6C4Du, kWood = 0x965834u, kApricot = 0xF28C3Cu, kGlass = 0xAAD6CDu;
// the staves' lines, plum thinned on the paper
constexpr uint32_t kLines = 0x9E7988u;
// a shade of cream a player takes for cream (Delta E 25)
constexpr uint32_t kDimCream = 0xDCC08Cu;

// A part of a drawing: its signed distance (negative inside), its colour, and whether it has a
// plum rim a pixel and a half wide, as the game's things are drawn (a thin line has none).
struct Part {
    std::function<float(float, float)> sdf;
    uint32_t rgb;
    bool rim = true;
};

// A 112 x 112 picture of parts drawn in order.
vt_test::Picture Thing(const std::vector<Part>& parts) {
    return datacheck_run::Paint(112, 112, [&](float x, float y) -> uint32_t {
        uint32_t out = 0;
        for (const Part& p : parts) {
            const float d = p.sdf(x, y);
            if (d < (p.rim ? -1.5f : 0.0f))
                out = 0xFF000000u | p.rgb;
            else if (d < 0.0f)
                out = 0xFF000000u | datacheck_run::kPlum;
        }
        return out;
    });
}

float Circle(float x, float y, float cx, float cy, float r) {
    return std::hypot(x - cx, y - cy) - r;
}
float Ellipse(float x, float y, float cx, float cy, float rx, float ry) {
    const float k = std::hypot((x - cx) / rx, (y - cy) / ry);
    return (k - 1.0f) * std::min(rx, ry);
}
float Box(float x, float y, float x0, float y0, float x1, float y1) {
    return std::max(std::max(x0 - x, x - x1), std::max(y0 - y, y - y1));
}
float Segment(float x, float y, float ax, float ay, float bx, float by, float r) {
    const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    const float t = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(px - dx * t, py - dy * t) - r;
}
// A convex quadrilateral, clockwise on the screen.
float Quad(float x, float y, const float (&p)[8]) {
    float d = -1e9f;
    for (int i = 0; i < 4; ++i) {
        const float ax = p[2 * i], ay = p[2 * i + 1], bx = p[(2 * i + 2) % 8],
                    by = p[(2 * i + 3) % 8];
        const float ex = bx - ax, ey = by - ay;
        d = std::max(d, ((x - ax) * ey - (y - ay) * ex) / std::hypot(ex, ey));
    }
    return d;
}

// A teapot's body with a band across it, `lower` pixels below its middle.
vt_test::Picture Teapot(float lower, uint32_t band = kCream) {
    auto body = [](float x, float y) { return Ellipse(x, y, 56, 58, 44, 34); };
    return Thing({{body, kTeal},
                  {[=](float x, float y) {
                       return std::max(body(x, y) + 1.5f, std::fabs(y - 58 - lower) - 7);
                   },
                   band},
                  {[](float x, float y) { return Box(x, y, 38, 16, 74, 26); }, kTeal},
                  {[](float x, float y) { return Circle(x, y, 56, 11, 5); }, kHoney}});
}

// A cupcake: a cherry on its cream top, in a paper cup `narrower` pixels narrower each side.
vt_test::Picture Cupcake(float narrower, bool cherry = true) {
    const float n = narrower;
    std::vector<Part> parts = {
        {[n](float x, float y) {
             const float cup[8] = {14 + n, 52, 98 - n, 52, 86 - n, 104, 26 + n, 104};
             return Quad(x, y, cup);
         },
         kRose},
        {[](float x, float y) { return Ellipse(x, y, 56, 44, 46, 20); }, kCream}};
    if (cherry)
        parts.push_back({[](float x, float y) { return Circle(x, y, 56, 16, 12); }, kCoral});
    return Thing(parts);
}

// A cogwheel of eight teeth round a hole; `stub`: its lowest tooth worn to the rim, `hub`: the
// hole filled with a teal hub.
vt_test::Picture Gear(bool stub, bool hub = false) {
    auto wheel = [stub](float x, float y) {
        float d = Circle(x, y, 56, 56, 36);
        for (int i = 0; i < 8; ++i) {
            if (stub && i == 2) continue;
            const float a = float(i) * 0.7854f, c = std::cos(a), s = std::sin(a);
            d = std::min(d, Segment(x, y, 56 + 30 * c, 56 + 30 * s, 56 + 46 * c, 56 + 46 * s, 7));
        }
        return std::max(d, -Circle(x, y, 56, 56, 12));
    };
    std::vector<Part> parts = {{wheel, kHoney}};
    if (hub) parts.push_back({[](float x, float y) { return Circle(x, y, 56, 56, 13); }, kTeal});
    return Thing(parts);
}

// A ship's wheel: eight spokes through a rim, each ending in a handle; `missing` of them gone.
vt_test::Picture Wheel(int missing) {
    return Thing(
        {{[missing](float x, float y) {
              float d = 1e9f;
              for (int i = 0; i < 8; ++i) {
                  if (i == 5 && missing > 0) continue;
                  const float a = float(i) * 0.7854f, c = std::cos(a), s = std::sin(a);
                  d = std::min(
                      d, Segment(x, y, 56 + 8 * c, 56 + 8 * s, 56 + 48 * c, 56 + 48 * s, 3.5f));
              }
              return d;
          },
          kWood},
         {[](float x, float y) { return std::fabs(Circle(x, y, 56, 56, 33)) - 4.5f; }, kWood},
         {[](float x, float y) { return Circle(x, y, 56, 56, 9); }, kHoney}});
}

// A metronome whose thin pendulum leans to the right, or to the left.
vt_test::Picture Metronome(bool left) {
    const float tx = left ? 38.0f : 74.0f;
    return Thing({{[](float x, float y) {
                       const float body[8] = {44, 8, 68, 8, 92, 100, 20, 100};
                       return Quad(x, y, body);
                   },
                   kWood},
                  {[](float x, float y) {
                       const float face[8] = {49, 20, 63, 20, 78, 88, 34, 88};
                       return Quad(x, y, face);
                   },
                   kCream},
                  {[tx](float x, float y) {
                       const float mx = (56 + tx) / 2;
                       return std::min(Segment(x, y, 56, 94, tx, 18, 1.5f),
                                       Box(x, y, mx - 5, 50, mx + 5, 58));
                   },
                   datacheck_run::kPlum}});
}

// Sheet music: two staves of five lines and three notes, the last two `higher` pixels up.
vt_test::Picture Sheet(float higher) {
    return Thing({{[](float x, float y) { return Box(x, y, 10, 4, 102, 108); }, kCream},
                  {[](float x, float y) {
                       float d = 1e9f;
                       for (int i = 0; i < 5; ++i)
                           d = std::min({d, std::fabs(y - 20 - 8.0f * float(i)) - 0.8f,
                                         std::fabs(y - 68 - 8.0f * float(i)) - 0.8f});
                       return std::max(d, Box(x, y, 18, 10, 94, 110));
                   },
                   kLines, false},
                  {[higher](float x, float y) {
                       // each note a head and a stem
                       const float heads[3][2] = {{34, 44}, {64, 36 - higher}, {46, 92 - higher}};
                       float d = 1e9f;
                       for (const auto& h : heads)
                           d = std::min({d, Ellipse(x, y, h[0], h[1], 7, 5),
                                         Segment(x, y, h[0] + 6, h[1], h[0] + 6, h[1] - 26, 2)});
                       return d;
                   },
                   datacheck_run::kPlum}});
}

// A jam jar with a cream label `narrower` pixels narrower each side.
vt_test::Picture Jar(float narrower) {
    return Thing(
        {{[](float x, float y) { return Box(x, y, 16, 24, 96, 106); }, kGlass},
         {[](float x, float y) { return Box(x, y, 22, 44, 90, 102); }, kApricot},
         {[](float x, float y) { return Box(x, y, 20, 6, 92, 26); }, kRose},
         {[narrower](float x, float y) { return Box(x, y, 34 + narrower, 56, 78 - narrower, 86); },
          kCream}});
}

// A cream disc with a rose quarter, the quarter starting `turn` degrees round.
vt_test::Picture Dial(float turn) {
    return Thing({{[](float x, float y) { return Circle(x, y, 56, 56, 48); }, kCream},
                  {[turn](float x, float y) {
                       float a = std::atan2(y - 56, x - 56) * 57.29578f - turn;
                       a = std::fmod(a + 720.0f, 360.0f);
                       const float wedge = a < 90.0f ? -1e9f : 1e9f;
                       return std::max(Circle(x, y, 56, 56, 40), wedge);
                   },
                   kRose}});
}

// `p` at the top of a picture `height` pixels tall, clear below.
vt_test::Picture Taller(const vt_test::Picture& p, int height) {
    vt_test::Picture out;
    out.width = p.width;
    out.height = height;
    out.argb.assign(size_t(p.width) * size_t(height), 0u);
    std::copy(p.argb.begin(), p.argb.end(), out.argb.begin());
    return out;
}

TEST(CounterfeitChanges, OnlyAChangeAPlayerSeesOnTheBoardCounts) {
    const std::string told =
        "infos/counterfeit_data.lua: cf_quay_1: cf_item_2: counterfeit/b.png beside "
        "counterfeit/a.png";
    const std::string wanted =
        "(200 of Delta E 30 wanted: a colour, a part added or removed, a shape; a part moved or "
        "resized, a thin line, a turn or a mirror is no change)";
    struct Case {
        const char* what;
        vt_test::Picture genuine, other;
        bool finding;
        float rot = 0;  // a second point of the layouts turned so far: the board's turns
    };
    const Case cases[] = {
        // what players could not see
        {"a band set 8 pixels lower", Teapot(0), Teapot(8), true},
        {"a narrower wrapper", Cupcake(0), Cupcake(6), true},
        {"a tooth worn to a stub", Gear(false), Gear(true), true},
        {"a ship's wheel with 7 handles of 8", Wheel(0), Wheel(1), true},
        {"a thin pendulum on the other side", Metronome(false), Metronome(true), true},
        {"two notes at other heights", Sheet(0), Sheet(8), true},
        {"a narrower label", Jar(0), Jar(6), true},
        {"a band a shade off", Teapot(0), Teapot(0, kDimCream), true},
        {"the genuine thing turned by the angle between two points", Dial(0), Dial(90), true, 90},
        {"the genuine thing mirrored (its quarter on the other side)", Dial(0), Dial(90), true},
        // what they could
        {"a band in another colour", Teapot(0), Teapot(0, kRose), false},
        {"the cherry gone", Cupcake(0), Cupcake(0, false), false},
        {"a teal hub added", Gear(false), Gear(false, true), false},
        {"a quarter turned half round where no two points are turned apart", Dial(0), Dial(180),
         false},
        // what the board never shows whole: a picture taller than the screen
        {"a band set lower on a picture taller than the screen", Taller(Teapot(0), 800),
         Taller(Teapot(8), 800), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const datacheck_run::DataCopy copy(datacheck_run::kCleanGame, "datacheck_changes");
        ASSERT_TRUE(vt_test::WritePng(copy.Path() + "/counterfeit/a.png", c.genuine));
        ASSERT_TRUE(vt_test::WritePng(copy.Path() + "/counterfeit/b.png", c.other));
        for (const char* layout : {"layouts/cf_quay.lua", "layouts/cf001.lua"}) {
            if (c.rot == 0) continue;
            ASSERT_TRUE(
                copy.Edit(layout, "{ x = 0.2, y = 0.5, Rot = 0 }",
                          "{ x = 0.2, y = 0.5, Rot = " + std::to_string(int(c.rot)) + " }"));
        }
        const auto r = datacheck_run::RunCheck({"--data", copy.Path()});
        ASSERT_TRUE(r.exited);
        const std::vector<std::string> lines = PrintedLines(r.out);
        if (!c.finding) {
            EXPECT_EQ(r.code, 0) << r.out;
            EXPECT_TRUE(lines.empty()) << r.out;
            continue;
        }
        EXPECT_EQ(r.code, 1) << r.out;
        EXPECT_EQ(lines.size(), 2u) << r.out;
        if (lines.size() != 2u) continue;
        EXPECT_EQ(lines[0].rfind(told, 0), 0u) << lines[0];
        EXPECT_NE(lines[0].find(wanted), std::string::npos) << lines[0];
        // the turn either way: the layouts' points are turned apart both ways
        if (c.rot != 0) {
            EXPECT_NE(lines[0].find(std::to_string(int(c.rot)) + " degrees:"), std::string::npos)
                << lines[0];
        }
        EXPECT_EQ(lines[1], "1 finding");
    }
}

// A counterfeit that is its genuine picture mirrored is no change to the eye: the bakery's jar,
// cupcake and doughnut of the game's data, each beside itself mirrored, are findings of the pairs
// round and the odd one's round; beside its own counterfeit each passes.
TEST(CounterfeitChanges, AGenuinePictureMirroredIsNoCounterfeit) {
    const std::string told =
        "infos/counterfeit_data.lua: cf_quay_1: cf_item_2: counterfeit/b.png beside "
        "counterfeit/a.png";
    for (const char* thing : {"jar", "cupcake", "donut"}) {
        SCOPED_TRACE(thing);
        const std::string folder = "counterfeit/cf_bakery/";
        const vt_test::Picture genuine = datacheck_run::GamePicture(folder + thing + ".png");
        const vt_test::Picture own = datacheck_run::GamePicture(folder + thing + "_f1.png");
        ASSERT_GT(genuine.width, 0);
        ASSERT_GT(own.width, 0);
        for (const bool mirrored : {true, false}) {
            SCOPED_TRACE(mirrored ? "mirrored" : "its own counterfeit");
            const datacheck_run::DataCopy copy(datacheck_run::kCleanGame, "datacheck_mirrored");
            ASSERT_TRUE(vt_test::WritePng(copy.Path() + "/counterfeit/a.png", genuine));
            ASSERT_TRUE(vt_test::WritePng(copy.Path() + "/counterfeit/b.png",
                                          mirrored ? datacheck_run::Mirrored(genuine) : own));
            const auto r = datacheck_run::RunCheck({"--data", copy.Path()});
            ASSERT_TRUE(r.exited);
            const std::vector<std::string> lines = PrintedLines(r.out);
            if (!mirrored) {
                EXPECT_EQ(r.code, 0) << r.out;
                EXPECT_TRUE(lines.empty()) << r.out;
                continue;
            }
            EXPECT_EQ(r.code, 1) << r.out;
            // told once for the pair (the odd one's round shows the same two), with the change
            // a player sees wanted
            const bool named = std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
                return l.rfind(told, 0) == 0 &&
                       l.find("a mirror is no change") != std::string::npos;
            });
            EXPECT_TRUE(named) << r.out;
        }
    }
}

}  // namespace counterfeit_changes
