// The demo game's UI art, drawn from signed distances so every edge is anti-aliased.
//
// The palette and the shape helpers are in palette.h.
#include "ui_art.h"

#include "canvas.h"
#include "palette.h"
#include "tool_args.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace demoart {

namespace {

// A heart with its tip at the origin and its lobes towards +y, about 1.2 wide and 1.05 high.
float HeartUnit(float px, float py) {
    px = std::fabs(px);
    auto dot2 = [](float x, float y) { return x * x + y * y; };
    if (py + px > 1.0f) return std::sqrt(dot2(px - 0.25f, py - 0.75f)) - std::sqrt(2.0f) / 4.0f;
    const float m = 0.5f * std::max(px + py, 0.0f);
    const float d = std::sqrt(std::min(dot2(px, py - 1.0f), dot2(px - m, py - m)));
    return px - py < 0 ? -d : d;
}

// ---- buttons and frames --------------------------------------------------------------------

struct ButtonLook {
    Color top, bottom, rim;
    float gloss;    // alpha of the gloss at its top
    float sink;     // pixels the face moves down (pressed)
    float shadowY;  // shadow offset
};

const ButtonLook kButtonOff{kButter, kHoney, kCocoa, 0.45f, 0.0f, 4.0f};
const ButtonLook kButtonOver{Mix(kCream, kButter, 0.4f),
                             Mix(kHoney, kButter, 0.35f),
                             Mix(kCocoa, kHoney, 0.25f),
                             0.55f,
                             0.0f,
                             5.0f};
const ButtonLook kButtonDown{
    Mix(kHoney, kApricot, 0.5f), Mix(kButter, kHoney, 0.5f), kCocoa, 0.2f, 2.0f, 1.5f};

// A rounded button face with rim, gloss and a soft plum shadow. The shape is centred at (cx, cy)
// with half sizes (hw, hh) and corner radius r; the gradient runs over its height.
void DrawButton(Canvas& c, const ButtonLook& look, float cx, float cy, float hw, float hh,
                float r) {
    const float top = cy - hh + look.sink, height = 2.0f * hh;
    c.Paint([&](float x, float y, Color& col, float& a) {
        const float d = RoundRect(x, y, cx, cy + look.shadowY + look.sink, hw, hh, r);
        col = kPlum;
        a = 0.35f * (1.0f - Smooth(-3.0f, 4.0f, d));
    });
    c.Paint([&](float x, float y, Color& col, float& a) {
        const float d = RoundRect(x, y, cx, cy + look.sink, hw, hh, r);
        col = look.rim;
        a = Cover(d);
    });
    c.Paint([&](float x, float y, Color& col, float& a) {
        const float d = RoundRect(x, y, cx, cy + look.sink, hw, hh, r) + 3.0f;
        const float t = (y - top) / height;
        col = Mix(look.top, look.bottom, t);
        // A little darker close to the rim: the face looks rounded.
        col = Mix(col, look.bottom, 0.35f * (1.0f - Smooth(-6.0f, 0.0f, d)));
        a = Cover(d);
    });
    c.Paint([&](float x, float y, Color& col, float& a) {
        const float face = RoundRect(x, y, cx, cy + look.sink, hw, hh, r) + 5.0f;
        const float glossD = RoundRect(x, y, cx, top + hh * 0.5f + 2.0f, hw - 6.0f, hh * 0.42f,
                                       std::min(r, hh * 0.42f));
        const float t = (y - top) / height;
        col = kWhite;
        a = look.gloss * (1.0f - Smooth(0.05f, 0.5f, t)) * Cover(std::max(face, glossD));
    });
}

// A cream panel with a honey band and a cocoa rim, shaded inwards from the band.
void DrawPanel(Canvas& c, float cx, float cy, float hw, float hh, float r) {
    c.Paint([&](float x, float y, Color& col, float& a) {
        const float d = RoundRect(x, y, cx, cy, hw, hh, r);
        col = kCocoa;
        a = Cover(d);
    });
    c.Paint([&](float x, float y, Color& col, float& a) {
        const float d = RoundRect(x, y, cx, cy, hw, hh, r) + 1.5f;
        col = Mix(kHoney, kButter, 0.3f);
        a = Cover(d);
    });
    c.Paint([&](float x, float y, Color& col, float& a) {
        const float d = RoundRect(x, y, cx, cy, hw, hh, r) + 4.5f;
        col = Mix(Mix(kButter, kCream, 0.55f), kCream, Smooth(-8.0f, -1.0f, -d));
        a = Cover(d);
    });
}

// Cuts a 48 x 48 frame into its nine 16 x 16 cells: <prefix>_tl.png .. <prefix>_br.png.
bool SaveNineSlice(const Canvas& frame, const std::string& prefix) {
    static const char* const kCells[9] = {"tl", "tc", "tr", "cl", "cc", "cr", "bl", "bc", "br"};
    bool ok = true;
    for (int i = 0; i < 9; ++i) {
        Canvas cell(16, 16);
        cell.Blit(frame, (i % 3) * 16, (i / 3) * 16, 16, 16, 0, 0);
        ok = cell.Save(prefix + "_" + kCells[i] + ".png") && ok;
    }
    return ok;
}

// ---- the rest ------------------------------------------------------------------------------

// Eight frames of a four-pointed twinkle, growing and fading, turning as it goes.
Canvas Sparkle() {
    Canvas c(256, 32);
    for (int k = 0; k < 8; ++k) {
        const float s = 0.25f + 0.75f * std::sin(3.14159265f * (float(k) + 0.5f) / 8.0f);
        const float turn = float(k) * 0.098f;
        const float cx = float(k) * 32.0f + 16.0f, cy = 16.0f;
        c.Paint([&](float x, float y, Color& col, float& a) {
            if (x < cx - 16 || x >= cx + 16) return;
            const float dx = x - cx, dy = y - cy;
            const float u = dx * std::cos(turn) + dy * std::sin(turn);
            const float v = -dx * std::sin(turn) + dy * std::cos(turn);
            const float r2 = dx * dx + dy * dy;
            const float core = std::exp(-r2 / (2.0f * (2.2f * s) * (2.2f * s)));
            const float arm = [&](float p, float q) {
                return std::exp(-std::fabs(p) / (5.5f * s)) *
                       std::exp(-q * q / (2.0f * 0.8f * 0.8f));
            }(u, v) + [&](float p, float q) {
                return std::exp(-std::fabs(p) / (5.5f * s)) *
                       std::exp(-q * q / (2.0f * 0.8f * 0.8f));
            }(v, u);
            const float diag = 0.45f * std::exp(-std::fabs(u + v) / (3.0f * s)) *
                                   std::exp(-(u - v) * (u - v) / 3.0f) +
                               0.45f * std::exp(-std::fabs(u - v) / (3.0f * s)) *
                                   std::exp(-(u + v) * (u + v) / 3.0f);
            const float halo = 0.35f * std::exp(-r2 / (2.0f * (6.0f * s) * (6.0f * s)));
            const float i = std::min(1.0f, core + arm + diag + halo);
            // Fade towards the cell's border so frames never bleed into each other.
            const float edge = 1.0f - Smooth(12.0f, 15.5f, std::max(std::fabs(dx), std::fabs(dy)));
            col = Mix(kHoney, Mix(kButter, kWhite, Smooth(0.5f, 1.0f, i)), Smooth(0.1f, 0.6f, i));
            a = i * edge * (0.55f + 0.45f * s);
        });
    }
    return c;
}

// Four frames of a gold coin turning about its vertical axis.
Canvas Coin() {
    Canvas c(256, 64);
    const float squash[4] = {1.0f, 0.62f, 0.14f, 0.62f};
    for (int k = 0; k < 4; ++k) {
        const float cx = float(k) * 64.0f + 32.0f, cy = 31.0f, r = 26.0f, sx = squash[k];
        auto ellipse = [&](float x, float y, float rad) {
            return Circle(cx + (x - cx) / sx, y, cx, cy, rad) * sx;
        };
        c.Paint([&](float x, float y, Color& col, float& a) {
            if (x < cx - 32 || x >= cx + 32) return;
            col = kPlum;
            a = 0.3f *
                (1.0f - Smooth(-2.0f, 3.0f, Circle(cx + (x - cx) / sx, y, cx, cy + 3, r) * sx));
        });
        c.Paint([&](float x, float y, Color& col, float& a) {
            if (x < cx - 32 || x >= cx + 32) return;
            col = Mix(kCocoa, kHoney, 0.3f);
            a = Cover(ellipse(x, y, r));
        });
        c.Paint([&](float x, float y, Color& col, float& a) {
            if (x < cx - 32 || x >= cx + 32) return;
            const float t = (y - (cy - r)) / (2 * r);
            col = Mix(kButter, kHoney, t);
            a = Cover(ellipse(x, y, r - 3.0f));
        });
        c.Paint([&](float x, float y, Color& col, float& a) {
            if (x < cx - 32 || x >= cx + 32) return;
            // The inner ring and a raised star in its middle.
            const float ring = std::fabs(ellipse(x, y, r - 8.0f)) - 1.0f;
            const float dx = (x - cx) / sx, dy = y - cy;
            const float ang = std::atan2(dy, dx), rad = std::hypot(dx, dy);
            const float star = 9.0f + 4.0f * std::cos(5.0f * (ang + 1.5708f));
            const float starD = (rad - star) * sx;
            col = Mix(kHoney, kCocoa, 0.25f);
            a = std::max(0.7f * Cover(ring), 0.55f * Cover(starD));
        });
        c.Paint([&](float x, float y, Color& col, float& a) {
            if (x < cx - 32 || x >= cx + 32) return;
            col = kWhite;
            const float shine = ellipse(x + 7.0f * sx, y + 9.0f, 8.0f);
            a = 0.55f * (1.0f - Smooth(-6.0f, 2.0f, shine)) * Cover(ellipse(x, y, r - 3.0f));
        });
    }
    return c;
}

// A glossy heart on a transparent ground; only the heart has alpha, for pixel hit tests.
Canvas Heart() {
    Canvas c(128, 128);
    const float scale = 92.0f, cx = 64.0f, tipY = 118.0f;
    auto dist = [&](float x, float y) {
        return HeartUnit((x - cx) / scale, (tipY - y) / scale) * scale;
    };
    c.Paint([&](float x, float y, Color& col, float& a) {
        col = kPlum;
        a = Cover(dist(x, y));
    });
    c.Paint([&](float x, float y, Color& col, float& a) {
        const float d = dist(x, y) + 3.0f;
        const float t = std::clamp((x * 0.4f + y) / 150.0f, 0.0f, 1.0f);
        col = Mix(kCoral, kRose, t);
        col = Mix(col, Mix(kRose, kPlum, 0.25f), 0.5f * (1.0f - Smooth(-10.0f, 0.0f, d)));
        a = Cover(d);
    });
    c.Paint([&](float x, float y, Color& col, float& a) {
        const float gloss = std::hypot((x - 40.0f) / 14.0f, (y - 40.0f) / 9.0f) - 1.0f;
        col = kWhite;
        a = 0.6f * (1.0f - Smooth(-0.6f, 0.2f, gloss)) * Cover(dist(x, y) + 6.0f);
    });
    return c;
}

// A warm evening sky with soft out-of-focus lights, stretched behind screens.
Canvas Backdrop() {
    Canvas c(256, 256);
    c.Paint([&](float, float y, Color& col, float& a) {
        const float t = y / 256.0f;
        col = t < 0.55f ? Mix(Mix(kCream, kButter, 0.5f), kApricot, t / 0.55f)
                        : Mix(kApricot, Mix(kCoral, kRose, 0.35f), (t - 0.55f) / 0.45f);
        a = 1.0f;
    });
    uint32_t seed = 12345;
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return float(seed >> 8) / 16777216.0f;
    };
    for (int i = 0; i < 18; ++i) {
        const float bx = next() * 256.0f, by = next() * 256.0f, br = 6.0f + next() * 18.0f;
        const float ba = 0.12f + next() * 0.18f;
        c.Paint([&](float x, float y, Color& col, float& a) {
            col = kCream;
            a = ba * (1.0f - Smooth(-br * 0.6f, 1.5f, Circle(x, y, bx, by, br)));
        });
    }
    return c;
}

// A banner with notched tails and a stitched edge, in the given colour.
Canvas Ribbon(const Color& body) {
    Canvas c(256, 64);
    auto inside = [](float x, float y) {
        // Tails: the ends are cut in by a V of depth 18 px.
        if (y < 8.0f || y > 56.0f) return false;
        const float notch = 18.0f * (1.0f - std::fabs(y - 32.0f) / 24.0f);
        return x > 4.0f + notch && x < 252.0f - notch;
    };
    c.Paint([&](float x, float y, Color& col, float& a) {
        int n = 0;
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 4; ++i)
                n += inside(x - 0.5f + (float(i) + 0.5f) / 4.0f,
                            y + 2.5f + (float(j) + 0.5f) / 4.0f);
        col = kPlum;
        a = 0.3f * float(n) / 16.0f;
    });
    c.Paint([&](float x, float y, Color& col, float& a) {
        int n = 0;
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 4; ++i)
                n += inside(x - 0.5f + (float(i) + 0.5f) / 4.0f,
                            y - 0.5f + (float(j) + 0.5f) / 4.0f);
        const float t = (y - 8.0f) / 48.0f;
        col = Mix(Mix(body, kWhite, 0.25f), Mix(body, kPlum, 0.25f), t);
        // Stitches: dashes 4 px in from the top and bottom edges.
        const bool stitchRow = std::fabs(y - 13.0f) < 0.8f || std::fabs(y - 51.0f) < 0.8f;
        const bool dash = int(x / 6.0f) % 2 == 0 && x > 30.0f && x < 226.0f;
        if (stitchRow && dash) col = Mix(kCream, body, 0.2f);
        a = float(n) / 16.0f;
    });
    return c;
}

// ---- game-flow screens ---------------------------------------------------------------------

// The shared backdrop behind popups: plum at about half alpha, a little deeper at the edges.
Canvas DimPanel() {
    Canvas c(64, 48);
    c.Paint([&](float x, float y, Color& col, float& a) {
        const float dx = (x - 32.0f) / 32.0f, dy = (y - 24.0f) / 24.0f;
        col = Mix(kPlum, Color{40, 16, 36}, 0.3f);
        a = 0.42f + 0.16f * Smooth(0.3f, 1.4f, std::sqrt(dx * dx + dy * dy));
    });
    return c;
}

// The full-screen fade image of the states: an opaque plum wash.
Canvas FadeBackground() {
    Canvas c(64, 48);
    c.Paint([&](float, float y, Color& col, float& a) {
        col = Mix(kPlum, Mix(kPlum, kRose, 0.3f), y / 48.0f);
        a = 1.0f;
    });
    return c;
}

// Soft out-of-focus lights of one colour over a canvas.
void Bokeh(Canvas& c, uint32_t seed, int count, const Color& light, float min_alpha,
           float max_alpha, float max_radius) {
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return float(seed >> 8) / 16777216.0f;
    };
    for (int i = 0; i < count; ++i) {
        const float bx = next() * float(c.Width()), by = next() * float(c.Height());
        const float br = max_radius * (0.3f + 0.7f * next());
        const float ba = min_alpha + next() * (max_alpha - min_alpha);
        c.Paint([&](float x, float y, Color& col, float& a) {
            col = light;
            a = ba * (1.0f - Smooth(-br * 0.6f, 1.5f, Circle(x, y, bx, by, br)));
        });
    }
}

// The workshop: a warm back wall, a cocoa shelf with honey lamps, a teal-striped awning over
// the window and an apricot floor. Drawn at 512 x 384 and stretched over the screen.
Canvas WorkshopBackground() {
    Canvas c(512, 384);
    c.Paint([&](float, float y, Color& col, float& a) {
        const float t = y / 384.0f;
        col = t < 0.72f ? Mix(kCream, kButter, t / 0.72f)
                        : Mix(Mix(kApricot, kHoney, 0.4f), Mix(kCoral, kCocoa, 0.35f),
                              (t - 0.72f) / 0.28f);
        a = 1.0f;
    });
    // The window with the evening sky, and its awning.
    c.Paint([&](float x, float y, Color& col, float& a) {
        const float d = RoundRect(x, y, 180.0f, 124.0f, 130.0f, 74.0f, 10.0f);
        col = Mix(Mix(kButter, kApricot, 0.5f), kRose, Smooth(60.0f, 190.0f, y));
        a = Cover(d);
    });
    c.Paint([&](float x, float y, Color& col, float& a) {
        const float frame = std::fabs(RoundRect(x, y, 180.0f, 124.0f, 130.0f, 74.0f, 10.0f)) - 3.0f;
        const float bar = std::min(std::fabs(x - 180.0f), std::fabs(y - 124.0f)) - 2.0f;
        const bool inside = RoundRect(x, y, 180.0f, 124.0f, 130.0f, 74.0f, 10.0f) < 0.0f;
        col = kCocoa;
        a = std::max(Cover(frame), inside ? Cover(bar) : 0.0f);
    });
    c.Paint([&](float x, float y, Color& col, float& a) {
        if (x < 40.0f || x > 320.0f || y < 36.0f || y > 66.0f) return;
        const bool stripe = int((x - 40.0f) / 20.0f) % 2 == 0;
        // Scalloped lower edge.
        const float scallop = 62.0f + 4.0f * std::cos((x - 40.0f) / 20.0f * 6.2832f);
        col = stripe ? kTeal : kCream;
        a = y < scallop ? 1.0f : 0.0f;
    });
    // A skirting board where the wall meets the floor.
    c.Paint([&](float, float y, Color& col, float& a) {
        col = Mix(kCocoa, kApricot, 0.2f);
        a = Cover(std::fabs(y - 278.0f) - 3.0f);
    });
    // The shelf and its lamps.
    c.Paint([&](float x, float y, Color& col, float& a) {
        const float d = RoundRect(x, y, 256.0f, 236.0f, 230.0f, 7.0f, 3.0f);
        col = Mix(kCocoa, kHoney, 0.15f * Smooth(229.0f, 243.0f, y));
        a = Cover(d);
    });
    for (int i = 0; i < 5; ++i) {
        const float lx = 56.0f + 100.0f * float(i);
        c.Paint([&](float x, float y, Color& col, float& a) {
            col = kButter;
            a = 0.45f * (1.0f - Smooth(0.0f, 40.0f, std::hypot(x - lx, (y - 214.0f) * 1.2f)));
        });
        c.Paint([&](float x, float y, Color& col, float& a) {
            col = Mix(kHoney, kButter, Smooth(222.0f, 206.0f, y));
            a = Cover(Circle(x, y, lx, 216.0f, 9.0f));
        });
    }
    Bokeh(c, 777u, 14, kCream, 0.08f, 0.2f, 22.0f);
    return c;
}

// The credits' night: deep plum to rose with soft lights.
Canvas CreditsBackground() {
    Canvas c(256, 192);
    c.Paint([&](float, float y, Color& col, float& a) {
        const float t = y / 192.0f;
        col = Mix(Mix(kPlum, Color{40, 16, 36}, 0.4f), Mix(kPlum, kRose, 0.45f), t);
        a = 1.0f;
    });
    Bokeh(c, 4242u, 16, Mix(kRose, kButter, 0.5f), 0.06f, 0.16f, 16.0f);
    return c;
}

// ---- widget parts ----------------------------------------------------------------------------

float Segment(float x, float y, float ax, float ay, float bx, float by) {
    const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    const float t = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(px - dx * t, py - dy * t);
}

// A groove pressed into the panel: a cocoa rim, a fill that is darker at the top (the inner
// shadow) and a faint cream light along the bottom edge.
void DrawGroove(Canvas& c, float cx, float cy, float hw, float hh, float r, const Color& fill) {
    c.Paint([&](float x, float y, Color& col, float& a) {
        col = kCream;
        a = 0.8f * Cover(RoundRect(x, y, cx, cy + 1.0f, hw, hh, r));
    });
    c.Paint([&](float x, float y, Color& col, float& a) {
        col = Mix(kCocoa, kHoney, 0.2f);
        a = Cover(RoundRect(x, y, cx, cy, hw, hh, r));
    });
    c.Paint([&](float x, float y, Color& col, float& a) {
        const float d = RoundRect(x, y, cx, cy, hw, hh, r) + 2.0f;
        const float t = (y - (cy - hh)) / (2.0f * hh);
        col = Mix(Mix(fill, kCocoa, 0.3f), fill, Smooth(0.0f, 0.55f, t));
        a = Cover(d);
    });
}

// A bar that fills a groove of the same size: a teal gradient with a gloss on its top half.
void DrawFill(Canvas& c, float cx, float cy, float hw, float hh, float r) {
    c.Paint([&](float x, float y, Color& col, float& a) {
        const float d = RoundRect(x, y, cx, cy, hw, hh, r) + 2.0f;
        const float t = (y - (cy - hh)) / (2.0f * hh);
        col = Mix(Mix(kTeal, kWhite, 0.3f), Mix(kTeal, kPlum, 0.2f), t);
        a = Cover(d);
    });
    c.Paint([&](float x, float y, Color& col, float& a) {
        const float d = RoundRect(x, y, cx, cy, hw, hh, r) + 4.0f;
        const float t = (y - (cy - hh)) / (2.0f * hh);
        col = kWhite;
        a = 0.4f * (1.0f - Smooth(0.15f, 0.5f, t)) * Cover(d);
    });
}

// A round honey knob with a rim, a gloss and a soft shadow.
Canvas Knob() {
    Canvas c(32, 32);
    c.Paint([&](float x, float y, Color& col, float& a) {
        col = kPlum;
        a = 0.35f * (1.0f - Smooth(-2.0f, 3.0f, Circle(x, y, 16.0f, 18.0f, 12.0f)));
    });
    c.Paint([&](float x, float y, Color& col, float& a) {
        col = kCocoa;
        a = Cover(Circle(x, y, 16.0f, 15.0f, 12.0f));
    });
    c.Paint([&](float x, float y, Color& col, float& a) {
        col = Mix(kButter, kHoney, (y - 5.0f) / 22.0f);
        a = Cover(Circle(x, y, 16.0f, 15.0f, 10.0f));
    });
    c.Paint([&](float x, float y, Color& col, float& a) {
        col = kWhite;
        a = 0.55f * (1.0f - Smooth(-3.0f, 1.0f, Circle(x, y, 13.0f, 11.0f, 4.0f)));
    });
    return c;
}

// A rounded box; checked, it holds a teal tick.
Canvas CheckBox(bool checked) {
    Canvas c(48, 48);
    c.Paint([&](float x, float y, Color& col, float& a) {
        col = kPlum;
        a = 0.3f * (1.0f - Smooth(-2.0f, 3.0f, RoundRect(x, y, 24.0f, 26.0f, 19.0f, 19.0f, 9.0f)));
    });
    DrawGroove(c, 24.0f, 23.0f, 19.0f, 19.0f, 9.0f, kCream);
    if (checked) {
        c.Paint([&](float x, float y, Color& col, float& a) {
            const float d = std::min(Segment(x, y, 13.0f, 24.0f, 21.0f, 32.0f),
                                     Segment(x, y, 21.0f, 32.0f, 36.0f, 13.0f)) -
                            3.5f;
            col = Mix(kTeal, kPlum, Smooth(14.0f, 34.0f, y) * 0.3f);
            a = Cover(d);
        });
    }
    return c;
}

// A text field: a cream face in a cocoa rim with a light inner shadow at the top.
Canvas Field() {
    Canvas c(256, 48);
    c.Paint([&](float x, float y, Color& col, float& a) {
        col = Mix(kCocoa, kHoney, 0.35f);
        a = Cover(RoundRect(x, y, 128.0f, 24.0f, 126.0f, 22.0f, 10.0f));
    });
    c.Paint([&](float x, float y, Color& col, float& a) {
        const float d = RoundRect(x, y, 128.0f, 24.0f, 126.0f, 22.0f, 10.0f) + 2.0f;
        col = Mix(Mix(kCream, kButter, 0.6f), Mix(kCream, kWhite, 0.4f), Smooth(3.0f, 14.0f, y));
        a = Cover(d);
    });
    return c;
}

bool DrawWidgetArt(const std::string& folder) {
    bool ok = true;
    // Stored in power-of-two textures (the renderer warns of any other size); a picture
    // painted at another size is resampled.
    const auto save = [&](Canvas c, const char* file) {
        c.BleedEdges();
        const auto pow2 = [](int n) {
            int p = 1;
            while (p < n) p *= 2;
            return p;
        };
        const int w = pow2(c.Width()), h = pow2(c.Height());
        ok = (w == c.Width() && h == c.Height() ? c : c.Resized(w, h)).Save(folder + "/" + file) &&
             ok;
    };
    Canvas track(256, 24);
    DrawGroove(track, 128.0f, 12.0f, 124.0f, 6.0f, 6.0f, Mix(kApricot, kHoney, 0.5f));
    save(std::move(track), "slider_track.png");
    Canvas vtrack(24, 256);
    DrawGroove(vtrack, 12.0f, 128.0f, 6.0f, 124.0f, 6.0f, Mix(kApricot, kHoney, 0.5f));
    save(std::move(vtrack), "vslider_track.png");
    save(Knob(), "slider_thumb.png");
    save(CheckBox(false), "check_off.png");
    save(CheckBox(true), "check_on.png");
    Canvas empty(256, 32);
    DrawGroove(empty, 128.0f, 16.0f, 124.0f, 12.0f, 12.0f, Mix(kButter, kCream, 0.5f));
    save(std::move(empty), "progress_empty.png");
    Canvas full(256, 32);
    DrawFill(full, 128.0f, 16.0f, 124.0f, 12.0f, 12.0f);
    save(std::move(full), "progress_full.png");
    save(Field(), "edit_box.png");
    Canvas caret(4, 32);
    caret.Paint([&](float, float y, Color& col, float& a) {
        col = kPlum;
        a = Cover(std::fabs(y - 16.0f) - 13.0f);
    });
    save(std::move(caret), "cursor.png");
    return ok;
}

// The drop shadow behind popups: a soft plum rounded rectangle, 30-40 % at its heart.
Canvas DropShadow() {
    Canvas c(128, 128);
    c.Paint([](float x, float y, Color& col, float& a) {
        col = kPlum;
        const float d = RoundRect(x, y, 64.0f, 64.0f, 50.0f, 50.0f, 14.0f);
        a = 0.4f * (1.0f - Smooth(-14.0f, 12.0f, d));
    });
    return c;
}

}  // namespace

bool DrawUiArt(const std::string& folder) {
    bool ok = true;
    const struct {
        const char* file;
        const ButtonLook* look;
    } kButtons[] = {{"button_off.png", &kButtonOff},
                    {"button_over.png", &kButtonOver},
                    {"button_down.png", &kButtonDown}};
    for (const auto& b : kButtons) {
        Canvas c(256, 64);
        DrawButton(c, *b.look, 128.0f, 28.0f, 118.0f, 23.0f, 22.0f);
        c.BleedEdges();
        ok = c.Save(folder + "/" + b.file) && ok;
    }

    ok = tool::MakeFolder("demoart", folder + "/skin") && ok;
    {
        Canvas panel(48, 48);
        DrawPanel(panel, 24.0f, 24.0f, 23.5f, 23.5f, 13.0f);
        panel.BleedEdges();
        ok = SaveNineSlice(panel, folder + "/skin/panel") && ok;
    }
    const struct {
        const char* prefix;
        const ButtonLook* look;
    } kFrames[] = {
        {"button_off", &kButtonOff}, {"button_over", &kButtonOver}, {"button_down", &kButtonDown}};
    for (const auto& f : kFrames) {
        Canvas frame(48, 48);
        DrawButton(frame, *f.look, 24.0f, 22.0f, 23.0f, 20.0f, 12.0f);
        frame.BleedEdges();
        ok = SaveNineSlice(frame, folder + "/skin/" + f.prefix) && ok;
    }

    Canvas sparkle = Sparkle();
    sparkle.BleedEdges();
    ok = sparkle.Save(folder + "/sparkle.png") && ok;
    Canvas coin = Coin();
    coin.BleedEdges();
    ok = coin.Save(folder + "/coin.png") && ok;
    Canvas heart = Heart();
    heart.BleedEdges();
    ok = heart.Save(folder + "/heart.png") && ok;
    ok = Backdrop().Save(folder + "/backdrop.png") && ok;
    ok = DropShadow().Save(folder + "/dropshadow.png") && ok;

    const struct {
        const char* language;
        Color body;
    } kRibbons[] = {{"english", kTeal}, {"german", kRose}};
    for (const auto& r : kRibbons) {
        ok = tool::MakeFolder("demoart", folder + "/" + r.language) && ok;
        Canvas ribbon = Ribbon(r.body);
        ribbon.BleedEdges();
        ok = ribbon.Save(folder + "/" + r.language + "/ribbon.png") && ok;
    }

    // Painted in the screen's 4:3 proportions, stored square.
    ok = DimPanel().Resized(64, 64).Save(folder + "/dim.png") && ok;
    ok = FadeBackground().Resized(64, 64).Save(folder + "/fade_bg.png") && ok;
    ok = WorkshopBackground().Resized(512, 512).Save(folder + "/workshop_bg.png") && ok;
    ok = CreditsBackground().Resized(256, 256).Save(folder + "/credits_bg.png") && ok;
    Canvas banner = Ribbon(kTeal);
    banner.BleedEdges();
    ok = banner.Save(folder + "/banner.png") && ok;
    ok = DrawGalleryArt(folder) && ok;
    return DrawWidgetArt(folder) && ok;
}

}  // namespace demoart
