/*
 * Runs the audio calls against one shared Library, or hands a call straight to the installed
 * backend. Calls other than configuration and queries need a successful init first, and failures
 * leave their code in t_error for error_code. The tables of samples and channels are read and
 * changed under mix_mutex, while slow work such as decoding, opening a source or rewinding runs
 * with that mutex released. Samples are decoded whole and played through channels drawn from them;
 * streams and modules are each one channel with a decoder behind it, and channel_play starts all
 * three kinds.
 */
#include "platform/bass/bass.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/bass/library.h"

namespace bass {

using namespace detail;

// Swaps the pointer without taking ownership or a lock. Returning the old value lets installations
// nest, as ScopedBackend does, provided they are undone in reverse order.
Backend* set_backend(Backend* backend) {
    Backend* previous = g_backend;
    g_backend = backend;
    return previous;
}

// --- library --------------------------------------------------------------------------------

void configure(const Config& config) {
    // Only next_config changes here, so a running library keeps its settings until init copies
    // them into config.
    Library& l = lib();
    std::lock_guard<std::mutex> lock(l.mix_mutex);
    l.next_config = config;
}

Config configuration() {
    Library& l = lib();
    std::lock_guard<std::mutex> lock(l.mix_mutex);
    return l.next_config;
}

// Works in steps: check and reset under the lock, open the device without it, then set
// initialised. A device that fails to open leaves initialised false, so init can be tried again.
bool init(int device, std::uint32_t freq, std::uint32_t flags) {
    if (Backend* b = g_backend) return b->init(device, freq, flags);
    Library& l = lib();
    {
        std::lock_guard<std::mutex> lock(l.mix_mutex);
        if (l.initialised) return fail(kErrAlready);
        if (device != kDefaultDevice && device != -1) return fail(kErrDevice);
        // Both ends are accepted: 8000 and 192000 pass, 7999 and 192001 fail.
        if (freq < 8000 || freq > 192000) return fail(kErrParam);
        // Copied before refuse_init is tested, so a refusal set through configure takes effect on
        // this very call.
        l.config = l.next_config;
        if (l.config.refuse_init) return fail(kErrDriver);
        l.rate = freq;
        l.paused = false;
        l.serial = 0;
        l.frames_mixed = 0;
        l.underruns = 0;
    }
    if (l.config.output == Output::Device && !open_device(l)) return fail(kErrDriver);
    {
        std::lock_guard<std::mutex> lock(l.mix_mutex);
        l.initialised = true;
    }
    if (l.config.output == Output::Device) {
        {
            std::lock_guard<std::mutex> lock(l.decoders_mutex);
            // The flag must be false before the thread starts, or a stop request left from an
            // earlier run could end the new thread at once.
            l.stop_thread = false;
        }
        l.thread = std::thread(decoder_thread, &l);
        // SDL opens a device paused; passing 0 lets its callbacks begin. This comes last, when the
        // library is marked initialised and the decoder thread exists.
        SDL_PauseAudioDevice(l.device, 0);
    }
    t_error = kOk;
    return true;
}

bool shutdown() {
    if (Backend* b = g_backend) return b->shutdown();
    Library& l = lib();
    {
        // This lock has its own scope so that mix_mutex is free while stop_output runs. The tables
        // are cleared only after output has stopped, under the lock again.
        std::lock_guard<std::mutex> lock(l.mix_mutex);
        if (!l.initialised) return fail(kErrInit);
    }
    l.stop_output();
    std::lock_guard<std::mutex> lock(l.mix_mutex);
    clear_tables(l);
    l.initialised = false;
    t_error = kOk;
    return true;
}

bool pause() {
    if (Backend* b = g_backend) return b->pause();
    Library& l = lib();
    std::lock_guard<std::mutex> lock(l.mix_mutex);
    if (!l.initialised) return fail(kErrInit);
    // A single flag for all output: the channels' own playing state stays, so start has nothing to
    // restart, and pausing twice still succeeds.
    l.paused = true;
    t_error = kOk;
    return true;
}

bool start() {
    if (Backend* b = g_backend) return b->start();
    Library& l = lib();
    std::lock_guard<std::mutex> lock(l.mix_mutex);
    if (!l.initialised) return fail(kErrInit);
    l.paused = false;
    t_error = kOk;
    return true;
}

bool is_initialised() {
    if (Backend* b = g_backend) return b->is_initialised();
    Library& l = lib();
    std::lock_guard<std::mutex> lock(l.mix_mutex);
    return l.initialised;
}

int error_code() {
    if (Backend* b = g_backend) return b->error_code();
    // Reading does not clear the code. Calls such as is_initialised, output_rate and stats leave
    // it alone, so they can come between a failure and this query.
    return t_error;
}

std::uint32_t output_rate() {
    if (Backend* b = g_backend) return b->output_rate();
    Library& l = lib();
    std::lock_guard<std::mutex> lock(l.mix_mutex);
    return l.rate;
}

// The decoder count and the other counters are taken under different locks, one after the other,
// so with the device output running they may describe slightly different moments.
Stats stats() {
    Library& l = lib();
    Stats s;
    {
        std::lock_guard<std::mutex> lock(l.decoders_mutex);
        for (auto& d : l.decoders) {
            std::lock_guard<std::mutex> dlock(d->mutex);
            // A decoder can stay in the list after its source has closed, so the list's size would
            // count too many.
            if (d->source && d->source->is_open()) ++s.decoders;
        }
    }
    std::lock_guard<std::mutex> lock(l.mix_mutex);
    s.voices = l.voices.size();
    // Freed slots stay in the tables for reuse; used tells the live ones apart.
    for (auto& sample : l.samples) s.samples += sample->used ? 1 : 0;
    for (auto& c : l.channels) s.channels += c.used ? 1 : 0;
    s.frames_mixed = l.frames_mixed;
    s.underruns = l.underruns;
    return s;
}

// Mixes in blocks, refilling the decoders before each one so that a long request cannot outrun the
// decoded data. `out` must hold 2 * frames floats.
bool render(float* out, std::size_t frames) {
    Library& l = lib();
    std::size_t block;
    {
        std::lock_guard<std::mutex> lock(l.mix_mutex);
        if (!l.initialised) return fail(kErrInit);
        if (l.config.output != Output::Virtual) return fail(kErrNotVirtual);
        // An eighth of the stream buffer, but at least 256 frames. The default 32768 gives 4096,
        // so a request for 10000 frames is mixed as 4096, 4096 and 1808.
        block = std::max<std::size_t>(l.config.stream_buffer_frames / 8, 256);
    }
    while (frames > 0) {
        std::size_t n = std::min(frames, block);
        pump_all(l);
        {
            std::lock_guard<std::mutex> lock(l.mix_mutex);
            mix_locked(l, out, n);
        }
        out += n * 2;
        frames -= n;
    }
    pump_all(l);  // lets finished streams give up their decoders
    t_error = kOk;
    return true;
}

// --- samples --------------------------------------------------------------------------------

Handle sample_load(const void* data, std::size_t length, std::uint32_t max_channels,
                   std::uint32_t flags) {
    if (Backend* b = g_backend) return b->sample_load(data, length, max_channels, flags);
    Library& l = lib();
    // is_initialised takes mix_mutex itself, so it must not be called with that mutex held. The
    // comma expression records the error and then returns the empty handle 0.
    if (!is_initialised()) return fail(kErrInit), 0;
    if (max_channels < 1 || max_channels > 65535) return fail(kErrParam), 0;
    DecodedPcm pcm;
    // Decoding happens without mix_mutex, so a long file does not hold up the mix; the frame limit
    // bounds the memory it may take.
    int err = detail::decode_memory(data, length, max_sample_frames(l), &pcm);
    if (err != kOk) return fail(err), 0;
    return add_sample(l, std::move(pcm), max_channels, sample_flags_valid(flags));
}

Handle sample_load_file(const std::string& path, std::uint32_t max_channels, std::uint32_t flags) {
    if (Backend* b = g_backend) return b->sample_load_file(path, max_channels, flags);
    Library& l = lib();
    if (!is_initialised()) return fail(kErrInit), 0;
    if (max_channels < 1 || max_channels > 65535) return fail(kErrParam), 0;
    DecodedPcm pcm;
    // Differs from sample_load only in the source of the bytes; the checks, the limit and the
    // registration are the same.
    int err = detail::decode_file(path, max_sample_frames(l), &pcm);
    if (err != kOk) return fail(err), 0;
    return add_sample(l, std::move(pcm), max_channels, sample_flags_valid(flags));
}

bool sample_free(Handle sample) {
    if (Backend* b = g_backend) return b->sample_free(sample);
    Library& l = lib();
    std::lock_guard<std::mutex> lock(l.mix_mutex);
    if (!l.initialised) return fail(kErrInit);
    Sample* s = find_sample(l, sample);
    if (!s) return fail(kErrHandle);
    // Channels refer to their sample by index, so they are released before the slot is emptied and
    // offered for reuse. The lock held throughout keeps a mix from reading the data as it goes
    // away.
    for (std::uint32_t index : s->channels) release_channel(l, index);
    s->channels.clear();
    s->used = false;
    s->pcm = DecodedPcm{};
    l.free_samples.push_back(handle_index(sample));
    t_error = kOk;
    return true;
}

bool sample_get_info(Handle sample, SampleInfo* info) {
    if (Backend* b = g_backend) return b->sample_get_info(sample, info);
    Library& l = lib();
    std::lock_guard<std::mutex> lock(l.mix_mutex);
    if (!l.initialised) return fail(kErrInit);
    Sample* s = find_sample(l, sample);
    if (!s) return fail(kErrHandle);
    // The handle is checked first, so a bad handle with a null `info` reports kErrHandle.
    if (!info) return fail(kErrParam);
    *info = s->info;
    t_error = kOk;
    return true;
}

// Adds channels until the sample has info.max of them, then recycles stopped ones unless only_new
// is set. The channel returned is silent until channel_play.
Handle sample_get_channel(Handle sample, bool only_new) {
    if (Backend* b = g_backend) return b->sample_get_channel(sample, only_new);
    Library& l = lib();
    std::lock_guard<std::mutex> lock(l.mix_mutex);
    if (!l.initialised) return fail(kErrInit), 0;
    Sample* s = find_sample(l, sample);
    if (!s) return fail(kErrHandle), 0;
    std::uint32_t sample_index = handle_index(sample);
    std::uint32_t index;
    if (s->channels.size() < s->info.max) {
        if (!alloc_channel(l, &index)) return fail(kErrMemory), 0;
        s->channels.push_back(index);
    } else {
        // Hand out the channel that has been stopped longest, under a new handle.
        if (only_new) return fail(kErrNoChannel), 0;
        std::uint32_t* best = nullptr;
        for (std::uint32_t& ci : s->channels) {
            const Channel& c = l.channels[ci];
            // A channel handed out but not yet played also counts as free. With max 1, two calls
            // in a row without a play give the same slot twice, and the first handle stops
            // working.
            if (c.playing) continue;
            // The lowest stop_serial is the oldest stop: of stopped channels with serials 7, 3 and
            // 9, the one with 3 is taken.
            if (!best || c.stop_serial < l.channels[*best].stop_serial) best = &ci;
        }
        if (!best) return fail(kErrNoChannel), 0;
        index = *best;
        Channel& old = l.channels[index];
        // The generation is advanced and saved before the reset, which would wipe it. The reset
        // keeps volume, pitch and position of the last use from leaking into the new one.
        std::uint32_t gen = next_gen(old.gen);
        old = Channel{};
        old.gen = gen;
        old.used = true;
    }
    Channel& c = l.channels[index];
    c.kind = kKindSampleChannel;
    c.sample = sample_index;
    c.source_rate = s->pcm.rate;
    // Loop is the only flag a channel inherits; channel_flags can change it later for this channel
    // alone.
    c.flags = s->info.flags & kFlagLoop;
    update_step(c, l.rate);
    t_error = kOk;
    return channel_handle(l, index);
}

bool sample_stop(Handle sample) {
    if (Backend* b = g_backend) return b->sample_stop(sample);
    Library& l = lib();
    std::lock_guard<std::mutex> lock(l.mix_mutex);
    if (!l.initialised) return fail(kErrInit);
    Sample* s = find_sample(l, sample);
    if (!s) return fail(kErrHandle);
    // The channels stay allocated to the sample, so their handles can be played again.
    for (std::uint32_t index : s->channels) stop_voice(l, index);
    t_error = kOk;
    return true;
}

// --- streams and modules --------------------------------------------------------------------

Handle stream_create_file(const std::string& path, std::uint32_t flags) {
    if (Backend* b = g_backend) return b->stream_create_file(path, flags);
    Library& l = lib();
    if (!is_initialised()) return fail(kErrInit), 0;
    int err = kOk;
    // The file is opened before any channel exists, so a failure leaves nothing to undo.
    auto source = detail::open_file_source(path, &err);
    if (!source) return fail(err), 0;
    return create_decoded_channel(l, kKindStream, std::move(source), flags);
}

bool stream_free(Handle stream) {
    if (Backend* b = g_backend) return b->stream_free(stream);
    return free_decoded_channel(stream, kKindStream);
}

Handle music_load(const void* data, std::size_t length, std::uint32_t flags) {
    if (Backend* b = g_backend) return b->music_load(data, length, flags);
    Library& l = lib();
    if (!is_initialised()) return fail(kErrInit), 0;
    int err = kOk;
    // The module is opened with the output rate, which is why the library must be initialised
    // first. output_rate locks mix_mutex, so it too is called with the mutex free.
    auto source = detail::open_module_source(data, length, static_cast<int>(output_rate()), &err);
    if (!source) return fail(err), 0;
    return create_decoded_channel(l, kKindMusic, std::move(source), flags);
}

bool music_free(Handle music) {
    if (Backend* b = g_backend) return b->music_free(music);
    return free_decoded_channel(music, kKindMusic);
}

// --- channels -------------------------------------------------------------------------------

bool channel_play(Handle channel, bool restart) {
    if (Backend* b = g_backend) return b->channel_play(channel, restart);
    Library& l = lib();
    std::shared_ptr<Decoder> d;
    {
        std::lock_guard<std::mutex> lock(l.mix_mutex);
        if (!l.initialised) return fail(kErrInit);
        Channel* c = find_any_channel(l, channel);
        if (!c) return fail(kErrHandle);
        std::uint32_t index = handle_index(channel);
        if (c->kind == kKindSampleChannel) {
            if (restart || c->ended) {
                c->pos = 0.0;
                c->ended = false;
            }
            start_voice(l, index);
            t_error = kOk;
            return true;
        }
        if (!restart && !c->ended) {
            start_voice(l, index);
            t_error = kOk;
            return true;
        }
        // The voice is stopped before the lock is dropped, so the mixer does not play from the
        // decoder while it rewinds. The shared_ptr copy keeps the decoder alive even if the
        // channel is freed meanwhile.
        stop_voice(l, index);
        d = c->decoder;
    }
    // Rewinding may reopen and decode: done outside the mixer's lock.
    bool ok = rewind_decoder(*d);
    std::lock_guard<std::mutex> lock(l.mix_mutex);
    // The earlier pointer cannot be trusted after the unlock, so the handle is looked up again.
    Channel* c = find_any_channel(l, channel);
    if (!c) return fail(kErrHandle);
    if (!ok) {
        // Marking it ended makes the next play try the rewind again, even without restart.
        c->ended = true;
        return fail(kErrFileOpen);
    }
    c->pos = 0.0;
    c->ended = false;
    start_voice(l, handle_index(channel));
    t_error = kOk;
    return true;
}

bool channel_stop(Handle channel) {
    if (Backend* b = g_backend) return b->channel_stop(channel);
    Library& l = lib();
    std::lock_guard<std::mutex> lock(l.mix_mutex);
    if (!l.initialised) return fail(kErrInit);
    Channel* c = find_any_channel(l, channel);
    if (!c) return fail(kErrHandle);
    stop_voice(l, handle_index(channel));
    t_error = kOk;
    return true;
}

// A failure also returns kStopped; error_code tells it from a channel that is really stopped.
Activity channel_is_active(Handle channel) {
    if (Backend* b = g_backend) return b->channel_is_active(channel);
    Library& l = lib();
    std::lock_guard<std::mutex> lock(l.mix_mutex);
    if (!l.initialised) return fail(kErrInit), kStopped;
    Channel* c = find_any_channel(l, channel);
    if (!c) return fail(kErrHandle), kStopped;
    t_error = kOk;
    // The order decides the answer: a stopped channel stays kStopped during a global pause, and a
    // stalled one then reads as kPaused.
    if (!c->playing) return kStopped;
    if (l.paused) return kPaused;
    return c->stalled ? kStalled : kPlaying;
}

bool channel_set_attribute(Handle channel, std::uint32_t attrib, float value) {
    if (Backend* b = g_backend) return b->channel_set_attribute(channel, attrib, value);
    Library& l = lib();
    std::lock_guard<std::mutex> lock(l.mix_mutex);
    if (!l.initialised) return fail(kErrInit);
    Channel* c = find_any_channel(l, channel);
    if (!c) return fail(kErrHandle);
    // Clamping would let NaN through, and infinity is refused rather than cut to the limit.
    if (!std::isfinite(value)) return fail(kErrParam);
    if (attrib == kAttribVolume) {
        c->volume = std::clamp(value, 0.0f, 1.0f);
    } else if (attrib == kAttribPitch) {
        // The limits of 60 semitones are five octaves, a speed factor between 1/32 and 32. The
        // step has to be recomputed for the new pitch to be heard.
        c->pitch = std::clamp(value, -60.0f, 60.0f);
        update_step(*c, l.rate);
    } else {
        return fail(kErrType);
    }
    t_error = kOk;
    return true;
}

// Gives the stored value after clamping: a volume set to 1.5 reads back as 1.
bool channel_get_attribute(Handle channel, std::uint32_t attrib, float* value) {
    if (Backend* b = g_backend) return b->channel_get_attribute(channel, attrib, value);
    Library& l = lib();
    std::lock_guard<std::mutex> lock(l.mix_mutex);
    if (!l.initialised) return fail(kErrInit);
    Channel* c = find_any_channel(l, channel);
    if (!c) return fail(kErrHandle);
    if (!value) return fail(kErrParam);
    if (attrib == kAttribVolume) {
        *value = c->volume;
    } else if (attrib == kAttribPitch) {
        *value = c->pitch;
    } else {
        return fail(kErrType);
    }
    t_error = kOk;
    return true;
}

std::uint32_t channel_flags(Handle channel, std::uint32_t flags, std::uint32_t mask) {
    if (Backend* b = g_backend) return b->channel_flags(channel, flags, mask);
    Library& l = lib();
    std::lock_guard<std::mutex> lock(l.mix_mutex);
    if (!l.initialised) return fail(kErrInit), kFlagsError;
    Channel* c = find_any_channel(l, channel);
    if (!c) return fail(kErrHandle), kFlagsError;
    mask &= kFlagLoop;
    // With loop set, flags 0 and mask 4 give (4 & ~4) | (0 & 4) = 0 and turn it off; flags 4 and
    // mask 4 turn it on. A mask of 0 changes nothing and just reads the flags.
    c->flags = (c->flags & ~mask) | (flags & mask);
    // The decoder keeps its own atomic copy of the loop setting, which must follow the channel's.
    // Sample channels have no decoder.
    if (c->decoder) c->decoder->loop.store((c->flags & kFlagLoop) != 0);
    t_error = kOk;
    return c->flags;
}

}  // namespace bass
