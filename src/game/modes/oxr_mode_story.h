// OXRModeStory: the story pages a mode shows before a game ("<Data>_Intro") and after it
// ("<Data>_Outro"), as the mode base drives them. The game's set-up installs the factory that
// makes them of the story pages; a name the factory has no story for, or no factory at all,
// gives a story that is finished at once, so a game without stories plays straight through.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/math_types.h"

namespace oxr {

class OXRModeStory {
public:
    using Factory = std::function<std::unique_ptr<OXRModeStory>(const std::string& name)>;

    virtual ~OXRModeStory() = default;
    // Shows the first page.
    virtual void Show() {}
    virtual void Update(float /*dt*/) {}
    virtual bool IsFinished() const { return true; }
    // Runs the story's end scripts.
    virtual void End() {}
    // A click while the story shows (next page).
    virtual void MouseButtonPressed(const math::Vec2& /*position*/) {}

    // The factory of every mode's stories (null: none installed).
    static void SetFactory(Factory factory);
    // The story whose first page is `name`; never null.
    static std::unique_ptr<OXRModeStory> Create(const std::string& name);
};

// Gives the mode states their intro and outro stories ("<Data>_Intro", "<Data>_Outro") from
// the story pages; a name without pages stays a story that is finished at once.
void InstallModeStories();

}  // namespace oxr
