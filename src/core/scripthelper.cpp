/*
 * Gives Lua data files their states, their callbacks and their typed reads. CreateLuaState
 * installs the process hooks and binds the Lua-side functions, LoadScript fetches a file and runs
 * it, and the getters then turn table values into C++ ones or fall back to a default. What a
 * running script prints goes through ScriptLines, while faults in the values read go to the
 * innermost DataFileScope, found through a thread-local pointer. Without a scope the keyed getters
 * still return defaults but report nothing, so a loader opens the scope before it reads.
 */
#include "core/scripthelper.h"

#include "core/log.h"
#include "core/script_lines.h"
#include "core/vfs.h"
#include "platform/luaplus/block_pool.h"
#include "platform/luaplus/run_guard.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>
#include <sstream>

namespace script {

std::unique_ptr<LuaState> CreateLuaState(StateUse use, const luaplus::AllowList* allowed) {
    // The error hook and the data-call runner are set before the state is made, without a state
    // argument, so every call sets the same two again.
    luaplus::SetErrorHook(&LogScriptError);
    luaplus::SetDataCallRunner(&RunDataFunction);
    luaplus::State::Options options;
    options.alloc = &LuaAlloc;
    options.pooled = true;
    options.dataOnly = use == StateUse::kData;
    options.allowList = allowed;
    std::unique_ptr<LuaState> state = luaplus::State::Create(options);
    if (!state) {
        VT_LOG(MSG_ERROR, "Unable to create a Lua state");
        return nullptr;
    }
    state->SetGlobalFunction("LOG", &LuaPrint);
    state->SetGlobalFunction("_ALERT", &LuaPrint);
    state->SetGlobalFunction("print", &LuaPrint);
    state->SetGlobalFunction("dofile", &LuaDoFile);
    return state;
}

void* LuaAlloc(void* user, void* block, size_t old_size, size_t new_size) {
    // `user` separates the two sources of memory, and a block has to go back to the one it came
    // from. Both branches must therefore see the same `user` for the whole life of a block.
    if (user) return luaplus::PoolAlloc(user, block, old_size, new_size);
    if (new_size == 0) {
        std::free(block);
        return nullptr;
    }
    return std::realloc(block, new_size);
}

// Lua raises by longjmp: no C++ object with a destructor is alive in LuaPrint and LuaDoFile
// where a Lua function can raise. Their C++ work runs where nothing raises.

int LuaPrint(lua_State* L) {
    // The arguments are measured in a first pass, so the run is charged before the joined string
    // is built. Only strings are asked for their length, because lua_tolstring would turn a number
    // into a string in place on the stack; numbers are covered by the flat charge per argument.
    const int count = lua_gettop(L);
    long long bytes = 0;
    for (int i = 1; i <= count; ++i) {
        size_t length = 0;
        if (lua_type(L, i) == LUA_TSTRING) lua_tolstring(L, i, &length);  // a string: no copy
        bytes += (long long)length;
    }
    // The line made and told (each number written as text), and its bytes.
    luaplus::ChargeRun(
        L, 2 * luaplus::kTextUnits + count * luaplus::kTextUnits + bytes / luaplus::kBytesPerUnit);
    luaL_Buffer b;
    luaL_buffinit(L, &b);
    for (int i = 1; i <= count; ++i) {
        const int type = lua_type(L, i);
        if (type != LUA_TSTRING && type != LUA_TNUMBER) continue;
        // A copy is pushed because luaL_addvalue pops the value it adds, which leaves the
        // arguments in place for the absolute index `i`. The arguments "a", 1, nil, "b" give
        // "a1b".
        lua_pushvalue(L, i);
        luaL_addvalue(&b);
    }
    luaL_pushresult(&b);
    size_t length = 0;
    const char* text = lua_tolstring(L, -1, &length);
    // `text` belongs to the string still on the Lua stack, so it must be used before anything pops
    // it.
    if (length > 0) ScriptLines::Say(MSG_SCRIPT, text, length);
    return 0;
}

namespace {

void SayLine(const std::string& line) { ScriptLines::Say(MSG_SCRIPT, line.data(), line.size()); }

// Handed to LoadFile as its callback, so that lines the loader tells during a dofile fold with the
// script's own.
void TellLine(int level, const std::string& line) {
    ScriptLines::Say(level, line.data(), line.size());
}

// Loads and runs the file `path` in the calling state; false when it failed. Raises nothing:
// loading and calling are protected; its C++ objects end before the caller touches Lua again.
// A data run reads only files of the data (vfs::DataPathsOnly).
bool DoFile(lua_State* L, std::string_view path) noexcept {
    // The whole body sits in the try because the function is noexcept and is reached from Lua: an
    // exception leaving it would end the program.
    try {
        const std::string name(path);
        vfs::FileData record;
        if (!vfs::FileSystem::GetInstance().LoadFile(name, record, &TellLine)) {
            SayLine("Unable to load script file " + Log::Quote(name));
            return false;
        }
        // The leading "@" is Lua's mark for a chunk that came from a file, so messages show the
        // name rather than source text. The call is reached only when the chunk compiled.
        if (!luaplus::LoadChunk(L, record.data, size_t(record.size), "@" + record.name) ||
            !luaplus::CallChunk(L, 0, 0)) {
            SayLine("Error executing block from " + Log::Quote(name));
            return false;
        }
        return true;
    } catch (...) {
        return false;  // memory ran out in C++: the file is not run
    }
}

}  // namespace

int LuaDoFile(lua_State* L) {
    luaplus::ChargeRun(L, luaplus::kDoFileUnits);
    if (lua_type(L, 1) != LUA_TSTRING) {
        // 20 is the exact length of the text, which Say takes without a terminator; change both
        // together.
        ScriptLines::Say(MSG_SCRIPT, "Unable to load file!", 20);
        return 0;
    }
    // The height is kept so that whatever the file or its failure leaves on the stack is dropped
    // afterwards. The path string stays at index 1 meanwhile, which keeps `path` valid during
    // DoFile.
    const int top = lua_gettop(L);
    size_t length = 0;
    const char* path = lua_tolstring(L, 1, &length);
    const bool ran = DoFile(L, std::string_view(path, length));
    lua_settop(L, top);
    // A failure told costs as an error caught; a run stopped inside the file raises again here.
    luaplus::ChargeRun(L, ran ? 1 : luaplus::kCaughtErrorUnits);
    return 0;
}

bool LoadScript(LuaState* state, const std::string& path) {
    if (path.empty()) {
        VT_LOG(MSG_ERROR, "Failed to load script file " << Log::Quote(path)
                                                        << ". Program may become unstable.");
        return false;
    }
    vfs::FileData record;
    if (!vfs::FileSystem::GetInstance().LoadFile(path, record)) {
        VT_LOG(MSG_SCRIPT, "Unable to load script file " << Log::Quote(path));
        return false;
    }
    return RunScriptBuffer(state, record);
}

LuaObject GetGlobal(LuaState* state, const std::string& name) {
    return state ? state->GetGlobal(name) : LuaObject();
}

LuaObject GetField(const LuaObject& object, const std::string& key) { return object.GetField(key); }

int ToInt(const LuaObject& object, int def) {
    return object.IsNumber() ? object.GetInteger(def) : def;
}

float ToFloat(const LuaObject& object, float def) {
    return object.IsNumber() ? float(object.GetNumber(def)) : def;
}

std::string ToString(const LuaObject& object, const std::string& def) {
    return object.IsString() ? object.GetString(def) : def;
}

math::Vec2 ToVec2(const LuaObject& object, const math::Vec2& def) {
    // The count is asked with one above the wanted size, so a table of three entries cannot pass
    // for two. An entry of the wrong type costs only its own component: {5, false} gives (5,
    // def.y).
    if (!object.IsTable() || object.CountEntries(3) != 2) return def;
    return math::Vec2(ToFloat(object.GetIndex(1), def.x), ToFloat(object.GetIndex(2), def.y));
}

math::Vec4 ToVec4(const LuaObject& object, const math::Vec4& def) {
    if (!object.IsTable() || object.CountEntries(5) != 4) return def;
    return math::Vec4(ToFloat(object.GetIndex(1), def.x), ToFloat(object.GetIndex(2), def.y),
                      ToFloat(object.GetIndex(3), def.z), ToFloat(object.GetIndex(4), def.w));
}

bool NotFinite(const LuaObject& value) {
    // Tested after narrowing to float, the type the readers store: 1e39 is finite as a double but
    // infinite as a float.
    if (value.IsNumber()) return !std::isfinite(float(value.GetNumber()));
    if (!value.IsTable()) return false;
    const size_t count = value.CountEntries(5);
    if (count != 2 && count != 4) return false;
    for (size_t i = 1; i <= count; ++i)
        if (NotFinite(value.GetIndex((long long)i))) return true;
    return false;
}

namespace {

thread_local DataFileScope* t_scope = nullptr;

// A key of a checked file that reads as the default.
void ReportKey(const std::string& key, const char* what) {
    DataFileScope::Report(key, std::string(what) + "; the default is used");
}

// A number of a checked file: a finite one, else the default (reported).
float CheckedFloat(const LuaObject& value, const std::string& key, float def) {
    if (!value.IsNumber()) {
        ReportKey(key, "is not a number");
        return def;
    }
    const double number = value.GetNumber(def);
    if (!std::isfinite(float(number))) {
        ReportKey(key, "is not a finite number");
        return def;
    }
    return float(number);
}

// `count` numbers of a checked file, each the default's entry where it is wrong.
void CheckedFloats(const LuaObject& value, const std::string& key, float* out, int count) {
    if (!value.IsTable() || value.CountEntries(size_t(count) + 1) != size_t(count)) {
        ReportKey(key, count == 2 ? "is not a table of 2 numbers" : "is not a table of 4 numbers");
        return;
    }
    // `out` arrives holding the defaults, so a bad entry keeps its own: {1, false} over (0, 7)
    // gives (1, 7). Two bad entries with the same fault share one text and count as two.
    for (int i = 0; i < count; ++i) out[i] = CheckedFloat(value.GetIndex(i + 1), key, out[i]);
}

}  // namespace

// `outer_` takes the old t_scope before the body replaces it; that link is what the destructor
// puts back, so scopes must end in the reverse order of their making.
DataFileScope::DataFileScope(const std::string& file) : file_(file), outer_(t_scope), lines_(file) {
    t_scope = this;
}

DataFileScope::~DataFileScope() {
    t_scope = outer_;
    const std::string file = Log::Quote(file_);
    for (const auto& [text, fault] : faults_) {
        // Only faults first told under this scope get a count line. One already told by an earlier
        // scope of the same file, or past the bound, has `told` false and is passed over.
        if (!fault.told || fault.count < 2) continue;
        std::ostringstream rows;
        for (int i = 0; i < fault.rows_named; ++i)
            rows << (i == 0 ? (fault.rows_named > 1 ? "rows " : "row ") : ", ") << fault.rows[i];
        if (fault.more_rows) rows << " ...";
        if (fault.rows_named > 0) rows << ": ";
        VT_LOG(MSG_WARNING,
               file << ": " << rows.str() << text << " (" << fault.count << " times in all)");
    }
    lines_.Close();
    if (untold_kinds_ > 0)
        VT_LOG(MSG_WARNING, file << ": " << untold_ << " more faults of " << untold_kinds_
                                 << " other kinds, not told one by one");
}

DataFileScope* DataFileScope::Current() { return t_scope; }

bool DataFileScope::Tells(const std::string& line, int level) {
    return !t_scope || t_scope->lines_.Tells(level, line.data(), line.size());
}

void DataFileScope::Say(int level, const std::string& line) {
    // Tells also counts the line, so it is to be asked once for each occurrence.
    if (Tells(line, level)) VT_LOG(level, line);
}

void DataFileScope::Report(const std::string& field, const std::string& what) {
    if (t_scope) t_scope->Tell(field, what);
}

void DataFileScope::Tell(const std::string& field, const std::string& what) {
    const std::string text = field.empty() ? what : field + " " + what;
    // faults_.size() is the place the new entry will take, so index and list agree only if the
    // emplace_back follows at once. For a known text emplace changes nothing and `at` gives the
    // old place.
    const auto [at, added] = fault_index_.emplace(text, faults_.size());
    if (added) faults_.emplace_back(text, Fault());
    Fault& fault = faults_[at->second].second;
    // The rows named: each once, however many faults of the kind it holds.
    if (row_ > 0 && std::find(fault.rows, fault.rows + fault.rows_named, row_) ==
                        fault.rows + fault.rows_named) {
        // With faults in rows 3, 7, 9, 12, 20 and 31, the first five are kept and 31 only sets
        // more_rows, shown as "...".
        if (fault.rows_named < kRowsNamed)
            fault.rows[fault.rows_named++] = row_;
        else
            fault.more_rows = true;
    }
    if (++fault.count > 1) {
        // Repeats of a kind past the bound still add to untold_: such a kind seen three times adds
        // 3 there and 1 to untold_kinds_.
        if (fault.untold) ++untold_;
        return;
    }
    if (told_ >= kMaxToldFaults) {
        fault.untold = true;
        ++untold_;
        ++untold_kinds_;
        return;
    }
    // Once per file and fault for the whole run: a file read again on every visit is told once.
    static std::set<std::string> told;
    // Returning here leaves told_ as it was, so kinds known from an earlier reading do not use up
    // this scope's bound.
    if (!told.insert(file_ + '\n' + text).second) return;
    fault.told = true;
    ++told_;
    const std::string file = Log::Quote(file_);
    if (row_ > 0)
        VT_LOG(MSG_WARNING, file << ": row " << row_ << ": " << text);
    else
        VT_LOG(MSG_WARNING, file << ": " << text);
}

int GetInt(const LuaObject& table, const std::string& key, int def) {
    const LuaObject value = GetField(table, key);
    if (!t_scope || value.IsNil()) return ToInt(value, def);
    if (!value.IsNumber()) {
        ReportKey(key, "is not a number");
        return def;
    }
    // The range is checked on the double, before the conversion to int. The limits lie one past
    // the int range because the fraction is cut off: 2147483647.9 is accepted as 2147483647, while
    // 2147483648 is refused.
    const double number = value.GetNumber(0.0);
    if (!std::isfinite(number)) {
        ReportKey(key, "is not a finite number");
        return def;
    }
    // Truncated toward zero as GetInteger does: past the int range is no number of this key.
    if (number <= double(INT_MIN) - 1.0 || number >= double(INT_MAX) + 1.0) {
        ReportKey(key, "is out of the integer range");
        return def;
    }
    return value.GetInteger(def);
}

float GetFloat(const LuaObject& table, const std::string& key, float def) {
    const LuaObject value = GetField(table, key);
    // Only the checked path replaces NaN and infinity; without a scope ToFloat hands them on.
    if (!t_scope || value.IsNil()) return ToFloat(value, def);
    return CheckedFloat(value, key, def);
}

bool GetBool(const LuaObject& table, const std::string& key, bool def) {
    LuaObject value = GetField(table, key);
    if (value.IsBoolean()) return value.GetBoolean(def);
    if (value.IsNumber()) return value.GetInteger(0) != 0;
    if (t_scope && !value.IsNil()) ReportKey(key, "is not a boolean or a number");
    return def;
}

std::string GetString(const LuaObject& table, const std::string& key, const std::string& def) {
    const LuaObject value = GetField(table, key);
    // Only the report happens here; ToString then gives the default for the same wrong type.
    if (t_scope && !value.IsNil() && !value.IsString()) ReportKey(key, "is not a string");
    return ToString(value, def);
}

math::Vec2 GetVec2(const LuaObject& table, const std::string& key, const math::Vec2& def) {
    const LuaObject value = GetField(table, key);
    if (!t_scope || value.IsNil()) return ToVec2(value, def);
    float v[2] = {def.x, def.y};
    CheckedFloats(value, key, v, 2);
    return math::Vec2(v[0], v[1]);
}

math::Vec4 GetVec4(const LuaObject& table, const std::string& key, const math::Vec4& def) {
    const LuaObject value = GetField(table, key);
    if (!t_scope || value.IsNil()) return ToVec4(value, def);
    float v[4] = {def.x, def.y, def.z, def.w};
    CheckedFloats(value, key, v, 4);
    return math::Vec4(v[0], v[1], v[2], v[3]);
}

float GetGlobalFloat(const std::string& table_name, LuaState* state, const std::string& key,
                     float def) {
    if (!state) return def;
    return GetFloat(GetGlobal(state, table_name), key, def);
}

}  // namespace script

void LogScriptError(const char* text) {
    if (!text) return;
    // Goes through Say rather than straight to the log, so an error repeated in a loop folds like
    // printed lines while a ScriptLines lives.
    script::ScriptLines::Say(MSG_SCRIPT, text, std::strlen(text));
}
