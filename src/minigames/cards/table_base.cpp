/*
 * Holds the parts of a layered tile board: tiles, free decorations, the layers and a bag of random
 * values. Each layer owns its tiles in a grid whose cells are half a tile apart, and a tile
 * reaches its board only through its layer. Place and Remove keep the grid cell, the tile's anchor
 * and its layer pointer in step, so tiles should be moved through them. Load creates tiles through
 * the board and places them one by one, and Save writes the same fields back.
 */
#include "minigames/cards/table_base.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "core/log.h"
#include "core/script_rows.h"
#include "core/write_lua.h"

namespace hom {

// --- TableTile ----------------------------------------------------------------------------

int TableTile::GetLayerIndex() const { return layer_ ? layer_->GetIndex() : -1; }

// Null for a tile that is in no layer; the drawing code relies on this to skip such tiles.
TableBase* TableTile::GetBoard() const { return layer_ ? layer_->GetBoard() : nullptr; }

void TableTile::Update(float dt) {
    face_.UpdateAnimation(dt);
    left_edge_.UpdateAnimation(dt);
    bottom_edge_.UpdateAnimation(dt);
}

// The size comes from the board, so a tile without a board draws nothing.
void TableTile::DrawAt(const math::Vec2& position) {
    TableBase* board = GetBoard();
    if (!board || !face_.HasImage()) return;
    face_.SetTransform(position, board->TileSpan(1, 1), 0.0f, 1.0f, colour_);
    face_.Render();
}

// An edge is drawn only where no neighbour touches it. A tile is two cells wide and high, so the
// touching neighbours are anchored two columns to the left and two rows down.
void TableTile::Render() {
    if (!layer_) return;
    if (!layer_->IsOccupied(column_ - 2, row_)) DrawLeftEdge();
    if (!layer_->IsOccupied(column_, row_ + 2)) DrawBottomEdge();
    // A tile at the same cell one layer up hides the face completely, so only the edges are drawn.
    // A tile shifted by half leaves part of the face visible and does not stop it here.
    if (layer_->IsOccupiedAbove(column_, row_)) return;
    DrawFace();
}

void TableTile::DrawFace() {
    if (TableBase* board = GetBoard()) DrawAt(board->AnchorToPos(column_, row_));
}

// Empty, as is the bottom edge, so a plain tile shows only its face.
void TableTile::DrawLeftEdge() {}

void TableTile::DrawBottomEdge() {}

// --- TableDeco ----------------------------------------------------------------------------

void TableDeco::SetImage(const std::string& name) {
    sprite_.Load(name, math::Vec2(0.0f, 0.0f), math::Vec2(1.0f, 1.0f), false);
    image_ = name;
}

void TableDeco::Update(float dt) { sprite_.UpdateAnimation(dt); }

// Flip modes 1 and 3 swap the sides: a 0.2 by 0.1 sprite then takes up 0.1 by 0.2.
math::Vec2 TableDeco::GetExtent() const {
    const math::Vec2& s = sprite_.GetSize();
    const int code = sprite_.GetFlipMode();
    return (code == 1 || code == 3) ? math::Vec2(s.y, s.x) : s;
}

void TableDeco::DrawAt(const math::Vec2& position) {
    if (!sprite_.HasImage()) return;
    sprite_.SetPosition(position);
    sprite_.Render();
}

void TableDeco::Render(const math::Vec2& offset) { DrawAt(position_ - offset); }

// Tests against the decoration's own position with no offset taken off, so a point from a shifted
// view has to be converted first. Points on the border count as inside.
bool TableDeco::Contains(const math::Vec2& point) const {
    const math::Vec2 e = GetExtent();
    return point.x >= position_.x && point.y >= position_.y && point.x <= position_.x + e.x &&
           point.y <= position_.y + e.y;
}

// --- TableLayer ---------------------------------------------------------------------------

TableLayer::TableLayer(TableBase* board, int index, int width, int height)
    : board_(board),
      grid_(size_t(std::max(0, width) * std::max(0, height)), nullptr),
      width_(std::max(0, width)),
      height_(std::max(0, height)),
      index_(index) {}

// The layer owns whatever is in its grid. A tile that should outlive it has to be taken out with
// Remove first.
TableLayer::~TableLayer() {
    for (TableTile* tile : grid_) delete tile;
}

// Cells are stored row by row: in a grid 15 wide, column 3 of row 2 is at 3 + 2 * 15 = 33.
// Positions outside give null, which lets callers ask about neighbours beyond the border.
TableTile* TableLayer::GetTile(int column, int row) const {
    if (column < 0 || row < 0 || column >= width_ || row >= height_) return nullptr;
    return grid_[size_t(column + row * width_)];
}

bool TableLayer::IsOccupiedAbove(int column, int row) const {
    // The check for the largest int keeps index_ + 1 from overflowing.
    if (!board_ || index_ == std::numeric_limits<int>::max()) return false;
    TableLayer* above = board_->GetLayer(index_ + 1);
    return above && above->IsOccupied(column, row);
}

// Two tiles overlap when their anchors are less than two cells apart in both directions, so the 3
// by 3 block around the anchor must be empty. A tile at (4,4) blocks (5,5) and (3,4) but not
// (6,4). Only the anchor itself has to lie inside the grid.
bool TableLayer::IsAreaFree(int column, int row) const {
    if (column < 0 || row < 0 || column >= width_ || row >= height_) return false;
    for (int r = row - 1; r <= row + 1; ++r)
        for (int c = column - 1; c <= column + 1; ++c)
            if (GetTile(c, r)) return false;
    return true;
}

// On success the layer owns the tile; on refusal nothing has changed and the caller still owns it.
// A tile already in this layer is refused, so moving it within the layer means calling Remove
// first.
bool TableLayer::Place(TableTile* tile, int column, int row) {
    if (!tile || tile->GetLayer() == this || !IsAreaFree(column, row)) return false;
    // Has to come before the new anchor is set, because Remove finds the tile by its old anchor
    // and also clears its layer pointer.
    if (TableLayer* old = tile->GetLayer()) old->Remove(tile);
    grid_[size_t(column + row * width_)] = tile;
    tile->SetAnchor(column, row);
    tile->SetLayer(this);
    tile->OnPlaced();
    return true;
}

// Takes the tile out without deleting it, so the caller owns it afterwards. False means the tile
// was not in this layer.
bool TableLayer::Remove(TableTile* tile) {
    if (!tile || tile->GetLayer() != this) return false;
    const int c = tile->GetColumn(), r = tile->GetRow();
    if (c < 0 || r < 0 || c >= width_ || r >= height_ || grid_[size_t(c + r * width_)] != tile) {
        // Not where its anchor says: look for it.
        auto it = std::find(grid_.begin(), grid_.end(), tile);
        if (it == grid_.end()) return false;
        *it = nullptr;
    } else {
        grid_[size_t(c + r * width_)] = nullptr;
    }
    // The link is cleared before OnRemoved, so the callback sees a tile that is already off the
    // board.
    tile->SetLayer(nullptr);
    tile->OnRemoved();
    return true;
}

int TableLayer::CountTiles() const {
    return int(
        std::count_if(grid_.begin(), grid_.end(), [](TableTile* t) { return t != nullptr; }));
}

// The bits of order combine: 2 runs the columns from right to left, 4 the rows from the bottom up,
// and 8 finishes a whole column before the next. Order 10 is 8 + 2, so a 3 by 2 grid starts (2,0),
// (2,1), (1,0). The visitor gets the address of the cell itself and must not resize the layer
// during the walk.
void TableLayer::ForEachTile(TableVisitor visitor, void* user, int order) {
    const bool columns_down = (order & 2) != 0, rows_up = (order & 4) != 0;
    const bool by_column = (order & 8) != 0;
    const int outer = by_column ? width_ : height_, inner = by_column ? height_ : width_;
    for (int a = 0; a < outer; ++a) {
        for (int b = 0; b < inner; ++b) {
            int c = by_column ? a : b, r = by_column ? b : a;
            if (columns_down) c = width_ - 1 - c;
            if (rows_up) r = height_ - 1 - r;
            TableTile** cell = &grid_[size_t(c + r * width_)];
            if (*cell) visitor(cell, board_, user);
        }
    }
}

// Limits the walk to cells that can be on a screen 1 unit wide and high. Columns are half a tile
// apart, so a tile 0.125 wide gives 1 / 0.0625 = 16 as the last column, or less if the grid ends
// sooner. Without a tile size the whole grid counts.
void TableLayer::GetVisibleRange(int& last_column, int& last_row) const {
    last_column = width_ - 1;
    last_row = height_ - 1;
    const math::Vec2 size = board_ ? board_->GetTileSize() : math::Vec2(0.0f, 0.0f);
    if (size.x > 0.0f) last_column = std::min(last_column, int(1.0f / (size.x * 0.5f)));
    if (size.y > 0.0f) last_row = std::min(last_row, int(1.0f / (size.y * 0.5f)));
}

// Tiles beyond the visible range are not updated, so their animations stand still.
void TableLayer::Update(float dt) {
    int last_c = 0, last_r = 0;
    GetVisibleRange(last_c, last_r);
    for (int r = 0; r <= last_r; ++r)
        for (int c = 0; c <= last_c; ++c)
            if (TableTile* t = GetTile(c, r)) t->Update(dt);
}

void TableLayer::Render(int order) {
    int last_c = 0, last_r = 0;
    GetVisibleRange(last_c, last_r);
    // Order 0 draws the columns from right to left, so a tile is painted over its right-hand
    // neighbours; other values paint the opposite way.
    if (order == 0) {
        for (int c = last_c; c >= 0; --c)
            for (int r = 0; r < height_; ++r)
                if (TableTile* t = GetTile(c, r)) t->Render();
    } else {
        for (int c = 0; c <= last_c; ++c)
            for (int r = 0; r <= last_r; ++r)
                if (TableTile* t = GetTile(c, r)) t->Render();
    }
}

// Goes through the whole grid, unlike Update, so tiles off the screen are told as well.
void TableLayer::UpdateTiles() {
    for (TableTile* t : grid_)
        if (t) t->OnLayerUpdate();
}

void TableLayer::Load(const script::LuaObject& table) {
    // Covering compares layers by their place on the board: a LayerID elsewhere is not taken.
    const int id = script::GetInt(table, "LayerID", index_);
    if (id != index_)
        VT_LOG(MSG_WARNING, "Table layer " << index_ << " has LayerID " << id
                                           << "; its place on the board is kept");
    script::ForEachRow(
        script::GetField(table, "Tiles"), "Tiles",
        [this](const script::LuaObject& entry, long long) {
            if (!entry.IsTable()) return;
            TableTile* tile = board_->CreateTile(script::GetString(entry, "Name", ""),
                                                 script::GetInt(entry, "Value", 0));
            if (!tile) return;
            // A tile outside the grid or overlapping an earlier one is dropped: after X 4, Y 4 an
            // entry at X 5, Y 4 is refused. The layer check spares a tile this layer already owns.
            // Tiles present before the load are not cleared and also block.
            if (!Place(tile, script::GetInt(entry, "X", 0), script::GetInt(entry, "Y", 0)) &&
                tile->GetLayer() != this)
                delete tile;
        },
        (long long)TableBase::kMaxTiles, script::RowNaming::kKeepRow);
}

// Positions are taken from the grid cell and not from the tile's anchor.
void TableLayer::Save(WriteLua& out) const {
    out.BeginTable("");
    out.WriteInt("LayerID", index_);
    out.BeginTable("Tiles");
    for (int r = 0; r < height_; ++r) {
        for (int c = 0; c < width_; ++c) {
            const TableTile* t = GetTile(c, r);
            if (!t) continue;
            out.BeginTable("");
            out.WriteInt("X", c);
            out.WriteInt("Y", r);
            out.WriteString("Name", t->GetName());
            out.WriteInt("Value", t->GetValue());
            out.EndTable(true);
        }
    }
    out.EndTable(true);
    out.EndTable(true);
}

// Tiles keep their column and row, but their index changes with the width: (3,2) moves from 33 to
// 43 when the width grows from 15 to 20. Tiles outside the old or the new bounds are deleted, and
// negative sizes count as 0.
void TableLayer::Resize(int old_width, int old_height, int new_width, int new_height) {
    new_width = std::max(0, new_width);
    new_height = std::max(0, new_height);
    std::vector<TableTile*> grid(size_t(new_width * new_height), nullptr);
    for (int r = 0; r < height_; ++r) {
        for (int c = 0; c < width_; ++c) {
            TableTile* t = grid_[size_t(c + r * width_)];
            if (!t) continue;
            if (c < std::min(old_width, new_width) && r < std::min(old_height, new_height)) {
                grid[size_t(c + r * new_width)] = t;
            } else {
                // The tile is unlinked by hand, without Remove, so OnRemoved is not called for
                // tiles lost to a resize.
                t->SetLayer(nullptr);
                delete t;
            }
        }
    }
    // The old vector holds plain pointers, so letting it go frees no tile.
    grid_.swap(grid);
    width_ = new_width;
    height_ = new_height;
}

// --- TileBag ------------------------------------------------------------------------------

TileBag::TileBag(int count, int max_uses)
    : count_(std::max(1, count)), max_uses_(std::max(1, max_uses)), uses_(size_t(count_), 0) {}

void TileBag::Reset() {
    std::fill(uses_.begin(), uses_.end(), 0);
    total_ = 0;
}

// Returns a value from 1 to count_, each at most max_uses_ times before the bag refills. With 13
// values and 4 uses, the 53rd draw starts a new round.
int TileBag::Draw() {
    if (total_ >= count_ * max_uses_) Reset();
    const int s = std::rand() % count_;
    for (int k = 0; k < count_; ++k) {
        // Starts at a random value and steps on, wrapping round, to the first one with uses left.
        // With 13 values, s = 11 and the last two used up, v becomes 11, 12, then 0, and 1 is
        // returned.
        const int v = (s + k) % count_;
        if (uses_[size_t(v)] < max_uses_) {
            ++uses_[size_t(v)];
            ++total_;
            return v + 1;
        }
    }
    Reset();
    return std::rand() % count_ + 1;
}

// Undoes one draw of the value. Values out of range or not drawn in this round are ignored, so the
// counts cannot fall below zero.
void TileBag::PutBack(int value) {
    if (value < 1 || value > count_) return;
    if (uses_[size_t(value - 1)] > 0) {
        --uses_[size_t(value - 1)];
        --total_;
    }
}

int TileBag::GetUses(int value) const {
    return value >= 1 && value <= count_ ? uses_[size_t(value - 1)] : 0;
}

}  // namespace hom
