/*
 * Measures a drawing against its own picture in two independent ways, both in Lab and over seen
 * pixels only. SpreadOf turns each picture into a histogram and StrayShare compares two of them,
 * which judges the colours as a whole. ForeignEdgeShare judges the outline: it gathers the
 * picture's hues with OwnHuesOf, sorts the drawing's pixels into rings by depth, and asks Owns
 * about each ring pixel.
 */
#include "look/own_picture.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "look/pixel_area.h"

namespace tool {

// Slots 0 to 23 hold the hues, dark then light for each, and 24 to 26 the greys. Each seen pixel
// adds 1 in all: at L 55, chroma 12 and hue 45 degrees, half goes to the middle grey and an eighth
// to each of the dark and light slots of sectors 1 and 2. Dividing by the pixel count makes
// pictures of different sizes comparable.
ColourSpread SpreadOf(const RgbaView& pic) {
    ColourSpread out{};
    float n = 0;
    for (int y = 0; y < pic.h; ++y)
        for (int x = 0; x < pic.w; ++x) {
            const uint8_t* p = pic.At(x, y);
            if (p[3] < kSeenAlpha) continue;
            const Lab c = ToLab(p[0], p[1], p[2]);
            const float chroma = std::hypot(c.a, c.b);
            // chromatic from a chroma of 8 to 16; light from L 35 to 75
            const float hued = std::clamp((chroma - 8.0f) / 8.0f, 0.0f, 1.0f);
            const float light = std::clamp((c.l - 35.0f) / 40.0f, 0.0f, 1.0f);
            float hue = std::atan2(c.b, c.a) * 57.29578f / 30.0f;  // in sectors
            if (hue < 0) hue += 12.0f;
            // A tiny negative hue plus 12 can round to 12 itself, so the remainder brings it back
            // to sector 0.
            const int h0 = int(std::floor(hue)) % 12, h1 = (h0 + 1) % 12;
            const float t = hue - std::floor(hue);
            for (int lit = 0; lit < 2; ++lit) {
                const float w = hued * (lit ? light : 1 - light);
                out[size_t(2 * h0 + lit)] += w * (1 - t);
                out[size_t(2 * h1 + lit)] += w * t;
            }
            // greys centred on L 20, 55 and 90
            const float g = std::clamp((c.l - 20.0f) / 35.0f, 0.0f, 2.0f);
            // Held at 1 so that the lightest grey (g of 2) falls wholly in slot 26 with u at 1,
            // and 25 + g0 stays inside the array.
            const int g0 = std::min(1, int(g));
            const float u = g - float(g0);
            out[size_t(24 + g0)] += (1 - hued) * (1 - u);
            out[size_t(25 + g0)] += (1 - hued) * u;
            n += 1;
        }
    if (n > 0)
        for (float& v : out) v /= n;
    return out;
}

// Colour moved from one slot to another counts in both, hence the half. A picture with no seen
// pixels has a spread of zeros, which gives about 0.5 against one that has some.
float StrayShare(const ColourSpread& drawing, const ColourSpread& own) {
    float d = 0;
    for (size_t i = 0; i < drawing.size(); ++i) d += std::fabs(drawing[i] - own[i]);
    return d / 2;
}

bool OwnHues::Owns(const Lab& c) const {
    const float ch = std::hypot(c.a, c.b);
    // Greys are settled first, since the hue angle of a nearly colourless pixel means little.
    if (ch < kEdgeChroma) return grey;
    float h = std::atan2(c.b, c.a) * 57.29578f;
    if (h < 0) h += 360.0f;
    const size_t k = size_t(int(h) % 360);
    return hue[k] && ch <= chroma[k] + kEdgeChromaOver && c.l >= light_min[k] - kEdgeLightOver &&
           c.l <= light_max[k] + kEdgeLightOver;
}

OwnHues OwnHuesOf(const RgbaView& own) {
    std::array<float, 360> hues{}, most{};
    std::array<float, 360> low, high;
    // Out-of-range starting values let degrees without pixels drop out of the minimum and maximum
    // taken over the neighbours below.
    low.fill(1e9f), high.fill(-1e9f);
    int seen = 0, greys = 0;
    for (int y = 0; y < own.h; ++y)
        for (int x = 0; x < own.w; ++x) {
            const uint8_t* p = own.At(x, y);
            if (p[3] < kSeenAlpha) continue;
            ++seen;
            const Lab c = ToLab(p[0], p[1], p[2]);
            const float chroma = std::hypot(c.a, c.b);
            greys += chroma < kEdgeChroma;
            // Pixels of chroma 8 to 16 count both as greys and towards their hue.
            if (chroma < 8.0f) continue;
            float h = std::atan2(c.b, c.a) * 57.29578f;
            if (h < 0) h += 360.0f;
            const size_t k = size_t(int(h) % 360);
            hues[k] += 1.0f;
            most[k] = std::max(most[k], chroma);
            low[k] = std::min(low[k], c.l), high[k] = std::max(high[k], c.l);
        }
    OwnHues out;
    out.grey = seen > 0 && float(greys) >= kOwnHueShare * float(seen);
    const int reach = int(kOwnHueReach);
    for (int h = 0; h < 360; ++h) {
        float near = 0;
        const size_t k = size_t(h);
        out.light_min[k] = 1e9f, out.light_max[k] = -1e9f;
        for (int d = -reach; d <= reach; ++d) {
            // Wraps round the circle: degree 5 with d at -20 reads degree 345.
            const size_t j = size_t((h + d + 360) % 360);
            near += hues[j];
            out.chroma[k] = std::max(out.chroma[k], most[j]);
            out.light_min[k] = std::min(out.light_min[k], low[j]);
            out.light_max[k] = std::max(out.light_max[k], high[j]);
        }
        // Of 1000 seen pixels, 10 within reach make the hue its own. Without the check on seen, a
        // blank picture would own every hue, as 0 >= 0 holds.
        out.hue[k] = seen > 0 && near >= kOwnHueShare * float(seen);
    }
    return out;
}

float ForeignEdgeShare(const RgbaView& drawing, const RgbaView& own) {
    const OwnHues owned = OwnHuesOf(own);
    // A margin of one unseen pixel all round makes the picture's border an edge, even for a
    // drawing that fills its frame.
    const int W = drawing.w + 2, H = drawing.h + 2;
    std::vector<uint8_t> unseen(size_t(W) * size_t(H), 1);
    for (int y = 0; y < drawing.h; ++y)
        for (int x = 0; x < drawing.w; ++x)
            unseen[size_t(y + 1) * size_t(W) + size_t(x + 1)] = drawing.At(x, y)[3] < kSeenAlpha;
    const std::vector<int> depth = DistanceTo(unseen, W, H);  // in thirds of a pixel
    std::array<int, kEdgeRings> count{}, foreign{};
    for (int y = 0; y < drawing.h; ++y)
        for (int x = 0; x < drawing.w; ++x) {
            const int d = depth[size_t(y + 1) * size_t(W) + size_t(x + 1)];
            // Distances 1 to 3 give ring 0, 4 to 6 ring 1, 7 to 9 ring 2. An unseen pixel (d of 0)
            // would also divide to ring 0, so it is turned away by itself.
            const int ring = (d - 1) / 3;  // 0: beside an unseen pixel
            if (d == 0 || ring >= kEdgeRings) continue;
            const uint8_t* p = drawing.At(x, y);
            ++count[size_t(ring)];
            foreign[size_t(ring)] += !owned.Owns(ToLab(p[0], p[1], p[2]));
        }
    if (count[0] == 0) return -1.0f;
    float worst = 0.0f;
    // A ring needs a quarter of the outermost ring's pixels to be judged: in a solid 3 x 3 drawing
    // the outermost has 8 and the next 1, which is passed over. As count[0] is above 0 here, the
    // division never meets an empty ring.
    for (int r = 0; r < kEdgeRings; ++r)
        if (count[size_t(r)] * 4 >= count[0])
            worst = std::max(worst, float(foreign[size_t(r)]) / float(count[size_t(r)]));
    return worst;
}

int SeenPixels(const RgbaView& pic) {
    int n = 0;
    for (int y = 0; y < pic.h; ++y)
        for (int x = 0; x < pic.w; ++x) n += pic.At(x, y)[3] >= kSeenAlpha;
    return n;
}

}  // namespace tool
