// Cutscenes inside rooms and the scene-backed room object kinds on the recording fake device:
// the cutscene object plays its file, moves its actors and hands custom actions to the room or
// its objects; a "roomitem" actor stands for an object of the cutscene object's own room; the
// background-scene pool, the water object and the kinds made from layer names.
#include <gtest/gtest.h>

#include <string>

#include "hom/effects/hom_post_effect.h"
#include "hom/items/hom_item_cutscene.h"
#include "hom/items/hom_item_scene.h"
#include "hom/items/hom_item_sprite.h"
#include "scene/background/bg_scene.h"
#include "scene/bipeds/biped_instance.h"
#include "scene/vfx/vfx_water.h"
#include "support/room_fixture.h"

namespace {

using hom::HOMItem;
using hom::HOMItemCutscene;
using hom::HOMRoom;

constexpr float kCutsceneStep = 0.01f;

class RoomCutscene : public roomtest::RoomTest {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        PutSolid("den/box.tga", 40, 40);
        PutSolid("fx/boat.tga", 20, 10);
        PutSolid("fx/lit.tga", 40, 40, 0xFFFFD98Au);
        PutText("cutscenes/opening.lua", R"(
Cutscene = { Actors = { "boat", "lamp", "late", "caller" } }
boat = { Type = "decal", FromData = "fx/boat.tga", Frames = {
   { From = { 100, 200 }, To = { 500, 200 }, Duration = 2 },
   { DelayEvent = "lit", CustomAction = "HIDE_ITEM[1]" },
} }
lamp = { Type = "roomitem", FromData = "lamp", Frames = {
   { SetAnimation = "fx/lit.tga", To = { 900, 700 }, Duration = 0.5, TriggerEvent = "lit",
     CustomAction = "HIDE_ITEM[1]", CustomTarget = "chest" },
} }
late = { Type = "roomitem", FromData = "late", Frames = { { Duration = 0.1 } } }
caller = { Type = "decal", FromData = "fx/boat.tga", Frames = {
   { DelayTime = 100, CustomAction = "HIDE_ITEM[1]", CustomTarget = "DEN" },
} }
)");
        PutText("den/den.lua", R"(
Layers = {
   { Name = "lamp", Image = "box.tga", X = 10, Y = 10, Width = 40, Height = 40, LayerID = 30 },
   { Name = "chest", Image = "box.tga", X = 60, Y = 10, Width = 40, Height = 40, LayerID = 30 },
   { Name = "intro[cutscene:opening]", X = 0, Y = 0, Width = 200, Height = 100, LayerID = 10 },
   { Name = "late", Image = "box.tga", X = 110, Y = 10, Width = 40, Height = 40, LayerID = 30 },
})");
        PutTables(R"({ Name = "den", File = "den/den.lua" },)",
                  R"({ Name = "chest", IsVisible = true, IsActive = true },
   { Name = "intro", IsVisible = true, IsActive = true, OnUse = "HIDE_ITEM[1]" },)");
    }
    static void Run(HOMRoom* room, float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += kCutsceneStep) room->Update(kCutsceneStep);
    }
};

TEST_F(RoomCutscene, ACutsceneObjectPlaysItsFileInTheRoom) {
    // Another room is the room manager's top room: the actors still bind to their own room.
    HOMRoom* other = hom::HOMRoomManager::Get().AcquireRoom();
    ASSERT_NE(other, nullptr);
    HOMRoom* room = LoadRoom("den");
    ASSERT_NE(room, nullptr);
    auto* intro = dynamic_cast<HOMItemCutscene*>(room->FindItem("intro"));
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->GetKindName(), "cutscene");
    EXPECT_EQ(intro->GetPlayer().GetPath(), "cutscenes/opening.lua");
    CutscenePlayer& player = intro->GetPlayer();
    auto* lamp_actor =
        dynamic_cast<hom::CutsceneRoomItemActor*>(player.FindTrack("lamp")->actor.get());
    ASSERT_NE(lamp_actor, nullptr);
    EXPECT_EQ(lamp_actor->GetRoom(), room);
    EXPECT_EQ(lamp_actor->GetItem(), room->FindItem("lamp"));
    // A layer after the cutscene's did not exist when it loaded.
    auto* late = dynamic_cast<hom::CutsceneRoomItemActor*>(player.FindTrack("late")->actor.get());
    EXPECT_EQ(late->GetItem(), nullptr);

    CutsceneActor* boat = player.FindTrack("boat")->actor.get();
    room->Update(kCutsceneStep);
    // The lamp's step set its image; its To moved only the actor.
    auto* lamp = dynamic_cast<hom::HOMItemSprite*>(room->FindItem("lamp"));
    EXPECT_EQ(lamp->GetImage(), "fx/lit.tga");
    EXPECT_EQ(lamp->GetImagePath(), "fx/lit.tga");
    Run(room, 0.99f);
    // From (100, 200) to (500, 200) pixels over 2 s: halfway after 1 s.
    EXPECT_NEAR(boat->GetPosition().x * 1024.0f, 300.0f, 3.0f);
    EXPECT_NEAR(boat->GetPosition().y * 768.0f, 200.0f, 0.5f);
    EXPECT_NEAR(room->FindItem("lamp")->GetPosition().x * 1024.0f, 10.0f, 0.01f);
    EXPECT_NEAR(lamp_actor->GetPosition().x * 1024.0f, 900.0f, 0.5f);
    // The lamp's custom action ran on the chest; the boat waited for "lit" and then ran its
    // own on the cutscene object.
    EXPECT_TRUE(room->FindItem("chest")->HasRunningActions());
    EXPECT_FALSE(intro->HasRunningActions());
    Run(room, 1.05f);
    EXPECT_TRUE(player.HasEvent("lit"));
    EXPECT_TRUE(intro->HasRunningActions() || !intro->IsVisible());
    hom::HOMRoomManager::Get().ReleaseRoom(other);
}

TEST_F(RoomCutscene, HidingTheObjectHoldsTheCutsceneAndTheRoomNameRunsRoomActions) {
    HOMRoom* room = LoadRoom("den");
    auto* intro = dynamic_cast<HOMItemCutscene*>(room->FindItem("intro"));
    CutsceneActor* boat = intro->GetPlayer().FindTrack("boat")->actor.get();
    Run(room, 0.5f);
    const float x = boat->GetPosition().x;
    intro->SetVisible(false);
    Run(room, 2.0f);
    EXPECT_FLOAT_EQ(boat->GetPosition().x, x);
    intro->SetVisible(true);
    Run(room, 0.5f);
    EXPECT_GT(boat->GetPosition().x, x);
    // A custom action whose target is the room's name (any case) runs on the room.
    HOMItemCutscene::OnCutsceneEvent("HIDE_ITEM[1]", "DEN", nullptr, intro);
    EXPECT_TRUE(log_.Has("No valid item passed to Action_Hide"));
    // An unknown target drops it.
    const size_t lines = log_.Lines().size();
    HOMItemCutscene::OnCutsceneEvent("HIDE_ITEM[1]", "nobody", nullptr, intro);
    EXPECT_EQ(log_.Lines().size(), lines);
    // The object is hit inside its layer rectangle only.
    EXPECT_TRUE(intro->HitTest(math::Vec2(150.0f / 1024.0f, 50.0f / 768.0f)));
    EXPECT_FALSE(intro->HitTest(math::Vec2(300.0f / 1024.0f, 200.0f / 768.0f)));
}

TEST_F(RoomCutscene, UnloadingTheRoomDeletesTheActorsButNotTheObjects) {
    HOMRoom* room = hom::HOMRoomManager::Get().AcquireRoom();
    ASSERT_TRUE(room->Load("den"));
    Run(room, 0.1f);
    // The room goes back: the actors forget it, the player deletes them, the listeners go.
    hom::HOMRoomManager::Get().ReleaseRoom(room);
    HOMRoom* again = hom::HOMRoomManager::Get().AcquireRoom();
    ASSERT_TRUE(again->Load("den"));
    Run(again, 0.1f);
    hom::HOMRoomManager::Get().ReleaseRoom(again);
    EXPECT_EQ(again->GetItems().Count(), 0);
}

TEST_F(RoomCutscene, StartCutsceneCoversTheItemOrTheScreen) {
    HOMRoom* room = LoadRoom("den");
    HOMItem* chest = room->FindItem("chest");
    chest->RunActions("START_CUTSCENE[opening]");
    HOMItemCutscene* made = nullptr;
    for (HOMItem* item : room->GetItems().Items())
        if (item != room->FindItem("intro") && dynamic_cast<HOMItemCutscene*>(item))
            made = dynamic_cast<HOMItemCutscene*>(item);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetLayerID(), 29);
    EXPECT_NEAR(made->GetPosition().x * 1024.0f, 60.0f, 0.01f);
    EXPECT_FALSE(made->SavesState());
    made->SetKilled(true);
    room->Update(kCutsceneStep);
    chest->RunActions("START_CUTSCENE[opening|1]");
    made = nullptr;
    for (HOMItem* item : room->GetItems().Items())
        if (item->GetLayerID() == -2) made = dynamic_cast<HOMItemCutscene*>(item);
    ASSERT_NE(made, nullptr);
    EXPECT_NEAR(made->GetSize().x, 1.0f, 1e-4f);
    EXPECT_EQ(room->GetItems().Items().back(), made);
    room->RunActions("START_CUTSCENE[opening]", false);  // no item: the whole screen
    EXPECT_EQ(room->GetItems().Items().back()->GetLayerID(), -2);
}

// --- scene-backed kinds ----------------------------------------------------------------------

class SceneKinds : public roomtest::RoomTest {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        hom::BGSceneCache::Get().Clear();
        PutText("backgrounds/sky.lua", "BGScene = { Name = \"sky\" }\n");
        PutText("backgrounds/sky_night.lua", "BGScene = { Name = \"sky_night\" }\n");
        PutSolid("img/water_texture.jpg", 8, 8);
        PutText("den/den.lua", R"(
Layers = {
   { Name = "$sky", X = 0, Y = 0, Width = 1024, Height = 768, LayerID = 100 },
   { Name = "$sky[bgscene:sky_night]", X = 0, Y = 0, Width = 1024, Height = 768, LayerID = 99 },
   { Name = "$nowhere", LayerID = 98 },
   { Name = "pond[waterfx]", X = 0, Y = 400, Width = 1024, Height = 368, LayerID = 5 },
   { Name = "gulls[animsprite]", LayerID = 4 },
   { Name = "crab[critter]", LayerID = 3 },
   { Name = "pip[biped]", LayerID = 3 },
   { Name = "mira[character]", LayerID = 3 },
   { Name = "glow[effect]", LayerID = 3 },
})");
        PutTables(R"({ Name = "den", File = "den/den.lua" },
   { Name = "hall", File = "den/den.lua" },)",
                  "");
    }
    void TearDown() override {
        hom::BGSceneCache::Get().Clear();
        RoomTest::TearDown();
    }
};

TEST_F(SceneKinds, LayerNamesMakeTheirKinds) {
    HOMRoom* room = LoadRoom("den");
    ASSERT_NE(room, nullptr);
    const struct {
        const char* name;
        const char* kind;
    } cases[] = {{"sky", "bgscene"},  {"pond", "water"}, {"gulls", "animsprite"},
                 {"crab", "critter"}, {"pip", "biped"},  {"mira", "character"}};
    for (const auto& c : cases) {
        HOMItem* item = room->FindItem(c.name);
        ASSERT_NE(item, nullptr) << c.name;
        EXPECT_EQ(item->GetKindName(), c.kind);
    }
    // The effect layer without a row logged and made nothing to draw.
    EXPECT_TRUE(log_.Has("Unable to create item effect glow !!!"));
    EXPECT_TRUE(log_.Has("Unable to load script anim/gulls.lua!"));
}

TEST_F(SceneKinds, BackgroundScenesComeFromTheirFilesAndArePooled) {
    HOMRoom* room = LoadRoom("den");
    auto scenes = room->GetBGScenes();
    ASSERT_EQ(scenes.size(), 2u);  // $nowhere has no file
    EXPECT_EQ(scenes[0]->GetFilePath(), "backgrounds/sky.lua");
    EXPECT_EQ(scenes[1]->GetFilePath(), "backgrounds/sky_night.lua");
    EXPECT_EQ(room->FindItem("sky")->GetPickClass(), hom::PICK_BGSCENE);
    EXPECT_FALSE(room->FindItem("sky")->HitTest(math::Vec2(0.5f, 0.5f)));
    EXPECT_EQ(hom::BGSceneCache::Get().LoadCount(), 3);
    // A second room of the same files gets scenes of its own.
    HOMRoom* hall = LoadRoom("hall");
    EXPECT_NE(hall->GetBGScenes()[0], scenes[0]);
    EXPECT_EQ(hom::BGSceneCache::Get().LoadCount(), 5);  // $nowhere is not tried again
    // Unloaded, its scenes go back to the pool and the next room takes them without loading.
    room->Unload();
    EXPECT_TRUE(room->GetBGScenes().empty());
    EXPECT_EQ(hom::BGSceneCache::Get().PooledCount("BACKGROUNDS/SKY.LUA"), 1);
    HOMRoom* third = LoadRoom("den");
    EXPECT_EQ(hom::BGSceneCache::Get().LoadCount(), 5);
    EXPECT_EQ(third->GetBGScenes()[0], scenes[0]);
    EXPECT_EQ(third->GetSelectedBGScene(), scenes[0]);
}

TEST_F(SceneKinds, TheWaterObjectAddsItsPostEffectAndStirsAtThePointer) {
    HOMRoom* room = LoadRoom("den");
    room->SetPointerSource([] { return math::Vec2(0.5f, 0.5f); });
    auto* pond = dynamic_cast<hom::HOMItemWater*>(room->FindItem("pond"));
    ASSERT_NE(pond, nullptr);
    hom::HOMRoomPostEffect* effect = room->FindPostEffect("water", nullptr);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->GetParameter(), "5");
    EXPECT_EQ(pond->GetSurface(), effect->GetEffectObject());
    EXPECT_FLOAT_EQ(pond->GetSize().x, 1.0f);
    EXPECT_FLOAT_EQ(pond->GetPosition().y, 0.0f);
    vfx::VFXWater* water = pond->GetSurface()->GetWater();
    // The grid starts one cell before the screen's left and top edges.
    const float c = water->GetCellSize().x;
    EXPECT_NEAR(c, 1.1f / 63.0f, 1e-6f);
    const int k = int((0.5f + c) / c), r = int((0.5f + c) / c);
    room->Update(0.01f);
    EXPECT_EQ(water->GetHeight(k, r), 10);
    // Stopped, the surface goes with its effect and the object leaves it alone.
    room->StopPostEffects("water", true);
    room->Update(0.01f);
    room->Update(0.3f);
    EXPECT_EQ(pond->GetSurface(), nullptr);
    room->Render(math::Vec2(0.0f, 0.0f), 1.0f);
}

TEST(BipedTint, ColoursMultiplyChannelByChannel) {
    const struct {
        uint32_t a, b, product;
    } cases[] = {{0xFFFFFFFFu, 0x80FF8000u, 0x80FF8000u},
                 {0xFF808080u, 0xFF808080u, 0xFF404040u},
                 {0x00FFFFFFu, 0xFFFFFFFFu, 0x00FFFFFFu},
                 {0x12345678u, 0x00000000u, 0x00000000u}};
    for (const auto& c : cases) EXPECT_EQ(bones::MultiplyColours(c.a, c.b), c.product) << c.a;
}

}  // namespace
