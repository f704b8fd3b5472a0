// Builders of small cursor files (.cur/.ico and RIFF animated cursors) for the tests.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>
#include "support/test_files.h"

namespace fixtures {

using Bytes = std::vector<std::uint8_t>;

// Low byte first, as these formats store numbers: 0x1234 becomes 34 12. Put32 and Set32 use the
// same order.
inline void Put16(Bytes& b, unsigned v) {
    b.push_back(v & 0xFF);
    b.push_back((v >> 8) & 0xFF);
}
inline void Put32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xFF);
}
// Overwrites four existing bytes and never grows the buffer, so at + 4 must not exceed its size.
inline void Set32(Bytes& b, size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = (v >> (8 * i)) & 0xFF;
}
// Copies exactly four characters without a terminator, so short tags need padding spaces, as in
// "seq ".
inline void PutTag(Bytes& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

// A BMP DIB frame: `pixels` holds w*h values 0xAARRGGBB, top row first; `mask` w*h booleans
// (true = transparent). bpp 32 or 24 write the colours; bpp 1 uses a black/white palette
// (pixel != 0 -> index 1).
inline Bytes Dib(int w, int h, int bpp, const std::vector<std::uint32_t>& pixels,
                 const std::vector<bool>& mask) {
    Bytes b;
    Put32(b, 40);
    Put32(b, static_cast<std::uint32_t>(w));
    // Doubled because the field counts the colour rows and the mask rows that follow them.
    Put32(b, static_cast<std::uint32_t>(2 * h));
    Put16(b, 1);
    Put16(b, bpp);
    // No compression. With the five zero fields after it, the header reaches its 40 bytes.
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, 0);
    if (bpp == 1) {
        Put32(b, 0x00000000);
        Put32(b, 0x00FFFFFF);
    }
    // Rows are rounded up to 4 bytes: 10 pixels at 24 bits are 240 bits, giving 8 words or 32
    // bytes.
    const size_t xor_stride = ((static_cast<size_t>(w) * bpp + 31) / 32) * 4;
    // The input is top row first but the file stores the bottom row first, for colours and mask
    // alike.
    for (int y = h - 1; y >= 0; --y) {
        Bytes row(xor_stride, 0);
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = pixels[static_cast<size_t>(y) * w + x];
            if (bpp == 32) {
                for (int i = 0; i < 4; ++i) row[4 * x + i] = (p >> (8 * i)) & 0xFF;
            } else if (bpp == 24) {
                for (int i = 0; i < 3; ++i) row[3 * x + i] = (p >> (8 * i)) & 0xFF;
            } else if (bpp == 1 && (p & 0xFFFFFF)) {
                // The leftmost pixel is the highest bit: x = 9 sets 0x40 in byte 1.
                row[x / 8] |= 0x80 >> (x % 8);
            }
        }
        b.insert(b.end(), row.begin(), row.end());
    }
    // The mask takes one bit per pixel with the same rounding, so 8 pixels still use 4 bytes.
    const size_t and_stride = ((static_cast<size_t>(w) + 31) / 32) * 4;
    for (int y = h - 1; y >= 0; --y) {
        Bytes row(and_stride, 0);
        for (int x = 0; x < w; ++x) {
            if (mask[static_cast<size_t>(y) * w + x]) row[x / 8] |= 0x80 >> (x % 8);
        }
        b.insert(b.end(), row.begin(), row.end());
    }
    return b;
}

// Width and height go into the directory entry alone and need not match the data, which lets a
// test make the two disagree.
struct IconImage {
    int width;
    int height;
    int hot_x;
    int hot_y;
    Bytes data;
};

// A .cur (type 2) or .ico (type 1) file holding the images in order.
inline Bytes IconFile(const std::vector<IconImage>& images, unsigned type = 2) {
    Bytes b;
    Put16(b, 0);
    Put16(b, type);
    Put16(b, static_cast<unsigned>(images.size()));
    // Image data starts after the whole directory: with three images the first is at 6 + 48 = 54.
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
    for (const IconImage& im : images) {
        // The field is one byte wide, and the format stores 256 as 0.
        b.push_back(static_cast<std::uint8_t>(im.width >= 256 ? 0 : im.width));
        b.push_back(static_cast<std::uint8_t>(im.height >= 256 ? 0 : im.height));
        b.push_back(0);
        b.push_back(0);
        // Cursor files keep the hotspot in these two fields; icon files use the same bytes for
        // planes and bit depth.
        Put16(b, static_cast<unsigned>(im.hot_x));
        Put16(b, static_cast<unsigned>(im.hot_y));
        Put32(b, static_cast<std::uint32_t>(im.data.size()));
        Put32(b, offset);
        offset += static_cast<std::uint32_t>(im.data.size());
    }
    for (const IconImage& im : images) b.insert(b.end(), im.data.begin(), im.data.end());
    return b;
}

// A solid w x h 32-bit cursor of one colour with the hotspot given.
inline Bytes SolidCursor(int w, int h, std::uint32_t argb, int hot_x = 0, int hot_y = 0) {
    std::vector<std::uint32_t> px(static_cast<size_t>(w) * h, argb);
    std::vector<bool> mask(px.size(), false);
    return IconFile({IconImage{w, h, hot_x, hot_y, Dib(w, h, 32, px, mask)}});
}

// Appends a RIFF chunk. The length leaves out the 8-byte header and the padding byte added after
// an odd body, so 3 bytes of data take 12 in the file.
inline void Chunk(Bytes& b, const char* tag, const Bytes& body) {
    PutTag(b, tag);
    Put32(b, static_cast<std::uint32_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    if (body.size() & 1) b.push_back(0);
}

struct AniLayout {
    std::vector<Bytes> frames;               // .cur files
    std::uint32_t frame_count = 0xFFFFFFFF;  // header value; default frames.size()
    std::uint32_t step_count = 0;            // header value; default: seq size or frame count
    std::uint32_t default_rate = 10;
    std::uint32_t flags = 1;  // 1: icon frames; 2: has "seq "
    std::vector<std::uint32_t> rates;
    std::vector<std::uint32_t> sequence;
};

// Writes the header chunk, the optional rate and sequence chunks, then the list of frames. Counts
// set in the layout are written even when they contradict the data, which is how the damaged files
// are made.
inline Bytes AniFile(const AniLayout& layout) {
    Bytes anih;
    const std::uint32_t frames = layout.frame_count == 0xFFFFFFFF
                                     ? static_cast<std::uint32_t>(layout.frames.size())
                                     : layout.frame_count;
    std::uint32_t steps = layout.step_count;
    // 0 stands for "derive it", so a step count of 0 is written only when the sequence is empty
    // and the frame count is 0.
    if (steps == 0)
        steps =
            layout.sequence.empty() ? frames : static_cast<std::uint32_t>(layout.sequence.size());
    // The header's own size: nine fields of 4 bytes.
    Put32(anih, 36);
    Put32(anih, frames);
    Put32(anih, steps);
    Put32(anih, 0);
    Put32(anih, 0);
    Put32(anih, 0);
    Put32(anih, 0);
    Put32(anih, layout.default_rate);
    Put32(anih, layout.flags);

    Bytes b;
    PutTag(b, "RIFF");
    // Placeholder, filled in once the total size is known.
    Put32(b, 0);
    PutTag(b, "ACON");
    Chunk(b, "anih", anih);
    if (!layout.rates.empty()) {
        Bytes r;
        for (auto v : layout.rates) Put32(r, v);
        Chunk(b, "rate", r);
    }
    if (!layout.sequence.empty()) {
        Bytes s;
        for (auto v : layout.sequence) Put32(s, v);
        Chunk(b, "seq ", s);
    }
    Bytes list;
    // The list type is part of the body, so its 4 bytes count towards the LIST length.
    PutTag(list, "fram");
    for (const Bytes& f : layout.frames) Chunk(list, "icon", f);
    Chunk(b, "LIST", list);
    // The RIFF length leaves out its own tag and length field, 8 bytes together.
    Set32(b, 4, static_cast<std::uint32_t>(b.size() - 8));
    return b;
}

using vt_test::WriteFile;

}  // namespace fixtures
