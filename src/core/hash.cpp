#include "core/hash.h"
#include "platform/win32/win32_text.h"

namespace util {

namespace {

uint32_t Step(uint32_t h, char ch, bool upper) {
    int32_t c = static_cast<signed char>(ch);
    if (upper) c = win32::AsciiToUpper(c);
    return (h * 65599u) ^ static_cast<uint32_t>(c);
}

}  // namespace

uint32_t HashString(const char* name, bool upper) {
    uint32_t h = 17;
    if (!name) return h;
    for (const char* p = name; *p; ++p) h = Step(h, *p, upper);
    return h;
}

uint32_t HashString(const std::string& name, bool upper) { return HashString(name.c_str(), upper); }

uint32_t HashString(std::string_view name, bool upper) {
    uint32_t h = 17;
    for (const char c : name) {
        if (c == '\0') break;
        h = Step(h, c, upper);
    }
    return h;
}

uint32_t HashBytes(const void* data, size_t size) {
    const unsigned char* p = static_cast<const unsigned char*>(data);
    uint32_t h = 17;
    for (size_t i = 0; i < size; ++i) h = (h * 65599u) ^ p[i];
    return h;
}

}  // namespace util
