// The art of the garden, the demo screen of the scene effects: Pip's bone pictures, the pond's
// water, the flag, the light layer's glow and the backdrop.
#pragma once

#include <string>

#include "ui_art.h"

namespace demoart {

// Writes chars/pip_*.png, fx/pond_water.png, fx/flag.png, decals/spr_glow_007.png and
// ui_img/garden_bg.png under `data` (the game's data folder); false when a file could not be
// written.
bool DrawGardenArt(const std::string& data);

}  // namespace demoart
