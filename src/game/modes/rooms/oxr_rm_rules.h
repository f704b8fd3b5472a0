// The customers' rules of the "rm" mode, apart from the screen: how a customer's patience shows
// (hearts, the circle round the face, the coins shown and paid) and which room items the
// customers of a round ask for.
#pragma once

#include <string>
#include <vector>

namespace oxr {

// A customer arrives with this much patience; it falls by one a counted second in timed play.
constexpr int kRMPatience = 150;

struct RMMood {
    int hearts = 3;  // hearts still shown, 1..3
    int circle = 1;  // the circle image ui_customercircle_00<circle>, 1..4
    int tier = 3;    // the payment rm_reward_heart_0<tier>
    int amount = 1;  // the coins shown, ui_fsmoney_00<amount>: 1 for three hearts, 3 for one
    bool sad = false;
};

// Three hearts down to 120, two below, one below 60 (with the sad face); the fourth circle at
// 15 and below.
RMMood MoodOf(int patience);

// The names of a round's requests: `count` distinct room items drawn at random (draw % size)
// among those `eligible` allows, each index into `names`. A tutorial round at the fan's place
// asks first for the first eligible item named with "fan". Fewer eligible items than wanted
// give as many requests as there are (logged), where drawing for more would never end; a
// tutorial room without a fan draws its first request like the others (logged).
std::vector<int> DrawRequests(const std::vector<std::string>& names,
                              const std::vector<bool>& eligible, int count, bool fan_first,
                              int (*draw)());

// The slot the hint looks at after `cursor`: the next of `slots` slots (wrapping) whose request
// `wanted` says is still wanted; -1 when none is. The hint's own step runs over five slots;
// with fewer the cursor wraps at the slots there are.
template <class Wanted>
int NextHintSlot(int cursor, int slots, Wanted wanted) {
    if (slots <= 0) return -1;
    int at = cursor + 1;
    if (at < 0 || at >= slots) at = 0;
    for (int tries = 0; tries < slots; ++tries) {
        if (wanted(at)) return at;
        at = at + 1 >= slots ? 0 : at + 1;
    }
    return -1;
}

}  // namespace oxr
