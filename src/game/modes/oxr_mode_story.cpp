#include "game/modes/oxr_mode_story.h"

namespace oxr {

namespace {

OXRModeStory::Factory& InstalledFactory() {
    static OXRModeStory::Factory factory;
    return factory;
}

}  // namespace

void OXRModeStory::SetFactory(Factory factory) { InstalledFactory() = std::move(factory); }

bool OXRModeStory::HasFactory() { return bool(InstalledFactory()); }

std::unique_ptr<OXRModeStory> OXRModeStory::Create(const std::string& name) {
    std::unique_ptr<OXRModeStory> story;
    if (InstalledFactory()) story = InstalledFactory()(name);
    if (!story) story = std::make_unique<OXRModeStory>();
    return story;
}

}  // namespace oxr
