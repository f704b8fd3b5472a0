/*
 * Checks a countdown that is done only once remaining drops below zero: Tick takes time off
 * through Step and then rests a finished count at -0.00001, while Step called directly leaves the
 * overshoot in place.
 */
#include <gtest/gtest.h>

#include "core/counter.h"

using math::Counter;

TEST(Counter, TickRestsAFinishedCounterJustBelowZero) {
    Counter c;
    // 0.5 is exact in binary, so the subtraction gives exactly 0 and EXPECT_EQ can be used.
    c.Set(0.5f);
    c.Tick(0.5f);
    EXPECT_EQ(c.remaining, 0.0f);
    EXPECT_FALSE(c.IsDone());  // exactly 0 is not done
    c.Tick(0.001f);
    EXPECT_TRUE(c.IsDone());
    EXPECT_FLOAT_EQ(c.remaining, -0.00001f);

    c.Set(0.1f);
    c.Tick(1.0f);
    EXPECT_TRUE(c.IsDone());
    EXPECT_FLOAT_EQ(c.remaining, -0.00001f);
    EXPECT_EQ(c.GetProgress(), 1.0f);
}

TEST(Counter, StepKeepsTheOvershoot) {
    Counter c;
    c.Set(0.1f);
    c.Step(1.0f);
    EXPECT_TRUE(c.IsDone());
    EXPECT_NEAR(c.remaining, -0.9f, 1e-6f);
}

// Tick goes through the virtual Step, so an owner's override is honoured.
TEST(Counter, TickCallsTheOverriddenStep) {
    struct Double : Counter {
        void Step(float dt) override { remaining -= 2 * dt; }
    } d;
    d.Set(1.0f);
    // The override takes off 2 * 0.25, leaving 0.5 of 1.0; the base Step would leave 0.75.
    d.Tick(0.25f);
    EXPECT_FLOAT_EQ(d.remaining, 0.5f);
    EXPECT_FLOAT_EQ(d.GetProgress(), 0.5f);
}

TEST(Counter, ProgressIsClampedAndAZeroLengthCounterNeverDividesByZero) {
    Counter c;
    EXPECT_FALSE(c.IsDone());  // constructed without a value: 0 and 0
    EXPECT_EQ(c.GetProgress(), 0.0f);
    c.Tick(0.0f);
    EXPECT_FALSE(c.IsDone());
    c.Tick(0.016f);
    EXPECT_TRUE(c.IsDone());
    EXPECT_EQ(c.GetProgress(), 1.0f);

    c.Set(2.0f);
    c.Tick(0.5f);
    EXPECT_FLOAT_EQ(c.GetProgress(), 0.25f);
    // Unclamped, 1 - 3/2 would give a progress of -0.5.
    c.remaining = 3.0f;  // owners write the fields directly
    EXPECT_EQ(c.GetProgress(), 0.0f);
    c.remaining = -1.0f;
    EXPECT_TRUE(c.IsDone());
    EXPECT_EQ(c.GetProgress(), 1.0f);
}
