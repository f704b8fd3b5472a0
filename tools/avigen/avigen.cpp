// avigen: writes a small clip. The test look: each frame is one flat colour from a fixed cycle,
// with a white bar whose position moves one step per frame, so playback order is easy to see.
// The harbour look: the demo game's night harbour in its palette (tools/demoart/palette.h), a
// lighthouse beam sweeping over rippling water, twinkling stars and a bobbing boat; its last
// frame leads into its first, so it loops without a jump.
//
//   avigen OUT.avi [--codec raw24|raw32|mjpeg|msvideo1|cinepak] [--size WxH] [--frames N] [--fps N]
//                  [--look bars|harbour]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "../demoart/palette.h"
#include "avi_writer.h"
#include "tool_args.h"

namespace {

constexpr uint32_t kCycle[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF};

uint32_t Pixel(int frame, int width, int x, int y) {
    (void)y;
    const int bar = width > 0 ? frame % width : 0;
    if (x == bar) return 0xFFFFFF;
    return kCycle[frame % (sizeof kCycle / sizeof kCycle[0])];
}

uint32_t Pack(const demoart::Color& c) {
    auto byte = [](float v) { return uint32_t(std::clamp(v + 0.5f, 0.0f, 255.0f)); };
    return byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

// The night harbour at sample point (x, y) of a 160 x 120 picture, at phase t (0..1 of a loop).
demoart::Color Harbour(float x, float y, float t) {
    using namespace demoart;
    const float tau = 6.2831853f;
    const float horizon = 74.0f;
    const Color night{40, 16, 36};
    Color c = y < horizon ? Mix(Mix(kPlum, night, 0.4f), Mix(kRose, kPlum, 0.3f), y / horizon)
                          : Mix(Mix(kTeal, kPlum, 0.45f), Mix(kTeal, night, 0.7f),
                                (y - horizon) / (120.0f - horizon));
    // Stars, each twinkling at its own pace.
    const float stars[][3] = {{22, 10, 0.1f},  {58, 20, 0.5f}, {96, 8, 0.3f},  {128, 26, 0.8f},
                              {144, 12, 0.6f}, {80, 36, 0.9f}, {36, 40, 0.2f}, {112, 46, 0.4f}};
    for (const auto& st : stars) {
        const float k = 0.55f + 0.45f * std::sin(tau * (t * 2.0f + st[2]));
        c = Mix(c, kCream, k * Cover(Circle(x, y, st[0], st[1], 0.9f)));
    }
    c = Mix(c, kCream, Cover(std::max(Circle(x, y, 132, 22, 8), -Circle(x, y, 135, 20, 7))));
    // Ripples drifting towards the shore, lit where the beam falls.
    const float beam = 0.55f * std::sin(tau * t) - 0.12f;  // the beam's angle, radians
    if (y > horizon) {
        const float depth = (y - horizon) / (120.0f - horizon);
        const float ripple =
            std::sin(y * 1.6f / (0.25f + depth) - tau * t * 2.0f + std::sin(x * 0.12f));
        c = Mix(c, kCream, 0.18f * Smooth(0.75f, 0.98f, ripple));
    }
    // The beam: a soft wedge from the lantern.
    const float lx = 30.0f, ly = 44.0f;
    const float angle = std::atan2(y - ly, x - lx);
    const float off = std::fabs(angle - beam);
    if (x > lx)
        c = Mix(c, kButter,
                0.45f * (1.0f - Smooth(0.05f, 0.16f, off)) *
                    (1.0f - Smooth(10.0f, 150.0f, std::hypot(x - lx, y - ly))));
    // The rock and the lighthouse.
    c = Mix(c, Mix(kPlum, night, 0.3f), Cover(Circle(x, y, 24, 98, 34)));
    const float u = std::clamp((y - 48.0f) / 26.0f, 0.0f, 1.0f);
    const float tower =
        std::max(std::fabs(x - lx) - (4.0f + 3.0f * u), std::max(48.0f - y, y - 74.0f));
    const bool band = int((y - 48.0f) / 6.5f) % 2 == 1;
    c = Mix(c, band ? kRose : kCream, Cover(tower));
    c = Mix(c, kButter, 0.7f * std::max(0.0f, 1.0f - Circle(x, y, lx, ly, 0.0f) / 14.0f));
    c = Mix(c, Mix(kButter, kCream, 0.5f), Cover(RoundRect(x, y, lx, ly, 4, 3.5f, 1)));
    c = Mix(c, kPlum, Cover(RoundRect(x, y, lx, ly - 5.5f, 6, 1.5f, 1)));
    // A boat bobbing on the swell.
    const float bob = 1.2f * std::sin(tau * t);
    const float by = 86.0f + bob;
    c = Mix(c, kCocoa, Cover(RoundRect(x, y, 104, by, 12, 2.5f, 2)));
    c = Mix(c, Mix(kCream, kButter, 0.4f),
            Cover(std::max({x - 110.0f + (by - 3.0f - y) * 0.45f, 104.0f - x, y - (by - 3.0f),
                            by - 24.0f - y})));
    c = Mix(c, kHoney, Cover(Circle(x, y, 98, by - 4.0f, 1.4f)));
    return c;
}

// The harbour, sampled 3 x 3 per pixel and scaled to the clip's size.
uint32_t HarbourPixel(int frame, int frames, int width, int height, int x, int y) {
    const float t = frames > 0 ? float(frame) / float(frames) : 0.0f;
    float r = 0, g = 0, b = 0;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const float sx = (float(x) + (float(i) + 0.5f) / 3.0f) * 160.0f / float(width);
            const float sy = (float(y) + (float(j) + 0.5f) / 3.0f) * 120.0f / float(height);
            const demoart::Color c = Harbour(sx, sy, t);
            r += c.r;
            g += c.g;
            b += c.b;
        }
    return Pack(demoart::Color{r / 9.0f, g / 9.0f, b / 9.0f});
}

const char kUsage[] =
    "usage: avigen OUT.avi [--codec raw24|raw32|mjpeg|msvideo1|cinepak] [--size WxH]\n"
    "              [--frames N] [--fps N] [--look bars|harbour]\n"
    "Writes a clip. bars (the default): each frame one flat colour of a fixed cycle with a\n"
    "white bar that moves one column per frame. harbour: the demo game's night harbour, looping.\n"
    "Defaults: raw24, 64x48, 25 frames at 25 frames a second.\n";

}  // namespace

int main(int argc, char** argv) {
    if (tool::WantsHelp(argc, argv)) return tool::Help(kUsage);
    std::string out;
    std::string codec = "raw24";
    std::string look = "bars";
    int width = 64, height = 48, frames = 25, fps = 25;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (!tool::IsOption(a)) {
            if (!out.empty())
                return tool::UsageError("avigen", "unexpected argument '" + a + "'", kUsage);
            out = a;
            continue;
        }
        if (a != "--codec" && a != "--size" && a != "--frames" && a != "--fps" && a != "--look")
            return tool::UnknownOption("avigen", a, kUsage);
        if (i + 1 >= argc)
            return tool::UsageError("avigen", "option '" + a + "' requires an argument", kUsage);
        const char* v = argv[++i];
        if (a == "--codec")
            codec = v;
        else if (a == "--look")
            look = v;
        else if (a == "--size") {
            if (std::sscanf(v, "%dx%d", &width, &height) != 2)
                return tool::UsageError("avigen", "--size takes WxH", kUsage);
        } else if (a == "--frames")
            frames = std::atoi(v);
        else
            fps = std::atoi(v);
    }
    if (out.empty()) return tool::UsageError("avigen", "no output file", kUsage);
    if (width < 1 || height < 1 || width > 4096 || height > 4096 || frames < 0 || frames > 100000 ||
        fps < 1 || fps > 1000) {
        std::fprintf(stderr, "avigen: values out of range\n");
        return 2;
    }
    if (look != "bars" && look != "harbour")
        return tool::UsageError("avigen", "--look takes bars or harbour", kUsage);
    if (!tool::MakeParentFolder("avigen", out)) return 1;
    avigen::PixelFn pixel = [width](int f, int x, int y) { return Pixel(f, width, x, y); };
    if (look == "harbour")
        pixel = [=](int f, int x, int y) { return HarbourPixel(f, frames, width, height, x, y); };
    if (codec == "raw24" || codec == "raw32") {
        avigen::RawOptions o;
        o.width = width;
        o.height = height;
        o.frames = frames;
        o.bits = codec == "raw32" ? 32 : 24;
        o.rate = uint32_t(fps);
        if (!avigen::WriteFile(out, avigen::BuildRawAvi(o, pixel))) {
            std::fprintf(stderr, "avigen: cannot write %s\n", out.c_str());
            return 1;
        }
        return 0;
    }
    avigen::EncodedOptions o;
    o.codec = codec;
    o.width = width;
    o.height = height;
    o.frames = frames;
    o.fps = fps;
    const std::string error = avigen::WriteEncodedAvi(out, o, pixel);
    if (!error.empty()) {
        std::fprintf(stderr, "avigen: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
