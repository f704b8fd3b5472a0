// The geometry of a picture's clickable area, for the tools that draw hit areas and the ones
// that check them: masks of w x h pixels (row after row, non-zero where marked), the distance
// from each pixel to the nearest marked one, and the convex hull of the marked pixels.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace tool {

// The game's modes take a click where a picture's alpha is above this.
constexpr uint8_t kClickAlpha = 10;

// Two-pass chamfer distance (in thirds of a pixel) from every pixel to the nearest marked one.
std::vector<int> DistanceTo(const std::vector<uint8_t>& in, int w, int h);

using PixelPoint = std::pair<int, int>;  // x, y

// The convex hull (counter-clockwise, monotone chain) of the marked pixels; empty when fewer
// than three are marked.
std::vector<PixelPoint> Hull(const std::vector<uint8_t>& in, int w, int h);

// Whether the pixel lies inside the hull or on its edge (never for a hull of fewer than three
// corners).
bool InHull(const std::vector<PixelPoint>& hull, int x, int y);

}  // namespace tool
