// infos/sounds.lua (Sounds): the sounds the sound events play, one record per owner name and
// owner kind, keyed name + "_" + kind text. A row with FromIdx..ToIdx (and Variation) stands
// for numbered owners (step001, or step001_001 .. with variations).
#pragma once

#include "hom/data/hom_data_table.h"

#include <string>

namespace hom {

enum HOMOwnerKind { OWNER_ITEM = 0, OWNER_ROOM = 1, OWNER_MINIGAME = 2, OWNER_EVENT = 3 };

enum HOMSoundEvent {
    EVENT_ON_PICKUP = 0,
    EVENT_ON_USE,
    EVENT_ON_INVENTORY,
    EVENT_ON_DROP,
    EVENT_ON_SHOW,
    EVENT_ON_HIDE,
    EVENT_ON_HINT,
    EVENT_ON_HOVER,
    EVENT_ON_ACTIVATE,
    EVENT_ON_DEACTIVATE,
    EVENT_ON_CORRECT,
    EVENT_ON_WRONG,
    EVENT_ACTIVE_LOOP,
    EVENT_COUNT
};

enum HOMSoundKind { SOUND_INSTANT = 0, SOUND_LOOP, SOUND_STING, SOUND_MUSIC, SOUND_SET };

// "item", "room", "minigame", "event"; any other kind is "item".
const char* GetOwnerKindName(int kind);
// Case ignored; any other text is OWNER_ITEM.
int ParseOwnerKind(const std::string& text);
// "OnPickup" .. "ActiveLoop"; "invalid" for any other number.
const char* GetEventName(int event);
// "instant", "loop", "sting", "music", "set" (case ignored); any other text is SOUND_INSTANT.
int ParseSoundKind(const std::string& text);

struct HOM_SOUND_DATA : script::StateHolder::NodeData {
    std::string Name;
    int Type = OWNER_ITEM;
    std::string Sounds[EVENT_COUNT];
    int Kinds[EVENT_COUNT] = {};
};

class HOMSoundTable final : public HOMTable<HOM_SOUND_DATA> {
public:
    explicit HOMSoundTable(const std::string& path = "infos/sounds.lua");
    // The record of `name` for an owner kind.
    const HOM_SOUND_DATA* FindByOwner(const std::string& name, int kind) const;

private:
    void ReadRow(const script::LuaObject& row) override;
};

HOMSoundTable& GetSoundTable();

}  // namespace hom
