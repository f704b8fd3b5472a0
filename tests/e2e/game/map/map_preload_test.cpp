// Entering the map from the menu: under the menu's fade the pictures the map's first frames draw
// (its own and those of the popups the menu closes over it) are asked of the decoder and written
// into their textures, so those frames only take them; the frames are the same as without.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/game_rms.h"
#include "core/random.h"
#include "core/res_man.h"
#include "game/data/oxr_save.h"
#include "game/states/oxr_map_state.h"
#include "render/image_decoder.h"
#include "support/game/game_kit.h"
#include "support/image_compare.h"
#include "support/program_frames.h"

namespace map_preload {

constexpr const char* kMapPicture = "ui_img/map/harbour_map.jpg";
constexpr const char* kBannerPicture = "ui_img/summary/ui_banner_failed_001.png";

void MapTestPlayer(const char* name) { ASSERT_NO_FATAL_FAILURE(gamekit::NewPlayer(name)); }

bool MapPictureMade(const std::string& file) {
    const res::ResourceFile* r = res::ResMan::GetInstance().Find(file);
    return r && r->GetState() == res::ResourceFile::STATE_CREATED;
}

class MapPicturesAhead : public harness::GameFixture {
protected:
    void TearDown() override {
        oxr::OXRMapState::SetLoadAhead(true);
        GameFixture::TearDown();
    }
};

// With the load-ahead the map's background is asked for and in its texture before the switch;
// a popup not showing on the menu (the summary's banner) is neither asked for nor drawn over the
// map; nothing is left listed or waiting once the map has settled. Without it nothing is asked
// and the first frames make the map's pictures.
TEST_F(MapPicturesAhead, TheMapsFirstPicturesGoUpUnderTheMenusFade) {
    ASSERT_NO_FATAL_FAILURE(MapTestPlayer("Ann"));
    ASSERT_TRUE(WaitForState("menu"));
    oxr::OXRMapState* map = oxr::GetStateMap();
    ASSERT_NE(map, nullptr);
    ASSERT_FALSE(MapPictureMade(kMapPicture));
    ASSERT_FALSE(MapPictureMade(kBannerPicture));
    ASSERT_TRUE(RunLua("GoToState('map')"));
    bool asked_map = false, asked_banner = false, written = false;
    ASSERT_TRUE(RunUntil([&] {
        if (State() == "map") return true;
        asked_map = asked_map || ImageDecoder::Get().IsRequested(kMapPicture);
        asked_banner = asked_banner || ImageDecoder::Get().IsRequested(kBannerPicture);
        written = !map->GetAhead().GetFiles().empty() && map->GetAhead().IsDone();
        return false;
    }));
    EXPECT_TRUE(asked_map);
    EXPECT_FALSE(asked_banner);
    EXPECT_TRUE(written);  // the last frame before the switch
    ASSERT_TRUE(WaitForState("map"));
    // Taken by their surfaces when first drawn.
    EXPECT_TRUE(MapPictureMade(kMapPicture));
    EXPECT_FALSE(MapPictureMade(kBannerPicture));
    ASSERT_TRUE(RunFrames(2));
    EXPECT_TRUE(map->GetAhead().GetFiles().empty());
    // What still waits in the decoder is the slot menu's, made ahead for the click that opens
    // it (map_wheel_ahead_test.cpp); nothing of the way in.
    EXPECT_FALSE(ImageDecoder::Get().IsRequested(kMapPicture));
    EXPECT_LE(ImageDecoder::Get().GetPending(), map->GetWheelAhead().GetFiles().size());
    EXPECT_FALSE(LogHas("Unable to read image"));

    // Made once: a second way in from the menu lists none of them.
    ASSERT_TRUE(RunLua("GoToState('menu')"));
    ASSERT_TRUE(WaitForState("menu"));
    ASSERT_TRUE(RunLua("GoToState('map')"));
    ASSERT_TRUE(RunUntil([&] {
        for (const std::string& file : map->GetAhead().GetFiles())
            EXPECT_TRUE(file != kMapPicture && file != kBannerPicture) << file;
        return State() == "map";
    }));
    ASSERT_TRUE(WaitForState("map"));
}

TEST_F(MapPicturesAhead, WithoutItTheFirstFramesMakeThem) {
    oxr::OXRMapState::SetLoadAhead(false);
    ASSERT_NO_FATAL_FAILURE(MapTestPlayer("Ann"));
    ASSERT_TRUE(WaitForState("menu"));
    ASSERT_TRUE(RunLua("GoToState('map')"));
    bool asked = false;
    ASSERT_TRUE(RunUntil([&] {
        asked = asked || ImageDecoder::Get().IsRequested(kMapPicture) ||
                ImageDecoder::Get().IsRequested(kBannerPicture);
        return State() == "map";
    }));
    EXPECT_FALSE(asked);
    EXPECT_TRUE(oxr::GetStateMap()->GetAhead().GetFiles().empty());
    ASSERT_TRUE(WaitForState("map"));
    EXPECT_TRUE(MapPictureMade(kMapPicture));
    // The menu's popups that were not showing do not flash over the map as they close.
    EXPECT_FALSE(MapPictureMade(kBannerPicture));
}

// The map's fade-in and the settled map, frame for frame the
// same whether the pictures went up under the fade on the decoder's workers or were made as
// drawn. Runs of the program one after another.
class MapFrames : public harness::ProgramFrames {
protected:
    void TearDown() override {
        oxr::OXRMapState::SetLoadAhead(true);
        ImageDecoder::Get().SetThreads(0);
        ProgramFrames::TearDown();
    }
};

TEST_F(MapFrames, TheMapsWayInShowsTheSameFramesWithItsPicturesLoadedAhead) {
    // The first run of the process draws its fades a little apart from later runs (with or
    // without the load-ahead): it only warms up, the second and third are compared.
    const char* const players[] = {"Ann", "Bo", "Cy"};
    constexpr int kShots = 3;
    vt_test::Picture shots[3][kShots];
    for (int run = 0; run < 3; ++run) {
        const int ahead = run == 2 ? 1 : 0;
        SCOPED_TRACE(run);
        StopProgram();
        ASSERT_NO_FATAL_FAILURE(StartProgram());
        oxr::OXRMapState::SetLoadAhead(ahead == 1);
        ImageDecoder::Get().SetThreads(ahead ? 2 : 0);
        ASSERT_NO_FATAL_FAILURE(MapTestPlayer(players[run]));
        std::srand(60);
        util::MersenneTwister::GetInstance().Seed(60);
        ASSERT_GT(GetConsole().Command("GoToState('map')"), 0);
        ASSERT_TRUE(RunUntil([&] { return Flow()->GetCurrentStateName() == "map"; }));
        ASSERT_TRUE(RunFrames(1));
        shots[run][0] = Shot();  // the first frame of the fade-in
        ASSERT_TRUE(RunFrames(4));
        shots[run][1] = Shot();
        ASSERT_TRUE(RunUntil([&] { return !Flow()->GetTransitions().IsRunning(); }));
        ASSERT_TRUE(RunFrames(20));
        shots[run][2] = Shot();
        if (const std::string kept = vt_test::KeptOutputPath(std::string("map_ahead_") +
                                                             (ahead ? "on" : "off") + ".png");
            !kept.empty())
            vt_test::WritePng(kept, shots[run][0]);
    }
    for (int i = 0; i < kShots; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(vt_test::SamePixels(shots[2][i], shots[1][i]));
    }
}

}  // namespace map_preload
