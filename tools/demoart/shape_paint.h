// Shaded shapes for the room art: a part is a signed distance with a colour; painting it gives
// it a bevel lit from the top left, a darker foot, a plum rim and, under a whole thing, a soft
// plum shadow cast down and to the right. Things are drawn on their own canvas (with room for
// the shadow), backdrops directly on the room's canvas.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "canvas.h"
#include "palette.h"

namespace demoart {

using Sdf = std::function<float(float, float)>;

struct Part {
    Sdf sdf;
    Color col;
    float bevel = 6.0f;  // how far in from the edge the light and shade reach
    float gloss = 0.0f;  // a white sheen on the lit side, 0..1
};

inline float Ellipse(float x, float y, float cx, float cy, float rx, float ry) {
    const float k = std::hypot((x - cx) / rx, (y - cy) / ry);
    return (k - 1.0f) * std::min(rx, ry);
}
inline float Segment(float x, float y, float ax, float ay, float bx, float by, float r) {
    const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    const float t = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(px - dx * t, py - dy * t) - r;
}
inline float Ring(float x, float y, float cx, float cy, float r, float w) {
    return std::fabs(std::hypot(x - cx, y - cy) - r) - w;
}
inline float Box(float x, float y, float x0, float y0, float x1, float y1, float r = 2.0f) {
    return RoundRect(x, y, (x0 + x1) * 0.5f, (y0 + y1) * 0.5f, (x1 - x0) * 0.5f, (y1 - y0) * 0.5f,
                     std::min(r, std::min(x1 - x0, y1 - y0) * 0.5f));
}
inline float Union(float a, float b) { return std::min(a, b); }
inline float Cut(float a, float b) { return std::max(a, -b); }

// The soft shadow of the union of `parts`, moved by (dx, dy), over the rectangle.
inline void PaintShadow(Canvas& c, const std::vector<Part>& parts, int x0, int y0, int x1, int y1,
                        float dx, float dy, float blur, float alpha) {
    c.PaintRect(x0, y0, x1, y1, [&](float x, float y, Color& col, float& a) {
        float d = 1e9f;
        for (const Part& p : parts) d = std::min(d, p.sdf(x - dx, y - dy));
        col = kPlum;
        a = alpha * Smooth(blur, -blur, d);
    });
}

// One part, shaded, over the rectangle, its plum rim `rim` pixels wide.
inline void PaintPart(Canvas& c, const Part& p, int x0, int y0, int x1, int y1, float rim = 1.4f) {
    const float lx = -0.6f, ly = -0.8f;
    c.PaintRect(x0, y0, x1, y1, [&](float x, float y, Color& col, float& a) {
        const float d = p.sdf(x, y);
        a = Cover(d);
        if (a <= 0.0f) return;
        const float gx = p.sdf(x + 1.0f, y) - p.sdf(x - 1.0f, y);
        const float gy = p.sdf(x, y + 1.0f) - p.sdf(x, y - 1.0f);
        const float gl = std::hypot(gx, gy);
        const float nx = gl > 1e-4f ? gx / gl : 0.0f, ny = gl > 1e-4f ? gy / gl : 0.0f;
        // the outward normal towards the light lights the rim; away from it shades it
        const float edge = Smooth(-p.bevel, 0.0f, d);
        const float lit = (nx * lx + ny * ly) * edge;
        col = p.col;
        if (lit > 0.0f) col = Mix(col, kCream, 0.55f * lit);
        if (lit < 0.0f) col = Mix(col, kPlum, 0.45f * -lit);
        if (p.gloss > 0.0f) {
            const float g = Smooth(-p.bevel * 2.5f, -p.bevel * 0.8f, d) * Smooth(0.1f, 0.7f, lit);
            col = Mix(col, kWhite, p.gloss * g);
        }
        if (d > -rim) col = Mix(col, kPlum, 0.55f);
    });
}

// A thing of several parts on a w x h canvas: its shadow, then its parts in order.
inline Canvas Thing3D(int w, int h, const std::vector<Part>& parts, float shadow = 4.0f) {
    Canvas c(w, h);
    if (shadow > 0.0f) PaintShadow(c, parts, 0, 0, w, h, shadow, shadow * 1.3f, 3.5f, 0.38f);
    for (const Part& p : parts) PaintPart(c, p, 0, 0, w, h);
    c.BleedEdges();
    return c;
}

}  // namespace demoart
