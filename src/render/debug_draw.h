// Immediate-mode debug overlay: 2D lines (with optional arrow heads), boxes, circles and
// splines queued during a frame in screen units, drawn on top once per frame and emptied.
#pragma once

#include <cstdint>
#include <vector>

#include "core/math_types.h"
#include "render/graphics.h"

namespace math {
class Spline2D;
}

namespace dd {

class PrimitiveBase2D;

// Vertices of one batch of lines.
class Batch2D {
public:
    void Begin(Graphics* g);
    // Appends a segment; draws the batch as a line list first when it is nearly full.
    void AddLine(const math::Vec2& a, const math::Vec2& b, uint32_t color);
    void AddVertex(const math::Vec2& p, uint32_t color);
    // Draws what is queued (line list) and empties the batch.
    void Flush();
    // Draws what is queued as a triangle list and empties the batch.
    void FlushTriangles();

private:
    Graphics* graphics_ = nullptr;
    std::vector<ScreenVertex> vertices_;
    int capacity_ = 3000;
    int count_ = 0;
    float width_ = 0, height_ = 0;
};

class PrimitiveBase2D {
public:
    virtual ~PrimitiveBase2D() = default;
    virtual void Emit(Batch2D& batch) const = 0;
    uint32_t color = 0;
};

class Line2D : public PrimitiveBase2D {
public:
    void Emit(Batch2D& batch) const override;
    math::Vec2 from, to;
    bool arrow = false;
    math::Vec2 arrowPoints[4];
};

class Box2D : public PrimitiveBase2D {
public:
    void Emit(Batch2D& batch) const override;
    math::Vec2 corner, opposite;
    bool filled = false;
};

class Circle2D : public PrimitiveBase2D {
public:
    void Emit(Batch2D& batch) const override;
    math::Vec2 centre;
    float radius = 0;
    bool filled = false;
};

// A spline is copied when queued, so the caller may free it before the render.
class Spline2 : public PrimitiveBase2D {
public:
    void Emit(Batch2D& batch) const override;
    math::Vec2 offset;
    std::vector<math::Vec2> points;
    int samples = 10;
    uint32_t color2 = 0;
    bool showNodes = false;
};

constexpr uint32_t kFilledBoxColor = 0x80FF3A3A;
constexpr uint32_t kFilledCircleColor = 0x3AFF3A3A;

class DebugDraw {
public:
    static constexpr int kMaxLines = 5000;
    static constexpr int kMaxBoxes = 4000;
    static constexpr int kMaxCircles = 1000;
    static constexpr int kMaxSplines = 400;

    static DebugDraw& GetInstance();

    DebugDraw();

    void AddLine2D(const math::Vec2& from, const math::Vec2& to, uint32_t color, bool arrow);
    void AddBox2D(const math::Vec2& corner, const math::Vec2& opposite, uint32_t color,
                  bool filled);
    void AddCircle2D(const math::Vec2& centre, float radius, uint32_t color, bool filled);
    void AddSpline2(const math::Spline2D* spline, uint32_t color2, uint32_t color, bool showNodes,
                    const math::Vec2& offset);
    bool Render();

    int GetLineCount() const { return line_count_; }
    int GetBoxCount() const { return box_count_; }
    int GetCircleCount() const { return circle_count_; }
    int GetSplineCount() const { return spline_count_; }
    const Line2D& GetLine(int i) const { return lines_[size_t(i)]; }
    // Empties every queue without drawing.
    void Discard();

private:
    std::vector<Line2D> lines_;
    std::vector<Box2D> boxes_;
    std::vector<Circle2D> circles_;
    std::vector<Spline2> splines_;
    int line_count_ = 0;
    int box_count_ = 0;
    int circle_count_ = 0;
    int spline_count_ = 0;
    Batch2D batch_;
};

}  // namespace dd
