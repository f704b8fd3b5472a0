// The engine's string.pack / string.unpack on any format and data. The input is a format
// (up to the first zero byte) followed by the data. Oracle: whatever unpack reads, pack writes
// back, and unpacking that gives the same values again (NaN stays NaN).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "platform/luaplus/luaplus.h"

namespace {

struct Value {
    int type;
    double number;
    std::string text;
};

bool Same(const Value& a, const Value& b) {
    if (a.type != b.type) return false;
    if (a.type == LUA_TSTRING) return a.text == b.text;
    return a.number == b.number || (std::isnan(a.number) && std::isnan(b.number));
}

// Calls string.<fn>(args...) protected; the results, or false when it raised.
bool Call(lua_State* L, const char* fn, const std::vector<Value>& args, std::vector<Value>* out) {
    const int base = lua_gettop(L);
    lua_getglobal(L, "string");
    lua_getfield(L, -1, fn);
    lua_remove(L, -2);
    for (const Value& v : args) {
        if (v.type == LUA_TSTRING)
            lua_pushlstring(L, v.text.data(), v.text.size());
        else
            lua_pushnumber(L, v.number);
    }
    if (lua_pcall(L, int(args.size()), LUA_MULTRET, 0) != LUA_OK) {
        lua_settop(L, base);
        return false;
    }
    out->clear();
    for (int i = base + 1; i <= lua_gettop(L); ++i) {
        Value v{lua_type(L, i), 0.0, std::string()};
        if (v.type == LUA_TSTRING) {
            size_t len = 0;
            const char* s = lua_tolstring(L, i, &len);
            v.text.assign(s, len);
        } else if (v.type == LUA_TNUMBER) {
            v.number = lua_tonumber(L, i);
        } else {
            __builtin_trap();  // pack and unpack give only strings and numbers
        }
        out->push_back(std::move(v));
    }
    lua_settop(L, base);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    static std::unique_ptr<luaplus::State> state = luaplus::State::Create();
    lua_State* L = state->GetCState();
    const char* bytes = reinterpret_cast<const char*>(data);
    const char* zero = static_cast<const char*>(std::memchr(bytes, 0, size));
    const size_t formatLength = zero ? size_t(zero - bytes) : size;
    const Value format{LUA_TSTRING, 0.0, std::string(bytes, formatLength)};
    const Value input{
        LUA_TSTRING, 0.0,
        std::string(bytes + formatLength + (zero ? 1 : 0), size - formatLength - (zero ? 1 : 0))};

    std::vector<Value> first;
    if (!Call(L, "unpack", {format, input}, &first)) return 0;
    if (first.empty() || first.back().type != LUA_TNUMBER) __builtin_trap();
    const double next = first.back().number;
    if (next < 1 || next > double(input.text.size()) + 1) __builtin_trap();
    first.pop_back();  // the next position

    std::vector<Value> packArgs = {format};
    packArgs.insert(packArgs.end(), first.begin(), first.end());
    std::vector<Value> packed;
    if (!Call(L, "pack", packArgs, &packed)) __builtin_trap();  // unpack's values always pack
    if (packed.size() != 1 || packed[0].type != LUA_TSTRING) __builtin_trap();
    if (packed[0].text.size() != size_t(next) - 1) __builtin_trap();  // same length as read

    std::vector<Value> second;
    if (!Call(L, "unpack", {format, packed[0]}, &second)) __builtin_trap();
    second.pop_back();
    if (second.size() != first.size()) __builtin_trap();
    for (size_t i = 0; i < first.size(); ++i)
        if (!Same(first[i], second[i])) __builtin_trap();
    if (lua_gettop(L) != 0) __builtin_trap();
    return 0;
}
