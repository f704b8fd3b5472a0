#include "hom/layout/hom_layout.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/log.h"
#include "core/scripthelper.h"
#include "core/write_lua.h"
#include "render/graphics.h"

namespace hom {

namespace {

HOMLayoutEditorFactory& EditorFactory() {
    static HOMLayoutEditorFactory factory;
    return factory;
}

}  // namespace

const char* GetAlignmentName(int alignment) {
    return alignment == ALIGN_BOTTOM_CENTER ? "bottomcenter" : "middle";
}

bool HOMWaypoint::HitTest(const math::Vec2& point) const {
    const float r = 5.0f * ScreenInvWidth;
    const float dx = point.x - Pos.x, dy = point.y - Pos.y;
    return dx * dx + dy * dy < r * r;
}

math::Vec2 HOMWaypoint::GetItemPosition(const math::Vec2& size) const {
    if (Alignment == ALIGN_BOTTOM_CENTER) return math::Vec2(Pos.x - size.x * 0.5f, Pos.y - size.y);
    return math::Vec2(Pos.x - size.x * 0.5f, Pos.y - size.y * 0.5f);
}

HOMLayout::HOMLayout(HOMRoom* room, bool owns_room) : room_(room), owns_room_(owns_room) {}

HOMLayout::~HOMLayout() { CloseEditor(); }

void HOMLayout::SetEditorFactory(HOMLayoutEditorFactory factory) {
    EditorFactory() = std::move(factory);
}

void HOMLayout::OpenEditor() {
    if (editor_ || !EditorFactory()) return;
    editor_ = EditorFactory()(this);
    if (editor_) editor_->OnActivate();
}

void HOMLayout::CloseEditor() {
    if (!editor_) return;
    editor_->OnDeactivate();
    editor_.reset();
}

void HOMLayout::OnRoomReleased(HOMRoom* room) {
    if (!room || room != room_) return;
    CloseEditor();
    room_ = nullptr;
}

bool HOMLayout::Clear() {
    waypoints_.clear();
    return true;
}

bool HOMLayout::Load(const std::string& path) {
    const bool reopen = editor_ != nullptr;
    CloseEditor();
    Clear();
    file_path_ = path;
    std::unique_ptr<script::LuaState> state = script::CreateLuaState();
    if (!state || !script::LoadScript(state.get(), path)) {
        VT_LOG(MSG_ERROR, "Unable to load layout file " << path << "!");
        return false;
    }
    const script::LuaObject list = script::GetGlobal(state.get(), "Waypoints");
    const size_t count = list.IsTable() ? list.Length() : 0;
    for (size_t i = 1; i <= count; ++i) {
        const script::LuaObject entry = list.GetIndex((long long)i);
        if (!entry.IsTable()) {
            VT_LOG(MSG_WARNING,
                   "Layout " << path << ": waypoint " << i << " is not a table; skipped");
            continue;
        }
        auto waypoint = std::make_unique<HOMWaypoint>();
        waypoint->Pos = script::GetVec2(entry, "Pos", math::Vec2(0.0f, 0.0f));
        waypoint->Type = script::GetInt(entry, "Type", 0);
        waypoint->Rot = script::GetFloat(entry, "Rot", 0.0f);
        // An item sent to a NaN or infinite place would vanish, or poison what it touches.
        const char* bad = !std::isfinite(waypoint->Pos.x) || !std::isfinite(waypoint->Pos.y) ? "Pos"
                          : !std::isfinite(waypoint->Rot)                                    ? "Rot"
                                                          : nullptr;
        if (bad) {
            VT_LOG(MSG_WARNING, "Layout " << path << ": waypoint " << i << " has a " << bad
                                          << " that is not a finite number; skipped");
            continue;
        }
        waypoint->Layer = script::GetInt(entry, "Layer", 0);
        waypoint->Alignment = script::GetInt(entry, "Alignment", ALIGN_MIDDLE);
        waypoints_.push_back(std::move(waypoint));
    }
    state.reset();
    if (reopen) OpenEditor();
    return true;
}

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
        out.WriteVec2("Pos", w->Pos);
        out.WriteInt("Type", w->Type);
        out.WriteFloat("Rot", w->Rot);
        out.WriteInt("Layer", w->Layer);
        out.WriteInt("Alignment", w->Alignment);
        out.EndTable(true);
    }
    out.EndTable(false);
    if (!out.Close()) {
        VT_LOG(MSG_ERROR, "Unable to save layout file " << path << "!");
        return false;
    }
    return true;
}

HOMWaypoint* HOMLayout::FindWaypoint(const math::Vec2& point, int type) const {
    for (auto it = waypoints_.rbegin(); it != waypoints_.rend(); ++it)
        if ((type < 0 || (*it)->Type == type) && (*it)->HitTest(point)) return it->get();
    return nullptr;
}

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

bool HOMLayout::RemoveWaypoint(HOMWaypoint* waypoint, bool with_item,
                               std::unique_ptr<HOMWaypoint>* kept) {
    auto it = std::find_if(waypoints_.begin(), waypoints_.end(),
                           [waypoint](const auto& w) { return w.get() == waypoint; });
    if (it == waypoints_.end()) return false;
    std::unique_ptr<HOMWaypoint> taken = std::move(*it);
    waypoints_.erase(it);
    if (!with_item && kept) *kept = std::move(taken);
    return true;
}

}  // namespace hom
