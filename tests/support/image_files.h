// Small image files made in memory for the tests: TGA (with or without alpha), DDS headers.
#pragma once

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>
#include "support/test_files.h"

namespace rendertest {

// Uncompressed TGA, rows from the top; 32 bits with alpha, else 24.
inline std::vector<uint8_t> MakeTga(int w, int h, const std::vector<uint32_t>& argb, bool alpha) {
    std::vector<uint8_t> b(18, 0);
    b[2] = 2;
    b[12] = uint8_t(w & 0xFF);
    b[13] = uint8_t(w >> 8);
    b[14] = uint8_t(h & 0xFF);
    b[15] = uint8_t(h >> 8);
    b[16] = alpha ? 32 : 24;
    b[17] = uint8_t(0x20 | (alpha ? 8 : 0));  // top-left origin
    for (uint32_t p : argb) {
        b.push_back(uint8_t(p));
        b.push_back(uint8_t(p >> 8));
        b.push_back(uint8_t(p >> 16));
        if (alpha) b.push_back(uint8_t(p >> 24));
    }
    return b;
}

inline std::vector<uint8_t> SolidTga(int w, int h, uint32_t argb, bool alpha) {
    return MakeTga(w, h, std::vector<uint32_t>(size_t(w) * size_t(h), argb), alpha);
}

inline void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(v >> (8 * i));
}

// A DDS file: "DDS " + 124-byte header + data. fourcc "DXT1"/"DXT5".
inline std::vector<uint8_t> MakeDds(int w, int h, const char* fourcc, uint32_t caps2 = 0) {
    std::vector<uint8_t> b(128, 0);
    b[0] = 'D';
    b[1] = 'D';
    b[2] = 'S';
    b[3] = ' ';
    Put32(b, 4, 124);
    Put32(b, 8, 0x1007);
    Put32(b, 12, uint32_t(h));
    Put32(b, 16, uint32_t(w));
    Put32(b, 76, 32);
    Put32(b, 80, 0x4);  // fourcc
    b[84] = uint8_t(fourcc[0]);
    b[85] = uint8_t(fourcc[1]);
    b[86] = uint8_t(fourcc[2]);
    b[87] = uint8_t(fourcc[3]);
    Put32(b, 108, 0x1000);
    Put32(b, 112, caps2);
    const bool dxt1 = fourcc[3] == '1';
    const size_t blocks = size_t((w + 3) / 4) * size_t((h + 3) / 4);
    for (size_t i = 0; i < blocks; ++i) {
        if (!dxt1) {
            // Alpha block: both endpoints 0x80, all indices 0 -> alpha 0x80.
            const uint8_t a[8] = {0x80, 0x80, 0, 0, 0, 0, 0, 0};
            b.insert(b.end(), a, a + 8);
        }
        // Colour block: both endpoints pure red (0xF800), indices 0.
        const uint8_t c[8] = {0x00, 0xF8, 0x00, 0xF8, 0, 0, 0, 0};
        b.insert(b.end(), c, c + 8);
    }
    return b;
}

using vt_test::WriteFile;

}  // namespace rendertest
