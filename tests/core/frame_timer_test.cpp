/*
 * Drives the frame timer and the profiler with a clock the tests move by hand, so every expected
 * duration can be worked out exactly. The timer tests own a private timer: they advance the clock,
 * call Update once per frame and read the smoothed results. The profiler tests instead swap the
 * clock of the process-wide timer, because the profiler and its scoped samples take their times
 * from there. That swap is shared state and has to be undone after each test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/frame_timer.h"
#include "core/profiler.h"

namespace {

// The function handed out by Source captures this object's address, so the clock must stay in
// place and outlive every read made through it.
struct FakeClock {
    double now = 0.0;
    FrameTimer::TimeSource Source() {
        return [this] { return now; };
    }
};

// Points the process-wide timer at a fake clock for one test and back afterwards.
class FakeClockTest : public testing::Test {
protected:
    void SetUp() override { FrameTimer::GetInstance().SetTimeSource(clock.Source()); }
    // Runs before the clock member is destroyed, so the shared timer is not left holding a
    // function that points into a dead fixture.
    void TearDown() override { FrameTimer::GetInstance().SetTimeSource({}); }
    FakeClock clock;
};

}  // namespace

TEST(FrameTimer, StepsAreClampedAndSmoothed) {
    FakeClock clock;
    clock.now = 3.0;
    FrameTimer timer(clock.Source());
    struct Step {
        double advance;
        float frame_time;
    };
    // Each result builds on the one before, so the rows cannot be reordered. The last is 0.9 *
    // 0.011745 + 0.1 * 0.02 = 0.0125705.
    const Step steps[] = {
        {0.05, 0.005f},    // first step: 0.1 * raw
        {5.0, 0.0145f},    // a stall counts as 0.1: 0.9 * 0.005 + 0.01
        {-1.0, 0.01305f},  // the clock went backwards: raw 0
        {0.0, 0.011745f}, {0.02, 0.0125705f},
    };
    double total = 0.0;
    int frames = 0;
    for (const Step& s : steps) {
        clock.now += s.advance;
        timer.Update();
        ++frames;
        // The timer's total is the sum of the smoothed steps, not of the clock's advances, which
        // is why it is collected from GetFrameTime.
        total += timer.GetFrameTime();
        SCOPED_TRACE(frames);
        EXPECT_NEAR(timer.GetFrameTime(), s.frame_time, 1e-6f);
    }
    EXPECT_EQ(timer.GetTotalFrames(), frames);
    EXPECT_NEAR(timer.GetTotalTime(), total, 1e-6);
}

TEST(FrameTimer, LongStallsMoveTheGameClockByAtMostOneTenthPerFrame) {
    FakeClock clock;
    FrameTimer timer(clock.Source());
    for (int i = 0; i < 200; ++i) {
        clock.now += 5.0;
        timer.Update();
        ASSERT_LE(timer.GetFrameTime(), FrameTimer::kMaxStep);
    }
    EXPECT_NEAR(timer.GetFrameTime(), 0.1f, 1e-6f);
    EXPECT_LE(timer.GetTotalTime(), 200 * 0.1 + 1e-6);
    // Smoothing closes a tenth of the gap to 0.1 each frame, which costs about nine full steps
    // overall: roughly 191 * 0.1 = 19.1 is expected, between the two bounds.
    EXPECT_GT(timer.GetTotalTime(), 15.0);
}

TEST(FrameTimer, SteadySixtyFramesPerSecond) {
    FakeClock clock;
    FrameTimer timer(clock.Source());
    float first_fps = -1.0f;
    int fps_changes = 0;
    float last_fps = timer.GetFPS();
    for (int i = 0; i < 60 * 5; ++i) {
        clock.now += 1.0 / 60.0;
        timer.Update();
        if (timer.GetFPS() != last_fps) {
            ++fps_changes;
            last_fps = timer.GetFPS();
            if (first_fps < 0.0f) first_fps = last_fps;
        }
    }
    EXPECT_NEAR(timer.GetFrameTime(), 1.0f / 60.0f, 1e-5f);
    // The rate is measured once per second of smoothed time: after the slow start, about 4
    // readings in 5 seconds.
    EXPECT_GE(fps_changes, 3);
    EXPECT_LE(fps_changes, 5);
    EXPECT_NEAR(timer.GetFPS(), 60.0f, 1.0f);
    // Smoothed time trails the clock by about nine frames, so the first smoothed second takes
    // about 69 frames instead of 60.
    EXPECT_GT(first_fps, 60.0f);  // the first second is reached slowly while smoothing ramps up
}

TEST(FrameTimer, StaysPreciseFarFromTheClockOrigin) {
    // Eleven days of uptime: a float clock would measure 1/60 s steps as 0 or 1/16 s.
    FakeClock clock;
    clock.now = 1.0e6;
    FrameTimer timer(clock.Source());
    for (int i = 0; i < 120; ++i) {
        clock.now += 1.0 / 60.0;
        timer.Update();
    }
    EXPECT_NEAR(timer.GetFrameTime(), 1.0f / 60.0f, 1e-4f);
}

TEST(FrameTimer, ResetAndNewClockStartAfresh) {
    FakeClock a;
    a.now = 50.0;
    FrameTimer timer(a.Source());
    for (int i = 0; i < 10; ++i) {
        a.now += 0.05;
        timer.Update();
    }
    EXPECT_GT(timer.GetTotalTime(), 0.0);

    FakeClock b;
    b.now = 1.0;
    timer.SetTimeSource(b.Source());
    EXPECT_EQ(timer.GetTotalFrames(), 0);
    EXPECT_EQ(timer.GetTotalTime(), 0.0);
    EXPECT_EQ(timer.GetFrameTime(), 0.0f);
    EXPECT_EQ(timer.Now(), 1.0);
    b.now += 0.02;
    timer.Update();
    // One tenth of the 0.02 step. The smoothed value also restarted from zero, or the old clock's
    // 0.05 steps would still show.
    EXPECT_NEAR(timer.GetFrameTime(), 0.002f, 1e-6f);  // measured from the new clock's now

    a.now += 100.0;  // the old clock no longer matters
    timer.Update();
    // The new clock stood still, so the value only decays: 0.9 * 0.002. Reading the old clock
    // would add a clamped step and give 0.0118.
    EXPECT_NEAR(timer.GetFrameTime(), 0.0018f, 1e-6f);
}

TEST(FrameTimer, DefaultClockIsMonotonic) {
    FrameTimer timer;
    const double t0 = timer.Now();
    const double t1 = timer.Now();
    EXPECT_GE(t0, 0.0);
    EXPECT_GE(t1, t0);
    timer.Update();
    EXPECT_GE(timer.GetFrameTime(), 0.0f);
    EXPECT_LE(timer.GetFrameTime(), FrameTimer::kMaxStep);
}

TEST(Profiler, StartsWithTheEngineGroupsDisabled) {
    util::Profiler profiler;
    EXPECT_FALSE(profiler.IsEnabled());
    for (const char* name : {"Rendering", "Network", "Scripts", "UI"}) {
        const util::ProfilingGroup* g = profiler.GetGroup(name);
        ASSERT_NE(g, nullptr) << name;
        EXPECT_EQ(g->name, name);
        EXPECT_EQ(g->this_frame, 0.0f);
    }
    EXPECT_EQ(profiler.Count(), 4);
    // Looking up an unknown name creates nothing; a group outside the initial four appears once
    // time is added to it.
    EXPECT_EQ(profiler.GetGroup("GameLoop"), nullptr);
}

TEST_F(FakeClockTest, DisabledProfilerAccumulatesAcrossFrames) {
    util::Profiler profiler;
    profiler.AddTime("GameLoop", 0.25f);
    ASSERT_NE(profiler.GetGroup("GameLoop"), nullptr);
    profiler.FrameStart();
    profiler.AddTime("GameLoop", 0.5f);
    profiler.AddTime("UI", 0.125f);
    profiler.FrameEnd();
    // While disabled, frame start and end neither clear nor move times, so 0.25 from before the
    // frame and 0.5 from within it add up.
    EXPECT_FLOAT_EQ(profiler.GetGroup("GameLoop")->this_frame, 0.75f);
    EXPECT_EQ(profiler.GetGroup("GameLoop")->last_frame, 0.0f);
    EXPECT_FLOAT_EQ(profiler.GetGroup("UI")->this_frame, 0.125f);
    EXPECT_EQ(profiler.GetFrameLength(), 0.0f);
}

TEST_F(FakeClockTest, EnabledFramesMoveTimesIntoLastFrame) {
    util::Profiler profiler;
    profiler.SetEnabled(true);
    profiler.AddTime("Render", 9.0f);  // before the frame: cleared by the frame start

    clock.now = 10.0;
    profiler.FrameStart();
    EXPECT_EQ(profiler.GetGroup("Render")->this_frame, 0.0f);
    profiler.AddTime("Render", 0.004f);
    profiler.AddTime("Render", 0.002f);
    clock.now = 10.016;
    profiler.FrameEnd();

    const util::ProfilingGroup* g = profiler.GetGroup("Render");
    EXPECT_FLOAT_EQ(g->last_frame, 0.006f);
    EXPECT_EQ(g->this_frame, 0.0f);
    // The frame length is the plain clock difference between start and end, without the timer's
    // smoothing.
    EXPECT_NEAR(profiler.GetFrameLength(), 0.016f, 1e-6f);

    // A frame without work for the group leaves it at zero.
    profiler.FrameStart();
    profiler.FrameEnd();
    // The pointer fetched before this frame is still used, so a group has to keep its address from
    // frame to frame.
    EXPECT_EQ(g->last_frame, 0.0f);
}

TEST_F(FakeClockTest, ScopedSamplesMeasureWithTheFrameClock) {
    util::Profiler& profiler = util::Profiler::GetInstance();
    clock.now = 100.0;
    {
        util::ProfileSample sample("SampleTestOuter");
        clock.now += 0.25;
        {
            util::ProfileSample inner("SampleTestInner");
            clock.now += 0.125;
        }
    }
    {
        util::ProfileSample again("SampleTestOuter");
        clock.now += 0.5;
    }
    ASSERT_NE(profiler.GetGroup("SampleTestOuter"), nullptr);
    ASSERT_NE(profiler.GetGroup("SampleTestInner"), nullptr);
    // The outer sample includes the time of the inner one: 0.25 + 0.125, then 0.5 from the second
    // sample of the same name.
    EXPECT_FLOAT_EQ(profiler.GetGroup("SampleTestOuter")->this_frame, 0.875f);
    EXPECT_FLOAT_EQ(profiler.GetGroup("SampleTestInner")->this_frame, 0.125f);
}
