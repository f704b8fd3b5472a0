// A level's data file that works for ever where no count sees it (an emptied table's slots walked
// by `next` in a loop, one instruction each), and SIGTERM while the game reads it on the switch to
// the level: the read is interrupted and the game quits as for the close button, its save
// written, instead of running on to the backstop of the budget. How long that takes is measured
// in bench/.
#include <gtest/gtest.h>

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "core/vfs.h"
#include "platform/luaplus/run_guard.h"
#include "platform/win32/win32_signals.h"
#include "support/game/game_kit.h"
#include "support/test_files.h"

namespace {

namespace fs = std::filesystem;

class LevelSignal : public gamekit::GameKit {
protected:
    void SetUp() override {
        GameKit::SetUp();
        // As the program's entry point does.
        win32::InstallQuitSignalHandlers();
        win32::SetQuitSignalListener(&luaplus::InterruptRuns);
    }
    void TearDown() override {
        if (terminal_.joinable()) {
            stop_ = true;
            terminal_.join();
        }
        win32::SetQuitSignalListener(nullptr);
        vfs::FileSystem::GetInstance().SetLooseFilesFirst(false);
        GameKit::TearDown();
    }
    // A terminal that sends SIGTERM once the log file holds `line`.
    void SignalWhenLogged(const std::string& line) {
        terminal_ = std::thread([this, line] {
            while (!stop_) {
                if (vt_test::ReadFile(Env().LogPath()).find(line) != std::string::npos) {
                    signalled_ = true;
                    ::kill(::getpid(), SIGTERM);
                    return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
    }

    std::thread terminal_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> signalled_{false};
};

TEST_F(LevelSignal, SigtermWhileALevelsFileRunsForEverQuitsAtOnceWithTheSave) {
    ASSERT_NO_FATAL_FAILURE(
        gamekit::NewPlayer("", gamekit::PlayerSteps().Developer().Timed().Tutorials(false)));
    const std::string level = "levels/js_bakery.lua";
    fs::create_directories(Env().DataFolder() + "/levels");
    ASSERT_TRUE(vt_test::WriteFile(Env().DataFolder() + "/" + level,
                                   "print('the level walks')\n"
                                   "local t = {} for i = 1, 2^19 do t[i] = i end\n"
                                   "for i = 1, 2^19 do t[i] = nil end\n"
                                   "while next(t) == nil do end\n"));
    vfs::FileSystem::GetInstance().SetLooseFilesFirst(true);
    SignalWhenLogged("the level walks");
    ASSERT_NO_FATAL_FAILURE(EnterMode("Bakery", 4));
    int frames = 0;
    while (frames < 600 && RunFrames(1)) ++frames;
    ASSERT_LT(frames, 600) << "the game did not quit";
    terminal_.join();
    ASSERT_TRUE(signalled_);
    EXPECT_EQ(program_->Finish(), 0);
    program_.reset();
    EXPECT_TRUE(vt_test::FileExists(Env().SavePath()));
    int interrupted = 0, too_long = 0;
    for (const std::string& line : LogLines()) {
        interrupted += line.find("Script file " + level + " refused: interrupted") != line.npos;
        too_long +=
            line.find("Script file " + level + " refused: script ran too long") != line.npos;
    }
    EXPECT_EQ(interrupted, 1);
    EXPECT_EQ(too_long, 0);
}

}  // namespace
