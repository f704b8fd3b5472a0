/*
 * Measures elapsed time on a clock that wall-clock changes do not affect, and sleeps in
 * milliseconds.
 */
#include "platform/win32/win32_time.h"

#include <cerrno>
#include <ctime>

namespace win32 {
namespace {

double MonotonicNow() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// Captured during static initialisation, i.e. at process start.
const double g_start = MonotonicNow();

}  // namespace

double GetTimeSeconds() { return MonotonicNow() - g_start; }

void SleepMs(unsigned ms) {
    timespec req{};
    // nanosleep rejects a nanosecond part of a full second or more, so 1500 ms becomes 1 s and
    // 500000000 ns.
    req.tv_sec = time_t(ms / 1000);
    req.tv_nsec = long(ms % 1000) * 1000000L;
    timespec rem{};
    while (nanosleep(&req, &rem) != 0 && errno == EINTR) req = rem;
}

}  // namespace win32
