#include "platform/luaplus/luaplus.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "platform/luaplus/block_pool.h"
#include "platform/luaplus/data_environment.h"
#include "platform/luaplus/data_gate.h"
#include "platform/luaplus/environment_keys.h"
#include "platform/luaplus/lazy_globals.h"
#include "platform/luaplus/lua_libs.h"
#include "platform/luaplus/lua_translate.h"
#include "platform/luaplus/run_guard.h"
#include "platform/luaplus/typed_views.h"

namespace luaplus {

namespace detail {
struct StateCore {
    lua_State* L = nullptr;
};
}  // namespace detail

namespace {

int InstallLazy(lua_State* L) {
    detail::SetStateAllowList(L, static_cast<const AllowList*>(lua_touserdata(L, 2)));
    detail::InstallLazyGlobals(L, lua_toboolean(L, 1) != 0);
    return 0;
}

int Panic(lua_State* L) {
    const char* msg = lua_tostring(L, -1);
    ReportError(msg ? msg : "unprotected error in a Lua call");
    return 0;  // Lua aborts
}

}  // namespace

// ---- running chunks -------------------------------------------------------------------------

namespace {

// Reports the error value on top of the stack, stores its text and pops it. Allocates nothing
// on the state, so it cannot raise where nothing protects it.
void FailWithTop(lua_State* L, std::string* error) {
    char buffer[64];
    const char* text = detail::ErrorText(L, -1, buffer);
    ReportError(text);
    if (error) {
        try {
            *error = text ? text : "";
        } catch (...) {
            error->clear();
        }
    }
    lua_pop(L, 1);
}

}  // namespace

// ---- compiled chunks -------------------------------------------------------------------------

namespace {

// Chunks larger than this are compiled each time (they are rare and would crowd the cache).
constexpr size_t kLargestCachedChunk = 64 * 1024;

struct ChunkCache {
    std::mutex mutex;
    size_t limit = 4 * 1024 * 1024;
    size_t used = 0;
    // Key: the chunk name, a NUL, then the text. Value: the compiled chunk (lua_dump).
    std::unordered_map<std::string, std::string> chunks;
};

ChunkCache& Cache() {
    static ChunkCache cache;
    return cache;
}

std::string CacheKey(const char* bytes, size_t size, const std::string& chunkname) {
    std::string key;
    key.reserve(chunkname.size() + 1 + size);
    key.append(chunkname).push_back('\0');
    key.append(bytes, size);
    return key;
}

int AppendDump(lua_State*, const void* p, size_t size, void* out) {
    try {
        static_cast<std::string*>(out)->append(static_cast<const char*>(p), size);
    } catch (...) {
        return 1;  // nothing may unwind through Lua: the dump stops, nothing is kept
    }
    return 0;
}

// Pushes the cached compiled form of the chunk; false when there is none.
bool LoadCached(lua_State* L, const std::string& key, const std::string& chunkname) {
    ChunkCache& cache = Cache();
    std::lock_guard<std::mutex> lock(cache.mutex);
    auto it = cache.chunks.find(key);
    if (it == cache.chunks.end()) return false;
    if (luaL_loadbufferx(L, it->second.data(), it->second.size(), chunkname.c_str(), "b") == LUA_OK)
        return true;
    lua_pop(L, 1);  // cannot happen for our own dump; compile the text instead
    cache.used -= it->first.size() + it->second.size();
    cache.chunks.erase(it);
    return false;
}

// Keeps the compiled function on top of the stack under `key`.
void Remember(lua_State* L, std::string&& key) {
    std::string compiled;
    if (lua_dump(L, AppendDump, &compiled) != 0 || compiled.empty()) return;
    ChunkCache& cache = Cache();
    std::lock_guard<std::mutex> lock(cache.mutex);
    const size_t bytes = key.size() + compiled.size();
    if (bytes > cache.limit) return;
    if (cache.used + bytes > cache.limit) {
        cache.chunks.clear();
        cache.used = 0;
    }
    if (cache.chunks.emplace(std::move(key), std::move(compiled)).second) cache.used += bytes;
}

bool Compile(lua_State* L, const char* bytes, size_t size, const std::string& chunkname,
             std::string* error);

int ChargeProtected(lua_State* L) {
    ChargeRun(L, (long long)lua_tonumber(L, 1));
    return 0;
}

// Charges compiling a chunk of `size` bytes to the run (if any) under protection; a run that stops
// on it is reported as a compile error.
bool ChargeCompile(lua_State* L, size_t size, std::string* error) {
    lua_pushcfunction(L, ChargeProtected);
    lua_pushnumber(L, lua_Number(kChunkUnits + double(size) * kParseUnitsPerByte));
    if (lua_pcall(L, 1, 0, 0) == LUA_OK) return true;
    FailWithTop(L, error);
    return false;
}

}  // namespace

void SetChunkCacheLimit(size_t bytes) {
    ChunkCache& cache = Cache();
    std::lock_guard<std::mutex> lock(cache.mutex);
    cache.limit = bytes;
    cache.chunks.clear();
    cache.used = 0;
}

size_t ChunkCacheEntries() {
    std::lock_guard<std::mutex> lock(Cache().mutex);
    return Cache().chunks.size();
}

bool LoadChunk(lua_State* L, const void* data, size_t size, const std::string& chunkname,
               std::string* error) {
    // Nothing here raises: a failure is reported and returned (the C++ objects of this frame
    // and the caller's end normally).
    if (!lua_checkstack(L, 4)) {
        ReportError("stack overflow");
        if (error) *error = "stack overflow";
        return false;
    }
    // A chunk costs its text whether it was compiled before or not: a file passes or fails
    // alike.
    if (!ChargeCompile(L, size, error)) return false;
    const char* bytes = static_cast<const char*>(data);
    size_t limit;
    {
        std::lock_guard<std::mutex> lock(Cache().mutex);
        limit = Cache().limit;
    }
    if (limit == 0 || size > kLargestCachedChunk) return Compile(L, bytes, size, chunkname, error);
    std::string key;
    try {
        key = CacheKey(bytes, size, chunkname);
    } catch (...) {
        return Compile(L, bytes, size, chunkname, error);
    }
    if (LoadCached(L, key, chunkname)) return true;
    if (!Compile(L, bytes, size, chunkname, error)) return false;
    try {
        Remember(L, std::move(key));
    } catch (...) {
        // not kept: compiled again next time
    }
    return true;
}

namespace {

// What CompileProtected compiles; the strings belong to Compile's frame.
struct CompileJob {
    const char* text;
    size_t size;
    const char* chunkname;
    // When the translation failed and the text does not compile either: the translator's
    // message replaces Lua's.
    const std::string* translator_error;
};

// Source handed to the parser a piece at a time: the run's deadline is looked at between them.
struct SourceReader {
    const char* next;
    size_t left;
};

constexpr size_t kSourcePiece = 64 * 1024;

const char* ReadSource(lua_State* L, void* data, size_t* size) {
    auto* source = static_cast<SourceReader*>(data);
    if (source->left == 0) return nullptr;
    ChargeRun(L, 0);  // raises inside the parser's protection once the run stopped
    const char* piece = source->next;
    *size = std::min(source->left, kSourcePiece);
    source->next += *size;
    source->left -= *size;
    return piece;
}

// Compiles the job (light userdata 1) and returns the function; raises the error otherwise.
int CompileProtected(lua_State* L) {
    const auto* job = static_cast<const CompileJob*>(lua_touserdata(L, 1));
    SourceReader source{job->text, job->size};
    // Text only, as luaL_loadbufferx with mode "t": a precompiled chunk is refused.
    const int status = lua_load(L, ReadSource, &source, job->chunkname, "t");
    if (status == LUA_OK) return 1;
    if (status == LUA_ERRSYNTAX && job->translator_error) {
        lua_pop(L, 1);
        lua_pushlstring(L, job->translator_error->data(), job->translator_error->size());
    }
    return lua_error(L);
}

// Compiles under protection: nothing raises past the C++ objects of the caller.
bool RunCompile(lua_State* L, const CompileJob& job, std::string* error) {
    lua_pushcfunction(L, CompileProtected);
    lua_pushlightuserdata(L, const_cast<CompileJob*>(&job));
    if (lua_pcall(L, 1, 1, 0) == LUA_OK) return true;
    FailWithTop(L, error);
    return false;
}

bool Compile(lua_State* L, const char* bytes, size_t size, const std::string& chunkname,
             std::string* error) {
    if (!MayNeedTranslation(std::string_view(bytes, size)))  // plain Lua: no copy
        return RunCompile(L, {bytes, size, chunkname.c_str(), nullptr}, error);
    TranslateResult tr;
    try {
        tr = Translate(std::string_view(bytes, size), chunkname);
    } catch (...) {                               // out of memory, told in Lua's words
        lua_pushliteral(L, "not enough memory");  // made with the state: allocates nothing
        FailWithTop(L, error);
        return false;
    }
    if (tr.ok)
        return RunCompile(L, {tr.text.data(), tr.text.size(), chunkname.c_str(), nullptr}, error);
    // The text may still be plain Lua that the translator did not follow.
    return RunCompile(L, {bytes, size, chunkname.c_str(), &tr.error}, error);
}

}  // namespace

bool CallChunk(lua_State* L, int nargs, int nresults, std::string* error) {
    if (lua_pcall(L, nargs, nresults, 0) == LUA_OK) return true;
    FailWithTop(L, error);
    return false;
}

// ---- the data environment ----------------------------------------------------------------------

DataEnvironmentScope::DataEnvironmentScope(lua_State* L) : L_(L) {
    switch (detail::EnterDataEnvironment(L)) {
        case detail::DataEnvironment::kEntered:
            entered_ = true;
            break;
        case detail::DataEnvironment::kAlready:
            break;
        case detail::DataEnvironment::kFailed:
            ok_ = false;
            break;
    }
}

DataEnvironmentScope::~DataEnvironmentScope() {
    if (entered_) detail::LeaveDataEnvironment(L_);
}

bool InDataEnvironment(lua_State* L) { return detail::InDataEnvironment(L); }

void SetDataCallRunner(DataCallRunner runner) { detail::SetDataCallRunner(runner); }

bool RunsAsData(lua_State* L) { return detail::env::RunsAsData(L); }

void DataCallGate(lua_State* L, lua_Debug* ar) { detail::GateDataCall(L, ar); }

std::vector<std::string> ListBindings(lua_State* L) { return detail::ListBindings(L); }

// ---- Object ----------------------------------------------------------------------------------

Object::Object(const Object& other) : core_(other.core_) {
    if (other.PushSelf()) {
        ref_ = luaL_ref(core_->L, LUA_REGISTRYINDEX);
    }
}

Object::Object(Object&& other) noexcept
    : core_(std::move(other.core_)), ref_(std::exchange(other.ref_, LUA_REFNIL)) {}

Object& Object::operator=(const Object& other) {
    if (this != &other) {
        Object copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Object& Object::operator=(Object&& other) noexcept {
    if (this != &other) {
        if (core_ && core_->L) luaL_unref(core_->L, LUA_REGISTRYINDEX, ref_);
        core_ = std::move(other.core_);
        ref_ = std::exchange(other.ref_, LUA_REFNIL);
    }
    return *this;
}

Object::~Object() {
    if (core_ && core_->L) luaL_unref(core_->L, LUA_REGISTRYINDEX, ref_);
}

Object Object::FromStack(const State& state, int index) {
    lua_State* L = state.RawState();
    if (!L) return Object();
    lua_pushvalue(L, index);
    return Object(state.core_, luaL_ref(L, LUA_REGISTRYINDEX));
}

bool Object::IsLive() const { return core_ && core_->L; }

lua_State* Object::GetCState() const { return core_ ? core_->L : nullptr; }

bool Object::PushSelf() const {
    if (!IsLive()) return false;
    lua_rawgeti(core_->L, LUA_REGISTRYINDEX, ref_);  // LUA_REFNIL reads as nil
    return true;
}

void Object::Push(lua_State* L) const {
    if (IsLive() && ref_ != LUA_REFNIL) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, ref_);
    } else {
        lua_pushnil(L);
    }
}

int Object::Type() const {
    if (!IsLive() || ref_ == LUA_REFNIL || ref_ == LUA_NOREF) return LUA_TNIL;
    PushSelf();
    int type = lua_type(core_->L, -1);
    lua_pop(core_->L, 1);
    return type;
}

const char* Object::TypeName() const {
    lua_State* L = GetCState();
    int type = Type();
    return L ? lua_typename(L, type) : "nil";
}

Object Object::GetField(std::string_view key) const {
    if (!PushSelf()) return Object();
    lua_State* L = core_->L;
    if (lua_type(L, -1) != LUA_TTABLE) {
        lua_pop(L, 1);
        return Object();
    }
    lua_pushlstring(L, key.data(), key.size());
    lua_rawget(L, -2);
    Object result(core_, luaL_ref(L, LUA_REGISTRYINDEX));
    lua_pop(L, 1);
    return result;
}

Object Object::GetIndex(long long index) const {
    if (!PushSelf()) return Object();
    lua_State* L = core_->L;
    if (lua_type(L, -1) != LUA_TTABLE) {
        lua_pop(L, 1);
        return Object();
    }
    lua_pushnumber(L, static_cast<lua_Number>(index));
    lua_rawget(L, -2);
    Object result(core_, luaL_ref(L, LUA_REGISTRYINDEX));
    lua_pop(L, 1);
    return result;
}

size_t Object::Length() const {
    if (!PushSelf()) return 0;
    lua_State* L = core_->L;
    int type = lua_type(L, -1);
    size_t len = (type == LUA_TTABLE || type == LUA_TSTRING) ? lua_rawlen(L, -1) : 0;
    lua_pop(L, 1);
    return len;
}

std::vector<Object::Row> Object::Rows(size_t at_most, size_t* total, size_t* scan_room,
                                      size_t* odd_keys, double* least_odd) const {
    std::vector<Row> rows;
    if (total) *total = 0;
    if (odd_keys) *odd_keys = 0;
    if (least_odd) *least_odd = 0.0;
    if (!PushSelf()) return rows;
    lua_State* L = core_->L;
    if (lua_type(L, -1) != LUA_TTABLE) {
        lua_pop(L, 1);
        return rows;
    }
    // Keys past 2^53 are no positions a double tells apart: not rows.
    constexpr lua_Number kLastPosition = 9007199254740992.0;
    const size_t length = lua_rawlen(L, -1);
    // One pass over the entries: the positive integer keys, and whether they are 1..length.
    size_t count = 0, within = 0, entries = 0, odd = 0;
    lua_Number least = 0.0;
    const auto out_of_room = [&] {
        lua_pop(L, 1);
        if (total) *total = SIZE_MAX;
        return rows;
    };
    lua_pushnil(L);
    while (lua_next(L, -2)) {
        lua_pop(L, 1);
        if (scan_room) {
            if (*scan_room == 0) {
                lua_pop(L, 1);  // the key
                return out_of_room();
            }
            --*scan_room;
        }
        ++entries;
        if (lua_type(L, -1) != LUA_TNUMBER) continue;
        const lua_Number key = lua_tonumber(L, -1);
        if (key >= 1 && key <= kLastPosition && key == std::floor(key)) {
            ++count;
            if (key <= lua_Number(length)) ++within;
        } else {
            if (odd == 0 || key < least) least = key;
            ++odd;
        }
    }
    if (total) *total = count;
    if (odd_keys) *odd_keys = odd;
    if (least_odd) *least_odd = least;
    std::vector<long long> keys;
    if (count == length && within == length) {
        // A sequence: its first positions are its first rows.
        keys.resize(std::min(count, at_most));
        for (size_t i = 0; i < keys.size(); ++i) keys[i] = (long long)i + 1;
    } else {
        // Rows past a hole or far apart: the `at_most` smallest keys, kept in a heap so the
        // memory stays within the bound whatever the table holds.
        if (scan_room) {
            if (*scan_room < entries) {
                *scan_room = 0;
                return out_of_room();
            }
            *scan_room -= entries;
        }
        lua_pushnil(L);
        while (at_most > 0 && lua_next(L, -2)) {
            lua_pop(L, 1);
            if (lua_type(L, -1) != LUA_TNUMBER) continue;
            const lua_Number key = lua_tonumber(L, -1);
            if (!(key >= 1 && key <= kLastPosition && key == std::floor(key))) continue;
            const long long position = (long long)key;
            if (keys.size() < at_most) {
                keys.push_back(position);
                std::push_heap(keys.begin(), keys.end());
            } else if (position < keys.front()) {
                std::pop_heap(keys.begin(), keys.end());
                keys.back() = position;
                std::push_heap(keys.begin(), keys.end());
            }
        }
        std::sort(keys.begin(), keys.end());
    }
    rows.reserve(keys.size());
    for (const long long position : keys) {
        lua_pushnumber(L, lua_Number(position));
        lua_rawget(L, -2);
        rows.push_back({position, Object(core_, luaL_ref(L, LUA_REGISTRYINDEX))});
    }
    lua_pop(L, 1);
    return rows;
}

const void* Object::Identity() const {
    if (!PushSelf()) return nullptr;
    const void* id = lua_topointer(core_->L, -1);
    lua_pop(core_->L, 1);
    return id;
}

size_t Object::CountEntries(size_t at_most) const {
    if (!PushSelf()) return 0;
    lua_State* L = core_->L;
    size_t count = 0;
    if (lua_type(L, -1) == LUA_TTABLE) {
        lua_pushnil(L);
        while (count < at_most && lua_next(L, -2)) {
            ++count;
            lua_pop(L, 1);
        }
        if (count == at_most) lua_pop(L, 1);  // the key lua_next left (or the first nil)
    }
    lua_pop(L, 1);
    return count;
}

double Object::GetNumber(double def) const {
    if (!PushSelf()) return def;
    lua_State* L = core_->L;
    double value = lua_type(L, -1) == LUA_TNUMBER ? lua_tonumber(L, -1) : def;
    lua_pop(L, 1);
    return value;
}

int Object::GetInteger(int def) const {
    if (!IsNumber()) return def;
    double v = std::trunc(GetNumber(0.0));
    if (std::isnan(v)) return def;
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}

bool Object::GetBoolean(bool def) const {
    if (!PushSelf()) return def;
    lua_State* L = core_->L;
    bool value = lua_type(L, -1) == LUA_TBOOLEAN ? lua_toboolean(L, -1) != 0 : def;
    lua_pop(L, 1);
    return value;
}

std::string Object::GetString(const std::string& def) const {
    if (!PushSelf()) return def;
    lua_State* L = core_->L;
    std::string value = def;
    if (lua_type(L, -1) == LUA_TSTRING) {
        size_t len = 0;
        const char* s = lua_tolstring(L, -1, &len);
        value.assign(s, len);
    }
    lua_pop(L, 1);
    return value;
}

// ---- TableIterator -----------------------------------------------------------------------------

bool TableIterator::Next() {
    if (done_ || !table_.PushSelf()) return false;
    lua_State* L = table_.core_->L;
    if (lua_type(L, -1) != LUA_TTABLE) {
        lua_pop(L, 1);
        done_ = true;
        return false;
    }
    key_.Push(L);
    if (!lua_next(L, -2)) {
        lua_pop(L, 1);
        done_ = true;
        key_ = Object();
        value_ = Object();
        return false;
    }
    value_ = Object(table_.core_, luaL_ref(L, LUA_REGISTRYINDEX));
    key_ = Object(table_.core_, luaL_ref(L, LUA_REGISTRYINDEX));
    lua_pop(L, 1);
    return true;
}

// ---- State -------------------------------------------------------------------------------------

std::unique_ptr<State> State::Create() { return Create(Options()); }

std::unique_ptr<State> State::Create(const Options& options) {
    std::unique_ptr<BlockPool> pool;
    lua_State* L = nullptr;
    if (options.pooled) {
        pool = std::make_unique<BlockPool>();
        L = lua_newstate(options.alloc ? options.alloc : &PoolAlloc, pool.get());
    } else {
        L = options.alloc ? lua_newstate(options.alloc, options.allocData) : luaL_newstate();
    }
    if (!L) return nullptr;
    lua_atpanic(L, Panic);
    if (pool) BlockPool::Register(L, pool.get());
    lua_pushcfunction(L, InstallLazy);
    lua_pushboolean(L, options.dataOnly);
    lua_pushlightuserdata(L, const_cast<AllowList*>(options.allowList));
    if (lua_pcall(L, 2, 0, 0) != LUA_OK) {
        ReportError(lua_tostring(L, -1));
        lua_close(L);
        return nullptr;
    }
    std::unique_ptr<State> state(new State());
    state->core_ = std::make_shared<detail::StateCore>();
    state->core_->L = L;
    state->pool_ = std::move(pool);
    return state;
}

State::~State() {
    if (core_ && core_->L) {
        lua_close(core_->L);
        core_->L = nullptr;
    }
}

lua_State* State::GetCState() const {
    lua_State* L = RawState();
    if (L && !detail::OpenBindings(L)) {
        ReportError(lua_tostring(L, -1));
        lua_pop(L, 1);
    }
    return L;
}

lua_State* State::RawState() const { return core_ ? core_->L : nullptr; }

bool State::Load(const void* data, size_t size, const std::string& chunkname, std::string* error) {
    return LoadChunk(RawState(), data, size, chunkname, error);
}

bool State::Call(int nargs, int nresults, std::string* error) {
    return CallChunk(RawState(), nargs, nresults, error);
}

bool State::RunBuffer(const void* data, size_t size, const std::string& chunkname,
                      std::string* error) {
    if (!Load(data, size, chunkname, error)) return false;
    int base = lua_gettop(RawState()) - 1;
    if (!Call(0, LUA_MULTRET, error)) return false;
    lua_settop(RawState(), base);
    return true;
}

bool State::RunString(std::string_view code, const std::string& chunkname, std::string* error) {
    return RunBuffer(code.data(), code.size(), chunkname, error);
}

Object State::GetGlobals() const {
    lua_State* L = RawState();
    if (!L) return Object();
    if (!detail::OpenAllGroups(L)) {  // the table handed out must hold every global
        ReportError(lua_tostring(L, -1));
        lua_pop(L, 1);
    }
    lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
    return Object(core_, luaL_ref(L, LUA_REGISTRYINDEX));
}

Object State::GetGlobal(std::string_view name) const {
    lua_State* L = RawState();
    if (!L) return Object();
    if (!detail::OpenGroupOf(L, name)) {
        ReportError(lua_tostring(L, -1));
        lua_pop(L, 1);
    }
    detail::PushEngineGlobal(L, name);
    return Object(core_, luaL_ref(L, LUA_REGISTRYINDEX));
}

void State::SetGlobalFunction(const char* name, lua_CFunction fn) {
    lua_State* L = RawState();
    detail::PushRealGlobals(L);
    lua_pushcfunction(L, fn);
    lua_setfield(L, -2, name);
    lua_pop(L, 1);
}

}  // namespace luaplus
