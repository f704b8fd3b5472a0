// Decoding clip frames in play order (one frame per call, wrapping at the end): 640x480 clips
// written here, and the demo's intro as it ships (1024x768 MJPEG, 20 frames a second).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "../tools/avigen/avi_writer.h"
#include "platform/vfw/vfw.h"
#include "support/test_files.h"

namespace {

constexpr int kWidth = 640, kHeight = 480, kFrames = 50;

uint32_t Pixel(int f, int x, int y) {
    return uint32_t((x + f) & 0xFF) << 16 | uint32_t(y & 0xFF) << 8 | 0x40;
}

void PlayFrames(benchmark::State& state, const std::string& path, bool remove = true) {
    vfw::FileInit();
    vfw::Stream* stream = nullptr;
    if (vfw::OpenVideoStream(&stream, path.c_str()) != vfw::kOk) {
        state.SkipWithError("cannot open clip");
        vfw::FileExit();
        return;
    }
    vfw::FrameReader* reader = vfw::OpenFrameReader(stream);
    const int32_t length = vfw::StreamLength(stream);
    int32_t n = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(vfw::GetFrame(reader, n));
        n = (n + 1) % length;
    }
    state.SetItemsProcessed(state.iterations());
    vfw::CloseFrameReader(reader);
    vfw::ReleaseStream(stream);
    vfw::FileExit();
    if (remove) std::remove(path.c_str());
}

// The clips go to one temporary folder, removed when the program ends.
std::string TempPath(const char* name) {
    static const vt_test::TempFolder folder("bench_clips");
    return folder / name;
}

void BM_RawFrames(benchmark::State& state) {
    avigen::RawOptions o;
    o.width = kWidth;
    o.height = kHeight;
    o.frames = kFrames;
    const std::string path = TempPath("raw.avi");
    if (!avigen::WriteFile(path, avigen::BuildRawAvi(o, Pixel))) {
        state.SkipWithError("cannot write clip");
        return;
    }
    PlayFrames(state, path);
}
BENCHMARK(BM_RawFrames);

void BM_MjpegFrames(benchmark::State& state) {
    avigen::EncodedOptions o;
    o.width = kWidth;
    o.height = kHeight;
    o.frames = kFrames;
    const std::string path = TempPath("mjpeg.avi");
    const std::string error = avigen::WriteEncodedAvi(path, o, Pixel);
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    PlayFrames(state, path);
}
BENCHMARK(BM_MjpegFrames);

// The intro must decode well inside its 50 ms a frame, beside the splash's drawing.
void BM_DemoIntroFrames(benchmark::State& state) {
    PlayFrames(state, VT_SOURCE_DIR "/data/video/intro.avi", false);
}
BENCHMARK(BM_DemoIntroFrames);

}  // namespace
