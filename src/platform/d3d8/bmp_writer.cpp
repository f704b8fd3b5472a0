/*
 * Assembles the BMP in memory, headers and then pixel rows, before a single write to disk.
 * Multi-byte fields are split by shifts, so they come out little-endian on any host.
 */
#include "platform/d3d8/bmp_writer.h"

#include <cstdio>
#include <vector>

namespace d3d8 {
namespace {

void Put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, v);
    Put16(b, v >> 16);
}

}  // namespace

bool WriteBmp24(const std::string& path, uint32_t width, uint32_t height, const uint32_t* argb,
                uint32_t pitchWords) {
    if (path.empty() || !argb || width == 0 || height == 0 || width > 65535 || height > 65535 ||
        pitchWords < width)
        return false;
    // Rows are padded to a multiple of 4 bytes, as BMP requires: width 5 needs 15 bytes and takes
    // 16.
    const uint32_t rowBytes = (width * 3 + 3) & ~3u;
    const uint32_t imageBytes = rowBytes * height;
    std::vector<uint8_t> file;
    file.reserve(54 + imageBytes);
    file.push_back('B');
    file.push_back('M');
    Put32(file, 54 + imageBytes);
    Put32(file, 0);
    // Pixel data starts after the 14-byte file header and the 40-byte info header.
    Put32(file, 54);
    Put32(file, 40);  // info header
    Put32(file, width);
    Put32(file, height);  // positive: bottom-up rows
    Put16(file, 1);
    Put16(file, 24);
    Put32(file, 0);  // no compression
    Put32(file, imageBytes);
    Put32(file, 2835);  // 72 dpi
    Put32(file, 2835);
    Put32(file, 0);
    Put32(file, 0);
    // The test precedes the decrement, so the unsigned y runs from height - 1 down to 0.
    for (uint32_t y = height; y-- > 0;) {
        const uint32_t* row = argb + static_cast<size_t>(y) * pitchWords;
        for (uint32_t x = 0; x < width; ++x) {
            // Blue, green, red; alpha is dropped: 0xFF102030 becomes 30 20 10.
            file.push_back(static_cast<uint8_t>(row[x]));
            file.push_back(static_cast<uint8_t>(row[x] >> 8));
            file.push_back(static_cast<uint8_t>(row[x] >> 16));
        }
        for (uint32_t k = width * 3; k < rowBytes; ++k) file.push_back(0);
    }
    const std::string tmp = path + ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(file.data(), 1, file.size(), f) == file.size();
    // fclose comes first so it runs even after a short write; buffered data can still fail here.
    ok = (std::fclose(f) == 0) && ok;
    if (ok) ok = std::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) std::remove(tmp.c_str());
    return ok;
}

}  // namespace d3d8
