// The state "menu": the game's title screen, where a player starts the game, changes player,
// opens the settings or the credits and quits. Its buttons call the methods below from the
// panel's scripts (GetStateMenu():Play() and so on).
#pragma once

#include <string>

#include "gameflow/game_state.h"

struct lua_State;

namespace oxr {

class OXRMenuState : public gameflow::UIState {
public:
    static constexpr const char* kName = "menu";
    static constexpr const char* kUIFile = "ui/OXR_menu.ui";
    // The widget that greets the current player.
    static constexpr const char* kPlayerWidget = "PlayerName";
    // Where PLAY leads a player.
    static constexpr const char* kPlayState = "shop";

    OXRMenuState(camera::FbCamera* camera, const std::string& ui_file,
                 const std::string& enter_script, const std::string& exit_script);

    // Without a player the new player popup, else the shop through a fade.
    void Play();
    // The players popup.
    void ShowPlayers();
    // The settings popup.
    void ShowSettings();
    bool Update(float dt) override;

protected:
    bool OnEnter() override;

private:
    // The greeting follows the current player.
    void UpdatePlayerName();
};

OXRMenuState* GetStateMenu();
// Lua: the class "OXRMenuState" and the getter "GetStateMenu".
void RegisterOXRMenuStateLua(lua_State* L);

}  // namespace oxr
