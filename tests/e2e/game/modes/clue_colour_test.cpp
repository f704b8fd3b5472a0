// The observatory's clues played with the mouse up to the gemstone's: the clue says it sparkles
// green, and the gem the player looks for is drawn green on the screen, not the teal of the
// ring's stone beside it in the catalogue.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/modes/rooms/oxr_minigame_pc_state.h"
#include "support/game/room_mode_fixture.h"
#include "support/mode_points.h"

namespace cluecolour {

using roommodes::RoomModeTest;

// The hue (0..360) of a frame's pixel (0xAARRGGBB), or -1 for a grey, dark or pale one.
float Hue(uint32_t pixel) {
    const float r = float((pixel >> 16) & 0xFF), g = float((pixel >> 8) & 0xFF),
                b = float(pixel & 0xFF);
    const float hi = std::max({r, g, b}), lo = std::min({r, g, b});
    if (hi < 60.0f || hi - lo < 0.25f * hi) return -1.0f;
    float h = 0.0f;
    if (hi == r)
        h = 60.0f * (g - b) / (hi - lo);
    else if (hi == g)
        h = 60.0f * (b - r) / (hi - lo) + 120.0f;
    else
        h = 60.0f * (r - g) / (hi - lo) + 240.0f;
    return h < 0.0f ? h + 360.0f : h;
}

class ClueColour : public RoomModeTest {};

TEST_F(ClueColour, TheGemCluedGreenIsDrawnGreen) {
    // The level draws its things from the room's clued ones: played again from the map until
    // the gem is among them.
    oxr::OXRMinigamePCState* pc = nullptr;
    hom::HOMItem* gem = nullptr;
    for (int visit = 0; visit < 20 && !gem; ++visit) {
        if (visit > 0) GoTo("map");
        ASSERT_NO_FATAL_FAILURE(Enter("Observatory", 0, "minigame_pc"));
        pc = oxr::GetStateMinigamePC();
        ASSERT_NE(pc, nullptr);
        hom::HOMItem* item = pc->GetRoom()->FindItem("item_gem");
        ASSERT_NE(item, nullptr);
        const auto& targets = pc->GetTargets();
        if (std::find(targets.begin(), targets.end(), item) - targets.begin() < pc->GetLimit())
            gem = item;
    }
    ASSERT_NE(gem, nullptr) << "the level never asks for the gem";

    // The things before it found as a player finds them, until its clues show.
    for (int guard = 0; guard < 20 && pc->GetCurrentTarget() != gem; ++guard) {
        hom::HOMItem* target = pc->GetCurrentTarget();
        ASSERT_NE(target, nullptr);
        ASSERT_NO_FATAL_FAILURE(ClickThing(pc->GetRoom(), target));
        ASSERT_TRUE(Landed());
        ASSERT_TRUE(RunFrames(10));
    }
    ASSERT_EQ(pc->GetCurrentTarget(), gem);
    ASSERT_TRUE(RunFrames(10));
    EXPECT_EQ(gamekit::WidgetText("hint_slot_01"), Text("CLUE_gem_1"));
    EXPECT_NE(Text("CLUE_gem_1").find("green"), std::string::npos) << Text("CLUE_gem_1");

    // The gem's own pixels on the screen (where a click takes it), by their hue.
    const vt_test::Picture frame = Shot();
    KeepShot("clue_gem.png");
    const math::Vec2 p = gem->GetPosition(), s = gem->GetSize();
    std::vector<float> hues;
    for (int y = int(p.y * 768); y < int((p.y + s.y) * 768); ++y)
        for (int x = int(p.x * 1024); x < int((p.x + s.x) * 1024); ++x) {
            if (x < 0 || y < 0 || x >= 1024 || y >= 768) continue;
            if (pc->GetRoom()->GetItems().PickItem(modepoints::ViewPoint(x, y), hom::PICK_ITEM,
                                                   -1) != gem)
                continue;
            const float h = Hue(frame.At(x, y));
            if (h >= 0.0f) hues.push_back(h);
        }
    ASSERT_GT(hues.size(), 100u);
    std::nth_element(hues.begin(), hues.begin() + long(hues.size() / 2), hues.end());
    const float median = hues[hues.size() / 2];
    // Green lies between yellow (60) and teal (about 175, the ring's stone).
    EXPECT_GT(median, 90.0f);
    EXPECT_LT(median, 150.0f) << "the gem is drawn teal, not green";

    // And it is the thing the clues describe: a click takes it.
    ASSERT_NO_FATAL_FAILURE(ClickThing(pc->GetRoom(), gem));
    ASSERT_TRUE(Landed());
    EXPECT_TRUE(gem->IsKilled());
    EXPECT_NE(pc->GetCurrentTarget(), gem);
}

}  // namespace cluecolour
