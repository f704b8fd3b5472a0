// The developer editors' art: the colour picker's pieces (framework/) and the particle editor's
// default particle (effects/default_part.png).
#pragma once

#include <string>

namespace demoart {

// Writes, under the data folder `data`: framework/color_wheel.png (a 200 px hue ring, hue 0
// at the top growing clockwise, ring centre line 87 px from the middle), color_mask.png (the
// 100 px saturation/lightness overlay laid over a pure hue), alpha_mask.png (24 x 200, clear at
// the top to opaque at the bottom over a checker), color_current.png (a white 200 x 24 bar the
// picker tints), color_marker.png (a 14 px ring) and effects/default_part.png (a soft 32 px
// disc); false when a file could not be written.
bool DrawEditorArt(const std::string& data);

}  // namespace demoart
