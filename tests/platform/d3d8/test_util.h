// Helpers shared by the d3d8 tests.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/d3d8/d3d8.h"
#include "platform/d3d8/formats.h"

namespace d3d8test {

// Pre-transformed vertex: position in pixels, colour, one UV set (format 0x144).
struct ScreenVertex {
    float x, y, z, rhw;
    uint32_t color;
    float u, v;
};
constexpr uint32_t kScreenFvf = 0x144;

struct TwoUvVertex {
    float x, y, z, rhw;
    uint32_t color;
    float u0, v0, u1, v1;
};
constexpr uint32_t kTwoUvFvf = 0x244;

// Two triangles covering pixels [x0, x1) x [y0, y1), with the half-pixel shift the renderer's
// quad builders use.
inline void Quad(float x0, float y0, float x1, float y1, uint32_t color, ScreenVertex out[6],
                 float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1) {
    const float l = x0 - 0.5f, r = x1 - 0.5f, t = y0 - 0.5f, b = y1 - 0.5f;
    ScreenVertex lb{l, b, 0, 1, color, u0, v1}, lt{l, t, 0, 1, color, u0, v0};
    ScreenVertex rb{r, b, 0, 1, color, u1, v1}, rt{r, t, 0, 1, color, u1, v0};
    out[0] = lb;
    out[1] = lt;
    out[2] = rb;
    out[3] = rt;
    out[4] = rb;
    out[5] = lt;
}

// The pixels of a surface as ARGB words.
inline std::vector<uint32_t> ReadPixels(d3d8::Surface* s, uint32_t* width = nullptr,
                                        uint32_t* height = nullptr) {
    d3d8::SurfaceDesc d;
    s->GetDesc(&d);
    std::vector<uint32_t> px(static_cast<size_t>(d.width) * d.height);
    d3d8::LockedRect lr;
    if (d3d8::Failed(s->LockRect(&lr, nullptr, d3d8::lock::ReadOnly))) return {};
    d3d8::ToArgb(d.format, static_cast<const uint8_t*>(lr.bits), static_cast<uint32_t>(lr.pitch),
                 d.width, d.height, px.data());
    s->UnlockRect();
    if (width) *width = d.width;
    if (height) *height = d.height;
    return px;
}

// True when every channel differs by at most `tol`.
inline bool Near(uint32_t a, uint32_t b, int tol = 2) {
    for (int s = 0; s < 32; s += 8) {
        int ca = static_cast<int>((a >> s) & 255), cb = static_cast<int>((b >> s) & 255);
        if (std::abs(ca - cb) > tol) return false;
    }
    return true;
}

}  // namespace d3d8test
