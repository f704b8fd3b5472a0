// The tri-peaks data files: infos/tripeaks.lua (`Tripeaks`, one record per game and round, kept
// under Name.."_"..Round) and tripeaks/anim.lua (`Anim`, the card flights by name: "deal",
// "deal_stack", "slide"). Both are read once, when first used.
#pragma once

#include <string>

#include "hom/data/hom_data_table.h"

namespace hom {

struct TRIPEAKS_DATA : script::StateHolder::NodeData {
    std::string Name;
    int Round = 1;
    std::string File;
    int Layer = -1;
    int DeckC = 1;
    int PileC = 1;
    std::string CardBack;
    std::string CardFace;
    std::string CardShadow;
    std::string CardSelection;
    float ShadowX = 5.0f;
    float ShadowY = 5.0f;
    int DeckOffsetX = 0;
    int DeckOffsetY = 0;
    int PileOffsetX = 0;
    int PileOffsetY = 0;
    int PileSpacing = 1;
    // A sprites file (the card faces) read before the first game of this record.
    std::string Sprites;
};

struct TRIPEAKS_ANIM_DATA : script::StateHolder::NodeData {
    std::string Name;
    float Duration = 1.0f;
    float Delay = 0.0f;
    int RotateC = 0;
    bool RenderDelay = false;
};

class TripeaksData final : public HOMTable<TRIPEAKS_DATA> {
public:
    explicit TripeaksData(const std::string& path = "infos/tripeaks.lua");
    // The record of that game and round, or null.
    const TRIPEAKS_DATA* Find(const std::string& name, int round) const;

private:
    void ReadRow(const script::LuaObject& row) override;
};

class TripeaksAnimData final : public HOMTable<TRIPEAKS_ANIM_DATA> {
public:
    explicit TripeaksAnimData(const std::string& path = "tripeaks/anim.lua");

private:
    void ReadRow(const script::LuaObject& row) override;
};

TripeaksData& GetTripeaksData();
TripeaksAnimData& GetTripeaksAnimData();

}  // namespace hom
