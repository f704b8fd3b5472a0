// Room effects on the recording fake device: hint and sparkle effect objects over items, the
// part kinds' emission and endings, pooled particle copies, the post-effect registry and the
// blur's fade and pause, and the commands that start effects and post-effects.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/random.h"
#include "hom/actions/hom_action.h"
#include "hom/data/hom_list_data.h"
#include "hom/effects/hom_effect.h"
#include "hom/effects/hom_post_effect.h"
#include "hom/items/hom_item_effects.h"
#include "scene/particles/part2d.h"
#include "scene/particles/part2d_cache.h"
#include "scene/vfx/vfx_render_cache.h"
#include "support/room_fixture.h"

namespace {

using hom::HOMItem;
using hom::HOMItemEffect;
using hom::HOMRoom;

// Seconds per room update. The expected times below are sums of this step, so checks made near a
// change leave a few steps of room on either side.
constexpr float kStep = 0.01f;

// A particle file: one group of `slots` slots with an image, lives of `life` seconds, born at
// the emission point at 100 a second, not moving.
std::string P2D(const std::string& image, float life, int slots = 200) {
    // Shortest and longest life are equal, so the moment the last particle dies can be worked out.
    // With a life of 1 second at 100 births a second about 100 are alive at once, and the default
    // 200 slots do not run out.
    return "Part2D = { { Image = \"" + image + "\", MaxC = " + std::to_string(slots) +
           ", FuzzyBirth = { 0, 0 }, Lifespan = { " + std::to_string(life) + ", " +
           std::to_string(life) +
           " }, MinSpeed = { 0, 0 }, MaxSpeed = { 0, 0 }, SizeFromMin = { 0.01, 0.01 },"
           " SizeFromMax = { 0.01, 0.01 }, SizeToMin = { 0.01, 0.01 }, SizeToMax = { 0.01, 0.01 },"
           " GenRate = 0.01 } }\n";
}

// Sets up a room "den" whose chest has a hint and a sparkle effect, beside a rug with no effects
// and a layer that is itself an effect. The tests add effects, step the room with Run and ask
// EffectOf whether the effect's object is still there.
class RoomEffects : public roomtest::RoomTest {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        // Particle births draw random numbers; a fixed seed gives every run the same ones.
        util::MersenneTwister::GetInstance().Seed(11u);
        PutSolid("den/chest.tga", 100, 50);
        PutSolid("fx/dot.tga", 4, 4);
        PutSolid("other.tga", 4, 4, 0xFFFF0000u);
        PutText("fx/glint.p2d", P2D("fx/dot.tga", 0.5f));
        PutText("fx/long.p2d", P2D("fx/dot.tga", 1.0f));
        // The rows share two particle files, so differences between effects come from the row.
        // "nofile" names a file that is not written, and "oddkind" has a type that no effect is
        // made for; both serve the failure test.
        PutText("infos/effects.lua", R"(Effects = {
   { Name = "glint", Type = "hint", File = "fx/glint.p2d", Duration = 3 },
   { Name = "spark", Type = "part", File = "fx/long.p2d", Duration = 3 },
   { Name = "spark_red", Type = "part", File = "fx/long.p2d", Duration = 3, Items = "other.tga" },
   { Name = "endless", Type = "part", File = "fx/long.p2d", Duration = -1 },
   { Name = "burst", Type = "part_trigger", File = "fx/glint.p2d" },
   { Name = "dot", Type = "part_point", File = "fx/long.p2d", Duration = 3 },
   { Name = "shifted", Type = "part", File = "fx/long.p2d", Duration = 3, OffsetX = 10 },
   { Name = "nofile", Type = "part", File = "fx/missing.p2d" },
   { Name = "oddkind", Type = "smoke", File = "fx/long.p2d" },
})");
        // The effect table is shared by all rooms, so it is read again once this test's rows are
        // on disk and before a room is loaded.
        hom::GetEffectTable().Reload();
        // The third layer's name carries an effect in brackets: loading the room makes an object
        // called "sparkles" that runs the row "endless".
        PutText("den/den.lua", R"(
Layers = {
   { Name = "chest", Image = "chest.tga", X = 200, Y = 300, Width = 100, Height = 50, LayerID = 20 },
   { Name = "rug", Image = "chest.tga", X = 0, Y = 0, Width = 100, Height = 50, LayerID = 50 },
   { Name = "sparkles[effect:endless]", X = 500, Y = 500, Width = 40, Height = 40, LayerID = 5 },
})");
        PutTables(
            R"({ Name = "den", File = "den/den.lua" },)",
            R"({ Name = "chest", IsVisible = true, IsActive = true, HintFX = "glint", SparkleFX = "spark", IsSparkling = true },)");
    }
    void TearDown() override {
        // The cache outlives a single test; clearing it keeps pooled copies of one test from
        // turning up in the next.
        part2d::Part2DCache::GetInstance()->Clear();
        RoomTest::TearDown();
    }
    static void Run(HOMRoom* room, float seconds) {
        // Adding 0.01f many times does not land exactly on the total. The small margin keeps a sum
        // that falls just short from causing one step too many.
        for (float t = 0.0f; t < seconds - 1e-4f; t += kStep) room->Update(kStep);
    }
    // Finds the first effect object of exactly this name, or null when there is none, which is how
    // the tests see that an effect has gone. Call it again after updates in which the object may
    // have been removed, instead of using the old pointer.
    static HOMItemEffect* EffectOf(HOMRoom* room, const std::string& name) {
        for (HOMItem* item : room->GetItems().Items())
            if (auto* e = dynamic_cast<HOMItemEffect*>(item))
                if (e->GetName() == name) return e;
        return nullptr;
    }
};

TEST_F(RoomEffects, AHintCirclesInOnItsItemAndGoesAfterItsDuration) {
    HOMRoom* room = LoadRoom("den");
    ASSERT_NE(room, nullptr);
    HOMItem* chest = room->FindItem("chest");
    room->HintItem(chest);
    HOMItemEffect* object = EffectOf(room, "glint");
    ASSERT_NE(object, nullptr);
    // The chest's layer is 20. Lower layer numbers are drawn later, so taking off 9999 puts the
    // hint in front of the room's other items.
    EXPECT_EQ(object->GetLayerID(), 20 - 9999);
    EXPECT_EQ(room->GetItems().Items().back(), object);  // drawn last: in front of everything
    auto* hint = dynamic_cast<hom::HOMHintEffect*>(object->GetEffect());
    ASSERT_NE(hint, nullptr);
    // The smaller side of 100 x 50 pixels is below the floor of 0.09.
    EXPECT_FLOAT_EQ(hint->GetTargetRadius(), 0.09f);
    EXPECT_FLOAT_EQ(hint->GetRadius(), 1.0f);
    // The radius shrinks by 1 a second: from 1.0 it is about 0.5 after half a second.
    Run(room, 0.5f);
    EXPECT_NEAR(hint->GetRadius(), 0.5f, 0.02f);
    EXPECT_TRUE(hint->IsClosingIn());
    Run(room, 0.42f);  // 1 - 0.09 = 0.91 s in all
    // The 0.92 seconds run so far are slightly more than the 0.91 needed, and the radius stops
    // exactly at its target instead of going below it.
    EXPECT_FLOAT_EQ(hint->GetRadius(), 0.09f);
    EXPECT_FALSE(hint->IsClosingIn());
    // Its particles circle the chest's centre within the radius and the wobble.
    Run(room, 0.5f);
    part2d::PartGroup* group = hint->GetSystem()->GetGroup(0);
    // An item's position is its corner, so half its size is added to get the centre.
    const math::Vec2 centre = chest->GetPosition() + chest->GetSize() * 0.5f;
    int near = 0;
    for (int i = 0; i < group->GetMaxC(); ++i) {
        part2d::Particle p = group->GetParticle(i);
        if (!p.IsAlive()) continue;
        const float d = (p.GetPosition() - centre).Magnitude();
        // The limit is the radius of 0.09 plus 0.02 for the wobble. Particles are counted rather
        // than each required to lie inside, and more than ten are enough.
        near += d < 0.11f;
    }
    EXPECT_GT(near, 10);
    // The last half second (the longest life) it opens out again, then the object goes.
    Run(room, 1.0f);
    // 2.42 seconds have passed, and closing starts at 3 - 0.5 = 2.5. The next 0.1 crosses that
    // point and the last 0.5 ends at 3.02, past the whole duration.
    EXPECT_FALSE(hint->IsStopping());
    Run(room, 0.1f);
    EXPECT_TRUE(hint->IsStopping());
    EXPECT_GT(hint->GetRadius(), 0.09f);
    Run(room, 0.5f);
    EXPECT_EQ(EffectOf(room, "glint"), nullptr);
    // The finished object is moved to the room's list of killed items, and it is the only one
    // there.
    EXPECT_EQ(room->GetKilledItems().Count(), 1);
}

TEST_F(RoomEffects, TakingTheItemStopsItsSparkle) {
    HOMRoom* room = LoadRoom("den");
    HOMItem* chest = room->FindItem("chest");
    room->SparkleItem(chest);
    HOMItemEffect* object = EffectOf(room, "spark");
    ASSERT_NE(object, nullptr);
    // One less than the chest's layer, so the sparkle lies just in front of it.
    EXPECT_EQ(object->GetLayerID(), 19);
    auto* spark = dynamic_cast<hom::HOMPartEffect*>(object->GetEffect());
    Run(room, 0.5f);
    // Half a second at 100 births a second makes about 50 particles, none of them old enough to
    // die; 20 is a loose lower bound.
    EXPECT_GT(spark->GetSystem()->GetAliveCount(), 20);
    // Nothing is told to the effect itself. It notices at the next update that its item is no
    // longer visible, starts to stop and lets go of its target.
    chest->SetVisible(false);  // taken away
    room->Update(kStep);
    EXPECT_TRUE(spark->IsStopping());
    EXPECT_EQ(object->GetTarget(), nullptr);
    const int alive = spark->GetSystem()->GetAliveCount();
    room->Update(kStep);
    EXPECT_LE(spark->GetSystem()->GetAliveCount(), alive);  // no more births
    Run(room, 1.05f);  // the last particle dies (life 1 s): the object goes
    EXPECT_EQ(EffectOf(room, "spark"), nullptr);
}

TEST_F(RoomEffects, PartKindsEmitAndEndAsTheirRowsSay) {
    HOMRoom* room = LoadRoom("den");
    HOMItem* chest = room->FindItem("chest");
    // Duration 3, longest life 1: births for 2 s, finished after 3.
    HOMItemEffect* timed = room->AddEffectItem("spark", chest, nullptr, 1);
    auto* part = dynamic_cast<hom::HOMPartEffect*>(timed->GetEffect());
    // The fade time is the longest particle life. Births end that long before the duration is
    // over, so the last particles can die in time.
    EXPECT_FLOAT_EQ(part->GetFadeTime(), 1.0f);
    Run(room, 1.9f);
    // Counted at 1.9 seconds, just before births end at 2. At 2.1 particles are still dying of age
    // but no longer replaced, so the number cannot have grown.
    const int before = part->GetSystem()->GetGroup(0)->GetAliveCount();
    Run(room, 0.2f);
    EXPECT_LE(part->GetSystem()->GetGroup(0)->GetAliveCount(), before);
    Run(room, 0.85f);
    // Now at 2.95 seconds the object must still be there; at 3.05 it must be gone.
    EXPECT_NE(EffectOf(room, "spark"), nullptr);
    Run(room, 0.1f);
    EXPECT_EQ(EffectOf(room, "spark"), nullptr);

    // A trigger fills every slot inside the rectangle at once and ends with its particles.
    HOMItemEffect* burst = room->AddEffectItem("burst", chest, nullptr, 1);
    auto* trigger = dynamic_cast<hom::HOMPartEffect*>(burst->GetEffect());
    part2d::PartGroup* g = trigger->GetSystem()->GetGroup(0);
    // No update has run since the effect was added, so the slots were filled while it was being
    // made.
    EXPECT_EQ(g->GetAliveCount(), g->GetMaxC());
    for (int i = 0; i < g->GetMaxC(); ++i) {
        const math::Vec2 p = g->GetParticle(i).GetPosition() - chest->GetPosition();
        EXPECT_TRUE(p.x >= 0 && p.y >= 0 && p.x <= chest->GetSize().x && p.y <= chest->GetSize().y);
    }
    // The particles of this file live 0.5 seconds, and the row has no duration to keep the effect
    // going after them.
    Run(room, 0.6f);
    EXPECT_EQ(EffectOf(room, "burst"), nullptr);

    // A point effect is born at the centre only.
    HOMItemEffect* dot = room->AddEffectItem("dot", chest, nullptr, 1);
    Run(room, 0.2f);
    part2d::PartGroup* d =
        dynamic_cast<hom::HOMPartEffect*>(dot->GetEffect())->GetSystem()->GetGroup(0);
    const math::Vec2 centre = chest->GetPosition() + chest->GetSize() * 0.5f;
    int alive = 0;
    for (int i = 0; i < d->GetMaxC(); ++i)
        if (d->GetParticle(i).IsAlive()) {
            ++alive;
            // The file gives the particles no speed, so each one alive is still where it was born;
            // the margin only covers rounding.
            EXPECT_LT((d->GetParticle(i).GetPosition() - centre).Magnitude(), 1e-4f);
        }
    EXPECT_GT(alive, 5);

    // An endless layer effect keeps emitting until it is stopped.
    HOMItemEffect* layer = EffectOf(room, "sparkles");
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->GetKindName(), "effect");
    EXPECT_TRUE(layer->GetEffect()->IsEndless());
    // Longer than the 3 seconds of the timed rows. The same pointer is expected afterwards, so the
    // effect has kept running and was not replaced by a new one.
    Run(room, 4.0f);
    ASSERT_EQ(EffectOf(room, "sparkles"), layer);
    layer->GetEffect()->Stop();
    // Stopping ends the births only. The object stays until its last particle has lived out its 1
    // second.
    Run(room, 1.05f);
    EXPECT_EQ(EffectOf(room, "sparkles"), nullptr);
}

TEST_F(RoomEffects, UnknownRowsKindsAndFilesAreLoggedAndMakeNothing) {
    HOMRoom* room = LoadRoom("den");
    HOMItem* chest = room->FindItem("chest");
    // Taken before the failing calls, to show that they leave no half-made object in the room.
    const int count = room->GetItems().Count();
    EXPECT_EQ(room->AddEffectItem("nothing", chest, nullptr, 1), nullptr);
    EXPECT_TRUE(log_.Has("Unable to create item effect nothing !!!"));
    // This row exists, but its type is unknown; the answer and the message are the same as for a
    // missing row.
    EXPECT_EQ(room->AddEffectItem("oddkind", chest, nullptr, 1), nullptr);
    EXPECT_TRUE(log_.Has("Unable to create item effect oddkind !!!"));
    EXPECT_EQ(room->GetItems().Count(), count);
    // A file that does not load: the effect finishes and its object goes at the next update.
    HOMItemEffect* broken = room->AddEffectItem("nofile", chest, nullptr, 1);
    // Row and type are good here, so an object is made in spite of the missing file. Callers
    // therefore cannot take a non-null result as proof that the particles loaded.
    ASSERT_NE(broken, nullptr);
    EXPECT_TRUE(log_.Has("Unable to load part2d effect fx/missing.p2d !!!"));
    room->Update(kStep);
    EXPECT_EQ(EffectOf(room, "nofile"), nullptr);
}

TEST_F(RoomEffects, PooledCopiesComeBackAsTheirPrototype) {
    HOMRoom* room = LoadRoom("den");
    HOMItem* chest = room->FindItem("chest");
    HOMItemEffect* red = room->AddEffectItem("spark_red", chest, nullptr, 1);
    part2d::Part2D* system = dynamic_cast<hom::HOMPartEffect*>(red->GetEffect())->GetSystem();
    EXPECT_EQ(system->GetGroup(0)->sprite.GetImageName(), "other.tga");
    Run(room, 3.1f);  // over: the copy goes back to the pool
    ASSERT_EQ(EffectOf(room, "spark_red"), nullptr);
    HOMItemEffect* plain = room->AddEffectItem("spark", chest, nullptr, 1);
    part2d::Part2D* again = dynamic_cast<hom::HOMPartEffect*>(plain->GetEffect())->GetSystem();
    // The rest of the test depends on this: only a reused copy could still carry the red row's
    // image or its old particles.
    EXPECT_EQ(again, system);  // the same pooled copy
    EXPECT_EQ(again->GetGroup(0)->sprite.GetImageName(), "fx/dot.tga");
    // Checked before any update, so a particle alive here could only be left over from the earlier
    // use.
    EXPECT_EQ(again->GetAliveCount(), 0);
}

TEST_F(RoomEffects, AnOffsetRowDrawsItsParticlesToTheRight) {
    hom::HOMEffect* shifted = hom::HOMEffectManager::Get().CreateEffect(
        "shifted", math::Vec2(0.5f, 0.5f), math::Vec2(0.0f, 0.0f), false);
    ASSERT_NE(shifted, nullptr);
    // With false as the last argument the manager does not keep the effect, so the test has to
    // delete it. That is also why the count below is 0 while this effect is still alive.
    std::unique_ptr<hom::HOMEffect> owned(shifted);
    // Offsets are written in pixels and kept as a fraction of 1024.
    EXPECT_FLOAT_EQ(shifted->GetOffset().x, 10.0f / 1024.0f);
    EXPECT_EQ(
        hom::HOMEffectManager::Get().CreateEffect("nothing", math::Vec2(), math::Vec2(), true),
        nullptr);
    EXPECT_EQ(hom::HOMEffectManager::Get().GetCount(), 0);
}

// --- post-effects ----------------------------------------------------------------------------

TEST_F(RoomEffects, PostEffectTextsNameTheirKindAndParameter) {
    HOMRoom* room = LoadRoom("den");
    const struct {
        const char* text;
        const char* name;
        const char* parameter;
    } cases[] = {{"water[5]", "water", "5"},
                 {"blur", "blur", ""},
                 {"Blur[3]", "Blur", "3"},
                 {"lighting[fx/dot.tga]", "lighting", "fx/dot.tga"},
                 {"water[ -2x]", "water", " -2x"}};
    for (const auto& c : cases) {
        auto e = hom::HOMPostEffectRegistry::Get().Create(c.text, room);
        ASSERT_NE(e, nullptr) << c.text;
        // "Blur" finds its kind in spite of the capital, and the name stays as it was written. The
        // parameter is passed on unchanged too, with its leading space.
        EXPECT_EQ(e->GetName(), c.name);
        EXPECT_EQ(e->GetParameter(), c.parameter);
    }
    EXPECT_EQ(hom::HOMPostEffectRegistry::Get().Create("smoke[1]", room), nullptr);
    EXPECT_EQ(hom::HOMPostEffectRegistry::Get().Create("", room), nullptr);
    // The water's threshold is the parameter read as an integer.
    const struct {
        const char* text;
        int layer;
    } water[] = {{"water[5]", 5},
                 {"water", 0},
                 {"water[ -2x]", -2},
                 {"water[x]", 0},
                 {"water[99999999999]", 2147483647}};
    // Leading spaces are skipped and reading stops at the first character that is not part of the
    // number, so " -2x" gives -2 and "x" gives 0. A number too large for an int becomes the
    // largest one.
    for (const auto& w : water) {
        auto* e = dynamic_cast<hom::HOMWaterPostEffect*>(room->AddPostEffect(w.text));
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->GetSurface()->GetThreshold(), w.layer) << w.text;
    }
    EXPECT_EQ(room->AddPostEffect("smoke"), nullptr);
}

TEST_F(RoomEffects, BlurFadesInPausesTheRoomAndFadesOutWhenStopped) {
    HOMRoom* room = LoadRoom("den");
    HOMItem* chest = room->FindItem("chest");
    auto* blur = dynamic_cast<hom::HOMBlurPostEffect*>(room->AddPostEffect("blur"));
    ASSERT_NE(blur, nullptr);
    EXPECT_EQ(blur->GetBlurSize(), 5);
    EXPECT_FLOAT_EQ(blur->GetCaptureScale(), 0.25f);
    EXPECT_TRUE(blur->ShowsRoomObjects());
    // The room's actions and objects are held while it shows.
    chest->RunActions("HIDE_ITEM[1]");
    Run(room, 0.33f);
    // The blur's alpha grows by 1 a second, so 0.33 seconds give 0.33; the tolerance is about one
    // step.
    EXPECT_NEAR(blur->GetAlpha(), 0.33f, 0.011f);
    EXPECT_FALSE(room->IsRunning());
    EXPECT_TRUE(chest->HasRunningActions());
    Run(room, 0.34f);
    // 0.67 seconds reach the maximum of 0.67, and the further second below must not take it any
    // higher.
    EXPECT_NEAR(blur->GetAlpha(), 0.67f, 1e-5f);
    Run(room, 1.0f);
    EXPECT_NEAR(blur->GetAlpha(), 0.67f, 1e-5f);
    // The top byte of the colour is its alpha: 0.67 * 255 = 170.85, rounded to 171, with 1 allowed
    // for rounding.
    EXPECT_NEAR(int(blur->GetCache()->color >> 24), 171, 1);
    // The name is matched without regard to case. Fading out runs at the same speed, so 0.6
    // seconds leave about 0.07 and the blur is still found; another 0.1 uses that up.
    room->StopPostEffects("BLUR", true);
    Run(room, 0.6f);
    EXPECT_EQ(room->FindPostEffect("blur", nullptr), blur);
    Run(room, 0.1f);
    EXPECT_EQ(room->FindPostEffect("blur", nullptr), nullptr);
    room->Update(kStep);
    EXPECT_TRUE(room->IsRunning());
    // The chest's action was started under the blur and gets its time only now that the room runs
    // again.
    Run(room, 1.1f);
    EXPECT_FALSE(chest->HasRunningActions());

    // Presets by the parameter's first character.
    const struct {
        const char* text;
        int size;
        float scale, alpha;
    } presets[] = {{"blur[1]", 3, 0.25f, 0.67f},
                   {"blur[2]", 5, 0.25f, 0.67f},
                   {"blur[3]", 5, 0.125f, 0.88f},
                   {"blur[9]", 5, 0.25f, 0.67f}};
    // A character without a preset of its own, such as 9, gives the same values as no parameter.
    for (const auto& p : presets) {
        auto* b = dynamic_cast<hom::HOMBlurPostEffect*>(room->AddPostEffect(p.text));
        EXPECT_EQ(b->GetBlurSize(), p.size) << p.text;
        EXPECT_FLOAT_EQ(b->GetCaptureScale(), p.scale) << p.text;
        EXPECT_FLOAT_EQ(b->GetMaxAlpha(), p.alpha) << p.text;
    }
}

TEST_F(RoomEffects, ABlurOverNothingFinishesAtOnce) {
    PutText("den/empty.lua", "Layers = {}\n");
    PutTables(R"({ Name = "empty", File = "den/empty.lua" },)", "");
    HOMRoom* room = LoadRoom("empty");
    ASSERT_NE(room, nullptr);
    hom::HOMRoomPostEffect* blur = room->AddPostEffect("blur");
    ASSERT_NE(blur, nullptr);
    // With no objects in the room the effect is still returned, but already finished; the next
    // update takes it off the room's list.
    EXPECT_TRUE(blur->IsFinished());
    room->Update(kStep);
    EXPECT_TRUE(room->GetPostEffects().empty());
}

TEST_F(RoomEffects, LightingMakesAPowerOfTwoLayerWithAGlowAtThePointer) {
    HOMRoom* room = LoadRoom("den");
    room->SetPointerSource([] { return math::Vec2(0.25f, 0.5f); });
    auto* light = dynamic_cast<hom::HOMLightingPostEffect*>(room->AddPostEffect("lighting"));
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->GetLayer()->GetWidth(), 1024);
    EXPECT_EQ(light->GetLayer()->GetHeight(), 1024);
    ASSERT_NE(light->GetGlow(), nullptr);
    // Without a parameter the glow uses this image; the second effect below replaces it through
    // the brackets.
    EXPECT_EQ(light->GetGlow()->image, "decals/spr_glow_007.png");
    room->SetPointerSource([] { return math::Vec2(0.75f, 0.25f); });
    // The glow takes the pointer's position during an update, so a new source shows only after
    // one.
    room->Update(kStep);
    EXPECT_FLOAT_EQ(light->GetGlow()->position.x, 0.75f);
    // Unlike the blur, lighting does not pause the room.
    EXPECT_TRUE(room->IsRunning());
    // A second effect with another image.
    auto* other =
        dynamic_cast<hom::HOMLightingPostEffect*>(room->AddPostEffect("lighting[fx/dot.tga]"));
    EXPECT_EQ(other->GetGlow()->image, "fx/dot.tga");
    // With two effects of one name, the search by name gives the one added last. The search by
    // layer, with an empty name, still reaches the first.
    EXPECT_EQ(room->FindPostEffect("LIGHTING", nullptr), other);
    EXPECT_EQ(room->FindPostEffect("", light->GetLayer()), light);
}

// --- commands --------------------------------------------------------------------------------

TEST_F(RoomEffects, CommandsAddStopAndCreateEffects) {
    HOMRoom* room = LoadRoom("den");
    HOMItem* chest = room->FindItem("chest");
    room->RunActions("ADD_ROOMFX[lighting]", false);
    ASSERT_NE(room->FindPostEffect("lighting", nullptr), nullptr);
    room->RunActions("ADD_ROOMFX[lighting]", false);
    // The command refuses a second effect of the same name, although AddPostEffect called directly
    // accepts one, as the lighting test does.
    EXPECT_TRUE(log_.Has("Room effect lighting already exists!!!"));
    EXPECT_EQ(room->GetPostEffects().size(), 1u);
    room->RunActions("REMOVE_ROOMFX[lighting]", false);
    room->Update(kStep);
    EXPECT_TRUE(room->GetPostEffects().empty());

    chest->RunActions("CREATE_EFFECT[spark|rug]");
    HOMItemEffect* spark = EffectOf(room, "spark");
    ASSERT_NE(spark, nullptr);
    // The bar separates the arguments: first the effect, then the item it is placed on, here the
    // rug instead of the chest that runs the command.
    EXPECT_EQ(spark->GetTarget(), room->FindItem("rug"));
    // The layer comes from the chest that runs the action, 20 - 1 = 19; the rug's layer of 50
    // would have given 49.
    EXPECT_EQ(spark->GetLayerID(), 19);

    // Missing arguments are logged.
    room->RunActions("CREATE_EFFECT[spark]", false);
    // Run by the room there is no item to fall back on, so the second argument is needed to name
    // one.
    EXPECT_TRUE(log_.Has("Create effect needs a valid item!"));
    chest->RunActions("CREATE_EFFECT");
    EXPECT_TRUE(log_.Has("Create effect need at least Var1 set!"));
    room->RunActions("ADD_ROOMFX", false);
    EXPECT_TRUE(log_.Has("Room effect need at least Var1 set!"));
    room->RunActions("START_CUTSCENE", false);
    EXPECT_TRUE(log_.Has("Start cutscene need at least Var1 set!"));
}

}  // namespace
