// A room's drawing of a thing against the thing's own picture (its icon): it keeps the colours of
// its kind, its outline is in hues its own picture shows, and it shows a fair share of its size.
#pragma once

#include <array>

#include "look/colour.h"

namespace tool {

// A drawing's colours at a glance: how its seen pixels spread over twelve hues (30 degrees
// apart), each dark or light, and three greys (dark, middle, light), each pixel shared between
// the nearest of them, so a shade more or less moves little.
using ColourSpread = std::array<float, 27>;

ColourSpread SpreadOf(const RgbaView& pic);

// A drawing of a thing keeps the colours of its kind: its colours spread as those of its own
// picture do. The share of them that lies elsewhere: half the sum of the differences of the two
// spreads (0: the same colours in the same measure, 1: none alike). A drawing strays when more
// than kStrayShare does (light, shade and outline within its own colours move little).
constexpr float kStrayShare = 0.2f;

float StrayShare(const ColourSpread& drawing, const ColourSpread& own);

// A drawing's edge is in its own colours: its outer rings (the seen pixels within kEdgeRings
// of an unseen one) take the colours its own picture shows, darker or lighter (a bevel, a plum
// rim mixed from its colour), not another (a cyan line round a wooden rolling pin, or a cyan band
// a pixel inside its rim), nor its own hue far brighter and more saturated than it shows it (a
// magenta ring round a pear whose rim is plum). A hue is its own when the own picture's pixels
// within kOwnHueReach degrees of it are kOwnHueShare of its seen pixels (an umbrella's thin wooden
// shaft is less than a fiftieth of it), at the chroma and lightness those pixels show, to
// kEdgeChromaOver more chroma and kEdgeLightOver lighter or darker; an edge pixel of chroma below
// kEdgeChroma is a grey, its own when that share of the own picture is grey too (no white or
// black ring round a thing drawn in none).
constexpr float kOwnHueReach = 20.0f;
constexpr float kOwnHueShare = 0.01f;
constexpr float kEdgeChroma = 16.0f;
constexpr float kEdgeChromaOver = 20.0f;
constexpr float kEdgeLightOver = 25.0f;
constexpr int kEdgeRings = 3;
// A drawing strays when more than this share of one of its outer rings is of colours not its own.
constexpr float kForeignEdge = 0.2f;

// The own colours of a picture: the hues its seen pixels show, each with the most chroma and the
// lightness they show it at, and whether it shows greys.
struct OwnHues {
    std::array<bool, 360> hue{};
    std::array<float, 360> chroma{}, light_min{}, light_max{};
    bool grey = false;
    bool Owns(const Lab& c) const;
};

OwnHues OwnHuesOf(const RgbaView& own);

// The largest share, over the outer rings of `drawing`, of a ring's pixels in colours `own` does
// not show; -1 when it has no edge. A ring is told by how far its pixels lie from an unseen one
// (the picture's border counts as unseen); a ring of a few pixels (a speck's) is not judged.
float ForeignEdgeShare(const RgbaView& drawing, const RgbaView& own);

// A thing is drawn at no less than this share of the pixels it shows elsewhere (the middle of
// its icon and its drawings in the rooms): a lemon shrunk to a speck in its frame is not found.
constexpr float kFairSize = 0.4f;
// Nor at less than this share of the height or width of its box there, nor with its box
// stretched one way kFairShape times more than the other: a lemon cut to a half-moon is a part
// of it, a lemon drawn twice as wide another shape.
constexpr float kFairSide = 0.6f;
constexpr float kFairShape = 1.5f;

// The seen pixels of a picture.
int SeenPixels(const RgbaView& pic);

}  // namespace tool
