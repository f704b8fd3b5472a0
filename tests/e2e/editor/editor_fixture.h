// The editors' tests: a player of the running game, the shop or the map entered as that player,
// and the editors' dialog hook and snapshot folder put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "application/game_script.h"
#include "core/game_rms.h"
#include "editor/framework/editor_main.h"
#include "game/data/oxr_save.h"
#include "game/states/oxr_shop_state.h"
#include "support/game_fixture.h"

namespace harness {

class EditorGameFixture : public GameFixture {
protected:
    void TearDown() override {
        if (GameScript* script = script::GetScript()) script->SetDialogHook(nullptr);
        editor::EditorMain::SetSnapshotFolder("");
        GameFixture::TearDown();
    }
    // A new player, chosen, who has seen the opening story.
    void AddPlayer(const std::string& name) {
        GameRMS* rms = ::GetRMS();
        ASSERT_NE(rms, nullptr);
        ASSERT_TRUE(rms->AddProfile(name, "english", "here"));
        rms->SetProfile(rms->GetProfileC() - 1);
        oxr::SetInt(oxr::save::kOpeningStoryShown, 1);
    }
    // The shop with its introduction and tutorial done, ready for clicks.
    void EnterShopAs(const std::string& name) {
        ASSERT_NO_FATAL_FAILURE(AddPlayer(name));
        oxr::SetInt(oxr::save::kShopIntroStarted, 1);
        for (int step = 0; step < 6; ++step) oxr::SetInt(oxr::save::ShopTutorialStep(step), 1);
        ASSERT_TRUE(RunLua("GoToState('shop')"));
        ASSERT_TRUE(WaitForState("shop"));
        ASSERT_TRUE(RunUntil([] { return oxr::GetStateShop()->IsReady(); }));
        ASSERT_TRUE(RunFrames(5));
    }
};

}  // namespace harness
