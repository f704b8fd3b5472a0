// 2D Catmull-Rom spline through an ordered list of control points, with cached segment
// lengths for distance lookups and picking of control points and of the curve.
// Coordinates are normalised screen units; y differences can be scaled for measuring.
#pragma once

#include <memory>
#include <vector>

#include "core/math_types.h"

namespace math {

class Spline2D {
public:
    struct ControlPoint {
        Vec2 position;
        float length = -1.0f;  // length of the segment starting here, -1 = not computed
    };

    static constexpr int kDefaultCapacity = 50;
    static constexpr int kDefaultDrawSteps = 10;
    static constexpr int kDefaultLengthSteps = 20;
    static constexpr float kDefaultPickRadius = 0.02f;

    Spline2D() = default;
    Spline2D(const Spline2D&) = delete;
    Spline2D& operator=(const Spline2D&) = delete;
    virtual ~Spline2D();

    // Deletes every control point.
    virtual void Clear();

    // Appends a point; false when the spline is full.
    bool AddControlPoint(const Vec2& position);
    // Inserts before point index when 0 <= index < count, else appends. False when full.
    bool InsertControlPoint(const Vec2& position, int index);
    void RemoveControlPoint(int index);
    void SetControlPoint(int index, const Vec2& position);
    const ControlPoint* GetControlPoint(int index) const;
    int GetNumControlPoints() const { return static_cast<int>(points_.size()); }

    // First point (in index order) within radius of position; radius <= 0 uses the default.
    bool FindControlPoint(const Vec2& position, int* out_index, float radius) const;

    // Point on segment i (between points i and i + 1) at parameter t in 0..1.
    Vec2 GetPointOnSegment(int index, float t) const;
    static Vec2 EvaluateSegment(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3,
                                float t);

    float GetTotalLength();
    // Measures segment index and caches the result; returns it (0 for no such segment).
    float ComputeSegmentLength(int index);
    // Point at distance s along the curve; t within a segment is proportional to distance.
    Vec2 GetPointAtDistance(float distance);

    // True when the curve passes within radius (<= 0: default) of position; out_point gets
    // the matching point on the curve.
    bool HitTestCurve(const Vec2& position, float radius, Vec2* out_point = nullptr);
    // First segment whose straight chord passes within radius of position.
    bool FindSegmentNear(float radius, const Vec2& position, int* out_index, Vec2* out_point) const;
    // Distance along the curve of the curve point nearest to position, when within radius.
    bool FindNearestDistance(float radius, const Vec2& position, float* out_distance);

    int GetCapacity() const { return capacity_; }
    int GetDrawSteps() const { return draw_steps_; }
    int GetLengthSteps() const { return length_steps_; }
    float GetYScale() const { return y_scale_; }
    // Lengths are measured again with the new scale. Non-positive or non-finite scales
    // are ignored.
    void SetYScale(float scale);
    float GetPointPickRadius() const { return point_pick_radius_; }
    float GetCurvePickRadius() const { return curve_pick_radius_; }

private:
    float ScaledDistance(const Vec2& a, const Vec2& b) const;
    // Marks the lengths of every segment that uses point index as stale.
    void InvalidateAround(int index);
    void InvalidateAll();

    const int capacity_ = kDefaultCapacity;
    const int draw_steps_ = kDefaultDrawSteps;
    const int length_steps_ = kDefaultLengthSteps;
    float y_scale_ = 1.0f;
    const float point_pick_radius_ = kDefaultPickRadius;
    const float curve_pick_radius_ = kDefaultPickRadius;
    std::vector<std::unique_ptr<ControlPoint>> points_;
    float total_length_ = -1.0f;
};

// A spline with a sample array that its users fill and read.
class SplineCache2D : public Spline2D {
public:
    struct Sample {
        Vec2 position;
        float value = 0.0f;
    };

    explicit SplineCache2D(float sample_step) : sample_step_(sample_step) {}
    explicit SplineCache2D(void* owner) : owner_(owner) {}
    ~SplineCache2D() override;

    float GetSampleStep() const { return sample_step_; }

private:
    void* owner_ = nullptr;
    float sample_step_ = 0.0f;
    std::vector<Sample> samples_;
};

}  // namespace math
