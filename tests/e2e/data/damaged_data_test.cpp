// Damaged and endless data files: the program refuses each with a line naming it, takes the
// defaults and runs on.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "core/game_rms.h"
#include "render/text/font_manager.h"
#include "render/text/swear.h"
#include "shell/console.h"
#include "support/hostile_images.h"
#include "support/shell_harness.h"

namespace fs = std::filesystem;
using harness::GameRun;
using harness::ShellEnvironment;

namespace {

// The start-up's files, each made endless (each sets a value first, so a half-run file would
// show).
struct EndlessFile {
    const char* file;
    const char* text;
};
const EndlessFile kEndless[] = {
    {"config.ini", "Config = { SaveFile = \"endless\" }\nwhile true do end\n"},
    {"fonts/small.lua", "Img = 'fonts/small.png'\nrepeat until false\n"},
    {"scripts/swear.lua",
     "Swear = { { From = 'darn' } }\nwhile true do pcall(function() while true do end end) end\n"},
    {"scripts/console.lua", "function Hello() return 1 end\nfor i = 1, math.huge do end\n"},
};

void CopyStartUpData(ShellEnvironment& env) {
    fs::copy(VT_SOURCE_DIR "/data/fonts", env.DataFolder() + "/fonts", fs::copy_options::recursive);
    fs::copy(VT_SOURCE_DIR "/data/scripts", env.DataFolder() + "/scripts",
             fs::copy_options::recursive);
}

// The game runs on: typed commands have no budget, frames come, a normal quit writes the save.
void ExpectTheGameRunsAndQuits(ShellEnvironment& env, GameRun& run) {
    EXPECT_EQ(GetConsole().Command("n = 0 for i = 1, 2e6 do n = n + 1 end"), 1);
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(run.Frame());
    run.Close();
    run.RunUntilQuit();
    EXPECT_EQ(run.Finish(), 0);
    EXPECT_TRUE(vt_test::FileExists(env.SavePath("quellfar")));
}

}  // namespace

// Each start-up file alone made endless: refused in one line once it took its bound, its
// defaults apply, and the game runs.
TEST(EndlessData, EachEndlessStartUpFileIsRefusedAndDefaultsApply) {
    for (const EndlessFile& endless : kEndless) {
        SCOPED_TRACE(endless.file);
        ShellEnvironment env;
        CopyStartUpData(env);
        vt_test::WriteFile(env.DataFolder() + "/" + endless.file, endless.text);
        GameRun run(env);
        ASSERT_TRUE(run.Start());
        EXPECT_TRUE(env.LogHas(std::string("Script file ") + endless.file +
                               " refused: script ran too long  [MSG_ERROR]"));
        EXPECT_EQ(run.App()->GetSaveName(), "quellfar");
        if (std::string(endless.file) == "fonts/small.lua") {
            EXPECT_TRUE(env.LogHas("Unable to load font file fonts/small.lua!"));
        }
        if (std::string(endless.file) == "scripts/swear.lua") {
            EXPECT_TRUE(SwearFilter::GetInstance().GetEntries().empty());
        }
        ExpectTheGameRunsAndQuits(env, run);
    }
}

// All of them endless: each file runs on its own account and is refused alone once it spent it,
// the loading screen shown as they go, so the start-up's other files all load (never one budget
// for all, which the first spent); the game comes up and runs.
TEST(EndlessData, EachEndlessStartUpFileIsRefusedAloneWithinItsBound) {
    ShellEnvironment env;
    CopyStartUpData(env);
    for (const EndlessFile& endless : kEndless)
        vt_test::WriteFile(env.DataFolder() + "/" + endless.file, endless.text);
    GameRun run(env);
    ASSERT_TRUE(run.Start());
    for (const char* file :
         {"config.ini", "fonts/small.lua", "scripts/swear.lua", "scripts/console.lua"})
        EXPECT_TRUE(env.LogHas(std::string("Script file ") + file +
                               " refused: script ran too long  [MSG_ERROR]"))
            << file;
    EXPECT_FALSE(env.LogHas("Script file fonts/fonts.lua refused"));
    EXPECT_TRUE(env.LogHas("LUA Script loaded from fonts/fonts.lua"));
    EXPECT_EQ(run.App()->GetSaveName(), "quellfar");
    EXPECT_TRUE(SwearFilter::GetInstance().GetEntries().empty());
    ExpectTheGameRunsAndQuits(env, run);
}

TEST(DamagedData, PicturesFontsAndSoundsThatCannotBeReadAreRefusedAndTheGameRuns) {
    ShellEnvironment env;
    for (const char* folder : {"fonts", "scripts", "ui_img", "sounds"})
        fs::copy(std::string(VT_SOURCE_DIR "/data/") + folder, env.DataFolder() + "/" + folder,
                 fs::copy_options::recursive);
    fs::copy(VT_SOURCE_DIR "/data/config.ini", env.DataFolder() + "/config.ini");
    // The console's background asks for 2 GB; a TrueType file cut short; Ogg sounds cut inside
    // their set-up (the sound bank loads the loop at start-up).
    vt_test::WriteFile(env.DataFolder() + "/ui_img/blue.png", hostile::HugePng());
    const std::string font = vt_test::ReadFile("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf");
    vt_test::WriteFile(env.DataFolder() + "/fonts/cut.ttf", font.substr(0, 3000));
    for (const char* sound : {"/sounds/theme_main.ogg", "/sounds/sfx/wind.ogg"}) {
        const std::string ogg = vt_test::ReadFile(env.DataFolder() + sound);
        vt_test::WriteFile(env.DataFolder() + sound, ogg.substr(0, 300));
    }

    GameRun run(env);
    ASSERT_TRUE(run.Start());
    EXPECT_TRUE(
        env.LogHas("Unable to read image ui_img/blue.png : image of 16384x16384 pixels "
                   "is too large to load"));
    EXPECT_TRUE(env.LogHas("Unable to register font fonts/cut.ttf: "));
    EXPECT_TRUE(env.LogHas("SFX: error loading sample sounds/sfx/wind.ogg"));
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(run.Frame());
    run.Close();
    run.RunUntilQuit();
    EXPECT_EQ(run.Finish(), 0);
}
