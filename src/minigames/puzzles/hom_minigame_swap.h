// The swap minigames: the player exchanges pieces of a picture (room items of the minigame's
// room) two at a time until every piece sits in its home slot, the place the room file gives
// its item. "partswap" exchanges pieces of equal CustomData, "pictureswap" any two,
// "groupswap" pieces of different groups (any slot of a piece's own group is correct) and
// "spriteswap" leaves the items in place and exchanges their images.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/counter.h"
#include "core/hash.h"
#include "minigames/base/hom_minigame_base.h"

namespace hom {

struct HOMWaypoint;

// One piece; its index in the piece list is its home slot.
struct HOMSwapPiece {
    HOMItem* item = nullptr;
    // The entry of the slot the piece's item is in now (it travels with the slot).
    const HOMItemListEntry* entry = nullptr;
    const HOMWaypoint* waypoint = nullptr;
    float rotation = 0.0f;  // degrees; travels with the slot like the entry
    int rotation_step = 0;  // quarter turns, 0..3
    int slot = 0;           // the home slot the piece's item is in now
};

class HOMSwapMinigame : public HOMMinigame {
public:
    static constexpr int kKind = 5;

    explicit HOMSwapMinigame(HOMRoom* room);
    ~HOMSwapMinigame() override;

    void SetData(const HOM_MINIGAME_DATA* record) override;
    void Setup() override;
    void Close() override;
    void Update(float seconds) override;
    bool IsSolved() override;
    void RefreshList() override;
    void Skip() override;
    int OnItemClick(HOMItemEvent& event) override;
    void OnClickOutside() override;
    void OnRightClick(const math::Vec2& point) override;

    virtual void CreatePieces() = 0;
    virtual bool CanSwap(const HOMSwapPiece& a, const HOMSwapPiece& b) const = 0;
    virtual bool MovesItems() const { return true; }
    virtual void AddPiece(const std::string& name, const HOMItemListEntry& entry);
    virtual void UpdatePiece(HOMSwapPiece& piece);
    virtual void Shuffle();
    virtual void SwapPieces(HOMSwapPiece& a, HOMSwapPiece& b);
    // The piece sits in the slot (-1: its own home slot), upright when rotation is on.
    virtual bool IsPieceCorrect(const HOMSwapPiece& piece, int slot) const;
    virtual void OnSolved() {}

    const std::vector<std::unique_ptr<HOMSwapPiece>>& GetPieces() const { return pieces_; }
    HOMSwapPiece* GetSelected() const { return selected_; }
    HOMSwapPiece* GetHovered() const { return hovered_; }
    bool IsFinishing() const { return finishing_; }
    int IndexOf(const HOMSwapPiece* piece) const;

protected:
    // Builds the pieces of every entry (those with CustomData only, when asked); `family` names
    // the minigame in the warning for an entry without it.
    void AddEntryPieces(bool need_custom_data, const char* family);
    bool IsLocked(const HOMSwapPiece& piece) const;
    void ClearHighlights();
    void SetHighlight(HOMSwapPiece* piece, bool on);

    std::vector<std::unique_ptr<HOMSwapPiece>> pieces_;
    HOMSwapPiece* selected_ = nullptr;
    HOMSwapPiece* hovered_ = nullptr;
    math::Counter win_delay_{2.0f};
    int alignment_ = -1;
    bool finishing_ = false;
    bool shuffling_ = false;
    bool enable_rotate_ = false;
    bool darken_incorrect_ = false;
    bool lock_correct_ = false;
    bool use_layout_rotate_ = false;
};

class HOMPartSwapMinigame : public HOMSwapMinigame {
public:
    using HOMSwapMinigame::HOMSwapMinigame;
    void CreatePieces() override { AddEntryPieces(true, "partswap"); }
    bool CanSwap(const HOMSwapPiece& a, const HOMSwapPiece& b) const override;
};

class HOMPictureSwapMinigame : public HOMSwapMinigame {
public:
    using HOMSwapMinigame::HOMSwapMinigame;
    void SetData(const HOM_MINIGAME_DATA* record) override;
    void CreatePieces() override { AddEntryPieces(false, "pictureswap"); }
    bool CanSwap(const HOMSwapPiece&, const HOMSwapPiece&) const override { return true; }
    void UpdatePiece(HOMSwapPiece& piece) override;

private:
    bool custom_correct_sprite_ = false;
};

struct HOMSwapGroup {
    std::string name;
    std::vector<int> slots;
};

class HOMGroupSwapMinigame : public HOMSwapMinigame {
public:
    using HOMSwapMinigame::HOMSwapMinigame;
    void CreatePieces() override;
    bool CanSwap(const HOMSwapPiece& a, const HOMSwapPiece& b) const override;
    bool IsPieceCorrect(const HOMSwapPiece& piece, int slot) const override;
    const HOMSwapGroup* FindGroup(const std::string& name) const;

private:
    std::unordered_map<uint32_t, std::unique_ptr<HOMSwapGroup>, util::KeyedHasher> groups_;
};

struct HOMSpriteSwapEntry {
    std::string key;        // the piece's room item name
    std::string base_name;  // the list's item name (numbered with variations)
    std::string group;
    std::string suffix;
};

class HOMSpriteSwapMinigame : public HOMSwapMinigame {
public:
    using HOMSwapMinigame::HOMSwapMinigame;
    void CreatePieces() override;
    bool CanSwap(const HOMSwapPiece& a, const HOMSwapPiece& b) const override;
    bool MovesItems() const override { return false; }
    void UpdatePiece(HOMSwapPiece& piece) override;
    const HOMSpriteSwapEntry* FindEntry(const std::string& key) const;

private:
    std::unordered_map<uint32_t, std::unique_ptr<HOMSpriteSwapEntry>, util::KeyedHasher> sprites_;
};

}  // namespace hom
