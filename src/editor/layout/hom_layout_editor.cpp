/*
 * Edits a room layout's waypoints with a brush, previews an image on them and swaps the room
 * underneath through a list. Keys and clicks reach the editor, which makes a brush; the brush
 * carries one waypoint, writes changes straight into it and has its item follow. The room list
 * belongs to the UI manager, which may drop it, so its cached pointers are used through getters
 * that look them up again. The UI is hidden while the editor is active and comes back just for
 * that list. Callbacks on the list hold this editor, so they must be taken off before it dies.
 */
#include "editor/layout/hom_layout_editor.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "application/game_script.h"
#include "core/input_manager.h"
#include "core/log.h"
#include "core/string_util.h"
#include "editor/framework/editor_panel.h"
#include "hom/data/hom_room_data.h"
#include "hom/items/hom_item.h"
#include "hom/layout/hom_layout.h"
#include "hom/room/hom_room.h"
#include "hom/state/hom_profiles.h"
#include "render/debug_draw.h"
#include "render/graphics.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_sprite.h"
#include "uikit/ui_widget.h"
#include "uikit/widget_types.h"
#include "uikit/widgets/ui_list_widget.h"

namespace hom {

namespace {

constexpr int kHomKeyP = 'P';
constexpr int kKeyR = 'R';

void StoreState(const HOMItem& item) {
    // Without a store the state is simply not recorded.
    if (HOMItemStateStore* store = GetItemStateStore()) store->Store(item);
}

}  // namespace

// --- editor ---------------------------------------------------------------------------------

std::string& HOMLayoutEditor::PreviewImage() {
    // One string for the whole run, handed out by reference: Previews writes a new choice through
    // it, and a later editor finds it there.
    static std::string image;
    return image;
}

std::string HOMLayoutEditor::Label(int type, int layer, int alignment) {
    char text[96];
    // Prints the type one higher than it is held, to match the key that makes it: type 4 shows as
    // "Type 5", from key '5'.
    std::snprintf(text, sizeof text, "Type %i Layer %d Align %s", type + 1, layer,
                  GetAlignmentName(alignment));
    return text;
}

HOMLayoutEditor::HOMLayoutEditor(HOMLayout* layout) : editor::EditorMain(layout), layout_(layout) {
    SetHelpText(kHelp);
    SetSnapshotBaseName(kSnapshotName);
}

HOMLayoutEditor::~HOMLayoutEditor() {
    // The list stays loaded for the next editor, hidden and no longer calling this one.
    if (ui::UIListWidget* list = GetRoomList()) list->SetSelectCallback(nullptr);
    // The close button's callback captures this editor as well, so an empty one takes its place.
    if (ui::UIWidget* panel = GetRoomListPanel())
        if (ui::UIWidget* close = panel->GetWidgetByName(kRoomListClose))
            close->SetEventCallback(editor::EditorPanel::kReleaseEvent, {});
    HideRoomList();
    // The brush goes while the layout is whole: it removes its floating waypoint.
    brush_.reset();
}

void HOMLayoutEditor::BeforeDocumentLoad() { brush_.reset(); }

void HOMLayoutEditor::OnActivate() {
    if (ui::UIManager* ui = GetUIMan()) ui->SetShown(false);
}

void HOMLayoutEditor::OnDeactivate() {
    if (ui::UIManager* ui = GetUIMan()) ui->SetShown(true);
}

void HOMLayoutEditor::Update(float dt) {
    editor::EditorMain::Update(dt);
    // The hover mark is left out while a brush is at work, and also under the open room list,
    // where the pointer is choosing a row.
    if (brush_ || !layout_ || IsRoomListShown()) return;
    const HOMWaypoint* w = layout_->FindWaypoint(pointer_, -1);
    if (!w) return;
    // Pixels become a fraction of the screen width: 15 pixels on a screen 1500 wide give a radius
    // of 0.01.
    dd::DebugDraw::GetInstance().AddCircle2D(w->Pos, kHighlightPixels / float(ScreenWidth),
                                             kHighlightColor, false);
    PrintBoxed(w->Pos, Label(w->Type, w->Layer, w->Alignment));
}

void HOMLayoutEditor::OnKeyDown(int key) {
    if (key >= '1' && key <= '9') {
        if (!layout_) return;
        // Characters '1' to '9' become types 0 to 8. The new brush puts its waypoint into the
        // layout before the old brush leaves with its own.
        auto brush = std::make_unique<HOMWaypointBrush>(this, layout_, key - '1');
        SetBrush(nullptr);
        SetBrush(std::move(brush));
        return;
    }
    if (key == kHomKeyP) {
        Previews();
        return;
    }
    if (key == kKeyR) {
        ShowRoomList();
        return;
    }
    editor::EditorMain::OnKeyDown(key);
}

void HOMLayoutEditor::Previews() {
    // A floating waypoint would otherwise be collected below and given an item; dropping the brush
    // removes it first.
    SetBrush(nullptr);
    if (!layout_) return;
    std::vector<HOMWaypoint*> waypoints;
    std::string& image = PreviewImage();
    if (!image.empty() && !input::IsCtrlDown()) {
        // Fills gaps only. The number in an item's name is the waypoint's place among all of them,
        // not among the empty ones: if the first and third have items, the second still gets the
        // name ending in 2.
        layout_->GetWaypoints(waypoints, -1);
        for (size_t i = 0; i < waypoints.size(); ++i)
            if (!layout_->GetItemOnWaypoint(waypoints[i]))
                layout_->AddLayeredItem(image + std::to_string(i + 1), image, waypoints[i]);
    } else {
        GameScript* script = script::GetScript();
        const std::string path =
            script ? script->GetOpenFileEx("png", "Load image", "img", "") : "";
        // When no path is chosen, the old image and the placed items are kept.
        if (filedialog::IsChosenPath(path)) {
            image = path;
            layout_->ClearItems();
            layout_->GetWaypoints(waypoints, -1);
            for (size_t i = 0; i < waypoints.size(); ++i)
                layout_->AddLayeredItem(image + std::to_string(i + 1), image, waypoints[i]);
        }
    }
    layout_->ArrangeItems();
}

ui::UIWidget* HOMLayoutEditor::GetRoomListPanel() const {
    ui::UIManager* ui = GetUIMan();
    // The UI may have dropped its panels (a state change) since the list was built.
    return ui && ui->HasPanel(room_list_panel_) ? room_list_panel_ : nullptr;
}

ui::UIListWidget* HOMLayoutEditor::GetRoomList() const {
    ui::UIWidget* panel = GetRoomListPanel();
    if (!panel || !room_list_) return nullptr;
    // The cached pointer is only compared with what the panel holds under that name now, so a list
    // that has been replaced gives null and ShowRoomList looks for it anew.
    return panel->GetTypedByName(kRoomListWidget, ui::WIDGET_LIST) == room_list_ ? room_list_
                                                                                 : nullptr;
}

// Finds or builds the panel and its list, refills the rows, wires the callbacks to this editor and
// only then shows it. The panel is sought in the UI manager first, then loaded from its file, and
// made empty as a last resort. Calling it again reuses what is still there.
void HOMLayoutEditor::ShowRoomList() {
    ui::UIManager* ui = GetUIMan();
    if (!ui) return;
    if (!GetRoomListPanel()) {
        // The old list belonged to the panel that is gone, so its pointer goes too.
        room_list_ = nullptr;
        room_list_panel_ = ui->GetPanel(kRoomListPanel);
        if (!room_list_panel_) room_list_panel_ = ui->AddPanel(kRoomListFile);
        if (!room_list_panel_) {
            VT_LOG(MSG_WARNING,
                   "Room list " << kRoomListFile << " is missing: an empty one is used");
            room_list_panel_ = ui->CreatePanel(kRoomListPanel);
            room_list_panel_->Init(kRoomListPanel, math::Vec2(0.0f, 0.0f), math::Vec2(1.0f, 1.0f));
            room_list_panel_->SetBlockAllEvents(true);
            room_list_panel_->SetImage(0, kRoomListImage);
        }
    }
    ui::UIWidget* panel = room_list_panel_;
    if (!GetRoomList()) {
        room_list_ = dynamic_cast<ui::UIListWidget*>(
            panel->GetTypedByName(kRoomListWidget, ui::WIDGET_LIST));
        if (!room_list_) {
            auto list = std::make_unique<ui::UIListWidget>(panel, kRoomListWidget);
            list->Init(kRoomListWidget, math::Vec2(0.25f, 0.1f), math::Vec2(0.5f, 0.5f));
            // Scrolled by the wheel, in the order a loaded list keeps.
            list->SetListFlags(list->GetListFlags() | ui::UIListWidget::LIST_SCROLL_VERT |
                               ui::UIListWidget::LIST_SORT);
            // The panel owns the list once AddChild accepts it. If it refuses, the unique_ptr
            // deletes the list, room_list_ stays null and nothing is shown.
            if (panel->AddChild(list.get())) room_list_ = list.release();
        }
    }
    if (!room_list_) return;
    // The list outlives a single showing, so rows from the last time would otherwise appear twice.
    room_list_->DeleteAllItems();
    const std::vector<script::StateHolder::NodeData*> records = GetRoomTable().GetRecords();
    for (size_t i = 0; i < records.size(); ++i) {
        const auto* record = static_cast<const HOM_ROOM_DATA*>(records[i]);
        // A sorting list places the row itself; any other keeps the table's order.
        const bool sorts = room_list_->GetListFlags() & ui::UIListWidget::LIST_SORT;
        const int row = room_list_->InsertItem(record->Name, sorts ? -1 : int(i));
        // The record's index goes to the row InsertItem returned, because in a sorting list that
        // need not be i: with records "b" and "a", the second one lands in row 0.
        room_list_->SetItemData(int(i), row, 0);
    }
    // The row under the pointer is marked.
    auto mark = std::make_shared<ui::UISprite>();
    // The callback shares ownership of the sprite, which lives as long as the list keeps it. It
    // does not hold the editor, so the destructor can leave it in place. If the image does not
    // load, rows go unmarked.
    if (mark->Load(kRoomListHover, math::Vec2(0.0f, 0.0f), math::Vec2(1.0f, 1.0f), false))
        room_list_->SetBeforeRowCallback([mark](ui::ListRow* row, const math::Vec2& top_left,
                                                const math::Vec2& bottom_right,
                                                ui::UIListWidget* list) {
            if (row->header || row != list->GetHoveredRow()) return;
            mark->SetTransform(top_left, bottom_right - top_left, 0.0f, 1.0f, 0xFFFFFFFFu);
            mark->Render();
        });
    // The choice is passed on as the row's text, converted to UTF-8, and that text is the room
    // name to load. The string is a copy, so it does not depend on the row afterwards.
    room_list_->SetSelectCallback([this](ui::ListRow* row, bool, ui::UIListWidget*) {
        if (row) OnRoomChosen(util::WideToUtf8(row->cell.text));
    });
    if (ui::UIWidget* close = panel->GetWidgetByName(kRoomListClose))
        close->SetEventCallback(editor::EditorPanel::kReleaseEvent,
                                [this](int, ui::UIWidget*) { HideRoomList(); });
    panel->SetIsVisible(true);
    ui->PushPanelToFront(panel);
    // OnActivate hid the whole UI; without this the panel would be visible in name only.
    // HideRoomList turns it off again.
    ui->SetShown(true);
}

bool HOMLayoutEditor::IsRoomListShown() const {
    ui::UIWidget* panel = GetRoomListPanel();
    return panel && panel->GetIsVisible();
}

void HOMLayoutEditor::OnMouseWheel(int direction, const math::Vec2& position) {
    // Over the room list the wheel scrolls it a row a notch.
    if (ui::UIListWidget* list = IsRoomListShown() ? GetRoomList() : nullptr) {
        // The sign is turned round: a direction of 1 scrolls by -1.
        list->SetVScroll(-direction, false);
        return;
    }
    editor::EditorMain::OnMouseWheel(direction, position);
}

void HOMLayoutEditor::HideRoomList() {
    ui::UIWidget* panel = GetRoomListPanel();
    // The UI is hidden again only if the list was really up; otherwise its state is left alone.
    if (!panel || !panel->GetIsVisible()) return;
    panel->SetIsVisible(false);
    if (ui::UIManager* ui = GetUIMan()) ui->SetShown(false);
}

void HOMLayoutEditor::OnRoomChosen(const std::string& name) {
    HideRoomList();
    HOMRoom* room = layout_ ? layout_->GetRoom() : nullptr;
    if (!room) return;
    // The placed items go with the room: the layout lets go of them first.
    layout_->ClearItems();
    room->Unload();
    // A failed load is only logged: the former room is already unloaded by then and does not come
    // back.
    if (!room->Load(name)) VT_LOG(MSG_WARNING, "Layout editor: room " << name << " did not load");
}

bool HOMLayoutEditor::OnRightClick(const math::Vec2& position) {
    if (!layout_) return false;
    return layout_->RemoveWaypointAt(position, -1, true);
}

bool HOMLayoutEditor::OnLeftClick(const math::Vec2& position) {
    if (!layout_) return false;
    HOMWaypoint* w = layout_->FindWaypoint(position, -1);
    if (!w) return false;
    SetBrush(std::make_unique<HOMWaypointBrush>(this, layout_, w));
    return true;
}

// --- waypoint brush -------------------------------------------------------------------------

HOMWaypointBrush::HOMWaypointBrush(editor::EditorMain* editor, HOMLayout* layout, int type)
    : editor::EditorBrush(editor), layout_(layout), type_(type) {
    help_text_ = kHelp;
    // The waypoint is in the layout from the start, at angle 0 and on layer 0, and merely follows
    // the pointer until a click.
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
    // The fraction is lost for the brush only: 30.5 is held as 30, and the waypoint's own angle
    // changes with the first turn.
    rotation_ = int(waypoint->Rot);
}

HOMWaypointBrush::~HOMWaypointBrush() {
    // Nothing is removed after a click that ends an edit, since OnClick has cleared waypoint_, nor
    // when the editor has no document.
    if (waypoint_ && layout_ && editor_->GetDocument()) layout_->RemoveWaypoint(waypoint_, true);
}

void HOMWaypointBrush::UpdateItem() {
    if (!waypoint_) return;
    HOMItem* item = layout_->GetItemOnWaypoint(waypoint_);
    if (!item) return;
    // Where the item goes depends on its size as well as on the waypoint, so the position is asked
    // for rather than copied from Pos.
    item->SetPosition(waypoint_->GetItemPosition(item->GetSize()));
    StoreState(*item);
    item->SetLayerID(waypoint_->Layer);
    item->SetRotation(waypoint_->Rot);
    StoreState(*item);
    if (HOMRoom* room = layout_->GetRoom()) room->SortItems();
}

void HOMWaypointBrush::Update(float) {
    if (!waypoint_) return;
    const math::Vec2 world = GetWorldPos();
    // Exact comparison is enough, as Pos was assigned from the same source; it spares storing and
    // sorting on each frame without movement.
    if (world.x == waypoint_->Pos.x && world.y == waypoint_->Pos.y) return;
    waypoint_->Pos = world;
    UpdateItem();
}

void HOMWaypointBrush::Render(const math::Vec2&, float) {
    editor::EditorMain::PrintBoxed(GetWorldPos(),
                                   HOMLayoutEditor::Label(type_, layer_, alignment_));
}

void HOMWaypointBrush::OnClick() {
    // Letting go of the pointer is what places the waypoint, and it must happen before SetDone, or
    // the destructor would remove the waypoint just edited.
    waypoint_ = nullptr;
    if (editing_) {
        SetDone();
        return;
    }
    // The next waypoint takes over type, angle and layer, so a row of equal ones needs only
    // clicks.
    waypoint_ = layout_->AddWaypoint(GetWorldPos(), type_, float(rotation_), layer_);
}

bool HOMWaypointBrush::OnRightClick(const math::Vec2&) {
    std::unique_ptr<HOMWaypoint> carried;
    // Taken out so that the search below cannot hit the carried waypoint itself. Only waypoints of
    // the brush's own type are deleted: a brush of type 2 leaves one of type 3 alone.
    if (waypoint_) layout_->RemoveWaypoint(waypoint_, false, &carried);
    layout_->RemoveWaypointAt(GetWorldPos(), type_, true);
    if (carried) layout_->AppendWaypoint(std::move(carried));
    return true;
}

void HOMWaypointBrush::OnUpDown(int step) {
    // No limits apply, so the layer can become negative.
    layer_ += step;
    if (!waypoint_) return;
    waypoint_->Layer = layer_;
    UpdateItem();
}

void HOMWaypointBrush::OnCtrl() {
    // Switches between 0 and 1, also with no waypoint in hand.
    alignment_ = (alignment_ + 1) % 2;
    if (!waypoint_) return;
    waypoint_->Alignment = alignment_;
    UpdateItem();
}

void HOMWaypointBrush::OnLeftRight(int step) {
    if (!waypoint_) return;
    if (input::IsShiftDown()) {
        // Snaps towards zero before stepping: 100 becomes 90, then 135 or 45. A step of 0 with
        // Shift held just snaps.
        rotation_ -= rotation_ % 45;
        rotation_ += step > 0 ? 45 : (step < 0 ? -45 : 0);
    } else {
        rotation_ += step;
    }
    while (rotation_ < 0) rotation_ += 360;
    while (rotation_ > 360) rotation_ -= 360;
    // By now the angle lies in 0 to 360 with both ends allowed: 10 less 45 gives -35, stored as
    // 325, while exactly 360 is not turned into 0.
    waypoint_->Rot = float(rotation_);
    UpdateItem();
}

}  // namespace hom
