// Forces and death rules. Each force kind runs as a table of cases: a particle placed with a
// known motion, a fixed number of group updates (the force, then the motion step), and the
// state worked out by hand from the rules. Random draws come from seeded generators.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

#include "render/debug_draw.h"
#include "scene/particles/part2d.h"
#include "scene/particles/part2d_force.h"
#include "support/particle_fixture.h"

using math::Vec2;
using part2d::Part2D;
using part2d::PartGroup;
using part2d::Particle;
using particletest::ParticleTest;

namespace {

struct ForceCase {
    const char* name;
    std::function<void(PartGroup&)> setup;  // adds and sets the force
    Vec2 offset;                            // the system's offset
    Vec2 position, direction;
    float speed;
    float dt;
    int steps;
    bool alive;
    Vec2 expected_position, expected_direction;
    float expected_speed;
};

template <class F>
F* Add(PartGroup& g, const char* type) {
    F* f = dynamic_cast<F*>(g.AddForce(type));
    EXPECT_NE(f, nullptr) << type;
    return f;
}

const float kS = std::sqrt(0.5f);

const ForceCase kCases[] = {
    // Linear: from rest, v = F dt per step; moved by the new velocity.
    {"linear from rest",
     [](PartGroup& g) { Add<part2d::P2DForceLinear>(g, "linear")->Force = Vec2(0, 1); },
     {},
     {0, 0},
     {1, 0},
     0.0f,
     0.5f,
     2,
     true,
     {0, 0.75f},
     {0, 1},
     1.0f},
    {"linear against the motion stops it",
     [](PartGroup& g) { Add<part2d::P2DForceLinear>(g, "LINEAR")->Force = Vec2(-2, 0); },
     {},
     {0, 0},
     {1, 0},
     1.0f,
     0.5f,
     1,
     true,
     {0, 0},
     {1, 0},
     0.0f},
    // Attractor constant: centre = system offset + Offset = (0, 1); v = (1, 0) + (0, 1).
    {"attractor constant",
     [](PartGroup& g) {
         auto* f = Add<part2d::P2DForceAttractor>(g, "attractor");
         f->Magnitude = 2.0f;
         f->Offset = Vec2(0, 0.5f);
     },
     {0, 0.5f},
     {0, 0},
     {1, 0},
     1.0f,
     0.5f,
     1,
     true,
     {0.5f, 0.5f},
     {kS, kS},
     std::sqrt(2.0f)},
    // Attractor linear: a = d k: (0.5, 0) then (0.375, 0).
    {"attractor linear",
     [](PartGroup& g) {
         auto* f = Add<part2d::P2DForceAttractor>(g, "attractor");
         f->AttractorType = part2d::P2DForceAttractor::LINEAR;
         f->Offset = Vec2(1, 0);
     },
     {},
     {0, 0},
     {1, 0},
     0.0f,
     0.5f,
     2,
     true,
     {0.6875f, 0},
     {1, 0},
     0.875f},
    // Inverse linear at distance 2: k / |d| = 0.5; inverse square: k / |d|^2 = 0.25.
    {"attractor invlinear",
     [](PartGroup& g) {
         auto* f = Add<part2d::P2DForceAttractor>(g, "attractor");
         f->AttractorType = part2d::P2DForceAttractor::INVLINEAR;
         f->Offset = Vec2(2, 0);
     },
     {},
     {0, 0},
     {0, 1},
     0.0f,
     1.0f,
     1,
     true,
     {0.5f, 0},
     {1, 0},
     0.5f},
    {"attractor invsqr",
     [](PartGroup& g) {
         auto* f = Add<part2d::P2DForceAttractor>(g, "attractor");
         f->AttractorType = part2d::P2DForceAttractor::INVSQR;
         f->Offset = Vec2(2, 0);
     },
     {},
     {0, 0},
     {0, 1},
     0.0f,
     1.0f,
     1,
     true,
     {0.25f, 0},
     {1, 0},
     0.25f},
    // At the centre there is nothing to pull towards: the motion is kept.
    {"attractor at its centre",
     [](PartGroup& g) {
         Add<part2d::P2DForceAttractor>(g, "attractor")->AttractorType =
             part2d::P2DForceAttractor::INVSQR;
     },
     {},
     {0, 0},
     {0, 1},
     0.5f,
     0.5f,
     1,
     true,
     {0, 0.25f},
     {0, 1},
     0.5f},
    // Kill plane at 0.9: checked before the motion, so the first step carries the particle
    // below the plane and the second kills it.
    {"killplane one step",
     [](PartGroup& g) { Add<part2d::P2DForceKillPlane>(g, "killplane")->Height = 0.9f; },
     {},
     {0.5f, 0.85f},
     {0, 1},
     1.0f,
     0.1f,
     1,
     true,
     {0.5f, 0.95f},
     {0, 1},
     1.0f},
    {"killplane two steps",
     [](PartGroup& g) { Add<part2d::P2DForceKillPlane>(g, "killplane")->Height = 0.9f; },
     {},
     {0.5f, 0.85f},
     {0, 1},
     1.0f,
     0.1f,
     2,
     false,
     {0.5f, 1.05f},
     {0, 1},
     1.0f},
    {"killplane exactly on the plane survives",
     [](PartGroup& g) { Add<part2d::P2DForceKillPlane>(g, "killplane")->Height = 0.9f; },
     {},
     {0.5f, 0.9f},
     {0, 1},
     0.0f,
     0.1f,
     3,
     true,
     {0.5f, 0.9f},
     {0, 1},
     0.0f},
    // Sphere, radius 0.25 around (0.5, 0.5): moved onto the rim, or bounced with 0.9.
    {"sphere move",
     [](PartGroup& g) {
         auto* f = Add<part2d::P2DForceSphereEx>(g, "sphereex");
         f->Offset = Vec2(0.5f, 0.5f);
         f->SetRadius(0.25f);
         f->Action = part2d::P2DForceSphereEx::MOVE;
     },
     {},
     {0.6f, 0.5f},
     {1, 0},
     0.0f,
     0.1f,
     1,
     true,
     {0.75f, 0.5f},
     {1, 0},
     0.0f},
    {"sphere rim untouched",
     [](PartGroup& g) {
         auto* f = Add<part2d::P2DForceSphereEx>(g, "sphereex");
         f->Offset = Vec2(0.5f, 0.5f);
         f->SetRadius(0.25f);
         f->Action = part2d::P2DForceSphereEx::MOVE;
     },
     {},
     {0.75f, 0.5f},
     {0, 1},
     0.0f,
     0.1f,
     1,
     true,
     {0.75f, 0.5f},
     {0, 1},
     0.0f},
    {"sphere bounce",
     [](PartGroup& g) {
         auto* f = Add<part2d::P2DForceSphereEx>(g, "sphereex");
         f->Offset = Vec2(0.5f, 0.5f);
         f->SetRadius(0.25f);
         f->BounceForce = 0.9f;
     },
     {},
     {0.4f, 0.5f},
     {1, 0},
     1.0f,
     0.1f,
     1,
     true,
     {0.16f, 0.5f},
     {1, 0},
     -0.9f},
    {"sphere kill",
     [](PartGroup& g) {
         auto* f = Add<part2d::P2DForceSphereEx>(g, "sphereex");
         f->Offset = Vec2(0.5f, 0.5f);
         f->SetRadius(0.25f);
         f->Action = part2d::P2DForceSphereEx::KILL;
     },
     {},
     {0.5f, 0.55f},
     {0, 1},
     0.0f,
     0.1f,
     1,
     false,
     {0.5f, 0.55f},
     {0, 1},
     0.0f},
    // Path with no amplitude keeps the heading; with MinSpeed it raises the speed.
    {"path without amplitude",
     [](PartGroup& g) { Add<part2d::P2DForcePath>(g, "path")->Amplitude = 0.0f; },
     {},
     {0, 0},
     {0.6f, 0.8f},
     1.0f,
     0.1f,
     1,
     true,
     {0.06f, 0.08f},
     {0.6f, 0.8f},
     1.0f},
    {"path minimum speed",
     [](PartGroup& g) {
         auto* f = Add<part2d::P2DForcePath>(g, "path");
         f->Amplitude = 0.0f;
         f->MinSpeed = 1.0f;
     },
     {},
     {0, 0},
     {0, 1},
     0.5f,
     0.1f,
     1,
     true,
     {0, 0.1f},
     {0, 1},
     1.0f},
    // Steer to (1, 0) at 0.5: (0, 1) - ((-0.5, 0) - (0, 1)) x 0.1 = (0.05, 1.1).
    {"steer",
     [](PartGroup& g) {
         auto* f = Add<part2d::P2DForceSteer>(g, "steer");
         f->MaxSpeed = 0.5f;
         f->Destination = Vec2(1, 0);
     },
     {},
     {0, 0},
     {0, 1},
     1.0f,
     0.1f,
     1,
     true,
     {0.05f / std::sqrt(1.2125f) * 0.05f, 1.1f / std::sqrt(1.2125f) * 0.05f},
     {0.05f / std::sqrt(1.2125f), 1.1f / std::sqrt(1.2125f)},
     0.5f},
};

class ForceTest : public ParticleTest {};

}  // namespace

TEST_F(ForceTest, EachKindMovesAParticleAsItsRuleSays) {
    for (const ForceCase& c : kCases) {
        SCOPED_TRACE(c.name);
        Part2D system;
        system.offset = c.offset;
        PartGroup* g = Exact(system, 1);
        c.setup(*g);
        Particle p = Place(*g, c.position, c.direction, c.speed);
        ASSERT_TRUE(p);
        for (int i = 0; i < c.steps; ++i) g->Update(c.dt);
        EXPECT_EQ(p.IsAlive(), c.alive);
        EXPECT_NEAR(p.GetPosition().x, c.expected_position.x, 1e-5f);
        EXPECT_NEAR(p.GetPosition().y, c.expected_position.y, 1e-5f);
        EXPECT_NEAR(p.GetDirection().x, c.expected_direction.x, 1e-5f);
        EXPECT_NEAR(p.GetDirection().y, c.expected_direction.y, 1e-5f);
        EXPECT_NEAR(p.GetSpeed(), c.expected_speed, 1e-5f);
    }
}

TEST_F(ForceTest, PathSwingsTheHeadingBySineOfTheAgeAndClosePathFadesItAtBothEnds) {
    Part2D system;
    PartGroup* g = Exact(system, 3, 1.0f);
    auto* path = Add<part2d::P2DForcePath>(*g, "path");
    Particle p = Place(*g, Vec2(0, 0), Vec2(1, 0), 2.0f);
    p.SetLife(1.0f, 0.5f);  // half-way through its life when the force runs
    g->Update(0.0f);
    // w = sin(0.5); new direction = normalise((2, 0) + (0, -1) x 2w).
    const float w = std::sin(0.5f);
    const float n = std::sqrt(4.0f + 4.0f * w * w);
    EXPECT_NEAR(p.GetDirection().x, 2.0f / n, 1e-5f);
    EXPECT_NEAR(p.GetDirection().y, -2.0f * w / n, 1e-5f);
    EXPECT_EQ(p.GetSpeed(), 2.0f);
    // ClosePath: w = 0 at birth.
    path->ClosePath = true;
    Particle q = Place(*g, Vec2(0, 0), Vec2(1, 0), 2.0f);
    g->Update(0.0f);
    EXPECT_NEAR(q.GetDirection().y, 0.0f, 1e-6f);
}

TEST_F(ForceTest, SteeredParticlesAllTravelAtMaxSpeedAndTurnTowardsTheDestination) {
    Part2D system;
    PartGroup* g = Exact(system, 40);
    g->MinSpeed = Vec2(-1, -1);
    g->MaxSpeed = Vec2(1, 1);
    auto* steer = Add<part2d::P2DForceSteer>(*g, "steer");
    steer->MaxSpeed = 0.3f;
    steer->SteeringForce = 4.0f;
    steer->Destination = Vec2(0.5f, 0.5f);
    for (int i = 0; i < 40; ++i) g->SpawnParticle(Vec2(0.1f, 0.1f));
    float before = 0.0f, after = 0.0f;
    for (int i = 0; i < 40; ++i)
        before += (g->GetParticle(i).GetPosition() - Vec2(0.5f, 0.5f)).Magnitude();
    for (int step = 0; step < 30; ++step) g->Update(1.0f / 30.0f);
    for (int i = 0; i < 40; ++i) {
        EXPECT_FLOAT_EQ(g->GetParticle(i).GetSpeed(), 0.3f);
        after += (g->GetParticle(i).GetPosition() - Vec2(0.5f, 0.5f)).Magnitude();
    }
    EXPECT_LT(after, before);
}

TEST_F(ForceTest, DeathRulesBirthInTheirGroupByChanceFromTheStandardGenerator) {
    Part2D system;
    PartGroup* dying = Exact(system, 50, 0.1f);
    PartGroup* target = Exact(system, 100);
    target->MinSpeed = target->MaxSpeed = Vec2(0.0f, 0.3f);

    // 100 %: a birth at every death, and no number drawn from rand().
    dying->death_rule = std::make_unique<part2d::PartDie>(&system, 1, 100);
    std::srand(99u);
    const int next = std::rand();
    std::srand(99u);
    for (int i = 0; i < 20; ++i) Place(*dying, Vec2(0.2f, 0.4f), Vec2(1, 0), 0.0f);
    dying->Update(0.2f);
    EXPECT_EQ(target->alive_count, 20);
    EXPECT_EQ(std::rand(), next);
    EXPECT_NEAR(target->GetParticle(0).GetPosition().x, 0.2f, 1e-6f);
    EXPECT_NEAR(target->GetParticle(0).GetSpeed(), 0.3f, 1e-6f);  // the target's own velocity

    // 0 % never fires; 50 % fires for the draws below 50.
    target->ClearParticles();
    dying->death_rule->Probability = 0;
    for (int i = 0; i < 20; ++i) Place(*dying, Vec2(0.2f, 0.4f), Vec2(1, 0), 0.0f);
    dying->Update(0.2f);
    EXPECT_EQ(target->alive_count, 0);
    dying->death_rule->Probability = 50;
    std::srand(5u);
    int below = 0;
    for (int i = 0; i < 40; ++i) below += std::rand() % 100 < 50;
    std::srand(5u);
    for (int i = 0; i < 40; ++i) Place(*dying, Vec2(0.2f, 0.4f), Vec2(1, 0), 0.0f);
    dying->Update(0.2f);
    EXPECT_EQ(target->alive_count, below);
    EXPECT_GT(below, 0);
    EXPECT_LT(below, 40);

    // A group index out of range does nothing.
    target->ClearParticles();
    dying->death_rule = std::make_unique<part2d::PartDie>(&system, 5, 100);
    Place(*dying, Vec2(0.2f, 0.4f), Vec2(1, 0), 0.0f);
    dying->Update(0.2f);
    EXPECT_EQ(target->alive_count, 0);
}

TEST_F(ForceTest, DirectionRuleReadsTheTargetBoxInTheDyingParticlesFrame) {
    Part2D system;
    PartGroup* dying = Exact(system, 4, 0.1f);
    PartGroup* target = Exact(system, 4);
    target->MinSpeed = target->MaxSpeed = Vec2(0.0f, -1.0f);  // straight ahead
    dying->death_rule = std::make_unique<part2d::PartDieDirection>(&system, 1, 100);
    Place(*dying, Vec2(0.2f, 0.4f), Vec2(1, 0), 2.0f);
    dying->Update(0.2f);
    ASSERT_EQ(target->alive_count, 1);
    Particle born = target->GetParticle(0);
    EXPECT_NEAR(born.GetPosition().x, 0.6f, 1e-5f);  // where it died
    EXPECT_NEAR(born.GetDirection().x, 1.0f, 1e-6f);
    EXPECT_NEAR(born.GetSpeed(), 2.0f, 1e-6f);
    // Sideways: x of the box is across the path.
    target->ClearParticles();
    target->MinSpeed = target->MaxSpeed = Vec2(1.0f, 0.0f);
    Place(*dying, Vec2(0.2f, 0.4f), Vec2(1, 0), 2.0f);
    dying->Update(0.2f);
    EXPECT_NEAR(target->GetParticle(0).GetDirection().y, -1.0f, 1e-6f);
}

TEST_F(ForceTest, DeathRuleIntoItsOwnGroupSeesTheParticleAsItDied) {
    // The rebirth may take the dying particle's own slot; the trigger group still gets the
    // dead particle's place and heading.
    Part2D system;
    PartGroup* g = Exact(system, 1, 0.1f);
    PartGroup* trail = Exact(system, 4);
    g->death_rule = std::make_unique<part2d::PartDie>(&system, 0, 100);
    g->TriggerIndex = 1;
    Place(*g, Vec2(0.1f, 0.1f), Vec2(0, 1), 1.0f);
    g->Update(0.2f);
    EXPECT_EQ(g->alive_count, 1);  // reborn in the same slot, with its group's motion
    ASSERT_EQ(trail->alive_count, 1);
    EXPECT_NEAR(trail->GetParticle(0).GetPosition().y, 0.3f, 1e-6f);
    EXPECT_EQ(trail->GetParticle(0).GetDirection().y, 1.0f);
}

TEST_F(ForceTest, UnknownKindsAddNothingAndForcesDrawTheirDebugShapes) {
    Part2D system;
    PartGroup* g = Exact(system, 1);
    EXPECT_EQ(g->AddForce("gravity"), nullptr);
    EXPECT_TRUE(g->forces.empty());
    for (const char* kind : {"Linear", "attractor", "killplane", "sphereex", "path", "steer"})
        ASSERT_NE(g->AddForce(kind), nullptr) << kind;
    EXPECT_EQ(g->forces[0]->kind, part2d::FORCE_LINEAR);
    EXPECT_EQ(g->forces[2]->kind, part2d::FORCE_KILLPLANE);
    EXPECT_EQ(g->forces[5]->kind, part2d::FORCE_STEER);
    dd::DebugDraw& dd = dd::DebugDraw::GetInstance();
    dd.Discard();
    g->RenderDebug = true;
    g->SpawnParticle(Vec2(0.5f, 0.5f));
    system.offset = Vec2(0.25f, 0.25f);
    g->Render(Vec2(), 1.0f);
    EXPECT_EQ(dd.GetLineCount(), 2);    // linear arrow, kill plane
    EXPECT_EQ(dd.GetCircleCount(), 2);  // attractor, sphere
    EXPECT_EQ(dd.GetBoxCount(), 1);     // the birth box
    EXPECT_NEAR(dd.GetLine(0).from.x, 0.25f, 1e-6f);
    dd.Discard();
    g->RemoveForce(g->forces[0].get());
    g->RemoveForce(nullptr);
    EXPECT_EQ(g->forces.size(), 5u);
}
