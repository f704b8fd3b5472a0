/*
 * Reads and writes frames as PNG files, measures how far two frames differ and decides whether a
 * frame matches its reference. MatchReference ties the rest together: it loads the reference,
 * compares, and saves the actual frame when the two do not agree. Alpha plays no part in the
 * verdict, and SavePng writes it as opaque.
 */
#include "frame_compare.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cstdlib>
#include <filesystem>

namespace harness {

// On failure `out` is left as it was. Asking stb for 4 channels gives RGBA bytes whatever the file
// holds.
bool LoadPng(const std::string& path, Picture& out)
{
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data)
        return false;
    out.width = w;
    out.height = h;
    out.pixels.resize(size_t(w) * size_t(h));
    for (size_t i = 0; i < out.pixels.size(); ++i) {
        const unsigned char* p = data + i * 4;
        // Bytes 10 20 30 FF in hex become 0xFF102030.
        out.pixels[i] = uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    }
    stbi_image_free(data);
    return true;
}

bool SavePng(const std::string& path, const Picture& picture)
{
    std::vector<unsigned char> rgba(picture.pixels.size() * 4);
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
        const uint32_t c = picture.pixels[i];
        rgba[i * 4 + 0] = (c >> 16) & 0xFF;
        rgba[i * 4 + 1] = (c >> 8) & 0xFF;
        rgba[i * 4 + 2] = c & 0xFF;
        rgba[i * 4 + 3] = 0xFF;
    }
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    // Written under a temporary name in the same folder and then renamed, so a failed write does
    // not damage a picture already at `path`.
    const std::string tmp = path + ".tmp";
    if (!stbi_write_png(tmp.c_str(), picture.width, picture.height, 4, rgba.data(),
                        picture.width * 4))
        return false;
    std::filesystem::rename(tmp, path, ec);
    return !ec;
}

// With different sizes the counts stay 0, so check sameSize before reading them.
CompareResult ComparePictures(const Picture& a, const Picture& b, int tolerance)
{
    CompareResult r;
    r.sameSize = a.width == b.width && a.height == b.height;
    if (!r.sameSize)
        return r;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        int worst = 0;
        // Shifts 0, 8 and 16 are blue, green and red. A pixel counts once, by its worst channel:
        // with tolerance 2, differences of 1, 3 and 0 count as one differing pixel, while a
        // difference of exactly 2 passes.
        for (int s = 0; s < 24; s += 8) {
            const int d = std::abs(int((a.pixels[i] >> s) & 0xFF) - int((b.pixels[i] >> s) & 0xFF));
            worst = std::max(worst, d);
        }
        r.worst = std::max(r.worst, worst);
        if (worst > tolerance)
            ++r.differing;
    }
    return r;
}

std::string MatchReference(const Picture& actual, const std::string& reference,
                           const std::string& outputDir, int tolerance, double allowedFraction)
{
    // Only the exact value "1" switches to writing, and then nothing is compared.
    const char* update = std::getenv("VT_UPDATE_REFERENCES");
    if (update && std::string(update) == "1")
        return SavePng(reference, actual) ? std::string() : "cannot write " + reference;
    Picture expected;
    const std::string name = std::filesystem::path(reference).stem().string();
    const std::string actualPath = outputDir + "/" + name + ".png";
    if (!LoadPng(reference, expected)) {
        SavePng(actualPath, actual);
        return "no reference " + reference + " (this run's picture: " + actualPath + ")";
    }
    const CompareResult r = ComparePictures(actual, expected, tolerance);
    if (!r.sameSize) {
        SavePng(actualPath, actual);
        return "size differs from " + reference;
    }
    // For a 1024 x 768 frame an allowed fraction of 0.001 lets 786 pixels differ; 787 fail.
    const double fraction = double(r.differing) / double(actual.pixels.size());
    if (fraction > allowedFraction) {
        SavePng(actualPath, actual);
        return std::to_string(r.differing) + " pixels differ by more than " +
               std::to_string(tolerance) + " (worst " + std::to_string(r.worst) + ") from " +
               reference + "; this run's picture: " + actualPath;
    }
    return std::string();
}

} // namespace harness
