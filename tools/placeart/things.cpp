#include "things.h"

#include <cmath>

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

Image RenderThing(const ObjectDef& def, const Look& look, float scale, bool shadow, bool flip) {
    const float s = scale;
    const int pad = 1;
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
    return Image::From(c);
}

}  // namespace placeart
