/*
 * Builds one object per state class for the game flow and, separately, registers the Lua side of
 * those classes. AddStates walks a table of Add instantiations, so each state is made the same way
 * from its class constants and the shared camera. The two entry points share no data; a new state
 * class needs an entry in both.
 */
#include "game/states/oxr_states.h"

#include <memory>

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

namespace oxr {

namespace {

// State must supply kName, kUIFile and a constructor taking the camera and three strings, or the
// instantiation fails to compile. The new object is handed to the manager and no pointer to it is
// kept here.
template <class State>
void Add(camera::FbCamera* camera) {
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
