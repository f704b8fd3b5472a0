// The elements and actors built on bipeds and soft bodies: biped and soft-body elements of a
// scene file (loaded, drawn, written back, reset, cloned), the cutscene's biped actor and a
// biped speaker of a dialog.
#include <gtest/gtest.h>

#include <string>

#include "scene/background/bg_element.h"
#include "scene/background/bg_scene.h"
#include "scene/bipeds/biped_anim.h"
#include "scene/bipeds/biped_instance.h"
#include "scene/cutscene/cutscene.h"
#include "scene/cutscene/dialog.h"
#include "scene/vfx/vfx_softbody.h"
#include "support/scene_fixture.h"

namespace {

using background::BGBiped;
using background::BGScene;
using background::BGSoftbody;
using math::Vec2;

// `n` frames of one bone standing at (x, y) pixels from the feet, turned by `rot` degrees.
std::string Keys(int n, float x, float y, float rot) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += (i ? ", " : "") + std::string("{Pos={") + std::to_string(x) + "," + std::to_string(y) +
             "}, Rot=" + std::to_string(rot) + "}";
    return s;
}

class BonesTest : public scenetest::SceneTest {
protected:
    void SetUp() override {
        scenetest::SceneTest::SetUp();
        bones::BipedManager::DestroyInstance();
        PutSolid("img/body.tga", 20, 40);
        PutSolid("img/cloth.tga", 64, 32);
        // A body bone that stands and one that turns over ten frames.
        PutText("anim/stand.sbp",
                "AnimationData = { { Name='body', Height=40, "
                "DefaultImg='img/body.tga', Frames={" +
                    Keys(10, 0, -40, 0) + "} } }\n");
        std::string turning;
        for (int i = 0; i < 6; ++i)
            turning +=
                (i ? ", " : "") + std::string("{Pos={0,-40}, Rot=") + std::to_string(i * 10) + "}";
        PutText("anim/turn.sbp",
                "AnimationData = { { Name='body', Height=40, "
                "DefaultImg='img/body.tga', Frames={" +
                    turning + "} }, { Name='head', Height=20, DefaultImg='img/body.tga', Frames={" +
                    Keys(6, 10, -80, 0) + "} } }\n");
        PutText("softbody/cloth.sbd",
                "Softbody = { Image = 'img/cloth.tga', Type = 'cloth', Clamping = 'left',\n"
                "  Width = 5, Height = 3, Gravity = 1, Friction = 0.5 }\n");
        ASSERT_EQ(bones::BipedManager::GetInstance()->Count(), 2);
    }
    void TearDown() override {
        scene_.reset();
        player_.reset();
        bones::BipedManager::DestroyInstance();
        scenetest::SceneTest::TearDown();
    }

    std::unique_ptr<BGScene> scene_ = std::make_unique<BGScene>();
    std::unique_ptr<CutscenePlayer> player_;
};

TEST_F(BonesTest, BipedAndSoftBodyElementsLoadDrawAndWriteBackTheirKeys) {
    PutText("bones.lua",
            "BGScene = { Background = {\n"
            "  { Type = 'biped', Biped = 'turn', Flipped = 1, Pos = { 0.3, 0.5 }, Sort = 2 },\n"
            "  { Type = 'softbody', Softbody = 'softbody/cloth.sbd', Pos = { 0.6, 0.2 },\n"
            "    Alpha = 0.5, Additive = 1, Sort = 1 },\n"
            "  { Type = 'biped', Biped = '', Pos = { 0.1, 0.1 } },\n"
            "  { Type = 'softbody', Softbody = 'softbody/none.sbd' } } }");
    ASSERT_TRUE(scene_->Load("bones.lua"));
    ASSERT_EQ(scene_->GetFrontLayer().size(), 4u);
    auto* body = dynamic_cast<BGSoftbody*>(scene_->GetFrontLayer()[2].get());
    auto* biped = dynamic_cast<BGBiped*>(scene_->GetFrontLayer()[3].get());
    ASSERT_NE(biped, nullptr);
    ASSERT_NE(body, nullptr);
    // The biped's size is its animation's bounds; it is drawn with its feet at its centre.
    ASSERT_NE(biped->GetInstance(), nullptr);
    EXPECT_TRUE(biped->GetInstance()->IsFlipped());
    Vec2 min, max;
    biped->GetInstance()->GetDefaultBounds(min, max);
    EXPECT_FLOAT_EQ(biped->Size.y, max.y - min.y);
    EXPECT_GT(biped->Size.y, 0.0f);
    EXPECT_FLOAT_EQ(biped->GetBounds().y, biped->Size.y * 0.5f);
    // The soft body takes its image's size and tilt.
    ASSERT_NE(body->GetBody(), nullptr);
    EXPECT_TRUE(body->GetBody()->IsBuilt());
    EXPECT_FLOAT_EQ(body->Size.x, 64.0f / 1024.0f);
    // A missing file leaves a body that did not load, and the default size.
    auto* broken = dynamic_cast<BGSoftbody*>(scene_->GetFrontLayer()[1].get());
    ASSERT_NE(broken, nullptr);
    EXPECT_FALSE(broken->GetBody()->IsBuilt());
    EXPECT_FLOAT_EQ(broken->Size.x, 0.1f);
    EXPECT_TRUE(log_.Has("Error loading Softbody object softbody/none.sbd"));
    // An empty biped name: no instance, nothing drawn.
    auto* nobody = dynamic_cast<BGBiped*>(scene_->GetFrontLayer()[0].get());
    ASSERT_NE(nobody, nullptr);
    EXPECT_EQ(nobody->GetInstance(), nullptr);

    // Half a second: the biped plays on (30 frames per second), the cloth sags under gravity.
    const float cloth_y = body->GetBody()->GetPoint(4, 2)->position.y;
    for (int i = 0; i < 30; ++i) scene_->Update(kStep);
    EXPECT_GT(biped->GetInstance()->GetFrame(), 0);
    EXPECT_GT(body->GetBody()->GetPoint(4, 2)->position.y, cloth_y);
    fake_->ClearCalls();
    scene_->RenderBackground(1.0f);
    scene_->RenderForeground(1.0f);
    EXPECT_GE(Calls("DrawPrimitive("), 1);         // the biped's bands
    EXPECT_GE(Calls("DrawIndexedPrimitive("), 1);  // the cloth's mesh
    EXPECT_EQ(body->GetBody()->color, 0x7FFFFFFFu);
    EXPECT_TRUE(body->GetBody()->additive);
    EXPECT_NEAR(biped->GetInstance()->position.x, 0.3f + biped->Size.x * 0.5f, 1e-6f);

    // Reset: the biped starts over, the body is built again.
    body->Alpha = 0.1f;
    scene_->Reset();
    EXPECT_EQ(biped->GetInstance()->GetFrame(), 0);
    EXPECT_FLOAT_EQ(body->Alpha, 0.5f);
    EXPECT_NEAR(body->GetBody()->GetPoint(4, 2)->position.y, cloth_y, 1e-6f);

    // Written back and read again: the same file.
    ASSERT_TRUE(scene_->Save("once.lua"));
    const std::string text = ReadData("once.lua");
    EXPECT_NE(text.find("Biped = \"turn\",\n         Flipped = 1,"), std::string::npos);
    EXPECT_NE(text.find("Softbody = \"softbody/cloth.sbd\",\n         Alpha = 0.500000,\n"
                        "         Additive = 1,"),
              std::string::npos);
    BGScene again;
    ASSERT_TRUE(again.Load("once.lua"));
    ASSERT_TRUE(again.Save("twice.lua"));
    EXPECT_EQ(ReadData("twice.lua"), text);

    // A clone names the resource and holds nothing until its SetResource.
    std::unique_ptr<background::BGElement> copy = biped->Clone();
    auto* clone = dynamic_cast<BGBiped*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->Biped, "turn");
    EXPECT_EQ(clone->GetInstance(), nullptr);
    clone->SetResource(clone->Biped);
    ASSERT_NE(clone->GetInstance(), nullptr);
    // It keeps the original's mirroring, and a soft body's copy its blending.
    EXPECT_TRUE(clone->GetInstance()->IsFlipped());
    std::unique_ptr<background::BGElement> body_copy = body->Clone();
    auto* cloth = dynamic_cast<background::BGSoftbody*>(body_copy.get());
    ASSERT_NE(cloth, nullptr);
    EXPECT_FLOAT_EQ(cloth->Alpha, 0.5f);
    EXPECT_TRUE(cloth->Additive);
}

TEST_F(BonesTest, BipedActorEndsACycleWhenItsAnimationWrapsAndDrawsWhereItStands) {
    PutText("cutscenes/b.lua",
            "Cutscene = { Actors = { 'pip' } }\n"
            "pip = { Type = 'biped', FromData = 'turn', Frames = {\n"
            "  { From = { 512, 600 }, Flip = true },\n"
            "  { DelayAnimation = true, Flip = true, CustomAction = 'TURNED' } } }");
    player_ = std::make_unique<CutscenePlayer>();
    ASSERT_TRUE(player_->Load("cutscenes/b.lua"));
    int calls = 0;
    player_->SetEventCallback(
        [](const std::string& action, const std::string&, CutsceneTrack*, void* user) {
            if (action == "TURNED") ++*static_cast<int*>(user);
        },
        &calls);
    auto* pip = dynamic_cast<CutsceneBipedActor*>(player_->FindTrack("pip")->actor.get());
    ASSERT_NE(pip, nullptr);
    EXPECT_EQ(pip->GetInstance().GetAnimationName(), "turn");
    // Six frames at 30 per second: the animation wraps after 0.2 seconds.
    int frames = 0;
    while (!calls && frames < 100) {
        Tick();
        player_->Update(kStep);
        ++frames;
    }
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(frames, 12, 2);
    EXPECT_EQ(pip->GetAnimValue(), 0);  // a biped gives no animation value
    player_->Render(Vec2(0.1f, 0.0f), 1.0f);
    EXPECT_NEAR(pip->GetInstance().position.x, 0.4f, 1e-6f);
    EXPECT_TRUE(pip->GetInstance().IsFlipped());
    // The drawn bone is hit; a point far from it is not.
    Vec2 min, max;
    ASSERT_TRUE(pip->GetInstance().GetBounds(min, max));
    const Vec2 inside = pip->GetInstance().position + (min + max) * 0.5f;
    EXPECT_TRUE(pip->HitTest(inside));
    EXPECT_FALSE(pip->HitTest(Vec2(0.05f, 0.05f)));
}

TEST_F(BonesTest, BipedSpeakerIsMadeForATypeBipedSlotAndEntersFromTheEdge) {
    PutText("dialog/dialog_data.lua",
            "DialogData = { SlotC = 2, Slot1 = { 0.25, 0.9 }, Slot2 = { 0.75, 0.9 } }");
    PutText("dialog/dialog_scene.lua",
            "DialogScene = { { Name = 'b', Slot1 = 'stand', Type1 = 'BIPED', Animation1 = 'turn',\n"
            "  Slot2 = 'stand', Type2 = 'biped' } }");
    DialogManager::GetInstance().Reload();
    DialogScenePlayer player;
    player.StartScene("b", false);
    ASSERT_EQ(player.GetSlots().size(), 2u);
    const DialogSlot& left = *player.GetSlots()[0];
    ASSERT_NE(dynamic_cast<CutsceneBipedActor*>(left.actor.get()), nullptr);
    EXPECT_EQ(static_cast<CutsceneBipedActor*>(left.actor.get())->GetInstance().GetAnimationName(),
              "turn");
    // Without an extent a biped enters from x = 0 and stands with its position on the anchor.
    EXPECT_FLOAT_EQ(left.position.x, 0.0f);
    for (int i = 0; i < 40; ++i) player.Update(kStep);
    EXPECT_FLOAT_EQ(left.position.x, 0.25f);
    EXPECT_FLOAT_EQ(left.position.y, 0.9f);
    EXPECT_FLOAT_EQ(player.GetSlots()[1]->position.x, 0.75f);
}

}  // namespace
