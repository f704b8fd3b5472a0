// Colours as a player sees them: pictures of RGBA pixels, CIE L*a*b* colours and how far apart
// two of them lie.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>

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

constexpr uint8_t kSeenAlpha = 128;  // a pixel a player sees

// CIE L*a*b* of an sRGB colour (D65 white).
Lab ToLab(float r, float g, float b);

// The same within half a Delta E, through tables: for the measures that convert tens of
// thousands of colours a picture.
Lab QuickLab(float r, float g, float b);

inline float DeltaE(const Lab& p, const Lab& q) {
    return std::sqrt((p.l - q.l) * (p.l - q.l) + (p.a - q.a) * (p.a - q.a) +
                     (p.b - q.b) * (p.b - q.b));
}

// The square of DeltaE: for comparing with a bound squared.
inline float DeltaESquared(const Lab& p, const Lab& q) {
    return (p.l - q.l) * (p.l - q.l) + (p.a - q.a) * (p.a - q.a) + (p.b - q.b) * (p.b - q.b);
}

}  // namespace tool
