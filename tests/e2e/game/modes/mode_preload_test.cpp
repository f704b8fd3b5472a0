// Entering a mode from the map: under the map's fade the mode's pictures are asked of the
// decoder and written into their textures, so the frame that switches only takes them; the mode
// then shows the same frame as one that loads its pictures as it is entered.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/game_rms.h"
#include "core/random.h"
#include "core/res_man.h"
#include "game/data/oxr_modes.h"
#include "game/data/oxr_save.h"
#include "game/data/oxr_tables.h"
#include "game/modes/oxr_minigame_state.h"
#include "game/services/oxr_ingame_cutscene.h"
#include "render/image_decoder.h"
#include "support/game/game_kit.h"
#include "support/image_compare.h"

namespace mode_preload {

namespace save = oxr::save;

struct ModeCase {
    const char* state;
    const char* location;
    int slot;
    const char* picture;  // the mode's largest picture
};

// A new timed player without tutorials.
void PreparePlayer(const char* name = "Ann") {
    ASSERT_NO_FATAL_FAILURE(
        gamekit::NewPlayer(name, gamekit::PlayerSteps().Timed().Tutorials(false)));
}

// The slot stored as the map stores it when clicked, its stories told.
void ChooseSlot(const ModeCase& c) {
    const oxr::OXRMinigameRecord* record = gamekit::ChooseSlot(c.location, c.slot);
    ASSERT_NE(record, nullptr);
    const oxr::OXRModeInfo* mode = oxr::FindMode(record->Type);
    ASSERT_NE(mode, nullptr) << record->Type;
    ASSERT_STREQ(mode->state, c.state);
}

bool Created(const std::string& file) {
    const res::ResourceFile* r = res::ResMan::GetInstance().Find(file);
    return r && r->GetState() == res::ResourceFile::STATE_CREATED;
}

class ModePicturesAhead : public harness::GameFixture {
protected:
    void TearDown() override {
        oxr::OXRMinigameState::SetLoadAhead(true);
        ImageDecoder::Get().SetThreads(0);
        GameFixture::TearDown();
    }
    // The map shown, then the slot chosen on it.
    void ToMap(const ModeCase& c) {
        ASSERT_TRUE(RunLua("GoToState('map')"));
        ASSERT_TRUE(WaitForState("map"));
        ASSERT_NO_FATAL_FAILURE(ChooseSlot(c));
    }
};

// Every mode, from the map: before the frame that switches, its largest picture is asked of the
// decoder and every picture it lists is in its texture; the switch takes them, nothing is left
// waiting in the decoder, and no picture failed.
TEST_F(ModePicturesAhead, EachModesPicturesGoUpUnderTheMapsFade) {
    ASSERT_NO_FATAL_FAILURE(PreparePlayer());
    const ModeCase cases[] = {
        {"minigame_js", "Bakery", 4, "jigsaw/js_bakery_bg.png"},
        {"minigame_cf", "Bakery", 1, "counterfeit/cf_bakery/board.jpg"},
        {"minigame_df", "Bakery", 0, "findifference/df_bakery/base.jpg"},
        {"minigame_nh", "Bakery", 2, "rooms/bakery/background.jpg"},
        {"minigame_ho", "Cove", 0, "rooms/cove/background.jpg"},
        {"minigame_pc", "Garden", 0, "rooms/garden/background.jpg"},
        {"minigame_rm", "Market", 0, "rooms/market/background.jpg"},
        {"minigame_rc", "Market", 2, "counterfeit/cf_market/board.jpg"},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.state);
        ASSERT_NO_FATAL_FAILURE(ToMap(c));
        auto* mode = dynamic_cast<oxr::OXRMinigameState*>(Flow()->GetState(c.state));
        ASSERT_NE(mode, nullptr);
        ASSERT_FALSE(Created(c.picture));
        ASSERT_TRUE(RunLua(std::string("GoToState('") + c.state + "')"));
        bool asked = false, written = false;
        size_t listed = 0;
        ASSERT_TRUE(RunUntil([&] {
            if (State() == c.state) return true;
            asked = asked || ImageDecoder::Get().IsRequested(c.picture);
            listed = mode->GetPicturesAhead().GetFiles().size();
            written = listed > 0 && mode->GetPicturesAhead().IsDone();
            return false;
        }));
        EXPECT_TRUE(asked);
        EXPECT_TRUE(written);  // the last frame before the switch
        EXPECT_GE(listed, 1u);
        EXPECT_TRUE(Created(c.picture));
        ASSERT_TRUE(RunFrames(1));
        EXPECT_EQ(ImageDecoder::Get().GetPending(), 0u);
        EXPECT_TRUE(mode->GetPicturesAhead().GetFiles().empty());
        ASSERT_TRUE(WaitForState(c.state));
        EXPECT_FALSE(LogHas("Unable to read image"));
        ASSERT_TRUE(RunLua(oxr::OXRMinigameState::kLeaveEarlyScript));
        ASSERT_TRUE(WaitForState("map"));
    }
}

// The jigsaw (its pieces scattered by the seeded generator) entered from the map shows the same
// frame whether its pictures loaded as it was entered or went up under the fade on the decoder's
// workers. Two runs of the program, one each way.
class ModeFrames : public harness::ProgramFrames {
protected:
    void TearDown() override {
        oxr::OXRMinigameState::SetLoadAhead(true);
        ImageDecoder::Get().SetThreads(0);
        ProgramFrames::TearDown();
    }
    bool ShowsSettled(const std::string& state) {
        return RunUntil([&] {
            return Flow()->GetCurrentStateName() == state && !Flow()->GetTransitions().IsRunning();
        });
    }
};

TEST_F(ModeFrames, TheJigsawShowsTheSameFrameWithItsPicturesLoadedAhead) {
    const ModeCase jigsaw{"minigame_js", "Bakery", 4, "jigsaw/js_bakery_bg.png"};
    const char* const players[] = {"Ann", "Bo"};
    vt_test::Picture shots[2];
    for (int ahead = 0; ahead < 2; ++ahead) {
        SCOPED_TRACE(ahead);
        StopProgram();
        ASSERT_NO_FATAL_FAILURE(StartProgram());
        oxr::OXRMinigameState::SetLoadAhead(ahead == 1);
        ImageDecoder::Get().SetThreads(ahead ? 2 : 0);
        ASSERT_NO_FATAL_FAILURE(PreparePlayer(players[ahead]));
        ASSERT_GT(GetConsole().Command("GoToState('map')"), 0);
        ASSERT_TRUE(ShowsSettled("map"));
        ASSERT_NO_FATAL_FAILURE(ChooseSlot(jigsaw));
        std::srand(60);
        util::MersenneTwister::GetInstance().Seed(60);
        ASSERT_GT(GetConsole().Command("GoToState('minigame_js')"), 0);
        bool asked = false;
        ASSERT_TRUE(RunUntil([&] {
            asked = asked || ImageDecoder::Get().IsRequested(jigsaw.picture);
            return Flow()->GetCurrentStateName() == jigsaw.state;
        }));
        EXPECT_EQ(asked, ahead == 1);
        ASSERT_TRUE(ShowsSettled(jigsaw.state));
        ASSERT_TRUE(RunFrames(20));
        shots[ahead] = Shot();
        if (const std::string kept = vt_test::KeptOutputPath(std::string("mode_ahead_") +
                                                             (ahead ? "on" : "off") + ".png");
            !kept.empty())
            vt_test::WritePng(kept, shots[ahead]);
    }
    EXPECT_TRUE(vt_test::SamePixels(shots[1], shots[0]));
}

}  // namespace mode_preload
