// background::BGEditor: the editor a background scene attaches on F2. It paints the tile grid
// (2), draws spline paths (5), sets waypoints (W), cuts a prefab file out of the scene (F7) and
// places decals (1), particle systems (3), biped animations (4) and soft bodies (6) through the
// element brushes (element_brushes.h). A right click that no brush took deletes the top-most
// element under the pointer, else a waypoint there, else a path passing near it.
#pragma once

#include <string>

#include "core/spline_2d.h"
#include "editor/framework/editor_brush.h"
#include "editor/framework/editor_main.h"
#include "uikit/ui_sprite.h"

namespace background {

class BGScene;

class BGEditor : public editor::EditorMain {
public:
    static constexpr const char* kHelp =
        "Editor Help [H]:\t\t\t\t\t\t\n(1) : Edit Decals\t\t\t\t\t\t\n(2) : Edit Background "
        "Tiles\t\t\t\n(3) : Edit Particles\t\t\t\t\t\n(4) : Edit BG animations\t\t\t\t\n(5) : "
        "\tEdit spline\t\t\t\t\t\t\n(6) : Edit Softbody Objects\t\t\t\n(W) : Edit "
        "Waypoint\t\t\t\t\t\n(U) : Toggle UI off\t\t\t\t\t\n(H) : Toggle Help text "
        "off\t\t\t\n(G) : Toggle Snap To Grid on/off\t\t\n(D) : Toggle Debug Draw on/off\t\t\n(F7) "
        ": Store prefab\t\t\t\t\t\n(F8) : Load Background\t\t\t\t\t\n(F9) : "
        "Save\t\t\t\t\t\t\t\n(F10) : Load\t\t\t\t\t\t\t\n";
    static constexpr const char* kSnapshotName = "background";
    static constexpr float kPathPickRadius = 0.0125f;

    explicit BGEditor(BGScene* scene);
    ~BGEditor() override;

    bool OnRightClick(const math::Vec2& position) override;

private:
    BGScene* scene_;
};

// A new spline path: each click appends a control point (a click near an inner point selects
// it, the next click clears the selection); the path joins the scene when the brush ends with
// two points or more.
class SplineBrush : public editor::EditorBrush {
public:
    static constexpr float kSampleStep = 0.001f;

    SplineBrush(editor::EditorMain* editor, BGScene* scene);
    ~SplineBrush() override;

    void Render(const math::Vec2& view_offset, float zoom) override;
    void OnClick() override;

    const math::SplineCache2D& GetSpline() const { return spline_; }
    int GetSelected() const { return selected_; }

private:
    BGScene* scene_;
    math::SplineCache2D spline_{kSampleStep};
    int selected_ = -1;
};

// Every click adds a waypoint with the first free id.
class WayPointBrush : public editor::EditorBrush {
public:
    WayPointBrush(editor::EditorMain* editor, BGScene* scene);

    void Render(const math::Vec2& view_offset, float zoom) override;
    void OnClick() override;

private:
    BGScene* scene_;
};

// The first click fixes a corner, the next asks for a file and saves the elements inside the
// rectangle there as a scene of their own.
class PrefabSaveBrush : public editor::EditorBrush {
public:
    static constexpr const char* kTitle = "Save Prefab File";

    PrefabSaveBrush(editor::EditorMain* editor, BGScene* scene);

    void Render(const math::Vec2& view_offset, float zoom) override;
    void OnClick() override;

    bool IsFirstCornerSet() const { return first_set_; }

private:
    BGScene* scene_;
    math::Vec2 second_;
    math::Vec2 first_;
    bool first_set_ = false;
};

// Paints tiles with the picked image (Ctrl: every tile at once; Left/Right turn it).
class BackgroundBrush : public editor::EditorBrush {
public:
    static constexpr const char* kHelpSingle = "Toggle [CTRL] to replace all tiles";
    static constexpr const char* kHelpAll = "Toggle [CTRL] to replace single tile";

    BackgroundBrush(editor::EditorMain* editor, BGScene* scene);

    void Render(const math::Vec2& view_offset, float zoom) override;
    void OnClick() override;
    void OnCtrl() override;
    void OnLeftRight(int step) override;
    void OnItemChosen(const std::string& name) override;

    int GetOrientation() const { return orientation_; }
    bool IsReplaceAll() const { return replace_all_; }

private:
    // The column and row of the tile under the world point.
    void TileUnder(const math::Vec2& world, int& column, int& row) const;

    BGScene* scene_;
    ui::UISprite preview_;
    int orientation_ = 0;
    bool replace_all_ = false;
};

}  // namespace background
