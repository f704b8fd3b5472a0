/*
 * Keeps the control points of a curve and answers questions about positions along it. Edits write
 * -1 into the lengths they may have changed and into the total; nothing is measured until a
 * distance query needs it. GetTotalLength then measures the stale segments, and the distance
 * lookups read the per-segment lengths directly, so they must call it first. Curve picking has two
 * stages: straight chords choose a segment, then samples of the curve itself give the nearest
 * place on it.
 */
#include "core/spline_2d.h"

#include <algorithm>
#include <cmath>

namespace math {

Spline2D::~Spline2D() = default;

void Spline2D::Clear() {
    points_.clear();
    total_length_ = -1.0f;
}

bool Spline2D::AddControlPoint(const Vec2& position) { return InsertControlPoint(position, -1); }

bool Spline2D::InsertControlPoint(const Vec2& position, int index) {
    const int count = GetNumControlPoints();
    if (count >= capacity_) return false;
    auto record = std::make_unique<ControlPoint>();
    record->position = position;
    // A negative index, or one at or past count, becomes count, which is why AddControlPoint can
    // append by passing -1.
    if (index < 0 || index >= count) index = count;
    points_.insert(points_.begin() + index, std::move(record));
    InvalidateAround(index);
    return true;
}

void Spline2D::RemoveControlPoint(int index) {
    if (index < 0 || index >= GetNumControlPoints()) return;
    points_.erase(points_.begin() + index);
    // After the erase, index names the point that followed, so the marked range covers the
    // segments that now join across the gap.
    InvalidateAround(index);
}

void Spline2D::SetControlPoint(int index, const Vec2& position) {
    if (index < 0 || index >= GetNumControlPoints()) return;
    points_[index]->position = position;
    InvalidateAround(index);
}

const Spline2D::ControlPoint* Spline2D::GetControlPoint(int index) const {
    if (index < 0 || index >= GetNumControlPoints()) return nullptr;
    return points_[index].get();
}

void Spline2D::InvalidateAround(int index) {
    // Segment k is shaped by points k - 1 .. k + 2, so a change at point index reaches
    // segments index - 2 .. index + 1.
    const int last = std::min(index + 1, GetNumControlPoints() - 1);
    // With 10 points, a change at 5 marks 3 to 6 and a change at 0 marks 0 and 1. With no points
    // left the loop does not run.
    for (int k = std::max(index - 2, 0); k <= last; ++k) points_[k]->length = -1.0f;
    total_length_ = -1.0f;
}

void Spline2D::InvalidateAll() {
    for (auto& p : points_) p->length = -1.0f;
    total_length_ = -1.0f;
}

void Spline2D::SetYScale(float scale) {
    if (!std::isfinite(scale) || scale <= 0.0f) return;
    y_scale_ = scale;
    InvalidateAll();
}

float Spline2D::ScaledDistance(const Vec2& a, const Vec2& b) const {
    const float dx = b.x - a.x;
    // With y_scale_ 2, the points (0, 0) and (3, 8) give dy = 4 and a distance of 5.
    const float dy = (b.y - a.y) / y_scale_;
    return std::sqrt(dx * dx + dy * dy);
}

bool Spline2D::FindControlPoint(const Vec2& position, int* out_index, float radius) const {
    if (radius <= 0.0f) radius = point_pick_radius_;
    for (int i = 0; i < GetNumControlPoints(); ++i) {
        if (ScaledDistance(points_[i]->position, position) < radius) {
            if (out_index) *out_index = i;
            return true;
        }
    }
    return false;
}

Vec2 Spline2D::EvaluateSegment(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3,
                               float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    // The four weights add up to 1. At t = 0 only w1 is non-zero and at t = 1 only w2, so the
    // curve passes through p1 and p2; at t = 0.5 they are -0.0625, 0.5625, 0.5625 and -0.0625.
    const float w0 = -0.5f * t3 + t2 - 0.5f * t;
    const float w1 = 1.5f * t3 - 2.5f * t2 + 1.0f;
    const float w2 = -1.5f * t3 + 2.0f * t2 + 0.5f * t;
    const float w3 = 0.5f * t3 - 0.5f * t2;
    return p0 * w0 + p1 * w1 + p2 * w2 + p3 * w3;
}

Vec2 Spline2D::GetPointOnSegment(int index, float t) const {
    const int n = GetNumControlPoints();
    if (n <= 1) return Vec2();
    if (index < 0) return points_.front()->position;
    if (index >= n - 1) return points_.back()->position;
    if (t < 0.0f) return points_[index]->position;
    if (t > 1.0f) return points_[index + 1]->position;
    // The end segments lack an outer neighbour, so their own end point is used twice: with 4
    // points, segment 2 is shaped by points 1, 2, 3 and 3.
    const Vec2& p0 = points_[index == 0 ? 0 : index - 1]->position;
    const Vec2& p1 = points_[index]->position;
    const Vec2& p2 = points_[index + 1]->position;
    const Vec2& p3 = points_[index + 2 >= n ? index + 1 : index + 2]->position;
    return EvaluateSegment(p0, p1, p2, p3, t);
}

float Spline2D::ComputeSegmentLength(int index) {
    if (index < 0 || index >= GetNumControlPoints() - 1) return 0.0f;
    const float step = 1.0f / static_cast<float>(length_steps_);
    Vec2 prev = points_[index]->position;
    float sum = 0.0f;
    for (int k = 1; k <= length_steps_; ++k) {
        const Vec2 next = GetPointOnSegment(index, static_cast<float>(k) * step);
        sum += ScaledDistance(prev, next);
        prev = next;
    }
    points_[index]->length = sum;
    return sum;
}

float Spline2D::GetTotalLength() {
    // Zero counts as measured, so the total of a spline with fewer than two points is cached as
    // well.
    if (total_length_ >= 0.0f) return total_length_;
    float total = 0.0f;
    for (int i = 0; i + 1 < GetNumControlPoints(); ++i) {
        float len = points_[i]->length;
        if (len < 0.0f) len = ComputeSegmentLength(i);
        total += len;
    }
    total_length_ = total;
    return total;
}

Vec2 Spline2D::GetPointAtDistance(float distance) {
    const int n = GetNumControlPoints();
    if (n < 2) return Vec2();
    if (distance <= 0.0f) return points_.front()->position;
    // GetTotalLength also refreshes the segment lengths read below, so this test has to stay ahead
    // of the loop.
    if (distance >= GetTotalLength()) return points_.back()->position;
    for (int i = 0; i + 1 < n; ++i) {
        const float len = points_[i]->length;
        // With lengths 0.3 and 0.5, a distance of 0.4 leaves 0.1 for segment 1, so t = 0.2. A
        // segment of length 0 never passes this test, which rules out a division by zero.
        if (distance < len) return GetPointOnSegment(i, distance / len);
        distance -= len;
    }
    // Only reached through rounding of the running sum.
    return points_.back()->position;
}

bool Spline2D::FindSegmentNear(float radius, const Vec2& position, int* out_index,
                               Vec2* out_point) const {
    if (radius <= 0.0f) radius = curve_pick_radius_;
    for (int i = 0; i + 1 < GetNumControlPoints(); ++i) {
        const Vec2& a = points_[i]->position;
        const Vec2 ab = points_[i + 1]->position - a;
        const float len_sqr = ab.MagSqr();
        if (len_sqr <= 0.0f) continue;  // coincident points: no direction to project on
        const float t = Dot(position - a, ab) / len_sqr;
        if (t <= 0.0f || t >= 1.0f) continue;
        const Vec2 projected = a + ab * t;
        if ((position - projected).Magnitude() < radius) {
            if (out_index) *out_index = i;
            if (out_point) *out_point = projected;
            return true;
        }
    }
    return false;
}

bool Spline2D::FindNearestDistance(float radius, const Vec2& position, float* out_distance) {
    const float r = radius > 0.0f ? radius : curve_pick_radius_;
    // Besides the total, this call brings up to date the segment lengths that are added up at the
    // end.
    const float total = GetTotalLength();
    const float limit = std::min(static_cast<float>(length_steps_) * r, 0.1f * total);

    int segment = -1;
    // The curve bows away from its chords, so a probe close to the curve can be farther than r
    // from the chord; the search radius therefore grows in steps of r. With r = 0.02 and a total
    // of 0.9, limit is 0.09 and the radii tried are 0.02, 0.04, 0.06 and 0.08.
    for (float search = r;; search += r) {
        if (FindSegmentNear(search, position, &segment, nullptr)) break;
        if (!(search + r < limit)) return false;
    }

    const float inv_steps = 1.0f / static_cast<float>(length_steps_);
    Vec2 prev = GetPointOnSegment(segment, 0.0f);
    float best = -1.0f;
    float best_param = 0.0f;
    for (int k = 0; k < length_steps_; ++k) {
        const Vec2 next = GetPointOnSegment(segment, static_cast<float>(k + 1) * inv_steps);
        // Nearest point of the chord, its ends included, so a probe just outside a bend
        // (beyond both neighbouring chords' ends) still finds the shared sample.
        const Vec2 chord = next - prev;
        const float len_sqr = chord.MagSqr();
        float u = len_sqr > 0.0f ? Dot(position - prev, chord) / len_sqr : 0.0f;
        u = std::clamp(u, 0.0f, 1.0f);
        const float d = (position - (prev + chord * u)).Magnitude();
        if (best < 0.0f || d < best) {
            best = d;
            best_param = (static_cast<float>(k) + u) * inv_steps;
        }
        prev = next;
    }
    // The widened radius only chose the segment; the sampled curve must still lie within the
    // original r.
    if (best < 0.0f || best > r) return false;

    float distance = 0.0f;
    for (int i = 0; i < segment; ++i) distance += points_[i]->length;
    // Takes the parameter as proportional to length, just as GetPointAtDistance does when it
    // divides by the same length, so HitTestCurve gets back the point found here, within rounding.
    distance += best_param * points_[segment]->length;
    if (out_distance) *out_distance = distance;
    return true;
}

bool Spline2D::HitTestCurve(const Vec2& position, float radius, Vec2* out_point) {
    float distance = 0.0f;
    if (!FindNearestDistance(radius, position, &distance)) return false;
    if (out_point) *out_point = GetPointAtDistance(distance);
    return true;
}

SplineCache2D::~SplineCache2D() = default;

}  // namespace math
