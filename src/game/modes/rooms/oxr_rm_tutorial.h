// The game's tutorial as the customers' mode speaks through it: the speaker's box with a
// text key and the arrow. Each text replaces the box still up (the mode's steps never wait
// behind each other) and takes the arrow set just before it; a text without one clears the
// arrow. The box resting on screen does not hold the mode's hint nudge back.
#pragma once

#include <string>

#include "core/math_types.h"

namespace oxr::rm_tutor {

void Show(const std::string& key);
// Points the arrow at (x, y) with the next Show.
void SetArrow(float x, float y, int direction);
// now: box and arrow gone at once; else the box slides out.
void Hide(bool now);
// The box slides in or out.
bool IsActive();
void Update(float dt);
void Render();
// The last text shown (tests), and the arrow's point.
const std::string& LastShown();
math::Vec2 ArrowPoint();

}  // namespace oxr::rm_tutor
