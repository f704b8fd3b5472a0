// The data check's look at a find-the-differences change as a player meets it, comparing the
// right half with the left at a glance: a thing moved by half its width or by its width and a
// little (the bucket moved past the egg beside it), grown by a third or mirrored reads as the same
// thing in the same place (a finding); moved plainly elsewhere, recoloured or gone, it is seen. And
// at two jigsaw pieces on the table: a piece of a drawing hung twice beside its twin looks like it
// (a finding), two pieces of other parts do not. On the small clean campaign, with the game's own
// pictures: the market's pear on a sandy ground, the observatory's jigsaw pieces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "datacheck_run.h"
#include "support/image_compare.h"
#include "support/test_files.h"

namespace differences_seen {

using datacheck_run::PrintedLines;

constexpr uint32_t kSand = 0xE6CFA0u;

// `thing` laid over `ground` (straight alpha) with its top-left at x, y.
void Lay(vt_test::Picture& ground, const vt_test::Picture& thing, int x, int y) {
    for (int j = 0; j < thing.height; ++j)
        for (int i = 0; i < thing.width; ++i) {
            const int gx = x + i, gy = y + j;
            if (gx < 0 || gy < 0 || gx >= ground.width || gy >= ground.height) continue;
            const uint32_t s = thing.At(i, j), d = ground.At(gx, gy);
            const float a = float(s >> 24) / 255.0f;
            uint32_t out = 0xFF000000u;
            for (int c = 0; c < 3; ++c) {
                const float v =
                    float(vt_test::Channel(s, c)) * a + float(vt_test::Channel(d, c)) * (1.0f - a);
                out |= uint32_t(std::lround(v)) << (16 - 8 * c);
            }
            ground.argb[size_t(gy) * size_t(ground.width) + size_t(gx)] = out;
        }
}

vt_test::Picture Plain(int w, int h, uint32_t rgb) {
    vt_test::Picture p;
    p.width = w, p.height = h;
    p.argb.assign(size_t(w) * size_t(h), 0xFF000000u | rgb);
    return p;
}

// `p` scaled by `k` (nearest pixel).
vt_test::Picture Scaled(const vt_test::Picture& p, float k) {
    vt_test::Picture out;
    out.width = int(std::lround(float(p.width) * k));
    out.height = int(std::lround(float(p.height) * k));
    out.argb.resize(size_t(out.width) * size_t(out.height));
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            out.argb[size_t(y) * size_t(out.width) + size_t(x)] =
                p.At(std::min(p.width - 1, int(float(x) / k)),
                     std::min(p.height - 1, int(float(y) / k)));
    return out;
}

// `p` with its red and blue swapped: another colour of the same drawing.
vt_test::Picture Recoloured(const vt_test::Picture& p) {
    vt_test::Picture out = p;
    for (uint32_t& px : out.argb)
        px = (px & 0xFF00FF00u) | ((px >> 16) & 0xFFu) | ((px & 0xFFu) << 16);
    return out;
}

// The level's picture: both halves the sand with the pear standing at (200, 300) of each.
constexpr int kPearX = 200, kPearY = 300;

TEST(DifferencesSeen, OnlyAChangeAPlayerSeesAtAGlanceCounts) {
    const vt_test::Picture pear = datacheck_run::GamePicture("rooms/market/pear.png");
    ASSERT_GT(pear.width, 0);
    vt_test::Picture screen = Plain(1024, 768, kSand);
    Lay(screen, pear, kPearX, kPearY);
    Lay(screen, pear, kPearX + 512, kPearY);
    // the difference: the right half's patch round the pear, as changed, wide enough for the pear
    // moved plainly elsewhere: twice its size and more
    const int far = 2 * std::max(pear.width, pear.height) + 24;
    const int px = kPearX + 512 - pear.width, py = kPearY - pear.height;
    const int pw = pear.width * 3 + far, ph = pear.height * 2;
    auto patch = [&](const vt_test::Picture& thing, int dx, int dy) {
        vt_test::Picture p = Plain(pw, ph, kSand);
        Lay(p, thing, pear.width + dx, pear.height + dy);
        return p;
    };
    const vt_test::Picture grown = Scaled(pear, 1.33f);
    struct Case {
        const char* what;
        vt_test::Picture diff;
        bool finding;
    };
    const Case cases[] = {
        // what players did not see
        {"moved by half its width", patch(pear, pear.width / 2, 0), true},
        {"moved by its width and a little", patch(pear, pear.width + 24, 0), true},
        {"grown by a third where it stands",
         patch(grown, (pear.width - grown.width) / 2, pear.height - grown.height), true},
        {"mirrored", patch(datacheck_run::Mirrored(pear), 0, 0), true},
        // what they did
        {"moved plainly elsewhere", patch(pear, far, 0), false},
        {"recoloured", patch(Recoloured(pear), 0, 0), false},
        {"gone", Plain(pw, ph, kSand), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const datacheck_run::DataCopy copy(datacheck_run::kCleanGame, "datacheck_seen");
        ASSERT_TRUE(vt_test::WritePng(copy.Path() + "/findifference/df_quay/base.png", screen));
        ASSERT_TRUE(vt_test::WritePng(copy.Path() + "/findifference/df_quay/diff_01.png", c.diff));
        ASSERT_TRUE(copy.Edit("levels/df_quay.lua", "X = 600, Y = 100",
                              "X = " + std::to_string(px) + ", Y = " + std::to_string(py)));
        const auto r = datacheck_run::RunCheck({"--data", copy.Path()});
        ASSERT_TRUE(r.exited);
        const std::vector<std::string> lines = PrintedLines(r.out);
        if (!c.finding) {
            EXPECT_EQ(r.code, 0) << r.out;
            EXPECT_TRUE(lines.empty()) << r.out;
            continue;
        }
        EXPECT_EQ(r.code, 1) << r.out;
        ASSERT_EQ(lines.size(), 2u) << r.out;
        EXPECT_EQ(lines[0].rfind("levels/df_quay.lua: diff_1: Image: a change of ", 0), 0u)
            << lines[0];
        EXPECT_NE(lines[0].find("(200 of Delta E 30 wanted: a colour, a part gone or added, a "
                                "thing moved plainly elsewhere;"),
                  std::string::npos)
            << lines[0];
        EXPECT_EQ(lines[1], "1 finding");
    }
}

// Two pieces of a jigsaw on the table: a piece of the observatory's busy floor beside the same
// picture cut 8 pixels further along (a drawing hung twice), or beside itself with a window of 24
// pixels lit another colour (one house front of a row beside the next), looks like it at a glance;
// beside a piece of the floor next to it, it does not. A level whose pieces look alike gives a new
// player the time to try each in both cells: 6 s a piece and 15 s more for each.
TEST(DifferencesSeen, JigsawPiecesAlikeAtAGlanceAreGivenTheirTime) {
    const vt_test::Picture piece =
        datacheck_run::GamePicture("findifference/js_observatory/tile_20.png");
    const vt_test::Picture other =
        datacheck_run::GamePicture("findifference/js_observatory/tile_21.png");
    ASSERT_GT(piece.width, 0);
    ASSERT_GT(other.width, 0);
    vt_test::Picture twin = piece, window = piece;
    for (int y = 0; y < piece.height; ++y)
        for (int x = 0; x < piece.width; ++x)
            twin.argb[size_t(y) * size_t(piece.width) + size_t(x)] =
                piece.At(std::min(piece.width - 1, x + 8), y);
    for (int y = 40; y < 64; ++y)
        for (int x = 48; x < 72; ++x)
            window.argb[size_t(y) * size_t(piece.width) + size_t(x)] = 0xFFF6D860u;
    struct Case {
        const char* what;
        const vt_test::Picture& second;
        int gold;
        bool finding;
    };
    const Case cases[] = {
        {"the twin, 40 s", twin, 40, true},
        {"a window lit, 40 s", window, 40, true},
        {"another piece, 40 s", other, 40, false},
        {"the twin, 45 s", twin, 45, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const datacheck_run::DataCopy copy(datacheck_run::kCleanGame, "datacheck_pieces");
        ASSERT_TRUE(vt_test::WritePng(copy.Path() + "/findifference/js_quay/tile_01.png", piece));
        ASSERT_TRUE(
            vt_test::WritePng(copy.Path() + "/findifference/js_quay/tile_02.png", c.second));
        ASSERT_TRUE(copy.Edit("infos/minigames.lua", "Type = \"js\", UnlockLevel = 1, Gold = 60",
                              "Type = \"js\", UnlockLevel = 1, Gold = " + std::to_string(c.gold)));
        const auto r = datacheck_run::RunCheck({"--data", copy.Path()});
        ASSERT_TRUE(r.exited);
        const std::vector<std::string> lines = PrintedLines(r.out);
        const std::string told =
            "infos/minigames.lua: Place1/1: Gold: 40: 2 of its 2 pieces look like another on "
            "the table at a glance (js_quay_piece_02 like js_quay_piece_01): a new player tries "
            "each in both cells, 6 s a piece and 15 s more for each of them make 42 s";
        const std::vector<std::string> expected = {told, "1 finding"};
        EXPECT_EQ(lines, c.finding ? expected : std::vector<std::string>()) << r.out;
    }
}

}  // namespace differences_seen
