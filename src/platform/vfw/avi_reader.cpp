/*
 * Opens AVI files with Motion JPEG video and hands out their frames as 32-bit bitmaps.
 * OpenNativeClip opens the file, and ReadAviLayout walks its chunks to gather the video format and
 * the place of each frame; the stream keeps that layout and gives a copy to each reader, which
 * reads and decodes a frame when asked for it. Files of another kind are told apart from damaged
 * ones, and the two give different error codes. Reads go through pread at explicit offsets, so a
 * stream and its readers can share one open file without disturbing each other's position.
 */
#include "platform/vfw/avi_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <numeric>

#include "platform/d3d8/image_readers.h"
#include "platform/vfw/backend.h"

namespace vfw {

namespace {

// Puts the first character in the lowest byte, as Get32 does with bytes from the file, so the two
// compare directly: "RIFF" is 0x46464952.
constexpr uint32_t Tag(const char (&s)[5]) {
    return uint32_t(uint8_t(s[0])) | uint32_t(uint8_t(s[1])) << 8 | uint32_t(uint8_t(s[2])) << 16 |
           uint32_t(uint8_t(s[3])) << 24;
}

uint32_t Get32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t Get16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

uint32_t AsciiUpper(uint32_t tag) {
    uint32_t out = 0;
    for (int i = 0; i < 4; ++i) {
        uint8_t c = uint8_t(tag >> (8 * i));
        if (c >= 'a' && c <= 'z') c = uint8_t(c - 32);
        out |= uint32_t(c) << (8 * i);
    }
    return out;
}

// All or nothing: short reads are continued, and an error or the end of the file before count
// bytes gives false, with dst perhaps partly written.
bool ReadAt(int fd, uint64_t offset, void* dst, size_t count) {
    auto* out = static_cast<uint8_t*>(dst);
    while (count > 0) {
        const ssize_t n = ::pread(fd, out, count, off_t(offset));
        if (n <= 0) return false;
        out += n;
        offset += uint64_t(n);
        count -= size_t(n);
    }
    return true;
}

AviRead Broken(std::string* why, const char* text) {
    if (why) *why = text;
    return AviRead::kBroken;
}

// The chunk id of a stream's compressed or plain video frames ("00dc", "00db").
bool IsFrameId(uint32_t id, int stream) {
    // Two decimal digits, so stream must be 0 to 99, which ReadAviLayout checks before frames are
    // sought. Stream 1 looks for 01dc or 01db.
    const char tens = char('0' + stream / 10), ones = char('0' + stream % 10);
    const char c0 = char(id & 0xFF), c1 = char((id >> 8) & 0xFF), c2 = char((id >> 16) & 0xFF),
               c3 = char(id >> 24);
    return c0 == tens && c1 == ones && c2 == 'd' && (c3 == 'c' || c3 == 'b');
}

struct Headers {
    uint32_t usec = 0, width = 0, height = 0;  // avih
    bool found = false;                        // a 'vids' stream with its format
    bool extended = false;                     // OpenDML index: not this reader's
    AviLayout layout;
};

// The 'hdrl' list's body: the main header and the first video stream's.
void ReadHeaderList(const std::vector<uint8_t>& body, Headers* h) {
    // Counts every stream list, sound included, because chunk ids number the streams that way:
    // video after one sound stream is stream 1.
    int stream = 0;
    for (size_t at = 0; at + 8 <= body.size();) {
        const uint32_t id = Get32(&body[at]), size = Get32(&body[at + 4]);
        const size_t data = at + 8;
        if (size > body.size() - data) break;
        if (id == Tag("avih") && size >= 40) {
            h->usec = Get32(&body[data]);
            h->width = Get32(&body[data + 32]);
            h->height = Get32(&body[data + 36]);
        } else if (id == Tag("LIST") && size >= 4 && Get32(&body[data]) == Tag("strl")) {
            bool video = false;
            StreamInfo info;
            uint32_t compression = 0;
            bool format = false;
            for (size_t s = data + 4; s + 8 <= data + size;) {
                const uint32_t sid = Get32(&body[s]), ssize = Get32(&body[s + 4]);
                const size_t sdata = s + 8;
                if (ssize > data + size - sdata) break;
                if (sid == Tag("strh") && ssize >= 36) {
                    video = Get32(&body[sdata]) == Tag("vids");
                    info.scale = Get32(&body[sdata + 20]);
                    info.rate = Get32(&body[sdata + 24]);
                    info.start = Get32(&body[sdata + 28]);
                } else if (sid == Tag("strf") && ssize >= 40) {
                    const int32_t w = int32_t(Get32(&body[sdata + 4]));
                    const int32_t hh = int32_t(Get32(&body[sdata + 8]));
                    info.frame.right = w;
                    // A negative height marks a top-down bitmap, and only its size matters here.
                    // INT32_MIN has no positive counterpart and becomes 0, which makes
                    // ReadAviLayout take the main header's size.
                    info.frame.bottom = hh == INT32_MIN ? 0 : (hh < 0 ? -hh : hh);
                    compression = Get32(&body[sdata + 16]);
                    format = Get16(&body[sdata + 12]) == 1;
                } else if (sid == Tag("indx")) {
                    h->extended = true;
                }
                // Chunks start at even offsets: one of 5 bytes is followed by a padding byte, so
                // the next starts 6 bytes on.
                s = sdata + ssize + (ssize & 1);
            }
            // The first video stream with an accepted format is kept; one without it leaves found
            // false, so a later video stream can replace it.
            if (video && !h->found) {
                h->found = format;
                h->layout.info = info;
                h->layout.compression = compression;
                h->layout.stream = stream;
            }
            ++stream;
        } else if (id == Tag("LIST") && size >= 4 && Get32(&body[data]) == Tag("odml")) {
            h->extended = true;
        }
        at = data + size + (size & 1);
    }
}

// Frames listed by 'idx1': its offsets count from the 'movi' list's type or from the file.
bool FramesFromIndex(int fd, uint64_t file, uint64_t index, uint32_t index_size, uint64_t movi,
                     int stream, std::vector<AviChunk>* frames) {
    // An entry is 16 bytes: id, flags, offset and size. A partial one at the end is dropped, and
    // the cap limits what a stated size can make this allocate.
    const uint32_t count = std::min(index_size / 16, kMaxAviIndexEntries);
    std::vector<uint8_t> entries(size_t(count) * 16);
    if (count == 0 || !ReadAt(fd, index, entries.data(), entries.size())) return false;
    uint64_t base = 0;
    bool based = false;
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* e = &entries[size_t(i) * 16];
        const uint32_t id = Get32(e), offset = Get32(e + 8), size = Get32(e + 12);
        if (!IsFrameId(id, stream)) continue;
        if (!based) {  // the first frame's chunk header tells which base the file uses
            // With the list's type at 2048, an offset of 4 means 2052 in the first form; a file
            // that counts from its start stores 2052 itself, and 2048 + 2052 normally holds no
            // matching id.
            for (const uint64_t candidate : {movi, uint64_t(0)}) {
                uint8_t header[4];
                if (candidate + offset + 8 <= file && ReadAt(fd, candidate + offset, header, 4) &&
                    Get32(header) == id) {
                    base = candidate;
                    based = true;
                    break;
                }
            }
            if (!based) return false;
        }
        const uint64_t at = base + offset;
        if (size > kMaxAviFrameBytes || at + 8 + size > file) break;  // cut short here
        frames->push_back({at, size});
    }
    return !frames->empty();
}

// Frames found by walking the 'movi' list from `from` to `end`.
void FramesFromMovi(int fd, uint64_t from, uint64_t end, int stream,
                    std::vector<AviChunk>* frames) {
    uint64_t at = from;
    for (uint32_t steps = 0; at + 8 <= end && steps < kMaxAviIndexEntries; ++steps) {
        uint8_t header[12];
        if (!ReadAt(fd, at, header, 8)) return;
        const uint32_t id = Get32(header), size = Get32(header + 4);
        if (id == Tag("LIST")) {  // 'rec ' groups: their chunks are walked in place
            // Steps over the 8-byte header and the 4-byte type, so the next chunk read is the
            // group's first.
            at += 12;
            continue;
        }
        if (at + 8 + size > end) return;  // a chunk cut short is lost
        if (IsFrameId(id, stream)) {
            if (size > kMaxAviFrameBytes) return;
            frames->push_back({at, size});
        }
        at += 8 + uint64_t(size) + (size & 1);
    }
}

}  // namespace

AviRead ReadAviLayout(int fd, uint64_t file, AviLayout* out, std::string* why) {
    uint8_t riff[12];
    if (file < 12 || !ReadAt(fd, 0, riff, 12) || Get32(riff) != Tag("RIFF") ||
        Get32(riff + 8) != Tag("AVI "))
        return AviRead::kNotOurs;
    // The RIFF size counts from byte 8. The smaller bound wins, so a file cut short is walked as
    // far as it goes.
    const uint64_t end = std::min<uint64_t>(file, 8 + uint64_t(Get32(riff + 4)));
    Headers h;
    bool headers = false;
    uint64_t movi = 0, movi_end = 0, index = 0;
    uint32_t index_size = 0;
    for (uint64_t at = 12; at + 8 <= end;) {
        uint8_t header[12];
        if (!ReadAt(fd, at, header, 8)) break;
        const uint32_t id = Get32(header), size = Get32(header + 4);
        const uint64_t data = at + 8;
        if (id == Tag("LIST") && size >= 4 && ReadAt(fd, data, header + 8, 4)) {
            const uint32_t type = Get32(header + 8);
            if (type == Tag("hdrl") && !headers) {
                if (size > kMaxAviHeaderBytes) return Broken(why, "AVI: header list too large");
                if (data + size > end) return Broken(why, "AVI: header list cut short");
                std::vector<uint8_t> body(size - 4);
                if (!ReadAt(fd, data + 4, body.data(), body.size()))
                    return Broken(why, "AVI: header list unreadable");
                ReadHeaderList(body, &h);
                headers = true;
            } else if (type == Tag("movi") && movi == 0) {
                // Points at the list's type, which is where index offsets may count from; frames
                // start 4 bytes later. It is at least 20 here, so 0 can stand for not found.
                movi = data;
                movi_end = std::min<uint64_t>(end, data + size);
            }
        } else if (id == Tag("idx1") && index == 0) {
            index = data;
            index_size = uint32_t(std::min<uint64_t>(size, end > data ? end - data : 0));
        }
        at = data + size + (size & 1);
    }
    // Tested before the checks that report a missing header list or stream, so a file with an
    // OpenDML index comes back as not ours rather than broken.
    if (h.extended) return AviRead::kNotOurs;
    if (!headers) return Broken(why, "AVI: no header list");
    if (!h.found) return Broken(why, "AVI: no video stream");
    const uint32_t codec = AsciiUpper(h.layout.compression);
    if (codec != Tag("MJPG")) return AviRead::kNotOurs;
    if (h.layout.stream > 99) return Broken(why, "AVI: too many streams");
    if (movi == 0) return Broken(why, "AVI: no frame list");
    *out = h.layout;
    out->info.codec = "mjpeg";
    // If either side is missing, both come from the main header, capped to fit a signed field.
    if (out->info.frame.right <= 0 || out->info.frame.bottom <= 0) {
        out->info.frame.right = int32_t(std::min<uint32_t>(h.width, INT32_MAX));
        out->info.frame.bottom = int32_t(std::min<uint32_t>(h.height, INT32_MAX));
    }
    if (out->info.scale == 0 || out->info.rate == 0) {  // the main header's frame period
        // Frames per second are rate / scale. A period of 40000 microseconds, also used when none
        // is stated, gives 40000 / 1000000, reduced by 40000 to 1 / 25.
        out->info.scale = h.usec ? h.usec : 40000;
        out->info.rate = 1000000;
        const uint32_t d = std::gcd(out->info.scale, out->info.rate);
        out->info.scale /= d;
        out->info.rate /= d;
    }
    if (index == 0 ||
        !FramesFromIndex(fd, file, index, index_size, movi, out->stream, &out->frames)) {
        out->frames.clear();
        FramesFromMovi(fd, movi + 4, movi_end, out->stream, &out->frames);
    }
    // Counts the frames found, not what a header states, so length matches the valid frame
    // numbers.
    out->info.length = uint32_t(out->frames.size());
    return AviRead::kOk;
}

namespace {

// Frames as 32-bit bottom-up bitmaps; the last one decoded is kept for repeats.
class MjpegReader : public FrameReader {
public:
    // The reader reads through a descriptor of its own: it may outlive its stream.
    MjpegReader(int fd, const AviLayout& layout) : fd_(::dup(fd)), layout_(layout) {}
    ~MjpegReader() override {
        if (fd_ >= 0) ::close(fd_);
    }

    // The result points into packed_ and stays valid as long as the reader; its pixels change when
    // another frame is decoded.
    const BitmapHeader* Get(int32_t n) override {
        if (fd_ < 0 || n < 0 || size_t(n) >= layout_.frames.size()) return nullptr;
        while (n > 0 && layout_.frames[size_t(n)].size == 0) --n;  // an empty chunk repeats
        // n is now the frame that holds the picture: if 6 and 7 are empty, asking for 7 after 5
        // returns the bitmap already built.
        if (n == shown_) return Packed();
        shown_ = -1;
        const AviChunk& chunk = layout_.frames[size_t(n)];
        if (chunk.size < 4) return nullptr;
        bytes_.resize(size_t(chunk.size) + 8);
        // The chunk's own header is read along and its id checked again, since FramesFromIndex
        // compares just its first frame entry with the file.
        if (!ReadAt(fd_, chunk.offset, bytes_.data(), bytes_.size()) ||
            !IsFrameId(Get32(bytes_.data()), layout_.stream))
            return nullptr;
        d3d8::detail::ImageHeader header;
        std::string why;
        const int32_t w = layout_.info.frame.right, h = layout_.info.frame.bottom;
        // packed_ and the copy below are sized from the layout, so a smaller picture would be read
        // out of bounds; other dimensions are refused.
        if (!d3d8::detail::DecodeJpeg(bytes_.data() + 8, chunk.size, &header, &bgra_, &why) ||
            header.width != uint32_t(w) || header.height != uint32_t(h))
            return nullptr;
        const size_t pitch = size_t(w) * 4;
        if (packed_.empty()) {
            packed_.assign(sizeof(BitmapHeader) + pitch * size_t(h), 0);
            BitmapHeader bitmap;
            bitmap.width = w;
            bitmap.height = h;
            bitmap.size_image = uint32_t(pitch * size_t(h));
            std::memcpy(packed_.data(), &bitmap, sizeof bitmap);
        }
        uint8_t* rows = packed_.data() + sizeof(BitmapHeader);
        for (int32_t y = 0; y < h; ++y) {
            const uint8_t* src = bgra_.data() + size_t(y) * pitch;
            // Bottom-up order: of 240 rows, source row 0 goes to row 239.
            uint8_t* dst = rows + size_t(h - 1 - y) * pitch;
            for (int32_t x = 0; x < w; ++x, src += 4, dst += 4) {
                dst[0] = src[0];
                dst[1] = src[1];
                dst[2] = src[2];
                dst[3] = 0;
            }
        }
        // Set last, so a failed decode is never taken for a finished picture.
        shown_ = n;
        return Packed();
    }

private:
    const BitmapHeader* Packed() const {
        return reinterpret_cast<const BitmapHeader*>(packed_.data());
    }

    int fd_;
    AviLayout layout_;
    int32_t shown_ = -1;
    std::vector<uint8_t> bytes_, packed_;
    d3d8::PixelBytes bgra_;
};

class MjpegStream : public Stream {
public:
    MjpegStream(int fd, AviLayout layout) : fd_(fd), layout_(std::move(layout)) {}
    ~MjpegStream() override { ::close(fd_); }
    const StreamInfo& Info() const override { return layout_.info; }
    std::unique_ptr<FrameReader> OpenReader() override {
        return std::make_unique<MjpegReader>(fd_, layout_);
    }

private:
    int fd_;
    AviLayout layout_;
};

}  // namespace

// Until the stream is made, each failing path closes fd itself; after that the stream owns it. A
// file that is not AVI or has another codec gives kErrNoDecoder, damage kErrBadFile, and a clip
// without frames kErrBadFormat.
int OpenNativeClip(const char* path, std::unique_ptr<Stream>* out, std::string* why) {
    // Local files only, as with FFmpeg: anything else is not found.
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return kErrFileNotFound;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return kErrFileNotFound;
    }
    AviLayout layout;
    const AviRead read = ReadAviLayout(fd, uint64_t(st.st_size), &layout, why);
    if (read != AviRead::kOk) {
        ::close(fd);
        return read == AviRead::kNotOurs ? kErrNoDecoder : kErrBadFile;
    }
    if (layout.frames.empty()) {
        ::close(fd);
        if (why) *why = "AVI: no frames";
        return kErrBadFormat;
    }
    *out = std::make_unique<MjpegStream>(fd, std::move(layout));
    return kOk;
}

}  // namespace vfw
