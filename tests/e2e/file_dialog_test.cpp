// The editors' file dialogs in the running program, asked from Lua as the editors' keys ask them:
// the desktop dialog program found on PATH (a fake zenity or kdialog script that records its
// arguments and prints a chosen answer), and the in-game file name prompt where none is installed.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "application/file_dialog.h"
#include "application/game_application.h"
#include "application/game_script.h"
#include "core/input_manager.h"
#include "platform/win32/win32_keys.h"
#include "support/program_frames.h"
#include "support/showcase_harness.h"
#include "support/test_files.h"

namespace fs = std::filesystem;

namespace {

// Records each argument on its own line (argv[0] included) and answers as the test asks.
constexpr const char* kFakeDialog =
    "#!/bin/sh\n"
    "printf '%s\\n' \"$0\" > \"$FAKE_DIALOG_ARGS\"\n"
    "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$FAKE_DIALOG_ARGS\"; done\n"
    "printf '%s\\n' \"$FAKE_DIALOG_ANSWER\"\n"
    "exit \"$FAKE_DIALOG_STATUS\"\n";

class FileDialogs : public harness::ShowcaseFrames {
protected:
    void SetUp() override {
        ShowcaseFrames::SetUp();
        StartProgram();
    }
    // A fake dialog program of that name alone on PATH.
    void InstallFake(const std::string& name) {
        const std::string path = bin_ / name;
        std::ofstream(path) << kFakeDialog;
        chmod(path.c_str(), 0755);
    }
    static std::string Ask(const std::string& call) {
        GetConsole().Command("dialog_result = GetScript():" + call);
        return GetConsole().GetState()->GetGlobal("dialog_result").GetString("<none>");
    }
    std::vector<std::string> Arguments() const {
        std::ifstream in(args_file_);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    std::string LevelsFolder() const {
        return fs::weakly_canonical(env_.DataFolder()).string() + "/levels/";
    }

    vt_test::TempFolder bin_{"bin"};
    std::string args_file_ = bin_ / "args.txt";
    vt_test::ScopedEnv path_{"PATH", bin_.Path()};
    vt_test::ScopedEnv args_{"FAKE_DIALOG_ARGS", args_file_};
    vt_test::ScopedEnv answer_{"FAKE_DIALOG_ANSWER", std::string()};
    vt_test::ScopedEnv status_{"FAKE_DIALOG_STATUS", std::string("0")};
};

TEST_F(FileDialogs, ZenityIsRunWithAnArgumentListAndItsAnswerKeptWhole) {
    InstallFake("zenity");
    InstallFake("kdialog");  // zenity comes first
    // A name with spaces and quotes reaches the game as typed; a save gets the extension.
    const std::string chosen = LevelsFolder() + "my \"best\" board's $HOME";
    vt_test::ScopedEnv answer("FAKE_DIALOG_ANSWER", chosen);
    EXPECT_EQ(Ask("GetSaveFileEx('lua', '', 'levels', '')"), chosen + ".lua");
    const std::vector<std::string> save_args{bin_ / "zenity",
                                             "--file-selection",
                                             "--save",
                                             "--confirm-overwrite",
                                             "--title=Save Level",
                                             "--filename=" + LevelsFolder(),
                                             "--file-filter=All Files (*.*) | *"};
    EXPECT_EQ(Arguments(), save_args);

    // Open keeps the name as chosen; the title given is passed as one argument.
    EXPECT_EQ(Ask("GetOpenFileEx('lua', 'Pick a board; rm -rf x', 'levels', '')"), chosen);
    const std::vector<std::string> open_args{
        bin_ / "zenity", "--file-selection", "--title=Pick a board; rm -rf x",
        "--filename=" + LevelsFolder(), "--file-filter=All Files (*.*) | *"};
    EXPECT_EQ(Arguments(), open_args);
}

TEST_F(FileDialogs, CancelAndFailureAnswerAnEmptyPath) {
    InstallFake("zenity");
    vt_test::ScopedEnv answer("FAKE_DIALOG_ANSWER", std::string("/somewhere/else.lua"));
    for (const char* status : {"1", "5"}) {
        vt_test::ScopedEnv code("FAKE_DIALOG_STATUS", std::string(status));
        env_.ClearLog();
        EXPECT_EQ(Ask("GetOpenFileEx('lua', '', 'levels', '')"), "") << status;
        EXPECT_EQ(env_.LogHas("failed (5)"), std::string(status) == "5");
    }
}

TEST_F(FileDialogs, KDialogIsUsedWithoutZenity) {
    InstallFake("kdialog");
    vt_test::ScopedEnv answer("FAKE_DIALOG_ANSWER", std::string("/a b/c.lua"));
    EXPECT_EQ(Ask("GetOpenFileEx('lua', '', 'levels', '')"), "/a b/c.lua");
    const std::vector<std::string> expected{bin_ / "kdialog",    "--title",      "Load Level",
                                            "--getopenfilename", LevelsFolder(), "All Files (*)"};
    EXPECT_EQ(Arguments(), expected);
}

TEST_F(FileDialogs, WithoutADesktopDialogTheGameAsksForAFileNameInTheFolder) {
    // The key that asked for the dialog is down, and released while the prompt shows.
    ASSERT_TRUE(harness::PushKey(sdl_, SDL_SCANCODE_F9, SDLK_F9, true));
    ASSERT_TRUE(RunFrames(1));
    ASSERT_TRUE(input::KeyboardManager::GetInstance().IsKeyDown(win32::vk::F1 + 8));
    ASSERT_TRUE(harness::PushKey(sdl_, SDL_SCANCODE_F9, SDLK_F9, false));
    // Typed before the dialog opens: the prompt reads the window's queue until Return.
    ASSERT_TRUE(harness::PushText(sdl_, "harbour/deal"));
    ASSERT_TRUE(harness::PressKey(sdl_, SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE));
    ASSERT_TRUE(harness::PushText(sdl_, "s 1"));
    ASSERT_TRUE(harness::PressKey(sdl_, SDL_SCANCODE_RETURN, SDLK_RETURN));
    env_.ClearLog();
    EXPECT_EQ(Ask("GetSaveFileEx('lua', '', 'levels', '')"), "levels/harbourdeas 1.lua");
    EXPECT_TRUE(env_.LogHas("File name prompt: Save Level"));
    EXPECT_TRUE(fs::is_directory(env_.DataFolder() + "/levels"));
    EXPECT_FALSE(input::KeyboardManager::GetInstance().IsKeyDown(win32::vk::F1 + 8));

    // Escape cancels; Return on an empty name does nothing.
    ASSERT_TRUE(harness::PressKey(sdl_, SDL_SCANCODE_RETURN, SDLK_RETURN));
    ASSERT_TRUE(harness::PressKey(sdl_, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE));
    EXPECT_EQ(Ask("GetOpenFileEx('lua', '', 'levels', '')"), "");
    // The game goes on taking input afterwards.
    ASSERT_TRUE(RunFrames(2));
    EXPECT_EQ(Flow()->GetCurrentStateName(), "MainMenu");
}

TEST(FileDialogPaths, PromptAndDefaultExtension) {
    filedialog::Request save;
    save.save = true;
    save.extension = "lua";
    save.folder = "levels";
    struct Case {
        const char* typed;
        const char* path;
    };
    const Case cases[] = {
        {"board", "levels/board.lua"},
        {"board.txt", "levels/board.txt"},
        {"../up", "levels/..up"},
        {"a\\b/c", "levels/abc.lua"},
        {"..", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(filedialog::PromptPath(save, c.typed), c.path) << c.typed;
    EXPECT_EQ(filedialog::ParseAnswer("/x/y z.lua\n"), "/x/y z.lua");
    EXPECT_EQ(filedialog::ParseAnswer("/x/line\nbreak\n"), "/x/line\nbreak");
    EXPECT_EQ(filedialog::WithDefaultExtension("/x.d/name", save), "/x.d/name.lua");
}

}  // namespace
