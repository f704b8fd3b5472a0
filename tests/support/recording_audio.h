// A sound back end that plays nothing and records what it was asked: the names of the sounds
// played (each on a channel of its own: the nth sound played gets channel n), the channels
// stopped, and how often the music was stopped and the output paused and resumed.
#pragma once

#include <string>
#include <vector>

#include "support/silent_audio.h"

namespace testsupport {

class RecordingAudio : public SilentAudio {
public:
    RecordingAudio() { enabled_ = true; }
    int PlaySound(const std::string& name, float) override {
        played.push_back(name);
        return int(played.size());
    }
    void StopSound(int channel) override { stopped.push_back(channel); }
    void StopMusic() override { ++stops; }
    void Pause() override { ++pauses; }
    void Resume() override { ++resumes; }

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
