// Keywords: the framework's story flags, named integer values that actions set, test and
// commit. infos/keywords.lua declares keywords with a level and a global flag; the keyword
// store keeps the values, a table shared by all players (32 slots) and one per profile
// (7 x 256 slots), apart from the values set *staged*, which wait for a commit or a reset.
//
// The feature sits behind a switch that is off unless the program turns it on: while it is
// off there is no store (GetKeywordStore is null) and every caller skips its keyword work.
//
// Expressions: name, name[value], and for assignments name[+value] (adds). A value below 1
// counts as 1. Lists separate expressions by "," ";" "/" or "&" when the store accepts lists.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace hom {

class HOMRoom;
class HOMKeywords;

struct HOMStagedKeyword {
    std::string name;
    int32_t value = 0;
    const HOMRoom* tag = nullptr;
};

class HOMKeywordStore {
public:
    static constexpr int kSharedSlots = 32;
    static constexpr int kProfileSlots = 256;
    static constexpr int kProfiles = 7;

    // (context, changed text, extra value).
    using Callback = void (*)(void* context, const std::string& text, int extra);
    // The current profile's index (outside 0..6: no profile table).
    using ProfileSource = std::function<int()>;

    // `table`: the keyword declarations (null: GetKeywordTable()).
    explicit HOMKeywordStore(const HOMKeywords* table = nullptr);
    ~HOMKeywordStore();
    HOMKeywordStore(const HOMKeywordStore&) = delete;
    HOMKeywordStore& operator=(const HOMKeywordStore&) = delete;

    // Writes `value` (or adds it) into the shared or the current profile's table; the new
    // value, or 0 when the table has no free slot for a new keyword.
    int32_t SetValue(const std::string& name, bool in_profile, int32_t value, bool add);
    // The stored value of that table; false when the keyword is not there.
    bool GetValue(const std::string& name, bool in_profile, int32_t& value) const;

    HOMStagedKeyword* FindStaged(const std::string& name);
    HOMStagedKeyword& Stage(const std::string& name);
    const std::vector<std::unique_ptr<HOMStagedKeyword>>& GetStaged() const { return staged_; }
    // Drops the staged keywords of `tag` (all of them with null); how many were dropped.
    int DropStaged(const HOMRoom* tag);

    // A context listed already keeps its callback unless `replace`.
    void AddListener(void* context, Callback callback, int extra, bool replace);
    void RemoveListener(void* context);
    int GetListenerCount() const { return int(listeners_.size()); }
    // Every listener, in context order, hears of `text`.
    void Notify(const std::string& text);

    const HOMKeywords& GetTable() const;
    int GetLevel() const { return level_; }
    void SetLevel(int level) { level_ = level; }
    // The player's difficulty level (0 easy .. 3 insane) the list minigames choose items by.
    int GetDifficulty() const { return difficulty_; }
    bool AcceptsLists() const { return accepts_lists_; }
    void SetAcceptsLists(bool on) { accepts_lists_ = on; }
    void SetProfileSource(ProfileSource source) { profile_source_ = std::move(source); }
    int GetProfileIndex() const;
    // What Save does (nothing by default: no save chunk holds the keywords).
    void SetSaveHook(std::function<void()> hook) { save_hook_ = std::move(hook); }
    void Save();

private:
    struct Slot {
        uint32_t hash = 0;  // 0: empty
        int32_t value = 0;
    };
    struct Listener {
        Callback callback = nullptr;
        int extra = 0;
    };

    Slot* Table(bool in_profile, int& size);
    const Slot* Table(bool in_profile, int& size) const;

    const HOMKeywords* table_;
    Slot shared_[kSharedSlots];
    Slot profiles_[kProfiles][kProfileSlots];
    int level_ = 0;
    int difficulty_ = 0;
    bool accepts_lists_ = true;
    std::vector<std::unique_ptr<HOMStagedKeyword>> staged_;
    std::map<void*, Listener> listeners_;
    ProfileSource profile_source_;
    std::function<void()> save_hook_;
};

// The switch: on makes the store (once), off deletes it. Off by default.
void SetKeywordsEnabled(bool on);
bool KeywordsEnabled();
// The store, or null while keywords are disabled.
HOMKeywordStore* GetKeywordStore();

// The framework's save level: automatic saves happen only above their threshold (keyword
// changes save the store above 3). It is 1 here.
int GetSaveLevel();
void SetSaveLevel(int level);

// One expression parsed: its name, its value (at least 1) and the "+" form.
struct HOMKeywordExpression {
    std::string name;
    int32_t value = 1;
    bool add = false;
};
HOMKeywordExpression ParseKeywordExpression(const std::string& text);
// The expressions of a list (one when the store does not accept lists).
std::vector<std::string> SplitKeywordList(const HOMKeywordStore& store, const std::string& list);

void SetKeywords(HOMKeywordStore* store, const std::string& list, bool staged, const HOMRoom* tag,
                 bool notify);
void SetKeyword(HOMKeywordStore* store, const std::string& expression, bool staged,
                const HOMRoom* tag, bool notify);
bool TestKeywords(HOMKeywordStore* store, const std::string& list);
bool TestKeyword(HOMKeywordStore* store, const std::string& expression);
// Applies the staged keywords (those of `tag` only, when given) to the tables; they stay staged.
void CommitKeywords(HOMKeywordStore* store, const HOMRoom* tag);
// Drops staged keywords (those of `tag` only, when given); the tables keep their values.
void ResetKeywords(HOMKeywordStore* store, const HOMRoom* tag, bool notify);
void RecomputeKeywordLevel(HOMKeywordStore* store);

}  // namespace hom
