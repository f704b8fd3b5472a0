// How plainly a find-the-differences change shows, measured the same way where the changes are
// drawn (placeart) and where the data is checked (datacheck). A player compares the two halves
// at a glance: a colour that the other half shows near the same place, within the changed
// thing's size twice over where it stood, reads as the same thing in the same place. So a thing
// moved by its width, past a neighbour, is not seen moving, nor a thing grown by a third or turned
// about (a boot mirrored: its colours lie where they lay); a thing moved plainly elsewhere is, and
// so are a colour the other half shows nowhere near, a part gone or added.
// What is left counts as the counterfeits' changes do (seen_change.h): its area and contrast.
#pragma once

#include "look/colour.h"
#include "look/seen_change.h"

namespace tool {

// The halves differ at a pixel where their colours lie more than this Delta E apart (a JPEG's
// noise stays below it).
constexpr float kHalvesDiffer = 10.0f;
// A colour the other half shows (kSameColour) less than this share of the changed thing's size
// away from a pixel is the same colour in the same place: the thing moved, grown or turned by less
// than twice its own size (a bucket moved past the egg beside it reads as the same row of things;
// one moved plainly elsewhere does not).
constexpr float kSeenMove = 2.0f;
// Only what is at least this many pixels across counts: a thing's outline or a string moved or
// recoloured is not seen, a band of colour round a watch's face is (a thing in a difference is a
// third of a counterfeit's size on its board, where kSeenAcross holds).
constexpr int kDifferenceAcross = 4;
// What a difference's measure looks at round the box of its picture: the ground the changed
// thing stands on, reaching past what changed.
constexpr int kDifferenceMargin = 16;

// The change of a difference as a player sees it: the pixels that count and their contrast.
struct SeenDifference {
    int area = 0;
    float contrast = 0.0f;
    int size = 0;  // the changed thing's size (the larger side of its box), pixels
    bool Shows() const { return area >= kSeenChangeArea && contrast >= kSeenChangeContrast; }
};

// The change between `before` and `after` (two opaque pictures of one size: a difference's
// region of the left half and of the right half with the difference laid over it), whichever
// of the two shows more that the other does not.
SeenDifference DifferenceSeen(const RgbaView& before, const RgbaView& after);

// The change of a difference as the game shows it: `screen` is the level's picture (1024 x 768,
// both halves), `patch` the difference laid over it at x, y; it is compared with the same place
// of the other half, 512 pixels away, round the patch's box by kDifferenceMargin. False when the
// patch lies off the screen.
bool DifferenceOnScreen(const RgbaView& screen, const RgbaView& patch, int x, int y,
                        SeenDifference* seen);

}  // namespace tool
