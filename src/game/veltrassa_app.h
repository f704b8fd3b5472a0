// The game's application object. Until the game's own menu and shop land it stands on the
// engine's built-in screens (application/menu_app.h); PLAY opens the first room of the campaign.
#pragma once

#include <memory>
#include <string>

#include "application/menu_app.h"

namespace veltrassa {

constexpr const char* kProductName = "Veltrassa";
constexpr unsigned kGameWidth = 1024;
constexpr unsigned kGameHeight = 768;
constexpr const char* kArchiveName = "oxrdata.arc";
constexpr const char* kFirstState = kMenuState;

class VeltrassaApp : public MenuApp {
public:
    VeltrassaApp(std::unique_ptr<WindowHandler> window, const std::string& script_path,
                 const std::string& log_path)
        : MenuApp(std::move(window), script_path, log_path, kArchiveName) {}

protected:
    // The room screen of the campaign's rooms.
    void AddScreens() override;
    void StartPlay() override;
};

}  // namespace veltrassa
