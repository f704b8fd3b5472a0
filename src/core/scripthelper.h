// Lua data files: state creation, loading through the virtual file system, and typed reads
// that never raise and fall back to the caller's default.
//
// A loader makes a state with CreateLuaState, runs its file with LoadScript, fetches the table
// it defines with GetGlobal, reads fields with the getters below and destroys the state.
// Every Lua error (syntax, type check, run time, also inside pcall) reaches the log at
// MSG_SCRIPT through LogScriptError.
#pragma once

#include "core/data_limits.h"
#include "core/data_run.h"
#include "core/hash.h"
#include "core/line_fold.h"
#include "core/log.h"
#include "core/math_types.h"
#include "platform/luaplus/luaplus.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vfs {
class FileData;
}

namespace script {

using LuaState = luaplus::State;
using LuaObject = luaplus::Object;

// What a state runs: data files (tables) or the engine's own scripts (the console's state).
enum class StateUse {
    // Only what data needs and nothing that could run unchecked by the data-file budget or when
    // the state closes (luaplus::State::Options::dataOnly): a file that calls what was taken
    // away (setmetatable, string.find, os.exit ...) is refused, naming it.
    kData,
    // Every library.
    kScripts,
};

// A state with the standard libraries and luabind (each opened when first reached for, as
// `use` allows), LuaAlloc over a block pool of its own as its allocator (counted, so that the
// data-file budget refuses an allocation past it at once), "LOG", "_ALERT" and "print" bound to
// LuaPrint and "dofile" to LuaDoFile. What data may reach on it is `allowed` (null: the engine's
// list, luaplus::DataAllowList). Null (logged) when Lua cannot make one.
std::unique_ptr<LuaState> CreateLuaState(StateUse use = StateUse::kData,
                                         const luaplus::AllowList* allowed = nullptr);

// The memory function of every state: size 0 frees; with a pool as user data the pool serves
// the block (luaplus::PoolAlloc), otherwise the C allocator. New bytes are not cleared: Lua
// initialises what it allocates.
void* LuaAlloc(void* user, void* block, size_t old_size, size_t new_size);

// Lua "print"/"LOG"/"_ALERT": strings and numbers concatenated without separator, other
// values skipped; one MSG_SCRIPT message when not empty, folded with the run's other lines of
// its own (script_lines.h). Its bytes are charged to the run's budget.
int LuaPrint(lua_State* L);
// Lua "dofile": runs a file of the virtual file system in the calling state; returns nothing
// and raises nothing but a stopped run's error (failures are logged, folded as print's lines).
// Looking the file up and compiling it are charged to the run's budget.
int LuaDoFile(lua_State* L);

// Loads `path` through vfs::FileSystem and runs it on `state` under the data-file budget.
bool LoadScript(LuaState* state, const std::string& path);
// The global `name` (nil object when absent or without a state).
LuaObject GetGlobal(LuaState* state, const std::string& name);
// The field `key` of a table; an empty object for anything that is not a table.
LuaObject GetField(const LuaObject& object, const std::string& key);

// Reads by value: the value when it has the accepted type, else the default.
int ToInt(const LuaObject& object, int def);                            // number, truncated
float ToFloat(const LuaObject& object, float def);                      // number
std::string ToString(const LuaObject& object, const std::string& def);  // string only
math::Vec2 ToVec2(const LuaObject& object, const math::Vec2& def);  // table of exactly 2 entries
math::Vec4 ToVec4(const LuaObject& object, const math::Vec4& def);  // table of exactly 4 entries

// Whether a value holds a number that is NaN or infinite as a float: the number itself, or one
// of a table of 2 or 4 numbers (a Vec2 or Vec4). For readers that skip such a row rather than
// take a default.
bool NotFinite(const LuaObject& value);

// Reads by key (GetField first).
int GetInt(const LuaObject& table, const std::string& key, int def);
float GetFloat(const LuaObject& table, const std::string& key, float def);
// A boolean, or a number whose truncation is not 0.
bool GetBool(const LuaObject& table, const std::string& key, bool def);
std::string GetString(const LuaObject& table, const std::string& key, const std::string& def);
math::Vec2 GetVec2(const LuaObject& table, const std::string& key, const math::Vec2& def);
math::Vec4 GetVec4(const LuaObject& table, const std::string& key, const math::Vec4& def);

// While one lives (on this thread), the keyed getters above check what the data file gives: a
// key present with another type, a table of the wrong size, a number that is NaN, infinite or
// (for GetInt) past the int range reads as the default and is told. Each fault (file, key and
// kind) is told once, naming the row when one is set; when the scope ends, a fault seen more
// often is told once more with its first rows and its count: "<file>: rows 3, 7, 9, 12, 20 ...:
// <fault> (100 times in all)". Readers tell their own faults (a value out of its
// range, a reference to nothing) through Report. Scopes nest: the innermost file is named.
// Every kind is named, up to kMaxToldFaults kinds a file (far more than a file's keys and
// checks make); a flood past them is counted and said in one line when the scope ends.
class DataFileScope {
public:
    static constexpr int kMaxToldFaults = 1000;
    // Rows named in the count line of a fault.
    static constexpr int kRowsNamed = 5;

    explicit DataFileScope(const std::string& file);
    ~DataFileScope();
    DataFileScope(const DataFileScope&) = delete;
    DataFileScope& operator=(const DataFileScope&) = delete;

    // The row named by later lines (from 1; 0 names none).
    void SetRow(long long row) { row_ = row; }
    long long GetRow() const { return row_; }
    const std::string& GetFile() const { return file_; }
    // The entries the row walk may still look at under this scope (limits::kScannedEntries),
    // and whether running out of them was told.
    size_t& ScanRoom() { return scan_room_; }
    bool& ScanToldOut() { return scan_told_out_; }

    // Tells "<file>: row <n>: <field> <what>" under the innermost scope, once per file, field
    // and text, counting the rest; without a scope nothing is told.
    static void Report(const std::string& field, const std::string& what);
    // The innermost scope of this thread; null when none.
    static DataFileScope* Current();
    // For a reader's lines of its own wording (each naming its fault: the sprite, the
    // waypoint): true the first time the file of the innermost scope says `line` in the
    // program's run (always without a scope), so each distinct fault is named once; a line that
    // comes again is counted, and said with its count at `level` (its own) when a scope of the
    // file that brought it ends: "<file>: <line> (N times in all)". The lines fold with the
    // file's scripts' own (script::LineFold, with its bounds): past them a file's further lines
    // are only counted, in one line.
    static bool Tells(const std::string& line, int level = MSG_WARNING);
    // Logs `line` at `level` when Tells lets it through.
    static void Say(int level, const std::string& line);

private:
    struct Fault {
        long long count = 0;
        bool told = false;                // the first line went out under this scope
        bool untold = false;              // past kMaxToldFaults: only counted
        long long rows[kRowsNamed] = {};  // the first rows, each once
        int rows_named = 0;
        bool more_rows = false;  // rows past those
    };
    void Tell(const std::string& field, const std::string& what);

    std::string file_;
    DataFileScope* outer_;
    long long row_ = 0;
    std::vector<std::pair<std::string, Fault>> faults_;  // in the order first seen
    std::unordered_map<std::string, size_t, util::KeyedStringHasher>
        fault_index_;             // their place in faults_
    LineFold lines_;              // Tells
    long long told_ = 0;          // kinds told one by one under this scope
    long long untold_ = 0;        // faults of the kinds past kMaxToldFaults
    long long untold_kinds_ = 0;  // those kinds
    size_t scan_room_ = size_t(limits::kScannedEntries);
    bool scan_told_out_ = false;
};

// The number `key` of the global table `table_name`; the default when there is no state, no
// such table or no such number.
float GetGlobalFloat(const std::string& table_name, LuaState* state, const std::string& key,
                     float def);

}  // namespace script

// The hook of the Lua layer: writes the text as one MSG_SCRIPT message; null is ignored.
void LogScriptError(const char* text);
