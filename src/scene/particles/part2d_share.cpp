#include "scene/particles/part2d_share.h"

#include <algorithm>
#include <climits>
#include <limits>
#include <type_traits>

namespace part2d {

namespace {

// Sums of the same areas taken in another order differ in their last bits: an effect that
// wants its share exactly is not to lose its last particle to them.
constexpr float kRounding = 1e-4f;

// The level that `budget` gives every want at most: the wants below it get all, the others
// the level (the largest value for wants that all fit). Counts are summed in 64 bits.
template <class T>
T ShareLevel(std::vector<T>& wants, T budget) {
    using Sum = std::conditional_t<std::is_integral_v<T>, long long, T>;
    std::sort(wants.begin(), wants.end());
    Sum left = budget;
    const size_t n = wants.size();
    for (size_t i = 0; i < n; ++i) {
        const Sum others = Sum(n - i);
        if (Sum(wants[i]) * others > left) return T(std::max(left, Sum(0)) / others);
        left -= wants[i];
    }
    return std::numeric_limits<T>::max();
}

}  // namespace

// A fifth of the budget for the effects drawn whole, a quarter of it held for those new in a
// frame (a click beside an effect file that asks for all the rest); of the rest, a twentieth
// of the particles and a sixteenth of the area held for effects new in a frame (a burst or
// two).
DrawShares::DrawShares(int particles, float screens) {
    Pool& whole = pools_[1];
    whole.budget = {particles / 5, screens / 5.0f};
    whole.reserve = {whole.budget.particles / 4, whole.budget.screens / 4.0f};
    Pool& shared = pools_[0];
    shared.budget = {particles - whole.budget.particles, screens - whole.budget.screens};
    shared.reserve = {particles / 20, screens / 16.0f};
    for (Pool& pool : pools_) pool.level = {INT_MAX, std::numeric_limits<float>::max()};
}

void DrawShares::BeginFrame() {
    for (int part = 0; part < 2; ++part) {
        Pool& pool = pools_[part];
        sort_particles_.clear();
        sort_screens_.clear();
        for (const Entry& e : entries_)
            if (e.whole == (part == 1)) {
                sort_particles_.push_back(e.want.particles);
                sort_screens_.push_back(e.want.screens);
            }
        pool.level.particles =
            ShareLevel(sort_particles_, pool.budget.particles - pool.reserve.particles);
        pool.level.screens = ShareLevel(sort_screens_, pool.budget.screens - pool.reserve.screens);
        pool.held = pool.used = pool.pooled = Room();
        pool.rounding = 0.0f;
    }
    shares_.clear();
    shared_keys_.clear();
    for (const Entry& e : entries_) {
        if (e.released) continue;
        Pool& pool = pools_[e.whole ? 1 : 0];
        const Share share{e.whole,
                          {std::min(e.want.particles, pool.level.particles),
                           std::min(e.want.screens, pool.level.screens)}};
        shares_[Key(e.key, e.occurrence)] = share;
        ++shared_keys_[e.key];
        pool.held.particles += share.room.particles;
        pool.held.screens += share.room.screens;
    }
    entries_.clear();
    opened_.clear();
}

int DrawShares::Open(const void* key, int particles, float screens, bool whole) {
    // Drawing that never begins a frame (a tool's loop) is counted in rounds of this many effects
    // rather than in one list that grows for ever.
    constexpr size_t kMaxEffects = 1 << 16;
    if (entries_.size() >= kMaxEffects) BeginFrame();
    std::vector<int>& opened = opened_[key];
    Entry e;
    e.key = key;
    e.occurrence = int(opened.size());
    e.whole = whole;
    e.want = {std::max(particles, 0), screens > 0.0f ? screens : 0.0f};
    const auto share = shares_.find(Key(key, e.occurrence));
    if (share != shares_.end()) {
        if (share->second.whole == whole) {
            // Its share stays held for it until it draws it.
            e.known = true;
            e.share = share->second.room;
        } else {
            // Moved to the other part of the budget: a new effect there.
            Pool& pool = pools_[share->second.whole ? 1 : 0];
            pool.held.particles -= share->second.room.particles;
            pool.held.screens -= share->second.room.screens;
        }
        shares_.erase(share);
    }
    opened.push_back(int(entries_.size()));
    entries_.push_back(e);
    return int(entries_.size()) - 1;
}

DrawShares::Room DrawShares::Unheld(const Pool& pool) {
    Room room;
    room.particles = std::max(
        pool.budget.particles - pool.reserve.particles - pool.used.particles - pool.held.particles,
        0);
    room.screens = std::max(
        pool.budget.screens - pool.reserve.screens - pool.used.screens - pool.held.screens, 0.0f);
    return room;
}

DrawShares::Room DrawShares::Left(int entry) const {
    const Entry& e = entries_[size_t(entry)];
    const Pool& pool = pools_[e.whole ? 1 : 0];
    const Room unheld = Unheld(pool);
    // What it wants up to the level (an effect that grew since the frame before included).
    const long long want_particles = std::min(e.want.particles, pool.level.particles);
    const float want_screens = std::min(e.want.screens, pool.level.screens);
    Room room;
    if (e.known) {
        // Its share, and past it what no share holds.
        const int share_particles = std::max(e.share.particles - e.drawn.particles, 0);
        const float share_screens = std::max(e.share.screens - e.drawn.screens, 0.0f);
        const long long limit_particles =
            std::max<long long>(e.share.particles, want_particles) - e.drawn.particles;
        const float limit_screens = std::max(e.share.screens, want_screens) - e.drawn.screens;
        room.particles = int(std::max<long long>(
            std::min<long long>(limit_particles, (long long)share_particles + unheld.particles),
            0));
        room.screens = std::max(std::min(limit_screens, share_screens + unheld.screens), 0.0f);
    } else {
        // Out of what no share holds; the reserve too when that makes it whole (a large new
        // effect does not eat it).
        room = unheld;
        const long long left_particles = want_particles - e.drawn.particles;
        const float left_screens = want_screens - e.drawn.screens;
        const int reserve_particles = pool.reserve.particles - pool.pooled.particles;
        const float reserve_screens = std::max(pool.reserve.screens - pool.pooled.screens, 0.0f);
        if (left_particles <= (long long)room.particles + reserve_particles &&
            left_screens <= room.screens + reserve_screens + kRounding) {
            room.particles += reserve_particles;
            room.screens += reserve_screens;
        }
        room.particles = int(std::min<long long>(room.particles, std::max(left_particles, 0LL)));
        room.screens = std::min(room.screens, std::max(left_screens, 0.0f));
    }
    room.screens += kRounding;
    return room;
}

void DrawShares::Spend(int entry, int particles, float screens) {
    Entry& e = entries_[size_t(entry)];
    Pool& pool = pools_[e.whole ? 1 : 0];
    const Room unheld = Unheld(pool);
    if (e.known) {
        // Out of its share, which is held no longer, then out of what no share holds.
        const int from_share =
            std::min(particles, std::max(e.share.particles - e.drawn.particles, 0));
        const float screens_from_share =
            std::min(screens, std::max(e.share.screens - e.drawn.screens, 0.0f));
        const float past_share = std::min(screens - screens_from_share, unheld.screens);
        pool.held.particles -= from_share;
        pool.held.screens -= screens_from_share;
        pool.used.particles += particles;
        pool.used.screens += screens_from_share + past_share;
        // What passed the room by the rounding Left allows is nobody's.
        pool.rounding += screens - screens_from_share - past_share;
        e.drawn.particles += particles;
        e.drawn.screens += screens;
        return;
    }
    e.drawn.particles += particles;
    e.drawn.screens += screens;
    // What nobody holds first, then the reserve.
    const int from_reserve = std::max(particles - unheld.particles, 0);
    const float screens_from_reserve =
        std::min(std::max(screens - unheld.screens, 0.0f),
                 std::max(pool.reserve.screens - pool.pooled.screens, 0.0f));
    pool.pooled.particles += from_reserve;
    pool.pooled.screens += screens_from_reserve;
    particles -= from_reserve;
    screens -= screens_from_reserve;
    pool.used.particles += particles;
    // What passed the room by the rounding Left allows is nobody's: it takes no other's share.
    const float charged = std::min(screens, unheld.screens);
    pool.used.screens += charged;
    pool.rounding += screens - charged;
}

void DrawShares::Release(const void* key) {
    // Shares from the frame before not drawn yet.
    const auto counted = shared_keys_.find(key);
    if (counted != shared_keys_.end()) {
        for (int occurrence = 0; occurrence < counted->second; ++occurrence) {
            const auto share = shares_.find(Key(key, occurrence));
            if (share == shares_.end()) continue;
            Pool& pool = pools_[share->second.whole ? 1 : 0];
            pool.held.particles -= share->second.room.particles;
            pool.held.screens -= share->second.room.screens;
            shares_.erase(share);
        }
        shared_keys_.erase(counted);
    }
    // This frame's draws: what their shares still held is free, and none is carried on (a
    // new effect at the same place is a new one); what they wanted still sets the next frame's
    // level, so the room it leaves is there for the effect that takes its place.
    const auto opened = opened_.find(key);
    if (opened == opened_.end()) return;
    for (const int entry : opened->second) {
        Entry& e = entries_[size_t(entry)];
        if (e.known) {
            Pool& pool = pools_[e.whole ? 1 : 0];
            pool.held.particles -= std::max(e.share.particles - e.drawn.particles, 0);
            pool.held.screens -= std::max(e.share.screens - e.drawn.screens, 0.0f);
            e.known = false;
            e.share = Room();
        }
        e.released = true;
    }
    opened_.erase(opened);
}

int DrawShares::DrawnParticles() const {
    int drawn = 0;
    for (const Pool& pool : pools_) drawn += pool.used.particles + pool.pooled.particles;
    return drawn;
}

float DrawShares::DrawnScreens() const {
    float drawn = 0.0f;
    for (const Pool& pool : pools_)
        drawn += pool.used.screens + pool.pooled.screens + pool.rounding;
    return drawn;
}

}  // namespace part2d
