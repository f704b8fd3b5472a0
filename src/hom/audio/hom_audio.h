// hom::HOMAudio: the framework's own sound catalogue for the audio manager. Its sound events and
// loops come from the sound bank (sounds/soundbank.lua, table SoundBank), its music, stings and
// loops from a sound map script (table SoundMap: Name, Type "music" / "sting" / "loop", Set);
// music and stings join named sound sets, which a room or event makes current as a whole: a
// random sting of the set plays, then the set's music, in list order from a random start.
//
// The game keeps its own catalogue and never makes one: the event manager then has none and
// sounds of the kind "set" play nothing. A name the catalogue does not know plays nothing and
// is logged (it is not taken for the first sound of its kind).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/name_index.h"
#include "render/audio/audio_data.h"

namespace hom {

struct HOMSoundEntry {
    std::string name;
    int index = 0;
};

struct HOMSoundSet {
    std::string name;
    std::vector<std::string> stings;
    std::vector<std::string> music;
};

// Where a selected sound set's sting and theme go: the audio manager by default.
class HOMAudioPlayer {
public:
    virtual ~HOMAudioPlayer() = default;
    virtual void SetSting(const std::string& name);
    // `start` false: the theme becomes the current one and follows what plays now.
    virtual void SetTheme(const std::string& name, bool start);
};

class HOMAudio : public audio::AudioData {
public:
    // Reads the sound bank and the sound map at `sound_map`.
    explicit HOMAudio(const std::string& sound_map);
    ~HOMAudio() override;
    HOMAudio(const HOMAudio&) = delete;
    HOMAudio& operator=(const HOMAudio&) = delete;

    std::string GetSoundFolder() override { return "sounds/"; }
    std::string GetMusicFolder() override { return "music/"; }
    std::string GetSoundBankFile() override { return "soundbank.lua"; }
    std::string GetMusicExtension() override { return ".ogg"; }
    bool IsThemeLooped(int) override { return false; }
    bool UseSampleCache() override { return false; }
    bool PreloadSoundBank() override { return true; }
    int GetThemeCount() override { return int(music_.list.size()); }
    int GetStingCount() override { return int(stings_.list.size()); }
    int GetSoundEventCount() override { return int(events_.list.size()); }
    int GetLoopCount() override { return int(loops_.list.size()); }
    std::string GetThemeName(int index) override { return music_.NameAt(index); }
    std::string GetStingName(int index) override { return stings_.NameAt(index); }
    std::string GetSoundEventName(int index) override { return events_.NameAt(index); }
    std::string GetLoopName(int index) override { return loops_.NameAt(index); }
    // The next theme of the current set's music, in list order, cyclically.
    void PickNextTheme(int& theme) override;
    void OnStingEnd(int&) override {}
    // The entry's index; -1 (logged once per name) for a name the catalogue does not know.
    int FindTheme(const std::string& name) override;
    int FindSting(const std::string& name) override;
    int FindSoundEvent(const std::string& name) override;
    int FindLoop(const std::string& name) override;

    // Makes the set of that name current (none for an unknown or empty name); without `force`
    // the set already current is kept as it plays.
    void SelectSoundSet(const std::string& name, bool force);

    const HOMSoundSet* FindSoundSet(const std::string& name) const;
    const HOMSoundSet* GetCurrentSet() const { return current_set_; }
    int GetCurrentMusic() const { return current_music_; }
    // Null restores the audio manager. Not owned.
    void SetPlayer(HOMAudioPlayer* player);

private:
    // One kind of sound: the entries in list order; lookups find the first of a name.
    struct Kind {
        std::vector<std::unique_ptr<HOMSoundEntry>> list;
        util::NameIndex index;  // the first entry of each name
        void Add(const std::string& name);
        const HOMSoundEntry* Find(const std::string& name) const;
        std::string NameAt(int index) const;
    };

    void ReadSoundBank(std::vector<std::string>& names);
    void ReadSoundMap(const std::string& path, std::vector<std::string>& names);
    HOMSoundSet& SetNamed(const std::string& name);
    int FindIn(const Kind& kind, const char* what, const std::string& name);

    Kind events_;
    Kind loops_;
    Kind music_;
    Kind stings_;
    std::vector<std::unique_ptr<HOMSoundSet>> sets_;
    util::NameIndex sets_index_;
    HOMSoundSet* current_set_ = nullptr;
    int current_music_ = 0;
    std::vector<std::string> reported_;
    HOMAudioPlayer default_player_;
    HOMAudioPlayer* player_;
};

// Makes the framework's catalogue from a sound map.
std::unique_ptr<HOMAudio> CreateHOMAudio(const std::string& sound_map);

}  // namespace hom
