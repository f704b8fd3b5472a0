// The showcase's rooms: the room screen (minigames/room_screen.h) with the keeper's chapter and
// the console's glue. A content maker opens any room of the showcase's data with
// PlayRoom('keeper_kitchen'); GainItem('compass') gives an item with the gain-item prompt.
#pragma once

namespace showcase {

// Adds the room screen, the chapter's and the note's actions, the card editor's Lua and binds
// PlayRoom(name) and GainItem(name) on the console's Lua state.
void SetUpShowcaseRoom();

}  // namespace showcase
