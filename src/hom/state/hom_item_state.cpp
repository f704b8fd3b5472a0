/*
 * Keeps a record of each stored room object's flags, position and rotation, so that an object set
 * up anew can be given its state back. entries_ owns the records in the order made and by_key_
 * finds them by key, so adding, removing and clearing must change both. Store copies an object
 * into its record, SetFlags alters single flags there and Apply copies the record back. Save and
 * Load move the whole list through a chunk.
 */
#include "hom/state/hom_item_state.h"

#include <algorithm>

#include "core/file_io.h"
#include "core/vfs.h"
#include "hom/state/hom_chunk.h"

namespace hom {

std::string MakeStateKey(const std::string& room_record_name, const std::string& object_name) {
    return room_record_name.empty() ? object_name : room_record_name + "_" + object_name;
}

HOMItemStateStore::HOMItemStateStore() = default;
HOMItemStateStore::~HOMItemStateStore() = default;

void HOMItemStateStore::Clear() {
    // The index holds plain pointers into entries_, so it is emptied first.
    by_key_.Clear();
    entries_.clear();
}

HOMItemStateEntry* HOMItemStateStore::FindOrAdd(const std::string& key) {
    if (HOMItemStateEntry* entry = by_key_.Find(key)) return entry;
    auto entry = std::make_unique<HOMItemStateEntry>();
    entry->key = key;
    // The pointer stays good when entries_ grows: the vector moves its unique_ptrs, not the
    // entries themselves.
    by_key_.Add(key, entry.get());
    entries_.push_back(std::move(entry));
    return entries_.back().get();
}

void HOMItemStateStore::Apply(HOMStatefulObject& object) {
    if (!object.SavesState()) return;
    const HOMItemStateEntry* entry = by_key_.Find(object.GetStateKey());
    if (entry) object.SetObjectState(entry->state);
}

void HOMItemStateStore::Store(const HOMStatefulObject& object) {
    if (!object.SavesState()) return;
    HOMItemStateEntry* entry = FindOrAdd(object.GetStateKey());
    entry->state = object.GetObjectState();
    entry->state.visible = entry->state.visible && !object.IsExcluded();
}

void HOMItemStateStore::SetFlags(const HOMStatefulObject& object, int active, int visible, int hint,
                                 int sparkle, int killed, int glow) {
    if (!object.SavesState()) return;
    HOMItemStateEntry* entry = by_key_.Find(object.GetStateKey());
    if (!entry) {
        // Starts the record from the object's present state, so flags passed as -1 keep the
        // object's values instead of the false defaults.
        Store(object);
        entry = by_key_.Find(object.GetStateKey());
    }
    auto set = [](bool& flag, int value) {
        if (value >= 0) flag = value > 0;
    };
    set(entry->state.active, active);
    set(entry->state.visible, visible);
    set(entry->state.hint, hint);
    set(entry->state.sparkle, sparkle);
    set(entry->state.killed, killed);
    set(entry->state.glow, glow);
}

void HOMItemStateStore::Remove(const HOMStatefulObject& object) {
    const std::string key = object.GetStateKey();
    HOMItemStateEntry* entry = by_key_.Find(key);
    if (!entry) return;
    // The index lets go while the entry still exists; the entry is then found by address and
    // freed.
    by_key_.Remove(key);
    entries_.erase(std::find_if(entries_.begin(), entries_.end(),
                                [entry](const auto& e) { return e.get() == entry; }));
}

bool HOMItemStateStore::Save(util::AbstractFile& out) {
    if (!WriteChunkU32(out, kChunkTag) || !WriteChunkU32(out, uint32_t(entries_.size())))
        return false;
    for (const auto& entry : entries_) {
        const HOMObjectState& s = entry->state;
        // An entry takes 250 + 6 + 3 * 4 = 268 bytes, which is kEntrySize. Load reads the flags in
        // this same order.
        const uint8_t flags[6] = {s.active, s.visible, s.hint, s.sparkle, s.killed, s.glow};
        if (!WriteChunkText(out, entry->key) || !out.Write(flags, 6) ||
            !WriteChunkFloat(out, s.pos.x) || !WriteChunkFloat(out, s.pos.y) ||
            !WriteChunkFloat(out, s.rotation))
            return false;
    }
    return true;
}

bool HOMItemStateStore::Load(vfs::FileData& in) {
    if (!ReadChunkTag(in, kChunkTag)) return false;
    Clear();
    int32_t count = 0;
    // A count of zero or below skips the loop and gives an empty store with true.
    if (!ReadChunkI32(in, &count)) return false;
    for (int32_t i = 0; i < count; ++i) {
        std::string key;
        // Signed bytes, so a stored 0xFF reads as -1 and counts as false in the tests below.
        int8_t flags[6];
        HOMObjectState s;
        if (!ReadChunkText(in, &key) || !in.Read(flags, 6) || !ReadChunkFloat(in, &s.pos.x) ||
            !ReadChunkFloat(in, &s.pos.y) || !ReadChunkFloat(in, &s.rotation))
            return false;
        s.active = flags[0] > 0;
        s.visible = flags[1] > 0;
        s.hint = flags[2] > 0;
        s.sparkle = flags[3] > 0;
        s.killed = flags[4] > 0;
        s.glow = flags[5] > 0;
        // Tested after the full 268 bytes are read, so a repeated key is passed over and the first
        // record stands.
        if (by_key_.Find(key)) continue;
        FindOrAdd(key)->state = s;
    }
    return true;
}

}  // namespace hom
