// The game's save store: the engine's store and file layout with the game's version number and
// default volumes. A file of another version is kept beside the new one under a name that
// carries the version it was written with, so a player's old profiles are never simply lost.
#pragma once

#include <cstdint>
#include <string>

#include "application/menu_app.h"

namespace oxr {

class OXRGameRMS : public PromptingRMS {
public:
    static constexpr uint32_t kGameVersion = 620129;
    static constexpr float kDefaultVolume = 50.0f;

    // `app` (may be null) tells whether the game is quitting (no prompt is shown then).
    OXRGameRMS(const std::string& path, GameApp* app) : PromptingRMS(path, app) {}

    uint32_t GetVersion() const override { return kGameVersion; }
    float GetDefaultMusicVolume() const override { return kDefaultVolume; }
    float GetDefaultSoundVolume() const override { return kDefaultVolume; }

    // Loads the file, then every profile's progress integers outside their ranges (a hostile
    // or damaged save) are told, naming the file, profile and integer, and take their defaults.
    void Load() override;

    // The kept copy of a file of another version of this store: path + ".v" + version.
    static std::string VersionCopyPath(const std::string& path, uint32_t version);

protected:
    std::string KeptAsideSuffix(uint32_t magic, uint32_t version) const override;
};

}  // namespace oxr
