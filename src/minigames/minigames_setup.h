// hom::SetUpMinigames: the one call a program makes to have rooms open minigames.
#pragma once

struct lua_State;

namespace hom {

// START_MINIGAME among hom's room commands, and the card level editor: the card table's edit
// mode and, on `console` (null: none), the console command CardEditor().
void SetUpMinigames(lua_State* console);

}  // namespace hom
