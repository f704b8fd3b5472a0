// The audio library's state shared by its API and its mixer: handle tables, channels,
// decoders and the output device. Internal to platform/bass.
#pragma once

#include <SDL.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/bass/backend.h"
#include "platform/bass/bass.h"
#include "platform/bass/decoder.h"

namespace bass::detail {

enum Kind : std::uint32_t {
    kKindSample = 1,
    kKindSampleChannel = 2,
    kKindStream = 3,
    kKindMusic = 4
};

constexpr std::uint32_t kMaxIndex = 0xFFFE;
constexpr std::size_t kPrefillFrames = 8192;
constexpr std::size_t kPumpChunk = 4096;

// The last error of the calling thread, and the back end that takes every call while one is set
// (null: this library, on the SDL device).
extern thread_local int t_error;
extern Backend* g_backend;

inline bool fail(int code) {
    t_error = code;
    return false;
}

inline Handle make_handle(Kind kind, std::uint32_t index, std::uint32_t gen) {
    return (static_cast<std::uint32_t>(kind) << 28) | ((gen & 0xFFFu) << 16) |
           ((index + 1) & 0xFFFFu);
}

inline Kind handle_kind(Handle h) { return static_cast<Kind>(h >> 28); }
inline std::uint32_t handle_index(Handle h) { return (h & 0xFFFFu) - 1; }
inline std::uint32_t handle_gen(Handle h) { return (h >> 16) & 0xFFFu; }
inline std::uint32_t next_gen(std::uint32_t gen) { return (gen + 1) & 0xFFFu; }

// Producer side of a stream or module: the source and the ring it fills.
struct Decoder {
    explicit Decoder(std::unique_ptr<Source> s, std::size_t ring_frames)
        : source(std::move(s)), ring(ring_frames), scratch(kPumpChunk * 2) {}
    std::mutex mutex;  // guards source, scratch and ring writes
    std::unique_ptr<Source> source;
    FrameRing ring;
    std::vector<float> scratch;
    std::atomic<bool> loop{false};
    std::atomic<bool> eof{false};       // the source gave its last frame
    std::atomic<bool> finished{false};  // the mixer played the last frame
};

struct Sample {
    bool used = false;
    std::uint32_t gen = 0;
    DecodedPcm pcm;
    SampleInfo info;
    std::vector<std::uint32_t> channels;  // channel table indices
};

struct Channel {
    bool used = false;
    std::uint32_t gen = 0;
    Kind kind = kKindSampleChannel;
    std::uint32_t sample = 0;          // sample channels: sample table index
    std::shared_ptr<Decoder> decoder;  // streams and modules
    int source_rate = 44100;
    std::uint32_t flags = 0;
    bool playing = false;  // in the voice list
    bool stalled = false;
    bool ended = false;
    float volume = 1.0f;
    float pitch = 0.0f;
    double step = 1.0;
    double pos = 0.0;  // sample channels: frame; streams: fraction between ring frames 0 and 1
    std::uint64_t stop_serial = 0;
};

struct Library {
    std::mutex mix_mutex;  // tables and mixer state; taken by the audio callback
    bool initialised = false;
    bool paused = false;
    Config config;
    Config next_config;
    std::uint32_t rate = 44100;
    SDL_AudioDeviceID device = 0;

    std::vector<std::unique_ptr<Sample>> samples;
    std::vector<std::uint32_t> free_samples;
    std::vector<Channel> channels;
    std::vector<std::uint32_t> free_channels;
    std::vector<std::uint32_t> voices;  // indices of playing channels
    std::uint64_t serial = 0;
    std::uint64_t frames_mixed = 0;
    std::uint64_t underruns = 0;

    std::mutex decoders_mutex;  // the decoder list; never held with another lock
    std::vector<std::shared_ptr<Decoder>> decoders;
    std::thread thread;
    std::condition_variable wake;
    bool stop_thread = false;

    // The library may be left running to the process exit: stop the device and the decoder
    // thread before the tables go.
    ~Library() { stop_output(); }
    void stop_output();
};

// The one library of the process, and the steps of the API over it (library.cpp).
Library& lib();
void update_step(Channel& c, std::uint32_t out_rate);
Sample* find_sample(Library& l, Handle h);
Channel* find_any_channel(Library& l, Handle h);
Handle channel_handle(const Library& l, std::uint32_t index);
bool alloc_channel(Library& l, std::uint32_t* index);
void stop_voice(Library& l, std::uint32_t index);
void release_channel(Library& l, std::uint32_t index);
void start_voice(Library& l, std::uint32_t index);
void pump_all(Library& l);
void decoder_thread(Library* l);
bool rewind_decoder(Decoder& d);
void mix_locked(Library& l, float* out, std::size_t frames);
bool open_device(Library& l);
void clear_tables(Library& l);
std::size_t max_sample_frames(Library& l);
std::uint32_t sample_flags_valid(std::uint32_t flags);
Handle add_sample(Library& l, DecodedPcm&& pcm, std::uint32_t max_channels, std::uint32_t flags);
Handle create_decoded_channel(Library& l, Kind kind, std::unique_ptr<Source> source,
                              std::uint32_t flags);
bool free_decoded_channel(Handle h, Kind kind);

}  // namespace bass::detail
