/*
 * Gives the tutorial and story calls empty bodies: arguments are ignored, no state is kept, and
 * StoryRunning answers false even after StoryStart.
 */
#include "game/states/oxr_shop_seams.h"

namespace oxr {
namespace shop_seams {

void TutorialEnsureLoaded() {}
void TutorialUpdate(float) {}
void TutorialRender() {}
void TutorialRunShopStep(int) {}
void TutorialSetArrow(const math::Vec2&, int) {}
void TutorialHide(bool) {}
void TutorialToFront() {}

void StoryStart(const std::string&) {}
void StoryUpdate(float) {}
bool StoryRunning() { return false; }
void StoryMouseRelease(const math::Vec2&) {}
void StoryEnd() {}

}  // namespace shop_seams
}  // namespace oxr
