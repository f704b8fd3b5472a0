// A sound back end that plays nothing: every call does nothing and every question is answered
// with nothing playing.
#pragma once

#include <cstdint>
#include <string>

#include "render/audio/audio.h"

namespace testsupport {

class SilentAudio : public audio::Audio {
public:
    void Shutdown() override {}
    int PlayMusic(const std::string&, float, bool) override { return 0; }
    uint32_t LoadSample(vfs::FileData&, bool) override { return 0; }
    int PlaySample(uint32_t, float) override { return 0; }
    void SetChannelPitch(int, float) override {}
    void SetChannelVolume(int, float) override {}
    bool IsChannelActive(int) override { return false; }
    void StopSound(int) override {}
    void StopMusic() override {}
    void Pause() override {}
    void Resume() override {}
    uint32_t GetSampleLength(uint32_t) override { return 0; }
};

}  // namespace testsupport
