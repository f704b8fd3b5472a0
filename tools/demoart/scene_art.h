// The art of the demo game's animated scenes (the harbour at dusk behind the main menu and the
// quay where the story characters meet) and of its two cutscene characters, Mira and Tobin.
#pragma once

#include <string>

namespace demoart {

// Writes the backdrop (harbour.jpg), the scene pieces (clouds, boat, glows, shimmer, pier, pennant)
// and the characters' frames under `folder` (the game's scene/ folder); false when a file could not
// be written.
bool DrawSceneArt(const std::string& folder);

}  // namespace demoart
