// The particle art of the demo game: white particle shapes (tinted by each effect's colour ramp)
// and the dusk card the glowing effects are shown on.
#pragma once

#include <string>

#include "ui_art.h"

namespace demoart {

// Writes star.png, puff.png, drop.png, glow.png and dusk.png under `folder` (the game's fx/
// folder); false when a file could not be written.
bool DrawFxArt(const std::string& folder);

}  // namespace demoart
