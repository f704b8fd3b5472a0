// Image files from memory: header reading, decoding and conversion of whatever decodes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/d3d8/formats.h"
#include "platform/d3d8/image_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    d3d8::ImageInfo info;
    d3d8::ReadImageInfo(data, size, &info);
    d3d8::DecodedImage img;
    if (d3d8::Succeeded(d3d8::DecodeImage(data, size, &img)) &&
        static_cast<uint64_t>(img.info.width) * img.info.height <= (1u << 22)) {
        std::vector<uint32_t> px(static_cast<size_t>(img.info.width) * img.info.height);
        d3d8::ToArgb(img.pixelFormat, img.pixels.data(), img.pitch, img.info.width, img.info.height,
                     px.data());
    }
    return 0;
}
