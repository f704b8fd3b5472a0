// The item tables: infos/items.lua (Items), infos/groups.lua (Groups) and
// infos/combinations.lua (Combinations).
#pragma once

#include "hom/data/hom_data_table.h"

#include <string>
#include <vector>

namespace hom {

struct HOM_ITEM_DATA : script::StateHolder::NodeData {
    std::string Name;
    std::string Description;
    bool HasIcon = false;
    bool IsInventory = false;
    int MaxQuantity = 1;
    bool IsGlowing = false;
    bool ShowHint = false;
    bool IsVisible = false;  // an item whose row omits it starts hidden
    bool IsActive = false;
    int ReuseQuantity = 1;
    bool IsSparkling = false;
    bool CombinationClickThru = false;
    std::string AddInventory;
    std::string Cursor;
    std::string OnPickup;
    std::string OnUse;
    std::string OnDiscard;
    std::string OnDragAndDrop;
    std::string CombineFailed;
    std::string MouseOverFX;
    std::string SelectFX;
    std::string HintFX;
    std::string SparkleFX;
    std::string FlyInFX;
    int Difficulty = 0;
    std::string HintID;
    std::string Keyword_Visible;
    std::string Keyword_Hide;
    std::string Keyword_Done;
    std::string Keyword_Delete;
    // From Group and MetaData, split at space, comma, full stop and "|".
    std::vector<std::string> Groups;

    // The group list holds `group` (case ignored).
    bool HasGroup(const std::string& group) const;
};

struct HOM_GROUP_DATA : script::StateHolder::NodeData {
    std::string Name;
    std::string Description;
    std::string Singular;
    std::string Plural;
    std::string Zero;
};

struct HOM_COMBINATION_DATA : script::StateHolder::NodeData {
    std::string ItemA;
    std::string ItemB;
    std::string Result;
    std::string Prerequisite;
    std::string RequisiteString;
    std::string Journal;
    std::string PlayEffect;
    std::string Action;
    bool DeleteA = false;
    bool DeleteB = false;
};

class HOMItemTable final : public HOMTable<HOM_ITEM_DATA> {
public:
    explicit HOMItemTable(const std::string& path = "infos/items.lua");

private:
    void ReadRow(const script::LuaObject& row) override;
};

class HOMGroupTable final : public HOMTable<HOM_GROUP_DATA> {
public:
    explicit HOMGroupTable(const std::string& path = "infos/groups.lua");

private:
    void ReadRow(const script::LuaObject& row) override;
};

// Records are keyed ItemA + "_" + ItemB.
class HOMCombinationTable final : public HOMTable<HOM_COMBINATION_DATA> {
public:
    explicit HOMCombinationTable(const std::string& path = "infos/combinations.lua");
    // The record of a + "_" + b, else of b + "_" + a.
    const HOM_COMBINATION_DATA* FindPair(const std::string& a, const std::string& b) const;

private:
    void ReadRow(const script::LuaObject& row) override;
};

HOMItemTable& GetItemTable();
HOMGroupTable& GetGroupTable();
HOMCombinationTable& GetCombinationTable();

}  // namespace hom
