// Sparkle bursts on the visible pixels of a sprite: the shop's trophies and the modes' finds.
#pragma once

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

}  // namespace oxr
