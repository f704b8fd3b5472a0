// The readers behind image_file.cpp, one per file kind. Each checks every size against the
// bytes present and the pixel count against kMaxImagePixels before it allocates anything, and
// returns to its caller on any damage (the libraries' error handlers jump back; nothing exits).
// Pixels come out as 32-bit words in memory order B, G, R, A, rows top first; files without
// alpha get 255.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/d3d8/pixel_bytes.h"

namespace d3d8::detail {

struct ImageHeader {
    uint32_t width = 0, height = 0;
    bool alpha = false;  // the file stores alpha (A8R8G8B8) or not (X8R8G8B8)
};

// Width and height inside 1..kMaxImageSide and their product at most kMaxImagePixels; `why`
// names the limit that was passed.
bool CheckImageSize(uint64_t width, uint64_t height, std::string* why);
// A little-endian 16-bit number of a file header.
inline uint32_t Le16(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }

bool ReadPngHeader(const uint8_t* data, size_t size, ImageHeader* header, std::string* why);
bool DecodePng(const uint8_t* data, size_t size, ImageHeader* header, PixelBytes* bgra,
               std::string* why);

bool ReadJpegHeader(const uint8_t* data, size_t size, ImageHeader* header, std::string* why);
bool DecodeJpeg(const uint8_t* data, size_t size, ImageHeader* header, PixelBytes* bgra,
                std::string* why);

bool ReadTgaHeader(const uint8_t* data, size_t size, ImageHeader* header, std::string* why);
bool DecodeTga(const uint8_t* data, size_t size, ImageHeader* header, PixelBytes* bgra,
               std::string* why);

bool ReadBmpHeader(const uint8_t* data, size_t size, ImageHeader* header, std::string* why);
bool DecodeBmp(const uint8_t* data, size_t size, ImageHeader* header, PixelBytes* bgra,
               std::string* why);

}  // namespace d3d8::detail
