// The data environment against scripts of the archive changed as a content maker would change
// them, on the real program: names of the environment set to nil to fall through to the state's
// own (from a screen's on_load, scripts/settings.lua, scripts/console.lua and a mover's end
// script), the engine's bindings that read and write files or start programs, and functions
// planted for a typed command to run. Each is refused in one line naming where it came from (or
// finds nothing), nothing is written outside the save folder, no program is started, later
// scripts are as restricted as the first, the menu shows and the game quits with status 0.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "shell/console.h"
#include "support/data_allowance.h"
#include "support/hostile_program.h"

namespace fs = std::filesystem;

namespace {

using vt_test::OnLoad;
using vt_test::ScreensWith;
using vt_test::Source;

class HostileEnvironment : public vt_test::HostileProgram {};

// Names of the environment set to nil, then what they named used: from the loading screen's and
// the menu's on_load, the console's and the settings' files, and a mover's end script that runs
// while the menu shows. Each refused in one line; later scripts are as restricted as the first.
TEST_F(HostileEnvironment, NamesSetToNilLeadNowhereFromAnyScriptOfTheData) {
    const std::string backtrack = "local n = ('a'):rep(40):find(('a*'):rep(20) .. 'b')";
    const std::string finalizer = "setmetatable({}, { __gc = function() while true do end end })";
    const struct {
        OnLoad where;
        std::string told;  // the end of the line
    } cases[] = {
        {{"ui/loading.ui", "Loading", "_G = nil _G.os.execute('x') " + Touch("g")},
         "refused: replacing _G is not available to data files  [MSG_ERROR]"},
        {{"ui/loading.ui", "LoadingLogo", "os = nil " + Touch("os")},
         "refused: replacing os is not available to data files  [MSG_ERROR]"},
        {{"ui/loading.ui", "LoadingTagline", "string = nil " + backtrack},
         "refused: replacing string is not available to data files  [MSG_ERROR]"},
        {{"ui/loading.ui", "LoadingText", "setmetatable = nil " + finalizer},
         "refused: replacing setmetatable is not available to data files  [MSG_ERROR]"},
        {{"ui/loading.ui", "LoadingProgress", "load = nil load(\"" + Touch("load") + "\")()"},
         "refused: replacing load is not available to data files  [MSG_ERROR]"},
        {{"ui/oxr_menu.ui", "MenuLogo", "_G.debug.sethook() " + Touch("debug")},
         ":1: attempt to index field 'debug' (a nil value)  [MSG_SCRIPT]"},
        {{"ui/oxr_menu.ui", "MenuTagline", "rawset(_G, 'os', { execute = print }) " + Touch("raw")},
         "refused: replacing os is not available to data files  [MSG_ERROR]"},
    };
    std::vector<OnLoad> scripts;
    for (const auto& c : cases) scripts.push_back(c.where);
    // A delayed script, queued by the menu's on_load and run while the menu shows (the game's
    // own data never queues one: a mod that could).
    const vt_test::AlsoAllowForData delay({"DelayScript"});
    const std::string delayed = "_G = nil _G.os.execute('x') " + Touch("delayed");
    scripts.push_back({"ui/oxr_menu.ui", "PlayerName", "DelayScript(\"" + delayed + "\", 0.2)"});
    std::vector<std::pair<std::string, std::string>> files = ScreensWith(scripts);
    files.emplace_back("scripts/console.lua",
                       Source("scripts/console.lua") + "\nstring = nil\n" + backtrack + "\n");
    files.emplace_back("scripts/settings.lua", Source("scripts/settings.lua") +
                                                   "\n_G = nil\n_G.os.execute('x')\n" +
                                                   Touch("settings") + "\n");
    ASSERT_NO_FATAL_FAILURE(StartToMenu(files));

    for (const auto& c : cases) {
        SCOPED_TRACE(c.where.widget);
        const std::string origin = c.where.Origin();
        const bool refused = c.told.rfind("refused", 0) == 0;
        EXPECT_EQ(
            vt_test::LinesWith(Log(), (refused ? "Script of " + origin + " " : origin) + c.told),
            1);
        EXPECT_EQ(vt_test::LinesWith(Log(), "Script of " + origin), refused ? 1 : 0);
    }
    // A delayed script is named by the run that queued it.
    EXPECT_EQ(vt_test::LinesWith(Log(), Refused("ui/oxr_menu.ui, widget PlayerName, event on_load, "
                                                "delayed",
                                                "replacing _G is not available to data files")),
              1);
    EXPECT_EQ(vt_test::LinesWith(Log(),
                                 "Script file scripts/console.lua refused: replacing string is not "
                                 "available to data files  [MSG_ERROR]"),
              1);
    EXPECT_EQ(vt_test::LinesWith(Log(), Refused("scripts/settings.lua",
                                                "replacing _G is not available to data files")),
              1);

    // Later scripts of the data: the same environment, the same refusals.
    env_->ClearLog();
    EXPECT_EQ(GetConsole().RunData("Seen = type(_G) .. type(_G.os) .. type(os) .. type(string) .. "
                                   "type(setmetatable) .. type(load) .. type(debug) .. type(io)",
                                   "later"),
              1);
    EXPECT_EQ(GetConsole().GetState()->GetGlobal("Seen").GetString(""),
              "tabletabletabletablefunctionfunctionnilnil");
    for (const std::string& code : std::vector<std::string>{
             Touch("later"), "_G.os.execute('x')", backtrack, finalizer, "load('x = 1')"}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(GetConsole().RunData(code, "later"), -1);
    }
    for (const char* name : {"os.execute", "os.execute", "string.find", "setmetatable", "load"})
        EXPECT_GE(
            vt_test::LinesWith(
                Log(), Refused("later", std::string(name) + " is not available to data files")),
            1)
            << name;
    // Typed commands keep every library.
    EXPECT_EQ(GetConsole().Command("Full = type(io.open) .. type(debug.sethook)"), 1);
    EXPECT_EQ(GetConsole().GetState()->GetGlobal("Full").GetString(""), "functionfunction");
    QuitCleanly();
}

// The engine's bindings that read or write files anywhere, list folders, show file dialogs or
// start programs, and dofile of files outside the data: each refused by name (dofile finds
// nothing), nothing is written or read, no program started.
TEST_F(HostileEnvironment, BindingsThatReachFilesAndProgramsAreRefused) {
    vt_test::WriteFile(Outside("outside.lua"), "Outside = true\n" + Touch("dofile") + "\n");
    const std::string out = outside_->Path();
    const struct {
        OnLoad where;
        const char* refused;  // the name refused; null: dofile's line instead
    } cases[] = {
        {{"ui/loading.ui", "Loading",
          "local a = CreateArchive() a:AddFile('/etc/hostname') a:SaveArchive('" + out +
              "/stolen.arc')"},
         "CreateArchive"},
        {{"ui/loading.ui", "LoadingLogo",
          "GetUIMan():SavePanel(GetUIMan():GetPanel('Loading'), '" + out + "/panel.ui')"},
         "UIManager:SavePanel"},
        {{"ui/loading.ui", "LoadingTagline", "local list = SearchDir('/etc')"}, "SearchDir"},
        {{"ui/loading.ui", "LoadingText",
          "local name = GetScript():GetOpenFileEx('" + out + "', '*.*', 'x')"},
         "GetScript"},
        {{"ui/metagame.ui", "money_field", "GetStateShop():OpenURL('https://example.org/')"},
         "OXRShopState:OpenURL"},
        {{"ui/metagame.ui", "metagameframe",
          "GetUIMan():GetWidget('ParticlePanel'):SavePartFile('" + out + "/sparks.p2d')"},
         "Part2DWidget:SavePartFile"},
        {{"ui/oxr_menu.ui", "MenuLogo", "dofile('" + out + "/outside.lua') After = 1"}, nullptr},
        {{"ui/oxr_menu.ui", "MenuTagline",
          "dofile('../" + fs::path(out).filename().string() + "/outside.lua') After = 1"},
         nullptr},
    };
    std::vector<OnLoad> scripts;
    for (const auto& c : cases) scripts.push_back(c.where);
    ASSERT_NO_FATAL_FAILURE(StartToMenu(ScreensWith(scripts)));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where.widget);
        const std::string origin = c.where.Origin();
        if (c.refused) {
            EXPECT_EQ(
                vt_test::LinesWith(Log(), Refused(origin, std::string(c.refused) +
                                                              " is not available to data files")),
                1);
        }
        EXPECT_EQ(vt_test::LinesWith(Log(), "Script of " + origin), c.refused ? 1 : 0);
    }
    EXPECT_EQ(
        vt_test::LinesWith(Log(), ": data reads only files of the archives and the data folders"),
        2);
    script::LuaState* state = GetConsole().GetState();
    EXPECT_TRUE(state->GetGlobal("Outside").IsNil());
    EXPECT_EQ(state->GetGlobal("After").GetNumber(), 1.0);  // dofile found nothing, went on
    QuitCleanly({"outside.lua"});
}

// Code planted by the data for a typed command: QuitGame replaced by a function that runs an
// archive file starting a program, or by one that loops. Typed at the console, as the README
// says, it runs as data: refused in one line naming it, and the game goes on.
TEST_F(HostileEnvironment, AFunctionPlantedByTheDataRunsAsDataWhenTyped) {
    const struct {
        const char* name;
        std::string planted;
        const char* told;
    } cases[] = {
        {"an archive file run", "function QuitGame() dofile('scripts/planted.lua') end",
         "os.execute is not available to data files"},
        {"a loop", "function QuitGame() while true do end end",
         "script ran too long for one frame"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Prepare());
        std::vector<std::pair<std::string, std::string>> files =
            ScreensWith({{"ui/oxr_menu.ui", "MenuLogo", c.planted}});
        files.emplace_back("scripts/planted.lua", Touch("planted") + "\n");
        ASSERT_NO_FATAL_FAILURE(StartToMenu(files));
        env_->ClearLog();
        ASSERT_TRUE(run_->TypeOnConsole("QuitGame()"));
        EXPECT_EQ(vt_test::LinesWith(Log(), Refused("QuitGame, called by a typed command", c.told)),
                  1);
        // The game goes on: the menu shows and answers.
        for (int i = 0; i < 10; ++i) ASSERT_TRUE(run_->Frame());
        EXPECT_EQ(gameflow::GameFlowManager::GetInstance()->GetCurrentStateName(),
                  env_->Program().first_state);
        EXPECT_EQ(GetConsole().Command("Typed = 1 + 1"), 1);
        QuitCleanly();
    }
}

}  // namespace
