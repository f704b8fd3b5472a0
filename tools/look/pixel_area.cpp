/*
 * Works out distances and convex hulls on pixel masks. DistanceTo stands alone; InHull relies on
 * the corner order that Hull produces. Masks must hold w x h entries.
 */
#include "look/pixel_area.h"

#include <algorithm>
#include <cstddef>

namespace tool {

std::vector<int> DistanceTo(const std::vector<uint8_t>& in, int w, int h) {
    // Large enough to lose to real distances, yet with room to add 4 without overflow. With
    // nothing marked, every pixel keeps this value.
    const int far = 1 << 28;
    std::vector<int> d(in.size());
    for (size_t i = 0; i < in.size(); ++i) d[i] = in[i] ? 0 : far;
    auto at = [&](int x, int y) {
        return x < 0 || y < 0 || x >= w || y >= h ? far : d[size_t(y) * size_t(w) + size_t(x)];
    };
    // The first pass carries distances from the left and above, the second from the right and
    // below. Each must scan in its own direction, since it reads neighbours it has already
    // updated. A pixel 2 across and 1 down from a marked one gets 3 + 4 = 7 thirds.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int& v = d[size_t(y) * size_t(w) + size_t(x)];
            v = std::min({v, at(x - 1, y) + 3, at(x, y - 1) + 3, at(x - 1, y - 1) + 4,
                          at(x + 1, y - 1) + 4});
        }
    for (int y = h - 1; y >= 0; --y)
        for (int x = w - 1; x >= 0; --x) {
            int& v = d[size_t(y) * size_t(w) + size_t(x)];
            v = std::min({v, at(x + 1, y) + 3, at(x, y + 1) + 3, at(x + 1, y + 1) + 4,
                          at(x - 1, y + 1) + 4});
        }
    return d;
}

std::vector<PixelPoint> Hull(const std::vector<uint8_t>& in, int w, int h) {
    std::vector<PixelPoint> pts, hull;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (in[size_t(y) * size_t(w) + size_t(x)]) pts.push_back({x, y});
    if (pts.size() < 3) return {};
    auto cross = [](const PixelPoint& o, const PixelPoint& a, const PixelPoint& b) {
        return long(a.first - o.first) * (b.second - o.second) -
               long(a.second - o.second) * (b.first - o.first);
    };
    std::sort(pts.begin(), pts.end());
    hull.resize(2 * pts.size());
    size_t k = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    // Walks back for the other side; t keeps the first chain from being popped.
    for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0) --k;
        hull[k++] = pts[i - 1];
    }
    // The walk ends on its starting point, so the repeated corner is cut.
    hull.resize(k - 1);
    return hull;
}

bool InHull(const std::vector<PixelPoint>& hull, int x, int y) {
    if (hull.size() < 3) return false;
    for (size_t i = 0; i < hull.size(); ++i) {
        const PixelPoint& a = hull[i];
        const PixelPoint& b = hull[(i + 1) % hull.size()];
        // A negative cross product puts the pixel outside this edge; zero is on its line and
        // passes.
        if (long(b.first - a.first) * (y - a.second) - long(b.second - a.second) * (x - a.first) <
            0)
            return false;
    }
    return true;
}

}  // namespace tool
