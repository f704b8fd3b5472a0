// A sound back end that plays nothing and records what it was asked: the names of the sounds
// played (each on a channel of its own: the nth sound played gets channel n), the channels
// stopped, and how often the music was stopped and the output paused and resumed.
#pragma once

#include <string>
#include <vector>

#include "render/audio/audio.h"

namespace testsupport {

class RecordingAudio : public audio::Audio {
public:
    RecordingAudio() { enabled_ = true; }
    int PlaySound(const std::string& name, float) override {
        played.push_back(name);
        return int(played.size());
    }
    void Shutdown() override {}
    int PlayMusic(const std::string&, float, bool) override { return 0; }
    uint32_t LoadSample(vfs::FileData&, bool) override { return 0; }
    int PlaySample(uint32_t, float) override { return 0; }
    void SetChannelPitch(int, float) override {}
    void SetChannelVolume(int, float) override {}
    bool IsChannelActive(int) override { return false; }
    void StopSound(int channel) override { stopped.push_back(channel); }
    void StopMusic() override { ++stops; }
    void Pause() override { ++pauses; }
    void Resume() override { ++resumes; }
    uint32_t GetSampleLength(uint32_t) override { return 0; }

    // How often the sound of that name was played.
    int Count(const std::string& name) const {
        int n = 0;
        for (const std::string& s : played) n += s == name;
        return n;
    }

    std::vector<std::string> played;
    std::vector<int> stopped;
    int pauses = 0, resumes = 0, stops = 0;
};

}  // namespace testsupport
