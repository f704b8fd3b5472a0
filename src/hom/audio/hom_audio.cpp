/*
 * Builds the sound catalogue from two Lua scripts and answers lookups by name or number. The
 * constructor reads the bank's names first; the sound map then takes its loops out of them and
 * adds music and stings, and what is left becomes the sound events, so this order matters. Music
 * and stings also join named sets. SelectSoundSet makes one set current and sends a sting and a
 * theme to the player, and PickNextTheme then steps through that same set. Entries and sets are
 * held by pointer, so their addresses survive as the lists grow.
 */
#include "hom/audio/hom_audio.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

#include "core/hash.h"
#include "core/log.h"
#include "core/script_rows.h"
#include "core/string_util.h"
#include "platform/win32/win32_text.h"
#include "render/audio/audio_manager.h"

namespace hom {

namespace {

// Runs a script in a state of its own; null (logged) when it cannot be run.
std::unique_ptr<script::LuaState> RunScript(const std::string& path) {
    std::unique_ptr<script::LuaState> state = script::CreateLuaState();
    if (!state || !script::LoadScript(state.get(), path)) {
        VT_LOG(MSG_ERROR, "Unable to load script " << Log::Quote(path) << "!");
        return nullptr;
    }
    // The caller must keep the state alive while it walks the rows, since the tables live inside
    // it.
    return state;
}

}  // namespace

void HOMAudioPlayer::SetSting(const std::string& name) {
    audio::AudioManager::GetInstance().SetSting(name);
}

void HOMAudioPlayer::SetTheme(const std::string& name, bool start) {
    audio::AudioManager::GetInstance().SetTheme(name, start);
}

std::unique_ptr<HOMAudio> CreateHOMAudio(const std::string& sound_map) {
    return std::make_unique<HOMAudio>(sound_map);
}

// ---- kinds -------------------------------------------------------------------------------------

void HOMAudio::Kind::Add(const std::string& name) {
    auto entry = std::make_unique<HOMSoundEntry>();
    entry->name = name;
    // Taken before the push, so it equals the entry's place: the third name added gets index 2.
    entry->index = int(list.size());
    // Must come before index.Add, whose callback reads the name back from list[at].
    list.push_back(std::move(entry));
    // A repeated name still takes a place of its own. If "rain" stands at 2 and again at 5, Find
    // gives the entry at 2, while NameAt(5) still answers.
    index.Add(name, list.size() - 1,
              [this](size_t at) -> const std::string& { return list[at]->name; });
}

const HOMSoundEntry* HOMAudio::Kind::Find(const std::string& name) const {
    const long long at =
        index.Find(name, [this](size_t i) -> const std::string& { return list[i]->name; });
    return at < 0 ? nullptr : list[size_t(at)].get();
}

std::string HOMAudio::Kind::NameAt(int index) const {
    // The sign is tested before the cast, as a negative index would turn into a huge size_t. Out
    // of range gives an empty name.
    return index >= 0 && size_t(index) < list.size() ? list[size_t(index)]->name : std::string();
}

// ---- the catalogue -----------------------------------------------------------------------------

HOMAudio::HOMAudio(const std::string& sound_map) : player_(&default_player_) {
    std::vector<std::string> names;
    ReadSoundBank(names);
    ReadSoundMap(sound_map, names);
    // Added last, because ReadSoundMap has by now removed the names that serve as loops.
    for (const std::string& name : names) events_.Add(name);
}

HOMAudio::~HOMAudio() = default;

// player_ is thus never null and SelectSoundSet calls it unchecked. A player given here must
// outlive its use.
void HOMAudio::SetPlayer(HOMAudioPlayer* player) { player_ = player ? player : &default_player_; }

void HOMAudio::ReadSoundBank(std::vector<std::string>& names) {
    const std::string path = GetSoundFolder() + GetSoundBankFile();
    const script::DataFileScope checked(path);
    std::unique_ptr<script::LuaState> state = RunScript(path);
    // An unreadable bank leaves the names empty but does not stop the catalogue: the map is still
    // read, its music and stings work, and its loop rows are reported as missing from the bank.
    if (!state) return;
    script::ForEachRow(
        script::GetGlobal(state.get(), "SoundBank"), "SoundBank",
        [&names](const script::LuaObject& row, long long) {
            if (!row.IsTable()) return;
            const std::string name = script::GetString(row, "Name", "");
            if (!name.empty()) names.push_back(name);
        },
        limits::kSounds);
}

// Finds the set or makes an empty one, so a set comes into being the first time a row mentions it.
// The returned reference stays valid when more sets are added.
HOMSoundSet& HOMAudio::SetNamed(const std::string& name) {
    const auto name_at = [this](size_t at) -> const std::string& { return sets_[at]->name; };
    const long long at = sets_index_.Find(name, name_at);
    if (at >= 0) return *sets_[size_t(at)];
    sets_.push_back(std::make_unique<HOMSoundSet>());
    sets_.back()->name = name;
    sets_index_.Add(name, sets_.size() - 1, name_at);
    return *sets_.back();
}

void HOMAudio::ReadSoundMap(const std::string& path, std::vector<std::string>& names) {
    const script::DataFileScope checked(path);
    std::unique_ptr<script::LuaState> state = RunScript(path);
    if (!state) return;
    // The bank's places of each name (lower case), the last first: a loop takes the first place
    // of its name that no loop took before.
    std::unordered_map<std::string, std::vector<size_t>, util::KeyedStringHasher> places;
    // Filled from the end so that back() is the earliest place. With the names "Rain", "wind",
    // "rain", the key "rain" holds 2, 0: the first loop row of that name takes 0, the second takes
    // 2, and a third finds the list empty and is refused.
    for (size_t i = names.size(); i-- > 0;) places[win32::AsciiLower(names[i])].push_back(i);
    // Loops are only marked during the walk, because removing a name at once would shift the
    // places stored above.
    std::vector<bool> taken(names.size(), false);
    script::ForEachRow(
        script::GetGlobal(state.get(), "SoundMap"), "SoundMap",
        [this, &places, &taken](const script::LuaObject& row, long long) {
            if (!row.IsTable()) return;
            const std::string name = script::GetString(row, "Name", "");
            if (name.empty()) return;
            const std::string type = script::GetString(row, "Type", "");
            const bool music = win32::EqualsNoCase(type, "music");
            const bool sting = win32::EqualsNoCase(type, "sting");
            if (win32::EqualsNoCase(type, "loop")) {
                const auto free = places.find(win32::AsciiLower(name));
                if (free == places.end() || free->second.empty()) {
                    script::DataFileScope::Say(MSG_WARNING, "Loop sound " + Log::Quote(name) +
                                                                " does not exist in SoundBank!!!");
                    return;
                }
                taken[free->second.back()] = true;  // a loop is not a sound event
                free->second.pop_back();
                loops_.Add(name);
                return;
            }
            // A row without a Type ends up here as well, since it reads as an empty string.
            if (!music && !sting) {
                script::DataFileScope::Say(
                    MSG_WARNING,
                    "Unknown type " + Log::Quote(type) + " for sound " + Log::Quote(name) + " !!!");
                return;
            }
            (music ? music_ : stings_).Add(name);
            // One row may join several sets: "cave,forest" adds the name to both. Music and stings
            // of the same set name share one set.
            std::vector<std::string> set_names;
            util::Tokenize(set_names, script::GetString(row, "Set", ""), ",/;|", true);
            for (const std::string& set_name : set_names) {
                HOMSoundSet& set = SetNamed(set_name);
                (music ? set.music : set.stings).push_back(name);
            }
        },
        limits::kSounds);
    // Closes the gaps in place and keeps the order. If only the middle one of three names is not a
    // loop, it moves from 1 to 0 and the list shrinks to one.
    size_t kept = 0;
    for (size_t i = 0; i < names.size(); ++i) {
        if (taken[i]) continue;
        // The test avoids moving a string onto itself, which could lose its contents.
        if (kept != i) names[kept] = std::move(names[i]);
        ++kept;
    }
    names.resize(kept);
}

int HOMAudio::FindIn(const Kind& kind, const char* what, const std::string& name) {
    if (const HOMSoundEntry* entry = kind.Find(name)) return entry->index;
    // The kind is part of the key, so a name missing both as a theme and as a loop is logged once
    // for each.
    const std::string key = std::string(what) + ":" + name;
    if (std::find(reported_.begin(), reported_.end(), key) == reported_.end()) {
        reported_.push_back(key);
        VT_LOG(MSG_WARNING,
               "The room audio catalogue has no " << what << " " << name << "; nothing is played");
    }
    return -1;
}

int HOMAudio::FindTheme(const std::string& name) { return FindIn(music_, "theme", name); }

int HOMAudio::FindSting(const std::string& name) { return FindIn(stings_, "sting", name); }

int HOMAudio::FindSoundEvent(const std::string& name) {
    return FindIn(events_, "sound event", name);
}

int HOMAudio::FindLoop(const std::string& name) { return FindIn(loops_, "loop", name); }

const HOMSoundSet* HOMAudio::FindSoundSet(const std::string& name) const {
    if (name.empty()) return nullptr;
    const long long at =
        sets_index_.Find(name, [this](size_t i) -> const std::string& { return sets_[i]->name; });
    return at < 0 ? nullptr : sets_[size_t(at)].get();
}

void HOMAudio::SelectSoundSet(const std::string& name, bool force) {
    HOMSoundSet* set = const_cast<HOMSoundSet*>(FindSoundSet(name));
    // Two nulls count as the same set too: an unknown name does nothing when no set is current.
    // When one is current, an unknown name clears it, but the player is not told to stop.
    if (!force && set == current_set_) return;
    current_set_ = set;
    current_music_ = 0;
    if (!set) return;
    if (!set->stings.empty())
        player_->SetSting(set->stings[size_t(std::rand()) % set->stings.size()]);
    if (!set->music.empty()) {
        // The remainder keeps the start inside the list: with three themes, a random 7 gives place
        // 1. It is stored so that PickNextTheme goes on from there.
        current_music_ = int(size_t(std::rand()) % set->music.size());
        player_->SetTheme(set->music[size_t(current_music_)], false);
    }
}

void HOMAudio::PickNextTheme(int& theme) {
    if (!current_set_ || current_set_->music.empty()) return;
    // Wraps at the end: with three themes, place 2 is followed by 0.
    current_music_ = (current_music_ + 1) % int(current_set_->music.size());
    const int index = FindTheme(current_set_->music[size_t(current_music_)]);
    // For a name the catalogue lacks, the caller's theme stays as it was, yet the place has moved
    // on, so the next call tries the one after it.
    if (index >= 0) theme = index;
}

}  // namespace hom
