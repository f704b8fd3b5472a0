// The program on the demo data: data/ as the build packs it, config.ini and the cursors.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/archive.h"
#include "core/game_rms.h"
#include "core/str_man.h"
#include "platform/win32/win32_cursor_file.h"
#include "render/text/line_rules.h"
#include "render/text/swear.h"
#include "shell/window_cursor.h"
#include "support/shell_harness.h"

using harness::GameRun;
using harness::ScopedLocale;
using harness::ShellEnvironment;

namespace fs = std::filesystem;

// Reads the .ani files straight from the source folder with no program started, so a failure here
// lies in a cursor file or its decoding and not in the start-up.
TEST(DemoData, CursorsDecode) {
    for (const char* name : {"arrow", "hand", "wait"}) {
        SCOPED_TRACE(name);
        win32::CursorImage image;
        std::string error;
        // A failed ASSERT returns from the whole test, so the cursors after a bad one are not
        // tried; the trace above names the one that stopped it.
        ASSERT_TRUE(win32::LoadCursorFile(
            std::string(VT_SOURCE_DIR "/data/cursors/") + name + ".ani", image, error))
            << error;
        // Has to stop the test when empty, since frames[0] is read next; only that first frame's
        // size is checked.
        ASSERT_FALSE(image.frames.empty());
        EXPECT_EQ(image.frames[0].width, 32);
        EXPECT_EQ(image.frames[0].height, 32);
    }
}

TEST(DemoData, ProgramStartsOnTheDemoDataWithTheArrowCursor) {
    ShellEnvironment env;
    // The loose files must all be in the data folder before Start, which reads them. fs::copy
    // throws when a source is missing, and gtest reports that as a failure.
    fs::copy(VT_SOURCE_DIR "/data/config.ini", env.DataFolder() + "/config.ini");
    fs::copy(VT_SOURCE_DIR "/data/cursors", env.DataFolder() + "/cursors",
             fs::copy_options::recursive);
    fs::copy(VT_SOURCE_DIR "/data/scripts", env.DataFolder() + "/scripts",
             fs::copy_options::recursive);
    // The map screen reads the game's location table as it is set up.
    fs::copy(VT_SOURCE_DIR "/data/infos", env.DataFolder() + "/infos", fs::copy_options::recursive);
    GameRun run(env);
    ASSERT_TRUE(run.Start());
    EXPECT_FALSE(SwearFilter::GetInstance().GetEntries().empty());
    // Compared with the save's language and not with a fixed name, because this test sets no
    // locale: it holds whatever language the machine runs in.
    EXPECT_EQ(lang::Rules::GetInstance().GetLanguage(), GetRMS()->GetLanguage());
    EXPECT_FALSE(env.LogHas("Unable to load Script"));
    EXPECT_FALSE(env.LogHas("Unable to load cursor"));
    const WindowCursor::CursorData* current = WindowCursor::GetInstance().GetCurrent();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->name, "arrow");
    EXPECT_EQ(run.Window().shown_cursor, current->cursor);
    WindowCursor::GetInstance().SetCursor("wait", false);
    // Read after the switch to "wait", so a difference below comes from the frames run and not
    // from the change of cursor. Only the two ends are compared: an animation back on this same
    // frame after 30 turns would fail.
    const int frame = run.Window().shown_frame;
    for (int i = 0; i < 30; ++i) run.Frame();
    EXPECT_NE(run.Window().shown_frame, frame);  // the loop animates the cursor
    EXPECT_TRUE(vt_test::FileExists(env.SavePath("quellfar")));
}

// Only what the build writes beside the executable: the archive packed from data/, the
// language files and config.ini (beside the archive, not in it, so a player's change counts).
class BuiltData : public ::testing::Test {
protected:
    // Only lays out the files and starts nothing, so a test can still change a file or the locale
    // before it makes its GameRun.
    void SetUp() override {
        fs::copy(VT_BINARY_DIR "/oxrdata.arc", env_.DataFolder() + "/oxrdata.arc");
        fs::copy(VT_BINARY_DIR "/localization", env_.DataFolder() + "/localization");
        fs::copy(VT_BINARY_DIR "/config.ini", env_.DataFolder() + "/config.ini");
    }

    // gtest builds a new fixture for each test, so a file one test changes is not seen by the
    // next. As a member it also outlives the GameRun in the test's body.
    ShellEnvironment env_;
};

// The archive holds what the game reads: not config.ini (read beside it) nor the tools' own
// tables (infos/thing_kinds.lua: the data check reads it from data/).
TEST_F(BuiltData, TheArchiveLeavesOutWhatTheGameDoesNotReadFromIt) {
    vfs::Archive archive;
    ASSERT_TRUE(archive.LoadArchive(VT_BINARY_DIR "/oxrdata.arc"));
    // Two files that must be found, so that a false answer further down means a file was left out
    // and not that every lookup fails.
    EXPECT_TRUE(archive.FileExists("infos/items.lua"));
    EXPECT_TRUE(archive.FileExists("infos/minigames.lua"));
    for (const char* left_out : {"config.ini", "infos/thing_kinds.lua"}) {
        SCOPED_TRACE(left_out);
        // The file must exist in data/, or its absence from the archive would prove nothing, for
        // example after a rename.
        EXPECT_TRUE(vt_test::FileExists(std::string(VT_SOURCE_DIR "/data/") + left_out));
        EXPECT_FALSE(archive.FileExists(left_out));
    }
}

TEST_F(BuiltData, APlayersConfigBesideTheArchiveTakesEffect) {
    // Replaces the config.ini that SetUp copied, and has to come before Start to count in this
    // run.
    vt_test::WriteFile(env_.DataFolder() + "/config.ini", "Config = { VSync = false }\n");
    GameRun run(env_);
    ASSERT_TRUE(run.Start());
    EXPECT_TRUE(env_.LogHas("Archive oxrdata.arc mounted, "));
    EXPECT_FALSE(run.App()->GetConfig().vsync);
}

TEST_F(BuiltData, ProgramMountsTheArchiveAndReadsConfigAndLanguage) {
    // Set before the run, as the language is chosen while the program starts, and declared first
    // so that it is undone only after the run is destroyed.
    ScopedLocale locale("en_GB.UTF-8");
    GameRun run(env_);
    ASSERT_TRUE(run.Start());
    EXPECT_TRUE(env_.LogHas("Archive oxrdata.arc mounted, "));
    EXPECT_TRUE(env_.LogHas("LUA Script loaded from config.ini"));
    EXPECT_TRUE(env_.LogHas("Language english loaded from localization/english.bin, "));
    EXPECT_FALSE(env_.LogHas("Unable to load archive"));
    EXPECT_FALSE(env_.LogHas("Unable to load Language file"));
    EXPECT_FALSE(env_.LogHas("Unable to parse script"));
    EXPECT_EQ(lang::StrMan::GetInstance().GetString("cancel_txt"), L"Cancel");
    EXPECT_EQ(GetRMS()->GetLanguage(), "english");
    EXPECT_TRUE(vt_test::FileExists(env_.SavePath("quellfar")));
}

// The files are the same as in the English test and only the locale differs, so the language must
// come from the system.
TEST_F(BuiltData, GermanSystemLanguageSwitchesTheTexts) {
    ScopedLocale locale("de_DE.UTF-8");
    GameRun run(env_);
    ASSERT_TRUE(run.Start());
    EXPECT_TRUE(env_.LogHas("Language german loaded from localization/german.bin, "));
    // The English test asks for this text as "cancel_txt"; together the two hold the lookup to
    // ignoring the key's case.
    EXPECT_EQ(lang::StrMan::GetInstance().GetString("CANCEL_TXT"), L"Abbrechen");
    EXPECT_EQ(lang::StrMan::GetInstance().GetString("QUIT_YESNO"),
              L"M\u00f6chtest du Veltrassa wirklich verlassen?");
    EXPECT_EQ(GetRMS()->GetLanguage(), "german");
}
