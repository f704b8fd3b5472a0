// The list tables: infos/itemlist.lua (ItemList), infos/effects.lua (Effects),
// infos/recipe.lua (Recipe) and infos/journal.lua (Journal). Item lists, recipes and journal
// entries gather every row of one name.
#pragma once

#include "hom/data/hom_data_table.h"

#include <cstdint>
#include <string>
#include <vector>

namespace hom {

class HOMItemTable;

struct HOMItemListEntry {
    std::string Item;
    std::string CustomData;
    int VariationC = 0;
    int InitialVariation = -1;
    int RoundMin = -1;
    int RoundMax = -1;
    int GroupC = -1;
    bool IsGroup = false;
    bool IsExternal = false;
    bool IsStatic = false;
    bool HideIfUnused = false;

    // Whether an item of this name belongs to the entry: a group entry asks the item's record
    // (of `items`; null: the items table) for the group; with variations only Item_001 ..
    // Item_<VariationC> match; otherwise the name itself. Case is ignored.
    bool Matches(const std::string& item_name, const HOMItemTable* items = nullptr) const;
};

struct HOM_ITEMLIST_DATA : script::StateHolder::NodeData {
    std::string Name;
    std::vector<HOMItemListEntry> Entries;
};

struct HOM_EFFECT_DATA : script::StateHolder::NodeData {
    std::string Name;
    std::string Type;
    std::string File;
    std::vector<std::string> Items;  // split at ",;/|"
    float Duration = -1.0f;
    float OffsetX = 0.0f;  // pixels
    float OffsetY = 0.0f;
};

struct HOM_RECIPE_DATA {
    static constexpr int kMaxItems = 5;
    std::string Items[kMaxItems];
    uint32_t Hashes[kMaxItems] = {0, 0, 0, 0, 0};  // upper-cased name hashes
    int ItemC = 0;                                 // Item1 upward to the first empty one
    std::string Result;
    std::string ResultAction;
    std::string ResultTarget;
    std::string UndoAction;
    std::string UndoTarget;
};

struct HOM_RECIPE_LIST : script::StateHolder::NodeData {
    std::string Name;
    std::vector<HOM_RECIPE_DATA> Recipes;
};

struct HOM_JOURNAL_PAGE {
    std::string Title;
    std::string Body;
    std::string Image;
    std::string CustomData;
};

// One entry; its first row sets Type and Group, every row adds a page.
struct HOM_JOURNAL_DATA : script::StateHolder::NodeData {
    std::string ID;
    std::string Type;
    std::string Group;
    std::vector<HOM_JOURNAL_PAGE> Pages;
};

class HOMItemListTable final : public HOMTable<HOM_ITEMLIST_DATA> {
public:
    explicit HOMItemListTable(const std::string& path = "infos/itemlist.lua");

private:
    void ReadRow(const script::LuaObject& row) override;
};

class HOMEffectTable final : public HOMTable<HOM_EFFECT_DATA> {
public:
    explicit HOMEffectTable(const std::string& path = "infos/effects.lua");

private:
    void ReadRow(const script::LuaObject& row) override;
};

class HOMRecipeTable final : public HOMTable<HOM_RECIPE_LIST> {
public:
    explicit HOMRecipeTable(const std::string& path = "infos/recipe.lua");

private:
    void ReadRow(const script::LuaObject& row) override;
};

class HOMJournalTable final : public HOMTable<HOM_JOURNAL_DATA> {
public:
    explicit HOMJournalTable(const std::string& path = "infos/journal.lua");

private:
    void ReadRow(const script::LuaObject& row) override;
};

HOMItemListTable& GetItemListTable();
HOMEffectTable& GetEffectTable();
HOMRecipeTable& GetRecipeTable();
HOMJournalTable& GetJournalTable();

}  // namespace hom
