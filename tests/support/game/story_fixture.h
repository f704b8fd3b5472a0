// The story state in the real game on the demo data: the program started with a new player, the
// page the story shows and the story panel's buttons pressed as a player presses them.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "game/states/oxr_cutscene_state.h"
#include "gameflow/cutscene.h"
#include "support/game/game_kit.h"
#include "support/program_frames.h"

namespace storytest {

class StoryFrames : public harness::ProgramFrames {
protected:
    // Starts the program (on its archive as the test left it) with a new player.
    void StartWithNewPlayer() {
        ASSERT_NO_FATAL_FAILURE(StartProgram());
        ASSERT_NO_FATAL_FAILURE(gamekit::NewPlayer("Ann"));
        story_ = oxr::GetCutSceneState();
        ASSERT_NE(story_, nullptr);
    }
    // The page shown, or about to be shown.
    std::string Page() const {
        const gameflow::Cutscene* c = story_->GetCutscene();
        if (!c) return "";
        if (c->GetPendingScene()) return c->GetPendingScene()->name;
        return c->GetCurrentScene() ? c->GetCurrentScene()->name : "";
    }
    // Clicks the panel's button once the page has settled, and waits for the page to change or
    // the story to end.
    bool Press(const char* button, const std::string& now) {
        if (!RunUntil([&] { return !story_->GetCutscene()->HasEffect(); })) return false;
        ClickAt(button, 0);
        return RunUntil([&] { return Page() != now || Flow()->GetCurrentStateName() != "story"; });
    }

    oxr::OXRCutSceneState* story_ = nullptr;
};

}  // namespace storytest
