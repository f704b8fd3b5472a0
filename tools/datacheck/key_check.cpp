#include "datacheck/key_check.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include <lua.hpp>

#include "core/data_limits.h"
#include "core/hash.h"
#include "core/named_rows.h"
#include "core/vfs.h"
#include "platform/win32/win32_text.h"

namespace datacheck {

namespace {

namespace fs = std::filesystem;

// One named set of the program: each name is checked against the first name of its key.
class KeySet {
public:
    KeySet(std::vector<Finding>& out, std::string field) : out_(out), field_(std::move(field)) {}

    // `name` read from `file` at `where` ("row 3"; empty for a file's own name).
    void Add(const std::string& file, const std::string& name, const std::string& where) {
        if (name.empty()) return;
        const auto [at, added] =
            first_.emplace(util::HashString(name, true), First{name, file, where});
        const First& first = at->second;
        // A pair is told once, however often its second name comes again.
        if (added || win32::EqualsNoCase(first.name, name) ||
            !told_.insert(win32::AsciiLower(name)).second)
            return;
        std::string place = first.where;
        if (first.file != file) place += (place.empty() ? "" : " of ") + first.file;
        out_.push_back({file, name, field_, script::NamedRows::SharesKeyWith(first.name, place)});
    }

private:
    struct First {
        std::string name, file, where;
    };
    std::vector<Finding>& out_;
    std::string field_;
    std::unordered_map<uint32_t, First, util::KeyedHasher> first_;
    std::unordered_set<std::string, util::KeyedStringHasher> told_;  // second names, lower case
};

using NamedRows = std::vector<std::pair<long long, std::string>>;  // row, name

// The string field `field` of each table row of `rows`.
NamedRows RowNames(const std::vector<script::Row>& rows, const char* field) {
    NamedRows names;
    for (const script::Row& row : rows) {
        const script::LuaObject name = row.value.GetField(field);
        if (name.IsString()) names.emplace_back(row.index, name.GetString());
    }
    return names;
}

class Checker {
public:
    Checker(const Options& options, DataFiles& files) : runs_(files) {
        roots_.push_back(options.data);
        roots_.insert(roots_.end(), options.shared.begin(), options.shared.end());
        // Every file once, from the first folder that has it (as the program's archive).
        for (const std::string& root : roots_) {
            std::error_code ec;
            for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end;
                 it.increment(ec)) {
                if (!it->is_regular_file(ec)) continue;
                const std::string rel = fs::relative(it->path(), root, ec).generic_string();
                if (files_.emplace(win32::AsciiLower(rel), rel).second)
                    paths_.emplace(rel, it->path().string());
            }
        }
    }

    std::vector<Finding> Run() {
        // One file each.
        const struct {
            const char* file;
            const char* global;
            long long limit;  // the rows the game reads
        } tables[] = {{"infos/story_data.lua", "STORY_DATA", limits::kRecords},
                      {"infos/shop.lua", "Shop", limits::kRecords},
                      {"infos/trophies.lua", "Trophies", limits::kRecords},
                      {"trophies/trophies.lua", "Layers", limits::kRoomLayers},
                      {"infos/itemclues.lua", "ItemClues", limits::kRecords},
                      {"infos/counterfeit_data.lua", "Counterfeit_data", limits::kLevelRows},
                      {"sounds/soundbank.lua", "SoundBank", limits::kSounds},
                      {"sounds/segments.lua", "AudioSegments", limits::kSounds},
                      {"dialog/dialog_scene.lua", "DialogScene", limits::kRecords},
                      {"ui/skins.skin", "Skin", limits::kSkins}};
        for (const auto& table : tables) {
            KeySet set(out_, "Name");
            ForRows(table.file, table.global, table.limit, set);
        }
        // The levels' layers, a set a file; the sprites of every sprite file, one set.
        KeySet sprites(out_, "Name");
        for (const auto& [lower, rel] : files_) {
            if (lower.rfind("levels/", 0) == 0 && lower.size() > 4 &&
                lower.compare(lower.size() - 4, 4, ".lua") == 0) {
                KeySet layers(out_, "Name");
                ForRows(rel, "Layers", limits::kLevelRows, layers);
            }
            if (fs::path(lower).filename() == "sprites.lua")
                ForRows(rel, "Sprites", limits::kSprites, sprites);
        }
        CheckFonts();
        CheckFileNames();
        CheckTexts();
        std::sort(out_.begin(), out_.end(),
                  [](const Finding& a, const Finding& b) { return a.Line() < b.Line(); });
        return std::move(out_);
    }

private:
    // The names of the rows of `global` in the file `rel` the game reads (none when it is
    // missing).
    void ForRows(const std::string& rel, const char* global, long long limit, KeySet& set) {
        WithFile(rel, [&](const script::LuaState& state) {
            for (const auto& [row, name] :
                 RowNames(ListRows(state, global, nullptr, limit), "Name"))
                set.Add(Rel(rel), name, "row " + std::to_string(row));
        });
    }

    // Runs the data file `rel` and hands its state to `read`; nothing when it is missing or
    // does not run (the other checks tell that).
    template <class Read>
    void WithFile(const std::string& rel, Read&& read) {
        const auto file = files_.find(win32::AsciiLower(rel));
        if (file == files_.end()) return;
        const DataFiles::Run run = runs_.Read(file->second, paths_[file->second]);
        if (run.state) read(*run.state);
    }
    std::string Rel(const std::string& rel) const {
        const auto file = files_.find(win32::AsciiLower(rel));
        return file == files_.end() ? rel : file->second;
    }

    // The fonts of each language of fonts/fonts.lua, a set a language.
    void CheckFonts() {
        const std::string rel = "fonts/fonts.lua";
        WithFile(rel, [&](const script::LuaState& state) {
            lua_State* L = state.RawState();
            state.GetGlobal("FONTS").Push(L);
            if (!lua_istable(L, -1)) return;
            std::vector<std::string> languages;
            lua_pushnil(L);
            while (lua_next(L, -2)) {
                if (lua_type(L, -2) == LUA_TSTRING) languages.push_back(lua_tostring(L, -2));
                lua_pop(L, 1);
            }
            lua_pop(L, 1);
            std::sort(languages.begin(), languages.end());
            for (const std::string& language : languages) {
                KeySet set(out_, "FONTS." + language);
                const std::vector<script::Row> fonts =
                    ListRows(state, "FONTS", language.c_str(), limits::kFonts);
                for (const auto& [row, name] : RowNames(fonts, "Name"))
                    set.Add(Rel(rel), name, "row " + std::to_string(row));
            }
        });
    }

    // Files by the names the program keeps them under: its path (the resource manager), the
    // archive's key (the last folder and the file's name), the cursors by their name, the
    // characters by their title.
    void CheckFileNames() {
        KeySet resources(out_, "path");
        KeySet archive(out_, "archive key");
        KeySet cursors(out_, "cursor");
        KeySet characters(out_, "character");
        for (const auto& [lower, rel] : files_) {
            std::string key = rel;
            vfs::FileSystem::NormalisePath(key);
            resources.Add(rel, rel, "");
            archive.Add(rel, key, "");
            const std::string folder = lower.substr(0, lower.find('/') + 1);
            const fs::path path(rel);
            if (folder == "cursors/" && win32::AsciiLower(path.extension().string()) == ".ani")
                cursors.Add(rel, path.stem().string(), "");
            if (folder == "character/" && win32::AsciiLower(path.extension().string()) == ".lua" &&
                win32::AsciiLower(path.filename().string()) != "sprites.lua")
                characters.Add(rel, path.stem().string(), "");
        }
    }

    // The text keys of each language (localization/<language>.txt and the campaign's file of
    // the same name, one table in the game), "KEY = text" a line.
    void CheckTexts() {
        std::map<std::string, std::unique_ptr<KeySet>> languages;
        for (const auto& [lower, rel] : files_) {
            const fs::path path(lower);
            const std::string folder = path.parent_path().generic_string();
            if (path.extension() != ".txt" ||
                (folder != "localization" && folder != "localization/campaign"))
                continue;
            std::unique_ptr<KeySet>& set = languages[path.stem().string()];
            if (!set) set = std::make_unique<KeySet>(out_, "key");
            std::ifstream in(paths_[rel]);
            long long number = 0;
            for (std::string line; std::getline(in, line);) {
                ++number;
                if (number == 1 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
                const size_t eq = line.find('=');
                if (eq == std::string::npos) continue;
                std::string key = line.substr(0, eq);
                const size_t first = key.find_first_not_of(" \t");
                if (first == std::string::npos || key[first] == '#') continue;
                key = key.substr(first, key.find_last_not_of(" \t") - first + 1);
                set->Add(rel, key, "line " + std::to_string(number));
            }
        }
    }

    std::vector<std::string> roots_;
    DataFiles& runs_;
    std::map<std::string, std::string> files_;  // lower-case relative path -> as on disk
    std::map<std::string, std::string> paths_;  // relative path -> full path
    std::vector<Finding> out_;
};

}  // namespace

std::vector<Finding> CheckSharedKeys(const Options& options, DataFiles& files) {
    return Checker(options, files).Run();
}

}  // namespace datacheck
