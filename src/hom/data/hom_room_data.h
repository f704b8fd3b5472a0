// The room tables: infos/actions.lua (Actions), infos/room.lua (Room), infos/hints.lua
// (Hints), infos/ambientsfx.lua (AmbientSFX) and infos/minigames.lua (Minigames).
#pragma once

#include "hom/data/hom_data_table.h"

#include <memory>
#include <string>
#include <vector>

namespace hom {

struct HOM_ACTION_DATA {
    std::string Name;
    std::string Action;
    std::string ItemID;
    std::string Var1;
    std::string Var2;
    std::string Var3;
};

// Every row of one name, in file order.
struct HOM_ACTION_GROUP : script::StateHolder::NodeData {
    std::string Name;
    std::vector<std::unique_ptr<HOM_ACTION_DATA>> Actions;
};

struct HOM_ROOM_DATA : script::StateHolder::NodeData {
    std::string Name;
    std::string File;
    std::string OnEnter;
    std::string Music;
    std::string Ambient;
    std::string Footstep;
    bool UnmanagedAssets = false;
};

struct HOM_HINT_DATA : script::StateHolder::NodeData {
    static constexpr int kMaxPairs = 3;
    std::string Name;
    std::string DefaultDesc;
    std::string Keywords[kMaxPairs];
    std::string Descs[kMaxPairs];
    int PairC = 0;  // pairs read: up to the first empty keyword
};

struct HOM_AMBIENTSFX_DATA : script::StateHolder::NodeData {
    static constexpr int kMaxSounds = 11;
    std::string Name;
    float Interval = 10.0f;
    std::vector<std::string> Sounds;  // SFX_1..SFX_11, empty ones skipped
};

struct HOM_MINIGAME_DATA : script::StateHolder::NodeData {
    static constexpr int kMaxParams = 4;
    std::string Name;
    std::string Type;
    std::string Room;
    std::string Layout;
    std::string UIType;
    std::string UIPanel;
    std::string ItemList;
    int ItemC = 0;
    int Rounds = 1;
    std::string Params[kMaxParams];
    float Values[kMaxParams] = {0.0f, 0.0f, 0.0f, 0.0f};
    std::string StartAnim;
    std::string CloseAnim;
    std::string ItemAnim;
    std::string ShadowFX;
    std::string RewardItem;
    std::string NextGame;
    std::string OnStart;
    std::string OnHint;
    std::string OnComplete;
    std::string OnClose;
    std::string CompletionKeyword;
    std::string CompletedMessage;
    std::string CompletedKeyword;
    std::string HintID;
    std::string BlackList;
    std::string CustomData;
    float WinDelay = -1.0f;

    // The value of the first non-empty ParamN equal to `name` (case ignored), else -1.
    float GetParam(const std::string& name) const;
};

class HOMActionTable final : public HOMTable<HOM_ACTION_GROUP> {
public:
    explicit HOMActionTable(const std::string& path = "infos/actions.lua");

private:
    void ReadRow(const script::LuaObject& row) override;
};

class HOMRoomTable final : public HOMTable<HOM_ROOM_DATA> {
public:
    explicit HOMRoomTable(const std::string& path = "infos/room.lua");

private:
    void ReadRow(const script::LuaObject& row) override;
};

class HOMHintTable final : public HOMTable<HOM_HINT_DATA> {
public:
    explicit HOMHintTable(const std::string& path = "infos/hints.lua");

private:
    void ReadRow(const script::LuaObject& row) override;
};

class HOMAmbientSFXTable final : public HOMTable<HOM_AMBIENTSFX_DATA> {
public:
    explicit HOMAmbientSFXTable(const std::string& path = "infos/ambientsfx.lua");

private:
    void ReadRow(const script::LuaObject& row) override;
};

// Rows without Name and Type are dropped: the game reads the same file for its own rows
// (keyed by Data), which this table never sees.
class HOMMinigameTable final : public HOMTable<HOM_MINIGAME_DATA> {
public:
    explicit HOMMinigameTable(const std::string& path = "infos/minigames.lua");

    // The most ItemC and Rounds may say: no room holds more objects.
    static constexpr int kMaxCount = 2048;

private:
    void ReadRow(const script::LuaObject& row) override;
    // The count `key` of the row when within least..kMaxCount, else (with a line) `fallback`.
    int CheckedCount(const script::LuaObject& row, const char* key, int fallback, int least,
                     const std::string& name) const;
};

HOMActionTable& GetActionTable();
HOMRoomTable& GetRoomTable();
HOMHintTable& GetHintTable();
HOMAmbientSFXTable& GetAmbientSFXTable();
HOMMinigameTable& GetMinigameTable();

}  // namespace hom
