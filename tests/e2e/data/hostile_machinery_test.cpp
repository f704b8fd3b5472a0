// The binding library's own machinery as data and typed commands reach it, on the real program
// with the archive changed: a class's constructor read as a value and called on anything (a
// number, a string, nil, the class itself, a live object, a made one), and every other value the
// class tables, their bases and the objects hold. Data is refused in one line a run; a typed
// command gets an error; nothing crashes, no object is made twice, the menu shows and the game
// quits cleanly with its player whole.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <map>
#include <string>
#include <vector>

#include "core/data_limits.h"
#include "core/game_rms.h"
#include "platform/luaplus/frame_share.h"
#include "shell/console.h"
#include "support/hostile_program.h"
#include "support/library_values.h"

namespace {

using vt_test::OnLoad;
using vt_test::ScreensWith;

class HostileMachinery : public vt_test::HostileProgram {
protected:
    // Runs `code` as a screen's event runs, in a frame of its own.
    bool Event(const std::string& code, const std::string& origin) {
        luaplus::FrameShare::NewFrame();
        return GetConsole().RunData(code, origin) == 1;
    }
    // A player whose save a hostile call could change.
    void AddPlayer() {
        ASSERT_EQ(GetConsole().Command("GetRMS():AddProfile('Tess', 'English', '') "
                                       "GetRMS():SetProfile(0) GetRMS():SetInt(3, 1234)"),
                  1);
        ASSERT_EQ(GetRMS()->GetProfileC(), 1);
    }
    // What the save holds of its players: their names and every integer of the current one.
    static std::string SaveFingerprint() {
        std::string print = std::to_string(GetRMS()->GetProfileC());
        for (int p = 0; p < GetRMS()->GetProfileC(); ++p) print += "," + GetRMS()->GetNameFromID(p);
        for (int i = 0; i < GameRMS::kIntCount; ++i)
            print += "," + std::to_string(GetRMS()->GetInt(i));
        return print;
    }
    std::string Typed(const std::string& code) {
        GetConsole().Command(
            "TypedResult = nil TypedResult = tostring(select(2, pcall(function() " + code +
            " end)))");
        return GetConsole().GetState()->GetGlobal("TypedResult").GetString();
    }
};

// The lines in the menu's own screens: each refused, the menu shown, the player whole.
TEST_F(HostileMachinery, AConstructorReadAsAValueIsRefusedInData) {
    const struct {
        OnLoad where;
        const char* refused;
    } cases[] = {
        {{"ui/oxr_menu.ui", "MenuLogo", "pcall(Vec2.__init, 5, 1, 2)"}, "Vec2.__init"},
        {{"ui/oxr_menu.ui", "MenuTagline", "pcall(Vec2.__init, 'x', 1, 2)"}, "Vec2.__init"},
        {{"ui/oxr_menu.ui", "PlayerName", "Vec2.__init(nil, 1, 2)"}, "Vec2.__init"},
        {{"ui/oxr_menu.ui", "PLAY", "Vec2.__init(Vec2, 1, 2)"}, "Vec2.__init"},
        {{"ui/metagame.ui", "metagameframe", "Vec2.__init(GetRMS(), 1, 2)"}, "Vec2.__init"},
        {{"ui/metagame.ui", "money_field",
          "local v = Vec2(1, 2) for i = 1, 100000 do v.__init(v, i, i) end"},
         "Vec2.__init"},
    };
    std::vector<OnLoad> scripts;
    for (const auto& c : cases) scripts.push_back(c.where);
    ASSERT_NO_FATAL_FAILURE(StartToMenu(ScreensWith(scripts)));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where.widget);
        EXPECT_EQ(vt_test::LinesWith(
                      Log(), Refused(c.where.Origin(),
                                     std::string(c.refused) + " is not available to data files")),
                  1);
    }
    // The class is whole: made and named as before.
    EXPECT_EQ(Typed("local v = Vec2(3, 4) return tostring(v.x + v.y)"), "7");
    EXPECT_EQ(vt_test::LinesWith(Log(), "Vec2.__init"), 2 * int(std::size(cases)));
    QuitCleanly();
}

// A typed command calling a constructor on anything gets an error, never a crash; building into
// a made object or the class itself is refused, so no object is made twice.
TEST_F(HostileMachinery, ATypedConstructorChecksWhatItBuildsInto) {
    ASSERT_NO_FATAL_FAILURE(StartToMenu({}));
    for (const std::string& first : vt_test::kFirstArguments) {
        SCOPED_TRACE(first);
        const std::string error = Typed("Vec2.__init(" + first + ", 1, 2)");
        EXPECT_NE(error.find("Vec2.__init"), std::string::npos) << error;
        const std::string from_object = Typed("local v = Vec2(5, 6) v.__init(" + first + ", 1, 2)");
        EXPECT_NE(from_object.find("Vec2.__init"), std::string::npos) << from_object;
    }
    EXPECT_EQ(Typed("local v = Vec2(5, 6) pcall(v.__init, v, 1, 2) return v.x"), "5");
    EXPECT_EQ(Typed("return tostring(Vec2(1, 2).x)"), "1");
    // A class of the player's own still builds on an engine class.
    EXPECT_EQ(Typed("class 'Pair' (Vec2) function Pair:__init(a) Vec2.__init(self, a, a) end "
                    "return tostring(Pair(7).y)"),
              "7");
    QuitCleanly();
}

// A widget data holds, freed with what the player typed: data's later calls that reach it are
// refused in one line each, a typed command's get an error, and nothing of it is touched.
TEST_F(HostileMachinery, AWidgetDataHoldsIsCheckedAliveBeforeEveryCall) {
    ASSERT_NO_FATAL_FAILURE(StartToMenu({}));
    const std::string origin = "probe.ui, widget W, event lmb_release";
    ASSERT_TRUE(
        Event("Held = GetUIMan():GetPanel('OXR_Menu'):GetWidgetByName('MenuLogo') "
              "HeldPanel = GetUIMan():GetPanel('OXR_Menu')",
              origin));
    ASSERT_TRUE(Event("Held:SetText('still here')", origin));
    ASSERT_EQ(GetConsole().Command("local p = GetUIMan():GetPanel('OXR_Menu') "
                                   "p:DeleteChild(p:GetWidgetByName('MenuLogo'), true)"),
              1);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(run_->Frame());
    env_->ClearLog();
    const std::string gone = "argument 1, a Widget, no longer exists";
    const struct {
        const char* call;
        const char* binding;
    } calls[] = {
        {"Held:SetText('x')", "Widget:SetText"},
        {"Held:SetIsVisible(false)", "Widget:SetIsVisible"},
        {"Held:SetColor(1, 1, 1, 1)", "Widget:SetColor"},
        {"AddNumCounter(Held, 0, 1, 5, '')", "AddNumCounter"},
        {"AddUIPartFade(Held, 0, 0, 'fx/sparkle.lua', '')", "AddUIPartFade"},
    };
    for (const auto& c : calls) {
        SCOPED_TRACE(c.call);
        EXPECT_FALSE(Event(c.call, origin));
        EXPECT_EQ(vt_test::LinesWith(Log(), "refused: "), 1);
        EXPECT_EQ(vt_test::LinesWith(Log(), Refused(origin, std::string(c.binding) + ": " + gone)),
                  1);
        env_->ClearLog();
    }
    EXPECT_EQ(GetConsole().Command("Held:SetText('x')"), -1);
    EXPECT_EQ(vt_test::LinesWith(Log(), "SetText: " + gone), 1);
    // The panel it was in is alive and takes calls.
    EXPECT_TRUE(Event("HeldPanel:SetIsVisible(true)", origin));
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(run_->Frame());
    QuitCleanly();
}

// Every value the class tables of the library hold (their bases' too), read from the class and
// from an object of it, called with every kind of first argument: in data each run is refused
// or fails in one line, typed each call errs or does what it says; nothing crashes and the
// player's save is as it was.
TEST_F(HostileMachinery, EveryValueOfEveryClassWithEveryFirstArgument) {
    ASSERT_NO_FATAL_FAILURE(StartToMenu({}));
    ASSERT_NO_FATAL_FAILURE(AddPlayer());
    lua_State* L = GetConsole().GetState()->RawState();
    const auto classes = vt_test::LibraryClassKeys(L);
    ASSERT_GE(classes.size(), 30u);
    ASSERT_TRUE(classes.at("Vec2").count("__init"));
    // An object of each class data can reach, as data reaches it.
    const std::map<std::string, std::string> objects = {
        {"Vec2", "Vec2(1, 2)"},
        {"GameRMS", "GetRMS()"},
        {"UIManager", "GetUIMan()"},
        {"Widget", "GetUIMan():GetPanel('OXR_Menu')"},
        {"OXRShopState", "GetStateShop()"},
        {"OXRMapState", "GetStateMap()"},
        {"OXRMinigameHOState", "GetStateMinigameHO()"},
    };
    const std::string before = SaveFingerprint();
    env_->ClearLog();
    const std::string origin = "probe.ui, widget W, event lmb_release";
    int data_runs = 0, typed_calls = 0, data_slot_reads = 0;
    for (const auto& [cls, keys] : classes) {
        const auto object = objects.find(cls);
        for (const std::string& key : keys) {
            for (const std::string& first : vt_test::kFirstArguments) {
                // An object of the class itself as the first argument is the method's own use,
                // left out.
                if (object != objects.end() && first == object->second) continue;
                // The class read by a typed command (data names no class but Vec2).
                const std::string call = "(" + first + ", 1, 2)";
                Typed("local f = " + cls + "['" + key + "'] if type(f) == 'function' then f" +
                      call + " end");
                ++typed_calls;
                const bool slot = key.rfind("__", 0) == 0;
                if (cls == "Vec2") {
                    Event("local f = Vec2['" + key + "'] f" + call, origin);
                    ++data_runs;
                    data_slot_reads += slot;
                }
                if (object == objects.end()) continue;
                data_slot_reads += slot;
                Event("local o = " + object->second + " local f = o['" + key + "'] f" + call,
                      origin);
                ++data_runs;
            }
        }
    }
    EXPECT_GT(data_runs, 1000);
    EXPECT_GT(typed_calls, 10000);
    // Every data run that reached the library's own slots was refused for it, one line each.
    EXPECT_GT(data_slot_reads, 100);
    int slot_refusals = 0;
    for (const std::string& line : Log())
        slot_refusals += line.find("Script of " + origin + " refused: ") != std::string::npos &&
                         line.find(".__") != std::string::npos &&
                         line.find(" is not available to data files") != std::string::npos;
    EXPECT_EQ(slot_refusals, data_slot_reads);
    EXPECT_EQ(SaveFingerprint(), before);
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(run_->Frame());
    EXPECT_EQ(gameflow::GameFlowManager::GetInstance()->GetCurrentStateName(),
              env_->Program().first_state);
    QuitCleanly();
}

// Every other road data has to a slot of the library's: a name made at run time, the raw and
// walking reads, the metatables, a method table read from an object, an operator read outside
// its dispatch. None hands data a function of the library's; the class still works.
TEST_F(HostileMachinery, EveryRoadToALibrarySlotIsClosedInData) {
    ASSERT_NO_FATAL_FAILURE(StartToMenu({}));
    ASSERT_NO_FATAL_FAILURE(AddPlayer());
    const std::string before = SaveFingerprint();
    const char* const roads[] = {
        "local k = '__' .. 'init' return Vec2[k]",
        "return Vec2['__in' .. string.char(105) .. 't']",
        "return rawget(Vec2, '__init')",
        "return select(2, next(Vec2))",
        "for k, v in pairs(Vec2) do if type(v) == 'function' then return v end end",
        "return getmetatable(Vec2)",
        "return getmetatable(Vec2(1, 2))",
        "return Vec2(1, 2)['__init']",
        "return GetRMS()['__fin' .. 'alize']",
        "return Vec2.__add",
        "return Vec2(1, 2).__eq",
        "return GetUIMan().__index",
        "return select(2, pcall(function() return Vec2.__init end))",
        "return class_info and class_info(Vec2)",
    };
    const std::string origin = "probe.ui, widget W, event lmb_release";
    for (const char* road : roads) {
        SCOPED_TRACE(road);
        const size_t seen = Log().size();
        Event("print('road gave ' .. type((function() " + std::string(road) + " end)()))", origin);
        std::string said;
        for (size_t l = seen; l < Log().size(); ++l) said += Log()[l] + "\n";
        // Refused in one line, an error, or nothing of the library's read.
        EXPECT_FALSE(said.empty());
        EXPECT_EQ(said.find("road gave function"), std::string::npos) << said;
        EXPECT_EQ(said.find("road gave table"), std::string::npos) << said;
    }
    EXPECT_EQ(Typed("local v = Vec2(3, 4) return tostring(v.x + v.y)"), "7");
    EXPECT_EQ(SaveFingerprint(), before);
    QuitCleanly();
}

}  // namespace
