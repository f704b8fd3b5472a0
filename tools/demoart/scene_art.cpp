// The demo game's scene art: the harbour at dusk (sky, sun, hills, sea, the town on the left,
// the cliff and lighthouse on the right), the pieces the scenes animate over it, and the frames
// of the cutscene characters. Shapes are signed distances in the palette of palette.h, painted
// back to front with 4 x 4 samples per pixel.
#include "scene_art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "canvas.h"
#include "palette.h"
#include "story_art.h"

namespace demoart {

namespace {

constexpr Color kDeepPlum{52, 20, 46};
constexpr Color kSkin{250, 214, 178};

float Clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }

// A colour along stops {t, colour} (t ascending).
Color Ramp(const std::vector<std::pair<float, Color>>& stops, float t) {
    if (t <= stops.front().first) return stops.front().second;
    for (size_t i = 1; i < stops.size(); ++i)
        if (t <= stops[i].first) {
            const float k = (t - stops[i - 1].first) / (stops[i].first - stops[i - 1].first);
            return Mix(stops[i - 1].second, stops[i].second, k);
        }
    return stops.back().second;
}

// Distance to the segment a-b, minus a radius: a capsule.
float Capsule(float x, float y, float ax, float ay, float bx, float by, float r) {
    const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    const float h = Clamp01((px * dx + py * dy) / (dx * dx + dy * dy));
    return std::hypot(px - dx * h, py - dy * h) - r;
}

float SceneEllipse(float x, float y, float cx, float cy, float rx, float ry) {
    const float k = std::hypot((x - cx) / rx, (y - cy) / ry);
    return (k - 1.0f) * std::min(rx, ry);
}

// A trapezoid between y0 (half-width w0) and y1 (half-width w1) about x = cx; close to a
// distance for gentle slopes.
float Trapezoid(float x, float y, float cx, float y0, float w0, float y1, float w1) {
    const float t = Clamp01((y - y0) / (y1 - y0));
    const float w = w0 + (w1 - w0) * t;
    return std::max(std::fabs(x - cx) - w, std::max(y0 - y, y - y1));
}

// Layers painted over a canvas with 4 x 4 samples per pixel. Shapes are given in "design"
// units; the painter maps its pixels onto them with a scale per axis.
class Painter {
public:
    Painter(int w, int h, float sx = 1.0f, float sy = 1.0f) : canvas_(w, h), sx_(sx), sy_(sy) {}

    // shade(x, y, colour, alpha) in design units, laid over what is there; only the pixels of
    // the design rectangle [x0, x1] x [y0, y1] are visited.
    void Layer(const std::function<void(float, float, Color&, float&)>& shade, float x0 = -1e9f,
               float y0 = -1e9f, float x1 = 1e9f, float y1 = 1e9f) {
        const int px0 = std::max(0, int(x0 / sx_) - 1), py0 = std::max(0, int(y0 / sy_) - 1);
        const int px1 = std::min(canvas_.Width(), int(x1 / sx_) + 2);
        const int py1 = std::min(canvas_.Height(), int(y1 / sy_) + 2);
        for (int y = py0; y < py1; ++y)
            for (int x = px0; x < px1; ++x) {
                float r = 0, g = 0, b = 0, a = 0;
                for (int j = 0; j < 4; ++j)
                    for (int i = 0; i < 4; ++i) {
                        Color c{0, 0, 0};
                        float alpha = 0.0f;
                        shade((float(x) + (float(i) + 0.5f) / 4.0f) * sx_,
                              (float(y) + (float(j) + 0.5f) / 4.0f) * sy_, c, alpha);
                        r += c.r * alpha;
                        g += c.g * alpha;
                        b += c.b * alpha;
                        a += alpha;
                    }
                if (a > 0.0f) canvas_.Over(x, y, Color{r / a, g / a, b / a}, a / 16.0f);
            }
    }
    // A shape of one colour: coverage from the signed distance d(x, y).
    void Fill(const std::function<float(float, float)>& d, const Color& c, float alpha = 1.0f,
              float x0 = -1e9f, float y0 = -1e9f, float x1 = 1e9f, float y1 = 1e9f) {
        Layer(
            [&](float x, float y, Color& out, float& a) {
                out = c;
                a = alpha * Cover(d(x, y) / std::max(sx_, sy_));
            },
            x0, y0, x1, y1);
    }

    bool SavePng(const std::string& path) {
        canvas_.BleedEdges();
        return canvas_.Save(path);
    }
    bool SaveJpg(const std::string& path) const {
        return WriteJpg(path, canvas_.Width(), canvas_.Height(), canvas_.Bytes().data());
    }

private:
    demoart::Canvas canvas_;
    float sx_, sy_;
};

// A small repeatable random sequence.
struct Lcg {
    uint32_t s;
    float Next() {
        s = s * 1664525u + 1013904223u;
        return float(s >> 8) / 16777216.0f;
    }
};

// --- the harbour ----------------------------------------------------------------------------

constexpr float kSceneHorizon = 470.0f;
constexpr float kSunX = 512.0f, kSunY = 446.0f, kSunR = 64.0f;
constexpr float kQuayTop = 662.0f;

struct House {
    float x, w, h, roof;
};
constexpr House kHouses[] = {{-4, 62, 150, 30},  {58, 64, 192, 34},  {120, 72, 140, 30},
                             {190, 52, 120, 26}, {240, 64, 100, 28}, {302, 52, 78, 24}};

// The lit windows of a house: centres in design units.
std::vector<std::pair<float, float>> Windows(const House& h) {
    std::vector<std::pair<float, float>> out;
    const int cols = std::max(1, int((h.w - 14.0f) / 20.0f));
    const int rows = std::max(1, int((h.h - 40.0f) / 42.0f));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            // Not every window is lit.
            if ((int(h.x) / 7 + r * 3 + c * 5) % 4 == 3) continue;
            out.emplace_back(
                h.x + 14.0f + float(c) * 20.0f + (h.w - 14.0f - float(cols) * 20.0f) * 0.5f,
                kQuayTop - h.h + 30.0f + float(r) * 42.0f);
        }
    return out;
}

float HillTop(float x) {
    return kSceneHorizon - 46.0f * std::exp(-std::pow((x - 220.0f) / 150.0f, 2.0f)) -
           20.0f * std::exp(-std::pow((x - 40.0f) / 90.0f, 2.0f)) -
           34.0f * std::exp(-std::pow((x - 690.0f) / 110.0f, 2.0f));
}

float CliffTop(float x) {
    const float rise = Smooth(690.0f, 870.0f, x);
    return 768.0f - 380.0f * rise + 14.0f * std::sin((x - 860.0f) / 37.0f) * rise;
}

void PaintHarbour(Painter& c) {
    // Sky and sun.
    c.Layer([](float x, float y, Color& out, float& a) {
        const float t = y / kSceneHorizon;
        out = Ramp({{0.0f, Mix(kPlum, kRose, 0.45f)},
                    {0.42f, Mix(kRose, kCoral, 0.45f)},
                    {0.72f, kApricot},
                    {0.92f, Mix(kApricot, kButter, 0.6f)},
                    {1.0f, Mix(kButter, kCream, 0.35f)}},
                   t);
        const float d = std::hypot(x - kSunX, y - kSunY);
        out = Mix(out, kButter, 0.45f * std::exp(-std::max(0.0f, d - kSunR) / 70.0f));
        out = Mix(out, Mix(kCream, kButter, 0.3f), Cover(d - kSunR));
        a = 1.0f;
    });
    // Far hills in the haze.
    c.Fill([](float x, float y) { return HillTop(x) - y; },
           Mix(Mix(kRose, kPlum, 0.35f), kApricot, 0.22f), 1.0f, 0, 380, 1024, kSceneHorizon + 2);
    // The sea, with the sun's path on it.
    c.Layer(
        [](float x, float y, Color& out, float& a) {
            const float t = Clamp01((y - kSceneHorizon) / (768.0f - kSceneHorizon));
            out = Mix(Mix(kCoral, kRose, 0.35f), Mix(kPlum, kRose, 0.3f), std::pow(t, 0.8f));
            const float half = 26.0f + t * 200.0f;
            const float path = std::exp(-std::pow((x - kSunX) / half, 2.0f)) * (0.6f - 0.3f * t);
            // Broken ripples: long near the horizon, shorter and wider apart nearer.
            const float ripple = 0.5f + 0.5f * std::sin(y * (0.9f - 0.5f * t) +
                                                        2.5f * std::sin(x * 0.021f + y * 0.05f));
            const float breaks = 0.6f + 0.4f * std::sin(x * (0.05f + 0.06f * t) - y * 0.7f);
            out = Mix(out, kButter, path * (0.3f + 0.7f * ripple * ripple * breaks));
            out = Mix(out, Mix(kButter, kCream, 0.5f),
                      0.8f * std::exp(-std::fabs(y - kSceneHorizon - 1.0f)));
            a = Clamp01(y - kSceneHorizon + 0.5f);
        },
        0, kSceneHorizon - 1, 1024, 768);
    // The town: houses with lit windows on the quay.
    for (const House& h : kHouses) {
        const Color wall = Mix(kPlum, kRose, 0.12f + 0.1f * std::fabs(std::sin(h.x * 0.05f)));
        c.Fill(
            [h](float x, float y) {
                return RoundRect(x, y, h.x + h.w * 0.5f, kQuayTop - h.h * 0.5f, h.w * 0.5f,
                                 h.h * 0.5f, 2.0f);
            },
            wall, 1.0f, h.x - 2, kQuayTop - h.h - 2, h.x + h.w + 2, kQuayTop + 2);
        c.Fill(
            [h](float x, float y) {
                const float top = kQuayTop - h.h - h.roof;
                return Trapezoid(x, y, h.x + h.w * 0.5f, top, 5.0f, kQuayTop - h.h + 1.0f,
                                 h.w * 0.5f + 4.0f);
            },
            Mix(kPlum, kCocoa, 0.45f), 1.0f, h.x - 6, kQuayTop - h.h - h.roof - 2, h.x + h.w + 6,
            kQuayTop - h.h + 3);
        for (const auto& w : Windows(h)) {
            const float wx = w.first, wy = w.second;
            c.Layer(
                [wx, wy](float x, float y, Color& out, float& a) {
                    const float d = RoundRect(x, y, wx, wy, 6.0f, 7.5f, 1.5f);
                    out = Mix(kButter, kCream, 0.3f);
                    a = std::max(Cover(d), 0.35f * std::exp(-std::max(d, 0.0f) / 4.0f));
                },
                wx - 20, wy - 20, wx + 20, wy + 20);
        }
    }
    // The quay below the town, its edge catching the light.
    c.Layer(
        [](float x, float y, Color& out, float& a) {
            const float d = RoundRect(x, y, 190.0f, kQuayTop + 200.0f, 200.0f, 200.0f, 26.0f);
            out = Mix(kDeepPlum, kPlum, 0.35f);
            out = Mix(out, kHoney, Clamp01(1.0f - (y - kQuayTop) / 3.0f) * 0.9f);
            a = Cover(d);
        },
        0, kQuayTop - 2, 420, 768);
    // The cliff on the right, lit from the sun's side, and the lighthouse on it.
    c.Layer(
        [](float x, float y, Color& out, float& a) {
            const float top = CliffTop(x);
            const float depth = Clamp01((y - top) / 300.0f);
            out = Mix(Mix(kPlum, kRose, 0.25f), kDeepPlum, depth);
            const float edge = x - 690.0f - (768.0f - y) * 0.45f;
            out = Mix(out, kApricot,
                      0.35f * std::exp(-std::max(0.0f, edge) / 18.0f) * (1.0f - depth));
            a = Clamp01(y - top + 0.5f) * Clamp01(x - 680.0f);
        },
        660, 360, 1024, 768);
    const float lx = 880.0f, base = CliffTop(lx) + 6.0f, top = 226.0f;
    c.Layer(
        [lx, base, top](float x, float y, Color& out, float& a) {
            const float d = Trapezoid(x, y, lx, top, 15.0f, base, 22.0f);
            const bool stripe = int((y - top) / 34.0f) % 2 == 0;
            out = stripe ? kRose : kCream;
            out = Mix(out, kPlum, 0.25f * Clamp01((x - lx) / 22.0f));  // the shadow side
            a = Cover(d);
        },
        lx - 30, top - 2, lx + 30, base + 2);
    c.Fill(
        [lx, top](float x, float y) { return RoundRect(x, y, lx, top - 4.0f, 21.0f, 4.0f, 2.0f); },
        kPlum, 1.0f, lx - 26, top - 12, lx + 26, top + 4);
    c.Layer(
        [lx, top](float x, float y, Color& out, float& a) {
            const float d = RoundRect(x, y, lx, top - 20.0f, 13.0f, 12.0f, 3.0f);
            out = Mix(kButter, kCream, 0.5f);
            a = std::max(Cover(d), 0.5f * std::exp(-std::max(d, 0.0f) / 10.0f));
        },
        lx - 60, top - 70, lx + 60, top + 30);
    c.Fill(
        [lx, top](float x, float y) {
            return Trapezoid(x, y, lx, top - 50.0f, 2.0f, top - 31.0f, 18.0f);
        },
        kPlum, 1.0f, lx - 22, top - 54, lx + 22, top - 28);
    // The mast of the pennant (the pennant itself is a soft body of the scenes).
    c.Fill([lx, top](float x,
                     float y) { return Capsule(x, y, lx, top - 48.0f, lx, top - 80.0f, 1.3f); },
           kPlum, 1.0f, lx - 4, top - 84, lx + 4, top - 44);
    c.Fill([lx, top](float x, float y) { return Circle(x, y, lx, top - 81.0f, 2.5f); }, kHoney,
           1.0f, lx - 5, top - 86, lx + 5, top - 76);
}

// --- scene pieces ---------------------------------------------------------------------------

// A drifting streak of cloud: a few long soft blobs, cream on top and rose below.
bool DrawCloud(const std::string& path, int w, int h, uint32_t seed) {
    Painter c(w, h);
    Lcg rnd{seed};
    struct Blob {
        float x, y, rx, ry;
    };
    std::vector<Blob> blobs;
    for (int i = 0; i < 5; ++i)
        blobs.push_back(
            Blob{float(w) * (0.2f + 0.6f * rnd.Next()), float(h) * (0.4f + 0.2f * rnd.Next()),
                 float(w) * (0.16f + 0.16f * rnd.Next()), float(h) * (0.12f + 0.1f * rnd.Next())});
    c.Layer([&](float x, float y, Color& out, float& a) {
        float k = 0.0f;
        for (const Blob& b : blobs)
            k = std::max(
                k, std::exp(-std::pow((x - b.x) / b.rx, 2.0f) - std::pow((y - b.y) / b.ry, 2.0f)));
        out = Mix(kCream, kRose, 0.12f + 0.45f * Clamp01(y / float(h)));
        a = Clamp01(k * 1.25f - 0.08f);
    });
    return c.SavePng(path);
}

// The sailing boat, in silhouette against the sun with a warm rim on its sail.
bool DrawBoat(const std::string& path) {
    Painter c(128, 128);
    const Color hull = Mix(kDeepPlum, kPlum, 0.4f);
    c.Fill([](float x, float y) { return Trapezoid(x, y, 64.0f, 92.0f, 48.0f, 108.0f, 34.0f); },
           hull);
    c.Fill([](float x, float y) { return RoundRect(x, y, 62.5f, 56.0f, 1.6f, 38.0f, 1.0f); }, hull);
    c.Layer([](float x, float y, Color& out, float& a) {
        // The sail: a triangle from the mast top down to the boom.
        const float d = std::max(std::max(66.0f - x, y - 86.0f), (x - 66.0f) * 1.55f - (y - 22.0f));
        out = Mix(kPlum, kRose, 0.35f);
        out = Mix(out, kButter, 0.85f * Clamp01(1.0f - (-d) / 4.0f) * Clamp01((x - 67.0f) / 3.0f));
        a = Cover(d);
    });
    c.Fill([](float x, float y) { return Trapezoid(x, y, 58.0f, 22.0f, 0.0f, 30.0f, 7.0f); },
           kRose);
    c.Layer([](float x, float y, Color& out, float& a) {
        // Its reflection, broken by the water.
        const float d = Trapezoid(x, y, 64.0f, 109.0f, 34.0f, 124.0f, 26.0f);
        out = kPlum;
        a = 0.35f * Cover(d) * (0.5f + 0.5f * std::sin(y * 1.7f)) * Clamp01((124.0f - y) / 12.0f);
    });
    return c.SavePng(path);
}

// A round glow, brightest in the middle (drawn additively).
bool DrawGlow(const std::string& path, int size, const Color& tint, float strength) {
    Painter c(size, size);
    c.Layer([size, tint, strength](float x, float y, Color& out, float& a) {
        const float r = std::hypot(x - float(size) / 2, y - float(size) / 2) / (float(size) / 2);
        out = tint;
        a = Clamp01(strength * (std::exp(-r * r * 4.0f) - 0.02f));
    });
    return c.SavePng(path);
}

// The lighthouse's flare: a four-pointed star with fainter diagonals (drawn additively).
bool DrawFlare(const std::string& path) {
    Painter c(128, 128);
    c.Layer([](float x, float y, Color& out, float& a) {
        const float dx = std::fabs(x - 64.0f), dy = std::fabs(y - 64.0f);
        const float r = std::hypot(dx, dy);
        const float arms = std::exp(-dy / 1.8f) * std::exp(-dx / 26.0f) +
                           std::exp(-dx / 1.8f) * std::exp(-dy / 26.0f);
        const float u = std::fabs(dx - dy) / 1.41421f;
        const float diagonals = 0.45f * std::exp(-u / 1.5f) * std::exp(-r / 16.0f);
        out = Mix(kButter, kCream, 0.5f);
        a = Clamp01(std::exp(-r * r / 60.0f) + 0.9f * arms + diagonals) *
            (1.0f - Smooth(54.0f, 64.0f, r));
    });
    return c.SavePng(path);
}

// Glints on the water: short light dashes scattered over a strip that repeats left to right,
// fading out at its top and bottom (drawn additively, scrolled sideways).
bool DrawShimmer(const std::string& path) {
    const int w = 256, h = 128;
    Painter c(w, h);
    Lcg rnd{4711u};
    struct Dash {
        float x, y, len, alpha;
    };
    std::vector<Dash> dashes;
    for (int i = 0; i < 48; ++i)
        dashes.push_back(Dash{rnd.Next() * w, 6.0f + rnd.Next() * (h - 12.0f),
                              6.0f + rnd.Next() * 22.0f, 0.35f + 0.65f * rnd.Next()});
    c.Layer([&](float x, float y, Color& out, float& a) {
        float k = 0.0f;
        for (const Dash& d : dashes)
            for (float shift : {-float(w), 0.0f, float(w)})
                k = std::max(k, d.alpha * Cover(Capsule(x, y, d.x + shift - d.len / 2, d.y,
                                                        d.x + shift + d.len / 2, d.y, 1.1f)));
        out = Mix(kButter, kCream, 0.6f);
        a = k * Smooth(0.0f, 20.0f, y) * Smooth(0.0f, 20.0f, float(h) - y);
    });
    return c.SavePng(path);
}

// Warm light spilling from the town's windows (drawn additively, pulsing): the design rectangle
// x 0..384, y 470..662 stretched over 512 x 256 pixels.
bool DrawWindowGlow(const std::string& path) {
    Painter c(512, 256, 384.0f / 512.0f, 192.0f / 256.0f);
    std::vector<std::pair<float, float>> lights;
    for (const House& h : kHouses)
        for (const auto& w : Windows(h)) lights.emplace_back(w.first, w.second - 470.0f);
    c.Layer([&](float x, float y, Color& out, float& a) {
        float k = 0.0f;
        for (const auto& l : lights)
            k += std::exp(-(std::pow(x - l.first, 2.0f) + std::pow(y - l.second, 2.0f)) / 90.0f);
        out = Mix(kButter, kApricot, 0.3f);
        a = Clamp01(k * 0.55f);
    });
    return c.SavePng(path);
}

// The wooden pier the characters walk on: planks seen from a little above, a lit front edge and
// posts in the water. 1024 x 192 design pixels in a 1024 x 256 image.
bool DrawPier(const std::string& path) {
    Painter c(1024, 256, 1.0f, 0.75f);
    c.Layer([](float x, float y, Color& out, float& a) {
        if (y < 36.0f || y > 120.0f) return;
        const float t = (y - 36.0f) / 84.0f;
        // Planks across, their joints staggered.
        const float plank = std::fmod(y - 36.0f, 12.0f);
        const float row = std::floor((y - 36.0f) / 12.0f);
        const float joint = std::fmod(x + row * 137.0f, 190.0f);
        out = Mix(Mix(kCocoa, kApricot, 0.25f), kCocoa, t);
        out = Mix(out, kDeepPlum, 0.55f * Clamp01(1.0f - plank / 1.5f));
        out = Mix(out, kDeepPlum, 0.4f * Clamp01(1.0f - joint / 1.5f));
        out = Mix(out, kHoney, 0.18f * std::sin(x * 0.05f + row) * std::sin(x * 0.011f));
        a = 1.0f;
    });
    // The lit front edge and the beam under it.
    c.Fill([](float x, float y) { return RoundRect(x, y, 512.0f, 123.0f, 530.0f, 3.0f, 1.5f); },
           Mix(kHoney, kCocoa, 0.35f));
    c.Fill([](float x, float y) { return RoundRect(x, y, 512.0f, 137.0f, 530.0f, 10.0f, 1.0f); },
           Mix(kCocoa, kDeepPlum, 0.5f));
    for (float px = 40.0f; px < 1024.0f; px += 160.0f)
        c.Layer([px](float x, float y, Color& out, float& a) {
            const float d = RoundRect(x, y, px, 165.0f, 11.0f, 30.0f, 3.0f);
            out = Mix(kCocoa, kDeepPlum, 0.35f + 0.4f * Clamp01((y - 150.0f) / 40.0f));
            a = Cover(d) * Clamp01((192.0f - y) / 10.0f);
        });
    return c.SavePng(path);
}

// The lighthouse's pennant: a long triangle, rose with a cream stripe, hoisted at its left
// edge. Its mesh is bent by the soft body; the image only gives the colours.
bool DrawPennant(const std::string& path) {
    Painter c(64, 32);
    c.Layer([](float x, float y, Color& out, float& a) {
        const float half = 15.0f * (1.0f - x / 64.0f);
        const float d = std::fabs(y - 16.0f) - half;
        out = std::fabs(y - 16.0f) < half * 0.35f ? kCream : kRose;
        out = Mix(out, kPlum, 0.25f * Clamp01((x - 40.0f) / 24.0f));
        a = Cover(d * 1.5f) * Clamp01(x + 0.5f);
    });
    return c.SavePng(path);
}

// --- the characters -------------------------------------------------------------------------

struct Character {
    std::string name;
    Color outfit, outfit_dark, legs, hair;
    bool sailor;  // coat, hat and beard; else dress, apron and hair bun
};

// Legs of a frame: hip and foot of each leg, and how far the body rises.
struct Pose {
    float lhx, lfx, rhx, rfx, lift;
};
const Pose kStand{54, 52, 74, 78, 0};
const Pose kStepA{56, 40, 72, 88, 0};
const Pose kStepB{58, 62, 70, 66, -3};

// One part drawn over a plum outline: the outline is the shape grown by 2 pixels.
void Part(Painter& c, const std::function<float(float, float)>& d, const Color& fill) {
    c.Fill([&d](float x, float y) { return d(x, y) - 2.0f; }, kPlum);
    c.Fill(d, fill);
}

bool DrawBody(const Character& ch, const Pose& p, const std::string& path) {
    Painter c(128, 256);
    const float l = p.lift;
    // Legs and shoes.
    for (auto leg :
         {std::pair<float, float>{p.lhx, p.lfx}, std::pair<float, float>{p.rhx, p.rfx}}) {
        const float hx = leg.first, fx = leg.second;
        Part(
            c, [hx, fx, l](float x, float y) { return Capsule(x, y, hx, 196 + l, fx, 240, 7.5f); },
            ch.legs);
        Part(
            c, [fx](float x, float y) { return SceneEllipse(x, y, fx + 4, 244, 12, 6.5f); },
            kDeepPlum);
    }
    // Arms beside the body.
    for (float side : {-1.0f, 1.0f}) {
        const float sx = 64 + side * 24, hx = 64 + side * 40;
        Part(
            c,
            [sx, hx, l](float x, float y) { return Capsule(x, y, sx, 120 + l, hx, 172 + l, 8.0f); },
            ch.outfit_dark);
        Part(
            c, [hx, l](float x, float y) { return Circle(x, y, hx, 178 + l, 7.0f); }, kSkin);
    }
    // Neck and body.
    Part(
        c, [l](float x, float y) { return RoundRect(x, y, 64, 104 + l, 7, 10, 3); }, kSkin);
    if (ch.sailor) {
        Part(
            c,
            [l](float x, float y) { return Trapezoid(x, y, 64, 110 + l, 20, 206 + l, 30) - 4.0f; },
            ch.outfit);
        c.Fill([l](float x, float y) { return RoundRect(x, y, 64, 176 + l, 31, 4, 1); }, kCocoa);
        for (float by : {130.0f, 150.0f, 194.0f})
            c.Fill([by, l](float x, float y) { return Circle(x, y, 68, by + l, 3.2f); }, kHoney);
        c.Fill([l](float x, float y) { return Trapezoid(x, y, 64, 110 + l, 10, 124 + l, 2); },
               kCream);
    } else {
        Part(
            c,
            [l](float x, float y) { return Trapezoid(x, y, 64, 112 + l, 17, 208 + l, 36) - 4.0f; },
            ch.outfit);
        Part(
            c, [l](float x, float y) { return RoundRect(x, y, 66, 172 + l, 18, 30, 6); }, kCream);
        c.Fill([l](float x, float y) { return Circle(x, y, 66, 190 + l, 5.0f); },
               Mix(kRose, kCream, 0.4f));
        c.Fill([l](float x, float y) { return RoundRect(x, y, 64, 143 + l, 25, 2.5f, 1); }, kHoney);
    }
    return c.SavePng(path);
}

// The head: eyes open, closed, or the mouth open while talking. Drawn into a canvas whose
// origin may be shifted (the talk sheet holds two heads side by side).
enum class Face { Open, Blink, Talk };

void DrawHead(Painter& c, const Character& ch, Face face, float ox) {
    auto at = [ox](float x) { return x + ox; };
    if (!ch.sailor) {
        // Hair behind: the bun and the back of the head.
        Part(
            c, [at](float x, float y) { return Circle(x, y, at(64), 22, 14); }, ch.hair);
        Part(
            c, [at](float x, float y) { return Circle(x, y, at(64), 60, 35); }, ch.hair);
    }
    Part(
        c, [at](float x, float y) { return Circle(x, y, at(65), 68, 29); }, kSkin);
    // Cheeks and nose.
    for (float cx : {49.0f, 83.0f})
        c.Fill([at, cx](float x, float y) { return Circle(x, y, at(cx), 78, 6); }, kRose, 0.35f);
    c.Fill([at](float x, float y) { return SceneEllipse(x, y, at(70), 74, 3.5f, 2.6f); },
           Mix(kSkin, kApricot, 0.5f));
    // Eyes, looking a little to the right.
    for (float ex : {56.0f, 78.0f}) {
        if (face == Face::Blink) {
            c.Fill(
                [at, ex](float x, float y) {
                    return Capsule(x, y, at(ex - 4), 66, at(ex + 4), 66, 1.3f);
                },
                kPlum);
        } else {
            c.Fill(
                [at, ex](float x, float y) { return SceneEllipse(x, y, at(ex), 65, 3.4f, 4.4f); },
                kPlum);
            c.Fill([at, ex](float x, float y) { return Circle(x, y, at(ex + 1.2f), 63.5f, 1.1f); },
                   kWhite);
        }
    }
    // Mouth: a smile, or open.
    if (face == Face::Talk)
        c.Fill([at](float x, float y) { return SceneEllipse(x, y, at(68), 84, 5.0f, 4.2f); },
               Mix(kPlum, kRose, 0.35f));
    else
        c.Fill(
            [at](float x, float y) {
                const float ring = std::fabs(std::hypot(x - at(68), y - 78.0f) - 6.5f) - 1.2f;
                return std::max(ring, 80.0f - y);
            },
            kPlum);
    if (ch.sailor) {
        // A beard around the mouth and a sou'wester.
        c.Fill(
            [at, face](float x, float y) {
                const float outer = Circle(x, y, at(65), 76, 27);
                const float mouth = face == Face::Talk ? SceneEllipse(x, y, at(68), 84, 7.5f, 6.5f)
                                                       : SceneEllipse(x, y, at(68), 80, 8.5f, 3.5f);
                return std::max(std::max(outer, 78.0f - y), -mouth);
            },
            ch.hair);
        Part(
            c, [at](float x, float y) { return RoundRect(x, y, at(64), 32, 28, 18, 12); }, kHoney);
        Part(
            c, [at](float x, float y) { return SceneEllipse(x, y, at(64), 46, 46, 8.5f); }, kHoney);
        c.Fill([at](float x, float y) { return SceneEllipse(x, y, at(58), 26, 12, 4); }, kCream,
               0.45f);
    } else {
        // The fringe over the forehead.
        c.Fill(
            [at](float x, float y) {
                const float edge = 52.0f + 4.0f * std::sin((x - at(30)) * 0.23f);
                return std::max(Circle(x, y, at(64), 60, 33), y - edge);
            },
            ch.hair);
    }
}

bool DrawFace(const Character& ch, Face face, const std::string& path) {
    Painter c(128, 128);
    DrawHead(c, ch, face, 0.0f);
    return c.SavePng(path);
}

bool DrawTalkSheet(const Character& ch, const std::string& path) {
    Painter c(256, 128);
    DrawHead(c, ch, Face::Open, 0.0f);
    DrawHead(c, ch, Face::Talk, 128.0f);
    return c.SavePng(path);
}

bool DrawCharacter(const Character& ch, const std::string& folder) {
    const std::string base = folder + "/" + ch.name;
    bool ok = DrawBody(ch, kStand, base + "_stand.png");
    ok = DrawBody(ch, kStepA, base + "_step_a.png") && ok;
    ok = DrawBody(ch, kStepB, base + "_step_b.png") && ok;
    ok = DrawFace(ch, Face::Open, base + "_face.png") && ok;
    ok = DrawFace(ch, Face::Blink, base + "_blink.png") && ok;
    ok = DrawTalkSheet(ch, base + "_talk.png") && ok;
    return ok;
}

}  // namespace

bool DrawSceneArt(const std::string& folder) {
    Painter harbour(1024, 1024, 1.0f, 0.75f);  // 1024 x 768 design pixels
    PaintHarbour(harbour);
    bool ok = harbour.SaveJpg(folder + "/harbour.jpg");
    ok = DrawCloud(folder + "/cloud_a.png", 256, 64, 11u) && ok;
    ok = DrawCloud(folder + "/cloud_b.png", 256, 64, 23u) && ok;
    ok = DrawCloud(folder + "/cloud_c.png", 128, 32, 37u) && ok;
    ok = DrawBoat(folder + "/boat.png") && ok;
    ok = DrawGlow(folder + "/sun_glow.png", 256, Mix(kButter, kCream, 0.4f), 0.7f) && ok;
    ok = DrawFlare(folder + "/flare.png") && ok;
    ok = DrawShimmer(folder + "/shimmer.png") && ok;
    ok = DrawWindowGlow(folder + "/window_glow.png") && ok;
    ok = DrawPier(folder + "/pier.png") && ok;
    ok = DrawPennant(folder + "/pennant.png") && ok;
    ok = DrawCharacter(
             {"mira", Mix(kRose, kCoral, 0.3f), Mix(kRose, kPlum, 0.35f), kPlum, kCocoa, false},
             folder) &&
         ok;
    ok = DrawCharacter(
             {"tobin", kTeal, Mix(kTeal, kPlum, 0.35f), Mix(kCocoa, kPlum, 0.3f), kCocoa, true},
             folder) &&
         ok;
    return ok;
}

}  // namespace demoart
