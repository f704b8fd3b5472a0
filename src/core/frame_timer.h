// The frame clock: one smoothed frame step for every per-frame update and a running game
// time. Updated once per frame by the frame loop.
#pragma once

#include <functional>

class FrameTimer {
public:
    // Seconds from any fixed origin, never decreasing in normal running.
    using TimeSource = std::function<double()>;

    static constexpr float kMaxStep = 0.1f;

    // The process-wide timer, on the monotonic clock of the window layer.
    static FrameTimer& GetInstance();

    // A timer on the given clock (the monotonic clock when empty).
    explicit FrameTimer(TimeSource source = TimeSource());

    // Replaces the clock and starts afresh from its current time.
    void SetTimeSource(TimeSource source);
    // Zeroes every counter and restarts measuring from now.
    void Reset();

    // One frame: measures the step since the previous update, clamps it to 0..0.1 s and
    // smooths it as 0.9 * previous + 0.1 * new.
    void Update();

    // Current clock reading in seconds.
    double Now() const;

    float GetFrameTime() const { return frame_time_; }
    double GetTotalTime() const { return total_time_; }
    float GetFPS() const { return fps_; }
    int GetTotalFrames() const { return total_frames_; }

private:
    TimeSource source_;
    float frame_time_ = 0.0f;
    float second_accumulator_ = 0.0f;
    int frames_this_second_ = 0;
    int total_frames_ = 0;
    double total_time_ = 0.0;
    float fps_ = 0.0f;
    double last_time_ = 0.0;
};
