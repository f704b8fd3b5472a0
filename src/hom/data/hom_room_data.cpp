/*
 * Loads actions, rooms, hints, ambient sounds and minigames from Lua. Action rows of one name are
 * gathered into a group, while in the other tables a row makes a record of its own. Numbered row
 * keys such as Param1 or SFX_1 are read in loops into zero-based slots, and the loops differ in
 * how they treat gaps. Minigame counts are checked against a range before they are stored.
 */
#include "hom/data/hom_room_data.h"

#include "core/log.h"

namespace hom {

namespace {

// Builds a row key from a prefix and a number that counts from 1: Numbered("Param", 2) is
// "Param2". Any underscore has to be part of the prefix, as in "SFX_".
std::string Numbered(const char* key, int k) { return key + std::to_string(k); }

}  // namespace

float HOM_MINIGAME_DATA::GetParam(const std::string& name) const {
    // Empty slots are skipped, so an empty name finds nothing. A parameter named without its
    // ValueN returns 0, not -1, because ReadRow defaults the value to 0. A stored value of -1
    // looks the same to the caller as a missing parameter.
    for (int k = 0; k < kMaxParams; ++k)
        if (!Params[k].empty() && SameName(Params[k], name)) return Values[k];
    return -1.0f;
}

HOMActionTable::HOMActionTable(const std::string& path) : HOMTable(path, "Actions") { Reload(); }

void HOMActionTable::ReadRow(const script::LuaObject& row) {
    auto action = std::make_unique<HOM_ACTION_DATA>();
    action->Name = script::GetString(row, "Name", "");
    action->Action = script::GetString(row, "Action", "");
    action->ItemID = script::GetString(row, "ItemID", "");
    action->Var1 = script::GetString(row, "Var1", "");
    action->Var2 = script::GetString(row, "Var2", "");
    action->Var3 = script::GetString(row, "Var3", "");
    if (action->Name.empty()) return;
    bool collided = false;
    // The cast holds because this table stores only HOM_ACTION_GROUP records.
    auto* group = static_cast<HOM_ACTION_GROUP*>(FindForAppend(action->Name, &collided));
    if (collided) return;
    if (!group) {
        group = StoreNew<HOM_ACTION_GROUP>(action->Name);
        if (!group) return;
        group->Name = action->Name;
    }
    // The move comes last because action->Name serves as the lookup key and the group name above.
    // The group owns its actions through pointers, so their addresses stay the same while the
    // vector grows.
    group->Actions.push_back(std::move(action));
}

HOMRoomTable::HOMRoomTable(const std::string& path) : HOMTable(path, "Room") { Reload(); }

void HOMRoomTable::ReadRow(const script::LuaObject& row) {
    auto r = std::make_unique<HOM_ROOM_DATA>();
    r->Name = script::GetString(row, "Name", "");
    r->File = script::GetString(row, "File", "");
    r->OnEnter = script::GetString(row, "OnEnter", "");
    r->Music = script::GetString(row, "Music", "");
    r->Ambient = script::GetString(row, "Ambient", "");
    r->Footstep = script::GetString(row, "Footstep", "");
    r->UnmanagedAssets = script::GetBool(row, "UnmanagedAssets", false);
    if (r->Name.empty()) return;
    Store(r->Name, std::move(r));
}

HOMHintTable::HOMHintTable(const std::string& path) : HOMTable(path, "Hints") { Reload(); }

void HOMHintTable::ReadRow(const script::LuaObject& row) {
    auto r = std::make_unique<HOM_HINT_DATA>();
    r->Name = script::GetString(row, "Name", "");
    r->DefaultDesc = script::GetString(row, "DefaultDesc", "");
    // Pairs must be numbered without gaps: with Keyword1 and Keyword3 but no Keyword2, PairC ends
    // at 1 and the third pair is not read. A keyword with an empty Desc still counts as a pair.
    for (int k = 1; k <= HOM_HINT_DATA::kMaxPairs; ++k) {
        r->Keywords[k - 1] = script::GetString(row, Numbered("Keyword", k), "");
        if (r->Keywords[k - 1].empty()) break;
        r->Descs[k - 1] = script::GetString(row, Numbered("Desc", k), "");
        r->PairC = k;
    }
    if (r->Name.empty()) return;
    Store(r->Name, std::move(r));
}

HOMAmbientSFXTable::HOMAmbientSFXTable(const std::string& path) : HOMTable(path, "AmbientSFX") {
    Reload();
}

void HOMAmbientSFXTable::ReadRow(const script::LuaObject& row) {
    auto r = std::make_unique<HOM_AMBIENTSFX_DATA>();
    r->Name = script::GetString(row, "Name", "");
    r->Interval = script::GetFloat(row, "Interval", 10.0f);
    // Unlike the hint pairs, a gap does not end this loop. SFX_1 and SFX_3 alone give two sounds
    // at positions 0 and 1, so a position in Sounds does not tell the SFX number.
    for (int k = 1; k <= HOM_AMBIENTSFX_DATA::kMaxSounds; ++k) {
        std::string sound = script::GetString(row, Numbered("SFX_", k), "");
        if (!sound.empty()) r->Sounds.push_back(std::move(sound));
    }
    // An entry with no sounds is dropped, so a stored record has at least one to pick from.
    if (r->Name.empty() || r->Sounds.empty()) return;
    Store(r->Name, std::move(r));
}

HOMMinigameTable::HOMMinigameTable(const std::string& path) : HOMTable(path, "Minigames") {
    Reload();
}

// An out-of-range count is replaced by the fallback, not clamped: ItemC 3000 exceeds 2048 and
// becomes 0, and Rounds 0 is below 1 and becomes 1. A missing key reads as the fallback, which
// passes without a warning as long as the fallback itself lies in the range, as both calls in
// ReadRow ensure.
int HOMMinigameTable::CheckedCount(const script::LuaObject& row, const char* key, int fallback,
                                   int least, const std::string& name) const {
    const int n = script::GetInt(row, key, fallback);
    if (n >= least && n <= kMaxCount) return n;
    VT_LOG(MSG_WARNING, GetPath() << ": " << key << " " << n << " of " << name << " is not in "
                                  << least << ".." << kMaxCount << "; " << fallback << " used");
    return fallback;
}

void HOMMinigameTable::ReadRow(const script::LuaObject& row) {
    auto r = std::make_unique<HOM_MINIGAME_DATA>();
    r->Name = script::GetString(row, "Name", "");
    r->Type = script::GetString(row, "Type", "");
    r->Room = script::GetString(row, "Room", "");
    r->Layout = script::GetString(row, "Layout", "");
    r->UIType = script::GetString(row, "UIType", "");
    r->UIPanel = script::GetString(row, "UIPanel", "");
    r->ItemList = script::GetString(row, "ItemList", "");
    // Name must already be read here, since the warning uses it to say which row is at fault.
    r->ItemC = CheckedCount(row, "ItemC", 0, 0, r->Name);
    r->Rounds = CheckedCount(row, "Rounds", 1, 1, r->Name);
    // All four slots are read whatever is empty, so ParamN and ValueN stay paired at index N-1
    // even when a lower number is unused.
    for (int k = 1; k <= HOM_MINIGAME_DATA::kMaxParams; ++k) {
        r->Params[k - 1] = script::GetString(row, Numbered("Param", k), "");
        r->Values[k - 1] = script::GetFloat(row, Numbered("Value", k), 0.0f);
    }
    r->StartAnim = script::GetString(row, "StartAnim", "");
    r->CloseAnim = script::GetString(row, "CloseAnim", "");
    r->ItemAnim = script::GetString(row, "ItemAnim", "");
    r->ShadowFX = script::GetString(row, "ShadowFX", "");
    r->RewardItem = script::GetString(row, "RewardItem", "");
    r->NextGame = script::GetString(row, "NextGame", "");
    r->OnStart = script::GetString(row, "OnStart", "");
    r->OnHint = script::GetString(row, "OnHint", "");
    r->OnComplete = script::GetString(row, "OnComplete", "");
    r->OnClose = script::GetString(row, "OnClose", "");
    r->CompletionKeyword = script::GetString(row, "CompletionKeyword", "");
    r->CompletedMessage = script::GetString(row, "CompletedMessage", "");
    r->CompletedKeyword = script::GetString(row, "CompletedKeyword", "");
    r->HintID = script::GetString(row, "HintID", "");
    r->BlackList = script::GetString(row, "BlackList", "");
    r->CustomData = script::GetString(row, "CustomData", "");
    // -1 marks a row without WinDelay, which keeps an explicit delay of 0 distinct.
    r->WinDelay = script::GetFloat(row, "WinDelay", -1.0f);
    if (r->Name.empty() || r->Type.empty()) return;
    Store(r->Name, std::move(r));
}

// The static is built on the first call, so the load happens then and not at program start; later
// calls reuse the same object.
HOMActionTable& GetActionTable() {
    static HOMActionTable table;
    return Current(table);
}

HOMRoomTable& GetRoomTable() {
    static HOMRoomTable table;
    return Current(table);
}

HOMHintTable& GetHintTable() {
    static HOMHintTable table;
    return Current(table);
}

HOMAmbientSFXTable& GetAmbientSFXTable() {
    static HOMAmbientSFXTable table;
    return Current(table);
}

HOMMinigameTable& GetMinigameTable() {
    static HOMMinigameTable table;
    return Current(table);
}

}  // namespace hom
