/*
 * Loads the keyword and critter tables from Lua into records stored under their Name. Each
 * constructor hands its Lua table name to the base and calls Reload; ReadRow then builds a record
 * from one row, gives omitted fields a default and drops a row with an empty Name. The getters
 * each hold a table that is built on the first call.
 */
#include "hom/data/hom_extra_data.h"

namespace hom {

// Reload runs in this body because a virtual call made from the base constructor would not reach
// this class's ReadRow.
HOMKeywords::HOMKeywords(const std::string& path) : HOMTable(path, "Keywords") { Reload(); }

void HOMKeywords::ReadRow(const script::LuaObject& row) {
    auto r = std::make_unique<HOM_KEYWORD_DATA>();
    r->Name = script::GetString(row, "Name", "");
    r->Level = script::GetInt(row, "Level", -1);
    r->Global = script::GetBool(row, "Global", false);
    if (r->Name.empty()) return;
    Store(r->Name, std::move(r));
}

HOMCritterTable::HOMCritterTable(const std::string& path) : HOMTable(path, "Critter") { Reload(); }

void HOMCritterTable::ReadRow(const script::LuaObject& row) {
    auto r = std::make_unique<HOM_CRITTER_DATA>();
    r->Name = script::GetString(row, "Name", "");
    r->IsBiped = script::GetBool(row, "IsBiped", false);
    r->MoveIdle = script::GetBool(row, "MoveIdle", false);
    r->AlignPath = script::GetBool(row, "AlignPath", false);
    r->MoveTime = script::GetFloat(row, "MoveTime", 1.0f);
    r->StartPoint = script::GetInt(row, "StartPoint", -1);
    r->IdleAnim = script::GetString(row, "IdleAnim", "");
    r->MoveAnim = script::GetString(row, "MoveAnim", "");
    r->Movement = script::GetString(row, "Movement", "");
    r->OnClick = script::GetString(row, "OnClick", "");
    if (r->Name.empty()) return;
    Store(r->Name, std::move(r));
}

HOMKeywords& GetKeywordTable() {
    static HOMKeywords table;
    return Current(table);
}

HOMCritterTable& GetCritterTable() {
    static HOMCritterTable table;
    return Current(table);
}

}  // namespace hom
