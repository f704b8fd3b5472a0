// OXRApp::SetUpGame: the game's Lua, art, states, popups and panels, then the menu.
#include "application/game_script.h"
#include "core/log.h"
#include "game/data/oxr_save.h"
#include "game/modes/oxr_mode_story.h"
#include "game/oxr.h"
#include "game/oxr_states.h"
#include "game/services/oxr_ingame_cutscene.h"
#include "game/states/oxr_shop_state.h"
#include "gameflow/game_flow_manager.h"
#include "gameflow/ui_popup.h"
#include "render/dx8_surface.h"
#include "render/graphics.h"
#include "scene/bipeds/biped_anim.h"
#include "shell/console.h"
#include "uikit/sprite_set.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_skin.h"
#include "uikit/ui_widget.h"
#include "uikit/widgets/ui_progress.h"

namespace oxr {

namespace {

// Sprite sets loaded on demand after decals/sprites.lua, which loads its images at once.
const char* const kLazySpriteSets[] = {"effects/sprites.lua", "counterfeit/sprites.lua",
                                       "jigsaw/sprites.lua", "backgrounds/sprites.lua",
                                       "customers/sprites.lua"};

const char* const kPopups[] = {
    "ui/minigame_story.ui", "ui/minigame_summary.ui", "ui/cutscene_ui.ui", "ui/metagame.ui",
    "ui/metagame_main.ui",  "ui/completed.ui",        "ui/failed.ui",      "ui/new_round.ui",
    "ui/success_01.ui",     "ui/success_02.ui",       "ui/trophy.ui",      "ui/moregames.ui"};
constexpr const char* kDimPanel = "ui/black_bg.ui";
// Panels loaded at set-up and kept hidden until a state shows them.
const char* const kHiddenPanels[] = {"ui/radialmenu.ui", "ui/oxr_game.ui"};
constexpr const char* kLoadingPanel = "ui/loading2.ui";
constexpr const char* kLoadingProgress = "LoadingProgress";

}  // namespace

bool OXRApp::QuitAsked() { return !GetWindow() || GetWindow()->IsQuitRequested(); }

void OXRApp::SetUpGame() {
    FixLoadingTotal(kLoadingUnits);
    if (QuitAsked()) return;
    RegisterLua();
    if (QuitAsked()) return;
    LoadSpriteSets();
    if (QuitAsked()) return;
    ui::UISkinSet::GetInstance()->Load("ui/skins.skin");
    if (QuitAsked()) return;
    // The biped animations: anim/mega.pak on disk, else the archive's loose files.
    bones::BipedManager::GetInstance();
    if (QuitAsked()) return;

    gameflow::GameFlowManager* flow = gameflow::GameFlowManager::GetInstance();
    flow->SetCamera(GetCamera());
    PixelSnap = true;
    oxr::AddStates(GetCamera());
    InstallModeStories();
    CreateBuiltInScreens();
    AddPopupsAndPanels();
    // The shop's room loads with the rest (its pictures are made on the first visit).
    if (OXRShopState* shop = GetStateShop()) shop->BuildRoom();
    if (QuitAsked()) return;
    GetConsole().SetDisabled(false);
    set_up_done_ = true;
    flow->GoState("menu", 0.0f);

    // The engine's loading panel gives way to the game's: left visible, it would show under
    // every screen that does not cover it (the shop's room).
    if (loading_widget_) {
        loading_widget_->SetIsActive(false);
        loading_widget_->SetIsVisible(false);
    }
    if (ui::UIWidget* loading = GetUIMan()->AddPanel(kLoadingPanel)) {
        loading_widget_ = loading;
        loading_progress_ = loading->GetProgressByName(kLoadingProgress);
    } else {
        loading_progress_ = nullptr;
    }
    VT_LOG(MSG_COMMENT,
           "Loading units : " << GetLoadingSteps() << ", total units " << GetLoadingTotal());
    GetConsole().Do("dofile(\"scripts/settings.lua\")", "scripts/settings.lua");
    GetConsole().Do("SelectCurrentLanguage()", "the start-up, the player's language");
}

void OXRApp::RegisterLua() {
    script::LuaState* state = GetConsole().GetState();
    if (!state) return;
    lua_State* L = state->GetCState();
    audio::AudioManager::BindLua(L);
    RegisterSaveScriptFunctions(L);
    RegisterGetStateGameLua(L);
    RegisterStatesLua(L);
    // The background scene's class came with the engine's Lua.
}

void OXRApp::LoadSpriteSets() {
    ui::SpriteSet* sprites = ui::SpriteSet::GetInstance();
    sprites->SetLazyLoading(false);
    sprites->Load("decals/sprites.lua", true);
    sprites->SetLazyLoading(true);
    for (const char* file : kLazySpriteSets) {
        sprites->Load(file, true);
        // The window stays responsive between the sets.
        if (WindowHandler* window = GetWindow()) {
            window->Idle();
            window->PumpMessages(0.0f);
        }
        if (QuitAsked()) return;
    }
    sprites->Load("ui_img/sprites.lua", true);
}

void OXRApp::AddPopupsAndPanels() {
    // None of them shows at start-up: their pictures are made when they first show.
    DeferredPictures defer;
    gameflow::UIPopupManager* popups = gameflow::UIPopupManager::GetInstance();
    for (const char* file : kPopups) popups->AddPopup(file, "");
    popups->SetDimPanel(kDimPanel);
    for (const char* file : kHiddenPanels) {
        if (ui::UIWidget* panel = GetUIMan()->AddPanel(file)) {
            panel->SetIsVisible(false);
            panel->SetIsActive(false);
        }
    }
}

}  // namespace oxr
