// The story art of the demo game (data/cutscene): the three story pictures, the frame laid over
// them and the blank picture shown before a scene is loaded.
#pragma once

#include <cstdint>
#include <string>

namespace demoart {

// Writes RGBA rows (top first) as a baseline JPEG through a temporary file; false (with a
// message on stderr) when it cannot.
bool WriteJpg(const std::string& path, int width, int height, const uint8_t* rgba);

// Writes cutscene/harbour.png, shop.png and market.png, and ui_img/story_frame.png and
// ui_img/blank_cutscene.jpg under `data`, making the two folders when missing.
bool DrawStoryArt(const std::string& data);

}  // namespace demoart
