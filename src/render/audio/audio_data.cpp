/*
 * Gives a catalogue its defaults and its lookup of names, so a derived class has to supply just
 * the counts and the names by index. The Find methods pass their count and name getter to FindIn,
 * which does the search for the four kinds.
 */
#include "render/audio/audio_data.h"

#include "platform/win32/win32_text.h"
#include "render/audio/audio.h"

namespace audio {

AudioData::~AudioData() = default;

int AudioData::GetStartTheme() { return 0; }

std::string AudioData::GetSoundFolder() { return "sounds/"; }

std::string AudioData::GetMusicFolder() { return GetSoundFolder(); }

std::string AudioData::GetSoundBankFile() { return "soundbank.lua"; }

std::string AudioData::GetMusicExtension() { return ".ogg"; }

bool AudioData::IsThemeLooped(int) { return false; }

bool AudioData::UseSampleCache() { return true; }

bool AudioData::PreloadSoundBank() { return true; }

void AudioData::PickNextTheme(int&) {}

void AudioData::OnStingEnd(int&) {}

// Calling through the member pointer still reaches the derived class's getter. A result of 0 can
// mean the first entry or no match, so callers who must tell them apart compare the name
// themselves.
int AudioData::FindIn(int count, std::string (AudioData::*get)(int), const std::string& name) {
    for (int i = 0; i < count; ++i)
        if (win32::EqualsNoCase((this->*get)(i), name)) return i;
    return 0;
}

int AudioData::FindTheme(const std::string& name) {
    return FindIn(GetThemeCount(), &AudioData::GetThemeName, name);
}

int AudioData::FindSting(const std::string& name) {
    return FindIn(GetStingCount(), &AudioData::GetStingName, name);
}

int AudioData::FindSoundEvent(const std::string& name) {
    return FindIn(GetSoundEventCount(), &AudioData::GetSoundEventName, name);
}

int AudioData::FindLoop(const std::string& name) {
    return FindIn(GetLoopCount(), &AudioData::GetLoopName, name);
}

}  // namespace audio
