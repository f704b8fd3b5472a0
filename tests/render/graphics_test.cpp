// Screen globals, quad builders, colour packing, row copies.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "render/graphics.h"

namespace {

// Checks the arithmetic under 2D drawing, which needs no device: screen-size globals, builders
// that turn screen fractions into six vertices, rounding, colour packing, row copies and scratch
// buffers. The builders read global state (screen size, letterbox offset, pixel snapping), so the
// fixture sets it before each test and clears the offset and snapping afterwards. Builder tests
// write into one shared vertex array and check single corners or the box around all six. Expected
// positions are fractions of 1024 x 768.
class BuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        UpdateScreenGlobals(1024, 768);
        LetterboxX = LetterboxY = 0;
        PixelSnap = false;
    }
    void TearDown() override {
        PixelSnap = false;
        LetterboxX = LetterboxY = 0;
    }
    // Reads exactly six vertices, the two triangles of a quad. These helpers measure the box
    // around them, so size checks do not depend on which vertex is which corner.
    static float MinX(const ScreenVertex* v) {
        float m = v[0].x;
        for (int i = 1; i < 6; ++i) m = std::min(m, v[i].x);
        return m;
    }
    static float MaxX(const ScreenVertex* v) {
        float m = v[0].x;
        for (int i = 1; i < 6; ++i) m = std::max(m, v[i].x);
        return m;
    }
    static float MinY(const ScreenVertex* v) {
        float m = v[0].y;
        for (int i = 1; i < 6; ++i) m = std::min(m, v[i].y);
        return m;
    }
    static float MaxY(const ScreenVertex* v) {
        float m = v[0].y;
        for (int i = 1; i < 6; ++i) m = std::max(m, v[i].y);
        return m;
    }
    ScreenVertex v_[6];
};

TEST_F(BuilderTest, ScreenGlobalsFollowTheSize) {
    UpdateScreenGlobals(1280, 800);
    EXPECT_EQ(ScreenWidth, 1280u);
    // 800 / 1280 = 0.625, and the other way round 1.6.
    EXPECT_FLOAT_EQ(ScreenHeightOverWidth, 0.625f);
    EXPECT_FLOAT_EQ(ScreenWidthOverHeight, 1.6f);
    EXPECT_FLOAT_EQ(ScreenInvHeight, 1.0f / 800.0f);
    EXPECT_FLOAT_EQ(math::GetScreenAspect(), 1.6f);
}

TEST_F(BuilderTest, QuadCornersOrderAndSnap) {
    PixelSnap = true;
    ASSERT_EQ(BuildQuad(math::Vec2(0.1f, 0.1f), math::Vec2(0.25f, 0.25f), math::Vec2(0, 0),
                        math::Vec2(1, 1), 0xFF00FF00, v_),
              6);
    // 0.1 * 1024 = 102.4 snaps to 102 and 0.1 * 768 = 76.8 to 77, so snapping goes to the nearest
    // pixel. Half a pixel is then taken off, since Direct3D 8 puts pixel centres on whole
    // coordinates.
    EXPECT_FLOAT_EQ(MinX(v_), 102 - 0.5f);
    EXPECT_FLOAT_EQ(MinY(v_), 77 - 0.5f);
    EXPECT_FLOAT_EQ(MaxX(v_) - MinX(v_), 256);
    EXPECT_FLOAT_EQ(MaxY(v_) - MinY(v_), 192);
    // left-bottom, left-top, right-bottom, right-top, right-bottom, left-top
    EXPECT_FLOAT_EQ(v_[0].v, 1);
    EXPECT_FLOAT_EQ(v_[1].v, 0);
    EXPECT_FLOAT_EQ(v_[3].u, 1);
    EXPECT_FLOAT_EQ(v_[3].y, MinY(v_));
    for (const ScreenVertex& x : v_) {
        EXPECT_EQ(x.color, 0xFF00FF00u);
        EXPECT_FLOAT_EQ(x.rhw, 1.0f);
        EXPECT_FLOAT_EQ(x.z, 0.0f);
    }
    // The letterbox shifts everything.
    LetterboxX = 128;
    BuildQuad(math::Vec2(0, 0), math::Vec2(1, 1), math::Vec2(0, 0), math::Vec2(1, 1), 0, v_);
    // 0 + 128 - 0.5: the offset is added in pixels, after scaling.
    EXPECT_FLOAT_EQ(MinX(v_), 127.5f);
}

// The placement's floor and ceiling are the library's, bit for bit (signs of zero included),
// over the values a screen has and those it has not.
TEST(QuadPlacementTest, FloorAndCeilAreTheLibrarys) {
    // Beside ordinary values: 8388608 is 2^23, from where on every float is whole; 3.0e9 does not
    // fit a 32-bit int; 1.0e-40 is a denormal.
    const float cases[] = {0.0f,       -0.0f,      0.3f,     -0.3f,      0.5f,        -0.5f,
                           1.0f,       -1.0f,      1.5f,     -1.5f,      511.4999f,   -511.4999f,
                           1023.5f,    0.0005f,    -0.0005f, 8388607.5f, -8388607.5f, 8388608.f,
                           -8388608.f, 16777217.f, 3.0e9f,   -3.0e9f,    1.0e-40f,    -1.0e-40f,
                           INFINITY,   -INFINITY};
    // Compared as bits because == takes -0.0 and 0.0 for equal.
    auto bits = [](float f) {
        uint32_t b;
        std::memcpy(&b, &f, 4);
        return b;
    };
    for (float v : cases) {
        EXPECT_EQ(bits(QuadPlacement::Floor(v)), bits(std::floor(v))) << v;
        EXPECT_EQ(bits(QuadPlacement::Ceil(v)), bits(std::ceil(v))) << v;
    }
    // NaN has many bit patterns, so only its being NaN is checked.
    EXPECT_TRUE(std::isnan(QuadPlacement::Floor(NAN)));
    EXPECT_TRUE(std::isnan(QuadPlacement::Ceil(NAN)));
}

TEST_F(BuilderTest, GradientCornersGetTheirColours) {
    // The colours are given clockwise from left-top, while the vertices start at left-bottom, so
    // colour 4 lands on vertex 0.
    BuildQuadGradient(math::Vec2(0, 0), math::Vec2(0.5f, 0.5f), math::Vec2(0, 0), math::Vec2(1, 1),
                      1, 2, 3, 4, v_);
    EXPECT_EQ(v_[0].color, 4u);  // left-bottom
    EXPECT_EQ(v_[1].color, 1u);  // left-top
    EXPECT_EQ(v_[2].color, 3u);  // right-bottom
    EXPECT_EQ(v_[3].color, 2u);  // right-top
}

TEST_F(BuilderTest, FlippedQuadQuarterTurnSwapsPixelSize) {
    // Unturned, the quad is 0.5 * 1024 = 512 wide and 0.25 * 768 = 192 high. Mode 1 must swap
    // these pixel sizes, not the fractions, which would give 256 x 384.
    BuildFlippedQuad(1, math::Vec2(0, 0), math::Vec2(0.5f, 0.25f), math::Vec2(0, 0),
                     math::Vec2(1, 1), 0xFFFFFFFF, v_);
    EXPECT_NEAR(MaxX(v_) - MinX(v_), 192, 1e-3);
    EXPECT_NEAR(MaxY(v_) - MinY(v_), 512, 1e-3);
    // Mode 2 is the half turn: UV corners exchanged.
    BuildFlippedQuad(2, math::Vec2(0, 0), math::Vec2(0.5f, 0.25f), math::Vec2(0, 0),
                     math::Vec2(1, 1), 0xFFFFFFFF, v_);
    EXPECT_FLOAT_EQ(v_[1].u, 1);
    EXPECT_FLOAT_EQ(v_[1].v, 1);
    // Unknown modes are the plain quad.
    BuildFlippedQuad(9, math::Vec2(0, 0), math::Vec2(0.5f, 0.25f), math::Vec2(0, 0),
                     math::Vec2(1, 1), 0xFFFFFFFF, v_);
    EXPECT_FLOAT_EQ(v_[1].u, 0);
}

TEST_F(BuilderTest, CornerQuadDefaultsAndOrder) {
    // Left-top, left-bottom, right-top, right-bottom. Null texture coordinates stand for the full
    // 0 to 1 range and null colours for opaque white.
    const math::Vec2 c[4] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    BuildCornerQuad(c, nullptr, nullptr, v_);
    // c1, c0, c3, c2, c3, c0
    EXPECT_FLOAT_EQ(v_[0].v, 1);
    EXPECT_FLOAT_EQ(v_[0].u, 0);
    EXPECT_FLOAT_EQ(v_[1].x, -0.5f);
    EXPECT_FLOAT_EQ(v_[2].x, 1023.5f);
    EXPECT_FLOAT_EQ(v_[2].y, 767.5f);
    EXPECT_EQ(v_[3].color, 0xFFFFFFFFu);
}

TEST_F(BuilderTest, RotatedQuadKeepsPixelSizeAtAQuarterTurn) {
    BuildRotatedQuad(math::Vec2(0.5f, 0.5f), math::Vec2(0.25f, 0.25f), 90, math::Vec2(0, 0),
                     math::Vec2(1, 1), 0xFFFFFFFF, v_);
    // 256 x 192 pixels turned a quarter: 192 across, 256 down (within the angle constant).
    EXPECT_NEAR(MaxX(v_) - MinX(v_), 192, 0.5);
    EXPECT_NEAR(MaxY(v_) - MinY(v_), 256, 0.5);
    // The first argument is the centre, and turning must leave it in place: 0.5 * 1024 = 512.
    EXPECT_NEAR((MaxX(v_) + MinX(v_)) / 2, 512, 1e-3);
    BuildRotatedQuad(math::Vec2(0.5f, 0.5f), math::Vec2(0.25f, 0.25f), 0, math::Vec2(0, 0),
                     math::Vec2(1, 1), 0xFFFFFFFF, v_);
    // Vertex 0 is the left-top corner here, not left-bottom as in BuildQuad.
    EXPECT_FLOAT_EQ(v_[0].x, 512 - 128);  // no half-pixel shift
    EXPECT_FLOAT_EQ(v_[0].y, 384 - 96);
}

TEST_F(BuilderTest, LineQuadOfZeroLengthDoesNotDivideByZero) {
    // Equal end points give no direction to normalise. The quad must collapse onto x = 512 instead
    // of filling with NaN.
    BuildLineQuad(math::Vec2(0.5f, 0.5f), math::Vec2(0.5f, 0.5f), 0.01f, 1, 2, math::Vec2(0, 0),
                  math::Vec2(1, 1), v_);
    for (const ScreenVertex& x : v_) {
        EXPECT_FALSE(std::isnan(x.x));
        EXPECT_FLOAT_EQ(x.x, 512);
    }
    BuildLineQuad(math::Vec2(0, 0.5f), math::Vec2(1, 0.5f), 0.01f, 1, 2, math::Vec2(0, 0),
                  math::Vec2(1, 1), v_);
    // The thickness is scaled by the screen width and laid off on both sides of the line: 2 *
    // 10.24 = 20.48 pixels, even though it is measured vertically here.
    EXPECT_NEAR(MaxY(v_) - MinY(v_), 2 * 0.01f * 1024, 1e-3);
    // Each end of the line has its own colour. One triangle has two corners at the end coloured 2,
    // the other two at the end coloured 1.
    const uint32_t colours[6] = {2, 2, 1, 2, 1, 1};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(v_[i].color, colours[i]);
}

TEST(GraphicsHelpers, PackColorARGB) {
    EXPECT_EQ(PackColorARGB(1, 0, 0, 1), 0xFFFF0000u);
    // 0.5 * 255 = 127.5 is cut to 127, which is 0x7F, not rounded up.
    EXPECT_EQ(PackColorARGB(0.5f, 0.5f, 0.5f, 0.5f), 0x7F7F7F7Fu);
    EXPECT_EQ(PackColorARGB(0, 0, 1, 0), 0x000000FFu);
}

TEST(GraphicsHelpers, CopyPixelRows) {
    uint8_t src[24];
    for (int i = 0; i < 24; ++i) src[i] = uint8_t(i + 1);
    uint8_t dst[48] = {};
    // Pitch equal to the row: one block.
    EXPECT_TRUE(CopyPixelRows(dst, src, 3, 2, 12, 4));
    EXPECT_EQ(std::memcmp(dst, src, 24), 0);
    // Wider pitch: rows spread out.
    std::memset(dst, 0, sizeof dst);
    // Rows of 2 * 4 = 8 bytes at a pitch of 16: the second row is read from byte 8 and written at
    // byte 16. Bytes 8 to 15 are padding and stay untouched.
    EXPECT_TRUE(CopyPixelRows(dst, src, 2, 3, 16, 4));
    EXPECT_EQ(dst[16], src[8]);
    EXPECT_EQ(dst[8], 0);
    // Rows wider than the pitch: nothing copied.
    std::memset(dst, 0, sizeof dst);
    // A row of 4 * 4 = 16 bytes would run over a pitch of 12 into the next row.
    EXPECT_FALSE(CopyPixelRows(dst, src, 4, 2, 12, 4));
    EXPECT_EQ(dst[0], 0);
}

TEST(GraphicsHelpers, ScratchArraysAreSharedAndLarge) {
    ScreenVertex* v = GetTempVertexBuffer();
    ASSERT_NE(v, nullptr);
    // Each call returns the same array, so what one user leaves there is overwritten by the next.
    EXPECT_EQ(GetTempVertexBuffer(), v);
    v[kTempVertexCount - 1].x = 1.0f;
    uint16_t* i = GetTempIndexBuffer();
    ASSERT_NE(i, nullptr);
    i[kTempIndexCount - 1] = 7;
    EXPECT_EQ(GetTempIndexBuffer(), i);
}

}  // namespace
