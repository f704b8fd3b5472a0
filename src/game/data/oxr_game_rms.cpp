#include "game/data/oxr_game_rms.h"

namespace oxr {

std::string OXRGameRMS::VersionCopyPath(const std::string& path, uint32_t version) {
    return path + ".v" + std::to_string(version);
}

std::string OXRGameRMS::KeptAsideSuffix(uint32_t magic, uint32_t version) const {
    // Another magic is no save of this store at all: it is kept as damaged.
    if (magic != GetMagic()) return PromptingRMS::KeptAsideSuffix(magic, version);
    return ".v" + std::to_string(version);
}

}  // namespace oxr
