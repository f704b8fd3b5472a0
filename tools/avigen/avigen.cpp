// avigen: writes a small clip. The test clip: each frame is one flat colour from a fixed cycle,
// with a white bar whose position moves one step per frame, so playback order is easy to see.
// The harbour scene: the demo game's intro (dawn over the harbour, harbour_scene.h).
//
//   avigen OUT.avi [--codec raw24|raw32|mjpeg|msvideo1|cinepak] [--size WxH] [--frames N]
//                  [--fps N] [--scene bars|harbour] [--quality 2..31]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "avi_writer.h"
#include "harbour_scene.h"
#include "tool_args.h"

namespace {

constexpr uint32_t kCycle[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF};

uint32_t Pixel(int frame, int width, int x, int y) {
    (void)y;
    const int bar = width > 0 ? frame % width : 0;
    if (x == bar) return 0xFFFFFF;
    return kCycle[frame % (sizeof kCycle / sizeof kCycle[0])];
}

const char kUsage[] =
    "usage: avigen OUT.avi [--codec raw24|raw32|mjpeg|msvideo1|cinepak] [--size WxH]\n"
    "              [--frames N] [--fps N] [--scene bars|harbour] [--quality 2..31]\n"
    "Writes a clip. The bars scene (the default) is a test clip: each frame one flat colour of\n"
    "a fixed cycle with a white bar that moves one column per frame. The harbour scene is the\n"
    "demo game's intro: dawn over the harbour. Defaults: raw24, 64x48, 25 frames at 25 frames a\n"
    "second; --quality sets the JPEG-based codecs' scale (2 best, the default).\n";

}  // namespace

int main(int argc, char** argv) {
    if (tool::WantsHelp(argc, argv)) return tool::Help(kUsage);
    std::string out;
    std::string codec = "raw24";
    std::string scene = "bars";
    int width = 64, height = 48, frames = 25, fps = 25, quality = 2;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (!tool::IsOption(a)) {
            if (!out.empty())
                return tool::UsageError("avigen", "unexpected argument '" + a + "'", kUsage);
            out = a;
            continue;
        }
        if (a != "--codec" && a != "--size" && a != "--frames" && a != "--fps" && a != "--scene" &&
            a != "--quality")
            return tool::UnknownOption("avigen", a, kUsage);
        if (i + 1 >= argc)
            return tool::UsageError("avigen", "option '" + a + "' requires an argument", kUsage);
        const char* v = argv[++i];
        if (a == "--codec")
            codec = v;
        else if (a == "--size") {
            if (std::sscanf(v, "%dx%d", &width, &height) != 2)
                return tool::UsageError("avigen", "--size takes WxH", kUsage);
        } else if (a == "--frames")
            frames = std::atoi(v);
        else if (a == "--scene")
            scene = v;
        else if (a == "--quality")
            quality = std::atoi(v);
        else
            fps = std::atoi(v);
    }
    if (out.empty()) return tool::UsageError("avigen", "no output file", kUsage);
    if (scene != "bars" && scene != "harbour")
        return tool::UsageError("avigen", "unknown scene '" + scene + "'", kUsage);
    if (quality < 2 || quality > 31)
        return tool::UsageError("avigen", "--quality takes 2..31", kUsage);
    if (width < 1 || height < 1 || width > 4096 || height > 4096 || frames < 0 || frames > 100000 ||
        fps < 1 || fps > 1000) {
        std::fprintf(stderr, "avigen: values out of range\n");
        return 2;
    }
    if (!tool::MakeParentFolder("avigen", out)) return 1;
    avigen::PixelFn pixel = [width](int f, int x, int y) { return Pixel(f, width, x, y); };
    if (scene == "harbour")
        pixel = [=](int f, int x, int y) {
            return avigen::HarbourPixel(f, frames, width, height, x, y);
        };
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
    o.qscale = quality;
    const std::string error = avigen::WriteEncodedAvi(out, o, pixel);
    if (!error.empty()) {
        std::fprintf(stderr, "avigen: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
