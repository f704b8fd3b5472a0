// Engine objects a script holds while the engine frees them, on the real game with a panel of
// its own added to the archive: every class whose objects the engine frees is tracked and has a
// row here that frees one and calls it; every other class of the game's bindings is named with
// why none of its objects dies while a script holds it; no binding hands a tracked object but as
// a handle; and one object of every class a binding hands out, held typed and in data across
// the engine's frees (an effect changed, widgets deleted, the screen left, a level ended), is
// refused in one line once freed and works while it lives.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/luaplus/bound_functions.h"
#include "platform/luaplus/data_gate.h"
#include "platform/luaplus/live_objects.h"
#include "shell/console.h"
#include "support/game/game_kit.h"
#include "support/hostile_program.h"
#include "support/library_values.h"

namespace {

// A panel of a text, a bar and a particle effect, added by the scripts below.
const char kHeldPanel[] =
    "Panel = { Name = 'Held', Pos = { 0, 0 }, Size = { 0.3, 0.3 }, Children = {\n"
    "  { Name = 'HeldText', Pos = { 0, 0 }, Size = { 0.2, 0.05 }, Font = 'TextFont', Text = '' "
    "},\n"
    "  { Name = 'HeldBar', Type = 'progress', Pos = { 0, 0.1 }, Size = { 0.2, 0.05 },\n"
    "    ProgressEmpty = 'BarEmpty', ProgressFull = 'BarFull', ProgressType = 'horz' },\n"
    "  { Name = 'HeldSparks', Type = 'part2d', Pos = { 0, 0.2 }, Size = { 0.1, 0.1 },\n"
    "    Partsys = 'effects/sparkle.p2d' } } }\n";

const char kProbeOrigin[] = "probe.ui, widget W, event lmb_release";

class HeldObjects : public vt_test::HostileProgram {
protected:
    void StartWithThePanel() {
        ASSERT_NO_FATAL_FAILURE(StartToMenu({{"ui/held.ui", kHeldPanel}}));
        ASSERT_EQ(GetConsole().Command("GetUIMan():AddPanel('ui/held.ui')"), 1);
    }
    lua_State* L() const { return GetConsole().GetState()->RawState(); }
    static gameflow::GameFlowManager* Flow() { return gameflow::GameFlowManager::GetInstance(); }
    static std::string State() { return Flow()->GetCurrentStateName(); }
    void GoTo(const std::string& state) {
        ASSERT_EQ(GetConsole().Command("GoToState('" + state + "')"), 1);
        ASSERT_TRUE(run_->FramesUntil([&state] {
            return State() == state && !Flow()->GetTransitions().IsRunning();
        })) << State();
    }
    // The log since it was last cleared, a line each.
    std::string Said() const {
        std::string said;
        for (const std::string& line : Log()) said += line + "\n";
        return said;
    }
    // The lines of the log that say an object of the class no longer exists, since it was last
    // cleared; with `refusals`, only the data runs' refusals.
    int Gone(const std::string& cls, bool refusals = false) const {
        const std::string gone = ": argument 1, a " + cls + ", no longer exists";
        const std::string refused = std::string("Script of ") + kProbeOrigin + " refused: ";
        return int(std::count_if(Log().begin(), Log().end(), [&](const std::string& line) {
            return line.find(gone) != std::string::npos &&
                   (!refusals || line.find(refused) != std::string::npos);
        }));
    }
};

// How a typed command makes an object of a tracked class, frees it the engine's way and calls
// it through the reference it holds (Held).
struct TrackedRow {
    const char* cls;
    const char* make;  // sets Held
    const char* free;
    const char* call;
};

const TrackedRow kTrackedRows[] = {
    {"Widget", "Held = GetUIMan():GetPanel('Held'):GetWidgetByName('HeldText')",
     "local p = GetUIMan():GetPanel('Held') p:DeleteChild(p:GetWidgetByName('HeldText'), true)",
     "Held:SetText('x')"},
    // The effect changed: the widget's system and its groups go, another comes.
    {"Part2D", "Fx = GetUIMan():GetWidget('HeldSparks') Held = Fx:GetPartsys()",
     "Fx:SetPartFile('effects/click.p2d')", "Held:CreateGroup()"},
    {"PartGroup", "Fx = GetUIMan():GetWidget('HeldSparks') Held = Fx:GetPartsys():GetGroup(0)",
     "Fx:SetPartFile('effects/ui_popup_fx.p2d')", "Held:SetGenRate(0.5)"},
};

// Each tracked class: one made, called, freed as the engine frees it and called again, typed:
// refused in one line, nothing of it reached. A class tracked without a row here fails.
TEST_F(HeldObjects, EveryTrackedClassHasARowWhoseFreedObjectIsRefused) {
    ASSERT_NO_FATAL_FAILURE(StartWithThePanel());
    const auto tracked = luaplus::TrackedClasses(L());
    ASSERT_GE(tracked.size(), 3u);
    for (const auto& [cls, checked] : tracked) {
        SCOPED_TRACE(cls);
        const auto row =
            std::find_if(std::begin(kTrackedRows), std::end(kTrackedRows),
                         [&](const TrackedRow& r) { return cls == std::string(r.cls); });
        if (row == std::end(kTrackedRows)) {
            ADD_FAILURE() << cls << " is tracked and has no row";
            continue;
        }
        ASSERT_EQ(GetConsole().Command(row->make), 1);
        ASSERT_EQ(GetConsole().Command(row->call), 1);
        ASSERT_EQ(GetConsole().Command(row->free), 1);
        ASSERT_TRUE(run_->Frame());
        env_->ClearLog();
        EXPECT_EQ(GetConsole().Command(row->call), -1);
        EXPECT_EQ(Gone(cls), 1);
    }
    EXPECT_EQ(tracked.size(), std::size(kTrackedRows));
    QuitCleanly();
}

// The game's classes whose objects a binding may hand out and none of which dies while a script
// may hold it, with why.
const char kValue[] = "a value: the script holds a copy of its own";
const char kProgram[] = "one for the program's life";
const char kApplication[] =
    "the application's, made before the console's state and freed after it is closed";
const char kState[] =
    "the game flow's, freed at its shut-down, after which no script runs: the console's state "
    "closes next";
const char kNone[] = "no binding hands one out";
const std::map<std::string, const char*> kOutliving = {
    {"Vec2", kValue},
    {"Vec3", kValue},
    {"Vec4", kValue},
    {"Archive", "made by CreateArchive for the script, which owns it: freed when it drops it"},
    {"FileList", "SearchDir's lists live until the program ends"},
    {"GameRMS", kApplication},
    {"Script", kApplication},
    {"UIManager", kProgram},
    {"Console", kProgram},
    {"AudioManager", kProgram},
    {"OXRMenuState", kState},
    {"OXRCreditsState", kState},
    {"OXRShopState", kState},
    {"OXRMapState", kState},
    {"OXRCutSceneState", kState},
    {"OXRMinigameState", kState},
    {"OXRMinigameCFState", kState},
    {"OXRMinigameDFState", kState},
    {"OXRMinigameHOState", kState},
    {"OXRMinigameJSState", kState},
    {"OXRMinigameNHState", kState},
    {"OXRMinigamePCState", kState},
    {"OXRMinigameRCState", kState},
    {"OXRMinigameRMState", kState},
    {"BGEditor", "nothing reaches it: it has no method and no binding takes one"},
    {"FloatRamp", kNone},
    {"UIMover", kNone},
    {"Audio", kNone},
    {"BGScene", kNone},
    {"GameFlowManager", kNone},
};

// Every overload of the luabind function on top of the stack (popped), as
// "<name>: <returned>|<arguments>)"; nothing for any other value.
void AddSignatures(lua_State* L, const std::string& name, std::vector<std::string>& into) {
    for (const auto* fo = luaplus::detail::FunctionObjectAt(L, -1); fo; fo = fo->next) {
        fo->format_signature(L, "|");
        std::string signature = lua_tostring(L, -1);
        lua_pop(L, 1);
        const size_t cut = signature.find(" |(");
        if (cut != std::string::npos) signature.replace(cut, 3, "|");
        into.push_back(name + ": " + signature);
    }
    lua_pop(L, 1);
}

// Every binding of the state: the methods of every class (with those of its bases) and the
// global functions.
std::vector<std::string> Signatures(lua_State* L) {
    std::vector<std::string> signatures;
    for (const auto& entry : luabind::detail::class_registry::get_registry(L)->get_classes()) {
        const luabind::detail::class_rep* crep = entry.second;
        if (!crep || !crep->name()) continue;
        for (const bool defaults : {false, true}) {
            defaults ? crep->get_default_table(L) : crep->get_table(L);
            lua_pushnil(L);
            while (lua_next(L, -2)) {
                const std::string key =
                    lua_type(L, -2) == LUA_TSTRING ? lua_tostring(L, -2) : std::string("?");
                AddSignatures(L, std::string(crep->name()) + ":" + key, signatures);
            }
            lua_pop(L, 1);
        }
    }
    for (const std::string& name : luaplus::detail::ListBindings(L)) {
        if (name.find(':') != std::string::npos) continue;
        lua_getglobal(L, name.c_str());
        AddSignatures(L, name, signatures);
    }
    return signatures;
}

// Every class of the game's bindings is tracked (or derived from one that is) or named above
// with why none of its objects dies while a script holds it, and never both; and no binding
// hands an object of a tracked class as a raw pointer or reference (which would reach what a
// freed one's memory holds next), only as a handle of its birth.
TEST_F(HeldObjects, EveryClassIsTrackedOrOutlivesItsScriptsAndTrackedOnesGoAsHandles) {
    ASSERT_NO_FATAL_FAILURE(StartWithThePanel());
    std::set<std::string> checked;
    for (const auto& [cls, classes] : luaplus::TrackedClasses(L()))
        checked.insert(classes.begin(), classes.end());
    ASSERT_TRUE(checked.count("ProgressWidget") && checked.count("Part2DWidget"));
    const auto classes = vt_test::LibraryClassKeys(L());
    for (const auto& [cls, keys] : classes) {
        SCOPED_TRACE(cls);
        const bool outlives = kOutliving.count(cls) != 0;
        EXPECT_NE(checked.count(cls) != 0, outlives)
            << (outlives ? "tracked and named as outliving its scripts"
                         : "neither tracked nor named as outliving its scripts");
    }
    for (const auto& [cls, why] : kOutliving) EXPECT_TRUE(classes.count(cls)) << cls;
    int handed = 0;
    for (const std::string& signature : Signatures(L())) {
        SCOPED_TRACE(signature);
        const size_t from = signature.find(": ") + 2;
        std::string returned = signature.substr(from, signature.find('|') - from);
        handed += returned.find("luaplus::Held<") != std::string::npos;
        for (const char* raw : {" const*", " const&", "*", "&"})
            if (returned.size() > std::string(raw).size() &&
                returned.compare(returned.size() - std::string(raw).size(), std::string::npos,
                                 raw) == 0) {
                returned.erase(returned.size() - std::string(raw).size());
                EXPECT_EQ(checked.count(returned), 0u) << "a raw " << returned;
                break;
            }
    }
    EXPECT_GE(handed, 10);
    QuitCleanly();
}

// What the sweep does, in order: each step the engine's own doing.
enum Step { kHeld, kEffectChanged, kWidgetsDeleted, kScreenLeft, kInALevel, kLevelEnded, kNever };
const char* const kStepNames[] = {
    "held",       "an effect changed", "widgets deleted", "the screen left",
    "in a level", "the level ended"};

// One object a binding hands out, held from a step on in the global `name` by a typed command
// (T_<name>) and, when data can reach it, by data (D_<name>), with a call through it.
struct HeldRow {
    const char* name;
    const char* cls;  // as a refusal names it
    const char* get;
    const char* typed;  // the call, on `@`, the object
    const char* data;   // null: data cannot hold one
    Step held;
    Step freed;
};

const HeldRow kHeldRows[] = {
    {"Text", "Widget", "GetUIMan():GetWidget('HeldText')", "@:SetText('x')", "@:SetText('x')",
     kHeld, kWidgetsDeleted},
    {"Bar", "ProgressWidget", "GetUIMan():GetWidget('HeldBar')", "@:SetProgress(0.5)",
     "@:SetProgress(0.5)", kHeld, kWidgetsDeleted},
    {"Sparks", "Part2DWidget", "GetUIMan():GetWidget('HeldSparks')", "@:SetPaused(false)",
     "@:SetColor(1, 1, 1, 1)", kHeld, kWidgetsDeleted},
    {"System", "Part2D", "GetUIMan():GetWidget('HeldSparks'):GetPartsys()", "@:CreateGroup()",
     nullptr, kHeld, kEffectChanged},
    {"Group", "PartGroup", "GetUIMan():GetWidget('HeldSparks'):GetPartsys():GetGroup(0)",
     "@:SetGenRate(0.5)", nullptr, kHeld, kEffectChanged},
    {"NewSystem", "Part2D", "GetUIMan():GetWidget('HeldSparks'):GetPartsys()", "@:GroupC()",
     nullptr, kEffectChanged, kWidgetsDeleted},
    {"NewGroup", "PartGroup", "GetUIMan():GetWidget('HeldSparks'):GetPartsys():GetGroup(0)",
     "@:GetGenRate()", nullptr, kEffectChanged, kWidgetsDeleted},
    {"Panel", "Widget", "GetUIMan():GetPanel('Held')", "@:SetIsVisible(true)",
     "@:SetIsVisible(true)", kHeld, kNever},
    {"Logo", "Widget", "GetUIMan():GetWidget('MenuLogo')", "@:SetColor(1, 1, 1, 1)",
     "@:SetColor(1, 1, 1, 1)", kHeld, kNever},
    {"Clock", "Widget", "GetUIMan():GetWidget('minigame_clock')", "@:SetColor(1, 1, 1, 1)",
     "@:SetColor(1, 1, 1, 1)", kInALevel, kNever},
    {"Menu", "OXRMenuState", "GetStateMenu()", "@:IsShowingPopup()", "@:IsShowingPopup()", kHeld,
     kNever},
    {"Mode", "OXRMinigameDFState", "GetStateMinigameDF()", "@:GetDataName()",
     "@:HideMinigameSummary()", kInALevel, kNever},
    {"Save", "GameRMS", "GetRMS()", "@:GetLanguage()", "@:GetLanguage()", kHeld, kNever},
    {"UI", "UIManager", "GetUIMan()", "@:GetPanel('Held')", "@:GetPanel('Held')", kHeld, kNever},
    {"Sounds", "AudioManager", "GetAudioMan()", "@:IsLoopActive('x')", nullptr, kHeld, kNever},
    {"Console", "Console", "GetConsole()", "@['do'](@, '')", nullptr, kHeld, kNever},
    {"Files", "FileList", "SearchDir('ui/*.ui')", "@:GetFileC()", nullptr, kHeld, kNever},
    {"Archive", "Archive", "CreateArchive()", "@:FileExists('x')", nullptr, kHeld, kNever},
    {"Vec", "Vec2", "Vec2(1, 2)", "@:Magnitude()", "local x = @.x", kHeld, kNever},
};

std::string On(const std::string& call, const std::string& object) {
    std::string code = call;
    for (size_t at = code.find('@'); at != std::string::npos; at = code.find('@', at))
        code.replace(at, 1, object);
    return code;
}

// One object of every class a binding hands out, held by a typed command and by data across
// each of the engine's frees, and called after each: freed, the call is refused in one line
// (typed, an error; data, its run) and nothing of the object is reached; alive, it works.
TEST_F(HeldObjects, AnObjectOfEveryClassHeldAcrossTheEnginesFreesIsRefusedOnceFreed) {
    ASSERT_NO_FATAL_FAILURE(StartWithThePanel());
    ASSERT_NO_FATAL_FAILURE(
        gamekit::NewPlayer("Ann", gamekit::PlayerSteps().Timed().OpeningSeen().ShopDone()));
    std::set<std::string> classes;
    for (const HeldRow& row : kHeldRows) classes.insert(row.cls);
    // Every class a binding hands out that data or a typed command may call.
    for (const auto& [cls, checked] : luaplus::TrackedClasses(L()))
        EXPECT_TRUE(classes.count(cls)) << cls;
    for (const Step step :
         {kHeld, kEffectChanged, kWidgetsDeleted, kScreenLeft, kInALevel, kLevelEnded}) {
        SCOPED_TRACE(kStepNames[step]);
        switch (step) {
            case kHeld:
                break;
            case kEffectChanged:
                ASSERT_EQ(
                    GetConsole().Command(
                        "GetUIMan():GetWidget('HeldSparks'):SetPartFile('effects/click.p2d')"),
                    1);
                break;
            case kWidgetsDeleted:
                ASSERT_EQ(GetConsole().Command("local p = GetUIMan():GetPanel('Held') "
                                               "for _, n in ipairs({'HeldText', 'HeldBar', "
                                               "'HeldSparks'}) do "
                                               "p:DeleteChild(p:GetWidgetByName(n), true) end"),
                          1);
                break;
            case kScreenLeft:
                ASSERT_NO_FATAL_FAILURE(GoTo("shop"));
                break;
            case kInALevel:
                ASSERT_NO_FATAL_FAILURE(GoTo("map"));
                ASSERT_NE(gamekit::ChooseSlot(0, 0), nullptr);
                ASSERT_EQ(GetConsole().Command("GetStateMap():StartMinigame(0)"), 1);
                ASSERT_TRUE(run_->FramesUntil([] { return State() == "minigame_df"; }));
                break;
            case kLevelEnded:
                ASSERT_EQ(GetConsole().Command("GetStateMinigame():EndGame()"), 1);
                for (int i = 0; i < 30; ++i) ASSERT_TRUE(run_->Frame());
                ASSERT_EQ(GetConsole().Command("GetStateMinigame():HideMinigameSummary()"), 1);
                ASSERT_NO_FATAL_FAILURE(GoTo("shop"));
                break;
            case kNever:
                break;
        }
        for (const HeldRow& row : kHeldRows) {
            if (row.held > step) continue;
            SCOPED_TRACE(row.name);
            const std::string typed = std::string("T_") + row.name;
            const std::string data = std::string("D_") + row.name;
            if (row.held == step) {
                ASSERT_EQ(GetConsole().Command(typed + " = " + row.get + " assert(" + typed + ")"),
                          1);
                if (row.data) {
                    ASSERT_EQ(GetConsole().Do(data + " = " + row.get + " assert(" + data + ")",
                                              kProbeOrigin),
                              1);
                }
            }
            const bool freed = row.freed <= step;
            ASSERT_TRUE(run_->Frame());  // a frame's share of data time for each run
            env_->ClearLog();
            EXPECT_EQ(GetConsole().Command(On(row.typed, typed)), freed ? -1 : 1);
            EXPECT_EQ(Gone(row.cls), freed ? 1 : 0) << Said();
            if (!row.data) continue;
            env_->ClearLog();
            EXPECT_EQ(GetConsole().Do(On(row.data, data), kProbeOrigin), freed ? -1 : 1);
            EXPECT_EQ(
                vt_test::LinesWith(Log(), std::string("Script of ") + kProbeOrigin + " refused: "),
                freed ? 1 : 0)
                << Said();
            EXPECT_EQ(Gone(row.cls, true), freed ? 1 : 0) << Said();
        }
    }
    QuitCleanly();
}

}  // namespace
