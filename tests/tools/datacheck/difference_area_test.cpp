// The data check's look at find-the-differences pictures: a difference whose clickable pixels
// leave the middle of what it changes dead (a recoloured clock rim around an untouched face, two
// recoloured bands of a bucket) is a warning; one that takes the whole thing passes. On the
// small clean campaign, its one difference drawn here.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "datacheck_run.h"
#include "support/image_compare.h"
#include "support/test_files.h"

namespace difference_area {

using datacheck_run::PrintedLines;

// A 48 x 48 picture whose pixel alpha is `alpha(x, y)`.
vt_test::Picture Draw(const std::function<int(float, float)>& alpha) {
    return datacheck_run::Draw(48, 48, alpha, 0xC86E5Au);
}

float FromMiddle(float x, float y) { return std::hypot(x - 24.0f, y - 24.0f); }

TEST(DifferenceArea, ADifferenceWithADeadMiddleIsAWarning) {
    struct Case {
        const char* what;
        vt_test::Picture picture;
        bool warned;
    };
    const Case cases[] = {
        {"a recoloured rim round an untouched face", Draw([](float x, float y) {
             const float d = FromMiddle(x, y);
             return d < 22.0f && d > 16.0f ? 255 : 0;
         }),
         true},
        {"two recoloured bands with the bucket between them", Draw([](float x, float y) {
             return x > 6 && x < 42 && ((y > 8 && y < 14) || (y > 34 && y < 40)) ? 255 : 0;
         }),
         true},
        // the face kept at the faint alpha the modes still hit: the whole clock takes a click
        {"the rim with its face faintly clickable", Draw([](float x, float y) {
             const float d = FromMiddle(x, y);
             return d < 22.0f && d > 16.0f ? 255 : (d <= 16.0f ? 12 : 0);
         }),
         false},
        {"a face just under the click's alpha", Draw([](float x, float y) {
             const float d = FromMiddle(x, y);
             return d < 22.0f && d > 16.0f ? 255 : (d <= 16.0f ? 10 : 0);
         }),
         true},
        // a gap no wider than a click's slack is no dead middle
        {"a ring round a hole no wider than that", Draw([](float x, float y) {
             const float d = FromMiddle(x, y);
             return d < 22.0f && d > 3.5f ? 255 : 0;
         }),
         false},
        {"a whole recoloured disc",
         Draw([](float x, float y) { return FromMiddle(x, y) < 22.0f ? 255 : 0; }), false},
    };
    const datacheck_run::DataCopy data(datacheck_run::kCleanGame, "datacheck_differences");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(
            vt_test::WritePng(data.Path() + "/findifference/df_quay/diff_01.png", c.picture));
        const auto r = datacheck_run::RunCheck({"--data", data.Path()});
        ASSERT_TRUE(r.exited);
        EXPECT_EQ(r.code, 0) << r.out;  // a warning: the level still plays
        const std::vector<std::string> lines = PrintedLines(r.out);
        if (!c.warned) {
            EXPECT_TRUE(lines.empty()) << r.out;
            continue;
        }
        ASSERT_EQ(lines.size(), 1u) << r.out;
        EXPECT_EQ(lines[0].rfind("warning: levels/df_quay.lua: diff_1: Image: ", 0), 0u) << r.out;
        EXPECT_NE(lines[0].find("take no click"), std::string::npos) << r.out;
    }
}

}  // namespace difference_area
