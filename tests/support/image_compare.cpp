/*
 * Turns image files into ARGB pixels, writes them back as PNG or JPEG bytes, and compares two
 * pictures pixel by pixel for test assertions. Files and references pass through one decoder into
 * the same 32-bit layout, so the comparisons never deal with file formats. A comparison against a
 * reference either rewrites it, when the environment asks for that, or reads it, compares, and on
 * failure leaves the actual picture in an output folder named in the message. Red, green and blue
 * decide whether pixels differ; alpha is stored but not compared.
 */
#include "support/image_compare.h"

#include <stdlib.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/d3d8/formats.h"
#include "platform/d3d8/image_file.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace vt_test {

// A decoding failure leaves out untouched, while an unsupported pixel format is found only after
// out has been resized, so callers should use out only on true. A null why is allowed.
bool DecodePicture(const std::vector<uint8_t>& bytes, Picture& out, std::string* why) {
    d3d8::DecodedImage img;
    if (d3d8::Failed(d3d8::DecodeImage(bytes.data(), bytes.size(), &img, why))) return false;
    out.width = int(img.info.width);
    out.height = int(img.info.height);
    out.argb.assign(size_t(out.width) * size_t(out.height), 0);
    if (!d3d8::ToArgb(img.pixelFormat, img.pixels.data(), img.pitch, img.info.width,
                      img.info.height, out.argb.data())) {
        if (why) *why = "unsupported pixel format";
        return false;
    }
    // Formats without alpha get alpha 255 whatever the conversion left there, because EncodePng
    // writes the alpha byte and the saved picture would otherwise depend on it.
    if (!d3d8::FormatHasAlpha(img.pixelFormat))
        for (uint32_t& p : out.argb) p |= 0xFF000000u;
    return true;
}

bool ReadPicture(const std::string& path, Picture& out, std::string* why) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        if (why) *why = "cannot open " + path;
        return false;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)),
                               std::istreambuf_iterator<char>());
    return DecodePicture(bytes, out, why);
}

// An unset or empty variable gives an empty string, which means nothing is to be kept. A failure
// to create the folder is not reported here; it shows when the caller writes to the path.
std::string KeptOutputPath(const std::string& name) {
    const char* dir = std::getenv("VT_TEST_OUTPUT_DIR");
    if (!dir || !*dir) return std::string();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return std::string(dir) + "/" + name;
}

namespace {

// The folder a failing comparison leaves its picture in.
std::string FailureOutputDir() {
    if (const char* dir = std::getenv("VT_TEST_OUTPUT_DIR"); dir && *dir) {
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        return dir;
    }
    // Static, so all failures of one process share one temporary folder instead of making one
    // each.
    static std::string made;
    if (made.empty()) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vt_test_output_XXXXXX").string();
        // mkdtemp replaces the X's inside the string's own buffer, so pattern holds the real
        // folder name afterwards. If it fails, made stays empty and the current folder is used.
        if (::mkdtemp(pattern.data())) made = pattern;
    }
    return made.empty() ? std::string(".") : made;
}

// The encoder may deliver its output in several pieces, so each call appends to the vector passed
// as context.
void AppendBytes(void* context, void* data, int size) {
    auto* v = static_cast<std::vector<uint8_t>*>(context);
    const uint8_t* p = static_cast<const uint8_t*>(data);
    v->insert(v->end(), p, p + size);
}
}  // namespace

namespace {

// R, G, B (and A) bytes of each pixel, as the encoders take them.
std::vector<uint8_t> Samples(const Picture& picture, int channels) {
    std::vector<uint8_t> out;
    out.reserve(picture.argb.size() * size_t(channels));
    for (uint32_t p : picture.argb) {
        // The order is fixed by shifts, not by memory layout: 0x80112233 becomes 11 22 33 80, and
        // with three channels the final 80 is dropped.
        const uint8_t rgba[4] = {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), uint8_t(p >> 24)};
        out.insert(out.end(), rgba, rgba + channels);
    }
    return out;
}

}  // namespace

std::vector<uint8_t> EncodePng(const Picture& picture) {
    const std::vector<uint8_t> rgba = Samples(picture, 4);
    std::vector<uint8_t> out;
    stbi_write_png_to_func(&AppendBytes, &out, picture.width, picture.height, 4, rgba.data(),
                           picture.width * 4);
    return out;
}

// Quality 95 is still lossy, so a picture read back from these bytes needs a tolerance when
// compared.
std::vector<uint8_t> EncodeJpeg(const Picture& picture) {
    const std::vector<uint8_t> rgb = Samples(picture, 3);
    std::vector<uint8_t> out;
    stbi_write_jpg_to_func(&AppendBytes, &out, picture.width, picture.height, 3, rgb.data(), 95);
    return out;
}

// The bytes go to a neighbouring .tmp file first, so a failed open or write leaves an existing
// file at path as it was. The inner block closes the stream, flushing it, before the rename.
bool WritePng(const std::string& path, const Picture& picture) {
    const std::vector<uint8_t> bytes = EncodePng(picture);
    if (bytes.empty()) return false;
    const std::string temp = path + ".tmp";
    {
        std::ofstream f(temp, std::ios::binary);
        f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!f) return false;
    }
    return std::rename(temp.c_str(), path.c_str()) == 0;
}

// The tolerance applies to each channel separately, not to their sum. For 0xFF102030 against
// 0x00122030 the worst difference is 2, in red: tolerance 2 accepts the pixel, tolerance 1 counts
// it. Pictures of different size return at once with no pixel counted.
PictureDiff ComparePictures(const Picture& actual, const Picture& expected, int tolerance) {
    PictureDiff d;
    d.sameSize = actual.width == expected.width && actual.height == expected.height;
    if (!d.sameSize) return d;
    for (int y = 0; y < actual.height; ++y) {
        for (int x = 0; x < actual.width; ++x) {
            const uint32_t a = actual.At(x, y), e = expected.At(x, y);
            int worst = 0;
            for (int s = 0; s < 24; s += 8)
                worst = std::max(worst, std::abs(int((a >> s) & 255) - int((e >> s) & 255)));
            // Updated before the tolerance test, so it also reports differences that were
            // accepted.
            d.maxChannel = std::max(d.maxChannel, worst);
            if (worst > tolerance) {
                if (d.differing == 0) {
                    d.firstX = x;
                    d.firstY = y;
                }
                ++d.differing;
            }
        }
    }
    return d;
}

::testing::AssertionResult SamePixels(const Picture& actual, const Picture& expected) {
    const PictureDiff d = ComparePictures(actual, expected, 0);
    if (!d.sameSize)
        return ::testing::AssertionFailure()
               << "size " << actual.width << "x" << actual.height << " against " << expected.width
               << "x" << expected.height;
    if (d.differing > 0)
        return ::testing::AssertionFailure()
               << d.differing << " pixels differ (largest difference " << d.maxChannel
               << ", first at " << d.firstX << "," << d.firstY << ")";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult MatchesReference(const Picture& actual, const std::string& reference,
                                            int tolerance, int maxDiffering) {
    // Only the exact value 1 rewrites the reference; the assertion then succeeds without comparing
    // anything.
    const char* update = std::getenv("VT_UPDATE_REFERENCES");
    if (update && std::strcmp(update, "1") == 0) {
        if (!WritePng(reference, actual))
            return ::testing::AssertionFailure() << "cannot write reference " << reference;
        return ::testing::AssertionSuccess() << "reference rewritten: " << reference;
    }
    std::string name = reference;
    const size_t slash = name.find_last_of('/');
    if (slash != std::string::npos) name = name.substr(slash + 1);
    // Called only on the failing paths, so a passing comparison writes no file. A reference ending
    // in /menu.png gives menu.png.actual.png; the folder part is dropped, so references with equal
    // file names share one output.
    auto keep = [&actual, &name]() {
        const std::string path = FailureOutputDir() + "/" + name + ".actual.png";
        WritePng(path, actual);
        return path;
    };
    Picture expected;
    std::string why;
    if (!ReadPicture(reference, expected, &why)) {
        const std::string actualPath = keep();
        return ::testing::AssertionFailure()
               << "no reference " << reference << " (" << why << "); the picture is at "
               << actualPath << ": look at it, then run with VT_UPDATE_REFERENCES=1";
    }
    const PictureDiff d = ComparePictures(actual, expected, tolerance);
    if (!d.sameSize)
        return ::testing::AssertionFailure()
               << "size " << actual.width << "x" << actual.height << " differs from the reference "
               << expected.width << "x" << expected.height << "; picture at " << keep();
    // maxDiffering is the number still accepted: with 5, five differing pixels pass and six fail.
    if (d.differing > maxDiffering) {
        const std::string actualPath = keep();
        std::ostringstream s;
        // std::hex stays in force on the stream, so the decimal counts and coordinates must come
        // before it.
        s << d.differing << " pixels differ by more than " << tolerance << " (largest "
          << d.maxChannel << ", first at " << d.firstX << "," << d.firstY << ", actual 0x"
          << std::hex << actual.At(d.firstX, d.firstY) << " expected 0x"
          << expected.At(d.firstX, d.firstY) << "); picture at " << actualPath;
        return ::testing::AssertionFailure() << s.str();
    }
    return ::testing::AssertionSuccess();
}

// The rectangle excludes x1 and y1: x0 = 10, x1 = 12 covers columns 10 and 11, and an empty one
// gives 0. It is not clipped here, so it must lie within both pictures. A channel must differ by
// more than step to count.
int ChangedPixels(const Picture& now, const Picture& rest, int x0, int y0, int x1, int y1,
                  int step) {
    int changed = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            for (int c = 0; c < 3; ++c)
                if (std::abs(Channel(now.At(x, y), c) - Channel(rest.At(x, y), c)) > step) {
                    ++changed;
                    // Leaves the channel loop, so a pixel counts once even when several of its
                    // channels changed.
                    break;
                }
    return changed;
}

}  // namespace vt_test
