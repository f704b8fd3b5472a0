// What a player sees change between two pictures compared at a glance (a counterfeit beside its
// genuine thing, the two halves of a find-the-difference picture): the rules both measures share.
// A part moved, grown or shrunk by a few pixels reads as the same part; a part's colour is what
// counts, not its rim or outline; and a change is seen when it is large and plain enough.
#pragma once

#include <cstdint>
#include <vector>

#include "look/colour.h"

namespace tool {

// A part moved, grown or shrunk by up to this many pixels reads as the same part.
constexpr int kUnseenMove = 10;
// Two colours within this Delta E read as the same (a shade of a soft-shaded part).
constexpr float kSameColour = 20.0f;
// A pixel whose colour lies within this Delta E of its four neighbours' shows a part's colour;
// the others are its rim, outline or edge.
constexpr float kSteadyColour = 12.0f;
// How far a part's rim and edge reach beyond the pixels of its own colour.
constexpr int kRimWidth = 2;
// A change a player sees at a glance covers this many pixels of the shown picture ...
constexpr int kSeenChangeArea = 200;
// ... in colours this far (mean Delta E) from what the other picture shows there.
constexpr float kSeenChangeContrast = 30.0f;

// The pixels of a w x h picture (its colours `lab`, row after row) that show a part's colour:
// within kSteadyColour of their four neighbours'. Those of the border are not.
std::vector<uint8_t> PlainPixels(const std::vector<Lab>& lab, int w, int h);

}  // namespace tool
