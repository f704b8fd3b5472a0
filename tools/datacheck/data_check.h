// The data check: reads the hidden-object tables of a data folder with the framework's own table
// classes and reports every name that refers to nothing (an action, item, room, icon, layout,
// sound, effect, hint, item list or minigame) and every item that no room holds and nothing
// gives.
#pragma once

#include <string>
#include <vector>

namespace datacheck {

struct Finding {
    std::string file;   // "infos/actions.lua"
    std::string row;    // the row's name, with its place among rows of that name: ENTER_SHORE#2
    std::string field;  // "Var1"
    std::string text;   // what is wrong
    // A warning: worth a look, but the data works (the check still passes).
    bool warning = false;

    // "<file>: <row>: <field>: <text>", the line the tool prints ("warning: " first for a
    // warning).
    std::string Line() const;
};

struct Options {
    std::string data;  // the data folder (its infos/ tables are checked)
    // Folders whose files the program's archive also holds, looked up after `data` (the
    // showcase packs the common files of data/ beside its own).
    std::vector<std::string> shared;
    bool check_types = false;  // minigame Type against the types this build registers
    // When set, one line a room level of the game's campaign: how many things it shows.
    std::vector<std::string>* room_report = nullptr;
};

// Every finding, sorted by file, row and field.
std::vector<Finding> CheckData(const Options& options);

}  // namespace datacheck
