#include "hom/popups/hom_popup_manager.h"

#include <strings.h>

#include "gameflow/ui_popup.h"

namespace hom {

HOMPopupManager& HOMPopupManager::Get() {
    static HOMPopupManager manager;
    return manager;
}

HOMPopupManager::~HOMPopupManager() { Clear(); }

namespace {

// Gameflow's popup manager still holds the pop-up (it deletes them all when it is cleared).
bool IsLive(const gameflow::UIPopup* popup) {
    if (!popup) return false;
    for (const auto& held : gameflow::UIPopupManager::GetInstance()->GetPopups())
        if (held.get() == popup) return true;
    return false;
}

}  // namespace

gameflow::UIPopup* HOMPopupManager::RegisterPopup(const std::string& name, HOMPopupCallback update,
                                                  HOMPopupCallback show, HOMPopupCallback hide,
                                                  void* user) {
    HOMPopupEntry* known = by_name_.Find(name);
    if (known && IsLive(known->popup)) return known->popup;
    gameflow::UIPopup* popup = gameflow::UIPopupManager::GetInstance()->AddPopup(name, "");
    // A .ui file that did not load gives gameflow a pop-up without a panel: none here.
    if (popup && !popup->GetPanel()) popup = nullptr;
    if (known) {
        // Gameflow's pop-ups were cleared (a new run): the entry follows the new pop-up.
        known->popup = popup;
        return popup;
    }
    if (!popup) return nullptr;
    auto entry =
        std::make_unique<HOMPopupEntry>(HOMPopupEntry{name, popup, update, show, hide, user});
    by_name_.Add(name, entry.get());
    entries_.push_back(std::move(entry));
    return popup;
}

const HOMPopupEntry* HOMPopupManager::FindEntry(const std::string& name) const {
    return by_name_.Find(name);
}

bool HOMPopupManager::ShowPopup(const std::string& name) {
    gameflow::UIPopup* popup = gameflow::UIPopupManager::GetInstance()->ShowPopup(name, false);
    if (!popup) return false;
    if (HOMPopupEntry* entry = by_name_.Find(name))
        if (entry->show && entry->popup == popup) entry->show(popup, entry->user);
    return true;
}

bool HOMPopupManager::HidePopup(const std::string& name) {
    if (HOMPopupEntry* entry = by_name_.Find(name))
        if (entry->hide && IsLive(entry->popup)) entry->hide(entry->popup, entry->user);
    gameflow::UIPopupManager::GetInstance()->HidePopup(name);
    return true;
}

void HOMPopupManager::QueuePopup(HOMPopupState* state, bool flag, const std::string& first,
                                 const std::string& second) {
    if (!state) return;
    queue_.push_back(HOMPopupQueueEntry{state, first, second, flag});
}

HOMPopupState* HOMPopupManager::FindPopupState(const std::string& name, int kind,
                                               const HOMPopupState* exclude) const {
    for (const OpenRecord& record : open_) {
        HOMPopupState* state = record.state.get();
        if (state->closed || state == exclude) continue;
        if (kind >= 0 && state->kind != kind) continue;
        if (!name.empty() && strcasecmp(state->GetName().c_str(), name.c_str()) != 0) continue;
        return state;
    }
    return nullptr;
}

void HOMPopupManager::Update(float dt) {
    if (open_.empty() && !queue_.empty()) {
        HOMPopupQueueEntry next = queue_.front();
        queue_.erase(queue_.begin());
        open_.push_back(
            OpenRecord{std::unique_ptr<HOMPopupState>(next.state), next.first, next.second, false});
        next.state->Open(next.first, next.second);
    }
    // Index walk: a state's Update may queue further states (never open them).
    for (size_t i = 0; i < open_.size(); ++i) {
        OpenRecord& record = open_[i];
        HOMPopupState* state = record.state.get();
        if (!state->closed) state->Update(dt);
        if (state->finished && !state->closed && !record.close_sent) {
            record.close_sent = true;
            state->Close("");
        }
    }
    for (size_t i = 0; i < open_.size();) {
        if (open_[i].state->closed)
            open_.erase(open_.begin() + long(i));
        else
            ++i;
    }
    for (const std::unique_ptr<HOMPopupEntry>& entry : entries_)
        if (entry->update && IsLive(entry->popup) && entry->popup->IsVisible())
            entry->update(entry->popup, entry->user);
}

bool HOMPopupManager::NeedsSceneBelow() const {
    for (const OpenRecord& record : open_)
        if (!record.state->closed && !record.state->NeedsSceneBelow()) return false;
    return true;
}

void HOMPopupManager::Render(const math::Vec2& offset, float scale) {
    for (OpenRecord& record : open_) {
        HOMPopupState* state = record.state.get();
        if (state->closed || !state->opened) continue;
        state->RenderBackdrop(offset, scale);
        if (state->visible) state->Render(offset, scale);
    }
}

HOMPopupState* HOMPopupManager::GetActiveState() const {
    for (auto it = open_.rbegin(); it != open_.rend(); ++it)
        if (!it->state->closed) return it->state.get();
    return nullptr;
}

bool HOMPopupManager::OnKeyDown(int key) {
    HOMPopupState* state = GetActiveState();
    if (!state) return false;
    state->OnKeyDown(key);
    return true;
}

bool HOMPopupManager::OnMouseDown(const math::Vec2& position, int button) {
    HOMPopupState* state = GetActiveState();
    if (!state) return false;
    state->OnMouseDown(position, button);
    return true;
}

bool HOMPopupManager::OnMouseUp(const math::Vec2& position, int button) {
    HOMPopupState* state = GetActiveState();
    if (!state) return false;
    state->OnMouseUp(position, button);
    return true;
}

bool HOMPopupManager::OnMouseMove(const math::Vec2& position, int buttons) {
    HOMPopupState* state = GetActiveState();
    if (!state) return false;
    state->OnMouseMove(position, buttons);
    return true;
}

void HOMPopupManager::Clear() {
    // States are deleted after they left the lists, so a destructor finds them consistent.
    std::vector<OpenRecord> open;
    open.swap(open_);
    std::vector<HOMPopupQueueEntry> queue;
    queue.swap(queue_);
    open.clear();
    for (HOMPopupQueueEntry& entry : queue) delete entry.state;
}

}  // namespace hom
