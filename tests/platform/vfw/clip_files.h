// Helpers shared by the clip tests: a temporary folder, the test picture and pixel reads.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "../../../tools/avigen/avi_writer.h"
#include "platform/vfw/vfw.h"
#include "support/test_files.h"

namespace cliptest {

// Top half of frame f: top colour; bottom half: bottom colour. Both differ per frame by far
// more than lossy codecs move a flat area.
inline uint32_t TopColour(int f) {
    return (uint32_t((f * 23) % 256) << 16) | (uint32_t(255 - (f * 23) % 256) << 8) | 0x40;
}
inline uint32_t BottomColour(int f) { return 0x108000u | uint32_t((f * 37 + 10) % 256); }

inline avigen::PixelFn Picture(int height) {
    return [height](int f, int, int y) { return y < height / 2 ? TopColour(f) : BottomColour(f); };
}

// Colour 0xRRGGBB at (x, y from the top) of a 32-bit bottom-up packed frame.
inline uint32_t PixelAt(const vfw::BitmapHeader* h, int x, int y) {
    const uint8_t* p = vfw::FrameBits(h) + (size_t(h->height - 1 - y) * h->width + x) * 4;
    return (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
}

inline int Channel(uint32_t c, int shift) { return int((c >> shift) & 0xFF); }

inline ::testing::AssertionResult Near(uint32_t got, uint32_t want, int tolerance) {
    for (int shift : {0, 8, 16}) {
        if (std::abs(Channel(got, shift) - Channel(want, shift)) > tolerance) {
            char buf[96];
            std::snprintf(buf, sizeof buf, "got %06X, want %06X (tolerance %d)", got, want,
                          tolerance);
            return ::testing::AssertionFailure() << buf;
        }
    }
    return ::testing::AssertionSuccess();
}

using TempDir = vt_test::TempFolder;

}  // namespace cliptest
