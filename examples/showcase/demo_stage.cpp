/*
 * Runs a cutscene and the dialog it leads to on a screen of its own, then returns to the screen
 * before. PlayStage stores the cutscene and the return screen in the one StageState and fades to
 * it; OnEnter then builds the player. A DIALOG action from the cutscene hides the actors and
 * starts the dialog, and Update leaves once that dialog has emptied. SetCutscene must come before
 * the transition, because OnEnter reads the name it stored.
 */
#include "showcase/demo_stage.h"

#include <lua.hpp>

#include "core/log.h"
#include "gameflow/game_flow_manager.h"
#include "platform/win32/win32_text.h"
#include "scene/cutscene/cutscene.h"
#include "scene/cutscene/dialog.h"
#include "shell/console.h"
#include "showcase/demo_screens.h"
#include "uikit/sprite_set.h"
#include "uikit/ui_sound.h"
#include "uikit/widget_types.h"

namespace showcase {

namespace {

constexpr const char* kCharacterSprites = "character/sprites.lua";

// Lua: PlayStage(name) plays cutscenes/<name>.lua on the stage, coming back to the current
// screen afterwards.
int PlayStage(lua_State* L) {
    // Null when the argument is missing or is neither a string nor a number; the check below then
    // warns and nothing is played.
    const char* name = lua_tostring(L, 1);
    gameflow::GameFlowManager* flow = gameflow::GameFlowManager::GetInstance();
    auto* stage = dynamic_cast<StageState*>(flow->GetState(StageState::kName));
    if (!name || !stage) {
        VT_LOG(MSG_WARNING, "PlayStage needs the name of a cutscene");
        return 0;
    }
    std::string back = flow->GetCurrentStateName();
    // Called from the market, the stage returns to the market. Called while the stage itself is
    // showing, or from a state the flow cannot find, it returns to the start screen, so it never
    // returns to itself.
    if (win32::EqualsNoCase(back, StageState::kName) || !flow->GetState(back)) back = kStartState;
    stage->SetCutscene(name, back);
    flow->StartTransition("fade", StageState::kName, "", nullptr);
    // The number of results on the Lua stack: the function returns nothing to the script.
    return 0;
}

}  // namespace

StageState::StageState(camera::FbCamera* camera) : UIState(camera, kScreen, "", "") {
    SetWidgetCallback("SkipButton", ui::EVENT_LMB_RELEASE, [this](int, ui::UIWidget*) { Leave(); });
}

// Defined here because the header only declares CutscenePlayer and DialogScenePlayer, and
// unique_ptr needs the complete types to delete them.
StageState::~StageState() = default;

void StageState::SetCutscene(const std::string& name, const std::string& return_state) {
    cutscene_name_ = name;
    return_state_ = return_state;
}

// The same state object serves every play, so the flags and both players from the last one are
// reset here.
bool StageState::OnEnter() {
    over_ = false;
    show_cutscene_ = true;
    dialog_.reset();
    cutscene_ = std::make_unique<CutscenePlayer>();
    // Passes this as the user pointer, which OnCutsceneAction casts back to reach the stage. It is
    // set before Load, so no action can come up without a receiver.
    cutscene_->SetEventCallback(&StageState::OnCutsceneAction, this);
    const std::string path = "cutscenes/" + cutscene_name_ + ".lua";
    // The result only decides whether the line is logged; the screen is entered either way.
    if (cutscene_->Load(path)) VT_LOG(MSG_COMMENT, "Stage plays " << path);
    return true;
}

// Frees both players, so GetCutscene and GetDialog return null until the next OnEnter or DIALOG
// action.
bool StageState::Exit() {
    UIState::Exit();
    dialog_.reset();
    cutscene_.reset();
    return true;
}

bool StageState::Update(float dt) {
    UIState::Update(dt);
    // The cutscene goes on running while it is hidden. If it raises DIALOG during this call,
    // dialog_ exists by the test below and gets its first update in the same frame.
    if (cutscene_) cutscene_->Update(dt);
    if (dialog_) {
        dialog_->Update(dt);
        // The dialog is over once its speakers have left.
        if (dialog_->IsIdle() && dialog_->IsEmpty()) Leave();
    }
    return true;
}

bool StageState::RenderBeforeUI() {
    const math::Vec2 origin(0.0f, 0.0f);
    // Drawing order matters: the dialog comes second and so lies over the cutscene if both are
    // shown.
    if (cutscene_ && show_cutscene_) cutscene_->Render(origin, 1.0f);
    if (dialog_) dialog_->Render();
    return true;
}

void StageState::OnCutsceneAction(const std::string& action, const std::string& target,
                                  CutsceneTrack*, void* user) {
    auto* stage = static_cast<StageState*>(user);
    if (!win32::EqualsNoCase(action, "DIALOG")) {
        VT_LOG(MSG_WARNING, "Stage action " << action << " " << target << " is not known");
        return;
    }
    // The speakers of the dialog take the place of the cutscene's actors.
    stage->show_cutscene_ = false;
    // The player is made at the first DIALOG action and reused for later ones in the same play, so
    // its callback is set once.
    if (!stage->dialog_) {
        stage->dialog_ = std::make_unique<DialogScenePlayer>();
        stage->dialog_->SetOptionCallback(&StageState::OnDialogAction, stage);
    }
    VT_LOG(MSG_COMMENT, "Stage opens the dialog " << target);
    stage->dialog_->StartScene(target, false);
}

bool StageState::OnDialogAction(const std::string& action, void* user) {
    auto* stage = static_cast<StageState*>(user);
    VT_LOG(MSG_COMMENT, "Stage dialog action " << action);
    if (win32::EqualsNoCase(action, "WAVE_GOODBYE") && stage->dialog_) {
        ui::PlayUISound("pickup");
        // Does not leave the stage directly: the speakers go first, and Update calls Leave when
        // the dialog is idle and empty.
        stage->dialog_->ExitAll();
    }
    return true;
}

// Reached from the Skip button and from Update. Update may call it again in each frame of the
// fade, as the dialog stays empty, and without over_ every call would start another transition.
// OnEnter clears the flag. A cutscene that never opens a dialog ends only through Skip.
void StageState::Leave() {
    if (over_) return;
    over_ = true;
    VT_LOG(MSG_COMMENT, "Stage " << cutscene_name_ << " is over");
    gameflow::GameFlowManager::GetInstance()->StartTransition(
        "fade", return_state_.empty() ? kStartState : return_state_, "", nullptr);
}

void SetUpDemoStage() {
    ui::SpriteSet::GetInstance()->Load(kCharacterSprites, true);
    gameflow::GameFlowManager* flow = gameflow::GameFlowManager::GetInstance();
    flow->AddState(StageState::kName, new StageState(flow->GetCamera()));
    // Without a Lua state in the console the stage is still registered, only PlayStage is not
    // available.
    if (script::LuaState* state = GetConsole().GetState())
        lua_register(state->GetCState(), "PlayStage", &PlayStage);
}

}  // namespace showcase
