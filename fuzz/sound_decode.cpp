// Sound files from outside (the data archive, loose files): whole-file decoding from memory and
// from a file, the streaming file decoder (read, rewind, read on) and the tracker-module player.
// WAV, OGG and MP3 go through libsndfile, modules through libxmp.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "platform/bass/bass.h"
#include "platform/bass/decoder.h"

namespace {

// At most ten seconds of 48 kHz sound are decoded per input: longer ones only cost time.
constexpr std::size_t kMaxFrames = 480000;

void CheckPcm(const bass::detail::DecodedPcm& pcm) {
    if (pcm.channels != 1 && pcm.channels != 2) __builtin_trap();
    if (pcm.samples.size() != pcm.frames * std::size_t(pcm.channels)) __builtin_trap();
    for (float v : pcm.samples)
        if (!(v >= -4.0f && v <= 4.0f)) __builtin_trap();
}

void Pull(bass::detail::Source& source, bool loop) {
    std::vector<float> frames(2 * 4096);
    for (int i = 0; i < 4; ++i) {
        const std::size_t n = source.read(frames.data(), 4096, loop);
        if (n > 4096) __builtin_trap();
        for (std::size_t k = 0; k < 2 * n; ++k)
            if (!std::isfinite(frames[k])) __builtin_trap();
        if (n == 0) break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = fuzz::ScratchPath("sound");
    bass::detail::DecodedPcm pcm;
    if (bass::detail::decode_memory(data, size, kMaxFrames, &pcm) == bass::kOk) CheckPcm(pcm);

    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    bass::detail::DecodedPcm fromFile;
    if (bass::detail::decode_file(path, kMaxFrames, &fromFile) == bass::kOk) CheckPcm(fromFile);
    int error = 0;
    if (auto stream = bass::detail::open_file_source(path, &error)) {
        Pull(*stream, true);
        if (stream->rewind()) Pull(*stream, false);
    }
    std::remove(path.c_str());

    if (auto module = bass::detail::open_module_source(data, size, 44100, &error)) {
        Pull(*module, false);
        if (module->rewind()) Pull(*module, true);
    }
    return 0;
}
