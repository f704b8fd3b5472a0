/*
 * Turns a clock into a smoothed frame time, a running total and a frame rate, advanced by one
 * Update per frame. The total and the one-second window add up the smoothed step, not the raw
 * clock difference.
 */
#include "core/frame_timer.h"

#include <algorithm>
#include <utility>

#include "platform/win32/win32_time.h"

FrameTimer& FrameTimer::GetInstance() {
    static FrameTimer instance;
    return instance;
}

FrameTimer::FrameTimer(TimeSource source) { SetTimeSource(std::move(source)); }

void FrameTimer::SetTimeSource(TimeSource source) {
    // Must precede Reset, which reads the clock through source_. An empty source falls back to the
    // system clock.
    source_ = source ? std::move(source) : TimeSource(&win32::GetTimeSeconds);
    Reset();
}

void FrameTimer::Reset() {
    frame_time_ = 0.0f;
    second_accumulator_ = 0.0f;
    frames_this_second_ = 0;
    total_frames_ = 0;
    total_time_ = 0.0;
    fps_ = 0.0f;
    last_time_ = Now();
}

double FrameTimer::Now() const { return source_(); }

void FrameTimer::Update() {
    ++total_frames_;
    const double now = Now();
    double raw = now - last_time_;
    last_time_ = now;
    // A clock going backwards counts as no time; a stall as at most one maximum step.
    if (!(raw > 0.0))
        raw = 0.0;
    else if (raw > kMaxStep)
        raw = kMaxStep;

    // Each frame moves a tenth of the way to the raw step: from 0, steady steps of 0.02 give
    // 0.002, then 0.0038.
    frame_time_ = std::clamp(0.9f * frame_time_ + 0.1f * static_cast<float>(raw), 0.0f, kMaxStep);

    ++frames_this_second_;
    total_time_ += frame_time_;
    second_accumulator_ += frame_time_;
    if (second_accumulator_ >= 1.0f) {
        fps_ = static_cast<float>(frames_this_second_) / second_accumulator_;
        frames_this_second_ = 0;
        // The excess carries over: 50 frames adding up to 1.02 give about 49 fps and leave 0.02.
        second_accumulator_ -= 1.0f;
    }
}
