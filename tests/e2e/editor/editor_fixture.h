// The editors' tests: a player of the running game, the shop or the map entered as that player,
// and the editors' dialog hook and snapshot folder put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "application/game_script.h"
#include "editor/framework/editor_main.h"
#include "game/data/oxr_save.h"
#include "game/states/oxr_shop_state.h"
#include "support/game/game_kit.h"

namespace harness {

class EditorGameFixture : public gamekit::GameKit {
protected:
    // The pointer rests two frames before a click, for a brush to follow it.
    EditorGameFixture() { settle_frames_ = 2; }
    void TearDown() override {
        if (GameScript* script = script::GetScript()) script->SetDialogHook(nullptr);
        editor::EditorMain::SetSnapshotFolder("");
        GameKit::TearDown();
    }
    // A new player, chosen, who has seen the opening story.
    void AddPlayer(const std::string& name) {
        ASSERT_NO_FATAL_FAILURE(gamekit::NewPlayer(name, gamekit::PlayerSteps().OpeningSeen()));
    }
    // The file dialogs answered with `path`.
    void Answer(const std::string& path) {
        script::GetScript()->SetDialogHook([path](const GameScript::Request&) { return path; });
    }
    // The shop with its introduction and tutorial done, ready for clicks.
    void EnterShopAs(const std::string& name) {
        ASSERT_NO_FATAL_FAILURE(
            gamekit::NewPlayer(name, gamekit::PlayerSteps().OpeningSeen().ShopDone()));
        ASSERT_NO_FATAL_FAILURE(EnterShop(true));
        ASSERT_TRUE(RunFrames(5));
    }
};

}  // namespace harness
