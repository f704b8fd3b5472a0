// The room object kinds besides the plain image, registered with the kind factory.
#include <memory>

#include "hom/items/hom_item_animsprite.h"
#include "hom/items/hom_item_critter.h"
#include "hom/items/hom_item_cutscene.h"
#include "hom/items/hom_item_effects.h"
#include "hom/items/hom_item_factory.h"
#include "hom/items/hom_item_scene.h"

namespace hom {

namespace {
template <class Kind>
void Add(HOMItemFactory& factory, const char* name) {
    factory.Register(name, [](HOMRoom* room) { return std::unique_ptr<HOMItem>(new Kind(room)); });
}
}  // namespace

void RegisterSceneKinds(HOMItemFactory& factory) {
    Add<HOMItemAnimSprite>(factory, "animsprite");
    Add<HOMItemBGScene>(factory, "bgscene");
    Add<HOMItemBiped>(factory, "biped");
    Add<HOMItemCharacter>(factory, "character");
    Add<HOMItemCritter>(factory, "critter");
    Add<HOMItemCutscene>(factory, "cutscene");
    Add<HOMItemEffect>(factory, "effect");
    Add<HOMItemWater>(factory, "waterfx");
    // Known before the first room loads its cutscenes.
    RegisterRoomItemActor();
}

}  // namespace hom
