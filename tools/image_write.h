// Writing pictures for the tools that draw art: PNG and JPEG through a temporary file renamed
// into place, so a reader never finds half a picture. Include it in one source of a tool (it
// holds stb_image_write's implementation, static to that source).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace tool {

// RGBA rows (top first) as a PNG, or as a JPEG of quality 92 when `jpeg`; false, after
// "<name>: cannot write <path>" on stderr, when it cannot.
inline bool WriteImage(const char* name, const std::string& path, int width, int height,
                       const uint8_t* rgba, bool jpeg = false) {
    const std::string temp = path + ".tmp";
    const int written = jpeg ? stbi_write_jpg(temp.c_str(), width, height, 4, rgba, 92)
                             : stbi_write_png(temp.c_str(), width, height, 4, rgba, width * 4);
    if (!written || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::fprintf(stderr, "%s: cannot write %s\n", name, path.c_str());
        return false;
    }
    return true;
}

}  // namespace tool
