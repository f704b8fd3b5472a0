/*
 * Runs puzzles in which room items are pieces dragged with the mouse over a grid of cells. SetData
 * collects the pieces and derives the grid from their start positions, and Setup puts them home
 * and shuffles them. Update turns the mouse state into hover, drag and release; MovePiece applies
 * each step, a release snaps the piece and judges it again, and IsSolved starts the end delay.
 * pieces_ owns the pieces, so hovered_, dragged_ and the rows of vertmatchslide have to let go
 * before one is erased.
 */
#include "minigames/puzzles/hom_minigame_slider.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/input_manager.h"
#include "core/log.h"
#include "core/string_util.h"
#include "hom/data/hom_list_data.h"
#include "hom/items/hom_item.h"
#include "hom/room/hom_room.h"
#include "hom/state/hom_item_state.h"
#include "hom/state/hom_profiles.h"
#include "minigames/base/hom_list_walk.h"
#include "minigames/base/hom_minigame_ui.h"
#include "minigames/minigame_families.h"

namespace hom {

namespace {

// A piece on a cell's corner by arithmetic may lie a rounding error short of it.
constexpr float kCellTolerance = 1.0e-3f;
// Touching pieces share an edge; only an intersection wider than this overlaps.
constexpr float kOverlapTolerance = 1.0e-5f;

void StoreItem(const HOMItem& item) {
    if (HOMItemStateStore* store = GetItemStateStore()) store->Store(item);
}

void PlaceHome(HOMItem& item) {
    item.SetVisible(true);
    item.SetActive(true);
    item.SetPosition(item.GetStartPosition());
    StoreItem(item);
}

}  // namespace

// --- family base --------------------------------------------------------------------------

HOMSliderMinigame::HOMSliderMinigame(HOMRoom* room) : HOMMinigame(room) {}

HOMSliderMinigame::~HOMSliderMinigame() { pieces_.clear(); }

void HOMSliderMinigame::SetData(const HOM_MINIGAME_DATA* record) {
    record_ = record;
    if (!record) return;
    if (!record->ItemList.empty()) list_ = GetItemListTable().Find(record->ItemList);
    item_list_ = list_;
    if (record->WinDelay >= 0.0f) end_clock_.Set(record->WinDelay);
    lock_correct_ = GetParam("LockCorrect") > 0.0f;
    // A restored game skips both steps below. Otherwise the pieces have to come first, since the
    // grid is measured from them.
    if (RestoreState(record)) return;
    CollectPieces();
    if (UsesGrid()) SetupGrid();
}

SliderPiece* HOMSliderMinigame::AddPiece(HOMItem* item, const HOMItemListEntry* entry) {
    auto piece = std::make_unique<SliderPiece>();
    piece->item = item;
    piece->entry = entry;
    // The list holds pointers, so the address returned stays valid while more pieces are added,
    // until RemovePiece or Close.
    pieces_.push_back(std::move(piece));
    return pieces_.back().get();
}

// The least home corner becomes the origin and the largest piece the cell; the spread of the
// corners gives the counts. Homes from x 0.1 to 0.4 with a cell 0.1 wide span 0.3, so 3 + 1 = 4
// columns. A failure sets setup_failed_ and zero columns and rows, which SnapPiece and the shuffle
// of pictureslide test before they use the grid.
void HOMSliderMinigame::SetupGrid() {
    // The limits start crossed over: with no item to measure, the span is -1 and the grid is
    // refused.
    math::Vec2 lo(1.0f, 1.0f), hi(0.0f, 0.0f), cell(0.0f, 0.0f);
    for (const auto& p : pieces_) {
        if (!p->item) continue;
        const math::Vec2& home = p->item->GetStartPosition();
        const math::Vec2& size = p->item->GetSize();
        lo.x = std::min(lo.x, home.x);
        lo.y = std::min(lo.y, home.y);
        hi.x = std::max(hi.x, home.x);
        hi.y = std::max(hi.y, home.y);
        cell.x = std::max(cell.x, size.x);
        cell.y = std::max(cell.y, size.y);
    }
    const math::Vec2 span = hi - lo;
    const std::string name = record_ ? record_->Name : std::string();
    if (span.x > 0.0f && span.y > 0.0f && cell.x > 0.0f && cell.y > 0.0f) {
        // Homes must spread over at least one cell on each axis, within the tolerance, so an
        // accepted grid has two or more columns and rows.
        if (span.x > cell.x - kCellTolerance * cell.x &&
            span.y > cell.y - kCellTolerance * cell.y) {
            // In double: pieces far apart make more cells than an int counts.
            const double columns = std::floor(double(span.x) / cell.x + kCellTolerance) + 1.0;
            const double rows = std::floor(double(span.y) / cell.y + kCellTolerance) + 1.0;
            if (columns * rows <= double(kMaxGridCells)) {
                origin_ = lo;
                cell_ = cell;
                columns_ = int(columns);
                rows_ = int(rows);
                return;
            }
            VT_LOG(MSG_ERROR, "Minigame " << name << ": its pieces lie " << columns << " x " << rows
                                          << " cells apart, more than " << kMaxGridCells
                                          << " cells; the puzzle is refused");
            setup_failed_ = true;
            columns_ = rows_ = 0;
            return;
        }
        VT_LOG(MSG_ERROR,
               "Error, some items are larger than the grid for minigame " << name << " !!!");
    } else {
        VT_LOG(MSG_ERROR, "Error setting up grid for minigame " << name << " !!!");
    }
    setup_failed_ = true;
    columns_ = rows_ = 0;
}

void HOMSliderMinigame::PosToCell(const math::Vec2& p, int& column, int& row) const {
    column = cell_.x > 0.0f ? int(std::floor((p.x - origin_.x) / cell_.x + kCellTolerance)) : 0;
    row = cell_.y > 0.0f ? int(std::floor((p.y - origin_.y) / cell_.y + kCellTolerance)) : 0;
}

math::Vec2 HOMSliderMinigame::CellToPos(int column, int row) const {
    return math::Vec2(origin_.x + float(column) * cell_.x, origin_.y + float(row) * cell_.y);
}

// Where the piece belongs, taken from its start position: pictureslide compares it with the
// current cell, vertmatchslide compares the home columns of different rows. Without an item the
// answer is 0, 0.
void HOMSliderMinigame::HomeCell(const SliderPiece& piece, int& column, int& row) const {
    column = row = 0;
    if (piece.item) PosToCell(piece.item->GetStartPosition(), column, row);
}

void HOMSliderMinigame::Setup() {
    if (!IsOver()) SetupPieces();
    HOMMinigame::Setup();
}

void HOMSliderMinigame::Close() {
    ClearPointer();
    pieces_.clear();
    HOMMinigame::Close();
}

math::Vec2 HOMSliderMinigame::MousePosition() const {
    return input::MouseManager::GetInstance().GetPosition() + render_offset_;
}

bool HOMSliderMinigame::MouseDown() const {
    return input::MouseManager::GetInstance().GetButton(0).down;
}

void HOMSliderMinigame::Highlight(SliderPiece* piece, bool on) {
    if (piece && piece->item) piece->item->SetForceGlow(on);
}

void HOMSliderMinigame::ClearPointer() {
    Highlight(hovered_, false);
    Highlight(dragged_, false);
    hovered_ = nullptr;
    dragged_ = nullptr;
}

// Three states: with nothing dragged and the button up, the piece under the mouse is hovered; a
// press turns the hovered piece into the dragged one; a release ends the drag. During the end
// delay the mouse is ignored and the clock runs beside the base update.
void HOMSliderMinigame::Update(float seconds) {
    if (end_pending_) {
        end_clock_.Step(seconds);
        HOMMinigame::Update(seconds);
        return;
    }
    const math::Vec2 mouse = MousePosition();
    const bool down = MouseDown();
    if (!dragged_) {
        if (down) {
            if (hovered_) {
                dragged_ = hovered_;
                Highlight(dragged_, true);
                last_mouse_ = mouse;
                lock_horizontal_ = lock_vertical_ = false;
                RefreshUI();
            }
        } else {
            for (const auto& p : pieces_) {
                if (!p->item || (lock_correct_ && p->correct)) continue;
                if (!p->item->HitTest(mouse)) continue;
                if (hovered_ != p.get()) Highlight(hovered_, false);
                hovered_ = p.get();
                Highlight(hovered_, true);
                break;
            }
        }
    } else if (down) {
        const math::Vec2 delta = mouse - last_mouse_;
        if (delta.x != 0.0f || delta.y != 0.0f) {
            // The first movement that fits picks the drag's axis and keeps it until release:
            // (0.03, 0.01) locks a piece that can go sideways to horizontal, (0.01, 0.03) one that
            // can go up and down to vertical.
            if (!FreeAxis() && !lock_horizontal_ && !lock_vertical_) {
                if (CanMoveHorizontally(*dragged_) && std::fabs(delta.y) < std::fabs(delta.x))
                    lock_horizontal_ = true;
                else if (CanMoveVertically(*dragged_))
                    lock_vertical_ = true;
            }
            MovePiece(dragged_, delta, false, false);
            last_mouse_ = mouse;
        }
    } else {
        SliderPiece* piece = dragged_;
        // Snapping comes before the judgement, because pictureslide compares the cell that the
        // snap has settled.
        if (UsesGrid()) SnapPiece(piece, true);
        piece->correct = IsPieceCorrect(*piece);
        Highlight(piece, false);
        if (hovered_ == piece) hovered_ = nullptr;
        dragged_ = nullptr;
        lock_horizontal_ = lock_vertical_ = false;
        RefreshUI();
    }
    HOMMinigame::Update(seconds);
}

bool HOMSliderMinigame::Overlaps(const HOMItem* a, const HOMItem* b) {
    const math::Vec2 a0 = a->GetPosition(), a1 = a0 + a->GetSize();
    const math::Vec2 b0 = b->GetPosition(), b1 = b0 + b->GetSize();
    const float w = std::min(a1.x, b1.x) - std::max(a0.x, b0.x);
    const float h = std::min(a1.y, b1.y) - std::max(a0.y, b0.y);
    return w > kOverlapTolerance && h > kOverlapTolerance;
}

// Moves one piece by the delta the axis rules leave, clamped to the bounds. A piece that does not
// push is put back whole if it would overlap another; a pushing one hands the same delta on to
// those it overlaps, which come through here again with pushed set.
void HOMSliderMinigame::MovePiece(SliderPiece* piece, const math::Vec2& delta_in, bool forced,
                                  bool pushed) {
    if (!piece || !piece->item) return;
    // A push chain moves each piece once: a piece clamped at the edge that still overlaps the
    // one pushing it does not push it back.
    if (!pushed) {
        pushed_.clear();
        push_depth_ = 0;
        last_push_depth_ = 0;
    } else if (std::find(pushed_.begin(), pushed_.end(), piece) != pushed_.end()) {
        return;
    }
    pushed_.push_back(piece);
    ++push_depth_;
    last_push_depth_ = std::max(last_push_depth_, push_depth_);

    const bool pushing = forced || pushed || PushesOthers(*piece);
    math::Vec2 delta = delta_in;
    if (lock_vertical_ || !CanMoveHorizontally(*piece)) delta.x = 0.0f;
    if (lock_horizontal_ || !CanMoveVertically(*piece)) delta.y = 0.0f;

    HOMItem* item = piece->item;
    const math::Vec2 old = item->GetPosition();
    math::Vec2 lo = bounds_min_, hi = bounds_max_;
    if (ClampToGrid()) {
        lo = origin_;
        hi = origin_ + math::Vec2(float(columns_) * cell_.x, float(rows_) * cell_.y);
    }
    const math::Vec2 size = item->GetSize();
    math::Vec2 next = old + delta;
    // The far limit is reduced by the size so the whole piece stays inside; a piece larger than
    // the area ends at the near edge, as the outer max wins.
    next.x = std::max(lo.x, std::min(next.x, hi.x - size.x));
    next.y = std::max(lo.y, std::min(next.y, hi.y - size.y));
    item->SetPosition(next);

    if (!pushing) {
        for (const auto& other : pieces_) {
            if (other.get() == piece || !other->item) continue;
            if (Overlaps(item, other->item)) {
                item->SetPosition(old);
                break;
            }
        }
    }
    // After the possible roll-back, so the cell matches where the item really stands, and before
    // the pushing, which goes on from that place.
    if (UsesGrid()) PosToCell(item->GetPosition(), piece->column, piece->row);
    if (pushing) {
        for (const auto& other : pieces_) {
            if (other.get() == piece || !other->item) continue;
            if (Overlaps(item, other->item)) MovePiece(other.get(), delta, true, true);
        }
    }
    --push_depth_;
}

// Adding half a cell rounds to the nearest one: 1.4 goes to 1 and 1.6 to 2. The move is forced, so
// an overlapped piece is pushed aside instead of the snap being undone.
void HOMSliderMinigame::SnapPiece(SliderPiece* piece, bool snap_all) {
    if (!piece || !piece->item || columns_ <= 0 || rows_ <= 0) return;
    const math::Vec2 p = piece->item->GetPosition();
    const int column = int(std::floor((p.x - origin_.x) / cell_.x + 0.5f));
    const int row = int(std::floor((p.y - origin_.y) / cell_.y + 0.5f));
    const math::Vec2 delta = CellToPos(column, row) - p;
    if (delta.x != 0.0f || delta.y != 0.0f) {
        // A snap goes where the cell is, whatever axis the drag was locked to.
        const bool h = lock_horizontal_, v = lock_vertical_;
        lock_horizontal_ = lock_vertical_ = false;
        MovePiece(piece, delta, true, false);
        lock_horizontal_ = h;
        lock_vertical_ = v;
    }
    // The drag may have pushed the others off their cells. They are snapped with snap_all false,
    // so none of them starts this pass again.
    if (snap_all && PushesOthers(*piece))
        for (const auto& other : pieces_)
            if (other.get() != piece) SnapPiece(other.get(), false);
}

// The first call that finds all correct starts the end delay and still answers false; the win
// comes when the clock has run below zero. From then on end_pending_ keeps IsAllCorrect and
// OnComplete from being called again.
bool HOMSliderMinigame::IsSolved() {
    if (dragged_) return false;
    if (end_pending_) {
        if (end_clock_.remaining < 0.0f) {
            Win();
            return true;
        }
        return false;
    }
    if (!IsAllCorrect()) return false;
    StartEnd();
    if (ui_) ui_->OnComplete();
    return false;
}

void HOMSliderMinigame::StartEnd() {
    ClearPointer();
    end_clock_.remaining = end_clock_.total;
    end_pending_ = true;
}

void HOMSliderMinigame::SolveNow() {
    // A second call must not wind the running delay back to its start.
    if (!end_pending_) StartEnd();
}

void HOMSliderMinigame::SkipEndDelay() {
    if (end_pending_) end_clock_.remaining = -1.0f;
}

void HOMSliderMinigame::RefreshUI() {
    if (!ui_) return;
    if (!ui_->ShowsItemList()) {
        ui_->ClearList();
        return;
    }
    list_entries_.clear();
    for (const auto& p : pieces_) {
        if (!p->item || !p->item->GetRecord()) continue;
        HOMListEntry e;
        e.name = p->item->GetName();
        e.text = util::Utf8ToWide(e.name);
        e.found = p->correct;
        list_entries_.push_back(e);
    }
    has_list_entries_ = true;
    ui_->SetList(list_entries_, int(list_entries_.size()), false);
}

void HOMSliderMinigame::RemovePiece(SliderPiece* piece) {
    if (hovered_ == piece || dragged_ == piece) ClearPointer();
    pieces_.erase(
        std::remove_if(pieces_.begin(), pieces_.end(),
                       [&](const std::unique_ptr<SliderPiece>& p) { return p.get() == piece; }),
        pieces_.end());
}

// --- pictureslide -------------------------------------------------------------------------

namespace {

// The item-list walk of the family: plain entries, groups as their room items, numbered copies.
void CollectListPieces(HOMSliderMinigame& game, const HOM_ITEMLIST_DATA* list) {
    HOMRoom* room = game.GetRoom();
    if (!room) return;
    ForEachListItem(
        &game, list,
        [&](const std::string& name, const HOMItemListEntry& entry, void*) {
            // Names the room does not have are passed over. The entry's address is kept, so the
            // list must outlive the pieces.
            if (HOMItem* item = room->FindItem(name)) game.AddPiece(item, &entry);
            return true;
        },
        nullptr, kWalkGroups | kWalkExpandGroups | kWalkHiddenToo);
}

}  // namespace

void HOMPictureSlideMinigame::SetData(const HOM_MINIGAME_DATA* record) {
    record_ = record;
    random_hole_ = GetParam("RandomHole") > 0.0f;
    HOMSliderMinigame::SetData(record);
}

void HOMPictureSlideMinigame::CollectPieces() { CollectListPieces(*this, list_); }

bool HOMPictureSlideMinigame::IsPieceCorrect(const SliderPiece& piece) const {
    int column = 0, row = 0;
    HomeCell(piece, column, row);
    return column == piece.column && row == piece.row;
}

// Puts the pieces home, finds one hole and shuffles by sliding neighbours into it. The hole is the
// cell of a random piece taken out of play, or else the first empty cell.
void HOMPictureSlideMinigame::SetupPieces() {
    if (hidden_item_) {
        // A second round: the hidden piece joins again before a new hole is taken.
        AddPiece(hidden_item_, hidden_entry_);
        hidden_item_ = nullptr;
        hidden_entry_ = nullptr;
    }
    for (const auto& p : pieces_) {
        if (!p->item) continue;
        p->correct = true;
        PlaceHome(*p->item);
        PosToCell(p->item->GetPosition(), p->column, p->row);
        SnapPiece(p.get(), false);
    }
    if (columns_ <= 0 || rows_ <= 0 || pieces_.empty()) return;
    int hole_column = -1, hole_row = -1;
    if (random_hole_) {
        SliderPiece* taken = pieces_[size_t(std::rand()) % pieces_.size()].get();
        hole_column = taken->column;
        hole_row = taken->row;
        // Item and entry are copied out before RemovePiece destroys the piece; the next round
        // needs them to make it anew, and IsAllCorrect needs the item to show it.
        hidden_item_ = taken->item;
        hidden_entry_ = taken->entry;
        hidden_item_->SetVisible(false);
        StoreItem(*hidden_item_);
        RemovePiece(taken);
    } else {
        // Pieces are counted per cell, row by row; in a grid 3 columns wide the cell at row 1,
        // column 2 is index 5. The first cell with count 0 is the hole.
        std::vector<int> count(size_t(columns_ * rows_), 0);
        for (const auto& p : pieces_)
            if (p->column >= 0 && p->column < columns_ && p->row >= 0 && p->row < rows_)
                ++count[size_t(p->row * columns_ + p->column)];
        for (int r = 0; r < rows_ && hole_row < 0; ++r)
            for (int c = 0; c < columns_; ++c)
                if (count[size_t(r * columns_ + c)] == 0) {
                    hole_column = c;
                    hole_row = r;
                    break;
                }
    }
    if (hole_row < 0) {
        VT_LOG(MSG_WARNING, "Warning! Could not get a proper hole slot for minigame "
                                << (record_ ? record_->Name : std::string()) << " !!!");
        return;
    }
    std::vector<SliderPiece*> next;
    // Shuffling by legal slides leaves an arrangement the player can undo; with a single hole,
    // half of all free permutations could not be solved.
    for (int slide = 0; slide < kShuffleSlides; ++slide) {
        next.clear();
        for (const auto& p : pieces_) {
            if (!p->item) continue;
            const int dc = std::abs(p->column - hole_column), dr = std::abs(p->row - hole_row);
            if ((dr == 0 && dc == 1) || (dc == 0 && dr == 1)) next.push_back(p.get());
        }
        if (next.empty()) continue;
        SliderPiece* p = next[size_t(std::rand()) % next.size()];
        p->item->SetPosition(CellToPos(hole_column, hole_row));
        // Piece and hole trade cells: a piece at column 1 sliding into a hole at 2 leaves the hole
        // at 1.
        std::swap(p->column, hole_column);
        std::swap(p->row, hole_row);
        p->correct = IsPieceCorrect(*p);
    }
}

// Has a side effect: when all is correct the hidden piece plays SHOW_ITEM. IsSolved stops asking
// once the delay has started, so this does not repeat.
bool HOMPictureSlideMinigame::IsAllCorrect() {
    for (const auto& p : pieces_)
        if (p->item && !p->correct) return false;
    if (hidden_item_) hidden_item_->RunActions("SHOW_ITEM");
    return true;
}

void HOMPictureSlideMinigame::SolveNow() {
    for (const auto& p : pieces_) {
        if (!p->item) continue;
        // Set directly, because MovePiece would undo the move or push when another piece still
        // covers the home.
        p->item->SetPosition(p->item->GetStartPosition());
        PosToCell(p->item->GetPosition(), p->column, p->row);
        p->correct = true;
    }
    HOMSliderMinigame::SolveNow();
}

// --- vertmatchslide -----------------------------------------------------------------------

void HOMVertMatchSlideMinigame::CollectPieces() {
    CollectListPieces(*this, list_);
    matched_column_ = -1;
    // While true, a move concerns one piece instead of its row; SetupPieces needs that, as the
    // rows are not complete until it ends.
    free_moves_ = true;
}

HOMVertMatchSlideMinigame::SliderRow* HOMVertMatchSlideMinigame::RowOf(const SliderPiece* piece) {
    for (SliderRow& r : slider_rows_)
        if (std::find(r.pieces.begin(), r.pieces.end(), piece) != r.pieces.end()) return &r;
    return nullptr;
}

void HOMVertMatchSlideMinigame::SetupPieces() {
    free_moves_ = true;
    slider_rows_.clear();
    for (const auto& p : pieces_) {
        if (!p->item) continue;
        p->correct = true;
        PlaceHome(*p->item);
        PosToCell(p->item->GetPosition(), p->column, p->row);
        SnapPiece(p.get(), false);
        auto it = std::find_if(slider_rows_.begin(), slider_rows_.end(),
                               [&](const SliderRow& r) { return r.row == p->row; });
        if (it == slider_rows_.end()) {
            slider_rows_.push_back(SliderRow());
            slider_rows_.back().row = p->row;
            it = slider_rows_.end() - 1;
        }
        it->pieces.push_back(p.get());
    }
    for (SliderRow& r : slider_rows_) {
        const size_t count = r.pieces.size();
        if (count == 0) {
            VT_LOG(MSG_WARNING, "Warning! Minigame " << (record_ ? record_->Name : std::string())
                                                     << " has empty rows!!!");
            continue;
        }
        // j is always beyond i, so in a row of two or more each piece ends in a place other than
        // its own. With three pieces i 0 draws 1 or 2, and i 1 draws 2.
        for (size_t i = 0; count >= 2 && i + 1 < count; ++i) {
            const size_t j = i + 1 + size_t(std::rand()) % (count - i - 1);
            SliderPiece* a = r.pieces[i];
            SliderPiece* b = r.pieces[j];
            const math::Vec2 pa = a->item->GetPosition();
            a->item->SetPosition(b->item->GetPosition());
            b->item->SetPosition(pa);
            std::swap(a->column, b->column);
        }
        // Left to right order is a rule of the rows: MovePiece walks them from the leading end,
        // and Update closes a gap by shifting the pieces after it.
        std::sort(r.pieces.begin(), r.pieces.end(),
                  [](const SliderPiece* a, const SliderPiece* b) { return a->column < b->column; });
    }
    matched_column_ = -1;
    free_moves_ = false;
}

// Won when a row has run empty. A match takes one piece from each row, so rows of equal length
// empty together.
bool HOMVertMatchSlideMinigame::IsAllCorrect() {
    for (const SliderRow& r : slider_rows_)
        if (r.pieces.empty()) return true;
    return false;
}

void HOMVertMatchSlideMinigame::MovePiece(SliderPiece* piece, const math::Vec2& delta, bool forced,
                                          bool pushed) {
    SliderRow* row = free_moves_ || forced || pushed ? nullptr : RowOf(piece);
    if (!row) {
        HOMSliderMinigame::MovePiece(piece, delta, forced, pushed);
        return;
    }
    const std::vector<SliderPiece*> pieces = row->pieces;
    // The piece at the leading end moves first and frees the space for the next one; in the other
    // order a piece that does not push would overlap its neighbour and be put back.
    if (delta.x < 0.0f) {
        for (SliderPiece* p : pieces) HOMSliderMinigame::MovePiece(p, delta, false, false);
    } else {
        for (auto it = pieces.rbegin(); it != pieces.rend(); ++it)
            HOMSliderMinigame::MovePiece(*it, delta, false, false);
    }
}

void HOMVertMatchSlideMinigame::SnapPiece(SliderPiece* piece, bool snap_all) {
    HOMSliderMinigame::SnapPiece(piece, snap_all);
    if (free_moves_ || !snap_all) return;
    // The row moved as one: the rest of it snaps with the dragged piece, and any of its
    // columns may now line up, not only the dragged piece's.
    SliderRow* row = RowOf(piece);
    if (!row) {
        FindMatch(piece);
        return;
    }
    for (SliderPiece* p : row->pieces)
        if (p != piece) HOMSliderMinigame::SnapPiece(p, false);
    for (const SliderPiece* p : row->pieces)
        if (FindMatch(p)) return;
}

// A column matches when each row has a piece there and all of them share the home column: with
// three rows the count has to reach 3, the piece itself being the first. The column is left in
// matched_column_ for the next Update to remove. Null searches by way of the first row, which is
// enough since a match needs a piece in it.
bool HOMVertMatchSlideMinigame::FindMatch(const SliderPiece* piece) {
    if (!piece) {
        if (slider_rows_.empty()) return false;
        for (const SliderPiece* p : slider_rows_.front().pieces)
            if (FindMatch(p)) return true;
        return false;
    }
    if (!piece->item) return false;
    int home = 0, home_row = 0;
    HomeCell(*piece, home, home_row);
    const SliderRow* own = nullptr;
    for (const SliderRow& r : slider_rows_)
        if (std::find(r.pieces.begin(), r.pieces.end(), piece) != r.pieces.end()) own = &r;
    size_t count = 1;
    for (const SliderRow& r : slider_rows_) {
        if (&r == own) continue;
        for (const SliderPiece* p : r.pieces) {
            if (p->column != piece->column) continue;
            int c = 0, rr = 0;
            HomeCell(*p, c, rr);
            if (c == home) ++count;
            break;
        }
    }
    if (count != slider_rows_.size()) return false;
    matched_column_ = piece->column;
    return true;
}

void HOMVertMatchSlideMinigame::Close() {
    slider_rows_.clear();
    matched_column_ = -1;
    HOMSliderMinigame::Close();
}

void HOMVertMatchSlideMinigame::Update(float seconds) {
    if (matched_column_ != -1 && !end_pending_) {
        ClearPointer();
        const int column = matched_column_;
        for (SliderRow& r : slider_rows_) {
            auto it = std::find_if(r.pieces.begin(), r.pieces.end(),
                                   [&](const SliderPiece* p) { return p->column == column; });
            if (it == r.pieces.end()) continue;
            SliderPiece* gone = *it;
            if (gone->item) {
                gone->item->SetVisible(false);
                StoreItem(*gone->item);
            }
            gone->item = nullptr;
            // Pieces right of the gap step one column left: 0, 2, 3 remaining after 1 is taken
            // become 0, 1, 2. The walk starts from the iterator that the erase below invalidates,
            // so it comes first.
            for (auto later = it + 1; later != r.pieces.end(); ++later) {
                SliderPiece* p = *later;
                --p->column;
                if (p->item) p->item->SetPosition(CellToPos(p->column, p->row));
            }
            // The row lets go of the piece before RemovePiece destroys it.
            r.pieces.erase(it);
            RemovePiece(gone);
        }
        matched_column_ = -1;
        RefreshUI();
        // The shift may line up another column; matched_column_ is already reset, so a find here
        // stays for the next update.
        FindMatch(nullptr);
    }
    HOMSliderMinigame::Update(seconds);
}

void RegisterSlidingMinigames(HOMMinigameFactory& factory) {
    factory.Register(
        "pictureslide", [](HOMRoom* r) -> HOMMinigame* { return new HOMPictureSlideMinigame(r); },
        false);
    factory.Register(
        "vertmatchslide",
        [](HOMRoom* r) -> HOMMinigame* { return new HOMVertMatchSlideMinigame(r); }, false);
}

}  // namespace hom
