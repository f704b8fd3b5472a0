// SIGTERM while the data runs long, on the real program started as a user starts it (a child
// process, its archive changed as a content maker would). The runs walk an emptied table's slots
// for ever: one instruction a walk, work no count sees, so that only the CPU-time backstop (20 s
// of it) would end them and the signal surely comes while they run. The signal stops the run at
// once, and every data run after it; the program quits as for the close button, its save
// written. How long that takes is measured in bench/ (bench_hostile_frames).
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/archive_files.h"
#include "support/child_process.h"
#include "support/hostile_program.h"
#include "support/shell_harness.h"
#include "support/test_files.h"

namespace {

namespace fs = std::filesystem;

bool Holds(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

int Times(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Waits until the file holds `part`; false after `seconds`.
bool WaitForLine(const std::string& path, const std::string& part, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (Holds(vt_test::ReadFile(path), part)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// An emptied table of half a million slots, walked without end.
const char* const kUncounted =
    "local t = {} for i = 1, 2^19 do t[i] = i end for i = 1, 2^19 do t[i] = nil end "
    "while next(t) == nil do end";

// The loading screen's on_load adds a slow panel ten times, the panel's file walking without end.
TEST(DataRunSignals, SigtermDuringASlowPanelEndsTheProgramAtOnceWithItsSave) {
    harness::ShellEnvironment env;
    env.CopyBuiltData();
    const std::string source = vt_test::ReadFile(VT_SOURCE_DIR "/data/ui/loading.ui");
    const std::string loading = vt_test::WithOnLoad(
        source, "Loading", "for i = 1, 10 do GetUIMan():AddPanel('ui/slow.ui') end");
    ASSERT_NE(loading, source);
    const std::string slow = std::string("print('the slow panel walks')\n") + kUncounted +
                             "\nPanel = { Name = 'Slow', Pos = { 0, 0 }, Size = { 0.1, 0.1 } }\n";
    ASSERT_NO_FATAL_FAILURE(
        vt_test::PutInArchive(env, {{"ui/loading.ui", loading}, {"ui/slow.ui", slow}}));
    const std::unique_ptr<harness::ChildProcess> started = vt_test::StartGameChild(env);
    harness::ChildProcess& child = *started;
    ASSERT_TRUE(child.Started());
    ASSERT_TRUE(WaitForLine(env.LogPath(), "the slow panel walks", 600.0));
    const auto signalled = std::chrono::steady_clock::now();
    child.Signal(SIGTERM);
    // The hang guard only; the log below tells how the run ended.
    ASSERT_TRUE(child.Wait(600.0)) << "SIGTERM did not end the program";
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - signalled).count();
    ASSERT_TRUE(child.Exited()) << "ended by signal " << child.TermSignal();
    EXPECT_EQ(child.ExitCode(), 0);
    const std::string log = vt_test::ReadFile(env.LogPath());
    // Stopped by the signal, not by its budget; the script that added it too, and no other copy
    // of the panel was read.
    EXPECT_TRUE(Holds(log, "Script file ui/slow.ui refused: interrupted")) << log;
    EXPECT_FALSE(Holds(log, "Script file ui/slow.ui refused: script ran too long"));
    EXPECT_EQ(Times(log, "the slow panel walks"), 1);
    EXPECT_TRUE(Holds(log, "> Graphics shutdown  [MSG_INIT]\n"));
    EXPECT_FALSE(vt_test::ReadFile(env.SavePath()).empty());
    RecordProperty("seconds_from_signal_to_exit", std::to_string(seconds));
}

// SIGTERM while the game's frames run data the engine starts for itself: a graph whose events
// start each other, each walking without end. The run going on is interrupted, none starts
// after it, and the program quits as for the close button, its save written.
TEST(DataRunSignals, SigtermWhileAGraphsEventsWorkEndsTheProgramWithItsSave) {
    harness::ShellEnvironment env;
    env.CopyBuiltData();
    const std::string work = kUncounted;
    const std::string source = vt_test::ReadFile(VT_SOURCE_DIR "/data/ui/oxr_menu.ui");
    const std::string menu = vt_test::WithOnLoad(source, "MenuLogo", vt_test::kRaiseHostileGraph);
    ASSERT_NE(menu, source);
    ASSERT_NO_FATAL_FAILURE(vt_test::PutInArchive(
        env, {{"ui/oxr_menu.ui", menu},
              {"ui/hostile_graph.ui", vt_test::HostileGraphPanel(work, "the graph works")}}));
    const std::unique_ptr<harness::ChildProcess> started = vt_test::StartGameChild(env);
    harness::ChildProcess& child = *started;
    ASSERT_TRUE(child.Started());
    ASSERT_TRUE(WaitForLine(env.LogPath(), "the graph works", 600.0));
    child.Signal(SIGTERM);
    ASSERT_TRUE(child.Wait(600.0)) << "SIGTERM did not end the program";
    ASSERT_TRUE(child.Exited()) << "ended by signal " << child.TermSignal();
    EXPECT_EQ(child.ExitCode(), 0);
    const std::string log = vt_test::ReadFile(env.LogPath());
    EXPECT_TRUE(Holds(log, "> Graphics shutdown  [MSG_INIT]\n"));
    EXPECT_FALSE(vt_test::ReadFile(env.SavePath()).empty());
    EXPECT_EQ(Times(log, "the graph works"), 1);
    EXPECT_TRUE(
        Holds(log, "Script of ui/hostile_graph.ui, widget HG, event graph_risen interrupted"))
        << log;
}

}  // namespace
