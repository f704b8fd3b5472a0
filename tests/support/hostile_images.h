// Damaged image files that once crashed, hung or exhausted memory in image decoders: each is
// built from its description, so the test shows what is wrong with it.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace hostile {

inline void PutBe32(std::vector<uint8_t>& b, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) b.push_back(uint8_t(v >> shift));
}

inline void AppendPngChunk(std::vector<uint8_t>& png, const char* name,
                           const std::vector<uint8_t>& data) {
    PutBe32(png, uint32_t(data.size()));
    const size_t start = png.size();
    png.insert(png.end(), name, name + 4);
    png.insert(png.end(), data.begin(), data.end());
    PutBe32(png, uint32_t(crc32(0, png.data() + start, uInt(png.size() - start))));
}

// The image's rows (each a filter byte and its samples) compressed as its one IDAT, and the end.
inline void AppendPngRows(std::vector<uint8_t>& png, const std::vector<uint8_t>& rows) {
    std::vector<uint8_t> packed(compressBound(uLong(rows.size())));
    uLongf packedSize = uLongf(packed.size());
    compress2(packed.data(), &packedSize, rows.data(), uLong(rows.size()), 9);
    packed.resize(packedSize);
    AppendPngChunk(png, "IDAT", packed);
    AppendPngChunk(png, "IEND", {});
}

// A well-formed 4 KB PNG whose header asks for 16384 x 16384 pixels of 16-bit RGBA: 2 GB.
inline std::vector<uint8_t> HugePng() {
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> ihdr;
    PutBe32(ihdr, 16384);
    PutBe32(ihdr, 16384);
    ihdr.insert(ihdr.end(), {16, 6, 0, 0, 0});
    AppendPngChunk(png, "IHDR", ihdr);
    // The first rows, compressed: filter byte 0 and zero samples.
    std::vector<uint8_t> rows(32 * (1 + 16384 * 8), 0);
    AppendPngRows(png, rows);
    return png;
}

// A well-formed PNG of `width` x `height` pixels of 8-bit RGBA, every pixel clear: a file of a
// few kilobytes whose texture takes four bytes a pixel.
inline std::vector<uint8_t> BlankPng(uint32_t width, uint32_t height) {
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> ihdr;
    PutBe32(ihdr, width);
    PutBe32(ihdr, height);
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
    AppendPngChunk(png, "IHDR", ihdr);
    std::vector<uint8_t> rows(size_t(height) * (1 + size_t(width) * 4), 0);
    AppendPngRows(png, rows);
    return png;
}

// A 668-byte run-length TGA (32-bit) whose header says 6168 x 6168 pixels (145 MB decoded):
// 130 packets of one repeated pixel cover only 16640 of them.
inline std::vector<uint8_t> RunLengthTgaBomb() {
    std::vector<uint8_t> tga(18, 0);
    tga[2] = 10;
    tga[12] = uint8_t(6168 & 0xFF);
    tga[13] = uint8_t(6168 >> 8);
    tga[14] = uint8_t(6168 & 0xFF);
    tga[15] = uint8_t(6168 >> 8);
    tga[16] = 32;
    tga[17] = 0x28;
    for (int i = 0; i < 130; ++i) tga.insert(tga.end(), {0xFF, 0x10, 0x20, 0x30, 0xFF});
    return tga;
}

// The offset of the first segment with the marker (0xFF, marker) of a JPEG; 0 when none.
inline size_t FindJpegSegment(const std::vector<uint8_t>& jpg, uint8_t marker) {
    for (size_t at = 2; at + 4 <= jpg.size();) {
        if (jpg[at] != 0xFF) return 0;
        if (jpg[at + 1] == marker) return at;
        at += 2 + (size_t(jpg[at + 2]) << 8 | jpg[at + 3]);
    }
    return 0;
}

// The scan of a baseline JPEG switched to Huffman tables 3, which the file never defines.
inline std::vector<uint8_t> JpegWithUndefinedHuffmanTable(std::vector<uint8_t> jpg) {
    const size_t sos = FindJpegSegment(jpg, 0xDA);
    if (sos == 0) return {};
    const int components = jpg[sos + 4];
    for (int c = 0; c < components; ++c) jpg[sos + 5 + size_t(c) * 2 + 1] = 0x33;
    return jpg;
}

// A Huffman table of 257 codes (at most 256 exist) put before the scan of a baseline JPEG.
inline std::vector<uint8_t> JpegWithOversizedHuffmanTable(std::vector<uint8_t> jpg) {
    const size_t sos = FindJpegSegment(jpg, 0xDA);
    if (sos == 0) return {};
    std::vector<uint8_t> dht = {0xFF, 0xC4};
    const size_t length = 2 + 1 + 16 + 257;
    dht.push_back(uint8_t(length >> 8));
    dht.push_back(uint8_t(length));
    dht.push_back(0x00);  // DC table 0
    std::vector<uint8_t> counts(16, 0);
    counts[14] = 2;
    counts[15] = 255;
    dht.insert(dht.end(), counts.begin(), counts.end());
    for (int i = 0; i < 257; ++i) dht.push_back(uint8_t(i));
    jpg.insert(jpg.begin() + long(sos), dht.begin(), dht.end());
    return jpg;
}

}  // namespace hostile
