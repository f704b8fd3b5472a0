// The particle cache: one prototype per file, pooled copies handed out and taken back, copies
// made like the prototype again when they return, missing files remembered and logged once.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "scene/particles/part2d.h"
#include "scene/particles/part2d_cache.h"
#include "scene/particles/part2d_force.h"
#include "support/particle_fixture.h"

using math::Vec2;
using part2d::Part2D;
using part2d::Part2DCache;
using particletest::ParticleTest;

namespace {

class CacheTest : public ParticleTest {
protected:
    void SetUp() override {
        ParticleTest::SetUp();
        PutText("effects/spark.p2d",
                "Part2D = { { Image = 'fx/dot.tga', MaxC = 20, GenRate = 0.1, LockRect = 1,\n"
                "  Color = { {1, 1, 1, 1} }, Forces = { { Type = 'linear' } } },\n"
                "  { Image = 'fx/dot.tga', MaxC = 5, IsSecondary = 1 } }\n");
        PutSolid("fx/other.tga", 2, 2, 0xFFFF0000u);
    }
    Part2DCache& cache_ = *Part2DCache::GetInstance();
};

}  // namespace

TEST_F(CacheTest, MissingFileIsLoggedOnceAndAnsweredWithNullAfterwards) {
    EXPECT_EQ(cache_.Get("effects/none.p2d"), nullptr);
    EXPECT_EQ(cache_.Get("effects/none.p2d"), nullptr);
    EXPECT_EQ(cache_.Get("EFFECTS/NONE.P2D"), nullptr);
    EXPECT_EQ(log_.Count("Attempt to cache invalid part2d file effects/none.p2d ! "), 1);
    EXPECT_EQ(log_.Count("Error loading Particle system object"), 1);
    ASSERT_NE(cache_.Find("effects/none.p2d"), nullptr);
    EXPECT_FALSE(cache_.Find("effects/none.p2d")->valid);
}

// Entries are kept under the hash of the file's name: a file whose name shares the key of one
// cached before is told and gets nothing, not the other file's effect.
TEST_F(CacheTest, AFileWhoseNameSharesAnothersKeyIsToldAndNotServedTheOther) {
    PutText("acorn_gull_dice", "Part2D = { { Image = 'fx/dot.tga', MaxC = 3 } }\n");
    PutText("acorn_magnet_fadein", "Part2D = { { Image = 'fx/dot.tga', MaxC = 7 } }\n");
    Part2D* gull = cache_.Get("acorn_gull_dice");
    ASSERT_NE(gull, nullptr);
    EXPECT_EQ(cache_.Get("acorn_magnet_fadein"), nullptr);
    EXPECT_EQ(cache_.Get("acorn_magnet_fadein"), nullptr);
    EXPECT_EQ(cache_.Find("acorn_magnet_fadein"), nullptr);
    EXPECT_EQ(log_.Count("Particle effect acorn_magnet_fadein shares its key with acorn_gull_dice; "
                         "the first counts"),
              1);
    cache_.Release(gull);
    EXPECT_EQ(cache_.Get("ACORN_GULL_DICE"), gull);  // the same name in other letters
    cache_.Release(gull);
}

TEST_F(CacheTest, GetReleaseGetHandsOutTheSameObjectClearedAndReset) {
    Part2D* a = cache_.Get("effects/spark.p2d");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name, "effects/spark.p2d");
    ASSERT_EQ(a->GetGroupCount(), 2);
    a->GetGroup(0)->Emit(0.35f, Vec2(0.5f, 0.5f), Vec2(0.1f, 0.1f));
    a->SpawnParticle(Vec2(0.5f, 0.5f));
    ASSERT_GT(a->GetAliveCount(), 0);
    ASSERT_GT(a->GetGroup(0)->birth_timer, 0.0f);
    cache_.Release(a);
    EXPECT_EQ(cache_.Find("effects/spark.p2d")->pool.size(), 1u);
    Part2D* again = cache_.Get("effects/spark.p2d");
    EXPECT_EQ(again, a);
    EXPECT_EQ(again->GetAliveCount(), 0);
    for (const auto& g : again->groups) EXPECT_EQ(g->birth_timer, 0.0f);
    cache_.Release(again);
    // The file was read once.
    EXPECT_FALSE(log_.Has("Attempt to cache invalid"));
}

TEST_F(CacheTest, TwoUsersGetTwoCopiesAndBothReturnToThePool) {
    Part2D* a = cache_.Get("effects/spark.p2d");
    Part2D* b = cache_.Get("effects/Spark.P2D");  // letter case does not matter
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    cache_.Release(a);
    cache_.Release(b);
    cache_.Release(b);  // twice: kept once
    EXPECT_EQ(cache_.Find("EFFECTS/SPARK.p2d")->pool.size(), 2u);
    EXPECT_TRUE(log_.Has("released twice"));
    cache_.Release(nullptr);
    // Warming fills the pool without taking anything.
    EXPECT_EQ(cache_.Get("effects/spark.p2d", 4, true), nullptr);
    EXPECT_EQ(cache_.Find("effects/spark.p2d")->pool.size(), 2u);
    Part2D* c = cache_.Get("effects/spark.p2d");
    Part2D* d = cache_.Get("effects/spark.p2d");
    Part2D* e = cache_.Get("effects/spark.p2d");
    // Emptied, the pool was filled up to the minimum of 4 and one was taken.
    EXPECT_EQ(cache_.Find("effects/spark.p2d")->pool.size(), 3u);
    for (Part2D* p : {c, d, e}) cache_.Release(p);
}

TEST_F(CacheTest, AReleasedCopyIsMadeLikeThePrototypeAgain) {
    Part2D* a = cache_.Get("effects/spark.p2d");
    ASSERT_NE(a, nullptr);
    // What a room effect or a script does to its copy.
    part2d::PartGroup* g = a->GetGroup(0);
    g->SetImage("fx/other.tga");
    g->GenRate = 5.0f;
    g->active = false;
    g->ClearColors();
    g->AddForce("killplane");
    g->SetMaxC(3);
    a->GetGroup(1)->IsSecondary = false;
    a->offset = Vec2(0.4f, 0.4f);
    cache_.Release(a);
    Part2D* b = cache_.Get("effects/spark.p2d");
    ASSERT_EQ(b, a);
    g = b->GetGroup(0);
    EXPECT_EQ(g->Image, "fx/dot.tga");
    EXPECT_EQ(g->sprite.GetImageName(), "fx/dot.tga");
    EXPECT_EQ(g->GenRate, 0.1f);
    EXPECT_TRUE(g->active);
    EXPECT_EQ(g->Color.size(), 1u);
    ASSERT_EQ(g->forces.size(), 1u);
    EXPECT_EQ(g->forces[0]->kind, part2d::FORCE_LINEAR);
    EXPECT_EQ(g->MaxC, 20);
    EXPECT_TRUE(b->GetGroup(1)->IsSecondary);
    EXPECT_EQ(b->offset.x, 0.0f);
    // A copy that lost or gained groups is rebuilt.
    b->CreateGroup();
    cache_.Release(b);
    Part2D* c = cache_.Get("effects/spark.p2d");
    EXPECT_EQ(c->GetGroupCount(), 2);
    EXPECT_EQ(c->GetGroup(0)->MaxC, 20);
    cache_.Release(c);
}

TEST_F(CacheTest, SystemsOfNoValidEntryAreDeletedOnRelease) {
    Part2D* stray = new Part2D();
    stray->name = "effects/unknown.p2d";
    cache_.Release(stray);  // deleted (a leak checker would see it otherwise)
    EXPECT_EQ(cache_.Find("effects/unknown.p2d"), nullptr);
    Part2D* renamed = cache_.Get("effects/spark.p2d");
    ASSERT_TRUE(renamed->Save("effects/copy.p2d"));  // Save renames it
    cache_.Release(renamed);
    EXPECT_EQ(cache_.Find("effects/spark.p2d")->pool.size(), 0u);
}

// Many copies taken at once and given back: the pool keeps its spares past its minimum and the
// rest are deleted, so it does not grow with what was taken; a copy given back twice is told
// and kept once.
TEST_F(CacheTest, GivingBackManyCopiesKeepsTheSparesAndToldTwiceKeepsOne) {
    std::vector<Part2D*> taken;
    for (int i = 0; i < 2000; ++i) taken.push_back(cache_.Get("effects/spark.p2d"));
    ASSERT_NE(taken.back(), nullptr);
    Part2DCache::PART_CACHE* entry = cache_.Find("effects/spark.p2d");
    ASSERT_NE(entry, nullptr);
    for (Part2D* system : taken) cache_.Release(system);
    EXPECT_EQ(entry->pool.size(), Part2DCache::kSpareCopies);
    Part2D* again = cache_.Get("effects/spark.p2d");
    cache_.Release(again);
    cache_.Release(again);
    EXPECT_EQ(log_.Count("Particle system effects/spark.p2d released twice"), 1);
    EXPECT_EQ(entry->pool.size(), Part2DCache::kSpareCopies);
    // Each copy in the pool once: handed out once each.
    std::vector<Part2D*> out;
    for (size_t i = 0; i < Part2DCache::kSpareCopies; ++i)
        out.push_back(cache_.Get("effects/spark.p2d"));
    std::sort(out.begin(), out.end());
    EXPECT_EQ(std::unique(out.begin(), out.end()), out.end());
    for (Part2D* system : out) cache_.Release(system);
}
