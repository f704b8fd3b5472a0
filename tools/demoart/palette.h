// The demo game's palette and the helpers its art is drawn with (signed distances, so every
// edge is anti-aliased).
//
// Palette (every screen of the demo game uses these; keep new art inside it):
//   cream    #FFF3DC  panel fills, highlights         butter   #FFD98A  light gradient ends
//   honey    #F5A623  buttons, coins, borders          apricot  #F28C3C  warm mid tones
//   coral    #EE6C4D  hearts, backdrop bottom          rose     #D94F70  accents, second ribbon
//   plum     #5E2750  outlines, shadows, text          cocoa    #8A4B2D  button and panel rims
//   teal     #2EA59A  the one cool accent (ribbons, selection)
// Shadows are plum at 30-40 % alpha, offset down; glosses are white at 35-50 % alpha on the top
// half; corners are rounded (radius about half the height for buttons, 12-14 px for frames).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace demoart {

struct Color {
    float r, g, b;
};

constexpr Color kCream{255, 243, 220};
constexpr Color kButter{255, 217, 138};
constexpr Color kHoney{245, 166, 35};
constexpr Color kApricot{242, 140, 60};
constexpr Color kCoral{238, 108, 77};
constexpr Color kRose{217, 79, 112};
constexpr Color kPlum{94, 39, 80};
constexpr Color kCocoa{138, 75, 45};
constexpr Color kTeal{46, 165, 154};
constexpr Color kWhite{255, 255, 255};

inline Color Mix(const Color& a, const Color& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

inline float Smooth(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Coverage of a pixel by a shape of signed distance d (pixels, negative inside).
inline float Cover(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

inline float RoundRect(float x, float y, float cx, float cy, float hw, float hh, float r) {
    const float qx = std::fabs(x - cx) - (hw - r), qy = std::fabs(y - cy) - (hh - r);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

inline float Circle(float x, float y, float cx, float cy, float r) {
    return std::hypot(x - cx, y - cy) - r;
}

// Gives fully transparent pixels the colour of their visible neighbours, `passes` pixels deep,
// so filtering at the edge of a shape blends towards its own colour instead of black. `px`
// holds w x h pixels of r, g, b (0..255) and alpha (0..1).
inline void BleedEdges(std::vector<float>& px, int w, int h, int passes) {
    std::vector<uint8_t> known(size_t(w) * size_t(h));
    for (size_t i = 0; i < known.size(); ++i) known[i] = px[i * 4 + 3] > 0.0f;
    for (int pass = 0; pass < passes; ++pass) {
        std::vector<uint8_t> next = known;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const size_t i = size_t(y) * size_t(w) + size_t(x);
                if (known[i]) continue;
                float sum[3] = {0, 0, 0};
                int n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                        const size_t j = size_t(ny) * size_t(w) + size_t(nx);
                        if (!known[j]) continue;
                        for (int c = 0; c < 3; ++c) sum[c] += px[j * 4 + size_t(c)];
                        ++n;
                    }
                if (n == 0) continue;
                for (int c = 0; c < 3; ++c) px[i * 4 + size_t(c)] = sum[c] / float(n);
                next[i] = 1;
            }
        known.swap(next);
    }
}

}  // namespace demoart
