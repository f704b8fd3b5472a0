/*
 * Loads item lists, effects, recipes and journal entries from Lua, and decides whether an item
 * belongs to a list entry. An effect is one row, while the other three tables gather rows: ReadRow
 * looks up the record of that name, creates it if absent and appends to it. An item list row can
 * also expand into several numbered entries. Group entries depend on the item table for their
 * answer.
 */
#include "hom/data/hom_list_data.h"

#include <algorithm>
#include <utility>

#include "core/hash.h"
#include "core/log.h"
#include "hom/data/hom_item_data.h"

namespace hom {

bool HOMItemListEntry::Matches(const std::string& item_name, const HOMItemTable* items) const {
    if (item_name.empty()) return false;
    // The group test comes first, so VariationC is ignored for a group entry. An item without a
    // record matches no group.
    if (IsGroup) {
        const HOM_ITEM_DATA* record = (items ? *items : GetItemTable()).Find(item_name);
        return record && record->HasGroup(Item);
    }
    // With variations the bare name does not match: Item "Cup" with VariationC 3 accepts Cup_001
    // to Cup_003 but not "Cup". The cap is applied here too, because an entry filled in by other
    // code has not been through ReadRow.
    if (VariationC > 0) {
        const int last = int(std::min<long long>(VariationC, kMaxNumberedCopies));
        for (int v = 1; v <= last; ++v)
            if (SameName(item_name, MakeNumberedName(Item, -1, v))) return true;
        return false;
    }
    return SameName(item_name, Item);
}

HOMItemListTable::HOMItemListTable(const std::string& path) : HOMTable(path, "ItemList") {
    Reload();
}

void HOMItemListTable::ReadRow(const script::LuaObject& row) {
    const std::string name = script::GetString(row, "Name", "");
    HOMItemListEntry entry;
    entry.Item = script::GetString(row, "Item", "");
    // Checked before the lookup, so a row without an item cannot leave an empty list behind.
    if (name.empty() || entry.Item.empty()) return;
    bool collided = false;
    // The cast holds because this table stores nothing but HOM_ITEMLIST_DATA. A row reported as
    // collided is dropped before a new list could be created for it.
    auto* list = static_cast<HOM_ITEMLIST_DATA*>(FindForAppend(name, &collided));
    if (collided) return;
    if (!list) {
        list = StoreNew<HOM_ITEMLIST_DATA>(name);
        if (!list) return;
        list->Name = name;
    }
    entry.CustomData = script::GetString(row, "CustomData", "");
    entry.VariationC = script::GetInt(row, "VariationC", 0);
    if (entry.VariationC > kMaxNumberedCopies) {
        VT_LOG(MSG_WARNING, "Variations of " << entry.Item << " in " << GetPath() << " cut to "
                                             << kMaxNumberedCopies);
        entry.VariationC = int(kMaxNumberedCopies);
    }
    entry.InitialVariation = script::GetInt(row, "InitialVariation", -1);
    entry.RoundMin = script::GetInt(row, "RoundMin", -1);
    entry.RoundMax = script::GetInt(row, "RoundMax", -1);
    entry.GroupC = script::GetInt(row, "GroupC", -1);
    entry.IsGroup = script::GetBool(row, "IsGroup", false);
    entry.IsExternal = script::GetBool(row, "IsExternal", false);
    entry.IsStatic = script::GetBool(row, "IsStatic", false);
    entry.HideIfUnused = script::GetBool(row, "HideIfUnused", false);
    const int from = script::GetInt(row, "FromIdx", -1);
    const int to = script::GetInt(row, "ToIdx", -1);
    // Without a usable range the row is one entry under its plain name. That covers a missing
    // index, read as -1, and a reversed range such as 5 to 3; equal indices such as 2 and 2 still
    // give one numbered entry.
    if (from < 0 || to < from) {
        list->Entries.push_back(std::move(entry));
        return;
    }
    const std::string base = entry.Item;
    // The range is limited first and the copies are then taken from what is left, so last can be
    // lower than ToIdx. If nothing is cut, FromIdx 2 and ToIdx 4 give three entries.
    const int last = TakeNumberedCopies(
        base, from, LimitNumberedRange(GetPath(), base, from, to, entry.VariationC), 1);
    // The counter is wider than int so that stepping past a last equal to the largest int cannot
    // overflow.
    for (long long i = from; i <= last; ++i) {
        // The name is built from base because entry.Item is overwritten on each pass; the push
        // copies the entry, so the copies share all other fields.
        entry.Item = MakeNumberedName(base, int(i), -1);
        list->Entries.push_back(entry);
    }
}

HOMEffectTable::HOMEffectTable(const std::string& path) : HOMTable(path, "Effects") { Reload(); }

void HOMEffectTable::ReadRow(const script::LuaObject& row) {
    auto r = std::make_unique<HOM_EFFECT_DATA>();
    r->Name = script::GetString(row, "Name", "");
    r->Type = script::GetString(row, "Type", "");
    if (r->Name.empty() || r->Type.empty()) return;
    r->File = script::GetString(row, "File", "");
    r->Duration = script::GetFloat(row, "Duration", -1.0f);
    r->OffsetX = script::GetFloat(row, "OffsetX", 0.0f);
    r->OffsetY = script::GetFloat(row, "OffsetY", 0.0f);
    r->Items = SplitList(script::GetString(row, "Items", ""), ",;/|");
    Store(r->Name, std::move(r));
}

HOMRecipeTable::HOMRecipeTable(const std::string& path) : HOMTable(path, "Recipe") { Reload(); }

void HOMRecipeTable::ReadRow(const script::LuaObject& row) {
    const std::string name = script::GetString(row, "Name", "");
    if (name.empty()) return;
    HOM_RECIPE_DATA recipe;
    recipe.Result = script::GetString(row, "Result", "");
    recipe.ResultAction = script::GetString(row, "ResultAction", "");
    recipe.ResultTarget = script::GetString(row, "ResultTarget", "");
    recipe.UndoAction = script::GetString(row, "UndoAction", "");
    recipe.UndoTarget = script::GetString(row, "UndoTarget", "");
    // Reading stops at the first gap: a row with Item1, Item2 and Item4 gets ItemC 2, and Item4 is
    // not read. Only the first ItemC slots of Items and Hashes are filled.
    for (int k = 1; k <= HOM_RECIPE_DATA::kMaxItems; ++k) {
        std::string item = script::GetString(row, "Item" + std::to_string(k), "");
        if (item.empty()) break;
        // The hash has to be taken before the move on the next line, which gives up the string.
        recipe.Hashes[k - 1] = util::HashString(item, true);
        recipe.Items[k - 1] = std::move(item);
        recipe.ItemC = k;
    }
    bool collided = false;
    auto* list = static_cast<HOM_RECIPE_LIST*>(FindForAppend(name, &collided));
    if (collided) return;
    if (!list) {
        list = StoreNew<HOM_RECIPE_LIST>(name);
        if (!list) return;
        list->Name = name;
    }
    // Rows that share a Name are kept as separate recipes of one list, in the order they are read;
    // none replaces an earlier one.
    list->Recipes.push_back(std::move(recipe));
}

HOMJournalTable::HOMJournalTable(const std::string& path) : HOMTable(path, "Journal", "ID") {
    Reload();
}

void HOMJournalTable::ReadRow(const script::LuaObject& row) {
    const std::string id = script::GetString(row, "ID", "");
    if (id.empty()) return;
    // A page is added even if all its fields are empty, since only ID is required.
    HOM_JOURNAL_PAGE page;
    page.Title = script::GetString(row, "Title", "");
    page.Body = script::GetString(row, "Body", "");
    page.Image = script::GetString(row, "Image", "");
    page.CustomData = script::GetString(row, "CustomData", "");
    bool collided = false;
    auto* entry = static_cast<HOM_JOURNAL_DATA*>(FindForAppend(id, &collided));
    if (collided) return;
    if (!entry) {
        entry = StoreNew<HOM_JOURNAL_DATA>(id);
        if (!entry) return;
        entry->ID = id;
        entry->Type = script::GetString(row, "Type", "");
        entry->Group = script::GetString(row, "Group", "");
    }
    entry->Pages.push_back(std::move(page));
}

HOMItemListTable& GetItemListTable() {
    static HOMItemListTable table;
    return Current(table);
}

HOMEffectTable& GetEffectTable() {
    static HOMEffectTable table;
    return Current(table);
}

HOMRecipeTable& GetRecipeTable() {
    static HOMRecipeTable table;
    return Current(table);
}

HOMJournalTable& GetJournalTable() {
    static HOMJournalTable table;
    return Current(table);
}

}  // namespace hom
