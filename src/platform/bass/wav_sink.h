// Capture of the virtual output: each advance mixes the next frames on the virtual clock and
// appends them to a buffer and, optionally, to a 16-bit stereo WAV file (written as
// <path>.tmp and renamed to <path> by close()).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace bass {

class WavSink {
public:
    WavSink() = default;  // buffer only
    explicit WavSink(std::string path, bool keep_in_memory = true);
    ~WavSink();
    WavSink(const WavSink&) = delete;
    WavSink& operator=(const WavSink&) = delete;

    // Mixes `frames` frames through bass::render and appends them; false when rendering or
    // writing failed (see bass::error_code).
    bool advance(std::size_t frames);
    bool advance_seconds(double seconds);

    // Captured frames, interleaved stereo floats.
    const std::vector<float>& samples() const { return samples_; }
    std::size_t frames() const { return total_frames_; }
    void clear_samples() { samples_.clear(); }

    // Finishes the WAV header and moves the file into place.
    bool close();

private:
    bool open_file();

    std::string path_;
    bool keep_ = true;
    std::FILE* file_ = nullptr;
    bool file_failed_ = false;
    std::size_t total_frames_ = 0;
    std::size_t file_frames_ = 0;
    std::uint32_t rate_ = 0;
    std::vector<float> samples_;
    std::vector<float> block_;
};

// Writes interleaved float frames as a 16-bit PCM WAV file through a temporary file.
bool write_wav_file(const std::string& path, const float* samples, std::size_t frames, int channels,
                    std::uint32_t rate);

}  // namespace bass
