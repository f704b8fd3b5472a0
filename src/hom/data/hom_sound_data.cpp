/*
 * Expands Lua rows into sound records and finds them again by owner. ReadRow fills one record from
 * a row, then stores a copy of it under each name the row stands for. Its keys end in an
 * underscore and the kind text, and FindByOwner builds the same key, so the two must change
 * together. The text arrays are indexed by the header's enum values, so their order must match
 * those enums.
 */
#include "hom/data/hom_sound_data.h"

#include <algorithm>

namespace hom {

namespace {

const char* const kOwnerKinds[] = {"item", "room", "minigame", "event"};
const char* const kEvents[EVENT_COUNT] = {
    "OnPickup", "OnUse",      "OnInventory",  "OnDrop",    "OnShow",  "OnHide",    "OnHint",
    "OnHover",  "OnActivate", "OnDeactivate", "OnCorrect", "OnWrong", "ActiveLoop"};
const char* const kSoundKinds[] = {"instant", "loop", "sting", "music", "set"};

// Returns 0 both for a match on the first name and for no match, so a misspelt text silently
// becomes the first kind.
template <size_t N>
int IndexOfName(const char* const (&names)[N], const std::string& text) {
    for (size_t i = 0; i < N; ++i)
        if (SameName(names[i], text)) return int(i);
    return 0;
}

}  // namespace

const char* GetOwnerKindName(int kind) {
    return kind >= 0 && kind < 4 ? kOwnerKinds[kind] : kOwnerKinds[0];
}

int ParseOwnerKind(const std::string& text) { return IndexOfName(kOwnerKinds, text); }

const char* GetEventName(int event) {
    return event >= 0 && event < EVENT_COUNT ? kEvents[event] : "invalid";
}

int ParseSoundKind(const std::string& text) { return IndexOfName(kSoundKinds, text); }

HOMSoundTable::HOMSoundTable(const std::string& path) : HOMTable(path, "Sounds") { Reload(); }

const HOM_SOUND_DATA* HOMSoundTable::FindByOwner(const std::string& name, int kind) const {
    return Find(name + "_" + GetOwnerKindName(kind));
}

void HOMSoundTable::ReadRow(const script::LuaObject& row) {
    HOM_SOUND_DATA read;
    read.Name = script::GetString(row, "Name", "");
    if (read.Name.empty()) return;
    read.Type = ParseOwnerKind(script::GetString(row, "Type", "item"));
    // The event name doubles as the column name: OnUse holds the sound and OnUse_Type its kind.
    for (int e = 0; e < EVENT_COUNT; ++e) {
        read.Sounds[e] = script::GetString(row, kEvents[e], "");
        read.Kinds[e] =
            ParseSoundKind(script::GetString(row, std::string(kEvents[e]) + "_Type", "instant"));
    }
    const int from = script::GetInt(row, "FromIdx", -1);
    const int to = script::GetInt(row, "ToIdx", -1);
    const int variations = script::GetInt(row, "Variation", 0);
    const std::string suffix = std::string("_") + GetOwnerKindName(read.Type);
    auto store = [&](const std::string& name) {
        auto record = std::make_unique<HOM_SOUND_DATA>(read);
        record->Name = name;
        Store(name + suffix, std::move(record));
    };
    // Without a usable range the row is one plain owner and Variation is ignored. FromIdx 3 with
    // no ToIdx gives 3 and -1, so it ends here.
    if (from < 0 || to < from) {
        store(read.Name);
        return;
    }
    const int copies = variations < 1 ? 1 : std::min(variations, int(kMaxNumberedCopies));
    const int last = TakeNumberedCopies(
        read.Name, from, LimitNumberedRange(GetPath(), read.Name, from, to, variations), copies);
    // The wide counter lets the loop end even if last is the largest int.
    for (long long i = from; i <= last; ++i) {
        if (variations < 1) {
            store(MakeNumberedName(read.Name, int(i), -1));
        } else {
            // For step with FromIdx 1, ToIdx 2 and Variation 2, an unshortened range stores
            // step001_001, step001_002, step002_001 and step002_002, plus the kind suffix.
            for (int j = 1; j <= std::min(variations, int(kMaxNumberedCopies)); ++j)
                store(MakeNumberedName(read.Name, int(i), j));
        }
    }
}

HOMSoundTable& GetSoundTable() {
    static HOMSoundTable table;
    return Current(table);
}

}  // namespace hom
