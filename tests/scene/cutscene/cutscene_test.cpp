// The cutscene player: a run at a fixed step with its log lines, events and custom actions;
// moves and their durations; delays by time, event and animation; the draw order; the files
// it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene/cutscene/cutscene.h"
#include "scene/cutscene/cutscene_character.h"
#include "support/scene_fixture.h"

namespace {

using math::Vec2;

struct Call {
    std::string action;
    std::string target;
    std::string track;
    int frame;
};

class CutsceneTest : public scenetest::SceneTest {
protected:
    void SetUp() override {
        scenetest::SceneTest::SetUp();
        PutSolid("img/lamp.tga", 32, 64);
        PutSolid("img/lamp_on.tga", 32, 64);
        for (const char* f : {"chars/ann_a.tga", "chars/ann_b.tga", "chars/ann_c.tga"})
            PutSolid(f, 64, 128);
        PutText("character/ann.lua",
                "Character = { Idle = { 'stand' }, Animations = { 'stand', 'wave', 'walk' } }\n"
                "stand = { Layers = { { Frames = { 'chars/ann_a.tga' } } } }\n"
                "wave = { Layers = { { Frames = { 'chars/ann_a.tga', 'chars/ann_b.tga', "
                "'chars/ann_c.tga' } } } }\n"
                "walk = { NextAnim = 'walk', Layers = { { Frames = { 'chars/ann_b.tga', "
                "'chars/ann_c.tga' } } } }\n");
        CharacterManager::GetInstance().LoadAll();
    }

    static void Record(const std::string& action, const std::string& target, CutsceneTrack* track,
                       void* user) {
        auto* self = static_cast<CutsceneTest*>(user);
        self->calls_.push_back(Call{action, target, track ? track->name : "", self->frame_});
    }

    // A player of the file `text`, with the recording callback.
    CutscenePlayer& Play(const std::string& text) {
        PutText("cutscenes/test.lua", text);
        player_ = std::make_unique<CutscenePlayer>();
        EXPECT_TRUE(player_->Load("cutscenes/test.lua"));
        player_->SetEventCallback(&CutsceneTest::Record, this);
        frame_ = 0;
        return *player_;
    }
    // One frame at the fixed step: the frame timer, then the player.
    void Frame() {
        ++frame_;
        Tick();
        player_->Update(kStep);
    }
    // Frames until the named track's step index reaches `index` (at most `max`); the frame count.
    int FramesUntilStep(const std::string& track, int index, int max = 1000) {
        CutsceneTrack* t = player_->FindTrack(track);
        int n = 0;
        while (t && t->step_index < index && n < max) {
            Frame();
            ++n;
        }
        return n;
    }

    std::unique_ptr<CutscenePlayer> player_;
    std::vector<Call> calls_;
    int frame_ = 0;
};

TEST_F(CutsceneTest, RunAtAFixedStepWithItsLogLinesEventsAndActions) {
    CutscenePlayer& player = Play(
        "Cutscene = { Music = 'harbour_theme', NextCutscene = 'later', "
        "Actors = { 'ann', 'lamp', 'ghost', 'empty', 'nothere', 5 } }\n"
        "ann = { Type = 'character', FromData = 'ann', Frames = {\n"
        "  { From = { 100, 600 }, To = { 512, 384 }, Duration = 1, SetAnimation = 'walk',\n"
        "    TriggerEvent = 'arrived', TriggerAudio = 'footsteps' },\n"
        "  { DelayTime = 0.5, SetAnimation = 'stand', CustomAction = 'SAY', CustomTarget = 'hi' } "
        "} }\n"
        "lamp = { Type = 'DECAL', FromData = 'img/lamp.tga', Frames = {\n"
        "  { DelayEvent = 'arrived', From = { 900, 100 }, SetAnimation = 'img/lamp_on.tga',\n"
        "    CustomAction = 'LIGHT', TriggerEvent = 'lit' } } }\n"
        "ghost = { Type = 'spirit', Frames = { {} } }\n"
        "empty = { Type = 'decal' }\n");
    EXPECT_TRUE(log_.Has("Invalid Type/FromData: Unable to load actor ghost  [MSG_WARNING]"));
    EXPECT_TRUE(log_.Has("Actor contains no frames! Unable to load empty  [MSG_WARNING]"));
    EXPECT_EQ(player.GetMusic(), "harbour_theme");
    EXPECT_EQ(player.GetNextCutscene(), "later");
    ASSERT_EQ(player.GetTracks().size(), 2u);
    CutsceneTrack* ann = player.FindTrack("ann");
    CutsceneTrack* lamp = player.FindTrack("lamp");
    ASSERT_NE(ann, nullptr);
    ASSERT_NE(lamp, nullptr);
    EXPECT_FALSE(ann->started);  // nothing is drawn before the first step starts

    Frame();
    EXPECT_TRUE(ann->started);
    EXPECT_FALSE(lamp->started);
    EXPECT_EQ(sounds_.Count("footsteps"), 1);
    auto* ann_actor = static_cast<CutsceneCharacter*>(ann->actor.get());
    ASSERT_NE(ann_actor->GetAnimation(), nullptr);
    EXPECT_EQ(ann_actor->GetAnimation()->name, "walk");
    // Halfway through the move, halfway along the line.
    for (int i = 0; i < 29; ++i) Frame();
    EXPECT_NEAR(ann_actor->GetPosition().x, (100.0f + 0.5f * 412.0f) / 1024.0f, 2e-3f);
    // The move ends exactly on its target and raises its event in that frame.
    const int arrived = 30 + FramesUntilStep("ann", 1);
    EXPECT_NEAR(arrived, 60, 1);
    EXPECT_FLOAT_EQ(ann_actor->GetPosition().x, 0.5f);
    EXPECT_FLOAT_EQ(ann_actor->GetPosition().y, 0.5f);
    EXPECT_TRUE(player.HasEvent("ARRIVED"));
    EXPECT_EQ(player.FindEvent("arrived")->track, ann);
    // The lamp's track is visited before ann's: it sees the event in the next frame, starts
    // and, without a move, ends at once.
    EXPECT_FALSE(lamp->started);
    Frame();
    EXPECT_TRUE(lamp->started);
    ASSERT_EQ(calls_.size(), 1u);
    EXPECT_EQ(calls_[0].action, "LIGHT");
    EXPECT_EQ(calls_[0].track, "lamp");
    EXPECT_EQ(calls_[0].frame, arrived + 1);
    EXPECT_NEAR(lamp->actor->GetPosition().x, 900.0f / 1024.0f, 1e-6f);
    // Ann waits half a second of frame time, then says hello and is through.
    while (calls_.size() < 2 && frame_ < 400) Frame();
    ASSERT_EQ(calls_.size(), 2u);
    EXPECT_EQ(calls_[1].action, "SAY");
    EXPECT_EQ(calls_[1].target, "hi");
    EXPECT_NEAR(calls_[1].frame - arrived, 31, 1);
    EXPECT_FALSE(player.IsFinished());  // the frame with the last step keeps it running
    Frame();
    EXPECT_TRUE(player.IsFinished());
    // A finished player still animates its actors and does nothing else.
    const int cycles = ann_actor->GetAnimCycles();
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_GT(ann_actor->GetAnimCycles(), cycles);
    EXPECT_EQ(calls_.size(), 2u);
}

TEST_F(CutsceneTest, MovesTakeTheirDurationOrDistanceOverSpeed) {
    struct Case {
        const char* step;
        int frames;  // until the step is done
        Vec2 end;    // where the actor stands then
    };
    const Case cases[] = {
        {"To = { 512, 384 }, Duration = 2", 120, Vec2(0.5f, 0.5f)},
        // From (0.25, 0.5) a quarter screen to the right at 0.5 per second.
        {"From = { 256, 384 }, To = { 512, 384 }, MoveSpeed = 0.5", 30, Vec2(0.5f, 0.5f)},
        {"From = { 256, 384 }, To = { 512, 384 }, MoveSpeed = 0", 60, Vec2(0.5f, 0.5f)},
        // No target: the step ends in the frame it starts; the actor stays.
        {"From = { 256, 384 }, To = { 0, 0 }, Duration = 3", 1, Vec2(0.25f, 0.5f)},
        // A waypoint number: resolved to the origin.
        {"From = { 256, 384 }, To = 3, Duration = 0.5", 30, Vec2(0.0f, 0.0f)},
    };
    for (const Case& c : cases) {
        Play(std::string("Cutscene = { Actors = { 'lamp' } }\n"
                         "lamp = { Type = 'decal', FromData = 'img/lamp.tga', Frames = { { ") +
             c.step + " } } }\n");
        const int frames = FramesUntilStep("lamp", 1);
        EXPECT_NEAR(frames, c.frames, 1) << c.step;
        const Vec2 at = player_->FindTrack("lamp")->actor->GetPosition();
        EXPECT_NEAR(at.x, c.end.x, 1e-5f) << c.step;
        EXPECT_NEAR(at.y, c.end.y, 1e-5f) << c.step;
    }
}

TEST_F(CutsceneTest, EachTrackTakesAtMostOneStepPerFrameAndDelaysShareOneClock) {
    Play(
        "Cutscene = { Actors = { 'lamp', 'ann' } }\n"
        "lamp = { Type = 'decal', FromData = 'img/lamp.tga', Frames = {\n"
        "  { SetAnimation = 'img/lamp_on.tga', CustomAction = 'ONE' },\n"
        "  { CustomAction = 'TWO' },\n"
        "  { DelayTime = 2, CustomAction = 'THREE' },\n"
        "  { DelayTime = 3, CustomAction = 'FOUR' } } }\n"
        "ann = { Type = 'character', FromData = 'ann', Frames = {\n"
        "  { DelayEvent = 'never', CustomAction = 'NEVER' } } }\n");
    while (frame_ < 400) Frame();
    ASSERT_EQ(calls_.size(), 4u);
    EXPECT_EQ(calls_[0].frame, 1);
    EXPECT_EQ(calls_[1].frame, 2);
    // The delay clock runs only while a step waits on it, and is never reset: the second
    // delay ends about one second after the first, not three.
    EXPECT_NEAR(calls_[2].frame, 2 + 120, 1);
    EXPECT_NEAR(calls_[3].frame - calls_[2].frame, 60, 2);
    // An event that is never raised holds its track, and the player, for ever.
    EXPECT_FALSE(player_->IsFinished());
    EXPECT_EQ(player_->FindTrack("ann")->step_index, 0);
}

TEST_F(CutsceneTest, DelayAnimationWaitsForTheActorsAnimationToCompleteACycle) {
    Play(
        "Cutscene = { Actors = { 'ann' } }\n"
        "ann = { Type = 'character', FromData = 'ann', Frames = {\n"
        "  { SetAnimation = 'wave' },\n"
        "  { DelayAnimation = true, CustomAction = 'WAVED' } } }\n");
    // Frame 1 starts the wave; three still frames take three updates (frames 2 to 4).
    while (calls_.empty() && frame_ < 100) Frame();
    ASSERT_EQ(calls_.size(), 1u);
    EXPECT_EQ(calls_[0].frame, 4);
    auto* ann = static_cast<CutsceneCharacter*>(player_->FindTrack("ann")->actor.get());
    // No NextAnim: the character is back on its idle animation.
    ASSERT_NE(ann->GetAnimation(), nullptr);
    EXPECT_EQ(ann->GetAnimation()->name, "stand");
}

TEST_F(CutsceneTest, SortDecidesTheDrawOrderAndIsSetOnlyWhileAStepMoves) {
    Play(
        "Cutscene = { Actors = { 'a', 'b', 'c' } }\n"
        "a = { Type = 'decal', FromData = 'img/lamp.tga', Frames = { { SetSort = 50 } } }\n"
        "b = { Type = 'decal', FromData = 'img/lamp.tga', Frames = { {} } }\n"
        "c = { Type = 'decal', FromData = 'img/lamp.tga', Frames = {\n"
        "  { To = { 300, 300 }, Duration = 0.1, SetSort = -5 } } }\n");
    const float a_sort = player_->FindTrack("a")->actor->GetSort();
    Frame();
    // A step without a move ends before it could set the sort.
    EXPECT_FLOAT_EQ(player_->FindTrack("a")->actor->GetSort(), a_sort);
    EXPECT_FLOAT_EQ(player_->FindTrack("c")->actor->GetSort(), -5.0f);
    player_->Render(Vec2(0.0f, 0.0f), 1.0f);
    std::vector<std::string> order;
    for (const auto& t : player_->GetTracks()) order.push_back(t->name);
    EXPECT_EQ(order, (std::vector<std::string>{"c", "a", "b"}));
    // Equal sorts keep their order, whatever it was.
    for (const auto& t : player_->GetTracks()) t->actor->SetSort(1.0f);
    player_->Render(Vec2(0.0f, 0.0f), 1.0f);
    order.clear();
    for (const auto& t : player_->GetTracks()) order.push_back(t->name);
    EXPECT_EQ(order, (std::vector<std::string>{"c", "a", "b"}));
    // Actors made later sort after earlier ones by default.
    auto first = CutsceneActorFactory::GetInstance().Create("decal", nullptr);
    auto second = CutsceneActorFactory::GetInstance().Create("decal", nullptr);
    EXPECT_LT(first->GetSort(), second->GetSort());
}

TEST_F(CutsceneTest, FilesThatCannotBePlayedAreLogged) {
    CutscenePlayer missing;
    EXPECT_FALSE(missing.Load("cutscenes/none.lua"));
    EXPECT_TRUE(log_.Has("Unable to load cutscene data cutscenes/none.lua!  [MSG_ERROR]"));
    missing.Update(kStep);
    EXPECT_TRUE(missing.IsFinished());

    PutText("cutscenes/a.lua", "Other = {}");
    CutscenePlayer no_table;
    EXPECT_FALSE(no_table.Load("cutscenes/a.lua"));
    EXPECT_TRUE(log_.Has("Unable to parse cutscene data cutscenes/a.lua!"));

    PutText("cutscenes/b.lua", "Cutscene = { Music = 'm', Actors = 'ann' }");
    CutscenePlayer no_actors;
    EXPECT_FALSE(no_actors.Load("cutscenes/b.lua"));
    EXPECT_TRUE(log_.Has("Unable to parse actor data cutscenes/b.lua!"));
    EXPECT_EQ(no_actors.GetMusic(), "m");

    // A second file adds its actors after the first one's.
    PutText("cutscenes/c.lua",
            "Cutscene = { Actors = { 'x' } }\n"
            "x = { Type = 'decal', Frames = { {} } }");
    PutText("cutscenes/d.lua", "Cutscene = { Actors = {} }");
    CutscenePlayer both;
    EXPECT_TRUE(both.Load("cutscenes/d.lua"));
    EXPECT_TRUE(both.Load("cutscenes/c.lua"));
    EXPECT_TRUE(both.Load("cutscenes/c.lua"));
    EXPECT_EQ(both.GetTracks().size(), 2u);

    // More actors than a scene shows: the first 128 are made, the rest told in one line.
    PutText("cutscenes/crowd.lua",
            "Cutscene = { Actors = {} } for i = 1, 5000 do Cutscene.Actors[i] = 'x' end\n"
            "x = { Type = 'decal', Frames = { {} } }");
    CutscenePlayer crowd;
    EXPECT_TRUE(crowd.Load("cutscenes/crowd.lua"));
    EXPECT_FALSE(crowd.GetTracks().empty());
    EXPECT_LE(crowd.GetTracks().size(), 128u);
    EXPECT_EQ(log_.Count("Actors has 5000 rows, more than 128: 4872 left out, past row 128"), 1)
        << log_.All();
}

TEST_F(CutsceneTest, OtherLayersAddActorKindsAndTheFirstRegistrationStays) {
    struct Marker : CutsceneActor {
        using CutsceneActor::CutsceneActor;
        bool IsExternal() const override { return true; }
        void Update(float) override { ++updates; }
        int updates = 0;
    };
    CutsceneActorFactory& factory = CutsceneActorFactory::GetInstance();
    EXPECT_TRUE(factory.Register(
        "testmarker", [](void* owner) { return std::make_unique<Marker>(owner); }, false));
    EXPECT_FALSE(factory.Register(
        "TestMarker", [](void*) { return std::unique_ptr<CutsceneActor>(); }, false));
    Play(
        "Cutscene = { Actors = { 'm' } }\n"
        "m = { Type = 'testmarker', Frames = { { DelayTime = 0.1 } } }");
    CutsceneTrack* m = player_->FindTrack("m");
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->external);
    EXPECT_EQ(m->actor->GetOwner(), player_.get());
    // The player does not update an external actor.
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(static_cast<Marker*>(m->actor.get())->updates, 0);
    EXPECT_EQ(m->step_index, 1);
}

}  // namespace
