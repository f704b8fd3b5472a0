/*
 * Computes vectors, 4x4 matrices, angles in degrees and point-in-shape tests. Angles share one
 * convention, in which 0 points along -y and 90 along -x, so VectorAngle undoes
 * DirectionFromAngle. AngleSlew turns an angle towards its target by the shorter way, a step per
 * Update. The screen aspect is one value for the program, read by the slew's screen direction and
 * the rotated rectangle at each call.
 */
#include "core/math_types.h"

#include <cmath>
#include <cstring>

namespace math {

namespace {

float g_screen_aspect = 4.0f / 3.0f;

Vec3 Cross(const Vec3& a, const Vec3& b) {
    return Vec3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

// Brings an angle back into 0..360 once.
float WrapOnce(float angle) {
    // Takes off or adds one turn only: 370 becomes 10, but 800 becomes 440; 360 itself stays.
    if (angle > 360.0f) return angle - 360.0f;
    if (angle < 0.0f) return angle + 360.0f;
    return angle;
}

}  // namespace

float Vec2::Magnitude() const { return std::sqrt(MagSqr()); }

Vec2& Vec2::Normalize() {
    float len = Magnitude();
    if (len == 0.0f) len = 1.0f;
    x /= len;
    y /= len;
    return *this;
}

Vec2& Vec2::Rotate(float degrees) {
    const float r = degrees * kDegToRad;
    const float c = std::cos(r);
    const float s = std::sin(r);
    const float nx = x * c - y * s;
    const float ny = y * c + x * s;
    x = nx;
    y = ny;
    return *this;
}

float Vec3::Magnitude() const { return std::sqrt(MagSqr()); }

Vec3& Vec3::Normalize() {
    float len = Magnitude();
    if (len == 0.0f) len = 1.0f;
    x /= len;
    y /= len;
    z /= len;
    return *this;
}

Vec3 PerpendicularFromZ(const Vec3& n) {
    // Cross gives nearly zero for parallel vectors, so the helper axis changes when a unit n lies
    // close to z: n = (0, 0, 1) takes y and gives (1, 0, 0).
    const Vec3 a = std::fabs(n.z) > 0.99f ? Vec3(0.0f, 1.0f, 0.0f) : Vec3(0.0f, 0.0f, 1.0f);
    return Cross(a, n).Normalize();
}

Vec3 PerpendicularFromX(const Vec3& n) {
    const Vec3 a = std::fabs(n.x) > 0.99f ? Vec3(0.0f, 1.0f, 0.0f) : Vec3(1.0f, 0.0f, 0.0f);
    return Cross(a, n).Normalize();
}

void MatrixIdentity(float* m) {
    for (int i = 0; i < 16; ++i) m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

void MatrixCopy(float* dst, const float* src) {
    if (dst != src) std::memmove(dst, src, 16 * sizeof(float));
}

void SetScreenAspect(float width_over_height) { g_screen_aspect = width_over_height; }

float GetScreenAspect() { return g_screen_aspect; }

float AngleBetween(const Vec2& a, const Vec2& b) {
    return std::atan2(b.x - a.x, b.y - a.y) * kRadToDeg + 180.0f;
}

float VectorAngle(const Vec2& v) { return std::atan2(v.x, v.y) * kRadToDeg + 180.0f; }

Vec2 DirectionFromAngle(float degrees) {
    const float r = degrees * kDegToRad;
    return Vec2(-std::sin(r), -std::sin(r + kQuarterTurnRad));
}

AngleSlew::AngleSlew(float speed, float angle)
    : current_(angle), target_(angle), speed_(speed), snap_(true) {}

void AngleSlew::SetAngle(float angle) {
    current_ = angle;
    target_ = angle;
}

void AngleSlew::SetTarget(float angle) { target_ = angle; }

void AngleSlew::Update(float dt) {
    const float gap = std::fabs(target_ - current_);
    float step = dt * speed_;
    // From 350 to 10 the gap is 340, so a step of 5 becomes -5 and the last branch below raises
    // current_ to 355.
    if (gap > 180.0f) step = -step;  // the other way round is shorter
    if (gap < std::fabs(step))
        current_ = target_;
    else if (target_ > current_)
        current_ += step;
    else
        current_ -= step;
    if (snap_ && std::fabs(speed_) > std::fabs(target_ - current_)) current_ = target_;
    current_ = WrapOnce(current_);
    target_ = WrapOnce(target_);
}

float AngleSlew::GetDistance() const {
    const float d = std::fabs(target_ - current_);
    // 350 and 10 lie 340 apart by subtraction, 20 the short way.
    return d > 180.0f ? 360.0f - d : d;
}

Vec2 AngleSlew::GetDirection() const { return DirectionFromAngle(current_); }

Vec2 AngleSlew::GetScreenDirection() const {
    Vec2 d = DirectionFromAngle(current_);
    d.y *= g_screen_aspect;
    return d;
}

bool PointInPolygon(const Vec2& p, const Vec2* v, int count) {
    if (v == nullptr || count <= 0) return false;
    bool inside = false;
    for (int i = 0, j = count - 1; i < count; j = i++) {
        // Only edges whose ends lie on either side of p's height count, so the division below
        // never meets a level edge; an odd number of them to the right of p means inside.
        if ((v[i].y > p.y) != (v[j].y > p.y) &&
            p.x < v[i].x + (p.y - v[i].y) * (v[j].x - v[i].x) / (v[j].y - v[i].y))
            inside = !inside;
    }
    return inside;
}

bool PointInRotatedRect(const Vec2& point, const Vec2& pos, const Vec2& size, float angle,
                        bool centred) {
    const float rad = angle * kDegToRad;
    const Vec2 up = DirectionFromAngle(angle);
    const Vec2 right(std::cos(rad), -g_screen_aspect * std::sin(rad));
    const float w = size.x;
    const float h = size.y;

    Vec2 corners[4];
    // The corners run round the rectangle in order, as PointInPolygon needs. Angle 0, size (4, 2)
    // centred on (10, 10) gives (12, 11), (12, 9), (8, 9), (8, 11); when not centred, pos is the
    // first of them.
    corners[0] = centred ? pos + right * (w * 0.5f) - up * (h * 0.5f) : pos;
    corners[1] = corners[0] + up * h;
    corners[2] = corners[1] - right * w;
    corners[3] = corners[2] - up * h;
    return PointInPolygon(point, corners, 4);
}

}  // namespace math
