// Entering a mode from the map: its panels' pictures not made yet go up under the map's fade
// after the mode's own, so the frame that switches (which draws every panel once) only takes
// them; a room mode's particle effects are read under the fade too.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/res_man.h"
#include "game/data/oxr_tables.h"
#include "game/modes/oxr_minigame_state.h"
#include "game/modes/rooms/oxr_room_mode_state.h"
#include "render/image_decoder.h"
#include "scene/particles/part2d_cache.h"
#include "support/game/game_kit.h"
#include "uikit/ui_widget.h"

namespace {

struct PanelCase {
    const char* state;
    const char* location;
    int slot;
};

bool PanelCreated(const std::string& file) {
    const res::ResourceFile* r = res::ResMan::GetInstance().Find(file);
    return r && r->GetState() == res::ResourceFile::STATE_CREATED;
}

class ModePanelsAhead : public harness::GameFixture {
protected:
    void TearDown() override {
        ImageDecoder::Get().SetThreads(0);
        GameFixture::TearDown();
    }
};

TEST_F(ModePanelsAhead, APanelsPicturesAreWrittenBeforeTheSwitch) {
    ASSERT_NO_FATAL_FAILURE(
        gamekit::NewPlayer("Ann", gamekit::PlayerSteps().Timed().Tutorials(false)));
    const PanelCase cases[] = {
        {"minigame_rc", "Market", 2},
        {"minigame_rm", "Market", 0},
    };
    for (const PanelCase& c : cases) {
        SCOPED_TRACE(c.state);
        ASSERT_TRUE(RunLua("GoToState('map')"));
        ASSERT_TRUE(WaitForState("map"));
        const oxr::OXRMinigameRecord* record = gamekit::ChooseSlot(c.location, c.slot);
        ASSERT_NE(record, nullptr);
        auto* mode = dynamic_cast<oxr::OXRMinigameState*>(Flow()->GetState(c.state));
        ASSERT_NE(mode, nullptr);
        std::vector<std::string> panels;
        for (ui::UIWidget* panel : mode->GetPanels()) panel->GetPicturesNotMade(panels);
        ASSERT_FALSE(panels.empty());
        ASSERT_TRUE(RunLua(std::string("GoToState('") + c.state + "')"));
        // Of the last frame before the switch: the panels' pictures listed and written.
        size_t listed = 0, written = 0;
        ASSERT_TRUE(RunUntil([&] {
            if (State() == c.state) return true;
            const PicturePreload& ahead = mode->GetPicturesAhead();
            listed = written = 0;
            for (const std::string& picture : panels) {
                const std::string file = ImageFileFor(picture);
                const auto& files = ahead.GetFiles();
                if (std::find(files.begin(), files.end(), file) == files.end()) continue;
                ++listed;
                if (ahead.IsWritten(picture)) ++written;
            }
            return false;
        }));
        EXPECT_EQ(listed, panels.size());
        EXPECT_EQ(written, panels.size());
        // The switch took them: every one made, nothing left waiting, nothing failed.
        for (const std::string& picture : panels) EXPECT_TRUE(PanelCreated(picture)) << picture;
        ASSERT_TRUE(RunFrames(1));
        EXPECT_EQ(ImageDecoder::Get().GetPending(), 0u);
        ASSERT_TRUE(WaitForState(c.state));
        EXPECT_FALSE(LogHas("Unable to read image"));
        ASSERT_TRUE(RunLua(oxr::OXRMinigameState::kLeaveEarlyScript));
        ASSERT_TRUE(WaitForState("map"));
    }
}

TEST_F(ModePanelsAhead, ARoomModesParticleEffectsAreReadBeforeTheSwitch) {
    ASSERT_NO_FATAL_FAILURE(
        gamekit::NewPlayer("Ann", gamekit::PlayerSteps().Timed().Tutorials(false)));
    ASSERT_TRUE(RunLua("GoToState('map')"));
    ASSERT_TRUE(WaitForState("map"));
    part2d::Part2DCache* cache = part2d::Part2DCache::GetInstance();
    const char* const effects[] = {oxr::OXRRoomModeState::kSparkles, oxr::OXRRoomModeState::kMoney};
    for (const char* effect : effects) ASSERT_EQ(cache->Find(effect), nullptr) << effect;
    ASSERT_NE(gamekit::ChooseSlot("Market", 0), nullptr);
    ASSERT_TRUE(RunLua("GoToState('minigame_rm')"));
    // Every frame before the switch is under the fade; by its last the effects are read.
    bool read = false;
    ASSERT_TRUE(RunUntil([&] {
        if (State() == "minigame_rm") return true;
        read = cache->Find(effects[0]) && cache->Find(effects[1]);
        return false;
    }));
    EXPECT_TRUE(read);
    ASSERT_TRUE(WaitForState("minigame_rm"));
}

}  // namespace
