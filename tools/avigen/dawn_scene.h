// The demo game's intro clip: dawn over the harbour. The sun climbs out of the sea while the sky
// turns from plum to apricot, the sun's path shimmers on the waves, a sailing boat crosses and
// two gulls pass, in the palette of the demo game (demoart/palette.h).
#pragma once

#include <cstdint>

namespace avigen {

// Colour 0xRRGGBB of pixel (x, y) of frame `frame` of `frames`, for a width x height picture.
uint32_t DawnPixel(int frame, int frames, int width, int height, int x, int y);

}  // namespace avigen
