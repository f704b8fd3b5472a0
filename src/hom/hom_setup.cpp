#include "hom/hom_setup.h"

#include <memory>
#include <utility>

#include "hom/actions/hom_action.h"
#include "hom/items/hom_item_factory.h"
#include "hom/room/hom_room.h"

namespace hom {

void SetUpFramework(HOMRoomManager::RoomCreator creator) {
    if (!creator) creator = [] { return std::make_unique<HOMRoom>(); };
    HOMRoomManager::Get().SetRoomCreator(std::move(creator));
    // Both registries fill themselves with the built-in kinds when first asked.
    HOMActionRegistry::Get();
    HOMItemFactory::Get();
}

}  // namespace hom
