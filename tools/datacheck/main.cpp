// datacheck: checks the hidden-object tables of a data folder (infos/*.lua) for names that refer
// to nothing and for items nobody can ever find; one line per finding, exit status 1 when there
// is any.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "datacheck/data_check.h"
#include "hom/actions/hom_action.h"
#include "minigames/base/hom_minigame_popup.h"
#include "showcase/demo_chapter.h"
#include "showcase/demo_note.h"
#include "tool_args.h"

namespace {

// Shown for the help request and handed to each usage error below. Its figures are typed by hand:
// 15 places and levels 0..89 repeat kMaxPlaces and kLastLevel of game_rows.h, and the default
// folder repeats the one set in main, so a change to either side needs the other.
const char kUsage[] =
    "usage: datacheck [--data DIR]... [--types] [--known FILE] [--rooms]\n"
    "\n"
    "Reads the hidden-object tables of DIR/infos (default: data) and prints one line per\n"
    "finding, \"<table file>: <row>: <field>: <what is wrong>\": an action, item, room, icon,\n"
    "layout, sound, effect, hint, item list or minigame that is named but missing, and every\n"
    "item that no room holds and no action, combination, recipe or minigame gives.\n"
    "A list whose START_MINIGAME names the list itself is a log marker, not a reference.\n"
    "With infos/map.lua, the game's tables too: the map (at most 15 places, signs), the\n"
    "minigame rows (modes, slots, unlock levels 0..89 without gaps), every level's files,\n"
    "pictures and layouts, counterfeit rounds, rooms with enough things for their goal, item\n"
    "sets, clues and texts in every language, constants, shop and trophies: every level that\n"
    "cannot be reached or won. A thing a room level may ask for that lies more than 10%\n"
    "under a layer drawn in front of it or under the mode's screen is a finding.\n"
    "Two different names of one key (their hash, letters a-z folded) in a set the program\n"
    "keeps by that key (story pages, shop items, trophies, the modes' records, sound sets and\n"
    "segments, fonts, dialog scenes, sprites, skins, cursors, characters, the archive's files)\n"
    "are a finding, one line a pair: the program keeps only the first.\n"
    "Every Lua file runs once, as the game loads a data file, under its data-file budget: a\n"
    "file the game refuses (one that loops, grows past the budget or calls what data may not)\n"
    "is one line, \"<file>: -: -: refused: <why> (...)\", and the other files are checked as\n"
    "ever. A list is read as far as the game reads it (its bound for the list): one past it is\n"
    "one line, \"... has <n> rows, more than <bound>: ...\".\n"
    "\n"
    "  --data DIR    the data folder; given again, a folder of files the program's archive\n"
    "                also holds, looked up after the first (the showcase: --data\n"
    "                examples/showcase/data --data data)\n"
    "  --types       also check each minigame's Type against the types this build registers\n"
    "  --rooms       first print how many things each room level of the campaign shows and\n"
    "                how many of them it may ask for, one line a level\n"
    "  --known FILE  findings to tolerate, one line each as printed (# starts a comment);\n"
    "                they are printed as \"known: ...\" and do not fail the check\n"
    "\n"
    "Exit status: 0 clean, 1 findings, 2 bad arguments.\n";

// Reads the tolerated findings as whole lines into a set, so order and duplicates in the file do
// not matter. An empty file gives an empty set with `*ok` true; only a file that cannot be opened
// sets it false.
std::set<std::string> ReadKnown(const std::string& path, bool* ok) {
    std::set<std::string> known;
    std::ifstream in(path);
    *ok = bool(in);
    // `*ok` is taken before the loop, since reading to the end leaves the stream in a failed state
    // even when all went well.
    std::string line;
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        // A comment needs its # in the first column: leading spaces are kept, so an indented # is
        // stored as a finding that matches no printed line.
        if (!line.empty() && line[0] != '#') known.insert(line);
    }
    return known;
}

// Stands for a command the game registers only while one of its states runs.
hom::HOMAction* NoAction(hom::HOMItem*, const hom::HOM_ACTION_DATA*, hom::HOMRoom*) {
    return nullptr;
}

}  // namespace

// Settles the arguments and the known list first, then registers the commands, runs the check and
// sorts its findings into known, warning and failure. With three findings, one of them known and
// one a warning, all three are printed, `failures` is 1 and so is the exit status.
int main(int argc, char** argv) {
    if (tool::WantsHelp(argc, argv)) return tool::Help(kUsage);
    datacheck::Options options;
    options.data = "data";
    // Tells the first --data, which replaces the default folder, from later ones, which are
    // appended to `shared` in the order given. "--data a --data b" leaves data = "a" and shared =
    // {"b"}.
    bool data_given = false;
    std::string known_file;
    std::vector<std::string> room_report;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // A --data or --known that comes last has no value to take, so it falls through to the two
        // error branches at the end.
        if (arg == "--data" && i + 1 < argc) {
            if (data_given)
                options.shared.push_back(argv[++i]);
            else
                options.data = argv[++i];
            data_given = true;
        } else if (arg == "--known" && i + 1 < argc) {
            known_file = argv[++i];
        } else if (arg == "--rooms") {
            // CheckData gets a pointer to the local vector, which therefore has to outlive that
            // call; the lines are printed after it returns.
            options.room_report = &room_report;
        } else if (arg == "--types") {
            options.check_types = true;
        } else if (tool::IsOption(arg)) {
            return tool::UnknownOption("datacheck", arg, kUsage);
        } else {
            return tool::UsageError("datacheck", "unexpected argument '" + arg + "'", kUsage);
        }
    }
    // With an error code passed, is_directory returns false for a path it cannot query instead of
    // throwing, so that case ends in the same message as a missing folder.
    std::error_code ec;
    if (!std::filesystem::is_directory(std::filesystem::path(options.data) / "infos", ec))
        return tool::UsageError("datacheck", "no folder " + options.data + "/infos", kUsage);
    std::set<std::string> known;
    if (!known_file.empty()) {
        bool ok = false;
        known = ReadKnown(known_file, &ok);
        if (!ok) return tool::UsageError("datacheck", "cannot read " + known_file, kUsage);
    }

    // The commands the programs register besides the framework's own (the showcase's chapter
    // and note).
    hom::RegisterMinigameActions();
    // The registrations come before CheckData, which needs the names to exist. The loop below asks
    // Find first, so a name already registered keeps its command.
    showcase::RegisterNoteAction();
    showcase::RegisterChapterActions();
    // The game's room modes and its shop register these three when they are entered (the one
    // entered last owns them); the check only needs to know the names exist.
    for (const char* name : {"REMOVE_ITEM", "ADD_MONEY", "ADD_HINT"})
        if (!hom::HOMActionRegistry::Get().Find(name))
            hom::HOMActionRegistry::Get().Register(name, &NoAction, false);

    int failures = 0;
    std::set<std::string> seen;
    const std::vector<datacheck::Finding> findings = datacheck::CheckData(options);
    for (const std::string& line : room_report) std::printf("%s\n", line.c_str());
    for (const datacheck::Finding& finding : findings) {
        const std::string line = finding.Line();
        // Noted before the known test, so tolerated findings count as seen too and are not
        // reported as stale below.
        seen.insert(line);
        // The match is on the complete printed line: if a finding's wording or row changes, its
        // old entry no longer covers it.
        if (known.count(line)) {
            std::printf("known: %s\n", line.c_str());
        } else if (finding.warning) {
            // A warning prints like a failure but leaves the count, and so the exit status, alone.
            std::printf("%s\n", line.c_str());
        } else {
            std::printf("%s\n", line.c_str());
            ++failures;
        }
    }
    // Stale entries are only reported; they do not fail the run.
    for (const std::string& line : known)
        if (!seen.count(line))
            std::printf("no longer found (drop it from the list): %s\n", line.c_str());
    if (failures) std::printf("%d finding%s\n", failures, failures == 1 ? "" : "s");
    // The count is reduced to 1 because some systems keep only the low eight bits of an exit
    // status, where 256 findings would read as 0.
    return failures ? 1 : 0;
}
