// A place's counterfeit set: its things drawn large, each genuine and in its counterfeit
// variants (a missing leaf, a hand moved, a stripe shifted), the board they are laid out on,
// the rounds of both counterfeit games and their spawn layouts.
#pragma once

#include <string>
#include <vector>

#include "output.h"
#include "place.h"

namespace placeart {

struct CounterfeitPicture {
    std::string name;  // the picture's file from the data root: counterfeit/cf_<code>/<id>[_fN].png
    const ObjectDef* def;
    int fake;  // 0 for the genuine thing
};

struct CounterfeitRound {
    std::string name;  // "cf_<code>_<r>" (pairs) or "cfNNN_<r>" (the odd one)
    int round;
    std::vector<std::string> items;  // pictures in point order
};

struct CounterfeitSet {
    std::vector<CounterfeitPicture> pictures;
    std::vector<CounterfeitRound>
        pairs;                          // the pairs game: distinct pictures, the game adds the twin
    std::vector<CounterfeitRound> odd;  // find the counterfeit: copies of one and one fake
    std::vector<SpawnPoint> pair_points, odd_points;
};

// The pairs game's level name "cf_<code>" and the odd-one game's set name "cfNNN" (NNN = the
// place's location on the game's map + 1).
std::string PairsData(const Place& place);
std::string OddData(const Place& place);

// The set of a place; no picture is drawn.
CounterfeitSet MakeCounterfeits(const Place& place);
// Draws and writes the pictures (counterfeit/cf_<code>/), the board
// (counterfeit/cf_<code>/board.jpg, 1024 x 1024) and both layouts (layouts/cf_<code>.lua,
// layouts/cfNNN.lua).
bool WriteCounterfeits(const CounterfeitSet& set, const Place& place, const std::string& data);
// Writes infos/counterfeit_data.lua with every place's rounds and counterfeit/sprites.lua with
// the boards' sprite names ("cf_<code>_bg" and "cfNNN_bg").
bool WriteCounterfeitTables(const std::string& data);
// The first round of a game (pairs or odd) as the screen shows it, for looking at.
Image CounterfeitScreen(const CounterfeitSet& set, const Place& place, bool odd);

}  // namespace placeart
