// Names that util::HashString hashes alike, built rather than searched for: a name is a prefix
// and a row of six-letter blocks, each block one of a pair that leads the hash from one state
// to the same next state, so k pairs give 2^k names of one hash. With a mask the blocks only
// agree on the masked bits of the state (the low bits of the hash depend on nothing above
// them), which gives names of distinct hashes that one bucket of a table keyed on those bits
// takes. Everything is lower-case letters; the hash is the folded one (case-insensitive sets).
#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/hash.h"

namespace vt_test {

class CollidingNames {
public:
    // Pairs enough for `count` names after `prefix`, agreeing on the bits of `mask`.
    CollidingNames(const std::string& prefix, long long count, uint32_t mask = 0xFFFFFFFFu);

    long long Count() const { return count_; }
    // Name `i` (0 <= i < Count()): block pair j gives its first block where bit j of i is 0.
    std::string Name(long long i) const;
    std::vector<std::string> All() const;
    const std::string& Prefix() const { return prefix_; }
    // The block pairs, in order (for a Lua loop that builds the names itself).
    const std::vector<std::array<std::string, 2>>& Pairs() const { return pairs_; }
    // Lua that makes the local table `var` of the names, Name(i - 1) at i (built a block at a
    // time, each name made once).
    std::string LuaNames(const std::string& var) const;

private:
    std::string prefix_;
    long long count_;
    std::vector<std::array<std::string, 2>> pairs_;
};

namespace colliding_detail {

constexpr int kBlock = 6;

// The folded hash's step over one block (lower-case letters enter as upper case).
inline uint32_t Step(uint32_t h, const std::string& block) {
    for (const char c : block) h = h * 65599u ^ uint32_t(c - 'a' + 'A');
    return h;
}

// Two blocks that take `state` to the same state on the bits of `mask`: a birthday search over
// random blocks (about 2^16 of them for the whole state).
inline std::array<std::string, 2> FindPair(uint32_t state, uint32_t mask, std::mt19937& random) {
    std::unordered_map<uint32_t, std::string> seen;
    std::string block(kBlock, 'a');
    for (;;) {
        for (char& c : block) c = char('a' + random() % 26);
        const auto [at, added] = seen.emplace(Step(state, block) & mask, block);
        if (!added && at->second != block) return {at->second, block};
    }
}

}  // namespace colliding_detail

inline CollidingNames::CollidingNames(const std::string& prefix, long long count, uint32_t mask)
    : prefix_(prefix), count_(count) {
    std::mt19937 random(0x5eed1234u ^ util::HashString(prefix, true) ^ mask);
    uint32_t state = util::HashString(prefix, true);
    while ((1LL << pairs_.size()) < count) {
        pairs_.push_back(colliding_detail::FindPair(state, mask, random));
        state = colliding_detail::Step(state, pairs_.back()[0]);
    }
}

inline std::string CollidingNames::Name(long long i) const {
    std::string name = prefix_;
    for (size_t j = 0; j < pairs_.size(); ++j) name += pairs_[j][(i >> j) & 1];
    return name;
}

inline std::vector<std::string> CollidingNames::All() const {
    std::vector<std::string> names;
    names.reserve(size_t(count_));
    for (long long i = 0; i < count_; ++i) names.push_back(Name(i));
    return names;
}

inline std::string CollidingNames::LuaNames(const std::string& var) const {
    std::string pairs = "{";
    for (const auto& pair : pairs_) pairs += "{'" + pair[0] + "','" + pair[1] + "'},";
    pairs += "}";
    return "local " + var + " = {'" + prefix_ + "'}\ndo local block_pairs = " + pairs +
           " for j = 1, #block_pairs do local m = #" + var + " for k = 1, m do " + var +
           "[m + k] = " + var + "[k] .. block_pairs[j][2] " + var + "[k] = " + var +
           "[k] .. block_pairs[j][1] end end end\n";
}

}  // namespace vt_test
