#include "core/hash.h"
#include "platform/win32/win32_text.h"

namespace util {

uint32_t HashString(const char* name, bool upper) {
    uint32_t h = 17;
    if (!name) return h;
    for (const char* p = name; *p; ++p) {
        int32_t c = static_cast<signed char>(*p);
        if (upper) c = win32::AsciiToUpper(c);
        h = (h * 65599u) ^ static_cast<uint32_t>(c);
    }
    return h;
}

uint32_t HashString(const std::string& name, bool upper) { return HashString(name.c_str(), upper); }

uint32_t HashBytes(const void* data, size_t size) {
    const unsigned char* p = static_cast<const unsigned char*>(data);
    uint32_t h = 17;
    for (size_t i = 0; i < size; ++i) h = (h * 65599u) ^ p[i];
    return h;
}

}  // namespace util
