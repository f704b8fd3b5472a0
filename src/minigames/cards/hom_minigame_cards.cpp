/*
 * Runs a card table as a room minigame, from building the table to paying out or reporting a loss.
 * SetData makes the full-screen item, gives it the table, adds it to the room and then sets up the
 * round, so the later steps can count on the item being there. Each frame the item updates and
 * draws the table, and a click on it reaches PlayHovered, which plays the card under the pointer.
 * IsSolved watches for the end, starts the end delay and only afterwards decides between a win and
 * a loss.
 */
#include "minigames/cards/hom_minigame_cards.h"

#include <algorithm>
#include <cmath>

#include "core/input_manager.h"
#include "core/log.h"
#include "hom/cursor/hom_cursor.h"
#include "hom/data/hom_list_data.h"
#include "hom/room/hom_room.h"
#include "minigames/base/hom_minigame_ui.h"
#include "minigames/cards/tripeaks_data.h"
#include "minigames/cards/tripeaks_table.h"
#include "minigames/minigame_families.h"
#include "render/graphics.h"
#include "uikit/sprite_set.h"

namespace hom {

// --- HOMCardTableItem ---------------------------------------------------------------------

HOMCardTableItem::HOMCardTableItem(HOMRoom* room, HOMCardMinigame* minigame)
    : HOMItem(room), minigame_(minigame) {}

// Defined here and not in the header because the unique_ptr needs the full TableBase type to
// delete the table.
HOMCardTableItem::~HOMCardTableItem() = default;

// Takes ownership of the table and deletes the previous one. The hovered card is dropped first
// because it may point into the table that is about to go.
void HOMCardTableItem::SetTable(TableBase* table) {
    hovered_ = nullptr;
    table_.reset(table);
}

// Gives null when there is no table or room, when no tile lies under the pointer, or when the tile
// is not a TripeaksCard.
TripeaksCard* HOMCardTableItem::RefreshHovered() {
    hovered_ = nullptr;
    if (table_ && room_)
        hovered_ = dynamic_cast<TripeaksCard*>(table_->PickTile(room_->GetPointer()));
    return hovered_;
}

// The hovered card is looked up after the table's own update, so the pointer matches the board as
// it stands after this step.
void HOMCardTableItem::Update(float seconds) {
    if (table_) table_->Update(seconds);
    RefreshHovered();
    HOMItem::Update(seconds);
}

void HOMCardTableItem::Render(const math::Vec2&, const math::Vec2&, float) {
    if (!table_) return;
    table_->Render(0);
    table_->UpdateLayers();
}

bool HOMCardTableItem::HitTest(const math::Vec2& point) const {
    return table_ && table_->PickTile(point) != nullptr;
}

// --- HOMCardMinigame ----------------------------------------------------------------------

HOMCardMinigame::HOMCardMinigame(HOMRoom* room) : HOMMinigame(room) { kind_ = KIND_CARDS; }

// Deletes the item only if the room's list still held it, since Remove then hands it back. The
// room's hover is cleared before the delete so that it does not keep a dangling pointer.
HOMCardMinigame::~HOMCardMinigame() {
    if (item_ && room_ && room_->GetItems().Remove(item_)) {
        if (room_->GetHoveredItem() == item_) room_->SetHoveredItem(nullptr);
        delete item_;
    }
    item_ = nullptr;
}

// Needs both a record and a room; without either it only marks the setup as failed and item_ stays
// null.
void HOMCardMinigame::SetData(const HOM_MINIGAME_DATA* record) {
    record_ = record;
    if (!record_ || !room_) {
        setup_failed_ = true;
        return;
    }
    if (!record_->ItemList.empty()) item_list_ = GetItemListTable().Find(record_->ItemList);
    // A negative WinDelay leaves the clock with the 2 seconds it is built with; zero is accepted
    // and gives no wait.
    if (record_->WinDelay >= 0.0f) end_clock_.Set(record_->WinDelay);
    item_ = new HOMCardTableItem(room_, this);
    item_->SetSavesState(false);
    item_->Init("", "", 0, 0, int(ScreenWidth), int(ScreenHeight), -1, "");
    item_->SetTable(CreateTable());
    room_->GetItems().Add(item_);
    room_->SortItems();
    // SetupRound runs only when no saved state was restored. It must come after SetTable, as it
    // reaches the table through item_.
    if (!RestoreState(record_)) SetupRound();
}

void HOMCardMinigame::Setup() {
    end_pending_ = false;
    HOMMinigame::Setup();
}

void HOMCardMinigame::Update(float seconds) {
    if (end_pending_) end_clock_.Step(seconds);
    HOMMinigame::Update(seconds);
}

void HOMCardMinigame::BeginEndDelay() {
    end_clock_.remaining = end_clock_.total;
    end_pending_ = true;
}

// Puts the remaining time below zero but decides nothing here; IsSolved still picks the outcome on
// its next call.
void HOMCardMinigame::SkipEndDelay() {
    if (end_pending_) end_clock_.remaining = -1.0f;
}

// Ignored once an end is pending, so a lost game cannot be turned into a win by skipping during
// its delay.
void HOMCardMinigame::Skip() {
    if (end_pending_) return;
    skipped_ = true;
    BeginEndDelay();
}

// Works in two stages over many calls. The first call that finds the game over starts the delay
// and returns false; later calls return false until the clock is done, then settle the result
// once.
bool HOMCardMinigame::IsSolved() {
    if (end_pending_) {
        if (!end_clock_.IsDone()) return false;
        // Only a cleared (or skipped) table is a win; a stuck game ends without one.
        if (IsCleared() || skipped_) {
            Win();
        } else if (!IsWon()) {
            // A lost game says so, in the room the table was laid over.
            VT_LOG(MSG_COMMENT, "Card game " << (record_ ? record_->Name : std::string())
                                             << " lost: no more moves");
            HOMRoom* shown = room_ && room_->GetParentRoom() ? room_->GetParentRoom() : room_;
            if (shown) shown->ShowMessage(kLostMessage, 4.0f, 0);
            Quit();
        }
        // A lost game also returns true: it means the game has ended, not that it was won.
        return true;
    }
    if (IsGameOver()) {
        BeginEndDelay();
        if (ui_) ui_->OnComplete();
    }
    return false;
}

// Returns 0 for clicks it does not take: a finished or ending game, blocked clicks or another
// item. Otherwise it returns 1, even when no card was under the pointer.
int HOMCardMinigame::OnItemClick(HOMItemEvent& event) {
    if (IsCompleted() || end_pending_ ||
        HOMCursor::Get().GetCounter(HOMCursor::COUNTER_BLOCK_CLICKS) > 0 ||
        event.GetItem() != item_)
        return 0;
    PlayHovered();
    return 1;
}

void HOMCardMinigame::Close() { HOMMinigame::Close(); }

// --- HOMTripeaksMinigame ------------------------------------------------------------------

TableBase* HOMTripeaksMinigame::CreateTable() { return new TripeaksTable(this); }

TripeaksTable* HOMTripeaksMinigame::GetTable() const {
    // Null until SetData has made the item, so callers have to check it.
    return item_ ? dynamic_cast<TripeaksTable*>(item_->GetTable()) : nullptr;
}

void HOMTripeaksMinigame::SetupRound() {
    TripeaksTable* table = GetTable();
    if (!record_ || !table) return;
    tripeaks_ = GetTripeaksData().Find(record_->CustomData, 1);
    // Leaving here means SetRecord is not called, and IsGameOver stays false for a table without a
    // record.
    if (!tripeaks_) {
        VT_LOG(MSG_WARNING, "No tri-peaks data " << record_->CustomData << "_1 for minigame "
                                                 << record_->Name << " !!!");
        return;
    }
    if (!tripeaks_->Sprites.empty()) {
        ui::SpriteSet* sprites = ui::SpriteSet::GetInstance();
        const std::vector<std::string>& files = sprites->GetFileList();
        if (std::find(files.begin(), files.end(), tripeaks_->Sprites) == files.end())
            sprites->Load(tripeaks_->Sprites, true);
    }
    table->SetRecord(tripeaks_);
    table->SetName(tripeaks_->Name);
    math::Vec2 size(0.0f, 0.0f);
    if (!tripeaks_->CardBack.empty()) {
        ui::UISprite back;
        back.Load(tripeaks_->CardBack, math::Vec2(0.0f, 0.0f), math::Vec2(1.0f, 1.0f), false);
        if (back.HasImage()) back.GetImageSize(size, 1.0f);
    }
    // Written as a negated comparison so that a NaN size is refused along with zero and negative
    // ones.
    if (!(size.x > 0.0f) || !(size.y > 0.0f)) {
        VT_LOG(MSG_ERROR, "Card back \"" << tripeaks_->CardBack << "\" of " << tripeaks_->Name
                                         << " gives no card size: the board is not laid out!");
        return;
    }
    // Two screens of cards a side; a card so small that more would be needed lays out nothing.
    const float columns = std::floor(2.0f / size.x) - 1.0f, rows = std::floor(2.0f / size.y) - 1.0f;
    // Compared as floats before the casts below, because converting a float too large for int is
    // undefined. The negated form also refuses NaN.
    if (!(columns <= float(TableBase::kMaxSide)) || !(rows <= float(TableBase::kMaxSide))) {
        VT_LOG(MSG_ERROR, "Card back \"" << tripeaks_->CardBack << "\" of " << tripeaks_->Name
                                         << " is too small: the board is not laid out!");
        return;
    }
    table->SetTileSize(size);
    // A card 0.125 wide and 0.25 high gives floor(2 / 0.125) - 1 = 15 columns and floor(2 / 0.25)
    // - 1 = 7 rows. The grid is sized before Load because a layer refuses tiles outside it.
    table->SetSize(int(columns), int(rows));
    if (!table->Load(tripeaks_->File, TABLE_ALL))
        VT_LOG(MSG_ERROR,
               "Tri-peaks " << tripeaks_->Name << ": board " << tripeaks_->File << " not laid out");
    // SetData sorted the room's items before this layer was known, so a change of layer needs a
    // second sort.
    if (tripeaks_->Layer != item_->GetLayerID()) {
        item_->SetLayerID(tripeaks_->Layer);
        room_->SortItems();
    }
}

// Gives no verdict while the table is busy, waiting for a recount or being edited, since the card
// counts may not be settled then.
bool HOMTripeaksMinigame::IsGameOver() const {
    const TripeaksTable* table = GetTable();
    if (!table || !table->GetRecord() || table->IsBusy() || table->IsRecountPending() ||
        table->IsEditing())
        return false;
    if (table->GetCardsLeft() < 1) return true;
    const TileBag* bag = table->GetBag();
    // Stuck means no playable card and nothing left to draw. With 5 cards left, none playable and
    // 3 in the bag the game goes on; with the bag at 0 it is over, and IsCleared being false makes
    // it a loss.
    return table->GetPlayableCards() < 1 && (!bag || bag->Remaining() <= 0);
}

// Looks at the card count alone, without the checks for a busy or edited table, so it is meant to
// be asked after IsGameOver has said yes.
bool HOMTripeaksMinigame::IsCleared() const {
    const TripeaksTable* table = GetTable();
    return table && table->GetCardsLeft() < 1;
}

bool HOMTripeaksMinigame::PlayHovered() {
    TripeaksTable* table = GetTable();
    if (!table || !item_) return true;
    // Picks again at the moment of the click, as the pointer may have moved since the last update.
    if (TripeaksCard* card = item_->RefreshHovered()) table->Play(card);
    return true;
}

void RegisterCardMinigames(HOMMinigameFactory& factory) {
    factory.Register(
        "tripeaks", [](HOMRoom* r) -> HOMMinigame* { return new HOMTripeaksMinigame(r); }, false);
}

}  // namespace hom
