// The frame's particle budget shared between the effects drawn in it. Every effect drawn in a
// frame (a system's Render, or a group drawn on its own) gets its share of the particles and of
// the area the frame draws (PartGroup::kMaxFrameParticles, kMaxFrameScreens), whatever the
// order the effects are drawn in: an effect drawn first cannot leave none to the cursor's drawn
// after it.
//
// The effects come one after another and none knows those still to come, so the shares come
// from the frame before: the budget less a small reserve is divided between that frame's
// effects, each getting what it wanted up to a level that all can have (a small effect gets all
// it wants, the large ones the same level). An effect drawn again gets its share and whatever no
// effect still to come holds. An effect new in the frame (a click) gets what nobody holds, and
// the reserve when that makes it whole: a small new effect draws whole in its first frame, a
// large one does not eat the reserve. The frame never draws more than the budget (but for a
// ten-thousandth of a screen an effect may pass its room by, sums of areas being rounded).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace part2d {

class FrameShares {
public:
    // What an effect may still draw.
    struct Room {
        int particles = 0;
        float screens = 0.0f;
    };

    // The shares of the renderer's current frame (render::GetFrameSerial).
    static FrameShares& Current();

    FrameShares(int particles, float screens);

    // A new frame: the shares from what the effects of the frame before wanted.
    void BeginFrame();
    // An effect (`key`: its system, or the group drawn alone) begins to draw: it wants to draw
    // `particles` particles of `screens` screens of area. The index of its entry in this frame;
    // the same key drawn again in the frame is an effect of its own (a room drawn twice).
    int Open(const void* key, int particles, float screens);
    // What the effect may draw now.
    Room Left(int entry) const;
    // Drawn by the effect.
    void Spend(int entry, int particles, float screens);

    int DrawnParticles() const { return used_particles_ + pool_particles_; }
    float DrawnScreens() const { return used_screens_ + pool_screens_ + rounding_screens_; }

private:
    struct Entry {
        const void* key = nullptr;
        int occurrence = 0;
        bool known = false;  // drawn in the frame before: it has a share
        int want_particles = 0;
        float want_screens = 0.0f;
        int drawn_particles = 0;
        float drawn_screens = 0.0f;
    };
    struct Share {
        int particles = 0;
        float screens = 0.0f;
    };
    struct KeyHash {
        std::size_t operator()(const std::pair<const void*, int>& k) const {
            return std::hash<const void*>()(k.first) ^
                   (std::size_t(k.second) * 0x9E3779B97F4A7C15ull);
        }
    };
    using Key = std::pair<const void*, int>;

    // What no effect still to come holds, out of the budget less the reserve.
    Room Unheld() const;

    const int budget_particles_;
    const float budget_screens_;
    // Held back for effects new in a frame.
    const int reserve_particles_;
    const float reserve_screens_;
    uint64_t serial_ = ~uint64_t(0);

    std::vector<Entry> entries_;                        // this frame's effects
    std::unordered_map<const void*, int> occurrences_;  // this frame's draws of each key
    std::unordered_map<Key, Share, KeyHash> shares_;    // from the frame before, until opened
    std::vector<int> sort_particles_;
    std::vector<float> sort_screens_;
    // The shares of effects still to come, and what this frame drew out of the main budget
    // and out of the reserve.
    int reserved_particles_ = 0;
    float reserved_screens_ = 0.0f;
    int used_particles_ = 0;
    float used_screens_ = 0.0f;
    int pool_particles_ = 0;
    float pool_screens_ = 0.0f;
    float rounding_screens_ = 0.0f;
};

}  // namespace part2d
