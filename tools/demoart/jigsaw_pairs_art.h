// The art of two puzzles of the keeper's house: the torn harbour map on the keeper's desk (a
// jigsaw of six pieces) and the cloth the lamp's lenses and the beach finds are laid out on
// (the pair game).
#pragma once

#include <string>

namespace demoart {

// Writes under `data` keeper/puzzles/torn_map/ (desk_bg.jpg, map_001..map_006.png) and
// keeper/puzzles/lens_polish/ (cloth_bg.jpg and the pictures lens_round, lens_prism,
// shell_cockle, shell_spiral, starfish_red, sea_glass .png); false when a file failed.
bool DrawJigsawPairArt(const std::string& data);

}  // namespace demoart
