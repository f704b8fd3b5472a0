// audio::AudioData: the catalogue of the game's music and sounds that the audio manager plays:
// folders, the sound-bank file, themes, stings, sound events and loops by index, and the
// choice of the theme that follows another.
#pragma once

#include <string>

namespace audio {

class AudioData {
public:
    virtual ~AudioData();
    virtual int GetStartTheme();
    virtual std::string GetSoundFolder();
    virtual std::string GetMusicFolder();
    virtual std::string GetSoundBankFile();
    virtual std::string GetMusicExtension();
    virtual bool IsThemeLooped(int index);
    virtual bool UseSampleCache();
    virtual bool PreloadSoundBank();
    virtual int GetThemeCount() = 0;
    virtual int GetStingCount() = 0;
    virtual int GetSoundEventCount() = 0;
    virtual int GetLoopCount() = 0;
    virtual std::string GetThemeName(int index) = 0;
    virtual std::string GetStingName(int index) = 0;
    virtual std::string GetSoundEventName(int index) = 0;
    virtual std::string GetLoopName(int index) = 0;
    // Chooses the theme that follows when the current one has ended; the base keeps it.
    virtual void PickNextTheme(int& theme);
    virtual void OnStingEnd(int& theme);
    // The first index of that name ignoring case; 0 when there is none. A catalogue may answer
    // -1 for a sound event it does not list: the manager then plays the sound bank's entry of
    // that name instead of an event.
    virtual int FindTheme(const std::string& name);
    virtual int FindSting(const std::string& name);
    virtual int FindSoundEvent(const std::string& name);
    virtual int FindLoop(const std::string& name);

protected:
    int FindIn(int count, std::string (AudioData::*get)(int), const std::string& name);
};

}  // namespace audio
