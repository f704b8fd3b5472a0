// util::MersenneTwister: the engine's random numbers (MT19937 with its own seeding).
#pragma once

#include <cstdint>

namespace util {

class MersenneTwister {
public:
    // The engine's generator, seeded with the current time when first used.
    static MersenneTwister& GetInstance();

    explicit MersenneTwister(uint32_t seed = 5489u);

    // state[0] = seed | 1, state[i] = state[i-1] * 69069; the next draw regenerates.
    void Seed(uint32_t seed);
    uint32_t Next();
    // Next() * 2^-32, in [0, 1).
    double Next01();
    // A value in [low, high] (the bounds are swapped when low > high; equal bounds draw nothing).
    float RandomFloat(float low, float high);

    // Any two-float vector with members x and y; y is drawn first, then x.
    template <class V>
    V RandomVec2(const V& low, const V& high) {
        V r = low;
        r.y = RandomFloat(low.y, high.y);
        r.x = RandomFloat(low.x, high.x);
        return r;
    }

private:
    void Regenerate();

    static constexpr int kN = 624;
    uint32_t state_[kN + 1];
    int next_ = 0;
    int left_ = 0;
};

}  // namespace util
