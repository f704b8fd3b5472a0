/*
 * Edits a background scene through brushes that share one BGScene by raw pointer. The BGEditor
 * constructor registers a creator per brush under a key, and some creators also open a panel and
 * fill it with files to pick from. An active brush draws its preview in screen units and changes
 * the scene in world units, with ToScreen converting from world to screen. SplineBrush collects
 * points and hands them over in its destructor, so the scene must outlive the brush.
 */
#include "editor/background/bg_editor.h"

#include <cmath>
#include <memory>
#include <vector>

#include "application/game_script.h"
#include "editor/background/element_brushes.h"
#include "editor/framework/editor_panel.h"
#include "platform/win32/win32_keys.h"
#include "render/debug_draw.h"
#include "render/graphics.h"
#include "scene/background/bg_scene.h"
#include "uikit/ui_manager.h"

namespace background {

namespace {

constexpr uint32_t kBgWhite = 0xFFFFFFFFu;
constexpr uint32_t kBgRed = 0xFFFF0000u;
constexpr uint32_t kMagenta = 0xFFFF00FFu;
constexpr int kKeyF7 = win32::vk::F1 + 6;

// A brush for a creator of the registry.
template <class B>
std::unique_ptr<editor::EditorBrush> Make(editor::EditorMain* editor, BGScene* scene) {
    return std::make_unique<B>(editor, scene);
}

// Inverse of view_offset + screen / zoom, which OnRightClick uses. With offset 0.5 and zoom 2,
// world 0.75 gives screen 0.5, and 0.5 + 0.5 / 2 leads back to 0.75.
math::Vec2 ToScreen(const math::Vec2& world, const math::Vec2& view_offset, float zoom) {
    return (world - view_offset) * zoom;
}

}  // namespace

// --- editor ---------------------------------------------------------------------------------

BGEditor::BGEditor(BGScene* scene) : editor::EditorMain(scene), scene_(scene) {
    SetHelpText(kHelp);
    SetSnapshotBaseName(kSnapshotName);
    editor::EditorMain* self = this;
    RegisterBrush("Spline", '5', [self, scene] { return Make<SplineBrush>(self, scene); });
    RegisterBrush("Waypoint", 'W', [self, scene] { return Make<WayPointBrush>(self, scene); });
    RegisterBrush("Prefab", kKeyF7, [self, scene] { return Make<PrefabSaveBrush>(self, scene); });
    RegisterBrush("Decal", '1', [self, scene] {
        // The panel borrows the brush through get() while ownership leaves with the return value,
        // so the brush has to exist before the panel is opened.
        auto brush = Make<DecalBrush>(self, scene);
        self->OpenImagePanel(brush.get(), "Decals")->LoadSpriteSet("decals/sprites2.lua", true);
        return brush;
    });
    RegisterBrush("Background", '2', [self, scene] {
        auto brush = Make<BackgroundBrush>(self, scene);
        editor::EditorImagePanel* panel = self->OpenImagePanel(brush.get(), "Backgrounds");
        panel->LoadFileList("backgrounds/*.jpg", true);
        panel->LoadFileList("backgrounds/*.png", false);
        panel->LoadFileList("ui_img/*.jpg", false);
        panel->LoadFileList("img/*.jpg", false);
        return brush;
    });
    RegisterBrush("Part2D", '3', [self, scene] {
        auto brush = Make<PartBrush>(self, scene);
        self->OpenSelectionPanel(brush.get(), "Particles")->LoadFileList("effects/*.p2d", false);
        return brush;
    });
    RegisterBrush("Biped", '4', [self, scene] {
        auto brush = Make<BipedBrush>(self, scene);
        self->OpenSelectionPanel(brush.get(), "Bipeds")->LoadFileList("bganim/*.sbp", true);
        return brush;
    });
    RegisterBrush("Softbody", '6', [self, scene] {
        auto brush = Make<SoftbodyBrush>(self, scene);
        self->OpenSelectionPanel(brush.get(), "Softbody")->LoadFileList("effects/*.sbd", false);
        return brush;
    });
}

BGEditor::~BGEditor() {
    // The brush goes while the scene is whole: it takes its carried element out of the scene.
    brush_.reset();
    // Shown whatever its state was, so a UI hidden during editing does not stay hidden once the
    // editor is gone.
    if (ui::UIManager* ui = GetUIMan()) ui->SetShown(true);
}

bool BGEditor::OnRightClick(const math::Vec2& position) {
    if (!scene_) return false;
    // The click comes in screen units, the scene searches in world units. The first hit ends the
    // search, so one click removes at most one thing.
    const math::Vec2 world = view_offset_ + position / zoom_;
    if (scene_->DeleteElementAt(world)) return true;
    if (scene_->TakeWaypointAt(world)) return true;
    if (scene_->FindPathAt(world)) return scene_->DeletePathAt(world);
    return false;
}

// --- spline ---------------------------------------------------------------------------------

SplineBrush::SplineBrush(editor::EditorMain* editor, BGScene* scene)
    : editor::EditorBrush(editor), scene_(scene) {}

// A single point makes no path and is dropped. The positions are copied out because spline_ is
// destroyed with the brush.
SplineBrush::~SplineBrush() {
    const int n = spline_.GetNumControlPoints();
    if (n < 2 || !scene_) return;
    std::vector<math::Vec2> points;
    for (int i = 0; i < n; ++i) points.push_back(spline_.GetControlPoint(i)->position);
    scene_->AddPath(points, -1);
}

void SplineBrush::Render(const math::Vec2& view_offset, float zoom) {
    dd::DebugDraw& debug = dd::DebugDraw::GetInstance();
    if (spline_.GetNumControlPoints() > 0)
        debug.AddSpline2(&spline_, kBgWhite, kBgWhite, true, view_offset);
    const math::Vec2 p = editor_->GetPointer();
    // Five pixels to each side at zoom 1, ten at zoom 2. Dividing by width and height separately
    // keeps the box square on a screen that is not.
    const math::Vec2 half(5.0f * zoom / float(ScreenWidth), 5.0f * zoom / float(ScreenHeight));
    debug.AddBox2D(p - half, p + half, kBgRed, false);
}

void SplineBrush::OnClick() {
    if (selected_ >= 0) {
        selected_ = -1;
        return;
    }
    const math::Vec2 world = GetWorldPos();
    int index = -1;
    const int n = spline_.GetNumControlPoints();
    // Just inner points qualify: with four points, 1 and 2. A click near the first or last point
    // falls through and appends a new one.
    if (spline_.FindControlPoint(world, &index, spline_.GetPointPickRadius()) && index > 0 &&
        index < n - 1) {
        selected_ = index;
        return;
    }
    spline_.AddControlPoint(world);
}

// --- waypoints ------------------------------------------------------------------------------

WayPointBrush::WayPointBrush(editor::EditorMain* editor, BGScene* scene)
    : editor::EditorBrush(editor), scene_(scene) {}

void WayPointBrush::Render(const math::Vec2&, float) {
    DrawWaypointMarker(editor_->GetPointer(), -1);
}

void WayPointBrush::OnClick() {
    if (scene_) scene_->AddWaypoint(GetWorldPos(), -1);
}

// --- prefab ---------------------------------------------------------------------------------

PrefabSaveBrush::PrefabSaveBrush(editor::EditorMain* editor, BGScene* scene)
    : editor::EditorBrush(editor), scene_(scene) {}

void PrefabSaveBrush::Render(const math::Vec2& view_offset, float zoom) {
    dd::DebugDraw& debug = dd::DebugDraw::GetInstance();
    // Until the first click the corner follows the pointer, marked by a small box whose screen
    // size does not depend on zoom.
    if (!first_set_) {
        first_ = GetWorldPos();
        const math::Vec2 a = ToScreen(first_, view_offset, zoom);
        debug.AddBox2D(a, a + math::Vec2(0.015f, 0.02f), kMagenta, false);
        return;
    }
    second_ = GetWorldPos();
    debug.AddBox2D(ToScreen(first_, view_offset, zoom), ToScreen(second_, view_offset, zoom),
                   kMagenta, false);
}

void PrefabSaveBrush::OnClick() {
    if (!first_set_) {
        first_ = GetWorldPos();
        first_set_ = true;
        return;
    }
    second_ = GetWorldPos();
    GameScript* script = script::GetScript();
    const std::string path = script ? script->GetSaveFileEx("lua", kTitle, "", "") : "";
    // After a cancelled dialog first_set_ stays true, so the next click takes a new second corner
    // and asks again.
    if (!filedialog::IsChosenPath(path) || !scene_) return;
    if (std::unique_ptr<BGScene> prefab = scene_->ExtractPrefab(first_, second_))
        prefab->Save(path);
    // Reached also when ExtractPrefab returns null; the brush then ends without a file written.
    SetDone();
}

// --- background tiles -----------------------------------------------------------------------

BackgroundBrush::BackgroundBrush(editor::EditorMain* editor, BGScene* scene)
    : editor::EditorBrush(editor), scene_(scene) {
    preview_.Load(name_, math::Vec2(0.0f, 0.0f), math::Vec2(1.0f, 1.0f), false);
    help_text_ = kHelpSingle;
}

// Callers check scene_ first, as it is dereferenced here. With tiles 0.25 wide, world x 0.6 gives
// 2.4 and so column 2. A tile size of zero yields 0 instead of a division by zero.
void BackgroundBrush::TileUnder(const math::Vec2& world, int& column, int& row) const {
    const math::Vec2 size = scene_->GetTileSize();
    column = size.x > 0.0f ? int(std::trunc(world.x / size.x)) : 0;
    row = size.y > 0.0f ? int(std::trunc(world.y / size.y)) : 0;
}

// Picking an image starts the grid over: the tiles are cleared before it becomes the background.
// The name is kept for later clicks. The preview takes its size from the image, so loading comes
// before GetImageSize.
void BackgroundBrush::OnItemChosen(const std::string& name) {
    if (!scene_) return;
    scene_->ClearTiles();
    scene_->SetBackground(name);
    name_ = name;
    preview_.LoadImage(name);
    math::Vec2 size;
    preview_.GetImageSize(size, 1.0f);
    preview_.SetSize(size);
    preview_.SetFlipMode(orientation_);
}

void BackgroundBrush::Render(const math::Vec2& view_offset, float zoom) {
    if (!scene_) return;
    int column = 0, row = 0;
    TileUnder(GetWorldPos(), column, row);
    const math::Vec2 tile = scene_->GetTileSize();
    // Snaps the preview to the tile's corner: column 2 of tiles 0.25 wide starts at world 0.5,
    // which offset 0.25 and zoom 2 put at screen 0.5.
    const math::Vec2 at =
        ToScreen(math::Vec2(float(column) * tile.x, float(row) * tile.y), view_offset, zoom);
    const math::Vec2 size = preview_.GetSourceSize() * zoom;
    if (preview_.HasImage()) {
        preview_.SetPosition(at);
        preview_.SetSize(size);
        preview_.Render();
    }
    dd::DebugDraw::GetInstance().AddBox2D(at, at + size, kBgWhite, false);
}

void BackgroundBrush::OnClick() {
    if (!scene_) return;
    // Without tiles the click sets the background as a whole and ends; single tiles are painted
    // once the scene has a grid.
    if (!scene_->HasTiles()) {
        scene_->SetBackground(name_);
        return;
    }
    if (!replace_all_) {
        int column = 0, row = 0;
        TileUnder(GetWorldPos(), column, row);
        scene_->SetTile(column, row, name_, orientation_);
        return;
    }
    for (int row = 0; row < scene_->GetGridHeight(); ++row)
        for (int column = 0; column < scene_->GetGridWidth(); ++column)
            scene_->SetTile(column, row, name_, orientation_);
}

void BackgroundBrush::OnCtrl() {
    replace_all_ = !replace_all_;
    help_text_ = replace_all_ ? kHelpAll : kHelpSingle;
}

void BackgroundBrush::OnLeftRight(int step) {
    // Just the sign of step counts, and 0 counts as forward. The value moves by one, so one check
    // per end keeps it in 0 to 3: 3 goes to 0, and 0 back to 3.
    orientation_ += step >= 0 ? 1 : -1;
    if (orientation_ > 3) orientation_ = 0;
    if (orientation_ < 0) orientation_ = 3;
    preview_.SetFlipMode(orientation_);
}

}  // namespace background
