// hom::HOMItem: one layer of a room. The base holds what every room object has: its place and
// size in screen units, its flags, its item record of infos/items.lua, its running actions,
// the hover glow and the hit test. Every flag change goes to the current profile's item state
// store, so the object comes back as it was left. The kinds (an image sprite, ...) derive from
// it and draw themselves. hom::HOMItemList is a room's list of objects in drawing order.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/math_types.h"
#include "hom/actions/hom_action.h"
#include "hom/state/hom_item_state.h"

namespace hom {

struct HOM_ITEM_DATA;
struct HOM_GROUP_DATA;
class HOMRoom;

enum HOMPickClass { PICK_ITEM = 0, PICK_DECORATION = 1, PICK_BGSCENE = 2 };
enum HOMBlendMode { BLEND_NORMAL = 0, BLEND_MULTIPLY = 1 };

// The offset of a point from a centre, turned back by a rotation in degrees: the point in the
// frame of an object drawn turned about that centre (turned in pixels, as drawn).
math::Vec2 ToUnrotated(const math::Vec2& point, const math::Vec2& centre, float rotation);
// An item's colour drawn with alpha `alpha`, each channel held within 0..1, as ARGB bytes.
uint32_t ClampedARGB(const math::Vec4& colour, float alpha);

class HOMItem : public HOMStatefulObject {
public:
    explicit HOMItem(HOMRoom* room);
    ~HOMItem() override;
    HOMItem(const HOMItem&) = delete;
    HOMItem& operator=(const HOMItem&) = delete;

    // Name, image, the layer's rectangle in pixels, its layer id and the kind's parameter.
    virtual void Init(const std::string& name, const std::string& image, int x, int y, int width,
                      int height, int layer_id, const std::string& parameter);
    // Back to the start position and the record's flags; the stored state is dropped.
    virtual void Reset();
    virtual void Update(float seconds);
    virtual void SetRenderOffset(const math::Vec2& offset, float scale);
    virtual void Render(const math::Vec2& position, const math::Vec2& offset, float scale) = 0;
    virtual void UpdateHoverGlow(const math::Vec2& position, const math::Vec2& offset, float scale);
    virtual bool HitTest(const math::Vec2& point) const;
    // Runs the record's OnUse list.
    virtual void Use();
    virtual void SetImage(const std::string& image) { image_ = image; }
    virtual std::string GetKindName() const { return std::string(); }
    virtual void* GetVisual() { return nullptr; }

    // The room's per-object drawing step: nothing when hidden, excluded or faded out.
    void Draw(const math::Vec2& offset, float scale);

    void SetActive(bool on);
    void SetHint(bool on);
    void SetSparkle(bool on);
    void SetGlow(bool on);
    void SetKilled(bool on);
    // The record's keyword conditions applied (with keywords on): Keyword_Delete kills,
    // Keyword_Done deactivates, Keyword_Visible shows a hidden object, Keyword_Hide hides it.
    void UpdateKeywordState();
    // No setter of its own in the store's sense: callers that change it store it themselves.
    void SetVisible(bool on) { visible_ = on; }
    void SetExcluded(bool on) { excluded_ = on; }
    // A disabled object is drawn but fails its hit test (a minigame's HideIfUnused items).
    void SetDisabled(bool on) { disabled_ = on; }
    bool IsDisabled() const { return disabled_; }

    void RunActions(const std::string& list);
    void UpdateActions(float seconds);
    // Every running action that has not finished gets its finish call; they stay listed.
    void StopActions();
    bool IsBusy() const;
    bool HasRunningActions() const { return !actions_.empty(); }

    bool HasGroup() const;
    bool IsInGroupNamed(const std::string& group, bool first_only) const;
    bool IsInGroup(const HOM_GROUP_DATA* group, bool first_only) const;
    std::string GetGroupName(int n) const;
    std::string GetDescription() const;
    // The glow colour of the moment: the colour with a pulsing alpha, ARGB.
    uint32_t GetGlowColour() const;

    // HOMStatefulObject
    std::string GetStateKey() const override;
    bool SavesState() const override { return saves_state_; }
    bool IsExcluded() const override { return excluded_; }
    HOMObjectState GetObjectState() const override;
    void SetObjectState(const HOMObjectState& state) override;

    HOMRoom* GetRoom() const { return room_; }
    const HOM_ITEM_DATA* GetRecord() const { return record_; }
    const std::string& GetName() const { return name_; }
    const std::string& GetImage() const { return image_; }
    int GetLayerID() const { return layer_id_; }
    void SetLayerID(int id) { layer_id_ = id; }
    const math::Vec2& GetPosition() const { return position_; }
    void SetPosition(const math::Vec2& p) { position_ = p; }
    const math::Vec2& GetStartPosition() const { return start_position_; }
    const math::Vec2& GetSize() const { return size_; }
    float GetRotation() const { return rotation_; }
    void SetRotation(float degrees) { rotation_ = degrees; }
    const math::Vec4& GetColour() const { return colour_; }
    void SetColour(const math::Vec4& c) { colour_ = c; }
    bool IsVisible() const { return visible_; }
    bool IsActive() const { return active_; }
    bool IsKilled() const { return killed_; }
    bool GetHint() const { return hint_; }
    bool GetSparkle() const { return sparkle_; }
    bool GetGlow() const { return glow_; }
    void SetSavesState(bool on) { saves_state_ = on; }
    int GetBlendMode() const { return blend_mode_; }
    void SetBlendMode(int mode) { blend_mode_ = mode; }
    float GetActionAlpha() const { return action_alpha_; }
    float GetActionScale() const { return action_scale_; }
    int GetPickClass() const { return pick_class_; }
    void SetForceGlow(bool on) { force_glow_ = on; }
    bool GetForceGlow() const { return force_glow_; }
    float GetGlowLevel() const { return glow_level_; }

protected:
    // The rectangle test (rotated about the centre) of the base.
    bool HitTestRect(const math::Vec2& point) const;
    // True when the room shows this object as hovered.
    bool IsHovered() const;
    // The flags changed: the whole state goes to the current profile's store.
    void StoreState();

    HOMRoom* room_;
    const HOM_ITEM_DATA* record_ = nullptr;
    math::Vec2 start_position_;
    math::Vec2 position_;
    math::Vec2 size_;
    math::Vec4 colour_{1.0f, 1.0f, 1.0f, 1.0f};
    float rotation_ = 0.0f;
    bool excluded_ = false;
    bool disabled_ = false;
    bool visible_ = true;
    bool active_ = true;
    bool killed_ = false;
    bool hint_ = false;
    bool sparkle_ = false;
    bool glow_ = false;
    bool saves_state_ = true;
    bool keyword_lock_ = false;
    bool paused_ = false;
    int layer_id_ = 0;
    std::string name_;
    std::string image_;
    std::string parameter_;
    int blend_mode_ = BLEND_NORMAL;
    float action_alpha_ = 1.0f;
    float action_scale_ = 1.0f;
    int pick_class_ = PICK_DECORATION;
    bool force_glow_ = false;
    float glow_level_ = 0.0f;
    HOMActionList actions_;
};

// A room's objects in drawing order (the first drawn first).
class HOMItemList {
public:
    explicit HOMItemList(bool owning = true) : owning_(owning) {}
    ~HOMItemList() { DeleteAll(); }
    HOMItemList(const HOMItemList&) = delete;
    HOMItemList& operator=(const HOMItemList&) = delete;

    void Add(HOMItem* item) { items_.push_back(item); }
    bool IndexOf(const HOMItem* item, int& index) const;
    // The first object hit at the point, from the last one down when direction < 0; null while
    // the list is disabled.
    HOMItem* FindItemAt(const math::Vec2& point, int direction) const;
    // As FindItemAt, only objects of the pick class (an inactive item counts as decoration);
    // the enabled flag is not looked at.
    HOMItem* PickItem(const math::Vec2& point, int pick_class, int direction) const;
    // The first object of that name (case ignored).
    HOMItem* FindByName(const std::string& name) const;
    void RenderItems(const math::Vec2& offset, float scale);
    // Killed objects move to `other`, scanning from the last one.
    void MoveKilledTo(HOMItemList& other);
    // Deletes the objects when owning, then empties the list.
    void DeleteAll();
    // Takes an object off the list without deleting it.
    bool Remove(HOMItem* item);

    std::vector<HOMItem*>& Items() { return items_; }
    const std::vector<HOMItem*>& Items() const { return items_; }
    int Count() const { return int(items_.size()); }
    bool IsEnabled() const { return enabled_; }

private:
    std::vector<HOMItem*> items_;
    bool owning_;
    bool enabled_ = true;
};

}  // namespace hom
