/*
 * Joins the group lists into one library, looks things up in it by id, and paints a thing as a
 * picture that can be clicked. RenderThing takes the parts a definition draws in design pixels,
 * fits each one's distance function to the wanted scale and mirroring, paints the shadow and then
 * the parts, and lets AddHitArea finish the image. The two hit-area functions judge by alpha alone
 * and write only to pixels at or below kClickAlpha, so the painted thing keeps its look.
 */
#include "things.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "look/pixel_area.h"

namespace placeart {

const std::vector<ObjectDef>& Objects() {
    // Built on the first call and not changed after, so the pointers FindObject returns stay
    // valid. The definitions are copied: an entry here has another address than the same one in
    // FoodThings().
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

using tool::DistanceTo;
using tool::Hull;
using tool::InHull;

// Every thing may be hit this many pixels off its edge, and inside its outline (between the
// arms of a horseshoe, in a banana's curve) up to kReach pixels away from it.
constexpr int kReach = 10;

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
        // A pixel is marked when it is pushed, not when it is popped, so it enters the stack once
        // at most and the flood ends.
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
            // Distances count in thirds of a pixel: a margin of 3 is compared as 9, a reach of 10
            // as 30.
            const bool hit = !outside[i] || dist[i] <= 3 * kHitMargin ||
                             (dist[i] <= 3 * kReach && InHull(hull, x, y));
            if (!hit) continue;
            uint8_t* px = img.At(x, y);
            px[0] = uint8_t(demoart::kPlum.r), px[1] = uint8_t(demoart::kPlum.g);
            px[2] = uint8_t(demoart::kPlum.b);
            // A second run would take these pixels for the thing itself and widen the margin
            // again.
            px[3] = kHitAlpha;
        }
}

std::vector<uint8_t> HullArea(const std::vector<uint8_t>& in, int w, int h) {
    std::vector<uint8_t> out = in;
    // An empty mask leaves x1 and y1 at -1, so the second pass does nothing and the result is a
    // plain copy. Otherwise the box round the marked pixels is enough to search, as their hull
    // can't reach outside it.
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
            if (InHull(hull, x, y)) out[size_t(y) * size_t(w) + size_t(x)] = 1;
    return out;
}

void AddWholeHitArea(Image& img) {
    AddHitArea(img);
    const int w = img.w, h = img.h;
    std::vector<uint8_t> hit(size_t(w) * size_t(h));
    // Read after AddHitArea, so the faint pixels count as hit and the hull spans the margin too.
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
    // A 44 x 44 thing at scale 1 becomes 59 x 60 with its shadow and 52 x 52 without.
    const int w =
        int(std::ceil(def.w * s)) + 2 * pad + int(std::ceil(shadow_dx + (shadow ? 3 : 0)));
    const int h =
        int(std::ceil(def.h * s)) + 2 * pad + int(std::ceil(shadow_dy + (shadow ? 3 : 0)));
    const float fw = def.w;
    Parts scaled;
    for (const Part& p : def.parts(look)) {
        Part q = p;
        // Maps a canvas pixel back to design pixels and scales the distance found there up again:
        // at scale 2, pixel 24 is design 10, and a distance of -3 becomes -6. The function is
        // copied in because the list it came from is gone once the loop ends.
        q.sdf = [sdf = p.sdf, s, flip, fw, pad](float x, float y) {
            float u = (x - float(pad)) / s;
            if (flip) u = fw - u;
            return sdf(u, (y - float(pad)) / s) * s;
        };
        q.bevel = p.bevel * s * (1.0f + look.bold);
        scaled.push_back(std::move(q));
    }
    demoart::Canvas c(w, h);
    if (shadow)
        demoart::PaintShadow(c, scaled, 0, 0, w, h, shadow_dx, shadow_dy, 1.5f + 1.5f * s, 0.34f);
    // Later parts cover earlier ones, so a drawing's list order is its stacking order. The outline
    // width isn't multiplied by the scale.
    for (const Part& p : scaled) demoart::PaintPart(c, p, 0, 0, w, h, 1.4f * (1.0f + look.bold));
    c.BleedEdges();
    Image img = Image::From(c);
    if (hit_area) AddHitArea(img);
    return img;
}

}  // namespace placeart
