#include "platform/luaplus/lua_libs.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/luaplus/error_hook.h"
#include "platform/luaplus/lua_translate.h"
#include "platform/luaplus/run_guard.h"

// Note for every lua_CFunction here: a Lua error unwinds with longjmp, so no C++ object with a
// destructor may be alive where one can be raised.

namespace luaplus::detail {
namespace {

lua_CFunction g_errorFn = nullptr;
lua_CFunction g_assertFn = nullptr;

// ---- 5.1 compatibility -------------------------------------------------------------------------

int TableGetn(lua_State* L) {
    luaL_checktype(L, 1, LUA_TTABLE);
    lua_pushinteger(L, static_cast<lua_Integer>(lua_rawlen(L, 1)));
    return 1;
}

// Pushes the function addressed by argument 1 (a function or a stack level >= 1); for level 0
// pushes nothing and returns false.
bool PushFenvTarget(lua_State* L) {
    if (lua_type(L, 1) == LUA_TFUNCTION) {
        lua_pushvalue(L, 1);
        return true;
    }
    int level = static_cast<int>(luaL_optinteger(L, 1, 1));
    luaL_argcheck(L, level >= 0, 1, "level must be non-negative");
    if (level == 0) return false;
    lua_Debug ar;
    if (!lua_getstack(L, level, &ar)) luaL_argerror(L, 1, "invalid level");
    lua_getinfo(L, "f", &ar);
    return true;
}

int FindEnvUpvalue(lua_State* L, int fn) {
    for (int i = 1;; ++i) {
        const char* name = lua_getupvalue(L, fn, i);
        if (!name) return 0;
        lua_pop(L, 1);
        if (std::strcmp(name, "_ENV") == 0) return i;
    }
}

int GetFenv(lua_State* L) {
    if (!PushFenvTarget(L) || lua_iscfunction(L, -1)) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
        return 1;
    }
    int fn = lua_gettop(L);
    int up = FindEnvUpvalue(L, fn);
    if (up == 0) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
    } else {
        lua_getupvalue(L, fn, up);
    }
    return 1;
}

int SetFenv(lua_State* L) {
    luaL_checktype(L, 2, LUA_TTABLE);
    if (!PushFenvTarget(L)) return luaL_argerror(L, 1, "level 0 is not supported");
    if (lua_iscfunction(L, -1)) {
        return luaL_error(L, "'setfenv' cannot change environment of given object");
    }
    int fn = lua_gettop(L);
    int up = FindEnvUpvalue(L, fn);
    if (up != 0) {
        // Give the function an environment cell of its own, so functions sharing the old one keep
        // their environment.
        if (luaL_loadbuffer(L, "return", 6, "=setfenv") != LUA_OK) return lua_error(L);
        lua_pushvalue(L, 2);
        lua_setupvalue(L, -2, 1);
        lua_upvaluejoin(L, fn, up, lua_gettop(L), 1);
        lua_pop(L, 1);
    }
    lua_pushvalue(L, fn);
    return 1;
}

void CopyField(lua_State* L, const char* table, const char* from, const char* to) {
    lua_getglobal(L, table);
    if (lua_istable(L, -1)) {
        lua_getfield(L, -1, to);
        bool present = !lua_isnil(L, -1);
        lua_pop(L, 1);
        if (!present) {
            lua_getfield(L, -1, from);
            lua_setfield(L, -2, to);
        }
    }
    lua_pop(L, 1);
}

// ---- io.readall / io.writeall ------------------------------------------------------------------

int PushFileError(lua_State* L, const char* path, int err) {
    lua_pushnil(L);
    lua_pushfstring(L, "%s: %s", path, std::strerror(err));
    return 2;
}

// Reads the open file (light userdata 1) into one string; raises when memory runs out.
int ReadOpenFile(lua_State* L) {
    FILE* f = static_cast<FILE*>(lua_touserdata(L, 1));
    luaL_Buffer b;
    luaL_buffinit(L, &b);
    for (;;) {
        char* chunk = luaL_prepbuffer(&b);
        size_t n = std::fread(chunk, 1, LUAL_BUFFERSIZE, f);
        luaL_addsize(&b, n);
        if (n < LUAL_BUFFERSIZE) break;
    }
    luaL_pushresult(&b);
    return 1;
}

int ReadAll(lua_State* L) {
    const char* path = luaL_checkstring(L, 1);
    lua_settop(L, 1);
    FILE* f = std::fopen(path, "rb");
    if (!f) return PushFileError(L, path, errno);
    // Read under protection, so the file is closed whatever raises.
    lua_pushcfunction(L, ReadOpenFile);
    lua_pushlightuserdata(L, f);
    const int status = lua_pcall(L, 1, 1, 0);
    bool failed = std::ferror(f) != 0;
    int err = errno;
    std::fclose(f);
    if (status != LUA_OK) return lua_error(L);
    if (failed) return PushFileError(L, path, err);
    return 1;
}

// Writes `size` bytes of `data` to `path` through a temporary file in the same folder.
// Returns 0 or an errno value.
int WriteFileAtomically(const char* path, const char* data, size_t size) {
    size_t plen = std::strlen(path);
    if (plen == 0) return ENOENT;
    if (plen > PATH_MAX) return ENAMETOOLONG;
    char tmp[PATH_MAX + 16];
    std::memcpy(tmp, path, plen);
    std::memcpy(tmp + plen, ".XXXXXX", 8);
    int fd = mkstemp(tmp);
    if (fd < 0) return errno;
    mode_t mode;
    struct stat st;
    if (stat(path, &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    int err = 0;
    if (fchmod(fd, mode) != 0) err = errno;
    size_t done = 0;
    while (err == 0 && done < size) {
        ssize_t n = write(fd, data + done, size - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
        } else {
            done += static_cast<size_t>(n);
        }
    }
    if (err == 0 && fsync(fd) != 0) err = errno;
    if (close(fd) != 0 && err == 0) err = errno;
    if (err == 0 && std::rename(tmp, path) != 0) err = errno;
    if (err != 0) unlink(tmp);
    return err;
}

int WriteAll(lua_State* L) {
    const char* path = luaL_checkstring(L, 1);
    size_t size = 0;
    const char* data = luaL_checklstring(L, 2, &size);
    int err = WriteFileAtomically(path, data, size);
    if (err != 0) return PushFileError(L, path, err);
    lua_pushboolean(L, 1);
    return 1;
}

// ---- reporting pcall / xpcall ------------------------------------------------------------------

// True when the error being handled was raised by the script itself through error() or
// assert(); level 1 of the handler's stack is the function that raised it.
bool RaisedByScript(lua_State* L) {
    lua_Debug ar;
    if (!lua_getstack(L, 1, &ar)) return false;
    if (!lua_getinfo(L, "f", &ar)) return false;
    lua_CFunction fn = lua_tocfunction(L, -1);
    lua_pop(L, 1);
    return fn != nullptr && (fn == g_errorFn || fn == g_assertFn);
}

void ReportTop(lua_State* L, int index) {
    char buffer[64];
    ReportError(ErrorText(L, index, buffer));
}

int ReportingHandler(lua_State* L) {
    if (!RaisedByScript(L)) ReportTop(L, 1);
    lua_settop(L, 1);
    return 1;
}

int ReportingUserHandler(lua_State* L) {
    if (!RaisedByScript(L)) ReportTop(L, 1);
    if (RunStopped(L)) {
        lua_settop(L, 1);
        return 1;
    }
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, 1);
    return 1;
}

// Stack on entry: [handler, status slot, results or message].
int FinishPcall(lua_State* L, int ok) {
    if (!lua_checkstack(L, 1)) {
        lua_settop(L, 0);
        lua_pushboolean(L, 0);
        lua_pushstring(L, "stack overflow");
        return 2;
    }
    lua_pushboolean(L, ok);
    lua_replace(L, 2);
    lua_remove(L, 1);
    return lua_gettop(L);
}

int PcallContinue(lua_State* L) {
    int status = lua_getctx(L, nullptr);
    if (status != LUA_YIELD) ChargeRun(L, kCaughtErrorUnits);  // a stopped run's raises again
    return FinishPcall(L, status == LUA_YIELD);
}

int Pcall(lua_State* L) {
    luaL_checkany(L, 1);
    lua_pushnil(L);
    lua_insert(L, 1);  // status slot
    lua_pushcfunction(L, ReportingHandler);
    lua_insert(L, 1);
    int status = lua_pcallk(L, lua_gettop(L) - 3, LUA_MULTRET, 1, 0, PcallContinue);
    if (status != LUA_OK) ChargeRun(L, kCaughtErrorUnits);  // a stopped run's raises again
    return FinishPcall(L, status == LUA_OK);
}

int Xpcall(lua_State* L) {
    int n = lua_gettop(L);
    luaL_argcheck(L, n >= 2, 2, "value expected");
    // [f, msgh, args...] -> [handler, slot, f, args...]
    lua_pushvalue(L, 2);
    lua_pushcclosure(L, ReportingUserHandler, 1);
    lua_pushvalue(L, 1);
    lua_replace(L, 2);  // [f, f, args..., handler]
    lua_insert(L, 1);   // [handler, f, f, args...]
    int status = lua_pcallk(L, n - 2, LUA_MULTRET, 1, 0, PcallContinue);
    if (status != LUA_OK) ChargeRun(L, kCaughtErrorUnits);  // a stopped run's raises again
    return FinishPcall(L, status == LUA_OK);
}

// ---- translating load / loadstring / loadfile --------------------------------------------------

struct PushedBytes {
    const char* data;
    size_t size;
};

int PushBytes(lua_State* L) {
    const auto* bytes = static_cast<const PushedBytes*>(lua_touserdata(L, 1));
    lua_pushlstring(L, bytes->data, bytes->size);
    return 1;
}

// Pushes the bytes under protection: false (nothing pushed) when memory ran out.
bool TryPush(lua_State* L, const std::string& text) {
    PushedBytes bytes{text.data(), text.size()};
    lua_pushcfunction(L, PushBytes);
    lua_pushlightuserdata(L, &bytes);
    if (lua_pcall(L, 1, 1, 0) == LUA_OK) return true;
    lua_pop(L, 1);
    return false;
}

// Replaces the string at index 1 by its translation. On a translation error leaves it in place
// and pushes the error text (returns false); otherwise pushes nothing. The translation is C++:
// it ends before anything here raises (out of memory).
bool TranslateArgument(lua_State* L, const char* chunkname) {
    size_t len = 0;
    const char* src = lua_tolstring(L, 1, &len);
    enum { kSame, kTranslated, kFailed, kNoMemory } outcome = kSame;
    try {
        TranslateResult tr = Translate(std::string_view(src, len), chunkname);
        if (!tr.ok)
            outcome = TryPush(L, tr.error) ? kFailed : kNoMemory;
        else if (tr.changed)
            outcome = TryPush(L, tr.text) ? kTranslated : kNoMemory;
    } catch (...) {
        outcome = kNoMemory;
    }
    if (outcome == kNoMemory) {
        lua_pushliteral(L, "not enough memory");  // made with the state: allocates nothing
        lua_error(L);
    }
    if (outcome == kTranslated) lua_replace(L, 1);
    return outcome != kFailed;
}

// Calls the original load (upvalue 1) with the arguments on the stack; a failure of the
// translator replaces the message of a failed load, and every failure is reported.
int CallOriginalLoad(lua_State* L, int nargs, bool translated) {
    // Stack: [args (nargs)] plus, when !translated, the translator's message on top.
    int errIndex = 0;
    if (!translated) errIndex = lua_gettop(L);
    if (lua_type(L, 1) == LUA_TSTRING)  // compiling costs in proportion to the text
        ChargeRun(L, 1 + (long long)lua_rawlen(L, 1) * kParseUnitsPerByte);
    lua_pushvalue(L, lua_upvalueindex(1));
    for (int k = 1; k <= nargs; ++k) lua_pushvalue(L, k);
    lua_call(L, nargs, 2);
    if (lua_isnil(L, -2)) {
        if (errIndex) {
            lua_pushvalue(L, errIndex);
            lua_replace(L, -2);
        }
        ReportTop(L, lua_gettop(L));
        return 2;
    }
    lua_pop(L, 1);
    return 1;
}

int TranslatingLoad(lua_State* L) {
    int nargs = lua_gettop(L);
    if (lua_type(L, 1) == LUA_TFUNCTION) {
        // Collect the pieces of a reader function first.
        luaL_Buffer b;
        lua_pushvalue(L, 1);  // keep the reader below the buffer
        int reader = lua_gettop(L);
        luaL_buffinit(L, &b);
        for (;;) {
            lua_pushvalue(L, reader);
            lua_call(L, 0, 1);
            if (lua_isnil(L, -1)) {
                lua_pop(L, 1);
                break;
            }
            if (!lua_isstring(L, -1)) {
                lua_pushnil(L);
                lua_pushliteral(L, "reader function must return a string");
                return 2;
            }
            luaL_addvalue(&b);
        }
        luaL_pushresult(&b);
        lua_replace(L, 1);
        lua_settop(L, nargs);
        if (nargs < 2 || lua_isnil(L, 2)) {
            lua_settop(L, nargs < 2 ? 2 : nargs);
            lua_pushliteral(L, "=(load)");
            lua_replace(L, 2);
            if (nargs < 2) nargs = 2;
        }
    }
    if (lua_type(L, 1) != LUA_TSTRING) return CallOriginalLoad(L, nargs, true);
    if (lua_isnoneornil(L, 2)) {
        // Name the chunk after the text as given, not after its translation.
        if (nargs < 2) {
            lua_settop(L, 2);
            nargs = 2;
        }
        lua_pushvalue(L, 1);
        lua_replace(L, 2);
    }
    bool ok = TranslateArgument(L, luaL_checkstring(L, 2));
    return CallOriginalLoad(L, nargs, ok);
}

int TranslatingLoadfile(lua_State* L) {
    if (lua_isnoneornil(L, 1)) {
        lua_pushvalue(L, lua_upvalueindex(2));  // the original loadfile reads standard input
        lua_insert(L, 1);
        lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
        return lua_gettop(L);
    }
    luaL_checkstring(L, 1);
    int given = lua_gettop(L) < 3 ? lua_gettop(L) : 3;  // path, mode, env
    lua_settop(L, 3);
    lua_pushcfunction(L, ReadAll);
    lua_pushvalue(L, 1);
    lua_call(L, 1, 2);
    if (lua_isnil(L, -2)) {
        ReportTop(L, lua_gettop(L));
        return 2;
    }
    lua_pop(L, 1);  // [path, mode, env, text]
    lua_pushfstring(L, "@%s", lua_tostring(L, 1));
    lua_replace(L, 1);         // [@path, mode, env, text]
    lua_insert(L, 1);          // [text, @path, mode, env]
    lua_settop(L, given + 1);  // pass mode and env only when given
    bool ok = TranslateArgument(L, lua_tostring(L, 2));
    return CallOriginalLoad(L, given + 1, ok);
}

}  // namespace

const char* ErrorText(lua_State* L, int index, char (&buffer)[64]) {
    const int type = lua_type(L, index);
    if (type == LUA_TSTRING) return lua_tostring(L, index);
    if (type == LUA_TNUMBER)
        std::snprintf(buffer, sizeof(buffer), LUA_NUMBER_FMT, double(lua_tonumber(L, index)));
    else
        std::snprintf(buffer, sizeof(buffer), "(error object is a %s value)",
                      lua_typename(L, type));
    return buffer;
}

namespace {

int Forbidden(lua_State* L) { RefuseUnavailable(L, lua_tostring(L, lua_upvalueindex(1))); }

}  // namespace

void PushForbidden(lua_State* L, const char* name) {
    lua_pushstring(L, name);
    lua_pushcclosure(L, Forbidden, 1);
}

int BoundedRep(lua_State* L) {
    size_t len = 0;
    size_t sepLen = 0;
    const char* s = luaL_checklstring(L, 1, &len);
    const lua_Number count = luaL_checknumber(L, 2);
    const char* sep = luaL_optlstring(L, 3, "", &sepLen);
    if (!(count >= 1)) {  // NaN too
        lua_pushliteral(L, "");
        return 1;
    }
    const double n = std::floor(count);
    const double total = n * double(len) + (n - 1) * double(sepLen);
    if (total == 0) {
        lua_pushliteral(L, "");
        return 1;
    }
    if (total >= double(INT_MAX) * 4) return luaL_error(L, "resulting string too large");
    const size_t bytes = size_t(total);
    luaL_Buffer b;
    char* p = luaL_buffinitsize(L, &b, bytes);  // past the memory budget: refused for that
    // Its bytes are all it costs: the result is built by doubling (one piece, then the piece
    // copied onto its end), a few dozen copies of growing length whatever the count.
    ChargeRun(L, 1 + (long long)(total / double(kBytesPerUnit)));
    size_t filled = std::min(len, bytes);
    std::memcpy(p, s, filled);
    if (filled < bytes) {
        const size_t more = std::min(sepLen, bytes - filled);
        std::memcpy(p + filled, sep, more);
        filled += more;
    }
    while (filled < bytes) {
        const size_t more = std::min(filled, bytes - filled);
        std::memcpy(p + filled, p, more);
        filled += more;
        ChargeRun(L, 0);  // looks at the deadline between copies
    }
    luaL_pushresultsize(&b, bytes);
    return 1;
}

void OpenBaseExtras(lua_State* L) {
    lua_register(L, "getfenv", GetFenv);
    lua_register(L, "setfenv", SetFenv);
    lua_getglobal(L, "unpack");
    const bool hasUnpack = !lua_isnil(L, -1);
    lua_pop(L, 1);
    if (!hasUnpack) {
        luaopen_table(L);  // a private copy, for its unpack
        lua_getfield(L, -1, "unpack");
        lua_setglobal(L, "unpack");
        lua_pop(L, 1);
    }

    lua_getglobal(L, "error");
    g_errorFn = lua_tocfunction(L, -1);
    lua_getglobal(L, "assert");
    g_assertFn = lua_tocfunction(L, -1);
    lua_pop(L, 2);
    lua_register(L, "pcall", Pcall);
    lua_register(L, "xpcall", Xpcall);

    lua_getglobal(L, "load");
    lua_pushcclosure(L, TranslatingLoad, 1);
    lua_pushvalue(L, -1);
    lua_setglobal(L, "load");
    lua_setglobal(L, "loadstring");

    lua_getglobal(L, "load");  // the translating load, used by loadfile through upvalue 1
    lua_getupvalue(L, -1, 1);  // the original load
    lua_remove(L, -2);
    lua_getglobal(L, "loadfile");
    lua_pushcclosure(L, TranslatingLoadfile, 2);
    lua_setglobal(L, "loadfile");
}

void OpenTableExtras(lua_State* L) {
    lua_getglobal(L, "table");
    lua_pushcfunction(L, TableGetn);
    lua_setfield(L, -2, "getn");
    lua_pop(L, 1);
}

void OpenMathExtras(lua_State* L) { CopyField(L, "math", "fmod", "mod"); }

void OpenStringExtras(lua_State* L) {
    CopyField(L, "string", "gmatch", "gfind");
    lua_getglobal(L, "string");
    lua_pushcfunction(L, StringPack);
    lua_setfield(L, -2, "pack");
    lua_pushcfunction(L, StringUnpack);
    lua_setfield(L, -2, "unpack");
    lua_pop(L, 1);
}

void OpenIoExtras(lua_State* L) {
    lua_getglobal(L, "io");
    lua_pushcfunction(L, ReadAll);
    lua_setfield(L, -2, "readall");
    lua_pushcfunction(L, WriteAll);
    lua_setfield(L, -2, "writeall");
    lua_pop(L, 1);
}

}  // namespace luaplus::detail
