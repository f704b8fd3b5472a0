/*
 * Turns rows of the two Lua tables into records that the table and its cards look up by key. Each
 * constructor loads its file, ReadRow fills one record per row with defaults for absent fields,
 * and Store files it under its key. The accessors hold one shared instance of each table.
 */
#include "minigames/cards/tripeaks_data.h"

#include "core/scripthelper.h"

namespace hom {

// Reload is called here because a virtual call reaches this class's ReadRow only once the base
// constructor has finished.
TripeaksData::TripeaksData(const std::string& path) : HOMTable(path, "Tripeaks") { Reload(); }

const TRIPEAKS_DATA* TripeaksData::Find(const std::string& name, int round) const {
    // The key must be built just as in ReadRow: name "a" and round 2 look up "a_2".
    return HOMTable::Find(name + "_" + std::to_string(round));
}

void TripeaksData::ReadRow(const script::LuaObject& row) {
    auto* r = new TRIPEAKS_DATA;
    r->Name = script::GetString(row, "Name", "");
    // The name is part of the key, so a row without one is dropped before it reaches Store.
    if (r->Name.empty()) {
        delete r;
        return;
    }
    r->Round = script::GetInt(row, "Round", 1);
    r->File = script::GetString(row, "File", "");
    r->Layer = script::GetInt(row, "Layer", -1);
    r->DeckC = script::GetInt(row, "DeckC", 1);
    r->PileC = script::GetInt(row, "PileC", 1);
    r->CardBack = script::GetString(row, "CardBack", "");
    r->CardFace = script::GetString(row, "CardFace", "");
    r->CardShadow = script::GetString(row, "CardShadow", "");
    r->CardSelection = script::GetString(row, "CardSelection", "");
    r->ShadowX = script::GetFloat(row, "ShadowX", 5.0f);
    r->ShadowY = script::GetFloat(row, "ShadowY", 5.0f);
    r->DeckOffsetX = script::GetInt(row, "DeckOffsetX", 0);
    r->DeckOffsetY = script::GetInt(row, "DeckOffsetY", 0);
    r->PileOffsetX = script::GetInt(row, "PileOffsetX", 0);
    r->PileOffsetY = script::GetInt(row, "PileOffsetY", 0);
    r->PileSpacing = script::GetInt(row, "PileSpacing", 1);
    r->Sprites = script::GetString(row, "Sprites", "");
    // A row without a Round is filed under round 1.
    Store(r->Name + "_" + std::to_string(r->Round), r);
}

TripeaksAnimData::TripeaksAnimData(const std::string& path) : HOMTable(path, "Anim") { Reload(); }

void TripeaksAnimData::ReadRow(const script::LuaObject& row) {
    auto* r = new TRIPEAKS_ANIM_DATA;
    r->Name = script::GetString(row, "Name", "");
    r->Duration = script::GetFloat(row, "Duration", 1.0f);
    r->Delay = script::GetFloat(row, "Delay", 0.0f);
    r->RotateC = script::GetInt(row, "RotateC", 0);
    r->RenderDelay = script::GetBool(row, "RenderDelay", false);
    if (r->Name.empty()) {
        delete r;
        return;
    }
    Store(r->Name, r);
}

TripeaksData& GetTripeaksData() {
    static TripeaksData table;
    return table;
}

// Cards keep a raw pointer to the record of their current flight, so the records must outlive it.
TripeaksAnimData& GetTripeaksAnimData() {
    static TripeaksAnimData table;
    return table;
}

}  // namespace hom
