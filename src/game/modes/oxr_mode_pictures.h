// The picture files a mode will load, listed ahead of its entry (OXRMinigameState::LoadAhead).
#pragma once

#include <string>
#include <vector>

#include "game/services/oxr_screen_ui.h"  // SpritePicture

namespace oxr {

// For each row of a level file's Layers, `prefix` + the row's `field`; with `sprites` the value
// is a sprite's name and its file is listed. Empty when the file is missing or does not run.
std::vector<std::string> LevelPictures(const std::string& level, const char* field,
                                       const std::string& prefix, bool sprites);

}  // namespace oxr
