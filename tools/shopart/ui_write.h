// Every UI piece of the game drawn by this tool, and writing them with their sprite sets.
#pragma once

#include <string>
#include <vector>

#include "ui_parts.h"

namespace shopart {

std::vector<UiPiece> DrawUiPieces();

// Writes every piece's file, ui_img/game_sprites.lua and customers/sprites.lua under `data`.
bool WriteUi(const std::string& data, const std::vector<UiPiece>& pieces);

}  // namespace shopart
