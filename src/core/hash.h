// Name hashing: every name (file, resource, state, sprite, sound, text key) is reduced to a
// 32-bit hash, h = 17, then h = (h * 65599) XOR c for each character.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace util {

// Characters enter as signed bytes widened to 32 bits (0x80..0xFF become -128..-1); hashing
// stops at the first NUL. With `upper` the letters a-z enter as A-Z; no other byte changes.
uint32_t HashString(const char* name, bool upper = false);
uint32_t HashString(const std::string& name, bool upper = false);
uint32_t HashString(std::string_view name, bool upper = false);

// The same recurrence over raw bytes (0..255), never folded; the save file's checksum.
uint32_t HashBytes(const void* data, size_t size);

}  // namespace util
