// Helpers of the particle passes that must compile to vector code: a bitwise select instead of
// a branch (the compiler turns a conditional store into a branch, and a branch stops the loop
// from being vectorised).
#pragma once

#include <cstdint>
#include <cstring>

namespace part2d {

// a where every bit of mask is set, b where none is (mask is 0 or ~0).
inline float SelectFloat(uint32_t mask, float a, float b) {
    uint32_t ia, ib;
    std::memcpy(&ia, &a, sizeof ia);
    std::memcpy(&ib, &b, sizeof ib);
    const uint32_t r = (ia & mask) | (ib & ~mask);
    float f;
    std::memcpy(&f, &r, sizeof f);
    return f;
}

}  // namespace part2d
