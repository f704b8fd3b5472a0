// The recording fake of the audio library calls, for tests of the code above it: install it
// with ScopedBackend.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/bass/backend.h"

namespace bass {

// One recorded call: the function name, its numeric arguments in order (floats in `value`),
// a path or the byte count of a memory image in `text` / `bytes`.
struct FakeCall {
    std::string fn;
    std::vector<std::int64_t> args;
    float value = 0.0f;
    std::string text;
    std::size_t bytes = 0;
};

// Records every call and answers from a small model: handles are handed out in sequence,
// a played channel is active until it is stopped or set otherwise, attributes and flags are
// remembered. Faults are switched on by the public fields.
class FakeBackend : public Backend {
public:
    std::vector<FakeCall> calls;

    bool fail_init = false;           // init fails with kErrDriver
    bool fail_loads = false;          // sample, stream and music loads fail with kErrFormat
    bool fail_channels = false;       // sample_get_channel fails with kErrNoChannel
    std::uint32_t sample_length = 0;  // length reported by sample_get_info

    std::size_t count(const std::string& fn) const;
    const FakeCall* last(const std::string& fn) const;
    void set_active(Handle channel, Activity activity) { active_[channel] = activity; }
    float attribute(Handle channel, std::uint32_t attrib) const;
    std::uint32_t flags_of(Handle channel) const;

    bool init(int device, std::uint32_t freq, std::uint32_t flags) override;
    bool shutdown() override;
    bool pause() override;
    bool start() override;
    bool is_initialised() override { return initialised_; }
    int error_code() override { return error_; }
    std::uint32_t output_rate() override { return rate_; }
    Handle sample_load(const void* data, std::size_t length, std::uint32_t max_channels,
                       std::uint32_t flags) override;
    Handle sample_load_file(const std::string& path, std::uint32_t max_channels,
                            std::uint32_t flags) override;
    bool sample_free(Handle sample) override;
    bool sample_get_info(Handle sample, SampleInfo* info) override;
    Handle sample_get_channel(Handle sample, bool only_new) override;
    bool sample_stop(Handle sample) override;
    Handle stream_create_file(const std::string& path, std::uint32_t flags) override;
    bool stream_free(Handle stream) override;
    Handle music_load(const void* data, std::size_t length, std::uint32_t flags) override;
    bool music_free(Handle music) override;
    bool channel_play(Handle channel, bool restart) override;
    bool channel_stop(Handle channel) override;
    Activity channel_is_active(Handle channel) override;
    bool channel_set_attribute(Handle channel, std::uint32_t attrib, float value) override;
    bool channel_get_attribute(Handle channel, std::uint32_t attrib, float* value) override;
    std::uint32_t channel_flags(Handle channel, std::uint32_t flags, std::uint32_t mask) override;

private:
    FakeCall& record(const char* fn, std::vector<std::int64_t> args = {});
    bool result(bool ok, int error);
    Handle new_handle(std::uint32_t flags);

    bool initialised_ = false;
    int error_ = kOk;
    std::uint32_t rate_ = 44100;
    Handle next_ = 0x100;
    std::map<Handle, Activity> active_;
    std::map<Handle, std::uint32_t> flags_;
    std::map<std::pair<Handle, std::uint32_t>, float> attributes_;
};

}  // namespace bass
