// Sparkle bursts on the visible pixels of a sprite: the shop's trophies and the modes' finds; and
// the marker of a paid hint, which sparkles on its target at a steady rate of game time.
#pragma once

#include <utility>
#include <vector>

#include "core/math_types.h"

namespace part2d {
class Part2D;
}
namespace ui {
class UISprite;
}

namespace oxr {

// Bursts of `particles` at min(a + 1, b) random visible pixels of the sprite; the number of
// bursts made. Gives up after a bounded number of random points (a sprite that is off screen
// or clear never takes one).
int SpawnSparklesOnSprite(ui::UISprite* sprite, part2d::Part2D* particles, int a, int b);

// Marks a hint's target for as long as the hint shows: sparkles at random visible pixels of the
// target (its mask built), so many a second of game time whatever the frame step, at each of its
// places (the target's position shifted; the differences game marks both pictures).
class OXRHintMarker {
public:
    // Sparkles a second on each place while the hint shows.
    static constexpr float kRate = 14.0f;
    // Sparkles on each place the moment the hint starts.
    static constexpr int kFirst = 4;

    OXRHintMarker() : shifts_{math::Vec2(0.0f, 0.0f)} {}
    explicit OXRHintMarker(std::vector<math::Vec2> shifts) : shifts_(std::move(shifts)) {}

    // A new hint on `target`: its first sparkles at once.
    void Start(ui::UISprite* target, part2d::Part2D* particles);
    // `dt` seconds of the hint: the sparkles due in them. While `showing` is false (the hint
    // over, a popup up) nothing is spawned and no time is owed.
    void Update(float dt, bool showing, ui::UISprite* target, part2d::Part2D* particles);

private:
    void Spawn(int count, ui::UISprite* target, part2d::Part2D* particles);

    std::vector<math::Vec2> shifts_;
    float owed_ = 0.0f;
    int spawned_ = 0;
};

}  // namespace oxr
