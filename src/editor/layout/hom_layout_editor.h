// hom::HOMLayoutEditor: the editor a waypoint layout opens over its room. Keys 1 to 9 give a
// brush that places waypoints of type 0 to 8 (every click one more); a click on a waypoint
// without a brush edits it, a right click deletes it with its item. P fills the waypoints that
// have no item with preview items of the last chosen image (Ctrl+P chooses another one and
// replaces them all). R lists the rooms of the room table ("levellist"); a pick loads that room
// under the layout. Snapshots are named "layoutedit".
#pragma once

#include <string>

#include "editor/framework/editor_brush.h"
#include "editor/framework/editor_main.h"

namespace ui {
class UIListWidget;
class UIWidget;
}  // namespace ui

namespace hom {

class HOMLayout;
struct HOMWaypoint;

class HOMLayoutEditor : public editor::EditorMain {
public:
    static constexpr const char* kHelp =
        "Editor Help [H]:\t\t\t\t\t\t         \n1-9          : Add waypoint type [1-9]          "
        "\n                                                \nP            : Refresh preview "
        "images           \nCtrl+P       : Load preview image               \nR            : "
        "Load Room                        \n                                                "
        "\nF9           : Save\t\t\t\t\t         \nF10          : Load\t\t\t\t\t         \n";
    static constexpr const char* kSnapshotName = "layoutedit";
    static constexpr uint32_t kHighlightColor = 0xFFFFFF80u;
    static constexpr float kHighlightPixels = 15.0f;
    // The room list: its panel, its file, its list widget, and the look of a panel made when
    // the file is missing.
    static constexpr const char* kRoomListPanel = "levellist";
    static constexpr const char* kRoomListFile = "ui/levellist.ui";
    static constexpr const char* kRoomListWidget = "list";
    static constexpr const char* kRoomListClose = "Exit";
    static constexpr const char* kRoomListImage = "ui_img/fade.bg.png";
    static constexpr const char* kRoomListHover = "ui_img/row_hover.png";

    explicit HOMLayoutEditor(HOMLayout* layout);
    ~HOMLayoutEditor() override;

    void Update(float dt) override;
    void OnKeyDown(int key) override;
    void OnActivate() override;
    void OnDeactivate() override;
    bool OnRightClick(const math::Vec2& position) override;
    bool OnLeftClick(const math::Vec2& position) override;
    // Scrolls the room list while it shows; else the brush turns.
    void OnMouseWheel(int direction, const math::Vec2& position) override;

    // The image the previews show, kept across editors ("" until one is chosen).
    static std::string& PreviewImage();
    // "Type %i Layer %d Align %s" for a waypoint of that type (0-based), layer and alignment.
    static std::string Label(int type, int layer, int alignment);

    // The room list's panel and list once R built them (null before, or when the UI dropped
    // the panel since).
    ui::UIWidget* GetRoomListPanel() const;
    ui::UIListWidget* GetRoomList() const;
    bool IsRoomListShown() const;

protected:
    // The brush goes, with its floating waypoint, while the layout is whole: the old editor
    // that the load replaces is deleted only later.
    void BeforeDocumentLoad() override;

private:
    void Previews();
    // R: the room list filled from the room table and shown over the room.
    void ShowRoomList();
    // A row picked: the list goes and the layout's room is loaded again as `name`.
    void OnRoomChosen(const std::string& name);
    void HideRoomList();

    HOMLayout* layout_;
    ui::UIWidget* room_list_panel_ = nullptr;
    ui::UIListWidget* room_list_ = nullptr;
};

class HOMWaypointBrush : public editor::EditorBrush {
public:
    static constexpr const char* kHelp =
        "Mouse wheel to rotate, Up/Down to change layers, Ctrl to change alignment";

    // A new floating waypoint of `type` under the pointer.
    HOMWaypointBrush(editor::EditorMain* editor, HOMLayout* layout, int type);
    // Edits an existing waypoint.
    HOMWaypointBrush(editor::EditorMain* editor, HOMLayout* layout, HOMWaypoint* waypoint);
    // A waypoint still carried leaves the layout with its item.
    ~HOMWaypointBrush() override;

    void Render(const math::Vec2& view_offset, float zoom) override;
    void Update(float dt) override;
    void OnClick() override;
    bool OnRightClick(const math::Vec2& position) override;
    void OnUpDown(int step) override;
    void OnCtrl() override;
    void OnLeftRight(int step) override;

    HOMWaypoint* GetWaypoint() const { return waypoint_; }
    int GetType() const { return type_; }
    int GetLayer() const { return layer_; }
    bool IsEditingExisting() const { return editing_; }

private:
    // The carried waypoint's item onto the waypoint (position, rotation, layer).
    void UpdateItem();

    HOMLayout* layout_;
    HOMWaypoint* waypoint_ = nullptr;
    int type_ = 0;
    int layer_ = 0;
    int alignment_ = 0;
    bool editing_ = false;
};

}  // namespace hom
