/*
 * Loads items, item groups and item combinations from Lua and answers two questions about them:
 * whether an item is in a group, and which record joins two items. Each constructor calls Reload,
 * and ReadRow turns one row into a record, dropping rows that lack their key fields. Items and
 * groups are stored under Name, combinations under a key made of both item names. The getters each
 * keep one table, built on the first call.
 */
#include "hom/data/hom_item_data.h"

namespace hom {

bool HOM_ITEM_DATA::HasGroup(const std::string& group) const {
    // An item whose row has neither Group nor MetaData has an empty list, so the loop does not run
    // and the answer is false.
    for (const std::string& g : Groups)
        if (SameName(g, group)) return true;
    return false;
}

HOMItemTable::HOMItemTable(const std::string& path) : HOMTable(path, "Items") { Reload(); }

void HOMItemTable::ReadRow(const script::LuaObject& row) {
    auto r = std::make_unique<HOM_ITEM_DATA>();
    r->Name = script::GetString(row, "Name", "");
    r->Description = script::GetString(row, "Description", "");
    r->HasIcon = script::GetBool(row, "HasIcon", false);
    r->IsInventory = script::GetBool(row, "IsInventory", false);
    // An omitted MaxQuantity means one, not unlimited and not none.
    r->MaxQuantity = script::GetInt(row, "MaxQuantity", 1);
    r->IsGlowing = script::GetBool(row, "IsGlowing", false);
    r->ShowHint = script::GetBool(row, "ShowHint", false);
    r->IsVisible = script::GetBool(row, "IsVisible", false);
    r->IsActive = script::GetBool(row, "IsActive", false);
    r->ReuseQuantity = script::GetInt(row, "ReuseQuantity", 1);
    r->IsSparkling = script::GetBool(row, "IsSparkling", false);
    r->CombinationClickThru = script::GetBool(row, "CombinationClickThru", false);
    r->AddInventory = script::GetString(row, "AddInventory", "");
    r->Cursor = script::GetString(row, "Cursor", "");
    r->OnPickup = script::GetString(row, "OnPickup", "");
    r->OnUse = script::GetString(row, "OnUse", "");
    r->OnDiscard = script::GetString(row, "OnDiscard", "");
    r->OnDragAndDrop = script::GetString(row, "OnDragAndDrop", "");
    r->CombineFailed = script::GetString(row, "CombineFailed", "");
    r->MouseOverFX = script::GetString(row, "MouseOverFX", "");
    r->SelectFX = script::GetString(row, "SelectFX", "");
    r->HintFX = script::GetString(row, "HintFX", "");
    r->SparkleFX = script::GetString(row, "SparkleFX", "");
    r->FlyInFX = script::GetString(row, "FlyInFX", "");
    r->Difficulty = script::GetInt(row, "Difficulty", 0);
    r->HintID = script::GetString(row, "HintID", "");
    r->Keyword_Visible = script::GetString(row, "Keyword_Visible", "");
    r->Keyword_Hide = script::GetString(row, "Keyword_Hide", "");
    r->Keyword_Done = script::GetString(row, "Keyword_Done", "");
    r->Keyword_Delete = script::GetString(row, "Keyword_Delete", "");
    const std::string group = script::GetString(row, "Group", "");
    const std::string meta = script::GetString(row, "MetaData", "");
    // Both fields feed one list, so HasGroup does not tell a group from a metadata word. The comma
    // used to join them is itself a separator, which keeps the last group and the first metadata
    // word apart: Group "tool red" with MetaData "old|rusty" becomes "tool red,old|rusty" and
    // yields tool, red, old and rusty.
    if (!group.empty())
        r->Groups = SplitList(meta.empty() ? group : group + "," + meta, " ,.|");
    else if (!meta.empty())
        r->Groups = SplitList(meta, " ,.|");
    if (r->Name.empty()) return;
    Store(r->Name, std::move(r));
}

HOMGroupTable::HOMGroupTable(const std::string& path) : HOMTable(path, "Groups") { Reload(); }

void HOMGroupTable::ReadRow(const script::LuaObject& row) {
    auto r = std::make_unique<HOM_GROUP_DATA>();
    r->Name = script::GetString(row, "Name", "");
    r->Description = script::GetString(row, "Description", "");
    r->Singular = script::GetString(row, "Singular", "");
    r->Plural = script::GetString(row, "Plural", "");
    r->Zero = script::GetString(row, "Zero", "");
    if (r->Name.empty()) return;
    Store(r->Name, std::move(r));
}

// The third argument names the key as ItemA_ItemB, since these rows have no Name field; it matches
// the key that ReadRow builds.
HOMCombinationTable::HOMCombinationTable(const std::string& path)
    : HOMTable(path, "Combinations", "ItemA_ItemB") {
    Reload();
}

void HOMCombinationTable::ReadRow(const script::LuaObject& row) {
    auto r = std::make_unique<HOM_COMBINATION_DATA>();
    r->ItemA = script::GetString(row, "ItemA", "");
    r->ItemB = script::GetString(row, "ItemB", "");
    r->Result = script::GetString(row, "Result", "");
    r->Prerequisite = script::GetString(row, "Prerequisite", "");
    r->RequisiteString = script::GetString(row, "RequisiteString", "");
    r->Journal = script::GetString(row, "Journal", "");
    r->PlayEffect = script::GetString(row, "PlayEffect", "");
    r->Action = script::GetString(row, "Action", "");
    r->DeleteA = script::GetBool(row, "DeleteA", false);
    r->DeleteB = script::GetBool(row, "DeleteB", false);
    // Both names are needed for the key; with one missing, the record would be stored under
    // something like "Rope_", which belongs to no pair.
    if (r->ItemA.empty() || r->ItemB.empty()) return;
    Store(r->ItemA + "_" + r->ItemB, std::move(r));
}

// Lets callers pass the two items in either order. With a row for Rope and Hook, FindPair("Hook",
// "Rope") misses on "Hook_Rope" and then finds "Rope_Hook". If the file has rows for both orders,
// the order asked for wins. The record may therefore be the swapped one: compare ItemA and ItemB
// with the arguments before applying DeleteA or DeleteB.
const HOM_COMBINATION_DATA* HOMCombinationTable::FindPair(const std::string& a,
                                                          const std::string& b) const {
    if (const HOM_COMBINATION_DATA* r = Find(a + "_" + b)) return r;
    return Find(b + "_" + a);
}

// HOMItemListEntry::Matches also falls back to this table when its caller passes no item table.
HOMItemTable& GetItemTable() {
    static HOMItemTable table;
    return Current(table);
}

HOMGroupTable& GetGroupTable() {
    static HOMGroupTable table;
    return Current(table);
}

HOMCombinationTable& GetCombinationTable() {
    static HOMCombinationTable table;
    return Current(table);
}

}  // namespace hom
