#include "platform/luaplus/data_allowed.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_set>

#include <lua.hpp>

#include "platform/luaplus/lua_libs.h"

namespace luaplus {
// Named: the library builds its files together, where anonymous namespaces would meet.
namespace allow {

// ---- the library functions of data ------------------------------------------------------------

const AllowedName kLibrary[] = {
    // Base: tables, values and errors of the script's own.
    {"_G", "the script's own globals (the environment, never the state's)"},
    {"_VERSION", "a string"},
    {"assert", "raises in the script"},
    {"error", "raises in the script"},
    {"ipairs", "walks a table; each step an instruction"},
    {"next", "walks a table; through a protected table, what it shows"},
    {"pairs", "walks a table; through a protected table, what it shows"},
    {"pcall", "catches the script's errors; a stopped run raises again"},
    {"xpcall", "as pcall; the handler is not called for a stopped run"},
    {"rawequal", "compares two values"},
    {"rawget", "reads a table; a protected table reads what it shows"},
    {"rawset", "writes a table; a protected table is written by the assignment rules"},
    {"rawlen", "a length"},
    {"select", "charged by its arguments"},
    {"tonumber", "charged by its text"},
    {"tostring", "a value as text (no metatables in data: no __tostring)"},
    {"type", "a type name"},
    {"unpack", "charged by its results"},
    // What the state's maker gives in place of the standard ones.
    {"print", "a line of the script's, folded and bounded with its others"},
    {"LOG", "as print"},
    {"_ALERT", "as print"},
    {"dofile", "a file of the archive or the data folders, run as data on the same budget"},
    // Coroutines: each resume charged, created threads inherit the run's hook and gate.
    {"coroutine.create", "a coroutine of the script's"},
    {"coroutine.resume", "charged; a stopped run raises again"},
    {"coroutine.running", "the running coroutine"},
    {"coroutine.status", "a status"},
    {"coroutine.wrap", "a coroutine of the script's"},
    {"coroutine.yield", "yields to the script's own resume"},
    // Tables: each charged by the elements it moves or looks at.
    {"table.concat", "charged by its elements and bytes"},
    {"table.insert", "charged by the elements moved"},
    {"table.maxn", "charged by the entries looked at"},
    {"table.pack", "charged by its arguments"},
    {"table.remove", "charged by the elements moved"},
    {"table.sort", "charged by its comparisons as it sorts"},
    {"table.unpack", "charged by its results"},
    {"table.getn", "a length"},
    // Strings: no patterns (a backtracking pattern runs unchecked in one call), no dump.
    {"string.byte", "charged by its results"},
    {"string.char", "charged by its arguments"},
    {"string.format", "charged by its format and strings"},
    {"string.len", "a length"},
    {"string.lower", "charged by its bytes"},
    {"string.rep", "charged by its result, built by doubling"},
    {"string.reverse", "charged by its bytes"},
    {"string.sub", "charged by its result"},
    {"string.upper", "charged by its bytes"},
    {"string.pack", "charged by its result"},
    {"string.unpack", "charged by its results"},
    // Numbers.
    {"math.abs", "a number"},
    {"math.acos", "a number"},
    {"math.asin", "a number"},
    {"math.atan", "a number"},
    {"math.atan2", "a number"},
    {"math.ceil", "a number"},
    {"math.cos", "a number"},
    {"math.cosh", "a number"},
    {"math.deg", "a number"},
    {"math.exp", "a number"},
    {"math.floor", "a number"},
    {"math.fmod", "a number"},
    {"math.frexp", "a number"},
    {"math.huge", "a number"},
    {"math.ldexp", "a number"},
    {"math.log", "a number"},
    {"math.log10", "a number"},
    {"math.max", "charged by its arguments"},
    {"math.min", "charged by its arguments"},
    {"math.mod", "a number"},
    {"math.modf", "a number"},
    {"math.pi", "a number"},
    {"math.pow", "a number"},
    {"math.rad", "a number"},
    {"math.random", "a number"},
    {"math.randomseed", "seeds Lua's random numbers; the game's own draws do not use them"},
    {"math.sin", "a number"},
    {"math.sinh", "a number"},
    {"math.sqrt", "a number"},
    {"math.tan", "a number"},
    {"math.tanh", "a number"},
    {"bit32.arshift", "a number"},
    {"bit32.band", "charged by its arguments"},
    {"bit32.bnot", "a number"},
    {"bit32.bor", "charged by its arguments"},
    {"bit32.btest", "charged by its arguments"},
    {"bit32.bxor", "charged by its arguments"},
    {"bit32.extract", "a number"},
    {"bit32.lrotate", "a number"},
    {"bit32.lshift", "a number"},
    {"bit32.replace", "a number"},
    {"bit32.rrotate", "a number"},
    {"bit32.rshift", "a number"},
    // The clock and the calendar; nothing else of os (no programs, files, exit, environment).
    {"os.clock", "a number"},
    {"os.date", "charged by its format"},
    {"os.difftime", "a number"},
    {"os.time", "a number"},
};

// ---- the engine's bindings data reaches --------------------------------------------------------

// Each judged for what a hostile screen could do with it. Every call is charged and looks at
// the budget; a data file a call reads, and a script it keeps to run later, run as data on the
// caller's budget; files are read only from the archive and the data folders while data runs.
const AllowedName kBindings[] = {
    // The widget kit: what the screens show.
    {"GetUIMan", "the UI manager: panels and widgets by name"},
    {"UIManager:AddPanel", "a .ui file of the data; its scripts run as data on the same budget"},
    {"UIManager:GetPanel", "a panel by name"},
    {"UIManager:GetWidget", "a widget by name"},
    {"Widget:ClearMovers", "stops a widget's movers"},
    {"Widget:GetMovieWidgetByName", "a child by name"},
    {"Widget:GetWidgetByName", "a child by name"},
    {"Widget:SetColor", "a widget's tint"},
    {"Widget:SetIsActive", "whether a widget takes clicks"},
    {"Widget:SetIsVisible", "whether a widget shows"},
    {"Widget:SetText", "a widget's text (filtered and cut to its box as typed text is)"},
    {"SliderWidget:GetSlider", "a slider's value"},
    {"SliderWidget:IsPaused", "whether a clip is paused"},
    {"SliderWidget:PauseClip", "pauses or resumes a clip"},
    {"SliderWidget:Reset", "rewinds a clip"},
    {"ProgressWidget:SetProgress", "a bar's value"},
    {"GraphWidget:DropGraph", "a graph's animation"},
    {"GraphWidget:RiseGraph", "a graph's animation"},
    {"Vec2", "a pair of numbers"},
    {"Vec2:x", "a number"},
    {"Vec2:y", "a number"},
    // Movers and transitions: each keeps its end script, run as data on the caller's budget.
    {"UIMoveProgress", "a bar's mover"},
    {"AddNumCounter", "a counting text's mover"},
    {"AddUIPartFade", "an effect file of the data over a widget, for its mover's time"},
    {"SetTransitionEffect", "changes the screen: what the screens' own buttons do"},
    {"GetCurrentState", "a screen's name"},
    {"GetLastState", "a screen's name"},
    // Sounds and texts.
    {"GetAudioMan", "the sound player: sounds of the data by name"},
    {"AudioManager:PlaySound", "a sound of the data"},
    {"LoadLanguage", "the game's own texts of a language (its name, not a path)"},
    {"SetLocale", "switches the pictures and texts to a loaded language"},
    {"GetRMS", "the save store: its language only"},
    {"GameRMS:GetLanguage", "the language kept"},
    {"GameRMS:SetLanguage", "the language kept (saved with the player's other settings)"},
    // The program: what the menu's Quit and the screenshot keys do.
    {"HardQuitGame", "quits as the menu's Quit does, the save written first"},
    {"TakeScreenshot", "a picture of the screen, a name in the screenshots folder, one a second"},
    // The game's screens: what their buttons do.
    {"GetStateMenu", "the menu"},
    {"OXRMenuState:ChooseProfile", "a player of the list"},
    {"OXRMenuState:HideProfile", "closes the players' box"},
    {"OXRMenuState:IsShowingPopup", "whether a box shows"},
    {"OXRMenuState:QuitGameFromMenu", "the Quit button"},
    {"OXRMenuState:ShowProfile", "the players' box"},
    {"OXRMenuState:ShowSettings", "the settings box"},
    {"OXRMenuState:StartGame", "the Play button"},
    {"GetStateShop", "the shop"},
    {"OXRShopState:HideCategoryMenu", "a menu of the shop"},
    {"OXRShopState:HideFurnitureTypeMenu", "a menu of the shop"},
    {"OXRShopState:HideMoreGames", "a box of the shop"},
    {"OXRShopState:HideTrophyNotification", "a box of the shop"},
    {"OXRShopState:OpenMoreGame", "a page of the more-games list in the browser, one at a time"},
    {"OXRShopState:PlayNext", "the next level"},
    {"OXRShopState:PopHelp", "the shop's help"},
    {"OXRShopState:QueueShowFurnitureTypeMenu", "a menu of the shop"},
    {"OXRShopState:ShowCategoryMenu", "a menu of the shop"},
    {"OXRShopState:ShowFurnitureTypeMenu", "a menu of the shop"},
    {"OXRShopState:ShowMoreGames", "a box of the shop"},
    {"OXRShopState:UpgradeItem", "buys furniture with the player's money, as its button does"},
    {"GetStateMap", "the map"},
    {"OXRMapState:HideRadialMenu", "the location wheel"},
    {"OXRMapState:QueueMinigame", "a level of an open location"},
    {"OXRMapState:SetRadialLabel", "the wheel's label"},
    {"OXRMapState:ShowRadialMenu", "the location wheel"},
    {"OXRMapState:StartMinigame", "a level of an open location"},
    {"GetCutSceneState", "the story screen"},
    {"OXRCutSceneState:SetStartPage", "a story page to start from"},
    {"SetStarToCurrent", "the stars of the level being played (leaving a level early)"},
    {"GetStateMinigame", "the mode being played"},
    {"OXRMinigameState:HideMinigameSummary", "the summary box"},
    {"OXRMinigameState:ShowPauseMenu", "the pause box"},
    {"GetStateMinigameCF", "a mode"},
    {"GetStateMinigameDF", "a mode"},
    {"GetStateMinigameHO", "a mode"},
    {"GetStateMinigameJS", "a mode"},
    {"GetStateMinigameNH", "a mode"},
    {"GetStateMinigamePC", "a mode"},
    {"GetStateMinigameRC", "a mode"},
    {"GetStateMinigameRM", "a mode"},
    {"OXRMinigameCFState:ShowHint", "the hint button (its cost the player's)"},
    {"OXRMinigameDFState:ShowHint", "the hint button"},
    {"OXRMinigameHOState:ShowHint", "the hint button"},
    {"OXRMinigameJSState:ShowHint", "the hint button"},
    {"OXRMinigameJSState:QueueEndGame", "the jigsaw's give-up button"},
    {"OXRMinigameNHState:ShowHint", "the hint button"},
    {"OXRMinigamePCState:ShowHint", "the hint button"},
    {"OXRMinigameRCState:ShowHint", "the hint button"},
    {"OXRMinigameRMState:ShowHint", "the hint button"},
    {"OXRMinigameRMState:ResetCustomer", "the customers' next customer"},
};

// Names of one list, for lookups.
struct Index {
    explicit Index(const AllowedName* names, size_t count) {
        for (size_t i = 0; i < count; ++i) set.insert(names[i].name);
    }
    std::unordered_set<std::string_view> set;
};

}  // namespace allow

bool AllowList::HasLibrary(std::string_view name) const {
    if (library == allow::kLibrary) {
        static const allow::Index index(allow::kLibrary, std::size(allow::kLibrary));
        return index.set.count(name) > 0;
    }
    for (size_t i = 0; i < library_count; ++i)
        if (name == library[i].name) return true;
    return false;
}

bool AllowList::HasBinding(std::string_view name) const {
    if (bindings == allow::kBindings) {  // the engine's: many names, looked up at every data lookup
        static const allow::Index index(allow::kBindings, std::size(allow::kBindings));
        return index.set.count(name) > 0;
    }
    for (size_t i = 0; i < binding_count; ++i)
        if (name == bindings[i].name) return true;
    return false;
}

const AllowList& DataAllowList() {
    static const AllowList list{allow::kLibrary, std::size(allow::kLibrary), allow::kBindings,
                                std::size(allow::kBindings)};
    return list;
}

namespace {

const AllowList* g_default_list = nullptr;

}  // namespace

void SetDefaultAllowList(const AllowList* list) { g_default_list = list; }

namespace detail {

const char kAllowListKey = 0;

void SetStateAllowList(lua_State* L, const AllowList* list) {
    lua_pushlightuserdata(L, const_cast<AllowList*>(list));
    lua_rawsetp(L, LUA_REGISTRYINDEX, &kAllowListKey);
}

const AllowList& StateAllowList(lua_State* L) {
    lua_rawgetp(L, LUA_REGISTRYINDEX, &kAllowListKey);
    const auto* list = static_cast<const AllowList*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    if (list) return *list;
    return g_default_list ? *g_default_list : DataAllowList();
}

void RestrictLibraryToList(lua_State* L, int table, const char* library, const AllowList& list) {
    table = lua_absindex(L, table);
    lua_pushnil(L);
    while (lua_next(L, table)) {
        const bool function = lua_isfunction(L, -1);
        lua_pop(L, 1);
        if (!function || lua_type(L, -1) != LUA_TSTRING) continue;
        lua_pushfstring(L, "%s.%s", library, lua_tostring(L, -1));
        const char* name = lua_tostring(L, -1);
        if (!list.HasLibrary(name))
            PushForbidden(L, name);
        else if (std::strcmp(name, "string.rep") == 0)
            lua_pushcfunction(L, BoundedRep);
        else
            lua_pushnil(L);
        if (lua_isnil(L, -1)) {
            lua_pop(L, 2);
            continue;
        }
        lua_remove(L, -2);
        lua_pushvalue(L, -2);
        lua_insert(L, -2);
        lua_rawset(L, table);  // an existing key: the walk goes on
    }
}

void RestrictGlobalsToList(lua_State* L, int globals, const AllowList& list) {
    globals = lua_absindex(L, globals);
    lua_pushnil(L);
    while (lua_next(L, globals)) {
        const int value = lua_gettop(L);
        if (lua_type(L, value - 1) == LUA_TSTRING) {
            const char* name = lua_tostring(L, value - 1);
            if (lua_istable(L, value) && std::strcmp(name, "_G") != 0) {
                RestrictLibraryToList(L, value, name, list);
            } else if (lua_isfunction(L, value) && !list.HasLibrary(name)) {
                lua_pushvalue(L, value - 1);
                PushForbidden(L, name);
                lua_rawset(L, globals);
            }
        }
        lua_settop(L, value - 1);
    }
}

}  // namespace detail
}  // namespace luaplus
