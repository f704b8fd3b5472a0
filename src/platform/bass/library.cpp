/*
 * Resolves handles to table slots, fills each decoder's ring from its source on a background
 * thread, and mixes the playing voices into stereo floats in the SDL callback. Tables, voices and
 * mixer state belong to mix_mutex, the decoder list to decoders_mutex, and a source to its
 * decoder's own mutex, so slow decoding does not hold up the mixer. Decoded frames pass to the
 * mixer through the ring; eof tells it that no more will come, and finished tells the decoder
 * thread that the last one was played.
 */
#include "platform/bass/library.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace bass::detail {

thread_local int t_error = kOk;
Backend* g_backend = nullptr;

// The device goes first, so no callback runs while the rest is taken down. The lock is dropped
// before join because the thread needs it to see stop_thread. The flag stays set, so it must be
// cleared before another decoder_thread is started, or that thread returns after one pass.
void Library::stop_output() {
    if (device != 0) {
        SDL_CloseAudioDevice(device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        device = 0;
    }
    if (thread.joinable()) {
        {
            std::lock_guard<std::mutex> lock(decoders_mutex);
            stop_thread = true;
        }
        wake.notify_one();
        thread.join();
    }
}

Library& lib() {
    static Library instance;
    return instance;
}

// The step is counted in source frames per output frame, with pitch in semitones: 22050 Hz on a
// 44100 Hz output gives 0.5, and a pitch of 12 doubles that to 1.0.
void update_step(Channel& c, std::uint32_t out_rate) {
    c.step = static_cast<double>(c.source_rate) / out_rate * std::pow(2.0, c.pitch / 12.0);
}

// --- lookups (mix_mutex held) ---------------------------------------------------------------

Sample* find_sample(Library& l, Handle h) {
    if (handle_kind(h) != kKindSample) return nullptr;
    // Zero in the low 16 bits wraps to 0xFFFFFFFF here, which the range check below refuses.
    std::uint32_t i = handle_index(h);
    // The generation makes an old handle fail once its slot was given to another sample.
    if (i >= l.samples.size() || !l.samples[i]->used || l.samples[i]->gen != handle_gen(h))
        return nullptr;
    return l.samples[i].get();
}

// A want of 0 accepts the three channel kinds but not a sample handle. The result points into the
// channels vector, so it must not be kept across alloc_channel, which may move the elements.
Channel* find_channel(Library& l, Handle h, Kind want) {
    Kind k = handle_kind(h);
    if (want != k &&
        !(want == 0 && (k == kKindSampleChannel || k == kKindStream || k == kKindMusic)))
        return nullptr;
    std::uint32_t i = handle_index(h);
    if (i >= l.channels.size()) return nullptr;
    Channel& c = l.channels[i];
    if (!c.used || c.gen != handle_gen(h) || c.kind != k) return nullptr;
    return &c;
}

Channel* find_any_channel(Library& l, Handle h) { return find_channel(l, h, static_cast<Kind>(0)); }

Handle channel_handle(const Library& l, std::uint32_t index) {
    const Channel& c = l.channels[index];
    return make_handle(c.kind, index, c.gen);
}

bool alloc_channel(Library& l, std::uint32_t* index) {
    if (!l.free_channels.empty()) {
        *index = l.free_channels.back();
        l.free_channels.pop_back();
    } else {
        // The last index is 0xFFFE, because make_handle stores index + 1 in 16 bits and keeps 0
        // free.
        if (l.channels.size() > kMaxIndex) return false;
        l.channels.emplace_back();
        *index = static_cast<std::uint32_t>(l.channels.size() - 1);
    }
    Channel& c = l.channels[*index];
    // The generation is carried over the reset, so handles from the slot's previous use stop
    // matching. The kind is back at its default and has to be set before channel_handle is called.
    std::uint32_t gen = next_gen(c.gen);
    c = Channel{};
    c.gen = gen;
    c.used = true;
    return true;
}

void stop_voice(Library& l, std::uint32_t index) {
    Channel& c = l.channels[index];
    if (!c.playing) return;
    // The last voice fills the gap. Order in the list does not matter, as mixing is a sum.
    auto it = std::find(l.voices.begin(), l.voices.end(), index);
    if (it != l.voices.end()) {
        *it = l.voices.back();
        l.voices.pop_back();
    }
    c.playing = false;
    c.stalled = false;
    // A larger serial means a later stop. Unlike a natural end in mix_locked, ended is left alone
    // here.
    c.stop_serial = ++l.serial;
}

// The voice must leave the list before the slot is freed, or the mixer would go on playing it.
// Call it once per use: a second call would put the index on the free list twice and hand one slot
// to two channels.
void release_channel(Library& l, std::uint32_t index) {
    stop_voice(l, index);
    Channel& c = l.channels[index];
    c.used = false;
    c.decoder.reset();
    l.free_channels.push_back(index);
}

void start_voice(Library& l, std::uint32_t index) {
    Channel& c = l.channels[index];
    // Without this check the index could enter the list twice, and the channel would be mixed and
    // moved forward twice per block.
    if (c.playing) return;
    c.playing = true;
    c.stalled = false;
    l.voices.push_back(index);
}

// --- decoding (never with mix_mutex held) ---------------------------------------------------

void pump(Decoder& d) {
    std::lock_guard<std::mutex> lock(d.mutex);
    if (!d.source || !d.source->is_open()) return;
    // The mixer only sets a flag at the end of a stream; closing the source is left to this side,
    // away from the audio callback.
    if (d.finished.load(std::memory_order_acquire)) {
        if (d.source->close_on_end()) d.source->close();
        return;
    }
    if (d.eof.load(std::memory_order_relaxed)) return;
    bool loop = d.loop.load(std::memory_order_relaxed);
    for (;;) {
        // One round is limited to kPumpChunk frames, which is what scratch holds.
        std::size_t room = std::min(d.ring.writable(), kPumpChunk);
        if (room == 0) return;
        std::size_t got = d.source->read(d.scratch.data(), room, loop);
        d.ring.write(d.scratch.data(), got);
        // A short read counts as the end of the source. The frames are written before the release
        // store, so a mixer that sees eof also sees the last of them.
        if (got < room) {
            d.eof.store(true, std::memory_order_release);
            return;
        }
    }
}

void pump_all(Library& l) {
    std::vector<std::shared_ptr<Decoder>> list;
    {
        // Copying the list keeps decoders_mutex free during decoding, and the shared pointers keep
        // a decoder alive if it is unregistered meanwhile.
        std::lock_guard<std::mutex> lock(l.decoders_mutex);
        list = l.decoders;
    }
    for (auto& d : list) pump(*d);
}

void decoder_thread(Library* l) {
    for (;;) {
        pump_all(*l);
        std::unique_lock<std::mutex> lock(l->decoders_mutex);
        if (l->stop_thread) return;
        // The timeout refills the rings as the mixer drains them, since the mixer sends no signal.
        // An early wake-up costs just one more pass.
        l->wake.wait_for(lock, std::chrono::milliseconds(5));
        if (l->stop_thread) return;
    }
}

void register_decoder(Library& l, const std::shared_ptr<Decoder>& d) {
    {
        std::lock_guard<std::mutex> lock(l.decoders_mutex);
        l.decoders.push_back(d);
    }
    l.wake.notify_one();
}

// A pass of pump_all that already copied the list may still pump this decoder afterwards;
// free_decoded_channel allows for that.
void unregister_decoder(Library& l, const std::shared_ptr<Decoder>& d) {
    std::lock_guard<std::mutex> lock(l.decoders_mutex);
    l.decoders.erase(std::remove(l.decoders.begin(), l.decoders.end(), d), l.decoders.end());
}

// Back to the start with an emptied ring and some decoded frames; the voice must not be playing.
bool rewind_decoder(Decoder& d) {
    std::lock_guard<std::mutex> lock(d.mutex);
    if (!d.source || !d.source->rewind()) return false;
    // The reset touches the reading side of the ring too, which is why the mixer must not be using
    // it.
    d.ring.reset();
    d.eof.store(false);
    d.finished.store(false);
    // Filling ahead here lets playback start without waiting for the decoder thread. With enough
    // capacity that is 8192 frames, in two reads of 4096.
    std::size_t want = std::min(kPrefillFrames, d.ring.capacity());
    while (want > 0) {
        std::size_t n = std::min(want, kPumpChunk);
        std::size_t got = d.source->read(d.scratch.data(), n, d.loop.load());
        d.ring.write(d.scratch.data(), got);
        want -= got;
        if (got < n) {
            d.eof.store(true, std::memory_order_release);
            break;
        }
    }
    return true;
}

// --- mixing (mix_mutex held, no allocation) -------------------------------------------------

bool mix_sample(const Sample& s, Channel& c, float* out, std::size_t frames) {
    const float* pcm = s.pcm.samples.data();
    const std::size_t n = s.pcm.frames;
    const bool stereo = s.pcm.channels == 2;
    const bool loop = (c.flags & kFlagLoop) != 0;
    const float vol = c.volume;
    double pos = c.pos;
    bool alive = true;
    for (std::size_t f = 0; f < frames; ++f) {
        // A sample that ends exactly with the block is reported as ended only on the next call.
        if (pos >= static_cast<double>(n)) {
            if (!loop) {
                alive = false;
                break;
            }
            // The remainder keeps the fraction and copes with steps longer than the sample: with
            // 100 frames, 250.5 becomes 50.5.
            pos = std::fmod(pos, static_cast<double>(n));
        }
        std::size_t i = static_cast<std::size_t>(pos);
        float t = static_cast<float>(pos - static_cast<double>(i));
        // The neighbour for interpolation wraps to frame 0 in a loop and otherwise repeats the
        // last frame, so no read passes the end. At position 3.25 the output is 0.75 of frame 3
        // plus 0.25 of frame 4.
        std::size_t j = i + 1 < n ? i + 1 : (loop ? 0 : i);
        if (stereo) {
            float l = pcm[i * 2] + (pcm[j * 2] - pcm[i * 2]) * t;
            float r = pcm[i * 2 + 1] + (pcm[j * 2 + 1] - pcm[i * 2 + 1]) * t;
            out[f * 2] += l * vol;
            out[f * 2 + 1] += r * vol;
        } else {
            float v = (pcm[i] + (pcm[j] - pcm[i]) * t) * vol;
            out[f * 2] += v;
            out[f * 2 + 1] += v;
        }
        pos += c.step;
    }
    c.pos = pos;
    return alive;
}

// Walks the ring by an offset and consumes the used frames once at the end. A stalled stream still
// returns true and so keeps its place in the voice list.
bool mix_stream(Library& l, Channel& c, float* out, std::size_t frames) {
    Decoder& d = *c.decoder;
    FrameRing& ring = d.ring;
    std::size_t avail = ring.readable();
    std::size_t base = 0;
    double frac = c.pos;
    const float vol = c.volume;
    bool alive = true;
    c.stalled = false;
    for (std::size_t f = 0; f < frames; ++f) {
        if (avail - base < 2) {
            if (d.eof.load(std::memory_order_acquire)) {
                // The count is read again after eof was seen, since the last frames may have
                // arrived after the earlier count. A single remaining frame is still played,
                // paired with itself.
                avail = ring.readable();
                if (avail - base == 0) {
                    alive = false;
                    break;
                }
            } else {
                avail = ring.readable();
                if (avail - base < 2) {
                    // The decoder is behind: the rest of the block gets nothing from this voice,
                    // and the next block resumes at the same frame and fraction.
                    c.stalled = true;
                    ++l.underruns;
                    break;
                }
            }
        }
        const float* a = ring.peek(base);
        const float* b = avail - base >= 2 ? ring.peek(base + 1) : a;
        float t = static_cast<float>(frac);
        out[f * 2] += (a[0] + (b[0] - a[0]) * t) * vol;
        out[f * 2 + 1] += (a[1] + (b[1] - a[1]) * t) * vol;
        frac += c.step;
        // Whole frames move the offset and the rest stays as the fraction: 0.75 plus a step of 1.5
        // gives 2.25, so two frames on and 0.25 left.
        std::size_t adv = static_cast<std::size_t>(frac);
        frac -= static_cast<double>(adv);
        // A large step may point past the decoded frames; the offset stops at avail so that
        // consume never takes more than is there.
        base = std::min(base + adv, avail);
    }
    ring.consume(base);
    c.pos = frac;
    return alive;
}

void mix_locked(Library& l, float* out, std::size_t frames) {
    std::fill(out, out + frames * 2, 0.0f);
    // Frames count while paused as well, so this clock follows the output and not the music.
    l.frames_mixed += frames;
    if (l.paused) return;
    for (std::size_t v = 0; v < l.voices.size();) {
        std::uint32_t index = l.voices[v];
        Channel& c = l.channels[index];
        bool alive = c.kind == kKindSampleChannel ? mix_sample(*l.samples[c.sample], c, out, frames)
                                                  : mix_stream(l, c, out, frames);
        if (alive) {
            ++v;
            continue;
        }
        c.playing = false;
        c.ended = true;
        c.stop_serial = ++l.serial;
        if (c.decoder) c.decoder->finished.store(true, std::memory_order_release);
        // The last voice moves into this place and v stays put, so that the moved voice is mixed
        // in this block too.
        l.voices[v] = l.voices.back();
        l.voices.pop_back();
    }
    for (std::size_t i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

// The length is in bytes and a stereo float frame takes 8, so 8192 bytes are 1024 frames.
void audio_callback(void* user, Uint8* stream, int len) {
    auto* l = static_cast<Library*>(user);
    std::lock_guard<std::mutex> lock(l->mix_mutex);
    mix_locked(*l, reinterpret_cast<float*>(stream),
               static_cast<std::size_t>(len) / (2 * sizeof(float)));
}

bool open_device(Library& l) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec want{};
    want.freq = static_cast<int>(l.rate);
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples =
        static_cast<Uint16>(std::clamp<std::uint32_t>(l.config.device_buffer_frames, 256, 8192));
    want.callback = audio_callback;
    want.userdata = &l;
    SDL_AudioSpec have{};
    // Allowing no changes makes SDL convert to the hardware format itself, so the callback can
    // rely on stereo floats at l.rate. SDL opens a device paused; it is silent until it is
    // unpaused.
    l.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (l.device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

// The free lists and voices hold indices into the tables, so they have to be emptied along with
// them.
void clear_tables(Library& l) {
    l.samples.clear();
    l.free_samples.clear();
    l.channels.clear();
    l.free_channels.clear();
    l.voices.clear();
    std::lock_guard<std::mutex> lock(l.decoders_mutex);
    l.decoders.clear();
}

std::size_t max_sample_frames(Library& l) {
    std::lock_guard<std::mutex> lock(l.mix_mutex);
    return l.config.max_sample_frames;
}

std::uint32_t sample_flags_valid(std::uint32_t flags) { return flags & kFlagLoop; }

Handle add_sample(Library& l, DecodedPcm&& pcm, std::uint32_t max_channels, std::uint32_t flags) {
    std::lock_guard<std::mutex> lock(l.mix_mutex);
    // Checked under the lock, because the caller decoded the PCM before this point and the library
    // may have been shut down since.
    if (!l.initialised) return fail(kErrInit), 0;
    std::uint32_t index;
    if (!l.free_samples.empty()) {
        index = l.free_samples.back();
        l.free_samples.pop_back();
    } else {
        if (l.samples.size() > kMaxIndex) return fail(kErrMemory), 0;
        // Each sample has its own allocation, so its address holds while the table grows.
        l.samples.push_back(std::make_unique<Sample>());
        index = static_cast<std::uint32_t>(l.samples.size() - 1);
    }
    Sample& s = *l.samples[index];
    s.gen = next_gen(s.gen);
    s.used = true;
    s.channels.clear();
    s.info.freq = static_cast<std::uint32_t>(pcm.rate);
    s.info.channels = static_cast<std::uint32_t>(pcm.file_channels);
    // The length is in bytes of the source format, not of the decoded floats: 1000 stereo frames
    // of 16 bits give 4000.
    std::uint64_t bytes =
        static_cast<std::uint64_t>(pcm.frames) * pcm.file_channels * pcm.bytes_per_sample;
    s.info.length = static_cast<std::uint32_t>(std::min<std::uint64_t>(bytes, 0xFFFFFFFFu));
    s.info.max = max_channels;
    s.info.flags = flags;
    s.pcm = std::move(pcm);
    t_error = kOk;
    return make_handle(kKindSample, index, s.gen);
}

Handle create_decoded_channel(Library& l, Kind kind, std::unique_ptr<Source> source,
                              std::uint32_t flags) {
    std::size_t ring_frames =
        std::max<std::uint32_t>(l.config.stream_buffer_frames, 2 * kPumpChunk);
    // The rate is read first because the next line moves the source away.
    int rate = source->rate();
    auto d = std::make_shared<Decoder>(std::move(source), ring_frames);
    d->loop.store((flags & kFlagLoop) != 0);
    // The first frames are decoded before a lock is taken or a slot used, so a source that cannot
    // start leaves the tables untouched.
    if (!rewind_decoder(*d)) return fail(kErrFormat), 0;
    Handle h;
    {
        std::lock_guard<std::mutex> lock(l.mix_mutex);
        if (!l.initialised) return fail(kErrInit), 0;
        std::uint32_t index;
        if (!alloc_channel(l, &index)) return fail(kErrMemory), 0;
        Channel& c = l.channels[index];
        c.kind = kind;
        c.decoder = d;
        c.source_rate = rate;
        c.flags = flags & kFlagLoop;
        update_step(c, l.rate);
        h = channel_handle(l, index);
    }
    // Registered after mix_mutex is released, since decoders_mutex is never held with another
    // lock.
    register_decoder(l, d);
    t_error = kOk;
    return h;
}

bool free_decoded_channel(Handle h, Kind kind) {
    Library& l = lib();
    std::shared_ptr<Decoder> d;
    {
        std::lock_guard<std::mutex> lock(l.mix_mutex);
        if (!l.initialised) return fail(kErrInit);
        Channel* c = find_channel(l, h, kind);
        if (!c) return fail(kErrHandle);
        // This reference keeps the decoder alive after the slot drops its own, so the source is
        // not destroyed under mix_mutex.
        d = c->decoder;
        release_channel(l, handle_index(h));
    }
    unregister_decoder(l, d);
    {
        // Waits for a pump still running on a copied pointer; a later one finds no source and
        // returns.
        std::lock_guard<std::mutex> lock(d->mutex);
        d->source.reset();
    }
    t_error = kOk;
    return true;
}

}  // namespace bass::detail
