/*
 * Stands in for an audio backend without decoding or playing anything. Calls are logged with their
 * arguments before any check, so refused ones show up in the log too. The outcome then follows
 * from the initialised state, the fail_ switches and a zero-handle test, and goes through
 * result(), which keeps the error code. Handles come from one counter, and small maps hold their
 * flags, attributes and activity for later calls and for inspection.
 */
#include "platform/bass/fake_backend.h"

namespace bass {

// Counts by exact name and includes calls that failed.
std::size_t FakeBackend::count(const std::string& fn) const {
    std::size_t n = 0;
    for (const FakeCall& c : calls) n += c.fn == fn ? 1 : 0;
    return n;
}

// Searches from the newest entry back. The pointer refers into `calls`, so it is valid only while
// that entry stays in place.
const FakeCall* FakeBackend::last(const std::string& fn) const {
    for (auto it = calls.rbegin(); it != calls.rend(); ++it)
        if (it->fn == fn) return &*it;
    return nullptr;
}

// Reads the stored value without logging a call. A channel never given a value reports volume 1
// and 0 for any other attribute.
float FakeBackend::attribute(Handle channel, std::uint32_t attrib) const {
    auto it = attributes_.find({channel, attrib});
    if (it != attributes_.end()) return it->second;
    return attrib == kAttribVolume ? 1.0f : 0.0f;
}

std::uint32_t FakeBackend::flags_of(Handle channel) const {
    auto it = flags_.find(channel);
    return it == flags_.end() ? 0 : it->second;
}

// Returns the new entry so that the caller can add the value, text or byte count that does not fit
// the integer arguments.
FakeCall& FakeBackend::record(const char* fn, std::vector<std::int64_t> args) {
    calls.push_back(FakeCall{fn, std::move(args), 0.0f, {}, 0});
    return calls.back();
}

// Success resets the error to kOk, whatever `error` says. Returning `ok` lets callers report and
// return in one statement; those that return a handle add ", 0" to turn the failure into a null
// handle.
bool FakeBackend::result(bool ok, int error) {
    error_ = ok ? kOk : error;
    return ok;
}

// Samples, streams, music and channels share this counter, so a number is not reused between
// kinds. Only the loop flag is remembered; the full flags are in the call log.
Handle FakeBackend::new_handle(std::uint32_t flags) {
    Handle h = next_++;
    flags_[h] = flags & kFlagLoop;
    return h;
}

bool FakeBackend::init(int device, std::uint32_t freq, std::uint32_t flags) {
    record("init", {device, freq, flags});
    // A repeated init is refused before fail_init is looked at, and the rate of the first one
    // stays.
    if (initialised_) return result(false, kErrAlready);
    if (fail_init) return result(false, kErrDriver);
    initialised_ = true;
    rate_ = freq;
    return result(true, kOk);
}

bool FakeBackend::shutdown() {
    record("shutdown");
    // The old state decides the result, so a second shutdown fails with kErrInit. Flags,
    // attributes and activity are kept.
    bool was = initialised_;
    initialised_ = false;
    return result(was, kErrInit);
}

bool FakeBackend::pause() {
    record("pause");
    // Changes no state: channels keep the activity they had.
    return result(initialised_, kErrInit);
}

bool FakeBackend::start() {
    record("start");
    return result(initialised_, kErrInit);
}

Handle FakeBackend::sample_load(const void*, std::size_t length, std::uint32_t max_channels,
                                std::uint32_t flags) {
    record("sample_load", {max_channels, flags}).bytes = length;
    // A missing init wins over a load failure, so kErrInit is reported even with fail_loads set.
    if (!initialised_) return result(false, kErrInit), 0;
    if (fail_loads || length == 0) return result(false, kErrFormat), 0;
    result(true, kOk);
    return new_handle(flags);
}

Handle FakeBackend::sample_load_file(const std::string& path, std::uint32_t max_channels,
                                     std::uint32_t flags) {
    // The path is only logged; no file needs to exist.
    record("sample_load_file", {max_channels, flags}).text = path;
    if (!initialised_) return result(false, kErrInit), 0;
    if (fail_loads) return result(false, kErrFormat), 0;
    result(true, kOk);
    return new_handle(flags);
}

bool FakeBackend::sample_free(Handle sample) {
    record("sample_free", {sample});
    // Any non-zero handle succeeds, known or not, and its flags stay readable.
    return result(initialised_ && sample != 0, initialised_ ? kErrHandle : kErrInit);
}

bool FakeBackend::sample_get_info(Handle sample, SampleInfo* info) {
    record("sample_get_info", {sample});
    if (!initialised_ || sample == 0 || !info) return result(false, kErrHandle);
    *info = SampleInfo{};
    info->length = sample_length;
    info->flags = flags_of(sample);
    return result(true, kOk);
}

Handle FakeBackend::sample_get_channel(Handle sample, bool only_new) {
    record("sample_get_channel", {sample, only_new ? 1 : 0});
    if (!initialised_ || sample == 0) return result(false, initialised_ ? kErrHandle : kErrInit), 0;
    if (fail_channels) return result(false, kErrNoChannel), 0;
    result(true, kOk);
    // Each success gives a fresh handle, whatever only_new says, and passes on the sample's loop
    // flag.
    return new_handle(flags_of(sample));
}

bool FakeBackend::sample_stop(Handle sample) {
    record("sample_stop", {sample});
    return result(initialised_ && sample != 0, kErrHandle);
}

Handle FakeBackend::stream_create_file(const std::string& path, std::uint32_t flags) {
    record("stream_create_file", {flags}).text = path;
    if (!initialised_) return result(false, kErrInit), 0;
    if (fail_loads) return result(false, kErrFormat), 0;
    result(true, kOk);
    return new_handle(flags);
}

bool FakeBackend::stream_free(Handle stream) {
    record("stream_free", {stream});
    // Forgets the activity, so a freed stream reads as stopped.
    active_.erase(stream);
    return result(initialised_ && stream != 0, kErrHandle);
}

Handle FakeBackend::music_load(const void*, std::size_t length, std::uint32_t flags) {
    record("music_load", {flags}).bytes = length;
    if (!initialised_) return result(false, kErrInit), 0;
    if (fail_loads || length == 0) return result(false, kErrFormat), 0;
    result(true, kOk);
    return new_handle(flags);
}

bool FakeBackend::music_free(Handle music) {
    record("music_free", {music});
    active_.erase(music);
    return result(initialised_ && music != 0, kErrHandle);
}

bool FakeBackend::channel_play(Handle channel, bool restart) {
    record("channel_play", {channel, restart ? 1 : 0});
    if (!initialised_ || channel == 0) return result(false, initialised_ ? kErrHandle : kErrInit);
    // No time passes here: the channel stays playing until it is stopped or freed.
    active_[channel] = kPlaying;
    return result(true, kOk);
}

bool FakeBackend::channel_stop(Handle channel) {
    record("channel_stop", {channel});
    if (!initialised_ || channel == 0) return result(false, initialised_ ? kErrHandle : kErrInit);
    active_[channel] = kStopped;
    return result(true, kOk);
}

Activity FakeBackend::channel_is_active(Handle channel) {
    record("channel_is_active", {channel});
    auto it = active_.find(channel);
    result(initialised_ && channel != 0, kErrHandle);
    // Channels never played count as stopped, as do all while not initialised.
    return it == active_.end() || !initialised_ ? kStopped : it->second;
}

bool FakeBackend::channel_set_attribute(Handle channel, std::uint32_t attrib, float value) {
    record("channel_set_attribute", {channel, attrib}).value = value;
    if (!initialised_ || channel == 0) return result(false, initialised_ ? kErrHandle : kErrInit);
    // Stored as given, without clamping to a range.
    attributes_[{channel, attrib}] = value;
    return result(true, kOk);
}

bool FakeBackend::channel_get_attribute(Handle channel, std::uint32_t attrib, float* value) {
    record("channel_get_attribute", {channel, attrib});
    if (!initialised_ || channel == 0 || !value) return result(false, kErrHandle);
    *value = attribute(channel, attrib);
    return result(true, kOk);
}

std::uint32_t FakeBackend::channel_flags(Handle channel, std::uint32_t flags, std::uint32_t mask) {
    record("channel_flags", {channel, flags, mask});
    // Returns kFlagsError because 0 is a valid set of flags.
    if (!initialised_ || channel == 0) return result(false, kErrHandle), kFlagsError;
    std::uint32_t& f = flags_[channel];
    // Only bits in `mask` change: binary 0101 with mask 0100 and flags 0 becomes 0001. A mask of 0
    // just reads the flags.
    f = (f & ~mask) | (flags & mask);
    result(true, kOk);
    return f;
}

}  // namespace bass
