/*
 * Implements what a room's objects share, and the list that holds them. Init turns a layer's pixel
 * rectangle into fractions of the screen, takes the flags from the item record and then applies
 * the stored state; later flag setters write the whole state back to the store. Update advances
 * the running actions, which multiply into one alpha and one scale, and Draw and HitTest read the
 * results together with the flags. Keyword conditions change those same flags. The list keeps its
 * objects in drawing order, so a search from the back meets the topmost object first.
 */
#include "hom/items/hom_item.h"

#include <algorithm>
#include <cmath>

#include "core/frame_timer.h"
#include "hom/audio/hom_event_manager.h"
#include "hom/data/hom_item_data.h"
#include "hom/keywords/hom_keywords.h"
#include "hom/room/hom_room.h"
#include "hom/state/hom_profiles.h"
#include "platform/win32/win32_text.h"
#include "render/graphics.h"

namespace hom {

namespace {

// Draw and HitTest share this alpha limit, so an object too faint to be drawn cannot be clicked
// either.
constexpr float kFadedOut = 0.001f;

}  // namespace

math::Vec2 ToUnrotated(const math::Vec2& point, const math::Vec2& centre, float rotation) {
    // Turned in pixels, as the quad is turned on screen.
    const float w = float(ScreenWidth), h = float(ScreenHeight);
    math::Vec2 d = point - centre;
    if (w <= 0.0f || h <= 0.0f) return d;
    // X is brought to units of the screen height so that the turn works on true distances. On an
    // 800 x 600 screen an offset of (0.3, 0) becomes (0.4, 0), both 240 pixels; with a rotation of
    // 90, theta is 90, a is 0 and the result is (0, 0.4).
    d.x *= w / h;
    const float len2 = d.x * d.x + d.y * d.y;
    if (len2 > 0.0f) {
        // The angle runs from +y towards +x, hence atan2(x, y) here and sine for x, cosine for y
        // below.
        const float theta = std::atan2(d.x, d.y) * math::kRadToDeg;
        const float len = std::sqrt(len2);
        const float a = (theta - rotation) * math::kDegToRad;
        d = math::Vec2(len * std::sin(a), len * std::cos(a));
    }
    d.x *= h / w;
    return d;
}

HOMItem::HOMItem(HOMRoom* room) : room_(room) {}

HOMItem::~HOMItem() = default;

void HOMItem::Init(const std::string& name, const std::string& image, int x, int y, int width,
                   int height, int layer_id, const std::string& parameter) {
    name_ = name;
    image_ = image;
    parameter_ = parameter;
    layer_id_ = layer_id;
    // Without a record the member defaults stand: visible, active and PICK_DECORATION.
    record_ = name.empty() ? nullptr : GetItemTable().Find(name);
    if (record_) {
        visible_ = record_->IsVisible;
        active_ = record_->IsActive;
        sparkle_ = record_->IsSparkling;
        hint_ = record_->ShowHint;
        glow_ = record_->IsGlowing;
        excluded_ = false;
        disabled_ = false;
        pick_class_ = PICK_ITEM;
    }
    const float sx = ScreenInvWidth, sy = ScreenInvHeight;
    position_ = math::Vec2(float(x) * sx, float(y) * sy);
    // Taken before the stored state is applied, so Reset returns to the layer's own place and not
    // to a saved one.
    start_position_ = position_;
    size_ = math::Vec2(float(width) * sx, float(height) * sy);
    // Applied after the record's flags so that the stored ones win, and before the event below so
    // that the event goes by the restored active flag.
    if (HOMItemStateStore* store = GetItemStateStore()) store->Apply(*this);
    if (active_) HOMEventManager::Get().OnItemEvent(this, EVENT_ACTIVE_LOOP);
}

void HOMItem::Reset() {
    if (!record_) return;
    position_ = start_position_;
    rotation_ = 0.0f;
    visible_ = record_->IsVisible;
    active_ = record_->IsActive;
    sparkle_ = record_->IsSparkling;
    hint_ = record_->ShowHint;
    glow_ = record_->IsGlowing;
    excluded_ = false;
    disabled_ = false;
    // The flags above are assigned directly because the setters would write to the store; the
    // entry is dropped once they are back.
    if (HOMItemStateStore* store = GetItemStateStore()) store->Remove(*this);
}

void HOMItem::Update(float seconds) {
    if (!paused_) UpdateActions(seconds);
    // The fall of 2 per second always runs, even while paused_ holds the actions. UpdateHoverGlow
    // adds 4 per second, so a hovered object gains about 2 per second net and takes about half a
    // second to reach full glow, as long as it takes to lose it.
    glow_level_ = std::clamp(glow_level_ - 2.0f * seconds, 0.0f, 1.0f);
    action_alpha_ = std::clamp(action_alpha_, 0.0f, 1.0f);
}

void HOMItem::SetRenderOffset(const math::Vec2&, float) {}

void HOMItem::UpdateHoverGlow(const math::Vec2&, const math::Vec2&, float) {
    if ((IsHovered() && glow_) || force_glow_)
        glow_level_ =
            std::clamp(glow_level_ + 4.0f * FrameTimer::GetInstance().GetFrameTime(), 0.0f, 1.0f);
}

bool HOMItem::HitTestRect(const math::Vec2& point) const {
    if (std::fabs(rotation_) <= 1.0e-6f)
        return position_.x <= point.x && point.x <= position_.x + size_.x &&
               position_.y <= point.y && point.y <= position_.y + size_.y;
    const float r = 0.5f * std::max(size_.x, size_.y);
    const math::Vec2 centre = position_ + size_ * 0.5f;
    const math::Vec2 d0 = point - centre;
    if (d0.x * d0.x + d0.y * d0.y > 2.0f * r * r) return false;
    // With the point turned back into the object's own frame, the rotated case becomes a plain
    // comparison with the half sizes.
    const math::Vec2 d = ToUnrotated(point, centre, rotation_);
    return std::fabs(d.x) <= 0.5f * size_.x && std::fabs(d.y) <= 0.5f * size_.y;
}

bool HOMItem::HitTest(const math::Vec2& point) const {
    // Inactive and disabled objects are refused here although Draw still shows them.
    if (excluded_ || disabled_ || !visible_ || !active_ || action_alpha_ < kFadedOut) return false;
    return HitTestRect(point);
}

void HOMItem::Use() {
    if (record_ && !record_->OnUse.empty()) RunActions(record_->OnUse);
}

void HOMItem::Draw(const math::Vec2& offset, float scale) {
    if (excluded_ || !visible_ || action_alpha_ < kFadedOut || action_scale_ < kFadedOut) return;
    const float s = scale * action_scale_;
    SetRenderOffset(offset, s);
    Render(position_, offset, s);
    // The last condition keeps calling the virtual hook after the pointer has left, so an override
    // can go on while the glow dies away; the base version only raises the level.
    if ((IsHovered() && glow_) || force_glow_ || glow_level_ > kFadedOut)
        UpdateHoverGlow(position_, offset, s);
}

bool HOMItem::IsHovered() const { return room_ && room_->GetHoveredItem() == this; }

void HOMItem::StoreState() { StoreItemState(*this); }

void HOMItem::SetActive(bool on) {
    active_ = on;
    StoreState();
}

void HOMItem::SetHint(bool on) {
    hint_ = on;
    StoreState();
}

void HOMItem::SetSparkle(bool on) {
    sparkle_ = on;
    StoreState();
}

void HOMItem::SetGlow(bool on) {
    glow_ = on;
    StoreState();
}

void HOMItem::SetKilled(bool on) {
    killed_ = on;
    StoreState();
}

void HOMItem::UpdateKeywordState() {
    HOMKeywordStore* store = GetKeywordStore();
    if (!record_ || keyword_lock_ || !store) return;
    // Deletion is tested first and ends the call: an object killed now gets neither the done step
    // nor a show or hide event.
    if (!killed_ && !record_->Keyword_Delete.empty() &&
        TestKeywords(store, record_->Keyword_Delete)) {
        SetKilled(true);
        return;
    }
    // Once all four flags are down this test fails, so the setters, each of which stores the whole
    // state, do not run again at every call.
    if ((active_ || hint_ || sparkle_ || glow_) && !record_->Keyword_Done.empty() &&
        TestKeywords(store, record_->Keyword_Done)) {
        SetActive(false);
        SetHint(false);
        SetSparkle(false);
        SetGlow(false);
        force_glow_ = false;
    }
    // Visibility from keywords is not stored: the conditions give it again at every load.
    if (!visible_) {
        if (!record_->Keyword_Visible.empty() && TestKeywords(store, record_->Keyword_Visible)) {
            HOMEventManager::Get().OnItemEvent(this, EVENT_ON_SHOW);
            visible_ = true;
        }
        // An object shown just above goes on to the hide test in the same call, so Keyword_Hide
        // has the last word when both conditions hold.
        if (!visible_) return;
    }
    if (!record_->Keyword_Hide.empty() && TestKeywords(store, record_->Keyword_Hide)) {
        HOMEventManager::Get().OnItemEvent(this, EVENT_ON_HIDE);
        visible_ = false;
    }
}

void HOMItem::RunActions(const std::string& list) {
    bool shades = false;
    for (const std::string& name : SplitActionList(list)) {
        // The run object lives for one pass of the loop, so it spans both the creation and the
        // execution of the actions of this name.
        const HOMListRun run(this, name);
        if (!run.Allowed()) continue;
        HOMActionList made;
        HOMActionRegistry::Get().CreateActions(name, room_, this, made);
        for (auto& action : made) {
            // The raw pointer outlives the move: the vector takes over the ownership, while the
            // action itself stays at the same address.
            HOMAction* a = action.get();
            actions_.push_back(std::move(action));
            a->Execute();
            shades = shades || a->HasAlpha() || a->HasScale();
        }
    }
    // A zero step works out the new alpha and scale at once; otherwise a draw before the next
    // Update would still use the old values.
    if (shades) UpdateActions(0.0f);
}

void HOMItem::UpdateActions(float seconds) {
    // Both products are built anew from 1 on each call. Two actions with alpha 0.5 give 0.25, and
    // a finished action drops out, so its effect does not last beyond its end.
    action_alpha_ = 1.0f;
    action_scale_ = 1.0f;
    // Going down by index lets an erase at i leave the entries still to be visited in place.
    for (size_t i = actions_.size(); i-- > 0;) {
        HOMAction* a = actions_[i].get();
        a->Update(seconds);
        if (a->IsFinished()) {
            // Taken off the list first: OnFinish may start new actions on this object.
            std::unique_ptr<HOMAction> done = std::move(actions_[i]);
            actions_.erase(actions_.begin() + long(i));
            done->Finish();
            continue;
        }
        if (a->HasAlpha()) action_alpha_ *= a->GetAlpha();
        if (a->HasScale()) action_scale_ *= a->GetScale();
    }
}

void HOMItem::StopActions() {
    // Indexed, with the size read again each time, because Finish may start new actions and so
    // make the vector grow during the loop.
    for (size_t i = 0; i < actions_.size(); ++i)
        if (actions_[i] && !actions_[i]->IsFinished()) actions_[i]->Finish();
}

bool HOMItem::IsBusy() const {
    for (const auto& a : actions_)
        if (a->BlocksInput()) return true;
    return false;
}

bool HOMItem::HasGroup() const { return record_ && !record_->Groups.empty(); }

bool HOMItem::IsInGroupNamed(const std::string& group, bool first_only) const {
    if (!HasGroup()) return false;
    if (first_only) return SameName(record_->Groups.front(), group);
    return record_->HasGroup(group);
}

bool HOMItem::IsInGroup(const HOM_GROUP_DATA* group, bool first_only) const {
    if (!HasGroup() || !group) return false;
    // HasGroup has ruled out an empty list, so entry 0 exists. Names are looked up in the group
    // table and compared by record address.
    const size_t n = first_only ? 1 : record_->Groups.size();
    for (size_t i = 0; i < n; ++i)
        if (GetGroupTable().Find(record_->Groups[i]) == group) return true;
    return false;
}

std::string HOMItem::GetGroupName(int n) const {
    if (!record_ || n < 0 || size_t(n) >= record_->Groups.size()) return std::string();
    return record_->Groups[size_t(n)];
}

std::string HOMItem::GetDescription() const {
    return record_ ? record_->Description : std::string();
}

uint32_t ClampedARGB(const math::Vec4& colour, float alpha) {
    // The fraction is cut off, not rounded: 0.5 gives 127. The colour (1, 0.5, 0) with alpha 1
    // becomes 0xFFFF7F00; colour.w is not read, so a caller that wants it multiplies it into
    // alpha.
    auto byte = [](float v) { return uint32_t(std::clamp(v, 0.0f, 1.0f) * 255.0f); };
    return byte(alpha) << 24 | byte(colour.x) << 16 | byte(colour.y) << 8 | byte(colour.z);
}

uint32_t HOMItem::GetGlowColour() const {
    const float level = std::clamp(glow_level_, 0.0f, 1.0f);
    const float t = float(FrameTimer::GetInstance().GetTotalTime());
    // The factor swings between 0.75 and 1.25. At level 1 the clamp flattens the upper half,
    // leaving dips to 0.75; at level 0.5 the pulse runs from 0.375 to 0.625.
    const float pulse = std::clamp((std::sin(3.0f * t) * 0.25f + 1.0f) * level, 0.0f, 1.0f);
    return ClampedARGB(colour_, pulse * colour_.w);
}

std::string HOMItem::GetStateKey() const {
    const HOM_ROOM_DATA* record = room_ ? room_->GetRecord() : nullptr;
    return MakeStateKey(record ? record->Name : std::string(), name_);
}

HOMObjectState HOMItem::GetObjectState() const {
    HOMObjectState s;
    s.pos = position_;
    s.rotation = rotation_;
    s.active = active_;
    // An excluded object is recorded as invisible, so a state taken now and set again later leaves
    // visible_ false.
    s.visible = visible_ && !excluded_;
    s.hint = hint_;
    s.sparkle = sparkle_;
    s.killed = killed_;
    s.glow = glow_;
    return s;
}

void HOMItem::SetObjectState(const HOMObjectState& s) {
    // Fields are written directly, not through the setters, so taking over a state does not store
    // it again.
    position_ = s.pos;
    rotation_ = s.rotation;
    active_ = s.active;
    visible_ = s.visible;
    hint_ = s.hint;
    sparkle_ = s.sparkle;
    killed_ = s.killed;
    glow_ = s.glow;
}

// ---- HOMItemList -------------------------------------------------------------------------------

bool HOMItemList::IndexOf(const HOMItem* item, int& index) const {
    // On failure index is left untouched, so callers must look at the result first.
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i] == item) {
            index = int(i);
            return true;
        }
    return false;
}

HOMItem* HOMItemList::FindItemAt(const math::Vec2& point, int direction) const {
    if (!enabled_) return nullptr;
    const int n = int(items_.size());
    for (int k = 0; k < n; ++k) {
        // With three objects and direction -1 the order is 2, 1, 0: the last drawn, on top, is
        // asked first.
        HOMItem* item = items_[size_t(direction < 0 ? n - 1 - k : k)];
        if (item->HitTest(point)) return item;
    }
    return nullptr;
}

HOMItem* HOMItemList::PickItem(const math::Vec2& point, int pick_class, int direction) const {
    const int n = int(items_.size());
    for (int k = 0; k < n; ++k) {
        HOMItem* item = items_[size_t(direction < 0 ? n - 1 - k : k)];
        int cls = item->GetPickClass();
        // The base HitTest refuses inactive objects, so an item demoted here is found only if its
        // kind overrides HitTest to accept them.
        if (cls == PICK_ITEM && !item->IsActive()) cls = PICK_DECORATION;
        if (cls == pick_class && item->HitTest(point)) return item;
    }
    return nullptr;
}

HOMItem* HOMItemList::FindByName(const std::string& name) const {
    for (HOMItem* item : items_)
        if (win32::EqualsNoCase(item->GetName(), name)) return item;
    return nullptr;
}

void HOMItemList::RenderItems(const math::Vec2& offset, float scale) {
    for (HOMItem* item : items_)
        if (item->IsVisible() && !item->IsExcluded()) item->Draw(offset, scale);
}

// From [A, B, C] with A and C killed, this list keeps [B] and the other receives C, then A.
// Deleting them is from then on a matter of the other list's owning flag.
void HOMItemList::MoveKilledTo(HOMItemList& other) {
    for (size_t i = items_.size(); i-- > 0;) {
        if (!items_[i]->IsKilled()) continue;
        other.Add(items_[i]);
        items_.erase(items_.begin() + long(i));
    }
}

void HOMItemList::DeleteAll() {
    // Emptied first: an object's destructor may look at the list.
    std::vector<HOMItem*> doomed;
    doomed.swap(items_);
    // A list that does not own its objects just forgets the pointers.
    if (owning_)
        for (HOMItem* item : doomed) delete item;
}

// After this the list's destructor no longer reaches the object, so the caller must see to its
// lifetime.
bool HOMItemList::Remove(HOMItem* item) {
    auto it = std::find(items_.begin(), items_.end(), item);
    if (it == items_.end()) return false;
    items_.erase(it);
    return true;
}

}  // namespace hom
