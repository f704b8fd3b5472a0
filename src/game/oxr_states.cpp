#include "game/oxr_states.h"

#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/oxr_modes.h"
#include "game/modes/counterfeits/oxr_minigame_cf_state.h"
#include "game/modes/counterfeits/oxr_minigame_rc_state.h"
#include "game/modes/oxr_minigame_state.h"
#include "game/modes/pictures/oxr_minigame_df_state.h"
#include "game/modes/pictures/oxr_minigame_js_state.h"
#include "game/modes/rooms/oxr_minigame_ho_state.h"
#include "game/modes/rooms/oxr_minigame_nh_state.h"
#include "game/modes/rooms/oxr_minigame_pc_state.h"
#include "game/modes/rooms/oxr_minigame_rm_state.h"
#include "game/states/oxr_credits_state.h"
#include "game/states/oxr_cutscene_state.h"
#include "game/states/oxr_map_state.h"
#include "game/states/oxr_menu_state.h"
#include "game/states/oxr_shop_state.h"
#include "gameflow/game_flow_manager.h"
#include "render/dx8_surface.h"

namespace oxr {

namespace {

// A state's name, how it is made (with its own screen file) and how its Lua class is
// registered.
struct StateClass {
    const char* name;
    gameflow::GameState* (*make)(camera::FbCamera* camera);
    void (*register_lua)(lua_State* L);
};
template <class State>
gameflow::GameState* Make(camera::FbCamera* camera) {
    return new State(camera, State::kUIFile, "", "");
}
template <class State>
constexpr StateClass ClassOf(void (*register_lua)(lua_State*)) {
    return {State::kName, &Make<State>, register_lua};
}

// The game's screens that are not modes, in the order they are registered, the modes after (a
// Lua class after the class it derives from: the credits after the menu, the modes after their
// base).
constexpr StateClass kScreens[] = {ClassOf<OXRMenuState>(&RegisterOXRMenuStateLua),
                                   ClassOf<OXRMapState>(&RegisterOXRMapStateLua),
                                   ClassOf<OXRCutSceneState>(&RegisterOXRCutSceneStateLua),
                                   ClassOf<OXRCreditsState>(&RegisterOXRCreditsStateLua),
                                   ClassOf<OXRShopState>(&RegisterOXRShopStateLua),
                                   ClassOf<OXRMinigameState>(&RegisterOXRMinigameStateLua)};

// The class of each mode of the modes' table (kModes), in the table's order.
constexpr StateClass kModeClasses[] = {
    ClassOf<OXRMinigameDFState>(&RegisterOXRMinigameDFStateLua),
    ClassOf<OXRMinigameCFState>(&RegisterOXRMinigameCFStateLua),
    ClassOf<OXRMinigameRCState>(&RegisterOXRMinigameRCStateLua),
    ClassOf<OXRMinigameJSState>(&RegisterOXRMinigameJSStateLua),
    ClassOf<OXRMinigameRMState>(&RegisterOXRMinigameRMStateLua),
    ClassOf<OXRMinigamePCState>(&RegisterOXRMinigamePCStateLua),
    ClassOf<OXRMinigameHOState>(&RegisterOXRMinigameHOStateLua),
    ClassOf<OXRMinigameNHState>(&RegisterOXRMinigameNHStateLua),
};

constexpr bool ClassesFollowTheTable() {
    if (std::size(kModeClasses) != std::size(kModes)) return false;
    for (size_t i = 0; i < std::size(kModes); ++i)
        if (std::string_view(kModeClasses[i].name) != kModes[i].state) return false;
    return true;
}
static_assert(ClassesFollowTheTable(), "each mode of kModes needs its class here, in order");

// The menu shows first and the shop loads with the rest (not on its first visit); the other
// screens' pictures are made when the screen first shows them.
void Add(const StateClass& state, camera::FbCamera* camera) {
    const std::string name = state.name;
    DeferredPictures defer(name != OXRMenuState::kName && name != OXRShopState::kName);
    gameflow::GameFlowManager::GetInstance()->AddState(name, state.make(camera));
}

}  // namespace

std::vector<std::string> StateNames() {
    std::vector<std::string> names;
    for (const StateClass& screen : kScreens) names.push_back(screen.name);
    for (const OXRModeInfo& mode : kModes) names.push_back(mode.state);
    return names;
}

void RegisterStatesLua(lua_State* L) {
    for (const StateClass& screen : kScreens) screen.register_lua(L);
    for (const StateClass& mode : kModeClasses) mode.register_lua(L);
}

void AddStates(camera::FbCamera* camera) {
    for (const StateClass& screen : kScreens) Add(screen, camera);
    for (const StateClass& mode : kModeClasses) Add(mode, camera);
}

}  // namespace oxr
