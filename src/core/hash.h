// Name hashing: every name (file, resource, state, sprite, sound, text key) is reduced to a
// 32-bit hash, h = 17, then h = (h * 65599) XOR c for each character.
// Which to take: HashString for a name's key (what the named containers file a record under);
// KeyedHash (KeyedHasher, KeyedStringHasher) for the slots of any table keyed on names, texts
// or their hashes that data chooses; never std::hash of such a text.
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

// The hashes above are easy to aim: a file can choose thousands of names of one hash, or of
// hashes that agree in the bits a table's slots are picked by. Tables keyed on names (or on
// their hashes) that a data file or an archive chooses pick their slots by a keyed hash
// instead, SipHash-1-3 under a key drawn once per process, which a file cannot aim at.
struct HashKey {
    uint64_t k0 = 0, k1 = 0;
};
// The process's key, drawn on first use.
const HashKey& ProcessHashKey();
// The name with the letters a-z folded to A-Z when `upper` (as HashString folds them); every
// byte counts, a NUL too.
uint64_t KeyedHash(std::string_view name, bool upper, const HashKey& key = ProcessHashKey());
// A number (a name's 32-bit hash).
uint64_t KeyedHash(uint64_t value, const HashKey& key = ProcessHashKey());

// The hashers of unordered containers keyed on names' 32-bit hashes, or on texts that hold
// names (the standard library's string hash has collisions that do not depend on its seed).
struct KeyedHasher {
    size_t operator()(uint32_t key) const { return size_t(KeyedHash(uint64_t(key))); }
};
struct KeyedStringHasher {
    size_t operator()(std::string_view text) const { return size_t(KeyedHash(text, false)); }
};

}  // namespace util
