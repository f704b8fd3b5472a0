// hom::HOMProfiles: the framework's player profiles (up to seven), each with its item states
// and inventory, and their save chunk (tag 0x48505201) that nests the profiles' own chunks:
//
//   u32 tag | i32 count | per profile: name[250] text2[250] text3[250], item-state chunk,
//   inventory chunk, and the journal chunk while journals are switched on
//
// The store starts with the one profile "YO!" and keeps it for the run: the game's own save
// keeps a player's progress, and rooms are set up afresh when entered. Save and Load are
// complete for a caller that wants the chunk in a save stream.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "hom/state/hom_inventory.h"
#include "hom/state/hom_item_state.h"

namespace hom {

class HOMJournal;

class HOMProfile {
public:
    explicit HOMProfile(const std::string& name);
    ~HOMProfile();
    HOMProfile(const HOMProfile&) = delete;
    HOMProfile& operator=(const HOMProfile&) = delete;

    std::string name;
    std::string text2;  // kept for the chunk only
    std::string text3;
    HOMItemStateStore& GetItemStates() { return *item_states_; }
    HOMInventory& GetInventory() { return *inventory_; }
    // The profile's journal while journals are switched on (made when first asked for), else
    // null.
    HOMJournal* GetJournal();

private:
    std::unique_ptr<HOMJournal> journal_;
    std::unique_ptr<HOMInventory> inventory_;
    std::unique_ptr<HOMItemStateStore> item_states_;
};

class HOMProfiles {
public:
    static constexpr uint32_t kChunkTag = 0x48505201;
    static constexpr int kMaxProfiles = 7;
    static constexpr const char* kDefaultName = "YO!";

    static HOMProfiles& Get();

    // Holds the default profile, current.
    HOMProfiles();
    virtual ~HOMProfiles();
    HOMProfiles(const HOMProfiles&) = delete;
    HOMProfiles& operator=(const HOMProfiles&) = delete;

    // Takes `profile` into slot `index` when that slot is in use (its old profile deleted; when
    // that was current the new one becomes current), else appends it while fewer than seven
    // are stored. With seven stored it is not taken and stays the caller's (the result is then
    // the current profile). The first profile stored becomes current when none is.
    HOMProfile* Add(std::unique_ptr<HOMProfile>& profile, int index);
    void Clear();
    HOMProfile* GetCurrent() const { return current_; }
    int Count() const { return count_; }
    HOMProfile* GetAt(int index) const;
    // The index of the profile of that name (any case), or -1.
    int Find(const std::string& name) const;
    // Makes the profile at `index` current; false (nothing changes) when there is none.
    bool SetCurrent(int index);
    // Deletes the profile at `index`; the later ones move up. When it was current, the first
    // left becomes current; when none is left, the default one is made again.
    void Remove(int index);

    virtual bool Save(util::AbstractFile& out);
    // Reads the chunk at the read position. A wrong tag keeps the profiles; any later failure
    // (short or damaged chunk) keeps the profiles read so far, the first of them current.
    // Counts above seven read seven profiles and stop with false. When no profile is left, the
    // default one is made again so that the accessors keep a profile.
    virtual bool Load(vfs::FileData& in);

private:
    bool LoadProfiles(vfs::FileData& in);

    HOMProfile* current_ = nullptr;
    std::unique_ptr<HOMProfile> profiles_[kMaxProfiles];
    int count_ = 0;
};

// The current profile's item states and inventory; null without a current profile.
HOMItemStateStore* GetItemStateStore();
HOMInventory* GetInventory();

}  // namespace hom
