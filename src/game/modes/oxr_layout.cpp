/*
 * Keeps a spawn layout's points in order and moves them between memory and a Lua file. Save and
 * Load go through the same PointTable, so the keys written are the keys read. The layout owns its
 * points; GetPoint and AddPoint lend raw pointers, which dangle once RemovePoint takes that point
 * or a Load succeeds.
 */
#include "game/modes/oxr_layout.h"

#include <cmath>

#include "core/key_table.h"
#include "core/log.h"
#include "core/script_rows.h"
#include "core/write_lua.h"
#include "uikit/ui_sprite.h"

namespace oxr {

namespace {

using PointKeys = script::KeyTable<OXRLayout::Point>;
const PointKeys& PointTable() {
    static const PointKeys keys{
        PointKeys::Float("x", &OXRLayout::Point::x, 0.0f),
        PointKeys::Float("y", &OXRLayout::Point::y, 0.0f),
        PointKeys::Float("Rot", &OXRLayout::Point::Rot, 0.0f),
    };
    return keys;
}

}  // namespace

// Defined here because unique_ptr needs the whole UISprite type to destroy the preview, and the
// header only declares it.
OXRLayout::Point::Point() = default;
OXRLayout::Point::Point(float px, float py, float rot) : x(px), y(py), Rot(rot) {}
OXRLayout::Point::~Point() = default;

OXRLayout::OXRLayout() = default;
OXRLayout::~OXRLayout() = default;

OXRLayout::Point* OXRLayout::GetPoint(int index) const {
    return index >= 0 && index < GetCount() ? points_[size_t(index)].get() : nullptr;
}

OXRLayout::Point* OXRLayout::AddPoint(float x, float y, float rot) {
    points_.push_back(std::make_unique<Point>(x, y, rot));
    return points_.back().get();
}

// Later points move down one: after removing index 1 of four, the old index 2 is found at 1, so
// indices held elsewhere must be adjusted.
void OXRLayout::RemovePoint(int index) {
    if (index >= 0 && index < GetCount()) points_.erase(points_.begin() + index);
}

bool OXRLayout::Save(const std::string& path) {
    WriteLua out;
    if (!out.Open(path)) {
        VT_LOG(MSG_ERROR, "Unable to save layout " << path << "!");
        return false;
    }
    out.BeginTable(kRootTable);
    out.BeginTable(kLayoutTable);
    // Each point is a nameless row, so its place in the file carries its order; the preview sprite
    // is not among the keys.
    for (const auto& point : points_) {
        out.BeginTable("");
        PointTable().Save(*point, out);
        out.EndTable(true);
    }
    out.EndTable(true);
    out.EndTable(false);
    // Close can fail after a good Open, so success is reported only after it.
    if (!out.Close()) {
        VT_LOG(MSG_ERROR, "Unable to save layout " << path << "!");
        return false;
    }
    return true;
}

bool OXRLayout::Load(const std::string& path) {
    file_name_ = path;
    const script::DataFileScope checked(path);
    std::unique_ptr<script::LuaState> state = script::CreateLuaState();
    if (!state || !script::LoadScript(state.get(), path)) {
        VT_LOG(MSG_ERROR, "Unable to load Background " << Log::Quote(path) << "!");
        return false;
    }
    // Cleared only now that the script has run; clearing earlier would lose the old points to a
    // file that fails.
    points_.clear();
    const script::LuaObject root = script::GetGlobal(state.get(), kRootTable);
    const std::string quoted = Log::Quote(path);
    script::ForEachRow(
        script::GetField(root, kLayoutTable), kLayoutTable,
        [this, &quoted](const script::LuaObject& entry, long long i) {
            if (!entry.IsTable()) return;
            // A point at NaN or infinity puts its item nowhere the player can click: skipped
            // (checked before the keys, which would take defaults).
            if (script::NotFinite(script::GetField(entry, "x")) ||
                script::NotFinite(script::GetField(entry, "y")) ||
                script::NotFinite(script::GetField(entry, "Rot"))) {
                script::DataFileScope::Say(MSG_WARNING,
                                           quoted + ": point " + std::to_string(i) +
                                               " of the layout is not a finite number; skipped");
                return;
            }
            auto point = std::make_unique<Point>();
            PointTable().Load(*point, entry);
            // Skipped rows leave no gap: if the second of three is bad, the third lands at index
            // 1.
            points_.push_back(std::move(point));
        },
        limits::kWaypoints);
    return true;
}

}  // namespace oxr
