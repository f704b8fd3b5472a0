// How plainly a counterfeit differs from its genuine thing on the board, measured the same way
// where the counterfeits are drawn (placeart) and where the data is checked (datacheck). A player
// compares pictures shown at their own size, each turned by its point's angle, at a glance: a
// part moved, grown or shrunk by a few pixels reads as the same part (a band set lower, a
// narrower wrapper, a note at another height), a thin line moved is not seen (a pendulum on the
// other side), a stub of a tooth or one handle of eight is too small, and a counterfeit that
// looks like the genuine thing turned or mirrored counts as no change. What is left is a colour, a
// part added or removed, a shape: its area and its contrast on the board (seen_change.h).
#pragma once

#include <cstddef>
#include <vector>

#include "look/colour.h"
#include "look/seen_change.h"

namespace tool {

// Two pictures of one size differ at a pixel where their colours, weighted by their alpha (what
// shows on the board), lie more than kDifferBy apart in a channel or in alpha.
constexpr int kDifferBy = 40;
// A player sees a counterfeit's difference at a glance when a disc this many pixels across fits
// in it: a missing leaf, a hand gone; not a stem bent a little or a nose a pixel smaller.
constexpr float kPlainAcross = 6.0f;

// How wide the difference of two pictures of one size is: the widest disc, in pixels across,
// that fits in the pixels where they differ (a missing leaf, a hand gone, a stripe in another
// colour; not a nose a pixel smaller), 0 when they do not differ. `differ`, when given, counts
// the pixels where they differ.
float DifferenceAcross(const RgbaView& a, const RgbaView& b, int* differ = nullptr);

// Only what is at least this many pixels across counts: a thin rod or line moved is not seen.
constexpr int kSeenAcross = 8;

// The change of a counterfeit as a player sees it beside its genuine thing turned by `rotation`
// degrees: the pixels that count and their mean contrast.
struct SeenChange {
    int area = 0;
    float contrast = 0.0f;
    float rotation = 0.0f;
    bool mirrored = false;  // against the genuine thing mirrored (then turned)
    bool Shows() const { return area >= kSeenChangeArea && contrast >= kSeenChangeContrast; }
};

// How many turns of the genuine thing (as drawn or mirrored) the measure looks at closely: those
// that lie nearest over the counterfeit, pixel by pixel (a turn hides a change only where the
// turned thing covers the other one: a wheel turned by a spoke's angle).
constexpr size_t kCloseTurns = 3;

// The least change of `other` against `genuine` (pictures of one size) shown over `board` (an
// RGB colour) among the turns a player sees them at (the angles between the board's points, in
// degrees; none: side by side unturned), the genuine thing as drawn or mirrored. Pictures of
// different sizes are another shape: their change is not measured here (area and contrast 0).
SeenChange LeastChange(const RgbaView& genuine, const RgbaView& other, const float board[3],
                       std::vector<float> turns);

}  // namespace tool
