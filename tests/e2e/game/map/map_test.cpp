// The map of the real game on the demo data: which signs are open, the radial slot menu of a
// location, a slot starting its mode with the location and slot stored, and the refusals (a
// locked location or slot, starts blocked by integer 509), and the developer's keys.
#include <gtest/gtest.h>

#include <string>

#include "core/game_rms.h"
#include "game/data/oxr_modes.h"
#include "game/data/oxr_save.h"
#include "game/room/oxr_room.h"
#include "game/states/oxr_map_state.h"
#include "support/game/game_kit.h"
#include "support/image_compare.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"

namespace {

namespace save = oxr::save;

using gamekit::NewPlayer;

class MapTest : public gamekit::GameKit {
protected:
    void SetUp() override {
        GameKit::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(NewPlayer("Ann"));
    }
    oxr::OXRMapState* Map() { return oxr::GetStateMap(); }
    static bool RadialShows() {
        ui::UIWidget* radial = GetUIMan()->GetPanel("radialmenu");
        return radial && radial->GetIsVisible();
    }
    // Until the radial menu stands still (every slot faded in).
    bool RadialSettled() {
        return RunUntil([] {
            if (!RadialShows() || GetUIMan()->GetPanel("radialmenu")->HasMovers()) return false;
            for (int s = 1; s <= 7; ++s)
                if (Widget("radial_item" + std::to_string(s))->HasMovers()) return false;
            return true;
        });
    }
};

TEST_F(MapTest, OpenSignsOpenTheirSlotsAndASlotStartsItsMode) {
    ASSERT_TRUE(WaitForState("menu"));
    GoTo("map");
    ASSERT_NE(Map(), nullptr);
    ASSERT_EQ(Map()->GetSigns().size(), 15u);
    // Story level 0: the bakery's first slot is open, nothing of the market's.
    EXPECT_EQ(oxr::GetInt(save::LocationOpen(0)), 1);
    EXPECT_EQ(oxr::GetInt(save::LocationOpen(1)), 0);
    EXPECT_EQ(Widget("Dot1")->GetEventScript(ui::EVENT_LMB_RELEASE),
              "GetStateMap():ShowRadialMenu(0, true);");
    EXPECT_EQ(Widget("Dot2")->GetEventScript(ui::EVENT_LMB_RELEASE), "");
    // The lock computation leaves the current location and slot at the last ones.
    EXPECT_EQ(oxr::GetInt(save::kCurrentLocation), 14);
    EXPECT_EQ(oxr::GetInt(save::kCurrentSlot), 6);
    KeepShot("game_map.png");

    // A locked sign does nothing.
    ClickAt("Dot2", 30);
    EXPECT_FALSE(RadialShows());

    ClickAt("Dot1", 0);
    ASSERT_TRUE(RadialSettled());
    EXPECT_EQ(oxr::GetInt(save::kCurrentLocation), 0);
    const auto& items = Map()->GetRadialItems();
    ASSERT_EQ(items.size(), 7u);
    EXPECT_TRUE(items[0]->GetIsVisible());
    EXPECT_EQ(items[0]->GetEventScript(ui::EVENT_LMB_RELEASE), "GetStateMap():StartMinigame(0);");
    EXPECT_EQ(items[0]->GetEventScript(ui::EVENT_MOUSE_OVER),
              "GetStateMap():SetRadialLabel('df_desc')");
    EXPECT_EQ(Map()->GetPulsingItem(), items[0]);  // its UnlockLevel is the story level
    // Slots 1..5 wait for levels 1..5; slot 6 has no minigame.
    for (size_t s = 1; s < 6; ++s) {
        EXPECT_TRUE(items[s]->GetIsVisible()) << s;
        EXPECT_EQ(items[s]->GetEventScript(ui::EVENT_LMB_RELEASE), "") << s;
        EXPECT_EQ(items[s]->GetEventScript(ui::EVENT_MOUSE_OVER),
                  "GetStateMap():SetRadialLabel('LOCKED')")
            << s;
    }
    EXPECT_FALSE(items[6]->GetIsVisible());

    // The pulse stays between its rest size (of the screen file) and a tenth more.
    const float rest = 84.0f / 1024.0f;
    float largest = rest;
    for (int i = 0; i < 120; ++i) {
        ASSERT_TRUE(RunFrames(1));
        largest = std::max(largest, items[0]->GetSize().x);
        EXPECT_GE(items[0]->GetSize().x, rest * 0.999f);
        EXPECT_LE(items[0]->GetSize().x, rest * 1.1001f);
    }
    EXPECT_GT(largest, rest * 1.01f);
    KeepShot("game_map_radial.png");

    // The locked slot refuses; so does every slot while starts are blocked.
    ClickAt("radial_item2", 30);
    EXPECT_EQ(State(), "map");
    oxr::SetInt(save::kStartBlocked, 1);
    ClickAt("radial_item1", 30);
    EXPECT_EQ(State(), "map");
    oxr::SetInt(save::kStartBlocked, 0);

    ClickAt("radial_item1", 0);
    ASSERT_TRUE(WaitForState("minigame_df"));
    EXPECT_EQ(oxr::GetInt(save::kCurrentLocation), 0);
    EXPECT_EQ(oxr::GetInt(save::kCurrentSlot), 0);
    EXPECT_FALSE(RadialShows());
}

TEST_F(MapTest, TheExitClosesTheMenuAndAQueuedLocationOpensItsMenu) {
    GoTo("map");
    ClickAt("Dot1", 0);
    ASSERT_TRUE(RadialSettled());
    // The slot's label follows the pointer's slot.
    ASSERT_TRUE(RunLua(Map()->GetRadialItems()[0]->GetEventScript(ui::EVENT_MOUSE_OVER)));
    EXPECT_EQ(Widget("radial_mouse_over")->GetRawText(), "df_desc");
    ClickAt("radial_exit", 0);
    ASSERT_TRUE(RunUntil([] { return !RadialShows(); }));
    ASSERT_TRUE(RunUntil([] { return !GetUIMan()->GetPanel("fade_panel")->GetIsVisible(); }));

    // A location the map does not have opens nothing and leaves no shade.
    ASSERT_TRUE(RunLua("GetStateMap():DoShowRadialMenu(40)"));
    ASSERT_TRUE(RunFrames(5));
    EXPECT_FALSE(RadialShows());
    EXPECT_FALSE(GetUIMan()->GetPanel("fade_panel")->GetIsVisible());

    oxr::SetInt(save::kStoryLevel, 6);  // the market opens
    oxr::SetInt(save::kOpeningStoryShown, 1);
    ASSERT_TRUE(RunLua("GoToState('shop')"));
    ASSERT_TRUE(WaitForState("shop"));
    ASSERT_TRUE(RunLua("GoToState('map'); GetStateMap():QueueMinigame(1, 0);"));
    ASSERT_TRUE(WaitForState("map"));
    ASSERT_TRUE(RadialSettled());
    EXPECT_EQ(oxr::GetInt(save::kCurrentLocation), 1);
    EXPECT_EQ(oxr::GetInt(save::LocationOpen(1)), 1);
    EXPECT_EQ(Map()->GetRadialItems()[0]->GetEventScript(ui::EVENT_MOUSE_OVER),
              "GetStateMap():SetRadialLabel('rm_desc')");
}

TEST_F(MapTest, OnlyTheDeveloperProfileOpensEveryLocation) {
    GoTo("map");
    EXPECT_FALSE(oxr::DeveloperKeysAllowed());
    Key(SDL_SCANCODE_I, SDLK_i, 0);
    ASSERT_TRUE(RunFrames(2));
    EXPECT_FALSE(Map()->GetAllOpen());
    EXPECT_EQ(oxr::GetInt(save::LocationOpen(5)), 0);

    ASSERT_NO_FATAL_FAILURE(NewPlayer("moonwheel"));
    EXPECT_TRUE(oxr::DeveloperKeysAllowed());
    Key(SDL_SCANCODE_I, SDLK_i, 0);
    ASSERT_TRUE(RunFrames(2));
    EXPECT_TRUE(Map()->GetAllOpen());
    for (int k = 0; k < 15; ++k) EXPECT_EQ(oxr::GetInt(save::LocationOpen(k)), 1) << k;
    EXPECT_EQ(Widget("Dot9")->GetEventScript(ui::EVENT_LMB_RELEASE),
              "GetStateMap():ShowRadialMenu(8, true);");
}

TEST(MapModes, OnlyTheEightModeTypesMayBuildScripts) {
    for (const char* type : {"df", "js", "ho", "nh", "pc", "rm", "cf", "rc"}) {
        const oxr::OXRModeInfo* mode = oxr::FindMode(type);
        ASSERT_NE(mode, nullptr) << type;
        EXPECT_STREQ(mode->type, type);
    }
    for (const char* type : {"", "DF", "df ", "xx", "df')..os.exit()..('", "lock_chart"})
        EXPECT_EQ(oxr::FindMode(type), nullptr) << type;
}

}  // namespace
