// hom::HOMPopupManager: the registry of named UI pop-ups (.ui panels of gameflow's popup
// manager, with update, show and hide callbacks), the queue of popup states waiting to open
// and the list of open popup states.
//
// The service. The state that hosts the room (the demo's room state) runs it every frame:
//   Update(dt)  - when no state is open, the first queued one is taken into the open list and
//                 opened with its record's two names (transition, backdrop; empty names let
//                 each kind choose its own); so one state is open at a time and the next queued
//                 one opens on the frame after the open one was removed. A state queued by the
//                 open state itself (from its Update or its input) while it runs opens over it
//                 at the end of that frame: a minigame started inside a minigame plays over
//                 its parent, which waits below without updates until the top one is gone.
//                 The top state gets Update(dt) (states below it only while they open, finish
//                 or close); when one reports finished it is closed once with Close("") (its
//                 kind picks the closing transition); once closed it is removed and deleted.
//                 Every registered pop-up that is visible gets its update callback.
//   NeedsSceneBelow() - the host draws the room only when this allows it;
//   Render(offset, scale) - after the room: each open state's RenderBackdrop, then Render;
//   OnKeyDown / OnMouseDown / OnMouseUp / OnMouseMove - while a state is open the input goes to
//                 it and the call answers true: the room gets none;
//   Clear()     - deletes the open and the queued states (the host's exit; program exit).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/math_types.h"
#include "core/named_set.h"
#include "hom/popups/hom_popup_state.h"

namespace gameflow {
class UIPopup;
}

namespace hom {

using HOMPopupCallback = void (*)(gameflow::UIPopup* popup, void* user);

struct HOMPopupEntry {
    std::string name;
    gameflow::UIPopup* popup = nullptr;
    HOMPopupCallback update = nullptr;
    HOMPopupCallback show = nullptr;
    HOMPopupCallback hide = nullptr;
    void* user = nullptr;
};

struct HOMPopupQueueEntry {
    HOMPopupState* state = nullptr;
    std::string first;
    std::string second;
    bool flag = true;
    // The open state that queued this one while it ran, or null: it opens over that state.
    const HOMPopupState* asker = nullptr;
};

class HOMPopupManager {
public:
    static HOMPopupManager& Get();
    HOMPopupManager() = default;
    ~HOMPopupManager();
    HOMPopupManager(const HOMPopupManager&) = delete;
    HOMPopupManager& operator=(const HOMPopupManager&) = delete;

    // The pop-up of the .ui file `name` (made by gameflow's popup manager on first use); a name
    // registered before keeps its first callbacks. Null when the pop-up cannot be made.
    gameflow::UIPopup* RegisterPopup(const std::string& name, HOMPopupCallback update,
                                     HOMPopupCallback show, HOMPopupCallback hide, void* user);
    // Shown animated; the show callback follows. False when gameflow cannot show it.
    bool ShowPopup(const std::string& name);
    // The hide callback, then gameflow hides it; always true.
    bool HidePopup(const std::string& name);
    // The entries let go of gameflow's pop-ups (program shut-down: a later run makes new ones,
    // perhaps at the same addresses); each is looked up again when next registered.
    void ForgetPopups();

    // Takes the state over; it opens when the service reaches it.
    void QueuePopup(HOMPopupState* state, bool flag, const std::string& first,
                    const std::string& second);
    // The first open state that is not closed, not `exclude`, of that kind (any when negative)
    // and name (any when empty, case ignored).
    HOMPopupState* FindPopupState(const std::string& name, int kind,
                                  const HOMPopupState* exclude) const;

    // The service (see above).
    void Update(float dt);
    bool NeedsSceneBelow() const;
    void Render(const math::Vec2& offset, float scale);
    bool OnKeyDown(int key);
    bool OnKeyHeld(int key);
    bool OnMouseDown(const math::Vec2& position, int button);
    bool OnMouseUp(const math::Vec2& position, int button);
    bool OnMouseMove(const math::Vec2& position, int buttons);
    bool OnMouseWheel(int step, const math::Vec2& position);
    void Clear();

    // The open state the input goes to, or null.
    HOMPopupState* GetActiveState() const;
    bool HasActiveState() const { return GetActiveState() != nullptr; }
    int GetOpenCount() const { return int(open_.size()); }
    int GetQueuedCount() const { return int(queue_.size()); }

private:
    struct OpenRecord {
        std::unique_ptr<HOMPopupState> state;
        std::string first;
        std::string second;
        bool close_sent = false;
        // The state this one opened over (its asker), or null.
        const HOMPopupState* below = nullptr;
    };

    std::vector<std::unique_ptr<HOMPopupEntry>> entries_;
    num::NamedSet<HOMPopupEntry> by_name_{false, true};
    std::vector<OpenRecord> open_;
    std::vector<HOMPopupQueueEntry> queue_;
    // The open state being served (updated or given input); states it queues nest over it.
    const HOMPopupState* serving_ = nullptr;

    class Serving;
    void OpenNested();
};

}  // namespace hom
