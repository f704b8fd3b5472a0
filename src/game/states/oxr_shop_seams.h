// Where the shop meets the tutorial (OXRTutorial) and the in-game story pages
// (OXRIngameCutscene): one small function for each call the shop makes. They are joined to
// those services where the services are built; until then the tutorial's steps and arrows and
// the shop's stories are skipped and the shop plays on without them.
#pragma once

#include <string>

#include "core/math_types.h"

namespace oxr {
namespace shop_seams {

// The tutorial.
void TutorialEnsureLoaded();
void TutorialUpdate(float dt);
void TutorialRender();
// Runs shop tutorial step 525..530 (it checks its own conditions).
void TutorialRunShopStep(int save_index);
void TutorialSetArrow(const math::Vec2& at, int direction);
// Hides the arrow, at once or letting its animation finish.
void TutorialHide(bool at_once);
void TutorialToFront();

// The in-game story pages. Starting one replaces the one running; a story the profile has
// seen does not play again.
void StoryStart(const std::string& first_page);
// Steps the running story; ends and forgets it when it has finished.
void StoryUpdate(float dt);
bool StoryRunning();
// A release while a story runs is the story's.
void StoryMouseRelease(const math::Vec2& point);
void StoryEnd();

}  // namespace shop_seams
}  // namespace oxr
