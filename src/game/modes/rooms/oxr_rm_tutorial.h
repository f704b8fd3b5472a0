// The game's tutorial as the customers' mode speaks through it: the speaker's box with a
// text key and the arrow. Texts take turns: one asked for while another is up waits until that
// one is closed by the player or its step is done (Done); a text that only tells something gives
// way to a waiting one after kReadTime seconds on screen. The text asked for right after a step is
// done is that step's sequel and goes before the others waiting. A text shown once in a visit is
// never shown again in it. The box resting on screen does not hold the mode's hint nudge back.
#pragma once

#include <string>
#include <vector>

#include "core/math_types.h"

namespace oxr::rm_tutor {

// Seconds a text without a step stays before a waiting one takes its place.
constexpr float kReadTime = 8.0f;

// A new visit: nothing shown or waiting.
void Reset();
// The text of `key`, now or when its turn comes; with the arrow set just before (none clears
// it). `until_done`: it stays until the player closes it or Done(key).
void Show(const std::string& key, bool until_done = false);
// The step of `key` is done: its box slides out, or it no longer waits.
void Done(const std::string& key);
// The text of `key` no longer says what is true: its box slides out, or it no longer waits and
// may be asked for again.
void Withdraw(const std::string& key);
// Points the arrow at (x, y) with the next Show.
void SetArrow(float x, float y, int direction);
// now: box and arrow gone at once, nothing waits; else the box slides out.
void Hide(bool now);
// The box slides in or out.
bool IsActive();
void Update(float dt);
void Render();
// The last text asked for (tests), the one on screen ("" without), the texts in the order they
// were shown in this visit, and the arrow's point.
const std::string& LastShown();
const std::string& Current();
const std::vector<std::string>& History();
math::Vec2 ArrowPoint();

}  // namespace oxr::rm_tutor
