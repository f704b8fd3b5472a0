// The one set-up of the game's editors: every host kind gets the factory of its editor (a
// hidden-object room its particle editor on F3, a minigame mode its spawn layout editor on F1,
// a background scene its background editor on F2, a waypoint layout its layout editor), each of
// which opens only for the developer profile. The program calls it once at start.
#pragma once

namespace editor {

void InstallEditors();

}  // namespace editor
