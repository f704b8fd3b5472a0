// The scene file: a Lua script whose global table `BGScene` holds Info (background image,
// camera bounds, tile grid), Background (the elements, bg_element.h), Paths,
// BackgroundTiles and Waypoints. Positions of paths, waypoints and elements are stored for a
// 1024 x 768 screen; everything is written as held, so a file written and read at the game
// size comes back as it was.
#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <set>
#include <sstream>
#include <string>

#include "core/key_table.h"
#include "core/log.h"
#include "core/script_rows.h"
#include "core/write_lua.h"
#include "scene/background/bg_element.h"
#include "scene/background/bg_scene.h"

namespace background {

bool BGScene::Load(const std::string& path) {
    const script::DataFileScope checked(path);  // wrong keys are logged, naming the file
    file_path_ = path;
    std::unique_ptr<script::LuaState> state = script::CreateLuaState();
    if (!state || !script::LoadScript(state.get(), path)) {
        VT_LOG(MSG_ERROR, "Unable to load Background " << path << "!");
        return false;
    }
    try {
        LoadFromTable(script::GetGlobal(state.get(), "BGScene"), true);
    } catch (const std::bad_alloc&) {
        ClearContents();
        VT_LOG(MSG_ERROR, "Unable to load Background " << path << ": out of memory!");
        return false;
    }
    return true;
}

bool BGScene::LoadFromState(script::LuaState* state, bool load_tiles, const std::string& path) {
    file_path_ = path;
    try {
        LoadFromTable(script::GetGlobal(state, "BGScene"), load_tiles);
    } catch (const std::bad_alloc&) {
        ClearContents();
        VT_LOG(MSG_ERROR, "Unable to load Background " << path << ": out of memory!");
        return false;
    }
    return true;
}

const script::KeyTable<BGScene>& BGScene::InfoKeys() {
    using T = script::KeyTable<BGScene>;
    using script::LuaObject;
    // The grid's size: read where the tile grid is built (only when tiles are loaded). Without
    // a tile array the grid is written as empty: a size would make the reader build a grid of
    // empty tiles, and the file would not come back the same.
    auto side = [](const char* name, int BGScene::*member) {
        return T::Key{name, [](BGScene&, const LuaObject&, const char*) {},
                      [member](const BGScene& s, WriteLua& out, const char* k) {
                          out.WriteInt(k, s.tiles_.empty() ? 0 : s.*member);
                      }};
    };
    static const T keys{
        T::String("BackgroundImg", &BGScene::background_image_, ""),
        T::Vec2("Min", &BGScene::min_, math::Vec2(0.0f, 0.0f)),
        T::Vec2("Max", &BGScene::max_, math::Vec2(1.0f, 1.0f)),
        side("Width", &BGScene::grid_width_),
        side("Height", &BGScene::grid_height_),
        T::Vec2("TileSize", &BGScene::tile_size_),
    };
    return keys;
}

void BGScene::LoadFromTable(const script::LuaObject& table, bool load_tiles) {
    ClearContents();
    tiny_tiles_told_ = false;
    if (!table.IsTable()) return;

    const script::LuaObject info = table.GetField("Info");
    if (info.IsTable()) {
        InfoKeys().Load(*this, info);
        const int width = script::GetInt(info, "Width", grid_width_);
        const int height = script::GetInt(info, "Height", grid_height_);
        bool too_big = width > 0 && height > 0 &&
                       (width > kMaxGridSide || height > kMaxGridSide ||
                        static_cast<long long>(width) * height > kMaxGridTiles);
        if (too_big && load_tiles)
            VT_LOG(MSG_ERROR, "Background " << file_path_ << ": tile grid " << width << " x "
                                            << height << " refused (at most " << kMaxGridTiles
                                            << " tiles)!");
        // Tiles this small would be drawn by the million every frame (NaN is refused too).
        const float smallest = 1.0f / float(kMaxVisibleTiles);
        if (!too_big && width > 0 && height > 0 && load_tiles &&
            !(tile_size_.x >= smallest && tile_size_.y >= smallest)) {
            // Shown as written (1e-09), not in the log's fixed notation (0.000000).
            std::ostringstream size;
            size << tile_size_.x << " x " << tile_size_.y;
            VT_LOG(MSG_ERROR, "Background " << file_path_ << ": TileSize " << size.str()
                                            << " refused (at least 1/" << kMaxVisibleTiles
                                            << " of the screen)!");
            too_big = true;
        }
        // A refused grid leaves no tiles behind (those of the scene shown before included).
        if (too_big && load_tiles) ClearTiles();
        if (width > 0 && height > 0 && load_tiles && !too_big) {
            SetTileGrid(width, height, tile_size_);
            // The tile size is written rounded to six decimals: a grid extent within that
            // rounding of the file's Max is the file's Max, so that saving writes it back.
            const math::Vec2 file_max = script::GetVec2(info, "Max", max_);
            if (std::fabs(file_max.x - max_.x) <= 1e-6f * float(width + 2)) max_.x = file_max.x;
            if (std::fabs(file_max.y - max_.y) <= 1e-6f * float(height + 2)) max_.y = file_max.y;
            const script::LuaObject tiles = table.GetField("BackgroundTiles");
            for (const auto& [k, entry] :
                 script::TakeRows(tiles, "BackgroundTiles", kMaxGridTiles)) {
                if (tiles_.empty()) break;
                if (!entry.IsTable()) continue;
                const int index = int(k - 1);
                SetTile(script::GetInt(entry, "x", index % grid_width_),
                        script::GetInt(entry, "y", index / grid_width_),
                        script::GetString(entry, "Img", ""), script::GetInt(entry, "Rot", 0));
            }
        }
    }
    if (load_tiles) {
        if (!background_image_.empty())
            SetBackground(background_image_);
        else
            background_sprite_.Unload();
    }

    // Paths and waypoints are appended in file order and sorted once by id: the order that
    // adding them one at a time gives.
    const script::LuaObject paths = table.GetField("Paths");
    for (const auto& row : script::TakeRows(paths, "Paths", limits::kRecords)) {
        const script::LuaObject& entry = row.value;
        if (!entry.IsTable()) continue;
        const int id = script::GetInt(entry, "ID", -1);
        const script::LuaObject nodes = entry.GetField("Nodes");
        if (!nodes.IsTable()) continue;
        std::vector<math::Vec2> points;
        bool told = false;
        for (const auto& node_row : script::TakeRows(nodes, "Nodes")) {
            const math::Vec2 node = script::ToVec2(node_row.value, math::Vec2(NAN, NAN));
            // A walker on a NaN node would leave the scene for good.
            if (!std::isfinite(node.x) || !std::isfinite(node.y)) {
                static std::set<std::string> told_files;  // once per file
                if (!told && told_files.insert(file_path_).second)
                    VT_LOG(MSG_WARNING, file_path_ << ": path " << id
                                                   << " has nodes that are not 2 finite numbers;"
                                                      " they are skipped");
                told = true;
                continue;
            }
            points.push_back(ScaleFromReference(node));
        }
        auto path = std::make_unique<BGPath>(this, id == -1 ? ++last_path_id_ : id);
        path->SetPoints(points);
        paths_.push_back(std::move(path));
    }
    SortPaths();
    last_path_id_ = paths_.empty() ? 0 : paths_.back()->id;

    // Appended in file order and sorted once: the order AddElement gives one at a time.
    const script::LuaObject elements = table.GetField("Background");
    for (const auto& row : script::TakeRows(elements, "Background", limits::kSceneElements)) {
        const script::LuaObject& entry = row.value;
        std::unique_ptr<BGElement> element = LoadElement(this, entry);
        if (element) {
            (element->Sort < 0.0f ? back_ : front_).push_back(std::move(element));
            continue;
        }
        const std::string type = script::GetString(entry, "Type", "");
        if (!type.empty())
            script::DataFileScope::Say(MSG_WARNING, "Background element of unknown type " +
                                                        Log::Quote(type) + " skipped in " +
                                                        Log::Quote(file_path_));
    }

    SortLayer(front_);
    SortLayer(back_);

    // A waypoint without an id takes the least id of 1..kMaxWaypointId that no waypoint read
    // before it has (kMaxWaypointId when all are taken), as AddWaypoint gives.
    std::vector<bool> taken(size_t(kMaxWaypointId) + 1, false);
    int least_free = 1;
    const script::LuaObject waypoints = table.GetField("Waypoints");
    for (const auto& row : script::TakeRows(waypoints, "Waypoints", limits::kRecords)) {
        const script::LuaObject& entry = row.value;
        if (!entry.IsTable()) continue;
        const math::Vec2 position =
            ScaleFromReference(script::GetVec2(entry, "Pos", math::Vec2(0.0f, 0.0f)));
        int id = script::GetInt(entry, "ID", -1);
        if (id < 0) {
            while (least_free <= kMaxWaypointId && taken[size_t(least_free)]) ++least_free;
            id = std::min(least_free, int(kMaxWaypointId));
        }
        if (id <= kMaxWaypointId) taken[size_t(id)] = true;
        waypoints_.push_back(std::make_unique<BGWaypoint>(position, id));
    }
    SortWaypoints();
}

bool BGScene::Save(const std::string& path) {
    DropEditorBrush();
    WriteLua out;
    if (!out.Open(path)) return false;
    out.BeginTable("BGScene");
    SaveToWriter(out);
    out.EndTable(false);
    return out.Close();
}

void BGScene::SaveToWriter(WriteLua& out) {
    out.BeginTable("Info");
    InfoKeys().Save(*this, out);
    out.EndTable(true);

    out.BeginTable("Background");
    for (auto* layer : {&front_, &back_})
        for (auto& e : *layer) {
            out.BeginTable("");
            e->Save(out);
            out.EndTable(true);
        }
    out.EndTable(true);

    out.BeginTable("Paths");
    for (auto& path : paths_) {
        out.BeginTable("");
        out.WriteInt("ID", path->id);
        out.BeginTable("Nodes");
        for (int i = 0; i < path->spline.GetNumControlPoints(); ++i) {
            const math::Vec2& p = path->spline.GetControlPoint(i)->position;
            out.Printf("{ %s, %s }, \n", WriteLua::FormatFloat(p.x).c_str(),
                       WriteLua::FormatFloat(p.y).c_str());
        }
        out.EndTable(true);
        out.EndTable(true);
    }
    out.EndTable(true);

    if (!tiles_.empty()) {
        out.BeginTable("BackgroundTiles");
        for (const Tile& tile : tiles_) {
            out.BeginTable("");
            out.WriteString("Img", tile.image);
            out.WriteInt("x", tile.x);
            out.WriteInt("y", tile.y);
            out.WriteInt("Rot", tile.rot);
            out.EndTable(true);
        }
        out.EndTable(true);
    }

    if (!waypoints_.empty()) {
        out.BeginTable("Waypoints");
        for (auto& w : waypoints_) {
            out.BeginTable("");
            out.WriteVec2("Pos", w->position);
            out.WriteInt("ID", w->id);
            out.EndTable(true);
        }
        out.EndTable(true);
    }
}

}  // namespace background
