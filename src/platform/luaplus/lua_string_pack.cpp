// string.pack and string.unpack: numbers and strings packed into binary strings and read back.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/luaplus/lua_libs.h"
#include "platform/luaplus/run_guard.h"

// A Lua error unwinds with longjmp: no C++ object with a destructor is alive where one can be
// raised.

namespace luaplus::detail {
namespace {

// Copies out the first byte of a 16-bit 1, which is 1 when the low byte is stored first and 0
// otherwise.
bool NativeLittle() {
    const uint16_t one = 1;
    unsigned char b;
    std::memcpy(&b, &one, 1);
    return b == 1;
}

// Shifting picks byte k of the value whatever the host's own order; only the slot it lands in
// depends on 'little'. 0x1234 in two bytes becomes 34 12 when little and 12 34 when big. The size
// must not exceed 8, the length of the local array.
void AddInt(luaL_Buffer* b, uint64_t v, int size, bool little) {
    char bytes[8];
    for (int k = 0; k < size; ++k) {
        bytes[little ? k : size - 1 - k] = static_cast<char>((v >> (8 * k)) & 0xff);
    }
    luaL_addlstring(b, bytes, static_cast<size_t>(size));
}

// The inverse of AddInt: bits above 'size' bytes stay zero, and a sign is left to the caller to
// apply. Going through unsigned char keeps a byte such as 0xfe from widening to a negative number.
// The caller must have checked that 'size' bytes remain.
uint64_t ReadInt(const char* p, int size, bool little) {
    uint64_t v = 0;
    for (int k = 0; k < size; ++k) {
        uint64_t byte = static_cast<unsigned char>(p[little ? k : size - 1 - k]);
        v |= byte << (8 * k);
    }
    return v;
}

// Both cases of a letter have the same width; the case itself carries the sign, which the callers
// test.
int IntSize(char c) {
    switch (c) {
        case 'b':
        case 'B':
            return 1;
        case 'h':
        case 'H':
            return 2;
        case 'i':
        case 'I':
            return 4;
        default:
            return 0;
    }
}

// Reads the decimal size following 'c'; raises when it is missing or too large.
size_t ReadCount(lua_State* L, const char* fmt, size_t len, size_t* k) {
    // Leaves *k on the last digit, so the caller's own ++k steps to the next option: for "c12x"
    // with *k at 0 it returns 12 and leaves *k at 2.
    size_t n = 0;
    size_t digits = 0;
    while (*k + 1 < len && fmt[*k + 1] >= '0' && fmt[*k + 1] <= '9') {
        n = n * 10 + static_cast<size_t>(fmt[*k + 1] - '0');
        ++*k;
        // The tenth digit raises, leading zeros included, so n stays at or below 999999999 and
        // cannot overflow.
        if (++digits > 9) luaL_error(L, "size of format option 'c' is too large");
    }
    if (digits == 0) luaL_error(L, "missing size for format option 'c'");
    return n;
}

}  // namespace

int StringPack(lua_State* L) {
    size_t flen = 0;
    const char* fmt = luaL_checklstring(L, 1, &flen);
    ChargeRun(L, 1 + (long long)flen);  // each option adds a value or bytes
    const bool native = NativeLittle();
    // Without a byte-order mark the output is little-endian on every host; only '=' makes it
    // depend on the machine. A mark holds until the next one.
    bool little = true;
    // Argument 1 is the format. Only options that consume a value advance this; spaces, byte-order
    // marks and 'x' do not.
    int arg = 2;
    luaL_Buffer b;
    luaL_buffinit(L, &b);
    for (size_t k = 0; k < flen; ++k) {
        char c = fmt[k];
        switch (c) {
            case ' ':
                break;
            case '<':
                little = true;
                break;
            case '>':
                little = false;
                break;
            case '=':
                little = native;
                break;
            case 'b':
            case 'B':
            case 'h':
            case 'H':
            case 'i':
            case 'I': {
                int size = IntSize(c);
                lua_Number n = luaL_checknumber(L, arg);
                // NaN is refused here too, since it never equals itself. Infinity passes this test
                // and fails the range check below.
                if (std::floor(n) != n)
                    luaL_argerror(L, arg, "number has no integer representation");
                // The bounds come from the width: for one byte this is 256, so 'b' takes -128 to
                // 127 and 'B' takes 0 to 255.
                double bits = std::ldexp(1.0, 8 * size);
                // Lower-case letters come after upper-case ones in ASCII, so this holds exactly
                // for the signed options.
                bool sign = c >= 'a';
                double lo = sign ? -bits / 2 : 0;
                double hi = sign ? bits / 2 - 1 : bits - 1;
                if (n < lo || n > hi) luaL_argerror(L, arg, "integer overflow");
                // Converting a negative double straight to an unsigned type is undefined, so it
                // goes through int64_t. For -2 under 'b' the low byte is then 0xfe, the only one
                // AddInt writes.
                uint64_t v = n < 0 ? static_cast<uint64_t>(static_cast<int64_t>(n))
                                   : static_cast<uint64_t>(n);
                AddInt(&b, v, size, little);
                ++arg;
                break;
            }
            case 'f': {
                float v = static_cast<float>(luaL_checknumber(L, arg++));
                uint32_t u;
                // Copies the bit pattern rather than the value, so that AddInt can order the bytes
                // as it does for integers.
                std::memcpy(&u, &v, 4);
                AddInt(&b, u, 4, little);
                break;
            }
            case 'd': {
                double v = luaL_checknumber(L, arg++);
                uint64_t u;
                std::memcpy(&u, &v, 8);
                AddInt(&b, u, 8, little);
                break;
            }
            case 'z': {
                size_t len = 0;
                const char* s = luaL_checklstring(L, arg, &len);
                // A zero inside the string would be taken for its terminator when unpacking, and
                // the rest would be read as the next option.
                if (std::memchr(s, 0, len)) luaL_argerror(L, arg, "string contains zeros");
                luaL_addlstring(&b, s, len);
                luaL_addchar(&b, '\0');
                ++arg;
                break;
            }
            case 's': {
                size_t len = 0;
                const char* s = luaL_checklstring(L, arg, &len);
                // The length goes into a four-byte prefix, so a larger one could not be written
                // whole.
                if (len > 0xffffffffu) luaL_argerror(L, arg, "string too long");
                AddInt(&b, len, 4, little);
                luaL_addlstring(&b, s, len);
                ++arg;
                break;
            }
            case 'c': {
                size_t n = ReadCount(L, fmt, flen, &k);
                size_t len = 0;
                const char* s = luaL_checklstring(L, arg, &len);
                if (len > n) luaL_argerror(L, arg, "string longer than given size");
                // The width comes from the format, not from the argument: "c999999999" with an
                // empty string is mostly padding. The charge at the top counts only format
                // characters, so this one is made before any byte is added.
                ChargeRun(L, (long long)(n / kBytesPerUnit));
                luaL_addlstring(&b, s, len);
                for (size_t pad = len; pad < n; ++pad) luaL_addchar(&b, '\0');
                ++arg;
                break;
            }
            case 'x':
                luaL_addchar(&b, '\0');
                break;
            default:
                return luaL_error(L, "invalid format option '%c'", c);
        }
    }
    luaL_pushresult(&b);
    return 1;
}

int StringUnpack(lua_State* L) {
    size_t flen = 0;
    size_t dlen = 0;
    const char* fmt = luaL_checklstring(L, 1, &flen);
    const char* data = luaL_checklstring(L, 2, &dlen);
    lua_Integer start = luaL_optinteger(L, 3, 1);
    // A start of dlen + 1 is accepted and means nothing is left to read. From here on p never
    // passes dlen, so 'dlen - p' in the checks below cannot wrap around.
    luaL_argcheck(L, start >= 1 && static_cast<size_t>(start) <= dlen + 1, 3,
                  "initial position out of string");
    ChargeRun(L, 1 + (long long)flen);  // each option reads a value or bytes
    const bool native = NativeLittle();
    bool little = true;
    size_t p = static_cast<size_t>(start - 1);
    int results = 0;
    for (size_t k = 0; k < flen; ++k) {
        char c = fmt[k];
        // An option pushes at most one value; the second slot is for the position pushed after the
        // loop.
        luaL_checkstack(L, 2, "too many results");
        switch (c) {
            case ' ':
                break;
            case '<':
                little = true;
                break;
            case '>':
                little = false;
                break;
            case '=':
                little = native;
                break;
            case 'b':
            case 'B':
            case 'h':
            case 'H':
            case 'i':
            case 'I': {
                int size = IntSize(c);
                if (dlen - p < static_cast<size_t>(size))
                    return luaL_error(L, "data string too short");
                uint64_t v = ReadInt(data + p, size, little);
                p += static_cast<size_t>(size);
                double n = static_cast<double>(v);
                // A set top bit means a negative number in the signed options: 0xfe under 'b'
                // reads as 254, and 254 - 256 gives -2.
                if (c >= 'a' && (v >> (8 * size - 1)) != 0) n -= std::ldexp(1.0, 8 * size);
                lua_pushnumber(L, n);
                ++results;
                break;
            }
            case 'f': {
                if (dlen - p < 4) return luaL_error(L, "data string too short");
                uint32_t u = static_cast<uint32_t>(ReadInt(data + p, 4, little));
                float v;
                std::memcpy(&v, &u, 4);
                p += 4;
                lua_pushnumber(L, v);
                ++results;
                break;
            }
            case 'd': {
                if (dlen - p < 8) return luaL_error(L, "data string too short");
                uint64_t u = ReadInt(data + p, 8, little);
                double v;
                std::memcpy(&v, &u, 8);
                p += 8;
                lua_pushnumber(L, v);
                ++results;
                break;
            }
            case 'z': {
                const void* nul = std::memchr(data + p, 0, dlen - p);
                if (!nul) return luaL_error(L, "unfinished string for format 'z'");
                size_t len = static_cast<size_t>(static_cast<const char*>(nul) - (data + p));
                lua_pushlstring(L, data + p, len);
                // Steps over the terminator as well, which is not part of the returned string.
                p += len + 1;
                ++results;
                break;
            }
            case 's': {
                if (dlen - p < 4) return luaL_error(L, "data string too short");
                size_t len = static_cast<size_t>(ReadInt(data + p, 4, little));
                p += 4;
                // The length was read from the data itself, so it is compared with what is left
                // after the prefix before any of those bytes are touched.
                if (dlen - p < len) return luaL_error(L, "data string too short");
                lua_pushlstring(L, data + p, len);
                p += len;
                ++results;
                break;
            }
            case 'c': {
                size_t n = ReadCount(L, fmt, flen, &k);
                if (dlen - p < n) return luaL_error(L, "data string too short");
                // Padding is returned with the string: "ab" packed with 'c5' comes back as five
                // characters, the last three zero.
                lua_pushlstring(L, data + p, n);
                p += n;
                ++results;
                break;
            }
            case 'x':
                if (dlen - p < 1) return luaL_error(L, "data string too short");
                ++p;
                break;
            default:
                return luaL_error(L, "invalid format option '%c'", c);
        }
    }
    // The last result is the 1-based position of the first unread byte, which can be passed back
    // as the third argument to continue from there.
    lua_pushinteger(L, static_cast<lua_Integer>(p + 1));
    return results + 1;
}

}  // namespace luaplus::detail
