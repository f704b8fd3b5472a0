// What the game tables' checks (game_checks.h) share: the data folder's file index and its
// readers, the findings, and the facts of the campaign each worked out on first use, whichever
// check asks first (the map's places, the levels of the minigame rows, the room levels and the
// rooms they show, layouts, pictures): no check leaves anything for another, so a check finds
// its faults alone or in any order.
#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "datacheck/data_files.h"
#include "datacheck/finding.h"
#include "datacheck/game_rows.h"
#include "datacheck/room_view.h"
#include "datacheck/screen_pictures.h"
#include "look/clue_words.h"
#include "look/colour.h"

namespace datacheck::game {

// A level a minigame row opens, on a place of the map and of a mode the game knows.
struct Level {
    Row row;
    std::string name;  // "<place>/<slot>"
    std::string type;  // its mode
    int location = 0;  // its place's index on the map
};

// A mode that plays in a room (its level's Data names a room of infos/room.lua).
inline bool IsRoomMode(const std::string& type) {
    return type != "df" && type != "js" && type != "cf" && type != "rc";
}

// The points of a spawn layout (OXRLayout.Layout), as many as the game reads.
struct LayoutPoints {
    std::vector<std::pair<float, float>> at;  // in screen pixels
    std::vector<float> rots;                  // each point's Rot, 0 when it has none
};

// The hidden-object tables the room levels read, by lower-case name.
struct RoomTables {
    std::map<std::string, Row> rooms, items, clues;
    std::map<std::string, std::vector<std::string>> lists;  // item list -> its items
};

// What a room's drawing is (infos/thing_kinds.lua): its sets, what it is taken for, and whether
// it floats on open water.
struct Kind {
    std::vector<std::string> sets, taken_for;
    bool floats = false;
};

// A thing's own picture (its icon, ICON_<item>_lg).
struct OwnPicture {
    std::string file;  // the picture's path as the data names it
    AlphaPicture pic;
    tool::RgbaView View() const { return {pic.w, pic.h, pic.rgba.data()}; }
};

// The colours and thin parts the clues of a thing name.
struct ClueName {
    std::string word, language, key;
    tool::Named colour;  // of a colour's word
};
struct ClueNames {
    std::map<std::string, std::vector<ClueName>> colours, parts;  // by item
};

class GameContext {
public:
    // Its data files are run through `files`.
    GameContext(const Options& options, DataFiles& files);
    GameContext(const GameContext&) = delete;
    GameContext& operator=(const GameContext&) = delete;

    // --- findings ---
    void Add(const std::string& file, const std::string& row, const std::string& field,
             const std::string& text, bool warning = false) {
        out_.push_back({file, row, field, text, warning});
    }
    // Every finding made, sorted by file, row, field and text, each once.
    std::vector<Finding> TakeFindings();
    // When set, one line a room level: how many things it shows (--rooms).
    std::vector<std::string>* RoomReport() const { return room_report_; }

    // --- the files ---
    bool Exists(const std::string& rel) const;
    // A picture named by a file or by a sprite.
    bool Picture(const std::string& name) const {
        return Exists(name) || sprites_.count(Lower(name)) > 0;
    }
    // The path of a file of the data folders, found whatever the case of its name; empty when
    // there is none.
    std::string Path(const std::string& rel) const;
    // Every sprite -> its ImageFile.
    const std::map<std::string, std::string>& SpriteFiles() const { return sprite_files_; }

    // --- the readers ---
    // A data file run as the game runs it (DataFiles); no state for a missing file.
    DataFiles::Run Run(const std::string& rel) {
        const std::string path = rel.empty() ? std::string() : Path(rel);
        return path.empty() ? DataFiles::Run{nullptr, "no file"} : files_.Read(rel, path);
    }
    // The array of tables under global `name` of a data file, read once, as far as the game
    // reads it (its bound for the list, core/data_limits.h). A file that cannot be run is a
    // finding when `report`, but for one the game refuses (told once), and so is a list past its
    // bound; a missing file gives nothing.
    std::vector<Row> Read(const std::string& rel, const char* name, bool report = true,
                          bool* ok = nullptr);
    // The points of a spawn layout, read once a file; null when the file is missing or broken.
    const LayoutPoints* Layout(const std::string& rel);
    int PointCount(const std::string& rel) {
        const LayoutPoints* points = Layout(rel);
        return points ? int(points->at.size()) : -1;
    }
    // The size a sprite shows at when a widget is sized to it: its picture less its clip.
    bool SpriteSize(const std::string& sprite, int& w, int& h);
    // The top-level widgets of the .ui screen `rel`, read once (none when it is missing or does
    // not run).
    const std::vector<ScreenWidget>& Widgets(const std::string& rel);
    // The widgets of a mode's screen that lie over the room.
    std::vector<ScreenBox> ModeWidgets(const std::string& type, int location);
    // A text the game looks up: every language must have it.
    void Text(const std::string& file, const std::string& row, const std::string& field,
              const std::string& key, const std::string& why);

    // --- the campaign, worked out once ---
    static constexpr const char* kLevelFile = "infos/minigames.lua";
    // The map's places, in its order: the first of each name (infos/map.lua).
    const std::vector<std::string>& Places();
    int PlaceIndex(const std::string& name);
    // The levels of the minigame rows the game plays, in the table's order: the first row of
    // each slot, of a mode the game knows, on a place of the map.
    const std::vector<Level>& Levels();
    // The room levels whose room file was found, in the table's order.
    const std::vector<RoomLevel>& RoomLevels();
    // The room levels' tables.
    const RoomTables& Rooms();
    // The counterfeit rounds' records of infos/counterfeit_data.lua, by lower-case name.
    const std::map<std::string, Row>& Rounds();
    // A picture the counterfeit rounds name, with its colours (null: no name, or a picture that
    // does not load).
    const AlphaPicture* CounterfeitPicture(const std::string& name);
    // The rooms the room levels show, with their layers and pictures, by lower-case file.
    const std::map<std::string, std::shared_ptr<RoomView>>& RoomViews() {
        RoomLevels();
        return room_views_;
    }
    // The kind of layer `k`'s drawing (infos/thing_kinds.lua); null for none.
    const Kind* KindAt(const RoomView& view, size_t k);
    // A thing's own picture; null when it has none.
    const OwnPicture* Own(const std::string& item);
    // The same, unless the drawing is that very picture.
    const OwnPicture* OwnApart(const std::string& item, const AlphaPicture& drawing) {
        const OwnPicture* own = Own(item);
        return own && !(own->pic.rgba == drawing.rgba) ? own : nullptr;
    }
    // Every drawing of a thing to find in the room levels' rooms, with an item record and a
    // picture.
    void ForEachDrawing(const std::function<void(const RoomView&, size_t)>& drawing);
    const ClueNames& NamedByClues();

private:
    // A list of a data file as read: its rows, or why there are none.
    struct List {
        bool ran = false;      // the file ran
        std::string error;     // why it did not
        long long total = -1;  // the rows it has; -1: no such list
        long long limit = 0;   // the game's bound for it
        std::vector<Row> rows;
    };
    // Reads the lists of `rel` not read yet, in one run of the file.
    void ReadLists(const std::string& rel, std::initializer_list<const char*> names);
    RoomView& LoadRoomView(const std::string& file);
    void ReadTexts(const std::string& rel, std::set<std::string>& keys,
                   std::map<std::string, std::string>* values = nullptr);

    DataFiles& files_;
    std::vector<std::string> roots_;
    std::set<std::string> names_, sprites_;            // the data's files, lower case; its sprites
    std::map<std::string, std::string> sprite_files_;  // sprite -> its ImageFile
    std::map<std::string, std::set<std::string>> texts_;                     // language -> its keys
    std::map<std::string, std::map<std::string, std::string>> text_values_;  // language -> texts
    std::vector<Finding> out_;
    std::map<std::pair<std::string, std::string>, List> lists_;  // by lower-case file, list
    std::map<std::string, std::vector<ScreenWidget>> screens_;   // by lower-case file
    std::vector<std::string>* room_report_ = nullptr;

    bool places_read_ = false;
    std::vector<std::string> places_;
    bool levels_read_ = false;
    std::vector<Level> levels_;
    bool room_levels_read_ = false;
    std::vector<RoomLevel> room_levels_;

    bool room_tables_read_ = false;
    RoomTables room_tables_;
    bool rounds_read_ = false;
    std::map<std::string, Row> rounds_;
    std::map<std::string, std::unique_ptr<LayoutPoints>> layouts_;  // by file; null: none
    std::map<std::string, AlphaPicture> counterfeit_pictures_;      // by name; empty: none
    std::map<std::string, std::shared_ptr<RoomView>> room_views_;   // by room file
    bool kinds_read_ = false;
    std::map<std::string, Kind> kinds_;
    std::map<std::string, std::unique_ptr<OwnPicture>> own_;  // by item; null: none
    std::unique_ptr<ClueNames> clue_names_;
};

}  // namespace datacheck::game
