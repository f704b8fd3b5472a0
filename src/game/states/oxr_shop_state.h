// The state "shop": the player's shop, the hub between the minigames.
#pragma once

#include <string>

#include "gameflow/game_state.h"

struct lua_State;

namespace oxr {

class OXRShopState : public gameflow::UIState {
public:
    static constexpr const char* kName = "shop";
    static constexpr const char* kUIFile = "ui/OXR_shop.ui";

    OXRShopState(camera::FbCamera* camera, const std::string& ui_file,
                 const std::string& enter_script, const std::string& exit_script);
};

// The state registered as "shop"; null when there is none.
OXRShopState* GetStateShop();
// Lua: the class "OXRShopState" and the getter "GetStateShop".
void RegisterOXRShopStateLua(lua_State* L);

}  // namespace oxr
