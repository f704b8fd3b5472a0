// Painting helpers of the shop's art, on top of the demo art's palette and shaded parts
// (tools/demoart): textures laid inside a shape, soft contact shadows, glass, wood grain and a
// tiny value-noise. Everything is a pure function of the pixel position, so a picture comes out
// the same bytes on every run.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "demoart/canvas.h"
#include "demoart/palette.h"
#include "demoart/shape_paint.h"

namespace shopart {

using demoart::Canvas;
using demoart::Color;
using demoart::Part;
using demoart::Sdf;

using demoart::Box;
using demoart::Circle;
using demoart::Cover;
using demoart::Ellipse;
using demoart::Mix;
using demoart::Ring;
using demoart::RoundRect;
using demoart::Segment;
using demoart::Smooth;

using demoart::kApricot;
using demoart::kButter;
using demoart::kCocoa;
using demoart::kCoral;
using demoart::kCream;
using demoart::kHoney;
using demoart::kPlum;
using demoart::kRose;
using demoart::kTeal;
using demoart::kWhite;

// Tones mixed from the palette that the shop uses again and again.
inline const Color kWood = Mix(kCocoa, kApricot, 0.25f);
inline const Color kDarkWood = Mix(kCocoa, kPlum, 0.35f);
inline const Color kPaleWood = Mix(kHoney, kCream, 0.35f);
inline const Color kBrass = Mix(kHoney, kButter, 0.3f);
inline const Color kSky = Mix(kTeal, kCream, 0.55f);
inline const Color kSea = Mix(kTeal, kPlum, 0.25f);
inline const Color kLeaf = Mix(kTeal, Color{120, 170, 60}, 0.45f);
inline const Color kGlass = Mix(kTeal, kCream, 0.7f);

// A rectangle of the 1024 x 768 screen in pixels.
struct Rect {
    int x, y, w, h;
};

// Hash noise in 0..1 of an integer lattice point, then smooth value noise over it.
inline float Hash2(int x, int y, uint32_t seed) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return float(h & 0xFFFFu) / 65535.0f;
}

inline float Noise(float x, float y, uint32_t seed) {
    const int ix = int(std::floor(x)), iy = int(std::floor(y));
    const float fx = x - float(ix), fy = y - float(iy);
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = Hash2(ix, iy, seed), b = Hash2(ix + 1, iy, seed);
    const float c = Hash2(ix, iy + 1, seed), d = Hash2(ix + 1, iy + 1, seed);
    return a + (b - a) * sx + (c - a) * sy + (a - b - c + d) * sx * sy;
}

// A shaded part (bevel, rim) over its bounds.
inline void Draw(Canvas& c, const Sdf& sdf, const Color& col, float x0, float y0, float x1,
                 float y1, float bevel = 6.0f, float gloss = 0.0f) {
    demoart::PaintPart(c, Part{sdf, col, bevel, gloss}, int(x0) - 2, int(y0) - 2, int(x1) + 3,
                       int(y1) + 3);
}

// Colour laid inside a shape (inset by `inset` pixels from its rim): shade gives colour and
// alpha at each pixel.
inline void Inside(Canvas& c, const Sdf& sdf, float x0, float y0, float x1, float y1,
                   const std::function<void(float, float, Color&, float&)>& shade,
                   float inset = 1.5f) {
    c.PaintRect(int(x0) - 1, int(y0) - 1, int(x1) + 2, int(y1) + 2,
                [&](float x, float y, Color& col, float& a) {
                    const float cover = Cover(sdf(x, y) + inset);
                    if (cover <= 0.0f) return;
                    shade(x, y, col, a);
                    a *= cover;
                });
}

// Wood grain inside a shape: wavy darker lines along x (or y when `vertical`).
inline void Grain(Canvas& c, const Sdf& sdf, float x0, float y0, float x1, float y1, float strength,
                  bool vertical, uint32_t seed) {
    Inside(c, sdf, x0, y0, x1, y1, [&](float x, float y, Color& col, float& a) {
        const float u = vertical ? x : y, v = vertical ? y : x;
        const float w = u + 3.0f * Noise(v * 0.02f, u * 0.05f, seed);
        const float line = 0.5f + 0.5f * std::sin(w * 0.9f);
        col = kPlum;
        a = strength * Smooth(0.75f, 1.0f, line) * (0.6f + 0.4f * Noise(v * 0.05f, u * 0.3f, seed));
    });
}

// Pale glass inside a shape: a tint and two diagonal glints.
inline void GlassPane(Canvas& c, const Sdf& sdf, float x0, float y0, float x1, float y1,
                      float tint = 0.35f) {
    Inside(c, sdf, x0, y0, x1, y1, [&](float x, float y, Color& col, float& a) {
        col = kGlass;
        a = tint;
        const float diag = std::fmod(x - x0 + (y - y0) * 0.8f + 4000.0f, 140.0f);
        if (diag > 18 && diag < 34) {
            col = kWhite;
            a = tint + 0.25f;
        }
        if (diag > 40 && diag < 46) {
            col = kWhite;
            a = tint + 0.18f;
        }
    });
}

// A soft plum shadow of an ellipse (objects standing on the floor, things on shelves).
inline void SoftPatch(Canvas& c, float cx, float cy, float rx, float ry, float alpha) {
    c.PaintRect(int(cx - rx) - 4, int(cy - ry) - 4, int(cx + rx) + 5, int(cy + ry) + 5,
                [&](float x, float y, Color& col, float& a) {
                    col = kPlum;
                    a = alpha * Smooth(1.0f, 0.15f, std::hypot((x - cx) / rx, (y - cy) / ry));
                });
}

// The soft shadow of a shape, moved by (dx, dy).
inline void DropShadow(Canvas& c, const Sdf& sdf, float x0, float y0, float x1, float y1, float dx,
                       float dy, float blur, float alpha) {
    c.PaintRect(int(x0), int(y0), int(x1) + 1, int(y1) + 1,
                [&](float x, float y, Color& col, float& a) {
                    col = kPlum;
                    a = alpha * Smooth(blur, -blur, sdf(x - dx, y - dy));
                });
}

// A flat, unshaded fill of a shape (details that need no bevel).
inline void Fill(Canvas& c, const Sdf& sdf, const Color& col, float alpha, float x0, float y0,
                 float x1, float y1) {
    c.PaintRect(int(x0) - 1, int(y0) - 1, int(x1) + 2, int(y1) + 2,
                [&](float x, float y, Color& out, float& a) {
                    out = col;
                    a = alpha * Cover(sdf(x, y));
                });
}

// A warm glow (lamp light): colour at alpha falling from the centre to radius r.
inline void Glow(Canvas& c, float cx, float cy, float r, const Color& col, float alpha) {
    c.PaintRect(int(cx - r), int(cy - r), int(cx + r) + 1, int(cy + r) + 1,
                [&](float x, float y, Color& out, float& a) {
                    const float d = std::hypot(x - cx, y - cy) / r;
                    out = col;
                    a = alpha * std::pow(std::clamp(1.0f - d, 0.0f, 1.0f), 2.0f);
                });
}

// Runs job(0) .. job(n - 1) on the machine's cores; each job must touch only its own output,
// so the result is the same whatever runs first.
void ParallelFor(int n, const std::function<void(int)>& job);

// A picture with its name, as it goes into the data folder.
struct Named {
    std::string name;
    Canvas canvas;
};

// Draws `from` over `into` at (x, y) (straight alpha, "over").
void Compose(Canvas& into, const Canvas& from, int x, int y);

// The part of a screen-sized picture inside `r`; pixels drawn outside it are reported on stderr
// under `name` (a piece that does not fit its place).
Canvas Crop(const Canvas& screen, const Rect& r, const std::string& name);

// The engine wants textures whose sides are powers of two: the smallest one at least n.
inline int NextPow2(int n) {
    int p = 1;
    while (p < n) p <<= 1;
    return p;
}
// `c` on a canvas of power-of-two sides, at its top-left (room layers and sprite-set entries
// show only the drawn part), or at its bottom centre (a biped's bone turns about that point).
Canvas PadToPow2(const Canvas& c, bool bottom_centre = false);

// A copy of `c` with the inside of `hole` (a signed distance) made transparent.
Canvas CutOut(const Canvas& c, const Sdf& hole);

// Pictures side by side in rows of `columns` cells of the largest picture's size, on a filled
// background (contact sheets of the previews).
Canvas Sheet(const std::vector<Canvas>& cells, int columns, const Color& background);

// `from` scaled (box filter for shrinking) to fit a square of `size` pixels, centred, with a
// `margin` of empty pixels.
Canvas FitSquare(const Canvas& from, int size, int margin);

}  // namespace shopart
