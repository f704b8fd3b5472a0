// Particle systems on the recording fake device: the drawables' fixture (renderer, temporary
// data folder) with a small particle image, seeded random generators, and helpers that make a
// group whose births land exactly where they are asked (no fuzz, no random size or life) and
// that place a particle with a given motion.
#pragma once

#include <cstdlib>
#include <string>

#include "core/random.h"
#include "render/frame_serial.h"
#include "scene/particles/part2d.h"
#include "scene/particles/part2d_cache.h"
#include "support/test_files.h"
#include "support/uikit_fixture.h"

namespace particletest {

class ParticleTest : public uikittest::UikitTest {
protected:
    void SetUp() override {
        uikittest::UikitTest::SetUp();
        PutSolid("fx/dot.tga", 4, 4);
        util::MersenneTwister::GetInstance().Seed(20240611u);
        std::srand(7u);
        FreshFrame();
    }
    // A new frame whose particle budget no effect of an earlier test holds a share of: the
    // shares of a frame come from the one before, so two frames drawing nothing.
    static void FreshFrame() {
        for (int i = 0; i < 2; ++i) {
            render::AdvanceFrameSerial();
            part2d::Part2D().Render(math::Vec2(), 1.0f);
        }
    }
    void TearDown() override {
        part2d::Part2DCache::GetInstance()->Clear();
        uikittest::UikitTest::TearDown();
    }

    std::string ReadAll(const std::string& name) const {
        return vt_test::ReadFile(dir_ + "/" + name);
    }

    // A group of `slots` slots with an image, births exactly at the point asked for, a life of
    // `life` seconds and no motion of its own.
    part2d::PartGroup* Exact(part2d::Part2D& system, int slots, float life = 100.0f) {
        part2d::PartGroup* g = system.CreateGroup();
        g->SetImage("fx/dot.tga");
        g->Lifespan = math::Vec2(life, life);
        g->MinSpeed = g->MaxSpeed = math::Vec2(0.0f, 0.0f);
        g->SizeFromMin = g->SizeFromMax = math::Vec2(0.01f, 0.01f);
        g->SizeToMin = g->SizeToMax = math::Vec2(0.01f, 0.01f);
        g->SetMaxC(slots);
        return g;
    }
    // A particle at p moving along the unit direction d at speed s.
    static part2d::Particle Place(part2d::PartGroup& g, const math::Vec2& p, const math::Vec2& d,
                                  float s) {
        part2d::Particle particle = g.SpawnWithVelocity(p, d * 1.0f);
        if (particle) {
            particle.SetDirection(d);
            particle.SetSpeed(s);
        }
        return particle;
    }
};

}  // namespace particletest
