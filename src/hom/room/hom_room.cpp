/*
 * Loads a hidden-object room from its script, then steps and draws it. Load turns the script's
 * layers into objects, sorts them and queues the entry actions. Update runs queued lists first,
 * then keyword conditions, post-effects, objects, actions, transitions, ambient sound and hover.
 * Render draws the objects through one sprite batch and the effects over them. Code called from
 * Update may change the object list, the actions or the pending text, so its walks go by index or
 * swap the data out first. Load does not remove earlier objects, so a reused room needs Unload
 * before it.
 */
#include "hom/room/hom_room.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <unordered_set>
#include <vector>

#include "core/input_manager.h"
#include "core/log.h"
#include "core/random.h"
#include "core/script_rows.h"
#include "hom/audio/hom_event_manager.h"
#include "hom/cursor/hom_cursor.h"
#include "hom/cursor/hom_held_item.h"
#include "hom/data/hom_item_data.h"
#include "hom/effects/hom_post_effect.h"
#include "hom/items/hom_item_factory.h"
#include "hom/keywords/hom_keywords.h"
#include "hom/layout/hom_layout.h"
#include "hom/room/hom_room_manager.h"
#include "hom/state/hom_inventory.h"
#include "hom/state/hom_profiles.h"
#include "hom/transitions/hom_transition.h"
#include "platform/win32/win32_text.h"
#include "render/dx8_surface.h"
#include "render/text/font_manager.h"
#include "scene/background/bg_scene.h"
#include "uikit/ui_manager.h"

namespace hom {

HOMRoom::HOMRoom() { ListenToKeywords(); }

// Unload is virtual, but called from here it is HOMRoom's own version that runs; a derived room
// must clean up its additions in its own destructor.
HOMRoom::~HOMRoom() {
    // The store was given this room's raw pointer, so the link must go before the room does.
    if (HOMKeywordStore* store = GetKeywordStore()) store->RemoveListener(this);
    // The editors go first: they may still look at the objects as they close.
    editor_.Close();
    if (edited_layout_) edited_layout_->CloseEditor();
    Unload();
}

void HOMRoom::ListenToKeywords() {
    // The change is applied at the room's next Update, never from inside the change: the
    // keyword may be set by an action running in the middle of this room's own walk.
    if (HOMKeywordStore* store = GetKeywordStore())
        store->AddListener(this, &HOMRoom::OnKeywordsChanged, 0, false);
}

// `room` is the pointer handed to AddListener. Setting a flag makes several changes within one
// frame cost a single refresh.
void HOMRoom::OnKeywordsChanged(void* room, const std::string& /*text*/, int /*extra*/) {
    static_cast<HOMRoom*>(room)->keyword_refresh_ = true;
}

void HOMRoom::SetEditorFactory(editor::EditorFactory<HOMRoom> factory) {
    editor::EditorSlot<HOMRoom>::SetFactory(std::move(factory));
}

bool HOMRoom::IsEditing() const {
    if (editor_.IsOpen() || edited_layout_) return true;
    const background::BGScene* scene = GetSelectedBGScene();
    return scene && scene->GetEditor();
}

math::Vec2 HOMRoom::GetPointer() const {
    if (pointer_) return pointer_();
    return input::MouseManager::GetInstance().GetPosition();
}

// On an unknown name record_ becomes null while name_ and folder_ keep their old values; Update
// then stops before ambient sound and hover.
bool HOMRoom::Load(const std::string& name) {
    loading_ = true;
    record_ = GetRoomTable().Find(name);
    if (!record_) {
        VT_LOG(MSG_ERROR, "Unable to load room " << name);
        loading_ = false;
        return false;
    }
    name_ = name;
    folder_.clear();
    const size_t slash = record_->File.find('/');
    // The folder is the part before the first slash: "attic/main.lua" gives "attic", "a/b/c.lua"
    // gives "a". A path with no slash, or one starting with it, leaves the folder empty.
    if (slash != std::string::npos && slash > 0) folder_ = record_->File.substr(0, slash);
    managed_assets_ = !record_->UnmanagedAssets;
    HOMRoomAssetCache::Get().BeginRoomLoad(this);

    std::unique_ptr<script::LuaState> state = script::CreateLuaState();
    if (!state || !script::LoadScript(state.get(), record_->File)) {
        VT_LOG(MSG_ERROR, "Unable to load script " << Log::Quote(record_->File) << "!");
        loading_ = false;
        return false;
    }
    if (!ReadLayers(state.get())) {
        loading_ = false;
        return false;
    }
    // The script can be closed now: the layers have become objects, and OnLayersLoaded was the
    // last to be handed its state.
    state.reset();

    SortItems();
    for (background::BGScene* scene : bg_scenes_) scene->Update(0.0f);
    ambient_ = record_->Ambient.empty() ? nullptr : GetAmbientSFXTable().Find(record_->Ambient);
    // The first wait is random too: with an Interval of 10 the first sound falls due anywhere in
    // the first 10 seconds.
    if (ambient_)
        ambient_timer_.Set(
            util::MersenneTwister::GetInstance().RandomFloat(0.0f, ambient_->Interval));
    loading_ = false;
    if (KeywordsEnabled()) {
        // A store made after the room was: the room hears it from now on.
        ListenToKeywords();
        keyword_refresh_ = true;
    }
    // Queued rather than run, so entry actions start at the first Update, when the room is fully
    // loaded.
    RunActions(record_->OnEnter, true);
    // Set even when OnEnter is empty, so a list the owner queues before the first Update also runs
    // as an entry list.
    entry_queued_ = true;
    HOMEventManager::Get().OnRoomEvent(this, EVENT_ON_ACTIVATE);
    HOMRoomAssetCache::Get().EndRoomLoad(this);
    return true;
}

// The file's layers and what the room reads after them, inside the file's scope: wrong values
// are told naming the file, the row and the field. False: the room is refused (told).
bool HOMRoom::ReadLayers(script::LuaState* state) {
    script::DataFileScope checked(record_->File);
    const std::vector<script::Row> layers = script::TakeRows(
        script::GetGlobal(state, "Layers"),
        "Room " + Log::Quote(name_) + ": " + Log::Quote(record_->File) + ": Layers", kMaxLayers);
    ui::UIManager* ui = GetUIMan();
    try {
        for (const script::Row& layer : layers) {
            checked.SetRow(layer.index);
            if (!layer.value.IsTable())
                script::DataFileScope::Report("", "is not a table; skipped");
            else if (!AddLayer(layer.value))
                continue;
            // Reached after a layer that was made or was not a table; an entry for which AddLayer
            // made no object jumps past it.
            if (ui) ui->CallLoadCallback();
        }
    } catch (const std::bad_alloc&) {
        VT_LOG(MSG_ERROR, "Room " << name_ << ": out of memory after " << items_.Items().size()
                                  << " layers; the room is refused");
        // Must follow the log line, which counts the objects deleted here.
        Unload();
        return false;
    }
    // Leaves the last layer's row, so that whatever OnLayersLoaded reports is not told against
    // that layer.
    checked.SetRow(0);
    OnLayersLoaded(state);
    return true;
}

// Missing fields read as empty text or 0. The object goes to the end of the list whatever its
// LayerID; Load sorts once all layers are in.
bool HOMRoom::AddLayer(const script::LuaObject& entry) {
    const std::string layer = script::GetString(entry, "Name", "");
    const std::string image = script::GetString(entry, "Image", "");
    const std::string blend = script::GetString(entry, "BlendMode", "");
    const int x = script::GetInt(entry, "X", 0);
    const int y = script::GetInt(entry, "Y", 0);
    const int width = script::GetInt(entry, "Width", 0);
    const int height = script::GetInt(entry, "Height", 0);
    const int layer_id = script::GetInt(entry, "LayerID", 0);
    HOMLayerName parsed;
    std::unique_ptr<HOMItem> item = HOMItemFactory::Get().CreateFromLayerName(layer, this, parsed);
    if (!item) return false;
    {
        // The inner braces limit the deferral to Init, the call that is given the picture. With no
        // deferred_layers_ function set, nothing is deferred.
        DeferredPictures defer(deferred_layers_ && deferred_layers_(parsed.base));
        item->Init(parsed.base, image, x, y, width, height, layer_id, parsed.parameter);
    }
    if (win32::EqualsNoCase(blend, "BlendMode.NORMAL"))
        item->SetBlendMode(BLEND_NORMAL);
    else if (win32::EqualsNoCase(blend, "BlendMode.MULTIPLY"))
        item->SetBlendMode(BLEND_MULTIPLY);
    // The list takes ownership; Unload frees the object through DeleteAll.
    items_.Add(item.release());
    return true;
}

void HOMRoom::Update(float seconds) {
    editor_.Update(seconds);
    if (edited_layout_) edited_layout_->GetEditorSlot().Update(seconds);
    if (!pending_.empty()) {
        std::string list;
        // Swapped out before running, so a list queued by one of these actions lands in an empty
        // pending_ and waits for the next Update.
        list.swap(pending_);
        // The first queue after Load holds the entry lists (the room's and its owner's).
        running_entry_ = entry_queued_;
        entry_queued_ = false;
        RunActions(list, false);
        running_entry_ = false;
        // Lists that queue themselves again run every frame for as long as the room lives.
        requeued_frames_ = pending_.empty() ? 0 : requeued_frames_ + 1;
        // Tested for equality, so it fires on the 60th frame in a row that ends with something
        // queued; the flag then keeps it quiet until Unload.
        if (requeued_frames_ == kRequeueFrames && !requeue_warned_) {
            requeue_warned_ = true;
            VT_LOG(MSG_WARNING, "Room " << name_ << ": action list " << pending_
                                        << " queues itself every frame");
        }
    } else {
        requeued_frames_ = 0;
    }
    if (keyword_refresh_) {
        // Cleared before the walk: a keyword changed by an object during it sets the flag again
        // and gets its own pass next frame.
        keyword_refresh_ = false;
        // By index: killing an object only flags it; the list changes at MoveKilledTo.
        const std::vector<HOMItem*>& list = items_.Items();
        for (size_t i = 0; i < list.size(); ++i) list[i]->UpdateKeywordState();
    }
    // A pause holds objects, actions and hover only; queued lists, keyword refreshes, transitions
    // and ambient sound carry on.
    running_ = UpdatePostEffects(seconds);
    if (running_) {
        UpdateItems(seconds);
        items_.MoveKilledTo(killed_);
        // Killed objects were moved to killed_, not deleted, so the pointer can still be asked
        // here.
        if (hovered_ && hovered_->IsKilled()) hovered_ = nullptr;
        // Backwards, so an erase at i shifts only entries the walk has already passed.
        for (size_t i = actions_.size(); i-- > 0;) {
            if (i >= actions_.size()) continue;  // an action finished others
            HOMAction* a = actions_[i].get();
            a->Update(seconds);
            if (!a->IsFinished()) continue;
            // Taken out of the list before Finish, which may start new actions and so grow
            // actions_; `done` keeps the object alive until Finish returns.
            std::unique_ptr<HOMAction> done = std::move(actions_[i]);
            actions_.erase(actions_.begin() + long(i));
            done->Finish();
        }
    }
    // The room drives its item transitions: a finished one is removed at once.
    HOMTransitionList::Get().Update(seconds, this);
    if (!record_) return;
    UpdateAmbient(seconds);
    UpdateHover();
    if (show_names_ && items_.IsEnabled()) {
        const math::Vec2 pointer = GetPointer();
        if (HOMItem* item = items_.FindItemAt(pointer, -1))
            FontManager::GetInstance().PrintCentered(item->GetPosition() + item->GetSize() * 0.5f,
                                                     "%s", item->GetName().c_str());
    }
}

void HOMRoom::UpdateItems(float seconds) {
    // By index: an object's update may add objects (effects, cutscenes) to the list, or sort it
    // (a new layer). Once the list changed under the walk, it starts over and skips the objects
    // done: each one updates once a frame.
    std::vector<HOMItem*>& list = items_.Items();
    std::vector<HOMItem*> done;
    done.reserve(list.size());
    // Stays empty in a frame where the list holds still, which spares the lookup for each object.
    std::unordered_set<HOMItem*> skip;
    for (size_t i = 0; i < list.size(); ++i) {
        HOMItem* item = list[i];
        if (!skip.empty() && skip.count(item)) continue;
        item->Update(seconds);
        done.push_back(item);
        // An object appended at the back leaves this position alone and is reached later in the
        // same walk. If B in [A, B, C] adds X and sorts it to the front, index 1 now holds A: A
        // and B go into `skip`, and the restart updates X and then C.
        if (i < list.size() && list[i] == item) continue;
        skip.insert(done.begin(), done.end());
        // The loop's ++i wraps this round to 0.
        i = size_t(-1);  // from the start again
    }
}

void HOMRoom::UpdateAmbient(float seconds) {
    ambient_timer_.Step(seconds);
    // The empty check also protects the modulo below from dividing by zero.
    if (ambient_timer_.remaining >= 0.0f || !ambient_ || ambient_->Sounds.empty()) return;
    // Interval is the longest gap, not the average: 8 gives waits from 0 to 8 seconds.
    ambient_timer_.Set(util::MersenneTwister::GetInstance().RandomFloat(0.0f, ambient_->Interval));
    const std::string& sound = ambient_->Sounds[size_t(std::rand()) % ambient_->Sounds.size()];
    HOMEventManager::Get().GetOutput().PlaySample(sound);
}

// Runs after the killed objects have left the list, so the pick works on what remains. While a
// child room is linked or a post-effect pauses the room, nothing is hovered.
void HOMRoom::UpdateHover() {
    if (child_ || !running_) {
        hovered_ = nullptr;
        return;
    }
    const math::Vec2 pointer = GetPointer();
    // A held item aims at what it would be used on: no descriptions or hover sounds then.
    HOMHeldItem& held = HOMHeldItem::Get();
    const bool holding = held.GetItem() != nullptr;
    hovered_ = holding ? held.PickTarget(pointer, this) : items_.PickItem(pointer, PICK_ITEM, -1);
    if (!holding && hovered_ && hovered_->GetRecord() && hovered_->IsActive() &&
        !hovered_->IsBusy()) {
        ui::UIManager* ui = GetUIMan();
        // Under a UI widget the object stays in hovered_, but its cursor, description and hover
        // event are held back.
        if (!ui || !ui->IsMouseOverUI(pointer)) {
            HOMCursor::Get().RequestByName(hovered_->GetRecord()->Cursor, false, false);
            const std::string& text = hovered_->GetRecord()->Description;
            if (!text.empty()) ShowMessage(text, kHoverMessageTime, -1);
            HOMEventManager::Get().OnItemEvent(hovered_, EVENT_ON_HOVER);
            return;
        }
    }
    // An inventory slot under the pointer describes its item; the pointer is the plain one.
    HOMCursor::Get().Request(0, false, false);
    // Also reached with an item held, so inventory slots still describe themselves then.
    HOMInventory* inventory = GetInventory();
    const HOMInventoryEntry* slot = inventory ? inventory->HitTest(pointer) : nullptr;
    if (!slot || !slot->item) return;
    if (!slot->item->Description.empty())
        ShowMessage(slot->item->Description, kHoverMessageTime, -1);
    HOMEventManager::Get().OnItemRecordEvent(slot->item, EVENT_ON_HOVER);
}

void HOMRoom::Render(const math::Vec2& offset, float scale) {
    if (!batch_) batch_ = std::make_unique<ui::SpriteBatch>();
    bool objects = true;
    // Counted from the newest effect back; `objects` turns false when a reached effect hides the
    // room, and the object pass is skipped.
    const size_t reached = PostEffectsDrawn(objects);
    if (objects) {
        // GetBatch hands out the batch only while this is set, so the flush has to come before it
        // is cleared.
        drawing_ = true;
        items_.RenderItems(offset, scale);
        FlushBatch();
        drawing_ = false;
    }
    // The effects reached, oldest first. By index: a blur capturing draws the room again.
    const size_t n = post_effects_.size();
    // With 5 effects and 2 reached this draws indexes 3 and 4. The size is read again in case an
    // effect's Render shortens the list.
    for (size_t i = n - reached; i < n && i < post_effects_.size(); ++i)
        post_effects_[i]->Render(offset, scale);
    HOMTransitionList::Get().Render(this, offset, 1.0f);
    editor_.Render(math::Vec2(0.0f, 0.0f), 1.0f);
    if (edited_layout_) edited_layout_->GetEditorSlot().Render(math::Vec2(0.0f, 0.0f), 1.0f);
    if (show_bg_text_)
        if (const background::BGScene* scene = GetSelectedBGScene())
            FontManager::GetInstance().Print(
                math::Vec2(0.0f, 0.9f),
                scene->GetEditor() ? "Editing BG %s" : "BG %s selected [PgUp/PgDown]",
                scene->GetFilePath().c_str());
}

// Does nothing before the first Render, when no batch exists, or when nothing is queued.
void HOMRoom::FlushBatch() {
    if (batch_ && batch_->GetCount() > 0) batch_->Flush(math::Vec2(0.0f, 0.0f), false);
}

// Unlike Unload, this keeps the objects and finishes actions and transitions instead of dropping
// them.
void HOMRoom::Leave() {
    HOMEventManager::Get().ForgetRoom(this);
    for (auto& a : actions_)
        if (a && !a->IsFinished()) a->Finish();
    // Finished by leaving: they are not finished a second time later.
    actions_.clear();
    // After the finishes, so lists queued by a finishing action are dropped too.
    pending_.clear();
    for (HOMItem* item : items_.Items())
        if (!item->IsKilled() && item->HasRunningActions()) item->StopActions();
    HOMTransitionList::Get().FinishFor(this, nullptr);
}

void HOMRoom::Unload() {
    // Each link is cut only if the other room still points back here; it may have been linked to
    // another room since.
    if (parent_ && parent_->child_ == this) parent_->child_ = nullptr;
    if (child_ && child_->parent_ == this) child_->parent_ = nullptr;
    parent_ = child_ = nullptr;
    HOMEventManager::Get().ForgetRoom(this);
    // Transitions run on the room's objects, so they go before DeleteAll frees those.
    HOMTransitionList::Get().DropFor(this);
    post_effects_.clear();
    // With the post-effects gone nothing is left to pause the room.
    running_ = true;
    // Destroyed without Finish, so their end steps do not run; call Leave first where they should.
    actions_.clear();
    pending_.clear();
    entry_queued_ = false;
    requeued_frames_ = 0;
    requeue_warned_ = false;
    next_room_.clear();
    // Would otherwise point at an object deleted below.
    hovered_ = nullptr;
    black_list_ = nullptr;  // a recycled room loads the next one's layers in full
    items_.DeleteAll();
    killed_.DeleteAll();
}

HOMRoom* HOMRoom::SetParentRoom(HOMRoom* room) {
    HOMRoom* previous = parent_;
    // A room cannot be its own parent; the links stay as they were.
    if (room == this) return previous;
    if (parent_ && parent_->child_ == this) parent_->child_ = nullptr;
    parent_ = room;
    if (room) room->child_ = this;
    return previous;
}

// Any mode other than 0 asks only about blocked input, and pending lists do not count there. The
// transition list is shared and is asked without naming this room.
bool HOMRoom::IsBusy(int mode) const {
    if (mode == 0)
        return !actions_.empty() || !pending_.empty() || HOMTransitionList::Get().IsBusy();
    for (const auto& a : actions_)
        if (a->BlocksInput()) return true;
    return HOMTransitionList::Get().BlocksInput();
}

// Matches are appended, so earlier contents of `out` stay; with a null `out` it only counts.
int HOMRoom::FindItems(const std::string& group, std::vector<HOMItem*>* out, bool only_visible,
                       bool first_group_only) const {
    int kept = 0;
    for (HOMItem* item : items_.Items()) {
        if (only_visible && (!item->IsVisible() || item->IsExcluded())) continue;
        if (!item->IsInGroupNamed(group, first_group_only)) continue;
        if (out) out->push_back(item);
        ++kept;
    }
    return kept;
}

int HOMRoom::PickRandomItems(const std::string& group, std::vector<HOMItem*>& out, int wanted,
                             bool only_visible, bool first_group_only) const {
    std::vector<HOMItem*> matches;
    FindItems(group, &matches, only_visible, first_group_only);
    if (wanted < 0) wanted = 0;
    // Too few matches: all are taken in list order, so 3 matches for 5 wanted return 3. Past this
    // point there are more matches than picks, so the modulo below never meets an empty list.
    if (int(matches.size()) <= wanted) {
        out.insert(out.end(), matches.begin(), matches.end());
        return int(matches.size());
    }
    for (int i = 0; i < wanted; ++i) {
        const size_t k = size_t(std::rand()) % matches.size();
        out.push_back(matches[k]);
        // Removing the pick keeps one object from being chosen twice.
        matches.erase(matches.begin() + long(k));
    }
    return wanted;
}

void HOMRoom::SortItems() {
    std::vector<HOMItem*>& v = items_.Items();
    // Stable, so equal layers keep the script's order (the order is otherwise left open).
    std::stable_sort(v.begin(), v.end(), [](const HOMItem* a, const HOMItem* b) {
        // Layers 5, 1, 5 become 5, 5, 1, with the two fives in their old order.
        return a->GetLayerID() > b->GetLayerID();
    });
}

void HOMRoom::RunActions(const std::string& list, bool queue) {
    if (list.empty()) return;
    if (queue) {
        // Lists are joined into one: "A" followed by "B" is run as "A,B".
        if (!pending_.empty()) pending_ += ",";
        pending_ += list;
        return;
    }
    for (const std::string& name : SplitActionList(list)) {
        const HOMListRun run(this, name);
        // Skips this name only; the rest of the list still runs.
        if (!run.Allowed()) continue;
        HOMActionList made;
        HOMActionRegistry::Get().CreateActions(name, this, nullptr, made);
        for (auto& action : made) {
            HOMAction* a = action.get();
            // Stored before Execute, which may itself run actions and make the vector reallocate;
            // `a` points at the action itself, which does not move. Actions are started one after
            // another without waiting for the previous one to finish.
            actions_.push_back(std::move(action));
            a->Execute();
        }
    }
}

}  // namespace hom
