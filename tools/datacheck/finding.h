// What every part of the data check reports and what it is asked: a finding is one printed
// line naming the table, the row and the field.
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
    std::string Line() const {
        return (warning ? "warning: " : "") + file + ": " + row + ": " + field + ": " + text;
    }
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

}  // namespace datacheck
