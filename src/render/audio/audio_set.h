// audio::AudioSet: the sound bank. A name stands for a group of interchangeable sound files,
// each with its own volume and pitch spread; playing the name plays one member at random.
#pragma once

#include "core/named_set.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace audio {

class Audio;

struct SoundBankEntry {
    std::string file;   // as written in the bank file
    std::string title;  // file name without folder and extension
    uint32_t sample = 0;
    float volume = 1.0f;  // 0.1..1.0
    float pitch_range = 0.0f;
    int length = 0;  // bytes of the loaded sample
    bool failed = false;
};

struct AudioSubset {
    std::string name;
    std::vector<SoundBankEntry> entries;
    int last_channel = 0;
};

class AudioSet : public num::OwningNamedSet<AudioSubset> {
public:
    static constexpr float kMinVolume = 0.1f;
    static constexpr float kMaxVolume = 1.0f;
    // Result of Play when the bank has no such group or the chosen entry failed before.
    static constexpr int kNotInBank = -1;

    // Called once per bank element while loading (the loading screen's progress step).
    using ProgressCallback = std::function<void()>;
    static void SetProgressCallback(ProgressCallback callback);

    explicit AudioSet(Audio& back_end);
    ~AudioSet() override;

    // Reads the bank file; with `preload` every file is loaded now.
    void Load(const std::string& path, bool preload);
    // A channel, 0 when the chosen entry could not be played this time, kNotInBank otherwise.
    int Play(const std::string& name);

    int GetEntryCount() const;

private:
    Audio& back_end_;
};

}  // namespace audio
