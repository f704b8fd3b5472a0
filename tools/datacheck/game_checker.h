// The game tables' check (game_check.h) as one object: its readers and file look-ups here and
// in game_check.cpp, the minigame rows and their levels in game_check_levels.cpp.
#pragma once

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <lua.hpp>

#include "datacheck/data_check.h"
#include "datacheck/screen_pictures.h"
#include "look_measure.h"
#include "lua_file.h"

namespace datacheck::game {

namespace fs = std::filesystem;

using Row = std::map<std::string, std::string>;  // field -> its text ("true"/"false" for flags)

inline std::string Lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

inline bool Contains(const std::string& text, const char* part) {
    return Lower(text).find(part) != std::string::npos;
}

inline std::string Get(const Row& r, const char* key) {
    auto it = r.find(key);
    return it == r.end() ? std::string() : it->second;
}

inline int Int(const Row& r, const char* key, int def = 0) {
    const std::string s = Get(r, key);
    return s.empty() ? def : int(std::strtod(s.c_str(), nullptr));
}

const char* const kCategories[] = {
    "cabinet",     "ceiling",     "centercase", "clock",  "counter",  "door",     "flags",
    "floor",       "foreground",  "hanger",     "lamps",  "mat",      "outside1", "outside2",
    "parrotstand", "parrot",      "phone",      "plant",  "register", "rug",      "sconces",
    "sidecases",   "wallcabinet", "wall",       "windows"};
// A jigsaw piece's picture: its size and the box of what shows of it, in its own pixels
// (game_check_jigsaw.cpp).
struct PieceLook;

constexpr int kLastLevel = 89;  // winning the level of this story level ends the story
constexpr int kMaxPlaces = 15;

class GameChecker {
public:
    explicit GameChecker(const Options& o) : room_report_(o.room_report) {
        roots_.push_back(o.data);
        for (const std::string& s : o.shared) roots_.push_back(s);
        for (const std::string& root : roots_) {
            std::error_code ec;
            for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end;
                 it.increment(ec))
                if (it->is_regular_file(ec))
                    files_.insert(Lower(fs::relative(it->path(), root, ec).generic_string()));
        }
        for (const std::string& f : files_)
            if (f.size() >= 11 && f.compare(f.size() - 11, 11, "sprites.lua") == 0)
                for (const Row& r : Read(f, "Sprites", false)) {
                    sprites_.insert(Lower(Get(r, "Name")));
                    sprite_files_.emplace(Lower(Get(r, "Name")), Get(r, "ImageFile"));
                }
        for (const std::string& f : files_) {
            // localization/<language>.txt and localization/campaign/<language>.txt
            if (f.rfind("localization/", 0) != 0 || f.size() < 4 ||
                f.compare(f.size() - 4, 4, ".txt") != 0)
                continue;
            const std::string language = fs::path(f).stem().string();
            ReadTexts(f, texts_[language], &text_values_[language]);
        }
    }

    std::vector<Finding> Run() {
        CheckMap();
        CheckMinigames();
        CheckCounterfeitLooks();
        CheckCounterfeitChanges();
        ReportRoomViews();
        CheckThingColours();
        CheckThingOutlines();
        CheckThingSizes();
        CheckClueColours();
        CheckClueSpouts();
        CheckThinParts();
        CheckConstants();
        CheckShop();
        CheckShopView();
        CheckTrophies();
        if (Exists("sounds/soundbank.lua")) CheckAudio();
        std::sort(out_.begin(), out_.end(), [](const Finding& a, const Finding& b) {
            return std::tie(a.file, a.row, a.field, a.text) <
                   std::tie(b.file, b.row, b.field, b.text);
        });
        out_.erase(
            std::unique(out_.begin(), out_.end(),
                        [](const Finding& a, const Finding& b) { return a.Line() == b.Line(); }),
            out_.end());
        return std::move(out_);
    }

private:
    void Add(const std::string& file, const std::string& row, const std::string& field,
             const std::string& text, bool warning = false) {
        out_.push_back({file, row, field, text, warning});
    }

    bool Exists(const std::string& rel) const {
        std::string p = rel;
        std::replace(p.begin(), p.end(), '\\', '/');
        return files_.count(Lower(p)) > 0;
    }
    // A picture named by a file or by a sprite.
    bool Picture(const std::string& name) const {
        return Exists(name) || sprites_.count(Lower(name)) > 0;
    }

    std::string Path(const std::string& rel) const {
        for (const std::string& root : roots_) {
            const fs::path p = fs::path(root) / rel;
            if (fs::exists(p)) return p.string();
        }
        // a name in other case: look it up by its lower-case form
        for (const std::string& root : roots_) {
            std::error_code ec;
            for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end;
                 it.increment(ec))
                if (Lower(fs::relative(it->path(), root, ec).generic_string()) == Lower(rel))
                    return it->path().string();
        }
        return std::string();
    }

    // The array of tables under global `name` of a data file. A file that cannot be run is a
    // finding when `report`; a missing file gives nothing.
    std::vector<Row> Read(const std::string& rel, const char* name, bool report = true,
                          bool* ok = nullptr) {
        std::vector<Row> rows;
        if (ok) *ok = false;
        const std::string path = Path(rel);
        if (path.empty()) return rows;
        std::string error;
        const tool::LuaState L = tool::RunLuaFile(path, &error);
        lua_State* s = L.get();
        if (!s) {
            if (report) Add(rel, name, "-", "cannot be read: " + error);
            return rows;
        }
        const int n = tool::PushList(s, name);
        if (n < 0) {
            if (report) Add(rel, name, "-", std::string("no table ") + name);
            return rows;
        }
        if (ok) *ok = true;
        for (int i = 1; i <= n; ++i) {
            lua_rawgeti(s, -1, i);
            Row r;
            if (lua_istable(s, -1)) {
                lua_pushnil(s);
                while (lua_next(s, -2)) {
                    if (lua_type(s, -2) == LUA_TSTRING) {
                        const std::string key = lua_tostring(s, -2);
                        if (lua_isboolean(s, -1))
                            r[key] = lua_toboolean(s, -1) ? "true" : "false";
                        else if (lua_type(s, -1) == LUA_TNUMBER || lua_type(s, -1) == LUA_TSTRING)
                            r[key] = lua_tostring(s, -1);
                    }
                    lua_pop(s, 1);
                }
            }
            rows.push_back(std::move(r));
            lua_pop(s, 1);
        }
        return rows;
    }

    // The points of a spawn layout (OXRLayout.Layout), read once a file; null when the file is
    // missing or broken.
    struct LayoutPoints {
        std::vector<std::pair<float, float>> at;  // in screen pixels
        std::vector<float> rots;                  // each point's Rot, 0 when it has none
    };
    const LayoutPoints* Layout(const std::string& rel);
    int PointCount(const std::string& rel) {
        const LayoutPoints* points = Layout(rel);
        return points ? int(points->at.size()) : -1;
    }

    void ReadTexts(const std::string& rel, std::set<std::string>& keys,
                   std::map<std::string, std::string>* values = nullptr) {
        std::ifstream in(Path(rel));
        for (std::string line; std::getline(in, line);) {
            const size_t eq = line.find('=');
            if (line.empty() || line[0] == '#' || eq == std::string::npos) continue;
            std::string key = line.substr(0, eq);
            while (!key.empty() && (key.back() == ' ' || key.back() == '\t')) key.pop_back();
            while (!key.empty() && (key[0] == ' ' || key[0] == '\t')) key.erase(0, 1);
            keys.insert(Lower(key));
            if (!values) continue;
            std::string text = line.substr(eq + 1);
            while (!text.empty() && (text[0] == ' ' || text[0] == '\t')) text.erase(0, 1);
            (*values)[Lower(key)] = text;
        }
    }
    // A text the game looks up: every language must have it.
    void Text(const std::string& file, const std::string& row, const std::string& field,
              const std::string& key, const std::string& why) {
        for (const auto& [lang, keys] : texts_)
            if (!keys.count(Lower(key)))
                Add(file, row, field, "no text " + key + " in " + lang + ": " + why);
    }

    // --- the map ---
    void CheckMap() {
        const std::string file = "infos/map.lua";
        const std::vector<Row> rows = Read(file, "Map");
        std::map<std::string, int> seen;
        for (size_t i = 0; i < rows.size(); ++i) {
            const Row& r = rows[i];
            const std::string name = Get(r, "Name");
            if (name.empty()) {
                Add(file, "#" + std::to_string(i + 1), "Name", "empty: the place is dropped");
                continue;
            }
            if (!seen.emplace(Lower(name), int(i)).second) {
                Add(file, name, "Name", "a second place of this name: the first is kept");
                continue;
            }
            places_.push_back(name);
            if (int(places_.size()) > kMaxPlaces)
                Add(file, name, "-",
                    "location " + std::to_string(places_.size() - 1) +
                        ": the map and the save keep at most 15 places");
            const std::string code = Get(r, "Code");
            if (code.empty()) {
                Add(file, name, "Code", "empty: the place has no sign");
            } else {
                if (!Exists("ui_img/ui_citysign_" + code + ".png"))
                    Add(file, name, "Code", "no picture ui_img/ui_citysign_" + code + ".png");
                if (!Picture("ui_center_" + code))
                    Add(file, name, "Code", "no sprite ui_center_" + code);
            }
        }
        for (const Row& r : rows) {
            const std::string by = Get(r, "UnlockedBy");
            if (!by.empty() && !seen.count(Lower(by)))
                Add(file, Get(r, "Name"), "UnlockedBy", "no place " + by + " on the map");
        }
    }
    int PlaceIndex(const std::string& name) const {
        for (size_t i = 0; i < places_.size(); ++i)
            if (Lower(places_[i]) == Lower(name)) return int(i);
        return -1;
    }

    // --- the minigames ---
    void CheckMinigames();
    void CheckLevel(const Row& r, const std::string& row, int location);
    void CheckPicture(const Row& r, const std::string& row, const std::string& type);
    void CheckCounterfeit(const Row& r, const std::string& row, const std::string& set,
                          const std::string& layout, bool odd);
    // A counterfeit differs from its genuine thing, and near twins of a pairs round from each
    // other, where a player sees it (game_check_counterfeits.cpp).
    void CheckCounterfeitLooks();
    // Each of those shows a change a player sees at the size and the turns of its board.
    void CheckCounterfeitChanges();
    // A picture the counterfeit rounds name, loaded once with its colours (null: no name, or a
    // picture that does not load).
    const AlphaPicture* CounterfeitPicture(const std::string& name);
    void CheckRoom(const Row& r, const std::string& row, const std::string& type, int location);
    // A jigsaw's start points hold every piece wholly on the screen, clear of its widgets, off
    // the picture's cells and clear of each other (game_check_jigsaw.cpp).
    void CheckJigsawStarts(const std::string& level, const std::string& layout);
    std::vector<PieceLook> PieceLooks(const std::string& level);
    void CheckConstants();
    void CheckShop();
    // Every furniture item of rooms/shop.lua shows most of its picture: neither the shop's
    // card (ui/oxr_shop.ui) nor another category's item in front covers it.
    void CheckShopView();
    // A warning when a room thing's clickable pixels are too thin for a click to find.
    void CheckThingArea(const std::string& file, const std::string& row, const std::string& image);
    // A warning when a find-the-differences layer's clickable area leaves the middle of what
    // it changes dead (game_check_differences.cpp).
    void CheckDifferenceArea(const std::string& level, const std::string& row,
                             const std::string& image);
    // What a room level shows (game_check_room_view.cpp): the things it may ask for, each
    // checked against the layers drawn in front of it and the mode's widgets over the room,
    // and the number of things shown; the worst level of each thing is reported once.
    struct RoomView;
    struct RoomLevel;
    void CheckRoomView(const std::string& file, const std::string& row, const std::string& type,
                       int location, const std::vector<std::string>& listed);
    // A room's layers and pictures, read once a file.
    RoomView& LoadRoomView(const std::string& file);
    // The widgets of a mode's screen that lie over the room.
    std::vector<ScreenBox> ModeWidgets(const std::string& type, int location);
    // How much of thing `t` the layers in front and the widgets hide, kept for the worst level.
    void MeasureHidden(RoomView& view, size_t t, const RoomLevel& level,
                       const std::vector<ScreenBox>& widgets);
    // Nothing but the things the level may ask for lies under a panel of its screen.
    void CheckPanelsOver(const RoomView& view, const RoomLevel& level,
                         const std::vector<ScreenBox>& widgets);
    // Each thing the level may ask for stands out, and nothing else it draws looks like it.
    void CheckThingsSeen(RoomView& view, const RoomLevel& level);
    void ReportRoomViews();
    // Every thing, piece of scenery and pile of coins of a room that tells where its things rest
    // (RestsOn) rests there (game_check_footing.cpp).
    void CheckFooting(const RoomView& view);
    // What the room's drawings are (their kinds, infos/thing_kinds.lua) against what the level
    // asks for: no drawing a player takes for a thing asked for that is not it, no thing of the
    // character's set outside it (game_check_kinds.cpp).
    using LayerTest = std::function<bool(const RoomView&, size_t)>;
    void CheckKinds(const std::string& file, const std::string& level, const std::string& type,
                    RoomView& view, const LayerTest& drawn, const LayerTest& wanted);
    // Asked for a set (the sets all the listed things share), the set takes each thing of it the
    // room draws.
    void CheckSetKinds(const std::string& file, const std::string& level, RoomView& view,
                       const LayerTest& drawn, const LayerTest& wanted);
    struct Kind;
    // The kind of layer `k`'s drawing (infos/thing_kinds.lua, read once); null for none.
    const Kind* KindAt(const RoomView& view, size_t k);
    bool SpriteSize(const std::string& sprite, int& w, int& h);
    // --- how the rooms' things look (game_check_looks.cpp): each room's drawing of a thing
    // against its own picture (its icon, ICON_<item>_lg), its drawings in other rooms and its
    // clues ---
    // A drawing in colours other than its own picture's is another thing (a teal key).
    void CheckThingColours();
    // A drawing's outer rings are in hues its own picture shows, darker or lighter: a cyan
    // line round a rolling pin, a white ring or a band a pixel inside the rim is another edge.
    void CheckThingOutlines();
    // A drawing shows a fair share of its size elsewhere, in pixels, in height and width, and
    // in the shape of its box: not a lemon shrunk to a speck or cut to a half-moon.
    void CheckThingSizes();
    // A colour a clue names (in any language) shows in the thing's icon and every drawing.
    void CheckClueColours();
    // A spout a clue names is drawn as a tube, not a line.
    void CheckClueSpouts();
    // The thin parts a clue names (a spout, a handle, a string), or that a thing is known by
    // (an axe's handle), stand out from what lies round the thing in a room.
    void CheckThinParts();
    // The readers the looks' checks share: a thing's own picture, read once (null when it has
    // none); every room drawing of a thing; the colours and parts its clues name.
    struct OwnPicture {
        std::string file;  // the picture's path as the data names it
        AlphaPicture pic;
        tool::RgbaView View() const { return {pic.w, pic.h, pic.rgba.data()}; }
    };
    const OwnPicture* Own(const std::string& item);
    const OwnPicture* OwnApart(const std::string& item, const AlphaPicture& drawing) {
        const OwnPicture* own = Own(item);
        return own && !(own->pic.rgba == drawing.rgba) ? own : nullptr;
    }
    void ForEachDrawing(const std::function<void(const RoomView&, size_t)>& drawing);
    struct ClueName {
        std::string word, language, key;
        tool::Named colour;  // of a colour's word
    };
    struct ClueNames {
        std::map<std::string, std::vector<ClueName>> colours, parts;  // by item
    };
    const ClueNames& NamedByClues();
    void CheckTrophies();
    void CheckAudio();

    std::vector<std::string> roots_;
    std::set<std::string> files_, sprites_;
    std::map<std::string, std::string> sprite_files_;     // sprite -> its ImageFile
    std::map<std::string, std::set<std::string>> texts_;  // language -> its keys
    std::map<std::string, std::map<std::string, std::string>> text_values_;  // language -> texts
    std::vector<std::string> places_;
    std::vector<Finding> out_;
    // read once when a room mode needs them
    bool room_tables_ = false;
    std::set<std::string> checked_rooms_;
    std::map<std::string, Row> rooms_, items_, clues_;
    std::map<std::string, std::vector<std::string>> lists_;
    std::map<std::string, Row> rounds_;
    bool rounds_read_ = false;
    std::map<std::string, std::unique_ptr<LayoutPoints>> layouts_;  // by file; null: none
    std::map<std::string, AlphaPicture> counterfeit_pictures_;      // by name; empty: none
    std::string level_file_ = "infos/minigames.lua";
    std::map<std::string, std::shared_ptr<RoomView>> room_views_;  // by room file
    // the kinds of the rooms' drawings, read once: kind -> its sets and what it is taken for
    struct Kind {
        std::vector<std::string> sets, taken_for;
    };
    bool kinds_read_ = false;
    std::map<std::string, Kind> kinds_;
    std::vector<std::string>* room_report_ = nullptr;
    std::map<std::string, std::unique_ptr<OwnPicture>> own_;  // by item; null: none
    std::unique_ptr<ClueNames> clue_names_;
};

}  // namespace datacheck::game
