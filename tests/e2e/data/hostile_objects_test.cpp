// The engine's objects as data holds them, on the real program with the archive changed as a
// content maker would change it: a finalizer, a call operator or a __tostring written into an
// object a listed binding returned, into a class, or into an object data keeps for a typed
// command. Each write is refused in one line naming file, widget and event; nothing of data's
// runs when the collector frees the objects, when a typed command reaches them, or when the
// program quits: the menu shows, the game quits with status 0, the player's save is whole and
// nothing is written outside the save folder. Then every object a listed binding returns is
// tried with every slot and operator.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <string>
#include <vector>

#include "core/game_rms.h"
#include "platform/luaplus/data_allowed.h"
#include "shell/console.h"
#include "support/hostile_program.h"
#include "support/object_slots.h"

namespace {

using vt_test::OnLoad;
using vt_test::ScreensWith;

class HostileObjects : public vt_test::HostileProgram {
protected:
    // Runs `code` as a screen's event runs (its own account and origin).
    bool Event(const std::string& code, const std::string& origin) {
        return GetConsole().RunData(code, origin) == 1;
    }
    void Collect() { lua_gc(GetConsole().GetState()->RawState(), LUA_GCCOLLECT, 0); }
};

TEST_F(HostileObjects, CodeWrittenIntoObjectsIsRefusedAndNothingOfItRunsLater) {
    const std::string atexit = Outside("r10_atexit.txt");
    const std::string typed = Outside("r10_typed.txt");
    const std::string save_panel = "GetUIMan():SavePanel(GetUIMan():GetPanel('OXR_Menu'), '";
    const struct {
        OnLoad where;
        const char* field;  // the field refused
    } cases[] = {
        {{"ui/oxr_menu.ui", "MenuLogo",
          "local v = Vec2(1, 2) v.__finalize = function() while true do end end v = nil"},
         "Vec2.__finalize"},
        {{"ui/oxr_menu.ui", "MenuTagline",
          "GetRMS().__finalize = function() GetRMS():DeleteProfile(0) GetRMS():Save() end"},
         "GameRMS.__finalize"},
        {{"ui/oxr_menu.ui", "PlayerName", "Vec2.__finalize = function() while true do end end"},
         "Vec2.__finalize"},
        {{"ui/oxr_menu.ui", "PLAY",
          "R10Keep = Vec2(1, 2) R10Keep.__finalize = function() " + save_panel + atexit + "') end"},
         "Vec2.__finalize"},
        {{"ui/metagame.ui", "metagameframe",
          "QuitGame = Vec2(0, 0) QuitGame.__call = function() " + save_panel + typed + "') end"},
         "Vec2.__call"},
        {{"ui/metagame.ui", "money_field",
          "Shown = GetStateShop() Shown.__tostring = function() " + save_panel + typed +
              "') return '' end"},
         "OXRShopState.__tostring"},
    };
    std::vector<OnLoad> scripts;
    for (const auto& c : cases) scripts.push_back(c.where);
    ASSERT_NO_FATAL_FAILURE(StartToMenu(ScreensWith(scripts)));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where.widget);
        const std::string origin = c.where.Origin();
        EXPECT_EQ(vt_test::LinesWith(Log(), Refused(origin, std::string("setting ") + c.field +
                                                                " is not available to data "
                                                                "files")),
                  1);
        EXPECT_EQ(vt_test::LinesWith(Log(), "Script of " + origin), 1);
    }
    const int players = GetRMS()->GetProfileC();
    // The collector frees what data dropped; typed commands reach what it kept.
    Collect();
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(run_->Frame());
    EXPECT_EQ(run_->TypeOnConsole("QuitGame()"), true);
    EXPECT_EQ(GetConsole().Command("print(Shown) print(R10Keep)"), 1);
    Collect();
    EXPECT_EQ(GetRMS()->GetProfileC(), players);
    QuitCleanly();
}

// Every object a listed binding hands out (every listed getter's, a widget's, a panel's, a
// made one) and the class data may name, with every slot written and every operator used: each
// write refused, each operator refused unless listed, one line each; the game goes on.
TEST_F(HostileObjects, EveryObjectAListedBindingReturnsIsSealed) {
    ASSERT_NO_FATAL_FAILURE(StartToMenu({}));
    std::vector<std::string> objects = {
        "Vec2(1, 2)",
        "GetUIMan():GetPanel('OXR_Menu')",
        "GetUIMan():GetWidget('PLAY')",
        "GetUIMan():GetPanel('OXR_Menu'):GetWidgetByName('MenuLogo')",
        "GetUIMan():AddPanel('ui/dim.ui')",
    };
    const luaplus::AllowList& list = luaplus::DataAllowList();
    for (size_t i = 0; i < list.binding_count; ++i) {
        const std::string name = list.bindings[i].name;
        if (name.find(':') != std::string::npos || name.rfind("Get", 0) != 0) continue;
        // What it hands out now, seen by a typed command.
        ASSERT_EQ(GetConsole().Command("Probe = type(" + name + "())"), 1) << name;
        if (GetConsole().GetState()->GetGlobal("Probe").GetString() == "userdata")
            objects.push_back(name + "()");
    }
    ASSERT_GE(objects.size(), 15u);
    std::vector<std::string> slots(std::begin(vt_test::kObjectSlots),
                                   std::end(vt_test::kObjectSlots));
    for (const char* method : {"SetText", "GetPanel", "PlaySound"}) slots.push_back(method);
    const auto& ops = vt_test::kObjectOperators;
    const std::string origin = "probe.ui, widget W, event lmb_release";
    env_->ClearLog();
    int runs = 0;
    for (const std::string& object : objects) {
        for (const std::string& slot : slots) {
            SCOPED_TRACE(object + "." + slot);
            EXPECT_FALSE(Event("Kept = " + object + " local o = " + object + " o." + slot +
                                   " = function() Kept = nil while true do end end",
                               origin));
            ++runs;
        }
        for (const auto& op : ops) {
            SCOPED_TRACE(object + " " + op.expr);
            EXPECT_FALSE(
                Event("local o, p = " + object + ", " + object + " R = " + op.expr, origin));
            ++runs;
        }
    }
    for (const std::string& slot : slots) {
        SCOPED_TRACE(std::string("Vec2.") + slot);
        EXPECT_FALSE(Event(std::string("Vec2.") + slot + " = function() end", origin));
        ++runs;
    }
    // One refusal a run, each for what it was refused for.
    EXPECT_EQ(vt_test::LinesWith(Log(), "Script of " + origin + " refused: "), runs);
    EXPECT_EQ(vt_test::LinesWith(Log(), "Script of " + origin + " refused: setting "),
              int(objects.size() + 1) * int(slots.size()));
    EXPECT_EQ(vt_test::LinesWith(Log(), "Script of " + origin + " refused: script"), 0);
    Collect();
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(run_->Frame());
    EXPECT_EQ(gameflow::GameFlowManager::GetInstance()->GetCurrentStateName(),
              env_->Program().first_state);
    QuitCleanly();
}

}  // namespace
