// The tri-peaks table: cards on the layers of a board, piles whose top card takes a free card one
// rank above or below (king and ace wrap), and a deck that puts a new card on every pile. Cards
// fly between places ("deal", "deal_stack", "slide" of tripeaks/anim.lua); the table is busy
// while any card flies, and clicks wait until it has been idle for a whole frame. Cards that
// leave the board are kept until the table is idle and then deleted.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/counter.h"
#include "minigames/cards/table_base.h"

namespace hom {

class TripeaksTable;
class HOMTripeaksMinigame;
struct TRIPEAKS_DATA;
struct TRIPEAKS_ANIM_DATA;

class TripeaksCard : public TableTile {
public:
    TripeaksCard(TripeaksTable* table, const std::string& name, int value);
    ~TripeaksCard() override = default;

    void Update(float dt) override;
    void DrawFace() override;
    void DrawLeftEdge() override {}
    void DrawBottomEdge() override {}

    virtual bool IsDeck() const { return false; }
    virtual bool IsPlayable() const { return true; }
    virtual bool CanMove() const { return true; }
    // Ranks one apart, or ace and king; suits do not matter.
    virtual bool IsAdjacent(const TripeaksCard* other) const;
    // CardBack below 1, else CardFace.."%.3i_%.3i" of suit + 1 and rank.
    virtual std::string FaceImageName(const TRIPEAKS_DATA* record) const;

    // Stores the value (suit and rank when above 0) and loads the pictures of the table's record.
    void SetValue(int value);
    // A flight to the destination's anchor (it lands on it) or from the source's anchor to the
    // own; false without name, other card, record of that name, or when the card cannot move.
    bool StartMoveTo(const std::string& name, TripeaksCard* destination, int index);
    bool StartMoveFrom(const std::string& name, TripeaksCard* source, int index);
    // Advances the flight; false once it has ended (the destination's OnArrive has run).
    bool UpdateFlight(float dt);
    bool IsFlying() const { return flight_ != nullptr; }

    int GetRank() const { return rank_; }
    TripeaksCard* GetDestination() const { return destination_; }
    // Where the card shows now: its flight position, else its anchor.
    math::Vec2 GetDrawPosition() const;

protected:
    TripeaksTable* table_;
    int suit_ = 0;
    int rank_ = 0;
    ui::UISprite back_;
    ui::UISprite shadow_;
    ui::UISprite selection_;
    math::Vec2 shadow_offset_;
    float angle_ = 0.0f;
    const TRIPEAKS_ANIM_DATA* flight_ = nullptr;
    math::Counter clock_;
    float delay_left_ = 0.0f;
    math::Vec2 start_;
    math::Vec2 end_;
    math::Vec2 current_;
    TripeaksCard* destination_ = nullptr;
};

class TripeaksDeck : public TripeaksCard {
public:
    explicit TripeaksDeck(TripeaksTable* table) : TripeaksCard(table, "deck", 0) {}
    bool IsDeck() const override { return true; }
    // The table is idle this frame and last.
    bool IsPlayable() const override;
    bool CanMove() const override { return false; }
    bool IsAdjacent(const TripeaksCard*) const override { return false; }
    // Like a card while the bag has cards left.
    void DrawFace() override;
    // Deals from the deck when the table is idle; always true.
    bool OnClick() override;
};

// The board's element kinds by name ("card", "deck").
class TripeaksElementFactory {
public:
    using Creator = std::function<TripeaksCard*(TripeaksTable* table, int value)>;
    static TripeaksElementFactory& Get();
    void Register(const std::string& name, Creator creator);
    // Null for an unknown name.
    TripeaksCard* Create(const std::string& name, TripeaksTable* table, int value) const;

private:
    TripeaksElementFactory();
    std::vector<std::pair<std::string, Creator>> creators_;
};

class TripeaksTable : public TableBase {
public:
    // The table has a transient backdrop, read and written with the board file.
    explicit TripeaksTable(HOMTripeaksMinigame* minigame);
    ~TripeaksTable() override;

    void Update(float dt) override;
    void Render(int order) override;
    // The board, grown to hold both the old and the new size, then a new game (or edit mode).
    bool Load(const std::string& path, int parts) override;
    void Clear(int parts) override;
    TableTile* CreateTile(const std::string& name, int value) override;

    // A click on a card (see the rules above); ignored while busy or editing.
    virtual void Play(TripeaksCard* card);
    // Counts the cards left and the playable ones: Win when none is left, Quit when stuck.
    virtual void CheckGameState();
    virtual void Redeal();
    // Free (no card of a higher layer over it), not flying, and the card's own answer.
    virtual bool IsPlayable(const TripeaksCard* card) const;
    virtual bool CanPlayOn(const TripeaksCard* a, const TripeaksCard* b) const;

    void NewGame();
    // Values from the bag for every board card, flying in from the deck; then the piles.
    void Deal();
    void DealPiles(bool animate, int first);
    void ClearPiles();
    // One new card from the bag onto each pile.
    void DealFromDeck();
    // A flying card reached its destination.
    void OnArrive(TripeaksCard* card, TripeaksCard* destination);
    // Clears piles, deck and bag and attaches the editor (unless one is attached, or, without
    // `force`, while busy). Nothing without an editor factory.
    void EnterEditMode(bool force);

    void SetRecord(const TRIPEAKS_DATA* record) { record_ = record; }
    const TRIPEAKS_DATA* GetRecord() const { return record_; }
    HOMTripeaksMinigame* GetMinigame() const { return minigame_; }
    TileBag* GetBag() const { return bag_.get(); }
    TripeaksDeck* GetDeck() const { return deck_; }
    TripeaksCard* GetSelected() const { return selected_; }
    const std::vector<TripeaksCard*>& GetPiles() const { return piles_; }
    bool IsPileTop(const TripeaksCard* card) const;
    const std::vector<TripeaksCard*>& GetFlying() const { return flying_; }
    int GetWrongClicks() const { return wrong_clicks_; }
    int GetMoves() const { return moves_; }
    int GetCardsLeft() const { return cards_left_; }
    int GetPlayableCards() const { return playable_; }
    // Busy this frame or last.
    bool IsBusy() const { return busy_this_ || busy_last_; }
    void MarkBusy() { busy_this_ = true; }
    // The counts wait for the table to settle.
    bool IsRecountPending() const { return recount_; }

private:
    void Select(TripeaksCard* card);
    void Deselect();
    // The old card leaves its layer for deletion; the new one takes its layer and anchor.
    void SwapInto(TripeaksCard* card, TripeaksCard* old);
    void DeleteLater(TripeaksCard* card);

    HOMTripeaksMinigame* minigame_;
    const TRIPEAKS_DATA* record_ = nullptr;
    std::unique_ptr<TileBag> bag_;
    TripeaksDeck* deck_ = nullptr;
    TripeaksCard* selected_ = nullptr;
    std::vector<TripeaksCard*> piles_;
    std::vector<TripeaksCard*> flying_;
    std::vector<TripeaksCard*> doomed_;
    int wrong_clicks_ = 0;
    int moves_ = 0;
    int cards_left_ = 0;
    int playable_ = 0;
    bool busy_this_ = false;
    bool busy_last_ = false;
    bool recount_ = false;
};

}  // namespace hom
