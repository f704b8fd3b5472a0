/*
 * Registers the room actions first, then hands the console state to the card level editor.
 */
#include "minigames/minigames_setup.h"

#include "minigames/base/hom_minigame_popup.h"
#include "minigames/cards/card_level_editor.h"

namespace hom {

void SetUpMinigames(lua_State* console) {
    RegisterMinigameActions();
    RegisterCardLevelEditorLua(console);
}

}  // namespace hom
