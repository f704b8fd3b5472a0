/*
 * Fills a tiled backdrop from a Lua table, keeps a camera inside its bounds and draws the tiles in
 * view, repeating the grid beyond its edges. Both public loaders end in LoadFromTable, which sizes
 * the grid, fills it cell by cell and, when a background image is named, replaces it with one
 * tile. The render calls store the zoom that SetCameraPos needs for its limits, so Update clamps
 * the camera again. Input goes on to an editor made by a factory that all scenes share.
 */
#include "scene/bg_scene.h"

#include <cmath>
#include <cstdlib>

#include "core/log.h"
#include "render/graphics.h"
#include "uikit/ui_manager.h"

namespace background {

namespace {

SceneEditorFactory& EditorFactory() {
    static SceneEditorFactory factory;
    return factory;
}

}  // namespace

// --- editor defaults ------------------------------------------------------------------------

void SceneEditor::OnMousePressed(int, const math::Vec2&) {}
void SceneEditor::OnMouseReleased(int, const math::Vec2&) {}
void SceneEditor::OnMouseMove(const math::Vec2&, const math::Vec2&) {}
void SceneEditor::OnMouseWheel(int, const math::Vec2&) {}
void SceneEditor::OnKeyDown(int) {}
void SceneEditor::OnKeyHeld(int) {}
void SceneEditor::Update(float) {}
void SceneEditor::Render(const math::Vec2&, float) {}

void BGScene::SetEditorFactory(SceneEditorFactory factory) { EditorFactory() = std::move(factory); }

// --- life -----------------------------------------------------------------------------------

BGScene::BGScene()
    : tile_size_(512.0f / float(ScreenWidth ? ScreenWidth : 1024),
                 512.0f / float(ScreenHeight ? ScreenHeight : 768)) {}

BGScene::~BGScene() { ClearContents(); }

bool BGScene::Load(const std::string& path) {
    file_path_ = path;
    std::unique_ptr<script::LuaState> state = script::CreateLuaState();
    if (!state || !script::LoadScript(state.get(), path)) {
        VT_LOG(MSG_ERROR, "Unable to load Background " << path << "!");
        return false;
    }
    // The state has to outlive this read, since the table belongs to it. True means that the
    // script ran: without a table BGScene the tiles are emptied and the result is still true.
    LoadFromTable(script::GetGlobal(state.get(), "BGScene"), true);
    return true;
}

void BGScene::LoadFromState(script::LuaState* state, bool load_tiles) {
    LoadFromTable(script::GetGlobal(state, "BGScene"), load_tiles);
}

void BGScene::LoadFromTable(const script::LuaObject& table, bool load_tiles) {
    ClearContents();
    if (!table.IsTable()) return;
    const script::LuaObject info = table.GetField("Info");
    if (info.IsTable()) {
        background_image_ = script::GetString(info, "BackgroundImg", "");
        min_ = script::GetVec2(info, "Min", math::Vec2(0.0f, 0.0f));
        max_ = script::GetVec2(info, "Max", math::Vec2(1.0f, 1.0f));
        tile_size_ = script::GetVec2(info, "TileSize", tile_size_);
        const int width = script::GetInt(info, "Width", grid_width_);
        const int height = script::GetInt(info, "Height", grid_height_);
        if (width > 0 && height > 0 && load_tiles) {
            // SetTileGrid recomputes min_ and max_ from the grid, so the Min and Max read above
            // stay in force just when no grid is built here or by SetBackground below.
            SetTileGrid(width, height, tile_size_);
            const script::LuaObject tiles = table.GetField("BackgroundTiles");
            const size_t count = tiles.Length();
            // Lua rows count from 1, cells from 0. An entry without x and y lands by its place in
            // the list: in a grid 9 wide, row 11 has index 10 and goes to column 1, row 1. A row
            // that is no table still uses up its place.
            for (size_t k = 1; k <= count && !tiles_.empty(); ++k) {
                const script::LuaObject entry = tiles.GetIndex((long long)k);
                if (!entry.IsTable()) continue;
                const int index = int(k - 1);
                SetTile(script::GetInt(entry, "x", index % grid_width_),
                        script::GetInt(entry, "y", index / grid_width_),
                        script::GetString(entry, "Img", ""), script::GetInt(entry, "Rot", 0));
            }
        }
    }
    if (load_tiles && !background_image_.empty()) SetBackground(background_image_);
}

void BGScene::ClearContents() {
    for (Tile& tile : tiles_) tile.sprite.Unload();
}

void BGScene::Reset() {
    editor_.reset();
    for (Tile& tile : tiles_) tile.sprite.SetAnimTime(0.0f);
}

void BGScene::ReleaseResources() {
    for (Tile& tile : tiles_) tile.sprite.ReleaseTexture();
}

// --- tiles ----------------------------------------------------------------------------------

void BGScene::SetBackground(const std::string& image) {
    // Sets the grid to 0 by 0, so that SetTileGrid below finds no old tiles to carry over and a
    // failed load leaves nothing to draw.
    ClearTiles();
    // The image size has to be known before the grid exists, so a temporary sprite measures it;
    // SetTile then loads the image again into the tile itself.
    ui::UISprite probe;
    probe.Load(image, math::Vec2(0.0f, 0.0f), math::Vec2(1.0f, 1.0f), false);
    if (!probe.HasImage()) return;
    math::Vec2 size;
    probe.GetImageSize(size, 1.0f);
    SetTileGrid(1, 1, size);
    SetTile(0, 0, image, 0);
}

// Resizes the grid and keeps the tiles whose column and row exist in both sizes. The strides
// differ: going from 9 to 4 columns, cell (1, 2) moves from index 19 to index 9. With a zero or
// negative size tiles_ stays empty and the loop body does not run.
void BGScene::SetTileGrid(int columns, int rows, const math::Vec2& tile_size) {
    std::vector<Tile> old;
    old.swap(tiles_);
    const int old_width = grid_width_, old_height = grid_height_;
    grid_width_ = columns;
    grid_height_ = rows;
    tile_size_ = tile_size;
    if (columns > 0 && rows > 0) tiles_.resize(size_t(columns) * size_t(rows));
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i) {
            Tile& tile = tiles_[size_t(i + j * columns)];
            if (!old.empty() && i < old_width && j < old_height) {
                Tile& before = old[size_t(i + j * old_width)];
                tile.x = before.x;
                tile.y = before.y;
                tile.rot = before.rot;
                tile.image = before.image;
                if (before.sprite.HasImage())
                    tile.sprite.Load(tile.image, math::Vec2(0.0f, 0.0f), math::Vec2(1.0f, 1.0f),
                                     false);
            } else {
                tile.x = i;
                tile.y = j;
            }
        }
    min_ = math::Vec2(0.0f, 0.0f);
    max_ = math::Vec2(float(columns) * tile_size.x, float(rows) * tile_size.y);
}

void BGScene::SetTile(int column, int row, const std::string& image, int rot) {
    if (tiles_.empty() || column < 0 || row < 0 || column >= grid_width_ || row >= grid_height_)
        return;
    Tile& tile = tiles_[size_t(row * grid_width_ + column)];
    tile.image = image;
    tile.sprite.Load(image, math::Vec2(0.0f, 0.0f), math::Vec2(1.0f, 1.0f), false);
    tile.rot = rot;
    tile.sprite.SetFlipMode(rot);
    math::Vec2 size;
    tile.sprite.GetImageSize(size, 1.0f);
    // Sizes are fractions of the screen, so this gives texels: 0.5 on a screen 1024 wide is 512,
    // and u then runs from 1/512 to 511/512. The test below keeps a size of zero out of the
    // division.
    const float w = size.x * float(ScreenWidth), h = size.y * float(ScreenHeight);
    // One texel in from every side, so that neighbouring tiles do not bleed into each other.
    if (w > 0.0f && h > 0.0f)
        tile.sprite.SetUV(math::Vec2(1.0f / w, 1.0f / h),
                          math::Vec2(1.0f - 1.0f / w, 1.0f - 1.0f / h));
}

void BGScene::ClearTiles() {
    grid_width_ = grid_height_ = 0;
    tiles_.clear();
}

const BGScene::Tile* BGScene::GetTile(int column, int row) const {
    if (tiles_.empty() || column < 0 || row < 0 || column >= grid_width_ || row >= grid_height_)
        return nullptr;
    return &tiles_[size_t(row * grid_width_ + column)];
}

// --- camera ---------------------------------------------------------------------------------

void BGScene::SetCameraPos(const math::Vec2& position) {
    math::Vec2 p = position;
    // The view spans 1 / zoom world units: with a maximum of 2 the camera reaches 1 at zoom 1 and
    // 1.5 at zoom 2. The upper limit is tested last, so it wins where the scene is smaller than
    // the view.
    const float view = 1.0f / zoom_;
    if (p.x < min_.x) p.x = min_.x;
    if (p.x > max_.x - view) p.x = max_.x - view;
    if (p.y < min_.y) p.y = min_.y;
    if (p.y > max_.y - view) p.y = max_.y - view;
    camera_ = p;
}

bool BGScene::ScrollAtEdges(const math::Vec2& mouse, float dt) {
    const float step = dt * 0.8f;
    const math::Vec2 start = camera_;
    if (mouse.x < 0.02f)
        SetCameraPos(math::Vec2(start.x - step, start.y));
    else if (mouse.x > 0.98f)
        SetCameraPos(math::Vec2(start.x + step, start.y));
    if (mouse.y < 0.02f)
        SetCameraPos(math::Vec2(start.x, start.y - step));
    else if (mouse.y > 0.98f)
        SetCameraPos(math::Vec2(start.x, start.y + step));
    return true;
}

// --- frame ----------------------------------------------------------------------------------

void BGScene::Update(float dt) {
    SetCameraPos(camera_);
    for (Tile& tile : tiles_) tile.sprite.UpdateAnimation(dt);
    if (editor_) editor_->Update(dt);
}

void BGScene::RenderBackground(float zoom) {
    zoom_ = zoom;
    tiles_drawn_ = 0;
    // Written as negated comparisons so that NaN is refused too: both sizes are divisors below,
    // and an empty grid would make the remainder divide by zero.
    if (tiles_.empty() || !(tile_size_.x > 0.0f) || !(tile_size_.y > 0.0f)) return;
    // The loops take a wider range than the view, and the test inside drops what lies outside it:
    // with tiles of 0.5 and the camera at 1.2, i runs from -1 to 6, and at zoom 1 columns 2, 3 and
    // 4 pass.
    const int a = int(camera_.x / tile_size_.x), n = int(1.0f / tile_size_.x);
    const int b = int(camera_.y / tile_size_.y), m = int(1.0f / tile_size_.y);
    for (int i = a - n - 1; i <= a + n + 2; ++i)
        for (int j = b - m - 1; j <= b + m + 1; ++j) {
            const math::Vec2 p(float(i) * tile_size_.x, float(j) * tile_size_.y);
            const math::Vec2 q = p + tile_size_;
            if (!((p.x - camera_.x) * zoom < 1.0f && (p.y - camera_.y) * zoom < 1.0f &&
                  (q.x - camera_.x) * zoom > 0.0f && (q.y - camera_.y) * zoom > 0.0f))
                continue;
            // The grid repeats; negative indices mirror the positive ones.
            Tile& tile = tiles_[size_t((std::abs(j) % grid_height_) * grid_width_ +
                                       std::abs(i) % grid_width_)];
            // One Tile can appear at several places in the same frame, so its sprite is placed and
            // sized right before each draw.
            tile.sprite.SetPosition((p - camera_) * zoom);
            tile.sprite.SetSize(tile_size_ * zoom);
            if (tile.sprite.Render()) ++tiles_drawn_;
        }
}

void BGScene::RenderForeground(float zoom) {
    zoom_ = zoom;
    if (editor_) editor_->Render(camera_, zoom);
}

// --- input ----------------------------------------------------------------------------------

void BGScene::OnMousePressed(int button, const math::Vec2& position) {
    if (!editor_ || GetUIMan()->IsMouseOverUI(position)) return;
    editor_->OnMousePressed(button, position);
}

void BGScene::OnMouseReleased(int button, const math::Vec2& position) {
    if (!editor_ || GetUIMan()->IsMouseOverUI(position)) return;
    editor_->OnMouseReleased(button, position);
}

void BGScene::OnMouseMove(const math::Vec2& from, const math::Vec2& to) {
    if (editor_) editor_->OnMouseMove(from, to);
}

void BGScene::OnMouseWheel(int step, const math::Vec2& position) {
    if (editor_) editor_->OnMouseWheel(step, position);
}

void BGScene::OnKeyDown(int key) {
    if (key == editor_key_) {
        // The factory is tested first because calling an empty std::function throws. It may also
        // return null, which the check below covers.
        if (editor_)
            editor_.reset();
        else if (EditorFactory())
            editor_ = EditorFactory()(this);
    }
    if (editor_) editor_->OnKeyDown(key);
}

void BGScene::OnKeyHeld(int key) {
    if (editor_) editor_->OnKeyHeld(key);
}

}  // namespace background
