// The frame's particle budget shared between the effects drawn in it: every effect drawn in a
// frame (a system's Render, or a group drawn on its own) gets its share of the particles and of
// the area the frame draws, whatever the order the effects are drawn in. The budget is given
// at construction; the owner starts each frame (BeginFrame) and says when an effect is gone
// (Release).
//
// Two parts of the budget: a fifth for the effects that draw whole (the pointer's trail, a
// click's burst, a hint: a player must see them at once and steadily), the rest for all the
// others; each holds a small reserve for its effects new in a frame. Each part is shared alike:
// the effects come one after another and none knows those still to come, so the shares come
// from the frame before, each effect getting what it wanted up to a level that all can have
// (a small effect gets all it wants, the large ones the same level). Every effect draws what
// it wants up to the level: one drawn again out of its share first, one new in the frame out
// of what no share holds, and the reserve when that makes it whole. A share is held for its
// effect until the effect draws it, is released (an effect re-made each frame does not hold
// its predecessor's share) or the frame ends; no share outlives the frame after the one its
// effect drew in, so a steady scene draws the same every frame. The frame never draws more
// than the budget (but for a ten-thousandth of a screen an effect may pass its room by, sums
// of areas being rounded).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace part2d {

class DrawShares {
public:
    // What an effect may still draw.
    struct Room {
        int particles = 0;
        float screens = 0.0f;
    };

    // A frame draws at most `particles` particles and `screens` screens of area.
    DrawShares(int particles, float screens);

    // A new frame: the shares from what the effects of the frame before wanted.
    void BeginFrame();
    // An effect (`key`: its system, or the group drawn alone) begins to draw: it wants to draw
    // `particles` particles of `screens` screens of area, out of the part of the budget kept
    // for effects drawn whole when `whole`. The index of its entry in this frame; the same key
    // drawn again in the frame is an effect of its own (a room drawn twice).
    int Open(const void* key, int particles, float screens, bool whole = false);
    // What the effect may draw now.
    Room Left(int entry) const;
    // Drawn by the effect.
    void Spend(int entry, int particles, float screens);
    // The effect of `key` is gone: no share is held for it any more, and a new effect at the
    // same place is a new one.
    void Release(const void* key);

    int DrawnParticles() const;
    float DrawnScreens() const;

private:
    struct Pool {
        Room budget;   // what the pool's effects draw at most
        Room reserve;  // of it, held back for effects new in a frame
        Room level;    // the most an effect of the pool has this frame
        Room held;     // shares of the frame before not drawn yet
        Room used;     // drawn out of the budget less the reserve
        Room pooled;   // drawn out of the reserve
        float rounding = 0.0f;
    };
    struct Entry {
        const void* key = nullptr;
        int occurrence = 0;
        bool whole = false;
        bool known = false;     // drawn in the frame before: it has a share
        bool released = false;  // gone: what it wanted still sets the level, it has no share
        Room share;
        Room want;
        Room drawn;
    };
    struct Share {
        bool whole = false;
        Room room;
    };
    struct KeyHash {
        std::size_t operator()(const std::pair<const void*, int>& k) const {
            return std::hash<const void*>()(k.first) ^
                   (std::size_t(k.second) * 0x9E3779B97F4A7C15ull);
        }
    };
    using Key = std::pair<const void*, int>;

    // What no share holds, out of the pool's budget less its reserve.
    static Room Unheld(const Pool& pool);

    Pool pools_[2];               // the others, the effects drawn whole
    std::vector<Entry> entries_;  // this frame's effects
    // This frame's entries of each key, in order (the occurrence is the place).
    std::unordered_map<const void*, std::vector<int>> opened_;
    std::unordered_map<Key, Share, KeyHash> shares_;    // from the frame before, until opened
    std::unordered_map<const void*, int> shared_keys_;  // the shares of each key
    std::vector<int> sort_particles_;
    std::vector<float> sort_screens_;
};

}  // namespace part2d
