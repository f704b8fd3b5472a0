// Pictures for the tests: reading PNG/BMP/TGA files, writing PNG (and JPEG), and comparing a
// rendered picture with a reference image kept under tests/fixtures/ within a tolerance. A
// reference is only (re)written when VT_UPDATE_REFERENCES=1 is set, after someone looked at the
// picture.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vt_test {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb;  // 0xAARRGGBB, rows from the top

    uint32_t At(int x, int y) const { return argb[size_t(y) * size_t(width) + size_t(x)]; }
};

bool ReadPicture(const std::string& path, Picture& out, std::string* why = nullptr);
bool DecodePicture(const std::vector<uint8_t>& bytes, Picture& out, std::string* why = nullptr);
std::vector<uint8_t> EncodePng(const Picture& picture);
std::vector<uint8_t> EncodeJpeg(const Picture& picture);  // baseline, quality 95
bool WritePng(const std::string& path, const Picture& picture);

struct PictureDiff {
    bool sameSize = false;
    int differing = 0;   // pixels with a channel beyond the tolerance
    int maxChannel = 0;  // largest channel difference
    int firstX = -1, firstY = -1;
};

// Compares the colour channels (alpha is ignored: back buffers have none).
PictureDiff ComparePictures(const Picture& actual, const Picture& expected, int tolerance);

// One colour channel of an 0xAARRGGBB pixel: 0 red, 1 green, 2 blue; and their sum.
inline int Channel(uint32_t argb, int i) { return int((argb >> (16 - 8 * i)) & 0xFF); }
inline int Brightness(uint32_t argb) {
    return Channel(argb, 0) + Channel(argb, 1) + Channel(argb, 2);
}

// Where a test leaves a picture or a sound for a person to look at or listen to: the folder
// $VT_TEST_OUTPUT_DIR names, else "" (nothing is kept: tests write only in their temporary
// folders).
// The pixels of the rectangle [x0, x1) x [y0, y1) where a channel of `now` differs from `rest` by
// more than `step`.
int ChangedPixels(const Picture& now, const Picture& rest, int x0, int y0, int x1, int y1,
                  int step);

std::string KeptOutputPath(const std::string& name);

// Compares `actual` with the reference file. When they differ (or there is no reference) the
// actual picture is written for a person to look at: into $VT_TEST_OUTPUT_DIR when set, else
// into a temporary folder named in the failure. With VT_UPDATE_REFERENCES=1 the reference is
// replaced by the actual picture and the check passes.
::testing::AssertionResult MatchesReference(const Picture& actual, const std::string& reference,
                                            int tolerance, int maxDiffering);

// The same size and the same colour in every pixel; else where and by how much they differ.
::testing::AssertionResult SamePixels(const Picture& actual, const Picture& expected);

}  // namespace vt_test
