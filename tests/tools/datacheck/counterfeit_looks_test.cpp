// The data check's look at the counterfeit games: a counterfeit and its genuine thing, and two
// near twins of a pairs round, differ where a player sees it on the board (a disc of six pixels
// fits in their difference: a leaf gone, a hand gone), not by a nose a pixel smaller or a thin
// line. On the small clean campaign, whose pairs round cf_quay_1 shows a.png and b.png and whose
// odd one's round cf001_1 shows b.png as the counterfeit of a.png.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "datacheck_run.h"
#include "support/image_compare.h"
#include "support/test_files.h"

namespace counterfeit_looks {

using datacheck_run::PrintedLines;

constexpr uint32_t kHoney = 0xF5A623u, kLeaf = 0x64AC7Au, kTeal = 0x2EA59Au;

// A honey ball of radius 24 in a 64 x 64 picture, with a plum eye of radius `eye` (none at 0)
// and what `extra` draws over it (a colour for a pixel centre, or 0 for none).
vt_test::Picture Ball(float eye, const std::function<uint32_t(float, float)>& extra = nullptr) {
    return datacheck_run::Paint(64, 64, [&](float fx, float fy) -> uint32_t {
        if (std::hypot(fx - 32.0f, fy - 32.0f) >= 24.0f) return 0u;
        uint32_t rgb = kHoney;
        if (std::hypot(fx - 24.0f, fy - 26.0f) < eye) rgb = datacheck_run::kPlum;
        if (extra && extra(fx, fy)) rgb = extra(fx, fy);
        return 0xFF000000u | rgb;
    });
}

TEST(CounterfeitLooks, ACounterfeitThatDiffersWhereAPlayerCannotSeeItIsAFinding) {
    const std::string told =
        "infos/counterfeit_data.lua: cf_quay_1: cf_item_2: counterfeit/b.png differs from "
        "counterfeit/a.png where a disc of ";
    const std::string wanted =
        " pixels fits at the most (6 wanted): a player cannot tell them apart on the board";
    struct Case {
        const char* what;
        vt_test::Picture genuine, other;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"a leaf on the genuine one only",
         Ball(4.0f),
         Ball(4.0f, [](float x,
                       float y) { return std::hypot(x - 40.0f, y - 16.0f) < 10.0f ? kLeaf : 0u; }),
         {}},
        {"a stripe in another colour",
         Ball(4.0f),
         Ball(4.0f, [](float, float y) { return std::fabs(y - 40.0f) < 4.0f ? kTeal : 0u; }),
         {}},
        {"another thing altogether",
         Ball(4.0f),
         Ball(0.0f, [](float, float) { return kTeal; }),
         {}},
        {"an eye a pixel smaller", Ball(4.0f), Ball(3.0f), {told + "1" + wanted, "1 finding"}},
        {"a thin line across it",
         Ball(4.0f),
         Ball(4.0f, [](float x, float) { return std::fabs(x - 40.0f) < 1.0f ? kTeal : 0u; }),
         {told + "1" + wanted, "1 finding"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const datacheck_run::DataCopy copy(datacheck_run::kCleanGame, "datacheck_counterfeits");
        ASSERT_TRUE(vt_test::WritePng(copy.Path() + "/counterfeit/a.png", c.genuine));
        ASSERT_TRUE(vt_test::WritePng(copy.Path() + "/counterfeit/b.png", c.other));
        const auto r = datacheck_run::RunCheck({"--data", copy.Path()});
        ASSERT_TRUE(r.exited);
        EXPECT_EQ(r.code, c.lines.empty() ? 0 : 1) << r.out;
        EXPECT_EQ(PrintedLines(r.out), c.lines) << r.out;
    }
}

}  // namespace counterfeit_looks
