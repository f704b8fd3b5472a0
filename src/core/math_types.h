// Small float math library: vectors, 4x4 matrix helpers, planes, angles in degrees and
// 2D hit tests. Screen-space code uses normalised coordinates with y pointing down.
//
// Angles are in degrees. A heading of 0 points up the screen, 90 to the left, 180 down and
// 270 to the right.
#pragma once

namespace math {

// Conversion constants, kept at the precision the engine has always used.
constexpr float kDegToRad = 0.01745f;
constexpr float kRadToDeg = 57.2957f;
constexpr float kQuarterTurnRad = 1.57079f;

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    Vec2() = default;
    Vec2(float x_, float y_) : x(x_), y(y_) {}

    Vec2 operator+(const Vec2& o) const { return Vec2(x + o.x, y + o.y); }
    Vec2 operator-(const Vec2& o) const { return Vec2(x - o.x, y - o.y); }
    Vec2& operator+=(const Vec2& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(const Vec2& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vec2 operator*(float f) const { return Vec2(x * f, y * f); }
    Vec2& operator*=(float f) {
        x *= f;
        y *= f;
        return *this;
    }
    Vec2 operator/(float f) const {
        const float inv = 1.0f / f;
        return Vec2(x * inv, y * inv);
    }
    Vec2 operator-() const { return Vec2(-x, -y); }

    float MagSqr() const { return x * x + y * y; }
    float Magnitude() const;
    // Divides by the length in place; a zero vector stays zero.
    Vec2& Normalize();
    // Rotates in place by the given degrees.
    Vec2& Rotate(float degrees);
};

inline Vec2 operator*(float f, const Vec2& v) { return Vec2(v.x * f, v.y * f); }
inline float Dot(const Vec2& a, const Vec2& b) { return a.x * b.x + a.y * b.y; }

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    Vec3() = default;
    Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    float MagSqr() const { return x * x + y * y + z * z; }
    float Magnitude() const;
    Vec3& Normalize();
};

struct Vec4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    Vec4() = default;
    Vec4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    Vec4 operator+(const Vec4& o) const { return Vec4(x + o.x, y + o.y, z + o.z, w + o.w); }
    Vec4 operator-(const Vec4& o) const { return Vec4(x - o.x, y - o.y, z - o.z, w - o.w); }
    Vec4 operator*(float f) const { return Vec4(x * f, y * f, z * f, w * f); }
};

// A unit vector perpendicular to n, built from the z axis (the y axis when n is nearly z).
Vec3 PerpendicularFromZ(const Vec3& n);
// A unit vector perpendicular to n, built from the x axis (the y axis when n is nearly x).
Vec3 PerpendicularFromX(const Vec3& n);

// 4x4 matrices are 16 floats, row by row.
void MatrixIdentity(float* m);
void MatrixCopy(float* dst, const float* src);

// One side of a view frustum: a x + b y + c z + d = 0.
struct Plane {
    float a = 0.0f;
    float b = 1.0f;
    float c = 0.0f;
    float d = 0.0f;
};

// Screen aspect ratio (width / height) used by screen-corrected directions and rotated
// rectangles. 4/3 until the renderer sets the real one.
void SetScreenAspect(float width_over_height);
float GetScreenAspect();

// Heading in degrees from a to b.
float AngleBetween(const Vec2& a, const Vec2& b);
// Heading in degrees of a direction vector.
float VectorAngle(const Vec2& v);
// Unit direction of a heading: 0 is (0, -1), 90 is (-1, 0).
Vec2 DirectionFromAngle(float degrees);

// An angle that turns towards a target angle at a fixed speed, the short way round.
class AngleSlew {
public:
    AngleSlew(float speed, float angle);

    void SetAngle(float angle);
    void SetTarget(float angle);
    void SetSnap(bool snap) { snap_ = snap; }
    void Update(float dt);

    // Remaining turn in degrees, the short way round.
    float GetDistance() const;
    Vec2 GetDirection() const;
    // Direction with y scaled by the screen aspect ratio.
    Vec2 GetScreenDirection() const;

    float GetAngle() const { return current_; }
    float GetTarget() const { return target_; }

private:
    float current_;
    float target_;
    float speed_;
    bool snap_;
};

// Even-odd crossing test against a closed polygon of count vertices.
bool PointInPolygon(const Vec2& point, const Vec2* vertices, int count);

// Rectangle of the given size rotated by angle degrees. Not centred: pos is the corner the
// rectangle extends from, back along both axes (at angle 0 it spans pos - size .. pos).
// Centred: pos is the middle. The horizontal axis is corrected for the screen aspect.
bool PointInRotatedRect(const Vec2& point, const Vec2& pos, const Vec2& size, float angle,
                        bool centred);
}  // namespace math

struct lua_State;

namespace math {
// Lua classes "Vec2" (x, y, + - * /, Normalize, MagSqr, Magnitude), "Vec3" (x, y, z, Normalize,
// MagSqr, Magnitude) and "Vec4" (constructors only).
void RegisterLua(lua_State* L);
}  // namespace math
