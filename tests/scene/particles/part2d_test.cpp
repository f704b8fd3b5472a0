// Particle groups and systems: slots and the free-slot search, births (velocity rules, LockRect,
// LockSize), the birth timer, ageing and death, trigger groups, deaths inside the update pass,
// the colour ramp, drawing (bands, batches, blending) and the system's spawn calls.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "render/frame_serial.h"
#include "render/graphics.h"
#include "scene/particles/part2d.h"
#include "scene/particles/part2d_force.h"
#include "support/particle_fixture.h"

using math::Vec2;
using part2d::Part2D;
using part2d::PartGroup;
using part2d::Particle;
using particletest::ParticleTest;

namespace {

class Part2DTest : public ParticleTest {
protected:
    int Draws() const { return fake_->CountCalls("DrawPrimitive("); }
};

}  // namespace

TEST_F(Part2DTest, FullGroupRefusesBirthsAndTheNextBirthReusesTheFreedSlot) {
    Part2D system;
    PartGroup* g = Exact(system, 3, 0.5f);
    Particle a = g->SpawnParticle(Vec2(0.1f, 0.1f));
    Particle b = g->SpawnParticle(Vec2(0.2f, 0.2f));
    Particle c = g->SpawnParticle(Vec2(0.3f, 0.3f));
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(b.GetIndex(), 1);
    EXPECT_FALSE(g->SpawnParticle(Vec2(0.4f, 0.4f)));
    EXPECT_EQ(g->alive_count, 3);
    b.SetLife(0.5f, 0.0f);  // the middle one dies on the next update
    ASSERT_TRUE(g->Update(0.25f));
    EXPECT_FALSE(b.IsAlive());
    EXPECT_EQ(g->alive_count, 2);
    Particle d = g->SpawnParticle(Vec2(0.5f, 0.5f));
    ASSERT_TRUE(d);
    EXPECT_EQ(d.GetIndex(), 1);
    EXPECT_EQ(d.GetPosition().x, 0.5f);
}

TEST_F(Part2DTest, LifeOfHalfASecondDrawsAtZeroHalfAndOneAndDiesOnTheThirdStep) {
    Part2D system;
    PartGroup* g = Exact(system, 1, 0.5f);
    g->ClearColors();
    g->AddColor(1, 1, 1, 1);
    g->AddColor(0, 0, 0, 0);
    Particle p = g->SpawnParticle(Vec2(0.5f, 0.5f));
    // The colour drawn tells the age fraction: entries 0, 128 and 255 of the ramp.
    const uint32_t expected[3] = {g->GetRamp()[0], g->GetRamp()[128], g->GetRamp()[255]};
    for (int step = 0; step < 3; ++step) {
        ASSERT_TRUE(g->Render(Vec2(), 1.0f));
        EXPECT_EQ(GetTempVertexBuffer()[0].color, expected[step]) << step;
        g->Update(0.25f);
        EXPECT_EQ(p.IsAlive(), step < 2) << step;
    }
}

TEST_F(Part2DTest, BirthTimerGivesOneBirthPerFiringAndKeepsTheRemainder) {
    Part2D system;
    PartGroup* g = Exact(system, 10);
    g->GenRate = 0.1f;
    EXPECT_TRUE(g->Emit(0.35f, Vec2(0.5f, 0.5f), Vec2(0, 0)));
    EXPECT_EQ(g->alive_count, 1);
    EXPECT_NEAR(g->birth_timer, 0.25f, 1e-6f);
    EXPECT_TRUE(g->Emit(0.0f, Vec2(0.5f, 0.5f), Vec2(0, 0)));
    EXPECT_TRUE(g->Emit(0.0f, Vec2(0.5f, 0.5f), Vec2(0, 0)));
    EXPECT_FALSE(g->Emit(0.0f, Vec2(0.5f, 0.5f), Vec2(0, 0)));  // 0.05 left: not above 0.1
    EXPECT_EQ(g->alive_count, 3);

    g->GenRate = 0.0f;
    const float timer = g->birth_timer;
    EXPECT_FALSE(g->TickGenRate(5.0f));
    EXPECT_FALSE(g->Emit(5.0f, Vec2(), Vec2()));
    EXPECT_EQ(g->birth_timer, timer);

    // A group without image does not emit; a full one still reports its timer firing.
    g->GenRate = 0.1f;
    g->SetMaxC(1);
    EXPECT_TRUE(g->Emit(0.2f, Vec2(), Vec2()));
    EXPECT_TRUE(g->Emit(0.2f, Vec2(), Vec2()));
    EXPECT_EQ(g->alive_count, 1);
    PartGroup* bare = system.CreateGroup();
    bare->GenRate = 0.1f;
    EXPECT_FALSE(bare->Emit(1.0f, Vec2(), Vec2()));
    EXPECT_EQ(bare->birth_timer, 0.0f);
}

TEST_F(Part2DTest, VelocityRulesOfABirth) {
    struct Case {
        Vec2 min, max;
        float min_mag;
        Vec2 direction;
        float speed;
    } cases[] = {
        // Still, with a minimum speed: the fixed direction (1, 4/3) normalised.
        {{0, 0}, {0, 0}, 0.2f, {0.6f, 0.8f}, 0.2f},
        // Still, without one: the same direction at speed 0.
        {{0, 0}, {0, 0}, -1.0f, {0.6f, 0.8f}, 0.0f},
        // A fixed velocity slower than the minimum keeps its direction, gets the minimum.
        {{0.03f, 0.04f}, {0.03f, 0.04f}, 0.2f, {0.6f, 0.8f}, 0.2f},
        {{0, -0.5f}, {0, -0.5f}, 0.2f, {0, -1}, 0.5f},
    };
    for (const Case& c : cases) {
        Part2D system;
        PartGroup* g = Exact(system, 1);
        g->MinSpeed = c.min;
        g->MaxSpeed = c.max;
        g->MinSpeedMag = c.min_mag;
        Particle p = g->SpawnParticle(Vec2(0.5f, 0.5f));
        ASSERT_TRUE(p);
        EXPECT_NEAR(p.GetDirection().x, c.direction.x, 1e-6f);
        EXPECT_NEAR(p.GetDirection().y, c.direction.y, 1e-6f);
        EXPECT_NEAR(p.GetSpeed(), c.speed, 1e-6f);
    }
    // A given velocity of zero length moves along (1, 1) normalised at speed 0.
    Part2D system;
    PartGroup* g = Exact(system, 1);
    Particle p = g->SpawnWithVelocity(Vec2(0.5f, 0.5f), Vec2(0, 0));
    EXPECT_NEAR(p.GetDirection().x, std::sqrt(0.5f), 1e-6f);
    EXPECT_EQ(p.GetSpeed(), 0.0f);
}

TEST_F(Part2DTest, LockRectMakesSquaresAndLockSizeKeepsTheBirthSize) {
    Part2D system;
    PartGroup* g = Exact(system, 2);
    g->SizeFromMin = g->SizeFromMax = Vec2(0.1f, 0.5f);
    g->SizeToMin = g->SizeToMax = Vec2(0.3f, 0.9f);
    g->LockRect = true;
    Particle p = g->SpawnParticle(Vec2());
    EXPECT_EQ(p.GetSize().x, 0.1f);
    EXPECT_EQ(p.GetSize().y, 0.1f);
    EXPECT_NEAR(p.GetSizeDelta().y, 0.2f, 1e-6f);  // the width's change
    g->LockSize = true;
    g->LockRect = false;
    Particle q = g->SpawnParticle(Vec2());
    EXPECT_EQ(q.GetSize().y, 0.5f);
    EXPECT_EQ(q.GetSizeDelta().x, 0.0f);
    EXPECT_EQ(q.GetSizeDelta().y, 0.0f);
}

TEST_F(Part2DTest, BirthsAreDrawnFromTheSeededGeneratorInsideTheirRanges) {
    Part2D system;
    PartGroup* g = Exact(system, 200);
    g->FuzzyBirth = Vec2(0.05f, 0.02f);
    g->Offset = Vec2(0.1f, 0.0f);
    g->Lifespan = Vec2(1.0f, 2.0f);
    g->MinSpeed = Vec2(-0.1f, -0.2f);
    g->MaxSpeed = Vec2(0.1f, -0.1f);
    for (int i = 0; i < 200; ++i) ASSERT_TRUE(g->SpawnParticle(Vec2(0.4f, 0.5f)));
    for (int i = 0; i < 200; ++i) {
        Particle p = g->GetParticle(i);
        EXPECT_LE(std::fabs(p.GetPosition().x - 0.5f), 0.05f + 1e-6f);
        EXPECT_LE(std::fabs(p.GetPosition().y - 0.5f), 0.02f + 1e-6f);
        EXPECT_GE(p.GetLifeTotal(), 1.0f);
        EXPECT_LE(p.GetLifeTotal(), 2.0f);
        EXPECT_LT(p.GetVelocity().y, -0.1f + 1e-5f);  // always upward
    }
    // The same seed gives the same births.
    const Vec2 first = g->GetParticle(0).GetPosition();
    util::MersenneTwister::GetInstance().Seed(20240611u);
    g->ClearParticles();
    EXPECT_EQ(g->SpawnParticle(Vec2(0.4f, 0.5f)).GetPosition().x, first.x);
}

TEST_F(Part2DTest, DeathsFeedTheTriggerGroupWithTheDeadParticlesPositionAndDirection) {
    Part2D system;
    PartGroup* source = Exact(system, 4, 0.1f);
    PartGroup* sparks = Exact(system, 4);
    sparks->Offset = Vec2(0.0f, 0.01f);
    source->TriggerIndex = 1;
    Place(*source, Vec2(0.3f, 0.3f), Vec2(0, 1), 1.0f);
    int deaths = 0;
    source->death_callback = [](const part2d::ParticleState& dead, void* user) {
        ++*static_cast<int*>(user);
        EXPECT_NEAR(dead.position.y, 0.5f, 1e-5f);
    };
    source->death_user = &deaths;
    system.Update(0.2f);  // moves 0.2 down, dies
    EXPECT_EQ(deaths, 1);
    ASSERT_EQ(sparks->alive_count, 1);
    Particle spark = sparks->GetParticle(0);
    // Born at 0.5 + 0.01 and, its group coming later in the list, moved in the same frame.
    EXPECT_NEAR(spark.GetPosition().y, 0.71f, 1e-5f);
    EXPECT_EQ(spark.GetDirection().y, 1.0f);
    EXPECT_EQ(spark.GetSpeed(), 1.0f);

    // Its own index, an index out of range or a negative one trigger nothing.
    for (int index : {0, 7, -1}) {
        source->TriggerIndex = index;
        Place(*source, Vec2(0.3f, 0.3f), Vec2(0, 1), 1.0f);
        const int before = sparks->alive_count + source->alive_count;
        system.Update(0.2f);
        EXPECT_EQ(sparks->alive_count + source->alive_count, before - 1) << index;
    }
}

TEST_F(Part2DTest, ABirthIntoALaterSlotDuringTheUpdateIsAgedInTheSamePass) {
    Part2D system;
    PartGroup* g = Exact(system, 600, 0.3f);
    for (int i = 0; i < 600; ++i) ASSERT_TRUE(g->SpawnParticle(Vec2(0.5f, 0.5f)));
    for (int slot : {21, 300, 400}) g->GetParticle(slot).SetLife(0.3f, 0.0f);
    g->Update(0.05f);  // frees 21, 300 and 400; the others have 0.25 left
    // From now on every death gives a birth in the same group, where the free-slot search
    // (steered here through its start) finds room.
    g->death_rule = std::make_unique<part2d::PartDie>(&system, 0, 100);
    for (int slot : {10, 310}) g->GetParticle(slot).SetLife(0.3f, 0.0f);
    g->search_index = 20;
    g->Update(0.05f);
    // 10 is reborn in 21: after it in the same vector block, so aged in this pass. 310 is
    // reborn in 300: a slot the pass has already visited, so not aged.
    EXPECT_NEAR(g->GetParticle(21).GetLifeRemaining(), 0.25f, 1e-6f);
    EXPECT_NEAR(g->GetParticle(300).GetLifeRemaining(), 0.3f, 1e-6f);
    EXPECT_NEAR(g->GetParticle(11).GetLifeRemaining(), 0.2f, 1e-6f);
    // 50 is reborn in 400, a later block: aged by that block.
    g->GetParticle(50).SetLife(0.3f, 0.0f);
    g->search_index = 350;
    g->Update(0.05f);
    EXPECT_TRUE(g->GetParticle(400).IsAlive());
    EXPECT_NEAR(g->GetParticle(400).GetLifeRemaining(), 0.25f, 1e-6f);
    EXPECT_EQ(g->alive_count, 597);
}

TEST_F(Part2DTest, ColourRampFadesOverTheFirstHalfForTwoColours) {
    Part2D system;
    PartGroup* g = system.CreateGroup();
    for (int i = 0; i < 256; ++i) ASSERT_EQ(g->GetRamp()[i], 0xFFFFFFFFu);  // no colours: white
    g->AddColor(1, 1, 1, 1);
    g->AddColor(0, 0, 0, 0);
    const uint32_t* ramp = g->GetRamp();
    EXPECT_EQ(ramp[0], 0xFFFFFFFFu);
    // Entry 64: half-way in every channel, alpha included.
    EXPECT_EQ(ramp[64], 0x7F7F7F7Fu);
    for (int i = 128; i < 256; ++i) ASSERT_EQ(ramp[i], 0u) << i;
    // Three colours: segments of 85 entries, the third colour from 170 on.
    g->ClearColors();
    g->AddColor(1, 0, 0, 1);
    g->AddColor(0, 1, 0, 1);
    g->AddColor(0, 0, 1, 1);
    EXPECT_EQ(ramp[0], 0xFFFF0000u);
    EXPECT_EQ(ramp[85], 0xFF00FF00u);
    EXPECT_EQ(ramp[170], 0xFF0000FFu);
    EXPECT_EQ(ramp[255], 0xFF0000FFu);
    // More than 256 colours: the whole ramp is the last one.
    g->ClearColors();
    for (int i = 0; i < 300; ++i) g->Color.emplace_back(0.0f, 0.0f, 0.0f, 1.0f);
    g->Color.back() = math::Vec4(1.0f, 0.0f, 0.0f, 1.0f);
    g->RecalcColors();
    EXPECT_EQ(ramp[0], 0xFFFF0000u);
    EXPECT_EQ(ramp[255], 0xFFFF0000u);
}

TEST_F(Part2DTest, BandIsTheLineQuadAlongTheDirectionWithTheRampColourAndInsetUVs) {
    Part2D system;
    PartGroup* g = Exact(system, 1);
    g->SizeFromMin = g->SizeFromMax = Vec2(0.02f, 0.04f);
    g->LockRect = false;
    g->StretchSpeed = 0.1f;
    g->AddColor(1.0f, 0.5f, 0.0f, 1.0f);
    Particle p = g->SpawnParticle(Vec2(0.5f, 0.5f));
    p.SetDirection(Vec2(0.6f, 0.8f));
    p.SetSpeed(0.2f);
    ASSERT_TRUE(g->Render(Vec2(0.1f, 0.0f), 2.0f));
    // P = (0.5 - 0.1, 0.5) x 2; length = 0.04 x 2 + 0.1 x 0.2 (the stretch is not scaled).
    const Vec2 centre(0.8f, 1.0f);
    const float length = 0.08f + 0.02f;
    const Vec2 h = Vec2(0.6f, 0.8f) * (length * 0.5f);
    ScreenVertex expected[6];
    BuildLineQuad(centre - h, centre + h, 0.02f, 0xFFFF7F00u, 0xFFFF7F00u, Vec2(0.01f, 0.01f),
                  Vec2(0.99f, 0.99f), expected);
    const ScreenVertex* v = GetTempVertexBuffer();
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(v[i].x, expected[i].x, 0.01f) << i;
        EXPECT_NEAR(v[i].y, expected[i].y, 0.01f) << i;
        EXPECT_EQ(v[i].color, expected[i].color) << i;
        EXPECT_EQ(v[i].u, expected[i].u) << i;
        EXPECT_EQ(v[i].v, expected[i].v) << i;
    }
    EXPECT_EQ(Draws(), 1);
}

TEST_F(Part2DTest, ManyParticlesAreDrawnInBatchesOfTheScratchArray) {
    Part2D system;
    PartGroup* g = Exact(system, 3400);
    for (int i = 0; i < 3400; ++i) g->SpawnParticle(Vec2(0.5f, 0.5f));
    fake_->ClearCalls();
    ASSERT_TRUE(g->Render(Vec2(), 1.0f));
    // 3,333 quads fill the array to within one quad of its end; the other 67 follow.
    EXPECT_EQ(Draws(), 2);
    EXPECT_EQ(fake_->CountCalls("DrawPrimitive(4,0,6666)"), 1);
    EXPECT_EQ(fake_->CountCalls("DrawPrimitive(4,0,134)"), 1);
}

TEST_F(Part2DTest, AdditiveGroupsSwitchTheBlendAroundTheirDraw) {
    Part2D system;
    PartGroup* g = Exact(system, 1);
    g->Additive = true;
    g->SpawnParticle(Vec2(0.5f, 0.5f));
    fake_->ClearCalls();
    g->Render(Vec2(), 1.0f);
    // Destination blend one (D3D 2) before the draw, inverse source alpha (6) after it.
    const std::vector<std::string>& calls = fake_->calls();
    int additive = -1, draw = -1, back = -1;
    for (size_t i = 0; i < calls.size(); ++i) {
        if (calls[i] == "SetRenderState(20,2)") additive = int(i);
        if (calls[i].rfind("DrawPrimitive(", 0) == 0) draw = int(i);
        if (calls[i] == "SetRenderState(20,6)") back = int(i);
    }
    EXPECT_GE(additive, 0);
    EXPECT_GT(draw, additive);
    EXPECT_GT(back, draw);
}

TEST_F(Part2DTest, InactiveImagelessOrEmptyGroupsNeitherUpdateNorDraw) {
    Part2D system;
    EXPECT_FALSE(system.Update(0.1f));
    PartGroup* g = Exact(system, 2);
    EXPECT_TRUE(system.Update(0.1f));  // groups without live particles: nothing changes
    EXPECT_FALSE(g->Update(0.1f));
    g->SpawnParticle(Vec2(0.5f, 0.5f));
    g->active = false;
    EXPECT_FALSE(g->Update(0.1f));
    EXPECT_FALSE(g->Render(Vec2(), 1.0f));
    g->active = true;
    PartGroup* bare = system.CreateGroup();  // no image: spawn calls still fill slots
    EXPECT_TRUE(bare->SpawnParticle(Vec2()));
    EXPECT_FALSE(bare->Update(0.1f));
    EXPECT_FALSE(bare->Render(Vec2(), 1.0f));
    bare->SetImage("fx/missing.png");
    EXPECT_FALSE(bare->HasImage());
    EXPECT_TRUE(log_.Has("Unable to load image fx/missing.png"));
}

TEST_F(Part2DTest, SystemSpawnCallsSkipSecondaryGroupsExceptSpawnParticle) {
    Part2D system;
    PartGroup* secondary = Exact(system, 10);
    secondary->IsSecondary = true;
    PartGroup* primary = Exact(system, 10);
    system.SpawnAt(Vec2(0.5f, 0.5f));
    system.SpawnBetween(Vec2(0.0f, 0.0f), Vec2(1.0f, 0.0f));
    system.Burst(3, Vec2(0.5f, 0.5f));
    system.Burst(-2, Vec2(0.5f, 0.5f));
    EXPECT_EQ(primary->alive_count, 5);
    EXPECT_EQ(secondary->alive_count, 0);
    EXPECT_TRUE(system.SpawnParticle(Vec2(0.5f, 0.5f)));
    EXPECT_EQ(secondary->alive_count, 1);
    const float x = primary->GetParticle(1).GetPosition().x;  // from SpawnBetween
    EXPECT_GE(x, 0.0f);
    EXPECT_LE(x, 1.0f);
    EXPECT_EQ(primary->GetParticle(1).GetPosition().y, 0.0f);
    EXPECT_EQ(system.GetGroup(2), nullptr);
}

TEST_F(Part2DTest, SixthGroupWarnsOnceAndStillGetsItsSlots) {
    Part2D system;
    for (int i = 0; i < 5; ++i) system.CreateGroup();
    EXPECT_FALSE(log_.Has("VERY VERY big particle system"));
    PartGroup* sixth = system.CreateGroup();
    EXPECT_EQ(log_.Count("You're creating a VERY VERY big particle system"), 1);
    EXPECT_EQ(sixth->MaxC, 100);
    EXPECT_EQ(sixth->name, "GROUP_6");
    system.DeleteGroup(system.GetGroup(0));
    system.DeleteGroup(nullptr);
    EXPECT_EQ(system.GetGroupCount(), 5);
}

TEST_F(Part2DTest, SlotCountFromDataIsBounded) {
    Part2D system;
    PartGroup* g = system.CreateGroup();
    g->SetMaxC(-5);
    EXPECT_EQ(g->MaxC, 0);
    EXPECT_FALSE(g->SpawnParticle(Vec2()));
    g->SetMaxC(2000000000);
    EXPECT_EQ(g->MaxC, PartGroup::kMaxSlots);
    EXPECT_TRUE(log_.Has("asks for 2000000000 particles"));
}

// An effect alone in its frames draws the budget less the fifth kept for the effects drawn
// whole and less its reserve (a twentieth of the particles, a sixteenth of the area, kept for
// effects new in a frame): past either the rest is not drawn in that frame, told once per
// effect file.
TEST_F(Part2DTest, AFrameDrawsItsBudgetOfParticlesAndAreaAndTellsItOnce) {
    struct Case {
        const char* label;
        float size;  // of a particle, in screen units
        int drawn;   // in each frame, of two full groups of 100,000
    };
    // 11.8 of the 16 screens.
    const float screens = PartGroup::kMaxFrameScreens * 4 / 5 - PartGroup::kMaxFrameScreens / 16;
    const Case cases[] = {
        {"small particles", 0.01f, PartGroup::kMaxFrameParticles * 3 / 4},
        // Each counts a whole screen: 11 a frame.
        {"particles larger than the screen", 1e9f, int(screens)},
        // A quarter of a screen each: 47.
        {"particles of a quarter screen", 0.5f, int(4 * screens)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        FreshFrame();
        Part2D system;
        system.name = std::string("effects/") + c.label + ".p2d";
        for (int k = 0; k < 2; ++k) {
            PartGroup* g = Exact(system, PartGroup::kMaxSlots);
            g->SizeFromMin = g->SizeFromMax = g->SizeToMin = g->SizeToMax = Vec2(c.size, c.size);
            for (int i = 0; i < PartGroup::kMaxSlots; ++i) g->SpawnParticle(Vec2(0.5f, 0.5f));
            ASSERT_EQ(g->alive_count, PartGroup::kMaxSlots);
        }
        for (int frame = 0; frame < 2; ++frame) {
            render::AdvanceFrameSerial();  // what the renderer's BeginFrame does
            fake_->ClearCalls();
            system.Render(Vec2(), 1.0f);
            int vertices = 0;
            for (const std::string& call : fake_->calls()) {
                int primitives = 0;
                if (std::sscanf(call.c_str(), "DrawPrimitive(4,0,%d)", &primitives) == 1)
                    vertices += primitives * 3;
            }
            EXPECT_EQ(vertices, c.drawn * 6) << frame;
        }
        EXPECT_EQ(log_.Count("Particle effect effects/" + std::string(c.label) +
                             ".p2d: group GROUP_1 passes its share of what a frame draws ("),
                  1);
        EXPECT_TRUE(
            log_.Has("screens of area, shared by the effects drawn); the rest is not "
                     "drawn"));
    }
}

TEST_F(Part2DTest, CloneCopiesSettingsImagesForcesAndTheDeathRuleButNotParticles) {
    Part2D system;
    system.name = "effects/x.p2d";
    system.offset = Vec2(0.3f, 0.3f);
    PartGroup* g = Exact(system, 7);
    g->AddColor(1, 0, 0, 1);
    g->AddForce("killplane");
    g->death_rule = std::make_unique<part2d::PartDieDirection>(&system, 0, 40);
    g->active = false;
    g->SpawnParticle(Vec2());
    std::unique_ptr<Part2D> copy(system.Clone());
    EXPECT_EQ(copy->name, "effects/x.p2d");
    EXPECT_EQ(copy->offset.x, 0.0f);
    ASSERT_EQ(copy->GetGroupCount(), 1);
    PartGroup* c = copy->GetGroup(0);
    EXPECT_EQ(c->MaxC, 7);
    EXPECT_EQ(c->alive_count, 0);
    EXPECT_TRUE(c->active);
    EXPECT_TRUE(c->HasImage());
    EXPECT_EQ(c->GetRamp()[0], 0xFFFF0000u);
    ASSERT_EQ(c->forces.size(), 1u);
    EXPECT_EQ(c->forces[0]->kind, part2d::FORCE_KILLPLANE);
    ASSERT_NE(c->death_rule, nullptr);
    EXPECT_STREQ(c->death_rule->TypeName(), "part_direction");
    EXPECT_EQ(c->death_rule->system, copy.get());
    EXPECT_EQ(c->death_rule->Probability, 40);
}

TEST_F(Part2DTest, CloneIntoAnExistingSystemReplacesItsGroupsAndKeepsItsOffset) {
    Part2D source;
    source.name = "effects/src.p2d";
    PartGroup* g = Exact(source, 5);
    g->death_rule = std::make_unique<part2d::PartDieDirection>(&source, 0, 25);
    Part2D target;
    target.name = "old";
    target.offset = Vec2(0.2f, 0.1f);
    Exact(target, 3)->SpawnParticle(Vec2());
    Exact(target, 9);
    EXPECT_EQ(source.Clone(&target), &target);
    EXPECT_EQ(target.name, "effects/src.p2d");
    EXPECT_EQ(target.offset.x, 0.2f);
    ASSERT_EQ(target.GetGroupCount(), 1);
    EXPECT_EQ(target.GetGroup(0)->MaxC, 5);
    EXPECT_EQ(target.GetAliveCount(), 0);
    ASSERT_NE(target.GetGroup(0)->death_rule, nullptr);
    EXPECT_EQ(target.GetGroup(0)->death_rule->system, &target);
    // Into itself: nothing changes.
    EXPECT_EQ(source.Clone(&source), &source);
    EXPECT_EQ(source.GetGroupCount(), 1);
    EXPECT_EQ(source.GetGroup(0), g);
}

TEST_F(Part2DTest, ClearAllKillsEveryParticleAndKeepsTheGroups) {
    Part2D system;
    PartGroup* a = Exact(system, 4);
    PartGroup* b = Exact(system, 2);
    a->SpawnParticle(Vec2(0.1f, 0.1f));
    a->SpawnParticle(Vec2(0.2f, 0.2f));
    b->SpawnParticle(Vec2(0.3f, 0.3f));
    ASSERT_EQ(system.GetAliveCount(), 3);
    system.ClearAll();
    EXPECT_EQ(system.GetAliveCount(), 0);
    EXPECT_EQ(a->alive_count, 0);
    ASSERT_EQ(system.GetGroupCount(), 2);
    fake_->ClearCalls();
    system.Render(Vec2(), 1.0f);
    EXPECT_EQ(Draws(), 0);
    // The slots are free again: a full group takes as many births as before.
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(b->SpawnParticle(Vec2()));
    EXPECT_FALSE(b->SpawnParticle(Vec2()));
}

TEST_F(Part2DTest, CollisionCirclesKeepParticlesOut) {
    Part2D system;
    PartGroup* g = Exact(system, 2);
    ASSERT_TRUE(g->AddCollisionCircle(Vec2(0.5f, 0.5f), 0.1f));
    Place(*g, Vec2(0.55f, 0.5f), Vec2(1, 0), 0.0f);
    g->Update(0.1f);
    EXPECT_NEAR(g->GetParticle(0).GetPosition().x, 0.6f, 1e-6f);
    for (int i = 1; i < PartGroup::kMaxCollisionCircles; ++i)
        EXPECT_TRUE(g->AddCollisionCircle(Vec2(), 0.0f));
    EXPECT_FALSE(g->AddCollisionCircle(Vec2(), 0.0f));
}

TEST_F(Part2DTest, EditorEmitterGivesEveryGroupABirthPerPeriodOrFillsIt) {
    Part2D system;
    system.offset = Vec2(0.2f, 0.2f);
    PartGroup* a = Exact(system, 50);
    PartGroup* b = Exact(system, 50);
    b->IsSecondary = true;  // the editor's emitter feeds it too
    part2d::Part2DEmitter emitter;
    emitter.system = &system;
    emitter.period = 0.01f;
    emitter.Update(0.035f);
    EXPECT_EQ(a->alive_count, 3);
    EXPECT_EQ(b->alive_count, 3);
    EXPECT_NEAR(a->GetParticle(0).GetPosition().x, 0.2f, 1e-6f);
    emitter.mode = 1;
    emitter.Update(0.02f);
    EXPECT_EQ(a->alive_count, 50);
    EXPECT_EQ(b->alive_count, 50);
    emitter.mode = 2;
    emitter.Update(1.0e6f);  // a huge step ends once every group is full
    EXPECT_EQ(a->alive_count, 50);
}
