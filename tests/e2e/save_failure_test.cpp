// A save that cannot be written: the player is told once, in the game, why; the save on disk
// stays as it was and the game goes on.
#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "core/game_rms.h"
#include "gameflow/ui_popup.h"
#include "shell/console.h"
#include "support/shell_harness.h"
#include "uikit/ui_widget.h"

using harness::GameRun;
using harness::ShellEnvironment;

namespace {

// Folder permissions bind the superuser too while this lives (the tests may run as root).
class WithoutDacOverride {
public:
    WithoutDacOverride() {
        if (syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        active_ = syscall(SYS_capset, &header_, lowered) == 0;
    }
    ~WithoutDacOverride() {
        if (active_) syscall(SYS_capset, &header_, saved_);
    }

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2] = {};
    bool active_ = false;
};

}  // namespace

TEST(SaveFailure, ReadOnlySaveFolderTellsThePlayerOnceAndKeepsTheOldSave) {
    ShellEnvironment env;
    env.CopyBuiltData();
    GameRun run(env);
    ASSERT_TRUE(run.Start());
    ASSERT_TRUE(GetRMS()->AddProfile("Dora", "english", "docks"));
    GetConsole().Command("ForceSave()");
    const std::string before = vt_test::ReadFile(env.SavePath());
    ASSERT_FALSE(before.empty());

    gameflow::UIPopupManager* popups = gameflow::UIPopupManager::GetInstance();
    gameflow::UIPopup* prompt = popups->FindPopup("Prompt", false);
    ASSERT_NE(prompt, nullptr);
    EXPECT_FALSE(prompt->IsVisible());
    {
        ASSERT_EQ(::chmod(env.SaveFolder().c_str(), 0555), 0);
        WithoutDacOverride no_override;
        ASSERT_TRUE(GetRMS()->AddProfile("Eve", "english", "docks"));
        GetConsole().Command("ForceSave()");
        ASSERT_TRUE(prompt->IsVisible());
        EXPECT_EQ(prompt->GetWidget("namebox")->GetText(), "Not saved");
        EXPECT_EQ(prompt->GetWidget("messagebox")->GetText(),
                  "The game could not be saved: its save folder cannot be written to.");
        EXPECT_TRUE(env.LogHas("Unable to write file " + env.SavePath()));
        ASSERT_TRUE(run.FramesUntil([&] { return !prompt->IsAnimating(); }));
        popups->HidePopup("Prompt");
        ASSERT_TRUE(run.FramesUntil([&] { return !prompt->IsVisible(); }));

        // The next failing save is logged, and the player is not asked again.
        GetConsole().Command("ForceSave()");
        EXPECT_FALSE(prompt->IsVisible());
        EXPECT_TRUE(run.Frame());
        EXPECT_EQ(vt_test::ReadFile(env.SavePath()), before);
    }
    ASSERT_EQ(::chmod(env.SaveFolder().c_str(), 0755), 0);
    // Writable again: the next save goes through.
    GetConsole().Command("ForceSave()");
    EXPECT_NE(vt_test::ReadFile(env.SavePath()), before);
    run.Close();
    run.RunUntilQuit();
    run.Finish();
}

TEST(SaveFailure, AFirstSaveFailingBeforeThePopupsExistIsToldOnceTheyDo) {
    ShellEnvironment env;
    env.CopyBuiltData();
    // A save folder that exists but cannot be written to (its log file can).
    const std::string folder = env.SaveFolder();
    ASSERT_EQ(::system(("mkdir -p '" + folder + "'").c_str()), 0);
    vt_test::WriteFile(env.LogPath(), "");
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    {
        WithoutDacOverride no_override;
        GameRun run(env);
        ASSERT_TRUE(run.Start());
        gameflow::UIPopup* prompt =
            gameflow::UIPopupManager::GetInstance()->FindPopup("Prompt", false);
        ASSERT_NE(prompt, nullptr);
        ASSERT_TRUE(run.FramesUntil([&] { return prompt->IsVisible(); }));
        EXPECT_EQ(prompt->GetWidget("namebox")->GetText(), "Not saved");
        EXPECT_EQ(prompt->GetWidget("messagebox")->GetText(),
                  "The game could not be saved: its save folder cannot be written to.");
        EXPECT_FALSE(env.LogHas("No valid prompt box created!"));
        run.Close();
        run.RunUntilQuit();
        run.Finish();
    }
    ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
}
