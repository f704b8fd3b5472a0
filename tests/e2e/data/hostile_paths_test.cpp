// Paths of data judged by where they lead, on the real program: a symbolic link in a data folder
// beside the program that leads out of the data (a file, or a whole folder) is not followed by a
// script's dofile or AddPanel, told in one line, while a link that stays inside is; and a
// screenshot named with bytes that are no text is written under a name that is.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/data_limits.h"
#include "platform/luaplus/frame_share.h"
#include "shell/console.h"
#include "support/hostile_program.h"

namespace fs = std::filesystem;

namespace {

class HostilePaths : public vt_test::HostileProgram {
protected:
    bool Event(const std::string& code, const std::string& origin) {
        luaplus::FrameShare::NewFrame();
        return GetConsole().RunData(code, origin) == 1;
    }
};

TEST_F(HostilePaths, ALinkOutOfTheDataIsNotFollowedByData) {
    // Outside the data: a script and a screen that would mark that they ran.
    ASSERT_TRUE(vt_test::WriteFile(Outside("secret.lua"), "Escaped = 'file'\n"));
    ASSERT_TRUE(vt_test::WriteFile(
        Outside("panel.ui"),
        "Escaped = 'panel'\nPanel = { Name = 'Escaped', Pos = { 0, 0 }, Size = { 0.1, 0.1 } }\n"));
    fs::create_directories(Outside("folder"));
    ASSERT_TRUE(vt_test::WriteFile(Outside("folder/inner.lua"), "Escaped = 'folder'\n"));
    const std::string data = env_->DataFolder();
    fs::create_directories(data + "/localization");
    fs::create_directories(data + "/cursors");
    fs::create_symlink(Outside("secret.lua"), data + "/localization/evil.lua");
    fs::create_symlink(Outside("panel.ui"), data + "/cursors/evil.ui");
    fs::create_directory_symlink(Outside("folder"), data + "/linked");
    // A link that stays inside the data is a file of the data.
    ASSERT_TRUE(vt_test::WriteFile(data + "/localization/kept.lua", "Inside = 'kept'\n"));
    fs::create_symlink("kept.lua", data + "/localization/inside.lua");
    ASSERT_NO_FATAL_FAILURE(StartToMenu({}));
    const std::string origin = "probe.ui, widget W, event lmb_release";
    for (const char* code :
         {"dofile('localization/evil.lua')", "GetUIMan():AddPanel('cursors/evil.ui')",
          "dofile('linked/inner.lua')"}) {
        SCOPED_TRACE(code);
        env_->ClearLog();
        Event(code, origin);
        EXPECT_EQ(vt_test::LinesWith(Log(),
                                     "leads out of the data folder, which data does not "
                                     "read"),
                  1);
    }
    script::LuaState* state = GetConsole().GetState();
    EXPECT_TRUE(state->GetGlobal("Escaped").IsNil());
    EXPECT_EQ(GetUIMan()->GetPanel("Escaped"), nullptr);
    EXPECT_TRUE(Event("dofile('localization/inside.lua')", origin));
    EXPECT_EQ(state->GetGlobal("Inside").GetString(), "kept");
    QuitCleanly({"folder", "panel.ui", "secret.lua"});
}

TEST_F(HostilePaths, AScreenshotNamedWithBytesThatAreNoTextGetsANameThatIs) {
    ASSERT_NO_FATAL_FAILURE(StartToMenu({}));
    EXPECT_TRUE(Event("TakeScreenshot('caf\\195\\169 \\255\\192\\175 \\237\\160\\128 end', false)",
                      "probe.ui, widget W, event lmb_release"));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(run_->Frame());
    std::string shot;
    for (const auto& entry : fs::directory_iterator(fs::path(env_->SavePath()).parent_path()))
        if (entry.path().extension() == ".bmp") shot = entry.path().filename().string();
    // The whole character kept; the stray byte, the overlong slash and the half of a pair of
    // surrogates each a '_' a byte.
    EXPECT_EQ(shot, "caf\xc3\xa9 ___ ___ end.bmp");
    QuitCleanly();
}

}  // namespace
