// The thin parts of a drawing (a spout, a handle, a string): which pixels they are, whether a
// spout shows as a tube, and whether a thing is known by them.
#pragma once

#include <cstdint>
#include <vector>

#include "look/colour.h"

namespace tool {

// The seen pixels of a picture that belong to its thin parts (a spout, a handle, a string, a
// stem, teeth): those no disc of a third of the thickest part's width covers within the seen
// pixels, and that reach out at least kThinReach pixels from what such discs cover (a body's
// corners do not), where they are at least kThinWidth pixels across (a spout one or two pixels
// wide is lost at the room's size; `min_width` 1 takes them all). A mask of pic.w x pic.h.
constexpr int kThinReach = 2;
constexpr int kThinWidth = 3;
// A drawing shows a thin part when at least kThinPixels of its pixels lie in thin parts and
// kThinShown of those stand out from what lies round it: a thin part's plum rim is half of it,
// and stands out only from a light ground.
constexpr int kThinPixels = 12;
constexpr float kThinShown = 0.35f;

std::vector<uint8_t> ThinParts(const RgbaView& pic, int min_width = kThinWidth,
                               uint8_t seen_alpha = kSeenAlpha);

// A spout is a tube: it shows as one when it is at least kSpoutWidth pixels across (its colour
// between its plum rims) over kSpoutReach of the way it reaches out from the thing's body; the
// oil can's spout, one or two pixels of brass over its outer half, leaves a bell.
constexpr int kSpoutWidth = 5;
constexpr float kSpoutReach = 0.6f;

// How far out from the rest of the drawing the pixels `thin` marks reach, in pixels.
int ThinReach(const RgbaView& pic, const std::vector<uint8_t>& thin);

// Whether a drawing's spout shows as a tube (see kSpoutWidth); true when it has none.
bool SpoutShown(const RgbaView& pic);

// A thing whose thin parts make up this share of its seen pixels is known by them (an axe by
// its handle, a magnifier by its grip): they show as the parts a clue names must.
constexpr float kThinDefining = 0.15f;

// Whether the thing of `pic` is known by its thin parts (`thin`, as ThinParts marks them).
bool KnownByThinParts(const RgbaView& pic, const std::vector<uint8_t>& thin);

}  // namespace tool
