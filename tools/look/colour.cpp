/*
 * Converts sRGB colours, given as 0 to 255 a channel, to L*a*b* by undoing the gamma, mixing to
 * XYZ relative to white, and taking cube roots. One path computes each curve directly; the other
 * reads both curves from tables built on its first call. The two share their constants, so a
 * change to one must be made in both.
 */
#include "look/colour.h"

#include <algorithm>

namespace tool {

// CIE L*a*b* of an sRGB colour (D65 white).
Lab ToLab(float r, float g, float b) {
    auto lin = [](float c) {
        c /= 255.0f;
        return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
    };
    const float R = lin(r), G = lin(g), B = lin(b);
    const float X = (0.4124f * R + 0.3576f * G + 0.1805f * B) / 0.95047f;
    const float Y = 0.2126f * R + 0.7152f * G + 0.0722f * B;
    const float Z = (0.0193f * R + 0.1192f * G + 0.9505f * B) / 1.08883f;
    // The straight piece near zero replaces the cube root where it grows too steep; both give
    // about 0.207 at the join.
    auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; };
    return {116.0f * f(Y) - 16.0f, 500.0f * (f(X) - f(Y)), 200.0f * (f(Y) - f(Z))};
}

// Through tables: a canvas converts tens of thousands of colours for every turn looked at.
Lab QuickLab(float r, float g, float b) {
    constexpr int kSteps = 4096;
    struct Tables {
        // Two extra entries: an input of 1 gives index 4096, and the interpolation also reads
        // 4097.
        float lin[kSteps + 2], cube[kSteps + 2];
        Tables() {
            for (int i = 0; i <= kSteps + 1; ++i) {
                const float c = std::min(1.0f, float(i) / float(kSteps));
                lin[i] = c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
                // Spans 0 to 1.1, as rounding takes X of white just past 1; look-ups must divide
                // by the same 1.1.
                const float t = 1.1f * float(i) / float(kSteps);
                cube[i] = t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f;
            }
        }
    };
    static const Tables tables;
    auto look_up = [](const float* table, float v) {
        const float at = std::clamp(v, 0.0f, 1.0f) * float(kSteps);
        const int i = int(at);
        return table[i] + (table[i + 1] - table[i]) * (at - float(i));
    };
    const float R = look_up(tables.lin, r / 255.0f), G = look_up(tables.lin, g / 255.0f),
                B = look_up(tables.lin, b / 255.0f);
    const float X = (0.4124f * R + 0.3576f * G + 0.1805f * B) / 0.95047f;
    const float Y = 0.2126f * R + 0.7152f * G + 0.0722f * B;
    const float Z = (0.0193f * R + 0.1192f * G + 0.9505f * B) / 1.08883f;
    const float fx = look_up(tables.cube, X / 1.1f), fy = look_up(tables.cube, Y / 1.1f),
                fz = look_up(tables.cube, Z / 1.1f);
    return {116.0f * fy - 16.0f, 500.0f * (fx - fy), 200.0f * (fy - fz)};
}

}  // namespace tool
