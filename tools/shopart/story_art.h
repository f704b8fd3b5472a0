// The harbour town's story pictures: the backdrops and pictures of the story popup inside the
// shop and the minigames (ui_img/story/, sprite-set entries), and the full-screen pictures of
// the opening and the final scene (story/*.jpg, drawn by the story player).
#pragma once

#include <string>
#include <vector>

#include "ui_parts.h"

namespace shopart {

// ui_bluebg_001, ui_rosebg_001 (the backdrops behind a story picture) and the pictures
// story_ridad_001, story_shop_001, story_map_001, story_baker_001.
std::vector<UiPiece> DrawStoryPieces();

// The opening's first picture (a letter on the pier at dawn) and the final scene's first (the
// lighthouse lit over the harbour at night), as story/theme_a_000.jpg and
// story/final_scene_000.jpg under `data`.
bool WriteStoryScenes(const std::string& data);
Canvas DrawOpeningScene();
Canvas DrawFinalScene();

// Writes the canvas as a JPEG (main.cpp holds the image writer).
bool WriteJpg(const std::string& path, const Canvas& canvas);

}  // namespace shopart
