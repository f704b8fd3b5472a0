/*
 * Keeps named integer flags in fixed slot tables and evaluates the text expressions that set and
 * test them. SetKeyword parses an expression and writes it either to the staged list or to a
 * table, shared or per profile. TestKeyword looks at the staged value first and at the tables
 * after it. CommitKeywords replays staged entries as ordinary unstaged assignments, while
 * ResetKeywords drops them. The free functions accept a null store, so callers can pass
 * GetKeywordStore() directly while the feature is off.
 */
#include "hom/keywords/hom_keywords.h"

#include <cstdio>
#include <cstdlib>

#include "core/game_rms.h"
#include "core/hash.h"
#include "core/string_util.h"
#include "hom/data/hom_data_table.h"
#include "hom/data/hom_extra_data.h"

namespace hom {

namespace {

// Holds the one store, empty until SetKeywordsEnabled(true).
std::unique_ptr<HOMKeywordStore>& StoreHolder() {
    static std::unique_ptr<HOMKeywordStore> store;
    return store;
}

// At 1 it is below the threshold, so SaveAfterChange does nothing until SetSaveLevel passes 4 or
// more.
int g_save_level = 1;

// Keyword changes save the store above this level.
constexpr int kKeywordSaveLevel = 3;

// Slots and staged lookups compare only this 32-bit hash, so two names with equal hashes count as
// one keyword.
uint32_t KeyOf(const std::string& name) { return util::HashString(name, true); }

void SaveAfterChange(HOMKeywordStore* store) {
    if (g_save_level > kKeywordSaveLevel) store->Save();
}

}  // namespace

// ---- the store ---------------------------------------------------------------------------------

HOMKeywordStore::HOMKeywordStore(const HOMKeywords* table) : table_(table) {}

HOMKeywordStore::~HOMKeywordStore() = default;

const HOMKeywords& HOMKeywordStore::GetTable() const {
    return table_ ? *table_ : GetKeywordTable();
}

int HOMKeywordStore::GetProfileIndex() const {
    if (profile_source_) return profile_source_();
    const GameRMS* rms = GetRMS();
    return rms ? rms->GetCurrentProfile() : -1;
}

HOMKeywordStore::Slot* HOMKeywordStore::Table(bool in_profile, int& size) {
    // The cast of this selects the const overload, which would otherwise be this same function.
    // Casting const away again is valid because this object is not const here.
    const Slot* slots = static_cast<const HOMKeywordStore*>(this)->Table(in_profile, size);
    return const_cast<Slot*>(slots);
}

const HOMKeywordStore::Slot* HOMKeywordStore::Table(bool in_profile, int& size) const {
    if (!in_profile) {
        size = kSharedSlots;
        return shared_;
    }
    const int profile = GetProfileIndex();
    // Without a valid profile the size is 0, so the callers' loops never touch the null pointer.
    if (profile < 0 || profile >= kProfiles) {
        size = 0;
        return nullptr;
    }
    size = kProfileSlots;
    return profiles_[profile];
}

int32_t HOMKeywordStore::SetValue(const std::string& name, bool in_profile, int32_t value,
                                  bool add) {
    int size = 0;
    Slot* slots = Table(in_profile, size);
    const uint32_t key = KeyOf(name);
    if (key == 0) return 0;  // the mark of an empty slot
    Slot* slot = nullptr;
    // Takes the matching slot or the first empty one, whichever comes first. Tables therefore fill
    // from the front without gaps, and GetValue relies on this by stopping at the first empty
    // slot; emptying a slot in the middle would hide those behind it.
    for (int i = 0; i < size && !slot; ++i) {
        if (slots[i].hash == key) {
            slot = &slots[i];
        } else if (slots[i].hash == 0) {
            slot = &slots[i];
            slot->hash = key;
            slot->value = 0;
        }
    }
    if (!slot) return 0;
    // A new slot starts at 0, so name[+2] gives 2 on a new keyword and 5 on one that holds 3.
    slot->value = add ? slot->value + value : value;
    return slot->value;
}

bool HOMKeywordStore::GetValue(const std::string& name, bool in_profile, int32_t& value) const {
    int size = 0;
    const Slot* slots = Table(in_profile, size);
    const uint32_t key = KeyOf(name);
    for (int i = 0; i < size && slots[i].hash != 0; ++i)
        if (slots[i].hash == key) {
            value = slots[i].value;
            return true;
        }
    return false;
}

HOMStagedKeyword* HOMKeywordStore::FindStaged(const std::string& name) {
    const uint32_t key = KeyOf(name);
    for (auto& entry : staged_)
        if (KeyOf(entry->name) == key) return entry.get();
    return nullptr;
}

HOMStagedKeyword& HOMKeywordStore::Stage(const std::string& name) {
    if (HOMStagedKeyword* entry = FindStaged(name)) return *entry;
    // Entries are allocated one by one, so a returned reference survives growth of the list, but
    // not DropStaged.
    staged_.push_back(std::make_unique<HOMStagedKeyword>());
    staged_.back()->name = name;
    return *staged_.back();
}

int HOMKeywordStore::DropStaged(const HOMRoom* tag) {
    const size_t before = staged_.size();
    if (!tag) {
        staged_.clear();
    } else {
        // Walks backwards so that an erase shifts only entries already visited.
        for (size_t i = staged_.size(); i-- > 0;)
            if (staged_[i]->tag == tag) staged_.erase(staged_.begin() + long(i));
    }
    return int(before - staged_.size());
}

void HOMKeywordStore::AddListener(void* context, Callback callback, int extra, bool replace) {
    auto it = listeners_.find(context);
    if (it != listeners_.end() && !replace) return;
    listeners_[context] = Listener{callback, extra};
}

void HOMKeywordStore::RemoveListener(void* context) { listeners_.erase(context); }

void HOMKeywordStore::Notify(const std::string& text) {
    // A listener may remove itself (or another) while it is told: walk a copy.
    const std::map<void*, Listener> listeners = listeners_;
    // The second lookup skips a listener removed during this walk. One added meanwhile is not in
    // the copy and first hears the next notification.
    for (const auto& [context, listener] : listeners)
        if (listener.callback && listeners_.count(context))
            listener.callback(context, text, listener.extra);
}

void HOMKeywordStore::Save() {
    if (save_hook_) save_hook_();
}

// ---- the switch --------------------------------------------------------------------------------

void SetKeywordsEnabled(bool on) {
    std::unique_ptr<HOMKeywordStore>& store = StoreHolder();
    // Switching on twice keeps the existing store and its values. Switching off destroys it, so
    // pointers from GetKeywordStore must not be kept across the switch.
    if (on && !store) store = std::make_unique<HOMKeywordStore>();
    if (!on) store.reset();
}

bool KeywordsEnabled() { return StoreHolder() != nullptr; }

HOMKeywordStore* GetKeywordStore() { return StoreHolder().get(); }

int GetSaveLevel() { return g_save_level; }

void SetSaveLevel(int level) { g_save_level = level; }

// ---- expressions -------------------------------------------------------------------------------

HOMKeywordExpression ParseKeywordExpression(const std::string& text) {
    HOMKeywordExpression e;
    // First "[" to last "]": "gold[+3]" gives name gold, add, value 3. Text with no such pair, or
    // starting with "[", becomes the name as a whole, with value 1.
    const size_t open = text.find('[');
    const size_t close = text.rfind(']');
    if (open == std::string::npos || open == 0 || close == std::string::npos || close < open) {
        e.name = text;
        return e;
    }
    e.name = text.substr(0, open);
    std::string inner = text.substr(open + 1, close - open - 1);
    if (!inner.empty() && inner[0] == '+') {
        e.add = true;
        inner.erase(0, 1);
    }
    // strtol yields 0 when there are no digits, so "gold[]" and "gold[x]" also end up as 1. Larger
    // numbers stop at INT32_MAX.
    const long value = std::strtol(inner.c_str(), nullptr, 10);
    e.value = value < 1 ? 1 : value > INT32_MAX ? INT32_MAX : int32_t(value);
    return e;
}

std::vector<std::string> SplitKeywordList(const HOMKeywordStore& store, const std::string& list) {
    std::vector<std::string> pieces;
    // With lists off, separators stay part of the one expression, and an empty text gives no
    // expression at all.
    if (store.AcceptsLists())
        util::Tokenize(pieces, list, ",;/&", true);
    else if (!list.empty())
        pieces.push_back(list);
    return pieces;
}

void SetKeywords(HOMKeywordStore* store, const std::string& list, bool staged, const HOMRoom* tag,
                 bool notify) {
    if (!store) return;
    for (const std::string& expression : SplitKeywordList(*store, list))
        SetKeyword(store, expression, staged, tag, notify);
    // Saves once after the whole list; SetKeyword on its own does not save.
    SaveAfterChange(store);
}

void SetKeyword(HOMKeywordStore* store, const std::string& expression, bool staged,
                const HOMRoom* tag, bool notify) {
    if (!store) return;
    const HOMKeywordExpression e = ParseKeywordExpression(expression);
    const HOM_KEYWORD_DATA* record = store->GetTable().Find(e.name);
    // Setting a declared keyword, even staged, can raise the store's level but never lowers it.
    if (record && record->Level > store->GetLevel()) store->SetLevel(record->Level);
    if (staged) {
        HOMStagedKeyword& entry = store->Stage(e.name);
        // A staged "+" adds to the staged value alone, starting from 0; the tables are not read.
        entry.value = e.add ? entry.value + e.value : e.value;
        // The last setter owns the entry: once another room stages the same keyword, a reset for
        // the first room leaves it alone.
        entry.tag = tag;
    } else {
        // A global keyword is kept for all players alike; the others per profile.
        const bool in_profile = !record || !record->Global;
        store->SetValue(e.name, in_profile, e.value, e.add);
    }
    // Listeners get the expression as written, such as "gold[+3]", not the bare name or the
    // resulting value.
    if (notify) store->Notify(expression);
}

bool TestKeywords(HOMKeywordStore* store, const std::string& list) {
    if (!store) return false;
    // Each expression has to hold; the first that fails ends the test.
    for (const std::string& expression : SplitKeywordList(*store, list))
        if (!TestKeyword(store, expression)) return false;
    return true;
}

bool TestKeyword(HOMKeywordStore* store, const std::string& expression) {
    if (!store) return false;
    const HOMKeywordExpression e = ParseKeywordExpression(expression);
    const HOM_KEYWORD_DATA* record = store->GetTable().Find(e.name);
    // A keyword of a story level not reached yet holds.
    if (record && record->Level > 0 && record->Level > store->GetLevel()) return true;
    int32_t value = 0;
    // A staged value hides the stored one even when it is lower. Otherwise the profile's table is
    // asked before the shared one.
    if (const HOMStagedKeyword* entry = store->FindStaged(e.name))
        value = entry->value;
    else if (!store->GetValue(e.name, true, value) && !store->GetValue(e.name, false, value))
        value = 0;
    // A missing keyword counts as 0 and fails, since the parsed value is at least 1. The "+" is
    // ignored here, so name[+3] tests for 3 or more.
    return value >= e.value;
}

void RecomputeKeywordLevel(HOMKeywordStore* store) {
    if (!store) return;
    int level = 0;
    const HOMKeywords& table = store->GetTable();
    // Staged keywords count by their declared level, whatever their value.
    for (const auto& entry : store->GetStaged()) {
        const HOM_KEYWORD_DATA* record = table.Find(entry->name);
        if (record && record->Level > 0 && record->Level > level) level = record->Level;
    }
    for (const auto* node : table.GetRecords()) {
        const auto* record = static_cast<const HOM_KEYWORD_DATA*>(node);
        if (record->Level >= 0 && record->Level >= level && TestKeyword(store, record->Name))
            level = record->Level;
    }
    store->SetLevel(level);
}

void CommitKeywords(HOMKeywordStore* store, const HOMRoom* tag) {
    if (!store) return;
    // Copied first: applying notifies listeners, which may stage more.
    std::vector<HOMStagedKeyword> entries;
    for (const auto& entry : store->GetStaged())
        if (!tag || entry->tag == tag) entries.push_back(*entry);
    for (const HOMStagedKeyword& entry : entries) {
        // Rebuilds text that the parser reads back to the same value: 3 becomes "gold[3]", while 1
        // needs only the bare name. The result is a plain assignment without "+", so committing
        // the same entry twice does not add up.
        const std::string expression =
            entry.value < 2 ? entry.name : entry.name + "[" + std::to_string(entry.value) + "]";
        SetKeywords(store, expression, false, nullptr, true);
    }
    SaveAfterChange(store);
}

void ResetKeywords(HOMKeywordStore* store, const HOMRoom* tag, bool notify) {
    if (!store || store->GetStaged().empty()) return;
    // Dropped before the level is recomputed, because both the recomputation and TestKeyword look
    // at staged entries.
    store->DropStaged(tag);
    RecomputeKeywordLevel(store);
    // The empty text marks a reset rather than a single changed keyword. It is sent even if no
    // entry had this tag, but not when nothing was staged.
    if (notify) store->Notify(std::string());
    SaveAfterChange(store);
}

}  // namespace hom
