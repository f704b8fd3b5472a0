/*
 * Runs two loosely linked services: callbacks attached to gameflow's named pop-ups, and a stack of
 * popup states fed from a queue. QueuePopup stamps a state with whichever open state is being
 * served at that moment, and that stamp later decides whether it nests over its asker or waits for
 * an empty stack. Update opens, advances, closes and removes states in that order, then calls the
 * pop-up callbacks. Queued states are held by bare pointer and open ones by unique_ptr, so
 * ownership changes hands when a state opens.
 */
#include "hom/popups/hom_popup_manager.h"

#include <strings.h>

#include "gameflow/ui_popup.h"
#include "scene/scene_register.h"

namespace hom {

HOMPopupManager& HOMPopupManager::Get() {
    static HOMPopupManager manager;
    // The comma expression registers the hook and yields true, so the static's one-time
    // initialisation adds it once however often Get is called.
    static const bool hooked = (scene::AddShutdownHook([] { Get().ForgetPopups(); }), true);
    (void)hooked;
    return manager;
}

void HOMPopupManager::ForgetPopups() {
    for (const std::unique_ptr<HOMPopupEntry>& entry : entries_) entry->popup = nullptr;
}

// Queued states are bare pointers that the vector would not delete, so Clear has to run here.
HOMPopupManager::~HOMPopupManager() { Clear(); }

namespace {

// Gameflow's popup manager still holds the pop-up (it deletes them all when it is cleared).
bool IsLive(const gameflow::UIPopup* popup) {
    // The pointer is only compared with the held ones, never read, so it may be asked about after
    // gameflow deleted the pop-up.
    if (!popup) return false;
    for (const auto& held : gameflow::UIPopupManager::GetInstance()->GetPopups())
        if (held.get() == popup) return true;
    return false;
}

}  // namespace

// Marks the state being served for the length of one call.
class HOMPopupManager::Serving {
public:
    // The earlier mark is kept and put back by the destructor, so a served call made inside
    // another leaves the outer state marked again.
    Serving(HOMPopupManager* manager, const HOMPopupState* state)
        : manager_(manager), previous_(manager->serving_) {
        manager->serving_ = state;
    }
    ~Serving() { manager_->serving_ = previous_; }
    Serving(const Serving&) = delete;
    Serving& operator=(const Serving&) = delete;

private:
    HOMPopupManager* manager_;
    const HOMPopupState* previous_;
};

// A live pop-up is returned as it is and the callbacks passed now are ignored; only a first
// successful registration stores callbacks.
gameflow::UIPopup* HOMPopupManager::RegisterPopup(const std::string& name, HOMPopupCallback update,
                                                  HOMPopupCallback show, HOMPopupCallback hide,
                                                  void* user) {
    HOMPopupEntry* known = by_name_.Find(name);
    if (known && IsLive(known->popup)) return known->popup;
    gameflow::UIPopup* popup = gameflow::UIPopupManager::GetInstance()->AddPopup(name, "");
    // A .ui file that did not load gives gameflow a pop-up without a panel: none here.
    if (popup && !popup->GetPanel()) popup = nullptr;
    // If making the pop-up failed, the known entry stores null, which IsLive rejects, so the next
    // registration tries again.
    if (known) {
        // Gameflow's pop-ups were cleared (a new run): the entry follows the new pop-up.
        known->popup = popup;
        return popup;
    }
    if (!popup) return nullptr;
    // Entries live on the heap because by_name_ is given their addresses, which must survive
    // growth of entries_.
    auto entry =
        std::make_unique<HOMPopupEntry>(HOMPopupEntry{name, popup, update, show, hide, user});
    by_name_.Add(name, entry.get());
    entries_.push_back(std::move(entry));
    return popup;
}

bool HOMPopupManager::ShowPopup(const std::string& name) {
    gameflow::UIPopup* popup = gameflow::UIPopupManager::GetInstance()->ShowPopup(name, false);
    if (!popup) return false;
    // The callback is skipped when gameflow shows a different pop-up than the one registered, for
    // instance a new one of the same name after a clear.
    if (HOMPopupEntry* entry = by_name_.Find(name))
        if (entry->show && entry->popup == popup) entry->show(popup, entry->user);
    return true;
}

bool HOMPopupManager::HidePopup(const std::string& name) {
    // The callback comes before gameflow is told to hide, and only for a pop-up gameflow still
    // holds.
    if (HOMPopupEntry* entry = by_name_.Find(name))
        if (entry->hide && IsLive(entry->popup)) entry->hide(entry->popup, entry->user);
    gameflow::UIPopupManager::GetInstance()->HidePopup(name);
    return true;
}

void HOMPopupManager::QueuePopup(HOMPopupState* state, bool flag, const std::string& first,
                                 const std::string& second) {
    if (!state) return;
    // serving_ is set only during a state's Update or input call, so a state queued from elsewhere
    // normally gets a null asker and waits until the open list is empty.
    queue_.push_back(HOMPopupQueueEntry{state, first, second, flag, serving_});
}

HOMPopupState* HOMPopupManager::FindPopupState(const std::string& name, int kind,
                                               const HOMPopupState* exclude) const {
    for (const OpenRecord& record : open_) {
        HOMPopupState* state = record.state.get();
        // Closed states stay listed until Update removes them, so they are skipped here.
        if (state->closed || state == exclude) continue;
        if (kind >= 0 && state->kind != kind) continue;
        if (!name.empty() && strcasecmp(state->GetName().c_str(), name.c_str()) != 0) continue;
        return state;
    }
    return nullptr;
}

void HOMPopupManager::Update(float dt) {
    if (open_.empty() && !queue_.empty()) {
        // The entry is copied before the erase, which would invalidate a reference. The record is
        // pushed before Open runs, so the state already counts as the active one there.
        HOMPopupQueueEntry next = queue_.front();
        queue_.erase(queue_.begin());
        open_.push_back(OpenRecord{std::unique_ptr<HOMPopupState>(next.state), next.first,
                                   next.second, false, nullptr});
        next.state->Open(next.first, next.second);
    }
    // This first pass opens what input queued since the last frame and what was handed down by a
    // state removed then.
    OpenNested();
    // Index walk: a state's Update may queue further states (never open them). A running state
    // below the top one waits for it.
    const HOMPopupState* top = GetActiveState();
    for (size_t i = 0; i < open_.size(); ++i) {
        HOMPopupState* state = open_[i].state.get();
        const bool waiting = state != top && state->IsRunning();
        if (!state->closed && !waiting) {
            Serving serving(this, state);
            state->Update(dt);
        }
        OpenRecord& record = open_[i];
        // close_sent keeps Close to one call, because a state with a closing transition stays
        // finished but not closed for several frames.
        if (state->finished && !state->closed && !record.close_sent) {
            record.close_sent = true;
            state->Close("");
        }
    }
    // States queued by the top one in the loop above open now, before closed states are taken out.
    OpenNested();
    for (size_t i = 0; i < open_.size();) {
        if (!open_[i].state->closed) {
            ++i;
            continue;
        }
        // What the removed state queued now nests over the state it lay on.
        const HOMPopupState* gone = open_[i].state.get();
        // Both loops must run before the erase deletes the state. Example: B lies over A, queues C
        // and closes in one frame; C's asker becomes A, and the next frame opens C over A. Without
        // this, C would refer to a deleted state.
        for (HOMPopupQueueEntry& entry : queue_)
            if (entry.asker == gone) entry.asker = open_[i].below;
        for (OpenRecord& record : open_)
            if (record.below == gone) record.below = open_[i].below;
        open_.erase(open_.begin() + long(i));
    }
    // IsLive is tested before IsVisible, since the stored pointer may be stale.
    for (const std::unique_ptr<HOMPopupEntry>& entry : entries_)
        if (entry->update && IsLive(entry->popup) && entry->popup->IsVisible())
            entry->update(entry->popup, entry->user);
}

void HOMPopupManager::OpenNested() {
    HOMPopupState* top = GetActiveState();
    // Nothing nests over a finished state; its requests stay queued and pass to the state below on
    // removal.
    if (!top || top->finished) return;
    // top is fixed for the whole loop, so several requests from one asker open in the same pass,
    // each with that asker as below.
    for (size_t i = 0; i < queue_.size();) {
        if (queue_[i].asker != top) {
            ++i;
            continue;
        }
        HOMPopupQueueEntry next = queue_[i];
        queue_.erase(queue_.begin() + long(i));
        open_.push_back(OpenRecord{std::unique_ptr<HOMPopupState>(next.state), next.first,
                                   next.second, false, top});
        next.state->Open(next.first, next.second);
    }
}

// One open state that hides the room is enough to answer false; an empty list answers true.
bool HOMPopupManager::NeedsSceneBelow() const {
    for (const OpenRecord& record : open_)
        if (!record.state->closed && !record.state->NeedsSceneBelow()) return false;
    return true;
}

void HOMPopupManager::Render(const math::Vec2& offset, float scale) {
    // Opening order is drawing order, so nested states land on top. An invisible state still draws
    // its backdrop.
    for (OpenRecord& record : open_) {
        HOMPopupState* state = record.state.get();
        if (state->closed || !state->opened) continue;
        state->RenderBackdrop(offset, scale);
        if (state->visible) state->Render(offset, scale);
    }
}

// Searches from the newest down. A finished state that has not closed still counts, so it keeps
// the input during its closing transition.
HOMPopupState* HOMPopupManager::GetActiveState() const {
    for (auto it = open_.rbegin(); it != open_.rend(); ++it)
        if (!it->state->closed) return it->state.get();
    return nullptr;
}

bool HOMPopupManager::OnKeyDown(int key) {
    HOMPopupState* state = GetActiveState();
    if (!state) return false;
    // Marking the state lets a popup it queues from this handler nest over it. The handler's own
    // answer is dropped, here and in the other input methods.
    Serving serving(this, state);
    state->OnKeyDown(key);
    return true;
}

bool HOMPopupManager::OnKeyHeld(int key) {
    HOMPopupState* state = GetActiveState();
    if (!state) return false;
    Serving serving(this, state);
    state->OnKeyHeld(key);
    return true;
}

bool HOMPopupManager::OnMouseDown(const math::Vec2& position, int button) {
    HOMPopupState* state = GetActiveState();
    if (!state) return false;
    Serving serving(this, state);
    state->OnMouseDown(position, button);
    return true;
}

bool HOMPopupManager::OnMouseUp(const math::Vec2& position, int button) {
    HOMPopupState* state = GetActiveState();
    if (!state) return false;
    Serving serving(this, state);
    state->OnMouseUp(position, button);
    return true;
}

bool HOMPopupManager::OnMouseMove(const math::Vec2& position, int buttons) {
    HOMPopupState* state = GetActiveState();
    if (!state) return false;
    Serving serving(this, state);
    state->OnMouseMove(position, buttons);
    return true;
}

bool HOMPopupManager::OnMouseWheel(int step, const math::Vec2& position) {
    HOMPopupState* state = GetActiveState();
    if (!state) return false;
    Serving serving(this, state);
    state->OnMouseWheel(step, position);
    return true;
}

void HOMPopupManager::Clear() {
    // States are deleted after they left the lists, so a destructor finds them consistent.
    std::vector<OpenRecord> open;
    open.swap(open_);
    std::vector<HOMPopupQueueEntry> queue;
    queue.swap(queue_);
    // The top first: a nested state goes before the one it lay on.
    while (!open.empty()) open.pop_back();
    // Nothing else owns states that never opened.
    for (HOMPopupQueueEntry& entry : queue) delete entry.state;
}

}  // namespace hom
