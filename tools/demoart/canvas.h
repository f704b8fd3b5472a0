// The canvas the demo game's art is painted on: straight-alpha float pixels, shapes laid over
// one another by a shading function per pixel centre, written as PNG (or JPEG for large opaque
// pictures).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "palette.h"
#include "ui_art.h"

namespace demoart {

// Writes RGB rows (top first) as a JPEG of the given quality through a temporary file.
bool WriteJpeg(const std::string& path, int width, int height, const uint8_t* rgb, int quality);

class Canvas {
public:
    Canvas(int w, int h) : w_(w), h_(h), px_(size_t(w) * size_t(h) * 4, 0.0f) {}

    int Width() const { return w_; }
    int Height() const { return h_; }

    // Lays colour c at alpha a over the pixel (straight alpha).
    void Over(int x, int y, const Color& c, float a) {
        if (x < 0 || y < 0 || x >= w_ || y >= h_ || a <= 0.0f) return;
        float* p = &px_[(size_t(y) * size_t(w_) + size_t(x)) * 4];
        const float da = p[3];
        const float oa = a + da * (1.0f - a);
        const float k = oa > 0 ? 1.0f / oa : 0.0f;
        p[0] = (c.r * a + p[0] * da * (1.0f - a)) * k;
        p[1] = (c.g * a + p[1] * da * (1.0f - a)) * k;
        p[2] = (c.b * a + p[2] * da * (1.0f - a)) * k;
        p[3] = oa;
    }

    // For every pixel centre: shade(x, y) gives colour and alpha.
    void Paint(const std::function<void(float, float, Color&, float&)>& shade) {
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                Color c{0, 0, 0};
                float a = 0.0f;
                shade(float(x) + 0.5f, float(y) + 0.5f, c, a);
                Over(x, y, c, a);
            }
    }

    // Paint limited to the pixels of the rectangle [x0, x1) x [y0, y1) (clipped to the canvas).
    void PaintRect(int x0, int y0, int x1, int y1,
                   const std::function<void(float, float, Color&, float&)>& shade) {
        x0 = std::max(x0, 0);
        y0 = std::max(y0, 0);
        x1 = std::min(x1, w_);
        y1 = std::min(y1, h_);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                Color c{0, 0, 0};
                float a = 0.0f;
                shade(float(x) + 0.5f, float(y) + 0.5f, c, a);
                Over(x, y, c, a);
            }
    }

    // The pixel's colour and alpha.
    void Get(int x, int y, Color& c, float& a) const {
        const float* p = &px_[(size_t(y) * size_t(w_) + size_t(x)) * 4];
        c = Color{p[0], p[1], p[2]};
        a = p[3];
    }

    // Copies a part of another canvas into this one at (x, y).
    void Blit(const Canvas& from, int sx, int sy, int w, int h, int x, int y) {
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) {
                const float* s = &from.px_[(size_t(sy + j) * size_t(from.w_) + size_t(sx + i)) * 4];
                float* d = &px_[(size_t(y + j) * size_t(w_) + size_t(x + i)) * 4];
                std::copy(s, s + 4, d);
            }
    }

    // Gives fully transparent pixels the colour of their visible neighbours, so filtering at
    // the edge of a shape blends towards its own colour instead of black.
    void BleedEdges() {
        std::vector<uint8_t> known(size_t(w_) * size_t(h_));
        for (size_t i = 0; i < known.size(); ++i) known[i] = px_[i * 4 + 3] > 0.0f;
        for (int pass = 0; pass < 6; ++pass) {
            std::vector<uint8_t> next = known;
            for (int y = 0; y < h_; ++y)
                for (int x = 0; x < w_; ++x) {
                    const size_t i = size_t(y) * size_t(w_) + size_t(x);
                    if (known[i]) continue;
                    float sum[3] = {0, 0, 0};
                    int n = 0;
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx) {
                            const int nx = x + dx, ny = y + dy;
                            if (nx < 0 || ny < 0 || nx >= w_ || ny >= h_) continue;
                            const size_t j = size_t(ny) * size_t(w_) + size_t(nx);
                            if (!known[j]) continue;
                            for (int c = 0; c < 3; ++c) sum[c] += px_[j * 4 + size_t(c)];
                            ++n;
                        }
                    if (n == 0) continue;
                    for (int c = 0; c < 3; ++c) px_[i * 4 + size_t(c)] = sum[c] / float(n);
                    next[i] = 1;
                }
            known.swap(next);
        }
    }

    // The picture resampled (bilinear) to another size: art painted in screen proportions is
    // stored in power-of-two textures and stretched back over the screen.
    Canvas Resized(int w, int h) const {
        Canvas out(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float fx = std::clamp((float(x) + 0.5f) * float(w_) / float(w) - 0.5f, 0.0f,
                                            float(w_ - 1));
                const float fy = std::clamp((float(y) + 0.5f) * float(h_) / float(h) - 0.5f, 0.0f,
                                            float(h_ - 1));
                const int x0 = int(fx), y0 = int(fy);
                const int x1 = std::min(x0 + 1, w_ - 1), y1 = std::min(y0 + 1, h_ - 1);
                const float tx = fx - float(x0), ty = fy - float(y0);
                float* d = &out.px_[(size_t(y) * size_t(w) + size_t(x)) * 4];
                for (int k = 0; k < 4; ++k) {
                    auto at = [&](int px, int py) {
                        return px_[(size_t(py) * size_t(w_) + size_t(px)) * 4 + size_t(k)];
                    };
                    const float top = at(x0, y0) + (at(x1, y0) - at(x0, y0)) * tx;
                    const float bottom = at(x0, y1) + (at(x1, y1) - at(x0, y1)) * tx;
                    d[k] = top + (bottom - top) * ty;
                }
            }
        return out;
    }

    // Opaque pictures: the colour only, as a JPEG.
    bool SaveJpeg(const std::string& path, int quality) const {
        std::vector<uint8_t> bytes(size_t(w_) * size_t(h_) * 3);
        for (size_t i = 0, n = size_t(w_) * size_t(h_); i < n; ++i)
            for (size_t k = 0; k < 3; ++k)
                bytes[i * 3 + k] = uint8_t(std::clamp(px_[i * 4 + k] + 0.5f, 0.0f, 255.0f));
        return WriteJpeg(path, w_, h_, bytes.data(), quality);
    }

    bool Save(const std::string& path) const {
        std::vector<uint8_t> bytes(px_.size());
        for (size_t i = 0; i < px_.size(); ++i) {
            const float v = (i % 4 == 3) ? px_[i] * 255.0f : px_[i];
            bytes[i] = uint8_t(std::clamp(v + 0.5f, 0.0f, 255.0f));
        }
        return WritePng(path, w_, h_, bytes.data());
    }

private:
    int w_, h_;
    std::vector<float> px_;  // r, g, b in 0..255, alpha in 0..1
};

// Soft out-of-focus lights of one colour over a canvas.
inline void Bokeh(Canvas& c, uint32_t seed, int count, const Color& light, float min_alpha,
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

}  // namespace demoart
