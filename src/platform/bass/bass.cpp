#include "platform/bass/bass.h"

#include "platform/bass/backend.h"
#include "platform/bass/decoder.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace bass {
namespace {

using detail::DecodedPcm;
using detail::FrameRing;
using detail::Source;

enum Kind : std::uint32_t {
    kKindSample = 1,
    kKindSampleChannel = 2,
    kKindStream = 3,
    kKindMusic = 4
};

constexpr std::uint32_t kMaxIndex = 0xFFFE;
constexpr std::size_t kPrefillFrames = 8192;
constexpr std::size_t kPumpChunk = 4096;

thread_local int t_error = kOk;
Backend* g_backend = nullptr;

bool fail(int code) {
    t_error = code;
    return false;
}

Handle make_handle(Kind kind, std::uint32_t index, std::uint32_t gen) {
    return (static_cast<std::uint32_t>(kind) << 28) | ((gen & 0xFFFu) << 16) |
           ((index + 1) & 0xFFFFu);
}

Kind handle_kind(Handle h) { return static_cast<Kind>(h >> 28); }
std::uint32_t handle_index(Handle h) { return (h & 0xFFFFu) - 1; }
std::uint32_t handle_gen(Handle h) { return (h >> 16) & 0xFFFu; }
std::uint32_t next_gen(std::uint32_t gen) { return (gen + 1) & 0xFFFu; }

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

void update_step(Channel& c, std::uint32_t out_rate) {
    c.step = static_cast<double>(c.source_rate) / out_rate * std::pow(2.0, c.pitch / 12.0);
}

// --- lookups (mix_mutex held) ---------------------------------------------------------------

Sample* find_sample(Library& l, Handle h) {
    if (handle_kind(h) != kKindSample) return nullptr;
    std::uint32_t i = handle_index(h);
    if (i >= l.samples.size() || !l.samples[i]->used || l.samples[i]->gen != handle_gen(h))
        return nullptr;
    return l.samples[i].get();
}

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
        if (l.channels.size() > kMaxIndex) return false;
        l.channels.emplace_back();
        *index = static_cast<std::uint32_t>(l.channels.size() - 1);
    }
    Channel& c = l.channels[*index];
    std::uint32_t gen = next_gen(c.gen);
    c = Channel{};
    c.gen = gen;
    c.used = true;
    return true;
}

void stop_voice(Library& l, std::uint32_t index) {
    Channel& c = l.channels[index];
    if (!c.playing) return;
    auto it = std::find(l.voices.begin(), l.voices.end(), index);
    if (it != l.voices.end()) {
        *it = l.voices.back();
        l.voices.pop_back();
    }
    c.playing = false;
    c.stalled = false;
    c.stop_serial = ++l.serial;
}

void release_channel(Library& l, std::uint32_t index) {
    stop_voice(l, index);
    Channel& c = l.channels[index];
    c.used = false;
    c.decoder.reset();
    l.free_channels.push_back(index);
}

void start_voice(Library& l, std::uint32_t index) {
    Channel& c = l.channels[index];
    if (c.playing) return;
    c.playing = true;
    c.stalled = false;
    l.voices.push_back(index);
}

// --- decoding (never with mix_mutex held) ---------------------------------------------------

void pump(Decoder& d) {
    std::lock_guard<std::mutex> lock(d.mutex);
    if (!d.source || !d.source->is_open()) return;
    if (d.finished.load(std::memory_order_acquire)) {
        if (d.source->close_on_end()) d.source->close();
        return;
    }
    if (d.eof.load(std::memory_order_relaxed)) return;
    bool loop = d.loop.load(std::memory_order_relaxed);
    for (;;) {
        std::size_t room = std::min(d.ring.writable(), kPumpChunk);
        if (room == 0) return;
        std::size_t got = d.source->read(d.scratch.data(), room, loop);
        d.ring.write(d.scratch.data(), got);
        if (got < room) {
            d.eof.store(true, std::memory_order_release);
            return;
        }
    }
}

void pump_all(Library& l) {
    std::vector<std::shared_ptr<Decoder>> list;
    {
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

void unregister_decoder(Library& l, const std::shared_ptr<Decoder>& d) {
    std::lock_guard<std::mutex> lock(l.decoders_mutex);
    l.decoders.erase(std::remove(l.decoders.begin(), l.decoders.end(), d), l.decoders.end());
}

// Back to the start with an emptied ring and some decoded frames; the voice must not be playing.
bool rewind_decoder(Decoder& d) {
    std::lock_guard<std::mutex> lock(d.mutex);
    if (!d.source || !d.source->rewind()) return false;
    d.ring.reset();
    d.eof.store(false);
    d.finished.store(false);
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
        if (pos >= static_cast<double>(n)) {
            if (!loop) {
                alive = false;
                break;
            }
            pos = std::fmod(pos, static_cast<double>(n));
        }
        std::size_t i = static_cast<std::size_t>(pos);
        float t = static_cast<float>(pos - static_cast<double>(i));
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
                avail = ring.readable();
                if (avail - base == 0) {
                    alive = false;
                    break;
                }
            } else {
                avail = ring.readable();
                if (avail - base < 2) {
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
        std::size_t adv = static_cast<std::size_t>(frac);
        frac -= static_cast<double>(adv);
        base = std::min(base + adv, avail);
    }
    ring.consume(base);
    c.pos = frac;
    return alive;
}

void mix_locked(Library& l, float* out, std::size_t frames) {
    std::fill(out, out + frames * 2, 0.0f);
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
        l.voices[v] = l.voices.back();
        l.voices.pop_back();
    }
    for (std::size_t i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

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
    l.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (l.device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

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
    if (!l.initialised) return fail(kErrInit), 0;
    std::uint32_t index;
    if (!l.free_samples.empty()) {
        index = l.free_samples.back();
        l.free_samples.pop_back();
    } else {
        if (l.samples.size() > kMaxIndex) return fail(kErrMemory), 0;
        l.samples.push_back(std::make_unique<Sample>());
        index = static_cast<std::uint32_t>(l.samples.size() - 1);
    }
    Sample& s = *l.samples[index];
    s.gen = next_gen(s.gen);
    s.used = true;
    s.channels.clear();
    s.info.freq = static_cast<std::uint32_t>(pcm.rate);
    s.info.channels = static_cast<std::uint32_t>(pcm.file_channels);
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
    int rate = source->rate();
    auto d = std::make_shared<Decoder>(std::move(source), ring_frames);
    d->loop.store((flags & kFlagLoop) != 0);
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
        d = c->decoder;
        release_channel(l, handle_index(h));
    }
    unregister_decoder(l, d);
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        d->source.reset();
    }
    t_error = kOk;
    return true;
}

}  // namespace

Backend* set_backend(Backend* backend) {
    Backend* previous = g_backend;
    g_backend = backend;
    return previous;
}

// --- library --------------------------------------------------------------------------------

void configure(const Config& config) {
    Library& l = lib();
    std::lock_guard<std::mutex> lock(l.mix_mutex);
    l.next_config = config;
}

Config configuration() {
    Library& l = lib();
    std::lock_guard<std::mutex> lock(l.mix_mutex);
    return l.next_config;
}

bool init(int device, std::uint32_t freq, std::uint32_t flags) {
    if (Backend* b = g_backend) return b->init(device, freq, flags);
    Library& l = lib();
    {
        std::lock_guard<std::mutex> lock(l.mix_mutex);
        if (l.initialised) return fail(kErrAlready);
        if (device != kDefaultDevice && device != -1) return fail(kErrDevice);
        if (freq < 8000 || freq > 192000) return fail(kErrParam);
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
            l.stop_thread = false;
        }
        l.thread = std::thread(decoder_thread, &l);
        SDL_PauseAudioDevice(l.device, 0);
    }
    t_error = kOk;
    return true;
}

bool shutdown() {
    if (Backend* b = g_backend) return b->shutdown();
    Library& l = lib();
    {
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
    return t_error;
}

std::uint32_t output_rate() {
    if (Backend* b = g_backend) return b->output_rate();
    Library& l = lib();
    std::lock_guard<std::mutex> lock(l.mix_mutex);
    return l.rate;
}

Stats stats() {
    Library& l = lib();
    Stats s;
    {
        std::lock_guard<std::mutex> lock(l.decoders_mutex);
        for (auto& d : l.decoders) {
            std::lock_guard<std::mutex> dlock(d->mutex);
            if (d->source && d->source->is_open()) ++s.decoders;
        }
    }
    std::lock_guard<std::mutex> lock(l.mix_mutex);
    s.voices = l.voices.size();
    for (auto& sample : l.samples) s.samples += sample->used ? 1 : 0;
    for (auto& c : l.channels) s.channels += c.used ? 1 : 0;
    s.frames_mixed = l.frames_mixed;
    s.underruns = l.underruns;
    return s;
}

bool render(float* out, std::size_t frames) {
    Library& l = lib();
    std::size_t block;
    {
        std::lock_guard<std::mutex> lock(l.mix_mutex);
        if (!l.initialised) return fail(kErrInit);
        if (l.config.output != Output::Virtual) return fail(kErrNotVirtual);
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
    if (!is_initialised()) return fail(kErrInit), 0;
    if (max_channels < 1 || max_channels > 65535) return fail(kErrParam), 0;
    DecodedPcm pcm;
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
    if (!info) return fail(kErrParam);
    *info = s->info;
    t_error = kOk;
    return true;
}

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
            if (c.playing) continue;
            if (!best || c.stop_serial < l.channels[*best].stop_serial) best = &ci;
        }
        if (!best) return fail(kErrNoChannel), 0;
        index = *best;
        Channel& old = l.channels[index];
        std::uint32_t gen = next_gen(old.gen);
        old = Channel{};
        old.gen = gen;
        old.used = true;
    }
    Channel& c = l.channels[index];
    c.kind = kKindSampleChannel;
    c.sample = sample_index;
    c.source_rate = s->pcm.rate;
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
        stop_voice(l, index);
        d = c->decoder;
    }
    // Rewinding may reopen and decode: done outside the mixer's lock.
    bool ok = rewind_decoder(*d);
    std::lock_guard<std::mutex> lock(l.mix_mutex);
    Channel* c = find_any_channel(l, channel);
    if (!c) return fail(kErrHandle);
    if (!ok) {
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

Activity channel_is_active(Handle channel) {
    if (Backend* b = g_backend) return b->channel_is_active(channel);
    Library& l = lib();
    std::lock_guard<std::mutex> lock(l.mix_mutex);
    if (!l.initialised) return fail(kErrInit), kStopped;
    Channel* c = find_any_channel(l, channel);
    if (!c) return fail(kErrHandle), kStopped;
    t_error = kOk;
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
    if (!std::isfinite(value)) return fail(kErrParam);
    if (attrib == kAttribVolume) {
        c->volume = std::clamp(value, 0.0f, 1.0f);
    } else if (attrib == kAttribPitch) {
        c->pitch = std::clamp(value, -60.0f, 60.0f);
        update_step(*c, l.rate);
    } else {
        return fail(kErrType);
    }
    t_error = kOk;
    return true;
}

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
    c->flags = (c->flags & ~mask) | (flags & mask);
    if (c->decoder) c->decoder->loop.store((c->flags & kFlagLoop) != 0);
    t_error = kOk;
    return c->flags;
}

}  // namespace bass
