// hom::HOMCursor: the pointer state rooms and minigames share: counters that make them ignore
// input (5: clicks, 6: inventory pick-ups) and prioritised pointer-shape requests, which do
// nothing until enabled (nothing here enables them or registers cursors).
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "core/hash.h"

namespace hom {

class HOMCursor {
public:
    static constexpr int kCounters = 7;
    static constexpr int kSlots = 8;
    static constexpr int kNoSlot = 9;
    enum { COUNTER_BLOCK_CLICKS = 5, COUNTER_BLOCK_PICKUP = 6 };

    static HOMCursor& Get();

    void IncCounter(int index);
    // Down by one while above 0.
    void DecCounter(int index);
    int GetCounter(int index) const;

    // The slot's request (level 2 strong, else 1); with `apply`, the highest slot of the
    // strongest level becomes the shown cursor and the requests are cleared. 0 while disabled.
    int Request(int slot, bool strong, bool apply);
    int RequestByName(const std::string& cursor, bool strong, bool apply);
    // A named cursor (shown through the window's cursor `cursor_name`) for a slot.
    void AddCursor(const std::string& name, const std::string& cursor_name, int slot);

    void SetEnabled(bool on) { enabled_ = on; }
    int GetActive() const { return active_; }
    // The level a slot is requested at since the last apply (0: none).
    int GetRequest(int slot) const { return slot >= 0 && slot < kSlots ? requests_[slot] : 0; }
    bool IsDirty() const { return dirty_; }
    // Counters and requests back to their start.
    void Reset();

private:
    HOMCursor() = default;

    struct CursorRecord {
        std::string name;
        std::string cursor;
        int slot = 0;
    };

    int counters_[kCounters] = {};
    int requests_[kSlots] = {};
    int active_ = kNoSlot;
    bool dirty_ = false;
    bool enabled_ = false;
    std::unordered_map<uint32_t, CursorRecord, util::KeyedHasher> named_;
    std::unordered_map<int, const CursorRecord*> by_slot_;
};

}  // namespace hom
