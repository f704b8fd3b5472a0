/*
 * Linear search by exact Type; the returned pointer refers to the static table, so callers never
 * free it.
 */
#include "game/data/oxr_modes.h"

namespace oxr {

const OXRModeInfo* FindMode(const std::string& type) {
    for (const OXRModeInfo& mode : kModes)
        if (type == mode.type) return &mode;
    return nullptr;
}

}  // namespace oxr
