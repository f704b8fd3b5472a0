// Animated-sprite crowds and critters on the recording fake device, on a fixed step: a crowd
// starts one object per waypoint, idles, travels, bobs and leaves fading trails; a critter
// takes its row of infos/critter.lua and glides along its path once used.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

#include "core/random.h"
#include "hom/data/hom_extra_data.h"
#include "hom/items/hom_item_animsprite.h"
#include "hom/items/hom_item_critter.h"
#include "support/room_fixture.h"
#include "uikit/sprite_set.h"

namespace {

using hom::HOMRoom;

constexpr float kStep = 0.01f;

class RoomSprites : public roomtest::RoomTest {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        util::MersenneTwister::GetInstance().Seed(5u);
        std::srand(3u);
        // Image bases are split at "/" too: the crowd's images are sprite-set entries.
        PutSolid("fx/gull.tga", 32, 16);
        PutSolid("fx/gull_fly.tga", 32, 16);
        PutText("fx/sprites.lua", R"(Sprites = {
   { Name = "Gull", ImageFile = "fx/gull.tga", SpriteC = 1 },
   { Name = "Gull_fly", ImageFile = "fx/gull_fly.tga", SpriteC = 1 },
})");
        ui::SpriteSet::GetInstance()->Load("fx/sprites.lua", true);
        PutSolid("fx/crab.tga", 30, 20);
        PutText("layouts/sky.lua", R"(Waypoints = {
   { Pos = { 0.1, 0.1 }, Type = 0, Rot = 0, Layer = 5, Alignment = 0 },
   { Pos = { 0.5, 0.1 }, Type = 1, Rot = 0, Layer = 5, Alignment = 0 },
   { Pos = { 0.9, 0.1 }, Type = 0, Rot = 0, Layer = 5, Alignment = 0 },
})");
        PutText("infos/critter.lua", R"(Critter = {
   { Name = "fx/crab.tga", MoveIdle = true, MoveTime = 2, AlignPath = true },
   { Name = "fx/still.tga", MoveTime = 2 },
   { MoveTime = 5 },
})");
        hom::GetCritterTable().Reload();
        PutTables(R"({ Name = "den", File = "den/den.lua" },)", "");
    }
    HOMRoom* Crowd(const std::string& settings) {
        PutText("anim/gulls.lua",
                "gulls = { Layout = \"sky\", Image = \"Gull\", "
                "IdlePostcat = \"_fly\", MovePostcat = \"\", " +
                    settings + " }\n");
        PutText("den/den.lua", R"(
Layers = {
   { Name = "flock[animsprite:gulls]", LayerID = 4 },
   { Name = "crab[critter:fx/crab.tga]", X = 100, Y = 600, Width = 30, Height = 20, LayerID = 3 },
   { Name = "still[critter:fx/still.tga]", X = 300, Y = 600, LayerID = 3 },
   { Name = "nobody[critter]", X = 300, Y = 600, LayerID = 3 },
})");
        return LoadRoom("den");
    }
    static hom::HOMItemAnimSprite* Flock(HOMRoom* room) {
        return dynamic_cast<hom::HOMItemAnimSprite*>(room->FindItem("flock"));
    }
    static void Run(HOMRoom* room, float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += kStep) room->Update(kStep);
    }
};

TEST_F(RoomSprites, ACrowdStartsOneObjectPerWaypointAtMost) {
    HOMRoom* room = Crowd("ObjectCount = 5, IdleTime = 0");
    hom::HOMItemAnimSprite* flock = Flock(room);
    ASSERT_NE(flock, nullptr);
    ASSERT_EQ(flock->GetObjects().size(), 3u);
    std::set<float> xs;
    for (const auto& o : flock->GetObjects()) {
        xs.insert(o->GetPosition().x);
        EXPECT_FLOAT_EQ(o->GetSize().x, 32.0f / 1024.0f);
        EXPECT_EQ(o->GetImageName(), "Gull");  // resting: base + MovePostcat
    }
    EXPECT_EQ(xs.size(), 3u);
    // Idle time 0: they never leave.
    Run(room, 2.0f);
    for (const auto& o : flock->GetObjects()) EXPECT_EQ(o->GetPosition().x, o->GetTarget().x);
    EXPECT_TRUE(flock->HitTest(flock->GetObjects()[0]->GetPosition()));
    EXPECT_FALSE(flock->HitTest(math::Vec2(0.5f, 0.9f)));
}

TEST_F(RoomSprites, MissingScriptsAndTablesMakeNoCrowd) {
    PutText("den/den.lua", "Layers = { { Name = \"flock[animsprite:geese]\", LayerID = 4 } }\n");
    HOMRoom* room = LoadRoom("den");
    EXPECT_TRUE(Flock(room)->GetObjects().empty());
    EXPECT_TRUE(log_.Has("Unable to load script anim/geese.lua!"));
    PutText("anim/geese.lua", "swans = { Layout = \"sky\", ObjectCount = 2 }\n");
    Flock(room)->SetImage("geese");
    EXPECT_TRUE(Flock(room)->GetObjects().empty());
    PutText("anim/geese.lua", "geese = { ObjectCount = 2 }\n");
    Flock(room)->SetImage("geese");
    EXPECT_TRUE(Flock(room)->GetObjects().empty());
}

TEST_F(RoomSprites, ObjectsTravelBobAndLeaveFadingTrails) {
    HOMRoom* room = Crowd(
        "ObjectCount = 1, IdleTime = 0.2, MoveSpeed = 100, BobSpeed = 90, BobAmplitude = 10, "
        "TrailTime = 0.1, TrailDuration = 0.5, TrailCount = 10, TrailTransparency = 0.5, "
        "ClickThru = true");
    hom::HOMItemAnimSprite* flock = Flock(room);
    ASSERT_EQ(flock->GetObjects().size(), 1u);
    const hom::HOMAnimObject& gull = *flock->GetObjects()[0];
    const math::Vec2 start = gull.GetPosition();
    Run(room, 0.25f);  // the idle pause (at most 0.2 s) is over: it travels
    EXPECT_NE(gull.GetTarget().x, start.x);
    EXPECT_EQ(gull.GetImageName(), "Gull_fly");
    EXPECT_EQ(gull.IsFacingLeft(), gull.GetTarget().x < start.x);
    // 100 pixels a second.
    const float x0 = gull.GetPosition().x;
    Run(room, 1.0f);
    EXPECT_NEAR(std::fabs(gull.GetPosition().x - x0) * 1024.0f, 100.0f, 1.5f);
    // About five copies alive, each fading from 0.5 towards nothing.
    EXPECT_GE(gull.GetTrails().size(), 4u);
    EXPECT_LE(gull.GetTrails().size(), 6u);
    // 90 degrees a second, 10 pixels high: at 1.25 s of bobbing, sin(112.5 degrees).
    EXPECT_NEAR(gull.GetBobOffset() * 768.0f, 10.0f * std::sin(112.5f * 0.01745f), 0.3f);
    EXPECT_FALSE(flock->HitTest(gull.GetPosition()));  // click-through
    // Drawn: the trail copies and the gull.
    fake_->ClearCalls();
    room->Render(math::Vec2(0.0f, 0.0f), 1.0f);
    EXPECT_GT(Calls("Draw"), 0);
}

TEST_F(RoomSprites, AWaypointTooCloseIsNoTarget) {
    PutText("layouts/sky.lua", R"(Waypoints = {
   { Pos = { 0.5, 0.1 }, Type = 0, Rot = 0, Layer = 5, Alignment = 0 },
   { Pos = { 0.501, 0.1 }, Type = 0, Rot = 0, Layer = 5, Alignment = 0 },
})");
    HOMRoom* room = Crowd("ObjectCount = 1, IdleTime = 0.1");
    const hom::HOMAnimObject& gull = *Flock(room)->GetObjects()[0];
    const math::Vec2 at = gull.GetPosition();
    Run(room, 1.0f);
    // Both waypoints lie within its smaller side: it shows its moving image and stays put.
    EXPECT_FLOAT_EQ(gull.GetPosition().x, at.x);
    EXPECT_EQ(gull.GetImageName(), "Gull_fly");
    EXPECT_LT(gull.GetIdleTimer(), 0.0f);
}

TEST_F(RoomSprites, CrittersTakeTheirRowsAndGlideOnceUsed) {
    HOMRoom* room = Crowd("ObjectCount = 0");
    auto* crab = dynamic_cast<hom::HOMItemCritter*>(room->FindItem("crab"));
    auto* still = dynamic_cast<hom::HOMItemCritter*>(room->FindItem("still"));
    auto* nobody = dynamic_cast<hom::HOMItemCritter*>(room->FindItem("nobody"));
    ASSERT_TRUE(crab && still && nobody);
    EXPECT_NE(crab->GetCritter(), nullptr);
    EXPECT_EQ(nobody->GetCritter(), nullptr);
    // Sized by its image at scale 1.
    EXPECT_FLOAT_EQ(crab->GetSize().x, 30.0f / 1024.0f);
    // Its path is never given: gliding (MoveIdle) it stays where it stands.
    const math::Vec2 at = crab->GetPosition();
    Run(room, 0.5f);
    EXPECT_FLOAT_EQ(crab->GetPosition().x, at.x);
    EXPECT_FLOAT_EQ(crab->GetRotation(), 180.0f);  // AlignPath with a heading that never turns
    // Given a path, it is halfway after 1 s of its 2 and rests at the end.
    auto* fresh = dynamic_cast<hom::HOMItemCritter*>(LoadRoom("den")->FindItem("still"));
    fresh->SetPath(math::Vec2(0.0f, 0.5f), math::Vec2(0.4f, 0.5f));
    HOMRoom* room2 = fresh->GetRoom();
    Run(room2, 1.0f);
    EXPECT_NEAR(fresh->GetPosition().x * 1024.0f, 300.0f, 0.01f);  // not used yet: no glide
    fresh->Use();
    Run(room2, 1.0f);
    EXPECT_NEAR(fresh->GetPosition().x, 0.2f, 0.003f);
    fresh->Use();  // no restart
    Run(room2, 1.5f);
    EXPECT_NEAR(fresh->GetPosition().x, 0.4f, 1e-4f);
    EXPECT_FLOAT_EQ(fresh->GetRotation(), 0.0f);
    // An inert critter neither moves nor draws.
    nobody->Use();
    Run(room, 0.1f);
    EXPECT_FALSE(nobody->IsMoving());
}

}  // namespace
