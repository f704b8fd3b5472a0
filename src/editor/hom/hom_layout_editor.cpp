/*
 * Places, edits and deletes the waypoints of a room layout by keys and mouse, and fills them with
 * preview items. The editor turns a digit key or a click on a waypoint into a brush; the brush
 * carries one waypoint with the pointer, writes each change into it and moves the item on it
 * along. A click lets go of the waypoint and so keeps it, while a brush destroyed with one in hand
 * removes it. The chosen preview image is static, so it outlives the editor.
 */
#include "editor/hom/hom_layout_editor.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "application/game_script.h"
#include "core/input_manager.h"
#include "hom/items/hom_item.h"
#include "hom/layout/hom_layout.h"
#include "hom/room/hom_room.h"
#include "hom/state/hom_profiles.h"
#include "render/debug_draw.h"
#include "render/graphics.h"
#include "uikit/ui_manager.h"

namespace hom {

namespace {

constexpr int kKeyP = 'P';

// An empty path, as when there is no script to ask, counts as no choice, and so does anything up
// to three characters.
bool IsChosenPath(const std::string& path) { return path.size() > 3; }

void StoreState(const HOMItem& item) {
    if (HOMItemStateStore* store = GetItemStateStore()) store->Store(item);
}

}  // namespace

// --- editor ---------------------------------------------------------------------------------

std::string& HOMLayoutEditor::PreviewImage() {
    static std::string image;
    return image;
}

std::string HOMLayoutEditor::Label(int type, int layer, int alignment) {
    char text[96];
    // Types count from 0 in the code and from 1 on screen: type 0 on layer 2 reads "Type 1 Layer
    // 2".
    std::snprintf(text, sizeof text, "Type %i Layer %d Align %s", type + 1, layer,
                  GetAlignmentName(alignment));
    return text;
}

HOMLayoutEditor::HOMLayoutEditor(HOMLayout* layout) : editor::EditorMain(layout), layout_(layout) {
    SetHelpText(kHelp);
    SetSnapshotBaseName(kSnapshotName);
}

HOMLayoutEditor::~HOMLayoutEditor() {
    // The brush goes while the layout is whole: it removes its floating waypoint.
    brush_.reset();
}

void HOMLayoutEditor::OnActivate() {
    if (ui::UIManager* ui = GetUIMan()) ui->SetShown(false);
}

void HOMLayoutEditor::OnDeactivate() {
    if (ui::UIManager* ui = GetUIMan()) ui->SetShown(true);
}

void HOMLayoutEditor::Update(float dt) {
    editor::EditorMain::Update(dt);
    if (brush_ || !layout_) return;
    const HOMWaypoint* w = layout_->FindWaypoint(pointer_, -1);
    if (!w) return;
    dd::DebugDraw::GetInstance().AddCircle2D(w->Pos, kHighlightPixels / float(ScreenWidth),
                                             kHighlightColor, false);
    PrintBoxed(w->Pos, Label(w->Type, w->Layer, w->Alignment));
}

void HOMLayoutEditor::OnKeyDown(int key) {
    if (key >= '1' && key <= '9') {
        if (!layout_) return;
        // Key '3' gives type 2. The constructor adds the new waypoint at once, before the old
        // brush is dropped.
        auto* brush = new HOMWaypointBrush(this, layout_, key - '1');
        SetBrush(nullptr);
        SetBrush(brush);
        return;
    }
    if (key == kKeyP) {
        Previews();
        return;
    }
    editor::EditorMain::OnKeyDown(key);
}

void HOMLayoutEditor::Previews() {
    // The brush goes first, so that its floating waypoint gets no preview item.
    SetBrush(nullptr);
    if (!layout_) return;
    std::vector<HOMWaypoint*> waypoints;
    std::string& image = PreviewImage();
    if (!image.empty() && !input::IsCtrlDown()) {
        layout_->GetWaypoints(waypoints, -1);
        for (size_t i = 0; i < waypoints.size(); ++i)
            if (!layout_->GetItemOnWaypoint(waypoints[i]))
                layout_->AddLayeredItem(image + std::to_string(i + 1), image, waypoints[i]);
    } else {
        GameScript* script = script::GetScript();
        const std::string path =
            script ? script->GetOpenFileEx("png", "Load image", "img", "") : "";
        if (IsChosenPath(path)) {
            // Image and items are replaced only after a choice; a cancelled dialog leaves both as
            // they were.
            image = path;
            layout_->ClearItems();
            layout_->GetWaypoints(waypoints, -1);
            for (size_t i = 0; i < waypoints.size(); ++i)
                layout_->AddLayeredItem(image + std::to_string(i + 1), image, waypoints[i]);
        }
    }
    layout_->ArrangeItems();
}

bool HOMLayoutEditor::OnRightClick(const math::Vec2& position) {
    if (!layout_) return false;
    return layout_->RemoveWaypointAt(position, -1, true);
}

bool HOMLayoutEditor::OnLeftClick(const math::Vec2& position) {
    if (!layout_) return false;
    HOMWaypoint* w = layout_->FindWaypoint(position, -1);
    if (!w) return false;
    SetBrush(new HOMWaypointBrush(this, layout_, w));
    return true;
}

// --- waypoint brush -------------------------------------------------------------------------

HOMWaypointBrush::HOMWaypointBrush(editor::EditorMain* editor, HOMLayout* layout, int type)
    : editor::EditorBrush(editor), layout_(layout), type_(type) {
    help_text_ = kHelp;
    waypoint_ = layout_->AddWaypoint(GetWorldPos(), type_, 0.0f, 0);
}

HOMWaypointBrush::HOMWaypointBrush(editor::EditorMain* editor, HOMLayout* layout,
                                   HOMWaypoint* waypoint)
    : editor::EditorBrush(editor),
      layout_(layout),
      waypoint_(waypoint),
      type_(waypoint->Type),
      layer_(waypoint->Layer),
      alignment_(waypoint->Alignment),
      editing_(true) {
    help_text_ = kHelp;
    // Cut to whole degrees: 44.7 becomes 44 here, while the waypoint keeps its own value until it
    // is turned.
    rotation_ = int(waypoint->Rot);
}

HOMWaypointBrush::~HOMWaypointBrush() {
    // OnClick clears waypoint_, so a waypoint put down stays. One picked up for editing and not
    // put down goes like a new one.
    if (waypoint_ && layout_ && editor_->GetDocument()) layout_->RemoveWaypoint(waypoint_, true);
}

void HOMWaypointBrush::UpdateItem() {
    if (!waypoint_) return;
    HOMItem* item = layout_->GetItemOnWaypoint(waypoint_);
    if (!item) return;
    item->SetPosition(waypoint_->GetItemPosition(item->GetSize()));
    StoreState(*item);
    item->SetLayerID(waypoint_->Layer);
    item->SetRotation(waypoint_->Rot);
    StoreState(*item);
    // The layer may have changed, so the room has to sort its items again.
    if (HOMRoom* room = layout_->GetRoom()) room->SortItems();
}

void HOMWaypointBrush::Update(float) {
    if (!waypoint_) return;
    const math::Vec2 world = GetWorldPos();
    // A resting pointer costs no item update and no store.
    if (world.x == waypoint_->Pos.x && world.y == waypoint_->Pos.y) return;
    waypoint_->Pos = world;
    UpdateItem();
}

void HOMWaypointBrush::Render(const math::Vec2&, float) {
    editor::EditorMain::PrintBoxed(GetWorldPos(),
                                   HOMLayoutEditor::Label(type_, layer_, alignment_));
}

void HOMWaypointBrush::OnClick() {
    // Only the brush's pointer is cleared: the waypoint stays in the layout where it was last
    // moved.
    waypoint_ = nullptr;
    if (editing_) {
        SetDone();
        return;
    }
    waypoint_ = layout_->AddWaypoint(GetWorldPos(), type_, float(rotation_), layer_);
}

bool HOMWaypointBrush::OnRightClick(const math::Vec2&) {
    std::unique_ptr<HOMWaypoint> carried;
    // The carried waypoint lies under the pointer and has the type being deleted, so it is taken
    // out for the search and put back after it. It stays the same object, which keeps waypoint_
    // valid.
    if (waypoint_) layout_->RemoveWaypoint(waypoint_, false, &carried);
    layout_->RemoveWaypointAt(GetWorldPos(), type_, true);
    if (carried) layout_->AppendWaypoint(std::move(carried));
    return true;
}

void HOMWaypointBrush::OnUpDown(int step) {
    // Kept without a waypoint too, for the next one placed.
    layer_ += step;
    if (!waypoint_) return;
    waypoint_->Layer = layer_;
    UpdateItem();
}

void HOMWaypointBrush::OnCtrl() {
    alignment_ = (alignment_ + 1) % 2;
    if (!waypoint_) return;
    waypoint_->Alignment = alignment_;
    UpdateItem();
}

void HOMWaypointBrush::OnLeftRight(int step) {
    if (!waypoint_) return;
    if (input::IsShiftDown()) {
        // With Shift the angle first drops to a multiple of 45, then moves by 45: from 50, a
        // positive step gives 90 and a negative one 0.
        rotation_ -= rotation_ % 45;
        rotation_ += step > 0 ? 45 : (step < 0 ? -45 : 0);
    } else {
        rotation_ += step;
    }
    while (rotation_ < 0) rotation_ += 360;
    while (rotation_ > 360) rotation_ -= 360;
    // The angle is now within 0 to 360, both included: 315 plus 45 stays 360, and the next such
    // step makes 405, which wraps to 45.
    waypoint_->Rot = float(rotation_);
    UpdateItem();
}

}  // namespace hom
