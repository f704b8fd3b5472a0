// TableBase: the board a card game is laid out on: a background picture, stacked layers of tile
// grids and decoration pictures drawn below or above the tiles, read from and written to a Lua
// file whose global table is `TableTop`. The grid works in half-tile steps: a tile anchored at
// (c, r) covers the 2 x 2 half-cells from its anchor, and two tiles of one layer never overlap
// (an anchor is only taken when its 3 x 3 block of anchors is empty). What a tile is comes from
// the derived board (CreateTile). Positions and sizes are in screen units.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/data_limits.h"
#include "core/editor_host.h"
#include "core/math_types.h"
#include "core/scripthelper.h"
#include "minigames/cards/transient_backdrop.h"
#include "uikit/ui_sprite.h"

class WriteLua;

namespace hom {

class TableBase;
class TableLayer;

// The part bits of Load, Save and Clear.
enum TablePart {
    TABLE_HEADER = 1,
    TABLE_LAYERS = 2,
    TABLE_DECOS = 4,
    TABLE_EXTRA = 8,
    TABLE_ALL = -1,
};

// The mouse buttons the board forwards to an editor.
enum TableButton { TABLE_BUTTON_LEFT = 0, TABLE_BUTTON_RIGHT = 1, TABLE_BUTTON_MIDDLE = 2 };

class TableTile {
public:
    TableTile() = default;
    virtual ~TableTile() = default;
    TableTile(const TableTile&) = delete;
    TableTile& operator=(const TableTile&) = delete;

    virtual void Update(float dt);
    // The face sprite at `position`, the board's tile size and the tile's colour.
    virtual void DrawAt(const math::Vec2& position);
    // Edges where the own layer has no neighbour; the face unless the next layer holds a tile
    // at exactly this anchor.
    virtual void Render();
    virtual void OnPlaced() {}
    virtual void OnRemoved() {}
    virtual void OnLayerUpdate() {}
    virtual void Select() { state_ = 2; }
    virtual void Deselect() { state_ = 0; }
    virtual void SetState3() { state_ = 3; }
    virtual void SetState4() { state_ = 4; }
    virtual bool OnClick() { return false; }
    virtual void DrawFace();
    virtual void DrawLeftEdge();
    virtual void DrawBottomEdge();

    TableLayer* GetLayer() const { return layer_; }
    void SetLayer(TableLayer* layer) { layer_ = layer; }
    // The index of the tile's layer, -1 while it is on none.
    int GetLayerIndex() const;
    TableBase* GetBoard() const;
    int GetColumn() const { return column_; }
    int GetRow() const { return row_; }
    void SetAnchor(int column, int row) {
        column_ = column;
        row_ = row;
    }
    const std::string& GetName() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }
    int GetValue() const { return value_; }
    void SetRawValue(int value) { value_ = value; }
    uint32_t GetColour() const { return colour_; }
    void SetColour(uint32_t argb) { colour_ = argb; }
    bool IsSelected() const { return state_ == 2; }

protected:
    TableLayer* layer_ = nullptr;
    int column_ = 0;
    int row_ = 0;
    std::string name_;
    int value_ = 0;
    ui::UISprite face_;
    ui::UISprite left_edge_;
    ui::UISprite bottom_edge_;
    uint32_t colour_ = 0xFFFFFFFFu;
    int state_ = 0;
    int flag_ = 1;
};

class TableDeco {
public:
    TableDeco() = default;
    virtual ~TableDeco() = default;
    TableDeco(const TableDeco&) = delete;
    TableDeco& operator=(const TableDeco&) = delete;

    // Loads the picture with the full UV range and keeps the name.
    virtual void SetImage(const std::string& name);
    virtual void Update(float dt);
    virtual void Render(const math::Vec2& offset);
    virtual void DrawAt(const math::Vec2& position);

    // The position plus the picture's size (turned for orientation codes 1 and 3), edges
    // included.
    bool Contains(const math::Vec2& point) const;
    math::Vec2 GetExtent() const;

    const std::string& GetImage() const { return image_; }
    int GetLayer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    const math::Vec2& GetPosition() const { return position_; }
    void SetPosition(const math::Vec2& p) { position_ = p; }
    // 0 plain, 1 and 3 the quarter turns, 2 the half turn.
    int GetRotation() const { return sprite_.GetFlipMode(); }
    void SetRotation(int code) { sprite_.SetFlipMode(code); }

private:
    ui::UISprite sprite_;
    std::string image_;
    int layer_ = 5;
    math::Vec2 position_;
};

// The cell visitor: the address of a non-empty cell (it may change it), the board, user data.
using TableVisitor = void (*)(TableTile** cell, TableBase* board, void* user);

class TableLayer {
public:
    TableLayer(TableBase* board, int index, int width, int height);
    // Deletes the tiles of its grid.
    virtual ~TableLayer();
    TableLayer(const TableLayer&) = delete;
    TableLayer& operator=(const TableLayer&) = delete;

    // Every tile of the visible range.
    virtual void Update(float dt);
    // Order 0: visible columns right to left, rows top down; 1: columns left to right.
    virtual void Render(int order);
    virtual void UpdateTiles();
    virtual void Load(const script::LuaObject& table);
    virtual void Save(WriteLua& out) const;
    // Keeps the tiles whose anchor fits both sizes; deletes the others.
    virtual void Resize(int old_width, int old_height, int new_width, int new_height);
    // False when the tile is already in this layer or the 3 x 3 block is not free; else the
    // tile leaves its layer and takes the cell.
    virtual bool Place(TableTile* tile, int column, int row);

    bool Remove(TableTile* tile);
    TableTile* GetTile(int column, int row) const;
    bool IsOccupied(int column, int row) const { return GetTile(column, row) != nullptr; }
    // The next layer up holds a tile at that anchor.
    bool IsOccupiedAbove(int column, int row) const;
    // Inside the grid and no tile in the 3 x 3 block of anchors around it.
    bool IsAreaFree(int column, int row) const;
    int CountTiles() const;
    // Bit 2: columns right to left; bit 4: rows bottom up; bit 8: column by column.
    void ForEachTile(TableVisitor visitor, void* user, int order);
    void GetVisibleRange(int& last_column, int& last_row) const;

    TableBase* GetBoard() const { return board_; }
    int GetIndex() const { return index_; }
    void SetIndex(int index) { index_ = index; }
    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }

private:
    TableBase* board_;
    std::vector<TableTile*> grid_;
    int width_;
    int height_;
    int index_;
};

// The random value source of a card game: values 1..count, each at most `max uses` times until
// every value is used up, then all over again.
class TileBag {
public:
    TileBag(int count, int max_uses);
    int Draw();
    void PutBack(int value);
    int Remaining() const { return count_ * max_uses_ - total_; }
    int GetUses(int value) const;

private:
    void Reset();

    int count_;
    int max_uses_;
    std::vector<int> uses_;
    int total_ = 0;
};

class TableBase : public BackdropHost {
public:
    // `backdrop_flag` non-zero gives the board a transient backdrop.
    explicit TableBase(int backdrop_flag = 0);
    ~TableBase() override;

    // The largest board a file may hold (core/data_limits.h): cells a side, layers, and tiles
    // on all layers. A file past them is refused whole (logged, the board left empty).
    static constexpr int kMaxSide = int(limits::kBoardSide);
    static constexpr size_t kMaxLayers = size_t(limits::kBoardLayers);
    static constexpr size_t kMaxTiles = size_t(limits::kBoardTiles);

    virtual void Update(float dt);
    virtual void Render(int order);
    virtual void UpdateLayers();
    // Clear (parts), then the file's parts; "Unable to load board from <path>!" when the file
    // cannot be run, a line naming the field when the board is larger than the limits above
    // (false both). A header read over existing layers resizes them.
    virtual bool Load(const std::string& path, int parts);
    bool Load(const std::string& path) { return Load(path, TABLE_ALL); }
    virtual bool Save(const std::string& path, int parts);
    bool Save(const std::string& path) { return Save(path, TABLE_ALL); }
    // Resizes every layer from the current size (nothing when unchanged).
    virtual void SetSize(int width, int height);
    virtual void Clear(int parts);
    void Clear() { Clear(TABLE_ALL); }
    virtual bool AddTile(TableTile* tile, int layer, int column, int row);
    virtual TableTile* CreateTile(const std::string& name, int value) = 0;
    // Input for an attached editor; nothing without one.
    virtual void OnMousePressed(int button, const math::Vec2& position);
    // The editor hears the pointer's position and its motion (to - from).
    virtual void OnMouseMove(const math::Vec2& from, const math::Vec2& to);
    virtual void OnMouseWheel(int direction, const math::Vec2& position);
    virtual void OnKeyDown(int key);
    // The tile's layer when no tile of a higher layer overlaps it, else null.
    virtual TableLayer* IsUncovered(const TableTile* tile) const;
    virtual void AfterRead() {}
    virtual void AfterWrite() {}
    // False, with a line naming the file and the field, when the parts of `top` that Load reads
    // are larger than the board may be.
    bool WithinLimits(const script::LuaObject& top, const std::string& path, int parts) const;
    virtual void ReadHeader(const script::LuaObject& table);
    virtual void WriteHeader(WriteLua& out) const;
    virtual void ReadLayers(const script::LuaObject& table);
    virtual void WriteLayers(WriteLua& out) const;
    virtual void ReadDecos(const script::LuaObject& table);
    virtual void WriteDecos(WriteLua& out) const;
    virtual void ReadExtra(script::LuaState* /*state*/) {}
    virtual void WriteExtra(WriteLua& /*out*/) const {}

    math::Vec2 AnchorToPos(int column, int row) const {
        return math::Vec2(float(column) * tile_size_.x * 0.5f, float(row) * tile_size_.y * 0.5f);
    }
    math::Vec2 TileSpan(int columns, int rows) const {
        return math::Vec2(float(columns) * tile_size_.x, float(rows) * tile_size_.y);
    }
    // False (no anchor) while the tile size is zero.
    bool PosToAnchor(const math::Vec2& position, int& column, int& row) const;
    TableLayer* GetLayer(int index) const;
    int GetLayerCount() const { return int(layers_.size()); }
    // The tile anchored there in the highest layer that has one.
    TableTile* GetTileAt(int column, int row) const;
    TableTile* PickTile(const math::Vec2& position) const;
    bool RemoveTile(TableTile* tile);
    // Bit 1: layers top down; the other bits go to TableLayer::ForEachTile.
    void ForEachTile(TableVisitor visitor, void* user, int order);
    int CountTiles() const;
    // Sorted by layer, lowest first.
    void AddDeco(TableDeco* deco);
    bool RemoveDeco(TableDeco* deco);
    // The first decoration whose rectangle holds the point.
    TableDeco* DecoAt(const math::Vec2& point) const;
    // The top-left 800 x 600 pixels of a 1024 x 1024 picture fill the screen.
    void SetBackground(const std::string& name);

    // Takes the editor (null detaches and deletes it). The board is an editor host: before a
    // save the editor's brush is dropped (SetBrush(null)); while the board counts its tiles the
    // brush is lifted off it (LiftBrush, AfterLift).
    void SetEditor(std::unique_ptr<editor::HostedEditor> editor);
    editor::HostedEditor* GetEditor() const { return editor_.Get(); }
    bool IsEditing() const { return editor_.IsOpen(); }
    // The editor every board kind opens (the card level editor installs it).
    static void SetEditorFactory(editor::EditorFactory<TableBase> factory);

    const std::string& GetName() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }
    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }
    const math::Vec2& GetTileSize() const { return tile_size_; }
    void SetTileSize(const math::Vec2& size) { tile_size_ = size; }
    const std::vector<TableDeco*>& GetDecos() const { return decos_; }

protected:
    // By layer, lowest first; equal layers keep their order.
    void SortDecos();

    std::string name_;
    std::vector<TableLayer*> layers_;
    int width_ = 10;
    int height_ = 10;
    math::Vec2 tile_size_;
    std::vector<TableDeco*> decos_;
    ui::UISprite background_;
    std::string background_name_;
    editor::EditorSlot<TableBase> editor_;
};

}  // namespace hom
