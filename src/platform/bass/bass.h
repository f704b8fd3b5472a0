// Audio library: samples, file streams and tracker modules mixed by our own float mixer.
//
//  [x] init / shutdown / global pause and start; a missing or unusable device makes init fail
//  [x] per-thread error code of the last call
//  [x] samples from memory or file (WAV, MP3, FLAC... via libsndfile; Ogg Vorbis via libogg and
//      libvorbis: the first Vorbis stream of a file), decoded once to float
//  [x] up to N playback channels per sample; a full sample hands out its longest-stopped channel
//      again (under a new handle, so stale handles stop working) or fails with kErrNoChannel
//  [x] file streams decoded ahead into a ring buffer (decoder thread with the device output;
//      synchronously before each mix with the virtual output); a stream that ends releases its
//      decoder and voice, its handle stays until stream_free
//  [x] tracker modules (MOD, XM, S3M, IT... via libxmp) from memory, rendered like streams
//  [x] play (with restart), stop, is-active, volume attribute, loop flag, pitch attribute
//      (semitones, applied as resampling by 2^(v/12))
//  [x] typed handles: a call given a handle of the wrong kind fails harmlessly with kErrHandle
//  [x] damaged or missing files: kErrFormat / kErrFileOpen, never a crash; oversized samples
//      are refused (Config::max_sample_frames)
//  [x] the library may be left running at process exit (device and decoder thread are stopped)
//  [x] outputs: the SDL audio device (any SDL driver, including dummy) and a virtual output
//      pulled by render() on a virtual clock (see wav_sink.h)
//  [x] a recording fake with fault switches in place of the mixer (backend.h)
//  [ ] pan, frequency attribute, slides, positions/seek, 3D, effects, syncs, recording,
//      plugins, URL streams: nothing calls them
//  [ ] flags other than loop: pre-scan, ramping and the stream flag 0x400 are accepted and
//      ignored; pausing single channels: only all output pauses
//  [ ] several devices: device 1 (or -1) is the default output, anything else is refused
//
// All functions may be called from any one thread (the game's main thread); the mixer runs in
// the SDL audio callback and never allocates or waits for a decoder there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace bass {

using Handle = std::uint32_t;  // 0 = none

// Flags and attribute codes keep the values callers pass as plain numbers.
constexpr std::uint32_t kFlagLoop = 4;
constexpr std::uint32_t kFlagRampsSensitive = 0x400;  // accepted, ignored
constexpr std::uint32_t kFlagPrescan = 0x20000;       // accepted, ignored
constexpr std::uint32_t kAttribVolume = 2;            // 0..1
constexpr std::uint32_t kAttribPitch = 0x10001;       // semitones, -60..60
constexpr int kDefaultDevice = 1;
constexpr std::uint32_t kFlagsError = 0xFFFFFFFFu;  // result of channel_flags on failure

// Error codes of error_code().
enum Error : int {
    kOk = 0,
    kErrInit = 1,         // not initialised
    kErrAlready = 2,      // already initialised
    kErrDevice = 3,       // no such device
    kErrDriver = 4,       // the output device could not be opened
    kErrHandle = 5,       // unknown handle, or a handle of the wrong kind
    kErrFileOpen = 6,     // file missing or unreadable
    kErrFormat = 7,       // not a sound the decoders understand, or damaged
    kErrNoChannel = 8,    // the sample has no free channel
    kErrParam = 9,        // illegal parameter
    kErrType = 10,        // unknown attribute
    kErrMemory = 11,      // too large
    kErrNotVirtual = 12,  // render() without the virtual output
};

// Channel activity of channel_is_active(); anything but kStopped counts as active.
enum Activity : int {
    kStopped = 0,
    kPlaying = 1,
    kStalled = 2,  // a stream waiting for its decoder
    kPaused = 3,   // playing, but all output is paused
};

enum class Output {
    Device,   // the SDL audio device of the current driver (SDL_AUDIODRIVER)
    Virtual,  // no device: render() pulls the mix
};

// Settings taken by the next init.
struct Config {
    Output output = Output::Device;
    bool refuse_init = false;  // fault injection: init fails with kErrDriver
    std::uint32_t device_buffer_frames = 1024;
    std::uint32_t stream_buffer_frames = 32768;  // decode-ahead per stream or module
    std::uint32_t max_sample_frames = 1u << 25;  // larger samples are refused (kErrMemory)
};
void configure(const Config& config);
Config configuration();

struct SampleInfo {
    std::uint32_t freq = 0;      // the file's own rate
    std::uint32_t channels = 0;  // the file's own channel count
    std::uint32_t length = 0;    // bytes of decoded data at the file's width (8-bit kept, else 16)
    std::uint32_t max = 0;       // channels allowed at once
    std::uint32_t flags = 0;
};

// Counters for tests and diagnostics.
struct Stats {
    std::size_t voices = 0;    // channels being mixed now
    std::size_t decoders = 0;  // open stream and module decoders
    std::size_t samples = 0;   // loaded samples
    std::size_t channels = 0;  // sample channels, streams and modules allocated
    std::uint64_t frames_mixed = 0;
    std::uint64_t underruns = 0;  // mixes where a stream had no decoded data
};

// Library.
bool init(int device, std::uint32_t freq, std::uint32_t flags);
bool shutdown();
bool pause();
bool start();
bool is_initialised();
int error_code();
std::uint32_t output_rate();
Stats stats();

// Virtual output: mixes `frames` stereo frames (interleaved floats) and advances the clock.
bool render(float* out, std::size_t frames);

// Samples.
Handle sample_load(const void* data, std::size_t length, std::uint32_t max_channels,
                   std::uint32_t flags);
Handle sample_load_file(const std::string& path, std::uint32_t max_channels, std::uint32_t flags);
bool sample_free(Handle sample);
bool sample_get_info(Handle sample, SampleInfo* info);
Handle sample_get_channel(Handle sample, bool only_new);
bool sample_stop(Handle sample);  // stops every channel of the sample

// Streams from disk.
Handle stream_create_file(const std::string& path, std::uint32_t flags);
bool stream_free(Handle stream);

// Tracker modules from memory.
Handle music_load(const void* data, std::size_t length, std::uint32_t flags);
bool music_free(Handle music);

// Channels: sample channels, streams and modules.
bool channel_play(Handle channel, bool restart);
bool channel_stop(Handle channel);
Activity channel_is_active(Handle channel);
bool channel_set_attribute(Handle channel, std::uint32_t attrib, float value);
bool channel_get_attribute(Handle channel, std::uint32_t attrib, float* value);
// Sets the bits of `flags` selected by `mask` (only kFlagLoop is changeable); returns the
// channel's flags afterwards, kFlagsError on failure.
std::uint32_t channel_flags(Handle channel, std::uint32_t flags, std::uint32_t mask);

}  // namespace bass
