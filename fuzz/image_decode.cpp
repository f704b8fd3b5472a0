// Image files from memory: header reading, decoding and conversion of whatever decodes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/d3d8/formats.h"
#include "platform/d3d8/image_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    d3d8::ImageInfo info;
    if (d3d8::Failed(d3d8::ReadImageInfo(data, size, &info))) {
        // What the header refuses, decoding refuses too.
        d3d8::DecodedImage img;
        if (d3d8::Succeeded(d3d8::DecodeImage(data, size, &img))) __builtin_trap();
        return 0;
    }
    // Pictures of up to 4 million pixels are decoded (larger ones only cost time here).
    if (static_cast<uint64_t>(info.width) * info.height > (1u << 22)) return 0;
    d3d8::DecodedImage img;
    if (d3d8::Failed(d3d8::DecodeImage(data, size, &img))) return 0;
    if (img.info.width != info.width || img.info.height != info.height ||
        img.pixels.size() <
            static_cast<size_t>(img.pitch) * d3d8::RowCount(img.pixelFormat, img.info.height))
        __builtin_trap();
    std::vector<uint32_t> px(static_cast<size_t>(img.info.width) * img.info.height);
    d3d8::ToArgb(img.pixelFormat, img.pixels.data(), img.pitch, img.info.width, img.info.height,
                 px.data());
    return 0;
}
