/*
 * Keeps a list of waypoints that it owns and a separate list of placements pairing a waypoint with
 * a room item, both held as raw pointers. Loading fills the waypoints from a Lua table; placing an
 * item then moves it onto its waypoint and hands it to the room's list. Because placements point
 * at waypoints and items, code that deletes either drops the placement first. The edited hook
 * tells outside holders of such pointers to let go, and runs only with an editor open or when
 * forced. The room can disappear before the layout does, so the layout listens for its release.
 */
#include "hom/layout/hom_layout.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/key_table.h"
#include "core/log.h"
#include "core/script_rows.h"
#include "core/write_lua.h"
#include "hom/items/hom_item.h"
#include "hom/items/hom_item_factory.h"
#include "hom/room/hom_room.h"
#include "hom/room/hom_room_manager.h"
#include "hom/state/hom_item_state.h"
#include "hom/state/hom_profiles.h"
#include "render/graphics.h"
#include "uikit/ui_sprite.h"

namespace hom {

namespace {

// The keys of one entry of `Waypoints`, read and written in this order.
using WaypointKeys = script::KeyTable<HOMWaypoint>;
// Load and Save share this one table, so a key added here is both read and written. It is built on
// the first call and kept for the whole run.
const WaypointKeys& Keys() {
    static const WaypointKeys keys{
        WaypointKeys::Vec2("Pos", &HOMWaypoint::Pos, math::Vec2(0.0f, 0.0f)),
        WaypointKeys::Int("Type", &HOMWaypoint::Type, 0),
        WaypointKeys::Float("Rot", &HOMWaypoint::Rot, 0.0f),
        WaypointKeys::Int("Layer", &HOMWaypoint::Layer, 0),
        WaypointKeys::Int("Alignment", &HOMWaypoint::Alignment, ALIGN_MIDDLE),
    };
    return keys;
}

// Does nothing when there is no state store.
void StoreState(const HOMItem& item) {
    if (HOMItemStateStore* store = GetItemStateStore()) store->Store(item);
}

// Turns a screen fraction into the nearest pixel. With a screen of 1024, 0.3 gives 307.2, then
// floor(307.7) = 307. Using floor instead of a plain cast keeps negative positions rounding the
// same way: -1.2 pixels becomes floor(-0.7) = -1, where a cast would give 0.
int Pixels(float units, int screen) { return int(std::floor(units * float(screen) + 0.5f)); }

}  // namespace

const char* GetAlignmentName(int alignment) {
    return alignment == ALIGN_BOTTOM_CENTER ? "bottomcenter" : "middle";
}

// Compares squared distances, so no square root is needed.
bool HOMWaypoint::HitTest(const math::Vec2& point) const {
    const float r = 5.0f * ScreenInvWidth;
    const float dx = point.x - Pos.x, dy = point.y - Pos.y;
    return dx * dx + dy * dy < r * r;
}

// With Pos (0.5, 0.8) and size (0.2, 0.1), bottom center gives (0.4, 0.7) and middle gives (0.4,
// 0.75). The size must be in the same screen units as Pos.
math::Vec2 HOMWaypoint::GetItemPosition(const math::Vec2& size) const {
    if (Alignment == ALIGN_BOTTOM_CENTER) return math::Vec2(Pos.x - size.x * 0.5f, Pos.y - size.y);
    return math::Vec2(Pos.x - size.x * 0.5f, Pos.y - size.y * 0.5f);
}

// The layout registers its own address both as the listener's key, used again for removal in the
// destructor, and as the context the callback casts back. That address must stay valid while
// registered, which fits the class being non-copyable.
HOMLayout::HOMLayout(HOMRoom* room, bool owns_room) : room_(room), owns_room_(owns_room) {
    HOMRoomManager::Get().AddListener(
        this,
        [](HOMRoom* released, const void*, void* context) {
            static_cast<HOMLayout*>(context)->OnRoomReleased(released);
        },
        this);
}

// The listener goes first, so that releasing the room below does not call back into a layout that
// is being destroyed. The editor closes while room_ is still usable, since CloseEditor talks to
// the room.
HOMLayout::~HOMLayout() {
    HOMRoomManager::Get().RemoveListener(this);
    CloseEditor();
    // Placed items stay in the room.
    placements_.clear();
    if (owns_room_ && room_) HOMRoomManager::Get().ReleaseRoom(room_);
}

void HOMLayout::SetEditorFactory(HOMLayoutEditorFactory factory) {
    editor::EditorSlot<HOMLayout>::SetFactory(std::move(factory));
}

// The room is told only if an editor is really open after the call, so it never points at a layout
// without one.
void HOMLayout::OpenEditor() {
    editor_.Open(this);
    if (room_ && editor_.IsOpen()) room_->SetEditedLayout(this);
}

// Another layout may be the one edited in the same room; the room's pointer is cleared only when
// it names this layout.
void HOMLayout::CloseEditor() {
    editor_.Close();
    if (room_ && room_->GetEditedLayout() == this) room_->SetEditedLayout(nullptr);
}

// Every layout hears of every release, so other rooms are filtered out here. CloseEditor has to
// run before room_ is cleared because it reaches the room through it. Dropping owns_room_ as well
// keeps the destructor from releasing the room a second time.
void HOMLayout::OnRoomReleased(HOMRoom* room) {
    if (!room || room != room_) return;
    CloseEditor();
    // The items went with the room's unload.
    placements_.clear();
    room_ = nullptr;
    owns_room_ = false;
}

// Items go before waypoints because the placements refer to both. Without a room the placed items
// are only forgotten, not deleted.
bool HOMLayout::Clear() {
    if (room_) ClearItems();
    placements_.clear();
    waypoints_.clear();
    NotifyEdited();
    return true;
}

// `force` serves Load, which has closed the editor by the time it wants the hook to run.
void HOMLayout::NotifyEdited(bool force) {
    if (edited_hook_ && (force || editor_.IsOpen())) edited_hook_();
}

// --- placements -----------------------------------------------------------------------------

void HOMLayout::TakeFromRoom(HOMItem* item, bool delete_item) {
    if (!item || !room_) return;
    if (room_->GetHoveredItem() == item) room_->SetHoveredItem(nullptr);
    // An item the room no longer lists is not this layout's to delete.
    if (room_->GetItems().Remove(item) && delete_item) delete item;
}

HOMItem* HOMLayout::GetItemOnWaypoint(const HOMWaypoint* waypoint) const {
    for (const Placement& p : placements_)
        if (p.waypoint == waypoint) return p.item;
    return nullptr;
}

// The scan keeps the pairing one to one: either side already being in use refuses the placement
// before anything is changed. Without a room the pair is only recorded and the item itself is left
// untouched.
bool HOMLayout::PlaceItem(HOMItem* item, HOMWaypoint* waypoint, bool arrange) {
    if (!item || !waypoint) return false;
    for (const Placement& p : placements_)
        if (p.waypoint == waypoint || p.item == item) return false;
    if (room_) {
        if (arrange) {
            item->SetPosition(waypoint->GetItemPosition(item->GetSize()));
            StoreState(*item);
            item->SetRotation(waypoint->Rot);
            StoreState(*item);
            item->SetLayerID(waypoint->Layer);
        }
        // Dealt pieces are made anew each time: the profile keeps nothing of them.
        item->SetSavesState(false);
        room_->GetItems().Add(item);
    }
    placements_.push_back(Placement{waypoint, item});
    return true;
}

// The sprite is loaded only to learn the image's size, which is needed to work out the top-left
// corner before the item exists. The item stays in the unique_ptr until PlaceItem has succeeded,
// so each early return deletes it; after that the room's list holds it and the returned pointer is
// only borrowed.
HOMItem* HOMLayout::AddLayeredItem(const std::string& layer_name, const std::string& image,
                                   HOMWaypoint* waypoint, const std::string& image_path) {
    if (!room_ || !waypoint) return nullptr;
    const std::string& path = image_path.empty() ? image : image_path;
    ui::UISprite sprite;
    sprite.Load(path, math::Vec2(0.0f, 0.0f), math::Vec2(1.0f, 1.0f), false);
    if (!sprite.HasImage()) {
        VT_LOG(MSG_WARNING,
               "Could not add layered item because failed to load sprite " << path << " !!!");
        return nullptr;
    }
    math::Vec2 size(0.0f, 0.0f);
    sprite.GetImageSize(size, 1.0f);
    const math::Vec2 at = waypoint->GetItemPosition(size);
    HOMLayerName parsed;
    std::unique_ptr<HOMItem> item =
        HOMItemFactory::Get().CreateFromLayerName(layer_name, room_, parsed);
    if (!item) return nullptr;  // black-listed by the room
    item->SetSavesState(false);
    item->Init(parsed.base, image, Pixels(at.x, ScreenWidth), Pixels(at.y, ScreenHeight),
               Pixels(size.x, ScreenWidth), Pixels(size.y, ScreenHeight), waypoint->Layer,
               parsed.parameter.empty() ? path : parsed.parameter);
    HOMItem* made = item.get();
    if (!PlaceItem(made, waypoint, true)) {
        VT_LOG(MSG_WARNING,
               "Could not add layered item "
                   << layer_name
                   << " because it already exists, or waypoint is already occupied!!!");
        return nullptr;  // deleted with `item`
    }
    return item.release();
}

// A waypoint has at most one placement, so the search ends at the first match. The placement is
// erased before the item is deleted, so no placement is left pointing at a dead item when the hook
// runs.
void HOMLayout::RemoveWaypointItem(const HOMWaypoint* waypoint, bool delete_item) {
    for (size_t i = 0; i < placements_.size(); ++i) {
        if (placements_[i].waypoint != waypoint) continue;
        HOMItem* item = placements_[i].item;
        placements_.erase(placements_.begin() + long(i));
        TakeFromRoom(item, delete_item);
        if (delete_item) NotifyEdited();
        return;
    }
}

// Puts items back after their waypoints were moved or changed. The layer IDs may have changed too,
// hence the sort at the end.
void HOMLayout::ArrangeItems() {
    if (!room_ || placements_.empty()) return;
    for (const Placement& p : placements_) {
        p.item->SetPosition(p.waypoint->GetItemPosition(p.item->GetSize()));
        StoreState(*p.item);
        p.item->SetRotation(p.waypoint->Rot);
        StoreState(*p.item);
        p.item->SetLayerID(p.waypoint->Layer);
    }
    room_->SortItems();
}

// The list is swapped into a local first, so placements_ is already empty while items are being
// deleted and when the hook runs.
void HOMLayout::ClearItems() {
    std::vector<Placement> placed;
    placed.swap(placements_);
    for (const Placement& p : placed) TakeFromRoom(p.item, true);
    NotifyEdited();
}

// The old content is cleared and the path stored before the script is tried, so a failed load
// leaves an empty layout under the new path, with its editor closed. As the editor is closed
// first, Clear does not run the hook; it runs once at the end instead, forced, and only if an
// editor had been open.
bool HOMLayout::Load(const std::string& path) {
    const bool reopen = editor_.IsOpen();
    CloseEditor();
    Clear();
    file_path_ = path;
    const script::DataFileScope checked(path);
    const std::string quoted = Log::Quote(path);
    std::unique_ptr<script::LuaState> state = script::CreateLuaState();
    if (!state || !script::LoadScript(state.get(), path)) {
        VT_LOG(MSG_ERROR, "Unable to load layout file " << quoted << "!");
        if (reopen) NotifyEdited(true);
        return false;
    }
    script::ForEachRow(
        script::GetGlobal(state.get(), "Waypoints"), "Waypoints",
        [this, &quoted](const script::LuaObject& entry, long long i) {
            if (!entry.IsTable()) {
                script::DataFileScope::Say(MSG_WARNING, "Layout " + quoted + ": waypoint " +
                                                            std::to_string(i) +
                                                            " is not a table; skipped");
                return;
            }
            // An item sent to a NaN or infinite place would vanish, or poison what it touches:
            // such a waypoint is skipped (checked before the keys, which would take defaults).
            const char* bad = script::NotFinite(script::GetField(entry, "Pos"))   ? "Pos"
                              : script::NotFinite(script::GetField(entry, "Rot")) ? "Rot"
                                                                                  : nullptr;
            if (bad) {
                script::DataFileScope::Say(
                    MSG_WARNING, "Layout " + quoted + ": waypoint " + std::to_string(i) +
                                     " has a " + bad + " that is not a finite number; skipped");
                return;
            }
            auto waypoint = std::make_unique<HOMWaypoint>();
            Keys().Load(*waypoint, entry);
            waypoints_.push_back(std::move(waypoint));
        },
        limits::kWaypoints);
    // The entries have been copied into waypoints, so the Lua state can go before the editor
    // reopens.
    state.reset();
    if (reopen) {
        OpenEditor();
        NotifyEdited(true);
    }
    return true;
}

// The stored path changes as soon as the file opens, even if Close then reports a failure.
bool HOMLayout::Save(const std::string& path) {
    WriteLua out;
    if (!out.Open(path)) {
        VT_LOG(MSG_ERROR, "Unable to save layout file " << path << "!");
        return false;
    }
    file_path_ = path;
    out.BeginTable("Waypoints");
    for (const auto& w : waypoints_) {
        out.BeginTable("");
        Keys().Save(*w, out);
        out.EndTable(true);
    }
    out.EndTable(false);
    if (!out.Close()) {
        VT_LOG(MSG_ERROR, "Unable to save layout file " << path << "!");
        return false;
    }
    return true;
}

// Searches from the back, so where waypoints overlap the one added last wins.
HOMWaypoint* HOMLayout::FindWaypoint(const math::Vec2& point, int type) const {
    for (auto it = waypoints_.rbegin(); it != waypoints_.rend(); ++it)
        if ((type < 0 || (*it)->Type == type) && (*it)->HitTest(point)) return it->get();
    return nullptr;
}

// `out` is not cleared first, so calls for several types can collect into one vector. The pointers
// stay owned by the layout.
int HOMLayout::GetWaypoints(std::vector<HOMWaypoint*>& out, int type) const {
    int added = 0;
    for (const auto& w : waypoints_) {
        if (type >= 0 && w->Type != type) continue;
        out.push_back(w.get());
        ++added;
    }
    return added;
}

HOMWaypoint* HOMLayout::GetWaypointAt(int index) const {
    return index >= 0 && index < int(waypoints_.size()) ? waypoints_[size_t(index)].get() : nullptr;
}

// The returned pointer survives later additions: growing the vector moves the unique_ptrs, not the
// waypoints they own.
HOMWaypoint* HOMLayout::AddWaypoint(const math::Vec2& pos, int type, float rot, int layer) {
    auto waypoint = std::make_unique<HOMWaypoint>();
    waypoint->Pos = pos;
    waypoint->Type = type;
    waypoint->Rot = rot;
    waypoint->Layer = layer;
    waypoints_.push_back(std::move(waypoint));
    return waypoints_.back().get();
}

void HOMLayout::AppendWaypoint(std::unique_ptr<HOMWaypoint> waypoint) {
    if (waypoint) waypoints_.push_back(std::move(waypoint));
}

bool HOMLayout::RemoveWaypointAt(const math::Vec2& point, int type, bool with_item,
                                 std::unique_ptr<HOMWaypoint>* kept) {
    HOMWaypoint* found = FindWaypoint(point, type);
    return found && RemoveWaypoint(found, with_item, kept);
}

// The waypoint is matched by address only, so an unknown pointer is never dereferenced. `kept` is
// filled only without `with_item`; in that case the waypoint lives on and the hook is not run.
bool HOMLayout::RemoveWaypoint(HOMWaypoint* waypoint, bool with_item,
                               std::unique_ptr<HOMWaypoint>* kept) {
    auto it = std::find_if(waypoints_.begin(), waypoints_.end(),
                           [waypoint](const auto& w) { return w.get() == waypoint; });
    if (it == waypoints_.end()) return false;
    if (with_item) RemoveWaypointItem(waypoint, true);
    // Deleting the item can run the edited hook, which may change the vector, so the earlier
    // iterator is not reused.
    it = std::find_if(waypoints_.begin(), waypoints_.end(),
                      [waypoint](const auto& w) { return w.get() == waypoint; });
    std::unique_ptr<HOMWaypoint> taken = std::move(*it);
    waypoints_.erase(it);
    if (!with_item && kept) {
        *kept = std::move(taken);
        return true;
    }
    // The waypoint is gone from the list and deleted before the hook runs, so its callers see the
    // final state.
    taken.reset();
    NotifyEdited();
    return true;
}

}  // namespace hom
