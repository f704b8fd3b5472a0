/*
 * Reads a written data folder back, its Lua tables and its pictures, and paints one PNG sheet per
 * place of the map: six half-size screens under a strip with the sign and the centre picture.
 * WriteContactSheets builds one Sheets, which indexes files, sprites, levels and rounds once; its
 * drawing methods then look everything up there and load pictures on demand. Locate has to run
 * before Level, since it writes the location that Level compares. A missing picture, room or round
 * is told on stderr and stops nothing: the sheet is still painted, and the final result turns
 * false.
 */
#include "contact_out.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <lua.hpp>

#include "image.h"
#include "lua_file.h"
#include "output.h"

namespace placeart {

namespace {

namespace fs = std::filesystem;
using Row = std::map<std::string, std::string>;

std::string Lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A missing key and a text that is no number both give 0, so a layer row without X is drawn at the
// left edge.
double Num(const Row& r, const char* key) {
    auto it = r.find(key);
    return it == r.end() ? 0.0 : std::atof(it->second.c_str());
}

std::string Str(const Row& r, const char* key) {
    auto it = r.find(key);
    return it == r.end() ? std::string() : it->second;
}

// The array of tables under `name` (with `field`, under that field of it) of a Lua file.
std::vector<Row> Rows(const std::string& path, const char* name, const char* field = nullptr) {
    std::vector<Row> rows;
    const tool::LuaState L = tool::RunLuaFile(path);
    lua_State* s = L.get();
    // A file that did not run gives -1, so the loop is skipped and the caller gets no rows.
    // Otherwise the loop counts on the list lying on top of the stack.
    const int n = s ? tool::PushList(s, name, field) : -1;
    for (int i = 1; i <= n; ++i) {
        lua_rawgeti(s, -1, i);
        Row r;
        if (lua_istable(s, -1)) {
            lua_pushnil(s);
            while (lua_next(s, -2)) {
                // The key's type is tested before lua_tostring touches it: that call turns a
                // number into a string in place, which would confuse the next lua_next. Values
                // that are neither text nor number, such as nested tables, are dropped.
                if (lua_type(s, -2) == LUA_TSTRING &&
                    (lua_type(s, -1) == LUA_TSTRING || lua_type(s, -1) == LUA_TNUMBER))
                    r[lua_tostring(s, -2)] = lua_tostring(s, -1);
                // Takes off the value but leaves the key, from which lua_next goes on.
                lua_pop(s, 1);
            }
        }
        // An entry that is no table still adds an empty row, so row i - 1 stays entry i of the
        // list.
        rows.push_back(std::move(r));
        lua_pop(s, 1);
    }
    return rows;
}

class Sheets {
public:
    explicit Sheets(const std::string& data) : data_(data) {
        std::error_code ec;
        // Errors go to `ec` instead of being thrown; the first one ends the walk, and what was
        // indexed until then is kept.
        for (fs::recursive_directory_iterator it(data, ec), end; !ec && it != end; it.increment(ec))
            if (it->is_regular_file(ec)) {
                // Keys are paths relative to the data folder, in lower case with forward slashes.
                // Of two files that differ in case alone, the one visited last is kept.
                const std::string rel = fs::relative(it->path(), data, ec).generic_string();
                files_[Lower(rel)] = it->path().string();
                if (it->path().filename() == "sprites.lua")
                    for (const Row& r : Rows(it->path().string(), "Sprites"))
                        sprites_[Lower(Str(r, "Name"))] = Str(r, "ImageFile");
            }
        for (const Row& r : Rows(data + "/infos/minigames.lua", "Minigames"))
            if (!Str(r, "Data").empty()) levels_.push_back(r);
        for (const Row& r : Rows(data + "/infos/counterfeit_data.lua", "Counterfeit_data"))
            rounds_[Lower(Str(r, "Name"))] = r;
    }

    bool ok() const { return ok_; }

    // A picture by its file (any case) or sprite name; an empty one, named on stderr, when
    // there is none.
    Image Load(const std::string& name) {
        std::string rel = name;
        std::replace(rel.begin(), rel.end(), '\\', '/');
        auto it = files_.find(Lower(rel));
        if (it == files_.end()) {
            auto sprite = sprites_.find(Lower(name));
            if (sprite != sprites_.end()) it = files_.find(Lower(sprite->second));
        }
        Image img;
        int n = 0;
        // Asks for four channels whatever the file holds, so the copy below can count on w * h * 4
        // bytes; `n` merely receives the file's own channel count.
        uint8_t* px =
            it == files_.end() ? nullptr : stbi_load(it->second.c_str(), &img.w, &img.h, &n, 4);
        if (!px) {
            std::fprintf(stderr, "placeart: no picture %s\n", name.c_str());
            ok_ = false;
            // A fresh image rather than `img`, in which a failed decode may have left a size;
            // callers test the width for 0.
            return Image();
        }
        img.px.assign(px, px + size_t(img.w) * size_t(img.h) * 4);
        stbi_image_free(px);
        return img;
    }

    // The first matching row in table order wins, and "" means the place has no such level. Before
    // Locate has run, a row has no _location and would count as location 0.
    std::string Level(int location, const char* type) const {
        for (const Row& r : levels_)
            if (int(Num(r, "_location")) == location && Str(r, "Type") == type)
                return Str(r, "Data");
        return std::string();
    }
    // A row's location becomes the position of its name in `places`, compared without case. A name
    // not found gets -1, which no place asks for.
    void Locate(const std::vector<std::string>& places) {
        for (Row& r : levels_) {
            const auto it = std::find_if(places.begin(), places.end(), [&](const std::string& p) {
                return Lower(p) == Lower(Str(r, "Location"));
            });
            r["_location"] = std::to_string(it == places.end() ? -1 : int(it - places.begin()));
        }
    }

    Image Screen() const {
        Image s(1024, 768);
        for (size_t i = 3; i < s.px.size(); i += 4) s.px[i] = 255;
        return s;
    }

    // The room: its layers back to front by LayerID.
    Image Room(const std::string& code) {
        std::vector<Row> layers = Rows(data_ + "/rooms/" + code + "/" + code + ".lua", "Layers");
        if (layers.empty()) {
            std::fprintf(stderr, "placeart: no room rooms/%s/%s.lua\n", code.c_str(), code.c_str());
            ok_ = false;
        }
        // A higher LayerID lies further back and is painted first: 12, 60, 30 are drawn as 60, 30,
        // 12. Equal ones keep their order in the file.
        std::stable_sort(layers.begin(), layers.end(), [](const Row& a, const Row& b) {
            return Num(a, "LayerID") > Num(b, "LayerID");
        });
        Image s = Screen();
        for (const Row& l : layers)
            Composite(s, Load("rooms/" + Str(l, "Image")), int(Num(l, "X")), int(Num(l, "Y")));
        return s;
    }

    // A find-the-difference level: the picture (its last layer), then the differences.
    Image Df(const std::string& data) {
        const std::vector<Row> layers = Rows(data_ + "/levels/" + data + ".lua", "Layers");
        Image s = Screen();
        // Tests before it counts down, as size_t has no negative values: three layers run 2, 1, 0,
        // and none at all ends at once.
        for (size_t i = layers.size(); i-- > 0;)
            Composite(s, Load("findifference/" + Str(layers[i], "Image")), int(Num(layers[i], "X")),
                      int(Num(layers[i], "Y")));
        return s;
    }

    // The jigsaw as it starts: piece i centred on start point i of its layout; or finished.
    Image Jigsaw(const std::string& data, bool done) {
        Image s = Screen();
        Composite(s, Load("jigsaw/" + data + (done ? "_complete.jpg" : "_bg.png")), 0, 0);
        if (done) return s;
        const std::vector<Row> pieces = Rows(data_ + "/levels/" + data + ".lua", "Layers");
        const std::vector<Row> points =
            Rows(data_ + "/layouts/" + data + ".lua", "OXRLayout", "Layout");
        for (size_t i = 0; i < pieces.size(); ++i) {
            const Image p = Load("findifference/" + Str(pieces[i], "Image"));
            int x = int(Num(pieces[i], "X")), y = int(Num(pieces[i], "Y"));
            // Points are fractions of the screen and mark a piece's centre: x 0.5 with a piece 100
            // wide gives 512 - 50 = 462. A piece beyond the last point stays at its own X and Y.
            if (i < points.size()) {
                x = int(Num(points[i], "x") * 1024.0 - p.w / 2.0);
                y = int(Num(points[i], "y") * 768.0 - p.h / 2.0);
            }
            Composite(s, p, x, y);
        }
        return s;
    }

    // A counterfeit round: the board, then one picture a point turned by the point's angle
    // (the pairs game repeats the first picture on its last point).
    Image Counterfeit(const std::string& set, bool odd) {
        Image s = Screen();
        Composite(s, Load(set + "_bg"), 0, 0);
        const std::vector<Row> points =
            Rows(data_ + "/layouts/" + set + ".lua", "OXRLayout", "Layout");
        const auto round = rounds_.find(Lower(set + "_1"));
        if (round == rounds_.end()) {
            std::fprintf(stderr, "placeart: no round %s_1\n", set.c_str());
            ok_ = false;
            return s;
        }
        for (size_t i = 0; i < points.size(); ++i) {
            std::string item = Str(round->second, ("cf_item_" + std::to_string(i + 1)).c_str());
            // With eight points, the eighth shows cf_item_1 again, whatever the row holds as
            // cf_item_8.
            if (!odd && i + 1 == points.size()) item = Str(round->second, "cf_item_1");
            if (item.empty()) continue;
            CompositeRotated(s, Load(item), float(Num(points[i], "x") * 1024.0),
                             float(Num(points[i], "y") * 768.0), -float(Num(points[i], "Rot")));
        }
        return s;
    }

private:
    std::string data_;
    std::map<std::string, std::string> files_, sprites_;
    std::vector<Row> levels_;
    std::map<std::string, Row> rounds_;
    // Once false it stays false, so one miss anywhere fails the whole run.
    bool ok_ = true;
};

}  // namespace

// An empty `only` means every place of the map.
bool WriteContactSheets(const std::string& data, const std::string& out,
                        const std::vector<std::string>& only) {
    Sheets sheets(data);
    const std::vector<Row> map = Rows(data + "/infos/map.lua", "Map");
    std::vector<std::string> names;
    for (const Row& r : map) names.push_back(Str(r, "Name"));
    sheets.Locate(names);
    bool written = true;
    for (size_t n = 0; n < map.size(); ++n) {
        const std::string code = Str(map[n], "Code");
        if (!only.empty() && std::find(only.begin(), only.end(), code) == only.end()) continue;
        const int loc = int(n);
        char odd[16];
        // Set numbers count from 1 while locations count from 0: location 0 takes cf001, location
        // 14 cf015.
        std::snprintf(odd, sizeof odd, "cf%03d", loc + 1);
        std::string df = sheets.Level(loc, "df"), js = sheets.Level(loc, "js"),
                    cf = sheets.Level(loc, "cf");
        // a place without a level of a mode still shows its pictures of that mode
        if (df.empty()) df = "df_" + code + "_1";
        if (js.empty()) js = "js_" + code;
        if (cf.empty()) cf = "cf_" + code;
        const Image shots[6] = {sheets.Room(code),
                                sheets.Df(df),
                                sheets.Jigsaw(js, false),
                                sheets.Jigsaw(js, true),
                                sheets.Counterfeit(cf, false),
                                sheets.Counterfeit(odd, true)};
        Image sheet(1024, 3 * 384 + 140);
        for (size_t i = 0; i < sheet.px.size(); i += 4) {  // the map's plum under the sign
            sheet.px[i] = 94, sheet.px[i + 1] = 39, sheet.px[i + 2] = 80, sheet.px[i + 3] = 255;
        }
        // Even shots go left, odd ones right, two a row: shot 3 lands at x 512, y 140 + 384 = 524.
        for (int i = 0; i < 6; ++i)
            Composite(sheet, Scaled(shots[i], 512, 384), (i % 2) * 512, 140 + (i / 2) * 384);
        const Image sign = sheets.Load("ui_img/ui_citysign_" + code + ".png");
        // Centred in the 140-pixel strip, so a sign 100 high starts at 20; a taller one starts at
        // 0 rather than above the sheet.
        Composite(sheet, sign, 12, std::max(0, (140 - sign.h) / 2));
        const Image centre = sheets.Load("ui_center_" + code);
        if (centre.w > 0) Composite(sheet, Scaled(centre, 120, 120), 1024 - 132, 10);
        // SavePng stands first in the condition, so an earlier failure does not keep later sheets
        // from being written.
        written = SavePng(out + "/" + code + "_contact.png", sheet) && written;
    }
    return written && sheets.ok();
}

}  // namespace placeart
