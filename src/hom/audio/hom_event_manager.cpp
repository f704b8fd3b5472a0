/*
 * Turns reported events into audio calls and keeps a list of the loops held for each owner. An
 * event passes through Fire, which finds the sound row by owner name and kind, then reaches Play
 * or StartLoop; names go through Check before they are played on output_, while sound sets go to
 * the room catalogue. Owners are bare addresses that are compared, not followed, so ForgetOwner or
 * ForgetRoom has to run before an owner is destroyed. Otherwise its loops stay held, and a new
 * object at the same address would pass for the old one.
 */
#include "hom/audio/hom_event_manager.h"

#include <algorithm>

#include "core/log.h"
#include "hom/audio/hom_audio.h"
#include "hom/data/hom_item_data.h"
#include "hom/data/hom_room_data.h"
#include "hom/items/hom_item.h"
#include "hom/room/hom_room.h"
#include "platform/win32/win32_text.h"
#include "render/audio/audio_data.h"
#include "render/audio/audio_manager.h"
#include "render/audio/bass_audio.h"

namespace hom {

namespace {

// Finds `name` among a catalogue's names by its own search, which answers 0 for a name it
// does not know: the answer is checked against the name.
bool InCatalogue(int index, int count, const std::string& found, const std::string& name) {
    return index >= 0 && index < count && win32::EqualsNoCase(found, name);
}

}  // namespace

// ---- HOMSoundOutput ----------------------------------------------------------------------------

bool HOMSoundOutput::IsKnown(Catalogue catalogue, const std::string& name) {
    audio::AudioData* data = audio::AudioManager::GetInstance().GetCatalogue();
    // Without a loaded catalogue no name counts as known, so Check refuses every name instead of
    // passing it on to be played.
    if (!data) return false;
    int i = 0;
    switch (catalogue) {
        case SOUND_EVENT:
            i = data->FindSoundEvent(name);
            return InCatalogue(i, data->GetSoundEventCount(), data->GetSoundEventName(i), name);
        case LOOP:
            i = data->FindLoop(name);
            return InCatalogue(i, data->GetLoopCount(), data->GetLoopName(i), name);
        case STING:
            i = data->FindSting(name);
            return InCatalogue(i, data->GetStingCount(), data->GetStingName(i), name);
        case THEME:
            i = data->FindTheme(name);
            return InCatalogue(i, data->GetThemeCount(), data->GetThemeName(i), name);
    }
    return false;
}

void HOMSoundOutput::PlaySound(const std::string& name) {
    audio::AudioManager::GetInstance().PlaySound(name, false);
}

void HOMSoundOutput::PlayLoop(const std::string& name) {
    audio::AudioManager::GetInstance().PlayLoop(name);
}

void HOMSoundOutput::StopLoop(const std::string& name) {
    audio::AudioManager::GetInstance().StopLoop(name, false);
}

void HOMSoundOutput::SetSting(const std::string& name) {
    audio::AudioManager::GetInstance().SetSting(name);
}

void HOMSoundOutput::SetTheme(const std::string& name) {
    audio::AudioManager::GetInstance().SetTheme(name, true);
}

void HOMSoundOutput::PlaySample(const std::string& name) {
    audio::BassAudio::GetInstance().PlaySound(name, 1.0f);
}

// ---- HOMEventManager ---------------------------------------------------------------------------

HOMEventManager& HOMEventManager::Get() {
    static HOMEventManager manager;
    return manager;
}

HOMEventManager::HOMEventManager() : output_(&default_output_) {}

HOMEventManager::~HOMEventManager() = default;

void HOMEventManager::SetOutput(HOMSoundOutput* output) {
    // Keeps output_ non-null, which the other methods rely on as they call it without a test.
    // Loops already held stay in the list, so their later stops go to the new output.
    output_ = output ? output : &default_output_;
}

// Drops the bookkeeping without stopping anything: loops still sounding can no longer be stopped
// through their owners afterwards. Names already reported may be logged again. The output, the
// catalogue and the mute flag keep their values.
void HOMEventManager::Reset() {
    loops_.clear();
    reported_.clear();
    last_hovered_ = nullptr;
}

int HOMEventManager::OnItemEvent(const HOMItem* item, int event) {
    // Muting drops the event before Fire sees it, so the loops held and the last hovered owner do
    // not change either.
    if (muted_ || !item) return RESULT_NOTHING;
    return Fallback(Fire(item->GetName(), OWNER_ITEM, event, item), OWNER_ITEM, event);
}

int HOMEventManager::OnItemRecordEvent(const HOM_ITEM_DATA* record, int event) {
    if (muted_ || !record) return RESULT_NOTHING;
    // The owner here is the record and not a room item, so ForgetRoom does not release a loop
    // started this way; it takes ForgetOwner with the same record pointer.
    return Fallback(Fire(record->Name, OWNER_ITEM, event, record), OWNER_ITEM, event);
}

int HOMEventManager::OnRoomEvent(const HOMRoom* room, int event) {
    if (muted_ || !room || !room->GetRecord()) return RESULT_NOTHING;
    // The row is found by the record's name, but the loop is held under the room object, the same
    // pointer that ForgetRoom passes to ForgetOwner at its end.
    return Fallback(Fire(room->GetRecord()->Name, OWNER_ROOM, event, room), OWNER_ROOM, event);
}

int HOMEventManager::OnMinigameEvent(const HOM_MINIGAME_DATA* minigame, int event) {
    if (muted_ || !minigame) return RESULT_NOTHING;
    return Fallback(Fire(minigame->Name, OWNER_MINIGAME, event, minigame), OWNER_MINIGAME, event);
}

int HOMEventManager::OnNamedEvent(const std::string& name, int event) {
    if (muted_) return RESULT_NOTHING;
    // There is no owner, so no loop can be held and repeated hovers are not filtered. The code
    // comes back without Fallback, so a caller can see RESULT_NO_RECORD here.
    return Fire(name, OWNER_EVENT, event, nullptr);
}

int HOMEventManager::Fallback(int code, int kind, int event) {
    // Only a missing record is replaced by a generic sound. A record that leaves the event's sound
    // empty gives RESULT_NO_SOUND, which passes through and keeps the event silent.
    if (code != RESULT_NO_RECORD) return code;
    if (!generic_fallbacks_ || muted_) return RESULT_NOTHING;
    struct Generic {
        int kind, event;
        const char* name;
    };
    static const Generic kGeneric[] = {
        {OWNER_ITEM, EVENT_ON_PICKUP, "GENERIC_ITEM_PICKUP"},
        {OWNER_ITEM, EVENT_ON_USE, "GENERIC_ITEM_USE"},
        {OWNER_ITEM, EVENT_ON_INVENTORY, "GENERIC_ITEM_INVENTORY"},
        {OWNER_ITEM, EVENT_ON_DROP, "GENERIC_ITEM_DROP"},
        {OWNER_ITEM, EVENT_ON_HINT, "GENERIC_ITEM_HINT"},
        {OWNER_ITEM, EVENT_ON_CORRECT, "GENERIC_ITEM_CORRECT"},
        {OWNER_ITEM, EVENT_ON_WRONG, "GENERIC_ITEM_WRONG"},
        {OWNER_ROOM, EVENT_ON_ACTIVATE, "GENERIC_ROOM_ACTIVATE"},
        {OWNER_ROOM, EVENT_ON_DEACTIVATE, "GENERIC_ROOM_DEACTIVATE"},
        {OWNER_MINIGAME, EVENT_ON_ACTIVATE, "GENERIC_MINIGAME_ACTIVATE"},
        {OWNER_MINIGAME, EVENT_ON_DEACTIVATE, "GENERIC_MINIGAME_DEACTIVATE"},
        {OWNER_MINIGAME, EVENT_ON_CORRECT, "GENERIC_MINIGAME_COMPLETE"},
    };
    // The generic name is looked up as a named event under EVENT_ON_ACTIVATE, whatever the first
    // event was. OnNamedEvent does not call Fallback, so a missing generic row ends here and
    // cannot recurse.
    for (const Generic& g : kGeneric)
        if (g.kind == kind && g.event == event) return OnNamedEvent(g.name, EVENT_ON_ACTIVATE);
    return RESULT_NO_RECORD;
}

int HOMEventManager::Fire(const std::string& name, int kind, int event, const void* owner) {
    if (name.empty()) return RESULT_NOTHING;
    // A hover reported again for the same owner is swallowed, so a pointer resting on an item
    // sounds once. Hovering A, A, B, A lets the first, third and fourth through. The owner is
    // remembered before the look-up, so one without a row counts as well.
    if (event == EVENT_ON_HOVER && owner) {
        if (owner == last_hovered_) return RESULT_NOTHING;
        last_hovered_ = owner;
    }
    const HOM_SOUND_DATA* record = GetSoundTable().FindByOwner(name, kind);
    // The range test must come before Sounds and Kinds are indexed by the event.
    if (!record || event < 0 || event >= EVENT_COUNT) return RESULT_NO_RECORD;
    const std::string& sound = record->Sounds[event];
    const int sound_kind = record->Kinds[event];
    if (event == EVENT_ON_DROP || event == EVENT_ON_HIDE || event == EVENT_ON_DEACTIVATE) {
        // An empty sound still has an effect for these three events: the owner gives up every loop
        // it holds, although the result is RESULT_NO_SOUND.
        if (sound.empty()) {
            if (owner) ForgetOwner(owner);
            return RESULT_NO_SOUND;
        }
        if (owner) StopLoop(sound, owner);
        Play(sound, sound_kind, owner);
        return RESULT_DONE;
    }
    // The sound is started as a loop whatever kind the row gives it, and only for an owner that
    // can release it later.
    if (event == EVENT_ACTIVE_LOOP) {
        if (sound.empty()) return RESULT_NO_SOUND;
        if (!owner) return RESULT_NOTHING;
        StartLoop(sound, owner);
        return RESULT_DONE;
    }
    if (sound.empty()) return RESULT_NO_SOUND;
    Play(sound, sound_kind, owner);
    return RESULT_DONE;
}

bool HOMEventManager::Check(HOMSoundOutput::Catalogue catalogue, const std::string& name) {
    if (output_->IsKnown(catalogue, name)) return true;
    // One list serves all four catalogues, and letter case is ignored, so a name missing from two
    // of them is logged once. The name is refused each time all the same.
    for (const std::string& known : reported_)
        if (win32::EqualsNoCase(known, name)) return false;
    reported_.push_back(name);
    VT_LOG(MSG_WARNING, "Sound " << name << " is not in the audio catalogue; it is not played");
    return false;
}

void HOMEventManager::Play(const std::string& sound, int sound_kind, const void* owner) {
    switch (sound_kind) {
        case SOUND_LOOP:
            // A loop without an owner is not started here, since nobody could give it up;
            // PlayOfKind handles that case itself.
            if (owner) StartLoop(sound, owner);
            break;
        case SOUND_STING:
            if (Check(HOMSoundOutput::STING, sound)) output_->SetSting(sound);
            break;
        case SOUND_MUSIC:
            if (Check(HOMSoundOutput::THEME, sound)) output_->SetTheme(sound);
            break;
        case SOUND_SET:
            PlaySet(sound, false);
            break;
        default:
            if (Check(HOMSoundOutput::SOUND_EVENT, sound)) output_->PlaySound(sound);
            break;
    }
}

HOMEventManager::Loop* HOMEventManager::FindLoop(const std::string& name) {
    for (auto& loop : loops_)
        if (win32::EqualsNoCase(loop->name, name)) return loop.get();
    return nullptr;
}

// Each new owner causes one PlayLoop call, even when the loop is already held, and each release
// causes one StopLoop call, so the two stay balanced. If A and B both start a loop, the output
// gets two plays, and two stops once both have let go. A second start by A is ignored, or it would
// add a play that no stop matches.
void HOMEventManager::StartLoop(const std::string& sound, const void* owner) {
    if (!Check(HOMSoundOutput::LOOP, sound)) return;
    Loop* loop = FindLoop(sound);
    if (loop && std::find(loop->owners.begin(), loop->owners.end(), owner) != loop->owners.end())
        return;
    if (!loop) {
        loops_.push_back(std::make_unique<Loop>());
        loop = loops_.back().get();
        loop->name = sound;
    }
    loop->owners.push_back(owner);
    output_->PlayLoop(sound);
}

void HOMEventManager::StopLoop(const std::string& sound, const void* owner) {
    Loop* loop = FindLoop(sound);
    if (!loop) return;
    auto it = std::find(loop->owners.begin(), loop->owners.end(), owner);
    if (it == loop->owners.end()) return;
    // The stop uses the spelling the loop was first started with, which may differ in letter case
    // from the one asked for. An owner that does not hold the loop has returned above, so it
    // cannot silence another owner's loop.
    output_->StopLoop(loop->name);
    loop->owners.erase(it);
}

void HOMEventManager::ForgetOwner(const void* owner) {
    if (!owner) return;
    for (auto& loop : loops_) {
        auto it = std::find(loop->owners.begin(), loop->owners.end(), owner);
        if (it == loop->owners.end()) continue;
        // The owner's hold on the loop goes with it, or the loop would play for ever.
        output_->StopLoop(loop->name);
        loop->owners.erase(it);
    }
    // Loops left without owners are removed after the walk, because erasing from loops_ inside it
    // would invalidate the iteration. This also clears entries that StopLoop emptied earlier.
    loops_.erase(std::remove_if(loops_.begin(), loops_.end(),
                                [](const std::unique_ptr<Loop>& l) { return l->owners.empty(); }),
                 loops_.end());
    if (last_hovered_ == owner) last_hovered_ = nullptr;
}

void HOMEventManager::ForgetRoom(const HOMRoom* room) {
    if (!room) return;
    // With no loop held and no hover remembered there is nothing to release, so the walk over the
    // room's items is skipped.
    if (loops_.empty() && !last_hovered_) return;
    for (const HOMItem* item : room->GetItems().Items()) ForgetOwner(item);
    // Killed items sit in a list of their own and may still hold loops, so both lists are walked
    // before the room itself.
    for (const HOMItem* item : room->GetKilledItems().Items()) ForgetOwner(item);
    ForgetOwner(room);
}

void HOMEventManager::PlaySet(const std::string& name, bool force) {
    if (catalogue_) catalogue_->SelectSoundSet(name, force);
}

void HOMEventManager::PlayOfKind(const std::string& name, int kind, bool force, const void* owner) {
    if (muted_) return;
    switch (kind) {
        case SOUND_LOOP:
            if (owner)
                StartLoop(name, owner);
            else if (Check(HOMSoundOutput::LOOP, name))
                output_->PlayLoop(name);
            break;
        // Sound sets are handled here because Play would pass false in place of the caller's
        // force.
        case SOUND_SET:
            PlaySet(name, force);
            break;
        default:
            Play(name, kind, nullptr);
            break;
    }
}

std::vector<const void*> HOMEventManager::GetLoopOwners(const std::string& loop) const {
    for (const auto& l : loops_)
        if (win32::EqualsNoCase(l->name, loop)) return l->owners;
    return {};
}

}  // namespace hom
