// A find-the-differences layer must take a click anywhere on the thing it changes: a player
// clicks the clock, not its recoloured rim. The layer's picture is transparent where nothing
// changed, so a difference cut to its changed pixels leaves the thing's middle dead.
#include <stb/stb_image.h>

#include <algorithm>
#include <cstdio>
#include <utility>

#include "datacheck/game_checker.h"

namespace datacheck::game {

namespace {

constexpr uint8_t kClickAlpha = 10;  // the modes' hit test: alpha above this
// A pixel inside the difference's outline farther than this (pixels) from any clickable one
// is dead: a click there, well inside what the player sees changed, finds nothing.
constexpr int kDeadReach = 4;

using Point = std::pair<int, int>;

// The convex hull (counter-clockwise, monotone chain) of the marked pixels.
std::vector<Point> Hull(const std::vector<uint8_t>& in, int w, int h) {
    std::vector<Point> pts, hull;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (in[size_t(y) * size_t(w) + size_t(x)]) pts.push_back({x, y});
    if (pts.size() < 3) return {};
    auto cross = [](const Point& o, const Point& a, const Point& b) {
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
    for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0) --k;
        hull[k++] = pts[i - 1];
    }
    hull.resize(k - 1);
    return hull;
}

bool InHull(const std::vector<Point>& hull, int x, int y) {
    if (hull.size() < 3) return false;
    for (size_t i = 0; i < hull.size(); ++i) {
        const Point& a = hull[i];
        const Point& b = hull[(i + 1) % hull.size()];
        if (long(b.first - a.first) * (y - a.second) - long(b.second - a.second) * (x - a.first) <
            0)
            return false;
    }
    return true;
}

// Two-pass chamfer distance (in thirds of a pixel) from every pixel to the nearest marked one.
std::vector<int> DistanceTo(const std::vector<uint8_t>& in, int w, int h) {
    const int far = 1 << 28;
    std::vector<int> d(in.size());
    for (size_t i = 0; i < in.size(); ++i) d[i] = in[i] ? 0 : far;
    auto at = [&](int x, int y) {
        return x < 0 || y < 0 || x >= w || y >= h ? far : d[size_t(y) * size_t(w) + size_t(x)];
    };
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

}  // namespace

void GameChecker::CheckDifferenceArea(const std::string& level, const std::string& row,
                                      const std::string& image) {
    const std::string path = Path(image);
    int w = 0, h = 0, n = 0;
    uint8_t* px = path.empty() ? nullptr : stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!px) return;  // a missing or broken picture is reported by the level's check
    std::vector<uint8_t> hit(size_t(w) * size_t(h));
    for (size_t i = 0; i < hit.size(); ++i) hit[i] = px[i * 4 + 3] > kClickAlpha;
    stbi_image_free(px);
    const std::vector<Point> hull = Hull(hit, w, h);
    const std::vector<int> dist = DistanceTo(hit, w, h);
    int dead = 0, inside = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!InHull(hull, x, y)) continue;
            ++inside;
            dead += dist[size_t(y) * size_t(w) + size_t(x)] > 3 * kDeadReach;
        }
    if (dead == 0) return;
    char text[200];
    std::snprintf(text, sizeof text,
                  "%d of the %d pixels inside the difference take no click (its middle is dead: "
                  "give it the whole thing it changes)",
                  dead, inside);
    Add(level, row, "Image", text, true);
}

}  // namespace datacheck::game
