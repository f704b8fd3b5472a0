// What the game's screens (the map, the shop and the modes) share over the widget kit: the
// file a sprite shows, a button's pictures, the pictures their panels have not made yet, and their
// input after a fade.
#pragma once

#include <string>
#include <vector>

class PicturePreload;
namespace gameflow {
class UIState;
}
namespace ui {
class UIWidget;
}

namespace oxr {

// The file a UI sprite named `name` shows: a sprite set entry's image file, else `name` itself
// (a picture's path); "" when it is neither.
std::string SpritePicture(const std::string& name);

// The button shows `normal`, and `over` under the pointer and while pressed.
void SetButtonImages(ui::UIWidget* button, const std::string& normal, const std::string& over);

// The pictures not made yet of the state's panels, then of `own` (a panel the state shows apart;
// null for none), then, with `popups`, of the popups shown (a screen left with popups open
// animates them out over the next one's first frames).
void ListPicturesNotMade(const gameflow::UIState& state, ui::UIWidget* own, bool popups,
                         std::vector<std::string>& pictures);

// A screen's frame while a transition runs: its input off, and false. After the transition
// (the fade-in has drawn what the screen shows): the pictures listed ahead and not taken let
// go, the input on, and true.
bool FadeOver(PicturePreload& ahead);

}  // namespace oxr
