// The particle art of the demo game (data/fx). Particle images are white shapes with soft alpha:
// a group's colour ramp tints them, and the effects pick their colours from the palette
// (palette.h). The dusk card behind the glowing effects is drawn in that palette (plum, rose,
// cocoa rim, cream stars).
#include "fx_art.h"

#include "palette.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace demoart {

namespace {

float Clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }

// An image whose every pixel is given by shade(x, y) -> colour and alpha (pixel centres),
// averaged over 4 x 4 samples for smooth edges.
template <class Shade>
bool DrawFxImage(const std::string& path, int w, int h, Shade shade) {
    std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int j = 0; j < 4; ++j)
                for (int i = 0; i < 4; ++i) {
                    Color c{255, 255, 255};
                    float alpha = 0.0f;
                    shade(float(x) + (float(i) + 0.5f) / 4.0f, float(y) + (float(j) + 0.5f) / 4.0f,
                          c, alpha);
                    r += c.r * alpha;
                    g += c.g * alpha;
                    b += c.b * alpha;
                    a += alpha;
                }
            uint8_t* p = &rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
            // Straight alpha; a transparent pixel keeps white, so filtering stays white.
            const float k = a > 0.0f ? 1.0f / a : 0.0f;
            p[0] = uint8_t(a > 0.0f ? std::min(255.0f, r * k + 0.5f) : 255);
            p[1] = uint8_t(a > 0.0f ? std::min(255.0f, g * k + 0.5f) : 255);
            p[2] = uint8_t(a > 0.0f ? std::min(255.0f, b * k + 0.5f) : 255);
            p[3] = uint8_t(std::min(255.0f, a / 16.0f * 255.0f + 0.5f));
        }
    return WritePng(path, w, h, rgba.data());
}

// A four-pointed twinkle: a bright core and two thin crossed arms.
void Star(float x, float y, Color&, float& a) {
    const float dx = std::fabs(x - 16.0f), dy = std::fabs(y - 16.0f);
    const float r = std::sqrt(dx * dx + dy * dy);
    const float core = std::exp(-r * r / 18.0f);
    const float arms =
        std::exp(-dy / 1.1f) * std::exp(-dx / 6.0f) + std::exp(-dx / 1.1f) * std::exp(-dy / 6.0f);
    a = Clamp01(core + 0.9f * arms) * (1.0f - Smooth(13.0f, 16.0f, r));
}

// A soft puff of smoke: a few overlapping round blobs with feathered edges.
void Puff(float x, float y, Color& c, float& a) {
    struct Blob {
        float x, y, r;
    };
    const Blob blobs[] = {{32, 34, 18}, {22, 30, 12}, {42, 28, 13}, {30, 22, 11}, {40, 40, 11}};
    float cover = 0.0f;
    for (const Blob& b : blobs) {
        const float d = std::hypot(x - b.x, y - b.y) / b.r;
        cover = std::max(cover, 1.0f - Smooth(0.35f, 1.0f, d));
    }
    // Lighter on top, a touch of shade underneath: the ramp's colour still shows through.
    const float shade = 0.82f + 0.18f * Clamp01((40.0f - y) / 24.0f);
    c = Color{255 * shade, 255 * shade, 255 * shade};
    a = 0.85f * cover;
}

// A water drop: a round head at the top (the leading end of a moving band) and a thin tail.
void Drop(float x, float y, Color&, float& a) {
    const float cx = 8.0f;
    const float head = std::hypot(x - cx, y - 9.0f) - 5.5f;
    const float halfWidth = 5.5f * Clamp01((30.0f - y) / 21.0f);
    const float tail = y > 9.0f ? std::fabs(x - cx) - halfWidth : 1e9f;
    a = Cover(std::min(head, tail)) * (1.0f - 0.35f * Clamp01((y - 9.0f) / 21.0f));
}

// A round glow: a hot core fading out to the edge.
void Glow(float x, float y, Color&, float& a) {
    const float r = std::hypot(x - 16.0f, y - 16.0f) / 16.0f;
    a = Clamp01(std::exp(-r * r * 5.0f) - 0.0067f * r);
}

// The dusk card behind glowing effects: plum at the top, rose at the bottom, a cocoa rim,
// rounded corners and a scatter of small cream stars. It is drawn for a card of 432 x 288
// pixels and stored in a power-of-two texture of 512 x 256 that is stretched back over it.
void Dusk(float tx, float ty, Color& c, float& a) {
    const float w = 432.0f, h = 288.0f;
    const float x = tx * w / 512.0f, y = ty * h / 256.0f;
    const float d = RoundRect(x, y, w / 2, h / 2, w / 2 - 1.0f, h / 2 - 1.0f, 14.0f);
    a = Cover(d);
    if (d > -3.0f) {
        c = kCocoa;
        return;
    }
    c = Mix(kPlum, Mix(kPlum, kRose, 0.55f), y / h);
    uint32_t seed = 977u;
    for (int i = 0; i < 28; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const float sx = 16.0f + float(seed >> 8) / 16777216.0f * (w - 32.0f);
        seed = seed * 1664525u + 1013904223u;
        const float sy = 14.0f + float(seed >> 8) / 16777216.0f * (h * 0.6f);
        const float glint = std::exp(-((x - sx) * (x - sx) + (y - sy) * (y - sy)) / 1.6f);
        c = Mix(c, kCream, glint * 0.8f);
    }
}

}  // namespace

bool DrawFxArt(const std::string& folder) {
    bool ok = DrawFxImage(folder + "/star.png", 32, 32, Star);
    ok = DrawFxImage(folder + "/puff.png", 64, 64, Puff) && ok;
    ok = DrawFxImage(folder + "/drop.png", 16, 32, Drop) && ok;
    ok = DrawFxImage(folder + "/glow.png", 32, 32, Glow) && ok;
    ok = DrawFxImage(folder + "/dusk.png", 512, 256, Dusk) && ok;
    return ok;
}

}  // namespace demoart
