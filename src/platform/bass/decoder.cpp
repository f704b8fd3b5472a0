/*
 * Turns encoded audio into float frames, either all at once into a DecodedPcm or bit by bit
 * through a Source. The first four bytes pick the decoder: "OggS" goes to libvorbis, anything else
 * to libsndfile, and modules take a separate path through libxmp. Both file decoders sit behind
 * PcmInput, which read_all drains for whole sounds and FileSource pulls from for streams. Inputs
 * must open successfully before they are read, and memory inputs share a cursor that must outlive
 * them. FrameRing stands apart, passing stereo frames between one writer thread and one reader
 * thread.
 */
#include "platform/bass/decoder.h"

#include "platform/bass/bass.h"

#include <ogg/ogg.h>
#include <sndfile.h>
#include <vorbis/codec.h>
#include <xmp.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace bass::detail {
namespace {

// Upper limit of one decoder read, in frames and not in floats: a 6-channel file needs a scratch
// buffer of 4096 * 6 = 24576 floats.
constexpr std::size_t kChunkFrames = 4096;

// ---- input: an open decoder giving interleaved float frames ----------------------------------

class PcmInput {
public:
    virtual ~PcmInput() = default;
    // Up to `frames` frames; 0 at the end, negative on an error.
    virtual long long read(float* out, std::size_t frames) = 0;
    // Returns to the first frame. On false the position is not to be relied on, so FileSource then
    // ends the sound or reopens the file.
    virtual bool rewind() = 0;
    int channels = 0;
    int rate = 0;
    long long frames = -1;  // as the header says; -1 when unknown
    int bytes_per_sample = 2;
};

// Read cursor over bytes it does not own. The callbacks below keep 0 <= pos <= size, which lets
// mem_read subtract without further checks.
struct MemoryFile {
    const unsigned char* data;
    sf_count_t size;
    sf_count_t pos;
};

sf_count_t mem_length(void* user) { return static_cast<MemoryFile*>(user)->size; }

// Follows fseek's whence rules but refuses a target outside the data and leaves pos as it was.
// With size 100, SEEK_END and offset -4 give 96; seeking to 100 itself is allowed and makes the
// next read return 0.
sf_count_t mem_seek(sf_count_t offset, int whence, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    sf_count_t base = whence == SEEK_CUR ? f->pos : whence == SEEK_END ? f->size : 0;
    sf_count_t to = base + offset;
    if (to < 0 || to > f->size) return -1;
    f->pos = to;
    return to;
}

sf_count_t mem_read(void* ptr, sf_count_t count, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    // Clamps to what is left: with size 10, pos 8 and count 5, n is 2. A negative count becomes 0,
    // so pos never moves backwards here.
    sf_count_t n = std::max<sf_count_t>(0, std::min(count, f->size - f->pos));
    if (n > 0) std::memcpy(ptr, f->data + f->pos, static_cast<std::size_t>(n));
    f->pos += n;
    return n;
}

// The inputs are opened for reading only; reporting 0 items written fills the callback slot
// without touching the caller's bytes.
sf_count_t mem_write(const void*, sf_count_t, void*) { return 0; }
sf_count_t mem_tell(void* user) { return static_cast<MemoryFile*>(user)->pos; }

// Only the two 8-bit PCM subtypes count as 1 byte. Everything else is reported as 2, including
// 24-bit, float and compressed data, as DecodedPcm expects.
int sample_width(int format) {
    int sub = format & SF_FORMAT_SUBMASK;
    return (sub == SF_FORMAT_PCM_S8 || sub == SF_FORMAT_PCM_U8) ? 1 : 2;
}

// WAV, MP3, FLAC... through libsndfile.
class SndInput final : public PcmInput {
public:
    // From memory (`mem` must outlive the input) or from a file.
    static std::unique_ptr<PcmInput> Open(MemoryFile* mem, const std::string& path) {
        auto in = std::unique_ptr<SndInput>(new SndInput);
        SF_INFO info{};
        if (mem) {
            // The callbacks get `mem` back as their user pointer, so libsndfile reads through the
            // same cursor for as long as the file is open.
            in->io_ = SF_VIRTUAL_IO{mem_length, mem_seek, mem_read, mem_write, mem_tell};
            in->file_ = sf_open_virtual(&in->io_, SFM_READ, &info, mem);
        } else {
            in->file_ = sf_open(path.c_str(), SFM_READ, &info);
        }
        // On failure the unique_ptr destroys the half-built object, whose destructor skips
        // sf_close because file_ is null.
        if (!in->file_) return nullptr;
        in->channels = info.channels;
        in->rate = info.samplerate;
        in->frames = info.frames;
        in->bytes_per_sample = sample_width(info.format);
        return in;
    }
    ~SndInput() override {
        if (file_) sf_close(file_);
    }
    long long read(float* out, std::size_t count) override {
        const sf_count_t n = sf_readf_float(file_, out, static_cast<sf_count_t>(count));
        if (n > 0) return n;
        // libsndfile returns 0 both at the end and on a failure, so the error state has to tell
        // the two apart.
        return sf_error(file_) != SF_ERR_NO_ERROR ? -1 : 0;
    }
    bool rewind() override { return sf_seek(file_, 0, SEEK_SET) == 0; }

private:
    SndInput() = default;
    SNDFILE* file_ = nullptr;
    SF_VIRTUAL_IO io_{};
};

// Ogg Vorbis through libogg and libvorbis directly: the first Vorbis stream of the file, decoded
// in order. The wrappers of libsndfile and of libvorbisfile both keep memory they allocated when
// they refuse a damaged file; here every structure is ours and cleared on every path.
class VorbisInput final : public PcmInput {
public:
    static std::unique_ptr<PcmInput> Open(MemoryFile* mem, const std::string& path) {
        auto in = std::unique_ptr<VorbisInput>(new VorbisInput);
        in->mem_ = mem;
        // A null `mem` selects the file. Exactly one of mem_ and stdio_ is set in an opened input,
        // and ReadSource and rewind choose by mem_.
        if (!mem) {
            in->stdio_ = std::fopen(path.c_str(), "rb");
            if (!in->stdio_) return nullptr;
        }
        // A failed Start may leave some structures initialised; the destructor runs Stop, which
        // clears just those the flags mark as ready.
        if (!in->Start()) return nullptr;
        return in;
    }
    ~VorbisInput() override {
        Stop();
        if (stdio_) std::fclose(stdio_);
    }
    // Works from the innermost buffer outwards: samples already synthesised, then packets waiting
    // in the stream, then a new page. Each step that makes progress restarts the loop, so nothing
    // new is fetched while older data is still waiting. It may return fewer frames than asked
    // before the end, so callers must go by the return value.
    long long read(float* out, std::size_t count) override {
        for (;;) {
            float** pcm = nullptr;
            const int ready = vorbis_synthesis_pcmout(&dsp_, &pcm);
            if (ready > 0) {
                // With 1024 frames ready and 100 wanted, 100 are copied and the other 924 stay in
                // the decoder for the next call.
                const int n = static_cast<int>(std::min<std::size_t>(count, std::size_t(ready)));
                for (int f = 0; f < n; ++f)
                    for (int c = 0; c < channels; ++c)
                        out[static_cast<std::size_t>(f) * channels + c] = pcm[c][f];
                // Tells libvorbis how many frames were taken; without it the next pcmout would
                // hand out the same samples again.
                vorbis_synthesis_read(&dsp_, n);
                return n;
            }
            ogg_packet packet;
            const int got = ogg_stream_packetout(&stream_, &packet);
            if (got > 0) {
                // A damaged packet is skipped, as a player would.
                if (vorbis_synthesis(&block_, &packet) == 0)
                    vorbis_synthesis_blockin(&dsp_, &block_);
                continue;
            }
            if (got < 0) continue;  // a gap in the data
            // Tested only once no packet is left, so the packets of the last page are still
            // decoded before the end is reported.
            if (ended_) return 0;
            ogg_page page;
            if (!NextPage(&page)) return 0;
            // Pages of other streams multiplexed into the file carry another serial number and are
            // dropped.
            if (ogg_page_serialno(&page) != serial_) continue;
            ogg_stream_pagein(&stream_, &page);
            if (ogg_page_eos(&page)) ended_ = true;
        }
    }
    // Tears the decoder down and reads the headers again instead of seeking, since the decoder
    // state depends on the packets before it. The source must be back at byte 0 before Start looks
    // for the first page.
    bool rewind() override {
        Stop();
        if (mem_)
            mem_->pos = 0;
        else if (std::fseek(stdio_, 0, SEEK_SET) != 0)
            return false;
        return Start();
    }

private:
    VorbisInput() = default;

    std::size_t ReadSource(char* buffer, std::size_t bytes) {
        if (mem_)
            return static_cast<std::size_t>(mem_read(buffer, static_cast<sf_count_t>(bytes), mem_));
        return std::fread(buffer, 1, bytes, stdio_);
    }

    // The next complete page; false at the end of the data.
    bool NextPage(ogg_page* page) {
        for (;;) {
            // Gives 1 for a page, 0 when more bytes are needed and a negative value after skipping
            // bytes. The page points into sync_'s own buffer, so it must be handed to the stream
            // before the next call here.
            const int got = ogg_sync_pageout(&sync_, page);
            if (got > 0) return true;
            if (got < 0) continue;  // bytes skipped to the next page
            char* buffer = ogg_sync_buffer(&sync_, 4096);
            if (!buffer) return false;
            const std::size_t n = ReadSource(buffer, 4096);
            if (n == 0) return false;
            // Commits only the bytes really read; a short read near the end of the data must not
            // expose the rest of the 4096-byte buffer.
            ogg_sync_wrote(&sync_, static_cast<long>(n));
        }
    }

    // Finds the first Vorbis stream, reads its three headers and readies the decoder.
    bool Start() {
        ogg_sync_init(&sync_);
        vorbis_info_init(&info_);
        vorbis_comment_init(&comment_);
        // Set once the three init calls are done, so Stop knows they need clearing even if a later
        // step fails.
        started_ = true;
        ended_ = false;
        ogg_page page;
        ogg_packet packet;
        // The streams begin with their first pages; the Vorbis one is the first whose first
        // packet is a Vorbis identification header.
        for (;;) {
            // Ogg puts the first pages of all streams before any other page. Meeting a page
            // without the beginning flag therefore means that no Vorbis stream was found.
            if (!NextPage(&page) || !ogg_page_bos(&page)) return false;
            // Each candidate stream reuses stream_, so the state of the one rejected before has to
            // be released first.
            if (streamReady_) ogg_stream_clear(&stream_);
            ogg_stream_init(&stream_, ogg_page_serialno(&page));
            streamReady_ = true;
            ogg_stream_pagein(&stream_, &page);
            if (ogg_stream_packetout(&stream_, &packet) == 1 &&
                vorbis_synthesis_headerin(&info_, &comment_, &packet) == 0)
                break;
        }
        serial_ = ogg_page_serialno(&page);
        // Starts at 1 because the identification header was accepted above; the comment and setup
        // headers remain. They may span several pages or share one, so packets are drained before
        // another page is read. Audio packets left after the third header stay in stream_ for
        // read().
        for (int headers = 1; headers < 3;) {
            const int got = ogg_stream_packetout(&stream_, &packet);
            // A gap is fatal here, unlike in read(): the decoder cannot be set up with a header
            // missing.
            if (got < 0) return false;
            if (got > 0) {
                if (vorbis_synthesis_headerin(&info_, &comment_, &packet) != 0) return false;
                ++headers;
                continue;
            }
            if (!NextPage(&page)) return false;
            if (ogg_page_serialno(&page) == serial_) ogg_stream_pagein(&stream_, &page);
        }
        // Needs all three headers in info_. The block is then initialised from dsp_, so the order
        // of these two calls is fixed.
        if (vorbis_synthesis_init(&dsp_, &info_) != 0) return false;
        dspReady_ = true;
        if (vorbis_block_init(&dsp_, &block_) != 0) return false;
        blockReady_ = true;
        channels = info_.channels;
        rate = static_cast<int>(info_.rate);
        frames = -1;  // known only at the end
        return true;
    }

    // Clears in reverse order of setup, because the block depends on dsp_ and dsp_ refers to
    // info_. Resetting the flags makes a second call harmless, which matters when rewind fails and
    // the destructor runs later.
    void Stop() {
        if (!started_) return;
        if (blockReady_) vorbis_block_clear(&block_);
        if (dspReady_) vorbis_dsp_clear(&dsp_);
        if (streamReady_) ogg_stream_clear(&stream_);
        vorbis_comment_clear(&comment_);
        vorbis_info_clear(&info_);
        ogg_sync_clear(&sync_);
        started_ = streamReady_ = dspReady_ = blockReady_ = false;
    }

    MemoryFile* mem_ = nullptr;
    std::FILE* stdio_ = nullptr;
    ogg_sync_state sync_{};
    ogg_stream_state stream_{};
    vorbis_info info_{};
    vorbis_comment comment_{};
    vorbis_dsp_state dsp_{};
    vorbis_block block_{};
    int serial_ = 0;
    // Which structures are initialised; Start sets them one by one and Stop releases by them.
    bool started_ = false, streamReady_ = false, dspReady_ = false, blockReady_ = false;
    bool ended_ = false;
};

// The size test comes first so that fewer than 4 bytes are never compared.
bool IsOgg(const unsigned char* head, std::size_t size) {
    return size >= 4 && std::memcmp(head, "OggS", 4) == 0;
}

// An Ogg file without a Vorbis stream yields null; there is no second attempt with libsndfile.
std::unique_ptr<PcmInput> open_memory(MemoryFile* mem) {
    if (IsOgg(mem->data, static_cast<std::size_t>(mem->size))) return VorbisInput::Open(mem, "");
    return SndInput::Open(mem, "");
}

std::unique_ptr<PcmInput> open_path(const std::string& path) {
    unsigned char head[4] = {0, 0, 0, 0};
    std::size_t got = 0;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        got = std::fread(head, 1, sizeof head, f);
        std::fclose(f);
    }
    // Passes the count really read, so a file shorter than 4 bytes goes to libsndfile, as does one
    // that could not be opened.
    if (IsOgg(head, got)) return VorbisInput::Open(nullptr, path);
    return SndInput::Open(nullptr, path);
}

// Reads the whole input, keeping mono as mono and reducing more channels to the first two.
int read_all(PcmInput& in, std::size_t max_frames, DecodedPcm* out) {
    // Checked before any allocation, since the channel count sizes the chunk buffer and comes from
    // the file.
    if (in.channels < 1 || in.channels > 255 || in.rate < 1000 || in.rate > 384000)
        return kErrFormat;
    const int in_ch = in.channels;
    const int out_ch = in_ch == 1 ? 1 : 2;
    std::vector<float> chunk(kChunkFrames * static_cast<std::size_t>(in_ch));
    // Filled locally and moved to `out` only on success, so a failure leaves the caller's object
    // untouched.
    DecodedPcm pcm;
    pcm.channels = out_ch;
    pcm.file_channels = in_ch;
    pcm.rate = in.rate;
    pcm.bytes_per_sample = in.bytes_per_sample;
    // The header's frame count is only a hint for reserving memory. A count above the limit is not
    // reserved, and the loop enforces the limit on what really decodes.
    if (in.frames > 0 && static_cast<std::uint64_t>(in.frames) <= max_frames)
        pcm.samples.reserve(static_cast<std::size_t>(in.frames) * out_ch);
    for (;;) {
        // An error ends the sound: a damaged tail keeps what decoded before it.
        const long long n = in.read(chunk.data(), kChunkFrames);
        if (n <= 0) break;
        // Exactly max_frames is still accepted. Going over fails the whole load instead of
        // returning a shortened sound.
        if (pcm.frames + static_cast<std::size_t>(n) > max_frames) return kErrMemory;
        for (long long i = 0; i < n; ++i) {
            const float* frame = &chunk[static_cast<std::size_t>(i) * in_ch];
            pcm.samples.push_back(frame[0]);
            if (out_ch == 2) pcm.samples.push_back(frame[1]);
        }
        pcm.frames += static_cast<std::size_t>(n);
    }
    // A file that opens but yields no frame is treated as a format error, including when its first
    // read fails.
    if (pcm.frames == 0) return kErrFormat;
    // Damaged compressed data can decode to non-finite values: silence them.
    for (float& v : pcm.samples)
        if (!(v >= -4.0f && v <= 4.0f)) v = 0.0f;
    *out = std::move(pcm);
    return kOk;
}

// Lets callers report a file that cannot be opened apart from one whose contents are refused,
// since the open functions return null for both.
bool file_readable(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::fclose(f);
    return true;
}

// Streams a file as stereo, keeping only the path when closed so that rewind can open it again.
class FileSource final : public Source {
public:
    explicit FileSource(std::string path) : path_(std::move(path)) {}
    ~FileSource() override { close(); }

    int open() {
        if (!file_readable(path_)) return kErrFileOpen;
        input_ = open_path(path_);
        if (!input_) return kErrFormat;
        // Refuses a header that states 0 frames, while -1, which the Vorbis input gives for an
        // unknown length, passes.
        if (input_->channels < 1 || input_->channels > 255 || input_->rate < 1000 ||
            input_->rate > 384000 || input_->frames == 0) {
            close();
            return kErrFormat;
        }
        channels_ = input_->channels;
        rate_ = input_->rate;
        chunk_.assign(kChunkFrames * static_cast<std::size_t>(channels_), 0.0f);
        produced_since_rewind_ = false;
        return kOk;
    }

    int rate() const override { return rate_; }
    bool is_open() const override { return input_ != nullptr; }
    bool close_on_end() const override { return true; }

    std::size_t read(float* dst, std::size_t frames, bool loop) override {
        std::size_t done = 0;
        // Short reads are joined until `frames` is reached. Looping over a 3000-frame file with
        // 5000 wanted takes 3000 frames, gets 0, rewinds and takes the remaining 2000, all in one
        // call.
        while (input_ && done < frames) {
            std::size_t want = std::min(frames - done, kChunkFrames);
            const long long n = input_->read(chunk_.data(), want);
            // An error is handled like the end, so with `loop` set a damaged file restarts from
            // its beginning.
            if (n <= 0) {
                // An empty file must not loop forever.
                if (loop && produced_since_rewind_ && input_->rewind()) {
                    produced_since_rewind_ = false;
                    continue;
                }
                break;
            }
            produced_since_rewind_ = true;
            for (long long i = 0; i < n; ++i) {
                const float* f = &chunk_[static_cast<std::size_t>(i) * channels_];
                float l = f[0];
                // Mono is copied to both sides; with more than two channels only the first two are
                // used.
                float r = channels_ == 1 ? f[0] : f[1];
                dst[(done + i) * 2] = std::isfinite(l) ? l : 0.0f;
                dst[(done + i) * 2 + 1] = std::isfinite(r) ? r : 0.0f;
            }
            done += static_cast<std::size_t>(n);
        }
        return done;
    }

    // Tries the open decoder first and falls back to a full reopen, which also serves a source
    // closed earlier.
    bool rewind() override {
        if (input_ && input_->rewind()) {
            produced_since_rewind_ = false;
            return true;
        }
        close();
        return open() == kOk;
    }

    void close() override { input_.reset(); }

private:
    std::string path_;
    std::unique_ptr<PcmInput> input_;
    int channels_ = 0;
    int rate_ = 0;
    std::vector<float> chunk_;
    // True once a read has given frames since the last rewind. Two empty reads in a row with a
    // rewind between them therefore end the loop in read().
    bool produced_since_rewind_ = false;
};

// The size a ProTracker-style module declares for its patterns and samples when its sample data
// is cut short; 0 when the bytes are not such a module or are cut inside the patterns (the
// library refuses those itself).
std::size_t DeclaredModuleSize(const unsigned char* d, std::size_t n) {
    constexpr std::size_t kHeader = 1084;  // title, 31 sample headers, orders, signature
    if (n < kHeader) return 0;
    const unsigned char* sig = d + 1080;
    // The four signature bytes carry no terminator, hence the fixed-length compare.
    auto is = [sig](const char* text) { return std::memcmp(sig, text, 4) == 0; };
    auto digit = [](unsigned char c) { return c >= '0' && c <= '9'; };
    int channels = 0;
    if (is("M.K.") || is("M!K!") || is("FLT4") || is("4CHN"))
        channels = 4;
    else if (is("FLT8"))
        channels = 8;
    else if (digit(sig[0]) && sig[1] == 'C' && sig[2] == 'H' && sig[3] == 'N')
        channels = sig[0] - '0';
    else if (digit(sig[0]) && digit(sig[1]) && sig[2] == 'C' && sig[3] == 'H')
        channels = (sig[0] - '0') * 10 + (sig[1] - '0');
    // Also catches digit signatures that state zero channels, such as "0CHN".
    if (channels <= 0) return 0;
    std::size_t patterns = 0;
    // The highest number in the 128-entry order table at offset 952 gives the pattern count,
    // numbered from 0. All entries count, even those past the song's length.
    for (std::size_t k = 0; k < 128; ++k)
        patterns = std::max<std::size_t>(patterns, d[952 + k] + 1u);
    // 64 rows of 4 bytes per channel: with 4 channels and highest pattern 9, 10 * 64 * 4 * 4 =
    // 10240, and with the header 11324 bytes.
    std::size_t size = kHeader + patterns * 64u * std::size_t(channels) * 4u;
    if (n < size) return 0;
    for (std::size_t i = 0; i < 31; ++i) {
        const unsigned char* h = d + 20 + 30 * i + 22;  // length in 16-bit words
        // The length is big-endian: bytes 1 and 0 mean 256 words, so 512 bytes are added.
        size += 2u * ((std::size_t(h[0]) << 8) | h[1]);
    }
    // Complete modules get their size too; the caller compares it with the real length. The fields
    // bound it to about 10.5 MB, so padding stays modest.
    return size;
}

// Plays a module from memory through libxmp, one tick at a time, holding the unread part of a tick
// in pending_.
class ModuleSource final : public Source {
public:
    explicit ModuleSource(int rate) : rate_(rate) {}
    ~ModuleSource() override { close(); }

    int open(const void* data, std::size_t length) {
        // The upper bound keeps the length within a 32-bit long, which the load call below takes.
        if (!data || length == 0 || length > 0x7FFFFFFF) return kErrFormat;
        // Sample data cut short reaches the library padded with silence: given the short bytes,
        // it can crash while playing them.
        std::vector<unsigned char> padded;
        const auto* bytes = static_cast<const unsigned char*>(data);
        // `padded` is declared outside this block because `data` may point into it until the load
        // returns.
        if (const std::size_t declared = DeclaredModuleSize(bytes, length); declared > length) {
            padded.assign(bytes, bytes + length);
            padded.resize(declared, 0);
            data = padded.data();
            length = padded.size();
        }
        ctx_ = xmp_create_context();
        if (!ctx_) return kErrMemory;
        if (xmp_load_module_from_memory(ctx_, data, static_cast<long>(length)) != 0) {
            xmp_free_context(ctx_);
            ctx_ = nullptr;
            return kErrFormat;
        }
        loaded_ = true;
        // loaded_ is already set here, so close() releases the module as well as the context.
        if (!start_player()) {
            close();
            return kErrFormat;
        }
        return kOk;
    }

    int rate() const override { return rate_; }
    bool is_open() const override { return ctx_ != nullptr; }
    bool close_on_end() const override { return false; }

    std::size_t read(float* dst, std::size_t frames, bool loop) override {
        std::size_t done = 0;
        while (ctx_ && done < frames) {
            // Hands out leftovers before playing on. At 44100 Hz and 125 BPM a tick has 882
            // frames: a request for 1000 takes 882 from one tick and 118 from the next, leaving
            // 764 pending.
            if (pending_pos_ < pending_.size() / 2) {
                std::size_t n = std::min(frames - done, pending_.size() / 2 - pending_pos_);
                for (std::size_t i = 0; i < n * 2; ++i)
                    dst[done * 2 + i] = pending_[pending_pos_ * 2 + i] * (1.0f / 32768.0f);
                pending_pos_ += n;
                done += n;
                continue;
            }
            if (ended_) break;
            if (xmp_play_frame(ctx_) != 0) {
                ended_ = true;
                break;
            }
            xmp_frame_info fi;
            xmp_get_frame_info(ctx_, &fi);
            // libxmp wraps around by itself and counts the passes. Without `loop` the first tick
            // after the wrap is dropped; with it, play simply goes on without a rewind.
            if (!loop && fi.loop_count > 0) {
                ended_ = true;
                break;
            }
            const auto* pcm = static_cast<const std::int16_t*>(fi.buffer);
            // buffer_size is in bytes; half of it is the number of 16-bit values, two per stereo
            // frame.
            std::size_t values =
                fi.buffer_size > 0 ? static_cast<std::size_t>(fi.buffer_size) / 2 : 0;
            pending_.assign(pcm, pcm + values);
            pending_pos_ = 0;
            if (values == 0) {
                // A tick without output; guard against modules that never produce any.
                if (++empty_ticks_ > 10000) ended_ = true;
            } else {
                empty_ticks_ = 0;
            }
        }
        return done;
    }

    // Restarts the player on the loaded module. After close() it returns false, because the
    // module's bytes are not kept for a reload.
    bool rewind() override {
        if (!ctx_) return false;
        if (started_) xmp_end_player(ctx_);
        // Cleared before the restart, so that a failed start does not make close() end the player
        // a second time.
        started_ = false;
        return start_player();
    }

    // The order matters: the player uses the module and both live in the context, so the context
    // goes last.
    void close() override {
        if (!ctx_) return;
        if (started_) xmp_end_player(ctx_);
        if (loaded_) xmp_release_module(ctx_);
        xmp_free_context(ctx_);
        ctx_ = nullptr;
        started_ = loaded_ = false;
    }

private:
    // Format 0 asks libxmp for signed 16-bit stereo, which read() relies on. Resets all playback
    // state, including ended_, so an ended module can play again.
    bool start_player() {
        if (xmp_start_player(ctx_, rate_, 0) != 0) return false;
        started_ = true;
        ended_ = false;
        pending_.clear();
        pending_pos_ = 0;
        empty_ticks_ = 0;
        return true;
    }

    int rate_;
    xmp_context ctx_ = nullptr;
    bool loaded_ = false;
    bool started_ = false;
    bool ended_ = false;
    std::vector<std::int16_t> pending_;
    std::size_t pending_pos_ = 0;
    // Ticks in a row without output; one tick with samples sets it back to 0.
    int empty_ticks_ = 0;
};

}  // namespace

int decode_memory(const void* data, std::size_t length, std::size_t max_frames, DecodedPcm* out) {
    if (!data || length == 0) return kErrFormat;
    // Declared before the input so that it is destroyed after it; the input reads through this
    // cursor to the end.
    MemoryFile mem{static_cast<const unsigned char*>(data), static_cast<sf_count_t>(length), 0};
    std::unique_ptr<PcmInput> in = open_memory(&mem);
    if (!in) return kErrFormat;
    return read_all(*in, max_frames, out);
}

int decode_file(const std::string& path, std::size_t max_frames, DecodedPcm* out) {
    if (!file_readable(path)) return kErrFileOpen;
    std::unique_ptr<PcmInput> in = open_path(path);
    if (!in) return kErrFormat;
    return read_all(*in, max_frames, out);
}

// `error` is written on success too, and must not be null. A null result means the source was
// already closed and destroyed.
std::unique_ptr<Source> open_file_source(const std::string& path, int* error) {
    auto source = std::make_unique<FileSource>(path);
    *error = source->open();
    if (*error != kOk) return nullptr;
    return source;
}

std::unique_ptr<Source> open_module_source(const void* data, std::size_t length, int rate,
                                           int* error) {
    auto source = std::make_unique<ModuleSource>(rate);
    *error = source->open(data, length);
    if (*error != kOk) return nullptr;
    return source;
}

FrameRing::FrameRing(std::size_t frames) : buffer_(frames * 2, 0.0f), capacity_(frames) {}

// Both positions only grow and wrap by % capacity_ just when indexing, so full and empty stay
// distinct. With capacity 8, 10 written and 6 read, 4 are readable, 4 are writable and the next
// slot is 10 % 8 = 2.
std::size_t FrameRing::readable() const {
    return write_pos_.load(std::memory_order_acquire) - read_pos_.load(std::memory_order_acquire);
}

std::size_t FrameRing::writable() const { return capacity_ - readable(); }

std::size_t FrameRing::write(const float* frames, std::size_t count) {
    std::size_t w = write_pos_.load(std::memory_order_relaxed);
    // Writes what fits and returns that count; the caller keeps the rest. The reader can only free
    // more room meanwhile, so a stale read position is merely cautious.
    std::size_t n = std::min(count, writable());
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t at = ((w + i) % capacity_) * 2;
        buffer_[at] = frames[i * 2];
        buffer_[at + 1] = frames[i * 2 + 1];
    }
    // Stored after the copy with release order, so a reader that sees the new position also sees
    // the samples.
    write_pos_.store(w + n, std::memory_order_release);
    return n;
}

// Hands the slots back to the writer, so peeked frames must be finished with first. `count` must
// not exceed readable(); it is not checked here.
void FrameRing::consume(std::size_t count) {
    read_pos_.store(read_pos_.load(std::memory_order_relaxed) + count, std::memory_order_release);
}

// Equal positions make the ring empty; the old samples stay in the buffer but can no longer be
// read.
void FrameRing::reset() {
    write_pos_.store(0);
    read_pos_.store(0);
}

}  // namespace bass::detail
