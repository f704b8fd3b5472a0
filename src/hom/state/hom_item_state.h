// hom::HOMItemStateStore: the current profile's saved state of room objects (position,
// rotation and six flags), keyed by room record name + "_" + object name, case ignored.
// Objects write it when their flags change, read it when they are set up and drop their entry
// when they are reset; the store is saved inside its profile's chunk (hom_profiles.h).
#pragma once

#include "core/math_types.h"
#include "core/named_set.h"

#include <memory>
#include <string>
#include <vector>

namespace util {
class AbstractFile;
}
namespace vfs {
class FileData;
}

namespace hom {

// What the store keeps of an object.
struct HOMObjectState {
    math::Vec2 pos;
    float rotation = 0.0f;
    bool active = false;
    bool visible = false;
    bool hint = false;
    bool sparkle = false;
    bool killed = false;
    bool glow = false;
};

// What the store asks of a room object (the room objects implement it).
class HOMStatefulObject {
public:
    virtual ~HOMStatefulObject() = default;
    // MakeStateKey of its room's record name and its own name.
    virtual std::string GetStateKey() const = 0;
    // Objects with the saves-state flag clear are neither stored nor restored.
    virtual bool SavesState() const = 0;
    // An excluded object is stored as invisible.
    virtual bool IsExcluded() const = 0;
    virtual HOMObjectState GetObjectState() const = 0;
    // Takes the flags, the position and the rotation (not the start position or exclusion).
    virtual void SetObjectState(const HOMObjectState& state) = 0;
};

// Room record name + "_" + object name; the object name alone without a record name.
std::string MakeStateKey(const std::string& room_record_name, const std::string& object_name);

struct HOMItemStateEntry {
    std::string key;
    HOMObjectState state;
};

class HOMItemStateStore {
public:
    static constexpr uint32_t kChunkTag = 0x49545304;
    static constexpr unsigned kEntrySize = 268;

    HOMItemStateStore();
    virtual ~HOMItemStateStore();
    HOMItemStateStore(const HOMItemStateStore&) = delete;
    HOMItemStateStore& operator=(const HOMItemStateStore&) = delete;

    // The object's entry, when it saves its state and has one, copied into the object.
    virtual void Apply(HOMStatefulObject& object);
    // The object's current state written into its entry (made when missing).
    virtual void Store(const HOMStatefulObject& object);
    // Single flags of the object's entry: 0 or more sets the flag to (value > 0), -1 leaves it.
    // An object without an entry is stored first, then the flags apply.
    virtual void SetFlags(const HOMStatefulObject& object, int active, int visible, int hint,
                          int sparkle, int killed, int glow);
    // Drops the object's entry, whatever its saves-state flag.
    virtual void Remove(const HOMStatefulObject& object);
    // Writes the chunk (tag, count, 268-byte entries); false at the first failed write.
    virtual bool Save(util::AbstractFile& out);
    // Replaces the content with the chunk at the read position; false on a wrong tag or a short
    // chunk, keeping the entries read before the failure. A later entry of a known key is
    // ignored.
    virtual bool Load(vfs::FileData& in);

    const HOMItemStateEntry* Find(const std::string& key) const { return by_key_.Find(key); }
    int Count() const { return int(entries_.size()); }
    void Clear();
    // The entries in the order they were made.
    const std::vector<std::unique_ptr<HOMItemStateEntry>>& GetEntries() const { return entries_; }

private:
    HOMItemStateEntry* FindOrAdd(const std::string& key);

    std::vector<std::unique_ptr<HOMItemStateEntry>> entries_;
    num::NamedSet<HOMItemStateEntry> by_key_{false, true};
};

}  // namespace hom
