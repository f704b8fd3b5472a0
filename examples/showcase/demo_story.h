// The demo game's story: the scenes of infos/cutscene.lua played by the engine's story player
// in the panel "story" of ui/story.ui. Back and Next step through the scenes, Skip ends the
// story; once it has ended the state fades back to the state it was entered from. Reached from
// the console with SetTransitionEffect('fade', 'story', '') (or GoState('story', 0)).
#pragma once

#include <memory>
#include <string>

#include "gameflow/cutscene.h"
#include "gameflow/game_state.h"

namespace showcase {

constexpr const char* kStoryState = "story";

class StoryState : public gameflow::UIState {
public:
    static constexpr const char* kScreen = "ui/story.ui";
    static constexpr const char* kStoryFile = "infos/cutscene.lua";

    explicit StoryState(camera::FbCamera* camera);

    // A fresh story player from the first scene.
    bool Enter() override;
    // The player goes (its voice-over stopped with it).
    bool Exit() override;
    bool Update(float dt) override;
    // The story's scene, under the story panel.
    bool RenderBeforeUI() override;

    gameflow::Cutscene* GetCutscene() const { return cutscene_.get(); }

private:
    std::unique_ptr<gameflow::Cutscene> cutscene_;
    std::string return_state_;
    bool leaving_ = false;
};

}  // namespace showcase
