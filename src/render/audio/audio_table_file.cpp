#include "render/audio/audio_table_file.h"

#include "core/scripthelper.h"

namespace audio {
namespace {

// Data files run with an instruction budget, so that a broken file cannot stall start-up.
constexpr int kHookInterval = 10000;
constexpr int kMaxHookCalls = 10000;  // 100 million instructions

thread_local int hook_calls = 0;

void BudgetHook(lua_State* L, lua_Debug*) {
    if (++hook_calls > kMaxHookCalls) {
        hook_calls = 0;
        luaL_error(L, "script ran too long");
    }
}

class ObjectRecord : public TableRecord {
public:
    explicit ObjectRecord(const script::LuaObject& table) : table_(table) {}
    std::string GetString(const char* key, const std::string& def) const override {
        return script::GetString(table_, key, def);
    }
    float GetFloat(const char* key, float def) const override {
        return script::GetFloat(table_, key, def);
    }
    int GetInt(const char* key, int def) const override { return script::GetInt(table_, key, def); }

private:
    const script::LuaObject& table_;
};

}  // namespace

bool ReadTableFile(const std::string& path, const char* global,
                   const std::function<void(const TableRecord&)>& visit) {
    std::unique_ptr<script::LuaState> state = script::CreateLuaState();
    if (!state) return false;
    hook_calls = 0;
    lua_sethook(state->RawState(), BudgetHook, LUA_MASKCOUNT, kHookInterval);
    bool loaded = script::LoadScript(state.get(), path);
    lua_sethook(state->RawState(), nullptr, 0, 0);
    if (!loaded) return false;
    script::LuaObject table = script::GetGlobal(state.get(), global);
    size_t count = table.IsTable() ? table.Length() : 0;
    for (size_t i = 1; i <= count; ++i) {
        script::LuaObject element = table.GetIndex((long long)i);
        if (element.IsTable()) visit(ObjectRecord(element));
    }
    return true;
}

}  // namespace audio
