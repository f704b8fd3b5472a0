// The tool's one random source: SplitMix64, so every picture and level is the same on every
// machine for the same seed (the standard library's distributions are not).
#pragma once

#include <cstdint>

namespace placeart {

class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}

    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // In [0, 1).
    float Float() { return float(Next() >> 40) / float(1ull << 24); }
    float Range(float lo, float hi) { return lo + (hi - lo) * Float(); }
    // In [0, n); 0 when n <= 0.
    int Below(int n) { return n > 0 ? int(Next() % uint64_t(n)) : 0; }

private:
    uint64_t state_;
};

}  // namespace placeart
