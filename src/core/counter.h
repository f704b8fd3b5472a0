// math::Counter: a countdown in seconds, ticked by the frame step. Owners embed it by value,
// set it with Set, tick it each update and test IsDone; making it done at once is
// `remaining = -1`.
#pragma once

namespace math {

class Counter {
public:
    Counter() = default;
    explicit Counter(float seconds) : total(seconds), remaining(seconds) {}
    virtual ~Counter() = default;

    // remaining -= dt, keeping the whole overshoot (screen transitions carry it over).
    virtual void Step(float dt) { remaining -= dt; }
    // Step, then a finished counter rests at -0.00001 whatever the size of the last step.
    virtual void Tick(float dt) {
        Step(dt);
        if (remaining < kDoneRest) remaining = kDoneRest;
    }

    void Set(float seconds) { total = remaining = seconds; }
    // Strictly below zero: a counter at exactly 0 is not done yet.
    bool IsDone() const { return remaining < 0.0f; }
    // 1 - remaining / total in [0, 1]; a zero-length counter is 0 until done, then 1.
    float GetProgress() const;

    float total = 0.0f;
    float remaining = 0.0f;

    static constexpr float kDoneRest = -0.00001f;
};

inline float Counter::GetProgress() const {
    if (!(total > 0.0f)) return IsDone() ? 1.0f : 0.0f;
    const float p = 1.0f - remaining / total;
    return p < 0.0f ? 0.0f : p > 1.0f ? 1.0f : p;
}

}  // namespace math
