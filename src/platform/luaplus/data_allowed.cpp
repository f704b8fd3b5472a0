#include "platform/luaplus/data_allowed.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>

#include <lua.hpp>

#include "platform/luaplus/lua_libs.h"
#include "platform/luaplus/run_prices.h"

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
//
// Adding a binding for data (docs/data_bindings.md says more):
//  1. its reason: what a hostile screen gains by calling it in a loop with the worst arguments,
//     and why that is nothing (a reason that only says what the name is is no reason);
//  2. its Bounds: a rule for every argument (a number's range, a text's cut, a name that is no
//     path, a kept script's size), and for what each call makes or keeps: calls a run, things
//     alive at once (the thing holds a luaplus::DataMade), work and C++ memory charged;
//  3. what it keeps to run later is a script::KeptScript (the run's account and origin, the
//     frame's share), a file it reads goes through vfs (data paths only while data runs), and
//     anything acting outside the program has a rate in core/data_limits.h;
//  4. a row in the hostile sweep of tests/e2e (every listed binding with hostile arguments).
// Every call is charged kEngineCallUnits and looks at the budget; a data file a call reads runs
// as data on the caller's budget; the objects a binding returns are sealed (bound_objects.h).

// Sizes of what data hands the engine, each far above the data's own.
constexpr double kNameBytes = 256;      // a widget's, panel's, page's name: at most 40 in the data
constexpr double kShortNameBytes = 32;  // a language: "english", "german"
constexpr double kPathBytes = 256;      // a file of the data: at most 60 in the data
constexpr double kTextBytes = 4096;     // a widget's text: fills a screen's box many times over
constexpr double kKeptScriptBytes = 4096;  // a script kept to run later: a line or two in the data
constexpr double kSpan = 1e9;              // positions, sizes, counts, tints: far past the screen
constexpr double kMoverSeconds = 3600;     // how long a mover runs: an hour
constexpr int kLastLocation = 14;          // the map's 15 locations
constexpr int kLastSlot = 6;               // a location's 7 levels
constexpr int kLastProfile = 6;            // 7 players
constexpr int kLastShopCategory = 24;      // 25 furniture categories
constexpr int kMoreGames = 64;             // the more-games list's entries, from 1
constexpr int kMostStars = 3;

constexpr ArgRule Any() { return {}; }
constexpr ArgRule Number(double low, double high) { return {ArgRule::kNumber, low, high}; }
constexpr ArgRule Whole(double low, double high) { return {ArgRule::kInteger, low, high}; }
constexpr ArgRule Text(double bytes) { return {ArgRule::kText, 0, bytes}; }
constexpr ArgRule Name(double bytes = kNameBytes) { return {ArgRule::kName, 0, bytes}; }
constexpr ArgRule DataFile() { return {ArgRule::kDataPath, 0, kPathBytes}; }
constexpr ArgRule Script() { return {ArgRule::kScript, 0, kKeptScriptBytes}; }
constexpr ArgRule Coordinate() { return Number(-kSpan, kSpan); }

// The rules of a call's arguments, in order (a method's object first).
constexpr Bounds Args(ArgRule a = {}, ArgRule b = {}, ArgRule c = {}, ArgRule d = {},
                      ArgRule e = {}) {
    Bounds bounds;
    bounds.args[0] = a;
    bounds.args[1] = b;
    bounds.args[2] = c;
    bounds.args[3] = d;
    bounds.args[4] = e;
    return bounds;
}
// And what its calls make: calls a run, things alive at once, units and bytes held a call.
constexpr Bounds Makes(Bounds bounds, int per_run, int at_once, long long units,
                       long long held_bytes) {
    bounds.per_run = per_run;
    bounds.at_once = at_once;
    bounds.units = units;
    bounds.held_bytes = held_bytes;
    return bounds;
}
// A text the binding holds: each byte held this many times over (copies, wide text, layout).
constexpr Bounds Holds(Bounds bounds, int bytes_per_text_byte) {
    bounds.bytes_per_text_byte = bytes_per_text_byte;
    return bounds;
}

// What the things data makes cost: a mover is a small object updated every frame; an effect a
// particle system (its particles' slots, some kilobytes) drawn every frame; a panel a .ui file
// read, its widgets made.
constexpr long long kMoverBytes = 512;
constexpr long long kEffectBytes = 8192;
constexpr long long kEffectUnits = kEffectBytes / kBytesPerUnit;
constexpr long long kReadUnits = kDoFileUnits;

const AllowedName kBindings[] = {
    // The widget kit: what the screens show. Objects and names only find what the data made.
    {"GetUIMan", "the UI manager, to find panels and widgets by name"},
    {"UIManager:AddPanel",
     "a .ui file of the data, made once by its panel's name (a second call finds it); its scripts "
     "run as data on the same budget, its widgets' making charged and their bytes held as long as "
     "the panel lives",
     Makes(Args(Any(), DataFile()), 64, 0, kReadUnits, 0)},
    {"UIManager:GetPanel", "finds a panel by name", Args(Any(), Text(kNameBytes))},
    {"UIManager:GetWidget", "finds a widget by name", Args(Any(), Text(kNameBytes))},
    {"Widget:ClearMovers",
     "stops a widget's movers: the fades the data made go at once, the others in their turn, "
     "each freeing what it made"},
    {"Widget:GetMovieWidgetByName", "finds a child by name", Args(Any(), Text(kNameBytes))},
    {"Widget:GetWidgetByName", "finds a child by name", Args(Any(), Text(kNameBytes))},
    {"Widget:SetColor", "a widget's tint: four numbers kept",
     Args(Any(), Coordinate(), Coordinate(), Coordinate(), Coordinate())},
    {"Widget:SetIsActive", "whether a widget takes clicks: a flag"},
    {"Widget:SetIsVisible", "whether a widget shows: a flag"},
    {"Widget:SetText",
     "a widget's text, cut to a size far past any box; drawn as the font draws every text, "
     "wrapped to the box's width, at most 1,024 characters in 99 lines, past the box's foot when "
     "longer (as a screen's own)",
     Holds(Args(Any(), Text(kTextBytes)), 8)},
    {"SliderWidget:GetSlider", "a slider's value"},
    {"SliderWidget:IsPaused", "whether a clip is paused"},
    {"SliderWidget:PauseClip", "pauses or resumes a clip: a flag"},
    {"SliderWidget:Reset", "rewinds a clip"},
    {"ProgressWidget:SetProgress", "a bar's value, drawn clamped to the bar",
     Args(Any(), Coordinate())},
    {"GraphWidget:DropGraph", "starts a graph's animation: one at a time"},
    {"GraphWidget:RiseGraph", "starts a graph's animation: one at a time"},
    {"Vec2", "a pair of finite numbers, sealed", Args(Any(), Coordinate(), Coordinate())},
    {"Vec2:x", "a finite number", Args(Any(), Coordinate())},
    {"Vec2:y", "a finite number", Args(Any(), Coordinate())},
    // Movers and transitions: each keeps its end script, run as data on the caller's account.
    {"UIMoveProgress", "a bar's mover: bounded a run and alive at once",
     Makes(Args(Any(), Number(0, kMoverSeconds), Coordinate(), Coordinate(), Script()), 256, 1024,
           0, kMoverBytes)},
    {"AddNumCounter", "a counting text's mover: bounded a run and alive at once",
     Makes(Args(Any(), Any(), Whole(-kSpan, kSpan), Whole(-kSpan, kSpan), Script()), 256, 1024, 0,
           kMoverBytes)},
    {"AddUIPartFade",
     "an effect file of the data over a widget for its mover's time: bounded a run and alive at "
     "once, its particle system counted against the run's memory",
     Makes(Args(Any(), Any(), Any(), DataFile(), Script()), 64, 256, kEffectUnits, kEffectBytes)},
    {"SetTransitionEffect",
     "changes the screen as the screens' own buttons do: a transition at a time, a few a run",
     Makes(Args(Name(), Name(), Script()), 16, 0, 0, 0)},
    {"GetCurrentState", "a screen's name"},
    {"GetLastState", "a screen's name"},
    // Sounds and texts.
    {"GetAudioMan", "the sound player, to play sounds of the data by name"},
    {"AudioManager:PlaySound", "a sound of the data on the mixer's few channels, a few a run",
     Makes(Args(Any(), Name(), Any()), 64, 0, 0, 0)},
    {"LoadLanguage",
     "the game's own texts of a language, by its name (never a path), a few a run: each reads the "
     "language's files",
     Makes(Args(Name(kShortNameBytes)), 4, 0, 10 * kReadUnits, 0)},
    {"SetLocale", "switches the pictures and texts to a loaded language, a few a run",
     Makes(Args(Name(kShortNameBytes)), 4, 0, kReadUnits, 0)},
    {"GetRMS", "the save store: only its language is listed"},
    {"GameRMS:GetLanguage", "the language kept"},
    {"GameRMS:SetLanguage", "the language kept, by its name (saved with the player's settings)",
     Args(Any(), Name(kShortNameBytes))},
    // The program: what the menu's Quit and the screenshot keys do.
    {"HardQuitGame", "quits as the menu's Quit does, the save written first"},
    {"TakeScreenshot",
     "a picture of the screen under a name in the save folder, at the rates of "
     "core/data_limits.h",
     Args(Name(), Any())},
    // The game's screens: what their buttons do, each checked by the game against what exists.
    {"GetStateMenu", "the menu"},
    {"OXRMenuState:ChooseProfile", "a player of the list, as the players' box does",
     Args(Any(), Whole(0, kLastProfile))},
    {"OXRMenuState:HideProfile", "closes the players' box"},
    {"OXRMenuState:IsShowingPopup", "whether a box shows"},
    {"OXRMenuState:QuitGameFromMenu", "the Quit button: asks the player"},
    {"OXRMenuState:ShowProfile", "opens the players' box"},
    {"OXRMenuState:ShowSettings", "opens the settings box"},
    {"OXRMenuState:StartGame", "the Play button"},
    {"GetStateShop", "the shop"},
    {"OXRShopState:HideCategoryMenu", "closes a menu of the shop"},
    {"OXRShopState:HideFurnitureTypeMenu", "closes a menu of the shop"},
    {"OXRShopState:HideMoreGames", "closes a box of the shop"},
    {"OXRShopState:HideTrophyNotification", "closes a box of the shop"},
    {"OXRShopState:OpenMoreGame",
     "a page of the more-games list in the browser: one at a time, at the rate of "
     "core/data_limits.h",
     Args(Any(), Whole(1, kMoreGames))},
    {"OXRShopState:PlayNext", "the Play next button: the story's next level"},
    {"OXRShopState:PopHelp", "the shop's help"},
    {"OXRShopState:QueueShowFurnitureTypeMenu", "opens a category's menu, as its button does",
     Args(Any(), Whole(0, kLastShopCategory))},
    {"OXRShopState:ShowCategoryMenu", "opens the categories' menu"},
    {"OXRShopState:ShowFurnitureTypeMenu", "opens a category's menu by its name",
     Args(Any(), Name())},
    {"OXRShopState:ShowMoreGames", "opens the more-games box"},
    {"OXRShopState:UpgradeItem",
     "buys furniture on sale with the player's money, as its button does",
     Args(Any(), Whole(0, kLastShopCategory), Whole(1, 4))},
    {"GetStateMap", "the map"},
    {"OXRMapState:HideRadialMenu", "closes the location wheel"},
    {"OXRMapState:QueueMinigame",
     "the wheel of an open location for the map's next frame, as the shop's Play next does",
     Args(Any(), Whole(0, kLastLocation), Whole(0, kLastSlot))},
    {"OXRMapState:SetRadialLabel", "the wheel's label", Args(Any(), Text(kNameBytes))},
    {"OXRMapState:ShowRadialMenu", "the wheel of an open location, as its sign does",
     Args(Any(), Whole(0, kLastLocation), Any())},
    {"OXRMapState:StartMinigame", "an unlocked level of the wheel's location, as its button does",
     Args(Any(), Whole(0, kLastSlot))},
    {"GetCutSceneState", "the story screen"},
    {"OXRCutSceneState:SetStartPage", "a story page to start from, by its name",
     Args(Any(), Text(kNameBytes))},
    {"SetStarToCurrent",
     "the stars of the level being played, an unlocked one, never lowered (leaving a level "
     "early)",
     Args(Whole(0, kMostStars))},
    {"GetStateMinigame", "the mode being played"},
    {"OXRMinigameState:HideMinigameSummary", "closes the summary box"},
    {"OXRMinigameState:ShowPauseMenu", "opens the pause box"},
    {"OXRMinigameState:PopHelp", "opens the mode's help box, as its button does"},
    {"GetStateMinigameCF", "a mode, for its hint button"},
    {"GetStateMinigameDF", "a mode, for its hint button"},
    {"GetStateMinigameHO", "a mode, for its hint button"},
    {"GetStateMinigameJS", "a mode, for its hint and give-up buttons"},
    {"GetStateMinigameNH", "a mode, for its hint button"},
    {"GetStateMinigamePC", "a mode, for its hint button"},
    {"GetStateMinigameRC", "a mode, for its hint button"},
    {"GetStateMinigameRM", "a mode, for its hint and customer buttons"},
    {"OXRMinigameCFState:ShowHint", "the hint button: its cost the player's, as a click's"},
    {"OXRMinigameDFState:ShowHint", "the hint button: its cost the player's, as a click's"},
    {"OXRMinigameHOState:ShowHint", "the hint button: its cost the player's, as a click's"},
    {"OXRMinigameJSState:ShowHint", "the hint button: its cost the player's, as a click's"},
    {"OXRMinigameJSState:QueueEndGame", "the jigsaw's give-up button"},
    {"OXRMinigameNHState:ShowHint", "the hint button: its cost the player's, as a click's"},
    {"OXRMinigamePCState:ShowHint", "the hint button: its cost the player's, as a click's"},
    {"OXRMinigameRCState:ShowHint", "the hint button: its cost the player's, as a click's"},
    {"OXRMinigameRMState:ShowHint", "the hint button: its cost the player's, as a click's"},
    {"OXRMinigameRMState:ResetCustomer", "a customer of the counter's, as its button does",
     Args(Any(), Whole(0, 15), Any())},
};

// Names of one list, for lookups.
struct Index {
    explicit Index(const AllowedName* names, size_t count) {
        for (size_t i = 0; i < count; ++i) entries.emplace(names[i].name, &names[i]);
    }
    std::unordered_map<std::string_view, const AllowedName*> entries;
};

}  // namespace allow

bool AllowList::HasLibrary(std::string_view name) const {
    if (library == allow::kLibrary) {
        static const allow::Index index(allow::kLibrary, std::size(allow::kLibrary));
        return index.entries.count(name) > 0;
    }
    for (size_t i = 0; i < library_count; ++i)
        if (name == library[i].name) return true;
    return false;
}

bool AllowList::HasBinding(std::string_view name) const { return FindBinding(name) != nullptr; }

const AllowedName* AllowList::FindBinding(std::string_view name) const {
    if (bindings == allow::kBindings) {  // the engine's: many names, looked up at every data lookup
        static const allow::Index index(allow::kBindings, std::size(allow::kBindings));
        const auto found = index.entries.find(name);
        return found == index.entries.end() ? nullptr : found->second;
    }
    for (size_t i = 0; i < binding_count; ++i)
        if (name == bindings[i].name) return &bindings[i];
    return nullptr;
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
