/*
 * Checks vector arithmetic, matrices, screen headings, a turning angle and point hit tests against
 * values worked out by hand. Several tests walk a table of rows: a row's input goes through the
 * math call, the result is compared within a tolerance, and a trace names the row when a check
 * fails. Headings link the later tests, since the turning angle yields directions in the same
 * convention that the heading test pins down. The screen aspect is state that outlives a test, so
 * the tests that set it first create a guard that puts the old value back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/math_types.h"

using math::Vec2;
using math::Vec3;

namespace {

constexpr float kEps = 1e-4f;

void ExpectNear(const Vec2& got, const Vec2& want, float eps = kEps) {
    EXPECT_NEAR(got.x, want.x, eps);
    EXPECT_NEAR(got.y, want.y, eps);
}

// Difference of two headings, the short way round.
float AngleGap(float a, float b) {
    // fmod keeps the sign of a - b, hence the fabs. For 350 and 10 the remainder is 340, which is
    // over 180, so the gap returned is 20.
    const float d = std::fabs(std::fmod(a - b, 360.0f));
    return d > 180.0f ? 360.0f - d : d;
}

// Restores the screen aspect a test changed.
struct AspectGuard {
    // Read when the guard is constructed, so the guard has to exist before the test calls
    // SetScreenAspect. The destructor also runs when an ASSERT leaves the test early.
    float saved = math::GetScreenAspect();
    ~AspectGuard() { math::SetScreenAspect(saved); }
};

}  // namespace

TEST(MathVec, ArithmeticAndLength) {
    Vec2 a(1.0f, 2.0f);
    const Vec2 b(3.0f, -4.0f);
    ExpectNear(a + b, Vec2(4.0f, -2.0f));
    ExpectNear(a - b, Vec2(-2.0f, 6.0f));
    ExpectNear(a * 2.0f, Vec2(2.0f, 4.0f));
    ExpectNear(2.0f * a, Vec2(2.0f, 4.0f));
    ExpectNear(b / 2.0f, Vec2(1.5f, -2.0f));
    ExpectNear(-a, Vec2(-1.0f, -2.0f));
    EXPECT_FLOAT_EQ(math::Dot(a, b), -5.0f);
    EXPECT_FLOAT_EQ(b.MagSqr(), 25.0f);
    EXPECT_FLOAT_EQ(b.Magnitude(), 5.0f);
    // The compound operators change a in place: (1, 2) becomes (4, -2), then (1, 2) again after
    // the subtraction, then (3, 6).
    a += b;
    ExpectNear(a, Vec2(4.0f, -2.0f));
    a -= b;
    a *= 3.0f;
    ExpectNear(a, Vec2(3.0f, 6.0f));

    // Worked per component: x is 1 + 2 - 0 = 3 and w is 4 + 2 - 1 = 5.
    const math::Vec4 v =
        math::Vec4(1, 2, 3, 4) + math::Vec4(1, 1, 1, 1) * 2.0f - math::Vec4(0, 0, 0, 1);
    EXPECT_FLOAT_EQ(v.x, 3.0f);
    EXPECT_FLOAT_EQ(v.w, 5.0f);
    const math::Vec4 zero;
    EXPECT_EQ(zero.x + zero.y + zero.z + zero.w, 0.0f);
}

TEST(MathVec, NormalizeKeepsZeroAndScalesOthers) {
    // A zero vector has no length to divide by; it has to stay zero, where a plain division would
    // give NaN.
    Vec2 zero;
    zero.Normalize();
    ExpectNear(zero, Vec2(0.0f, 0.0f));
    EXPECT_FALSE(std::isnan(zero.x));

    Vec2 v(3.0f, 4.0f);
    // Normalize both changes the vector and returns the result, so the two are compared. For (3,
    // 4) the length is 5, giving (0.6, 0.8).
    const Vec2 returned = v.Normalize();
    ExpectNear(v, Vec2(0.6f, 0.8f));
    ExpectNear(returned, v);

    Vec3 z3;
    z3.Normalize();
    EXPECT_EQ(z3.x + z3.y + z3.z, 0.0f);
    Vec3 v3(0.0f, 3.0f, 4.0f);
    v3.Normalize();
    EXPECT_NEAR(v3.Magnitude(), 1.0f, kEps);
    EXPECT_NEAR(v3.z, 0.8f, kEps);
}

TEST(MathVec, RotateByDegrees) {
    struct Case {
        Vec2 in;
        float degrees;
        Vec2 out;
    };
    // A positive angle takes +x to +y. The wider tolerance below allows for the error of turning
    // degrees into float sines and cosines.
    const Case cases[] = {
        {{1, 0}, 90, {0, 1}},   {{1, 0}, 180, {-1, 0}}, {{0, 1}, 90, {-1, 0}},
        {{2, 0}, -90, {0, -2}}, {{1, 1}, 0, {1, 1}},
    };
    for (const Case& c : cases) {
        Vec2 v = c.in;
        v.Rotate(c.degrees);
        SCOPED_TRACE(c.degrees);
        ExpectNear(v, c.out, 1e-3f);
    }
}

TEST(MathVec, PerpendicularsAreUnitAndOrthogonal) {
    // The axis normals matter most: a cross product with a parallel axis is zero and has no
    // direction, yet a unit vector is still expected for them.
    const Vec3 normals[] = {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {0.3f, -0.5f, 0.8f}, {0, 0, -1}};
    for (const Vec3& n0 : normals) {
        Vec3 n = n0;
        n.Normalize();
        for (const Vec3& p : {math::PerpendicularFromZ(n), math::PerpendicularFromX(n)}) {
            EXPECT_NEAR(p.Magnitude(), 1.0f, kEps);
            EXPECT_NEAR(p.x * n.x + p.y * n.y + p.z * n.z, 0.0f, kEps);
        }
    }
    // (0,0,1) x (1,0,0) = (0,1,0)
    const Vec3 p = math::PerpendicularFromZ(Vec3(1, 0, 0));
    EXPECT_NEAR(p.y, 1.0f, kEps);
}

TEST(MathMatrix, IdentityCopyAndPlaneDefault) {
    float m[16];
    // Filled with 7 first, so an element that MatrixIdentity leaves unwritten shows up. The ones
    // belong at indices 0, 5, 10 and 15.
    for (float& f : m) f = 7.0f;
    math::MatrixIdentity(m);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(m[i], (i / 4 == i % 4) ? 1.0f : 0.0f) << i;
    float c[16] = {};
    // Makes the matrix asymmetric: a copy that swapped rows and columns would put the 3 at index
    // 13 instead of 7.
    m[7] = 3.0f;
    math::MatrixCopy(c, m);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(c[i], m[i]);

    const math::Plane plane;
    EXPECT_EQ(plane.a, 0.0f);
    EXPECT_EQ(plane.b, 1.0f);
    EXPECT_EQ(plane.c, 0.0f);
    EXPECT_EQ(plane.d, 0.0f);
}

TEST(MathAngle, HeadingsFollowScreenConvention) {
    struct Case {
        float heading;
        Vec2 direction;
    };
    // 0 up the screen (y grows downwards), 90 left, 180 down, 270 right.
    const Case cases[] = {{0, {0, -1}}, {90, {-1, 0}}, {180, {0, 1}}, {270, {1, 0}}};
    const Vec2 origin(0.5f, 0.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        ExpectNear(math::DirectionFromAngle(c.heading), c.direction, 1e-3f);
        // Compared by gap and not by value, because the same heading may read as 0 or as 360.
        EXPECT_LT(AngleGap(math::VectorAngle(c.direction), c.heading), 0.01f);
        EXPECT_LT(AngleGap(math::AngleBetween(origin, origin + c.direction * 0.25f), c.heading),
                  0.01f);
        // Round trip through the direction of another heading (the 0.01745 constant costs
        // up to about 0.06 degrees near a full turn).
        const float h = c.heading + 33.0f;
        EXPECT_LT(AngleGap(math::VectorAngle(math::DirectionFromAngle(h)), h), 0.1f);
    }
    // Straight up reads as 360, the same heading as 0.
    EXPECT_NEAR(math::VectorAngle(Vec2(0, -1)), 360.0f, 0.01f);
}

// At 90 degrees a second, an update of 0.1 s turns 9 degrees. From 350 towards 10 that gives 359,
// then 368 wrapped to 8, and then the snap lands on 10 instead of overshooting to 17.
TEST(MathAngleSlew, TurnsTheShortWayAndWraps) {
    struct Case {
        const char* name;
        float speed;
        float start;
        float target;
        bool snap;
        std::vector<float> angles;  // after each update of 0.1 s
    };
    // The first two rows start 20 degrees from the target the short way but 340 by plain
    // subtraction, and they are expected to step before they snap. Compare the next test, where a
    // plain difference of 50 snaps at once.
    const std::vector<Case> cases = {
        {"up through 360", 90, 350, 10, true, {359, 8, 10, 10}},
        {"down through 0", 90, 10, 350, true, {1, 352, 350}},
        {"no snap", 90, 100, 200, false, {109, 118, 127}},
        {"no speed keeps the angle", 0, 180, 90, true, {180, 180}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        math::AngleSlew slew(c.speed, c.start);
        slew.SetSnap(c.snap);
        slew.SetTarget(c.target);
        for (float want : c.angles) {
            slew.Update(0.1f);
            EXPECT_NEAR(slew.GetAngle(), want, 1e-3f);
        }
    }
}

// The gap of 50 degrees is far more than the 9 degree step but less than the speed of 90, and one
// update reaches the target. With snapping off the same update only gets to 51, leaving 41.
TEST(MathAngleSlew, SnapUsesSpeedNotStep) {
    math::AngleSlew snapping(90.0f, 60.0f);
    snapping.SetTarget(10.0f);
    snapping.Update(0.1f);
    EXPECT_FLOAT_EQ(snapping.GetAngle(), 10.0f);

    math::AngleSlew plain(90.0f, 60.0f);
    plain.SetSnap(false);
    plain.SetTarget(10.0f);
    plain.Update(0.1f);
    EXPECT_NEAR(plain.GetAngle(), 51.0f, 1e-3f);
    EXPECT_NEAR(plain.GetDistance(), 41.0f, 1e-3f);
}

TEST(MathAngleSlew, DistanceAndDirections) {
    AspectGuard guard;
    math::AngleSlew slew(0.0f, 1.0f);
    slew.SetTarget(359.0f);
    EXPECT_NEAR(slew.GetDistance(), 2.0f, 1e-4f);
    // SetAngle moves the target along with the angle, so a slew that was turning stops there.
    slew.SetAngle(180.0f);
    EXPECT_EQ(slew.GetTarget(), 180.0f);
    EXPECT_EQ(slew.GetDistance(), 0.0f);
    ExpectNear(slew.GetDirection(), Vec2(0, 1), 1e-3f);

    // The screen direction has its y multiplied by the aspect, so (0, 1) becomes (0, 2).
    math::SetScreenAspect(2.0f);
    ExpectNear(slew.GetScreenDirection(), Vec2(0, 2), 1e-3f);
}

TEST(MathHitTest, PointInPolygonTable) {
    // A concave "L": the notch at the top right is outside.
    const Vec2 shape[] = {{0, 0}, {1, 0}, {1, 0.4f}, {0.4f, 0.4f}, {0.4f, 1}, {0, 1}};
    const Vec2 triangle[] = {{0, 0}, {1, 0}, {0, 1}};
    struct Case {
        const Vec2* poly;
        int count;
        Vec2 point;
        bool inside;
    };
    // The last two rows cover a polygon without points and a null pointer with a count of 3: both
    // mean outside. In the triangle, (0.6, 0.6) lies past the slanted edge because its coordinates
    // add up to more than 1.
    const Case cases[] = {
        {shape, 6, {0.2f, 0.2f}, true},     {shape, 6, {0.8f, 0.2f}, true},
        {shape, 6, {0.2f, 0.8f}, true},     {shape, 6, {0.8f, 0.8f}, false},  // in the notch
        {shape, 6, {-0.1f, 0.5f}, false},   {shape, 6, {0.5f, 1.5f}, false},
        {triangle, 3, {0.2f, 0.2f}, true},  {triangle, 3, {0.6f, 0.6f}, false},
        {triangle, 0, {0.2f, 0.2f}, false}, {nullptr, 3, {0.2f, 0.2f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y << " n=" << c.count);
        EXPECT_EQ(math::PointInPolygon(c.point, c.poly, c.count), c.inside);
    }
}

TEST(MathHitTest, PointInRotatedRectTable) {
    AspectGuard guard;
    // Fixed at 1 so that the expected spans are the plain sizes. In the 45 degree rows the half
    // side is 0.1 and the half diagonal about 0.141, so (0.5, 0.63) is inside, while (0.59, 0.59)
    // is about 0.127 from the centre, straight across a side, and outside.
    math::SetScreenAspect(1.0f);
    struct Case {
        Vec2 pos;
        Vec2 size;
        float angle;
        bool centred;
        Vec2 point;
        bool inside;
    };
    const Case cases[] = {
        // Not centred, angle 0: spans pos - size .. pos.
        {{0.5f, 0.5f}, {0.2f, 0.1f}, 0, false, {0.4f, 0.45f}, true},
        {{0.5f, 0.5f}, {0.2f, 0.1f}, 0, false, {0.55f, 0.45f}, false},
        {{0.5f, 0.5f}, {0.2f, 0.1f}, 0, false, {0.4f, 0.35f}, false},
        // Centred, angle 0.
        {{0.5f, 0.5f}, {0.2f, 0.1f}, 0, true, {0.59f, 0.54f}, true},
        {{0.5f, 0.5f}, {0.2f, 0.1f}, 0, true, {0.5f, 0.56f}, false},
        // Centred, a quarter turn: the long side now runs vertically.
        {{0.5f, 0.5f}, {0.2f, 0.1f}, 90, true, {0.5f, 0.59f}, true},
        {{0.5f, 0.5f}, {0.2f, 0.1f}, 90, true, {0.59f, 0.5f}, false},
        {{0.5f, 0.5f}, {0.2f, 0.1f}, 90, true, {0.54f, 0.5f}, true},
        // 45 degrees: a corner of the unrotated box falls outside.
        {{0.5f, 0.5f}, {0.2f, 0.2f}, 45, true, {0.59f, 0.59f}, false},
        {{0.5f, 0.5f}, {0.2f, 0.2f}, 45, true, {0.5f, 0.63f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "angle " << c.angle << " point " << c.point.x << "," << c.point.y);
        EXPECT_EQ(math::PointInRotatedRect(c.point, c.pos, c.size, c.angle, c.centred), c.inside);
    }
}

TEST(MathHitTest, RotatedRectCorrectsOnlyTheHorizontalAxisForAspect) {
    AspectGuard guard;
    math::SetScreenAspect(2.0f);
    // At 90 degrees the width runs along y and is scaled by the aspect: 0.2 * 2 = 0.4 tall.
    EXPECT_TRUE(math::PointInRotatedRect(Vec2(0.5f, 0.69f), Vec2(0.5f, 0.5f), Vec2(0.2f, 0.1f),
                                         90.0f, true));
    // Half of the 0.4 height is 0.2, so the rectangle ends at y = 0.7: 0.69 above is inside and
    // 0.72 is not.
    EXPECT_FALSE(math::PointInRotatedRect(Vec2(0.5f, 0.72f), Vec2(0.5f, 0.5f), Vec2(0.2f, 0.1f),
                                          90.0f, true));
    // The height runs along x unscaled: 0.1 wide.
    EXPECT_FALSE(math::PointInRotatedRect(Vec2(0.56f, 0.5f), Vec2(0.5f, 0.5f), Vec2(0.2f, 0.1f),
                                          90.0f, true));
}
