// The game's tutorial as the customers' mode speaks through it: the speaker's box with a
// text key and the arrow. Until the game's tutorial service is in place the box is written to
// the log (one line a text) and the arrow remembered; the mode's steps and their save integers
// run either way.
#pragma once

#include <string>

#include "core/math_types.h"

namespace oxr::rm_tutor {

constexpr const char* kSpeaker = "Ridad";

void Show(const std::string& key);
void SetArrow(float x, float y, int direction);
// now: box and arrow gone at once; else the box slides out.
void Hide(bool now);
bool IsActive();
void Update(float dt);
void Render();
// The last text shown (tests), and the arrow's point.
const std::string& LastShown();
math::Vec2 ArrowPoint();

}  // namespace oxr::rm_tutor
