// Mixing cost of the audio library: 32 playing channels at 44.1 kHz stereo on the virtual
// output. The counter rt_percent is mixing time as a percentage of the audio time mixed
// (1.0 = 1% of one core).
#include "platform/bass/bass.h"
#include "platform/bass/wav_sink.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Measures how long the audio library takes to mix blocks of sound that no device plays. Each case
// calls start(), writes sine tones to temporary WAV files, sets its channels playing and then
// renders one block per iteration. It ends in report(), which turns the elapsed time into
// rt_percent and shuts the library down, so every successful start() needs one report().
constexpr int kRate = 44100;
// Frames per render call: 1024 / 44100 is about 23.2 ms of audio.
constexpr std::size_t kBlock = 1024;
constexpr int kChannels = 32;

std::string make_tone(int channels, double seconds, const char* name) {
    std::size_t frames = static_cast<std::size_t>(seconds * kRate);
    std::vector<float> pcm(frames * channels);
    // Samples are interleaved, and channel c runs at c + 1 times the base frequency of about 351
    // Hz. At an amplitude of 0.02, 32 such tones add up to 0.64 at most, below full scale.
    for (std::size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            pcm[i * channels + c] = 0.02f * static_cast<float>(std::sin(0.05 * (c + 1) * i));
    std::string path = std::string("/tmp/vt_bench_") + name + ".wav";
    bass::write_wav_file(path, pcm.data(), frames, channels, kRate);
    return path;
}

bool start() {
    bass::Config cfg;
    cfg.output = bass::Output::Virtual;
    // The configuration goes in before init so that init opens the virtual output.
    bass::configure(cfg);
    return bass::init(bass::kDefaultDevice, kRate, 0);
}

using Clock = std::chrono::steady_clock;

void report(benchmark::State& state, Clock::duration spent) {
    // For example, 1000 iterations are about 23.2 s of audio, so 0.232 s spent gives 1.0 percent.
    double audio = static_cast<double>(state.iterations()) * kBlock / kRate;
    double seconds = std::chrono::duration<double>(spent).count();
    state.counters["rt_percent"] = audio > 0 ? 100.0 * seconds / audio : 0.0;
    bass::shutdown();
}

// Sample channels; range(0) = channels per frame of the sample, range(1) = pitched (resampled).
void BM_MixSamples(benchmark::State& state) {
    if (!start()) {
        state.SkipWithError("audio start failed");
        return;
    }
    const int channels = static_cast<int>(state.range(0));
    const bool pitched = state.range(1) != 0;
    std::string path = make_tone(channels, 2.0, channels == 1 ? "mono" : "stereo");
    // Looping matters: two seconds last only about 86 blocks, after which unlooped channels would
    // fall silent and stop costing what is being measured.
    bass::Handle s = bass::sample_load_file(path, kChannels, bass::kFlagLoop);
    for (int i = 0; i < kChannels; ++i) {
        bass::Handle ch = bass::sample_get_channel(s, false);
        bass::channel_set_attribute(ch, bass::kAttribVolume, 0.5f);
        // Spreads the pitch from -5.0 to 6.47 over the 32 channels. None lands on 0: i = 13 gives
        // -0.19 and i = 14 gives 0.18.
        if (pitched) bass::channel_set_attribute(ch, bass::kAttribPitch, -5.0f + 0.37f * i);
        bass::channel_play(ch, true);
    }
    // Two floats per frame, since the output is stereo while render counts in frames.
    std::vector<float> out(kBlock * 2);
    auto begin = Clock::now();
    for (auto _ : state) {
        bass::render(out.data(), kBlock);
        benchmark::DoNotOptimize(out.data());
    }
    std::remove(path.c_str());
    report(state, Clock::now() - begin);
}
BENCHMARK(BM_MixSamples)->Args({1, 0})->Args({2, 0})->Args({1, 1})->Args({2, 1});

// One streamed file (decoded on the render path here) plus 31 sample channels.
void BM_MixStreamAndSamples(benchmark::State& state) {
    if (!start()) {
        state.SkipWithError("audio start failed");
        return;
    }
    std::string music = make_tone(2, 30.0, "music");
    std::string sfx = make_tone(1, 1.0, "sfx");
    bass::Handle st = bass::stream_create_file(music, 0x400 | bass::kFlagLoop);
    bass::channel_play(st, false);
    bass::Handle s = bass::sample_load_file(sfx, kChannels, bass::kFlagLoop);
    // One fewer than kChannels, so that the stream brings the total to 32, as in BM_MixSamples.
    for (int i = 0; i < kChannels - 1; ++i)
        bass::channel_play(bass::sample_get_channel(s, false), true);
    std::vector<float> out(kBlock * 2);
    auto begin = Clock::now();
    for (auto _ : state) {
        bass::render(out.data(), kBlock);
        benchmark::DoNotOptimize(out.data());
    }
    // The files go only after the loop, as the stream is still being decoded while blocks render.
    std::remove(music.c_str());
    std::remove(sfx.c_str());
    report(state, Clock::now() - begin);
}
BENCHMARK(BM_MixStreamAndSamples);

}  // namespace
