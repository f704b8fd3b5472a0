// audio::AudioManager: sequences the game's music and named sounds on the back end: a current
// theme replayed (or replaced) whenever it ends, stings that interrupt it, sound events queued
// during a frame and played once per frame, and reference-counted loops restarted whenever
// their playback ends. The names come from a catalogue (audio::AudioData).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "render/audio/kept_names.h"

struct lua_State;

namespace audio {

class Audio;
class AudioData;

// What the manager asks of the application: the window's state and the saved volumes.
class AudioHost {
public:
    virtual ~AudioHost() = default;
    virtual bool HasWindow() = 0;
    virtual bool HasFocus() = 0;
    virtual bool IsQuitting() = 0;
    // The save store's music and sound volumes; false when there is no save store.
    virtual bool GetSavedVolumes(float& music, float& sfx) = 0;
};

class AudioManager {
public:
    static constexpr int kMinimumVolume = 5;
    static constexpr float kStartDelay = 1.0f;

    struct EventSlot {
        int channel = 0;
        int pending = 0;
        float volume = 0.0f;
    };
    struct LoopSlot {
        int channel = 0;
        int refs = 0;
        float volume = 0.0f;
    };

    // The one manager of the program, over the one back end.
    static AudioManager& GetInstance();
    // Lua: class "AudioManager" and the global "GetAudioMan".
    static void BindLua(lua_State* L);

    explicit AudioManager(Audio& back_end);
    ~AudioManager();
    AudioManager(const AudioManager&) = delete;
    AudioManager& operator=(const AudioManager&) = delete;

    // The application; null (the default) means there is no window and no save store.
    void SetHost(AudioHost* host) { host_ = host; }

    // Once, at start-up: starts the back end, caches themes and stings, starts the first theme.
    void Init(AudioData* catalogue, bool owns);
    // At the program's end: the back end stops and lets the sound library go, the catalogue
    // goes; a later Init starts from nothing again.
    void Shutdown();
    void Update(float dt);

    void PlayTheme(int index);
    void SelectTheme(int index, bool start);
    void PlaySting(int index);
    void ResumeCurrent();
    void PlayEvent(int index, bool flush, float volume);
    void StartLoop(int index, float volume);
    void ReleaseLoop(int index, bool now);
    void FlushEvents();

    // The name-based operations of the script interface.
    void SetTheme(const std::string& name, bool start);
    void SetSting(const std::string& name);
    void PlaySound(const std::string& name, bool flush);
    void PlaySoundWithBias(const std::string& name, float volume, bool flush);
    void ChangeEventVolume(const std::string& name, float factor);
    void PlayLoop(const std::string& name);
    void StopLoop(const std::string& name, bool now);
    bool IsEventPlaying(const std::string& name);
    bool IsLoopActive(const std::string& name);

    AudioData* GetCatalogue() const { return catalogue_; }
    // The names kept of sounds that are no event of the catalogue (each told once).
    const KeptNames& GetUnlisted() const { return unlisted_; }
    int GetCurrentTheme() const { return current_theme_; }
    int GetThemeStarts() const { return theme_starts_; }
    int GetMusicChannel() const { return music_channel_; }
    float GetStartDelay() const { return start_delay_; }
    bool IsStingPlaying() const { return sting_playing_; }
    const EventSlot* GetEvent(int index) const;
    const LoopSlot* GetLoop(int index) const;
    uint32_t GetThemeSample(int index) const;
    uint32_t GetStingSample(int index) const;

private:
    bool ValidTheme(int index) const { return index >= 0 && index < theme_count_; }
    bool CheckIndex(int index, int count, const char* what) const;
    std::string MusicPath(const std::string& name) const;
    // A name the catalogue has no event for (its FindSoundEvent answered -1): the back end
    // plays the sound bank's entry of that name, or nothing.
    void PlayUnlisted(const std::string& name, float volume);

    Audio& back_end_;
    AudioHost* host_ = nullptr;
    AudioData* catalogue_ = nullptr;
    std::vector<uint32_t> theme_samples_;
    std::vector<uint32_t> sting_samples_;
    int music_channel_ = 0;
    int current_theme_ = -1;
    int theme_starts_ = 0;
    const int minimum_volume_ = kMinimumVolume;
    float start_delay_ = kStartDelay;
    bool sting_playing_ = false;
    bool use_sample_cache_ = true;
    bool preload_sound_bank_ = true;
    std::vector<EventSlot> events_;
    std::vector<LoopSlot> loops_;
    bool owns_catalogue_ = true;
    int theme_count_ = 0;
    int sting_count_ = 0;
    int event_count_ = 0;
    int loop_count_ = 0;
    KeptNames unlisted_{"Audio: sounds of no event of the catalogue"};  // names told of
};

}  // namespace audio
