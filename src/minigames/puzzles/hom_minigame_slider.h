// The sliding minigames: the player drags room items along a grid built from their home
// positions (their places in the room file). "pictureslide" is the fifteen-puzzle: the pieces of
// a picture slide into one empty cell until every piece is home. "vertmatchslide" slides whole
// rows sideways until the pieces of one picture column line up; that column then vanishes, and
// the game is won when a row is empty. A drag keeps to the axis it starts on; a move that would
// overlap another piece is refused; a forced move (a snap) pushes what it overlaps, each piece
// at most once per push, so a chain clamped at the grid edge ends.
#pragma once

#include <memory>
#include <vector>

#include "core/counter.h"
#include "core/math_types.h"
#include "minigames/base/hom_minigame_base.h"

namespace hom {

class HOMItem;

struct SliderPiece {
    HOMItem* item = nullptr;  // null once the piece has been removed
    const HOMItemListEntry* entry = nullptr;
    int column = 0;
    int row = 0;
    bool correct = false;
};

class HOMSliderMinigame : public HOMMinigame {
public:
    // The most cells a grid may have (64 x 64); pieces further apart refuse the puzzle.
    static constexpr int kMaxGridCells = 4096;

    explicit HOMSliderMinigame(HOMRoom* room);
    ~HOMSliderMinigame() override;

    void SetData(const HOM_MINIGAME_DATA* record) override;
    void Setup() override;
    void Close() override;
    void Update(float seconds) override;
    bool IsSolved() override;
    void RefreshList() override { RefreshUI(); }
    void Skip() override { SolveNow(); }
    void OnClickOutside() override { SkipEndDelay(); }

    virtual void RefreshUI();
    virtual void SolveNow();
    virtual void SkipEndDelay();

    virtual void CollectPieces() = 0;
    virtual void SetupPieces() = 0;
    virtual bool IsAllCorrect() = 0;
    virtual bool IsPieceCorrect(const SliderPiece& piece) const = 0;
    virtual bool UsesGrid() const { return true; }
    virtual bool ClampToGrid() const { return UsesGrid(); }
    virtual bool CanMoveHorizontally(const SliderPiece& /*piece*/) const { return true; }
    virtual bool CanMoveVertically(const SliderPiece& /*piece*/) const { return true; }
    virtual bool PushesOthers(const SliderPiece& /*piece*/) const { return false; }
    virtual bool FreeAxis() const { return false; }
    virtual void SetupGrid();
    SliderPiece* AddPiece(HOMItem* item, const HOMItemListEntry* entry);
    virtual void SnapPiece(SliderPiece* piece, bool snap_all);
    virtual void MovePiece(SliderPiece* piece, const math::Vec2& delta, bool forced, bool pushed);

    // Grid cells (floored, with a small tolerance so a piece placed on a cell's corner by
    // arithmetic counts as in it) and their corners.
    void PosToCell(const math::Vec2& position, int& column, int& row) const;
    math::Vec2 CellToPos(int column, int row) const;
    // The home cell of a piece: the cell of its item's start position.
    void HomeCell(const SliderPiece& piece, int& column, int& row) const;

    const std::vector<std::unique_ptr<SliderPiece>>& GetPieces() const { return pieces_; }
    SliderPiece* GetDragged() const { return dragged_; }
    SliderPiece* GetHovered() const { return hovered_; }
    bool IsEndPending() const { return end_pending_; }
    bool IsHorizontalLock() const { return lock_horizontal_; }
    bool GetLockCorrect() const { return lock_correct_; }
    int GetColumns() const { return columns_; }
    int GetRows() const { return rows_; }
    const math::Vec2& GetOrigin() const { return origin_; }
    const math::Vec2& GetCellSize() const { return cell_; }
    // Deepest push chain of the last forced move (1: no piece was pushed).
    int GetLastPushDepth() const { return last_push_depth_; }

protected:
    // The pointer in room units.
    math::Vec2 MousePosition() const;
    bool MouseDown() const;
    // Clears the hovered and dragged pieces and their highlights.
    void ClearPointer();
    void Highlight(SliderPiece* piece, bool on);
    void StartEnd();
    void RemovePiece(SliderPiece* piece);
    static bool Overlaps(const HOMItem* a, const HOMItem* b);

    const HOM_ITEMLIST_DATA* list_ = nullptr;
    std::vector<std::unique_ptr<SliderPiece>> pieces_;
    math::Vec2 last_mouse_;
    SliderPiece* dragged_ = nullptr;
    SliderPiece* hovered_ = nullptr;
    math::Counter end_clock_{2.0f};
    bool end_pending_ = false;
    bool lock_horizontal_ = false;
    bool lock_vertical_ = false;
    bool lock_correct_ = false;
    int columns_ = 0;
    int rows_ = 0;
    math::Vec2 origin_;
    math::Vec2 cell_;

private:
    std::vector<const SliderPiece*> pushed_;  // the pieces a forced move has moved so far
    int push_depth_ = 0;
    int last_push_depth_ = 0;
};

// "pictureslide": the fifteen-puzzle.
class HOMPictureSlideMinigame : public HOMSliderMinigame {
public:
    using HOMSliderMinigame::HOMSliderMinigame;
    void SetData(const HOM_MINIGAME_DATA* record) override;
    void CollectPieces() override;
    void SetupPieces() override;
    bool IsAllCorrect() override;
    bool IsPieceCorrect(const SliderPiece& piece) const override;
    void SolveNow() override;

    HOMItem* GetHiddenItem() const { return hidden_item_; }

    static constexpr int kShuffleSlides = 25;

private:
    bool random_hole_ = false;
    HOMItem* hidden_item_ = nullptr;
    const HOMItemListEntry* hidden_entry_ = nullptr;
};

// "vertmatchslide": rows slide sideways; a column whose pieces line up vanishes.
class HOMVertMatchSlideMinigame : public HOMSliderMinigame {
public:
    struct SliderRow {
        int row = 0;
        std::vector<SliderPiece*> pieces;  // ordered by column
    };

    using HOMSliderMinigame::HOMSliderMinigame;
    void Close() override;
    void Update(float seconds) override;
    void CollectPieces() override;
    void SetupPieces() override;
    bool IsAllCorrect() override;
    bool IsPieceCorrect(const SliderPiece&) const override { return false; }
    bool ClampToGrid() const override { return false; }
    bool CanMoveVertically(const SliderPiece&) const override { return false; }
    void SnapPiece(SliderPiece* piece, bool snap_all) override;
    void MovePiece(SliderPiece* piece, const math::Vec2& delta, bool forced, bool pushed) override;

    // Whether the pieces of one picture column line up with `piece` (null: any piece of the
    // first row); sets the matched column on success.
    bool FindMatch(const SliderPiece* piece);

    const std::vector<SliderRow>& GetSliderRows() const { return slider_rows_; }
    int GetMatchedColumn() const { return matched_column_; }

private:
    SliderRow* RowOf(const SliderPiece* piece);

    std::vector<SliderRow> slider_rows_;
    int matched_column_ = -1;
    bool free_moves_ = false;
};

}  // namespace hom
