// The art of the start-up and the menus: the studio's splash page, the game's logo, and the
// parts of the built-in popups (the rows of the player list, the scroll arrows). The harbour
// behind the main menu and the loading screen is the scene art (scene_art.h).
#pragma once

#include <string>

namespace demoart {

// Writes under the data folder `folder`: distro/studio.jpg, ui_img/logo.png, ui_img/row.png,
// ui_img/row_over.png and the scroll arrows ui_img/arrow_up_*.png, ui_img/arrow_down_*.png;
// false when a file could not be written. Every picture is stored at power-of-two sizes: the
// splash page is shown at 1024 x 768, the logo at 640 x 224, a row at 352 x 48 and an arrow at
// 56 x 56.
bool DrawMenuArt(const std::string& folder);

}  // namespace demoart
