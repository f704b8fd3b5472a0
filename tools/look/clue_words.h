// The colours and the parts a clue names (in English and German), and whether a picture shows
// such a colour.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "look/colour.h"

namespace tool {

enum class Named {
    kRed,
    kPink,
    kOrange,
    kYellow,
    kGolden,
    kGreen,
    kBlue,
    kPurple,
    kBrown,
    kBlack,
    kWhite,
    kGrey
};

// Whether a colour is one a player calls by that name (the palette's plum counts as black,
// its cream as white, its honey as golden and yellow).
bool IsNamed(const Lab& c, Named n);

// A picture shows a colour a clue names when at least this share of its seen pixels has it:
// a seal of red wax on an envelope, the black seeds of a melon.
constexpr float kNamedShown = 0.03f;

// The share of the seen pixels of `pic` that have the colour; -1 when nothing is seen.
float NamedShare(const RgbaView& pic, Named n);

// The words of a text, lower case (ASCII letters folded; the bytes of other letters kept).
std::vector<std::string> ClueWords(const std::string& text);

// The colours a clue names (English and German, the German adjectives with their endings),
// each with the word that names it.
std::vector<std::pair<Named, std::string>> NamedColours(const std::string& clue);

// Whether a word a clue names a thin part by (NamedThinPart) is a spout.
bool IsSpout(const std::string& word);

// The part a clue names that a thing shows as a thin part of its outline (a spout, a handle,
// a string), or "" for none. Teeth, a stem, a chain or a wick are too small or too much the
// thing itself to be told apart so; a "string instrument" names no string.
std::string NamedThinPart(const std::string& clue);

}  // namespace tool
