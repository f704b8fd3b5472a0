/*
 * Produces 32-bit random words from a 624-word state and scales them to floats. Seed leaves left_
 * at 0, so the first Next calls Regenerate, which rewrites the whole state; Next then mixes and
 * returns one word per call. Each draw advances the state, so the order of calls decides who gets
 * which value.
 */
#include "core/random.h"

#include <ctime>

namespace util {
namespace {
constexpr int kM = 397;
constexpr uint32_t kMatrix = 0x9908B0DFu;
constexpr uint32_t kUpper = 0x80000000u;
constexpr uint32_t kLower = 0x7FFFFFFFu;
}  // namespace

MersenneTwister& MersenneTwister::GetInstance() {
    static MersenneTwister instance(uint32_t(std::time(nullptr)));
    return instance;
}

MersenneTwister::MersenneTwister(uint32_t seed) { Seed(seed); }

void MersenneTwister::Seed(uint32_t seed) {
    // An odd start times an odd factor stays odd, so no word becomes zero; seeds 4 and 5 give the
    // same sequence.
    state_[0] = seed | 1u;
    for (int i = 1; i < kN; ++i) state_[i] = state_[i - 1] * 69069u;
    state_[kN] = 0;
    next_ = 0;
    left_ = 0;
}

void MersenneTwister::Regenerate() {
    for (int i = 0; i < kN; ++i) {
        uint32_t y = (state_[i] & kUpper) | (state_[(i + 1) % kN] & kLower);
        // From i = 227 on, (i + 397) % 624 wraps to words already rewritten in this pass, so the
        // upward order matters.
        state_[i] = state_[(i + kM) % kN] ^ (y >> 1) ^ ((y & 1u) ? kMatrix : 0u);
    }
    next_ = 0;
    left_ = kN;
}

uint32_t MersenneTwister::Next() {
    if (left_ <= 0) Regenerate();
    --left_;
    uint32_t y = state_[next_++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
}

double MersenneTwister::Next01() { return double(Next()) * (1.0 / 4294967296.0); }

float MersenneTwister::RandomFloat(float low, float high) {
    if (low > high) {
        float t = low;
        low = high;
        high = t;
    }
    if (low == high) return low;
    long double r = (long double)low + (long double)Next01() * ((long double)high - low);
    // Rounding can reach high: between 0 and 1, a draw of 4294967295 becomes exactly 1.
    float f = float(r);
    if (f < low) f = low;
    if (f > high) f = high;
    return f;
}

}  // namespace util
