// hom::HOMLayout: a layout of waypoints in a room, read from and written to layouts/<name>.lua
// (table `Waypoints`, each entry {Pos, Type, Rot, Layer, Alignment}, positions in screen
// units). Minigames place room items on its waypoints; transitions and animated sprites move
// along them. The layout is an editor document; its editor lives in the editor layer and is
// installed through SetEditorFactory.
#pragma once

#include "core/editor_host.h"
#include "core/math_types.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hom {

class HOMItem;
class HOMRoom;
class HOMLayout;

enum HOMAlignment { ALIGN_MIDDLE = 0, ALIGN_BOTTOM_CENTER = 1 };

// "bottomcenter" for 1, "middle" for any other value.
const char* GetAlignmentName(int alignment);

struct HOMWaypoint {
    int Type = 0;
    math::Vec2 Pos;
    float Rot = 0.0f;
    int Layer = 0;
    int Alignment = ALIGN_MIDDLE;

    // Within five pixels of Pos (a point exactly five pixels away is outside).
    bool HitTest(const math::Vec2& point) const;
    // The top-left corner of an item of `size` on the waypoint: standing on it for
    // ALIGN_BOTTOM_CENTER, centred on it otherwise.
    math::Vec2 GetItemPosition(const math::Vec2& size) const;
};

// The editor a layout opens over itself (the one editor-host interface): activated when made,
// deactivated before a load.
using HOMLayoutEditorFactory = editor::EditorFactory<HOMLayout>;

class HOMLayout : public editor::GameBase {
public:
    // `room` the room whose items are placed, or null; with `owns_room` the layout hands the
    // room back to the room manager when deleted. Placed items stay in the room then.
    HOMLayout(HOMRoom* room, bool owns_room);
    ~HOMLayout() override;
    HOMLayout(const HOMLayout&) = delete;
    HOMLayout& operator=(const HOMLayout&) = delete;

    // Writes `Waypoints` through the Lua writer; false (logged) when the file cannot be written.
    bool Save(const std::string& path) override;
    // Replaces the waypoints with the file's; elements that are not tables are skipped, a file
    // without `Waypoints` loads none. False (logged) when the script cannot be run. An open
    // editor is closed before and opened again after.
    bool Load(const std::string& path) override;
    // Deletes the placed items (with a room), then every waypoint; true.
    bool Clear() override;

    // The last waypoint of `type` (any type when negative) under the point; null when none.
    HOMWaypoint* FindWaypoint(const math::Vec2& point, int type) const;
    // --- placements: room items sitting on waypoints (at most one each way) ---
    // False when the waypoint holds an item or the item sits on one. With a room: `arrange`
    // moves the item onto the waypoint (position, rotation, layer); the item stops saving its
    // state in the profile and joins the room's list. The placement is kept.
    bool PlaceItem(HOMItem* item, HOMWaypoint* waypoint, bool arrange);
    // A new room item of the layer-name syntax showing `image` (its size at scale 1), placed
    // and arranged on the waypoint; null (logged) when the image is missing or the waypoint is
    // taken. `image_path`, when given, is what the item loads instead of `image`.
    HOMItem* AddLayeredItem(const std::string& layer_name, const std::string& image,
                            HOMWaypoint* waypoint, const std::string& image_path = std::string());
    HOMItem* GetItemOnWaypoint(const HOMWaypoint* waypoint) const;
    // The waypoint's item leaves the room's list (deleted with `delete_item`); the placement
    // goes.
    void RemoveWaypointItem(const HOMWaypoint* waypoint, bool delete_item);
    // Every placed item onto its waypoint, then the room sorted by layer.
    void ArrangeItems();
    // Every placed item out of the room and deleted; the waypoints stay.
    void ClearItems();
    int GetPlacementCount() const { return int(placements_.size()); }

    // Appends the waypoints of `type` (all when negative) in list order; returns how many.
    int GetWaypoints(std::vector<HOMWaypoint*>& out, int type) const;
    // A new waypoint (alignment middle) at the end of the list.
    HOMWaypoint* AddWaypoint(const math::Vec2& pos, int type, float rot, int layer);
    void AppendWaypoint(std::unique_ptr<HOMWaypoint> waypoint);
    // Takes the waypoint found as FindWaypoint does out of the list: deleted with `with_item`,
    // else handed to `kept` (deleted when `kept` is null). False when none is found.
    bool RemoveWaypointAt(const math::Vec2& point, int type, bool with_item,
                          std::unique_ptr<HOMWaypoint>* kept = nullptr);
    // The same for a given waypoint; false when it is not in the list.
    bool RemoveWaypoint(HOMWaypoint* waypoint, bool with_item,
                        std::unique_ptr<HOMWaypoint>* kept = nullptr);
    int GetWaypointCount() const { return int(waypoints_.size()); }
    HOMWaypoint* GetWaypointAt(int index) const;

    HOMRoom* GetRoom() const { return room_; }
    const std::string& GetFilePath() const { return file_path_; }

    // Told by the room manager whenever a room is released (the layout listens from its
    // construction to its deletion): only the release of the layout's own room closes its
    // editor and makes it forget the room and its placements (their items went with it).
    void OnRoomReleased(HOMRoom* room);

    // Opens the editor (made by the installed factory) when none is open; the layout's room
    // then hands the editor its frames and input (HOMRoom::GetEditedLayout).
    void OpenEditor();
    void CloseEditor();
    editor::HostedEditor* GetEditor() const { return editor_.Get(); }
    editor::EditorSlot<HOMLayout>& GetEditorSlot() { return editor_; }
    static void SetEditorFactory(HOMLayoutEditorFactory factory);

    // Called after an edit made while the editor is open deleted waypoints or placed items (a
    // delete, a load, a clear), so whoever keeps pointers to them (the minigame playing on the
    // layout) lets go of them. The minigame's own changes, with no editor open, call nothing.
    void SetEditedHook(std::function<void()> hook) { edited_hook_ = std::move(hook); }

private:
    struct Placement {
        HOMWaypoint* waypoint;
        HOMItem* item;
    };
    // The item out of the room's list (and its hover); deleted when asked.
    void TakeFromRoom(HOMItem* item, bool delete_item);
    // The edited hook, when an editor is open (or `force`).
    void NotifyEdited(bool force = false);

    HOMRoom* room_;
    bool owns_room_;
    std::vector<Placement> placements_;
    editor::EditorSlot<HOMLayout> editor_;
    std::string file_path_;
    std::function<void()> edited_hook_;
    std::vector<std::unique_ptr<HOMWaypoint>> waypoints_;
};

}  // namespace hom
