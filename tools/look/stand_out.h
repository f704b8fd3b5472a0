// How much of a room's thing stands out from what is drawn under and around it.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "look/colour.h"

namespace tool {

// A thing stands out where its colour lies this far (Delta E) from the mean colour round it.
constexpr float kStandApart = 24.0f;
// A thing any level may ask for stands out in at least this share of its seen pixels.
constexpr float kStandOutShare = 0.5f;
// The ring round a thing's outline that its colour is compared with, in pixels.
constexpr int kRingWidth = 8;

// The mean colour of what lies round the seen pixels of `thing` (drawn with its top-left at
// ox, oy): `under(x, y, rgb)` gives the colour drawn at a screen pixel without the thing,
// false off the screen. False when no pixel of the ring is on the screen.
bool RingMean(const RgbaView& thing, int ox, int oy,
              const std::function<bool(int, int, float*)>& under, Lab* out);

// The share of the seen pixels of `thing` (drawn with its top-left at ox, oy) whose colour
// stands apart (by more than `apart_by`) from the mean colour of what lies round it (`under` as
// for RingMean); only the pixels `only` marks (thing.w x thing.h, none: all) are counted. -1
// when none is seen.
float StandOutShare(const RgbaView& thing, int ox, int oy,
                    const std::function<bool(int, int, float*)>& under,
                    const std::vector<uint8_t>* only = nullptr, float apart_by = kStandApart);

// A thing whose outline's hollows (what its convex hull holds that it does not: a crescent's
// inside, open pliers) are at least kHollowThing of its hull is known by that outline: where
// drawings behind it fill more than kHollowsCovered of its hollows, it reads as part of what lies
// behind it (a banana on a letter), however plainly its colours stand out.
constexpr float kHollowThing = 1.0f / 3.0f;
constexpr float kHollowsCovered = 0.5f;

// The share of the hollows of `thing` (drawn with its top-left at ox, oy) that `behind(x, y)`
// marks (a drawing behind it covers that screen pixel); -1 for a thing whose hollows are less than
// kHollowThing of its hull.
float HollowsCovered(const RgbaView& thing, int ox, int oy,
                     const std::function<bool(int, int)>& behind);

}  // namespace tool
