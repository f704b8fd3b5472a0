// Time per named group of work. Scoped samples add the time of a piece of work to a group;
// the frame loop brackets each frame with FrameStart and FrameEnd.
#pragma once

#include <string>

#include "core/named_set.h"

namespace util {

struct ProfilingGroup {
    float start = 0.0f;       // cleared at every frame start
    float this_frame = 0.0f;  // seconds added during the current frame
    float last_frame = 0.0f;  // seconds of the previous frame (while enabled)
    std::string name;
};

class Profiler : public num::OwningNamedSet<ProfilingGroup> {
public:
    static Profiler& GetInstance();

    // Starts with the groups "Rendering", "Network", "Scripts" and "UI", disabled.
    Profiler();
    ~Profiler() override;

    // Adds seconds to a group's current frame, creating the group when missing. Adds
    // whether or not the profiler is enabled.
    void AddTime(const std::string& group, float seconds);
    ProfilingGroup* GetGroup(const std::string& group) const { return Find(group); }

    // When enabled: zero the groups' current frame and note the frame start time.
    void FrameStart();
    // When enabled: move each group's current frame into its last frame and measure the
    // frame length.
    void FrameEnd();

    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool IsEnabled() const { return enabled_; }
    float GetFrameLength() const { return frame_length_; }

private:
    ProfilingGroup* CreateGroup(const std::string& group);

    bool enabled_ = false;
    double frame_start_ = 0.0;
    float frame_length_ = 0.0f;
};

// Adds the time between its construction and its end to a profiler group.
class ProfileSample {
public:
    explicit ProfileSample(std::string group);
    ~ProfileSample();
    ProfileSample(const ProfileSample&) = delete;
    ProfileSample& operator=(const ProfileSample&) = delete;

private:
    std::string group_;
    double start_;
};

}  // namespace util
