// luaplus: Lua states and value handles for the engine, over Lua 5.2 and luabind 0.9.1.
//
// Implemented:
//  [x] states with the standard libraries (base, coroutine, package, table, io, os, string,
//      math, debug, bit32) and luabind; each opens when a script or native code first reaches
//      for it, invisibly to scripts (lazy_globals.h); optional custom allocator
//  [x] data states (Options::dataOnly): only what data files need, nothing a run's guard could
//      not stop (no metatables, so no finalizers; no patterns; no files); a pooled state's
//      bytes are counted and a run's memory budget refuses the allocation that would pass it
//  [x] the same for a while on a full state (DataEnvironmentScope): the data environment, built
//      from one allow-list (data_allowed.h) of library functions and engine bindings; nothing
//      falls through to the state's globals, calls of bindings off the list are refused
//      (DataCallGate), and a typed command reaches data's functions only as data runs
//  [x] running a byte buffer or a string as one chunk under a chunk name; text chunks only
//      (precompiled chunks are refused); compiling is charged to a run's budget by its bytes
//  [x] library functions whose work grows with their arguments charge it to a run's budget
//      first (run_guard.h, ChargeRun); table.sort and table.maxn are Lua's own algorithms,
//      charging as they go; nothing with a destructor is alive where a Lua error can unwind
//  [x] error hook: compile errors and run-time errors of a run, and errors caught by
//      pcall/xpcall inside scripts (unless the script raised them itself with error() or
//      assert()), are passed to one settable callback; pcall/xpcall still return the message
//  [x] value handles (Object): copyable, "not live" once the state is gone (then they read as
//      nil); type tests, raw field and index access, length, iteration, typed reads that never
//      raise
//  [x] Lua 5.1 functions dropped by 5.2: table.getn, math.mod, string.gfind, setfenv/getfenv
//      (functions and stack levels), unpack and loadstring
//  [x] language extensions, translated at load time keeping line numbers (lua_translate.h):
//      `continue`; `&` `|` `^^` `<<` `>>` on 32-bit unsigned integers; also applied to text
//      given to load/loadstring/loadfile from scripts
//  [x] string.pack / string.unpack (format codes below), io.readall / io.writeall
//  [ ] modules loaded by require are not translated (package searchers read files themselves)
//  [ ] errors inside coroutines are reported only when they reach a run or a pcall
//  [ ] other 5.1 leftovers (table.foreach, table.setn, gcinfo, newproxy) are not provided
//  [ ] getfenv/setfenv on threads and userdata, and setfenv(0, t) (5.1 allowed them)
//
// string.pack(fmt, v1, ...) -> string; string.unpack(fmt, s [, pos]) -> v1, ..., next pos
//   '<' little endian (default), '>' big endian, '=' native order, ' ' ignored
//   'b' 'B' signed/unsigned 8-bit, 'h' 'H' 16-bit, 'i' 'I' 32-bit integers (range checked)
//   'f' 32-bit float, 'd' 64-bit double
//   'z' zero-terminated string, 's' string with a 32-bit length prefix, 'cN' N raw bytes
//   (pack pads with zeros, a longer string is an error), 'x' one zero byte
// io.readall(path) -> whole file as a string, or nil and a message
// io.writeall(path, data) -> true, or nil and a message; written to a temporary file in the
//   same folder, then renamed over the target
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <lua.hpp>

#include "platform/luaplus/data_allowed.h"
#include "platform/luaplus/error_hook.h"

namespace luaplus {

namespace detail {
struct StateCore;
}

class State;
class BlockPool;

// Translates and compiles `size` bytes as one text chunk on `L` (any state made by
// State::Create, or one of its threads) and pushes the function. On failure the error is
// reported to the hook, copied into `error` (when given) and nothing is pushed.
// Compiled chunks are remembered by their text and chunk name (see SetChunkCacheLimit): a data
// file run again on a fresh state is not parsed again.
bool LoadChunk(lua_State* L, const void* data, size_t size, const std::string& chunkname,
               std::string* error = nullptr);

// The bytes of compiled chunks kept for LoadChunk (their text and compiled form counted); when
// more would be kept the cache starts afresh. 0 turns it off. Default 4 MiB. Only chunks this
// process compiled itself are ever loaded from it.
void SetChunkCacheLimit(size_t bytes);
// Chunks held by the cache now.
size_t ChunkCacheEntries();

// Calls the function below `nargs` arguments in protected mode; the results (`nresults`, or all
// with LUA_MULTRET) stay on the stack. A failure is reported as for LoadChunk and leaves
// nothing on the stack.
bool CallChunk(lua_State* L, int nargs, int nresults, std::string* error = nullptr);

// While one lives, the code a full state runs (chunks compiled meanwhile, dofile's too, and
// strings' methods) sees the state's data environment in place of its globals
// (data_environment.h): the allow-list's library functions and engine bindings, and what data
// itself assigned; the state's other globals are refused or read as nil. On a data state, and
// inside another scope on the same state, it changes nothing. A run in it takes DataCallGate as
// its call gate (RunLimits::call_gate).
class DataEnvironmentScope {
public:
    explicit DataEnvironmentScope(lua_State* L);
    ~DataEnvironmentScope();
    DataEnvironmentScope(const DataEnvironmentScope&) = delete;
    DataEnvironmentScope& operator=(const DataEnvironmentScope&) = delete;
    // False when the environment could not be made (reported): nothing may run as data then.
    bool Ok() const { return ok_; }

private:
    lua_State* L_;
    bool entered_ = false;
    bool ok_ = true;
};

// Whether a DataEnvironmentScope holds the data environment of the full state `L` now.
bool InDataEnvironment(lua_State* L);
// Whether what runs on `L` now runs as data: a data state, or a full state in its environment.
bool RunsAsData(lua_State* L);

// The call gate of data runs on a full state: a call of an engine binding off the state's
// allow-list is refused ("<name> is not available to data files"), however it was reached; every
// call into the engine is charged (kEngineCallUnits) and looks at the budget and the interrupt.
void DataCallGate(lua_State* L, lua_Debug* ar);

// Runs a function of data's for a typed command: the function is on `L` below `nargs`
// arguments; the runner calls it as data (in the data environment, on a data run's budget and
// gate) and leaves its results, returning their count, or returns -1 with nothing left when the
// run failed (told by the runner). `name` names it ("QuitGame"). Set once by the script layer.
using DataCallRunner = int (*)(lua_State* L, int nargs, const char* name);
void SetDataCallRunner(DataCallRunner runner);

// Every binding of the state by its name ("GetUIMan", "UIManager:GetPanel", "Vec2").
std::vector<std::string> ListBindings(lua_State* L);

// A handle on one Lua value: the value is kept in the state's registry while the handle lives.
// A handle without a live state behaves as nil. All reads use raw access and never raise.
class Object {
public:
    Object() = default;
    Object(const Object& other);
    Object(Object&& other) noexcept;
    Object& operator=(const Object& other);
    Object& operator=(Object&& other) noexcept;
    ~Object();

    // Takes the value at stack index `index` of `L` (which must belong to `state`).
    static Object FromStack(const State& state, int index);

    bool IsLive() const;
    int Type() const;  // LUA_T*; LUA_TNIL when not live
    const char* TypeName() const;
    bool IsNil() const { return Type() == LUA_TNIL; }
    bool IsTable() const { return Type() == LUA_TTABLE; }
    bool IsNumber() const { return Type() == LUA_TNUMBER; }  // numbers only, not numeric strings
    bool IsString() const { return Type() == LUA_TSTRING; }  // strings only, not numbers
    bool IsBoolean() const { return Type() == LUA_TBOOLEAN; }
    bool IsFunction() const { return Type() == LUA_TFUNCTION; }

    // t[key] of a table; a nil object for anything that is not a table.
    Object GetField(std::string_view key) const;
    // t[index] of a table (1-based as in Lua); a nil object for anything that is not a table.
    Object GetIndex(long long index) const;
    // Raw length of a table (border of its sequence) or of a string; 0 for anything else.
    size_t Length() const;
    // Number of key/value pairs of a table (all keys); 0 for anything else. Counting stops at
    // `at_most`, so a check of a huge table costs no more than the bound.
    size_t CountEntries(size_t at_most = SIZE_MAX) const;
    // The values at positive integer keys (up to 2^53), by position: the rows past a hole
    // too, not only those up to Length(). At most `at_most`, the first positions; `total`
    // (when given) gets how many the table has. Found from the entries the table has, so a
    // table whose length lies far beyond them (rows at 1, 2, 4 ... 2^29) costs only its
    // entries, and the memory taken stays within the bound. Empty for anything but a table.
    // With `scan_room`, each entry looked at takes one from it; when it runs out the walk
    // stops, gives no row and sets `total` (when given) to SIZE_MAX. Number keys that are no
    // position (0, -1, 2.5, past 2^53) are no rows: `odd_keys` (when given) gets their count
    // and `least_odd` (when given) the least of them.
    struct Row;
    std::vector<Row> Rows(size_t at_most = SIZE_MAX, size_t* total = nullptr,
                          size_t* scan_room = nullptr, size_t* odd_keys = nullptr,
                          double* least_odd = nullptr) const;
    // The address identifying a table (or other reference value); null for plain values, so two
    // objects holding one table compare equal.
    const void* Identity() const;

    // Typed reads: the value when it has the type, else the default.
    double GetNumber(double def = 0.0) const;
    // Numbers truncated toward zero, clamped to the int range; NaN yields the default.
    int GetInteger(int def = 0) const;
    bool GetBoolean(bool def = false) const;
    std::string GetString(const std::string& def = std::string()) const;

    // Pushes the value onto `L` (nil when not live). `L` must be the object's state (or one of
    // its threads).
    void Push(lua_State* L) const;

    lua_State* GetCState() const;

private:
    friend class State;
    class BlockPool;
    friend class TableIterator;
    Object(std::shared_ptr<detail::StateCore> core, int ref) : core_(std::move(core)), ref_(ref) {}
    bool PushSelf() const;  // pushes onto the own state; false when not live

    std::shared_ptr<detail::StateCore> core_;
    int ref_ = LUA_REFNIL;
};

struct Object::Row {
    long long index;
    Object value;
};

// Walks the pairs of a table in Lua's `next` order:
//   for (TableIterator it(t); it.Next();) use(it.Key(), it.Value());
// Changing the table while iterating (other than assigning existing fields) is not allowed.
class TableIterator {
public:
    explicit TableIterator(const Object& table) : table_(table) {}
    bool Next();
    const Object& Key() const { return key_; }
    const Object& Value() const { return value_; }

private:
    Object table_;
    Object key_;
    Object value_;
    bool done_ = false;
};

class State {
public:
    struct Options {
        lua_Alloc alloc = nullptr;  // nullptr: the standard allocator (or PoolAlloc if pooled)
        void* allocData = nullptr;
        // The state gets a BlockPool of its own (block_pool.h), passed to `alloc` as its user
        // data instead of allocData, and freed after the state closes. Its bytes are counted,
        // so that a run's memory budget refuses the allocation that would pass it.
        bool pooled = false;
        // A state for data files (lazy_globals.h): only what tables of data need, nothing that
        // could run unchecked by a run's guard or when the state closes (no metatables, so no
        // finalizers; no patterns; no files, modules, debug library or luabind classes).
        bool dataOnly = false;
        // What data may reach on the state (data_allowed.h); null: the engine's list.
        const AllowList* allowList = nullptr;
    };

    // Creates a state with the standard libraries, luabind, the 5.1 compatibility functions and
    // the extension libraries. Returns null when Lua cannot create a state.
    static std::unique_ptr<State> Create();
    static std::unique_ptr<State> Create(const Options& options);
    ~State();
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    // The raw state for native code. luabind is opened on it first, so bindings can be
    // registered on what this returns.
    lua_State* GetCState() const;
    // The raw state as it is, for work that registers no bindings (hooks, stack reads).
    lua_State* RawState() const;

    // Translates and compiles `size` bytes as one chunk and pushes the function. On failure the
    // error is reported to the hook, copied into `error` (when given) and nothing is pushed.
    bool Load(const void* data, size_t size, const std::string& chunkname,
              std::string* error = nullptr);

    // Loads and runs a chunk; results are dropped. Errors are reported as for Load.
    bool RunBuffer(const void* data, size_t size, const std::string& chunkname,
                   std::string* error = nullptr);
    bool RunString(std::string_view code, const std::string& chunkname = "=(string)",
                   std::string* error = nullptr);

    // The bytes of compiled chunks kept for LoadChunk (their text and compiled form counted); when
    // more would be kept the cache starts afresh. 0 turns it off. Default 4 MiB. Only chunks this
    // process compiled itself are ever loaded from it.
    void SetChunkCacheLimit(size_t bytes);
    // Chunks held by the cache now.
    size_t ChunkCacheEntries();

    // Calls the function below `nargs` arguments on the stack in protected mode; the results
    // (`nresults`, or all with LUA_MULTRET) stay on the stack. A failure is reported, its message
    // stored in `error` and nothing is left on the stack.
    bool Call(int nargs, int nresults, std::string* error = nullptr);

    // The globals table (every library opened first, so that it can be walked).
    Object GetGlobals() const;
    // The global of that name (raw access), as the engine reads it: the state's own, else what
    // data assigned in the data environment; a nil object when absent.
    Object GetGlobal(std::string_view name) const;
    void SetGlobalFunction(const char* name, lua_CFunction fn);

private:
    friend class Object;
    State() = default;
    std::shared_ptr<detail::StateCore> core_;
    std::unique_ptr<BlockPool> pool_;
};

}  // namespace luaplus
