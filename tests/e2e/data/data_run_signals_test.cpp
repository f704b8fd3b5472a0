// SIGTERM while the data runs long, on the real program started as a user starts it (a child
// process, its archive changed as a content maker would): the loading screen's on_load adds a
// slow panel ten times, the panel's file comparing two equal 2 MB strings for ever (work no count
// sees, one instruction each). The signal stops the run at once, and every data run after it;
// the program quits as for the close button, its save written.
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

TEST(DataRunSignals, SigtermDuringASlowPanelEndsTheProgramAtOnceWithItsSave) {
    harness::ShellEnvironment env;
    env.CopyBuiltData();
    const std::string source = vt_test::ReadFile(VT_SOURCE_DIR "/data/ui/loading.ui");
    const std::string loading = vt_test::WithOnLoad(
        source, "Loading", "for i = 1, 10 do GetUIMan():AddPanel('ui/slow.ui') end");
    ASSERT_NE(loading, source);
    const std::string slow =
        "print('the slow panel compares')\n"
        "local a = ('x'):rep(2^21) local b = a:sub(1, -2) .. 'x'\n"
        "while a == b do end\n"
        "Panel = { Name = 'Slow', Pos = { 0, 0 }, Size = { 0.1, 0.1 } }\n";
    ASSERT_NO_FATAL_FAILURE(
        vt_test::PutInArchive(env, {{"ui/loading.ui", loading}, {"ui/slow.ui", slow}}));
    const std::unique_ptr<harness::ChildProcess> started = vt_test::StartGameChild(env);
    harness::ChildProcess& child = *started;
    ASSERT_TRUE(child.Started());
    ASSERT_TRUE(WaitForLine(env.LogPath(), "the slow panel compares", 120.0));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // well inside the comparing
    const auto signalled = std::chrono::steady_clock::now();
    const double cpu_before = child.CpuSecondsSoFar();
    ASSERT_GE(cpu_before, 0.0);
    child.Signal(SIGTERM);
    // The hang guard only; the log below tells how the run ended.
    ASSERT_TRUE(child.Wait(120.0)) << "SIGTERM did not end the program";
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - signalled).count();
    ASSERT_TRUE(child.Exited()) << "ended by signal " << child.TermSignal();
    EXPECT_EQ(child.ExitCode(), 0);
    const std::string log = vt_test::ReadFile(env.LogPath());
    // Stopped by the signal, not by its budget; the script that added it too, and no other copy
    // of the panel was read.
    EXPECT_TRUE(Holds(log, "Script file ui/slow.ui refused: interrupted")) << log;
    EXPECT_FALSE(Holds(log, "Script file ui/slow.ui refused: script ran too long"));
    EXPECT_EQ(Times(log, "the slow panel compares"), 1);
    EXPECT_TRUE(Holds(log, "> Graphics shutdown  [MSG_INIT]\n"));
    EXPECT_FALSE(vt_test::ReadFile(env.SavePath()).empty());
    const double cpu = child.CpuSecondsSoFar() - cpu_before;
    RecordProperty("seconds_from_signal_to_exit", std::to_string(seconds));
    RecordProperty("cpu_seconds_from_signal_to_exit", std::to_string(cpu));
    // The processor time from the signal to the end, whatever the machine's load: the rest of the
    // start-up and the quit, far inside the 8 s of the backstop that would have ended the
    // comparing otherwise (and the nine more slow panels after it, before).
    EXPECT_LT(cpu, 4.0);
}

// SIGTERM while the game's frames run data the engine starts for itself: a graph whose events
// start each other, each comparing long strings (work no count sees). Each run is held to its
// frame, so the signal is heard within that frame and the program quits as for the close button,
// its save written, within two seconds of its work.
TEST(DataRunSignals, SigtermWhileAGraphsEventsWorkEndsTheProgramWithinTwoSeconds) {
    harness::ShellEnvironment env;
    env.CopyBuiltData();
    const std::string work =
        "local a = ('x'):rep(2^21) local b = a:sub(1, -2) .. 'x' while a == b do end";
    const std::string source = vt_test::ReadFile(VT_SOURCE_DIR "/data/ui/oxr_menu.ui");
    const std::string menu = vt_test::WithOnLoad(source, "MenuLogo", vt_test::kRaiseHostileGraph);
    ASSERT_NE(menu, source);
    ASSERT_NO_FATAL_FAILURE(vt_test::PutInArchive(
        env, {{"ui/oxr_menu.ui", menu},
              {"ui/hostile_graph.ui", vt_test::HostileGraphPanel(work, "the graph works")}}));
    const std::unique_ptr<harness::ChildProcess> started = vt_test::StartGameChild(env);
    harness::ChildProcess& child = *started;
    ASSERT_TRUE(child.Started());
    ASSERT_TRUE(WaitForLine(env.LogPath(), "the graph works", 120.0));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the chain going on
    const double cpu_before = child.CpuSecondsSoFar();
    ASSERT_GE(cpu_before, 0.0);
    child.Signal(SIGTERM);
    ASSERT_TRUE(child.Wait(120.0)) << "SIGTERM did not end the program";
    ASSERT_TRUE(child.Exited()) << "ended by signal " << child.TermSignal();
    EXPECT_EQ(child.ExitCode(), 0);
    const std::string log = vt_test::ReadFile(env.LogPath());
    EXPECT_TRUE(Holds(log, "> Graphics shutdown  [MSG_INIT]\n"));
    EXPECT_FALSE(vt_test::ReadFile(env.SavePath()).empty());
    // The processor time from the signal to the end, whatever the machine's load.
    EXPECT_LT(child.CpuSecondsSoFar() - cpu_before, 2.0);
}

}  // namespace
