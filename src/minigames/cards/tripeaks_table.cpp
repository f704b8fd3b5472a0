/*
 * Deals, plays and scores a card game on a layered board. NewGame makes the bag and the deck, then
 * Deal gives values to the board cards and adds the piles. A click goes through Play, which takes
 * the card off its layer and lets it fly; Update moves it until OnArrive swaps it in for the
 * pile's old top. The two busy flags tie this together: clicks, counting and deletion wait until
 * both are clear. Flying cards belong to the flying list, and replaced ones to the doomed list.
 */
#include "minigames/cards/tripeaks_table.h"

#include <algorithm>
#include <cstdlib>

#include "core/log.h"
#include "minigames/cards/hom_minigame_cards.h"
#include "minigames/cards/tripeaks_data.h"
#include "render/text/font_manager.h"

namespace hom {

namespace {

// Carries state through the user pointer of ForEachTile, whose callback captures nothing.
struct DealVisit {
    TripeaksTable* table;
    int index;
};

struct CountVisit {
    TripeaksTable* table;
    int visited;
    int playable;
};

}  // namespace

TripeaksTable::TripeaksTable(HOMTripeaksMinigame* minigame) : TableBase(1), minigame_(minigame) {}

TripeaksTable::~TripeaksTable() {
    // Passing 0 leaves out TABLE_LAYERS, so Clear takes the deck off the board and deletes it
    // itself.
    Clear(0);
    editor_.Close();
}

TableTile* TripeaksTable::CreateTile(const std::string& name, int value) {
    if (!name.empty())
        if (TripeaksCard* card = TripeaksElementFactory::Get().Create(name, this, value))
            return card;
    // A name the factory cannot make still yields a plain card that keeps that name.
    return new TripeaksCard(this, name, value);
}

bool TripeaksTable::IsPileTop(const TripeaksCard* card) const {
    return card && std::find(piles_.begin(), piles_.end(), card) != piles_.end();
}

void TripeaksTable::Select(TripeaksCard* card) {
    selected_ = card;
    if (card) card->Select();
}

void TripeaksTable::Deselect() {
    if (selected_) selected_->Deselect();
    selected_ = nullptr;
}

// Cards are queued because OnArrive runs inside the card's own UpdateFlight, where deleting it
// would destroy an object still in use. The selection is dropped so it cannot dangle, and the
// search prevents a double delete.
void TripeaksTable::DeleteLater(TripeaksCard* card) {
    if (!card) return;
    if (selected_ == card) selected_ = nullptr;
    if (std::find(doomed_.begin(), doomed_.end(), card) == doomed_.end()) doomed_.push_back(card);
}

void TripeaksTable::Clear(int parts) {
    for (TripeaksCard* c : flying_) delete c;
    flying_.clear();
    // This moves the pile tops to the doomed list, so it must run before that list is emptied.
    ClearPiles();
    for (TripeaksCard* c : doomed_) delete c;
    doomed_.clear();
    bag_.reset();
    // Without the layers the deck would stay on the board, forgotten.
    if (deck_ && !(parts & TABLE_LAYERS) && RemoveTile(deck_)) delete deck_;
    deck_ = nullptr;
    TableBase::Clear(parts);
}

bool TripeaksTable::Load(const std::string& path, int parts) {
    const bool editing = IsEditing();
    if (editing && !IsBusy()) SetEditor(nullptr);
    const int old_w = width_, old_h = height_;
    const bool ok = TableBase::Load(path, parts);
    // Each dimension keeps the larger value: an old board of 20 by 15 and a file of 16 by 18 give
    // 20 by 18.
    if (width_ != old_w || height_ != old_h)
        SetSize(std::max(old_w, width_), std::max(old_h, height_));
    if (editing)
        EnterEditMode(true);
    else
        NewGame();
    return ok;
}

void TripeaksTable::NewGame() {
    wrong_clicks_ = moves_ = cards_left_ = playable_ = 0;
    // Both flags start set, so clicks and the first count wait until the deal has settled.
    busy_last_ = busy_this_ = recount_ = true;
    if (!record_) return;
    bag_ = std::make_unique<TileBag>(52, std::max(1, record_->DeckC));
    deck_ = dynamic_cast<TripeaksDeck*>(CreateTile("deck", 0));
    // Offsets count back from the last column and row: width 30 with DeckOffsetX 2 gives column
    // 27.
    if (deck_ &&
        !AddTile(deck_, 0, width_ - record_->DeckOffsetX - 1, height_ - record_->DeckOffsetY - 1)) {
        VT_LOG(MSG_WARNING, "The deck does not fit on the board " << name_ << "!");
        delete deck_;
        deck_ = nullptr;
    }
    // Comes after the deck is placed, because the cards fly in from its anchor.
    Deal();
}

void TripeaksTable::Redeal() { NewGame(); }

void TripeaksTable::Deal() {
    DealVisit visit{this, 0};
    ForEachTile(
        [](TableTile** cell, TableBase*, void* user) {
            auto* v = static_cast<DealVisit*>(user);
            auto* card = dynamic_cast<TripeaksCard*>(*cell);
            if (!card) return;
            TripeaksTable* t = v->table;
            if (!card->IsDeck() && t->bag_) card->SetValue(t->bag_->Draw());
            card->Deselect();
            // Without a deck there is nowhere to fly from, so the cards simply appear in place.
            if (t->deck_) {
                card->StartMoveFrom("deal", t->deck_, v->index);
                ++v->index;
                t->busy_this_ = true;
            }
        },
        &visit, 0);
    // The piles continue the running index, so their cards leave the deck after the board cards.
    DealPiles(true, visit.index);
}

void TripeaksTable::ClearPiles() {
    for (TripeaksCard* top : piles_) {
        RemoveTile(top);
        DeleteLater(top);
    }
    piles_.clear();
    Deselect();
}

void TripeaksTable::DealPiles(bool animate, int first) {
    ClearPiles();
    if (!record_ || !bag_) return;
    for (int i = 0; i < record_->PileC; ++i) {
        const int v = bag_->Draw();
        auto* card = dynamic_cast<TripeaksCard*>(CreateTile("card", v));
        // Neighbouring piles are PileSpacing + 2 columns apart: offset 3 and spacing 1 give
        // columns 3, 6 and 9.
        if (card && AddTile(card, 0, record_->PileOffsetX + i * (record_->PileSpacing + 2),
                            height_ - record_->PileOffsetY - 1)) {
            piles_.push_back(card);
            if (animate && deck_) card->StartMoveFrom("deal_stack", deck_, first + i);
        } else {
            // A card that finds no room returns its value to the bag; the game then has one pile
            // fewer.
            bag_->PutBack(v);
            delete card;
        }
    }
}

bool TripeaksTable::IsPlayable(const TripeaksCard* card) const {
    return card && card->IsPlayable() && !card->IsFlying() && IsUncovered(card) != nullptr;
}

bool TripeaksTable::CanPlayOn(const TripeaksCard* a, const TripeaksCard* b) const {
    // Both cards are asked, so a class with its own IsAdjacent can accept a match from either
    // side.
    return a && b && (a->IsAdjacent(b) || b->IsAdjacent(a));
}

void TripeaksTable::Play(TripeaksCard* card) {
    // OnClick comes last, so it runs only for a playable card; a true answer ends the click there.
    if (IsEditing() || IsBusy() || !card || card == selected_ || !IsPlayable(card) ||
        card->OnClick())
        return;
    if (IsPileTop(card)) {
        Deselect();
        Select(card);
        return;
    }
    // The selected pile has priority. If it does not fit, one of the fitting piles is picked at
    // random: a 9 can go to an 8 or a 10.
    if (!selected_ || !CanPlayOn(selected_, card)) {
        std::vector<TripeaksCard*> fits;
        for (TripeaksCard* top : piles_)
            if (CanPlayOn(top, card)) fits.push_back(top);
        if (!fits.empty()) {
            Deselect();
            Select(fits[size_t(std::rand()) % fits.size()]);
        }
    }
    // Tested again because the search may have found nothing; the click then counts as wrong and
    // the selection stays.
    if (!selected_ || !CanPlayOn(selected_, card)) {
        ++wrong_clicks_;
        return;
    }
    TripeaksCard* destination = selected_;
    // Off its layer, the card no longer covers others, and the flying list moves and draws it
    // instead.
    RemoveTile(card);
    ++moves_;
    busy_this_ = true;
    recount_ = true;
    if (card->StartMoveTo("slide", destination, 0))
        flying_.push_back(card);
    else
        OnArrive(card, destination);  // no flight: it lands at once
}

void TripeaksTable::DealFromDeck() {
    if (!bag_ || !deck_ || bag_->Remaining() <= 0) return;
    for (size_t i = 0; i < piles_.size(); ++i) {
        const int v = bag_->Draw();
        auto* card = dynamic_cast<TripeaksCard*>(CreateTile("card", v));
        if (!card) {
            bag_->PutBack(v);
            continue;
        }
        // StartMoveTo starts from the card's own anchor, so the new card borrows the deck's.
        card->SetAnchor(deck_->GetColumn(), deck_->GetRow());
        if (card->StartMoveTo("deal_stack", piles_[i], int(i)))
            flying_.push_back(card);
        else
            OnArrive(card, piles_[i]);
        // The last cards may not reach every pile: 2 left for 3 piles cover the first two.
        if (bag_->Remaining() <= 0) break;
    }
    Deselect();
    busy_this_ = true;
    recount_ = true;
}

void TripeaksTable::SwapInto(TripeaksCard* card, TripeaksCard* old) {
    // Layer and anchor are read before the removal, as the new card needs them afterwards.
    TableLayer* layer = old->GetLayer();
    const int column = old->GetColumn(), row = old->GetRow();
    RemoveTile(old);
    DeleteLater(old);
    if (card->GetLayer()) card->GetLayer()->Remove(card);
    if (!layer || !layer->Place(card, column, row)) {
        VT_LOG(MSG_WARNING, "A card could not land on the board " << name_ << "!");
        DeleteLater(card);
    }
}

void TripeaksTable::OnArrive(TripeaksCard* card, TripeaksCard* destination) {
    if (!card || !destination) return;
    if (destination->IsDeck()) {
        if (bag_) bag_->PutBack(card->GetValue());
        RemoveTile(card);
        DeleteLater(card);
        return;
    }
    // Noted before the swap, because DeleteLater clears the selection when the old top is doomed.
    const bool was_selected = selected_ == destination;
    auto pile = std::find(piles_.begin(), piles_.end(), destination);
    SwapInto(card, destination);
    if (pile == piles_.end()) return;
    // No layer means the card could not be placed and is already queued for deletion, so the pile
    // goes too.
    if (!card->GetLayer()) {
        piles_.erase(pile);
        return;
    }
    *pile = card;
    if (was_selected) Select(card);
}

void TripeaksTable::Update(float dt) {
    // Shifting the flag keeps the table busy one more frame: a flight that ends in frame 10 still
    // blocks frame 11, and frame 12 is idle.
    busy_last_ = busy_this_;
    busy_this_ = false;
    TableBase::Update(dt);
    if (!flying_.empty()) {
        // Runs backwards so that erasing a landed card does not shift those still to be visited.
        for (size_t i = flying_.size(); i-- > 0;) {
            TripeaksCard* card = flying_[i];
            if (card->UpdateFlight(dt))
                busy_this_ = true;
            else
                flying_.erase(flying_.begin() + long(i));
        }
        return;
    }
    if (recount_) {
        if (!IsBusy()) CheckGameState();
        return;
    }
    if (!IsBusy()) {
        // Deleted only when idle, when no flight can still point to a doomed card as its
        // destination.
        for (TripeaksCard* c : doomed_) delete c;
        doomed_.clear();
    }
}

void TripeaksTable::CheckGameState() {
    CountVisit count{this, 0, 0};
    ForEachTile(
        [](TableTile** cell, TableBase*, void* user) {
            auto* v = static_cast<CountVisit*>(user);
            ++v->visited;
            auto* card = dynamic_cast<TripeaksCard*>(*cell);
            TripeaksTable* t = v->table;
            // The deck and the pile tops are targets, not cards to clear, so they do not count as
            // playable.
            if (!card || card->IsDeck() || t->IsPileTop(card) || !t->IsPlayable(card)) return;
            for (TripeaksCard* top : t->piles_)
                if (t->CanPlayOn(top, card)) {
                    ++v->playable;
                    // Returns at the first fitting pile, so a card that fits several counts once.
                    return;
                }
        },
        &count, 0);
    // A flying card is off the board. One bound for a pile top will replace it and is not counted;
    // others still are.
    for (TripeaksCard* c : flying_)
        if (!IsPileTop(c->GetDestination())) ++count.visited;
    const bool deck_on_board = deck_ && deck_->GetLayer();
    // Takes the deck and pile tops out of the total: 32 tiles with a deck and 3 piles leave 28
    // cards.
    cards_left_ = count.visited - (deck_on_board ? 1 : 0) - int(piles_.size());
    playable_ = count.playable;
    recount_ = false;
    if (IsEditing() || !minigame_ || minigame_->IsCompleted()) return;
    if (cards_left_ <= 0)
        minigame_->Win();
    else if (playable_ <= 0 && (!bag_ || bag_->Remaining() <= 0))
        minigame_->Quit();
}

void TripeaksTable::Render(int order) {
    TableBase::Render(order);
    // Drawn after the board so that moving cards pass over it.
    for (TripeaksCard* c : flying_) c->DrawFace();
    editor::HostedEditor* editor = editor_.Get();
    if (!editor) return;
    editor->LiftBrush();
    const int cards = CountTiles();
    editor->AfterLift();
    FontManager::GetInstance().Print(math::Vec2(0.05f, 0.9f), "Cards: %d", cards);
}

void TripeaksTable::EnterEditMode(bool force) {
    if (IsEditing() || (!force && IsBusy())) return;
    // Checked before anything is cleared, so a running game survives when there is no editor.
    if (!editor::EditorSlot<TableBase>::HasFactory()) {
        VT_LOG(MSG_WARNING, "No card level editor to edit the board " << name_ << " with!");
        return;
    }
    ClearPiles();
    for (TripeaksCard* c : flying_) delete c;
    flying_.clear();
    // Piles, flights and deck belong to the game, not the level, so they go before the editor
    // opens.
    if (deck_ && RemoveTile(deck_)) delete deck_;
    deck_ = nullptr;
    bag_.reset();
    editor_.Open(this);
}

}  // namespace hom
