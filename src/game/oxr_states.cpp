#include "game/oxr_states.h"

#include <memory>
#include <string>

#include "game/modes/counterfeits/oxr_minigame_cf_state.h"
#include "game/modes/counterfeits/oxr_minigame_rc_state.h"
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

// The menu shows first and the shop loads with the rest (not on its first visit); the other
// screens' pictures are made when the screen first shows them.
template <class State>
void Add(camera::FbCamera* camera) {
    const std::string name = State::kName;
    DeferredPictures defer(name != OXRMenuState::kName && name != OXRShopState::kName);
    gameflow::GameFlowManager::GetInstance()->AddState(State::kName,
                                                       new State(camera, State::kUIFile, "", ""));
}

}  // namespace

void RegisterStatesLua(lua_State* L) {
    RegisterOXRCutSceneStateLua(L);
    RegisterOXRMenuStateLua(L);
    RegisterOXRMapStateLua(L);
    RegisterOXRShopStateLua(L);
    RegisterOXRMinigameStateLua(L);
    RegisterOXRMinigameDFStateLua(L);
    RegisterOXRMinigameCFStateLua(L);
    RegisterOXRMinigameRCStateLua(L);
    RegisterOXRMinigameJSStateLua(L);
    RegisterOXRMinigamePCStateLua(L);
    RegisterOXRMinigameHOStateLua(L);
    RegisterOXRMinigameRMStateLua(L);
    RegisterOXRMinigameNHStateLua(L);
    RegisterOXRCreditsStateLua(L);
}

void AddStates(camera::FbCamera* camera) {
    void (*const adders[])(camera::FbCamera*) = {
        &Add<OXRMenuState>,       &Add<OXRMapState>,        &Add<OXRCutSceneState>,
        &Add<OXRCreditsState>,    &Add<OXRShopState>,       &Add<OXRMinigameState>,
        &Add<OXRMinigameDFState>, &Add<OXRMinigameCFState>, &Add<OXRMinigameRCState>,
        &Add<OXRMinigameJSState>, &Add<OXRMinigameRMState>, &Add<OXRMinigamePCState>,
        &Add<OXRMinigameHOState>, &Add<OXRMinigameNHState>,
    };
    for (auto add : adders) add(camera);
}

}  // namespace oxr
