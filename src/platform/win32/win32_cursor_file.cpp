/*
 * Turns the bytes of a .cur, .ico or .ani file into frames of top-down 0xAARRGGBB pixels plus a
 * list of timed steps over those frames. LoadCursorFile reads the file and passes the bytes to
 * DecodeCursor, which takes the animated or the still path by the first four bytes. The animated
 * path runs the icon decoder on each embedded frame, and the icon decoder picks PNG or bitmap
 * decoding for each image. Failures return false with a text for the caller, and the public
 * functions then leave a default-constructed image in the output. FrameAt later maps elapsed
 * seconds to a frame through the steps.
 */
#include "platform/win32/win32_cursor_file.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace win32 {

namespace {

// The readers build values byte by byte, so odd offsets are fine. They check no bounds: callers
// compare with the size first.
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::int32_t I32(const std::uint8_t* p) { return static_cast<std::int32_t>(U32(p)); }
bool Tag(const std::uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

// Returns false so that a caller can store its message and leave in one statement.
bool Fail(std::string& error, const std::string& text) {
    error = text;
    return false;
}

bool DecodePng(const std::uint8_t* data, std::size_t size, CursorFrame& frame, std::string& error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) {
        return Fail(error, std::string("bad PNG frame: ") + image.message);
    }
    // The header's size is checked before the pixel buffer is allocated. Leaving here skips the
    // finishing call, which would release libpng's state, so it is freed by hand.
    if (image.width == 0 || image.height == 0 || image.width > kMaxCursorSide ||
        image.height > kMaxCursorSide) {
        png_image_free(&image);
        return Fail(error, "PNG frame size out of range");
    }
    image.format = PNG_FORMAT_BGRA;  // little-endian words 0xAARRGGBB
    frame.width = static_cast<int>(image.width);
    frame.height = static_cast<int>(image.height);
    frame.argb.assign(static_cast<std::size_t>(frame.width) * frame.height, 0);
    // A row stride of 0 means tightly packed rows, top row first, which is exactly the width *
    // height words allocated above.
    if (!png_image_finish_read(&image, nullptr, frame.argb.data(), 0, nullptr)) {
        std::string text = std::string("bad PNG frame: ") + image.message;
        png_image_free(&image);
        frame.argb.clear();
        return Fail(error, text);
    }
    return true;
}

// Expects a header, a palette (up to 8 bits per pixel), the colour rows and then the 1-bit mask
// rows. All offsets are worked out and compared with the size before a pixel is read.
bool DecodeDib(const std::uint8_t* data, std::size_t size, CursorFrame& frame, std::string& error) {
    if (size < 40) return Fail(error, "bitmap header truncated");
    const std::uint32_t header = U32(data);
    if (header < 40 || header > size) return Fail(error, "bad bitmap header size");
    const std::int32_t width = I32(data + 4);
    const std::int32_t height2 = I32(data + 8);  // colour and mask stacked
    const unsigned bpp = U16(data + 14);
    const std::uint32_t compression = U32(data + 16);
    const std::uint32_t colours_used = U32(data + 32);
    // A 32-row image stores 64 here. Requiring at least 2 leaves one row after halving and also
    // refuses negative heights, which mark top-down bitmaps.
    if (width <= 0 || width > kMaxCursorSide || height2 < 2 || height2 / 2 > kMaxCursorSide) {
        return Fail(error, "bitmap size out of range");
    }
    if (compression != 0) return Fail(error, "compressed bitmap frames are not supported");
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) {
        return Fail(error, "unsupported bit depth " + std::to_string(bpp));
    }
    const int w = width;
    const int h = height2 / 2;
    std::size_t palette_entries = 0;
    if (bpp <= 8) {
        const std::size_t max_entries = std::size_t(1) << bpp;
        // A count of 0 stands for the full palette of the depth, such as 16 entries at 4 bits per
        // pixel.
        palette_entries = colours_used ? colours_used : max_entries;
        if (palette_entries > max_entries) return Fail(error, "palette too large");
    }
    const std::size_t palette_bytes = palette_entries * 4;
    // Rows are padded to 4 bytes: 33 pixels at 24 bits are 792 bits, so 25 words or 100 bytes. The
    // mask row for the same width takes 8 bytes.
    const std::size_t xor_stride = ((static_cast<std::size_t>(w) * bpp + 31) / 32) * 4;
    const std::size_t and_stride = ((static_cast<std::size_t>(w) + 31) / 32) * 4;
    const std::size_t xor_offset = header + palette_bytes;
    const std::size_t and_offset = xor_offset + xor_stride * h;
    if (and_offset > size) return Fail(error, "bitmap pixels truncated");
    // Only 32-bit images may lack the mask, since they can carry their own alpha.
    bool has_mask = and_offset + and_stride * h <= size;
    if (!has_mask && bpp != 32) return Fail(error, "bitmap mask truncated");

    const std::uint8_t* palette = data + header;
    frame.width = w;
    frame.height = h;
    frame.argb.assign(static_cast<std::size_t>(w) * h, 0);
    bool any_alpha = false;
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = data + xor_offset + xor_stride * (h - 1 - y);  // stored bottom-up
        for (int x = 0; x < w; ++x) {
            std::uint32_t pixel = 0;
            switch (bpp) {
                case 32:
                    pixel = U32(row + 4 * x);
                    break;
                case 24:
                    pixel =
                        0xFF000000u | row[3 * x] | (row[3 * x + 1] << 8) | (row[3 * x + 2] << 16);
                    break;
                default: {
                    const unsigned per_byte = 8 / bpp;
                    // The leftmost pixel sits in the highest bits. At 4 bits per pixel, x = 5
                    // reads byte 2 with shift 0, the low half.
                    const unsigned shift = (per_byte - 1 - x % per_byte) * bpp;
                    const unsigned index = (row[x / per_byte] >> shift) & ((1u << bpp) - 1);
                    if (index < palette_entries) {
                        const std::uint8_t* c = palette + 4 * index;
                        pixel = 0xFF000000u | c[0] | (c[1] << 8) | (c[2] << 16);
                    } else {
                        // A palette may be shorter than the depth allows; an index beyond it gives
                        // opaque black instead of reading pixel data as a colour.
                        pixel = 0xFF000000u;
                    }
                    break;
                }
            }
            // One non-zero alpha byte is enough to trust the channel. If all are zero, the image
            // is treated as having none, or it would be invisible.
            if (bpp == 32 && (pixel >> 24) != 0) any_alpha = true;
            frame.argb[static_cast<std::size_t>(y) * w + x] = pixel;
        }
    }
    // Without an alpha channel the AND mask decides: set bits are transparent.
    if (!(bpp == 32 && any_alpha)) {
        for (int y = 0; y < h; ++y) {
            const std::uint8_t* row =
                has_mask ? data + and_offset + and_stride * (h - 1 - y) : nullptr;
            for (int x = 0; x < w; ++x) {
                std::uint32_t& pixel = frame.argb[static_cast<std::size_t>(y) * w + x];
                // The mask also runs from the high bit: x = 10 is bit 5 of byte 1. With no mask at
                // all, every pixel becomes opaque.
                const bool transparent = row && ((row[x / 8] >> (7 - x % 8)) & 1);
                pixel = transparent ? 0u : (pixel | 0xFF000000u);
            }
        }
    }
    return true;
}

// Data shorter than the 8-byte signature goes to the bitmap decoder, which refuses it as
// truncated.
bool DecodeFrameImage(const std::uint8_t* data, std::size_t size, CursorFrame& frame,
                      std::string& error) {
    static const std::uint8_t kPngMagic[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (size >= 8 && std::memcmp(data, kPngMagic, 8) == 0)
        return DecodePng(data, size, frame, error);
    return DecodeDib(data, size, frame, error);
}

// A .cur or .ico file: picks the image closest to 32 x 32 that decodes.
bool DecodeIconFile(const std::uint8_t* data, std::size_t size, CursorFrame& out,
                    std::string& error) {
    if (size < 6) return Fail(error, "icon header truncated");
    const unsigned type = U16(data + 2);
    const unsigned count = U16(data + 4);
    if (U16(data) != 0 || (type != 1 && type != 2)) return Fail(error, "not a cursor or icon file");
    if (count == 0) return Fail(error, "cursor holds no image");
    if (6 + 16 * static_cast<std::size_t>(count) > size)
        return Fail(error, "icon directory truncated");

    std::vector<unsigned> order(count);
    for (unsigned i = 0; i < count; ++i) order[i] = i;
    auto distance = [&](unsigned i) {
        // The directory stores a width of 256 as 0. Only width is compared, and the stable sort
        // keeps file order on ties: widths 16, 48, 32 are tried as 32, 16, 48.
        const int w = data[6 + 16 * i] ? data[6 + 16 * i] : 256;
        return std::abs(w - 32);
    };
    std::stable_sort(order.begin(), order.end(),
                     [&](unsigned a, unsigned b) { return distance(a) < distance(b); });

    std::string last_error = "no usable image";
    for (unsigned i : order) {
        const std::uint8_t* entry = data + 6 + 16 * i;
        const std::uint32_t bytes = U32(entry + 8);
        const std::uint32_t offset = U32(entry + 12);
        // The offset is tested first so that the subtraction cannot wrap; adding the two 32-bit
        // values instead could overflow and pass.
        if (offset > size || bytes > size - offset || bytes == 0) {
            last_error = "image data outside the file";
            continue;
        }
        CursorFrame frame;
        // An image that fails to decode is not fatal: the next closest is tried, and the last
        // message is reported if none works.
        if (!DecodeFrameImage(data + offset, bytes, frame, last_error)) continue;
        if (type == 2) {
            // Only cursors keep a hot spot in these fields; icons use them for other data. It is
            // clamped into the picture, so 40 in a 32-pixel frame becomes 31.
            frame.hot_x = std::min<int>(U16(entry + 4), frame.width - 1);
            frame.hot_y = std::min<int>(U16(entry + 6), frame.height - 1);
        }
        out = std::move(frame);
        return true;
    }
    return Fail(error, last_error);
}

// Gathers the chunks in whatever order they come and checks them against each other only after the
// walk. Unknown chunks are skipped.
bool DecodeAnimated(const std::uint8_t* data, std::size_t size, CursorImage& out,
                    std::string& error) {
    if (size < 12 || !Tag(data + 8, "ACON")) return Fail(error, "not an animated cursor");
    // The stored size leaves out the first 8 bytes. The smaller limit wins, so trailing bytes are
    // ignored and a cut file is not overrun.
    const std::size_t end =
        std::min<std::size_t>(size, 8 + static_cast<std::size_t>(U32(data + 4)));

    bool have_header = false;
    std::uint32_t frame_count = 0, step_count = 0, default_rate = 0, flags = 0;
    std::vector<std::uint32_t> rates, sequence;
    std::vector<CursorFrame> frames;

    std::size_t pos = 12;
    while (pos + 8 <= end) {
        const std::uint8_t* chunk = data + pos;
        const std::size_t length = U32(chunk + 4);
        if (length > end - pos - 8) return Fail(error, "chunk runs past the end of the file");
        const std::uint8_t* body = chunk + 8;
        if (Tag(chunk, "anih")) {
            if (length < 36) return Fail(error, "animation header truncated");
            frame_count = U32(body + 4);
            step_count = U32(body + 8);
            default_rate = U32(body + 28);
            flags = U32(body + 32);
            have_header = true;
        } else if (Tag(chunk, "rate") || Tag(chunk, "seq ")) {
            // The length is limited before the list is built. A repeated chunk replaces the
            // earlier list.
            if (length / 4 > static_cast<std::size_t>(kMaxCursorSteps))
                return Fail(error, "too many steps");
            auto& list = Tag(chunk, "rate") ? rates : sequence;
            list.clear();
            for (std::size_t i = 0; i + 4 <= length; i += 4) list.push_back(U32(body + i));
        } else if (Tag(chunk, "LIST") && length >= 4 && Tag(body, "fram")) {
            std::size_t sub = 4;
            while (sub + 8 <= length) {
                const std::uint8_t* icon = body + sub;
                const std::size_t icon_length = U32(icon + 4);
                if (icon_length > length - sub - 8)
                    return Fail(error, "frame runs past the end of its list");
                if (Tag(icon, "icon")) {
                    if (frames.size() >= static_cast<std::size_t>(kMaxCursorFrames)) {
                        return Fail(error, "too many frames");
                    }
                    CursorFrame frame;
                    std::string frame_error;
                    if (!DecodeIconFile(icon + 8, icon_length, frame, frame_error)) {
                        // One bad frame fails the whole file, because steps refer to frames by
                        // position and dropping one would shift the rest.
                        return Fail(error,
                                    "frame " + std::to_string(frames.size()) + ": " + frame_error);
                    }
                    frames.push_back(std::move(frame));
                }
                // Chunks are padded to even length, here and in the outer walk: a 5-byte body
                // advances by 8 + 5 + 1 = 14.
                sub += 8 + icon_length + (icon_length & 1);
            }
        }
        pos += 8 + length + (length & 1);
    }

    if (!have_header) return Fail(error, "animation header missing");
    if (!(flags & 1)) return Fail(error, "raw bitmap frames are not supported");
    if (frame_count == 0) return Fail(error, "animation has no frames");
    if (frame_count > static_cast<std::uint32_t>(kMaxCursorFrames) ||
        step_count > static_cast<std::uint32_t>(kMaxCursorSteps)) {
        return Fail(error, "frame or step count out of range");
    }
    if (frames.size() < frame_count) return Fail(error, "fewer frames than the header announces");
    // Surplus frames are dropped, so the index check below against the announced count also bounds
    // the vector.
    frames.resize(frame_count);

    // A step count of 0 plays each frame once.
    const std::size_t steps = step_count ? step_count : frame_count;
    const bool has_sequence = (flags & 2) && !sequence.empty();
    if (has_sequence && sequence.size() < steps)
        return Fail(error, "sequence shorter than the step count");
    // Without a sequence the step number is the frame number, so 12 steps over 4 frames would run
    // out of frames.
    if (!has_sequence && steps > frame_count)
        return Fail(error, "more steps than frames without a sequence");

    out.frames = std::move(frames);
    out.steps.clear();
    for (std::size_t i = 0; i < steps; ++i) {
        CursorStep step;
        const std::uint32_t index = has_sequence ? sequence[i] : static_cast<std::uint32_t>(i);
        if (index >= frame_count) {
            // The frames have already been moved into the output, so it is reset rather than left
            // half filled.
            out = CursorImage();
            return Fail(error, "sequence names a missing frame");
        }
        step.frame = static_cast<int>(index);
        // The rate list counts only if it covers all steps; otherwise every step uses the header's
        // rate.
        const std::uint32_t rate = rates.size() >= steps ? rates[i] : default_rate;
        // The cap keeps the value a non-negative int; 1048576 jiffies is nearly five hours.
        step.jiffies = static_cast<int>(std::min<std::uint32_t>(rate, 1u << 20));
        out.steps.push_back(step);
    }
    return true;
}

}  // namespace

// Times are in sixtieths of a second and the animation loops. With steps of 10 and 20 jiffies,
// 0.75 s is 45, which wraps to 15; that is past the first step, leaving 5, so the second step's
// frame is returned.
int CursorImage::FrameAt(double seconds) const {
    if (steps.empty()) return 0;
    long long total = 0;
    for (const CursorStep& s : steps) total += s.jiffies;
    // Still images have a total of 0, which must not reach fmod. The negated comparison also
    // catches NaN.
    if (total <= 0 || !(seconds > 0)) return steps[0].frame;
    double t = std::fmod(seconds * 60.0, static_cast<double>(total));
    for (const CursorStep& s : steps) {
        if (t < s.jiffies) return s.frame;
        t -= s.jiffies;
    }
    return steps.back().frame;
}

bool DecodeCursor(const std::uint8_t* data, std::size_t size, CursorImage& out,
                  std::string& error) {
    out = CursorImage();
    if (!data || size < 4) return Fail(error, "file too short");
    if (Tag(data, "RIFF")) return DecodeAnimated(data, size, out, error);
    CursorFrame frame;
    if (!DecodeIconFile(data, size, frame, error)) return false;
    out.frames.push_back(std::move(frame));
    // A still image gets one step of zero length, so FrameAt returns its frame at any time.
    out.steps.push_back(CursorStep{0, 0});
    return true;
}

bool LoadCursorFile(const std::string& path, CursorImage& out, std::string& error) {
    out = CursorImage();
    // The pointer closes the file on every return path.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                         &std::fclose);
    if (!file) return Fail(error, "cannot open " + path);
    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[65536];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        // Checked before the bytes are appended, so the buffer never grows past the limit.
        if (bytes.size() + got > kMaxCursorFileBytes) return Fail(error, "file too large: " + path);
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    // A zero read means either end of file or an error, and only this tells them apart. An empty
    // file passes on to DecodeCursor, which refuses it as too short.
    if (std::ferror(file.get())) return Fail(error, "cannot read " + path);
    return DecodeCursor(bytes.data(), bytes.size(), out, error);
}

}  // namespace win32
