/*
 * Paints the backdrop pieces by handing the canvas a small function that works out a colour and an
 * alpha for each pixel of a rectangle. Calls stack like layers of paint, so the order matters:
 * skies, sea, walls and floors set alpha to 1 and cover their whole rectangle, while shadows,
 * glows, hills and the vignette blend into what is already there. No state is kept between calls.
 * Variety comes from Hash and Noise, fed with cell numbers and a seed, so neighbouring pixels
 * agree on the star, stone or cloud they share. Floors and full-width pieces assume a canvas of
 * 1024 x 768.
 */
#include "kit.h"

#include <algorithm>
#include <cmath>

#include "kit_noise.h"
#include "shapes.h"

namespace placeart::kit {

using namespace pal;
using demoart::Smooth;

void Solid(Canvas& c, const Sdf& sdf, const Color& col, int x0, int y0, int x1, int y1, float bevel,
           float gloss) {
    // The box grows by two pixels on each side, so a caller can pass the shape's own bounds
    // without its soft edge being cut off.
    demoart::PaintPart(c, demoart::Part{sdf, col, bevel, gloss}, x0 - 2, y0 - 2, x1 + 2, y1 + 2);
}

void Flat(Canvas& c, const Sdf& sdf, const Color& col, float alpha, int x0, int y0, int x1,
          int y1) {
    c.PaintRect(x0 - 2, y0 - 2, x1 + 2, y1 + 2, [&](float x, float y, Color& o, float& a) {
        // The distance is negative inside the shape and positive outside; Cover turns it into the
        // edge's coverage, which then scales the requested alpha.
        a = alpha * demoart::Cover(sdf(x, y));
        o = col;
    });
}

void Shadow(Canvas& c, float cx, float cy, float rx, float ry, float alpha) {
    c.PaintRect(int(cx - rx - 4), int(cy - ry - 4), int(cx + rx + 4), int(cy + ry + 4),
                [&](float x, float y, Color& o, float& a) {
                    o = kPlum;
                    // Dividing by rx and ry turns the ellipse into a unit circle, so neither may
                    // be 0. The shadow holds full alpha out to 0.15 of the radius and fades to
                    // nothing at the rim.
                    a = alpha * Smooth(1.0f, 0.15f, std::hypot((x - cx) / rx, (y - cy) / ry));
                });
}

void Glow(Canvas& c, float cx, float cy, float r, const Color& col, float alpha) {
    c.PaintRect(int(cx - r), int(cy - r), int(cx + r), int(cy + r),
                [&](float x, float y, Color& o, float& a) {
                    const float d = std::hypot(x - cx, y - cy) / r;
                    o = col;
                    // The clamp matters in the corners of the square, where d reaches about 1.41:
                    // squaring the negative -0.41 would give 0.17 and light them up again.
                    a = alpha * std::pow(std::max(0.0f, 1.0f - d), 2.0f);
                });
}

void Vignette(Canvas& c, float strength) {
    c.Paint([&](float x, float y, Color& o, float& a) {
        const float dx = (x - 512.0f) / 620.0f, dy = (y - 384.0f) / 500.0f;
        o = kPlum;
        // The sum is 0 at the centre, about 0.68 halfway down the left edge and about 1.27 in a
        // corner, so the middle stays untouched and only the corners come near full strength.
        a = strength * Smooth(0.4f, 1.35f, dx * dx + dy * dy);
    });
}

void Sky(Canvas& c, int y0, int y1, const Color& top, const Color& bottom, float sx, float sy,
         uint32_t seed) {
    c.PaintRect(0, y0, 1024, y1, [&](float x, float y, Color& o, float& a) {
        a = 1.0f;
        o = Mix(top, bottom, Smooth(float(y0) - 80.0f, float(y1), y));
        // Stretching the vertical distance by 1.4 makes the glow and the sun's disc wider than
        // they are tall.
        const float g = std::hypot(x - sx, (y - sy) * 1.4f);
        o = Mix(o, kButter, 0.55f * std::exp(-g / 120.0f));
        o = Mix(o, kCream, 0.8f * Smooth(34.0f, 26.0f, g));
        // long soft clouds
        for (int i = 0; i < 4; ++i) {
            // Cloud rows sit 45 pixels apart with up to 20 of jitter. The hash depends only on i
            // and the seed, so each pixel finds the same four clouds; one centred within 20 pixels
            // of y1 or below is dropped.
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
            // The hash that picked the cell also sizes its star, from 0.6 at the threshold to 2.0
            // at h = 1. With the soft edge that is at most 2.8 pixels from the centre, inside the
            // 9 pixel cell, so no star is clipped by its neighbour.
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
        // A crest is drawn where the bent phase falls in the first 1.3 of every 11. Adding 400
        // keeps the phase positive, since fmod returns a negative result for a negative input and
        // that would pass the test.
        if (std::fmod(y * 1.3f + wave * 2.5f + 400.0f, 11.0f) < 1.3f) o = Mix(o, kCream, 0.35f);
        // Glints fade out 90 pixels to either side of sx and also towards the bottom of the sea.
        const float glint = Smooth(90.0f, 0.0f, std::fabs(x - sx)) * (1.0f - t);
        if (std::fmod(y * 0.9f + std::sin(x * 0.2f) * 2.0f + 400.0f, 7.0f) < 1.5f)
            o = Mix(o, kButter, 0.7f * glint);
    });
}

void Hills(Canvas& c, int y_base, float height, const Color& col, uint32_t seed) {
    c.PaintRect(0, int(float(y_base) - height - 4), 1024, y_base + 2,
                [&](float x, float y, Color& o, float& a) {
                    // The ridge stands between 0.45 and 1.0 of height above y_base as the noise
                    // runs from 0 to 1, so it stays inside the painted rectangle.
                    const float top =
                        float(y_base) - height * (0.45f + 0.55f * Noise(x / 170.0f, seed));
                    a = demoart::Cover(top - y);
                    o = Mix(col, kCream, 0.12f * Smooth(top + 40.0f, top, y));
                });
}

void Houses(Canvas& c, int x0, int x1, int ground, float s, uint32_t seed, float dusk) {
    float x = float(x0);
    int i = 0;
    // The test looks at a house's left side only, so the last one may reach past x1. The scale s
    // must be above 0, or x would never advance.
    while (x < float(x1)) {
        const float w = (70.0f + 50.0f * Hash(i, 7, seed)) * s;
        const float h = (110.0f + 90.0f * Hash(i, 8, seed)) * s;
        const Color walls[4] = {Mix(kCream, kApricot, 0.3f), Mix(kCoral, kCream, 0.4f),
                                Mix(kButter, kCream, 0.3f), Mix(kTeal, kCream, 0.55f)};
        // The mask keeps the index within the four walls even if the hash returns exactly 1.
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
                // Drops a row whose windows would come too near the ground. With s = 1 and h = 139
                // there are three rows; the third ends 132 below the top, past the limit of 131,
                // and is skipped.
                if (wy + 24 * s > float(ground) - 8) continue;
                // A house has at most four rows, so i * 7 + r never repeats between houses. The
                // share of lit windows rises from about 35% at dusk 0 to 85% at dusk 1.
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
        // The remainder runs 0, 2, 1 over successive planks, so neighbours always differ in tone.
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
        // Stripes are counted from x0 but the diamonds from the screen's left edge, so changing x0
        // slides one against the other. With x0 = 0 and period 40, stripes cover 0 to 12 and
        // diamonds centre on 34.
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
        // The offsets are exactly 100 bricks and 100 rows, which keeps fmod positive without
        // shifting the pattern. Bricks are laid out from the screen's origin, so adjoining walls
        // line up.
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
        // Distance to the nearest joint on any side; the highlight below uses only bx and by,
        // which lights the left and top edges.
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
        // Perspective: dividing by a factor that grows with depth makes the seams converge towards
        // x = 512 at the back. A 64 unit plank is about 35 pixels wide at the top and 99 at the
        // bottom.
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
        // Eight rows of tiles, squeezed towards the back: the first takes about 5% of the floor's
        // height and the last about 17%.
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
        // Rows grow taller towards the viewer, so the row number is the integral of 1 / h over dy.
        // At dy = 160, h has doubled to 24 and v is about 9.2. Changing h without this formula
        // would make stones and rows disagree.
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
        // Light needs both a point well inside the stone and one near its top-left, which gives
        // each cobble a rounded look.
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
        o = Mix(Mix(green, kPlum, 0.18f), Mix(green, kButter, 0.1f), depth);
        // soft light and dark patches, and small tufts
        const float patch = Noise(x / 140.0f + 3.0f * Noise(y / 60.0f, seed), seed + 1);
        o = Mix(o, patch > 0.5f ? kButter : kPlum, 0.1f * std::fabs(patch - 0.5f) * 2.0f);
        const float sx = 10.0f + 14.0f * depth, sy = 6.0f + 10.0f * depth;
        const int gx = int(std::floor(x / sx)), gy = int(std::floor(y / sy));
        // About three cells in ten carry a tuft, a wedge that is widest at its top and narrows to
        // nothing at the cell's foot. Cells grow from 10 x 6 to 24 x 16 pixels with depth.
        if (Hash(gx, gy, seed) > 0.7f) {
            const float fx = x / sx - float(gx) - 0.5f, fy = y / sy - float(gy);
            if (std::fabs(fx) < 0.12f * (1.0f - fy) && fy > 0.2f)
                o = Mix(o, Mix(green, kPlum, 0.35f), 0.6f);
        }
    });
}

void Sand(Canvas& c, int top, const Color& sand, uint32_t seed) {
    c.PaintRect(0, top, 1024, 768, [&](float x, float y, Color& o, float& a) {
        a = 1.0f;
        const float depth = (y - float(top)) / (768.0f - float(top));
        o = Mix(Mix(sand, kPlum, 0.25f), sand, depth);
        o = Mix(o, kCream, 0.1f * std::sin(x * 0.02f + y * 0.15f + 3.0f * Noise(x / 90.0f, seed)));
        // Halving the coordinates makes each dark grain a block of 2 x 2 pixels, on about 1.5% of
        // the blocks.
        if (Hash(int(x / 2), int(y / 2), seed) > 0.985f) o = Mix(o, kCocoa, 0.3f);
    });
}

}  // namespace placeart::kit
