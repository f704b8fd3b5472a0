// The sound catalogue of the common sounds (data/sounds): the themes, stings, sound events and
// loops, by index, as the audio manager plays them. A sound event or loop is a sound-bank name or a
// sound file: the rooms' sound table (infos/sounds.lua) names its sounds by file.
#pragma once

#include <string>

#include "render/audio/audio_data.h"

namespace audio {

class CommonAudioData : public AudioData {
public:
    int GetThemeCount() override { return 1; }
    int GetStingCount() override { return 1; }
    int GetSoundEventCount() override { return kEventCount; }
    int GetLoopCount() override { return kLoopCount; }
    std::string GetThemeName(int) override { return "theme_main"; }
    std::string GetStingName(int) override { return "sting_win"; }
    std::string GetSoundEventName(int i) override {
        static const char* const names[kEventCount] = {"click",
                                                       "pickup",
                                                       "whoosh",
                                                       "beep",
                                                       "sounds/sfx/pickup.wav",
                                                       "sounds/sfx/click_a.wav",
                                                       "sounds/sfx/click_b.wav",
                                                       "sounds/sfx/key_tap.wav",
                                                       "sounds/sfx/whoosh.wav"};
        return i >= 0 && i < kEventCount ? names[i] : "";
    }
    std::string GetLoopName(int i) override {
        static const char* const names[kLoopCount] = {"wind", "sounds/sfx/wind.ogg"};
        return i >= 0 && i < kLoopCount ? names[i] : "";
    }

private:
    static constexpr int kEventCount = 9;
    static constexpr int kLoopCount = 2;
};

}  // namespace audio
