/*
 * Keeps one replaceable maker of stories and falls back to the base class when it yields nothing.
 * Pages appear only for stories created after InstallModeStories has run; one made earlier stays
 * plain.
 */
#include "game/modes/oxr_mode_story.h"

#include "core/game_rms.h"
#include "game/services/oxr_ingame_cutscene.h"

namespace oxr {

namespace {

// Built at first use, so a SetFactory call during static start-up finds a live object.
OXRModeStory::Factory& InstalledFactory() {
    static OXRModeStory::Factory factory;
    return factory;
}

}  // namespace

void OXRModeStory::SetFactory(Factory factory) { InstalledFactory() = std::move(factory); }

std::unique_ptr<OXRModeStory> OXRModeStory::Create(const std::string& name) {
    std::unique_ptr<OXRModeStory> story;
    // Calling an empty std::function throws, hence the test before the call.
    if (InstalledFactory()) story = InstalledFactory()(name);
    if (!story) story = std::make_unique<OXRModeStory>();
    return story;
}

namespace {

class PagesModeStory : public OXRModeStory {
public:
    explicit PagesModeStory(const std::string& name) : story_(name) {}
    void Show() override { story_.Show(); }
    void Update(float dt) override { story_.Update(dt); }
    bool IsFinished() const override { return story_.IsFinished(); }
    void End() override { story_.End(); }
    void MouseButtonPressed(const math::Vec2&) override { story_.MouseButtonPressed(); }

private:
    OXRIngameCutscene story_;
};

}  // namespace

void InstallModeStories() {
    // These checks run at every Create, not at installation, so a profile that becomes valid later
    // is noticed.
    OXRModeStory::SetFactory([](const std::string& name) -> std::unique_ptr<OXRModeStory> {
        // Without a player nothing could remember the story: it would be told on every visit.
        const GameRMS* rms = ::GetRMS();
        if (!rms || !rms->ProfileValid()) return nullptr;
        if (!OXRIngameCutsceneData::GetInstance().Find(name)) return nullptr;
        return std::make_unique<PagesModeStory>(name);
    });
}

}  // namespace oxr
