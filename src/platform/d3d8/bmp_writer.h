// 24-bit BMP files of our own (screenshots).
#pragma once

#include <cstdint>
#include <string>

namespace d3d8 {

// Writes width x height ARGB words (rows top first, `pitchWords` words apart) as a bottom-up
// 24-bit BMP. The file is written beside the target and renamed over it. False on any failure
// (nothing is left behind).
bool WriteBmp24(const std::string& path, uint32_t width, uint32_t height, const uint32_t* argb,
                uint32_t pitchWords);

}  // namespace d3d8
