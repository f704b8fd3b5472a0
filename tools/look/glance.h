// A drawing's look at a glance, measured alike where things and scenery are placed and where the
// data is checked: its shape and mean colour (two a player takes for each other among many in a
// busy room), and its drawing in cells (one drawn like another, at any turn).
#pragma once

#include <cstdint>
#include <vector>

#include "look/colour.h"

namespace tool {

// A drawing's look at a glance, whatever its size: how long its seen pixels lie (their
// second moments), how much of their box they fill, and their mean colour.
struct Appearance {
    float stretch = 1.0f;  // the long axis over the short one, 1 or more
    float fill = 0.0f;     // seen pixels over their box
    float area = 0.0f;     // seen pixels
    Lab mean;
    bool empty = true;
};

Appearance AppearanceOf(const RgbaView& pic);

// Two drawings a player takes for each other at a glance, among many in a busy room: mean
// colours this close (Delta E), filling their boxes alike (within kAlikeFill), stretched
// within a ratio of kAlikeStretch (a pointed feather passes for a leaf; a pole does not) and
// of a size within a ratio of kAlikeSize (a room's crates are no box to find).
constexpr float kAlikeColour = 20.0f;
constexpr float kAlikeStretch = 3.0f;
constexpr float kAlikeFill = 0.1f;
constexpr float kAlikeSize = 3.0f;

bool ShapesAlike(const Appearance& p, const Appearance& q);

// Whether `scenery` looks like `thing` (mirrored or not), and the Delta E of their mean colours.
bool LooksAlike(const Appearance& scenery, const Appearance& thing, float* colour = nullptr);

// Two clickable things of other kinds a player takes for each other: the one drawn like the
// other (the cheese drawn with the lemon's picture, at its size or another, mirrored or not).
// A drawing is looked at as its seen pixels' box cut into kGlanceCells x kGlanceCells cells,
// each seen when half its pixels are, in their mean colour; two are drawn alike when their
// boxes' shapes lie within kDrawnAspect, kDrawnOverlap of the cells either shows are seen in
// both and those lie within kDrawnColour (Delta E) on average. A drawing of fewer than
// kGlanceCells^2 / 4 pixels is too small to be told by its drawing.
constexpr int kGlanceCells = 16;
constexpr float kDrawnAspect = 1.25f;
constexpr float kDrawnOverlap = 0.85f;
constexpr float kDrawnColour = 12.0f;

struct Glance {
    std::vector<uint8_t> seen;  // kGlanceCells x kGlanceCells
    std::vector<Lab> colour;
    float aspect = 1.0f;  // the box's height over its width
    bool empty = true;
};

Glance GlanceOf(const RgbaView& pic);

// Whether `a` is drawn like `b` (as it is or mirrored), with the mean Delta E of the cells both
// show.
bool DrawnAlike(const Glance& a, const Glance& b, float* colour = nullptr);

// A drawing turned by a player's eye: one taken for another at any turn (the cheese drawn as the
// lemon turned on its side). The turns looked at lie this many degrees apart, each a glance at the
// drawing turned about its middle.
constexpr int kGlanceTurn = 10;

std::vector<Glance> TurnedGlances(const RgbaView& pic);

// Whether `a` is drawn like `b` at one of its turns (TurnedGlances of `b`), as it is or mirrored,
// with the least mean Delta E of the cells both show.
bool DrawnAlikeTurned(const Glance& a, const std::vector<Glance>& b_turned,
                      float* colour = nullptr);

}  // namespace tool
