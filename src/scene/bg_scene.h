// background::BGScene: the animated backdrop of a screen, drawn behind (back layer) and in front
// of (front layer) the screen's UI, with a camera that scrolls over it.
//
// This is the part of the scene that the game states use: the scene file's table `BGScene`
// with its `Info` (BackgroundImg, Min, Max, TileSize, Width, Height) and `BackgroundTiles`, the
// tile grid around the camera, the camera clamp and edge scrolling, and the editor hook (F2
// attaches the editor made by the installed factory; input then goes to it).
//   [x] Load, LoadFromState, SetBackground, tiles (repeated, mirrored at negative indices)
//   [x] SetCameraPos, ScrollAtEdges, Update, RenderBackground, RenderForeground
//   [x] ReleaseResources, ClearContents, Reset, input forwarding to an attached editor
//   [ ] scene elements, paths and waypoints (their file tables are read as absent)
//   [ ] Save and the background sprite's scrolled UV window
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/math_types.h"
#include "core/scripthelper.h"
#include "uikit/ui_sprite.h"

namespace background {

class BGScene;

// What a scene hands to its attached editor. The editor itself belongs to the editors.
class SceneEditor {
public:
    virtual ~SceneEditor() = default;
    virtual void OnMousePressed(int button, const math::Vec2& position);
    virtual void OnMouseReleased(int button, const math::Vec2& position);
    virtual void OnMouseMove(const math::Vec2& from, const math::Vec2& to);
    virtual void OnMouseWheel(int step, const math::Vec2& position);
    virtual void OnKeyDown(int key);
    virtual void OnKeyHeld(int key);
    virtual void Update(float dt);
    virtual void Render(const math::Vec2& camera, float zoom);
};

// Makes the editor a scene attaches on its editor key; unset: the key does nothing.
using SceneEditorFactory = std::function<std::unique_ptr<SceneEditor>(BGScene* scene)>;

class BGScene {
public:
    static constexpr int kEditorKey = 113;  // F2

    struct Tile {
        ui::UISprite sprite;
        std::string image;
        int x = 0;
        int y = 0;
        int rot = 0;
    };

    BGScene();
    virtual ~BGScene();
    BGScene(const BGScene&) = delete;
    BGScene& operator=(const BGScene&) = delete;

    // Runs the file on a fresh Lua state and reads its table `BGScene`. A file that does not
    // run is logged ("Unable to load Background <path>!") and leaves the scene as it was.
    virtual bool Load(const std::string& path);
    // Reads the table `BGScene` of a state on which the caller ran the file.
    void LoadFromState(script::LuaState* state, bool load_tiles);
    // Empties the tiles' images; the grid, camera, Min and Max stay.
    void ClearContents();
    // Detaches the editor and rewinds the tile animations.
    virtual void Reset();
    void ReleaseResources();
    // One tile showing the image, at the image's size; no tiles when it cannot be loaded.
    void SetBackground(const std::string& image);
    void SetTileGrid(int columns, int rows, const math::Vec2& tile_size);
    void SetTile(int column, int row, const std::string& image, int rot);
    void ClearTiles();

    // Top-left world point shown, kept in [Min, Max - 1 / zoom].
    void SetCameraPos(const math::Vec2& position);
    const math::Vec2& GetCameraPos() const { return camera_; }
    // Scrolls 0.8 units per second towards a screen edge the pointer is within 0.02 of.
    bool ScrollAtEdges(const math::Vec2& mouse, float dt);

    void Update(float dt);
    void RenderBackground(float zoom);
    void RenderForeground(float zoom);

    // Input, passed to the attached editor; presses and releases over the UI are not.
    virtual void OnMousePressed(int button, const math::Vec2& position);
    virtual void OnMouseReleased(int button, const math::Vec2& position);
    virtual void OnMouseMove(const math::Vec2& from, const math::Vec2& to);
    virtual void OnMouseWheel(int step, const math::Vec2& position);
    // The editor key attaches an editor or detaches the attached one; then the key goes to
    // the editor (the press that opens it reaches it, the one that closes it does not).
    virtual void OnKeyDown(int key);
    virtual void OnKeyHeld(int key);

    SceneEditor* GetEditor() const { return editor_.get(); }
    static void SetEditorFactory(SceneEditorFactory factory);

    const std::string& GetFilePath() const { return file_path_; }
    const std::string& GetBackgroundImage() const { return background_image_; }
    const math::Vec2& GetMin() const { return min_; }
    const math::Vec2& GetMax() const { return max_; }
    const math::Vec2& GetTileSize() const { return tile_size_; }
    int GetGridWidth() const { return grid_width_; }
    int GetGridHeight() const { return grid_height_; }
    bool HasTiles() const { return !tiles_.empty(); }
    const Tile* GetTile(int column, int row) const;
    float GetZoom() const { return zoom_; }
    // Tiles drawn by the last RenderBackground.
    int GetTilesDrawn() const { return tiles_drawn_; }

private:
    void LoadFromTable(const script::LuaObject& table, bool load_tiles);

    math::Vec2 tile_size_;
    int grid_width_ = 9;
    int grid_height_ = 9;
    std::vector<Tile> tiles_;
    std::string background_image_;
    math::Vec2 min_{0.0f, 0.0f};
    math::Vec2 max_{1.0f, 1.0f};
    std::unique_ptr<SceneEditor> editor_;
    math::Vec2 camera_{0.0f, 0.0f};
    float zoom_ = 1.0f;
    int editor_key_ = kEditorKey;
    std::string file_path_;
    int tiles_drawn_ = 0;
};

}  // namespace background
