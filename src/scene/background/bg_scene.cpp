/*
 * Runs a scrolling, zooming backdrop: a repeating tile grid and a full-screen sprite, with owned
 * elements in a back and a front layer, plus paths and waypoints found by position. Elements are
 * filed by Sort when added, and that one order serves both drawing and picking. A frame calls
 * RenderBackground before RenderForeground, because the first stores the zoom and restarts the
 * drawn counters that the second adds to. Update works with the zoom of the last render. Camera
 * moves go through one clamp against Min and Max, and input is handed to the editor slot.
 */
#include "scene/background/bg_scene.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/log.h"
#include "render/debug_draw.h"
#include "render/graphics.h"
#include "render/text/font_manager.h"
#include "scene/background/bg_element.h"
#include "uikit/ui_manager.h"

namespace background {

namespace {

// Takes `element` out of `layer` (searched from the last entry down).
std::unique_ptr<BGElement> TakeFrom(std::vector<std::unique_ptr<BGElement>>& layer,
                                    const BGElement* element) {
    // The test reads i before lowering it, so the indices run from size - 1 to 0 and an empty
    // layer is never indexed, although size_t cannot go below zero.
    for (size_t i = layer.size(); i-- > 0;)
        if (layer[i].get() == element) {
            // Ownership must leave the slot before the erase, which would otherwise destroy the
            // element. Erasing keeps the others in order, so the layer needs no new sort.
            std::unique_ptr<BGElement> taken = std::move(layer[i]);
            layer.erase(layer.begin() + std::ptrdiff_t(i));
            return taken;
        }
    return nullptr;
}

}  // namespace

// The slot's factory is static, so one call serves all scenes. An empty factory is passed on as
// null instead of being wrapped, since the wrapper would call it.
void BGScene::SetEditorFactory(editor::EditorFactory<BGScene> factory) {
    if (!factory) {
        editor::EditorSlot<BGScene>::SetFactory(nullptr);
        return;
    }
    // A new editor hears of the element kinds other layers added.
    editor::EditorSlot<BGScene>::SetFactory([factory](BGScene* scene) {
        // The wrapper holds its own copy of the factory, as it outlives this call. A factory may
        // return null; that goes back to the slot with no brushes registered.
        std::unique_ptr<editor::HostedEditor> editor = factory(scene);
        if (editor) CustomComponentFactory::GetInstance().RegisterBrushes(editor.get());
        return editor;
    });
}

// --- paths and waypoints --------------------------------------------------------------------

BGPath::BGPath(BGScene* owner_, int id_) : owner(owner_), id(id_) {}

// Replaces the old curve entirely. The first refused point ends the loop, so of 60 points the
// first 50 stay and the path is cut short, not thinned out.
void BGPath::SetPoints(const std::vector<math::Vec2>& points) {
    spline.Clear();
    for (const math::Vec2& p : points)
        if (!spline.AddControlPoint(p)) break;  // a spline holds 50 points
}

void DrawWaypointMarker(const math::Vec2& screen_point, int id) {
    // Three pixels to each side, the same reach FindWaypointAt allows around a waypoint. The box
    // keeps its pixel size at any zoom, while that reach is in world units: at zoom 2 it covers
    // six screen pixels to each side.
    const math::Vec2 half(3.0f / ScreenW(), 3.0f / ScreenH());
    dd::DebugDraw::GetInstance().AddBox2D(screen_point - half, screen_point + half, 0xFFFF0000u,
                                          false);
    if (id >= 0) FontManager::GetInstance().Print(screen_point, "WP_%i", id);
}

// --- life -----------------------------------------------------------------------------------

BGScene::BGScene() : tile_size_(512.0f / ScreenW(), 512.0f / ScreenH()) {}

// The editor is detached while the scene's contents still exist; ClearContents then finds no open
// editor to take a brush from.
BGScene::~BGScene() {
    editor_.Close();
    ClearContents();
}

// Keeps the pixel, not the fraction of the screen: on a 2048 x 1536 screen (0.5, 0.5) becomes
// (0.25, 0.25), pixel (512, 384) in both cases. At 1024 x 768 the point is unchanged.
math::Vec2 BGScene::ScaleFromReference(const math::Vec2& p) {
    return math::Vec2(p.x * 1024.0f / ScreenW(), p.y * 768.0f / ScreenH());
}

void BGScene::DropEditorBrush() {
    if (editor_.IsOpen()) editor_.Get()->SetBrush(nullptr);
}

// The brush goes first, before any element is destroyed. last_path_id_ is not touched, so
// numbering by AddPath carries on from where it was.
void BGScene::ClearContents() {
    DropEditorBrush();
    // Last to first, as the layers were built up.
    while (!front_.empty()) front_.pop_back();
    while (!back_.empty()) back_.pop_back();
    paths_.clear();
    waypoints_.clear();
    for (Tile& tile : tiles_) tile.sprite.Unload();
}

void BGScene::Reset() {
    editor_.Close();
    background_sprite_.SetAnimTime(0.0f);
    for (Tile& tile : tiles_) tile.sprite.SetAnimTime(0.0f);
    RestoreElements();
}

void BGScene::RestoreElements() {
    for (auto& e : front_) e->Restore();
    for (auto& e : back_) e->Restore();
}

void BGScene::ReleaseResources() {
    for (Tile& tile : tiles_) tile.sprite.ReleaseTexture();
    for (auto& e : back_) e->ReleaseResources();
    for (auto& e : front_) e->ReleaseResources();
}

// --- tiles ----------------------------------------------------------------------------------

void BGScene::SetBackground(const std::string& image) {
    // Clearing first means that an image that fails to load leaves no tiles, and that SetTileGrid
    // finds no old tile to carry over. Min and Max change only on success, when Max becomes the
    // image's size.
    ClearTiles();
    ui::UISprite probe;
    probe.Load(image, math::Vec2(0.0f, 0.0f), math::Vec2(1.0f, 1.0f), false);
    if (!probe.HasImage()) return;
    math::Vec2 size;
    probe.GetImageSize(size, 1.0f);
    SetTileGrid(1, 1, size);
    SetTile(0, 0, image, 0);
}

void BGScene::SetTileGrid(int columns, int rows, const math::Vec2& tile_size) {
    // The old tiles and the old width are kept aside because the index of a tile depends on the
    // width. Growing 2 x 2 to 3 x 2 moves tile (1, 1) from index 1 + 1 * 2 = 3 to 1 + 1 * 3 = 4.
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
                // A tile whose sprite was unloaded, as ClearContents does, carries over its name,
                // cell and rot but loads no image.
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
    // The grid size alone does not tell whether tiles exist: a new scene has a size of 9 x 9 and
    // an empty array. Calls outside the grid are ignored.
    if (tiles_.empty() || column < 0 || row < 0 || column >= grid_width_ || row >= grid_height_)
        return;
    Tile& tile = tiles_[size_t(row * grid_width_ + column)];
    tile.image = image;
    tile.sprite.Load(image, math::Vec2(0.0f, 0.0f), math::Vec2(1.0f, 1.0f), false);
    tile.rot = rot;
    tile.sprite.SetFlipMode(rot);
    math::Vec2 size;
    tile.sprite.GetImageSize(size, 1.0f);
    // The size comes in screen units, so this turns it into pixels. An image 512 wide gets u from
    // 1/512 to 511/512; an image without a size keeps the UVs it has, which avoids dividing by
    // zero.
    const float w = size.x * ScreenW(), h = size.y * ScreenH();
    // One texel in from every side, so that neighbouring tiles do not bleed into each other.
    if (w > 0.0f && h > 0.0f)
        tile.sprite.SetUV(math::Vec2(1.0f / w, 1.0f / h),
                          math::Vec2(1.0f - 1.0f / w, 1.0f - 1.0f / h));
}

void BGScene::ClearTiles() {
    // Size and array are emptied together. Code that takes an index modulo the grid size relies on
    // a non-empty array meaning that both sides are above zero.
    grid_width_ = grid_height_ = 0;
    tiles_.clear();
}

// The pointer goes into the tile array, so it holds only until the grid is rebuilt or cleared.
const BGScene::Tile* BGScene::GetTile(int column, int row) const {
    if (tiles_.empty() || column < 0 || row < 0 || column >= grid_width_ || row >= grid_height_)
        return nullptr;
    return &tiles_[size_t(row * grid_width_ + column)];
}

// Later entries are drawn over earlier ones. The sort is stable so that elements of equal Sort do
// not swap places, and so flicker over each other, when another one is added.
void BGScene::SortLayer(std::vector<std::unique_ptr<BGElement>>& layer) {
    std::stable_sort(layer.begin(), layer.end(),
                     [](const std::unique_ptr<BGElement>& a, const std::unique_ptr<BGElement>& b) {
                         return a->Sort < b->Sort;
                     });
}

// --- elements -------------------------------------------------------------------------------

void BGScene::AddElement(std::unique_ptr<BGElement> element) {
    if (!element) return;
    // The layer is chosen only here. Changing Sort later never moves an element across zero to the
    // other layer; for that it must be removed and added again. A Sort of exactly 0 belongs to the
    // front.
    std::vector<std::unique_ptr<BGElement>>& layer = element->Sort < 0.0f ? back_ : front_;
    layer.push_back(std::move(element));
    SortLayer(layer);
}

std::unique_ptr<BGElement> BGScene::RemoveElement(BGElement* element) {
    if (!element) return nullptr;
    std::unique_ptr<BGElement> taken = TakeFrom(front_, element);
    if (!taken) taken = TakeFrom(back_, element);
    return taken;
}

bool BGScene::DeleteElementAt(const math::Vec2& point) {
    // The reverse of the drawing order: the front layer is drawn after the back one, and each from
    // first to last. One call deletes at most one element.
    for (auto* layer : {&front_, &back_})
        for (size_t i = layer->size(); i-- > 0;) {
            BGElement* e = (*layer)[i].get();
            if (e->Pickable && e->Contains(point)) {
                layer->erase(layer->begin() + std::ptrdiff_t(i));
                return true;
            }
        }
    return false;
}

std::unique_ptr<BGScene> BGScene::ExtractPrefab(const math::Vec2& a, const math::Vec2& b) const {
    // The corners may come in any order (a drag from any side).
    const math::Vec2 lo(std::min(a.x, b.x), std::min(a.y, b.y));
    const math::Vec2 hi(std::max(a.x, b.x), std::max(a.y, b.y));
    auto prefab = std::make_unique<BGScene>();
    // The prefab takes no tiles. SetTileGrid also writes Min and Max, so it has to come before the
    // two lines that set them to the rectangle's extent.
    prefab->SetTileGrid(0, 0, math::Vec2(0.0f, 0.0f));
    prefab->min_ = math::Vec2(0.0f, 0.0f);
    prefab->max_ = hi - lo;
    for (const auto* layer : {&front_, &back_})
        for (const auto& e : *layer) {
            if (!e->Overlaps(lo, hi)) continue;
            std::unique_ptr<BGElement> copy = e->Clone();
            if (!copy) continue;
            // With the corner lo at (2, 1), an element at (2.5, 1.25) lands on (0.5, 0.25).
            // StartPos follows, or it would still hold a position of the source scene.
            copy->Pos = copy->Pos - lo;
            copy->StartPos = copy->Pos;
            prefab->AddElement(std::move(copy));
        }
    return prefab;
}

std::unique_ptr<BGElement> BGScene::CreateCustomElement(const std::string& type_name) {
    return CustomComponentFactory::GetInstance().CreateComponent(type_name, this);
}

// --- paths ----------------------------------------------------------------------------------

void BGScene::SortPaths() {
    std::stable_sort(paths_.begin(), paths_.end(),
                     [](const std::unique_ptr<BGPath>& a, const std::unique_ptr<BGPath>& b) {
                         return a->id < b->id;
                     });
}

bool BGScene::AddPath(const std::vector<math::Vec2>& points, int id) {
    // An id given by the caller leaves the counter alone: after id 3 was handed out, adding a path
    // as 9 and then one with -1 gives 4. Duplicate ids are accepted and stay in the order added.
    if (id == -1) id = ++last_path_id_;
    auto path = std::make_unique<BGPath>(this, id);
    path->SetPoints(points);
    paths_.push_back(std::move(path));
    SortPaths();
    return true;
}

// Where curves cross, the path with the lowest id wins, as the list is sorted by id. The radius is
// in world units and does not follow the zoom. The pointer lasts until that path is deleted.
BGPath* BGScene::FindPathAt(const math::Vec2& point) {
    for (auto& path : paths_)
        if (path->spline.HitTestCurve(point, kPathPickRadius)) return path.get();
    return nullptr;
}

bool BGScene::DeletePathAt(const math::Vec2& point) {
    BGPath* found = FindPathAt(point);
    if (!found) return false;
    // The path was just found in this same list, so the search cannot come back empty and the
    // erase has a valid iterator.
    paths_.erase(
        std::find_if(paths_.begin(), paths_.end(),
                     [found](const std::unique_ptr<BGPath>& p) { return p.get() == found; }));
    return true;
}

// --- waypoints ------------------------------------------------------------------------------

void BGScene::SortWaypoints() {
    std::stable_sort(waypoints_.begin(), waypoints_.end(),
                     [](const std::unique_ptr<BGWaypoint>& a,
                        const std::unique_ptr<BGWaypoint>& b) { return a->id < b->id; });
}

BGWaypoint* BGScene::AddWaypoint(const math::Vec2& position, int id) {
    if (id < 0) {
        // The fallback is set first and stays if the search finds no gap. With ids 1, 2 and 4 in
        // use the new waypoint gets 3. Ids passed in by the caller are not checked for duplicates.
        id = kMaxWaypointId;
        for (int candidate = 1; candidate <= kMaxWaypointId; ++candidate)
            if (!FindWaypointById(candidate)) {
                id = candidate;
                break;
            }
    }
    auto waypoint = std::make_unique<BGWaypoint>(position, id);
    // Taken before the move empties the unique_ptr. Sorting moves the owning pointers and not the
    // waypoints, so this address stays valid.
    BGWaypoint* added = waypoint.get();
    waypoints_.push_back(std::move(waypoint));
    SortWaypoints();
    return added;
}

BGWaypoint* BGScene::FindWaypointById(int id) const {
    for (const auto& w : waypoints_)
        if (w->id == id) return w.get();
    return nullptr;
}

BGWaypoint* BGScene::FindWaypointAt(const math::Vec2& point) const {
    const float dx = 3.0f / ScreenW(), dy = 3.0f / ScreenH();
    for (const auto& w : waypoints_)
        if (std::fabs(w->position.x - point.x) <= dx && std::fabs(w->position.y - point.y) <= dy)
            return w.get();
    return nullptr;
}

std::unique_ptr<BGWaypoint> BGScene::TakeWaypointAt(const math::Vec2& point) {
    BGWaypoint* found = FindWaypointAt(point);
    if (!found) return nullptr;
    auto it =
        std::find_if(waypoints_.begin(), waypoints_.end(),
                     [found](const std::unique_ptr<BGWaypoint>& w) { return w.get() == found; });
    // Moved out before the erase, so that the waypoint survives the removal of its slot.
    std::unique_ptr<BGWaypoint> taken = std::move(*it);
    waypoints_.erase(it);
    return taken;
}

// --- camera ---------------------------------------------------------------------------------

void BGScene::SetCameraPos(const math::Vec2& position) {
    if (wrap_) {
        camera_ = position;
        return;
    }
    math::Vec2 p = position;
    // The part of the world seen along a side: with Max 2 the camera stops at 1 for zoom 1 and at
    // 1.5 for zoom 2. The upper limit is tested last, so it wins over Min when the world is
    // smaller than the view.
    const float view = 1.0f / zoom_;
    if (p.x < min_.x) p.x = min_.x;
    if (p.x > max_.x - view) p.x = max_.x - view;
    if (p.y < min_.y) p.y = min_.y;
    if (p.y > max_.y - view) p.y = max_.y - view;
    camera_ = p;
}

bool BGScene::ScrollAtEdges(const math::Vec2& mouse, float dt) {
    // Speed is in world units, independent of the frame rate: a dt of 0.05 moves the camera by
    // 0.04.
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
    // Clamped again even if nobody moved the camera, since the zoom, Min or Max may have changed
    // since the last call. The InView tests below use the result, and elements out of view do not
    // advance.
    SetCameraPos(camera_);
    background_sprite_.UpdateAnimation(dt);
    for (Tile& tile : tiles_) tile.sprite.UpdateAnimation(dt);
    for (auto* layer : {&back_, &front_})
        for (auto& e : *layer)
            if (e->InView(camera_, zoom_)) e->Update(dt);
    editor_.Update(dt);
}

void BGScene::RenderLayer(std::vector<std::unique_ptr<BGElement>>& layer, float zoom) {
    for (auto& e : layer)
        if (e->InView(camera_, zoom)) {
            e->Render(camera_, zoom);
            ++elements_drawn_;
        }
}

void BGScene::RenderBackground(float zoom) {
    // Kept for SetCameraPos and Update, which take no zoom of their own.
    zoom_ = zoom;
    tiles_drawn_ = 0;
    elements_drawn_ = 0;
    // The loop below walks 1/tile tiles a side: tiles that small are not drawn (told once).
    const float smallest = 1.0f / float(kMaxVisibleTiles);
    // Also protects the divisions below from a zero size; a NaN size fails both comparisons. At
    // 1024 pixels a tile of 4 passes (4/1024 = 1/256) and one of 2 does not.
    const bool drawable = tile_size_.x >= smallest && tile_size_.y >= smallest;
    if (!tiles_.empty() && !drawable && !tiny_tiles_told_) {
        tiny_tiles_told_ = true;
        VT_LOG(MSG_ERROR, "Background " << file_path_ << ": tiles of " << tile_size_.x << " x "
                                        << tile_size_.y << " of the screen are not drawn");
    }
    if (!tiles_.empty() && drawable) {
        const int a = int(camera_.x / tile_size_.x), n = int(1.0f / tile_size_.x);
        const int b = int(camera_.y / tile_size_.y), m = int(1.0f / tile_size_.y);
        // A generous range, cut down by the test inside. For camera 0.3, tile size 0.25 and zoom
        // 1, a is 1 and n is 4, so i runs from -4 to 7 and columns 1 to 5 pass.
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
                // One Tile may be drawn at several places in a frame when the grid repeats (in a
                // grid 3 wide, columns -1, 1 and 4 all use column 1), so position and size are set
                // before each draw.
                tile.sprite.SetPosition((p - camera_) * zoom);
                tile.sprite.SetSize(tile_size_ * zoom);
                if (tile.sprite.Render()) ++tiles_drawn_;
            }
    }
    if (Image* image = background_sprite_.GetImage()) {
        // One texel per pixel times the zoom, scrolled with the camera.
        const float iw = float(image->GetWidth()), ih = float(image->GetHeight());
        if (iw > 0.0f && ih > 0.0f) {
            // An image 256 wide on a 1024 screen, with camera 0.5 and zoom 2, starts at u = 1024 *
            // 0.5 / 256 = 2 and spans 1024 / 512 = 2, so each texel covers two pixels.
            const math::Vec2 uv0(ScreenW() * camera_.x / iw, ScreenH() * camera_.y / ih);
            const math::Vec2 span(ScreenW() / (iw * zoom), ScreenH() / (ih * zoom));
            background_sprite_.SetUV(uv0, uv0 + span);
            background_sprite_.SetPosition(math::Vec2(0.0f, 0.0f));
            background_sprite_.SetSize(math::Vec2(1.0f, 1.0f));
            background_sprite_.Render();
        }
    }
    // Drawn last, so the elements lie over the tiles and the sprite.
    RenderLayer(back_, zoom);
}

void BGScene::RenderForeground(float zoom) {
    zoom_ = zoom;
    editor::HostedEditor* editor = editor_.Get();
    // While the editor's selection panel is open the front layer is not drawn; the back layer is
    // already on screen by then.
    const bool selecting = editor && editor->IsSelectionPanelOpen();
    if (!selecting) RenderLayer(front_, zoom);
    if (editor) {
        editor_.Render(camera_, zoom);
        // The slot is asked again after Render instead of reusing the pointer taken before it.
        if (editor_.IsOpen() && editor_.Get()->IsDebugDrawOn()) DrawDebug(camera_, zoom);
    }
}

// Unlike RenderLayer this makes no InView test: every element of both layers is asked to draw its
// debug shapes.
void BGScene::DrawDebug(const math::Vec2& camera, float zoom) {
    for (auto& e : front_) e->DrawDebug(camera, zoom);
    for (auto& e : back_) e->DrawDebug(camera, zoom);
    for (auto& path : paths_) {
        dd::DebugDraw::GetInstance().AddSpline2(&path->spline, 0x64FFFFFFu, 0x64FFFFFFu, false,
                                                camera * zoom);
        if (const auto* first = path->spline.GetControlPoint(0))
            FontManager::GetInstance().Print(first->position - camera, "PATH_%i", path->id);
    }
    for (auto& w : waypoints_) DrawWaypointMarker((w->position - camera) * zoom, w->id);
}

// --- input ----------------------------------------------------------------------------------

void BGScene::OnMousePressed(int button, const math::Vec2& position) {
    // The open test comes first, so without an editor the UI is not asked at all. Moves and wheel
    // steps are passed on without the UI test.
    if (!editor_.IsOpen() || GetUIMan()->IsMouseOverUI(position)) return;
    editor_.OnMousePressed(button, position);
}

void BGScene::OnMouseReleased(int button, const math::Vec2& position) {
    if (!editor_.IsOpen() || GetUIMan()->IsMouseOverUI(position)) return;
    editor_.OnMouseReleased(button, position);
}

void BGScene::OnMouseMove(const math::Vec2& position, const math::Vec2& delta) {
    editor_.OnMouseMove(position, delta);
}

void BGScene::OnMouseWheel(int step, const math::Vec2& position) {
    editor_.OnMouseWheel(step, position);
}

void BGScene::OnKeyDown(int key) {
    if (!editor_.OnKeyDown(this, key))
        VT_LOG(MSG_WARNING,
               "No background editor is present: " << file_path_ << " cannot be edited");
}

void BGScene::OnKeyHeld(int key) { editor_.OnKeyHeld(key); }

}  // namespace background
