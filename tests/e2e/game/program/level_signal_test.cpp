// A level's data file that works for ever where no count sees it (two equal 32 MB strings compared
// in a loop, one instruction each), and SIGTERM while the game reads it on the switch to the level:
// the read stops at once and the game quits as for the close button, its save written, instead of
// running on to the backstop of the budget.
#include <gtest/gtest.h>

#include <pthread.h>
#include <signal.h>
#include <time.h>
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

double ProcessCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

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
    // A terminal that sends SIGTERM once the log file holds `line`; the CPU time of the process
    // then.
    void SignalWhenLogged(const std::string& line) {
        terminal_ = std::thread([this, line] {
            while (!stop_) {
                if (vt_test::ReadFile(Env().LogPath()).find(line) != std::string::npos) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(200));
                    cpu_at_signal_ = ProcessCpuSeconds();
                    ::kill(::getpid(), SIGTERM);
                    return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
    }

    std::thread terminal_;
    std::atomic<bool> stop_{false};
    std::atomic<double> cpu_at_signal_{-1};
};

TEST_F(LevelSignal, SigtermWhileALevelsFileRunsForEverQuitsAtOnceWithTheSave) {
    ASSERT_NO_FATAL_FAILURE(
        gamekit::NewPlayer("", gamekit::PlayerSteps().Developer().Timed().Tutorials(false)));
    const std::string level = "levels/js_bakery.lua";
    fs::create_directories(Env().DataFolder() + "/levels");
    ASSERT_TRUE(vt_test::WriteFile(Env().DataFolder() + "/" + level,
                                   "print('the level compares')\n"
                                   "local a = ('x'):rep(2^21) local b = a:sub(1, -2) .. 'x'\n"
                                   "while a == b do end\n"));
    vfs::FileSystem::GetInstance().SetLooseFilesFirst(true);
    SignalWhenLogged("the level compares");
    ASSERT_NO_FATAL_FAILURE(EnterMode("Bakery", 4));
    int frames = 0;
    while (frames < 600 && RunFrames(1)) ++frames;
    ASSERT_LT(frames, 600) << "the game did not quit";
    terminal_.join();
    const double cpu = ProcessCpuSeconds() - cpu_at_signal_;
    ASSERT_GE(cpu_at_signal_, 0.0);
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
    RecordProperty("cpu_seconds_from_signal_to_exit", std::to_string(cpu));
    // The comparing would have run to the backstop's 8 s of CPU time.
    EXPECT_LT(cpu, 4.0);
}

}  // namespace
