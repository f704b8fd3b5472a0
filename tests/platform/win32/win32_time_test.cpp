/*
 * Checks the clock, the sleep and the debug output of the win32 layer against real time and the
 * real stderr.
 */
#include "platform/win32/win32_time.h"
#include "platform/win32/win32_debug.h"

#include <gtest/gtest.h>

namespace {

TEST(Win32Time, ClockCountsFromProcessStartAndNeverGoesBack) {
    const double start = win32::GetTimeSeconds();
    EXPECT_GE(start, 0.0);
    EXPECT_LT(start, 600.0);  // seconds since this process started, not since boot
    double last = start;
    for (int i = 0; i < 1000; ++i) {
        const double now = win32::GetTimeSeconds();
        // Equal readings are allowed, since two calls may fall within one clock tick.
        ASSERT_GE(now, last);
        last = now;
    }
}

TEST(Win32Time, SleepWaitsAtLeastTheGivenTime) {
    const double before = win32::GetTimeSeconds();
    win32::SleepMs(30);
    EXPECT_GE(win32::GetTimeSeconds() - before, 0.030);
    const double zero = win32::GetTimeSeconds();
    win32::SleepMs(0);
    // The bound is generous so that a busy machine does not fail the test.
    EXPECT_LT(win32::GetTimeSeconds() - zero, 0.5);
}

TEST(Win32Debug, OutputGoesToStderrUnchanged) {
    testing::internal::CaptureStderr();
    win32::DebugOutput("line one\n");
    win32::DebugOutput("no newline");
    // A null pointer must be accepted and print nothing.
    win32::DebugOutput(nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "line one\nno newline");
}

}  // namespace
