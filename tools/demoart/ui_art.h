// The UI art of the demo game: buttons, a nine-slice panel and button frame, a sparkle and a
// coin sheet, a heart for hit tests, a backdrop and a localised ribbon.
#pragma once

#include <cstdint>
#include <string>

namespace demoart {

// Writes RGBA rows (top first) as a PNG through a temporary file; false (with a message on
// stderr) when it cannot.
bool WritePng(const std::string& path, int width, int height, const uint8_t* rgba);

// Writes every UI image under `folder` (the game's ui_img/ folder); false when a file could not
// be written.
bool DrawUiArt(const std::string& folder);

// Writes the gallery screen's images (row marks, drop-down, note, graph, calendar cells) under
// `folder`; false when a file could not be written.
bool DrawGalleryArt(const std::string& folder);

}  // namespace demoart
