/*
 * Supplies the default behaviour of a minigame and the shared tables around it: the stack of live
 * minigames, the type registry and the saved-state registry. The factory builds a minigame by type
 * name and sets its record only after the constructor has run. Setup then fills the UI, and Update
 * advances the list style, the UI and the hint. Construction and destruction keep the stack in
 * step, so it holds raw pointers and owns nothing.
 */
#include "minigames/base/hom_minigame_base.h"

#include <algorithm>

#include "core/hash.h"
#include "core/log.h"
#include "hom/audio/hom_event_manager.h"
#include "hom/keywords/hom_keywords.h"
#include "hom/layout/hom_layout.h"
#include "hom/room/hom_room.h"
#include "minigames/base/hom_item_list_style.h"
#include "minigames/base/hom_minigame_holder.h"
#include "minigames/base/hom_minigame_ui.h"

namespace hom {

namespace {}

// The object joins the stack while its record is still null and its derived part is not yet built,
// so a stack look-up from a derived constructor already finds it.
HOMMinigame::HOMMinigame(HOMRoom* room) : room_(room) {
    ComputeBounds();
    HOMMinigameStack::Push(this);
}

HOMMinigame::~HOMMinigame() {
    // Leaving the stack comes first, so the activate event for the minigame below is sent while
    // the layout and style still exist. The resets then destroy the layout before the style;
    // member destruction alone would take them the other way round.
    HOMMinigameStack::Remove(this);
    layout_.reset();
    style_.reset();
}

void HOMMinigame::ComputeBounds() {
    // An empty room leaves the bounds and full_screen_ as they were; full_screen_ starts true, so
    // Contains then accepts each point.
    if (!room_ || room_->GetItems().Count() == 0) return;
    // The box starts inside out so that items can only widen it: a single item at (0.2, 0.3) with
    // size (0.1, 0.1) gives lo (0.2, 0.3) and hi (0.3, 0.4).
    math::Vec2 lo(1.0f, 1.0f), hi(0.0f, 0.0f);
    for (const HOMItem* item : room_->GetItems().Items()) {
        const math::Vec2& p = item->GetPosition();
        const math::Vec2& s = item->GetSize();
        lo.x = std::min(lo.x, p.x);
        lo.y = std::min(lo.y, p.y);
        hi.x = std::max(hi.x, p.x + s.x);
        hi.y = std::max(hi.y, p.y + s.y);
    }
    bounds_min_ = lo;
    bounds_max_ = hi;
    const math::Vec2 max(lo.x + (hi.x - lo.x), lo.y + (hi.y - lo.y));
    // The small margins absorb float rounding: a box from 0 to 0.999999 on both axes is full
    // screen, one ending at 0.99 is not.
    full_screen_ = lo.x < 1e-6f && lo.y < 1e-6f && max.x > 0.999995f && max.y > 0.999995f;
}

void HOMMinigame::Setup() {
    if (ui_) {
        ui_->Show();
        RefreshList();
    }
    if (record_ && room_ && !record_->HintID.empty()) room_->ShowHint(record_->HintID, 1.0f, 0);
}

void HOMMinigame::Close() {
    if (style_) style_->Stop();
    if (ui_) ui_->Hide();
}

void HOMMinigame::Update(float seconds) {
    if (style_) {
        style_->Update(seconds);
        // A finished style is freed at once, so the render calls and IsBusy treat the minigame as
        // having none.
        if (style_->IsFinished()) {
            style_->Stop();
            style_.reset();
        }
    }
    if (ui_) ui_->Update(seconds);
    // The base room shows no messages, so nothing reports one in progress.
    if (record_ && room_ && !record_->HintID.empty()) room_->ShowHint(record_->HintID, 4.0f, -1);
}

void HOMMinigame::RenderUnder(const math::Vec2& position, int flag) {
    if (style_) style_->RenderUnder(position, flag);
}

void HOMMinigame::RenderOver(const math::Vec2& position, int flag) {
    if (style_) style_->RenderOver(position, flag);
    if (ui_) ui_->Render();
}

bool HOMMinigame::NextRound(int) {
    // By default a new round is a full restart. Returning true tells the holder to play on instead
    // of finishing.
    Start();
    return true;
}

bool HOMMinigame::IsRoundInRange(int first, int last) const {
    // A range that starts below 1 or runs backwards sets no limit, and neither does a record with
    // fewer than two rounds.
    if (first < 1 || last < first || !record_ || record_->Rounds < 2 || !holder_) return true;
    // The holder's count starts at 0 while ranges start at 1: with GetRound() at 1, current is 2,
    // so 2 to 3 matches and 1 to 1 does not.
    const int current = holder_->GetRound() + 1;
    return current >= first && current <= last;
}

void HOMMinigame::Start() {
    // Only the result flags are reset; an earlier close request or failed setup still makes IsOver
    // true.
    won_ = false;
    completed_ = false;
    fresh_ = true;
    Setup();
}

bool HOMMinigame::Win() {
    // Win and Quit both complete the minigame; won_ is what the holder's Finish reads to decide on
    // the reward steps.
    completed_ = true;
    won_ = true;
    return true;
}

void HOMMinigame::Quit() {
    completed_ = true;
    won_ = false;
}

bool HOMMinigame::RestoreState(const HOM_MINIGAME_DATA* record) {
    HOMMinigameState* state = HOMMinigameStateRegistry::Get().Find(record);
    return state && !state->empty && state->Restore(this);
}

bool HOMMinigame::StoreState(const HOM_MINIGAME_DATA* record) {
    HOMMinigameState* state = HOMMinigameStateRegistry::Get().Find(record);
    if (!state || !state->Store(this)) return false;
    // Cleared only after a successful Store, because RestoreState refuses a state still marked
    // empty.
    state->empty = false;
    return true;
}

bool HOMMinigame::Contains(const math::Vec2& p) const {
    if (IsFullScreen()) return true;
    return p.x >= bounds_min_.x && p.y >= bounds_min_.y && p.x <= bounds_max_.x &&
           p.y <= bounds_max_.y;
}

bool HOMMinigame::IsBusy() const { return style_ && style_->IsBusy(); }

float HOMMinigame::GetParam(const std::string& name) const {
    return record_ ? record_->GetParam(name) : -1.0f;
}

void HOMMinigame::LoadLayout(const std::string& name) {
    if (name.empty() || !room_) return;
    // The old layout goes before the new one is tried, so a failed load leaves the minigame with
    // no layout.
    if (layout_) layout_->Clear();
    layout_.reset();
    auto layout = std::make_unique<HOMLayout>(room_, false);
    if (!layout->Load("layouts/" + name + ".lua")) {
        VT_LOG(MSG_WARNING, "Failed to load layout " << name << " for minigame!!!");
        return;
    }
    layout_ = std::move(layout);
    // The hook captures this as a raw pointer, which holds because the layout is owned here. It is
    // set after Load, so loading does not trigger it.
    layout_->SetEditedHook([this] { OnLayoutEdited(); });
}

void HOMMinigame::SetItemListStyle(const std::string& name) {
    if (name.empty()) return;
    if (style_) style_->Stop();
    // If the factory gives null, the old style is gone all the same and the minigame runs without
    // one.
    style_.reset(HOMItemListStyleFactory::Get().Create(name, this));
    if (style_) style_->Start();
}

// --- open-minigame stack ------------------------------------------------------------------

std::vector<HOMMinigame*>& HOMMinigameStack::Get() {
    static std::vector<HOMMinigame*> stack;
    return stack;
}

void HOMMinigameStack::Push(HOMMinigame* minigame) { Get().push_back(minigame); }

void HOMMinigameStack::Remove(HOMMinigame* minigame) {
    std::vector<HOMMinigame*>& stack = Get();
    // The event is sent before the erase, so its handlers still see the closing minigame on top.
    // With A below B, removing B activates A, while removing A sends nothing.
    if (stack.size() >= 2 && stack.back() == minigame)
        HOMEventManager::Get().OnMinigameEvent(stack[stack.size() - 2]->GetRecord(),
                                               EVENT_ON_ACTIVATE);
    stack.erase(std::remove(stack.begin(), stack.end(), minigame), stack.end());
}

bool HOMMinigameStack::ContainsRecord(const HOM_MINIGAME_DATA* record) {
    for (const HOMMinigame* m : Get())
        if (m->GetRecord() == record) return true;
    return false;
}

HOMMinigame* HOMMinigameStack::Top() { return Get().empty() ? nullptr : Get().back(); }

HOMMinigame* HOMMinigameStack::FindByKind(int kind, int direction, const HOMMinigame* excluded) {
    const std::vector<HOMMinigame*>& stack = Get();
    const int n = int(stack.size());
    for (int k = 0; k < n; ++k) {
        // With three entries a negative direction visits indexes 2, 1, 0; zero or a positive one
        // visits 0, 1, 2.
        HOMMinigame* m = stack[size_t(direction < 0 ? n - 1 - k : k)];
        if (m->GetKind() == kind && m != excluded) return m;
    }
    return nullptr;
}

// --- type registry ------------------------------------------------------------------------

HOMMinigameFactory& HOMMinigameFactory::Get() {
    static HOMMinigameFactory factory;
    return factory;
}

// The registry is passed as *this because calling Get() from here would re-enter the
// initialisation of its own static.
HOMMinigameFactory::HOMMinigameFactory() { RegisterBuiltinMinigames(*this); }

void HOMMinigameFactory::Register(const std::string& type, Creator creator, bool replace) {
    if (type.empty()) return;
    const uint32_t key = util::HashString(type, true);
    if (!replace && creators_.count(key)) return;
    creators_[key] = std::move(creator);
}

bool HOMMinigameFactory::Has(const std::string& type) const {
    return creators_.count(util::HashString(type, true)) != 0;
}

HOMMinigame* HOMMinigameFactory::Create(const std::string& type, const HOM_MINIGAME_DATA* record,
                                        HOMRoom* room) const {
    auto it = creators_.find(util::HashString(type, true));
    // The second test matters because calling an empty std::function throws.
    if (it == creators_.end() || !it->second) return nullptr;
    HOMMinigame* minigame = it->second(room);
    if (minigame) minigame->SetData(record);
    return minigame;
}

// --- saved-state registry -----------------------------------------------------------------

HOMMinigameStateRegistry& HOMMinigameStateRegistry::Get() {
    static HOMMinigameStateRegistry registry;
    return registry;
}

void HOMMinigameStateRegistry::RegisterCreator(const std::string& type, Creator creator) {
    creators_[util::HashString(type, true)] = std::move(creator);
}

HOMMinigameState* HOMMinigameStateRegistry::Find(const HOM_MINIGAME_DATA* record) {
    HOMKeywordStore* store = GetKeywordStore();
    if (!store || !record) return nullptr;
    const int profile = store->GetProfileIndex();
    // The profile is part of the key, so two profiles keep separate states for the same record.
    const std::string key = record->Type + "_" + record->Name + "_" + std::to_string(profile + 1);
    const uint32_t hash = util::HashString(key, true);
    auto kept = states_.find(hash);
    if (kept != states_.end()) return kept->second.get();
    auto creator = creators_.find(util::HashString(record->Type, true));
    if (creator == creators_.end() || !creator->second) return nullptr;
    HOMMinigameState* state = creator->second();
    if (!state) return nullptr;
    state->name = record->Name;
    state->profile = profile;
    state->empty = true;
    // The registry owns the state and the caller only borrows it; the pointer stays valid when the
    // map grows, since the map stores unique_ptr.
    states_[hash].reset(state);
    return state;
}

}  // namespace hom
