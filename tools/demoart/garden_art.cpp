// The garden's art (the scene effects' demo screen), in the palette of palette.h: Pip's bones
// (each picture has its joint at the bottom centre and the bone's far end at the top, as a
// biped draws it), the pond's water, the flag, the glow of the lights and the evening
// backdrop. Shapes are signed distances sampled 4 x 4 per pixel; colours bleed into the
// transparent border so filtering never darkens an edge.
#include "garden_art.h"
#include "tones.h"

#include "palette.h"
#include "tool_args.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace demoart {

namespace {

// Colour and coverage of one sample: layers are laid over each other with Over.
struct Sample {
    Color c{0, 0, 0};
    float a = 0.0f;
    void Over(const Color& top, float alpha) {
        alpha = std::clamp(alpha, 0.0f, 1.0f);
        if (alpha <= 0.0f) return;
        const float out = alpha + a * (1.0f - alpha);
        const float k = out > 0.0f ? 1.0f / out : 0.0f;
        c.r = (top.r * alpha + c.r * a * (1.0f - alpha)) * k;
        c.g = (top.g * alpha + c.g * a * (1.0f - alpha)) * k;
        c.b = (top.b * alpha + c.b * a * (1.0f - alpha)) * k;
        a = out;
    }
    // A filled shape of signed distance d with an outline of width `line`.
    void Shape(float d, const Color& fill, const Color& line_color, float line) {
        Over(line_color, Cover(d));
        Over(fill, Cover(d + line));
    }
};

using Shader = std::function<void(float x, float y, Sample& s)>;

// Paints w x h pixels, 4 x 4 samples each, and writes the PNG.
bool Paint(const std::string& path, int w, int h, const Shader& shade) {
    std::vector<float> px(size_t(w) * size_t(h) * 4, 0.0f);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int j = 0; j < 4; ++j)
                for (int i = 0; i < 4; ++i) {
                    Sample s;
                    shade(float(x) + (float(i) + 0.5f) / 4.0f, float(y) + (float(j) + 0.5f) / 4.0f,
                          s);
                    r += s.c.r * s.a;
                    g += s.c.g * s.a;
                    b += s.c.b * s.a;
                    a += s.a;
                }
            float* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
            const float k = a > 0.0f ? 1.0f / a : 0.0f;
            p[0] = r * k;
            p[1] = g * k;
            p[2] = b * k;
            p[3] = a / 16.0f;
        }
    BleedEdges(px, w, h, 4);
    std::vector<uint8_t> bytes(px.size());
    for (size_t i = 0; i < px.size(); ++i) {
        const float v = i % 4 == 3 ? px[i] * 255.0f : px[i];
        bytes[i] = uint8_t(std::clamp(v + 0.5f, 0.0f, 255.0f));
    }
    return WritePng(path, w, h, bytes.data());
}

// A capsule from (x, y0) to (x, y1) of radius r.
float Capsule(float px, float py, float x, float y0, float y1, float r) {
    const float cy = std::clamp(py, std::min(y0, y1), std::max(y0, y1));
    return std::hypot(px - x, py - cy) - r;
}

// A heart about 2r wide, centred near (cx, cy), its tip downwards.
float Heart(float px, float py, float cx, float cy, float r) {
    const float lobes = std::min(Circle(px, py, cx - r * 0.48f, cy - r * 0.25f, r * 0.55f),
                                 Circle(px, py, cx + r * 0.48f, cy - r * 0.25f, r * 0.55f));
    // The point: a square turned 45 degrees under the lobes.
    const float dx = std::fabs(px - cx), dy = py - (cy + r * 0.05f);
    const float tip = (dx + std::fabs(dy)) * 0.7071f - r * 0.72f;
    return std::min(lobes, std::max(tip, cy - r * 0.3f - py));
}

float Ellipse(float px, float py, float cx, float cy, float rx, float ry) {
    const float dx = (px - cx) / rx, dy = (py - cy) / ry;
    return (std::sqrt(dx * dx + dy * dy) - 1.0f) * std::min(rx, ry);
}

// --- Pip ------------------------------------------------------------------------------------

const Color kSkin = Mix(kCream, kApricot, 0.3f);
const Color kTrousers = Mix(kPlum, kCocoa, 0.45f);
constexpr float kLine = 1.6f;

// The back limbs are the front ones in shadow.
Color Shade(const Color& c, bool back) { return back ? Mix(c, kPlum, 0.35f) : c; }

// Every picture is a power of two; the shapes sit inside with a transparent margin.
bool DrawPip(const std::string& dir) {
    bool ok = Paint(dir + "/pip_head.png", 64, 64, [](float x, float y, Sample& s) {
        // The neck at the bottom, the face looking right.
        s.Shape(RoundRect(x, y, 32, 57, 6, 8, 4), Mix(kSkin, kCocoa, 0.12f), kPlum, kLine);
        const float head = Circle(x, y, 32, 29, 24);
        s.Shape(head, kSkin, kPlum, kLine);
        // Hair over the top and the back of the head, inside its outline, with a fringe.
        const float fringe = 17.0f + 2.5f * std::sin(x * 0.7f) - y;
        const float hair = std::max(head + kLine, -std::max(fringe, 19.0f - x + 0.4f * (y - 30)));
        s.Over(Mix(kCocoa, kHoney, 0.12f + 0.25f * Smooth(4, 24, y)), Cover(hair));
        s.Over(Mix(kCocoa, kHoney, 0.45f),
               0.5f * Cover(std::max(hair, std::fabs(Circle(x, y, 26, 22, 11)) - 1)));
        s.Over(kRose, 0.55f * Cover(Circle(x, y, 43, 37, 4.5f)));
        s.Over(kPlum, Cover(Circle(x, y, 44, 28, 3.2f)));
        s.Over(kWhite, Cover(Circle(x, y, 45.0f, 27.0f, 1.1f)));
        // A small smile.
        const float smile = std::fabs(Circle(x, y, 43, 34, 6)) - 0.8f;
        s.Over(kPlum, Cover(std::max(smile, 38.0f - y)));
    });
    ok = Paint(dir + "/pip_torso.png", 64, 64,
               [](float x, float y, Sample& s) {
                   const Color tunic = Mix(Mix(kTeal, kCream, 0.18f), kTeal, Smooth(6, 54, y));
                   const float body = RoundRect(x, y, 32, 34, 21, 29, 12);
                   s.Shape(body, tunic, kPlum, kLine);
                   const float inside = body + kLine;
                   s.Over(kHoney, Cover(std::max(inside, std::fabs(y - 51) - 3.5f)));
                   s.Over(kCocoa, Cover(std::max(inside, RoundRect(x, y, 32, 51, 4, 3.5f, 1))));
                   s.Over(kCream, Cover(std::max(inside, Circle(x, y, 32, 4, 10))));
                   s.Over(kWhite,
                          0.25f * Cover(std::max(inside, RoundRect(x, y, 24, 22, 6, 12, 6))));
               }) &&
         ok;
    for (bool back : {false, true}) {
        const std::string tail = back ? "_b.png" : ".png";
        ok = Paint(dir + "/pip_arm_up" + tail, 16, 32,
                   [back](float x, float y, Sample& s) {
                       s.Shape(Capsule(x, y, 8, 7, 25, 6.5f), Shade(Mix(kTeal, kCream, 0.1f), back),
                               kPlum, kLine);
                   }) &&
             ok;
        ok = Paint(dir + "/pip_arm_low" + tail, 16, 32,
                   [back](float x, float y, Sample& s) {
                       // Forearm from the elbow (bottom) to the hand (top).
                       s.Shape(Capsule(x, y, 8, 9, 27, 4.5f), Shade(kSkin, back), kPlum, kLine);
                       s.Shape(Circle(x, y, 8, 7, 6), Shade(kSkin, back), kPlum, kLine);
                   }) &&
             ok;
        ok = Paint(dir + "/pip_leg_up" + tail, 32, 32,
                   [back](float x, float y, Sample& s) {
                       s.Shape(Capsule(x, y, 16, 8, 25, 9), Shade(kTrousers, back), kPlum, kLine);
                   }) &&
             ok;
        ok = Paint(dir + "/pip_leg_low" + tail, 32, 32,
                   [back](float x, float y, Sample& s) {
                       // Shin from the knee (bottom) to the shoe (top). The leg hangs upside down,
                       // so the toe drawn on the left points forward.
                       s.Shape(Capsule(x, y, 16, 12, 26, 8), Shade(kTrousers, back), kPlum, kLine);
                       s.Shape(RoundRect(x, y, 12, 7, 11, 6, 5.5f), Shade(kCoral, back), kPlum,
                               kLine);
                       s.Over(kWhite, 0.35f * Cover(RoundRect(x, y, 10, 4.5f, 5, 1.3f, 1.3f)));
                   }) &&
             ok;
    }
    return ok;
}

// --- effects --------------------------------------------------------------------------------

bool DrawEffects(const std::string& fx, const std::string& decals) {
    // Water that tiles: sums of waves whose periods divide the picture.
    bool ok = Paint(fx + "/pond_water.png", 256, 256, [](float x, float y, Sample& s) {
        const float u = x / 256.0f * 2 * kPi, v = y / 256.0f * 2 * kPi;
        const float w = std::sin(3 * u + 2 * v + std::sin(2 * v) * 1.3f) * 0.5f +
                        std::sin(5 * v - u + std::cos(3 * u)) * 0.35f +
                        std::sin(7 * u + 9 * v) * 0.15f;
        const Color deep = Mix(kTeal, kPlum, 0.42f);
        Color c = Mix(deep, kTeal, 0.5f + 0.5f * w);
        c = Mix(c, Mix(kTeal, kCream, 0.55f), Smooth(0.62f, 0.95f, w));
        s.Over(c, 1.0f);
    });
    // A power-of-two cloth: its size is the soft body's.
    ok = Paint(fx + "/flag.png", 256, 128,
               [](float x, float y, Sample& s) {
                   const float body = RoundRect(x, y, 128, 64, 126, 62, 5);
                   const Color stripe = (int(y / 128.0f * 5.0f) % 2 == 0) ? kCoral : kButter;
                   s.Shape(body, Mix(stripe, kRose, 0.1f * Smooth(0, 256, x)), kPlum, 3.0f);
                   const float inside = body + 3.0f;
                   // The heart in the middle of the cloth, and the hem along the pole.
                   const float heart = Heart(x, y, 128, 66, 32);
                   s.Over(kPlum, Cover(std::max(inside, heart)));
                   s.Over(kCream, Cover(std::max(inside, heart + 2.6f)));
                   s.Over(kCocoa, Cover(std::max(inside, x - 12)));
               }) &&
         ok;
    // The stone rim laid over the pond's water (its widget is 520 x 270 pixels): it hides
    // the cell edges of the water's oval.
    ok = Paint(fx + "/pond_rim.png", 512, 256,
               [](float x, float y, Sample& s) {
                   const float ex = (x - 256) / 256.0f, ey = (y - 128) / 128.0f;
                   const float r = std::sqrt(ex * ex + ey * ey);
                   const float px =
                       r * 128.0f;  // distance in pixels across the rim (the short axis)
                   const float inner = 0.84f * 128.0f, outer = 0.99f * 128.0f;
                   const float ring = std::max(inner - px, px - outer);
                   const float stones = std::sin(std::atan2(ey, ex) * 26.0f) * 0.5f + 0.5f;
                   const Color stone =
                       Mix(Mix(kCream, kCocoa, 0.5f), Mix(kCream, kCocoa, 0.3f), stones);
                   s.Shape(ring, Mix(stone, kPlum, 0.25f * Smooth(inner, outer, px)), kPlum, 1.8f);
                   s.Over(kWhite,
                          0.25f * Cover(std::max(ring + 1.8f, std::fabs(px - inner - 3) - 1.2f)));
               }) &&
         ok;
    ok = Paint(decals + "/spr_glow_007.png", 128, 128,
               [](float x, float y, Sample& s) {
                   const float r = std::hypot(x - 64, y - 64) / 64.0f;
                   const float k = std::max(0.0f, 1.0f - r);
                   s.Over(kWhite, k * k * (3.0f - 2.0f * k));
               }) &&
         ok;
    return ok;
}

// --- the backdrop ---------------------------------------------------------------------------

// Painted in screen pixels (1024 x 768) into a 1024 x 1024 texture stretched over the screen.
bool DrawBackdrop(const std::string& ui_img) {
    return Paint(ui_img + "/garden_bg.png", 1024, 1024, [](float px, float py, Sample& s) {
        const float x = px, y = py * 768.0f / 1024.0f;
        // Sky: plum above, rose, then the warm band over the hills.
        Color sky = Mix(Mix(kPlum, kRose, 0.15f), kRose, Smooth(0, 300, y));
        sky = Mix(sky, Mix(kApricot, kButter, 0.4f), Smooth(230, 400, y));
        s.Over(sky, 1.0f);
        s.Over(Mix(kButter, kCream, 0.5f), 0.9f * Cover(Circle(x, y, 250, 380, 58)));
        s.Over(kButter, 0.25f * Cover(Circle(x, y, 250, 380, 90)));
        // Two rows of hills.
        const float far = 385 + std::sin(x * 0.006f + 1.2f) * 26 + std::sin(x * 0.017f) * 8;
        s.Over(Mix(kRose, kPlum, 0.35f), Cover(far - y));
        const float near = 430 + std::sin(x * 0.004f + 3.0f) * 22 + std::sin(x * 0.013f + 1) * 9;
        s.Over(Mix(kCocoa, kRose, 0.3f), Cover(near - y));
        // The meadow, darker towards the front, with flowers.
        const float ground = 455 + std::sin(x * 0.003f) * 10;
        const Color meadow =
            Mix(Mix(kApricot, kCocoa, 0.45f), Mix(kCocoa, kPlum, 0.45f), Smooth(ground, 768, y));
        s.Over(meadow, Cover(ground - y));
        for (int i = 0; i < 60; ++i) {
            const float fx = std::fmod(float(i) * 197.3f + 31, 1024.0f);
            const float fy = 480 + std::fmod(float(i) * 71.9f, 280.0f);
            const bool in_pond = Ellipse(fx, fy, 300, 601, 290, 170) < 0;
            const bool on_path = fx > 590 && fx < 760 && fy > 560;
            if (in_pond || on_path) continue;
            const Color petal = i % 3 == 0 ? kCream : i % 3 == 1 ? kRose : kButter;
            s.Over(petal, Cover(Circle(x, y, fx, fy, 2.6f + float(i % 4) * 0.5f)));
        }
        // The dark pond bed under the water (its rim is drawn over the water).
        s.Over(Mix(kCocoa, kPlum, 0.4f), 0.5f * Cover(Ellipse(x, y, 302, 606, 268, 142)));
        s.Over(Mix(kTeal, kPlum, 0.55f), Cover(Ellipse(x, y, 300, 601, 250, 128)));
        // Sand where Pip walks, fading into the meadow.
        const float sand = Ellipse(x, y, 700, 646, 200, 26);
        s.Over(Mix(kButter, kApricot, 0.5f), 0.75f * (1.0f - Smooth(-22, 6, sand)));
        // The flag pole with its knob.
        s.Shape(RoundRect(x, y, 660, 380, 5, 240, 3), Mix(kCocoa, kHoney, 0.2f), kPlum, 1.5f);
        s.Shape(Circle(x, y, 660, 138, 8), kHoney, kPlum, 1.5f);
        // The lamp post and its glass.
        s.Shape(RoundRect(x, y, 962, 470, 5, 180, 3), Mix(kPlum, kCocoa, 0.4f), kPlum, 1.5f);
        s.Shape(RoundRect(x, y, 962, 280, 18, 24, 6), Mix(kButter, kCream, 0.5f), kPlum, 2.0f);
        s.Shape(RoundRect(x, y, 962, 252, 22, 5, 3), Mix(kPlum, kCocoa, 0.4f), kPlum, 1.5f);
        // Round shrubs at the right.
        for (const auto& b : {std::pair{990.0f, 600.0f}, {880.0f, 640.0f}, {1010.0f, 700.0f}})
            s.Shape(Circle(x, y, b.first, b.second, 46), Mix(kRose, kPlum, 0.55f), kPlum, 2.0f);
    });
}

}  // namespace

bool DrawGardenArt(const std::string& data) {
    bool ok = true;
    for (const char* folder : {"/chars", "/fx", "/decals", "/ui_img"})
        ok = ok && tool::MakeFolder("demoart", data + folder);
    ok = ok && DrawPip(data + "/chars");
    ok = ok && DrawEffects(data + "/fx", data + "/decals");
    ok = ok && DrawBackdrop(data + "/ui_img");
    return ok;
}

}  // namespace demoart
