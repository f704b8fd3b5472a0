// Signed distances of the shapes the game's UI pieces are built from: stars, hearts, arcs,
// triangles and the rounded digits of the clocks and round numbers.
#pragma once

#include <algorithm>
#include <cmath>

#include "shop_paint.h"

namespace shopart {

// A five-pointed star of outer radius r, a point up; `inner` sets how deep its notches are.
inline float StarShape(float x, float y, float cx, float cy, float r, float inner = 0.5f) {
    const float k1x = 0.809017f, k1y = -0.587785f;
    float px = std::fabs(x - cx), py = cy - y;
    float t = std::max(k1x * px + k1y * py, 0.0f) * 2.0f;
    px -= t * k1x;
    py -= t * k1y;
    t = std::max(-k1x * px + k1y * py, 0.0f) * 2.0f;
    px -= t * -k1x;
    py -= t * k1y;
    px = std::fabs(px);
    py -= r;
    const float bax = inner * -k1y, bay = inner * k1x - 1.0f;
    const float h = std::clamp((px * bax + py * bay) / (bax * bax + bay * bay), 0.0f, r);
    const float dx = px - bax * h, dy = py - bay * h;
    return std::hypot(dx, dy) * (py * bax - px * bay > 0 ? 1.0f : -1.0f);
}

// A heart of width about 2r, its dip at (cx, cy - r * 0.3).
inline float HeartShape(float x, float y, float cx, float cy, float r) {
    const float u = std::fabs(x - cx) / r, v = (y - cy) / r;
    const float lobe = std::hypot(u - 0.5f, v + 0.3f) - 0.52f;
    const float tip = (u * 0.85f + v * 0.55f - 0.62f);
    return std::min(lobe, std::max(tip, -v - 0.3f)) * r;
}

// A stroke along the arc of radius r about (cx, cy) from angle a0 to a1 (radians, atan2 of a
// y-down point: 0 right, pi/2 down), `w` thick each side.
inline float ArcShape(float x, float y, float cx, float cy, float r, float a0, float a1, float w) {
    const float a = std::atan2(y - cy, x - cx);
    if (a >= a0 && a <= a1) return std::fabs(std::hypot(x - cx, y - cy) - r) - w;
    const float e0 = std::hypot(x - cx - std::cos(a0) * r, y - cy - std::sin(a0) * r);
    const float e1 = std::hypot(x - cx - std::cos(a1) * r, y - cy - std::sin(a1) * r);
    return std::min(e0, e1) - w;
}

// A triangle (approximate distance: the largest distance to its edge lines).
inline float TriShape(float x, float y, float ax, float ay, float bx, float by, float cx,
                      float cy) {
    const float s = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax) > 0 ? -1.0f : 1.0f;
    auto edge = [&](float px, float py, float qx, float qy) {
        const float ex = qx - px, ey = qy - py;
        return s * (ex * (y - py) - ey * (x - px)) / std::hypot(ex, ey);
    };
    return std::max(edge(ax, ay, bx, by), std::max(edge(bx, by, cx, cy), edge(cx, cy, ax, ay)));
}

// Digit d as a rounded stroke in a box `h` high whose top-left is (x0, y0) (the box is 0.62 h
// wide); negative inside.
inline float DigitShape(int d, float x, float y, float x0, float y0, float h,
                        float weight = 0.085f) {
    const float u = (x - x0) / h, v = (y - y0) / h, w = weight;
    auto line = [&](float ax, float ay, float bx, float by) {
        return Segment(u, v, ax, ay, bx, by, w);
    };
    auto ring = [&](float cx, float cy, float r) {
        return std::fabs(std::hypot(u - cx, v - cy) - r) - w;
    };
    auto arc = [&](float cx, float cy, float r, float a0, float a1) {
        return ArcShape(u, v, cx, cy, r, a0, a1, w);
    };
    constexpr float kDeg = 0.0174533f;
    float s = 1e9f;
    switch (d) {
        case 0:
            s = std::fabs(RoundRect(u, v, 0.3f, 0.5f, 0.24f, 0.44f, 0.24f)) - w;
            break;
        case 1:
            s = std::min(line(0.34f, 0.06f, 0.34f, 0.94f), line(0.34f, 0.06f, 0.14f, 0.24f));
            break;
        case 2:
            s = std::min(std::min(arc(0.3f, 0.3f, 0.22f, -180 * kDeg, 30 * kDeg),
                                  line(0.49f, 0.41f, 0.07f, 0.94f)),
                         line(0.07f, 0.94f, 0.55f, 0.94f));
            break;
        case 3:
            s = std::min(arc(0.29f, 0.28f, 0.21f, -160 * kDeg, 90 * kDeg),
                         arc(0.29f, 0.71f, 0.23f, -90 * kDeg, 160 * kDeg));
            break;
        case 4:
            s = std::min(
                std::min(line(0.44f, 0.06f, 0.06f, 0.66f), line(0.06f, 0.66f, 0.57f, 0.66f)),
                line(0.44f, 0.06f, 0.44f, 0.94f));
            break;
        case 5:
            s = std::min(
                std::min(line(0.51f, 0.06f, 0.13f, 0.06f), line(0.13f, 0.06f, 0.11f, 0.47f)),
                arc(0.3f, 0.66f, 0.26f, -140 * kDeg, 150 * kDeg));
            break;
        case 6:
            s = std::min(ring(0.3f, 0.68f, 0.24f),
                         arc(0.62f, 0.66f, 0.54f, -175 * kDeg, -110 * kDeg));
            break;
        case 7:
            s = std::min(line(0.06f, 0.06f, 0.55f, 0.06f), line(0.55f, 0.06f, 0.2f, 0.94f));
            break;
        case 8:
            s = std::min(ring(0.3f, 0.27f, 0.19f), ring(0.3f, 0.7f, 0.24f));
            break;
        default:
            s = std::min(ring(0.3f, 0.32f, 0.24f), arc(-0.02f, 0.34f, 0.54f, 5 * kDeg, 70 * kDeg));
            break;
    }
    return s * h;
}
constexpr float kDigitAspect = 0.62f;

}  // namespace shopart
