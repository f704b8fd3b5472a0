// TableBase: the board's layers, decorations, file parts, backdrop and editor.
#include <algorithm>
#include <new>
#include <vector>

#include <lua.hpp>

#include "core/log.h"
#include "core/script_rows.h"
#include "core/write_lua.h"
#include "minigames/cards/table_base.h"

namespace hom {

namespace {

// A board file is data: it runs without the libraries that reach the system.
void DataOnly(script::LuaState* state) {
    // The script's own statements run while it loads, so Load calls this between creating the
    // state and LoadScript; any later and the file would have had these globals available.
    // lua_setglobal pops the nil pushed just before it, so the Lua stack is as deep after the loop
    // as before it.
    lua_State* L = state->RawState();
    for (const char* name : {"io", "os", "package", "require", "debug", "loadfile"}) {
        lua_pushnil(L);
        lua_setglobal(L, name);
    }
}

}  // namespace

TableBase::TableBase(int backdrop_flag) : BackdropHost(backdrop_flag) {}

TableBase::~TableBase() {
    // The editor goes first, while the layers and decorations it may refer to still exist. Left to
    // the member's own destructor it would outlive them, because members are destroyed after this
    // body has run.
    editor_.Close();
    for (TableDeco* d : decos_) delete d;
    decos_.clear();
    for (TableLayer* l : layers_) delete l;
    layers_.clear();
}

void TableBase::SetEditor(std::unique_ptr<editor::HostedEditor> editor) {
    editor_.Attach(std::move(editor));
}

void TableBase::SetEditorFactory(editor::EditorFactory<TableBase> factory) {
    editor::EditorSlot<TableBase>::SetFactory(std::move(factory));
}

void TableBase::Update(float dt) {
    // An open editor holds the backdrop elements in place; their animations still advance, since
    // only the drift depends on this flag.
    if (backdrop_) backdrop_->Update(dt, !editor_.IsOpen());
    for (TableLayer* l : layers_) l->Update(dt);
    editor_.Update(dt);
    for (TableDeco* d : decos_) d->Update(dt);
}

// Draws back to front: background, backdrop, editor, lower decorations, tiles, upper decorations.
// Layers are whole numbers, so the tests `< 5` and `> 4` split the decorations without a gap or a
// double draw: layer 4 lies under the tiles, and layer 5, the default, over them.
void TableBase::Render(int order) {
    if (background_.HasImage()) background_.Render();
    if (backdrop_) backdrop_->Render();
    editor_.Render(math::Vec2(0.0f, 0.0f), 1.0f);
    for (TableDeco* d : decos_)
        if (d->GetLayer() < 5) d->Render(math::Vec2(0.0f, 0.0f));
    for (TableLayer* l : layers_) l->Render(order);
    for (TableDeco* d : decos_)
        if (d->GetLayer() > 4) d->Render(math::Vec2(0.0f, 0.0f));
}

void TableBase::UpdateLayers() {
    for (TableLayer* l : layers_) l->UpdateTiles();
}

// Clears the chosen parts before the file is opened, so a file that cannot be run leaves them
// empty and not as they were. A file that runs but has no `TableTop` table still counts as loaded:
// the chosen parts stay empty, the extra part and backdrop are read and the result is true.
bool TableBase::Load(const std::string& path, int parts) {
    Clear(parts);
    const script::DataFileScope checked(path);
    std::unique_ptr<script::LuaState> state = script::CreateLuaState();
    if (state) DataOnly(state.get());
    if (!state || !script::LoadScript(state.get(), path)) {
        VT_LOG(MSG_ERROR, "Unable to load board from " << Log::Quote(path) << "!");
        return false;
    }
    const script::LuaObject top = script::GetGlobal(state.get(), "TableTop");
    // The sizes are checked before anything is built, so an oversized file is turned down without
    // allocating its grids.
    if (top.IsTable() && !WithinLimits(top, path, parts)) {
        Clear(parts);
        return false;
    }
    try {
        if (top.IsTable()) {
            // The header has to come before the layers, because ReadLayers creates each layer with
            // the board's current width and height.
            if (parts & TABLE_HEADER) ReadHeader(top);
            if (parts & TABLE_LAYERS) ReadLayers(top);
            if (parts & TABLE_DECOS) ReadDecos(top);
        }
    } catch (const std::bad_alloc&) {
        // Memory may run out halfway through the layers or decorations; the part already built is
        // deleted so that no half-read board remains.
        Clear(parts);
        VT_LOG(MSG_ERROR, "Board " << Log::Quote(path) << ": out of memory; the board is refused");
        return false;
    }
    if (parts & TABLE_EXTRA) ReadExtra(state.get());
    // The backdrop has its own globals beside `TableTop`, so it gets the whole Lua state, and it
    // is read and written together with the header bit.
    if ((parts & TABLE_HEADER) && backdrop_) backdrop_->Read(state.get());
    AfterRead();
    return true;
}

bool TableBase::Save(const std::string& path, int parts) {
    // The brush is an editor's tool and not part of the board, so it is dropped before the layers
    // are written.
    if (editor_.IsOpen()) editor_.Get()->SetBrush(nullptr);
    WriteLua out;
    if (!out.Open(path)) {
        VT_LOG(MSG_ERROR, "Unable to save board to " << path << "!");
        return false;
    }
    out.BeginTable("TableTop");
    if (parts & TABLE_HEADER) WriteHeader(out);
    if (parts & TABLE_LAYERS) WriteLayers(out);
    if (parts & TABLE_DECOS) WriteDecos(out);
    // `TableTop` is closed before the extra part and the backdrop are written, since the backdrop
    // writes global tables of its own.
    out.EndTable(false);
    if (parts & TABLE_EXTRA) WriteExtra(out);
    if ((parts & TABLE_HEADER) && backdrop_) backdrop_->Write(out);
    AfterWrite();
    // A write can still fail when the file is closed, so success is reported only after that.
    if (!out.Close()) {
        VT_LOG(MSG_ERROR, "Unable to save board to " << path << "!");
        return false;
    }
    return true;
}

bool TableBase::WithinLimits(const script::LuaObject& top, const std::string& path,
                             int parts) const {
    if (parts & TABLE_HEADER) {
        for (const char* side : {"Width", "Height"}) {
            // The fallback of 10 is the one ReadHeader uses, so a missing field is judged by the
            // size it will get. Negative sizes pass here and become 0 in ReadHeader.
            const int n = script::GetInt(top, side, 10);
            if (n <= kMaxSide) continue;
            VT_LOG(MSG_ERROR, "Board " << Log::Quote(path) << ": " << side << " " << n
                                       << " is more than " << kMaxSide << "; the board is refused");
            return false;
        }
    }
    if (!(parts & TABLE_LAYERS)) return true;
    // Layers stand at their positions (a missing one is empty): the last position counts.
    const std::vector<script::Row> list =
        script::TakeRows(script::GetField(top, "Layers"), "Layers");
    // Counts positions and not entries: a file with layers at 1 and 3 needs three layers, as
    // ReadLayers fills the gap at 2.
    const long long layers = list.empty() ? 0 : list.back().index;
    if (layers > (long long)kMaxLayers) {
        VT_LOG(MSG_ERROR, "Board " << Log::Quote(path) << ": " << layers << " Layers, more than "
                                   << kMaxLayers << "; the board is refused");
        return false;
    }
    // The limit holds for the whole board, so the tiles of all layers are added up before the
    // comparison.
    size_t tiles = 0;
    for (const script::Row& entry : list) {
        const script::LuaObject row =
            entry.value.IsTable() ? script::GetField(entry.value, "Tiles") : entry.value;
        tiles += script::TakeRows(row, "Tiles", kMaxTiles).size();
    }
    if (tiles > kMaxTiles) {
        VT_LOG(MSG_ERROR, "Board " << path << ": " << tiles << " Tiles, more than " << kMaxTiles
                                   << "; the board is refused");
        return false;
    }
    return true;
}

void TableBase::ReadHeader(const script::LuaObject& table) {
    // Existing layers follow the new size, so their grids always match it.
    SetSize(std::max(0, script::GetInt(table, "Width", 10)),
            std::max(0, script::GetInt(table, "Height", 10)));
    SetBackground(script::GetString(table, "Background", ""));
}

void TableBase::WriteHeader(WriteLua& out) const {
    out.WriteInt("Width", width_);
    out.WriteInt("Height", height_);
    out.WriteString("Background", background_name_);
}

void TableBase::ReadLayers(const script::LuaObject& table) {
    // A layer stands at its position; a position without a table is an empty layer.
    script::ForEachRow(
        script::GetField(table, "Layers"), "Layers",
        [this](const script::LuaObject& entry, long long at) {
            if (at > (long long)kMaxLayers) {
                script::DataFileScope::Report("Layers", "has a layer past 64; dropped");
                return;
            }
            // Adds empty layers until the entry's position exists, then loads into the last one.
            // With entries at 1 and 3, the first creates index 0 and the second creates indexes 1
            // and 2 and fills index 2. This relies on rising positions and on a list that starts
            // empty, as Load's Clear leaves it.
            while ((long long)layers_.size() < at)
                layers_.push_back(new TableLayer(this, int(layers_.size()), width_, height_));
            if (entry.IsTable()) layers_.back()->Load(entry);
        },
        (long long)kMaxLayers, script::RowNaming::kKeepRow);
}

void TableBase::WriteLayers(WriteLua& out) const {
    out.BeginTable("Layers");
    // Layers are written in index order, because ReadLayers takes a layer's index from its
    // position in the list.
    for (const TableLayer* l : layers_) l->Save(out);
    out.EndTable(true);
}

void TableBase::ReadDecos(const script::LuaObject& table) {
    // Appended in file order and sorted once: the order AddDeco gives one at a time.
    script::ForEachRow(
        script::GetField(table, "Decos"), "Decos",
        [this](const script::LuaObject& entry, long long) {
            if (!entry.IsTable()) return;
            auto deco = std::make_unique<TableDeco>();
            deco->SetImage(script::GetString(entry, "Image", ""));
            deco->SetPosition(script::GetVec2(entry, "Pos", math::Vec2(0.0f, 0.0f)));
            deco->SetLayer(script::GetInt(entry, "Layer", 5));
            deco->SetRotation(script::GetInt(entry, "Rotation", 0));
            // Making room first means push_back cannot throw after `release()` has given up
            // ownership; otherwise a failed allocation would leak the decoration.
            decos_.reserve(decos_.size() + 1);
            decos_.push_back(deco.release());
        },
        limits::kDriftingElements, script::RowNaming::kKeepRow);
    SortDecos();
}

void TableBase::WriteDecos(WriteLua& out) const {
    out.BeginTable("Decos");
    for (const TableDeco* d : decos_) {
        out.BeginTable("");
        out.WriteVec2("Pos", d->GetPosition());
        out.WriteString("Image", d->GetImage());
        out.WriteInt("Layer", d->GetLayer());
        out.WriteInt("Rotation", d->GetRotation());
        out.EndTable(true);
    }
    out.EndTable(true);
}

void TableBase::SetSize(int width, int height) {
    if (width == width_ && height == height_) return;
    // The layers are resized while the board still holds the old size, which they need to find
    // their tiles in the old grid.
    for (TableLayer* l : layers_) l->Resize(width_, height_, width, height);
    width_ = width;
    height_ = height;
}

// Only the layer and decoration bits do anything here; size, background and backdrop keep their
// values. Deleting a layer deletes its tiles, so tile pointers held elsewhere are invalid
// afterwards.
void TableBase::Clear(int parts) {
    if (parts & TABLE_LAYERS) {
        for (TableLayer* l : layers_) delete l;
        layers_.clear();
    }
    if (parts & TABLE_DECOS) {
        for (TableDeco* d : decos_) delete d;
        decos_.clear();
    }
}

// A negative index means the lowest layer. An index past the end adds at most one layer, and only
// when the top one holds tiles: with two layers and index 7, the tile goes to a new layer 2, or to
// layer 1 if that is still empty. When Place refuses, the board has not taken the tile over.
bool TableBase::AddTile(TableTile* tile, int index, int column, int row) {
    if (!tile) return false;
    if (index < 0) index = 0;
    if (index >= int(layers_.size())) {
        if (layers_.empty() || layers_.back()->CountTiles() > 0)
            layers_.push_back(new TableLayer(this, int(layers_.size()), width_, height_));
        index = int(layers_.size()) - 1;
    }
    return layers_[size_t(index)]->Place(tile, column, row);
}

void TableBase::OnMousePressed(int button, const math::Vec2& position) {
    editor_.OnMousePressed(button, position);
}

void TableBase::OnMouseMove(const math::Vec2& from, const math::Vec2& to) {
    editor_.OnMouseMove(to, to - from);
}

void TableBase::OnMouseWheel(int direction, const math::Vec2& position) {
    editor_.OnMouseWheel(direction, position);
}

void TableBase::OnKeyDown(int key) { editor_.OnKeyDown(this, key); }

TableLayer* TableBase::IsUncovered(const TableTile* tile) const {
    if (!tile) return nullptr;
    const int i = tile->GetLayerIndex();
    // A tile on no layer has index -1 and gets the lowest layer, or null when the board has none.
    if (i < 0 || i >= int(layers_.size())) return layers_.empty() ? nullptr : layers_.front();
    for (int r = tile->GetRow() - 1; r <= tile->GetRow() + 1; ++r)
        for (int c = tile->GetColumn() - 1; c <= tile->GetColumn() + 1; ++c) {
            // Two tiles overlap when their anchors differ by at most one step each way, hence the
            // 3 x 3 block. GetTileAt returns the highest tile at an anchor, so one comparison per
            // anchor is enough.
            const TableTile* t = GetTileAt(c, r);
            if (t && t->GetLayerIndex() > i) return nullptr;
        }
    return tile->GetLayer();
}

bool TableBase::PosToAnchor(const math::Vec2& position, int& column, int& row) const {
    if (!(tile_size_.x > 0.0f) || !(tile_size_.y > 0.0f)) return false;
    // Half a tile is one step: with 64 x 80 tiles, the point (100, 50) gives column 100 / 32 = 3
    // and row 50 / 40 = 1.
    column = int(position.x / (tile_size_.x * 0.5f));
    row = int(position.y / (tile_size_.y * 0.5f));
    return true;
}

TableLayer* TableBase::GetLayer(int index) const {
    return index >= 0 && index < int(layers_.size()) ? layers_[size_t(index)] : nullptr;
}

TableTile* TableBase::GetTileAt(int column, int row) const {
    for (auto it = layers_.rbegin(); it != layers_.rend(); ++it)
        if (TableTile* t = (*it)->GetTile(column, row)) return t;
    return nullptr;
}

TableTile* TableBase::PickTile(const math::Vec2& position) const {
    int c = 0, r = 0;
    if (!PosToAnchor(position, c, r)) return nullptr;
    for (auto it = layers_.rbegin(); it != layers_.rend(); ++it) {
        const TableLayer* l = *it;
        // A tile covers two half-cells each way from its anchor, so half-cell (5, 3) can belong to
        // a tile anchored at (5, 3), (4, 3), (5, 2) or (4, 2). Tiles of one layer never overlap,
        // so at most one of the four exists and their order does not matter.
        if (TableTile* t = l->GetTile(c, r)) return t;
        if (TableTile* t = l->GetTile(c - 1, r)) return t;
        if (TableTile* t = l->GetTile(c, r - 1)) return t;
        if (TableTile* t = l->GetTile(c - 1, r - 1)) return t;
    }
    return nullptr;
}

bool TableBase::RemoveTile(TableTile* tile) {
    for (auto it = layers_.rbegin(); it != layers_.rend(); ++it)
        if ((*it)->Remove(tile)) return true;
    return false;
}

// Order 5, for example, is 1 + 4: layers top down, and rows bottom up within each. The visitor
// must not add or remove layers, as that would invalidate the iteration.
void TableBase::ForEachTile(TableVisitor visitor, void* user, int order) {
    if (order & 1) {
        for (auto it = layers_.rbegin(); it != layers_.rend(); ++it)
            (*it)->ForEachTile(visitor, user, order);
    } else {
        for (TableLayer* l : layers_) l->ForEachTile(visitor, user, order);
    }
}

int TableBase::CountTiles() const {
    int n = 0;
    for (const TableLayer* l : layers_) n += l->CountTiles();
    return n;
}

void TableBase::AddDeco(TableDeco* deco) {
    if (!deco) return;
    // Taking the decoration out first keeps it from being listed twice, which would delete it
    // twice later. Adding it again also puts it in its right place after its layer has changed.
    // The board owns it from here on.
    RemoveDeco(deco);
    decos_.push_back(deco);
    SortDecos();
}

void TableBase::SortDecos() {
    std::stable_sort(decos_.begin(), decos_.end(), [](const TableDeco* a, const TableDeco* b) {
        return a->GetLayer() < b->GetLayer();
    });
}

bool TableBase::RemoveDeco(TableDeco* deco) {
    auto it = std::find(decos_.begin(), decos_.end(), deco);
    if (it == decos_.end()) return false;
    // Only the list entry goes; the decoration itself is not deleted and belongs to the caller
    // again.
    decos_.erase(it);
    return true;
}

TableDeco* TableBase::DecoAt(const math::Vec2& point) const {
    for (TableDeco* d : decos_)
        if (d->Contains(point)) return d;
    return nullptr;
}

void TableBase::SetBackground(const std::string& name) {
    // The name is kept even if the picture does not load, so a later save writes it back.
    background_name_ = name;
    background_.Load(name, math::Vec2(0.0f, 0.0f), math::Vec2(1.0f, 1.0f), false);
    // 800 / 1024 = 0.78125 and 600 / 1024 = 0.5859375.
    background_.SetUV(math::Vec2(0.0f, 0.0f), math::Vec2(0.78125f, 0.5859375f));
    background_.SetTransform(math::Vec2(0.0f, 0.0f), math::Vec2(1.0f, 1.0f), 0.0f, 1.0f,
                             0xFFFFFFFFu);
}

}  // namespace hom
