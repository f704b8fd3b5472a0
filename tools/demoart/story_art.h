// The story art of the demo game (data/cutscene): the three story pictures, the frame laid over
// them and the blank picture shown before a scene is loaded.
#pragma once

#include <cstdint>
#include <string>

namespace demoart {

// Writes RGBA rows (top first) as a baseline JPEG through a temporary file; false (with a
// message on stderr) when it cannot.
bool WriteJpg(const std::string& path, int width, int height, const uint8_t* rgba);

// Writes harbour.png, shop.png, market.png and frame.png under `folder` (the game's cutscene/
// folder) and blank_cutscene.jpg under `ui_folder` (its ui_img/ folder).
bool DrawStoryArt(const std::string& folder, const std::string& ui_folder);

}  // namespace demoart
