// Decoding of image files held in memory for the d3dx helpers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/d3d8/d3dx8.h"
#include "platform/d3d8/pixel_bytes.h"

namespace d3d8 {

struct DecodedImage {
    ImageInfo info;                        // as the file describes itself
    Format pixelFormat = Format::Unknown;  // the format of `pixels`: a texture format
    uint32_t pitch = 0;                    // bytes per row (per row of blocks)
    PixelBytes pixels;                     // level 0, rows top first
    // What whoever decoded the pixels found of their alpha (see ScanAlpha).
    RowsAlpha alpha = RowsAlpha::Unknown;
};

// Looks at every texel's alpha, so the texture made from the pixels need not.
void ScanAlpha(DecodedImage* image);

// kInvalidData for anything that cannot be read, with a short reason in `why` when given.
// PNG (libpng), JPEG (libjpeg-turbo), TGA, BMP and DDS (our readers); sizes are checked
// against kMaxImageSide and kMaxImagePixels before any pixel memory is allocated.
Result ReadImageInfo(const void* data, size_t size, ImageInfo* info, std::string* why = nullptr);
Result DecodeImage(const void* data, size_t size, DecodedImage* out, std::string* why = nullptr);

// A DDS file whose header marks a cube map (a whole header only).
bool IsCubeMapFile(const void* data, size_t size);

// The DDS reader on its own (used by the two functions above).
Result ReadDdsInfo(const uint8_t* data, size_t size, ImageInfo* info, std::string* why);
Result DecodeDds(const uint8_t* data, size_t size, DecodedImage* out, std::string* why);

// Largest side accepted from any file.
constexpr uint32_t kMaxImageSide = 16384;
// Largest pixel count accepted from any file (256 MB decoded): four times the largest texture
// of the device, which scales larger images down anyway.
constexpr uint64_t kMaxImagePixels = uint64_t(8192) * 8192;

}  // namespace d3d8
