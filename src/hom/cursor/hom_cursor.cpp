/*
 * Keeps clamped counters and picks one pointer shape from competing requests. Requests gather per
 * slot until one comes with apply; that call chooses a slot, shows its registered cursor and
 * clears all requests.
 */
#include "hom/cursor/hom_cursor.h"

#include "core/hash.h"
#include "shell/window_cursor.h"

namespace hom {

HOMCursor& HOMCursor::Get() {
    static HOMCursor cursor;
    return cursor;
}

void HOMCursor::IncCounter(int index) {
    if (index >= 0 && index < kCounters) ++counters_[index];
}

void HOMCursor::DecCounter(int index) {
    if (index >= 0 && index < kCounters && counters_[index] > 0) --counters_[index];
}

int HOMCursor::GetCounter(int index) const {
    return index >= 0 && index < kCounters ? counters_[index] : 0;
}

int HOMCursor::Request(int slot, bool strong, bool apply) {
    if (!enabled_ || slot < 0 || slot >= kSlots) return 0;
    // An applying request counts as strong, so it beats weak ones but loses to a strong request in
    // a higher slot. With slot 3 strong and slot 6 weak, applying slot 1 chooses slot 3.
    const int level = strong || apply ? 2 : 1;
    requests_[slot] = level;
    dirty_ = true;
    if (!apply) return level;
    int chosen = -1;
    for (int want = 2; want >= 1 && chosen < 0; --want)
        for (int s = kSlots - 1; s >= 0; --s)
            if (requests_[s] == want) {
                chosen = s;
                break;
            }
    // The window cursor is set only when the slot changes; kNoSlot lies outside 0..7, so the first
    // apply always counts as a change.
    if (chosen != active_) {
        if (chosen >= 0 || active_ == kNoSlot) active_ = chosen >= 0 ? chosen : 0;
        auto it = by_slot_.find(active_);
        if (it != by_slot_.end()) WindowCursor::GetInstance().SetCursor(it->second->cursor, false);
    }
    for (int& r : requests_) r = 0;
    dirty_ = false;
    return 0;
}

int HOMCursor::RequestByName(const std::string& cursor, bool strong, bool apply) {
    auto it = named_.find(util::HashString(cursor, true));
    // An unregistered name falls back to slot 0.
    return Request(it == named_.end() ? 0 : it->second.slot, strong, apply);
}

void HOMCursor::AddCursor(const std::string& name, const std::string& cursor_name, int slot) {
    CursorRecord& record = named_[util::HashString(name, true)];
    record = CursorRecord{name, cursor_name, slot};
    // The stored address stays valid as named_ grows, because unordered_map does not move its
    // elements when it rehashes.
    by_slot_[slot] = &record;
}

void HOMCursor::Reset() {
    for (int& c : counters_) c = 0;
    for (int& r : requests_) r = 0;
    active_ = kNoSlot;
    dirty_ = false;
}

}  // namespace hom
