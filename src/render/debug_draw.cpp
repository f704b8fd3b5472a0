/*
 * Queues debug shapes given in screen fractions (0 to 1 on both axes) and draws them in one pass.
 * The Add calls copy a shape into a reusable slot, dropping it once its queue is full; all but
 * splines are culled against the screen first. Render sets the device states, lets each shape emit
 * its vertices into one shared batch, then empties the queues. The batch scales fractions to
 * pixels and draws when it fills or when the primitive type changes between lines and triangles.
 */
#include "render/debug_draw.h"

#include <algorithm>
#include <cmath>

#include "core/spline_2d.h"

namespace dd {

namespace {
// True only when both ends lie beyond the same edge, so a visible line is never dropped. Some that
// miss the screen still pass: (-0.5, 0.2) to (0.2, -0.5) does.
bool BothOutside(const math::Vec2& a, const math::Vec2& b) {
    return (a.x < 0 && b.x < 0) || (a.x > 1 && b.x > 1) || (a.y < 0 && b.y < 0) ||
           (a.y > 1 && b.y > 1);
}

// The next slot of a queue: slots are made as the queue first reaches them and kept for the
// next frames (a program that never draws debug shapes makes none).
template <class T>
T& NextSlot(std::vector<T>& slots, int& count) {
    // `count` never passes slots.size(), so one new slot is enough. A reused slot still holds its
    // old shape: the caller must set each field that Emit will read.
    if (size_t(count) == slots.size()) slots.emplace_back();
    return slots[size_t(count++)];
}
}  // namespace

// ---- batch -----------------------------------------------------------------------------------

void Batch2D::Begin(Graphics* g) {
    graphics_ = g;
    capacity_ = 3000;
    count_ = 0;
    width_ = float(ScreenWidth);
    height_ = float(ScreenHeight);
}

void Batch2D::AddVertex(const math::Vec2& p, uint32_t color) {
    // This flush draws lines, so triangles must not reach it: filled shapes empty the batch first
    // and add 51 vertices at most.
    if (count_ >= capacity_) Flush();
    if (vertices_.size() < size_t(capacity_)) vertices_.resize(size_t(capacity_));  // first use
    vertices_[size_t(count_++)] = ScreenVertex{p.x * width_ + float(LetterboxX),
                                               p.y * height_ + float(LetterboxY),
                                               0.0f,
                                               1.0f,
                                               color,
                                               0.0f,
                                               0.0f};
}

void Batch2D::AddLine(const math::Vec2& a, const math::Vec2& b, uint32_t color) {
    // Flushes early enough to keep both ends of a segment in one draw: at 2998 vertices of 3000
    // the batch goes out first.
    if (count_ + 2 >= capacity_ && count_ > 0) Flush();
    AddVertex(a, color);
    AddVertex(b, color);
}

void Batch2D::Flush() {
    if (graphics_ && count_ > 0) graphics_->DrawVertices(vertices_.data(), count_, PRIM_LINELIST);
    count_ = 0;
}

void Batch2D::FlushTriangles() {
    if (graphics_ && count_ > 0)
        graphics_->DrawVertices(vertices_.data(), count_, PRIM_TRIANGLELIST);
    count_ = 0;
}

// ---- primitives ------------------------------------------------------------------------------

void Line2D::Emit(Batch2D& batch) const {
    batch.AddLine(from, to, color);
    if (arrow)
        for (const math::Vec2& p : arrowPoints) batch.AddLine(to, p, color);
}

void Box2D::Emit(Batch2D& batch) const {
    const math::Vec2 size = opposite - corner;
    if (filled) {
        // Pending lines go out first, since one draw call has one primitive type.
        batch.Flush();
        // Sorting the corners gives both triangles the same winding whichever diagonal the caller
        // named.
        const float l = std::min(corner.x, opposite.x), r = std::max(corner.x, opposite.x);
        const float t = std::min(corner.y, opposite.y), b = std::max(corner.y, opposite.y);
        const math::Vec2 tl(l, t), tr(r, t), br(r, b), bl(l, b);
        for (const math::Vec2& p : {tl, tr, br, tl, br, bl}) batch.AddVertex(p, kFilledBoxColor);
        batch.FlushTriangles();
    }
    batch.AddLine(corner, corner + math::Vec2(size.x, 0), color);
    batch.AddLine(corner, corner + math::Vec2(0, size.y), color);
    batch.AddLine(opposite, opposite - math::Vec2(size.x, 0), color);
    batch.AddLine(opposite, opposite - math::Vec2(0, size.y), color);
}

void Circle2D::Emit(Batch2D& batch) const {
    // An eighth of pi, so 16 steps make a full turn.
    const float step = 0.39269876f;
    auto point = [&](int k) {
        const float a = float(k) * step;
        // x is scaled by height over width so that the circle is round in pixels: at 800 x 600,
        // radius 0.1 spans 0.1 * 0.75 * 800 = 60 across and 0.1 * 600 = 60 down.
        return centre +
               math::Vec2(std::cos(a) * ScreenHeightOverWidth * radius, std::sin(a) * radius);
    };
    if (filled) {
        batch.Flush();
        for (int k = 0; k < 17; ++k) {
            batch.AddVertex(centre, kFilledCircleColor);
            batch.AddVertex(point(k), kFilledCircleColor);
            batch.AddVertex(point(k + 1), kFilledCircleColor);
        }
        batch.FlushTriangles();
    }
    for (int k = 0; k < 17; ++k) batch.AddLine(point(k), point(k + 1), color);
}

void Spline2::Emit(Batch2D& batch) const {
    const int n = int(points.size());
    if (n < 2) return;
    const int s = std::max(samples, 1);
    for (int i = 0; i + 1 < n; ++i) {
        // The curve needs a neighbour on each side; at the ends the end point stands in for the
        // missing one, so with two points p0 = p1 and p3 = p2.
        const math::Vec2& p0 = points[size_t(std::max(i - 1, 0))];
        const math::Vec2& p1 = points[size_t(i)];
        const math::Vec2& p2 = points[size_t(i + 1)];
        const math::Vec2& p3 = points[size_t(i + 2 < n ? i + 2 : i + 1)];
        math::Vec2 prev = p1;
        for (int k = 1; k <= s; ++k) {
            const math::Vec2 next =
                math::Spline2D::EvaluateSegment(p0, p1, p2, p3, float(k) / float(s));
            batch.AddLine(prev - offset, next - offset, color);
            prev = next;
        }
    }
    if (showNodes) {
        // Half sizes of a node's square: 4 pixels each way at 640 x 480.
        const float hx = 0.00625f, hy = 0.008333334f;
        for (const math::Vec2& p : points) {
            const math::Vec2 c = p - offset;
            const math::Vec2 tl(c.x - hx, c.y - hy), tr(c.x + hx, c.y - hy), br(c.x + hx, c.y + hy),
                bl(c.x - hx, c.y + hy);
            batch.AddLine(tl, tr, color);
            batch.AddLine(tr, br, color);
            batch.AddLine(br, bl, color);
            batch.AddLine(bl, tl, color);
        }
    }
}

// ---- queue -----------------------------------------------------------------------------------

DebugDraw& DebugDraw::GetInstance() {
    static DebugDraw instance;
    return instance;
}

DebugDraw::DebugDraw() = default;

void DebugDraw::AddLine2D(const math::Vec2& from, const math::Vec2& to, uint32_t color,
                          bool arrow) {
    if (BothOutside(from, to) || line_count_ >= kMaxLines) return;
    Line2D& l = NextSlot(lines_, line_count_);
    l.color = color;
    l.from = from;
    l.to = to;
    l.arrow = arrow;
    if (arrow) {
        // For a line from (0, 0) to (1, 0), back is (0.2, 0), perp is (0, -1), and the barbs end
        // at (0.8, -0.1) and (0.8, 0.1).
        const math::Vec2 d = to - from;
        const math::Vec2 perp(d.y, -d.x);
        const math::Vec2 back = d * 0.2f;
        const math::Vec2 h1 = to - back + perp * 0.1f;
        const math::Vec2 h2 = to - back - perp * 0.1f;
        l.arrowPoints[0] = to;
        l.arrowPoints[1] = h1;
        l.arrowPoints[2] = to;
        l.arrowPoints[3] = h2;
    }
}

void DebugDraw::AddBox2D(const math::Vec2& corner, const math::Vec2& opposite, uint32_t color,
                         bool filled) {
    if (BothOutside(corner, opposite) || box_count_ >= kMaxBoxes) return;
    Box2D& b = NextSlot(boxes_, box_count_);
    b.color = color;
    b.corner = corner;
    b.opposite = opposite;
    b.filled = filled;
}

void DebugDraw::AddCircle2D(const math::Vec2& centre, float radius, uint32_t color, bool filled) {
    if (centre.x + radius < 0 || centre.y + radius < 0 || centre.x - radius > 1 ||
        centre.y - radius > 1 || circle_count_ >= kMaxCircles)
        return;
    Circle2D& c = NextSlot(circles_, circle_count_);
    c.color = color;
    c.centre = centre;
    c.radius = radius;
    c.filled = filled;
}

void DebugDraw::AddSpline2(const math::Spline2D* spline, uint32_t color2, uint32_t color,
                           bool showNodes, const math::Vec2& offset) {
    if (spline_count_ >= kMaxSplines) return;
    Spline2& s = NextSlot(splines_, spline_count_);
    s.color = color;
    s.color2 = color2;
    s.showNodes = showNodes;
    s.offset = offset;
    // The slot is reused, so the points of its last spline go first. A null spline leaves none,
    // and Emit then draws nothing.
    s.points.clear();
    s.samples = spline ? spline->GetDrawSteps() : 1;
    if (spline)
        for (int i = 0; i < spline->GetNumControlPoints(); ++i)
            s.points.push_back(spline->GetControlPoint(i)->position);
}

// Only the counts drop; the slots and their memory stay for the next frame.
void DebugDraw::Discard() { line_count_ = box_count_ = circle_count_ = spline_count_ = 0; }

bool DebugDraw::Render() {
    Graphics* g = Graphics::GetInstance();
    batch_.Begin(g);
    if (g) {
        float identity[16];
        math::MatrixIdentity(identity);
        g->SetTransform(TRANSFORM_WORLD, identity);
        g->SetTexture(0, nullptr);
        // No depth test: shapes cover the scene, and later ones cover earlier ones in the order
        // lines, splines, boxes, circles.
        g->SetRenderState(RS_ZENABLE, 0);
        g->SetRenderState(RS_ZWRITE, 0);
        g->SetRenderState(RS_LIGHTING, 0);
        g->SetRenderState(RS_ALPHABLEND, 1);
        g->SetRenderState(RS_SRCBLEND, BLEND_SRCALPHA);
        g->SetRenderState(RS_DESTBLEND, BLEND_INVSRCALPHA);
        // Stage 0 passes the vertex colour and alpha through alone, and stage 1 is off.
        g->SetTextureStageState(0, TSS_COLOROP, TSV_SELECTARG1);
        g->SetTextureStageState(0, TSS_COLORARG1, TSV_DIFFUSE);
        g->SetTextureStageState(0, TSS_COLORARG2, TSV_TEXTURE);
        g->SetTextureStageState(0, TSS_ALPHAOP, TSV_SELECTARG1);
        g->SetTextureStageState(0, TSS_ALPHAARG1, TSV_DIFFUSE);
        g->SetTextureStageState(0, TSS_ALPHAARG2, TSV_TEXTURE);
        g->SetTextureStageState(1, TSS_COLOROP, TSV_DISABLE);
        for (int i = 0; i < line_count_; ++i) lines_[size_t(i)].Emit(batch_);
        for (int i = 0; i < spline_count_; ++i) splines_[size_t(i)].Emit(batch_);
        for (int i = 0; i < box_count_; ++i) boxes_[size_t(i)].Emit(batch_);
        for (int i = 0; i < circle_count_; ++i) circles_[size_t(i)].Emit(batch_);
        batch_.Flush();
    }
    // Also done without a renderer, so that the queues cannot fill up over frames that draw
    // nothing.
    Discard();
    return true;
}

}  // namespace dd
