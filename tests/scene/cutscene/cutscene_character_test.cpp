// Cutscene characters: the character files, layered frame animations and their ends, NextAnim
// and idle choice, flipping, and the alpha hit test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/debug_draw.h"
#include "scene/cutscene/cutscene_character.h"
#include "support/scene_fixture.h"

namespace {

using math::Vec2;

// Writes character files and images, has the shared CharacterManager read them, and checks the
// data it keeps and how actors play it. Actor binds a new actor to a character by name;
// PlayAnimation or an idle choice sets the current animation, Update steps the frames of its
// layers, and Render places the layer sprites whose positions and flips the tests read. The
// manager is a singleton, so SetUp runs its load again before a test. The last test checks the
// focus rules alone, without this fixture.
class CharacterTest : public scenetest::SceneTest {
protected:
    void SetUp() override {
        scenetest::SceneTest::SetUp();
        for (const char* f : {"chars/a.tga", "chars/b.tga", "chars/c.tga"}) PutSolid(f, 32, 64);
        PutSolid("chars/wide.tga", 64, 128);
        // Left half clear, right half opaque.
        std::vector<uint32_t> half(64 * 32);
        // Pixels run row by row, 64 to a row. Both values are white and differ in the top byte
        // alone, the alpha: 0 for x 0 to 31, 255 for x 32 to 63.
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x)
                half[size_t(y * 64 + x)] = x < 32 ? 0x00FFFFFFu : 0xFFFFFFFFu;
        PutImage("chars/half.tga", 64, 32, half);
        PutText(
            "character/ann.lua",
            "Character = { Idle = { 'stand' }, Pos = { 512, 384 }, FadeIn = 0.5,\n"
            "  ShouldShow = 'chest', Animations = { 'stand', 'wave', 'hold', 'talk',\n"
            "  'hit', 'flipme', 'bad', 'missing', 42 } }\n"
            "stand = { Layers = { { Frames = 'chars/a.tga' } } }\n"
            "wave = { NextAnim = 'talk', Layers = {\n"
            "  { Frames = { 'chars/a.tga', 'chars/b.tga', 'chars/c.tga' } },\n"
            "  { Frames = { { Anim = 'chars/c.tga', Duration = 0.2, SFX = 'x' }, 'chars/b.tga',\n"
            "    'chars/a.tga' }, Offset = { 10, 20 } } } }\n"
            "hold = { Layers = { { Frames = { 'chars/a.tga', 'chars/b.tga' }, WrapAnim = false },\n"
            "  { Frames = { 'chars/a.tga', 'chars/b.tga', 'chars/c.tga' } } } }\n"
            "talk = { Layers = { { Frames = { 'chars/b.tga', 'chars/c.tga' } } } }\n"
            "hit = { Layers = { { Frames = 'chars/half.tga' } } }\n"
            "flipme = { Layers = { { Frames = 'chars/wide.tga' },\n"
            "  { Frames = 'chars/a.tga', Offset = { 10, 20 } } } }\n"
            "bad = { Layers = { { Frames = 5 }, { Frames = {} } } }\n");
        PutText("character/bob.lua",
                "Character = { Idle = { 'stand', 'stand2' }, Animations = { 'stand', 'stand2' } }\n"
                "stand = { Layers = { { Frames = 'chars/a.tga' } } }\n"
                "stand2 = { Layers = { { Frames = 'chars/b.tga' } } }\n");
        PutText("character/Sprites.LUA", "Character = { Animations = {} }");
        PutText("character/broken.lua", "Character = {");
        PutText("character/plain.lua", "Something = {}");
        CharacterManager::GetInstance();  // built (and loaded) on first use
        // If the line above was the first use, it has already logged the faulty files. Clearing
        // here leaves the lines of one load, which the exact counts in the tests depend on.
        log_.Lines().clear();
        CharacterManager::GetInstance().LoadAll();
    }

    std::unique_ptr<CutsceneCharacter> Actor(const std::string& character) {
        auto actor = std::make_unique<CutsceneCharacter>(nullptr);
        actor->SetSource(character);
        return actor;
    }
    static std::string Playing(const CutsceneCharacter& c) {
        return c.GetAnimation() ? c.GetAnimation()->name : "<none>";
    }
};

TEST_F(CharacterTest, CharacterFilesAreReadOnceByTitle) {
    CharacterManager& m = CharacterManager::GetInstance();
    // ann and bob count. broken.lua does not parse, plain.lua has no Character table, and
    // Sprites.LUA adds no entry either.
    EXPECT_EQ(m.Count(), 2);
    const CharacterData* ann = m.Find("ANN");
    ASSERT_NE(ann, nullptr);
    EXPECT_EQ(m.Find("sprites"), nullptr);
    EXPECT_EQ(m.Find("plain"), nullptr);
    EXPECT_TRUE(log_.Has("Unable to load character data character/broken.lua!  [MSG_ERROR]"));
    EXPECT_TRUE(log_.Has("No valid animation frames in animation bad  [MSG_ERROR]"));
    // One line for each layer of bad: Frames = 5 and Frames = {} both yield no frame.
    EXPECT_EQ(log_.Count("No valid animation frames in animation bad"), 2);
    EXPECT_NEAR(ann->position.x, 0.5f, 1e-6f);
    EXPECT_FLOAT_EQ(ann->fade_in, 0.5f);
    EXPECT_EQ(ann->show, "chest");
    EXPECT_EQ(ann->GetAnimationCount(), 7);  // 'missing' has no table, 42 is no name
    const CharacterAnimation* wave = ann->FindAnimation("WAVE");
    ASSERT_NE(wave, nullptr);
    ASSERT_EQ(wave->layers.size(), 2u);
    EXPECT_NEAR(wave->layers[1].offset.x, 10.0f / 1024.0f, 1e-7f);
    EXPECT_FLOAT_EQ(wave->layers[1].frames[0].duration, 0.2f);
    EXPECT_EQ(wave->layers[1].frames[0].sound, "x");
    EXPECT_EQ(ann->FindAnimation("bad")->layers.size(), 2u);  // empty layers are kept

    // Loading the same title again keeps the first data.
    PutText("character/ann.lua", "Character = { Idle = { 'other' } }");
    m.LoadFile("character/ann.lua");
    EXPECT_EQ(m.Find("ann"), ann);
    EXPECT_EQ(ann->idle.front(), "stand");
}

// Animations that all share one list of 64 layers of 4,096 frames would make 67 million
// frames: a file's frames are bounded in all, the cut told in one line. The animations within
// the bound are whole, and a name given twice is read once.
TEST_F(CharacterTest, AnimationsSharingHugeListsAreBoundedInAll) {
    // The loop writes A1 to A255 at places 2 to 256, so A1 stands at places 1 and 2. The 64 layers
    // share one Lua table, but each counts its 4,096 frames.
    PutText("character/crowd.lua",
            "local frames = {} for i = 1, 4096 do frames[i] = 'chars/a.tga' end\n"
            "local layers = {} for i = 1, 64 do layers[i] = { Frames = frames } end\n"
            "Character = { Animations = { 'A1' } }\n"
            "for a = 1, 255 do Character.Animations[a + 1] = 'A' .. a\n"
            "  _G['A' .. a] = { Layers = layers } end\n");
    CharacterManager& m = CharacterManager::GetInstance();
    m.LoadFile("character/crowd.lua");
    const CharacterData* crowd = m.Find("crowd");
    ASSERT_NE(crowd, nullptr);
    // A1 alone takes 64 * 4096 = 262144 frames, exactly the bound, and is kept whole; A2 is the
    // first to go over.
    EXPECT_EQ(crowd->GetAnimationCount(), 1);
    const CharacterAnimation* first = crowd->FindAnimation("a1");
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->layers.size(), 64u);
    size_t frames = 0;
    for (const CharacterLayer& layer : first->layers) frames += layer.frames.size();
    EXPECT_EQ(frames, size_t(limits::kCharacterFrames));
    EXPECT_EQ(log_.Count("character/crowd.lua: its animations hold more than 262144 frames in "
                         "all; the frames from animation A2 on are left out"),
              1)
        << log_.All();
}

TEST_F(CharacterTest, AnimationEndsWhenItsLastLayerCompletesAPassAndNextAnimFollows) {
    auto ann = Actor("ann");
    // Both layers have three frames. The second one's first frame asks for 0.2 seconds, yet it is
    // a still image and takes one update like the others, so the two passes end together.
    ann->PlayAnimation("wave");
    ann->Update(kStep);
    ann->Update(kStep);
    EXPECT_EQ(Playing(*ann), "wave");
    EXPECT_EQ(ann->GetAnimValue(), 1);
    EXPECT_EQ(ann->GetLayerFrame(0), 2);
    ann->Update(kStep);  // three still frames: three updates
    // 0 marks the update in which the pass ended; it read 1 before. talk is already current by
    // now, so the value tells of the animation just finished.
    EXPECT_EQ(ann->GetAnimValue(), 0);
    EXPECT_EQ(Playing(*ann), "talk");
    EXPECT_EQ(ann->GetAnimCycles(), 1);
    // Without NextAnim the character goes back to an idle animation in the same update.
    ann->Update(kStep);
    ann->Update(kStep);
    EXPECT_EQ(Playing(*ann), "stand");
    // An unknown name leaves nothing playing; the next update picks the idle one.
    ann->PlayAnimation("nope");
    EXPECT_EQ(Playing(*ann), "<none>");
    ann->Update(kStep);
    EXPECT_EQ(Playing(*ann), "stand");
}

// Layer 0 has two frames and no wrap, layer 1 has three. Update 1 shows frame 1, update 2 ends
// layer 0 and leaves it on frame 1, and update 3 completes layer 1, which ends hold as a whole.
TEST_F(CharacterTest, LayerWithoutWrapStaysOnItsLastFrame) {
    auto ann = Actor("ann");
    ann->PlayAnimation("hold");
    ann->Update(kStep);
    EXPECT_EQ(ann->GetLayerFrame(0), 1);
    EXPECT_FALSE(ann->IsLayerEnded(0));
    ann->Update(kStep);
    EXPECT_TRUE(ann->IsLayerEnded(0));
    EXPECT_EQ(ann->GetLayerFrame(0), 1);
    EXPECT_EQ(ann->GetLayerSprite(0)->GetImageName(), "chars/b.tga");
    EXPECT_EQ(Playing(*ann), "hold");  // the other layer still plays
    ann->Update(kStep);
    EXPECT_EQ(Playing(*ann), "stand");
}

TEST_F(CharacterTest, IdleAnimationsAreChosenWhenNothingPlays) {
    auto ann = Actor("ann");
    EXPECT_EQ(Playing(*ann), "<none>");
    ann->Update(kStep);  // one idle name: the first update starts it
    EXPECT_EQ(Playing(*ann), "stand");

    // With two idle names both come up.
    auto bob = Actor("bob");
    // stand and stand2 have one frame each, so an update ends one and picks again: about 60 picks.
    // An even choice gives some 30 to each, and the bound of 5 leaves wide room for chance.
    int seen_first = 0, seen_second = 0;
    for (int i = 0; i < 60; ++i) {
        bob->Update(kStep);
        seen_first += Playing(*bob) == "stand";
        seen_second += Playing(*bob) == "stand2";
    }
    EXPECT_GT(seen_first, 5);
    EXPECT_GT(seen_second, 5);

    // Two actors of one character play independently.
    auto a1 = Actor("ann");
    auto a2 = Actor("ann");
    a1->PlayAnimation("wave");
    a2->PlayAnimation("wave");
    // Two updates take a1 to frame 2, the last of wave; a third would switch it to talk. a2 stays
    // on 0 because the frame index is the actor's, not the shared data's.
    a1->Update(kStep);
    a1->Update(kStep);
    EXPECT_EQ(a1->GetLayerFrame(0), 2);
    EXPECT_EQ(a2->GetLayerFrame(0), 0);
    a2->Update(kStep);
    EXPECT_EQ(a2->GetLayerFrame(0), 1);
    EXPECT_EQ(Playing(*a1), "wave");

    // Without data an actor is inert.
    auto nobody = Actor("nobody");
    nobody->PlayAnimation("stand");
    nobody->Update(kStep);
    EXPECT_EQ(Playing(*nobody), "<none>");
    EXPECT_FALSE(nobody->HitTest(Vec2(0.5f, 0.5f)));
}

// Mirroring takes x to group width - offset - layer width. The group is as wide as wide.tga, 64
// pixels, so the small layer goes from 10 to 64 - 10 - 32 = 22 and the wide one stays at 0. Render
// follows a change of flip or scale before the sprites are read.
TEST_F(CharacterTest, FlippedCharacterMirrorsEveryLayerWithinTheWidthOfTheLayers) {
    auto ann = Actor("ann");
    ann->PlayAnimation("flipme");
    ann->SetPosition(Vec2(0.25f, 0.25f));
    ann->Render(Vec2(0.0f, 0.0f), 1.0f);
    ui::UISprite* wide = ann->GetLayerSprite(0);
    ui::UISprite* small = ann->GetLayerSprite(1);
    EXPECT_NEAR(small->GetPosition().x, 0.25f + 10.0f / 1024.0f, 1e-6f);
    // UV0 left of UV1 draws the image as stored; the flip swaps the two, which mirrors the picture
    // itself besides its place.
    EXPECT_LT(small->GetUV0().x, small->GetUV1().x);
    EXPECT_NEAR(ann->GetExtent().x, 64.0f / 1024.0f, 1e-6f);

    ann->SetFlipped(true);
    ann->Render(Vec2(0.0f, 0.0f), 1.0f);
    EXPECT_NEAR(wide->GetPosition().x, 0.25f, 1e-6f);
    // The small layer spans 10..42 of the 64 pixels: mirrored it spans 22..54.
    EXPECT_NEAR(small->GetPosition().x, 0.25f + 22.0f / 1024.0f, 1e-6f);
    EXPECT_NEAR(small->GetPosition().y, 0.25f + 20.0f / 768.0f, 1e-6f);
    EXPECT_GT(small->GetUV0().x, small->GetUV1().x);
    EXPECT_GT(wide->GetUV0().x, wide->GetUV1().x);
    // Scale and zoom grow the images, and the offsets with the zoom.
    ann->SetFlipped(false);
    // Scale 2 times zoom 0.5 is 1, so the image keeps its 64 pixels. The offset takes the zoom but
    // not the scale, and the view position is taken off before the zoom: (0.25 + 0.0098 - 0.05) *
    // 0.5 = 0.1049.
    ann->SetScale(2.0f);
    ann->Render(Vec2(0.05f, 0.0f), 0.5f);
    EXPECT_NEAR(wide->GetSize().x, 64.0f / 1024.0f, 1e-6f);
    EXPECT_NEAR(small->GetPosition().x, (0.25f + 10.0f / 1024.0f - 0.05f) * 0.5f, 1e-6f);
}

TEST_F(CharacterTest, HitTestAnswersWhereTheImageIsOpaqueAndMarksTheLayer) {
    auto ann = Actor("ann");
    EXPECT_FALSE(ann->HitTest(Vec2(0.5f, 0.5f)));  // nothing playing
    ann->PlayAnimation("hit");
    ann->SetPosition(Vec2(0.5f, 0.5f));
    ann->Render(Vec2(0.0f, 0.0f), 1.0f);
    // Pixels (10, 16) and (50, 16) of the 64 by 32 image: the first falls in the clear half, the
    // second in the opaque one.
    const Vec2 clear(0.5f + 10.0f / 1024.0f, 0.5f + 16.0f / 768.0f);
    const Vec2 solid(0.5f + 50.0f / 1024.0f, 0.5f + 16.0f / 768.0f);
    dd::DebugDraw& dd = dd::DebugDraw::GetInstance();
    EXPECT_FALSE(ann->HitTest(clear));
    EXPECT_EQ(dd.GetBoxCount(), 0);
    EXPECT_TRUE(ann->HitTest(solid));
    EXPECT_EQ(dd.GetBoxCount(), 1);
    EXPECT_FALSE(ann->HitTest(Vec2(0.4f, 0.5f)));
    // Mirrored, the clear half is on the right.
    ann->SetFlipped(true);
    ann->Render(Vec2(0.0f, 0.0f), 1.0f);
    // Pixel 10 now reads about column 53 of the image, which is opaque, and pixel 50 about column
    // 13, which is clear.
    EXPECT_TRUE(ann->HitTest(clear));
    EXPECT_FALSE(ann->HitTest(solid));
}

TEST(CharacterFocusRules, ShowListFirstThenHideList) {
    CharacterData data;
    CharacterFocus focus;
    EXPECT_TRUE(focus.AllowsItem("chest"));  // no character: no restriction
    EXPECT_FALSE(focus.BlocksInput());
    focus.character = &data;
    focus.block_input = true;
    focus.hide = {"Lamp"};
    EXPECT_TRUE(focus.AllowsItem("chest"));
    EXPECT_FALSE(focus.AllowsItem("LAMP"));
    // chest is on the show list alone and passes, door is on neither and fails, lamp is on both
    // and fails, so the hide list has the last word. Names match without regard to case.
    focus.show = {"Chest", "lamp"};
    EXPECT_TRUE(focus.AllowsItem("chest"));
    EXPECT_FALSE(focus.AllowsItem("door"));
    EXPECT_FALSE(focus.AllowsItem("lamp"));
    EXPECT_TRUE(focus.BlocksInput());
    // Suspending lifts both the lists and the input block while leaving them set: door was refused
    // just above.
    focus.suspended = true;
    EXPECT_TRUE(focus.AllowsItem("door"));
    EXPECT_FALSE(focus.BlocksInput());
    EXPECT_EQ(CharacterFocus::Get(), nullptr);  // nothing sets one
}

}  // namespace
