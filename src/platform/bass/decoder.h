// Decoders behind the audio library: whole-file decoding for samples, pull sources for
// streams and modules, and the single-producer single-consumer ring that carries decoded
// frames to the mixer.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace bass::detail {

struct DecodedPcm {
    std::vector<float> samples;  // interleaved, `channels` per frame (1 or 2)
    int channels = 0;            // 1 or 2 after down-mixing
    int file_channels = 0;
    int rate = 0;
    std::size_t frames = 0;
    int bytes_per_sample = 2;  // width the file stores (1 for 8-bit, else 2)
};

// Both return an error code of bass.h (kOk on success).
int decode_memory(const void* data, std::size_t length, std::size_t max_frames, DecodedPcm* out);
int decode_file(const std::string& path, std::size_t max_frames, DecodedPcm* out);

// A pull decoder producing stereo float frames.
class Source {
public:
    virtual ~Source() = default;
    virtual int rate() const = 0;
    // Reads up to `frames` frames; fewer only at the end (0 = ended). Loops when `loop`.
    virtual std::size_t read(float* dst, std::size_t frames, bool loop) = 0;
    // Back to the start; reopens a closed source.
    virtual bool rewind() = 0;
    virtual void close() = 0;
    virtual bool is_open() const = 0;
    // Whether an ended source gives up its decoder (files) or stays ready to replay (modules).
    virtual bool close_on_end() const = 0;
};

std::unique_ptr<Source> open_file_source(const std::string& path, int* error);
std::unique_ptr<Source> open_module_source(const void* data, std::size_t length, int rate,
                                           int* error);

// Stereo frames, one writer (decoder) and one reader (mixer).
class FrameRing {
public:
    explicit FrameRing(std::size_t frames);
    std::size_t capacity() const { return capacity_; }
    std::size_t readable() const;
    std::size_t writable() const;
    // Writer side.
    std::size_t write(const float* frames, std::size_t count);
    // Reader side: the frame at offset `i` of the readable ones, then consume `count`.
    const float* peek(std::size_t i) const {
        return &buffer_[((read_pos_.load(std::memory_order_relaxed) + i) % capacity_) * 2];
    }
    void consume(std::size_t count);
    // Only while neither side runs.
    void reset();

private:
    std::vector<float> buffer_;
    std::size_t capacity_;
    std::atomic<std::size_t> write_pos_{0};  // total frames written
    std::atomic<std::size_t> read_pos_{0};   // total frames read
};

}  // namespace bass::detail
