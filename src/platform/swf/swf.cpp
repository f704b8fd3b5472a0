/*
 * Keeps the handlers a host registers and loads movies as far as their header. Player::LoadFile
 * gets a File from the registered opener and passes it to ReadMovieHeader, which checks the eight
 * fixed bytes, runs the whole body through ReadPlain or ReadCompressed, and then parses the first
 * body bytes kept in Body. The error text travels back up in a string, and LoadFile turns it into
 * a log line and a null result. An opener has to be registered before the first load.
 */
#include "platform/swf/swf.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace swf {

namespace {

// An empty std::function throws when called, so the code tests opener and log before using them.
struct Registry {
    FileOpener opener;
    FsCommandHandler fscommand;
    LogHandler log;
    RenderHandler* render = nullptr;
    SoundHandler* sound = nullptr;
};

Registry& Reg() {
    static Registry registry;
    return registry;
}

void LogError(const std::string& text) {
    if (Reg().log) Reg().log(true, text.c_str());
}

constexpr size_t kChunk = 64 * 1024;
// Bytes of the uncompressed body the header fields can occupy (a RECT is at most 17 bytes).
constexpr size_t kHeadBytes = 32;

// Assembles the value byte by byte, so p needs no alignment and the host's byte order does not
// matter: 10 00 01 00 gives 65552.
uint32_t Le32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

bool Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

// Collects the first bytes of the body and counts all of them.
struct Body {
    uint8_t head[kHeadBytes] = {};
    size_t head_size = 0;
    uint64_t total = 0;

    // Once head is full, take is 0 and only total grows. Pieces of 20 and 100 bytes fill head with
    // 20 + 12 bytes and leave total at 120.
    void Absorb(const uint8_t* p, size_t n) {
        const size_t take = std::min(n, kHeadBytes - head_size);
        std::memcpy(head + head_size, p, take);
        head_size += take;
        total += n;
    }
};

bool ReadPlain(File& file, uint32_t body_size, Body* body, std::string* error) {
    std::vector<uint8_t> buf(kChunk);
    while (body->total < body_size) {
        // Never asks past the stated end, so bytes that follow the movie are left unread. With
        // full reads, a body of 100000 bytes comes as 65536 and then 34464.
        const size_t want = std::min<uint64_t>(kChunk, body_size - body->total);
        const size_t got = file.Read(buf.data(), want);
        if (got == 0) break;
        body->Absorb(buf.data(), std::min(got, want));
    }
    if (body->total < body_size) {
        return Fail(error, "file ends after " + std::to_string(body->total + 8) + " of " +
                               std::to_string(uint64_t(body_size) + 8) + " stated bytes");
    }
    return true;
}

bool ReadCompressed(File& file, uint32_t body_size, Body* body, std::string* error) {
    // Zeroed fields select zlib's default allocator and tell inflateInit that no input is waiting
    // yet.
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return Fail(error, "cannot start decompression");
    std::vector<uint8_t> in(kChunk), out(kChunk);
    // Deflate never grows data by more than a small fraction; more input than this is damage.
    const uint64_t max_input = uint64_t(body_size) * 2 + 1024;
    uint64_t input = 0;
    bool ok = false;
    for (;;) {
        if (z.avail_in == 0) {
            if (input >= max_input) {
                Fail(error, "compressed data is damaged (too long)");
                break;
            }
            const size_t got = file.Read(in.data(), in.size());
            if (got == 0) {
                Fail(error, "compressed data ends early");
                break;
            }
            input += got;
            z.next_in = in.data();
            z.avail_in = static_cast<uInt>(got);
        }
        z.next_out = out.data();
        z.avail_out = static_cast<uInt>(out.size());
        const int r = inflate(&z, Z_NO_FLUSH);
        const size_t produced = out.size() - z.avail_out;
        // Checked before the piece is absorbed: a small file that inflates hugely is stopped at
        // most one output buffer past its stated size.
        if (body->total + produced > body_size) {
            Fail(error, "uncompressed data is longer than the stated " +
                            std::to_string(uint64_t(body_size) + 8) + " bytes");
            break;
        }
        body->Absorb(out.data(), produced);
        if (r == Z_STREAM_END) {
            ok = true;
            break;
        }
        if (r == Z_BUF_ERROR && z.avail_in == 0) continue;  // needs more input
        if (r != Z_OK) {
            Fail(error, std::string("compressed data is damaged (") +
                            (z.msg ? z.msg : "zlib error") + ")");
            break;
        }
    }
    // Each way out of the loop is a break, so the inflate state is released here on success and
    // failure alike.
    inflateEnd(&z);
    if (!ok) return false;
    if (body->total != body_size) {
        return Fail(error, "uncompressed size " + std::to_string(body->total + 8) +
                               " differs from the stated " +
                               std::to_string(uint64_t(body_size) + 8));
    }
    return true;
}

class BitReader {
public:
    BitReader(const uint8_t* p, size_t size) : p_(p), size_(size) {}
    // False when the bits run past the end.
    bool Unsigned(int bits, uint32_t* out) {
        uint32_t v = 0;
        for (int i = 0; i < bits; ++i) {
            if (pos_ / 8 >= size_) return false;
            // The highest bit of a byte comes first: the first five bits of 0x78 (01111000) give
            // 15.
            v = (v << 1) | ((p_[pos_ / 8] >> (7 - pos_ % 8)) & 1u);
            ++pos_;
        }
        *out = v;
        return true;
    }
    bool Signed(int bits, int32_t* out) {
        uint32_t v = 0;
        if (!Unsigned(bits, &v)) return false;
        // Extends the sign of a two's complement field: the 5 bits 11110 are 30 unsigned and
        // become -2. The range test keeps both shifts defined, as a shift by -1 or 32 is not.
        if (bits > 0 && bits < 32 && (v & (1u << (bits - 1)))) v |= ~0u << bits;
        *out = static_cast<int32_t>(v);
        return true;
    }
    // Rounds up to a whole byte, where the next field starts: 5 + 4 * 15 = 65 bits use 9 bytes.
    size_t BytesUsed() const { return (pos_ + 7) / 8; }

private:
    const uint8_t* p_;
    size_t size_;
    size_t pos_ = 0;
};

bool ParseBodyHead(const Body& body, MovieHeader* h, std::string* error) {
    BitReader bits(body.head, body.head_size);
    uint32_t nbits = 0;
    if (!bits.Unsigned(5, &nbits) || !bits.Signed(int(nbits), &h->x_min) ||
        !bits.Signed(int(nbits), &h->x_max) || !bits.Signed(int(nbits), &h->y_min) ||
        !bits.Signed(int(nbits), &h->y_max)) {
        return Fail(error, "header ends inside the frame rectangle");
    }
    if (h->x_max < h->x_min || h->y_max < h->y_min)
        return Fail(error, "frame rectangle is damaged");
    const size_t at = bits.BytesUsed();
    if (at + 4 > body.head_size) return Fail(error, "header ends before the frame count");
    const uint8_t* p = body.head + at;
    // Fixed point 8.8 with the fraction byte first: 80 18 gives 24 + 128/256 = 24.5.
    h->frame_rate = float(p[1]) + float(p[0]) / 256.0f;
    h->frame_count = int(p[2]) | int(p[3]) << 8;
    return true;
}

}  // namespace

StdioFile::StdioFile(const char* path, const char* mode) {
    // Refuses modes that could write, such as "w" or "r+"; file_ then stays null, so IsOpen is
    // false and Read returns 0.
    if (path && mode && mode[0] == 'r' && !std::strchr(mode, '+')) file_ = std::fopen(path, mode);
}

StdioFile::~StdioFile() {
    if (file_) std::fclose(file_);
}

size_t StdioFile::Read(void* dst, size_t bytes) {
    return file_ ? std::fread(dst, 1, bytes, file_) : 0;
}

size_t MemoryFile::Read(void* dst, size_t bytes) {
    // pos_ never passes the size, so the subtraction cannot wrap; at the end n is 0, which callers
    // take as the end.
    const size_t n = std::min(bytes, bytes_.size() - pos_);
    if (n) std::memcpy(dst, bytes_.data() + pos_, n);
    pos_ += n;
    return n;
}

void RegisterFileOpener(FileOpener opener) { Reg().opener = std::move(opener); }
void RegisterFsCommandHandler(FsCommandHandler handler) { Reg().fscommand = std::move(handler); }
void RegisterLogHandler(LogHandler handler) { Reg().log = std::move(handler); }
void Log(bool error, const char* text) {
    if (Reg().log && text) Reg().log(error, text);
}
void SetRenderHandler(RenderHandler* handler) { Reg().render = handler; }
void SetSoundHandler(SoundHandler* handler) { Reg().sound = handler; }
RenderHandler* GetRenderHandler() { return Reg().render; }
SoundHandler* GetSoundHandler() { return Reg().sound; }

// Works on a local copy and stores it once all checks have passed, so *header is unchanged on
// failure.
bool ReadMovieHeader(File& file, MovieHeader* header, std::string* error) {
    uint8_t head[8];
    if (file.Read(head, sizeof head) != sizeof head)
        return Fail(error, "file too short for a movie");
    MovieHeader h;
    if (head[1] != 'W' || head[2] != 'S') return Fail(error, "not a movie (bad signature)");
    if (head[0] == 'C')
        h.compressed = true;
    else if (head[0] == 'Z')
        return Fail(error, "LZMA-compressed movies are not supported");
    else if (head[0] != 'F')
        return Fail(error, "not a movie (bad signature)");
    h.version = head[3];
    if (h.version == 0) return Fail(error, "bad version 0");
    h.file_length = Le32(head + 4);
    // Smallest body: a 1-byte empty rectangle, frame rate and frame count.
    if (h.file_length < 8 + 5) {
        return Fail(error, "stated length " + std::to_string(h.file_length) + " is too small");
    }
    if (h.file_length > kMaxMovieBytes) {
        return Fail(error, "stated length " + std::to_string(h.file_length) +
                               " is over the limit of " + std::to_string(kMaxMovieBytes));
    }
    Body body;
    const uint32_t body_size = h.file_length - 8;
    // The body is read to its end though at most 32 bytes of it are kept, so a file cut short is
    // refused at load.
    if (!(h.compressed ? ReadCompressed(file, body_size, &body, error)
                       : ReadPlain(file, body_size, &body, error)))
        return false;
    if (!ParseBodyHead(body, &h, error)) return false;
    *header = h;
    return true;
}

void Root::GotoFrame(int frame) {
    // The inner max keeps the upper bound at 0 for a movie with no frames, as std::clamp needs low
    // <= high. With 10 frames, 12 goes to 9 and -3 to 0.
    current_frame_ = std::clamp(frame, 0, std::max(header_.frame_count - 1, 0));
}

std::shared_ptr<Root> Player::LoadFile(const char* path) {
    const std::string name = path ? path : "";
    const std::string prefix = "swf: cannot load \"" + name + "\": ";
    if (name.empty()) {
        LogError(prefix + "no file name");
        return nullptr;
    }
    if (!Reg().opener) {
        LogError(prefix + "no file opener registered");
        return nullptr;
    }
    std::unique_ptr<File> file = Reg().opener(name.c_str());
    if (!file || !file->IsOpen()) {
        LogError(prefix + "cannot open the file");
        return nullptr;
    }
    MovieHeader header;
    std::string error;
    if (!ReadMovieHeader(*file, &header, &error)) {
        LogError(prefix + error);
        return nullptr;
    }
    return std::make_shared<Root>(header);
}

}  // namespace swf
