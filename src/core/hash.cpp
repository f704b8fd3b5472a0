/*
 * Computes two kinds of hash: an unkeyed 32-bit one that gives the same value in every run, and a
 * keyed 64-bit SipHash that by default changes with the process. The HashString overloads share
 * Step, so one text gives one value whichever overload takes it. KeyedHash cuts its input into
 * 64-bit words and passes them through Sip: the key first, then each Word, then Finish.
 */
#include "core/hash.h"
#include "platform/win32/win32_text.h"

#include <chrono>
#include <random>

namespace util {

namespace {

uint32_t Step(uint32_t h, char ch, bool upper) {
    // The sign matters: 0xE9 enters as -23, that is 0xFFFFFFE9, and flips the upper 24 bits too,
    // where HashBytes would XOR in 0xE9 alone.
    int32_t c = static_cast<signed char>(ch);
    if (upper) c = win32::AsciiToUpper(c);
    // Unsigned arithmetic wraps modulo 2^32. "A" gives 17 * 65599 = 1115183, then XOR 65 =
    // 1115246.
    return (h * 65599u) ^ static_cast<uint32_t>(c);
}

}  // namespace

uint32_t HashString(const char* name, bool upper) {
    uint32_t h = 17;
    // A null name hashes like an empty one, to 17.
    if (!name) return h;
    for (const char* p = name; *p; ++p) h = Step(h, *p, upper);
    return h;
}

uint32_t HashString(const std::string& name, bool upper) { return HashString(name.c_str(), upper); }

uint32_t HashString(std::string_view name, bool upper) {
    uint32_t h = 17;
    for (const char c : name) {
        // Keeps a view with a NUL inside equal to the same text passed as a C string.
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

namespace {

// b must be 1..63, as a shift by 64 is undefined.
uint64_t Rotl(uint64_t x, int b) { return (x << b) | (x >> (64 - b)); }

// SipHash's state and its round.
struct Sip {
    uint64_t v0, v1, v2, v3;
    explicit Sip(const HashKey& key)
        : v0(key.k0 ^ 0x736f6d6570736575ull),
          v1(key.k1 ^ 0x646f72616e646f6dull),
          v2(key.k0 ^ 0x6c7967656e657261ull),
          v3(key.k1 ^ 0x7465646279746573ull) {}
    void Round() {
        // Each step reads what earlier ones wrote, so the order is part of the hash.
        v0 += v1;
        v1 = Rotl(v1, 13);
        v1 ^= v0;
        v0 = Rotl(v0, 32);
        v2 += v3;
        v3 = Rotl(v3, 16);
        v3 ^= v2;
        v0 += v3;
        v3 = Rotl(v3, 21);
        v3 ^= v0;
        v2 += v1;
        v1 = Rotl(v1, 17);
        v1 ^= v2;
        v2 = Rotl(v2, 32);
    }
    // One round per word; m enters v3 before it and v0 after it.
    void Word(uint64_t m) {
        v3 ^= m;
        Round();
        v0 ^= m;
    }
    // Changes the state, so it is called once, after the last word.
    uint64_t Finish() {
        v2 ^= 0xff;
        Round();
        Round();
        Round();
        return v0 ^ v1 ^ v2 ^ v3;
    }
};

HashKey DrawKey() {
    HashKey key;
    try {
        std::random_device device;
        key.k0 = uint64_t(device()) << 32 | device();
        key.k1 = uint64_t(device()) << 32 | device();
    } catch (...) {
        // No source of randomness: the clock and an address, still unknown to a file.
        const uint64_t now = uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
        // Sets both halves, as the throw may have come after k0 was drawn.
        key.k0 = now * 0x9E3779B97F4A7C15ull;
        key.k1 = uint64_t(reinterpret_cast<uintptr_t>(&key)) ^ Rotl(now, 29);
    }
    return key;
}

}  // namespace

const HashKey& ProcessHashKey() {
    // Drawn once, even with several threads calling. Keyed hashes differ between runs, so they
    // must not be stored.
    static const HashKey key = DrawKey();
    return key;
}

uint64_t KeyedHash(std::string_view name, bool upper, const HashKey& key) {
    Sip sip(key);
    const size_t size = name.size();
    uint64_t word = 0;
    int filled = 0;
    for (size_t i = 0; i < size; ++i) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        if (upper) c = static_cast<unsigned char>(win32::AsciiToUpper(int(c)));
        word |= uint64_t(c) << (8 * filled);
        if (++filled == 8) {
            sip.Word(word);
            word = 0;
            filled = 0;
        }
    }
    // At most seven bytes are left, so the top byte is free for the length modulo 256: "abc" ends
    // as 0x0300000000636261. The length tells "a" from "a" followed by a NUL.
    sip.Word(word | uint64_t(size & 0xff) << 56);
    return sip.Finish();
}

uint64_t KeyedHash(uint64_t value, const HashKey& key) {
    Sip sip(key);
    sip.Word(value);
    // The closing word of an eight-byte text, so a number hashes like its bytes, lowest first.
    sip.Word(uint64_t(8) << 56);
    return sip.Finish();
}

}  // namespace util
