// What the checks of pictures read: a picture's alpha, and the widgets a mode's .ui panel lays
// over the 1024 x 768 screen.
#pragma once

#include <stb/stb_image.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <lua.hpp>

#include "core/data_limits.h"
#include "datacheck/data_files.h"
#include "look/pixel_area.h"

namespace datacheck::game {

constexpr int kScreenW = 1024, kScreenH = 768;
constexpr uint8_t kSeenAlpha = 128;  // a pixel a player sees
using tool::kClickAlpha;

struct AlphaPicture {
    int w = 0, h = 0;
    std::vector<uint8_t> alpha;
    std::vector<uint8_t> rgba;  // kept only when asked for
    uint8_t At(int x, int y) const {
        return x < 0 || y < 0 || x >= w || y >= h ? 0 : alpha[size_t(y) * size_t(w) + size_t(x)];
    }
};

// False when there is no path or the picture cannot be read.
inline bool LoadAlpha(const std::string& path, AlphaPicture& out, bool keep_rgba = false) {
    int n = 0;
    uint8_t* px = path.empty() ? nullptr : stbi_load(path.c_str(), &out.w, &out.h, &n, 4);
    if (!px) return false;
    out.alpha.resize(size_t(out.w) * size_t(out.h));
    for (size_t i = 0; i < out.alpha.size(); ++i) out.alpha[i] = px[i * 4 + 3];
    if (keep_rgba) out.rgba.assign(px, px + out.alpha.size() * 4);
    stbi_image_free(px);
    return true;
}

// A named rectangle of the screen, in pixels.
struct ScreenBox {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;
    bool Contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
    bool Meets(const ScreenBox& o) const {
        return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
    }
};

struct ScreenWidget {
    ScreenBox box;
    std::string image;  // MouseOff
};

// The top-level widgets of the .ui panel file that ran in `state`, as screen rectangles.
inline std::vector<ScreenWidget> ScreenWidgets(const script::LuaState& state) {
    std::vector<ScreenWidget> out;
    lua_State* s = state.RawState();
    const std::vector<script::Row> rows = ListRows(state, "Panel", "Children", limits::kChildren);
    auto pair = [s](const char* field, float& a, float& b) {
        lua_getfield(s, -1, field);
        if (lua_istable(s, -1)) {
            lua_rawgeti(s, -1, 1);
            lua_rawgeti(s, -2, 2);
            a = float(lua_tonumber(s, -2));
            b = float(lua_tonumber(s, -1));
            lua_pop(s, 2);
        }
        lua_pop(s, 1);
    };
    auto text = [s](const char* field) {
        lua_getfield(s, -1, field);
        const char* t = lua_tostring(s, -1);
        std::string v = t ? t : "";
        lua_pop(s, 1);
        return v;
    };
    for (const script::Row& entry : rows) {
        entry.value.Push(s);
        if (lua_istable(s, -1)) {
            float px = 0, py = 0, sx = 0, sy = 0;
            pair("Pos", px, py);
            pair("Size", sx, sy);
            out.push_back(
                {ScreenBox{text("Name"), int(std::lround(px * kScreenW)),
                           int(std::lround(py * kScreenH)), int(std::lround(sx * kScreenW)),
                           int(std::lround(sy * kScreenH))},
                 text("MouseOff")});
        }
        lua_pop(s, 1);
    }
    return out;
}

}  // namespace datacheck::game
