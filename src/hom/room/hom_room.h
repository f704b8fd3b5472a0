// hom::HOMRoom: one hidden-object room. Its layers come from the room script named by its row
// of infos/room.lua, each made into a room object; the room updates and draws them in layer
// order (a higher LayerID lies further back), runs its scripted actions, plays its ambient
// sounds and tracks the object under the pointer. Game states and minigames own a room (or get
// one from hom::HOMRoomManager), Load it, then drive it every frame.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <functional>

#include "core/counter.h"
#include "core/data_limits.h"
#include "core/editor_host.h"
#include "core/math_types.h"
#include "core/scripthelper.h"
#include "hom/actions/hom_action.h"
#include "hom/data/hom_item_data.h"
#include "hom/data/hom_list_data.h"
#include "hom/data/hom_room_data.h"
#include "hom/items/hom_item.h"
#include "uikit/sprite_batch.h"

namespace background {
class BGScene;
}

namespace hom {

class HOMLayout;
class HOMRoomPostEffect;
struct HOMInventoryEntry;
class HOMItemEffect;

class HOMRoom {
public:
    // The most layers a room script may have (core/data_limits.h).
    static constexpr size_t kMaxLayers = size_t(limits::kRoomLayers);
    // Seconds a hovered item's description is shown.
    static constexpr float kHoverMessageTime = 4.0f;
    // The hint's effect for an item whose record names none (an effect of infos/effects.lua).
    static constexpr const char* kDefaultHintFX = "hint_glow";
    // Debug keys of OnKeyDown (virtual-key codes).
    static constexpr int kKeyPageUp = 33;
    static constexpr int kKeyPageDown = 34;
    static constexpr int kKeyBackgroundText = 68;  // D
    static constexpr int kEditorKey = 114;         // F3
    static constexpr int kKeyShowNames = 118;      // F7

    HOMRoom();
    virtual ~HOMRoom();
    HOMRoom(const HOMRoom&) = delete;
    HOMRoom& operator=(const HOMRoom&) = delete;

    // Deletes the objects, actions and links; the record, name and folder stay.
    virtual void Unload();
    // The player leaves: loops given up, actions finished, pending lists dropped.
    virtual void Leave();
    // The room of that name of infos/room.lua with the layers of its script; false (logged)
    // for an unknown room or a script that does not run.
    virtual bool Load(const std::string& name);
    virtual void Update(float seconds);
    virtual void Render(const math::Vec2& offset, float scale);
    virtual void RenderOverlay(const math::Vec2& /*offset*/, float /*scale*/) {}
    // The room's editor is open, a layout's over the room, or the selected background scene's.
    virtual bool IsEditing() const;
    virtual bool AllowDebugInput() const { return true; }
    // Every tooltip and message of the framework goes through here; the base shows nothing.
    virtual void ShowMessage(const std::string& /*text*/, float /*seconds*/, int /*flag*/) {}
    // True when the black list (an item list of infos/itemlist.lua) matches the layer name.
    virtual bool IsBlackListed(const std::string& layer_name) const;
    // Called by Load after the layers were made, while the script's state is still open.
    virtual void OnLayersLoaded(script::LuaState* /*state*/) {}

    // Input (hom_room_input.cpp). Points are in screen units; button 0 is the left one. With
    // AllowDebugInput, keys, presses, releases, moves and the wheel also reach the selected
    // background scene; the room's editor, while open, hears them all.
    virtual void OnKeyHeld(int key);
    // Debug keys (only with AllowDebugInput): PgUp/PgDown select the next/previous background
    // scene unless editing; D shows which one is selected; F7 the names of the objects under
    // the pointer; F3 opens or closes the room's editor. Other keys (F3 too) go on to the
    // editor and the selected background scene.
    virtual void OnKeyDown(int key);
    virtual void OnMouseDown(int button, const math::Vec2& point);
    // The editors hear the release; unless one is open, it is a click (OnClick).
    virtual void OnMouseUp(int button, const math::Vec2& point);
    virtual void OnMouseHeld(int button, const math::Vec2& point);
    virtual void OnMouseMove(const math::Vec2& point, const math::Vec2& delta);
    virtual void OnMouseWheel(int delta, const math::Vec2& point);
    virtual void OnInventoryMouseUp(int button, const math::Vec2& point);
    // A click in the room: a pick-up, a use, or a combination with the held item.
    virtual void OnClick(const math::Vec2& point, bool other_button);
    // A click on the inventory: takes a slot's item on the pointer, or puts the held one back.
    virtual void OnInventoryClick(const math::Vec2& point, bool other_button);
    // The held item used on `target`; true when a combination of infos/combinations.lua ran.
    virtual bool Combine(HOMItem* target, const HOM_ITEM_DATA* held, bool click_through);
    // The held item used on an inventory entry: a pair of infos/combinations.lua spends what it
    // deletes, adds its Result and runs its Action; false (nothing done) without a pair.
    bool CombineCarried(const HOMInventoryEntry* entry);
    // Hooks around a combination: false stops the framework's own handling.
    virtual bool OnCombineSucceeded(HOMItem* /*target*/, const HOM_COMBINATION_DATA* /*c*/) {
        return true;
    }
    virtual bool OnCombineFailed(HOMItem* /*target*/, const HOM_COMBINATION_DATA* /*c*/) {
        return true;
    }
    virtual std::string GetCombineFailedText() const { return "DEFAULT_COMBINE_FAILED"; }
    virtual std::string GetIncompleteSetText() const { return "NEED_COMPLETE_SET"; }
    // The text of a Hints record (its DefaultDesc), or the name itself, through ShowMessage.
    void ShowHint(const std::string& name, float seconds, int flag);
    void HintItem(HOMItem* item);
    void HintRandomItem();
    // The item's SparkleFX just in front of it (hom_room_effects.cpp).
    void SparkleItem(HOMItem* item);
    void SetBlackList(const std::string& item_list);
    // "image_popup" with an image, else "basic_popup", filled and shown.
    void ShowPopup(const std::string& title, const std::string& body, const std::string& image);
    // The transition of that kind (an unknown kind: "default") started on the item.
    void StartItemTransition(HOMItem* item, const std::string& kind);

    // Links this room as the child of `room` (null unlinks); the room it was linked to.
    HOMRoom* SetParentRoom(HOMRoom* room);
    // Mode 0: anything running or pending; mode 1: something blocks input.
    bool IsBusy(int mode) const;
    int FindItems(const std::string& group, std::vector<HOMItem*>* out, bool only_visible,
                  bool first_group_only) const;
    int PickRandomItems(const std::string& group, std::vector<HOMItem*>& out, int wanted,
                        bool only_visible, bool first_group_only) const;
    // By LayerID, higher first (drawn first, so further back).
    void SortItems();
    // Queued: run at the next Update; else started now, name by name.
    void RunActions(const std::string& list, bool queue);

    // While the room draws its objects: the batch that plain image objects queue into, in
    // drawing order; null otherwise. FlushBatch draws what is queued (before anything drawn
    // directly, so the order holds).
    ui::SpriteBatch* GetBatch() const { return drawing_ ? batch_.get() : nullptr; }
    void FlushBatch();

    // The editor hosted over the room (updated and drawn with it, opened and closed with F3 by
    // the installed factory); null closes it.
    void SetEditor(std::unique_ptr<editor::HostedEditor> editor) {
        editor_.Attach(std::move(editor));
    }
    editor::HostedEditor* GetEditor() const { return editor_.Get(); }
    static void SetEditorFactory(editor::EditorFactory<HOMRoom> factory);
    // The waypoint layout whose editor is open over the room (set by the layout): it is updated
    // and drawn with the room and hears the room's input, as the room's own editor does.
    void SetEditedLayout(HOMLayout* layout) { edited_layout_ = layout; }
    HOMLayout* GetEditedLayout() const { return edited_layout_; }

    // The pointer in screen units, as the hover step reads it (the mouse manager's by default).
    void SetPointerSource(std::function<math::Vec2()> source) { pointer_ = std::move(source); }
    math::Vec2 GetPointer() const;

    // Effects and post-effects (hom_room_effects.cpp).
    // An "effect" object of that row over the item, `layer_step` layers in front of it, that
    // stops once `target` is gone; null when the effect cannot be made.
    HOMItemEffect* AddEffectItem(const std::string& effect, HOMItem* item, HOMItem* target,
                                 int layer_step);
    // The post-effect a text name[parameter] names, started and appended; null when none.
    HOMRoomPostEffect* AddPostEffect(const std::string& text);
    // The newest post-effect of that name (any when empty) whose effect object is `value`
    // (any when null).
    HOMRoomPostEffect* FindPostEffect(const std::string& name, const void* value) const;
    // Gently: their Stop (a blur fades out); otherwise they go at the next Update.
    void StopPostEffects(const std::string& name, bool gently);
    const std::vector<std::unique_ptr<HOMRoomPostEffect>>& GetPostEffects() const {
        return post_effects_;
    }
    // False while a post-effect pauses the room (objects, actions and hover held).
    bool IsRunning() const { return running_; }
    // The background scenes the room's scene objects show (not owned).
    std::vector<background::BGScene*>& GetBGScenes() { return bg_scenes_; }
    background::BGScene* GetSelectedBGScene() const;

    HOMItemList& GetItems() { return items_; }
    const HOMItemList& GetItems() const { return items_; }
    HOMItemList& GetKilledItems() { return killed_; }
    const HOMItemList& GetKilledItems() const { return killed_; }
    HOMItem* FindItem(const std::string& name) const { return items_.FindByName(name); }
    HOMItem* GetHoveredItem() const { return hovered_; }
    void SetHoveredItem(HOMItem* item) { hovered_ = item; }
    const std::string& GetName() const { return name_; }
    const std::string& GetFolder() const { return folder_; }
    const HOM_ROOM_DATA* GetRecord() const { return record_; }
    HOMRoom* GetParentRoom() const { return parent_; }
    HOMRoom* GetChildRoom() const { return child_; }
    bool HasManagedAssets() const { return managed_assets_; }
    bool IsLoading() const { return loading_; }
    const std::string& GetPendingActions() const { return pending_; }
    // True while the lists queued by Load (the entry lists) run.
    bool IsRunningEntryLists() const { return running_entry_; }
    int GetActionCount() const { return int(actions_.size()); }
    bool GetShowNames() const { return show_names_; }
    // Set by a keyword change (and a load, with keywords on): the next Update applies every
    // object's keyword conditions.
    bool NeedsKeywordRefresh() const { return keyword_refresh_; }
    bool GetShowBackgroundText() const { return show_bg_text_; }
    uint32_t GetSelectedBGIndex() const { return selected_bg_; }
    // The room GO_ROOM asked for (empty: none); the room's owner acts on it.
    const std::string& GetNextRoom() const { return next_room_; }
    void SetNextRoom(const std::string& name) { next_room_ = name; }
    // Layers (by base name) whose pictures Load only checks: their textures are made when they
    // are first drawn (a room held ahead of its showing keeps what it will not show out of
    // memory).
    void SetDeferredLayers(std::function<bool(const std::string&)> defer) {
        deferred_layers_ = std::move(defer);
    }

private:
    // The post-effects' walk of one Update: false when one pauses the room.
    bool UpdatePostEffects(float seconds);
    // How many post-effects, newest first, Render reaches; false in `objects` when one of them
    // hides the room's own objects.
    size_t PostEffectsDrawn(bool& objects) const;
    void UpdateItems(float seconds);
    void UpdateAmbient(float seconds);
    void UpdateHover();
    // The file's layers (hom_room.cpp); false: the room is refused.
    bool ReadLayers(script::LuaState* state);
    // Reads one layer entry into an object appended to the list; false when none was made.
    bool AddLayer(const script::LuaObject& entry);
    // Heard from the keyword store while keywords are on.
    void ListenToKeywords();
    static void OnKeywordsChanged(void* room, const std::string& text, int extra);

    HOMItemList items_{true};
    HOMItemList killed_{true};
    std::string name_;
    std::string folder_;
    const HOM_ROOM_DATA* record_ = nullptr;
    HOMRoom* parent_ = nullptr;
    HOMRoom* child_ = nullptr;
    HOMItem* hovered_ = nullptr;
    bool managed_assets_ = true;
    math::Counter ambient_timer_;
    const HOM_AMBIENTSFX_DATA* ambient_ = nullptr;
    HOMActionList actions_;
    std::string pending_;
    // Frames in a row whose queued lists queued more; past kRequeueFrames a warning, once.
    static constexpr int kRequeueFrames = 60;
    int requeued_frames_ = 0;
    bool entry_queued_ = false;
    bool running_entry_ = false;
    bool requeue_warned_ = false;
    bool show_names_ = false;
    bool show_bg_text_ = false;
    bool loading_ = false;
    bool keyword_refresh_ = false;
    editor::EditorSlot<HOMRoom> editor_{kEditorKey};
    HOMLayout* edited_layout_ = nullptr;
    std::function<math::Vec2()> pointer_;
    std::function<bool(const std::string&)> deferred_layers_;
    std::unique_ptr<ui::SpriteBatch> batch_;
    bool drawing_ = false;
    const HOM_ITEMLIST_DATA* black_list_ = nullptr;
    std::string next_room_;
    std::vector<std::unique_ptr<HOMRoomPostEffect>> post_effects_;
    std::vector<background::BGScene*> bg_scenes_;
    uint32_t selected_bg_ = 0;
    bool running_ = true;
};

}  // namespace hom
