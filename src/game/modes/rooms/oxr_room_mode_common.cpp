/*
 * Small helpers for room modes: thinning out and removing items, bursts of particles, the flight
 * of a clicked item, and particle systems taken from and given back to the cache. They keep no
 * state of their own; items, animations and particles live in the room, the engine and the cache.
 */
#include "game/modes/rooms/oxr_room_mode_common.h"

#include <cstdlib>

#include "game/room/oxr_item_fly.h"
#include "hom/items/hom_item.h"
#include "hom/room/hom_room.h"
#include "scene/anim_engine.h"
#include "scene/particles/part2d.h"
#include "scene/particles/part2d_cache.h"

namespace oxr {

bool NamedAfterFirst(const std::string& name, const char* part) {
    // The search starts at the second character, so "fan_2" does not match "fan" but "big_fan"
    // does. An empty name gives npos.
    const size_t at = name.find(part, 1);
    return at != std::string::npos;
}

// Kills randomly picked matches until `keep` remain: with five and a keep of 3, two go. Matches
// are gathered first, so the room's list is not changed while it is walked.
void KeepPickups(hom::HOMRoom& room, const char* part, int keep) {
    std::vector<hom::HOMItem*> left;
    for (hom::HOMItem* item : room.GetItems().Items())
        if (item && !item->IsKilled() && NamedAfterFirst(item->GetName(), part))
            left.push_back(item);
    while (int(left.size()) > keep && !left.empty()) {
        const size_t pick = size_t(std::rand()) % left.size();
        TakeItem(*left[pick]);
        left.erase(left.begin() + long(pick));
    }
}

void ForgetItemStates(hom::HOMRoom& room) {
    for (hom::HOMItem* item : room.GetItems().Items())
        if (item) item->SetSavesState(false);
}

math::Vec2 ItemCentre(const hom::HOMItem& item) {
    return item.GetPosition() + item.GetSize() * 0.5f;
}

// The item is just marked; KeepPickups skips items marked this way.
void TakeItem(hom::HOMItem& item) { item.SetKilled(true); }

void BurstAt(part2d::Part2D* particles, const math::Vec2& point) {
    if (!particles) return;
    part2d::PartGroup* group = particles->GetGroup(0);
    if (!group) return;
    // Half the group's maximum, rounded down, so a maximum of 1 spawns nothing.
    for (int i = 0; i < group->GetMaxC() / 2; ++i) particles->SpawnParticle(point);
}

void MoneyBurstAt(part2d::Part2D* particles, const math::Vec2& point) {
    if (!particles) return;
    // Shifted by half the 0.1 square's side, so the emission area is centred on the point.
    const math::Vec2 corner = point - math::Vec2(0.05f, 0.05f);
    for (int i = 0; i < 18; ++i) particles->Emit(1.0f, corner, math::Vec2(0.1f, 0.1f));
}

// The flight starts from the item's centre and is already handed to the engine when it is
// returned.
vfx::AnimActionBase* FlyItem(const hom::HOMItem& item, const math::Vec2& target,
                             const char* trail) {
    vfx::AnimationEngine* engine = vfx::AnimationEngine::GetInstance();
    auto* fly = new OXRAnimationItemFly(kFlyTime, ItemCentre(item), target,
                                        "rooms/" + item.GetImage(), trail, engine);
    engine->AddAction(fly);
    return fly;
}

part2d::Part2D* TakeParticles(const std::string& file) {
    return part2d::Part2DCache::GetInstance()->Get(file);
}

// Taking the pointer by reference lets it be cleared, so a repeated call does not release the same
// system twice.
void ReleaseParticles(part2d::Part2D*& particles) {
    if (particles) part2d::Part2DCache::GetInstance()->Release(particles);
    particles = nullptr;
}

void UpdateParticles(const std::vector<part2d::Part2D*>& systems, float dt) {
    for (part2d::Part2D* system : systems)
        if (system) system->Update(dt);
}

void RenderParticles(const std::vector<part2d::Part2D*>& systems) {
    for (part2d::Part2D* system : systems)
        if (system) system->Render(math::Vec2(0.0f, 0.0f), 1.0f);
}

}  // namespace oxr
