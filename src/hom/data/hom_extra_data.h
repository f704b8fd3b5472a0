// infos/keywords.lua (Keywords): the declared story keywords; infos/critter.lua (Critter):
// the creatures of critter room objects.
#pragma once

#include "hom/data/hom_data_table.h"

#include <string>

namespace hom {

struct HOM_KEYWORD_DATA : script::StateHolder::NodeData {
    std::string Name;
    // Stays -1 when the row gives no Level, so an explicit level of 0 can be told from a missing
    // one.
    int Level = -1;
    bool Global = false;
};

struct HOM_CRITTER_DATA : script::StateHolder::NodeData {
    std::string Name;
    bool IsBiped = false;
    bool MoveIdle = false;
    bool AlignPath = false;
    float MoveTime = 1.0f;
    // -1 means the row gave no start point; check for it before using the value as an index.
    int StartPoint = -1;
    std::string IdleAnim;
    std::string MoveAnim;
    std::string Movement;
    std::string OnClick;
};

class HOMKeywords final : public HOMTable<HOM_KEYWORD_DATA> {
public:
    explicit HOMKeywords(const std::string& path = "infos/keywords.lua");

private:
    void ReadRow(const script::LuaObject& row) override;
};

// Constructing a table already loads it, so a second instance built with another path reads its
// own file and is separate from the getter's.
class HOMCritterTable final : public HOMTable<HOM_CRITTER_DATA> {
public:
    explicit HOMCritterTable(const std::string& path = "infos/critter.lua");

private:
    void ReadRow(const script::LuaObject& row) override;
};

HOMKeywords& GetKeywordTable();
HOMCritterTable& GetCritterTable();

}  // namespace hom
