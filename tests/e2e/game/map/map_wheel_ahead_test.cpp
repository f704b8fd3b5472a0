// The map's radial menu (the wheel of a location's slots) made ahead: once the map's fade-in is
// over, the render target the wheel scales in from (the wheel's size) and the pictures of every
// open location's wheel are made, so the click that opens a wheel decodes no picture and makes
// no target; the closing wheel takes the same target again, and the map lets it go when it is
// left. The frames are the same as when the click makes everything.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/random.h"
#include "core/res_man.h"
#include "game/data/oxr_save.h"
#include "game/states/oxr_map_state.h"
#include "render/image_decoder.h"
#include "render/picture_preload.h"
#include "scene/ui_part_movers.h"
#include "support/game/game_kit.h"
#include "support/image_compare.h"
#include "support/program_frames.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"

namespace map_wheel {

constexpr const char* kCentre = "ui_img/centers/center_bakery.png";
constexpr const char* kSign = "ui_img/ui_citysign_bakery.png";
constexpr const char* kLockedCentre = "ui_img/centers/center_observatory.png";

bool Made(const std::string& file) {
    const res::ResourceFile* r = res::ResMan::GetInstance().Find(file);
    return r && r->GetState() == res::ResourceFile::STATE_CREATED;
}

bool Listed(const oxr::OXRMapState* map, const std::string& file) {
    const std::vector<std::string>& files = map->GetWheelAhead().GetFiles();
    return std::find(files.begin(), files.end(), file) != files.end();
}

ui::UIWidget* WheelPanel() { return GetUIMan()->GetPanel(oxr::OXRMapState::kRadialPanel); }

// The wheel stands still: scaled in and every slot faded in.
bool WheelStill() {
    if (!WheelPanel()->GetIsVisible() || WheelPanel()->HasMovers()) return false;
    for (int s = 1; s <= oxr::OXRMapState::kSlots; ++s)
        if (GetUIMan()->GetWidget("radial_item" + std::to_string(s))->HasMovers()) return false;
    return true;
}

class MapWheelAhead : public gamekit::GameKit {
protected:
    void TearDown() override {
        oxr::OXRMapState::SetWheelAhead(true);
        GameKit::TearDown();
    }
    // A player with the bakery's and the market's slots open, on the map after its fade-in.
    void ToMap() {
        ASSERT_NO_FATAL_FAILURE(gamekit::NewPlayer("Ann", gamekit::PlayerSteps().StoryLevel(9)));
        ASSERT_TRUE(WaitForState("menu"));
        ASSERT_TRUE(RunLua("GoToState('map')"));
        ASSERT_TRUE(WaitForState("map"));
        ASSERT_EQ(oxr::GetInt(oxr::save::LocationOpen(0)), 1);
        ASSERT_EQ(oxr::GetInt(oxr::save::LocationOpen(14)), 0);
    }
};

TEST_F(MapWheelAhead, TheClickTakesTheWheelsPicturesAndTargetMadeAhead) {
    ASSERT_NO_FATAL_FAILURE(ToMap());
    oxr::OXRMapState* map = oxr::GetStateMap();
    ASSERT_TRUE(RunUntil(
        [map] {
            const PicturePreload& ahead = map->GetWheelAhead();
            return !ahead.GetFiles().empty() && ahead.IsDone();
        },
        120));
    // Every open location's centre and sign, written into their textures; a locked one's not.
    EXPECT_TRUE(Listed(map, kCentre));
    EXPECT_TRUE(Listed(map, kSign));
    EXPECT_TRUE(Listed(map, "ui_img/centers/center_market.png"));
    EXPECT_FALSE(Listed(map, kLockedCentre));
    for (const char* file : {kCentre, kSign}) {
        EXPECT_TRUE(map->GetWheelAhead().IsWritten(file)) << file;
        EXPECT_TRUE(ImageDecoder::Get().IsRequested(file)) << file;
        EXPECT_FALSE(Made(file)) << file;
    }
    EXPECT_TRUE(ui::HasSnapshotTargetKept());
    // The target is the size of the wheel (its ring, the sign's ribbon above and the slot's label
    // below), not of the screen.
    int w = 0, h = 0;
    ASSERT_TRUE(ui::KeptSnapshotSize(w, h));
    const ui::UIWidget* ring = GetUIMan()->GetWidget("radialmenubg");
    ASSERT_NE(ring, nullptr);
    EXPECT_GE(w, int(ring->GetSize().x * 1024.0f));
    EXPECT_GE(h, int(ring->GetSize().y * 768.0f));
    EXPECT_LE(w * h, 600 * 600) << w << " x " << h;

    // The click: the wheel's mover takes the target, its pictures take their textures.
    ClickAt("Dot1", 1);
    ASSERT_TRUE(WheelPanel()->GetIsVisible());
    EXPECT_FALSE(ui::HasSnapshotTargetKept());
    for (const char* file : {kCentre, kSign}) {
        EXPECT_TRUE(Made(file)) << file;
        EXPECT_FALSE(ImageDecoder::Get().IsRequested(file)) << file << " decoded again";
    }
    ASSERT_TRUE(RunUntil(WheelStill));
    EXPECT_TRUE(ui::HasSnapshotTargetKept()) << "given back when the wheel stood";
    // Closed: the closing wheel takes the same target and gives it back.
    ClickAt("radial_exit", 2);
    EXPECT_FALSE(ui::HasSnapshotTargetKept());
    ASSERT_TRUE(RunUntil([] { return !WheelPanel()->GetIsVisible(); }));
    ASSERT_TRUE(RunFrames(2));
    EXPECT_TRUE(ui::HasSnapshotTargetKept());

    // Leaving the map lets go of what no wheel took, and of the wheel's target.
    ASSERT_TRUE(Listed(map, "ui_img/centers/center_market.png"));
    ASSERT_TRUE(RunLua("GoToState('menu')"));
    ASSERT_TRUE(WaitForState("menu"));
    EXPECT_FALSE(ui::HasSnapshotTargetKept()) << "the wheel's target stayed after the map";
    EXPECT_FALSE(ImageDecoder::Get().IsRequested("ui_img/centers/center_market.png"));
    EXPECT_EQ(ImageDecoder::Get().GetPending(), 0u);
}

TEST_F(MapWheelAhead, WithoutItTheClickMakesThem) {
    oxr::OXRMapState::SetWheelAhead(false);
    ui::DropSnapshotTargets();
    ASSERT_NO_FATAL_FAILURE(ToMap());
    ASSERT_TRUE(RunFrames(60));
    EXPECT_TRUE(oxr::GetStateMap()->GetWheelAhead().GetFiles().empty());
    EXPECT_FALSE(ui::HasSnapshotTargetKept());
    EXPECT_FALSE(ImageDecoder::Get().IsRequested(kCentre));
    ClickAt("Dot1", 1);
    EXPECT_TRUE(Made(kCentre));
    ASSERT_TRUE(RunUntil(WheelStill));
}

// The wheel's opening, frame for frame the same whether its target and pictures were made ahead
// or by the click. Runs of the program one after another; the first only warms up (a process's
// first run draws its fades a little apart).
class MapWheelFrames : public harness::ProgramFrames {
protected:
    void TearDown() override {
        oxr::OXRMapState::SetWheelAhead(true);
        ImageDecoder::Get().SetThreads(0);
        ProgramFrames::TearDown();
    }
};

TEST_F(MapWheelFrames, TheWheelOpensAndClosesAlikeWithItsPicturesMadeAhead) {
    const char* const players[] = {"Ann", "Bo", "Cy"};
    constexpr int kShots = 4;
    vt_test::Picture shots[3][kShots];
    for (int run = 0; run < 3; ++run) {
        const bool ahead = run == 2;
        SCOPED_TRACE(run);
        StopProgram();
        ui::DropSnapshotTargets();
        ASSERT_NO_FATAL_FAILURE(StartProgram());
        oxr::OXRMapState::SetWheelAhead(ahead);
        ImageDecoder::Get().SetThreads(ahead ? 2 : 0);
        ASSERT_NO_FATAL_FAILURE(
            gamekit::NewPlayer(players[run], gamekit::PlayerSteps().StoryLevel(9)));
        ASSERT_GT(GetConsole().Do("GoToState('map')"), 0);
        ASSERT_TRUE(WaitForState("map"));
        ASSERT_TRUE(RunFrames(60));
        EXPECT_EQ(ui::HasSnapshotTargetKept(), ahead);
        std::srand(60);
        util::MersenneTwister::GetInstance().Seed(60);
        ClickAt("Dot1", 1);
        shots[run][0] = Shot();  // the frame of the click: the wheel starts to scale in
        ASSERT_TRUE(RunFrames(12));
        shots[run][1] = Shot();
        ASSERT_TRUE(RunUntil(WheelStill));
        ASSERT_TRUE(RunFrames(30));
        shots[run][2] = Shot();
        ClickAt("radial_exit", 8);
        shots[run][3] = Shot();  // scaling out
        if (const std::string kept = vt_test::KeptOutputPath(std::string("map_wheel_") +
                                                             (ahead ? "ahead" : "click") + ".png");
            !kept.empty())
            vt_test::WritePng(kept, shots[run][1]);
    }
    for (int i = 0; i < kShots; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(vt_test::SamePixels(shots[2][i], shots[1][i]));
    }
}

}  // namespace map_wheel
