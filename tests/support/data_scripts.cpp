#include "support/data_scripts.h"

#include <filesystem>
#include <memory>
#include <set>

#include <lua.hpp>

#include "core/scripthelper.h"
#include "core/vfs.h"
#include "shell/console.h"
#include "support/test_files.h"
#include "uikit/widget_types.h"

namespace vt_test {

namespace {

void Collect(const script::LuaObject& widget, const std::string& file,
             std::vector<ScreenScript>& out) {
    if (!widget.IsTable()) return;
    const std::string name = widget.GetField("Name").GetString("");
    std::vector<std::string> keys = {"StartDragScript", "EndDragScript"};
    for (int e = 0; e < ui::EVENT_COUNT; ++e) keys.push_back(ui::EventName(e));
    for (const std::string& key : keys) {
        const script::LuaObject value = widget.GetField(key);
        if (value.IsString() && !value.GetString().empty())
            out.push_back({file, name, key, value.GetString()});
    }
    const script::LuaObject children = widget.GetField("Children");
    for (size_t i = 1; i <= children.Length(); ++i)
        Collect(children.GetIndex((long long)i), file, out);
}

// Runs a script with an environment that records the globals it reads and answers every use of
// them with one stand-in.
const char kRecorder[] = R"(
local mt = {}
local stub = setmetatable({}, mt)
local function give() return stub end
mt.__index = give
mt.__call = give
mt.__concat = function() return '' end
for _, op in ipairs({ '__add', '__sub', '__mul', '__div', '__mod', '__pow', '__unm', '__len' }) do
   mt[op] = function() return 0 end
end
mt.__lt = function() return false end
mt.__le = mt.__lt
function GlobalsRead(text)
   local names, seen = {}, {}
   local env = setmetatable({}, { __index = function(_, k)
      if not seen[k] then seen[k] = true names[#names + 1] = tostring(k) end
      return stub
   end })
   local f = load(text, '=script', 't', env)
   if not f then return '<does not compile>' end
   pcall(f)
   return table.concat(names, '\n')
end
)";

}  // namespace

std::vector<ScreenScript> ScreenScripts(const std::string& root) {
    namespace fs = std::filesystem;
    std::vector<ScreenScript> scripts;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(root)) {
        if (!e.is_regular_file() || e.path().extension() != ".ui") continue;
        std::unique_ptr<script::LuaState> state = script::CreateLuaState();
        if (!state || !script::LoadScript(state.get(), e.path().string())) continue;
        Collect(script::GetGlobal(state.get(), "Panel"),
                fs::relative(e.path(), root).generic_string(), scripts);
    }
    return scripts;
}

std::vector<std::string> GlobalsRead(const std::string& text) {
    std::unique_ptr<script::LuaState> recorder = script::CreateLuaState(script::StateUse::kScripts);
    if (!recorder || !recorder->RunString(kRecorder)) return {"<no recorder>"};
    lua_State* L = recorder->RawState();
    lua_getglobal(L, "GlobalsRead");
    lua_pushlstring(L, text.data(), text.size());
    if (lua_pcall(L, 1, 1, 0) != LUA_OK) {
        lua_pop(L, 1);
        return {"<does not compile>"};
    }
    const std::string all = lua_tostring(L, -1) ? lua_tostring(L, -1) : "";
    lua_pop(L, 1);
    return vt_test::SplitLines(all);
}

std::vector<std::string> UnreachableFromData(const std::vector<std::string>& names) {
    std::vector<std::string> missing;
    console::Console& console = GetConsole();
    for (const std::string& name : names) {
        // A function held by the environment itself is one it stands in for: data has not that.
        const int ran = console.Do("local v = " + name + " ReachedFromData = v ~= nil and " +
                                   "type(rawget(_G, '" + name + "')) ~= 'function'");
        script::LuaState* state = console.GetState();
        if (ran != 1 || !state || !state->GetGlobal("ReachedFromData").GetBoolean(false))
            missing.push_back(name);
    }
    return missing;
}

}  // namespace vt_test
