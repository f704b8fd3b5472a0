/*
 * Computes one pixel of an animated sunrise from the frame number and pixel position alone, with
 * no state kept between calls, so pixels can be asked for in any order. DawnPixel builds a colour
 * by painting back to front: sky, glow, stars, sun, hills, sea, boat, gulls. Hash and Noise supply
 * repeatable randomness, while Cover turns a signed distance in pixels into the soft-edged amount
 * that Over blends. Moving a layer in that order changes what hides what.
 */
#include "dawn_scene.h"

#include <algorithm>
#include <cmath>

#include "demoart/palette.h"

namespace avigen {

namespace {

using demoart::Color;
using demoart::Mix;
using demoart::Smooth;

constexpr Color kNight{40, 18, 44};

// Unsigned arithmetic wraps, so negative cells hash too. The low 24 bits divided by 2^24 give a
// value from 0 up to but not including 1.
float Hash(int x, int y) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float((h ^ (h >> 16)) & 0xFFFFFF) / 16777216.0f;
}

float Noise(float x, float y) {
    // Floor, not a plain cast, because x goes negative in the second ripple layer and truncation
    // would fold the cells around zero.
    const int ix = int(std::floor(x)), iy = int(std::floor(y));
    const float fx = x - float(ix), fy = y - float(iy);
    // The eased weights have zero slope at cell borders, so the blend of the four corner values
    // shows no creases there.
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = Hash(ix, iy), b = Hash(ix + 1, iy), c = Hash(ix, iy + 1),
                d = Hash(ix + 1, iy + 1);
    return a + (b - a) * sx + (c - a) * sy + (a - b - c + d) * sx * sy;
}

// Lays colour c over `out` with coverage a.
void Over(Color& out, const Color& c, float a) { out = Mix(out, c, a); }

// The distance d is negative inside a shape: -0.5 or less gives 1, the edge itself 0.5, and 0.5 or
// more gives 0.
float Cover(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

}  // namespace

uint32_t DawnPixel(int frame, int frames, int width, int height, int px, int py) {
    const float W = float(width), H = float(height);
    const float x = float(px) + 0.5f, y = float(py) + 0.5f;
    // Dividing by frames - 1 puts the last frame exactly at 1: of 25 frames, frame 24 gives 24/24.
    // A single frame shows full morning.
    const float t = frames > 1 ? float(frame) / float(frames - 1) : 1.0f;  // 0 dawn .. 1 morning
    const float horizon = 0.6f * H;
    const float sun_x = 0.5f * W;
    const float sun_r = 0.09f * H;
    // For H = 240 the horizon is 144 and the radius 21.6, so the centre climbs from 167.76, with
    // the disc wholly below the horizon, to 90.96.
    const float sun_y = horizon + sun_r * 1.1f - t * 0.32f * H;
    const float light = Smooth(0.0f, 0.8f, t);

    // The sky brightens from the top down as the sun comes up.
    const float s = std::clamp(y / horizon, 0.0f, 1.0f);
    const Color high =
        Mix(Mix(kNight, demoart::kPlum, 0.6f), Mix(demoart::kRose, demoart::kPlum, 0.3f), light);
    const Color low = Mix(Mix(demoart::kRose, demoart::kPlum, 0.4f), demoart::kButter, light);
    Color c = Mix(high, low, std::pow(s, 1.4f));
    const float glow = std::exp(-std::hypot(x - sun_x, (y - sun_y) * 1.4f) / (0.3f * W));
    Over(c, demoart::kButter, (0.25f + 0.45f * light) * glow);
    // Stars fading out: one in a cell of a 320 x 240 grid at most, a small round dot whatever
    // the clip's size.
    if (y < horizon) {
        const float k = W / 320.0f;
        const float u = x / k, v = y * 240.0f / H;
        const int cu = int(std::floor(u)), cv = int(std::floor(v));
        // The hash depends on the cell alone, so stars keep their places from frame to frame;
        // about 0.6% of cells hold one.
        if (Hash(cu, cv) > 0.994f) {
            const float d = std::hypot(u - float(cu) - 0.5f, v - float(cv) - 0.5f) * k;
            Over(c, demoart::kCream, (1.0f - light) * 0.9f * Cover(d - 0.45f * k));
        }
    }
    // The sun, above the sea only.
    if (y < horizon) {
        const float d = std::hypot(x - sun_x, y - sun_y) - sun_r;
        Over(c, Mix(demoart::kCream, demoart::kButter, Smooth(sun_y - sun_r, sun_y + sun_r, y)),
             Cover(d));
    }
    // Far hills.
    const float u = x / W;
    const float hill =
        horizon - H * (0.03f + 0.02f * std::sin(u * 8.0f + 1.3f) + 0.012f * std::sin(u * 21.0f));
    // The hill value is the ridge's y, so hill - y is negative from the ridge down. A pixel centre
    // exactly on the horizon runs this and the sea, which then replaces the colour.
    if (y <= horizon)
        Over(c, Mix(Mix(demoart::kPlum, kNight, 0.4f), demoart::kRose, 0.35f * light),
             0.9f * Cover(hill - y));
    // The sea, with moving ripples and the sun's path.
    if (y >= horizon) {
        const float d = (y - horizon) / (H - horizon);
        c = Mix(Mix(Mix(demoart::kRose, demoart::kPlum, 0.6f), demoart::kCoral, 0.6f * light),
                Mix(kNight, demoart::kPlum, 0.4f), std::pow(d, 0.7f));
        // The divisor grows from 2 at the horizon to 9 at the bottom, making nearer rows taller.
        // At H = 240 the bottom edge gives 96 / 9 = 10.7, so eleven rows fill the sea.
        const float rows = (y - horizon) / (2.0f + 7.0f * d);
        const float row = std::floor(rows), f = rows - row;
        const float stroke = std::pow(std::sin(3.14159f * f), 2.0f);
        // Drift counts frames rather than t, so ripple speed per frame does not depend on the
        // clip's length.
        const float drift = float(frame) * (0.6f + 2.0f * d);
        const float n = Noise((x + drift) / (8.0f + 26.0f * d), row * 0.73f);
        const float width_path = (0.05f + 0.25f * d) * W;
        const float across = 1.0f - Smooth(0.2f, 1.0f, std::fabs(x - sun_x) / width_path);
        Over(c, Mix(demoart::kButter, demoart::kCream, 0.5f),
             across * stroke * Smooth(0.5f, 0.72f, n) * (0.25f + 0.6f * light));
        const float n2 = Noise((x - drift * 0.7f) / (20.0f + 60.0f * d), row * 1.37f + 5.0f);
        Over(c, Mix(demoart::kRose, demoart::kButter, 0.4f),
             0.2f * stroke * Smooth(0.72f, 0.85f, n2));
    }
    // The boat sails from left to right.
    const float bx = (0.12f + 0.5f * t) * W, by = horizon + 0.09f * H;
    {
        // The hull narrows downwards by 0.9 pixels a side per pixel, and the max with the second
        // term cuts it to a band 0.016 H deep.
        const float hull = std::max(std::fabs(x - bx) - 0.045f * W + (y - by) * 0.9f,
                                    std::fabs(y - by - 0.008f * H) - 0.008f * H);
        const float sy = (by - y) / (0.11f * H);
        // The sail is a triangle with an upright edge near bx; outside its height the huge
        // distance gives no coverage.
        const float sail = (sy > 0.0f && sy < 1.0f)
                               ? std::max(x - bx - 0.035f * W * (1.0f - sy), bx + 0.003f * W - x)
                               : 1e9f;
        Over(c, Mix(demoart::kPlum, kNight, 0.4f), std::max(Cover(hull), Cover(sail)));
    }
    // Two gulls gliding across with a slow wing beat.
    for (int g = 0; g < 2; ++g) {
        const float gx = (0.95f - 0.55f * t - 0.12f * float(g)) * W;
        const float gy = (0.22f + 0.07f * float(g)) * H + 3.0f * std::sin(t * 9.0f + float(g));
        const float span = 0.035f * W * (1.0f - 0.25f * float(g));
        // The beat stays between 0.05 and 0.65, so the wings arch above the body at gy and never
        // flip below it.
        const float beat = 0.35f + 0.3f * std::sin(float(frame) * 0.55f + float(g) * 2.0f);
        const float dx = x - gx, ax = std::fabs(dx);
        if (ax < span) {
            const float wing = gy - beat * span * std::sin(3.14159f * ax / span);
            Over(c, Mix(demoart::kPlum, kNight, 0.5f), Cover(std::fabs(y - wing) - 0.9f));
        }
    }
    // Clamping comes before the cast because converting a negative float to unsigned is undefined;
    // adding 0.5 rounds to nearest.
    auto byte = [](float v) { return uint32_t(std::clamp(v + 0.5f, 0.0f, 255.0f)); };
    return byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

}  // namespace avigen
