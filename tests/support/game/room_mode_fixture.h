// The room modes played in the real game on the demo data: a new timed player without the
// tutorials, a minigame slot entered as the map enters it, clicks on the room's things as a
// player makes them (never through the bar or the customers' column), the sounds the audio
// back end was asked for, and the save file read back by offset.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/game_rms.h"
#include "game/data/oxr_save.h"
#include "game/data/oxr_tables.h"
#include "game/modes/rooms/oxr_minigame_rm_state.h"
#include "game/room/oxr_room.h"
#include "gameflow/ui_popup.h"
#include "hom/items/hom_item.h"
#include "scene/anim_engine.h"
#include "support/game/game_kit.h"
#include "support/image_compare.h"
#include "support/mode_points.h"

namespace roommodes {

namespace save = oxr::save;

class RoomModeTest : public gamekit::GameKit {
protected:
    void SetUp() override {
        GameKit::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(
            gamekit::NewPlayer("Ann", gamekit::PlayerSteps().Timed().Tutorials(false)));
        std::srand(4242u);
    }

    // The record of a location's slot, to be entered next (gamekit::RecordSwap changes it for
    // a test).
    static const oxr::OXRMinigameRecord* Record(const std::string& location, int slot) {
        return gamekit::ChooseSlot(location, slot, false);
    }
    // Into the mode of the slot from the map; its stories count as told, so play starts at once.
    void Enter(const std::string& location, int slot, const std::string& state) {
        ASSERT_NO_FATAL_FAILURE(EnterMode(location, slot, state));
        ASSERT_TRUE(RunFrames(3));
    }
    // A pixel that picks the thing, away from the bar at the top and, with `column`, the
    // customers' column at the left.
    static bool PointOn(hom::HOMRoom* room, hom::HOMItem* item, int& px, int& py,
                        bool column = false) {
        return modepoints::ThingPoint(room, item, px, py, column);
    }
    void ClickThing(hom::HOMRoom* room, hom::HOMItem* item, bool column = false) {
        ASSERT_NE(item, nullptr);
        int x = 0, y = 0;
        ASSERT_TRUE(PointOn(room, item, x, y, column)) << "no pixel picks " << item->GetName();
        ASSERT_NO_FATAL_FAILURE(ClickAt(x, y, 2));
    }
    // Frames until every flight has landed.
    bool Landed() {
        return RunUntil([] { return !vfx::AnimationEngine::GetInstance()->HasActions(); });
    }
    static bool PopupVisible(const std::string& name) { return gamekit::PopupVisible(name); }
    static std::string Text(const std::string& key) { return gamekit::LangText(key); }
    static int SaveInt(const std::string& bytes, int index) {
        return gamekit::SaveInt(bytes, index);
    }
};

// A new player's first customers' game, at the market, with the tutorial on.
class CustomersTutorialTest : public RoomModeTest {
protected:
    void SetUp() override {
        RoomModeTest::SetUp();
        if (HasFatalFailure()) return;
        oxr::SetInt(save::kTutorials, 1);
        ASSERT_NO_FATAL_FAILURE(Enter("Market", 0, "minigame_rm"));
        rm_ = oxr::GetStateMinigameRM();
        ASSERT_NE(rm_, nullptr);
    }
    oxr::OXRMinigameRMState* rm_ = nullptr;
};

}  // namespace roommodes
