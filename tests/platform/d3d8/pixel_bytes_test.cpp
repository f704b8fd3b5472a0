// Decoded pixel memory: blocks of 2 MiB and more are mapped apart, aligned for large pages;
// either way the bytes written are the bytes read, through growth, copies and moves, and a
// full-screen picture decodes to its pixels.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/d3d8/image_file.h"
#include "platform/d3d8/pixel_bytes.h"
#include "support/image_files.h"

using namespace d3d8;

namespace {

constexpr size_t kLarge = size_t(2) << 20;

uint8_t Pattern(size_t i) { return uint8_t(i * 131 + (i >> 12)); }

void Fill(PixelBytes& b, size_t from) {
    for (size_t i = from; i < b.size(); ++i) b[i] = Pattern(i);
}

// The index of the first byte that is not the pattern, or the size.
size_t FirstWrong(const PixelBytes& b) {
    for (size_t i = 0; i < b.size(); ++i)
        if (b[i] != Pattern(i)) return i;
    return b.size();
}

bool AlignedWhenLarge(const PixelBytes& b) {
    return b.capacity() < kLarge || reinterpret_cast<uintptr_t>(b.data()) % kLarge == 0;
}

TEST(PixelBytesTest, LargeBlocksAreAlignedAndKeepTheirBytesThroughGrowth) {
    // Sizes below, at and above the threshold, each grown past the next.
    const size_t sizes[] = {4096, kLarge - 1, kLarge, kLarge + 1, 3 * kLarge + 4097};
    for (size_t size : sizes) {
        SCOPED_TRACE(size);
        PixelBytes b;
        b.resize(size);
        Fill(b, 0);
        EXPECT_TRUE(AlignedWhenLarge(b));
        b.resize(size * 2 + 5);  // a new block: the old bytes moved over
        Fill(b, size);
        EXPECT_TRUE(AlignedWhenLarge(b));
        EXPECT_EQ(FirstWrong(b), b.size());
        PixelBytes copy = b;
        EXPECT_EQ(FirstWrong(copy), copy.size());
        PixelBytes moved = std::move(b);
        EXPECT_EQ(FirstWrong(moved), moved.size());
        moved.resize(100);
        moved.shrink_to_fit();  // a large block given back for a small one
        EXPECT_EQ(FirstWrong(moved), moved.size());
    }
}

TEST(PixelBytesTest, AFullScreenPictureDecodesToItsPixels) {
    constexpr int kW = 1024, kH = 768;  // 3 MiB of pixels: one large page and a small tail
    std::vector<uint32_t> argb(size_t(kW) * kH);
    for (size_t i = 0; i < argb.size(); ++i) argb[i] = 0xFF000000u | uint32_t(i * 2654435761u >> 8);
    const std::vector<uint8_t> file = rendertest::MakeTga(kW, kH, argb, true);
    DecodedImage image;
    ASSERT_EQ(DecodeImage(file.data(), file.size(), &image), kOk);
    ASSERT_EQ(image.pixels.size(), argb.size() * 4);
    size_t wrong = 0;
    for (size_t i = 0; i < argb.size(); ++i) {
        const uint8_t* p = image.pixels.data() + i * 4;
        const uint32_t got =
            uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
        wrong += got != argb[i];
    }
    EXPECT_EQ(wrong, 0u);
}

}  // namespace
