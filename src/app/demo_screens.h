// The demo game's screens until the game's own menus exist: an empty start state (the console
// works on it), the market and the workshop (two screens that switch with transitions and
// open the yes/no and prompt popups), the credits, the widget gallery (gallery_screen.h), the
// story (demo_story.h) and the picture show, with the shared dim panel and the two standard
// popups. Data: ui/*.ui and their background scripts, infos/popup_anim.lua, scripts/credits.lua,
// infos/cutscene.lua and cutscene/.
#pragma once

namespace veltrassa {

// State names.
constexpr const char* kStartState = "start";
constexpr const char* kMarketState = "market";
constexpr const char* kWorkshopState = "workshop";
constexpr const char* kCreditsState = "credits";
// The picture show: a movie widget playing the demo clip (ui/cinema.ui).
constexpr const char* kCinemaState = "cinema";

// Registers the screens with the game flow and makes the start state pending.
void SetUpDemoScreens();

}  // namespace veltrassa
