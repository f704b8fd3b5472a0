/*
 * Turns float samples into 16-bit PCM WAV files, either from a caller's buffer in one go or block
 * by block from the virtual output. Both ways write to a temporary file and rename it at the end,
 * so a failed write does not leave a partial file under the final name. The sink writes a header
 * for zero frames first and replaces it in close(), when the length is known. After a file error
 * it can still capture to memory, but advance keeps returning false.
 */
#include "platform/bass/wav_sink.h"

#include "platform/bass/bass.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace bass {
namespace {

// Bytes go out lowest first whatever the host order: 0x12345678 becomes 78 56 34 12.
void put_u32(unsigned char* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

void put_u16(unsigned char* p, std::uint16_t v) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}

void make_header(unsigned char* h, std::size_t frames, int channels, std::uint32_t rate) {
    std::uint64_t data = static_cast<std::uint64_t>(frames) * channels * 2;
    // The cap leaves room for the 36 header bytes that follow the RIFF size field, so that sum
    // cannot wrap. For 44100 stereo frames the data size is 176400 and the RIFF size 176436.
    std::uint32_t data32 =
        static_cast<std::uint32_t>(std::min<std::uint64_t>(data, 0xFFFFFFFFu - 36));
    std::memcpy(h, "RIFF", 4);
    put_u32(h + 4, 36 + data32);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    put_u32(h + 16, 16);
    put_u16(h + 20, 1);
    put_u16(h + 22, static_cast<std::uint16_t>(channels));
    put_u32(h + 24, rate);
    put_u32(h + 28, rate * channels * 2);
    put_u16(h + 32, static_cast<std::uint16_t>(channels * 2));
    put_u16(h + 34, 16);
    std::memcpy(h + 36, "data", 4);
    put_u32(h + 40, data32);
}

// The count is in single samples, not frames; up to 2048 are converted per write.
bool write_pcm16(std::FILE* f, const float* samples, std::size_t count) {
    unsigned char buf[4096];
    std::size_t done = 0;
    while (done < count) {
        std::size_t n = std::min<std::size_t>(count - done, sizeof(buf) / 2);
        for (std::size_t i = 0; i < n; ++i) {
            // Clamping first keeps the result within 16 bits: 1.0 gives 32767, -1.0 gives -32767
            // and 0.5 gives 16384.
            float v = std::clamp(samples[done + i], -1.0f, 1.0f);
            auto s = static_cast<std::int16_t>(std::lround(v * 32767.0f));
            put_u16(buf + i * 2, static_cast<std::uint16_t>(s));
        }
        if (std::fwrite(buf, 2, n, f) != n) return false;
        done += n;
    }
    return true;
}

}  // namespace

bool write_wav_file(const std::string& path, const float* samples, std::size_t frames, int channels,
                    std::uint32_t rate) {
    if (channels < 1 || channels > 2 || rate == 0) return false;
    std::string tmp = path + ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    unsigned char header[44];
    make_header(header, frames, channels, rate);
    bool ok = std::fwrite(header, 1, sizeof(header), f) == sizeof(header) &&
              write_pcm16(f, samples, frames * channels);
    // fclose stands first so that the file is closed even after a failed write; its own result
    // matters because buffered data may be written only now.
    ok = std::fclose(f) == 0 && ok;
    if (ok) ok = std::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) std::remove(tmp.c_str());
    return ok;
}

WavSink::WavSink(std::string path, bool keep_in_memory)
    : path_(std::move(path)), keep_(keep_in_memory) {}

// The result is lost here; call close() first to learn whether the file was completed.
WavSink::~WavSink() { close(); }

bool WavSink::open_file() {
    rate_ = output_rate();
    file_ = std::fopen((path_ + ".tmp").c_str(), "wb");
    if (!file_) return false;
    unsigned char header[44];
    make_header(header, 0, 2, rate_);
    // On failure the file stays open, and close() later closes and removes it.
    return std::fwrite(header, 1, sizeof(header), file_) == sizeof(header);
}

bool WavSink::advance(std::size_t frames) {
    block_.resize(frames * 2);
    if (!render(block_.data(), frames)) return false;
    total_frames_ += frames;
    if (keep_ || path_.empty()) samples_.insert(samples_.end(), block_.begin(), block_.end());
    // Without a path the block always went to memory above, and the work ends here.
    if (path_.empty() || file_failed_) return !file_failed_;
    if (!file_ && !open_file()) file_failed_ = true;
    if (!file_failed_ && !write_pcm16(file_, block_.data(), block_.size())) file_failed_ = true;
    // Only blocks written whole are counted, as this number becomes the length in the header.
    if (!file_failed_) file_frames_ += frames;
    return !file_failed_;
}

bool WavSink::advance_seconds(double seconds) {
    // Each call rounds to the nearest frame on its own: 0.0001 s at 44100 Hz is 4.41 and mixes 4.
    double frames = std::floor(seconds * output_rate() + 0.5);
    return advance(frames > 0 ? static_cast<std::size_t>(frames) : 0);
}

bool WavSink::close() {
    // A repeated call ends here and reports the earlier outcome.
    if (!file_) return !file_failed_;
    unsigned char header[44];
    make_header(header, file_frames_, 2, rate_);
    bool ok = !file_failed_ && std::fseek(file_, 0, SEEK_SET) == 0 &&
              std::fwrite(header, 1, sizeof(header), file_) == sizeof(header);
    ok = std::fclose(file_) == 0 && ok;
    file_ = nullptr;
    std::string tmp = path_ + ".tmp";
    if (ok) ok = std::rename(tmp.c_str(), path_.c_str()) == 0;
    if (!ok) {
        std::remove(tmp.c_str());
        file_failed_ = true;
    }
    return ok;
}

}  // namespace bass
