// audio::BassAudio: the sound back end over the audio library (platform/bass).
#pragma once

#include "render/audio/audio.h"

namespace audio {

class BassAudio : public Audio {
public:
    static constexpr int kOutputRate = 44100;
    static constexpr uint32_t kMaxSampleChannels = 10;
    static constexpr uint32_t kStreamFlags = 0x400;
    static constexpr uint32_t kModuleFlags = 0x20400;
    // Music from a sample starts only above this music volume.
    static constexpr int kMusicSampleMinVolume = 5;

    // The one back end of the program, built disabled on first use.
    static BassAudio& GetInstance();

    BassAudio();
    ~BassAudio() override;

    void Init(const std::string& sound_bank_path, bool preload) override;
    void Shutdown() override;
    int PlayMusic(const std::string& name, float volume, bool loop) override;
    int PlayMusicSample(uint32_t id, float volume, bool loop) override;
    uint32_t LoadSample(vfs::FileData& file, bool loop) override;
    int PlaySample(uint32_t id, float volume) override;
    void SetChannelPitch(int channel, float semitones) override;
    void SetChannelVolume(int channel, float volume) override;
    bool IsChannelActive(int channel) override;
    void StopSound(int channel) override;
    void StopMusic() override;
    void Pause() override;
    void Resume() override;
    uint32_t GetSampleLength(uint32_t id) override;
    void SetMusicVolume(int volume) override;

    bool IsMusicStream() const { return music_is_stream_; }

private:
    // Stops and releases the current music channel.
    void ReleaseMusic();

    bool music_is_stream_ = false;
};

}  // namespace audio
