// The art of the start-up and the menus: the studio's splash page, the harbour behind the main
// menu and the loading screen, the game's logo, and the parts of the built-in popups.
#pragma once

#include <string>

namespace demoart {

// Writes menu_bg.jpg, loading_bg.jpg, logo.png, row.png, row_over.png and the scroll arrows
// (arrow_up_*.png, arrow_down_*.png) under `folder` (the game's ui_img/ folder), and the
// studio's splash page studio.jpg under `distro_folder` (none when empty); false when a file
// could not be written. Every picture is stored at power-of-two sizes: the screens show
// menu_bg and the splash page at 1024 x 768, loading_bg at 512 x 384 stretched, the logo at
// 640 x 224, a row at 352 x 48 and an arrow at 56 x 56.
bool DrawMenuArt(const std::string& folder, const std::string& distro_folder);

}  // namespace demoart
