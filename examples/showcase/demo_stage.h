// The demo game's stage: a screen that plays a cutscene file (cutscenes/<name>.lua) over the
// harbour seen from the pier (ui/stage.ui and ui/stage.lua) and, when a step of the cutscene
// asks for it with the custom action DIALOG, the dialog scene its target names. The console
// reaches it with PlayStage('harbour'); when the dialog is over (or Skip is pressed) the game
// goes back to the screen it came from.
#pragma once

#include <memory>
#include <string>

#include "gameflow/game_state.h"

class CutscenePlayer;
struct CutsceneTrack;
class DialogScenePlayer;

namespace showcase {

class StageState : public gameflow::UIState {
public:
    static constexpr const char* kName = "stage";
    static constexpr const char* kScreen = "ui/stage.ui";

    explicit StageState(camera::FbCamera* camera);
    ~StageState() override;

    // The cutscene played at the next Enter, and the screen to go back to afterwards.
    void SetCutscene(const std::string& name, const std::string& return_state);

    bool OnEnter() override;
    bool Exit() override;
    bool Update(float dt) override;
    // The cutscene's actors and the dialog's speakers, behind the UI (the dialog's panel).
    bool RenderBeforeUI() override;

    CutscenePlayer* GetCutscene() const { return cutscene_.get(); }
    DialogScenePlayer* GetDialog() const { return dialog_.get(); }
    bool IsOver() const { return over_; }

private:
    static void OnCutsceneAction(const std::string& action, const std::string& target,
                                 CutsceneTrack* track, void* user);
    static bool OnDialogAction(const std::string& action, void* user);
    // Back to the screen the stage was opened from (once).
    void Leave();

    std::string cutscene_name_;
    std::string return_state_;
    std::unique_ptr<CutscenePlayer> cutscene_;
    std::unique_ptr<DialogScenePlayer> dialog_;
    bool show_cutscene_ = true;
    bool over_ = false;
};

// Adds the stage to the game flow, loads the characters' sprites and binds PlayStage(name) on
// the console's Lua state.
void SetUpDemoStage();

}  // namespace showcase
