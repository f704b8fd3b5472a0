// hom::HOMEventManager: the sounds of rooms, room items, item records, minigames and named
// events. A caller reports that event E happened to owner O; the manager looks up O's row of
// infos/sounds.lua and plays the sound named for E by its kind: a one-shot sound, a sting, a
// music theme, a sound set, or a loop it holds on behalf of the owner. Owners that are hidden,
// dropped, deactivated or forgotten give up their loops.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "hom/data/hom_sound_data.h"

namespace hom {

class HOMAudio;
class HOMItem;
class HOMRoom;
struct HOM_ITEM_DATA;
struct HOM_MINIGAME_DATA;

// Where the manager's sounds go: the audio manager and the sound back end by default.
class HOMSoundOutput {
public:
    enum Catalogue { SOUND_EVENT, LOOP, STING, THEME };

    virtual ~HOMSoundOutput() = default;
    // The name is one the audio catalogue plays (an unknown name would play its first sound).
    virtual bool IsKnown(Catalogue catalogue, const std::string& name);
    virtual void PlaySound(const std::string& name);
    virtual void PlayLoop(const std::string& name);
    virtual void StopLoop(const std::string& name);
    virtual void SetSting(const std::string& name);
    virtual void SetTheme(const std::string& name);
    // A sample of the sound back end (ambient sounds).
    virtual void PlaySample(const std::string& name);
};

class HOMEventManager {
public:
    enum Result { RESULT_NOTHING = 0, RESULT_NO_RECORD = 1, RESULT_NO_SOUND = 2, RESULT_DONE = 3 };

    static HOMEventManager& Get();

    HOMEventManager();
    ~HOMEventManager();
    HOMEventManager(const HOMEventManager&) = delete;
    HOMEventManager& operator=(const HOMEventManager&) = delete;

    int OnItemEvent(const HOMItem* item, int event);
    int OnItemRecordEvent(const HOM_ITEM_DATA* record, int event);
    int OnRoomEvent(const HOMRoom* room, int event);
    int OnMinigameEvent(const HOM_MINIGAME_DATA* minigame, int event);
    int OnNamedEvent(const std::string& name, int event);

    // The owner gives up every loop it holds (each loop released once per owner).
    void ForgetOwner(const void* owner);
    // Every object of the room gives up its loops.
    void ForgetRoom(const HOMRoom* room);
    // Makes a sound set of the room audio catalogue current; nothing without a catalogue.
    void PlaySet(const std::string& name, bool force);
    // A sound of a kind (HOMSoundKind): an instant sound, a loop, a sting, a theme or a sound
    // set. A name the audio catalogue does not know is logged, not played. A loop with an
    // owner is held for it (it stops when the owner forgets its loops), else for nobody.
    void PlayOfKind(const std::string& name, int kind, bool force, const void* owner = nullptr);
    // The room audio catalogue behind the sound sets (not owned); none by default.
    void SetCatalogue(HOMAudio* catalogue) { catalogue_ = catalogue; }
    HOMAudio* GetCatalogue() const { return catalogue_; }

    // Null restores the default output. The output is not owned.
    void SetOutput(HOMSoundOutput* output);
    HOMSoundOutput& GetOutput() { return *output_; }
    void SetMuted(bool on) { muted_ = on; }

    // The owners holding a loop (empty for a loop not held).
    std::vector<const void*> GetLoopOwners(const std::string& loop) const;
    int GetLoopCount() const { return int(loops_.size()); }
    const void* GetLastHovered() const { return last_hovered_; }
    // Forgets everything held (no audio call): for a fresh start.
    void Reset();

private:
    struct Loop {
        std::string name;
        std::vector<const void*> owners;
    };

    int Fire(const std::string& name, int kind, int event, const void* owner);
    int Fallback(int code, int kind, int event);
    void Play(const std::string& sound, int sound_kind, const void* owner);
    void StartLoop(const std::string& sound, const void* owner);
    void StopLoop(const std::string& sound, const void* owner);
    Loop* FindLoop(const std::string& name);
    // False (logged once per name) for a name the audio catalogue does not know.
    bool Check(HOMSoundOutput::Catalogue catalogue, const std::string& name);

    HOMSoundOutput default_output_;
    HOMSoundOutput* output_;
    const void* last_hovered_ = nullptr;
    std::vector<std::unique_ptr<Loop>> loops_;
    std::vector<std::string> reported_;
    bool generic_fallbacks_ = false;
    bool muted_ = false;
    HOMAudio* catalogue_ = nullptr;
};

}  // namespace hom
