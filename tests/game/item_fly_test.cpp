// The item fly: two pulses to 1.5 times the size and back, then the flight that turns and
// shrinks the image and lands it on the target, where the engine reports it finished; a fly
// whose start is its target lands after its pulses instead of dividing by a zero distance.
#include <gtest/gtest.h>

#include <cmath>

#include "game/room/oxr_item_fly.h"
#include "scene/anim_engine.h"
#include "support/log_capture.h"
#include "support/uikit_fixture.h"

namespace {

using oxr::OXRAnimationItemFly;

void CountFinish(int event, vfx::AnimActionBase*, void* user) {
    if (event == vfx::AnimActionBase::EVENT_FINISH) ++*static_cast<int*>(user);
}

class ItemFlyTest : public uikittest::UikitTest {
protected:
    void SetUp() override {
        UikitTest::SetUp();
        PutSolid("rooms/thing.tga", 64, 32);
    }
    void TearDown() override {
        engine_.Clear();  // the images go before the renderer
        UikitTest::TearDown();
    }
    OXRAnimationItemFly* Start(const math::Vec2& from, const math::Vec2& to) {
        auto* fly = new OXRAnimationItemFly(0.5f, from, to, "rooms/thing.tga", "", &engine_);
        fly->finish_callback = CountFinish;
        fly->finish_user = &finished_;
        engine_.AddAction(fly);
        return fly;
    }
    // Frames of dt until the engine is empty; -1 after `max`.
    int FramesToLand(float dt, int max = 2000) {
        for (int frame = 1; frame <= max; ++frame) {
            engine_.Update(dt);
            if (!engine_.HasActions()) return frame;
        }
        return -1;
    }

    vt_test::LogCapture log_{vt_test::LogCapture::Form::MessageOnly};
    vfx::AnimationEngine engine_;
    int finished_ = 0;
};

TEST_F(ItemFlyTest, PulsesTwiceThenFliesTurningAndShrinkingOntoTheTarget) {
    const math::Vec2 from(0.2f, 0.6f), to(0.8f, 0.1f);
    OXRAnimationItemFly* fly = Start(from, to);
    const math::Vec2 base = fly->GetSprite().GetSize();
    ASSERT_GT(base.x, 0.0f);
    float biggest = 0.0f;
    int peaks = 0;
    bool growing = true;
    float last = base.x;
    while (fly->GetPhase() == 0) {
        engine_.Update(1.0f / 60.0f);
        ASSERT_TRUE(engine_.HasActions());
        const float w = fly->GetSprite().GetSize().x;
        biggest = std::max(biggest, w);
        if (growing && w < last) ++peaks, growing = false;
        if (!growing && w > last) growing = true;
        last = w;
        EXPECT_FLOAT_EQ(fly->GetSprite().GetPosition().x, from.x);  // pulsing in place
    }
    EXPECT_EQ(peaks, 2);
    EXPECT_NEAR(biggest, base.x * 1.5f, base.x * 0.01f);
    EXPECT_TRUE(fly->IsFlying());

    bool turned = false;
    for (int frame = 0; frame < 2000 && engine_.HasActions(); ++frame) {
        const math::Vec2 before = fly->GetSprite().GetPosition();
        engine_.Update(1.0f / 60.0f);
        if (!engine_.HasActions()) {
            // It landed from within one step of the target.
            EXPECT_LT((to - before).Magnitude(), 0.05f);
            break;
        }
        turned |= fly->GetSprite().GetRotation() < -1.0f;
        EXPECT_GE(fly->GetSprite().GetSize().x, base.x * 0.5f - 1e-5f);  // never below half
        EXPECT_LE(fly->GetSprite().GetSize().x, base.x + 1e-5f);
    }
    EXPECT_TRUE(turned);
    EXPECT_FALSE(engine_.HasActions());
    EXPECT_EQ(finished_, 1);
}

TEST_F(ItemFlyTest, AFlyFromItsTargetLandsAfterItsPulses) {
    const math::Vec2 here(0.4f, 0.4f);
    OXRAnimationItemFly* fly = Start(here, here);
    EXPECT_TRUE(log_.Has("starts at its target"));
    for (int frame = 0; frame < 1000 && fly->GetPhase() == 0; ++frame) engine_.Update(1.0f / 60.0f);
    ASSERT_EQ(fly->GetPhase(), 1);
    const math::Vec2 p = fly->GetSprite().GetPosition();
    const math::Vec2 s = fly->GetSprite().GetSize();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(s.x) &&
                std::isfinite(s.y));
    EXPECT_GT(FramesToLand(1.0f / 60.0f, 5), 0);
    EXPECT_EQ(finished_, 1);
}

TEST_F(ItemFlyTest, TheFlightTakesLongerAtAFrameRateOfThirty) {
    // The speed has a per-frame term, so the frame rate changes the time; both land.
    Start(math::Vec2(0.1f, 0.9f), math::Vec2(0.9f, 0.1f));
    const int at60 = FramesToLand(1.0f / 60.0f);
    Start(math::Vec2(0.1f, 0.9f), math::Vec2(0.9f, 0.1f));
    const int at30 = FramesToLand(1.0f / 30.0f);
    ASSERT_GT(at60, 0);
    ASSERT_GT(at30, 0);
    EXPECT_NE(at60 / 60.0f, at30 / 30.0f);
    EXPECT_EQ(finished_, 2);
}

TEST_F(ItemFlyTest, FlightTimeIsClamped) {
    const struct {
        math::Vec2 from, to;
        float seconds;
    } cases[] = {{{0.0f, 0.0f}, {0.1f, 0.0f}, 0.3f},
                 {{0.0f, 0.0f}, {0.0f, 0.4f}, 0.6f},
                 {{0.0f, 0.0f}, {0.9f, 0.2f}, 0.7f},
                 {{0.5f, 0.5f}, {0.5f, 0.5f}, 0.3f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(OXRAnimationItemFly::FlightTime(c.from, c.to), c.seconds);
}

}  // namespace
