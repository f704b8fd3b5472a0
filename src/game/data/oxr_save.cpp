/*
 * Reads and writes the player's progress as numbered integers of the save store, with the index
 * helpers of the save namespace giving each its place. GetInt and SetInt are the only functions
 * here that touch those integers directly; the others go through them, so without a save store
 * reads give 0 and writes do nothing.
 */
#include "game/data/oxr_save.h"

#include "core/game_rms.h"
#include "core/string_util.h"
#include "game/data/oxr_modes.h"
#include "game/data/oxr_tables.h"
#include "gameflow/game_flow_manager.h"
#include "platform/luaplus/luaplus.h"
#include "shell/console.h"

namespace oxr {

int GetInt(int index) {
    const GameRMS* rms = ::GetRMS();
    return rms ? rms->GetInt(index) : 0;
}

void SetInt(int index, int value) {
    if (GameRMS* rms = ::GetRMS()) rms->SetInt(index, value);
}

int GetCurrentLoc() { return GetInt(save::kCurrentLocation); }
int GetCurrentSlot() { return GetInt(save::kCurrentSlot); }
int GetShopUpgrade(int category) { return GetInt(save::ShopChoice(category)); }
void SetShopUpgrade(int category, int value) { SetInt(save::ShopChoice(category), value); }
void UnlockLocation(int location) { SetInt(save::LocationOpen(location), 1); }
void LockLocation(int location) { SetInt(save::LocationOpen(location), 0); }
int GetStar(int location, int slot) { return GetInt(save::Stars(location, slot)); }

void SetStar(int location, int slot, int stars) {
    // A star of a level that exists, 0..3: nothing else of the save is a star's integer.
    if (location < 0 || location >= save::kLocationCount || slot < 0 || slot >= save::kSlotCount ||
        stars < 0 || stars > save::kMostStars)
        return;
    // Without the checks above, location 0 with slot 19 would give index 21, which is
    // LocationOpen(1).
    const int index = save::Stars(location, slot);
    if (stars > GetInt(index)) SetInt(index, stars);
}

void SetStarToCurrent(int stars) {
    const int location = GetCurrentLoc(), slot = GetCurrentSlot();
    if (DataIsCalling()) {
        const OXRMinigameRecord* record = LevelRecord(location, slot);
        // A level without a record, or with a Type that is no mode's, gives null here, which
        // refuses the star below.
        const OXRModeInfo* mode = record ? FindMode(record->Type) : nullptr;
        const gameflow::GameFlowManager* flow = gameflow::GameFlowManager::GetInstance();
        if (!mode || flow->GetCurrentStateName() != mode->state || !LevelUnlocked(location, slot))
            return;
    }
    SetStar(location, slot, stars);
}

bool DataIsCalling() {
    // Without a Lua state the answer is false, so the call counts as the game's own.
    const script::LuaState* state = GetConsole().GetState();
    return state && luaplus::RunsAsData(state->GetCState());
}

int GetTrophyState(int trophy) { return GetInt(save::Trophy(trophy)); }

void AddMoney(int n) {
    const int money = GetInt(save::kMoney) + n;
    // With 50 held, AddMoney(-80) leaves 0, and the total earned stays as it was.
    SetInt(save::kMoney, money < 0 ? 0 : money);
    if (n > 0) SetInt(save::kMoneyEarned, GetInt(save::kMoneyEarned) + n);
}

std::string GroupMoney(int money) {
    const GameRMS* rms = ::GetRMS();
    // Without a save store there is no language to ask, and the comma is used.
    const bool german = rms && rms->GetLanguage() == "german";
    return util::FormatGroupedInt(money, german ? '.' : ',', 3);
}

std::string FormatMoney(int money) { return "$ " + GroupMoney(money); }

}  // namespace oxr
