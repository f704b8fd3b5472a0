// What a player sees of a room's things: the share of a thing hidden by what is drawn in front
// of it (a thing in front takes the clicks on its hit area, scenery and pieces hide what they
// cover) and by the widgets each room mode lays over its room.
#pragma once

#include <string>
#include <vector>

#include "place.h"

namespace placeart {

// A thing a level may ask for shows at least this much of itself: an edge tucked behind a
// neighbour, no more.
constexpr float kHiddenShare = 0.1f;

struct ScreenBox {
    int x, y, w, h;
};

// The widgets a room mode ("nh", "ho", "pc", "rm") lays over its room, as its screen file
// (ui/minigame_<mode>.ui) places them: the bar at the top, the character's portrait (at the
// size of its picture) and speech bubble, the customers' cards and the bags they leave.
const std::vector<ScreenBox>& ModeScreen(const std::string& mode);

// The panels the modes of the place's levels lay over its room, the top bar aside (it frames
// the room), with a margin: nothing of the room lies under them.
const std::vector<ScreenBox>& PanelZones(const Place& place);
// Whether the picture of `l` (at its place) meets one of the place's panel zones.
bool UnderPanels(const Place& place, const Layer& l);

// What a colour stands apart by beyond the data check's Delta E for the tool to count it: the
// game's backdrop is a JPEG, which moves the mean colour round a thing a little.
constexpr float kApartMargin = 2.0f;

// The share of the seen pixels of `thing` that stand out from what the room draws under and
// around it (its backdrop and the layers behind it), as the data check measures it (by
// kApartMargin more); only those
// `only` marks (a mask of the thing's picture) when given, and without the layers a level
// leaves out (`left_out`, their names) when given.
float StandOut(const Room& room, const Layer& thing, const std::vector<uint8_t>* only = nullptr,
               const std::vector<std::string>* left_out = nullptr);

// The share of the hollows of `thing`'s outline that the room's layers drawn behind it fill (but
// those a level leaves out), as the data check measures it (look/stand_out.h); -1 for a thing
// with few hollows.
float HollowsCovered(const Room& room, const Layer& thing,
                     const std::vector<std::string>* left_out = nullptr);

// The share of `thing`'s seen pixels that the room's layers drawn in front of it hide (a lower
// LayerID, or the same one later in the file), and the layer that hides most (null for none).
float HiddenShare(const Room& room, const Layer& thing, const Layer** most = nullptr);

// The findable things of a place of which more than kHiddenShare lies under the mode's widgets:
// that mode never asks for them.
std::vector<std::string> UnderScreen(const Place& place, const std::string& mode);

// Every thing to find and every coin pile shows: scenery in front of one that hides too much of
// it goes behind it, a coin pile over a thing, hidden by a piece of the room, under a mode's
// panel or resting on nothing moves along its floor line or to another surface; a thing hidden by
// another thing to find or by a piece is told on stderr (its place's layout must change). The count
// of those still hidden.
int KeepThingsInView(Room& room);

}  // namespace placeart
