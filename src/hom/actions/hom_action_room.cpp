// Commands on the room and its sounds: GO_ROOM, SET_TOOLTIP, CLEAR_TOOLTIP and TRIGGER_SOUND.
#include "core/log.h"
#include "hom/actions/hom_action_common.h"
#include "hom/audio/hom_event_manager.h"
#include "hom/data/hom_sound_data.h"
#include "hom/room/hom_room.h"
#include "platform/win32/win32_text.h"

namespace hom {

namespace {

// The named sound event fired by TRIGGER_SOUND's kind "event".
constexpr int kTriggeredEvent = EVENT_ON_ACTIVATE;

void GoRoom(Action_Instant& a) {
    const std::string& name = a.Values().Var1;
    if (!a.Room()) {
        VT_LOG(MSG_ERROR, "No valid room passed to Go_room " << name);
        return;
    }
    if (!IsSet(name)) return;
    // The room would load again and run the same entry list, for ever.
    if (a.Room()->IsRunningEntryLists() && win32::EqualsNoCase(name, a.Room()->GetName())) {
        VT_LOG(MSG_ERROR, "Room " << name << ": its entry list goes to the room itself ("
                                  << a.Values().Name << "); not followed");
        return;
    }
    a.Room()->SetNextRoom(name);
}

void SetTooltip(Action_Instant& a) {
    const HOM_ACTION_DATA& v = a.Values();
    if (!a.Room()) {
        VT_LOG(MSG_WARNING, "Set tooltip needs a valid room!");
        return;
    }
    if (!IsSet(v.Var1)) {
        VT_LOG(MSG_WARNING, "Set tooltip need at least Var1 set!");
        return;
    }
    const float seconds = IsSet(v.Var2) ? float(ReadInt(v.Var2)) : 4.0f;
    a.Room()->ShowMessage(v.Var1, seconds, IsSet(v.Var3) ? ReadInt(v.Var3) : -1);
}

void ClearTooltip(Action_Instant& a) {
    if (a.Room()) a.Room()->ShowMessage("", 0.0f, 100);
}

void TriggerSound(Action_Instant& a) {
    const HOM_ACTION_DATA& v = a.Values();
    // Without a name the audio catalogue would play its first sound: nothing is played.
    if (!IsSet(v.Var1)) {
        VT_LOG(MSG_WARNING, "Sound need at least Var1 set!");
        return;
    }
    HOMEventManager& events = HOMEventManager::Get();
    if (win32::EqualsNoCase(v.Var2, "event")) {
        events.OnNamedEvent(v.Var1, kTriggeredEvent);
        return;
    }
    const int kind = ParseSoundKind(v.Var2);
    if (kind == SOUND_LOOP)
        VT_LOG(MSG_COMMENT,
               "You are using TRIGGER_SOUND to start a loop -- are you sure you "
               "know what you are doing?");
    // A loop belongs to the room: leaving it stops the loop.
    HOMRoom* room = a.Room() ? a.Room() : (a.Item() ? a.Item()->GetRoom() : nullptr);
    events.PlayOfKind(v.Var1, kind, IsSet(v.Var3), room);
}

}  // namespace

void RegisterRoomActions(HOMActionRegistry& registry) {
    registry.Register("GO_ROOM", &MakeInstant<&GoRoom>, false);
    registry.Register("SET_TOOLTIP", &MakeInstant<&SetTooltip>, false);
    registry.Register("TRIGGER_SOUND", &MakeInstant<&TriggerSound>, false);
    registry.Register("CLEAR_TOOLTIP", &MakeInstant<&ClearTooltip>, false);
}

}  // namespace hom
