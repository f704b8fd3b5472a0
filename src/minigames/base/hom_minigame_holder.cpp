/*
 * Runs one minigame from opening to reward. Open finds the record and builds the room, UI and
 * minigame; OnStart sets it going; Update advances it and watches for a solution, a completion
 * keyword or a close request. Finish stores the state and, on a win, hands out the results. Input
 * and drawing pass through here to both the minigame and its room, which is either the shared base
 * room or one acquired for this holder alone. The destructor undoes Open and gives the screen back
 * to the minigame below.
 */
#include "minigames/base/hom_minigame_holder.h"

#include "core/log.h"
#include "hom/audio/hom_event_manager.h"
#include "hom/cursor/hom_cursor.h"
#include "hom/cursor/hom_held_item.h"
#include "hom/data/hom_item_data.h"
#include "hom/items/hom_item.h"
#include "hom/keywords/hom_keywords.h"
#include "hom/layout/hom_layout.h"
#include "hom/popups/hom_gain_item_prompt.h"
#include "hom/room/hom_room.h"
#include "hom/room/hom_room_manager.h"
#include "hom/state/hom_inventory.h"
#include "hom/state/hom_profiles.h"
#include "hom/transitions/hom_transition.h"
#include "minigames/base/hom_minigame_base.h"
#include "minigames/base/hom_minigame_ui.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"

namespace hom {

namespace {

// The room's actions, its item transitions, or an item's input-blocking action (a found item
// fading out) still run.
bool RoomBusy(const HOMRoom* room) {
    if (room->IsBusy(0)) return true;
    for (const HOMItem* item : room->GetItems().Items())
        if (item->IsBusy()) return true;
    return false;
}

// The puzzles' default panel (give up and skip): a puzzle whose own panel is missing still has
// a way out.
constexpr const char* kDefaultPanel = "minigame";

// Reuses a panel the manager already has, so the file, such as ui/minigame.ui, is loaded only when
// the name is not found.
ui::UIWidget* LoadPanel(ui::UIManager* manager, const std::string& name) {
    if (ui::UIWidget* panel = manager->GetPanel(name)) return panel;
    return manager->AddPanel("ui/" + name + ".ui");
}

// Tries the named panel, then the default one with a warning. Null means there is no UI manager or
// the default panel could not be had either.
ui::UIWidget* FindPanel(const std::string& name) {
    ui::UIManager* manager = GetUIMan();
    if (!manager) return nullptr;
    if (!name.empty())
        if (ui::UIWidget* panel = LoadPanel(manager, name)) return panel;
    if (name != kDefaultPanel)
        VT_LOG(MSG_WARNING, "Minigame panel " << (name.empty() ? "(none)" : name)
                                              << " is missing: the default panel is used");
    // When the default itself was asked for, it has just failed above, so it is not tried twice.
    return name == kDefaultPanel ? nullptr : LoadPanel(manager, kDefaultPanel);
}

}  // namespace

HOMMinigameHolder* HOMMinigameHolder::Create(HOMRoom* base) { return new HOMMinigameHolder(base); }

HOMMinigameHolder::CreateFn& HOMMinigameHolder::CreateHook() {
    // Handed out by reference, so assigning to the result changes which function makes later
    // holders.
    static CreateFn hook = &HOMMinigameHolder::Create;
    return hook;
}

HOMMinigameHolder::HOMMinigameHolder(HOMRoom* base) : base_(base) {}

HOMMinigameHolder::~HOMMinigameHolder() {
    HOMKeywordStore* store = GetKeywordStore();
    // Keywords are reset only when this is the last live minigame. The test has to come before
    // minigame_.reset(), which takes the minigame off the stack.
    if (store && minigame_ && HOMMinigameStack::Count() == 1 &&
        HOMMinigameStack::Top() == minigame_.get())
        ResetKeywords(store, nullptr, true);
    // The minigame holds raw pointers to the UI and room, so it is destroyed first. It also leaves
    // the stack here, which makes Top() below the minigame underneath.
    minigame_.reset();
    ui_.reset();
    // Only a room acquired in Open is released; the base room is borrowed.
    if (room_ && room_ != base_) {
        room_->SetParentRoom(nullptr);
        HOMRoomManager::Get().ReleaseRoom(room_);
    }
    room_ = nullptr;
    // Only a minigame that was played hands the screen back: a holder refused at Open (a
    // marker list's START_MINIGAME run while the minigame below closes) must not show its UI
    // again.
    if (HOMMinigame* top = started_ ? HOMMinigameStack::Top() : nullptr) {
        if (HOMMinigameUI* ui = top->GetUI()) {
            ui->Show();
            top->RefreshList();
        }
    }
}

bool HOMMinigameHolder::Open(const std::string& name) {
    if (name.empty()) return false;
    record_ = GetMinigameTable().Find(name);
    if (!record_) {
        VT_LOG(MSG_WARNING, "Could not find minigame data " << name << " !!!");
        return false;
    }
    // This has to run before the minigame is created, since the new one joins the stack with this
    // same record and would match itself.
    if (HOMMinigameStack::ContainsRecord(record_)) {
        VT_LOG(MSG_WARNING, "Minigame " << record_->Name << " is already open!!!");
        return false;
    }
    HOMKeywordStore* store = GetKeywordStore();
    // Here the keyword means the puzzle is already done, so Open refuses; the same keyword turning
    // true during play makes Update finish with a win.
    if (!record_->CompletionKeyword.empty() && store &&
        TestKeywords(store, record_->CompletionKeyword)) {
        if (base_ && !record_->CompletedMessage.empty())
            base_->ShowMessage(record_->CompletedMessage, 4.0f, 0);
        VT_LOG(MSG_COMMENT,
               "Not opening minigame " << name << " because it was already completed.");
        return false;
    }
    const HOM_ROOM_DATA* base_record = base_ ? base_->GetRecord() : nullptr;
    // A record that names no room, or names the base room, plays in the base room itself instead
    // of loading it a second time.
    if (record_->Room.empty() || (base_record && SameName(base_record->Name, record_->Room))) {
        room_ = base_;
    } else {
        HOMRoomManager& rooms = HOMRoomManager::Get();
        room_ = rooms.AcquireRoom();
        if (room_) {
            // Set before Load so that the list is in place while the room is being loaded.
            room_->SetBlackList(record_->BlackList);
            if (!room_->Load(record_->Room)) {
                rooms.ReleaseRoom(room_);
                // Cleared after the release so that the destructor does not release the room
                // again.
                room_ = nullptr;
            }
        }
        if (!room_) {
            VT_LOG(MSG_WARNING, "Could not load room for minigame " << name << " !!!");
            return false;
        }
        room_->SetParentRoom(base_);
    }
    if (!record_->UIType.empty()) {
        ui::UIWidget* panel = FindPanel(record_->UIPanel);
        ui_.reset(HOMMinigameUIFactory::Get().Create(record_->UIType, room_, panel));
    }
    minigame_.reset(HOMMinigameFactory::Get().Create(record_->Type, record_, room_));
    if (!minigame_) {
        VT_LOG(MSG_WARNING, "Could not create minigame type " << record_->Type << " !!!");
        return false;
    }
    // A minigame can already be over here if its constructor or SetData failed the setup or asked
    // to close. What has been built stays with the holder until its destructor runs.
    if (minigame_->IsOver()) return false;
    // The links are made only now, so a minigame's constructor and SetData cannot use the holder
    // or the UI; Setup is the first step here that can.
    minigame_->SetHolder(this);
    if (ui_) {
        ui_->SetMinigame(minigame_.get());
        ui_->SetHolder(this);
        minigame_->SetUI(ui_.get());
    }
    return true;
}

void HOMMinigameHolder::OnStart() {
    HOMCursor::Get().Request(0, false, false);
    // The actions are only noted here; the next Update runs them, after Setup has filled the UI.
    if (record_ && !record_->OnStart.empty()) pending_ = record_->OnStart;
    if (minigame_) {
        HOMEventManager::Get().OnMinigameEvent(record_, EVENT_ON_ACTIVATE);
        minigame_->Setup();
    }
    // Until this is set, Update does not look for a result, and the destructor does not bring back
    // the UI of the minigame below.
    started_ = true;
}

void HOMMinigameHolder::OnClose() {
    HOMCursor::Get().Request(0, false, false);
    // The base room is not left, because it goes on after the minigame closes.
    if (room_ && room_ != base_) room_->Leave();
    if (minigame_) {
        HOMEventManager::Get().OnMinigameEvent(record_, EVENT_ON_DEACTIVATE);
        minigame_->Close();
    }
    // These actions run in the base room, as the minigame's own room has just been left.
    if (record_ && !record_->OnClose.empty() && base_) base_->RunActions(record_->OnClose, false);
}

void HOMMinigameHolder::Update(float seconds) {
    if (!pending_.empty()) {
        // Copied and cleared before running, so the actions run once and anything they put in
        // pending_ survives for the next frame.
        const std::string actions = pending_;
        pending_.clear();
        if (room_) room_->RunActions(actions, false);
    }
    if (room_) room_->Update(seconds);
    if (minigame_) minigame_->Update(seconds);
    // Room and minigame have already advanced by now; only the outcome waits until running
    // actions, fading items and UI effects are over.
    if ((room_ && RoomBusy(room_)) || (minigame_ && minigame_->IsBusy()) || (ui_ && ui_->IsBusy()))
        return;
    if (!minigame_ || !started_) return;
    if (minigame_->IsSolved()) {
        ++round_;
        // With Rounds at 3, the first two solutions make round_ 1 and 2 and ask for another round;
        // the third makes it 3 and finishes. With 0 or 1 the first solution finishes, as it does
        // when NextRound refuses.
        if (record_ && round_ < record_->Rounds && minigame_->NextRound(round_)) return;
        // Passing false leaves the verdict to IsWon, so a minigame that was solved by quitting
        // earns nothing.
        Finish(false);
    } else if (record_ && !record_->CompletionKeyword.empty()) {
        // Returning here puts off the close request below as well, until the transition is over.
        if (HOMTransitionList::Get().IsBusy()) return;
        HOMKeywordStore* store = GetKeywordStore();
        // The keyword counts as a win whatever IsWon says, for a puzzle completed by other means.
        if (store && TestKeywords(store, record_->CompletionKeyword)) Finish(true);
    }
    // Skipped once Finish has run, so the state is not stored twice in one frame. Closing this way
    // skips the rewards.
    if (!finished_ && minigame_->HasCloseRequest()) {
        minigame_->StoreState(record_);
        finished_ = true;
    }
}

void HOMMinigameHolder::Finish(bool won) {
    // Stored before the win test, so a lost or abandoned game keeps its state too.
    if (minigame_) minigame_->StoreState(record_);
    finished_ = true;
    if (!won && !(minigame_ && minigame_->IsWon())) return;
    HOMEventManager::Get().OnMinigameEvent(record_, EVENT_ON_CORRECT);
    if (!record_) return;
    HOMKeywordStore* store = GetKeywordStore();
    // CompletedKeyword is written here, whereas CompletionKeyword is the one tested in Open and
    // Update. Setting it first means the reward, next game and OnComplete actions all follow it.
    if (!record_->CompletedKeyword.empty() && store)
        SetKeywords(store, record_->CompletedKeyword, false, nullptr, true);
    if (!record_->RewardItem.empty()) GiveReward(record_->RewardItem);
    if (!record_->NextGame.empty()) OpenNext(record_->NextGame);
    if (!record_->OnComplete.empty() && base_) base_->RunActions(record_->OnComplete, false);
}

void HOMMinigameHolder::GiveReward(const std::string& item) {
    HOMGainItemPrompt::Get().Show(item, base_);
}

void HOMMinigameHolder::OpenNext(const std::string& name) { QueueMinigamePopup(name, base_); }

void HOMMinigameHolder::Render(const math::Vec2& position, int flag, bool draw_room) {
    if (!minigame_) return;
    // The offset is subtracted: a position of 0.5 with an offset of 0.1 draws at 0.4. The room and
    // both minigame layers share the result, which keeps them aligned.
    const math::Vec2 at = position - minigame_->GetRenderOffset();
    minigame_->RenderUnder(at, flag);
    if (room_ && draw_room) {
        room_->Render(at, 1.0f);
        // A room acquired in Open has the base room as its parent, so its overlay is left out; a
        // room without a parent draws its own.
        if (!room_->GetParentRoom()) room_->RenderOverlay(at, 1.0f);
    }
    minigame_->RenderOver(at, flag);
}

bool HOMMinigameHolder::IgnoresInput() const {
    // A false result also proves that room_ and minigame_ are set, and the handlers below use both
    // without testing them again.
    return (ui_ && ui_->IsBusy()) || !room_ || !minigame_ || room_->IsBusy(1);
}

bool HOMMinigameHolder::PassesInput() const {
    // A true result guarantees room_ in the same way. An open layout editor lets input through
    // even when the minigame would keep it.
    return room_ && minigame_ && (minigame_->PassesInputToRoom() || room_->GetEditedLayout());
}

bool HOMMinigameHolder::OnKeyDown(int key) {
    // The developer's key opens or closes the editor of the minigame's waypoint layout.
    if (key == kLayoutEditorKey && room_ && room_->AllowDebugInput() && minigame_)
        if (HOMLayout* layout = minigame_->GetLayout()) {
            if (layout->GetEditor())
                layout->CloseEditor();
            else
                layout->OpenEditor();
            return true;
        }
    // Without a layout to edit, even the editor key goes on to the room.
    if (PassesInput()) room_->OnKeyDown(key);
    return true;
}

bool HOMMinigameHolder::OnMouseUp(const math::Vec2& point, bool right) {
    // While a layout is edited over the room, its clicks are the editor's.
    if (room_ && room_->GetEditedLayout()) {
        room_->OnMouseUp(right ? 1 : 0, point);
        return true;
    }
    if (IgnoresInput()) return true;
    if (right) {
        minigame_->OnRightClick(point);
    } else if (!minigame_->Contains(point)) {
        minigame_->OnClickOutside();
    } else {
        // A minigame that blocks item input gets no item, so its clicks arrive as OnEmptyClick.
        HOMItem* item =
            minigame_->BlocksItemInput() ? nullptr : room_->GetItems().FindItemAt(point, -1);
        const HOM_ITEM_DATA* held = HOMHeldItem::Get().GetItem();
        if (item && !item->IsBusy()) {
            HOMItemEvent event(item);
            // The general use event is left out for an item whose record has OnUse actions of its
            // own.
            if (!item->GetRecord() || item->GetRecord()->OnUse.empty())
                HOMEventManager::Get().OnItemEvent(item, EVENT_ON_USE);
            if (held)
                minigame_->OnItemUse(event, held);
            else
                minigame_->OnItemClick(event);
        } else {
            // An item that is still busy counts as empty space, so one fading out cannot be
            // clicked again.
            minigame_->OnEmptyClick();
        }
    }
    // The room gets the release after the minigame, whichever branch ran, so it sees the
    // minigame's changes.
    if (minigame_->PassesInputToRoom()) room_->OnMouseUp(right ? 1 : 0, point);
    return true;
}

bool HOMMinigameHolder::OnMouseDown(const math::Vec2& point, bool right) {
    if (room_ && room_->GetEditedLayout()) {
        room_->OnMouseDown(right ? 1 : 0, point);
        return true;
    }
    // The minigame itself is not told of presses; it reacts to the release in OnMouseUp.
    if (right || !PassesInput()) return true;
    // A press on an inventory slot takes its item or puts the held one back; anywhere else
    // the held item stays on the pointer for the release to use.
    HOMInventory* inventory = GetInventory();
    if (inventory && inventory->HitTest(point)) room_->OnInventoryClick(point, false);
    return true;
}

bool HOMMinigameHolder::OnMouseMove(const math::Vec2& motion, const math::Vec2& point) {
    // The room is told before the input test, so it still follows the pointer while the UI is
    // busy. It takes the point first and the motion second, the reverse of this method.
    if (PassesInput()) room_->OnMouseMove(point, motion);
    if (IgnoresInput()) return true;
    if (!minigame_->Contains(point) || minigame_->BlocksItemInput()) return true;
    HOMItem* item = room_->GetItems().FindItemAt(point, 1);
    if (item && !item->IsBusy()) {
        HOMItemEvent event(item);
        minigame_->OnItemHover(event, HOMHeldItem::Get().GetItem());
    }
    return true;
}

bool HOMMinigameHolder::OnMouseWheel(int step, const math::Vec2& point) {
    if (PassesInput()) room_->OnMouseWheel(step, point);
    // True is returned even when nothing was passed on, as in the other input handlers here.
    return true;
}

bool HOMMinigameHolder::OnKeyHeld(int key) {
    if (PassesInput()) room_->OnKeyHeld(key);
    return true;
}

bool HOMMinigameHolder::Hint() {
    if (IgnoresInput()) return true;
    // Hints are tried in order: the record's own actions, then the minigame's ShowHint, then a
    // random room item. The base ShowHint returns 0, so a minigame without its own version falls
    // through to the room.
    if (record_ && !record_->OnHint.empty()) {
        room_->RunActions(record_->OnHint, false);
        return true;
    }
    if (minigame_->ShowHint(0) >= 1) return true;
    if (minigame_->PassesInputToRoom()) room_->HintRandomItem();
    return true;
}

bool HOMMinigameHolder::Sparkle() {
    if (IgnoresInput()) return true;
    if (minigame_->ShowSparkle(0) >= 1) return true;
    return true;
}

}  // namespace hom
