#include "game/data/oxr_modes.h"

namespace oxr {

bool IsModeType(const std::string& type) {
    for (const OXRModeInfo& mode : kModes)
        if (type == mode.type) return true;
    return false;
}

}  // namespace oxr
