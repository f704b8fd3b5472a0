// The colour picker's images are exact: the wheel's hue follows the picker's angle rule and
// the square is the overlay that, laid over the pure hue with normal blending, gives the HSL
// colour of every point (colour = k x hue + (1 - k) x grey with k = s (1 - |2l - 1|)).
#include "editor_art.h"
#include "tones.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "image_write.h"
#include "palette.h"
#include "tool_args.h"

namespace demoart {

// Takes 8-bit RGBA rows, top row first, with no padding between them: Draw hands over exactly
// width x height x 4 bytes.
bool WritePng(const std::string& path, int width, int height, const uint8_t* rgba);

namespace {

struct Pixel {
    float r, g, b, a;  // 0..1, straight alpha
};

// Every pixel from shade(x, y) at 4 x 4 samples per pixel.
template <class Shade>
bool Draw(const std::string& path, int w, int h, Shade shade) {
    std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int j = 0; j < 4; ++j)
                for (int i = 0; i < 4; ++i) {
                    const Pixel p = shade(float(x) + (float(i) + 0.5f) / 4.0f,
                                          float(y) + (float(j) + 0.5f) / 4.0f);
                    // Colour is summed weighted by alpha, so a transparent sample adds nothing to
                    // the mix and edges keep the colour of their covered part.
                    r += p.r * p.a;
                    g += p.g * p.a;
                    b += p.b * p.a;
                    a += p.a;
                }
            uint8_t* out = &rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
            // Dividing by the summed alpha turns the weighted sum back into straight alpha. A
            // pixel with no coverage would divide by zero, so it gets k = 0 and is stored as white
            // with alpha 0.
            const float k = a > 0.0f ? 1.0f / a : 0.0f;
            out[0] = uint8_t(a > 0.0f ? std::min(255.0f, r * k * 255.0f + 0.5f) : 255);
            out[1] = uint8_t(a > 0.0f ? std::min(255.0f, g * k * 255.0f + 0.5f) : 255);
            out[2] = uint8_t(a > 0.0f ? std::min(255.0f, b * k * 255.0f + 0.5f) : 255);
            // Alpha is averaged over all 16 samples, unlike the colour: 8 opaque and 8 empty
            // samples give 0.5, stored as 128.
            out[3] = uint8_t(std::min(255.0f, a / 16.0f * 255.0f + 0.5f));
        }
    return WritePng(path, w, h, rgba.data());
}

// One channel of the usual HSL to RGB conversion, with p the lowest and q the highest value. t is
// wrapped only once, so it must lie within -1..2.
float Channel(float p, float q, float t) {
    if (t < 0.0f) t += 1.0f;
    if (t > 1.0f) t -= 1.0f;
    if (6.0f * t < 1.0f) return p + (q - p) * 6.0f * t;
    if (2.0f * t < 1.0f) return q;
    if (3.0f * t < 2.0f) return p + (q - p) * (2.0f / 3.0f - t) * 6.0f;
    return p;
}

// The pure hue at full saturation and half lightness, for h in 0..1. For h = 0.25 the channels
// come out as red 0.5, green 1, blue 0.
Pixel Hue(float h) {
    return Pixel{Channel(0.0f, 1.0f, h + 1.0f / 3.0f), Channel(0.0f, 1.0f, h),
                 Channel(0.0f, 1.0f, h - 1.0f / 3.0f), 1.0f};
}

// 1 inside [lo, hi], falling off over one pixel.
float Band(float v, float lo, float hi) {
    // Each edge value gives 0.5, so two bands that share an edge add up to 1 there and leave no
    // gap.
    return std::clamp(v - lo + 0.5f, 0.0f, 1.0f) * std::clamp(hi - v + 0.5f, 0.0f, 1.0f);
}

Pixel Plum(float a) { return Pixel{kPlum.r / 255.0f, kPlum.g / 255.0f, kPlum.b / 255.0f, a}; }

bool Wheel(const std::string& path) {
    return Draw(path, 200, 200, [](float x, float y) {
        const float dx = x - 100.0f, dy = y - 100.0f;
        const float r = std::sqrt(dx * dx + dy * dy);
        // The hue of the picker: 0 straight up, growing clockwise.
        float h = std::atan2(dx, -dy) / (2.0f * kPi);
        // atan2 returns a negative angle on the left half; a point straight left gives -0.25 and
        // becomes 0.75.
        if (h < 0.0f) h += 1.0f;
        const float ring = Band(r, 75.0f, 99.0f);
        const float rim = Band(r, 73.5f, 75.0f) + Band(r, 99.0f, 100.0f);
        // The rim wins wherever the ring is not fully opaque, so the hue's soft edges are covered
        // by plum.
        if (rim > 0.0f && ring < 1.0f) return Plum(std::min(1.0f, rim) * 0.8f);
        Pixel p = Hue(h);
        p.a = ring;
        return p;
    });
}

bool Square(const std::string& path) {
    return Draw(path, 100, 100, [](float x, float y) {
        const float s = std::clamp(x / 100.0f, 0.0f, 1.0f);
        const float l = 1.0f - std::clamp(y / 100.0f, 0.0f, 1.0f);
        const float k = s * (1.0f - std::fabs(2.0f * l - 1.0f));
        // Solves colour = k x hue + (1 - k) x grey for grey. With s = 0.5 and l = 0.75, k is 0.25,
        // grey about 0.833 and alpha 0.75. At k = 1 the overlay is fully transparent, so any grey
        // would do and the division by zero is avoided.
        const float grey = k < 1.0f ? std::clamp((l - 0.5f * k) / (1.0f - k), 0.0f, 1.0f) : 0.5f;
        return Pixel{grey, grey, grey, 1.0f - k};
    });
}

bool AlphaBar(const std::string& path) {
    return Draw(path, 24, 200, [](float x, float y) {
        const bool light = (int(x / 6.0f) + int(y / 6.0f)) % 2 == 0;
        const float checker = light ? 1.0f : 0.8f;
        // The checker fades into solid plum from top to bottom; the image itself stays opaque
        // throughout.
        const float t = std::clamp(y / 200.0f, 0.0f, 1.0f);
        const float c = checker * (1.0f - t) + (kPlum.r / 255.0f) * t;
        const float g = checker * (1.0f - t) + (kPlum.g / 255.0f) * t;
        const float b = checker * (1.0f - t) + (kPlum.b / 255.0f) * t;
        return Pixel{c, g, b, 1.0f};
    });
}

bool Bar(const std::string& path) {
    return Draw(path, 200, 24, [](float x, float y) {
        // A rounded white bar: the picker tints it.
        const float rx = std::max(std::max(6.0f - x, x - 194.0f), 0.0f);
        // rx and ry measure how far the point lies outside the inner box 6..194 by 6..18. Both are
        // zero inside it, and only in the corners do they combine into a round distance.
        const float ry = std::max(std::max(6.0f - y, y - 18.0f), 0.0f);
        const float outside = std::sqrt(rx * rx + ry * ry);
        return Pixel{1.0f, 1.0f, 1.0f, std::clamp(6.5f - outside, 0.0f, 1.0f)};
    });
}

bool Marker(const std::string& path) {
    return Draw(path, 14, 14, [](float x, float y) {
        const float r = std::sqrt((x - 7.0f) * (x - 7.0f) + (y - 7.0f) * (y - 7.0f));
        const float white = Band(r, 3.5f, 5.0f);
        // Dark rings on both sides of the white one; nearer the centre than 1.5 pixels the alpha
        // is 0, so the marker is hollow.
        const float dark = Band(r, 5.0f, 6.5f) + Band(r, 2.0f, 3.5f);
        if (white > 0.0f) return Pixel{1.0f, 1.0f, 1.0f, white};
        return Plum(std::min(1.0f, dark));
    });
}

bool SoftDisc(const std::string& path) {
    return Draw(path, 32, 32, [](float x, float y) {
        const float r = std::sqrt((x - 16.0f) * (x - 16.0f) + (y - 16.0f) * (y - 16.0f)) / 15.0f;
        // The squared falloff flattens out at the centre and at the edge, so no rim shows; halfway
        // out alpha is 0.5625. The radius of 15 leaves a clear pixel at each side.
        const float a = r >= 1.0f ? 0.0f : (1.0f - r * r) * (1.0f - r * r);
        return Pixel{1.0f, 1.0f, 1.0f, a};
    });
}

}  // namespace

bool DrawEditorArt(const std::string& data) {
    const std::string frame = data + "/framework";
    if (!tool::MakeFolder("demoart", frame) || !tool::MakeFolder("demoart", data + "/effects"))
        return false;
    // The chain stops at the first image that fails, and those written before it stay on disk.
    return Wheel(frame + "/color_wheel.png") && Square(frame + "/color_mask.png") &&
           AlphaBar(frame + "/alpha_mask.png") && Bar(frame + "/color_current.png") &&
           Marker(frame + "/color_marker.png") && SoftDisc(data + "/effects/default_part.png");
}

}  // namespace demoart
