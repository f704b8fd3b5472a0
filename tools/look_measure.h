// How a room's thing looks to a player, measured the same way where things are placed
// (placeart) and where the data is checked (datacheck): how much of it stands out from what is
// drawn under and around it, and how alike two drawings are in outline and colour.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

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

// The share of the seen pixels of `thing` (drawn with its top-left at ox, oy) whose colour
// stands apart from the mean colour of what lies round it: `under(x, y, rgb)` gives the colour
// drawn at a screen pixel without the thing, false off the screen. -1 when nothing is seen.
inline float StandOutShare(const RgbaView& thing, int ox, int oy,
                           const std::function<bool(int, int, float*)>& under) {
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
    int count = 0, apart = 0;
    for (int y = 0; y < thing.h; ++y)
        for (int x = 0; x < thing.w; ++x) {
            const uint8_t* p = thing.At(x, y);
            float rgb[3];
            if (p[3] < kSeenAlpha || !under(ox + x, oy + y, rgb)) continue;
            const float a = float(p[3]) / 255.0f;
            ++count;
            const Lab c =
                ToLab(float(p[0]) * a + rgb[0] * (1 - a), float(p[1]) * a + rgb[1] * (1 - a),
                      float(p[2]) * a + rgb[2] * (1 - a));
            if (n == 0 || DeltaE(c, mean) > kStandApart) ++apart;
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

}  // namespace tool
