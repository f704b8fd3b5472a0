// Target bitmaps and the 1:1 copy into them: orientation, clipping, 24-bit sources.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/vfw/vfw.h"

namespace {

// A packed source bitmap (header, then bottom-up rows) whose pixel (x, y from top) is
// 0x00yyxx + 0x010000 * tag.
std::vector<uint8_t> Source(int w, int h, int bits) {
    vfw::BitmapHeader header;
    header.width = w;
    header.height = h;
    header.bit_count = uint16_t(bits);
    const int bpp = bits / 8;
    // Rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits take 15 bytes and get a pitch
    // of 16, while 6 pixels of 32 bits stay at 24.
    const size_t pitch = (size_t(w) * bpp + 3) & ~size_t(3);
    // Padding keeps the 0xEE fill, so a copy that mistakes it for pixels shows a colour no source
    // pixel has.
    std::vector<uint8_t> out(sizeof header + pitch * h, 0xEE);
    std::memcpy(out.data(), &header, sizeof header);
    for (int y = 0; y < h; ++y) {
        // Row 0 of the picture is stored last: with h = 3, y = 0 goes to stored row 2.
        uint8_t* row = out.data() + sizeof header + size_t(h - 1 - y) * pitch;
        for (int x = 0; x < w; ++x) {
            row[x * bpp] = uint8_t(x);
            row[x * bpp + 1] = uint8_t(y);
            row[x * bpp + 2] = 0x7A;
            if (bpp == 4) row[x * bpp + 3] = 0;
        }
    }
    return out;
}

// A view into the vector, not a copy; it holds only while the vector lives and is not resized.
const vfw::BitmapHeader* Header(const std::vector<uint8_t>& b) {
    return reinterpret_cast<const vfw::BitmapHeader*>(b.data());
}

// Pixel (x, y from top) of a target as 0xRRGGBB, or ~0u outside it.
uint32_t At(const vfw::Dib& d, int x, int y) {
    const uint8_t* p = d.bits.data() + size_t(d.Height() - 1 - y) * d.Pitch() + size_t(x) * 4;
    // Bytes lie blue, green, red. The fourth is left out, so a test that cares about it must look
    // at the bits itself.
    return (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
}

// Must stay in step with the bytes Source writes: pixel (4, 2) is 0x7A0204 in both.
uint32_t SourceColour(int x, int y) { return 0x7A0000u | (uint32_t(y) << 8) | uint32_t(x); }

TEST(ClipDraw, TargetSizesAndLayout) {
    EXPECT_EQ(vfw::CreateDib(0, 4), nullptr);
    EXPECT_EQ(vfw::CreateDib(4, -1), nullptr);
    EXPECT_EQ(vfw::CreateDib(vfw::kMaxFrameSide + 1, 1), nullptr);
    auto d = vfw::CreateDib(3, 2);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->header.size, 40u);
    EXPECT_EQ(d->header.bit_count, 32);
    EXPECT_GT(d->header.height, 0);
    EXPECT_EQ(d->bits.size(), 3u * 2 * 4);
    // The clipping test relies on this zero fill to tell untouched pixels from copied ones.
    for (uint8_t b : d->bits) EXPECT_EQ(b, 0);
}

class ClipDrawBits : public ::testing::TestWithParam<int> {};

// At 24 bits the source pitch is 16 and the target's 20, so rows cannot be copied as they are;
// each pixel has to be widened.
TEST_P(ClipDrawBits, WholeFrameKeepsRowsInPlace) {
    const auto src = Source(5, 3, GetParam());
    auto dst = vfw::CreateDib(5, 3);
    vfw::DrawContext* dc = vfw::DrawOpen();
    ASSERT_TRUE(
        vfw::Draw(dc, dst.get(), 0, 0, 5, 3, Header(src), vfw::FrameBits(Header(src)), 0, 0, 5, 3));
    vfw::DrawClose(dc);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(At(*dst, x, y), SourceColour(x, y)) << x << "," << y;
    // Starting at 3 in steps of 4 visits the fourth byte of each pixel, which a 24-bit source has
    // no value for.
    for (size_t i = 3; i < dst->bits.size(); i += 4) EXPECT_EQ(dst->bits[i], 0);
}

INSTANTIATE_TEST_SUITE_P(Bits, ClipDrawBits, ::testing::Values(24, 32));

TEST(ClipDraw, ClipsAgainstBothBitmaps) {
    const auto src = Source(6, 5, 32);
    auto dst = vfw::CreateDib(4, 4);
    vfw::DrawContext* dc = vfw::DrawOpen();
    // Destination at (-1, 2): source column 1.. lands at x 0, rows 0..1 at y 2..3.
    ASSERT_TRUE(vfw::Draw(dc, dst.get(), -1, 2, 6, 5, Header(src), vfw::FrameBits(Header(src)), 0,
                          0, 6, 5));
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            // Target (3, 3) shows source (4, 1), 0x7A0104. Source columns 0 and 5 and rows 2 to 4
            // fall outside the target.
            const uint32_t want = y >= 2 ? SourceColour(x + 1, y - 2) : 0u;
            EXPECT_EQ(At(*dst, x, y), want) << x << "," << y;
        }
    }
    // A source rectangle partly outside the source copies only what exists.
    auto dst2 = vfw::CreateDib(4, 4);
    // From (4, 3) a 6 x 5 source has only columns 4 and 5 and rows 3 and 4 left, so a 2 x 2 block
    // arrives and the rest stays zero.
    ASSERT_TRUE(vfw::Draw(dc, dst2.get(), 0, 0, 4, 4, Header(src), vfw::FrameBits(Header(src)), 4,
                          3, 4, 4));
    EXPECT_EQ(At(*dst2, 0, 0), SourceColour(4, 3));
    EXPECT_EQ(At(*dst2, 1, 1), SourceColour(5, 4));
    EXPECT_EQ(At(*dst2, 2, 0), 0u);
    EXPECT_EQ(At(*dst2, 0, 2), 0u);
    // Entirely outside, or far-off coordinates: nothing copied, no fault.
    auto before = dst2->bits;
    // Having nothing to copy still counts as success; false is kept for requests that are refused.
    EXPECT_TRUE(vfw::Draw(dc, dst2.get(), 10, 10, 6, 5, Header(src), vfw::FrameBits(Header(src)), 0,
                          0, 6, 5));
    // The difference between these coordinates is 4294967264, more than 32 bits of int can hold,
    // so clipping must not work it out in that width.
    EXPECT_TRUE(vfw::Draw(dc, dst2.get(), 0x7FFFFFF0, -0x7FFFFFF0, 6, 5, Header(src),
                          vfw::FrameBits(Header(src)), 0x7FFFFFF0, 0, 6, 5));
    EXPECT_EQ(dst2->bits, before);
    vfw::DrawClose(dc);
}

TEST(ClipDraw, RefusesWhatItCannotCopy) {
    auto src = Source(4, 4, 32);
    auto dst = vfw::CreateDib(4, 4);
    vfw::DrawContext* dc = vfw::DrawOpen();
    const uint8_t* bits = vfw::FrameBits(Header(src));
    EXPECT_FALSE(vfw::Draw(nullptr, dst.get(), 0, 0, 4, 4, Header(src), bits, 0, 0, 4, 4));
    EXPECT_FALSE(vfw::Draw(dc, nullptr, 0, 0, 4, 4, Header(src), bits, 0, 0, 4, 4));
    EXPECT_FALSE(vfw::Draw(dc, dst.get(), 0, 0, 8, 8, Header(src), bits, 0, 0, 4, 4));  // stretch
    // Edits the header inside src without resizing it, so bits stays valid. Each field is put back
    // before the next is changed, which leaves one cause for each refusal.
    auto* h = reinterpret_cast<vfw::BitmapHeader*>(src.data());
    h->bit_count = 8;
    EXPECT_FALSE(vfw::Draw(dc, dst.get(), 0, 0, 4, 4, h, bits, 0, 0, 4, 4));
    h->bit_count = 32;
    h->compression = 1;
    EXPECT_FALSE(vfw::Draw(dc, dst.get(), 0, 0, 4, 4, h, bits, 0, 0, 4, 4));
    h->compression = vfw::kCompressionRgb;
    h->height = -4;  // top-down sources are not produced here
    EXPECT_FALSE(vfw::Draw(dc, dst.get(), 0, 0, 4, 4, h, bits, 0, 0, 4, 4));
    vfw::DrawClose(dc);
}

}  // namespace
