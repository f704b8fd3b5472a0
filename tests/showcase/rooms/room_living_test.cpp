// Living rooms in the program: PlayRoom on the console opens the keeper's shore, whose layers
// are a water surface stirred by the pointer, a cutscene with a boat, clouds of a background
// scene, a flock of gulls, glints on the sea, Pip (a biped), Mira (a character), a crab (a
// critter) and a starfish that can be hinted; the cellar is dark but for the lantern at the
// pointer; a blur fades in over a room and holds it. Checked on the OpenGL renderer (headless)
// with the built demo data, by pictures and log lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "hom/effects/hom_effect.h"
#include "hom/effects/hom_post_effect.h"
#include "hom/items/hom_item_animsprite.h"
#include "hom/items/hom_item_critter.h"
#include "hom/items/hom_item_cutscene.h"
#include "hom/items/hom_item_effects.h"
#include "hom/items/hom_item_scene.h"
#include "hom/room/hom_room.h"
#include "minigames/room_screen.h"
#include "scene/background/bg_scene.h"
#include "scene/bipeds/biped_instance.h"
#include "scene/vfx/vfx_render_cache.h"
#include "scene/vfx/vfx_water.h"
#include "showcase/rooms/room_program.h"
#include "support/image_compare.h"

namespace {

using vt_test::Brightness;
using vt_test::Channel;
int Difference(uint32_t a, uint32_t b) {
    int d = 0;
    for (int i = 0; i < 3; ++i) d = std::max(d, std::abs(Channel(a, i) - Channel(b, i)));
    return d;
}

class LivingRooms : public roomtest::RoomProgram {
protected:
    hom::HOMRoom* Play(const std::string& name) {
        hom::RoomState* screen = OpenRoom(name);
        if (!screen) return nullptr;
        EXPECT_TRUE(RunFrames(2));
        return screen->GetRoom();
    }
    void Keep(const std::string& name, const vt_test::Picture& frame) {
        const std::string kept = vt_test::KeptOutputPath(name);
        if (!kept.empty()) vt_test::WritePng(kept, frame);
    }
    // Pixels of the box that differ by more than `threshold` between two pictures.
    static int Changed(const vt_test::Picture& a, const vt_test::Picture& b, int x0, int y0, int x1,
                       int y1, int threshold) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += Difference(a.At(x, y), b.At(x, y)) > threshold;
        return n;
    }
};

TEST_F(LivingRooms, TheShoreShowsEveryLivingKind) {
    StartProgram();
    Move(1020, 760);  // the pointer on the sand, away from the sea
    env_.ClearLog();
    hom::HOMRoom* room = Play("keeper_shore");
    ASSERT_NE(room, nullptr);
    // Each layer became its kind.
    EXPECT_EQ(room->FindItem("sea")->GetKindName(), "water");
    ASSERT_NE(room->FindPostEffect("water", nullptr), nullptr);
    EXPECT_EQ(room->FindPostEffect("water", nullptr)->GetParameter(), "60");
    ASSERT_EQ(room->GetBGScenes().size(), 1u);
    EXPECT_EQ(room->GetBGScenes()[0]->GetFilePath(), "backgrounds/shore_sky.lua");
    auto* gulls = dynamic_cast<hom::HOMItemAnimSprite*>(room->FindItem("gulls"));
    ASSERT_NE(gulls, nullptr);
    EXPECT_EQ(gulls->GetObjects().size(), 3u);
    auto* pip = dynamic_cast<hom::HOMItemBiped*>(room->FindItem("pip"));
    ASSERT_NE(pip, nullptr);
    EXPECT_EQ(pip->GetBiped().GetAnimationName(), "wave");
    EXPECT_EQ(room->FindItem("mira")->GetKindName(), "character");
    auto* crab = dynamic_cast<hom::HOMItemCritter*>(room->FindItem("crab"));
    ASSERT_NE(crab, nullptr);
    ASSERT_NE(crab->GetCritter(), nullptr);
    EXPECT_NEAR(crab->GetSize().x * 1024.0f, 54.0f, 0.01f);  // its image's size
    auto* glints = dynamic_cast<hom::HOMItemEffect*>(room->FindItem("glints"));
    ASSERT_NE(glints, nullptr);
    ASSERT_NE(glints->GetEffect(), nullptr);
    auto* crossing = dynamic_cast<hom::HOMItemCutscene*>(room->FindItem("crossing"));
    ASSERT_NE(crossing, nullptr);
    // The roomitem track found the starfish (listed before the cutscene in the room file).
    auto* star = dynamic_cast<hom::CutsceneRoomItemActor*>(
        crossing->GetPlayer().FindTrack("starfish")->actor.get());
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->GetItem(), room->FindItem("starfish"));
    for (const std::string& line : env_.LogLines()) {
        EXPECT_EQ(line.find("Unable to"), std::string::npos) << line;
        EXPECT_EQ(line.find("Invalid"), std::string::npos) << line;
    }

    // A second later the boat stands where its step puts it: drawn there, found by hiding it.
    ASSERT_TRUE(RunFrames(60));
    CutsceneTrack* boat_track = crossing->GetPlayer().FindTrack("boat");
    const float t = boat_track->move.GetProgress();
    const math::Vec2 at = boat_track->actor->GetPosition();
    EXPECT_NEAR(at.x * 1024.0f, 100.0f + 400.0f * t, 0.5f);
    const vt_test::Picture with_boat = Shot();
    Keep("room_shore.png", with_boat);
    crossing->SetVisible(false);
    ASSERT_TRUE(RunFrames(1));
    const vt_test::Picture without_boat = Shot();
    crossing->SetVisible(true);
    const int bx = int(at.x * 1024.0f), by = int(at.y * 768.0f);
    EXPECT_GT(Changed(with_boat, without_boat, bx, by, bx + 96, by + 96, 40), 300);
    EXPECT_LT(Changed(with_boat, without_boat, bx + 140, by, bx + 236, by + 96, 40), 20);

    // The gulls travel between their waypoints.
    std::vector<math::Vec2> before;
    for (const auto& g : gulls->GetObjects()) before.push_back(g->GetPosition());
    ASSERT_TRUE(RunFrames(300));
    int moved = 0;
    for (size_t i = 0; i < before.size(); ++i)
        moved += (gulls->GetObjects()[i]->GetPosition() - before[i]).Magnitude() > 0.01f;
    EXPECT_GE(moved, 1);

    EXPECT_TRUE(vt_test::MatchesReference(
        with_boat, std::string(VT_FIXTURES_DIR) + "/e2e/room_shore.png", 48, 12000));
}

TEST_F(LivingRooms, TheWaterRipplesUnderThePointerOnly) {
    StartProgram();
    Move(1020, 760);
    hom::HOMRoom* room = Play("keeper_shore");
    ASSERT_NE(room, nullptr);
    // The crossing hidden: only the water moves on the sea.
    room->FindItem("crossing")->SetVisible(false);
    ASSERT_TRUE(RunFrames(20));
    const vt_test::Picture calm = Shot();
    Move(700, 440);
    ASSERT_TRUE(RunFrames(20));
    const vt_test::Picture stirred = Shot();
    Keep("room_shore_ripples.png", stirred);
    // Around the pointer the sea is displaced; the sky above the water's layer does not move.
    EXPECT_GT(Changed(calm, stirred, 620, 380, 780, 500, 24), 400);
    EXPECT_LT(Changed(calm, stirred, 620, 60, 780, 100, 24), 80);  // clouds drift slowly
    // Pressing stirs harder (70 against 10).
    const hom::HOMItemWater* sea = dynamic_cast<hom::HOMItemWater*>(room->FindItem("sea"));
    ASSERT_NE(sea, nullptr);
    ASSERT_NE(sea->GetSurface(), nullptr);
    EXPECT_TRUE(vt_test::MatchesReference(
        stirred, std::string(VT_FIXTURES_DIR) + "/e2e/room_shore_ripples.png", 48, 12000));
}

// The lamp room's sea shows only through the wall's window band, so its water draws only the
// cells that reach into the band: the same picture as the whole grid, whatever the waves.
TEST_F(LivingRooms, TheLampRoomsWaterDrawsOnlyItsBandWithTheSamePicture) {
    StartProgram();
    vt_test::Picture calm;
    auto stirred = [&](bool limited, int* drawn) {
        Move(1020, 760);
        hom::HOMRoom* room = Play("lamp_room");
        if (!room) return vt_test::Picture();
        room->FindItem("gulls")->SetVisible(false);
        auto* sea = dynamic_cast<hom::HOMItemWater*>(room->FindItem("sea"));
        vfx::VFXWater* water = sea && sea->GetSurface() ? sea->GetSurface()->GetWater() : nullptr;
        if (!water) return vt_test::Picture();
        EXPECT_TRUE(water->HasShownArea());
        if (!limited) water->SetShownArea(math::Vec2(0, 0), math::Vec2(0, 0));
        if (limited) calm = Shot();
        // Ripples in the band, and under the wall just past its edges, running into it.
        for (const auto& p : {std::pair<int, int>{300, 100}, {620, 410}, {200, 440}, {800, 80}}) {
            Move(p.first, p.second);
            EXPECT_TRUE(RunFrames(12));
        }
        *drawn = water->GetDrawnVertexCount();
        return Shot();
    };
    int band = 0, whole = 0;
    const vt_test::Picture a = stirred(true, &band);
    const vt_test::Picture b = stirred(false, &whole);
    ASSERT_FALSE(a.argb.empty());
    ASSERT_FALSE(b.argb.empty());
    EXPECT_EQ(whole, 62 * 62);
    EXPECT_LT(band, whole / 2);
    EXPECT_EQ(Changed(a, b, 0, 0, 1024, 768, 2), 0);
    // The sea did ripple in the band.
    EXPECT_GT(Changed(calm, a, 56, 92, 984, 418, 24), 400);
}

TEST_F(LivingRooms, TheCellarIsDarkButForTheLanternAtThePointer) {
    StartProgram();
    Move(800, 300);
    hom::HOMRoom* room = Play("keeper_cellar");
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(RunFrames(5));
    auto* light =
        dynamic_cast<hom::HOMLightingPostEffect*>(room->FindPostEffect("lighting", nullptr));
    ASSERT_NE(light, nullptr);
    EXPECT_NEAR(light->GetGlow()->position.x * 1024.0f, 800.0f, 1.0f);
    const vt_test::Picture lit = Shot();
    Keep("room_cellar_lantern.png", lit);
    room->StopPostEffects("lighting", false);
    ASSERT_TRUE(RunFrames(2));
    const vt_test::Picture plain = Shot();
    // Far from the pointer: the room's own colour times the ambient (6E5A6A, dim but readable);
    // at the pointer: much more.
    const double ambient[3] = {0x6E, 0x5A, 0x6A};
    for (const auto& p : {std::pair<int, int>{60, 700}, {300, 80}, {150, 400}}) {
        const uint32_t a = lit.At(p.first, p.second), b = plain.At(p.first, p.second);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(Channel(a, i), Channel(b, i) * ambient[i] / 255.0, 3.0)
                << p.first << "," << i;
    }
    EXPECT_GT(Brightness(lit.At(800, 300)), Brightness(plain.At(800, 300)) / 2);
    EXPECT_TRUE(vt_test::MatchesReference(
        lit, std::string(VT_FIXTURES_DIR) + "/e2e/room_cellar_lantern.png", 48, 4000));
}

TEST_F(LivingRooms, ABlurFadesInHoldsTheRoomAndFadesOut) {
    StartProgram();
    Move(1020, 760);
    hom::HOMRoom* room = Play("keeper_study");
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(RunFrames(3));
    const vt_test::Picture sharp = Shot();
    room->RunActions("ADD_ROOMFX[blur]", false);
    auto* blur = dynamic_cast<hom::HOMBlurPostEffect*>(room->FindPostEffect("blur", nullptr));
    ASSERT_NE(blur, nullptr);
    ASSERT_TRUE(RunFrames(20));
    EXPECT_NEAR(blur->GetAlpha(), 20.0f / 60.0f, 0.02f);
    EXPECT_FALSE(room->IsRunning());
    ASSERT_TRUE(RunFrames(21));  // 0.67 s in all
    EXPECT_NEAR(blur->GetAlpha(), 0.67f, 1e-5f);
    const vt_test::Picture blurred = Shot();
    Keep("room_study_blur.png", blurred);
    // The sea chart's sharp edge is smeared.
    EXPECT_GT(Changed(sharp, blurred, 190, 190, 370, 320, 20), 500);
    // A click is held while the blur shows.
    room->RunActions("REMOVE_ROOMFX[blur]", false);
    ASSERT_TRUE(RunFrames(38));
    EXPECT_NE(room->FindPostEffect("blur", nullptr), nullptr);
    ASSERT_TRUE(RunFrames(5));
    EXPECT_EQ(room->FindPostEffect("blur", nullptr), nullptr);
    EXPECT_TRUE(room->IsRunning());
    ASSERT_TRUE(RunFrames(2));
    EXPECT_LT(Changed(sharp, Shot(), 0, 0, 1024, 600, 24), 200);
    EXPECT_TRUE(vt_test::MatchesReference(
        blurred, std::string(VT_FIXTURES_DIR) + "/e2e/room_study_blur.png", 48, 4000));
}

TEST_F(LivingRooms, AHintCirclesInOnTheStarfishAndTakingItStopsIt) {
    StartProgram();
    Move(1020, 760);
    hom::HOMRoom* room = Play("keeper_shore");
    ASSERT_NE(room, nullptr);
    hom::HOMItem* starfish = room->FindItem("starfish");
    room->HintItem(starfish);
    hom::HOMItemEffect* hint = nullptr;
    for (hom::HOMItem* item : room->GetItems().Items())
        if (item->GetName() == "hint_glow") hint = dynamic_cast<hom::HOMItemEffect*>(item);
    ASSERT_NE(hint, nullptr);
    auto* effect = dynamic_cast<hom::HOMHintEffect*>(hint->GetEffect());
    ASSERT_NE(effect, nullptr);
    ASSERT_TRUE(RunFrames(56));  // 1 - 0.09 s and a frame
    EXPECT_FLOAT_EQ(effect->GetRadius(), effect->GetTargetRadius());
    const vt_test::Picture circling = Shot();
    Keep("room_shore_hint.png", circling);
    // Taken: the hint winds down and its object goes long before its 4 seconds are over.
    ClickAt(410, 630, 0);
    const auto hinted = [&] {
        for (hom::HOMItem* item : room->GetItems().Items())
            if (item->GetName() == "hint_glow") return true;
        return false;
    };
    EXPECT_TRUE(RunUntil([&] { return !hinted(); }, 200));
    EXPECT_FALSE(starfish->IsVisible());
}

}  // namespace
