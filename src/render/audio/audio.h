// audio::Audio: the engine's sound back-end interface. It plays one music channel at a time
// (a file streamed from disk, a tracker module or a loaded sample), any number of sound-effect
// channels from loaded samples, named sounds of the sound bank and named music segments.
// Volumes are integers 0..100; per-play volumes are factors (1.0 = full). Channels and sample
// ids are 32-bit values, 0 meaning none.
#pragma once

#include "core/named_set.h"
#include "render/audio/kept_names.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

struct lua_State;

namespace vfs {
class FileData;
}

namespace audio {

class AudioSet;

// One loaded sample file. The id is the case-insensitive hash of the file name.
struct Sample {
    uint32_t reserved = 0;
    uint32_t size = 0;
    uint32_t handle = 0;
    uint32_t id = 0;
    std::string name;
};

// One named piece of music of the segment file.
struct MusicSegments {
    std::string Name;
    std::string File;
    int Order = 0;
    int Row = 0;
    float Bias = 1.0f;
};

class Audio {
public:
    static constexpr int kDefaultVolume = 70;
    static constexpr float kSFXFactor = 0.6f;
    static const char* const kSegmentFile;

    Audio();
    virtual ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Loads the sound bank (when the path is not empty) and the segment file.
    virtual void Init(const std::string& sound_bank_path, bool preload);
    virtual void Shutdown() = 0;
    virtual void Update(float dt);
    // Loads a sound file once by name; 0 when disabled or when the file failed (now or before).
    virtual uint32_t LoadSound(const std::string& name, bool loop);
    // Stops the music; sound effects keep playing.
    virtual void StopAll();
    virtual int PlayMusic(const std::string& name, float volume, bool loop) = 0;
    virtual int PlayMusicSample(uint32_t id, float volume, bool loop);
    // A sound-bank entry of that name, else the file of that name. A name without a file
    // extension is an event the bank does not have: nothing plays (logged once per name).
    virtual int PlaySound(const std::string& name, float volume);
    // Told the name and channel (0: nothing played) of every PlaySound of this base; null:
    // nobody listens. The end-to-end tests hear the game's sounds through it.
    using PlayObserver = std::function<void(const std::string& name, int channel)>;
    void SetPlayObserver(PlayObserver observer) { observer_ = std::move(observer); }
    virtual uint32_t LoadSample(vfs::FileData& file, bool loop) = 0;
    virtual int PlaySample(uint32_t id, float volume) = 0;
    virtual void SetChannelPitch(int channel, float semitones) = 0;
    virtual void SetChannelVolume(int channel, float volume) = 0;
    virtual bool IsChannelActive(int channel) = 0;
    virtual void StopSound(int channel) = 0;
    virtual void StopMusic() = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual uint32_t GetSampleLength(uint32_t id) = 0;
    virtual void SetSFXVolume(int volume);
    virtual void SetMusicVolume(int volume);

    // Plays a segment of the segment file as looping music, unless it is the current one.
    void PlaySegment(const std::string& name);

    // Lua: class "Audio", without a constructor.
    static void BindLua(lua_State* L);

    int GetSFXVolume() const { return sfx_volume_; }
    int GetMusicVolume() const { return music_volume_; }
    bool IsEnabled() const { return enabled_; }
    int GetMusicChannel() const { return music_channel_; }
    const std::string& GetCurrentMusicName() const { return music_name_; }
    const std::string& GetCurrentSegmentName() const { return segment_name_; }
    float GetMusicFactor() const { return music_factor_; }
    AudioSet* GetSoundBank() const { return sound_bank_.get(); }
    const MusicSegments* FindSegment(const std::string& name) const { return segments_.Find(name); }
    int GetSegmentCount() const { return segments_.Count(); }
    bool IsBroken(const std::string& name) const { return broken_.Has(name); }
    // The names kept of files that did not load, and of events no bank has.
    const KeptNames& GetBrokenNames() const { return broken_; }
    const KeptNames& GetUnknownEvents() const { return unknown_events_; }
    const Sample* FindSample(uint32_t id) const { return samples_.FindKey(id); }

protected:
    // The volume attribute of a sound-effect channel played at `volume`.
    float EffectLevel(float volume) const {
        return float(sfx_volume_) * kSFXFactor * volume * 0.01f;
    }
    float MusicLevel() const { return float(music_volume_) * music_factor_ * 0.01f; }
    void LoadSegments(const std::string& path);
    // PlaySound's work: the bank's entry, else the file of that name.
    int PlayByName(const std::string& name, float volume);

    int music_channel_ = 0;
    std::unique_ptr<AudioSet> sound_bank_;
    int sfx_volume_ = kDefaultVolume;
    int music_volume_ = kDefaultVolume;
    std::string music_name_;
    const float sfx_factor_ = kSFXFactor;
    float music_factor_ = 1.0f;
    num::OwningNamedSet<Sample> samples_{true};
    num::OwningNamedSet<MusicSegments> segments_{true};
    // Files that did not load (not tried again), names told to share a sample's key, events no
    // bank has: names data may choose, bounded.
    KeptNames broken_{"Audio: sound files that did not load"};
    KeptNames shared_told_{"Audio: sound names sharing a sample's key"};
    KeptNames unknown_events_{"Audio: sound events of no bank"};
    std::string segment_name_;
    bool enabled_ = false;
    const bool stream_music_ = true;
    PlayObserver observer_;
};

}  // namespace audio
