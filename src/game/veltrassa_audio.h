// The game's sound catalogue: the themes, stings, sound events and loops of data/sounds, by
// index, as the audio manager plays them.
#pragma once

#include <string>

#include "render/audio/audio_data.h"

namespace veltrassa {

class GameAudioData : public audio::AudioData {
public:
    int GetThemeCount() override { return 1; }
    int GetStingCount() override { return 1; }
    int GetSoundEventCount() override { return 4; }
    int GetLoopCount() override { return 1; }
    std::string GetThemeName(int) override { return "theme_main"; }
    std::string GetStingName(int) override { return "sting_win"; }
    std::string GetSoundEventName(int i) override {
        static const char* const names[] = {"click", "pickup", "whoosh", "beep"};
        return i >= 0 && i < 4 ? names[i] : "";
    }
    std::string GetLoopName(int) override { return "wind"; }
};

}  // namespace veltrassa
