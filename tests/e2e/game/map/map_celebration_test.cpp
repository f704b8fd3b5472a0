// The map's slot menu celebrates with sparkles along its ring, under the slots: once the slots
// have faded in, their icons show what they show once the menu stands still.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/states/oxr_map_state.h"
#include "support/game/game_kit.h"
#include "support/image_compare.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"

namespace {

class MapCelebrationTest : public gamekit::GameKit {
protected:
    void SetUp() override {
        GameKit::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(gamekit::NewPlayer("Ann"));
    }
};

TEST_F(MapCelebrationTest, SparklesLeaveTheSlotIconsClear) {
    ASSERT_TRUE(WaitForState("menu"));
    GoTo("map");
    ASSERT_TRUE(RunLua("GetStateMap():ShowRadialMenu(0, true)"));
    // Slots 2 to 6 are locked and still; the first one pulses.
    std::vector<ui::UIWidget*> slots;
    for (int s = 2; s <= 6; ++s) slots.push_back(Widget("radial_item" + std::to_string(s)));
    for (ui::UIWidget* w : slots) ASSERT_NE(w, nullptr);
    // The slots fade in one after another within two seconds.
    ASSERT_TRUE(RunFrames(120));
    for (ui::UIWidget* w : slots) ASSERT_GE(w->GetColorVec().w, 1.0f) << w->GetName();
    std::vector<vt_test::Picture> frames;
    for (int i = 0; i < 60 * 4; ++i) {
        ASSERT_TRUE(RunFrames(1));
        frames.push_back(Shot());
        if (i == 70) KeepShot("map_radial_celebration.png");
    }
    ui::UIWidget* ring = Widget("radial_item_connector");
    ASSERT_NE(ring, nullptr);
    ASSERT_TRUE(RunUntil([&] {
        if (ring->HasMovers()) return false;
        return std::none_of(slots.begin(), slots.end(),
                            [](ui::UIWidget* w) { return w->HasMovers(); });
    }));
    ASSERT_TRUE(RunFrames(5));
    const vt_test::Picture rest = Shot();
    for (ui::UIWidget* w : slots) {
        // The icon's middle: inside the round badge, clear of its stars.
        const int x0 = int((w->GetPosition().x + w->GetSize().x * 0.25f) * 1024.0f);
        const int y0 = int((w->GetPosition().y + w->GetSize().y * 0.2f) * 768.0f);
        const int x1 = int((w->GetPosition().x + w->GetSize().x * 0.75f) * 1024.0f);
        const int y1 = int((w->GetPosition().y + w->GetSize().y * 0.65f) * 768.0f);
        int worst = 0;
        for (const vt_test::Picture& f : frames)
            worst = std::max(worst, vt_test::ChangedPixels(f, rest, x0, y0, x1, y1, 24));
        EXPECT_EQ(worst, 0) << w->GetName() << ": sparkles over it";
    }
}

}  // namespace
