// Canvas: the RGBA picture the demo art is painted on, a shape at a time, with straight alpha;
// saved as PNG through WritePng.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "palette.h"
#include "ui_art.h"

namespace demoart {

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
    void BleedEdges() { demoart::BleedEdges(px_, w_, h_, 6); }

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

    // RGBA bytes, rows from the top.
    std::vector<uint8_t> Bytes() const {
        std::vector<uint8_t> bytes(px_.size());
        for (size_t i = 0; i < px_.size(); ++i) {
            const float v = (i % 4 == 3) ? px_[i] * 255.0f : px_[i];
            bytes[i] = uint8_t(std::clamp(v + 0.5f, 0.0f, 255.0f));
        }
        return bytes;
    }

    bool Save(const std::string& path) const { return WritePng(path, w_, h_, Bytes().data()); }

private:
    int w_, h_;
    std::vector<float> px_;  // r, g, b in 0..255, alpha in 0..1
};

}  // namespace demoart
