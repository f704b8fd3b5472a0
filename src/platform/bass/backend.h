// Replaceable implementation of the audio library calls (the recording fake for tests of the
// code above it is fake_backend.h). While a backend is installed every call of bass.h except
// configure, configuration, render and stats goes to it; without one the mixer answers.
#pragma once

#include "platform/bass/bass.h"

#include <cstdint>
#include <string>

namespace bass {

class Backend {
public:
    virtual ~Backend() = default;
    virtual bool init(int device, std::uint32_t freq, std::uint32_t flags) = 0;
    virtual bool shutdown() = 0;
    virtual bool pause() = 0;
    virtual bool start() = 0;
    virtual bool is_initialised() = 0;
    virtual int error_code() = 0;
    virtual std::uint32_t output_rate() = 0;
    virtual Handle sample_load(const void* data, std::size_t length, std::uint32_t max_channels,
                               std::uint32_t flags) = 0;
    virtual Handle sample_load_file(const std::string& path, std::uint32_t max_channels,
                                    std::uint32_t flags) = 0;
    virtual bool sample_free(Handle sample) = 0;
    virtual bool sample_get_info(Handle sample, SampleInfo* info) = 0;
    virtual Handle sample_get_channel(Handle sample, bool only_new) = 0;
    virtual bool sample_stop(Handle sample) = 0;
    virtual Handle stream_create_file(const std::string& path, std::uint32_t flags) = 0;
    virtual bool stream_free(Handle stream) = 0;
    virtual Handle music_load(const void* data, std::size_t length, std::uint32_t flags) = 0;
    virtual bool music_free(Handle music) = 0;
    virtual bool channel_play(Handle channel, bool restart) = 0;
    virtual bool channel_stop(Handle channel) = 0;
    virtual Activity channel_is_active(Handle channel) = 0;
    virtual bool channel_set_attribute(Handle channel, std::uint32_t attrib, float value) = 0;
    virtual bool channel_get_attribute(Handle channel, std::uint32_t attrib, float* value) = 0;
    virtual std::uint32_t channel_flags(Handle channel, std::uint32_t flags,
                                        std::uint32_t mask) = 0;
};

// Installs `backend` (null = the mixer again); returns the previous one. Not thread-safe:
// install before the first call and remove after the last.
Backend* set_backend(Backend* backend);

class ScopedBackend {
public:
    explicit ScopedBackend(Backend* backend) : previous_(set_backend(backend)) {}
    ~ScopedBackend() { set_backend(previous_); }
    ScopedBackend(const ScopedBackend&) = delete;
    ScopedBackend& operator=(const ScopedBackend&) = delete;

private:
    Backend* previous_;
};

}  // namespace bass
