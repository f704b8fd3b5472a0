// The room's answers to the player: clicks in the room and on the inventory, combinations of
// the held item with room objects, hints, the black list and the simple popups.
#include <algorithm>
#include <cstdlib>

#include "core/log.h"
#include "gameflow/ui_popup.h"
#include "hom/audio/hom_event_manager.h"
#include "hom/cursor/hom_cursor.h"
#include "hom/cursor/hom_held_item.h"
#include "hom/data/hom_list_data.h"
#include "hom/keywords/hom_keywords.h"
#include "hom/layout/hom_layout.h"
#include "hom/popups/hom_journal.h"
#include "hom/room/hom_room.h"
#include "hom/state/hom_inventory.h"
#include "hom/state/hom_profiles.h"
#include "hom/transitions/hom_transition.h"
#include "scene/background/bg_scene.h"
#include "uikit/ui_widget.h"

namespace hom {

namespace {
void RecordEvent(const HOM_ITEM_DATA* record, int event) {
    if (record) HOMEventManager::Get().OnItemRecordEvent(record, event);
}

// The list is searched before IsKilled is called, so this function does not read through a pointer
// whose item has already left the room.
bool StillInRoom(const HOMRoom& room, const HOMItem* item) {
    int index = 0;
    return item && room.GetItems().IndexOf(item, index) && !item->IsKilled();
}
}  // namespace

void HOMRoom::OnKeyHeld(int key) {
    if (!AllowDebugInput()) return;
    editor_.OnKeyHeld(key);
    if (edited_layout_) edited_layout_->GetEditorSlot().OnKeyHeld(key);
    if (background::BGScene* scene = GetSelectedBGScene()) scene->OnKeyHeld(key);
}

void HOMRoom::OnKeyDown(int key) {
    if (!AllowDebugInput()) return;
    switch (key) {
        case kKeyPageUp:
        case kKeyPageDown:
            // While editing, the page keys are not used up here; they go on to the editors and the
            // scene below, like any key without a case.
            if (IsEditing()) break;
            // Unsigned on purpose: PgDown from the first scene wraps around the counter.
            selected_bg_ += key == kKeyPageUp ? 1u : uint32_t(-1);
            return;
        case kKeyBackgroundText:
            show_bg_text_ = !show_bg_text_;
            return;
        case kKeyShowNames:
            show_names_ = !show_names_;
            return;
        default:
            break;
    }
    // F3 opens or closes the editor, then goes on like any other key.
    if (!editor_.OnKeyDown(this, key))
        VT_LOG(MSG_WARNING, "No room editor is present: room " << name_ << " cannot be edited");
    if (edited_layout_) edited_layout_->GetEditorSlot().OnKeyDown(edited_layout_, key);
    if (background::BGScene* scene = GetSelectedBGScene()) scene->OnKeyDown(key);
}

void HOMRoom::OnMouseDown(int button, const math::Vec2& point) {
    if (!AllowDebugInput()) return;
    if (background::BGScene* scene = GetSelectedBGScene()) scene->OnMousePressed(button, point);
    editor_.OnMousePressed(button, point);
    if (edited_layout_) edited_layout_->GetEditorSlot().OnMousePressed(button, point);
}

void HOMRoom::OnMouseUp(int button, const math::Vec2& point) {
    if (AllowDebugInput()) {
        if (background::BGScene* scene = GetSelectedBGScene())
            scene->OnMouseReleased(button, point);
        editor_.OnMouseReleased(button, point);
        if (edited_layout_) edited_layout_->GetEditorSlot().OnMouseReleased(button, point);
    }
    // A click counts on release, and with debug input off too. The editor hears the release first,
    // and its state after that decides whether the room treats it as a click.
    if (!IsEditing()) OnClick(point, button != 0);
}

void HOMRoom::OnMouseHeld(int button, const math::Vec2& point) {
    editor_.OnMouseHeld(button, point);
    if (edited_layout_) edited_layout_->GetEditorSlot().OnMouseHeld(button, point);
}

void HOMRoom::OnMouseMove(const math::Vec2& point, const math::Vec2& delta) {
    if (!AllowDebugInput()) return;
    if (background::BGScene* scene = GetSelectedBGScene()) scene->OnMouseMove(point, delta);
    editor_.OnMouseMove(point, delta);
    if (edited_layout_) edited_layout_->GetEditorSlot().OnMouseMove(point, delta);
}

void HOMRoom::OnMouseWheel(int delta, const math::Vec2& point) {
    if (!AllowDebugInput()) return;
    if (background::BGScene* scene = GetSelectedBGScene()) scene->OnMouseWheel(delta, point);
    editor_.OnMouseWheel(delta, point);
    if (edited_layout_) edited_layout_->GetEditorSlot().OnMouseWheel(delta, point);
}

void HOMRoom::OnInventoryMouseUp(int button, const math::Vec2& point) {
    if (!IsEditing()) OnInventoryClick(point, button != 0);
}

// With an item in hand the click tries a combination; with an empty hand it picks up or uses what
// lies under the point. The other button only puts the carried item back. An open child room or a
// raised click block swallows the click altogether.
void HOMRoom::OnClick(const math::Vec2& point, bool other_button) {
    if (child_ || HOMCursor::Get().GetCounter(HOMCursor::COUNTER_BLOCK_CLICKS) > 0) return;
    HOMHeldItem& held = HOMHeldItem::Get();
    HOMItem* target =
        held.GetItem() ? held.PickTarget(point, this) : items_.PickItem(point, PICK_ITEM, -1);
    hovered_ = target;
    if (other_button) {
        if (held.GetItem()) {
            // The event goes out before Clear, because afterwards the cursor no longer names the
            // item.
            RecordEvent(held.GetItem(), EVENT_ON_INVENTORY);
            held.Clear(true);
        }
        return;
    }
    if (const HOM_ITEM_DATA* carried = held.GetItem()) {
        // A target marked this way lets a failed combination carry on as an ordinary click, with
        // the item still in hand.
        const bool through =
            target && target->GetRecord() && target->GetRecord()->CombinationClickThru;
        if (target && target->IsBusy()) return;
        const bool combined = Combine(target, carried, through);
        // The held item is read again because Combine may have emptied the cursor. What is still
        // held after a success, or after a miss on an ordinary target, gets its event, and stays
        // in hand only if the inventory still reports having it.
        if (held.GetItem() && (!through || combined)) {
            RecordEvent(held.GetItem(), EVENT_ON_INVENTORY);
            HOMInventory* inventory = GetInventory();
            if (!inventory || !inventory->Has(held.GetItem()->Name, true)) held.Clear(true);
        }
        if (!through || combined) return;
        // The hooks and events run by Combine may have removed the target, so it is looked up in
        // the room again before the plain click below uses it.
        if (!StillInRoom(*this, target)) hovered_ = nullptr;
    }
    // Read from hovered_ and not from target, since the steps above may have cleared it.
    HOMItem* item = hovered_;
    if (!item || !item->GetRecord() || !item->IsActive() || item->IsBusy()) return;
    const HOM_ITEM_DATA* record = item->GetRecord();
    if (record->IsInventory) {
        HOMInventory* inventory = GetInventory();
        if (HOMCursor::Get().GetCounter(HOMCursor::COUNTER_BLOCK_PICKUP) > 0 || !inventory ||
            !inventory->CanAdd(item->GetName()))
            return;
        // Pickup actions replace the standard pickup: neither the pickup event nor the fly-in
        // transition below happens for such an item.
        if (!record->OnPickup.empty()) {
            item->RunActions(record->OnPickup);
            return;
        }
        HOMEventManager::Get().OnItemEvent(item, EVENT_ON_PICKUP);
        StartItemTransition(item, record->FlyInFX);
        // The item is on its way to the inventory, so the room stops treating it as the one under
        // the cursor.
        hovered_ = nullptr;
    } else if (!record->OnUse.empty()) {
        HOMEventManager::Get().OnItemEvent(item, EVENT_ON_USE);
        item->RunActions(record->OnUse);
    }
}

// With an item in hand, a click either combines it with the slot's item or puts it back; a slot
// that is empty or does not fit counts as putting it back. With an empty hand, it lifts the slot's
// item.
void HOMRoom::OnInventoryClick(const math::Vec2& point, bool other_button) {
    HOMInventory* inventory = GetInventory();
    if (child_ || !inventory) return;
    HOMHeldItem& held = HOMHeldItem::Get();
    if (held.GetItem()) {
        if (!other_button && CombineCarried(inventory->HitTest(point))) return;
        RecordEvent(held.GetItem(), EVENT_ON_INVENTORY);
        held.Clear(true);
        return;
    }
    if (other_button) return;
    const HOMInventoryEntry* entry = inventory->HitTest(point);
    if (!entry || !entry->item || entry->quantity <= 0) return;
    // An item made of several pieces can be lifted only when the set is full: with MaxQuantity 4,
    // three pieces show the message and four go on the cursor.
    if (entry->quantity < entry->item->MaxQuantity) {
        ShowMessage(GetIncompleteSetText(), 4.0f, 0);
        return;
    }
    RecordEvent(entry->item, EVENT_ON_PICKUP);
    held.Set(entry->item);
}

// Returns false with nothing changed when the two items do not combine, which leaves
// OnInventoryClick to put the held item back. On success the cursor is always emptied, even if the
// held item is not used up.
bool HOMRoom::CombineCarried(const HOMInventoryEntry* entry) {
    HOMInventory* inventory = GetInventory();
    HOMHeldItem& cursor = HOMHeldItem::Get();
    const HOM_ITEM_DATA* held = cursor.GetItem();
    if (!inventory || !held || !entry || !entry->item || entry->quantity <= 0 ||
        SameName(entry->item->Name, held->Name))
        return false;
    const HOM_COMBINATION_DATA* combination =
        GetCombinationTable().FindPair(held->Name, entry->item->Name);
    if (!combination) return false;
    // Copies: using up the slot's item may free its entry.
    const std::string other = entry->item->Name, carried = held->Name;
    RecordEvent(held, EVENT_ON_CORRECT);
    // The table may name the pair in either order, so the delete flags are matched by name: with
    // the held rope as ItemB and the hook as ItemA, DeleteB decides about the rope and DeleteA
    // about the hook.
    const bool held_is_a = SameName(combination->ItemA, carried);
    const bool delete_held = held_is_a ? combination->DeleteA : combination->DeleteB;
    const bool delete_other = held_is_a ? combination->DeleteB : combination->DeleteA;
    if (delete_other) inventory->Use(other, true);
    if (delete_held) inventory->Use(carried, true);
    inventory->ReturnFromCursor(carried);
    cursor.Clear(false);
    if (!combination->Result.empty()) {
        RecordEvent(GetItemTable().Find(combination->Result), EVENT_ON_INVENTORY);
        inventory->Add(combination->Result, true);
    }
    inventory->Refresh();
    VT_LOG(MSG_COMMENT, "Combined " << carried << " with " << other
                                    << (combination->Result.empty() ? "" : " into ")
                                    << combination->Result);
    // Run last, so the actions find the ingredients used up, the result added and the cursor
    // empty.
    if (!combination->Action.empty()) RunActions(combination->Action, false);
    return true;
}

// True means the combination was dealt with, and the held item may still be on the cursor. False
// means it failed; an ordinary failure has by then returned the item and cleared the cursor, while
// a click-through one leaves it in hand for OnClick.
bool HOMRoom::Combine(HOMItem* target, const HOM_ITEM_DATA* held, bool click_through) {
    if (!target || !held || !target->GetRecord()) return false;
    const HOM_ITEM_DATA* target_record = target->GetRecord();
    const HOM_COMBINATION_DATA* found =
        GetCombinationTable().FindPair(held->Name, target_record->Name);
    // Prerequisites are keyword expressions; without keywords (switched off) they hold.
    HOMKeywordStore* store = KeywordsEnabled() ? GetKeywordStore() : nullptr;
    // A pair whose prerequisite fails is treated as no combination, but found is kept so that the
    // failure hook and the message can tell this case from a pair the table lacks.
    const bool unmet =
        found && !found->Prerequisite.empty() && store && !TestKeywords(store, found->Prerequisite);
    const HOM_COMBINATION_DATA* combination = unmet ? nullptr : found;
    HOMInventory* inventory = GetInventory();
    HOMHeldItem& cursor = HOMHeldItem::Get();
    if (combination) {
        // The hook can take over the whole outcome: when it returns false, none of the events,
        // results or deletions below take place, yet the click counts as combined.
        if (!OnCombineSucceeded(target, combination)) return true;
        RecordEvent(held, EVENT_ON_CORRECT);
        if (!combination->Result.empty()) {
            RecordEvent(GetItemTable().Find(combination->Result), EVENT_ON_INVENTORY);
            if (inventory) inventory->Add(combination->Result, true);
        }
        if (!combination->PlayEffect.empty())
            AddEffectItem(combination->PlayEffect, target, nullptr, 1);
        if (!combination->Journal.empty())
            if (HOMJournal* journal = GetJournal())
                journal->AddEntry(combination->Journal, "", true);
        const bool target_is_a = SameName(combination->ItemA, target->GetName());
        const bool delete_target = target_is_a ? combination->DeleteA : combination->DeleteB;
        const bool delete_held = target_is_a ? combination->DeleteB : combination->DeleteA;
        if (delete_target) {
            // Cleared before the item is hidden, so the room does not keep a hovered pointer to an
            // item that is going away.
            if (hovered_ == target) hovered_ = nullptr;
            target->RunActions("HIDE_ITEM");
            // With the target hidden, the action runs on the room; a target that stays runs the
            // action itself.
            if (!combination->Action.empty()) RunActions(combination->Action, false);
        } else if (!combination->Action.empty()) {
            target->RunActions(combination->Action);
        }
        // Decides whether the item stays on the cursor. One to be deleted stays if Use returns
        // false. One that is not deleted stays while its entry has stock and uses left: with
        // ReuseQuantity 3 it stays at two uses and goes back at three.
        bool keep = false;
        if (delete_held) {
            RecordEvent(held, EVENT_ON_DROP);
            keep = inventory && !inventory->Use(held->Name, true);
        } else if (inventory) {
            const HOMInventoryEntry* entry = inventory->Find(held->Name);
            keep = entry && entry->quantity > 0 && entry->uses < held->ReuseQuantity;
        }
        if (keep) {
            inventory->Refresh();
        } else {
            if (inventory) inventory->ReturnFromCursor(held->Name);
            cursor.Clear(false);
        }
        return true;
    }
    // The hook can also claim a failure. Returning false here skips the wrong event and the
    // message and leaves the cursor alone, so OnClick decides what becomes of the item.
    if (!OnCombineFailed(target, found)) return false;
    // A click-through miss is silent: no wrong event and no message, because the same click goes
    // on to pick up or use the target.
    if (click_through) {
        if (inventory) inventory->Refresh();
        return false;
    }
    RecordEvent(held, EVENT_ON_WRONG);
    if (inventory) inventory->ReturnFromCursor(held->Name);
    std::string text = GetCombineFailedText();
    // The most specific text wins: the pair's own requirement, then the target's failure text,
    // then the held item's, and last the general one.
    if (unmet && !found->RequisiteString.empty())
        text = found->RequisiteString;
    else if (!target_record->CombineFailed.empty())
        text = target_record->CombineFailed;
    else if (!held->CombineFailed.empty())
        text = held->CombineFailed;
    ShowMessage(text, 4.0f, 0);
    cursor.Clear(false);
    return false;
}

void HOMRoom::ShowHint(const std::string& name, float seconds, int flag) {
    const HOM_HINT_DATA* hint = GetHintTable().Find(name);
    // A name that is not in the hint table is shown as the text itself, so callers may pass either
    // a hint's name or plain words.
    if (!hint) {
        ShowMessage(name, seconds, flag);
        return;
    }
    // With keywords on, the last pair whose keywords hold has the text; else the default.
    if (HOMKeywordStore* store = GetKeywordStore()) {
        // The count from the data is capped at the array size before indexing. With PairC 3 the
        // pairs are tried as 2, 1, 0, so later pairs override earlier ones.
        for (int i = std::min(hint->PairC, HOM_HINT_DATA::kMaxPairs); i-- > 0;) {
            if (TestKeywords(store, hint->Keywords[i])) {
                ShowMessage(hint->Descs[i], seconds, flag);
                return;
            }
        }
    }
    ShowMessage(hint->DefaultDesc, seconds, flag);
}

void HOMRoom::HintItem(HOMItem* item) {
    if (!item) return;
    HOMEventManager::Get().OnItemEvent(item, EVENT_ON_HINT);
    // In front of everything. An item without its own hint effect sparkles as its sparkle
    // does, else with the default sparkle: a hint never points at nothing.
    const HOM_ITEM_DATA* record = item->GetRecord();
    std::string effect = record ? record->HintFX : std::string();
    if (effect.empty() && record) effect = record->SparkleFX;
    // An effect named by the item but absent from the table also falls back to the default, which
    // is itself looked up before use.
    if (effect.empty() || !GetEffectTable().Find(effect)) effect = kDefaultHintFX;
    if (!GetEffectTable().Find(effect)) {
        VT_LOG(MSG_WARNING,
               "No hint effect for " << item->GetName() << ": the data has no " << kDefaultHintFX);
        return;
    }
    AddEffectItem(effect, item, item, 9999);
}

void HOMRoom::HintRandomItem() {
    std::vector<HOMItem*> candidates;
    for (HOMItem* item : items_.Items()) {
        const HOM_ITEM_DATA* record = item->GetRecord();
        if (record && !record->HintID.empty() && item->GetHint() && item->IsVisible() &&
            !item->IsExcluded() && item->IsActive())
            candidates.push_back(item);
    }
    // The empty case is tested first because the remainder by a size of zero is undefined;
    // HintItem ignores the null.
    HintItem(candidates.empty() ? nullptr : candidates[size_t(std::rand()) % candidates.size()]);
}

void HOMRoom::SetBlackList(const std::string& item_list) {
    // An empty name switches the black list off. The pointer refers to the table's own record, so
    // that record must outlive its use here.
    black_list_ = item_list.empty() ? nullptr : GetItemListTable().Find(item_list);
}

bool HOMRoom::IsBlackListed(const std::string& layer_name) const {
    if (!black_list_ || layer_name.empty()) return false;
    for (const HOMItemListEntry& entry : black_list_->Entries)
        if (entry.Matches(layer_name)) return true;
    return false;
}

void HOMRoom::ShowPopup(const std::string& title, const std::string& body,
                        const std::string& image) {
    // The image decides which popup is used, since only image_popup gets its Image widget filled.
    // The texts are set before the popup is shown, and a widget the layout lacks is skipped.
    const std::string name = image.empty() ? "basic_popup" : "image_popup";
    gameflow::UIPopupManager* popups = gameflow::UIPopupManager::GetInstance();
    gameflow::UIPopup* popup = popups ? popups->FindPopup(name, false) : nullptr;
    if (!popup) {
        VT_LOG(MSG_WARNING, "Unable to find popup UI " << name);
        return;
    }
    if (ui::UIWidget* w = popup->GetWidget("Title")) w->SetText(title);
    if (ui::UIWidget* w = popup->GetWidget("Body")) w->SetText(body);
    if (!image.empty())
        if (ui::UIWidget* w = popup->GetWidget("Image")) w->SetImage(0, image);
    popups->ShowPopup(name, false);
}

void HOMRoom::StartItemTransition(HOMItem* item, const std::string& kind) {
    if (item) HOMTransitionList::Get().Start(kind, item, this, nullptr);
}

}  // namespace hom
