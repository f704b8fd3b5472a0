/*
 * Creates a story player on each entry and destroys it on exit. The three buttons only move the
 * player or finish it; Update alone notices the end and starts the fade, so Skip and running past
 * the last scene leave by the same path.
 */
#include "showcase/demo_story.h"

#include "gameflow/game_flow_manager.h"
#include "showcase/demo_screens.h"
#include "uikit/widget_types.h"

namespace showcase {

StoryState::StoryState(camera::FbCamera* camera)
    : UIState(camera, kScreen, std::string(), std::string()) {
    SetWidgetCallback("btn_right", ui::EVENT_LMB_RELEASE, [this](int, ui::UIWidget*) {
        if (cutscene_) cutscene_->Next();
    });
    SetWidgetCallback("btn_left", ui::EVENT_LMB_RELEASE, [this](int, ui::UIWidget*) {
        if (cutscene_) cutscene_->Prev();
    });
    SetWidgetCallback("btn_skip", ui::EVENT_LMB_RELEASE, [this](int, ui::UIWidget*) {
        if (cutscene_) cutscene_->Finish();
    });
}

bool StoryState::Enter() {
    UIState::Enter();
    const gameflow::GameState* previous =
        gameflow::GameFlowManager::GetInstance()->GetPreviousState();
    // With no previous state, or when the story was entered from itself, kStartState is used, so
    // the closing fade cannot lead back into the story.
    return_state_ = previous && previous != this ? previous->GetName() : kStartState;
    leaving_ = false;
    cutscene_ = std::make_unique<gameflow::Cutscene>();
    cutscene_->Load(kStoryFile);
    cutscene_->Start();
    return true;
}

bool StoryState::Exit() {
    if (cutscene_) cutscene_->Finish();
    cutscene_.reset();
    return UIState::Exit();
}

bool StoryState::Update(float dt) {
    if (cutscene_) {
        cutscene_->Update(dt);
        // Update can run on while the fade is under way, with the player still finished; without
        // leaving_ it would start a new transition on each of those frames.
        if (cutscene_->IsFinished() && !leaving_) {
            leaving_ = true;
            gameflow::GameFlowManager::GetInstance()->StartTransition("fade", return_state_, "",
                                                                      nullptr);
        }
    }
    return UIState::Update(dt);
}

bool StoryState::RenderBeforeUI() {
    if (cutscene_) cutscene_->Render();
    return true;
}

}  // namespace showcase
