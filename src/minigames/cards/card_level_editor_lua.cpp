// The console command of the card level editor: CardEditor() switches the open tri-peaks table
// into edit mode and, asked again, back to a new game on the cards laid out.
#include <lua.hpp>

#include "core/log.h"
#include "minigames/base/hom_minigame_base.h"
#include "minigames/cards/card_level_editor.h"
#include "minigames/cards/hom_minigame_cards.h"
#include "minigames/cards/tripeaks_table.h"

namespace hom {

namespace {

TripeaksTable* OpenTable() {
    for (auto it = HOMMinigameStack::Get().rbegin(); it != HOMMinigameStack::Get().rend(); ++it)
        if (auto* tripeaks = dynamic_cast<HOMTripeaksMinigame*>(*it)) return tripeaks->GetTable();
    return nullptr;
}

// True when the table is in edit mode afterwards.
int CardEditor(lua_State* L) {
    TripeaksTable* table = OpenTable();
    if (!table) {
        VT_LOG(MSG_WARNING, "CardEditor: no card table is open");
        lua_pushboolean(L, 0);
        return 1;
    }
    if (table->IsEditing()) {
        table->SetEditor(nullptr);
        table->NewGame();
        VT_LOG(MSG_COMMENT, "Card table " << table->GetName() << ": edit mode off");
    } else {
        table->EnterEditMode(true);
        if (table->IsEditing())
            VT_LOG(MSG_COMMENT, "Card table " << table->GetName() << ": edit mode on");
    }
    lua_pushboolean(L, table->IsEditing() ? 1 : 0);
    return 1;
}

}  // namespace

void RegisterCardLevelEditor() {
    TableBase::SetEditorFactory([](TableBase* board) -> std::unique_ptr<editor::HostedEditor> {
        return std::make_unique<CardLevelEditor>(board);
    });
}

void RegisterCardLevelEditorLua(lua_State* L) {
    RegisterCardLevelEditor();
    if (L) lua_register(L, "CardEditor", &CardEditor);
}

}  // namespace hom
