#include "things.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace placeart {

const std::vector<ObjectDef>& Objects() {
    static const std::vector<ObjectDef> all = [] {
        std::vector<ObjectDef> v;
        for (const auto* group : {&FoodThings(), &HomeThings(), &SeaThings(), &ToolThings(),
                                  &StudyThings(), &MusicThings(), &GardenThings(), &FunThings()})
            v.insert(v.end(), group->begin(), group->end());
        return v;
    }();
    return all;
}

const ObjectDef* FindObject(const std::string& id) {
    for (const ObjectDef& d : Objects())
        if (id == d.id) return &d;
    return nullptr;
}

namespace {

// Every thing may be hit this many pixels off its edge, and inside its outline (between the
// arms of a horseshoe, in a banana's curve) up to kReach pixels away from it.
constexpr int kReach = 10;

// Two-pass chamfer distance (in thirds of a pixel) from every pixel to the nearest one of `in`.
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

// The convex hull (counter-clockwise, monotone chain) of the pixels of `in`, as pixel centres.
std::vector<std::pair<float, float>> Hull(const std::vector<uint8_t>& in, int w, int h) {
    std::vector<std::pair<float, float>> pts, hull;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (in[size_t(y) * size_t(w) + size_t(x)]) pts.push_back({float(x), float(y)});
    if (pts.size() < 3) return pts;
    auto cross = [](const std::pair<float, float>& o, const std::pair<float, float>& a,
                    const std::pair<float, float>& b) {
        return (a.first - o.first) * (b.second - o.second) -
               (a.second - o.second) * (b.first - o.first);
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

bool InHull(const std::vector<std::pair<float, float>>& hull, float x, float y) {
    if (hull.size() < 3) return false;
    for (size_t i = 0; i < hull.size(); ++i) {
        const auto& a = hull[i];
        const auto& b = hull[(i + 1) % hull.size()];
        if ((b.first - a.first) * (y - a.second) - (b.second - a.second) * (x - a.first) < 0)
            return false;
    }
    return true;
}

}  // namespace

void AddHitArea(Image& img) {
    const int w = img.w, h = img.h;
    std::vector<uint8_t> solid(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            solid[size_t(y) * size_t(w) + size_t(x)] = img.At(x, y)[3] > kClickAlpha;
    // the holes the thing encloses: what a flood from the border over the rest never reaches
    std::vector<uint8_t> outside(solid.size(), 0);
    std::vector<int> stack;
    auto seed = [&](int x, int y) {
        const size_t i = size_t(y) * size_t(w) + size_t(x);
        if (!solid[i] && !outside[i]) outside[i] = 1, stack.push_back(int(i));
    };
    for (int x = 0; x < w; ++x) seed(x, 0), seed(x, h - 1);
    for (int y = 0; y < h; ++y) seed(0, y), seed(w - 1, y);
    while (!stack.empty()) {
        const int i = stack.back();
        stack.pop_back();
        const int x = i % w, y = i / w;
        if (x > 0) seed(x - 1, y);
        if (x + 1 < w) seed(x + 1, y);
        if (y > 0) seed(x, y - 1);
        if (y + 1 < h) seed(x, y + 1);
    }
    const std::vector<int> dist = DistanceTo(solid, w, h);
    const auto hull = Hull(solid, w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = size_t(y) * size_t(w) + size_t(x);
            if (solid[i]) continue;
            const bool hit = !outside[i] || dist[i] <= 3 * kHitMargin ||
                             (dist[i] <= 3 * kReach && InHull(hull, float(x), float(y)));
            if (!hit) continue;
            uint8_t* px = img.At(x, y);
            px[0] = uint8_t(demoart::kPlum.r), px[1] = uint8_t(demoart::kPlum.g);
            px[2] = uint8_t(demoart::kPlum.b);
            px[3] = kHitAlpha;
        }
}

std::vector<uint8_t> HullArea(const std::vector<uint8_t>& in, int w, int h) {
    std::vector<uint8_t> out = in;
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (in[size_t(y) * size_t(w) + size_t(x)]) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    const auto hull = Hull(in, w, h);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (InHull(hull, float(x), float(y))) out[size_t(y) * size_t(w) + size_t(x)] = 1;
    return out;
}

void AddWholeHitArea(Image& img) {
    AddHitArea(img);
    const int w = img.w, h = img.h;
    std::vector<uint8_t> hit(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            hit[size_t(y) * size_t(w) + size_t(x)] = img.At(x, y)[3] > kClickAlpha;
    const std::vector<uint8_t> whole = HullArea(hit, w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = size_t(y) * size_t(w) + size_t(x);
            if (hit[i] || !whole[i]) continue;
            uint8_t* px = img.At(x, y);
            px[0] = uint8_t(demoart::kPlum.r), px[1] = uint8_t(demoart::kPlum.g);
            px[2] = uint8_t(demoart::kPlum.b);
            px[3] = kHitAlpha;
        }
}

Image RenderThing(const ObjectDef& def, const Look& look, float scale, bool shadow, bool flip,
                  bool hit_area) {
    const float s = scale;
    const int pad = kThingPad;
    const float shadow_dx = shadow ? 2.5f * s + 1.0f : 0.0f,
                shadow_dy = shadow ? 3.2f * s + 1.0f : 0.0f;
    const int w =
        int(std::ceil(def.w * s)) + 2 * pad + int(std::ceil(shadow_dx + (shadow ? 3 : 0)));
    const int h =
        int(std::ceil(def.h * s)) + 2 * pad + int(std::ceil(shadow_dy + (shadow ? 3 : 0)));
    const float fw = def.w;
    Parts scaled;
    for (const Part& p : def.parts(look)) {
        Part q = p;
        q.sdf = [sdf = p.sdf, s, flip, fw, pad](float x, float y) {
            float u = (x - float(pad)) / s;
            if (flip) u = fw - u;
            return sdf(u, (y - float(pad)) / s) * s;
        };
        q.bevel = p.bevel * s;
        scaled.push_back(std::move(q));
    }
    demoart::Canvas c(w, h);
    if (shadow)
        demoart::PaintShadow(c, scaled, 0, 0, w, h, shadow_dx, shadow_dy, 1.5f + 1.5f * s, 0.34f);
    for (const Part& p : scaled) demoart::PaintPart(c, p, 0, 0, w, h);
    c.BleedEdges();
    Image img = Image::From(c);
    if (hit_area) AddHitArea(img);
    return img;
}

}  // namespace placeart
