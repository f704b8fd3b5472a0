#include "kit.h"

#include <algorithm>
#include <cmath>

#include "shapes.h"

namespace placeart::kit {

using namespace pal;
using demoart::Smooth;

namespace {

// A value in [0, 1) fixed by its inputs.
float Hash(int x, int y, uint32_t seed) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return float(h & 0xFFFFFF) / float(0x1000000);
}

// Smooth 1D noise.
float Noise(float x, uint32_t seed) {
    const int i = int(std::floor(x));
    const float t = x - float(i), s = t * t * (3 - 2 * t);
    return Hash(i, 0, seed) * (1 - s) + Hash(i + 1, 0, seed) * s;
}

}  // namespace

void Solid(Canvas& c, const Sdf& sdf, const Color& col, int x0, int y0, int x1, int y1, float bevel,
           float gloss) {
    demoart::PaintPart(c, demoart::Part{sdf, col, bevel, gloss}, x0 - 2, y0 - 2, x1 + 2, y1 + 2);
}

void Flat(Canvas& c, const Sdf& sdf, const Color& col, float alpha, int x0, int y0, int x1,
          int y1) {
    c.PaintRect(x0 - 2, y0 - 2, x1 + 2, y1 + 2, [&](float x, float y, Color& o, float& a) {
        a = alpha * demoart::Cover(sdf(x, y));
        o = col;
    });
}

void Shadow(Canvas& c, float cx, float cy, float rx, float ry, float alpha) {
    c.PaintRect(int(cx - rx - 4), int(cy - ry - 4), int(cx + rx + 4), int(cy + ry + 4),
                [&](float x, float y, Color& o, float& a) {
                    o = kPlum;
                    a = alpha * Smooth(1.0f, 0.15f, std::hypot((x - cx) / rx, (y - cy) / ry));
                });
}

void Glow(Canvas& c, float cx, float cy, float r, const Color& col, float alpha) {
    c.PaintRect(int(cx - r), int(cy - r), int(cx + r), int(cy + r),
                [&](float x, float y, Color& o, float& a) {
                    const float d = std::hypot(x - cx, y - cy) / r;
                    o = col;
                    a = alpha * std::pow(std::max(0.0f, 1.0f - d), 2.0f);
                });
}

void Vignette(Canvas& c, float strength) {
    c.Paint([&](float x, float y, Color& o, float& a) {
        const float dx = (x - 512.0f) / 620.0f, dy = (y - 384.0f) / 500.0f;
        o = kPlum;
        a = strength * Smooth(0.4f, 1.35f, dx * dx + dy * dy);
    });
}

void Sky(Canvas& c, int y0, int y1, const Color& top, const Color& bottom, float sx, float sy,
         uint32_t seed) {
    c.PaintRect(0, y0, 1024, y1, [&](float x, float y, Color& o, float& a) {
        a = 1.0f;
        o = Mix(top, bottom, Smooth(float(y0) - 80.0f, float(y1), y));
        const float g = std::hypot(x - sx, (y - sy) * 1.4f);
        o = Mix(o, kButter, 0.55f * std::exp(-g / 120.0f));
        o = Mix(o, kCream, 0.8f * Smooth(34.0f, 26.0f, g));
        // long soft clouds
        for (int i = 0; i < 4; ++i) {
            const float cy = float(y0) + 40.0f + 45.0f * float(i) + 20.0f * Hash(i, 1, seed);
            const float cx = 1024.0f * Hash(i, 2, seed);
            const float len = 160.0f + 140.0f * Hash(i, 3, seed);
            const float d = std::hypot((x - cx) / len, (y - cy) / 9.0f);
            o = Mix(o, kCream, 0.35f * Smooth(1.0f, 0.3f, d) * (cy < float(y1) - 20 ? 1.0f : 0.0f));
        }
    });
}

void NightSky(Canvas& c, int x0, int y0, int x1, int y1, uint32_t seed) {
    c.PaintRect(x0, y0, x1, y1, [&](float x, float y, Color& o, float& a) {
        a = 1.0f;
        const float t = (y - float(y0)) / float(std::max(1, y1 - y0));
        o = Mix(Mix(kPlum, kSea, 0.25f), Mix(kPlum, kRose, 0.35f), t);
        const int gx = int(x) / 9, gy = int(y) / 9;
        const float h = Hash(gx, gy, seed);
        if (h > 0.93f) {
            const float sx = float(gx * 9) + 4.5f, sy = float(gy * 9) + 4.5f;
            const float r = 0.6f + 1.4f * (h - 0.93f) / 0.07f;
            o = Mix(o, kCream, Smooth(r + 0.8f, r - 0.4f, std::hypot(x - sx, y - sy)));
        }
    });
}

void Sea(Canvas& c, int x0, int y0, int x1, int y1, float sx) {
    c.PaintRect(x0, y0, x1, y1, [&](float x, float y, Color& o, float& a) {
        a = 1.0f;
        const float t = (y - float(y0)) / float(std::max(1, y1 - y0));
        o = Mix(Mix(kTeal, kSky, 0.35f), kSea, t);
        const float wave = std::sin(x * 0.045f + y * 0.9f) + std::sin(x * 0.021f - y * 0.37f);
        if (std::fmod(y * 1.3f + wave * 2.5f + 400.0f, 11.0f) < 1.3f) o = Mix(o, kCream, 0.35f);
        const float glint = Smooth(90.0f, 0.0f, std::fabs(x - sx)) * (1.0f - t);
        if (std::fmod(y * 0.9f + std::sin(x * 0.2f) * 2.0f + 400.0f, 7.0f) < 1.5f)
            o = Mix(o, kButter, 0.7f * glint);
    });
}

void Hills(Canvas& c, int y_base, float height, const Color& col, uint32_t seed) {
    c.PaintRect(0, int(float(y_base) - height - 4), 1024, y_base + 2,
                [&](float x, float y, Color& o, float& a) {
                    const float top =
                        float(y_base) - height * (0.45f + 0.55f * Noise(x / 170.0f, seed));
                    a = demoart::Cover(top - y);
                    o = Mix(col, kCream, 0.12f * Smooth(top + 40.0f, top, y));
                });
}

void Houses(Canvas& c, int x0, int x1, int ground, float s, uint32_t seed, float dusk) {
    float x = float(x0);
    int i = 0;
    while (x < float(x1)) {
        const float w = (70.0f + 50.0f * Hash(i, 7, seed)) * s;
        const float h = (110.0f + 90.0f * Hash(i, 8, seed)) * s;
        const Color walls[4] = {Mix(kCream, kApricot, 0.3f), Mix(kCoral, kCream, 0.4f),
                                Mix(kButter, kCream, 0.3f), Mix(kTeal, kCream, 0.55f)};
        const Color wall = Mix(walls[int(Hash(i, 9, seed) * 4.0f) & 3], kPlum, dusk);
        const Color roof =
            Mix(Hash(i, 10, seed) > 0.5f ? kRose : kCocoa, kPlum, 0.2f + dusk * 0.5f);
        const float bx = x, top = float(ground) - h;
        Solid(
            c,
            [=](float px, float py) { return Box(px, py, bx, top, bx + w, float(ground) + 2, 2); },
            wall, int(bx), int(top), int(bx + w), ground, 5);
        Solid(
            c,
            [=](float px, float py) {
                return Poly(px, py,
                            {bx - 6, top + 2, bx + w * 0.5f, top - w * 0.45f, bx + w + 6, top + 2});
            },
            roof, int(bx - 8), int(top - w * 0.5f), int(bx + w + 8), int(top + 4), 4);
        // windows: two columns, lit by dusk
        for (int r = 0; r < int(h / (46.0f * s)); ++r)
            for (int k = 0; k < 2; ++k) {
                const float wx = bx + w * (k == 0 ? 0.22f : 0.58f),
                            wy = top + 16 * s + float(r) * 46 * s;
                if (wy + 24 * s > float(ground) - 8) continue;
                const bool lit = Hash(i * 7 + r, k, seed) < 0.35f + dusk * 0.5f;
                Solid(
                    c,
                    [=](float px, float py) {
                        return Box(px, py, wx, wy, wx + w * 0.2f, wy + 24 * s, 2);
                    },
                    lit ? kButter : Mix(kSea, kPlum, 0.3f), int(wx), int(wy), int(wx + w * 0.2f),
                    int(wy + 24 * s), 2, lit ? 0.4f : 0.0f);
            }
        x += w + 4.0f * s;
        ++i;
    }
}

void PlankWall(Canvas& c, int x0, int y0, int x1, int y1, const Color& wood, int plank) {
    c.PaintRect(x0, y0, x1, y1, [&](float x, float y, Color& o, float& a) {
        a = 1.0f;
        const int k = int(std::floor((x - float(x0)) / float(plank)));
        o = Mix(wood, kCocoa, 0.12f * float((k * 5) % 3));
        o = Mix(o, kButter, 0.06f * std::sin(y * 0.05f + float(k)));
        const float seam = std::fmod(x - float(x0) + 1000.0f * float(plank), float(plank));
        if (seam < 2.0f)
            o = Mix(o, kPlum, 0.45f);
        else if (seam < 4.0f)
            o = Mix(o, kCream, 0.12f);
        o = Mix(o, kPlum, 0.18f * (y - float(y0)) / float(std::max(1, y1 - y0)));
    });
}

void Wallpaper(Canvas& c, int x0, int y0, int x1, int y1, const Color& ca, const Color& cb,
               const Color& stripe, int period) {
    c.PaintRect(x0, y0, x1, y1, [&](float x, float y, Color& o, float& a) {
        a = 1.0f;
        o = Mix(ca, cb, (y - float(y0)) / float(std::max(1, y1 - y0)));
        const float m = std::fmod(x - float(x0) + 1000.0f * float(period), float(period));
        if (m < float(period) * 0.3f) o = Mix(o, stripe, 0.16f);
        const float dx = std::fmod(x + float(period) * 0.65f, float(period)) - float(period) * 0.5f;
        const float dy = std::fmod(y + 1000.0f, 40.0f) - 20.0f;
        if (std::fabs(dx) + std::fabs(dy) < 4.0f) o = Mix(o, stripe, 0.45f);
    });
}

void BrickWall(Canvas& c, int x0, int y0, int x1, int y1, const Color& brick, const Color& mortar) {
    c.PaintRect(x0, y0, x1, y1, [&](float x, float y, Color& o, float& a) {
        a = 1.0f;
        const int row = int(std::floor(y / 22.0f));
        const float ox = (row % 2) ? 24.0f : 0.0f;
        const int col = int(std::floor((x + ox) / 48.0f));
        const float bx = std::fmod(x + ox + 4800.0f, 48.0f), by = std::fmod(y + 2200.0f, 22.0f);
        o = Mix(brick, kPlum, 0.15f * Hash(col, row, 11));
        o = Mix(o, kCream, 0.1f * Hash(col, row, 12));
        if (bx < 3.0f || by < 3.0f)
            o = mortar;
        else if (by < 6.0f)
            o = Mix(o, kCream, 0.12f);
    });
}

void StoneWall(Canvas& c, int x0, int y0, int x1, int y1, const Color& stone, uint32_t seed) {
    c.PaintRect(x0, y0, x1, y1, [&](float x, float y, Color& o, float& a) {
        a = 1.0f;
        const int row = int(std::floor(y / 38.0f));
        const float ox = 30.0f * Hash(row, 0, seed);
        const float w = 56.0f + 20.0f * Hash(row, 1, seed);
        const int col = int(std::floor((x + ox) / w));
        const float bx = std::fmod(x + ox + 100.0f * w, w), by = std::fmod(y + 3800.0f, 38.0f);
        const float edge = std::min(std::min(bx, w - bx), std::min(by, 38.0f - by));
        o = Mix(stone, kPlum, 0.2f * Hash(col, row, seed + 1));
        o = Mix(o, kCream, 0.15f * Smooth(10.0f, 2.0f, std::min(bx, by)));
        if (edge < 2.2f) o = Mix(stone, kPlum, 0.5f);
    });
}

void PlankFloor(Canvas& c, int top, const Color& wood) {
    c.PaintRect(0, top, 1024, 768, [&](float x, float y, Color& o, float& a) {
        a = 1.0f;
        const float depth = (y - float(top)) / (768.0f - float(top));
        const float u = (x - 512.0f) / (0.55f + depth) + 512.0f;
        const int plank = int(std::floor(u / 64.0f));
        o = Mix(wood, kCocoa, 0.16f * float((plank * 7) % 3));
        const float seam = std::fmod(u + 6400.0f, 64.0f);
        if (seam < 2.0f) o = Mix(o, kPlum, 0.5f);
        o = Mix(o, kPlum, 0.32f * (1.0f - depth));
        o = Mix(o, kButter, 0.07f * std::sin(u * 0.05f + y * 0.02f));
    });
}

void TileFloor(Canvas& c, int top, const Color& ca, const Color& cb) {
    c.PaintRect(0, top, 1024, 768, [&](float x, float y, Color& o, float& a) {
        a = 1.0f;
        const float depth = (y - float(top)) / (768.0f - float(top));
        const float u = (x - 512.0f) / (0.5f + depth);
        const float v = std::pow(depth, 0.7f) * 8.0f;
        const int iu = int(std::floor(u / 60.0f)), iv = int(std::floor(v));
        o = ((iu + iv) & 1) ? ca : cb;
        const float fu = std::fmod(u + 6000.0f, 60.0f), fv = v - float(iv);
        if (fu < 1.5f || fv < 0.04f) o = Mix(o, kPlum, 0.35f);
        o = Mix(o, kPlum, 0.3f * (1.0f - depth));
    });
}

void Cobbles(Canvas& c, int top, const Color& stone) {
    const float h0 = 12.0f, k = 0.075f;
    c.PaintRect(0, top, 1024, 768, [&](float x, float y, Color& o, float& a) {
        a = 1.0f;
        const float dy = y - float(top), h = h0 + k * dy;
        const float v = std::log(1.0f + k * dy / h0) / k;
        const int row = int(std::floor(v));
        const float fv = v - float(row);
        const float u =
            (x - 512.0f) / (h * 1.9f) + (row % 2 ? 0.5f : 0.0f) + 0.3f * Hash(row, 3, 9);
        const int col = int(std::floor(u));
        const float fu = u - float(col);
        const float w = 0.5f - 0.05f * Hash(col, row, 6);
        const float sd = RoundRect(fu, fv, 0.5f, 0.5f, w, 0.42f, 0.22f) * h;  // pixels, about
        const Color base = Mix(stone, kPlum, 0.1f + 0.2f * Hash(col, row, 5));
        const Color mortar = Mix(stone, kPlum, 0.5f);
        const float lit = Smooth(0.0f, -h * 0.3f, sd) * Smooth(0.6f, 0.1f, fu * 0.5f + fv);
        o = Mix(base, kCream, 0.22f * lit);
        o = Mix(o, kPlum, 0.18f * Smooth(0.55f, 0.95f, fv));
        o = Mix(o, mortar, demoart::Cover(-sd - 0.0f) * 0.0f + Smooth(-1.0f, 1.0f, sd));
        o = Mix(o, kPlum, 0.22f * (1.0f - dy / (768.0f - float(top))));
    });
}

void Grass(Canvas& c, int top, const Color& green, uint32_t seed) {
    c.PaintRect(0, top, 1024, 768, [&](float x, float y, Color& o, float& a) {
        a = 1.0f;
        const float depth = (y - float(top)) / (768.0f - float(top));
        o = Mix(Mix(green, kPlum, 0.2f), green, depth);
        const float blade = Hash(int(x / 3.0f), int(y / (4.0f + 6.0f * depth)), seed);
        if (blade > 0.8f) o = Mix(o, kButter, 0.12f);
        if (blade < 0.12f) o = Mix(o, kPlum, 0.12f);
    });
}

void Sand(Canvas& c, int top, const Color& sand, uint32_t seed) {
    c.PaintRect(0, top, 1024, 768, [&](float x, float y, Color& o, float& a) {
        a = 1.0f;
        const float depth = (y - float(top)) / (768.0f - float(top));
        o = Mix(Mix(sand, kPlum, 0.25f), sand, depth);
        o = Mix(o, kCream, 0.1f * std::sin(x * 0.02f + y * 0.15f + 3.0f * Noise(x / 90.0f, seed)));
        if (Hash(int(x / 2), int(y / 2), seed) > 0.985f) o = Mix(o, kCocoa, 0.3f);
    });
}

void Shelf(Canvas& c, int x0, int x1, int y, const Color& wood) {
    c.PaintRect(x0, y, x1 + 10, y + 36, [&](float x, float yy, Color& o, float& a) {
        o = kPlum;
        a = 0.28f * Smooth(36.0f, 8.0f, yy - float(y)) * Smooth(float(x0), float(x0) + 10.0f, x);
    });
    Solid(
        c,
        [=](float x, float yy) {
            return Box(x, yy, float(x0), float(y), float(x1), float(y) + 12, 2);
        },
        wood, x0, y, x1, y + 12, 5);
    for (float bx : {float(x0) + 26.0f, float(x1) - 34.0f})
        Solid(
            c,
            [=](float x, float yy) {
                return Box(x, yy, bx, float(y) + 12, bx + 8, float(y) + 32, 1);
            },
            Mix(wood, kPlum, 0.25f), int(bx), y + 12, int(bx) + 8, y + 32, 3);
}

void Table(Canvas& c, int x0, int x1, int top, int bottom, const Color& wood) {
    Shadow(c, float(x0 + x1) * 0.5f, float(bottom) - 2.0f, float(x1 - x0) * 0.55f, 12.0f, 0.35f);
    for (float lx : {float(x0) + 16.0f, float(x1) - 30.0f})
        Solid(
            c,
            [=](float x, float y) {
                return Box(x, y, lx, float(top) + 10, lx + 14, float(bottom), 3);
            },
            Mix(wood, kPlum, 0.2f), int(lx), top, int(lx) + 14, bottom, 5);
    Solid(
        c,
        [=](float x, float y) {
            return Box(x, y, float(x0) + 6, float(top) + 14, float(x1) - 6, float(top) + 30, 2);
        },
        Mix(wood, kPlum, 0.3f), x0, top + 14, x1, top + 30, 4);
    Solid(
        c,
        [=](float x, float y) {
            return Box(x, y, float(x0), float(top), float(x1), float(top) + 16, 5);
        },
        Mix(wood, kHoney, 0.2f), x0, top, x1, top + 16, 7, 0.25f);
}

void Counter(Canvas& c, int x0, int x1, int top, int bottom, const Color& body,
             const Color& top_col) {
    Shadow(c, float(x0 + x1) * 0.5f, float(bottom), float(x1 - x0) * 0.55f, 14.0f, 0.35f);
    Solid(
        c,
        [=](float x, float y) {
            return Box(x, y, float(x0) + 6, float(top) + 10, float(x1) - 6, float(bottom), 4);
        },
        body, x0, top, x1, bottom, 8, 0.15f);
    const int panels = std::max(1, (x1 - x0) / 110);
    const float pw = float(x1 - x0 - 30) / float(panels);
    for (int i = 0; i < panels; ++i) {
        const float px = float(x0) + 15 + pw * float(i);
        Solid(
            c,
            [=](float x, float y) {
                return Box(x, y, px + 6, float(top) + 28, px + pw - 6, float(bottom) - 14, 4);
            },
            Mix(body, kPlum, 0.12f), int(px), top + 28, int(px + pw), bottom - 14, 6);
    }
    Solid(
        c,
        [=](float x, float y) {
            return Box(x, y, float(x0), float(top), float(x1), float(top) + 16, 4);
        },
        top_col, x0, top, x1, top + 16, 6, 0.3f);
}

void Cabinet(Canvas& c, int x0, int y0, int x1, int y1, const Color& body, int shelves) {
    Shadow(c, float(x0 + x1) * 0.5f + 10.0f, float(y1), float(x1 - x0) * 0.6f, 12.0f, 0.3f);
    Solid(
        c,
        [=](float x, float y) { return Box(x, y, float(x0), float(y0), float(x1), float(y1), 6); },
        body, x0, y0, x1, y1, 9, 0.15f);
    // the open inside, darker, with its boards
    Solid(
        c,
        [=](float x, float y) {
            return Box(x, y, float(x0) + 12, float(y0) + 14, float(x1) - 12, float(y1) - 14, 3);
        },
        Mix(body, kPlum, 0.45f), x0, y0, x1, y1, 3);
    for (int i = 1; i <= shelves; ++i) {
        const float sy = float(y0) + 14 + float(i) * float(y1 - y0 - 28) / float(shelves + 1);
        Solid(
            c,
            [=](float x, float y) {
                return Box(x, y, float(x0) + 12, sy, float(x1) - 12, sy + 9, 1);
            },
            Mix(body, kHoney, 0.15f), x0, int(sy), x1, int(sy) + 10, 3);
    }
}

void Window(Canvas& c, int x0, int y0, int x1, int y1, const Color& frame, const Shade& view,
            bool arched) {
    const float cx = float(x0 + x1) * 0.5f, hw = float(x1 - x0) * 0.5f;
    auto glass = [=](float x, float y) {
        const float box =
            Box(x, y, float(x0), float(y0) + (arched ? hw : 0), float(x1), float(y1), 2);
        return arched ? Union(box, Inter(Circle(x, y, cx, float(y0) + hw, hw), y - float(y0) - hw))
                      : box;
    };
    c.PaintRect(x0 - 16, y0 - 16, x1 + 16, y1 + 16, [&](float x, float y, Color& o, float& a) {
        const float g = glass(x, y);
        if (g > 14.0f) return;
        a = demoart::Cover(g - 14.0f);
        o = Mix(frame, kCream, 0.25f * Smooth(14.0f, 0.0f, g));
        if (g > 0.0f) {
            if (g > 12.5f) o = Mix(frame, kPlum, 0.5f);
            return;
        }
        float va = 1.0f;
        view(x, y, o, va);
        if (std::fabs(x - cx) < 4.0f ||
            std::fabs(y - float(y0 + y1) * 0.5f - (arched ? hw * 0.5f : 0)) < 4.0f)
            o = Mix(frame, kPlum, 0.15f);
        if (std::fabs((x - float(x0)) - (y - float(y0)) * 0.7f - 40.0f) < 9.0f)
            o = Mix(o, kWhite, 0.18f);
        if (g > -2.0f) o = Mix(o, kPlum, 0.5f);
    });
}

void RoundWindow(Canvas& c, float cx, float cy, float r, const Color& frame, const Shade& view) {
    c.PaintRect(int(cx - r - 16), int(cy - r - 16), int(cx + r + 16), int(cy + r + 16),
                [&](float x, float y, Color& o, float& a) {
                    const float g = std::hypot(x - cx, y - cy) - r;
                    if (g > 14.0f) return;
                    a = demoart::Cover(g - 14.0f);
                    o = Mix(frame, kCream, 0.25f * Smooth(14.0f, 0.0f, g));
                    if (g > 0.0f) {
                        if (g > 12.5f) o = Mix(frame, kPlum, 0.5f);
                        return;
                    }
                    float va = 1.0f;
                    view(x, y, o, va);
                    if (std::fabs(x - cx) < 3.5f || std::fabs(y - cy) < 3.5f)
                        o = Mix(frame, kPlum, 0.15f);
                    if (g > -2.0f) o = Mix(o, kPlum, 0.5f);
                });
}

void Door(Canvas& c, int x0, int y0, int x1, int y1, const Color& wood, bool arched) {
    const float cx = float(x0 + x1) * 0.5f, hw = float(x1 - x0) * 0.5f;
    auto shape = [=](float x, float y) {
        const float box =
            Box(x, y, float(x0), float(y0) + (arched ? hw : 0), float(x1), float(y1), 3);
        return arched ? Union(box, Inter(Circle(x, y, cx, float(y0) + hw, hw), y - float(y0) - hw))
                      : box;
    };
    Solid(
        c, [=](float x, float y) { return shape(x, y) - 10; }, Mix(wood, kPlum, 0.35f), x0 - 12,
        y0 - 12, x1 + 12, y1, 6);
    Solid(c, shape, wood, x0, y0, x1, y1, 8, 0.1f);
    c.PaintRect(x0, y0, x1, y1, [&](float x, float y, Color& o, float& a) {
        if (shape(x, y) > -6.0f) return;
        const float seam = std::fmod(x - float(x0) + 1000.0f, 28.0f);
        if (seam < 2.0f) {
            o = Mix(wood, kPlum, 0.4f);
            a = 1.0f;
        }
    });
    Solid(
        c,
        [=](float x, float y) { return Circle(x, y, float(x1) - 18, float(y0 + y1) * 0.55f, 6); },
        kHoney, x1 - 26, int(float(y0 + y1) * 0.55f) - 8, x1 - 10, int(float(y0 + y1) * 0.55f) + 8,
        3, 0.6f);
}

void Rug(Canvas& c, float cx, float cy, float rx, float ry, const Color& ca, const Color& cb) {
    c.PaintRect(int(cx - rx - 4), int(cy - ry - 4), int(cx + rx + 4), int(cy + ry + 4),
                [&](float x, float y, Color& o, float& a) {
                    const float d = Ellipse(x, y, cx, cy, rx, ry);
                    a = demoart::Cover(d);
                    const float k = std::hypot((x - cx) / rx, (y - cy) / ry);
                    o = std::fmod(k * 5.0f, 1.0f) < 0.5f ? ca : cb;
                    o = Mix(o, kPlum, 0.12f + 0.2f * Smooth(0.6f, 1.0f, k));
                });
}

void Awning(Canvas& c, int x0, int x1, int y, int depth, const Color& ca, const Color& cb) {
    const float fy = float(y), fd = float(depth);
    auto shape = [=](float x, float yy) {
        const float scallop =
            fy + fd + 8.0f * std::fabs(std::sin((x - float(x0)) * 3.14159f / 34.0f));
        return Inter(Inter(float(x0) - x, x - float(x1)), Inter(fy - yy, yy - scallop));
    };
    c.PaintRect(x0, y + depth, x1, y + depth + 40, [&](float x, float yy, Color& o, float& a) {
        o = kPlum;
        a = 0.3f * Smooth(40.0f, 6.0f, yy - float(y + depth)) *
            (x > float(x0) && x < float(x1) ? 1.0f : 0.0f);
    });
    c.PaintRect(x0 - 2, y - 2, x1 + 2, y + depth + 12, [&](float x, float yy, Color& o, float& a) {
        const float d = shape(x, yy);
        a = demoart::Cover(d);
        if (a <= 0.0f) return;
        const bool stripe = int(std::floor((x - float(x0)) / 34.0f)) % 2 == 0;
        o = stripe ? ca : cb;
        o = Mix(o, kCream, 0.25f * Smooth(fy + fd, fy, yy));
        o = Mix(o, kPlum, 0.2f * Smooth(fy + fd * 0.6f, fy + fd + 8, yy));
        if (d > -1.4f) o = Mix(o, kPlum, 0.5f);
    });
}

void Crate(Canvas& c, int x0, int y0, int x1, int y1, const Color& wood) {
    Shadow(c, float(x0 + x1) * 0.5f + 8.0f, float(y1), float(x1 - x0) * 0.6f, 8.0f, 0.35f);
    Solid(
        c,
        [=](float x, float y) { return Box(x, y, float(x0), float(y0), float(x1), float(y1), 3); },
        wood, x0, y0, x1, y1, 6, 0.1f);
    c.PaintRect(x0 + 3, y0 + 3, x1 - 3, y1 - 3, [&](float, float y, Color& o, float& a) {
        if (std::fmod(y - float(y0), 22.0f) < 2.0f) {
            o = Mix(wood, kPlum, 0.45f);
            a = 1.0f;
        }
    });
    const float fx0 = float(x0), fx1 = float(x1), fy0 = float(y0), fy1 = float(y1);
    Solid(
        c,
        [=](float x, float y) {
            return Union(Box(x, y, fx0, fy0, fx0 + 9, fy1, 2),
                         Box(x, y, fx1 - 9, fy0, fx1, fy1, 2));
        },
        Mix(wood, kPlum, 0.2f), x0, y0, x1, y1, 3);
}

void Barrel(Canvas& c, float cx, float bottom, float w, float h, const Color& wood) {
    Shadow(c, cx + 8.0f, bottom, w * 0.6f, 9.0f, 0.35f);
    auto body = [=](float x, float y) {
        const float t = (y - (bottom - h)) / h;
        const float half =
            w * 0.5f * (0.86f + 0.14f * std::sin(std::clamp(t, 0.0f, 1.0f) * 3.14159f));
        return std::max(std::fabs(x - cx) - half, std::max(bottom - h - y, y - bottom));
    };
    Solid(c, body, wood, int(cx - w), int(bottom - h), int(cx + w), int(bottom), 10, 0.2f);
    c.PaintRect(int(cx - w), int(bottom - h), int(cx + w), int(bottom),
                [&](float x, float y, Color& o, float& a) {
                    if (body(x, y) > -1.5f) return;
                    const float t = (y - (bottom - h)) / h;
                    if (std::fabs(t - 0.22f) < 0.035f || std::fabs(t - 0.78f) < 0.035f) {
                        o = kIron;
                        a = 1.0f;
                    } else if (std::fmod(x - cx + w * 4, w / 5.0f) < 1.5f) {
                        o = Mix(wood, kPlum, 0.35f);
                        a = 1.0f;
                    }
                });
}

void Beam(Canvas& c, int x0, int y0, int x1, int y1, const Color& wood) {
    Solid(
        c,
        [=](float x, float y) { return Box(x, y, float(x0), float(y0), float(x1), float(y1), 3); },
        wood, x0, y0, x1, y1, 7, 0.15f);
}

void Post(Canvas& c, float x, int y0, int y1, float w, const Color& wood) {
    Solid(
        c,
        [=](float px, float py) {
            return Box(px, py, x - w * 0.5f, float(y0), x + w * 0.5f, float(y1), 3);
        },
        wood, int(x - w), y0, int(x + w), y1, 5, 0.15f);
}

void Bunting(Canvas& c, float x0, float y0, float x1, float y1, float sag, uint32_t seed) {
    auto at = [=](float t) {
        return std::pair<float, float>{x0 + (x1 - x0) * t,
                                       y0 + (y1 - y0) * t + sag * 4 * t * (1 - t)};
    };
    c.PaintRect(int(std::min(x0, x1)) - 4, int(std::min(y0, y1)) - 4, int(std::max(x0, x1)) + 4,
                int(std::max(y0, y1) + sag) + 6, [&](float x, float y, Color& o, float& a) {
                    const float t = std::clamp((x - x0) / (x1 - x0), 0.0f, 1.0f);
                    const float ly = at(t).second;
                    a = demoart::Cover(std::fabs(y - ly) - 1.0f);
                    o = kPlum;
                });
    const Color cols[5] = {kCoral, kHoney, kTeal, kRose, kCream};
    const int n = int(std::fabs(x1 - x0) / 38.0f);
    for (int i = 0; i < n; ++i) {
        const float t0 = (float(i) + 0.2f) / float(n), t1 = (float(i) + 0.8f) / float(n);
        const auto p0 = at(t0), p1 = at(t1), pm = at((t0 + t1) * 0.5f);
        const Color col = cols[(i + int(seed)) % 5];
        Solid(
            c,
            [=](float x, float y) {
                return Poly(x, y,
                            {p0.first, p0.second, p1.first, p1.second, pm.first, pm.second + 26});
            },
            col, int(p0.first) - 2, int(std::min(p0.second, p1.second)) - 2, int(p1.first) + 2,
            int(pm.second) + 30, 3, 0.2f);
    }
}

void LightString(Canvas& c, float x0, float y0, float x1, float y1, float sag) {
    auto yat = [=](float t) { return y0 + (y1 - y0) * t + sag * 4 * t * (1 - t); };
    c.PaintRect(int(x0) - 4, int(std::min(y0, y1)) - 4, int(x1) + 4,
                int(std::max(y0, y1) + sag) + 6, [&](float x, float y, Color& o, float& a) {
                    const float t = std::clamp((x - x0) / (x1 - x0), 0.0f, 1.0f);
                    a = demoart::Cover(std::fabs(y - yat(t)) - 0.9f);
                    o = kPlum;
                });
    const int n = int((x1 - x0) / 46.0f);
    for (int i = 0; i <= n; ++i) {
        const float t = float(i) / float(std::max(1, n));
        const float bx = x0 + (x1 - x0) * t, by = yat(t) + 8;
        Glow(c, bx, by, 26, kButter, 0.35f);
        Solid(
            c, [=](float x, float y) { return Ellipse(x, y, bx, by, 4.5f, 6.5f); },
            i % 3 ? kButter : kCream, int(bx) - 6, int(by) - 8, int(bx) + 6, int(by) + 8, 3, 0.7f);
    }
}

void Tree(Canvas& c, float x, float ground, float h, const Color& leaf, bool fruit) {
    Shadow(c, x + 14.0f, ground, h * 0.35f, 10.0f, 0.3f);
    Solid(
        c,
        [=](float px, float py) {
            return Union(Taper(px, py, x, ground, x, ground - h * 0.6f, h * 0.07f),
                         Segment(px, py, x, ground - h * 0.45f, x + h * 0.16f, ground - h * 0.68f,
                                 h * 0.025f));
        },
        kWood, int(x - h * 0.3f), int(ground - h * 0.8f), int(x + h * 0.3f), int(ground), 6);
    const float cy = ground - h * 0.7f, r = h * 0.3f;
    Solid(
        c,
        [=](float px, float py) {
            return Union3(Circle(px, py, x, cy - r * 0.3f, r),
                          Circle(px, py, x - r * 0.8f, cy + r * 0.2f, r * 0.75f),
                          Circle(px, py, x + r * 0.85f, cy + r * 0.15f, r * 0.8f));
        },
        leaf, int(x - r * 1.8f), int(cy - r * 1.4f), int(x + r * 1.8f), int(cy + r * 1.1f),
        r * 0.35f, 0.2f);
    if (fruit)
        for (int i = 0; i < 7; ++i) {
            const float fx = x + r * 1.4f * (Hash(i, 1, 3) - 0.5f) * 1.6f,
                        fy = cy + r * 0.9f * (Hash(i, 2, 3) - 0.5f);
            Solid(
                c, [=](float px, float py) { return Circle(px, py, fx, fy, r * 0.09f); }, kCoral,
                int(fx) - 10, int(fy) - 10, int(fx) + 10, int(fy) + 10, 3, 0.6f);
        }
}

void Bush(Canvas& c, float cx, float bottom, float w, float h, const Color& leaf) {
    Solid(
        c,
        [=](float x, float y) {
            return Union3(Ellipse(x, y, cx, bottom - h * 0.45f, w * 0.5f, h * 0.5f),
                          Circle(x, y, cx - w * 0.25f, bottom - h * 0.6f, h * 0.38f),
                          Circle(x, y, cx + w * 0.22f, bottom - h * 0.65f, h * 0.36f));
        },
        leaf, int(cx - w * 0.6f), int(bottom - h * 1.1f), int(cx + w * 0.6f), int(bottom),
        h * 0.25f, 0.15f);
}

void Fence(Canvas& c, int x0, int x1, int bottom, int h, const Color& wood) {
    const float fb = float(bottom), fh = float(h);
    Solid(
        c,
        [=](float x, float y) {
            return Union(Box(x, y, float(x0), fb - fh * 0.75f, float(x1), fb - fh * 0.63f, 1),
                         Box(x, y, float(x0), fb - fh * 0.38f, float(x1), fb - fh * 0.26f, 1));
        },
        Mix(wood, kPlum, 0.15f), x0, bottom - h, x1, bottom, 3);
    for (float x = float(x0) + 6; x < float(x1); x += 30)
        Solid(
            c,
            [=](float px, float py) {
                return Union(Box(px, py, x, fb - fh + 8, x + 16, fb, 1),
                             Poly(px, py, {x, fb - fh + 8, x + 8, fb - fh, x + 16, fb - fh + 8}));
            },
            wood, int(x), bottom - h, int(x) + 16, bottom, 4);
}

void Curtain(Canvas& c, int x0, int y0, int x1, int y1, const Color& col, bool left) {
    c.PaintRect(x0, y0, x1, y1, [&](float x, float y, Color& o, float& a) {
        const float t = (y - float(y0)) / float(y1 - y0);
        // gathered towards the outer side near the bottom
        const float tie =
            left ? float(x0) + float(x1 - x0) *
                                   (1.0f - 0.55f * Smooth(0.3f, 0.75f, t) * Smooth(1.0f, 0.75f, t))
                 : float(x1) - float(x1 - x0) *
                                   (1.0f - 0.55f * Smooth(0.3f, 0.75f, t) * Smooth(1.0f, 0.75f, t));
        const float d = left ? x - tie : tie - x;
        a = demoart::Cover(d);
        if (a <= 0.0f) return;
        const float fold = std::sin((x - float(x0)) * 0.12f);
        o = Mix(col, fold > 0 ? kCream : kPlum, 0.18f * std::fabs(fold));
        if (d > -1.5f) o = Mix(o, kPlum, 0.5f);
    });
}

void Lamp(Canvas& c, float x, float top, float drop, const Color& shade_col) {
    c.PaintRect(int(x) - 2, int(top), int(x) + 2, int(top + drop),
                [&](float px, float, Color& o, float& a) {
                    a = demoart::Cover(std::fabs(px - x) - 1.0f);
                    o = kPlum;
                });
    const float y = top + drop;
    Glow(c, x, y + 20, 120, kButter, 0.35f);
    Solid(
        c,
        [=](float px, float py) {
            return Poly(px, py, {x - 12, y, x + 12, y, x + 30, y + 26, x - 30, y + 26});
        },
        shade_col, int(x - 32), int(y), int(x + 32), int(y + 28), 6, 0.35f);
    Solid(
        c, [=](float px, float py) { return Ellipse(px, py, x, y + 27, 10, 5); }, kCream,
        int(x - 12), int(y + 20), int(x + 12), int(y + 34), 3, 0.6f);
}

void Boat(Canvas& c, float cx, float water, float len, const Color& hull, const Color& sail,
          bool flip) {
    const float s = flip ? -1.0f : 1.0f, h = len * 0.22f;
    Solid(
        c,
        [=](float x, float y) {
            const float u = (x - cx) * s;
            return Poly(u + cx, y,
                        {cx - len * 0.5f, water - h, cx + len * 0.5f, water - h * 1.3f,
                         cx + len * 0.36f, water + 4, cx - len * 0.4f, water + 4});
        },
        hull, int(cx - len * 0.6f), int(water - h * 1.5f), int(cx + len * 0.6f), int(water + 6), 6,
        0.2f);
    Solid(
        c,
        [=](float x, float y) {
            return Box(x, y, cx - 2, water - h - len * 0.75f, cx + 2, water - h, 1);
        },
        kWood, int(cx - 4), int(water - h - len * 0.8f), int(cx + 4), int(water - h), 2);
    Solid(
        c,
        [=](float x, float y) {
            const float u = (x - cx) * s + cx;
            return Poly(u, y,
                        {cx + 5, water - h - len * 0.7f, cx + len * 0.38f, water - h - 8, cx + 5,
                         water - h - 8});
        },
        sail, int(cx - len * 0.45f), int(water - h - len * 0.75f), int(cx + len * 0.45f),
        int(water - h), 5, 0.2f);
}

}  // namespace placeart::kit
