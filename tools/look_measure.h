// How a room's thing looks to a player, measured the same way where things are placed
// (placeart) and where the data is checked (datacheck): how much of it stands out from what is
// drawn under and around it, and how alike two drawings are in outline and colour.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "pixel_area.h"

namespace tool {

// A picture of RGBA pixels, top row first.
struct RgbaView {
    int w = 0, h = 0;
    const uint8_t* px = nullptr;
    const uint8_t* At(int x, int y) const { return px + (size_t(y) * size_t(w) + size_t(x)) * 4; }
};

struct Lab {
    float l = 0, a = 0, b = 0;
};

// CIE L*a*b* of an sRGB colour (D65 white).
inline Lab ToLab(float r, float g, float b) {
    auto lin = [](float c) {
        c /= 255.0f;
        return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
    };
    const float R = lin(r), G = lin(g), B = lin(b);
    const float X = (0.4124f * R + 0.3576f * G + 0.1805f * B) / 0.95047f;
    const float Y = 0.2126f * R + 0.7152f * G + 0.0722f * B;
    const float Z = (0.0193f * R + 0.1192f * G + 0.9505f * B) / 1.08883f;
    auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; };
    return {116.0f * f(Y) - 16.0f, 500.0f * (f(X) - f(Y)), 200.0f * (f(Y) - f(Z))};
}

inline float DeltaE(const Lab& p, const Lab& q) {
    return std::sqrt((p.l - q.l) * (p.l - q.l) + (p.a - q.a) * (p.a - q.a) +
                     (p.b - q.b) * (p.b - q.b));
}

constexpr uint8_t kSeenAlpha = 128;  // a pixel a player sees

// A thing stands out where its colour lies this far (Delta E) from the mean colour round it.
constexpr float kStandApart = 24.0f;
// A thing any level may ask for stands out in at least this share of its seen pixels.
constexpr float kStandOutShare = 0.5f;
// The ring round a thing's outline that its colour is compared with, in pixels.
constexpr int kRingWidth = 8;

// The mean colour of what lies round the seen pixels of `thing` (drawn with its top-left at
// ox, oy): `under(x, y, rgb)` gives the colour drawn at a screen pixel without the thing,
// false off the screen. False when no pixel of the ring is on the screen.
inline bool RingMean(const RgbaView& thing, int ox, int oy,
                     const std::function<bool(int, int, float*)>& under, Lab* out) {
    const int W = thing.w + 2 * kRingWidth, H = thing.h + 2 * kRingWidth;
    std::vector<uint8_t> seen(size_t(W) * size_t(H), 0);
    for (int y = 0; y < thing.h; ++y)
        for (int x = 0; x < thing.w; ++x)
            seen[size_t(y + kRingWidth) * size_t(W) + size_t(x + kRingWidth)] =
                thing.At(x, y)[3] >= kSeenAlpha;
    // the ring: unseen pixels within kRingWidth of a seen one (a square reach)
    std::vector<uint8_t> near(seen.size(), 0);
    for (int y = 0; y < H; ++y) {
        int last = -1000000;
        for (int x = 0; x < W; ++x) {
            if (seen[size_t(y) * size_t(W) + size_t(x)]) last = x;
            near[size_t(y) * size_t(W) + size_t(x)] = x - last <= kRingWidth;
        }
        last = 1000000;
        for (int x = W - 1; x >= 0; --x) {
            if (seen[size_t(y) * size_t(W) + size_t(x)]) last = x;
            if (last - x <= kRingWidth) near[size_t(y) * size_t(W) + size_t(x)] = 1;
        }
    }
    std::vector<uint8_t> ring(seen.size(), 0);
    for (int x = 0; x < W; ++x)
        for (int y = 0; y < H; ++y) {
            bool any = false;
            for (int d = -kRingWidth; d <= kRingWidth && !any; ++d) {
                const int yy = y + d;
                any = yy >= 0 && yy < H && near[size_t(yy) * size_t(W) + size_t(x)];
            }
            ring[size_t(y) * size_t(W) + size_t(x)] =
                any && !seen[size_t(y) * size_t(W) + size_t(x)];
        }
    Lab mean;
    int n = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            float rgb[3];
            if (!ring[size_t(y) * size_t(W) + size_t(x)] ||
                !under(ox + x - kRingWidth, oy + y - kRingWidth, rgb))
                continue;
            const Lab c = ToLab(rgb[0], rgb[1], rgb[2]);
            mean.l += c.l, mean.a += c.a, mean.b += c.b, ++n;
        }
    if (n) mean.l /= float(n), mean.a /= float(n), mean.b /= float(n);
    *out = mean;
    return n > 0;
}

// The share of the seen pixels of `thing` (drawn with its top-left at ox, oy) whose colour
// stands apart (by more than `apart_by`) from the mean colour of what lies round it (`under` as
// for RingMean); only the pixels `only` marks (thing.w x thing.h, none: all) are counted. -1
// when none is seen.
inline float StandOutShare(const RgbaView& thing, int ox, int oy,
                           const std::function<bool(int, int, float*)>& under,
                           const std::vector<uint8_t>* only = nullptr,
                           float apart_by = kStandApart) {
    Lab mean;
    const bool ring = RingMean(thing, ox, oy, under, &mean);
    int count = 0, apart = 0;
    for (int y = 0; y < thing.h; ++y)
        for (int x = 0; x < thing.w; ++x) {
            const uint8_t* p = thing.At(x, y);
            float rgb[3];
            if (p[3] < kSeenAlpha || (only && !(*only)[size_t(y) * size_t(thing.w) + size_t(x)]) ||
                !under(ox + x, oy + y, rgb))
                continue;
            const float a = float(p[3]) / 255.0f;
            ++count;
            const Lab c =
                ToLab(float(p[0]) * a + rgb[0] * (1 - a), float(p[1]) * a + rgb[1] * (1 - a),
                      float(p[2]) * a + rgb[2] * (1 - a));
            if (!ring || DeltaE(c, mean) > apart_by) ++apart;
        }
    return count ? float(apart) / float(count) : -1.0f;
}

// A drawing's look at a glance, whatever its size: how long its seen pixels lie (their
// second moments), how much of their box they fill, and their mean colour.
struct Appearance {
    float stretch = 1.0f;  // the long axis over the short one, 1 or more
    float fill = 0.0f;     // seen pixels over their box
    float area = 0.0f;     // seen pixels
    Lab mean;
    bool empty = true;
};

inline Appearance AppearanceOf(const RgbaView& pic) {
    Appearance out;
    double n = 0, sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
    int x0 = pic.w, y0 = pic.h, x1 = -1, y1 = -1;
    for (int y = 0; y < pic.h; ++y)
        for (int x = 0; x < pic.w; ++x) {
            const uint8_t* p = pic.At(x, y);
            if (p[3] < kSeenAlpha) continue;
            const double u = x;
            n += 1, sx += u, sy += y, sxx += u * u, syy += double(y) * y, sxy += u * y;
            x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            const Lab c = ToLab(p[0], p[1], p[2]);
            out.mean.l += c.l, out.mean.a += c.a, out.mean.b += c.b;
        }
    if (n == 0) return out;
    out.empty = false;
    out.mean = {out.mean.l / float(n), out.mean.a / float(n), out.mean.b / float(n)};
    const double mx = sx / n, my = sy / n;
    const double cxx = sxx / n - mx * mx, cyy = syy / n - my * my, cxy = sxy / n - mx * my;
    const double mid = (cxx + cyy) / 2, half = std::sqrt((cxx - cyy) * (cxx - cyy) / 4 + cxy * cxy);
    out.stretch = float(std::sqrt((mid + half) / std::max(1e-6, mid - half)));
    out.fill = float(n / (double(x1 - x0 + 1) * double(y1 - y0 + 1)));
    out.area = float(n);
    return out;
}

// Two drawings a player takes for each other at a glance, among many in a busy room: mean
// colours this close (Delta E), filling their boxes alike (within kAlikeFill), stretched
// within a ratio of kAlikeStretch (a pointed feather passes for a leaf; a pole does not) and
// of a size within a ratio of kAlikeSize (a room's crates are no box to find).
constexpr float kAlikeColour = 20.0f;
constexpr float kAlikeStretch = 3.0f;
constexpr float kAlikeFill = 0.1f;
constexpr float kAlikeSize = 3.0f;

inline bool ShapesAlike(const Appearance& p, const Appearance& q) {
    if (p.empty || q.empty) return false;
    const float r = std::max(p.stretch, q.stretch) / std::min(p.stretch, q.stretch);
    const float size = std::max(p.area, q.area) / std::max(1.0f, std::min(p.area, q.area));
    return r <= kAlikeStretch && std::fabs(p.fill - q.fill) <= kAlikeFill && size <= kAlikeSize;
}

// Whether `scenery` looks like `thing` (mirrored or not), and the Delta E of their mean colours.
inline bool LooksAlike(const Appearance& scenery, const Appearance& thing,
                       float* colour = nullptr) {
    const float c = scenery.empty || thing.empty ? 100.0f : DeltaE(scenery.mean, thing.mean);
    if (colour) *colour = c;
    return c <= kAlikeColour && ShapesAlike(scenery, thing);
}

// Two clickable things of other kinds a player takes for each other: the one drawn like the
// other (the cheese drawn with the lemon's picture, at its size or another, mirrored or not).
// A drawing is looked at as its seen pixels' box cut into kGlanceCells x kGlanceCells cells,
// each seen when half its pixels are, in their mean colour; two are drawn alike when their
// boxes' shapes lie within kDrawnAspect, kDrawnOverlap of the cells either shows are seen in
// both and those lie within kDrawnColour (Delta E) on average. A drawing of fewer than
// kGlanceCells^2 / 4 pixels is too small to be told by its drawing.
constexpr int kGlanceCells = 16;
constexpr float kDrawnAspect = 1.25f;
constexpr float kDrawnOverlap = 0.85f;
constexpr float kDrawnColour = 12.0f;

struct Glance {
    std::vector<uint8_t> seen;  // kGlanceCells x kGlanceCells
    std::vector<Lab> colour;
    float aspect = 1.0f;  // the box's height over its width
    bool empty = true;
};

inline Glance GlanceOf(const RgbaView& pic) {
    Glance g;
    int x0 = pic.w, y0 = pic.h, x1 = -1, y1 = -1, pixels = 0;
    for (int y = 0; y < pic.h; ++y)
        for (int x = 0; x < pic.w; ++x)
            if (pic.At(x, y)[3] >= kSeenAlpha) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
                ++pixels;
            }
    if (pixels * 4 < kGlanceCells * kGlanceCells) return g;
    const int w = x1 - x0 + 1, h = y1 - y0 + 1, n = kGlanceCells;
    std::vector<int> all(size_t(n * n)), seen(size_t(n * n));
    std::vector<Lab> sum(size_t(n * n));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const size_t cell = size_t((y - y0) * n / h * n + (x - x0) * n / w);
            ++all[cell];
            const uint8_t* p = pic.At(x, y);
            if (p[3] < kSeenAlpha) continue;
            ++seen[cell];
            const Lab c = ToLab(p[0], p[1], p[2]);
            sum[cell].l += c.l, sum[cell].a += c.a, sum[cell].b += c.b;
        }
    g.seen.resize(size_t(n * n));
    g.colour.resize(size_t(n * n));
    for (size_t i = 0; i < g.seen.size(); ++i) {
        g.seen[i] = all[i] > 0 && 2 * seen[i] >= all[i];
        if (seen[i])
            g.colour[i] = {sum[i].l / float(seen[i]), sum[i].a / float(seen[i]),
                           sum[i].b / float(seen[i])};
    }
    g.aspect = float(h) / float(w);
    g.empty = false;
    return g;
}

// Whether `a` is drawn like `b` (as it is or mirrored), with the mean Delta E of the cells both
// show.
inline bool DrawnAlike(const Glance& a, const Glance& b, float* colour = nullptr) {
    if (a.empty || b.empty ||
        std::max(a.aspect, b.aspect) > kDrawnAspect * std::min(a.aspect, b.aspect))
        return false;
    const int n = kGlanceCells;
    bool alike = false;
    float best = 1e9f;
    for (int mirror = 0; mirror < 2; ++mirror) {
        int either = 0, both = 0;
        float apart = 0;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const size_t i = size_t(y * n + x), j = size_t(y * n + (mirror ? n - 1 - x : x));
                either += a.seen[i] || b.seen[j];
                if (!a.seen[i] || !b.seen[j]) continue;
                ++both;
                apart += DeltaE(a.colour[i], b.colour[j]);
            }
        if (both == 0) continue;
        const float mean = apart / float(both);
        if (float(both) >= kDrawnOverlap * float(either) && mean <= kDrawnColour) alike = true;
        best = std::min(best, mean);
    }
    if (colour) *colour = best;
    return alike;
}

// A drawing turned by a player's eye: one taken for another at any turn (the cheese drawn as the
// lemon turned on its side). The turns looked at lie this many degrees apart, each a glance at the
// drawing turned about its middle.
constexpr int kGlanceTurn = 10;

inline std::vector<Glance> TurnedGlances(const RgbaView& pic) {
    std::vector<Glance> out;
    const int side = int(std::ceil(std::hypot(float(pic.w), float(pic.h)))) + 2;
    std::vector<uint8_t> px(size_t(side) * size_t(side) * 4);
    for (int deg = 0; deg < 360; deg += kGlanceTurn) {
        const float rad = float(deg) * 3.14159265f / 180.0f, cs = std::cos(rad), sn = std::sin(rad);
        std::fill(px.begin(), px.end(), uint8_t(0));
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const float dx = float(x) + 0.5f - float(side) / 2,
                            dy = float(y) + 0.5f - float(side) / 2;
                const int sx = int(std::floor(cs * dx + sn * dy + float(pic.w) / 2));
                const int sy = int(std::floor(-sn * dx + cs * dy + float(pic.h) / 2));
                if (sx < 0 || sy < 0 || sx >= pic.w || sy >= pic.h) continue;
                std::copy(pic.At(sx, sy), pic.At(sx, sy) + 4,
                          &px[(size_t(y) * size_t(side) + size_t(x)) * 4]);
            }
        out.push_back(GlanceOf({side, side, px.data()}));
    }
    return out;
}

// Whether `a` is drawn like `b` at one of its turns (TurnedGlances of `b`), as it is or mirrored,
// with the least mean Delta E of the cells both show.
inline bool DrawnAlikeTurned(const Glance& a, const std::vector<Glance>& b_turned,
                             float* colour = nullptr) {
    bool alike = false;
    float best = 1e9f;
    for (const Glance& b : b_turned) {
        float c = 1e9f;
        alike = DrawnAlike(a, b, &c) || alike;
        best = std::min(best, c);
    }
    if (colour) *colour = best;
    return alike;
}

// --- a thing's own colours -----------------------------------------------------------------

// A drawing's colours at a glance: how its seen pixels spread over twelve hues (30 degrees
// apart), each dark or light, and three greys (dark, middle, light), each pixel shared between
// the nearest of them, so a shade more or less moves little.
using ColourSpread = std::array<float, 27>;

inline ColourSpread SpreadOf(const RgbaView& pic) {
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
            const int h0 = int(std::floor(hue)) % 12, h1 = (h0 + 1) % 12;
            const float t = hue - std::floor(hue);
            for (int lit = 0; lit < 2; ++lit) {
                const float w = hued * (lit ? light : 1 - light);
                out[size_t(2 * h0 + lit)] += w * (1 - t);
                out[size_t(2 * h1 + lit)] += w * t;
            }
            // greys centred on L 20, 55 and 90
            const float g = std::clamp((c.l - 20.0f) / 35.0f, 0.0f, 2.0f);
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

// A drawing of a thing keeps the colours of its kind: its colours spread as those of its own
// picture do. The share of them that lies elsewhere: half the sum of the differences of the two
// spreads (0: the same colours in the same measure, 1: none alike). A drawing strays when more
// than kStrayShare does (light, shade and outline within its own colours move little).
constexpr float kStrayShare = 0.2f;

inline float StrayShare(const ColourSpread& drawing, const ColourSpread& own) {
    float d = 0;
    for (size_t i = 0; i < drawing.size(); ++i) d += std::fabs(drawing[i] - own[i]);
    return d / 2;
}

// --- a thing's outline in its own colours ----------------------------------------------------

// A drawing's edge is in its own colours: its outer rings (the seen pixels within kEdgeRings
// of an unseen one) take the colours its own picture shows, darker or lighter (a bevel, a plum
// rim mixed from its colour), not another (a cyan line round a wooden rolling pin, or a cyan band
// a pixel inside its rim), nor its own hue far brighter and more saturated than it shows it (a
// magenta ring round a pear whose rim is plum). A hue is its own when the own picture's pixels
// within kOwnHueReach degrees of it are kOwnHueShare of its seen pixels (an umbrella's thin wooden
// shaft is less than a fiftieth of it), at the chroma and lightness those pixels show, to
// kEdgeChromaOver more chroma and kEdgeLightOver lighter or darker; an edge pixel of chroma below
// kEdgeChroma is a grey, its own when that share of the own picture is grey too (no white or
// black ring round a thing drawn in none).
constexpr float kOwnHueReach = 20.0f;
constexpr float kOwnHueShare = 0.01f;
constexpr float kEdgeChroma = 16.0f;
constexpr float kEdgeChromaOver = 20.0f;
constexpr float kEdgeLightOver = 25.0f;
constexpr int kEdgeRings = 3;
// A drawing strays when more than this share of one of its outer rings is of colours not its own.
constexpr float kForeignEdge = 0.2f;

// The own colours of a picture: the hues its seen pixels show, each with the most chroma and the
// lightness they show it at, and whether it shows greys.
struct OwnHues {
    std::array<bool, 360> hue{};
    std::array<float, 360> chroma{}, light_min{}, light_max{};
    bool grey = false;
    bool Owns(const Lab& c) const {
        const float ch = std::hypot(c.a, c.b);
        if (ch < kEdgeChroma) return grey;
        float h = std::atan2(c.b, c.a) * 57.29578f;
        if (h < 0) h += 360.0f;
        const size_t k = size_t(int(h) % 360);
        return hue[k] && ch <= chroma[k] + kEdgeChromaOver &&
               c.l >= light_min[k] - kEdgeLightOver && c.l <= light_max[k] + kEdgeLightOver;
    }
};

inline OwnHues OwnHuesOf(const RgbaView& own) {
    std::array<float, 360> hues{}, most{};
    std::array<float, 360> low, high;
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
            const size_t j = size_t((h + d + 360) % 360);
            near += hues[j];
            out.chroma[k] = std::max(out.chroma[k], most[j]);
            out.light_min[k] = std::min(out.light_min[k], low[j]);
            out.light_max[k] = std::max(out.light_max[k], high[j]);
        }
        out.hue[k] = seen > 0 && near >= kOwnHueShare * float(seen);
    }
    return out;
}

// The largest share, over the outer rings of `drawing`, of a ring's pixels in colours `own` does
// not show; -1 when it has no edge. A ring is told by how far its pixels lie from an unseen one
// (the picture's border counts as unseen); a ring of a few pixels (a speck's) is not judged.
inline float ForeignEdgeShare(const RgbaView& drawing, const RgbaView& own) {
    const OwnHues owned = OwnHuesOf(own);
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
            const int ring = (d - 1) / 3;  // 0: beside an unseen pixel
            if (d == 0 || ring >= kEdgeRings) continue;
            const uint8_t* p = drawing.At(x, y);
            ++count[size_t(ring)];
            foreign[size_t(ring)] += !owned.Owns(ToLab(p[0], p[1], p[2]));
        }
    if (count[0] == 0) return -1.0f;
    float worst = 0.0f;
    for (int r = 0; r < kEdgeRings; ++r)
        if (count[size_t(r)] * 4 >= count[0])
            worst = std::max(worst, float(foreign[size_t(r)]) / float(count[size_t(r)]));
    return worst;
}

// A thing is drawn at no less than this share of the pixels it shows elsewhere (the middle of
// its icon and its drawings in the rooms): a lemon shrunk to a speck in its frame is not found.
constexpr float kFairSize = 0.4f;
// Nor at less than this share of the height or width of its box there, nor with its box
// stretched one way kFairShape times more than the other: a lemon cut to a half-moon is a part
// of it, a lemon drawn twice as wide another shape.
constexpr float kFairSide = 0.6f;
constexpr float kFairShape = 1.5f;

// The seen pixels of a picture.
inline int SeenPixels(const RgbaView& pic) {
    int n = 0;
    for (int y = 0; y < pic.h; ++y)
        for (int x = 0; x < pic.w; ++x) n += pic.At(x, y)[3] >= kSeenAlpha;
    return n;
}

// --- colours a clue names ----------------------------------------------------------------------

enum class Named {
    kRed,
    kPink,
    kOrange,
    kYellow,
    kGolden,
    kGreen,
    kBlue,
    kPurple,
    kBrown,
    kBlack,
    kWhite,
    kGrey
};

// Whether a colour is one a player calls by that name (the palette's plum counts as black,
// its cream as white, its honey as golden and yellow).
inline bool IsNamed(const Lab& c, Named n) {
    const float chroma = std::hypot(c.a, c.b);
    float hue = std::atan2(c.b, c.a) * 57.29578f;
    if (hue < 0) hue += 360.0f;
    auto in = [hue](float from, float to) {
        return from <= to ? hue >= from && hue <= to : hue >= from || hue <= to;
    };
    switch (n) {
        case Named::kRed:
            return in(345, 45) && chroma >= 40 && c.l >= 30 && c.l <= 72;
        case Named::kPink:
            return in(330, 30) && chroma >= 15 && c.l >= 55;
        case Named::kOrange:
            return in(35, 70) && chroma >= 45 && c.l >= 55;
        case Named::kYellow:
            return in(65, 105) && chroma >= 35 && c.l >= 65;
        case Named::kGolden:
            return in(60, 100) && chroma >= 35 && c.l >= 55;
        case Named::kGreen:
            return in(100, 200) && chroma >= 15;
        case Named::kBlue:
            return in(200, 300) && chroma >= 15;
        case Named::kPurple:
            return in(280, 345) && chroma >= 20 && c.l <= 60;
        case Named::kBrown:
            return in(30, 80) && chroma >= 15 && chroma <= 60 && c.l >= 20 && c.l <= 60;
        case Named::kBlack:
            return c.l <= 32;
        case Named::kWhite:
            return c.l >= 88 && chroma <= 20;
        case Named::kGrey:
            return chroma <= 15 && c.l >= 30 && c.l <= 90;
    }
    return false;
}

// A picture shows a colour a clue names when at least this share of its seen pixels has it:
// a seal of red wax on an envelope, the black seeds of a melon.
constexpr float kNamedShown = 0.03f;

// The share of the seen pixels of `pic` that have the colour; -1 when nothing is seen.
inline float NamedShare(const RgbaView& pic, Named n) {
    int seen = 0, named = 0;
    for (int y = 0; y < pic.h; ++y)
        for (int x = 0; x < pic.w; ++x) {
            const uint8_t* p = pic.At(x, y);
            if (p[3] < kSeenAlpha) continue;
            ++seen;
            named += IsNamed(ToLab(p[0], p[1], p[2]), n);
        }
    return seen ? float(named) / float(seen) : -1.0f;
}

// --- thin parts ----------------------------------------------------------------------------

// The seen pixels of a picture that belong to its thin parts (a spout, a handle, a string, a
// stem, teeth): those no disc of a third of the thickest part's width covers within the seen
// pixels, and that reach out at least kThinReach pixels from what such discs cover (a body's
// corners do not), where they are at least kThinWidth pixels across (a spout one or two pixels
// wide is lost at the room's size; `min_width` 1 takes them all). A mask of pic.w x pic.h.
constexpr int kThinReach = 2;
constexpr int kThinWidth = 3;
// A drawing shows a thin part when at least kThinPixels of its pixels lie in thin parts and
// kThinShown of those stand out from what lies round it: a thin part's plum rim is half of it,
// and stands out only from a light ground.
constexpr int kThinPixels = 12;
constexpr float kThinShown = 0.35f;

inline std::vector<uint8_t> ThinParts(const RgbaView& pic, int min_width = kThinWidth,
                                      uint8_t seen_alpha = kSeenAlpha) {
    const size_t n = size_t(pic.w) * size_t(pic.h);
    std::vector<uint8_t> seen(n), unseen(n);
    for (int y = 0; y < pic.h; ++y)
        for (int x = 0; x < pic.w; ++x) {
            const size_t i = size_t(y) * size_t(pic.w) + size_t(x);
            seen[i] = pic.At(x, y)[3] >= seen_alpha;
            unseen[i] = !seen[i];
        }
    // depth in thirds of a pixel: how far inside the drawing a pixel lies (the border counts
    // as outside)
    std::vector<uint8_t> padded_out(size_t(pic.w + 2) * size_t(pic.h + 2), 1);
    for (int y = 0; y < pic.h; ++y)
        for (int x = 0; x < pic.w; ++x)
            padded_out[size_t(y + 1) * size_t(pic.w + 2) + size_t(x + 1)] =
                unseen[size_t(y) * size_t(pic.w) + size_t(x)];
    const std::vector<int> padded = DistanceTo(padded_out, pic.w + 2, pic.h + 2);
    std::vector<int> depth(n);
    int deepest = 0;
    for (int y = 0; y < pic.h; ++y)
        for (int x = 0; x < pic.w; ++x) {
            const int d = padded[size_t(y + 1) * size_t(pic.w + 2) + size_t(x + 1)];
            depth[size_t(y) * size_t(pic.w) + size_t(x)] = d;
            deepest = std::max(deepest, d);
        }
    // discs of radius r: their centres lie deeper than r; what they cover lies within r of one
    const int r = std::max(6, deepest / 3);
    std::vector<uint8_t> centres(n);
    for (size_t i = 0; i < n; ++i) centres[i] = seen[i] && depth[i] > r;
    const std::vector<int> to_centre = DistanceTo(centres, pic.w, pic.h);
    std::vector<uint8_t> body(n);
    for (size_t i = 0; i < n; ++i) body[i] = seen[i] && to_centre[i] <= r;
    const std::vector<int> to_body = DistanceTo(body, pic.w, pic.h);
    // what is kThinWidth across: within a pixel of the pixels that lie as deep as its middle
    std::vector<uint8_t> core(n);
    for (size_t i = 0; i < n; ++i) core[i] = depth[i] >= 3 * ((min_width + 1) / 2);
    const std::vector<int> to_core = DistanceTo(core, pic.w, pic.h);
    std::vector<uint8_t> thin(n);
    for (size_t i = 0; i < n; ++i)
        thin[i] = seen[i] && !body[i] && to_body[i] >= 3 * kThinReach && to_core[i] <= 4;
    return thin;
}

// A spout is a tube: it shows as one when it is at least kSpoutWidth pixels across (its colour
// between its plum rims) over kSpoutReach of the way it reaches out from the thing's body; the
// oil can's spout, one or two pixels of brass over its outer half, leaves a bell.
constexpr int kSpoutWidth = 5;
constexpr float kSpoutReach = 0.6f;

// How far out from the rest of the drawing the pixels `thin` marks reach, in pixels.
inline int ThinReach(const RgbaView& pic, const std::vector<uint8_t>& thin) {
    const std::vector<uint8_t> all = ThinParts(pic, 1);
    std::vector<uint8_t> body(all.size());
    for (int y = 0; y < pic.h; ++y)
        for (int x = 0; x < pic.w; ++x) {
            const size_t i = size_t(y) * size_t(pic.w) + size_t(x);
            body[i] = pic.At(x, y)[3] >= kSeenAlpha && !all[i];
        }
    const std::vector<int> to_body = DistanceTo(body, pic.w, pic.h);
    int reach = 0;
    for (size_t i = 0; i < thin.size(); ++i)
        if (thin[i]) reach = std::max(reach, to_body[i]);
    return reach / 3;
}

// Whether a drawing's spout shows as a tube (see kSpoutWidth); true when it has none.
inline bool SpoutShown(const RgbaView& pic) {
    const int all = ThinReach(pic, ThinParts(pic, 1));
    return all == 0 ||
           float(ThinReach(pic, ThinParts(pic, kSpoutWidth))) >= kSpoutReach * float(all);
}

// A thing whose thin parts make up this share of its seen pixels is known by them (an axe by
// its handle, a magnifier by its grip): they show as the parts a clue names must.
constexpr float kThinDefining = 0.15f;

// Whether the thing of `pic` is known by its thin parts (`thin`, as ThinParts marks them).
inline bool KnownByThinParts(const RgbaView& pic, const std::vector<uint8_t>& thin) {
    int seen = 0, count = 0;
    for (int y = 0; y < pic.h; ++y)
        for (int x = 0; x < pic.w; ++x) {
            seen += pic.At(x, y)[3] >= kSeenAlpha;
            count += thin[size_t(y) * size_t(pic.w) + size_t(x)];
        }
    return count >= kThinPixels && float(count) >= kThinDefining * float(seen);
}

// --- a counterfeit beside its genuine thing ------------------------------------------------

// Two pictures of one size differ at a pixel where their colours, weighted by their alpha (what
// shows on the board), lie more than kDifferBy apart in a channel or in alpha.
constexpr int kDifferBy = 40;
// A player sees a counterfeit's difference at a glance when a disc this many pixels across fits
// in it: a missing leaf, a hand gone; not a stem bent a little or a nose a pixel smaller.
constexpr float kPlainAcross = 6.0f;

// How wide the difference of two pictures of one size is: the widest disc, in pixels across,
// that fits in the pixels where they differ (a missing leaf, a hand gone, a stripe in another
// colour; not a nose a pixel smaller), 0 when they do not differ. `differ`, when given, counts
// the pixels where they differ.
inline float DifferenceAcross(const RgbaView& a, const RgbaView& b, int* differ = nullptr) {
    if (a.w != b.w || a.h != b.h) return 0.0f;
    std::vector<uint8_t> same(size_t(a.w) * size_t(a.h), 1);
    int count = 0;
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x) {
            const uint8_t *p = a.At(x, y), *q = b.At(x, y);
            int m = std::abs(int(p[3]) - int(q[3]));
            for (int c = 0; c < 3; ++c)
                m = std::max(m, std::abs(int(p[c]) * p[3] - int(q[c]) * q[3]) / 255);
            if (m > kDifferBy) same[size_t(y) * size_t(a.w) + size_t(x)] = 0, ++count;
        }
    if (differ) *differ = count;
    if (count == 0) return 0.0f;
    const std::vector<int> to_same = DistanceTo(same, a.w, a.h);
    int deepest = 0;
    for (size_t i = 0; i < same.size(); ++i)
        if (!same[i]) deepest = std::max(deepest, to_same[i]);
    // a line k pixels wide lies at most (k + 1) / 2 pixels from the pixels round it
    return std::max(1.0f, 2.0f * float(deepest) / 3.0f - 1.0f);
}

// --- what a clue names ---------------------------------------------------------------------

// The words of a text, lower case (ASCII letters folded; the bytes of other letters kept).
inline std::vector<std::string> ClueWords(const std::string& text) {
    std::vector<std::string> out;
    std::string word;
    for (char ch : text + " ") {
        const unsigned char c = static_cast<unsigned char>(ch);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80) {
            word += char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        } else if (!word.empty()) {
            out.push_back(word);
            word.clear();
        }
    }
    return out;
}

// The colours a clue names (English and German, the German adjectives with their endings),
// each with the word that names it.
inline std::vector<std::pair<Named, std::string>> NamedColours(const std::string& clue) {
    static const std::pair<const char*, Named> kWords[] = {
        {"red", Named::kRed},       {"pink", Named::kPink},     {"orange", Named::kOrange},
        {"yellow", Named::kYellow}, {"golden", Named::kGolden}, {"gold", Named::kGolden},
        {"green", Named::kGreen},   {"blue", Named::kBlue},     {"purple", Named::kPurple},
        {"violet", Named::kPurple}, {"brown", Named::kBrown},   {"black", Named::kBlack},
        {"white", Named::kWhite},   {"grey", Named::kGrey},     {"gray", Named::kGrey},
        {"silver", Named::kGrey},   {"silvery", Named::kGrey},  {"rot", Named::kRed},
        {"rosa", Named::kPink},     {"gelb", Named::kYellow},   {"grün", Named::kGreen},
        {"blau", Named::kBlue},     {"lila", Named::kPurple},   {"violett", Named::kPurple},
        {"braun", Named::kBrown},   {"schwarz", Named::kBlack}, {"weiß", Named::kWhite},
        {"grau", Named::kGrey},     {"silbern", Named::kGrey}};
    static const char* const kEndings[] = {"", "e", "er", "es", "en", "em"};
    std::vector<std::pair<Named, std::string>> out;
    for (const std::string& word : ClueWords(clue)) {
        bool found = false;
        for (const auto& [name, colour] : kWords)
            for (const char* ending : kEndings)
                if (!found && word == std::string(name) + ending) {
                    out.push_back({colour, word});
                    found = true;
                }
    }
    return out;
}

// Whether a word a clue names a thin part by (NamedThinPart) is a spout.
inline bool IsSpout(const std::string& word) {
    return word == "spout" || word == "spouts" || word == "tülle" || word == "schnabel";
}

// The part a clue names that a thing shows as a thin part of its outline (a spout, a handle,
// a string), or "" for none. Teeth, a stem, a chain or a wick are too small or too much the
// thing itself to be told apart so; a "string instrument" names no string.
inline std::string NamedThinPart(const std::string& clue) {
    static const char* const kParts[] = {"spout",   "spouts", "handle",   "handles", "string",
                                         "strings", "tülle",  "schnabel", "henkel",  "schnur"};
    const std::vector<std::string> words = ClueWords(clue);
    for (size_t i = 0; i < words.size(); ++i)
        for (const char* part : kParts)
            if (words[i] == part && !(i + 1 < words.size() && words[i + 1] == "instrument"))
                return words[i];
    return "";
}

}  // namespace tool
