// Clock and sleep of the window layer.
//
//  [x] monotonic clock: double seconds since process start (CLOCK_MONOTONIC)
//  [x] sleep in milliseconds (restarted when a signal interrupts it)
//  [ ] performance-counter ticks and frequency: callers get seconds directly
#pragma once

namespace win32 {

// Seconds since the process started, from a monotonic clock.
double GetTimeSeconds();

// Blocks the calling thread for at least `ms` milliseconds.
void SleepMs(unsigned ms);

}  // namespace win32
