#include "scene/particles/part2d_share.h"

#include <algorithm>
#include <climits>
#include <limits>

#include "render/frame_serial.h"
#include "scene/particles/part2d.h"

namespace part2d {

namespace {

// The level that `budget` gives every want at most: the wants below it get all, the others
// the level (the largest value for wants that all fit).
int ShareLevel(std::vector<int>& wants, int budget) {
    std::sort(wants.begin(), wants.end());
    long long left = budget;
    const size_t n = wants.size();
    for (size_t i = 0; i < n; ++i) {
        const long long others = (long long)(n - i);
        if ((long long)wants[i] * others > left) return int(left / others);
        left -= wants[i];
    }
    return INT_MAX;
}

float ShareLevel(std::vector<float>& wants, float budget) {
    std::sort(wants.begin(), wants.end());
    float left = budget;
    const size_t n = wants.size();
    for (size_t i = 0; i < n; ++i) {
        const float others = float(n - i);
        if (wants[i] * others > left) return std::max(left, 0.0f) / others;
        left -= wants[i];
    }
    return std::numeric_limits<float>::max();
}

}  // namespace

FrameShares& FrameShares::Current() {
    static FrameShares shares(PartGroup::kMaxFrameParticles, PartGroup::kMaxFrameScreens);
    const uint64_t serial = render::GetFrameSerial();
    if (shares.serial_ != serial) {
        shares.serial_ = serial;
        shares.BeginFrame();
    }
    return shares;
}

// A twentieth of the particles and a sixteenth of the area: a click's burst or two.
FrameShares::FrameShares(int particles, float screens)
    : budget_particles_(particles),
      budget_screens_(screens),
      reserve_particles_(particles / 20),
      reserve_screens_(screens / 16.0f) {}

void FrameShares::BeginFrame() {
    const int main_particles = budget_particles_ - reserve_particles_;
    const float main_screens = budget_screens_ - reserve_screens_;
    sort_particles_.clear();
    sort_screens_.clear();
    for (const Entry& e : entries_) {
        sort_particles_.push_back(e.want_particles);
        sort_screens_.push_back(e.want_screens);
    }
    const int level_particles = ShareLevel(sort_particles_, main_particles);
    const float level_screens = ShareLevel(sort_screens_, main_screens);
    shares_.clear();
    reserved_particles_ = 0;
    reserved_screens_ = 0.0f;
    for (const Entry& e : entries_) {
        const Share share{std::min(e.want_particles, level_particles),
                          std::min(e.want_screens, level_screens)};
        shares_[Key(e.key, e.occurrence)] = share;
        reserved_particles_ += share.particles;
        reserved_screens_ += share.screens;
    }
    entries_.clear();
    occurrences_.clear();
    used_particles_ = pool_particles_ = 0;
    used_screens_ = pool_screens_ = rounding_screens_ = 0.0f;
}

int FrameShares::Open(const void* key, int particles, float screens) {
    // Drawing that never begins a frame (a tool's loop) is counted in rounds of this many effects
    // rather than in one list that grows for ever.
    constexpr size_t kMaxEffects = 1 << 16;
    if (entries_.size() >= kMaxEffects) BeginFrame();
    Entry e;
    e.key = key;
    e.occurrence = occurrences_[key]++;
    e.want_particles = std::max(particles, 0);
    e.want_screens = screens > 0.0f ? screens : 0.0f;
    const auto share = shares_.find(Key(key, e.occurrence));
    if (share != shares_.end()) {
        // Its share is its own now: no longer held for an effect still to come.
        e.known = true;
        reserved_particles_ -= share->second.particles;
        reserved_screens_ -= share->second.screens;
        shares_.erase(share);
    }
    entries_.push_back(e);
    return int(entries_.size()) - 1;
}

FrameShares::Room FrameShares::Unheld() const {
    Room room;
    room.particles =
        std::max(budget_particles_ - reserve_particles_ - used_particles_ - reserved_particles_, 0);
    room.screens =
        std::max(budget_screens_ - reserve_screens_ - used_screens_ - reserved_screens_, 0.0f);
    return room;
}

FrameShares::Room FrameShares::Left(int entry) const {
    // Sums of the same areas taken in another order differ in their last bits: an effect that
    // wants its share exactly is not to lose its last particle to them.
    constexpr float kRounding = 1e-4f;
    const Entry& e = entries_[size_t(entry)];
    Room room = Unheld();
    if (!e.known) {
        const int reserve_particles = reserve_particles_ - pool_particles_;
        const float reserve_screens = std::max(reserve_screens_ - pool_screens_, 0.0f);
        if (e.want_particles - e.drawn_particles <= room.particles + reserve_particles &&
            e.want_screens - e.drawn_screens <= room.screens + reserve_screens + kRounding) {
            room.particles += reserve_particles;
            room.screens += reserve_screens;
        }
    }
    room.screens += kRounding;
    return room;
}

void FrameShares::Spend(int entry, int particles, float screens) {
    Entry& e = entries_[size_t(entry)];
    e.drawn_particles += particles;
    e.drawn_screens += screens;
    const Room unheld = Unheld();
    if (!e.known) {
        // What nobody holds first, then the reserve.
        const int from_reserve = std::max(particles - unheld.particles, 0);
        const float screens_from_reserve =
            std::min(std::max(screens - unheld.screens, 0.0f),
                     std::max(reserve_screens_ - pool_screens_, 0.0f));
        pool_particles_ += from_reserve;
        pool_screens_ += screens_from_reserve;
        particles -= from_reserve;
        screens -= screens_from_reserve;
    }
    used_particles_ += particles;
    // What passed the room by the rounding Left allows is nobody's: it takes no other's share.
    const float charged = std::min(screens, unheld.screens);
    used_screens_ += charged;
    rounding_screens_ += screens - charged;
}

}  // namespace part2d
