// hom::SetUpFramework: the one call a program makes before the framework's first room.
#pragma once

#include "hom/room/hom_room_manager.h"

namespace hom {

// The room class the room manager makes from now on (null: the plain HOMRoom); the built-in
// room commands and room object kinds are registered here at the latest.
void SetUpFramework(HOMRoomManager::RoomCreator creator);

}  // namespace hom
