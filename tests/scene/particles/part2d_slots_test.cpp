// Slots made as particles are born: loading, copying and pooling an effect make none; births
// make them in the order a fixed array of MaxC slots would use; births inside an update pass
// that move the arrays are aged as in a fixed array; an effect of huge groups costs the slots its
// particles use, within one bound for the whole file.
#include <gtest/gtest.h>

#include <string>

#include "scene/particles/part2d.h"
#include "scene/particles/part2d_cache.h"
#include "scene/particles/part2d_force.h"
#include "support/particle_fixture.h"

using math::Vec2;
using part2d::Part2D;
using part2d::Part2DCache;
using part2d::PartGroup;
using part2d::ParticleArray;
using particletest::ParticleTest;

namespace {

class SlotsTest : public ParticleTest {
protected:
    static long long Made() { return ParticleArray::SlotsMade(); }
};

// `n` groups of `max_c` slots with births at a 60th of GenRate, lives of 1e9 s: what an effect
// asks for when it wants every slot it can have, and keeps them.
std::string GreedyEffect(int n, int max_c) {
    return "Part2D = {} for i = 1, " + std::to_string(n) +
           " do Part2D[i] = { Image = "
           "'fx/dot.tga', MaxC = " +
           std::to_string(max_c) +
           ", GenRate = 1e-9, Lifespan = { 1e9, 1e9 }, SizeFromMin = { 0.001, 0.001 }, "
           "SizeFromMax = { 0.001, 0.001 } } end\n";
}

}  // namespace

TEST_F(SlotsTest, BirthsMakeSlotsInTheOrderOfAFixedArray) {
    const long long before = Made();
    Part2D system;
    PartGroup* g = Exact(system, PartGroup::kMaxSlots, 0.5f);
    EXPECT_EQ(Made(), before);  // a group of 100,000 that holds nothing costs nothing
    EXPECT_EQ(g->GetSlots().Count(), 0);
    for (int i = 0; i < 20; ++i) ASSERT_EQ(g->SpawnParticle(Vec2()).GetIndex(), i);
    // Made in doubling steps of whole lanes: 16, then 32.
    EXPECT_EQ(g->GetSlots().Count(), 32);
    EXPECT_EQ(Made(), before + 32);
    // A death frees slot 5; the search goes on from 19 as it would through a fixed array, so
    // the next birth takes the slot ahead of it, not the freed one.
    g->GetParticle(5).SetLife(0.5f, 0.0f);
    g->Update(0.25f);
    ASSERT_FALSE(g->GetParticle(5).IsAlive());
    EXPECT_EQ(g->SpawnParticle(Vec2()).GetIndex(), 20);
    // An invalid slot past the made ones reads as dead.
    EXPECT_FALSE(g->GetParticle(40).IsAlive());
    EXPECT_FALSE(g->GetParticle(40));

    // A group that may hold 3 wraps to the freed slot as before.
    PartGroup* small = Exact(system, 3, 0.5f);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(small->SpawnParticle(Vec2()));
    EXPECT_EQ(small->GetSlots().Count(), 3);
    EXPECT_FALSE(small->SpawnParticle(Vec2()));
    small->GetParticle(1).SetLife(0.5f, 0.0f);
    small->Update(0.25f);
    EXPECT_EQ(small->SpawnParticle(Vec2()).GetIndex(), 1);

    // SetMaxC frees them (the small group's 3 are a lane of 16).
    g->SetMaxC(10);
    EXPECT_EQ(g->GetSlots().Count(), 0);
    EXPECT_EQ(Made(), before + ParticleArray::kLanes);
}

// Every death of the 16 particles gives a birth in the same group: the free-slot search goes
// ahead to the slots not made yet, so the arrays are made again in the middle of the pass. The
// newborns are aged in that pass, as a fixed array's later slots of the same block would be.
TEST_F(SlotsTest, BirthsThatMakeSlotsDuringTheUpdatePassAreAgedAsInAFixedArray) {
    Part2D system;
    PartGroup* g = Exact(system, 1000, 0.3f);
    for (int i = 0; i < 16; ++i) ASSERT_TRUE(g->SpawnParticle(Vec2(0.5f, 0.5f)));
    ASSERT_EQ(g->GetSlots().Count(), 16);
    for (int i = 0; i < 16; ++i) g->GetParticle(i).SetLife(0.3f, 0.0f);
    g->death_rule = std::make_unique<part2d::PartDie>(&system, 0, 100);
    g->Update(0.05f);
    EXPECT_EQ(g->alive_count, 16);
    for (int i = 0; i < 16; ++i) {
        EXPECT_FALSE(g->GetParticle(i).IsAlive()) << i;
        ASSERT_TRUE(g->GetParticle(16 + i).IsAlive()) << i;
        EXPECT_NEAR(g->GetParticle(16 + i).GetLifeRemaining(), 0.25f, 1e-6f) << i;
    }
}

TEST_F(SlotsTest, PooledCopiesHoldNoSlotsAndGiveThemBackWhenReleased) {
    PutText("effects/burst.p2d", GreedyEffect(2, 5000));
    Part2DCache& cache = *Part2DCache::GetInstance();
    const long long before = Made();
    Part2D* a = cache.Get("effects/burst.p2d", 3);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(Made(), before);  // the prototype and three copies
    a->Burst(1000, Vec2(0.5f, 0.5f));
    EXPECT_EQ(a->GetAliveCount(), 2000);
    EXPECT_EQ(Made(), before + 2 * 1024);
    cache.Release(a);
    EXPECT_EQ(Made(), before);
    Part2D* again = cache.Get("effects/burst.p2d");
    EXPECT_EQ(again->GetGroup(0)->MaxC, 5000);
    EXPECT_TRUE(again->GetGroup(0)->SpawnParticle(Vec2()));
    cache.Release(again);
}

// The effect the game shows everywhere, given 256 groups of 100,000: its file is cut to one
// bound, and each copy fed as the particle widget feeds it (every birth due, every frame) makes
// the slots of the particles born, never more than the bound.
TEST_F(SlotsTest, AnEffectOfHugeGroupsCostsTheSlotsItsParticlesUseWithinItsBound) {
    PutText("effects/greedy.p2d", GreedyEffect(256, PartGroup::kMaxSlots));
    Part2DCache& cache = *Part2DCache::GetInstance();
    const long long before = Made();
    Part2D* copies[3] = {};
    for (Part2D*& copy : copies) {
        copy = cache.Get("effects/greedy.p2d");
        ASSERT_NE(copy, nullptr);
    }
    EXPECT_EQ(Made(), before);
    long long slots = 0;
    for (Part2D* copy : copies) {
        for (const auto& group : copy->groups) slots += group->MaxC;
        for (int frame = 0; frame < 3; ++frame) {
            for (const auto& group : copy->groups) {
                float step = 1.0f / 60.0f;
                while (group->TickGenRate(step)) {
                    step = 0.0f;
                    if (!group->SpawnParticle(Vec2(0.5f, 0.5f))) {
                        group->DrainBirthTimer();
                        break;
                    }
                }
            }
            copy->Update(1.0f / 60.0f);
        }
        EXPECT_EQ(copy->GetAliveCount(), Part2D::kMaxFileSlots);
    }
    EXPECT_EQ(slots, 3 * Part2D::kMaxFileSlots);
    EXPECT_LE(Made() - before, 3 * (Part2D::kMaxFileSlots + ParticleArray::kLanes));
    for (Part2D* copy : copies) cache.Release(copy);
    EXPECT_EQ(Made(), before);
}
