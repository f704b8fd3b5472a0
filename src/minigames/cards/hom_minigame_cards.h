// The card minigames: hom::HOMCardMinigame puts a full-screen room item (HOMCardTableItem) that
// owns a card table into the room and waits out an end delay once the game is over;
// "tripeaks" (hom::HOMTripeaksMinigame) plays the tri-peaks rules of TripeaksTable on the board
// its infos/tripeaks.lua record names (CustomData = the record's Name, round 1). A game is won
// when the table is cleared (or skipped); a stuck game is lost and pays nothing.
#pragma once

#include "core/counter.h"
#include "hom/items/hom_item.h"
#include "minigames/base/hom_minigame_base.h"

namespace hom {

class TableBase;
class TripeaksTable;
class TripeaksCard;
class HOMCardMinigame;
struct TRIPEAKS_DATA;

// The family number of the card minigames in the open-minigame stack.
constexpr int KIND_CARDS = 20;

class HOMCardTableItem : public HOMItem {
public:
    HOMCardTableItem(HOMRoom* room, HOMCardMinigame* minigame);
    ~HOMCardTableItem() override;

    // The table, then the hovered card under the pointer, then the item base.
    void Update(float seconds) override;
    void Render(const math::Vec2& position, const math::Vec2& offset, float scale) override;
    // A card lies under the point.
    bool HitTest(const math::Vec2& point) const override;

    void SetTable(TableBase* table);
    TableBase* GetTable() const { return table_.get(); }
    // The card under the pointer now.
    TripeaksCard* RefreshHovered();

private:
    HOMCardMinigame* minigame_;
    std::unique_ptr<TableBase> table_;
    TripeaksCard* hovered_ = nullptr;
};

class HOMCardMinigame : public HOMMinigame {
public:
    // The room's message when a game ends stuck, without a win.
    static constexpr const char* kLostMessage = "MG_CARDS_LOST";

    explicit HOMCardMinigame(HOMRoom* room);
    ~HOMCardMinigame() override;

    // Keeps the record, makes the card-table item and sets up the round.
    void SetData(const HOM_MINIGAME_DATA* record) override;
    void Setup() override;
    void Update(float seconds) override;
    // Once over: the end delay, then solved (won only when the table was cleared or skipped).
    bool IsSolved() override;
    void RefreshList() override {}
    // Skips to the end delay.
    void Skip() override;
    int OnItemClick(HOMItemEvent& event) override;
    void Close() override;

    virtual TableBase* CreateTable() = 0;
    virtual void SetupRound() = 0;
    virtual void OnRoundHook() {}
    virtual bool IsGameOver() const = 0;
    virtual bool PlayHovered() = 0;
    // The game left nothing to clear.
    virtual bool IsCleared() const = 0;

    // End clock remaining := total, end pending.
    void BeginEndDelay();
    void SkipEndDelay();
    bool IsEndPending() const { return end_pending_; }

protected:
    HOMCardTableItem* item_ = nullptr;
    math::Counter end_clock_{2.0f};
    bool end_pending_ = false;
    bool skipped_ = false;
};

class HOMTripeaksMinigame : public HOMCardMinigame {
public:
    explicit HOMTripeaksMinigame(HOMRoom* room) : HOMCardMinigame(room) {}

    TableBase* CreateTable() override;
    // Loads the board of the record CustomData.."_1" and deals.
    void SetupRound() override;
    bool IsGameOver() const override;
    bool PlayHovered() override;
    bool IsCleared() const override;

    TripeaksTable* GetTable() const;

private:
    const TRIPEAKS_DATA* tripeaks_ = nullptr;
};

// "tripeaks"
void RegisterCardMinigames(HOMMinigameFactory& factory);

}  // namespace hom
