#include "support/data_scripts.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <regex>
#include <set>

#include <lua.hpp>

#include "core/data_limits.h"
#include "core/scripthelper.h"
#include "core/vfs.h"
#include "platform/luaplus/data_allowed.h"
#include "platform/luaplus/frame_share.h"
#include "platform/luaplus/lazy_globals.h"
#include "shell/console.h"
#include "support/test_files.h"
#include "uikit/widget_types.h"

namespace vt_test {

namespace {

// Depth first, a widget's own scripts before those of its children. Anything that is not a table
// ends the walk, so a file that defines no Panel adds nothing.
void Collect(const script::LuaObject& widget, const std::string& file,
             std::vector<ScreenScript>& out) {
    if (!widget.IsTable()) return;
    const std::string name = widget.GetField("Name").GetString("");
    std::vector<std::string> keys = {"StartDragScript", "EndDragScript"};
    for (int e = 0; e < ui::EVENT_COUNT; ++e) keys.push_back(ui::EventName(e));
    for (const std::string& key : keys) {
        const script::LuaObject value = widget.GetField(key);
        // A key that is unset, or set to an empty text, gives no entry.
        if (value.IsString() && !value.GetString().empty())
            out.push_back({file, name, key, value.GetString()});
    }
    // Lua arrays count from 1, so the loop runs up to and including Length().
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

// The order follows the directory iterator, which promises none, so callers should not rely on it.
// A `root` that does not exist makes the iterator throw.
std::vector<ScreenScript> ScreenScripts(const std::string& root) {
    namespace fs = std::filesystem;
    std::vector<ScreenScript> scripts;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(root)) {
        if (!e.is_regular_file() || e.path().extension() != ".ui") continue;
        // A new state for each file: with a shared one, a file that sets no Panel would be
        // credited with the Panel of the file before it.
        std::unique_ptr<script::LuaState> state = script::CreateLuaState();
        if (!state || !script::LoadScript(state.get(), e.path().string())) continue;
        Collect(script::GetGlobal(state.get(), "Panel"),
                fs::relative(e.path(), root).generic_string(), scripts);
    }
    return scripts;
}

// A file that is missing or empty is left out, so the result may hold fewer entries than the list
// of paths.
std::vector<ScreenScript> ScriptFiles(const std::string& root) {
    std::vector<ScreenScript> scripts;
    for (const char* file : {"scripts/console.lua", "scripts/settings.lua"}) {
        const std::string text = vt_test::ReadFile(root + "/" + file);
        if (!text.empty()) scripts.push_back({file, "", "the file", text});
    }
    return scripts;
}

std::vector<std::string> GlobalsCalled(const std::string& source) {
    // The code alone: no comments, no strings.
    static const std::regex noise(
        R"(--\[\[[\s\S]*?\]\]|--[^\n]*|"(?:[^"\\\n]|\\.)*"|'(?:[^'\\\n]|\\.)*')");
    // Each comment or string becomes a space, not nothing, so its neighbours stay apart: a--[[x]]b
    // turns into "a b", not "ab". The block comment pattern stands first because the line comment
    // pattern would otherwise end at the first newline inside the block.
    const std::string text = std::regex_replace(source, noise, " ");
    // Seeded with the keywords that may stand before a parenthesis, since "if (" and "return ("
    // look just like calls.
    std::set<std::string> locals = {"function", "if",  "while",  "until", "return", "and",
                                    "or",       "not", "elseif", "for",   "in",     "local"};
    static const std::regex local(R"(\blocal\s+(?:function\s+)?([A-Za-z_]\w*))");
    for (std::sregex_iterator it(text.begin(), text.end(), local), end; it != end; ++it)
        locals.insert((*it)[1]);
    // The character before the name must not be a word character, a dot or a colon, so t.Foo( and
    // t:Foo( yield no global name.
    static const std::regex call(R"((^|[^\w.:])([A-Za-z_]\w*)\s*\()");
    std::vector<std::string> names;
    for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it) {
        const std::string name = (*it)[2];
        if (!locals.count(name) && std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    }
    return names;
}

// The object's class is unknown here, so a method counts as listed when some entry has its name
// after the colon, whatever the class before it. A method called twice off the list is returned
// twice.
std::vector<std::string> MethodsOffTheList(const std::string& text) {
    const luaplus::AllowList& list = luaplus::DataAllowList();
    std::vector<std::string> off;
    static const std::regex method(R"(:\s*([A-Za-z_]\w*)\s*\()");
    for (std::sregex_iterator it(text.begin(), text.end(), method), end; it != end; ++it) {
        const std::string name = (*it)[1];
        bool listed = false;
        for (size_t i = 0; i < list.binding_count && !listed; ++i) {
            const std::string entry = list.bindings[i].name;
            const size_t colon = entry.find(':');
            // The npos test matters: npos + 1 wraps to 0, so a plain function entry Foo would
            // otherwise pass for a method Foo.
            listed = colon != std::string::npos && entry.substr(colon + 1) == name;
        }
        if (!listed) off.push_back(name);
    }
    return off;
}

// An error while the text runs is swallowed by the pcall in the recorder, and the names read up to
// that point are still returned.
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
    // Copied into a std::string before the pop, because Lua keeps the pointer valid only while the
    // value is on the stack.
    const std::string all = lua_tostring(L, -1) ? lua_tostring(L, -1) : "";
    lua_pop(L, 1);
    return vt_test::SplitLines(all);
}

// Each name is pasted into Lua source, so it has to be a valid expression, such as an identifier.
// The result keeps the order of `names`.
std::vector<std::string> UnreachableFromData(const std::vector<std::string>& names) {
    std::vector<std::string> missing;
    console::Console& console = GetConsole();
    const luaplus::AllowList& list = luaplus::DataAllowList();
    for (const std::string& name : names) {
        // Each probe in a frame of its own, as a screen's events run.
        luaplus::FrameShare::NewFrame();
        // The comparison binds tighter than the assignment, so the global receives true or false.
        // When the run does not return 1, the global is not looked at, as it may still hold the
        // answer for the previous name.
        const int ran = console.Do("ReachedFromData = " + name + " ~= nil");
        script::LuaState* state = console.GetState();
        bool reached = ran == 1 && state && state->GetGlobal("ReachedFromData").GetBoolean(false);
        // A library function off the list is there only as its refusing stand-in.
        if (reached && luaplus::detail::IsLibraryName(name) && !list.HasLibrary(name) &&
            !state->GetGlobal(name).IsTable())
            reached = false;
        if (!reached) missing.push_back(name);
    }
    return missing;
}

}  // namespace vt_test
