// The showcase's screens: an empty state (the console works
// on it), the market and the workshop (two screens that switch with transitions and open the
// yes/no and prompt popups), the widget gallery (gallery_screen.h), the story (demo_story.h),
// the picture show and Pip's garden. The main menu, the dim panel of the popups,
// the credits and the standard popups are the application's built-in screens. Data: ui/*.ui
// and their background scripts, infos/popup_anim.lua, infos/cutscene.lua and cutscene/.
#pragma once

#include <string>
#include <vector>

namespace showcase {

// State names.
constexpr const char* kStartState = "start";
constexpr const char* kMarketState = "market";
constexpr const char* kWorkshopState = "workshop";
constexpr const char* kCreditsState = "credits";
// The picture show: a movie widget playing the demo clip (ui/cinema.ui).
constexpr const char* kCinemaState = "cinema";

// Registers the screens with the game flow.
void SetUpDemoScreens();
// The panel files SetUpDemoScreens reads.
std::vector<std::string> DemoScreenPanels();

}  // namespace showcase
