// Where a player clicks to hit a thing of a room or a counterfeit picture: pixels of the 1024 x
// 768 view, tested at the point the game makes of a click there.
#pragma once

#include "core/math_types.h"
#include "game/modes/counterfeits/oxr_minigame_cf_state.h"
#include "hom/items/hom_item.h"
#include "hom/room/hom_room.h"

namespace modepoints {

// The point of the view the game makes of a click at a pixel: the pixel's corner, as the
// window turns its coordinates (a point tested anywhere else inside the pixel may pick what the
// click does not, at the edge of a picture's opaque part).
inline math::Vec2 ViewPoint(int x, int y) {
    return math::Vec2(float(x) / 1024.0f, float(y) / 768.0f);
}

// A pixel that picks `item` in `room`, nearest its middle, below the bar at the top and, with
// `column`, away from the customers' column at the left; false when none does.
bool ThingPoint(hom::HOMRoom* room, hom::HOMItem* item, int& px, int& py, bool column = false);

// A pixel of a counterfeit picture that no picture above it covers; false when none is found.
bool PicturePoint(const oxr::OXRMinigameCFState* mode, const oxr::OXRMinigameCFState::Item& item,
                  int& x, int& y);

}  // namespace modepoints
