// Helpers for the audio library tests: generated sounds, measurements and a library fixture
// running on the virtual output.
#pragma once

#include "platform/bass/bass.h"
#include "platform/bass/wav_sink.h"
#include "support/test_files.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace audiotest {

constexpr int kRate = 44100;

// Interleaved sine tone.
inline std::vector<float> sine(double freq, double seconds, float amp, int channels = 1,
                               int rate = kRate) {
    std::size_t frames = static_cast<std::size_t>(seconds * rate + 0.5);
    std::vector<float> out(frames * channels);
    for (std::size_t i = 0; i < frames; ++i) {
        float v = amp * static_cast<float>(std::sin(2.0 * M_PI * freq * i / rate));
        for (int c = 0; c < channels; ++c) out[i * channels + c] = v;
    }
    return out;
}

struct MemWriter {
    std::vector<unsigned char> bytes;
    sf_count_t pos = 0;
};

inline sf_count_t mw_len(void* u) {
    return static_cast<sf_count_t>(static_cast<MemWriter*>(u)->bytes.size());
}
inline sf_count_t mw_seek(sf_count_t off, int whence, void* u) {
    auto* m = static_cast<MemWriter*>(u);
    sf_count_t base = whence == SEEK_CUR ? m->pos : whence == SEEK_END ? mw_len(u) : 0;
    m->pos = base + off;
    return m->pos;
}
inline sf_count_t mw_read(void* ptr, sf_count_t n, void* u) {
    auto* m = static_cast<MemWriter*>(u);
    sf_count_t left = std::max<sf_count_t>(0, mw_len(u) - m->pos);
    n = std::min(n, left);
    std::memcpy(ptr, m->bytes.data() + m->pos, static_cast<std::size_t>(n));
    m->pos += n;
    return n;
}
inline sf_count_t mw_write(const void* ptr, sf_count_t n, void* u) {
    auto* m = static_cast<MemWriter*>(u);
    if (static_cast<std::size_t>(m->pos + n) > m->bytes.size())
        m->bytes.resize(static_cast<std::size_t>(m->pos + n));
    std::memcpy(m->bytes.data() + m->pos, ptr, static_cast<std::size_t>(n));
    m->pos += n;
    return n;
}
inline sf_count_t mw_tell(void* u) { return static_cast<MemWriter*>(u)->pos; }

// Encodes interleaved floats into a file image of the given libsndfile format; empty when the
// format cannot be written.
inline std::vector<unsigned char> encode(const std::vector<float>& pcm, int channels, int rate,
                                         int format = SF_FORMAT_WAV | SF_FORMAT_PCM_16) {
    MemWriter m;
    SF_VIRTUAL_IO io{mw_len, mw_seek, mw_read, mw_write, mw_tell};
    SF_INFO info{};
    info.channels = channels;
    info.samplerate = rate;
    info.format = format;
    SNDFILE* f = sf_open_virtual(&io, SFM_WRITE, &info, &m);
    if (!f) return {};
    sf_writef_float(f, pcm.data(), static_cast<sf_count_t>(pcm.size() / channels));
    sf_close(f);
    return m.bytes;
}

inline void write_bytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    vt_test::WriteFile(path, bytes);
}

// Left channel (or right) of interleaved stereo, from `first` frame for `count` frames.
inline std::vector<float> channel_of(const std::vector<float>& stereo, int ch,
                                     std::size_t first = 0, std::size_t count = SIZE_MAX) {
    std::vector<float> out;
    std::size_t frames = stereo.size() / 2;
    for (std::size_t i = first; i < frames && i - first < count; ++i)
        out.push_back(stereo[i * 2 + ch]);
    return out;
}

inline float peak(const std::vector<float>& v) {
    float p = 0;
    for (float x : v) p = std::max(p, std::fabs(x));
    return p;
}

inline double rms(const std::vector<float>& v) {
    if (v.empty()) return 0;
    double s = 0;
    for (float x : v) s += static_cast<double>(x) * x;
    return std::sqrt(s / v.size());
}

// Rising zero crossings (with a small hysteresis against noise).
inline int rising_crossings(const std::vector<float>& v) {
    int n = 0;
    bool below = false;
    for (float x : v) {
        if (x < -0.01f) {
            below = true;
        } else if (x > 0.01f && below) {
            ++n;
            below = false;
        }
    }
    return n;
}

// A four-channel module of our own: one square-wave instrument, a few notes, then a pattern
// break that ends the song after `rows` rows at speed 3 (about 60 ms per row).
inline std::vector<unsigned char> tiny_mod(int rows = 16) {
    std::vector<unsigned char> m;
    auto put = [&](const void* p, std::size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        m.insert(m.end(), b, b + n);
    };
    auto be16 = [&](unsigned v) {
        m.push_back(static_cast<unsigned char>(v >> 8));
        m.push_back(static_cast<unsigned char>(v));
    };
    char title[20] = "vt tiny tune";
    put(title, 20);
    const unsigned sample_len = 32;  // bytes
    for (int s = 0; s < 31; ++s) {
        char name[22] = {};
        if (s == 0) std::strcpy(name, "square");
        put(name, 22);
        be16(s == 0 ? sample_len / 2 : 0);  // length in words
        m.push_back(0);                     // finetune
        m.push_back(s == 0 ? 64 : 0);       // volume
        be16(0);                            // loop start
        be16(s == 0 ? sample_len / 2 : 1);  // loop length
    }
    m.push_back(1);    // song length
    m.push_back(127);  // restart
    unsigned char orders[128] = {};
    put(orders, 128);
    put("M.K.", 4);
    const unsigned periods[4] = {428, 381, 339, 320};  // C D E F
    for (int row = 0; row < 64; ++row) {
        for (int ch = 0; ch < 4; ++ch) {
            unsigned char cell[4] = {};
            if (ch == 0 && row < rows && row % 4 == 0) {
                unsigned period = periods[(row / 4) % 4];
                cell[0] = static_cast<unsigned char>((1 & 0xF0) | (period >> 8));
                cell[1] = static_cast<unsigned char>(period & 0xFF);
                cell[2] = static_cast<unsigned char>((1 & 0x0F) << 4);
            }
            if (ch == 1 && row == 0) {
                cell[2] = 0x0F;  // set speed
                cell[3] = 3;
            }
            if (ch == 1 && row == rows - 1) cell[2] = 0x0D;  // pattern break: the song ends
            put(cell, 4);
        }
    }
    for (unsigned i = 0; i < sample_len; ++i) m.push_back(i < sample_len / 2 ? 0x50 : 0xB0);
    return m;
}

// Runs each test on a fresh library with the virtual output and a temporary folder.
class AudioFixture : public ::testing::Test {
protected:
    void SetUp() override {
        bass::Config cfg;
        cfg.output = bass::Output::Virtual;
        bass::configure(cfg);
        ASSERT_TRUE(bass::init(bass::kDefaultDevice, kRate, 0)) << bass::error_code();
    }
    void TearDown() override {
        if (bass::is_initialised()) bass::shutdown();
        bass::configure(bass::Config{});
    }
    std::string path(const std::string& name) const { return dir_ + "/" + name; }

    // Renders `seconds` of output into a fresh capture.
    std::vector<float> run(double seconds) {
        bass::WavSink sink;
        EXPECT_TRUE(sink.advance_seconds(seconds));
        return sink.samples();
    }

    bass::Handle load(const std::vector<float>& pcm, int channels, std::uint32_t flags = 0,
                      std::uint32_t max = 10, int rate = kRate) {
        auto bytes = encode(pcm, channels, rate);
        return bass::sample_load(bytes.data(), bytes.size(), max, flags);
    }

    bass::Handle play(bass::Handle sample) {
        bass::Handle ch = bass::sample_get_channel(sample, false);
        if (ch) {
            EXPECT_TRUE(bass::channel_play(ch, true));
        }
        return ch;
    }

    vt_test::TempFolder temp_{"bass"};
    std::string dir_ = temp_.Path();
};

}  // namespace audiotest
