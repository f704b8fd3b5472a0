/*
 * Indexes the files under the data roots, runs their Lua tables through DataFiles and joins the
 * rows into places, levels, rooms, pictures and clue words for the checks. The constructor builds
 * the file index first and then takes sprites and texts from it; the rest is worked out when asked
 * for. Table reads go through Read to ReadLists, which caches rows of plain strings. The campaign
 * getters build on one another: RoomLevels on Levels and Rooms, Levels on Places. Their flags are
 * raised before the work starts, so an empty result is kept as well and not tried again.
 */
#include "datacheck/game_context.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <tuple>

#include "core/data_limits.h"
#include "game/data/oxr_modes.h"
#include "look/clue_words.h"
#include "look/layer_names.h"

namespace datacheck::game {

namespace fs = std::filesystem;

namespace {

// Splits on runs of white space, so "  Fish  Bird" gives "fish" and "bird", and a blank text gives
// an empty list.
std::vector<std::string> LowerWords(const std::string& text) {
    std::vector<std::string> out;
    std::string word;
    // The added space closes the last word; without it "fish bird" would lose "bird".
    for (char c : text + " ") {
        // std::isspace is undefined for negative values, which a plain char can hold for bytes
        // outside ASCII, hence the cast.
        if (std::isspace(static_cast<unsigned char>(c))) {
            if (!word.empty()) out.push_back(Lower(word));
            word.clear();
        } else {
            word += c;
        }
    }
    return out;
}

}  // namespace

GameContext::GameContext(const Options& o, DataFiles& files)
    : files_(files), room_report_(o.room_report) {
    // The data folder goes in ahead of the shared ones. Path searches in this order, so its file
    // wins over a shared file of the same spelling.
    roots_.push_back(o.data);
    for (const std::string& s : o.shared) roots_.push_back(s);
    for (const std::string& root : roots_) {
        // The error_code overloads do not throw: a root that cannot be opened adds no names, and
        // the other roots are still walked.
        std::error_code ec;
        for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
            if (it->is_regular_file(ec))
                names_.insert(Lower(fs::relative(it->path(), root, ec).generic_string()));
    }
    // Needs names_ complete. Only the ending is tested, the eleven characters of "sprites.lua", so
    // "infos/ui_sprites.lua" counts too.
    for (const std::string& f : names_)
        if (f.size() >= 11 && f.compare(f.size() - 11, 11, "sprites.lua") == 0)
            for (const Row& r : Read(f, "Sprites", false)) {
                sprites_.insert(Lower(Get(r, "Name")));
                // When a name is defined twice, emplace keeps the first ImageFile in the sorted
                // order of the files. SpriteSize walks the same order and settles on the same row.
                sprite_files_.emplace(Lower(Get(r, "Name")), Get(r, "ImageFile"));
            }
    for (const std::string& f : names_) {
        // localization/<language>.txt and localization/campaign/<language>.txt
        if (f.rfind("localization/", 0) != 0 || f.size() < 4 ||
            f.compare(f.size() - 4, 4, ".txt") != 0)
            continue;
        // The stem drops both folder and extension, so localization/french.txt and
        // localization/campaign/french.txt fill one and the same set of keys.
        const std::string language = fs::path(f).stem().string();
        // Indexing creates the language's entry even if its file holds no keys, so Text then
        // reports each key it is asked for as absent from that language.
        ReadTexts(f, texts_[language], &text_values_[language]);
    }
}

// Moves the findings out, so those added afterwards start a new list.
std::vector<Finding> GameContext::TakeFindings() {
    std::sort(out_.begin(), out_.end(), [](const Finding& a, const Finding& b) {
        return std::tie(a.file, a.row, a.field, a.text) < std::tie(b.file, b.row, b.field, b.text);
    });
    // std::unique compares neighbours only, so it depends on the sort above to bring equal
    // findings together. Read may add the same finding at each call and relies on this to drop the
    // repeats.
    out_.erase(std::unique(out_.begin(), out_.end(),
                           [](const Finding& a, const Finding& b) { return a.Line() == b.Line(); }),
               out_.end());
    return std::move(out_);
}

// Answers from the index made by the constructor, not from the disk. Backslashes become slashes
// because the index holds generic paths: "Rooms\A.png" is looked up as "rooms/a.png".
bool GameContext::Exists(const std::string& rel) const {
    std::string p = rel;
    std::replace(p.begin(), p.end(), '\\', '/');
    return names_.count(Lower(p)) > 0;
}

// Tries the exact spelling in all roots before any other case, so an exact match in a shared root
// beats a differently cased one in the data folder. An empty name would match the first root
// itself, which is why Run and CounterfeitPicture turn one away beforehand.
std::string GameContext::Path(const std::string& rel) const {
    for (const std::string& root : roots_) {
        const fs::path p = fs::path(root) / rel;
        if (fs::exists(p)) return p.string();
    }
    // a name in other case: look it up by its lower-case form
    for (const std::string& root : roots_) {
        std::error_code ec;
        for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
            if (Lower(fs::relative(it->path(), root, ec).generic_string()) == Lower(rel))
                return it->path().string();
    }
    return std::string();
}

namespace {

// The game's bound for a list of a data file (core/data_limits.h).
long long RowLimit(const std::string& rel, const std::string& name) {
    if (name == "Sprites") return limits::kSprites;
    if (name == "SoundBank") return limits::kSounds;
    if (name == "Counterfeit_data") return limits::kLevelRows;
    // The same list name has two bounds: "levels/a.lua" gets kLevelRows, while a file outside
    // levels/ gets kRoomLayers.
    if (name == "Layers")
        return Lower(rel).rfind("levels/", 0) == 0 ? limits::kLevelRows : limits::kRoomLayers;
    if (name == "RestsOn") return limits::kRoomLayers;  // beside a room's layers
    return limits::kRecords;                            // the tables of infos/ and the game's
}

}  // namespace

// Each name gets its cache entry before the file runs, so a missing or broken file is not run
// again for it. A missing file leaves the entry at its defaults, with no error text, and that is
// how Read knows to stay silent about it.
void GameContext::ReadLists(const std::string& rel, std::initializer_list<const char*> names) {
    std::vector<std::pair<const char*, List*>> unread;
    for (const char* name : names) {
        const auto key = std::make_pair(Lower(rel), std::string(name));
        // Keeping a pointer to the entry is sound because inserting into a std::map does not move
        // the elements already there.
        if (!lists_.count(key)) unread.push_back({name, &lists_[key]});
    }
    if (unread.empty() || Path(rel).empty()) return;
    // one run of the file for all of them
    const DataFiles::Run run = Run(rel);
    for (const auto& [name, list] : unread) {
        list->error = run.error;
        if (!run.state) continue;
        list->ran = true;
        list->limit = RowLimit(rel, name);
        lua_State* s = run.state->RawState();
        for (const script::Row& entry :
             ListRows(*run.state, name, nullptr, list->limit, &list->total)) {
            Row r;
            // The stack must end each round as it began: this push is undone by the last pop, and
            // the pop inside the loop removes the value but leaves the key, which lua_next needs
            // to go on.
            entry.value.Push(s);
            if (lua_istable(s, -1)) {
                lua_pushnil(s);
                while (lua_next(s, -2)) {
                    // The type is tested before lua_tostring because that call turns a number key
                    // into a string in place, which would confuse lua_next. Entries under number
                    // keys are left out.
                    if (lua_type(s, -2) == LUA_TSTRING) {
                        const std::string key = lua_tostring(s, -2);
                        // lua_tostring gives null for a boolean, so it is written out as "true" or
                        // "false"; KindAt compares Floats with that word. Values of other types,
                        // such as nested tables, are dropped.
                        if (lua_isboolean(s, -1))
                            r[key] = lua_toboolean(s, -1) ? "true" : "false";
                        else if (lua_type(s, -1) == LUA_TNUMBER || lua_type(s, -1) == LUA_TSTRING)
                            r[key] = lua_tostring(s, -1);
                    }
                    lua_pop(s, 1);
                }
            }
            lua_pop(s, 1);
            // An entry that is not a table still adds an empty row, so the rows keep their
            // positions in the list.
            list->rows.push_back(std::move(r));
        }
    }
}

std::vector<Row> GameContext::Read(const std::string& rel, const char* name, bool report,
                                   bool* ok) {
    // a file of layers tells where its things rest beside them: one run reads both
    if (std::string(name) == "Layers" || std::string(name) == "RestsOn")
        ReadLists(rel, {"Layers", "RestsOn"});
    else
        ReadLists(rel, {name});
    const List& list = lists_[{Lower(rel), name}];
    // A list that exists but is empty has a total of 0 and counts as ok; only -1 fails.
    if (ok) *ok = list.total >= 0;
    if (report) {
        if (!list.ran && !list.error.empty())
            Add(rel, name, "-", "cannot be read: " + list.error);
        else if (list.ran && list.total < 0)
            Add(rel, name, "-", std::string("no table ") + name);
        else if (list.total > list.limit)
            Add(rel, name, "-", PastBound(list.total, list.limit));
    }
    return list.rows;
}

const LayoutPoints* GameContext::Layout(const std::string& rel) {
    auto known = layouts_.find(Lower(rel));
    if (known != layouts_.end()) return known->second.get();
    // The null pointer stored here stays if the run fails or the table is absent, and later calls
    // return it without a new run.
    std::unique_ptr<LayoutPoints>& points = layouts_[Lower(rel)];
    const DataFiles::Run run = Run(rel);
    if (!run.state) return nullptr;
    lua_State* s = run.state->RawState();
    long long total = 0;
    const std::vector<script::Row> rows =
        ListRows(*run.state, "OXRLayout", "Layout", limits::kWaypoints, &total);
    if (total < 0) return nullptr;
    points = std::make_unique<LayoutPoints>();
    for (const script::Row& entry : rows) {
        entry.value.Push(s);
        if (lua_istable(s, -1)) {
            // Each push moves the table one place down, hence -1, -2, -3. Afterwards Rot is at -1,
            // y at -2 and x at -3.
            lua_getfield(s, -1, "x");
            lua_getfield(s, -2, "y");
            lua_getfield(s, -3, "Rot");
            // x and y are fractions of the screen: x = 0.5 gives half of kScreenW. lua_tonumber
            // gives 0 for a value that is not a number.
            points->at.push_back({float(lua_tonumber(s, -3)) * float(kScreenW),
                                  float(lua_tonumber(s, -2)) * float(kScreenH)});
            const float rot = lua_isnumber(s, -1) ? float(lua_tonumber(s, -1)) : 0.0f;
            // An infinite or NaN Rot becomes 0. One is pushed for each point, so at and rots share
            // their indexes.
            points->rots.push_back(std::isfinite(rot) ? rot : 0.0f);
            lua_pop(s, 3);
        }
        lua_pop(s, 1);
    }
    return points.get();
}

const std::vector<ScreenWidget>& GameContext::Widgets(const std::string& rel) {
    auto known = screens_.find(Lower(rel));
    if (known != screens_.end()) return known->second;
    std::vector<ScreenWidget>& widgets = screens_[Lower(rel)];
    const DataFiles::Run run = Run(rel);
    if (run.state) widgets = ScreenWidgets(*run.state);
    return widgets;
}

// A picture of 128x96 with ClipX 8 and ClipY 6 gives 120x90. The result is false when the sprite
// is unknown, its picture cannot be read or nothing remains after the clip; w and h may have been
// changed by then.
bool GameContext::SpriteSize(const std::string& sprite, int& w, int& h) {
    for (const std::string& f : names_) {
        if (f.size() < 11 || f.compare(f.size() - 11, 11, "sprites.lua") != 0) continue;
        for (const Row& r : Read(f, "Sprites", false)) {
            if (Lower(Get(r, "Name")) != Lower(sprite)) continue;
            int n = 0;
            if (!stbi_info(Path(Get(r, "ImageFile")).c_str(), &w, &h, &n)) return false;
            w -= Int(r, "ClipX");
            h -= Int(r, "ClipY");
            return w > 0 && h > 0;
        }
    }
    return false;
}

std::vector<ScreenBox> GameContext::ModeWidgets(const std::string& type, int location) {
    std::vector<ScreenBox> widgets;
    const oxr::OXRModeInfo* mode = oxr::FindMode(type);
    // The pair is taken by value, so sizing the portrait below does not alter the cached widgets.
    // A type without a mode asks for an empty name, which gives no widgets.
    for (auto [box, image] : Widgets(mode ? mode->ui_file : std::string())) {
        // the character's portrait takes the size of its picture
        char portrait[32];
        // Places count from 0 and portraits from 1: location 4 gives "ui_findxport_005".
        std::snprintf(portrait, sizeof portrait, "ui_findxport_%03d", location + 1);
        if (type == "ho" && box.name == "minigame_char" && !SpriteSize(portrait, box.w, box.h))
            continue;
        // Boxes without area and boxes that cover the whole screen are left out.
        if (box.w > 0 && box.h > 0 && !(box.w >= kScreenW && box.h >= kScreenH))
            widgets.push_back(box);
    }
    return widgets;
}

void GameContext::ReadTexts(const std::string& rel, std::set<std::string>& keys,
                            std::map<std::string, std::string>* values) {
    std::ifstream in(Path(rel));
    for (std::string line; std::getline(in, line);) {
        // The first '=' divides the line and later ones stay in the text: " door = A=B" gives key
        // "door" and text "A=B".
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

void GameContext::Text(const std::string& file, const std::string& row, const std::string& field,
                       const std::string& key, const std::string& why) {
    // One finding for each language that lacks the key, so a key absent from two languages makes
    // two.
    for (const auto& [lang, keys] : texts_)
        if (!keys.count(Lower(key)))
            Add(file, row, field, "no text " + key + " in " + lang + ": " + why);
}

const std::vector<std::string>& GameContext::Places() {
    if (places_read_) return places_;
    places_read_ = true;
    std::set<std::string> seen;
    for (const Row& r : Read("infos/map.lua", "Map", false)) {
        // Repeats are dropped whatever their case, so they do not shift the indexes: "Mill",
        // "mill", "Harbour" gives Mill 0 and Harbour 1.
        const std::string name = Get(r, "Name");
        if (!name.empty() && seen.insert(Lower(name)).second) places_.push_back(name);
    }
    return places_;
}

int GameContext::PlaceIndex(const std::string& name) {
    const std::vector<std::string>& places = Places();
    for (size_t i = 0; i < places.size(); ++i)
        if (Lower(places[i]) == Lower(name)) return int(i);
    return -1;
}

const std::vector<Level>& GameContext::Levels() {
    if (levels_read_) return levels_;
    levels_read_ = true;
    std::set<std::string> slots;
    for (const Row& r : Read(kLevelFile, "Minigames", false)) {
        // the searches' rows (with a Name) are the framework's
        if (Get(r, "Data").empty()) continue;
        const std::string place = Get(r, "Location");
        const std::string row = place + "/" + std::to_string(Int(r, "Slot"));
        // the first row of a slot holds it
        if (!slots.insert(Lower(row)).second) continue;
        const std::string type = Get(r, "Type");
        const int location = PlaceIndex(place);
        if (!type.empty() && oxr::FindMode(type) && location >= 0)
            levels_.push_back({r, row, type, location});
    }
    return levels_;
}

// Follows each level's Data to a room record and that record's File to a view, passing over levels
// where either is not found. A BlackList that names no known list leaves the level with an empty
// one.
const std::vector<RoomLevel>& GameContext::RoomLevels() {
    if (room_levels_read_) return room_levels_;
    room_levels_read_ = true;
    const RoomTables& tables = Rooms();
    for (const Level& level : Levels()) {
        if (!IsRoomMode(level.type)) continue;
        auto room = tables.rooms.find(Lower(Get(level.row, "Data")));
        if (room == tables.rooms.end()) continue;
        const std::string file = Get(room->second, "File");
        if (!Exists(file)) continue;
        std::vector<std::string> listed;
        auto list = tables.lists.find(Lower(Get(level.row, "BlackList")));
        if (list != tables.lists.end()) listed = list->second;
        // Levels in the same room share one view. room_views_ keeps it alive, so the pointer holds
        // as long as the context does.
        RoomView* view = &LoadRoomView(file);
        room_levels_.push_back({level.name + " (" + level.type + ")", level.type, listed,
                                &room_tables_.clues, view, file, level.name,
                                ModeWidgets(level.type, level.location)});
    }
    return room_levels_;
}

const RoomTables& GameContext::Rooms() {
    if (room_tables_read_) return room_tables_;
    room_tables_read_ = true;
    // emplace keeps the first row of a name and ignores later ones, here and for items and clues,
    // while the item lists gather all their rows in order.
    for (const Row& x : Read("infos/room.lua", "Room"))
        room_tables_.rooms.emplace(Lower(Get(x, "Name")), x);
    for (const Row& x : Read("infos/items.lua", "Items"))
        room_tables_.items.emplace(Lower(Get(x, "Name")), x);
    for (const Row& x : Read("infos/itemclues.lua", "ItemClues"))
        room_tables_.clues.emplace(Lower(Get(x, "Name")), x);
    for (const Row& x : Read("infos/itemlist.lua", "ItemList"))
        if (!Get(x, "Name").empty() && !Get(x, "Item").empty())
            room_tables_.lists[Lower(Get(x, "Name"))].push_back(Lower(Get(x, "Item")));
    return room_tables_;
}

const std::map<std::string, Row>& GameContext::Rounds() {
    if (rounds_read_) return rounds_;
    rounds_read_ = true;
    for (const Row& c : Read("infos/counterfeit_data.lua", "Counterfeit_data")) {
        const std::string name = Get(c, "Name");
        if (!name.empty()) rounds_.emplace(Lower(name), c);
    }
    return rounds_;
}

const AlphaPicture* GameContext::CounterfeitPicture(const std::string& name) {
    // The key is the name as written, so two spellings of one file are loaded separately. A failed
    // load is stored as an empty picture and comes back as null.
    auto it = counterfeit_pictures_.find(name);
    if (it == counterfeit_pictures_.end()) {
        AlphaPicture p;
        if (name.empty() || !LoadAlpha(Path(name), p, true)) p = AlphaPicture();
        it = counterfeit_pictures_.emplace(name, std::move(p)).first;
    }
    return it->second.rgba.empty() ? nullptr : &it->second;
}

RoomView& GameContext::LoadRoomView(const std::string& file) {
    auto& view = room_views_[Lower(file)];
    if (view) return *view;
    const RoomTables& tables = Rooms();
    view = std::make_shared<RoomView>();
    view->file = file;
    for (const Row& l : Read(file, "Layers", false)) {
        RoomView::Layer layer;
        layer.name = Get(l, "Name");
        const std::string image = Get(l, "Image");
        // The image is looked for under rooms/ first and otherwise taken as a path from the root.
        const std::string path = Path(Exists("rooms/" + image) ? "rooms/" + image : image);
        // The background is kept apart, and layers without a picture are skipped, so an index into
        // layers is not a row number: after a background and one missing picture, the third row is
        // layer 0.
        if (Lower(layer.name) == "background") {
            LoadAlpha(path, view->background, true);
            continue;
        }
        layer.x = Int(l, "X");
        layer.y = Int(l, "Y");
        layer.id = Int(l, "LayerID");
        layer.record = tables.items.count(Lower(layer.name)) > 0;
        if (!LoadAlpha(path, layer.pic, true)) continue;  // a missing picture is its own finding
        view->layers.push_back(std::move(layer));
    }
    return *view;
}

// k must be a valid index into view.layers; it is not checked.
const Kind* GameContext::KindAt(const RoomView& view, size_t k) {
    if (!kinds_read_) {
        kinds_read_ = true;
        for (const Row& r : Read("infos/thing_kinds.lua", "ThingKinds", false)) {
            const std::string name = Lower(Get(r, "Name"));
            if (!name.empty())
                kinds_.emplace(name,
                               Kind{LowerWords(Get(r, "Sets")), LowerWords(Get(r, "TakenFor")),
                                    Get(r, "Floats") == "true"});
        }
    }
    auto it = kinds_.find(tool::layer_name::KindOf(view.layers[k].name));
    return it == kinds_.end() ? nullptr : &it->second;
}

const OwnPicture* GameContext::Own(const std::string& item) {
    auto known = own_.find(Lower(item));
    if (known != own_.end()) return known->second.get();
    std::unique_ptr<OwnPicture>& own = own_[Lower(item)];
    // Sprite names are stored in lower case, so the item "Key" is looked up as "icon_key_lg".
    auto sprite = sprite_files_.find("icon_" + Lower(item) + "_lg");
    if (sprite == sprite_files_.end()) return nullptr;
    auto picture = std::make_unique<OwnPicture>();
    picture->file = sprite->second;
    if (LoadAlpha(Path(picture->file), picture->pic, true)) own = std::move(picture);
    return own.get();
}

void GameContext::ForEachDrawing(const std::function<void(const RoomView&, size_t)>& drawing) {
    // RoomViews has the room levels loaded first. Views are keyed by file, so a room used by
    // several levels is visited once.
    for (const auto& [key, view] : RoomViews())
        for (size_t t = 0; t < view->layers.size(); ++t) {
            const RoomView::Layer& l = view->layers[t];
            if (l.record && !l.pic.rgba.empty() && tool::layer_name::IsThingToFind(l.name))
                drawing(*view, t);
        }
}

const ClueNames& GameContext::NamedByClues() {
    if (clue_names_) return *clue_names_;
    clue_names_ = std::make_unique<ClueNames>();
    for (const auto& [item, clue] : Rooms().clues)
        for (const char* field : {"Clue_1", "Clue_2", "Clue_3"}) {
            const std::string key = Get(clue, field);
            // Each language is searched by itself, so a clue that names a colour in two languages
            // adds two entries. A language without the key adds none.
            for (const auto& [language, values] : text_values_) {
                auto text = values.find(Lower(key));
                if (text == values.end()) continue;
                for (const auto& [colour, word] : tool::NamedColours(text->second))
                    clue_names_->colours[item].push_back({word, language, key, colour});
                const std::string part = tool::NamedThinPart(text->second);
                // The colour has meaning only for entries in colours; here kRed just fills the
                // field.
                if (!part.empty())
                    clue_names_->parts[item].push_back({part, language, key, tool::Named::kRed});
            }
        }
    return *clue_names_;
}

}  // namespace datacheck::game
