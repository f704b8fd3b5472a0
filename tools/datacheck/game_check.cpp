#include "datacheck/game_check.h"

#include <cmath>

#include "datacheck/game_checker.h"
#include "datacheck/screen_pictures.h"

namespace datacheck {

std::vector<Finding> CheckGameTables(const Options& options) {
    if (!std::filesystem::exists(std::filesystem::path(options.data) / "infos" / "map.lua"))
        return {};
    return game::GameChecker(options).Run();
}

namespace game {

const GameChecker::LayoutPoints* GameChecker::Layout(const std::string& rel) {
    auto known = layouts_.find(Lower(rel));
    if (known != layouts_.end()) return known->second.get();
    std::unique_ptr<LayoutPoints>& points = layouts_[Lower(rel)];
    const tool::LuaState L = tool::RunLuaFile(Path(rel));
    lua_State* s = L.get();
    const int n = s ? tool::PushList(s, "OXRLayout", "Layout") : -1;
    if (n < 0) return nullptr;
    points = std::make_unique<LayoutPoints>();
    for (int i = 1; i <= n; ++i) {
        lua_rawgeti(s, -1, i);
        if (lua_istable(s, -1)) {
            lua_getfield(s, -1, "x");
            lua_getfield(s, -2, "y");
            lua_getfield(s, -3, "Rot");
            points->at.push_back({float(lua_tonumber(s, -3)) * float(kScreenW),
                                  float(lua_tonumber(s, -2)) * float(kScreenH)});
            const float rot = lua_isnumber(s, -1) ? float(lua_tonumber(s, -1)) : 0.0f;
            points->rots.push_back(std::isfinite(rot) ? rot : 0.0f);
            lua_pop(s, 3);
        }
        lua_pop(s, 1);
    }
    return points.get();
}

}  // namespace game

}  // namespace datacheck
