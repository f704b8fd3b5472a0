// The movie player's sound back end over the audio library. Movies in this program play
// silently: creating a sound never loads it, it only keeps an empty handle.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/swf/handlers.h"

namespace gameswf {

using sound_handler = swf::SoundHandler;

class sound_handler_bass : public swf::SoundHandler {
public:
    // Logs that the sound cannot be loaded and keeps handle 0 for it; returns its index
    // (0 when disabled).
    int CreateSound(const void* data, size_t size, int sampleCount, swf::SoundFormat format,
                    int sampleRate, bool stereo) override;
    void AppendSound(int, const void*, size_t) override {}
    void PlaySound(int index, int loopCount) override;
    void StopSound(int index) override;
    void StopAllSounds() override {}
    void DeleteSound(int index) override;
    int GetVolume(int) override { return 0; }
    void SetVolume(int, int) override {}

    bool enabled = true;
    const std::vector<uint32_t>& Samples() const { return samples_; }

private:
    bool Valid(int index) const { return index >= 0 && size_t(index) < samples_.size(); }

    std::vector<uint32_t> samples_;  // audio library sample handles; 0 = none
};

sound_handler* create_sound_handler_bass();

}  // namespace gameswf
