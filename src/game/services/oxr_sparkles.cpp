#include "game/services/oxr_sparkles.h"

#include <cstdlib>

#include "render/graphics.h"
#include "scene/particles/part2d.h"
#include "uikit/ui_sprite.h"

namespace oxr {

namespace {
// Random points SpawnSparklesOnSprite tries before it gives up.
constexpr int kSparkleTries = 4000;
}  // namespace

int SpawnSparklesOnSprite(ui::UISprite* sprite, part2d::Part2D* particles, int a, int b) {
    if (!sprite || !particles || !sprite->HasImage() || ScreenWidth == 0 || ScreenHeight == 0)
        return 0;
    int bursts = 0;
    int n = b;
    for (int tries = 0; n + a >= b && tries < kSparkleTries; ++tries) {
        const math::Vec2 point(float(std::rand() % int(ScreenWidth)) / float(ScreenWidth),
                               float(std::rand() % int(ScreenHeight)) / float(ScreenHeight));
        if (!sprite->HitTest(point, false) || std::rand() % 100 <= 95) continue;
        particles->Emit(1.0f, point, math::Vec2(0.002f, 0.002f));
        ++bursts;
        if (--n <= 0) break;
    }
    return bursts;
}

}  // namespace oxr
