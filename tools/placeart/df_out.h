// A place's find-the-difference picture: a window on its room, shown twice side by side; a pool
// of differences, each the right half's patch of a changed render (a thing recoloured, gone,
// moved clear of where it stood, or one more thing) that a player sees at a glance
// (look/difference_look.h), and two levels that choose among them.
#pragma once

#include <string>
#include <vector>

#include "place.h"

namespace placeart {

// Where the two halves lie on the 1024 x 768 screen: the left picture's top-left, the right
// one 512 pixels further; both kDfW x kDfH.
constexpr int kDfLeft = 8, kDfTop = 72, kDfW = 496, kDfH = 672;

struct Difference {
    std::string kind;  // what changed, for the level file's comment
    Image img;         // the changed patch (alpha only where it differs)
    int x, y;          // screen pixels, in the right half
    float ease;        // how easy it is to see (larger is easier): its seen area by contrast
};

struct DfSet {
    Image base;  // the whole screen: frame and both halves
    std::vector<Difference> pool;
    std::vector<int> level[2];  // indices into the pool, easiest first
};

// The picture, its pool (14 differences, none overlapping another) and the two levels, whose
// sizes and subtlety rise with the place's index.
DfSet MakeDf(const Room& room);
// Writes findifference/df_<code>/base.jpg, diff_NN.png and levels/df_<code>_1.lua, _2.lua.
bool WriteDf(const DfSet& df, const Place& place, const std::string& data);
// The screen as the game first shows a level: the base with the level's differences.
Image DfScreen(const DfSet& df, int level);

}  // namespace placeart
