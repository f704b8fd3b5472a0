/*
 * Sums seconds per named group over a frame. A ProfileSample reads the frame timer when built and,
 * when destroyed, passes the difference to AddTime, which adds it to this_frame. FrameEnd moves
 * that sum to last_frame, which then holds a whole frame's total until the next enabled FrameEnd.
 */
#include "core/profiler.h"

#include <utility>

#include "core/frame_timer.h"

namespace util {

Profiler& Profiler::GetInstance() {
    static Profiler instance;
    return instance;
}

Profiler::Profiler() : num::OwningNamedSet<ProfilingGroup>(false) {
    for (const char* name : {"Rendering", "Network", "Scripts", "UI"}) CreateGroup(name);
}

Profiler::~Profiler() = default;

ProfilingGroup* Profiler::CreateGroup(const std::string& group) {
    auto owned = std::make_unique<ProfilingGroup>();
    owned->name = group;
    // Taken before the move, since owned is empty once Add has been given it.
    ProfilingGroup* g = owned.get();
    // Another name with the same hash is the same key: its group is the one.
    if (!Add(group, std::move(owned))) return Find(group);
    return g;
}

void Profiler::AddTime(const std::string& group, float seconds) {
    ProfilingGroup* g = Find(group);
    if (!g) g = CreateGroup(group);
    g->this_frame += seconds;
}

void Profiler::FrameStart() {
    // Time added while disabled piles up in this_frame until an enabled FrameStart or FrameEnd
    // clears it.
    if (!enabled_) return;
    ForEach(
        [](ProfilingGroup* g, void*) {
            g->start = 0.0f;
            g->this_frame = 0.0f;
        },
        nullptr);
    frame_start_ = FrameTimer::GetInstance().Now();
}

void Profiler::FrameEnd() {
    if (!enabled_) return;
    ForEach(
        [](ProfilingGroup* g, void*) {
            g->last_frame = g->this_frame;
            g->this_frame = 0.0f;
        },
        nullptr);
    frame_length_ = static_cast<float>(FrameTimer::GetInstance().Now() - frame_start_);
}

ProfileSample::ProfileSample(std::string group)
    : group_(std::move(group)), start_(FrameTimer::GetInstance().Now()) {}

ProfileSample::~ProfileSample() {
    Profiler::GetInstance().AddTime(group_,
                                    static_cast<float>(FrameTimer::GetInstance().Now() - start_));
}

}  // namespace util
