// The game's UI pieces that the modes, the map, the shop's menus and the tutorial name in code:
// each a picture and, unless it is read as a file, the sprite-set entry that names it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "shop_paint.h"

namespace shopart {

struct UiPiece {
    std::string sprite;  // the sprite-set name the game asks for ("" when it reads the file)
    std::string file;    // under the data folder
    Canvas canvas;
    int frames = 1;       // frames side by side (an animated entry)
    int frame_time = 10;  // ticks per frame of an animated entry
};

// A piece read as ui_img/<folder>/<sprite>.png and named <sprite> in its sprite set.
inline UiPiece Piece(const std::string& sprite, const std::string& folder, Canvas canvas) {
    return {sprite, "ui_img/" + folder + "/" + sprite + ".png", std::move(canvas)};
}

// Clock digits and panels, stars, banners, round numbers, the summary's emblem, the quick-find
// badge, the wrong-click cross, the hint button and its bar (ui_play_art.cpp).
std::vector<UiPiece> DrawPlayPieces();
// The map's signs, the radial slot menu and the modes' pictures, the lock, the shop's menu
// slots, the tutorial's arrow and speech box (ui_map_art.cpp).
std::vector<UiPiece> DrawMapPieces();
// The customer mode's bar, circles, money and bags, hearts (ui_rm_art.cpp).
std::vector<UiPiece> DrawCustomerPieces();

// A round badge: shadow, rim, face with a gloss; `lit` draws the pointer-over glow.
void Badge(Canvas& c, float cx, float cy, float r, const Color& rim, const Color& face, bool lit);
// A rounded panel with rim, a soft shadow and a top gloss.
void Panel(Canvas& c, float x0, float y0, float x1, float y1, float radius, const Color& rim,
           const Color& face);

}  // namespace shopart
