// background::BGScene: the animated backdrop of a screen. A grid of image tiles, two layers of
// scene elements (bg_element.h) drawn behind (Sort < 0) and in front of (Sort >= 0) the
// screen's UI, numbered spline paths and waypoints that other code looks up, and a camera that
// scrolls and zooms over it. Positions are screen units: (1, 1) is one whole screen; a world
// point p is drawn at (p - camera) * zoom, the camera being the world point at the top-left
// corner of the screen.
//
// A scene is a document of the editors (editor::GameBase): it saves and loads itself as a Lua
// script whose global table is `BGScene`, and its editor key (F2) attaches the editor that
// the editors installed (SetEditorFactory); input then goes to that editor.
//   [x] tiles (the grid repeats; negative indices mirror the positive ones), background sprite
//   [x] back and front layers, paths, waypoints, camera clamp, edge scrolling
//   [x] Save, Load, LoadFromState, ExtractPrefab, debug drawing, the Lua class "BGScene"
//   [ ] wrapping scenes: the switch exists, nothing turns it on
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/editor_host.h"
#include "core/math_types.h"
#include "core/scripthelper.h"
#include "core/spline_2d.h"
#include "uikit/ui_sprite.h"

class WriteLua;

namespace script {
template <class C>
class KeyTable;
}  // namespace script

struct lua_State;

namespace background {

class BGElement;
class BGScene;

// A numbered spline through the path's nodes.
class BGPath {
public:
    BGPath(BGScene* owner, int id);
    // The spline is emptied and the points appended in order (at most 50 are kept).
    void SetPoints(const std::vector<math::Vec2>& points);

    BGScene* owner;
    math::SplineCache2D spline{0.001f};
    int id;
};

struct BGWaypoint {
    BGWaypoint(const math::Vec2& position_, int id_) : position(position_), id(id_) {}
    math::Vec2 position;
    int id;
};

// The debug sign of a waypoint at a screen point: a red box of 6 x 6 pixels and, for an id of
// 0 or more, "WP_<id>". The background editor draws it too.
void DrawWaypointMarker(const math::Vec2& screen_point, int id);

class BGScene : public editor::GameBase {
public:
    static constexpr int kEditorKey = 113;  // F2
    static constexpr int kMaxWaypointId = 254;
    // How close a point must pass by a path's curve to pick it.
    static constexpr float kPathPickRadius = 0.0125f;

    struct Tile {
        ui::UISprite sprite;
        std::string image;
        int x = 0;
        int y = 0;
        int rot = 0;
    };

    // The largest tile grid a scene file may ask for.
    static constexpr int kMaxGridSide = 1024;
    static constexpr int kMaxGridTiles = 65536;
    // The most tiles the screen may show along a side: a tile is at least 1/256 of the screen
    // (four pixels at 1024). A file asking for smaller tiles is refused; a scene whose tiles
    // come out smaller otherwise (a tiny image, a zoom) draws none, with one line.
    static constexpr int kMaxVisibleTiles = 256;

    BGScene();
    ~BGScene() override;
    BGScene(const BGScene&) = delete;
    BGScene& operator=(const BGScene&) = delete;

    // --- document -------------------------------------------------------------------------
    // Writes the scene as a Lua script (table `BGScene`). False when the file could not be
    // written; an existing file is then left as it was.
    bool Save(const std::string& path) override;
    // Runs the file on a fresh Lua state and reads its table `BGScene`. A file that does not
    // run is logged ("Unable to load Background <path>!") and leaves the scene as it was.
    bool Load(const std::string& path) override;
    // The editors' clear: nothing to do (every load clears the scene first).
    bool Clear() override { return true; }
    // Reads the table `BGScene` of a state on which the caller ran the file `path` (named in
    // its lines); false, with a line and the scene empty, when memory ran out.
    bool LoadFromState(script::LuaState* state, bool load_tiles, const std::string& path);
    // Deletes the elements, paths and waypoints and unloads the tile images; the grid, the
    // tile names, the camera, Min and Max stay.
    void ClearContents();
    // Detaches the editor, rewinds the animations and returns every element to the state it
    // was loaded with.
    virtual void Reset();
    // Lets the tile and element images go; they come back when next drawn.
    void ReleaseResources();

    // --- background and tiles ---------------------------------------------------------------
    // One tile showing the image, at the image's size; no tiles when it cannot be loaded.
    void SetBackground(const std::string& image);
    // A grid of columns x rows; tiles inside the old grid keep their images. Min becomes
    // (0, 0) and Max the grid's extent.
    void SetTileGrid(int columns, int rows, const math::Vec2& tile_size);
    void SetTile(int column, int row, const std::string& image, int rot);
    void ClearTiles();

    // --- elements (the layers own them) ---------------------------------------------------
    // Into the back layer when its Sort < 0, else the front layer, which is then kept in
    // ascending Sort.
    void AddElement(std::unique_ptr<BGElement> element);
    // Takes the element out of its layer (searched front layer first, last to first) and hands
    // it back; null when it is in neither.
    std::unique_ptr<BGElement> RemoveElement(BGElement* element);
    // Deletes the top-most pickable element whose rectangle holds the world point.
    bool DeleteElementAt(const math::Vec2& point);
    // A new scene holding copies of the elements that overlap the rectangle of corners a and
    // b, moved so that the rectangle's minimum corner is the new scene's origin.
    std::unique_ptr<BGScene> ExtractPrefab(const math::Vec2& a, const math::Vec2& b) const;
    // An element of a kind that is not built in (CustomComponentFactory); null when unknown.
    std::unique_ptr<BGElement> CreateCustomElement(const std::string& type_name);
    void RestoreElements();

    // --- paths and waypoints ----------------------------------------------------------------
    // id -1 takes the id after the last one handed out. The paths stay in ascending id.
    bool AddPath(const std::vector<math::Vec2>& points, int id);
    BGPath* FindPathAt(const math::Vec2& point);
    bool DeletePathAt(const math::Vec2& point);
    // An id below 0 takes the smallest free one of 1..254 (254 when all are taken).
    BGWaypoint* AddWaypoint(const math::Vec2& position, int id);
    BGWaypoint* FindWaypointById(int id) const;
    // The first waypoint within 3 pixels of the world point on each axis.
    BGWaypoint* FindWaypointAt(const math::Vec2& point) const;
    // As FindWaypointAt, and takes it out of the list: the caller owns it.
    std::unique_ptr<BGWaypoint> TakeWaypointAt(const math::Vec2& point);

    // --- camera and frame -------------------------------------------------------------------
    // Top-left world point shown, kept in [Min, Max - 1 / zoom] unless the scene wraps.
    void SetCameraPos(const math::Vec2& position);
    const math::Vec2& GetCameraPos() const { return camera_; }
    // Scrolls 0.8 units per second towards a screen edge the pointer is within 0.02 of.
    bool ScrollAtEdges(const math::Vec2& mouse, float dt);
    // The camera clamp, the animations of the background and tiles, the elements in view of
    // both layers, then the attached editor.
    void Update(float dt);
    // Tiles, background sprite and back layer.
    void RenderBackground(float zoom);
    // Front layer, then the attached editor and its debug drawing.
    void RenderForeground(float zoom);
    void DrawDebug(const math::Vec2& camera, float zoom);

    // --- input: everything goes to the attached editor --------------------------------------
    // Presses and releases over the UI do not.
    virtual void OnMousePressed(int button, const math::Vec2& position);
    virtual void OnMouseReleased(int button, const math::Vec2& position);
    virtual void OnMouseMove(const math::Vec2& position, const math::Vec2& delta);
    virtual void OnMouseWheel(int step, const math::Vec2& position);
    // The editor key attaches an editor (or, without an installed one, says so in the log) or
    // detaches the attached one; then the key goes to the editor, so the press that opens it
    // reaches it and the one that closes it does not.
    virtual void OnKeyDown(int key);
    virtual void OnKeyHeld(int key);

    editor::HostedEditor* GetEditor() const { return editor_.Get(); }
    static void SetEditorFactory(editor::EditorFactory<BGScene> factory);

    // File positions are for a 1024 x 768 screen: (x * 1024 / W, y * 768 / H).
    static math::Vec2 ScaleFromReference(const math::Vec2& p);

    // The Lua class "BGScene" (bg_scene_lua.cpp).
    static void RegisterScriptClass(lua_State* L);

    // --- state ------------------------------------------------------------------------------
    const std::string& GetFilePath() const { return file_path_; }
    const std::string& GetBackgroundImage() const { return background_image_; }
    const math::Vec2& GetMin() const { return min_; }
    const math::Vec2& GetMax() const { return max_; }
    void SetMin(const math::Vec2& v) { min_ = v; }
    void SetMax(const math::Vec2& v) { max_ = v; }
    const math::Vec2& GetTileSize() const { return tile_size_; }
    int GetGridWidth() const { return grid_width_; }
    int GetGridHeight() const { return grid_height_; }
    bool HasTiles() const { return !tiles_.empty(); }
    const Tile* GetTile(int column, int row) const;
    float GetZoom() const { return zoom_; }
    bool IsWrapping() const { return wrap_; }
    // 0 (or none): no key opens the editor over this scene.
    void SetEditorKey(int key) {
        editor_.SetToggleKey(key > 0 ? key : editor::EditorSlot<BGScene>::kNoKey);
    }
    // Tiles and elements drawn by the last RenderBackground / RenderForeground.
    int GetTilesDrawn() const { return tiles_drawn_; }
    int GetElementsDrawn() const { return elements_drawn_; }

    const std::vector<std::unique_ptr<BGElement>>& GetBackLayer() const { return back_; }
    const std::vector<std::unique_ptr<BGElement>>& GetFrontLayer() const { return front_; }
    const std::vector<std::unique_ptr<BGPath>>& GetPaths() const { return paths_; }
    const std::vector<std::unique_ptr<BGWaypoint>>& GetWaypoints() const { return waypoints_; }
    int GetLastPathId() const { return last_path_id_; }

private:
    // The keys of the file's Info table, in the order Save writes them.
    static const script::KeyTable<BGScene>& InfoKeys();
    void LoadFromTable(const script::LuaObject& table, bool load_tiles);
    void SaveToWriter(WriteLua& out);
    void SortPaths();
    void SortWaypoints();
    // Ascending Sort, equal Sorts in the order they came.
    static void SortLayer(std::vector<std::unique_ptr<BGElement>>& layer);
    void DropEditorBrush();
    // Draws the elements of a layer that are in view.
    void RenderLayer(std::vector<std::unique_ptr<BGElement>>& layer, float zoom);

    math::Vec2 tile_size_;
    int grid_width_ = 9;
    int grid_height_ = 9;
    std::vector<Tile> tiles_;
    ui::UISprite background_sprite_;
    std::string background_image_;
    math::Vec2 min_{0.0f, 0.0f};
    math::Vec2 max_{1.0f, 1.0f};
    std::vector<std::unique_ptr<BGElement>> back_;
    std::vector<std::unique_ptr<BGElement>> front_;
    std::vector<std::unique_ptr<BGPath>> paths_;
    std::vector<std::unique_ptr<BGWaypoint>> waypoints_;
    editor::EditorSlot<BGScene> editor_{kEditorKey};
    int last_path_id_ = 0;
    math::Vec2 camera_{0.0f, 0.0f};
    float zoom_ = 1.0f;
    bool wrap_ = false;
    std::string file_path_;
    int tiles_drawn_ = 0;
    bool tiny_tiles_told_ = false;
    int elements_drawn_ = 0;
};

}  // namespace background
