// hom::HOMKeywordStore: what the minigames ask of the story keywords. The game runs without
// keywords, so GetKeywordStore() is null unless a store is installed; every keyword step of
// the minigames is then skipped and the player's difficulty level is 0.
#pragma once

#include <string>

namespace hom {

class HOMKeywordStore {
public:
    virtual ~HOMKeywordStore() = default;
    // Every keyword of the list holds.
    virtual bool TestKeywords(const std::string& list) = 0;
    // Sets the keywords of the list.
    virtual void SetKeywords(const std::string& list) = 0;
    // Drops the keywords staged since the last commit; committed keywords stay.
    virtual void ResetKeywords(bool notify) = 0;
    // The current profile's number.
    virtual int GetProfileNumber() const = 0;
    // The player's difficulty level, 0..3.
    virtual int GetDifficulty() const = 0;
};

// The installed store, or null (keywords disabled).
HOMKeywordStore* GetKeywordStore();
// Installs a store (not owned); null disables keywords again.
void SetKeywordStore(HOMKeywordStore* store);

}  // namespace hom
