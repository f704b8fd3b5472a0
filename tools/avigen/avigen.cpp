// avigen: writes a small test clip. Each frame is one flat colour from a fixed cycle, with a
// white bar whose position moves one step per frame, so playback order is easy to see.
//
//   avigen OUT.avi [--codec raw24|raw32|mjpeg|msvideo1|cinepak] [--size WxH] [--frames N] [--fps N]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "avi_writer.h"

namespace {

constexpr uint32_t kCycle[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF};

uint32_t Pixel(int frame, int width, int x, int y) {
    (void)y;
    const int bar = width > 0 ? frame % width : 0;
    if (x == bar) return 0xFFFFFF;
    return kCycle[frame % (sizeof kCycle / sizeof kCycle[0])];
}

int Usage() {
    std::fprintf(stderr,
                 "usage: avigen OUT.avi [--codec raw24|raw32|mjpeg|msvideo1|cinepak] "
                 "[--size WxH] [--frames N] [--fps N]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    std::string out = argv[1];
    std::string codec = "raw24";
    int width = 64, height = 48, frames = 25, fps = 25;
    for (int i = 2; i < argc; ++i) {
        const char* a = argv[i];
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        if (!v) return Usage();
        if (!std::strcmp(a, "--codec"))
            codec = v;
        else if (!std::strcmp(a, "--size")) {
            if (std::sscanf(v, "%dx%d", &width, &height) != 2) return Usage();
        } else if (!std::strcmp(a, "--frames"))
            frames = std::atoi(v);
        else if (!std::strcmp(a, "--fps"))
            fps = std::atoi(v);
        else
            return Usage();
        ++i;
    }
    if (width < 1 || height < 1 || width > 4096 || height > 4096 || frames < 0 || frames > 100000 ||
        fps < 1 || fps > 1000) {
        std::fprintf(stderr, "avigen: values out of range\n");
        return 2;
    }
    auto pixel = [width](int f, int x, int y) { return Pixel(f, width, x, y); };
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
