/*
 * Holds up to seven player profiles packed at the front of an array and points at one as current,
 * whose item states and inventory the free functions hand out. Add, Remove and Clear keep the
 * array, count_ and current_ in step. Save writes each profile's texts and then its nested chunks,
 * and Load has to read them in the same order. The constructor, Remove and Load put the default
 * profile in when none is left, while Clear on its own leaves no current profile.
 */
#include "hom/state/hom_profiles.h"

#include "core/file_io.h"
#include "core/log.h"
#include "core/vfs.h"
#include "hom/popups/hom_journal.h"
#include "hom/state/hom_chunk.h"
#include "platform/win32/win32_text.h"

namespace hom {

HOMProfile::HOMProfile(const std::string& profile_name)
    : name(profile_name),
      inventory_(std::make_unique<HOMInventory>()),
      item_states_(std::make_unique<HOMItemStateStore>()) {
    if (AreJournalsEnabled()) journal_ = HOMJournal::Create();
}

HOMProfile::~HOMProfile() {
    // Sets the order by hand: left to the member declarations, the item states would go first and
    // the journal last.
    journal_.reset();
    inventory_.reset();
    item_states_.reset();
}

HOMJournal* HOMProfile::GetJournal() {
    if (!AreJournalsEnabled()) return nullptr;
    // Covers journals switched on after this profile was constructed.
    if (!journal_) journal_ = HOMJournal::Create();
    return journal_.get();
}

HOMProfiles& HOMProfiles::Get() {
    static HOMProfiles profiles;
    return profiles;
}

HOMProfiles::HOMProfiles() {
    auto first = std::make_unique<HOMProfile>(kDefaultName);
    Add(first, 0);
}

HOMProfiles::~HOMProfiles() { Clear(); }

HOMProfile* HOMProfiles::GetAt(int index) const {
    return index >= 0 && index < count_ ? profiles_[index].get() : nullptr;
}

int HOMProfiles::Find(const std::string& name) const {
    for (int i = 0; i < count_; ++i)
        if (win32::EqualsNoCase(profiles_[i]->name, name)) return i;
    return -1;
}

bool HOMProfiles::SetCurrent(int index) {
    HOMProfile* profile = GetAt(index);
    if (!profile) return false;
    current_ = profile;
    return true;
}

void HOMProfiles::Remove(int index) {
    if (index < 0 || index >= count_) return;
    // Compared before the moves below, which destroy this profile.
    const bool was_current = profiles_[index].get() == current_;
    // Moving into a slot frees what it held. Removing index 1 of 4 moves 2 to 1 and 3 to 2, then
    // clears slot 3. The profiles stay where they are in memory, so a current_ that points at
    // another one remains valid.
    for (int i = index; i + 1 < count_; ++i) profiles_[i] = std::move(profiles_[i + 1]);
    profiles_[--count_].reset();
    if (was_current) current_ = count_ > 0 ? profiles_[0].get() : nullptr;
    if (count_ == 0) {
        auto fresh = std::make_unique<HOMProfile>(kDefaultName);
        // current_ is null by now, so Add also makes the fresh profile current.
        Add(fresh, 0);
    }
}

HOMProfile* HOMProfiles::Add(std::unique_ptr<HOMProfile>& profile, int index) {
    if (!profile) return current_;
    // Kept because the moves below leave `profile` null.
    HOMProfile* added = profile.get();
    if (index >= 0 && index < count_) {
        const bool was_current = profiles_[index].get() == current_;
        profiles_[index] = std::move(profile);
        if (was_current) current_ = added;
    } else if (count_ < kMaxProfiles) {
        // Reached for an index outside the slots in use, such as -1; the profile goes to the end,
        // not to `index`, so no gap appears.
        profiles_[count_++] = std::move(profile);
    } else {
        return current_;
    }
    if (!current_) current_ = added;
    return added;
}

void HOMProfiles::Clear() {
    current_ = nullptr;
    for (auto& p : profiles_) p.reset();
    count_ = 0;
}

bool HOMProfiles::Save(util::AbstractFile& out) {
    if (!WriteChunkU32(out, kChunkTag) || !WriteChunkU32(out, uint32_t(count_))) return false;
    for (int i = 0; i < count_; ++i) {
        HOMProfile& p = *profiles_[i];
        if (!WriteChunkText(out, p.name) || !WriteChunkText(out, p.text2) ||
            !WriteChunkText(out, p.text3) || !p.GetItemStates().Save(out) ||
            !p.GetInventory().Save(out))
            return false;
        // Nothing in the chunk tells whether a journal follows, so journals must be switched the
        // same way when it is loaded.
        if (HOMJournal* journal = p.GetJournal())
            if (!journal->Save(out)) return false;
    }
    return true;
}

bool HOMProfiles::Load(vfs::FileData& in) {
    if (!ReadChunkTag(in, kChunkTag)) return false;
    // The result is held back so that the default profile is restored even after a failed read.
    const bool ok = LoadProfiles(in);
    if (count_ == 0) {
        auto fresh = std::make_unique<HOMProfile>(kDefaultName);
        Add(fresh, 0);
    }
    return ok;
}

bool HOMProfiles::LoadProfiles(vfs::FileData& in) {
    Clear();
    int32_t count = 0;
    if (!ReadChunkI32(in, &count)) return false;
    if (count > kMaxProfiles)
        VT_LOG(MSG_WARNING, "Profile chunk holds " << count << " profiles; only " << kMaxProfiles
                                                   << " are read");
    for (int32_t i = 0; i < count; ++i) {
        // With a count of 9, seven profiles are read and the read position stays at the start of
        // the eighth.
        if (i == kMaxProfiles) return false;
        std::string name;
        if (!ReadChunkText(in, &name)) return false;
        auto read = std::make_unique<HOMProfile>(name);
        // After Clear, count_ equals i here, so Add appends and the first profile read becomes
        // current. Adding it before the rest is read keeps a partly read profile when the chunk
        // ends early.
        HOMProfile* profile = Add(read, i);
        if (!ReadChunkText(in, &profile->text2) || !ReadChunkText(in, &profile->text3) ||
            !profile->GetItemStates().Load(in) || !profile->GetInventory().Load(in))
            return false;
        if (HOMJournal* journal = profile->GetJournal())
            if (!journal->Load(in)) return false;
    }
    return true;
}

// The pointer belongs to the current profile, so ask again after SetCurrent, Remove or Load
// instead of keeping it.
HOMItemStateStore* GetItemStateStore() {
    HOMProfile* current = HOMProfiles::Get().GetCurrent();
    return current ? &current->GetItemStates() : nullptr;
}

HOMInventory* GetInventory() {
    HOMProfile* current = HOMProfiles::Get().GetCurrent();
    return current ? &current->GetInventory() : nullptr;
}

}  // namespace hom
