// Hash noise the backdrop kit paints with: values fixed by their inputs, the same everywhere.
#pragma once

#include <cmath>
#include <cstdint>

namespace placeart::kit {

// A value in [0, 1) fixed by its inputs.
inline float Hash(int x, int y, uint32_t seed) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return float(h & 0xFFFFFF) / float(0x1000000);
}

// Smooth 1D noise.
inline float Noise(float x, uint32_t seed) {
    const int i = int(std::floor(x));
    const float t = x - float(i), s = t * t * (3 - 2 * t);
    return Hash(i, 0, seed) * (1 - s) + Hash(i + 1, 0, seed) * s;
}

}  // namespace placeart::kit
