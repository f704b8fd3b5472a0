// audio::KeptNames: names the audio remembers so that each is told once (a sound no event of the
// catalogue names, an event no bank has, a file that did not load). Data chooses them, so what is
// kept is bounded in count and bytes (limits::kUnlistedSounds, kUnlistedSoundBytes) for as long
// as it is kept; past the bound a name is not kept (not told, or looked for again), and that is
// told once ("<what>: N names or B bytes of them are kept; later ones are not"). Names are kept in
// ASCII lower case.
#pragma once

#include <string>
#include <unordered_set>

#include "core/hash.h"

namespace audio {

class KeptNames {
public:
    // `what` names the names in the line told at the bound ("Audio: sounds of no event").
    explicit KeptNames(const char* what) : what_(what) {}

    bool Has(const std::string& name) const;
    // Keeps `name`: true when it was not kept before and the bound left room for it. False when
    // it was kept already, or past the bound (told once).
    bool Keep(const std::string& name);
    void Clear();

    size_t Count() const { return names_.size(); }
    long long Bytes() const { return bytes_; }

private:
    const char* what_;
    std::unordered_set<std::string, util::KeyedStringHasher> names_;
    long long bytes_ = 0;
    bool told_full_ = false;
};

}  // namespace audio
