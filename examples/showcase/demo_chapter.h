// The demo chapter: the lighthouse keeper's house. PLAY on the main menu starts it in the
// kitchen (infos/room.lua); its rooms are joined by GO_ROOM and its story by the action lists of
// infos/actions.lua. The action END_CHAPTER (run when the boat is home) logs "Chapter complete",
// forgets the chapter's progress (item states, inventory, keywords) so that the next PLAY starts
// afresh, and shows the credits.
#pragma once

#include <string>

namespace showcase {

// The room PLAY opens.
constexpr const char* kChapterRoom = "keeper_kitchen";

// Shows the chapter through a fade: a new start in its first room with the story, a continued
// one in `room` (the room the player left; empty or unknown: the first room). False when the
// room screen is missing.
bool StartChapter(const std::string& room = std::string());
// Registers END_CHAPTER with the room actions.
void RegisterChapterActions();

}  // namespace showcase
