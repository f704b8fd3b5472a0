// A map slot without a level: asked to start (by a script, as its menu item is hidden), the map
// names the file, location and slot, and the player stays on the map.
#include <gtest/gtest.h>

#include "core/game_rms.h"
#include "game/states/oxr_map_state.h"
#include "support/game/game_kit.h"
#include "support/log_capture.h"

namespace {

class MapMissingLevel : public gamekit::GameKit {};

TEST_F(MapMissingLevel, StartingASlotWithoutALevelIsToldAndTheMapStays) {
    ASSERT_NO_FATAL_FAILURE(gamekit::NewPlayer("Ann"));
    ASSERT_TRUE(WaitForState("menu"));
    GoTo("map");
    ASSERT_NE(oxr::GetStateMap(), nullptr);
    ASSERT_TRUE(RunFrames(5));
    vt_test::LogCapture log(vt_test::LogCapture::Form::MessageOnly);

    // The bakery's slot 6 has no level in the demo data.
    ASSERT_TRUE(RunLua("GetStateMap():ShowRadialMenu(0, true)"));
    ASSERT_TRUE(RunFrames(5));
    ASSERT_GE(oxr::GetStateMap()->GetRadialItems().size(), 7u);
    EXPECT_FALSE(oxr::GetStateMap()->GetRadialItems()[6]->GetIsVisible());
    ASSERT_TRUE(RunLua("GetStateMap():StartMinigame(6)"));
    ASSERT_TRUE(RunFrames(30));
    EXPECT_EQ(log.Count("infos/minigames.lua: no level for location Bakery, slot 6; nothing "
                        "starts"),
              1)
        << log.All();
    EXPECT_FALSE(log.Has("Unable to go to state")) << log.All();
    EXPECT_EQ(State(), "map");
}

}  // namespace
