#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "core/spline_2d.h"

using math::Spline2D;
using math::Vec2;

namespace {

void ExpectSplineNear(const Vec2& got, const Vec2& want, float eps = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, eps);
    EXPECT_NEAR(got.y, want.y, eps);
}

void Fill(Spline2D& s, const std::vector<Vec2>& points) {
    s.Clear();
    for (const Vec2& p : points) ASSERT_TRUE(s.AddControlPoint(p));
}

std::vector<Vec2> Points(const Spline2D& s) {
    std::vector<Vec2> out;
    for (int i = 0; i < s.GetNumControlPoints(); ++i) out.push_back(s.GetControlPoint(i)->position);
    return out;
}

// A wavy path used by several tests.
const std::vector<Vec2> kWave = {
    {0.1f, 0.5f}, {0.3f, 0.3f}, {0.5f, 0.6f}, {0.7f, 0.4f}, {0.9f, 0.5f}};

}  // namespace

TEST(Spline, DefaultsAndCapacity) {
    math::SplineCache2D s(0.001f);
    EXPECT_EQ(s.GetCapacity(), 50);
    EXPECT_EQ(s.GetDrawSteps(), 10);
    EXPECT_EQ(s.GetLengthSteps(), 20);
    EXPECT_FLOAT_EQ(s.GetYScale(), 1.0f);
    EXPECT_FLOAT_EQ(s.GetPointPickRadius(), 0.02f);
    EXPECT_FLOAT_EQ(s.GetCurvePickRadius(), 0.02f);
    EXPECT_FLOAT_EQ(s.GetSampleStep(), 0.001f);
    EXPECT_FLOAT_EQ(s.GetTotalLength(), 0.0f);

    for (int i = 0; i < 50; ++i) ASSERT_TRUE(s.AddControlPoint(Vec2(i * 0.01f, 0.0f)));
    EXPECT_FALSE(s.AddControlPoint(Vec2(1, 1)));
    EXPECT_FALSE(s.InsertControlPoint(Vec2(1, 1), 3));
    EXPECT_EQ(s.GetNumControlPoints(), 50);
    ExpectSplineNear(s.GetControlPoint(3)->position, Vec2(0.03f, 0.0f));
}

TEST(Spline, InsertRemoveAndIndexRules) {
    Spline2D s;
    s.AddControlPoint(Vec2(0, 0));
    s.AddControlPoint(Vec2(2, 0));
    s.InsertControlPoint(Vec2(1, 0), 1);   // before point 1
    s.InsertControlPoint(Vec2(3, 0), 99);  // out of range: appended
    s.InsertControlPoint(Vec2(-1, 0), 0);
    const std::vector<float> xs = {-1, 0, 1, 2, 3};
    ASSERT_EQ(s.GetNumControlPoints(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(s.GetControlPoint(i)->position.x, xs[i]);

    s.RemoveControlPoint(-1);
    s.RemoveControlPoint(5);
    EXPECT_EQ(s.GetNumControlPoints(), 5);
    s.RemoveControlPoint(0);
    EXPECT_EQ(s.GetControlPoint(0)->position.x, 0.0f);
    EXPECT_EQ(s.GetControlPoint(4), nullptr);
    EXPECT_EQ(s.GetControlPoint(-1), nullptr);
    s.SetControlPoint(7, Vec2(5, 5));  // ignored
    s.Clear();
    EXPECT_EQ(s.GetNumControlPoints(), 0);
}

TEST(Spline, SegmentEvaluation) {
    Spline2D s;
    Fill(s, kWave);
    // Ends of a segment are its control points; t outside 0..1 clamps to them.
    ExpectSplineNear(s.GetPointOnSegment(1, 0.0f), kWave[1]);
    ExpectSplineNear(s.GetPointOnSegment(1, 1.0f), kWave[2]);
    ExpectSplineNear(s.GetPointOnSegment(1, -0.5f), kWave[1]);
    ExpectSplineNear(s.GetPointOnSegment(1, 1.5f), kWave[2]);
    ExpectSplineNear(s.GetPointOnSegment(-3, 0.5f), kWave.front());
    ExpectSplineNear(s.GetPointOnSegment(4, 0.5f), kWave.back());
    // Interior: uniform Catmull-Rom at t = 0.5 is (-P0 + 9 P1 + 9 P2 - P3) / 16.
    const Vec2 want = (kWave[0] * -1.0f + kWave[1] * 9.0f + kWave[2] * 9.0f - kWave[3]) / 16.0f;
    ExpectSplineNear(s.GetPointOnSegment(1, 0.5f), want);
    // The first segment repeats point 0 as P0, the last repeats the end point as P3.
    ExpectSplineNear(s.GetPointOnSegment(0, 0.5f),
                     Spline2D::EvaluateSegment(kWave[0], kWave[0], kWave[1], kWave[2], 0.5f));
    ExpectSplineNear(s.GetPointOnSegment(3, 0.5f),
                     Spline2D::EvaluateSegment(kWave[2], kWave[3], kWave[4], kWave[4], 0.5f));
}

TEST(Spline, LengthsOfAStraightLine) {
    Spline2D s;
    Fill(s, {{0.0f, 0.2f}, {0.4f, 0.2f}, {1.0f, 0.2f}});
    EXPECT_NEAR(s.GetTotalLength(), 1.0f, 1e-4f);
    EXPECT_NEAR(s.GetControlPoint(0)->length, 0.4f, 1e-4f);
    EXPECT_NEAR(s.GetControlPoint(1)->length, 0.6f, 1e-4f);

    // Vertical distances are divided by the y scale.
    Fill(s, {{0.3f, 0.0f}, {0.3f, 1.0f}});
    EXPECT_NEAR(s.GetTotalLength(), 1.0f, 1e-4f);
    s.SetYScale(2.0f);
    EXPECT_NEAR(s.GetTotalLength(), 0.5f, 1e-4f);
    s.SetYScale(0.0f);  // refused: would divide by zero
    s.SetYScale(NAN);
    EXPECT_FLOAT_EQ(s.GetYScale(), 2.0f);
    EXPECT_NEAR(s.GetTotalLength(), 0.5f, 1e-4f);
}

TEST(Spline, PointAtDistance) {
    Spline2D s;
    Fill(s, {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}});
    const float total = s.GetTotalLength();
    const float first = s.GetControlPoint(0)->length;
    ExpectSplineNear(s.GetPointAtDistance(0.0f), Vec2(0, 0));
    ExpectSplineNear(s.GetPointAtDistance(-1.0f), Vec2(0, 0));
    ExpectSplineNear(s.GetPointAtDistance(total), Vec2(1, 1));
    ExpectSplineNear(s.GetPointAtDistance(total * 3.0f), Vec2(1, 1));
    // Within a segment the parameter is the fraction of that segment's length.
    ExpectSplineNear(s.GetPointAtDistance(first * 0.25f), s.GetPointOnSegment(0, 0.25f));
    const float second = s.GetControlPoint(1)->length;
    ExpectSplineNear(s.GetPointAtDistance(first + second * 0.5f), s.GetPointOnSegment(1, 0.5f));

    const Vec2 nan = s.GetPointAtDistance(NAN);
    EXPECT_FALSE(std::isnan(nan.x) || std::isnan(nan.y));
}

TEST(Spline, DegenerateSplinesGiveSafeResults) {
    Spline2D s;
    // Empty and single-point splines.
    ExpectSplineNear(s.GetPointAtDistance(0.5f), Vec2(0, 0));
    EXPECT_FALSE(s.HitTestCurve(Vec2(0, 0), 0.1f));
    s.AddControlPoint(Vec2(0.5f, 0.5f));
    EXPECT_EQ(s.GetTotalLength(), 0.0f);
    ExpectSplineNear(s.GetPointOnSegment(0, 0.5f), Vec2(0, 0));
    EXPECT_FALSE(s.HitTestCurve(Vec2(0.5f, 0.5f), 0.1f));

    // Zero length: every control point in one place.
    Fill(s, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}});
    EXPECT_NEAR(s.GetTotalLength(), 0.0f, 1e-5f);
    for (float d : {-1.0f, 0.0f, 0.1f, 1.0f}) {
        const Vec2 p = s.GetPointAtDistance(d);
        ExpectSplineNear(p, Vec2(0.5f, 0.5f));
    }
    Vec2 hit(-9, -9);
    float dist = -1.0f;
    EXPECT_FALSE(s.HitTestCurve(Vec2(0.5f, 0.5f), 0.1f, &hit));
    EXPECT_FALSE(s.FindNearestDistance(0.1f, Vec2(0.5f, 0.5f), &dist));
    int seg = -1;
    EXPECT_FALSE(s.FindSegmentNear(0.1f, Vec2(0.5f, 0.5f), &seg, nullptr));

    // A zero-length segment in the middle of a real spline is walked over.
    Fill(s, {{0.0f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {1.0f, 0.0f}});
    EXPECT_EQ(s.GetControlPoint(2)->length, -1.0f);
    const float total = s.GetTotalLength();
    EXPECT_GT(total, 1.0f);
    EXPECT_NEAR(s.GetControlPoint(2)->length, 0.0f, 1e-6f);
    for (float d = 0.05f; d < total; d += 0.05f) {
        const Vec2 p = s.GetPointAtDistance(d);
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << d;
    }
    EXPECT_TRUE(s.HitTestCurve(Vec2(0.75f, 0.005f), 0.0f, &hit));
    EXPECT_TRUE(std::isfinite(hit.x) && std::isfinite(hit.y));
}

// Every edit must leave the cached lengths equal to those of a spline built from scratch
// with the same points: moving a point reshapes the two segments before it and the one
// after it as well as its own.
TEST(Spline, EditsRefreshEveryAffectedLength) {
    struct Edit {
        const char* name;
        std::function<void(Spline2D&)> apply;
    };
    const std::vector<Edit> edits = {
        {"move middle", [](Spline2D& s) { s.SetControlPoint(2, Vec2(0.5f, 0.95f)); }},
        {"move first", [](Spline2D& s) { s.SetControlPoint(0, Vec2(0.0f, 0.0f)); }},
        {"move last", [](Spline2D& s) { s.SetControlPoint(4, Vec2(1.0f, 1.0f)); }},
        {"insert middle", [](Spline2D& s) { s.InsertControlPoint(Vec2(0.45f, 0.9f), 2); }},
        {"insert front", [](Spline2D& s) { s.InsertControlPoint(Vec2(0.0f, 0.9f), 0); }},
        {"append", [](Spline2D& s) { s.AddControlPoint(Vec2(0.5f, 0.0f)); }},
        {"remove middle", [](Spline2D& s) { s.RemoveControlPoint(2); }},
        {"remove first", [](Spline2D& s) { s.RemoveControlPoint(0); }},
        {"remove last", [](Spline2D& s) { s.RemoveControlPoint(4); }},
        {"y scale", [](Spline2D& s) { s.SetYScale(3.0f); }},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.name);
        Spline2D edited;
        Fill(edited, kWave);
        edited.GetTotalLength();  // fill the caches before the edit
        e.apply(edited);

        Spline2D fresh;
        Fill(fresh, Points(edited));
        fresh.SetYScale(edited.GetYScale());
        EXPECT_NEAR(edited.GetTotalLength(), fresh.GetTotalLength(), 1e-5f);
        for (int i = 0; i + 1 < edited.GetNumControlPoints(); ++i)
            EXPECT_NEAR(edited.GetControlPoint(i)->length, fresh.GetControlPoint(i)->length, 1e-5f)
                << "segment " << i;
        ExpectSplineNear(edited.GetPointAtDistance(0.3f), fresh.GetPointAtDistance(0.3f), 1e-5f);
    }
}

TEST(Spline, FindControlPointTable) {
    Spline2D s;
    Fill(s, {{0.5f, 0.5f}, {0.51f, 0.5f}, {0.8f, 0.8f}});
    struct Case {
        Vec2 probe;
        float radius;
        bool found;
        int index;
    };
    const Case cases[] = {
        {{0.505f, 0.5f}, 0.0f, true, 0},   // both within 0.02: the lower index wins
        {{0.521f, 0.5f}, 0.0f, true, 1},   // just over 0.02 from point 0
        {{0.8f, 0.83f}, 0.0f, false, -1},  // 0.03 away, default radius 0.02
        {{0.8f, 0.83f}, 0.05f, true, 2},  {{0.2f, 0.2f}, -1.0f, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.probe.x << "," << c.probe.y << " r " << c.radius);
        int index = -1;
        EXPECT_EQ(s.FindControlPoint(c.probe, &index, c.radius), c.found);
        EXPECT_EQ(index, c.index);
    }
    // With y scale 2, a point 0.03 above counts as 0.015 away.
    s.SetYScale(2.0f);
    int index = -1;
    EXPECT_TRUE(s.FindControlPoint(Vec2(0.8f, 0.77f), &index, 0.0f));
    EXPECT_EQ(index, 2);
}

TEST(Spline, FindSegmentNearTakesTheFirstChordInRange) {
    Spline2D s;
    Fill(s, {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.01f}, {0.0f, 0.01f}});
    int index = -1;
    Vec2 at;
    // Near both the first and the third chord: the first in index order wins.
    ASSERT_TRUE(s.FindSegmentNear(0.02f, Vec2(0.5f, 0.008f), &index, &at));
    EXPECT_EQ(index, 0);
    ExpectSplineNear(at, Vec2(0.5f, 0.0f));
    // Projection outside a chord's ends does not count.
    EXPECT_FALSE(s.FindSegmentNear(0.02f, Vec2(-0.01f, 0.0f), &index, &at));
}

TEST(Spline, HitTestCurveTable) {
    Spline2D s;
    Fill(s, kWave);
    const float total = s.GetTotalLength();
    struct Case {
        Vec2 probe;
        float radius;
        bool hit;
    };
    std::vector<Case> cases;
    // Points on the curve itself, and slightly off it.
    for (float f : {0.1f, 0.35f, 0.6f, 0.9f}) {
        const Vec2 on = s.GetPointAtDistance(total * f);
        cases.push_back({on, 0.0f, true});
        cases.push_back({on + Vec2(0.0f, 0.01f), 0.0f, true});
        cases.push_back({on + Vec2(0.0f, 0.2f), 0.0f, false});
    }
    cases.push_back({{0.5f, 0.0f}, 0.0f, false});
    cases.push_back({{0.5f, 0.0f}, 0.05f, false});

    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.probe.x << "," << c.probe.y);
        Vec2 out(-1, -1);
        const bool hit = s.HitTestCurve(c.probe, c.radius, &out);
        EXPECT_EQ(hit, c.hit);
        if (hit && c.hit) {
            // The returned point lies on the curve close to the probe.
            EXPECT_LT((out - c.probe).Magnitude(), 0.03f);
        }
    }
    // Without an output point the answer is the same.
    EXPECT_TRUE(s.HitTestCurve(s.GetPointAtDistance(total * 0.5f), 0.0f));
}

TEST(Spline, NearestDistanceMatchesPointAtDistance) {
    Spline2D s;
    Fill(s, kWave);
    const float total = s.GetTotalLength();
    for (float f : {0.05f, 0.3f, 0.55f, 0.8f}) {
        SCOPED_TRACE(f);
        const Vec2 on = s.GetPointAtDistance(total * f);
        float d = -1.0f;
        ASSERT_TRUE(s.FindNearestDistance(0.02f, on, &d));
        EXPECT_NEAR(d, total * f, total * 0.02f);
    }
}
