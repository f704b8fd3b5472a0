// What the four room modes (nh, ho, pc, rm) do alike to their room: thin out its pick-ups, keep
// the play out of the profile's item states, burst particles at a find and fly a found image.
#pragma once

#include <string>
#include <vector>

#include "core/math_types.h"

namespace hom {
class HOMItem;
class HOMRoom;
}  // namespace hom
namespace part2d {
class Part2D;
}
namespace vfx {
class AnimActionBase;
}

namespace oxr {

// The trail of the room modes' flights (HO has its own).
constexpr const char* kFlyTrail = "effects/ui_ho_money_in.p2d";
constexpr float kFlyTime = 0.5f;

// True when `part` occurs in `name` after its first character ("hint" and "money" pick-ups).
bool NamedAfterFirst(const std::string& name, const char* part);
// Of the room's live items named with `part` after their first character, all but `keep`
// are removed at random (killed and stored), one draw (rand() % left) at a time.
void KeepPickups(hom::HOMRoom& room, const char* part, int keep);
// The room's items leave the profile's item states: this play is remembered nowhere.
void ForgetItemStates(hom::HOMRoom& room);
// The item's centre in screen units.
math::Vec2 ItemCentre(const hom::HOMItem& item);
// Kills the item and hands its state to the store.
void TakeItem(hom::HOMItem& item);
// Half the first group's slots spawned one by one at the point.
void BurstAt(part2d::Part2D* particles, const math::Vec2& point);
// The money burst of a coin pick-up: 18 timed emissions of 1 s in the square of side 0.1 round
// the point.
void MoneyBurstAt(part2d::Part2D* particles, const math::Vec2& point);
// The item's image ("rooms/" + its image) flown from its centre to `target` on the animation
// engine, with the trail; the action (the engine owns it) for a finish callback.
vfx::AnimActionBase* FlyItem(const hom::HOMItem& item, const math::Vec2& target,
                             const char* trail = kFlyTrail);
// Particles of the cache (null when the file does not load); given back by ReleaseParticles.
part2d::Part2D* TakeParticles(const std::string& file);
void ReleaseParticles(part2d::Part2D*& particles);
// Updates, or draws at the origin, the systems that exist.
void UpdateParticles(const std::vector<part2d::Part2D*>& systems, float dt);
void RenderParticles(const std::vector<part2d::Part2D*>& systems);

}  // namespace oxr
