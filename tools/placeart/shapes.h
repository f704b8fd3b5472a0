// Signed-distance helpers the things are drawn with, on top of demoart's (negative inside).
#pragma once

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "demoart/shape_paint.h"

namespace placeart {

using demoart::Box;
using demoart::Circle;
using demoart::Cut;
using demoart::Ellipse;
using demoart::Mix;
using demoart::Ring;
using demoart::RoundRect;
using demoart::Segment;
using demoart::Union;

inline float Inter(float a, float b) { return std::max(a, b); }
inline float Union3(float a, float b, float c) { return std::min(a, std::min(b, c)); }

// A convex polygon given as x, y pairs in clockwise screen order (y down).
inline float Poly(float x, float y, std::initializer_list<float> xy) {
    const float* p = xy.begin();
    const int n = int(xy.size() / 2);
    float d = -1e9f;
    for (int i = 0; i < n; ++i) {
        const float ax = p[2 * i], ay = p[2 * i + 1];
        const float bx = p[2 * ((i + 1) % n)], by = p[2 * ((i + 1) % n) + 1];
        const float ex = bx - ax, ey = by - ay, len = std::hypot(ex, ey);
        // outward normal of a clockwise edge (screen coordinates) is (ey, -ex)
        d = std::max(d, ((x - ax) * ey - (y - ay) * ex) / len);
    }
    return d;
}

// A triangle-ish blade from (ax, ay) to (bx, by) with half-width r at a, 0 at b.
inline float Taper(float x, float y, float ax, float ay, float bx, float by, float r) {
    const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    const float t = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(px - dx * t, py - dy * t) - r * (1.0f - t);
}

// A quadratic arc (stroke) through a, with control c, to b, of half-width r.
inline float Arc(float x, float y, float ax, float ay, float cx, float cy, float bx, float by,
                 float r) {
    float best = 1e9f;
    float px = ax, py = ay;
    for (int i = 1; i <= 12; ++i) {
        const float t = float(i) / 12.0f, u = 1.0f - t;
        const float qx = u * u * ax + 2 * u * t * cx + t * t * bx;
        const float qy = u * u * ay + 2 * u * t * cy + t * t * by;
        best = std::min(best, Segment(x, y, px, py, qx, qy, r));
        px = qx;
        py = qy;
    }
    return best;
}

// Horizontal bands of period p and width w inside a shape (for stripes).
inline float Stripes(float v, float period, float width) {
    const float m = std::fmod(v + 1000.0f * period, period);
    return std::min(m, period - m) - width * 0.5f;
}

}  // namespace placeart
