/*
 * Scatters sparkles over a sprite by drawing random points and keeping those its hit test accepts.
 * The one-off burst draws from the whole screen, while the hint marker draws from the target's own
 * rectangle and paces itself by game time. Both bound their tries, so a sprite that accepts no
 * point cannot hang a frame.
 */
#include "game/services/oxr_sparkles.h"

#include <cstdlib>

#include "render/graphics.h"
#include "scene/particles/part2d.h"
#include "uikit/ui_sprite.h"

namespace oxr {

namespace {
// Random points SpawnSparklesOnSprite tries before it gives up.
constexpr int kSparkleTries = 4000;
// Random points of the target's rectangle the marker tries for one sparkle.
constexpr int kMarkerTries = 48;

float Random01() { return float(std::rand()) / float(RAND_MAX); }
}  // namespace

int SpawnSparklesOnSprite(ui::UISprite* sprite, part2d::Part2D* particles, int a, int b) {
    if (!sprite || !particles || !sprite->HasImage() || ScreenWidth == 0 || ScreenHeight == 0)
        return 0;
    int bursts = 0;
    int n = b;
    // With a = 1 and b = 3, n goes 3, 2, 1 and the loop stops at 1 + 1 < 3, after two bursts.
    for (int tries = 0; n + a >= b && tries < kSparkleTries; ++tries) {
        const math::Vec2 point(float(std::rand() % int(ScreenWidth)) / float(ScreenWidth),
                               float(std::rand() % int(ScreenHeight)) / float(ScreenHeight));
        // Of the points that hit, 4 in 100 pass the roll (96 to 99).
        if (!sprite->HitTest(point, false) || std::rand() % 100 <= 95) continue;
        particles->Emit(1.0f, point, math::Vec2(0.002f, 0.002f));
        ++bursts;
        if (--n <= 0) break;
    }
    return bursts;
}

void OXRHintMarker::Start(ui::UISprite* target, part2d::Part2D* particles) {
    owed_ = 0.0f;
    Spawn(kFirst, target, particles);
}

void OXRHintMarker::Update(float dt, bool showing, ui::UISprite* target,
                           part2d::Part2D* particles) {
    if (!showing || !target || !particles || !(dt > 0.0f)) return;
    owed_ += dt * kRate;
    // Whole sparkles are spawned and the fraction is carried over: at 60 frames a second 0.233 is
    // owed a frame, so the fifth frame reaches 1.167, spawns one and keeps 0.167.
    const int due = int(owed_);
    owed_ -= float(due);
    if (due > 0) Spawn(due, target, particles);
}

void OXRHintMarker::Spawn(int count, ui::UISprite* target, part2d::Part2D* particles) {
    if (!target || !particles || !target->HasImage()) return;
    const math::Vec2 home = target->GetPosition();
    const math::Vec2 size = target->GetSize();
    for (const math::Vec2& shift : shifts_) {
        // The target itself is moved, so that its hit test answers for the shifted place; its own
        // position must be put back after the loop.
        target->SetPosition(home + shift);
        for (int i = 0; i < count; ++i) {
            for (int tries = 0; tries < kMarkerTries; ++tries) {
                const math::Vec2 point(home.x + shift.x + Random01() * size.x,
                                       home.y + shift.y + Random01() * size.y);
                if (!target->HitTest(point, false)) continue;
                particles->SpawnAt(point);
                ++spawned_;
                break;
            }
        }
    }
    target->SetPosition(home);
}

}  // namespace oxr
