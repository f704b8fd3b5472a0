// Data files that would run where the data-file budget never reaches, in the running game: a
// finalizer that loops (run while the state closes, with hooks off), a pattern that backtracks
// for ever inside one library call, one string of 2 GB and texts of 200 MB. Each file is refused
// with one line naming it and saying why, its reader takes its defaults, and the game goes on:
// to the menu at start-up, back to the map and into the jigsaw once its level is sound.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/data_run.h"
#include "core/scripthelper.h"
#include "core/vfs.h"
#include "game/data/oxr_tables.h"
#include "game/modes/pictures/oxr_minigame_js_state.h"
#include "game/services/oxr_ingame_cutscene.h"
#include "gameflow/game_flow_manager.h"
#include "shell/console.h"
#include "support/archive_files.h"
#include "support/game/game_kit.h"
#include "support/shell_harness.h"
#include "support/test_files.h"

namespace fs = std::filesystem;

namespace {

using harness::GameRun;
using harness::ShellEnvironment;

const char kFinalizer[] = "\nsetmetatable({}, { __gc = function() while true do end end })\n";
const char kPattern[] = "\nstring.find(string.rep('a', 40), string.rep('a*', 20) .. 'b')\n";

// The demo data's own copy of a file (the archive is packed from it).
std::string Demo(const std::string& path) {
    return vt_test::ReadFile(VT_SOURCE_DIR "/data/" + path);
}

struct LooseFilesFirst {
    LooseFilesFirst() { vfs::FileSystem::GetInstance().SetLooseFilesFirst(true); }
    ~LooseFilesFirst() { vfs::FileSystem::GetInstance().SetLooseFilesFirst(false); }
};

TEST(HostileLua, FilesThatWouldRunAwayAreRefusedAndTheGameReachesItsMenu) {
    ShellEnvironment env;
    env.CopyBuiltData();
    const std::string data = env.DataFolder();
    fs::create_directories(data + "/infos");
    const std::string minigames = Demo("infos/minigames.lua");
    const std::string constants = Demo("infos/constants.lua");
    const std::string cutscene = Demo("infos/cutscene.lua");
    ASSERT_FALSE(minigames.empty() || constants.empty() || cutscene.empty());
    const std::string config = vt_test::ReadFile(data + "/config.ini");
    ASSERT_FALSE(config.empty());
    ASSERT_TRUE(vt_test::WriteFile(data + "/infos/minigames.lua", minigames + kFinalizer));
    ASSERT_TRUE(vt_test::WriteFile(data + "/infos/constants.lua", constants + kPattern));
    ASSERT_TRUE(
        vt_test::WriteFile(data + "/config.ini", config + "\nlocal all = string.rep('x', 2^31)\n"));
    ASSERT_TRUE(
        vt_test::WriteFile(data + "/infos/cutscene.lua",
                           cutscene + "\nTexts = { string.rep('a', 200e6), string.rep('b', 200e6), "
                                      "string.rep('c', 200e6) }\n"));
    LooseFilesFirst loose;

    GameRun run(env);
    ASSERT_TRUE(run.Start());
    const std::string menu = env.Program().first_state;
    ASSERT_TRUE(run.FramesUntil([&menu] {
        return gameflow::GameFlowManager::GetInstance()->GetCurrentStateName() == menu;
    }));
    // The readers that read later read now, each once more (a player's frames read the
    // archive first: the loose files again).
    vfs::FileSystem::GetInstance().SetLooseFilesFirst(true);
    oxr::OXRConstants::GetInstance().Reload();
    oxr::OXRIngameCutsceneData::GetInstance().Reload();
    oxr::OXRMapMinigameData::GetInstance().Reload();
    const std::vector<std::string>& log = env.LogLines();
    const struct {
        const char* file;
        const char* why;
    } told[] = {
        {"infos/minigames.lua", "setmetatable is not available to data files"},
        {"infos/constants.lua", "string.find is not available to data files"},
        {"config.ini", "script used too much memory"},
        {"infos/cutscene.lua", "script used too much memory"},
    };
    for (const auto& t : told) {
        SCOPED_TRACE(t.file);
        const std::string line =
            std::string("Script file ") + t.file + " refused: " + t.why + "  [MSG_ERROR]";
        EXPECT_GE(vt_test::LinesWith(log, line), 1);
        // Once for each time the file was read: never more lines of refusal than readings.
        EXPECT_EQ(vt_test::LinesWith(log, std::string("Script file ") + t.file + " refused"),
                  vt_test::LinesWith(log, line));
    }
    // The defaults: no level read from the refused table, the constants' own defaults.
    EXPECT_EQ(oxr::OXRMapMinigameData::GetInstance().Find("Bakery", 0), nullptr);
    EXPECT_FLOAT_EQ(oxr::OXRConstants::GetInstance().GetValue("NoSuchConstant", 2.5f), 2.5f);
    // A typed command keeps the console's library.
    EXPECT_EQ(GetConsole().Command("n = string.find('abc', 'c')"), 1);
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(run.Frame());
    run.Close();
    run.RunUntilQuit();
    EXPECT_EQ(run.Finish(), 0);
}

// Library calls that each take seconds, in a loop (the game froze for 12 to 25 minutes without a
// line), after one line printed half a million times (32 MB of log); and a file that runs an
// 8 MB file with dofile again and again (compiling costs no instruction). Put in the archive as
// a content maker would: each file is refused with one line, its lines folded, the readers take
// their defaults, and the game reaches its menu and quits cleanly.
TEST(HostileLua, CostlyCallsAndFloodsOfLinesEndInOneRefusalEach) {
    ShellEnvironment env;
    env.CopyBuiltData();
    const std::string constants = Demo("infos/constants.lua");
    const std::string cutscene = Demo("infos/cutscene.lua");
    ASSERT_FALSE(constants.empty() || cutscene.empty());
    const std::string costly =
        "\nfor i = 1, 500000 do print('tuning the rewards') end\n"
        "local s = string.rep('x', 2^21)\n"
        "local t = {} for i = 1, 2^18 do t[i] = (i * 7919) % 262144 end\n"
        "while true do\n"
        "  local u = s:upper() local n = tonumber(s) table.sort(t)\n"
        "  local c = table.concat(t, ',') local q = string.format('%q', s)\n"
        "end\n";
    const std::string big = "Big = { " + std::string(8 << 20, ' ') + " }\n";
    const std::string rerun = "\nfor i = 1, 1e9 do dofile('infos/big.lua') end\n";
    ASSERT_NO_FATAL_FAILURE(vt_test::PutInArchive(env, {{"infos/constants.lua", constants + costly},
                                                        {"infos/big.lua", big},
                                                        {"infos/cutscene.lua", cutscene + rerun}}));
    GameRun run(env);
    ASSERT_TRUE(run.Start());
    const std::string menu = env.Program().first_state;
    ASSERT_TRUE(run.FramesUntil([&menu] {
        return gameflow::GameFlowManager::GetInstance()->GetCurrentStateName() == menu;
    }));
    // Read once more now, whether or not they were read on the way to the menu, as the program
    // reads them: while it loads.
    {
        const script::LoadingScope loading;
        oxr::OXRConstants::GetInstance().Reload();
        oxr::OXRIngameCutsceneData::GetInstance().Reload();
    }
    const std::vector<std::string>& log = env.LogLines();
    for (const char* file : {"infos/constants.lua", "infos/cutscene.lua"}) {
        SCOPED_TRACE(file);
        const std::string refused = std::string("Script file ") + file + " refused";
        const int reads = vt_test::LinesWith(log, refused);
        EXPECT_GE(reads, 1);
        EXPECT_EQ(vt_test::LinesWith(log, refused + ": script ran too long  [MSG_ERROR]"), reads);
        EXPECT_EQ(vt_test::LinesWith(log, std::string("LUA Script loaded from ") + file), 0);
    }
    // The line is told once in the game's run and its count once, however often the file is
    // read (a second read makes a million, less than tenfold the count told).
    EXPECT_EQ(vt_test::LinesWith(log, "tuning the rewards"), 2);
    EXPECT_EQ(
        vt_test::LinesWith(log, "infos/constants.lua: tuning the rewards (500000 times in all)"),
        1);
    EXPECT_LT(log.size(), 2000u);
    // The defaults: no constant read from the refused file.
    EXPECT_EQ(oxr::OXRConstants::GetInstance().Count(), 0);
    EXPECT_FLOAT_EQ(oxr::OXRConstants::GetInstance().GetValue("ho_reward", 2.5f), 2.5f);
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(run.Frame());
    run.Close();
    run.RunUntilQuit();
    EXPECT_EQ(run.Finish(), 0);
}

// A jigsaw level with a finalizer that loops stopped the game at the first jigsaw. It is refused:
// the player is back on the map, and the same slot plays once the level is sound.
class HostileJigsawLevel : public gamekit::GameKit {};

TEST_F(HostileJigsawLevel, IsRefusedAndTheJigsawPlaysOnceTheLevelIsSound) {
    ASSERT_NO_FATAL_FAILURE(
        gamekit::NewPlayer("", gamekit::PlayerSteps().Developer().Timed().Tutorials(false)));
    const std::string level = "levels/js_bakery.lua";
    const std::string sound = Demo(level);
    ASSERT_FALSE(sound.empty());
    fs::create_directories(Env().DataFolder() + "/levels");
    ASSERT_TRUE(vt_test::WriteFile(Env().DataFolder() + "/" + level, sound + kFinalizer));
    LooseFilesFirst loose;
    ClearLog();

    ASSERT_NO_FATAL_FAILURE(EnterMode("Bakery", 4));
    ASSERT_TRUE(RunUntil([this] {
        return vt_test::LinesWith(LogLines(), "Script file " + std::string("levels/js_bakery.lua") +
                                                  " refused") > 0 &&
               State() == "map" && Settled();
    }));
    std::string told;
    for (const std::string& line : LogLines())
        if (line.find("js_bakery") != std::string::npos) told += line + "\n";
    const int refused =
        vt_test::LinesWith(LogLines(),
                           "Script file levels/js_bakery.lua refused: setmetatable is not "
                           "available to data files  [MSG_ERROR]");
    EXPECT_GE(refused, 1) << told;
    EXPECT_EQ(vt_test::LinesWith(LogLines(), "Script file levels/js_bakery.lua refused"), refused)
        << told;
    EXPECT_EQ(
        vt_test::LinesWith(LogLines(), "Unable to load JS files from file levels/js_bakery.lua!"),
        1)
        << told;

    ASSERT_TRUE(vt_test::WriteFile(Env().DataFolder() + "/" + level, sound));
    ASSERT_NO_FATAL_FAILURE(EnterMode("Bakery", 4, "minigame_js"));
    oxr::OXRMinigameJSState* js = oxr::GetStateMinigameJS();
    ASSERT_NE(js, nullptr);
    ASSERT_TRUE(RunUntil([js] { return js->IsInputAllowed(); }));
    EXPECT_GT(js->GetBoard().Count(), 0);
    ASSERT_TRUE(RunFrames(10));
}

}  // namespace
