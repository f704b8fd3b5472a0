// The real program started as a user starts it: command line, exit statuses, the headless
// smoke run, the no-display failure and quitting on SIGINT/SIGTERM.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <regex>
#include <thread>

#include "support/child_process.h"
#include "support/shell_harness.h"

using harness::ChildEnvironment;
using harness::ChildProcess;
using harness::RunChild;
using harness::ShellEnvironment;

namespace {

const std::string kProgram = VT_BINARY_DIR "/veltrassa";

const char* const kNoDisplayLine =
    "veltrassa: no display found: neither DISPLAY nor WAYLAND_DISPLAY names one that can be "
    "opened; to run without a window on purpose, set SDL_VIDEODRIVER=offscreen\n";

// Headless on purpose, silent audio, saves in the test's own folder.
ChildEnvironment Headless(const ShellEnvironment& env) {
    ChildEnvironment e;
    e.set = {{"SDL_VIDEODRIVER", "offscreen"},
             {"SDL_AUDIODRIVER", "dummy"},
             {"XDG_DATA_HOME", env.DataHome()}};
    return e;
}

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Waits until the file holds `part` (the child writes it); false after `seconds`.
bool WaitForText(const std::string& path, const std::string& part, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (Has(vt_test::ReadFile(path), part)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

}  // namespace

TEST(ProgramProcess, HeadlessSmokeRunOfThreeFramesQuitsNormally) {
    ShellEnvironment env;
    const auto r = RunChild({kProgram, "--frames", "3"}, Headless(env));
    ASSERT_TRUE(r.finished);
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.err, "");  // the log stays off the terminal unless --verbose

    const std::string log = vt_test::ReadFile(env.LogPath());
    // The header is unchanged; the facts a user needs follow it.
    EXPECT_TRUE(std::regex_search(log, std::regex(R"(^.*> -+ SESSION STARTING -+\n  \[MSG_INIT\]\n)"
                                                  R"(.*>  Date : .*  \[MSG_INIT\]\n)"
                                                  R"(.*> Logfile created  \[MSG_INIT\]\n)")))
        << log.substr(0, 400);
    EXPECT_TRUE(Has(log, "> Log written to " + env.LogPath() + "  [MSG_INIT]\n"));
    EXPECT_TRUE(Has(log, "> Video driver : offscreen  [MSG_INIT]\n"));
    EXPECT_TRUE(std::regex_search(
        log, std::regex(R"(> Renderer : .+, OpenGL \d+\.\d+.*  \[MSG_INIT\]\n)")));
    // Quit through the normal path: every shut-down step ran and the save was written.
    EXPECT_TRUE(Has(log, "> Server connection shutdown  [MSG_INIT]\n"));
    EXPECT_TRUE(Has(log, "> Graphics shutdown  [MSG_INIT]\n"));
    EXPECT_EQ(vt_test::ReadFile(env.SavePath()).size(), 285542u);
}

// The start-up timing run: the first picture shown is the splash's first page, and the program
// quits there through the normal quit path, before the clip of the next page is opened.
// The game and the engine showcase: each starts offscreen on its own data, runs its frames and
// quits normally, its log and save in its own folder, no file of its data missing.
TEST(ProgramProcess, BothProgramsStartOnTheirDataAndQuitWithStatusZero) {
    struct Case {
        const char* program;
        const char* folder;  // of the save folder
    };
    for (const Case& c : {Case{"veltrassa", ""}, Case{"showcase", "showcase/"}}) {
        SCOPED_TRACE(c.program);
        ShellEnvironment env;
        const auto r =
            RunChild({VT_BINARY_DIR "/" + std::string(c.program), "--frames", "60"}, Headless(env));
        ASSERT_TRUE(r.finished);
        ASSERT_TRUE(r.exited);
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.err, "");
        const std::string folder = env.DataHome() + "/Quellfar/" + c.folder;
        const std::string log = vt_test::ReadFile(folder + "oxr.log");
        EXPECT_TRUE(Has(log, "> Graphics shutdown  [MSG_INIT]\n"));
        EXPECT_FALSE(Has(log, "in archives")) << log;  // "Couldn't find file ... in archives"
        EXPECT_FALSE(vt_test::ReadFile(folder + "oxr_quellfar.rms").empty());
    }
}

TEST(ProgramProcess, PresentsOneQuitsAtTheSplashsFirstPicture) {
    ShellEnvironment env;
    const auto r = RunChild({kProgram, "--presents", "1"}, Headless(env));
    ASSERT_TRUE(r.finished);
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.err, "");
    const std::string log = vt_test::ReadFile(env.LogPath());
    EXPECT_TRUE(Has(log, "> Loaded texture distro/studio.jpg"));
    EXPECT_TRUE(Has(log, "> Quit during the start-up splash  [MSG_INIT]\n"));
    EXPECT_TRUE(Has(log, "> Graphics shutdown  [MSG_INIT]\n"));
    EXPECT_FALSE(Has(log, "Loading AVI file")) << "the clip opens only when its page comes";
    EXPECT_FALSE(Has(log, "Console initialized"));
}

TEST(ProgramProcess, NoDisplayFailsWithOneLineOnStderrAndInTheLog) {
    ShellEnvironment env;
    ChildEnvironment e = Headless(env);
    e.set.erase(e.set.begin());  // no video driver chosen
    e.unset = {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"};
    const auto r = RunChild({kProgram}, e);
    ASSERT_TRUE(r.finished) << "the program kept running without a display";
    ASSERT_TRUE(r.exited);
    EXPECT_NE(r.code, 0);
    EXPECT_EQ(r.err, kNoDisplayLine);
    const std::string reason = std::string(kNoDisplayLine).substr(11);
    EXPECT_TRUE(Has(vt_test::ReadFile(env.LogPath()),
                    "> Unable to start: " + reason.substr(0, reason.size() - 1) + "  [MSG_FATAL]"));
    EXPECT_FALSE(vt_test::FileExists(env.SavePath()));
}

TEST(ProgramProcess, HelpVersionAndUnknownOptions) {
    ShellEnvironment env;
    const auto help = RunChild({kProgram, "--help"}, Headless(env));
    ASSERT_TRUE(help.exited);
    EXPECT_EQ(help.code, 0);
    EXPECT_EQ(help.err, "");
    for (const char* option :
         {"--fullscreen", "--windowed", "--frames N", "--presents N", "--no-splash", "--verbose",
          "--help", "--version", "SDL_VIDEODRIVER=offscreen"})
        EXPECT_TRUE(Has(help.out, option)) << option;

    const auto version = RunChild({kProgram, "--version"}, Headless(env));
    EXPECT_EQ(version.code, 0);
    EXPECT_TRUE(std::regex_match(version.out, std::regex(R"(Veltrassa \d+\.\d+\.\d+\n)")))
        << version.out;

    struct Case {
        std::vector<std::string> args;
        std::string first_line;
    };
    const Case cases[] = {
        {{"--bogus"}, "veltrassa: unrecognized option '--bogus'"},
        {{"-x"}, "veltrassa: unrecognized option '-x'"},
        {{"save.rms"}, "veltrassa: unexpected argument 'save.rms'"},
        {{"--frames"}, "veltrassa: option '--frames' requires an argument"},
        {{"--frames", "0"}, "veltrassa: invalid frame count '0' (a whole number from 1)"},
        {{"--frames=x3"}, "veltrassa: invalid frame count 'x3' (a whole number from 1)"},
        {{"--windowed=yes"}, "veltrassa: option '--windowed' doesn't allow an argument"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> argv = {kProgram};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const auto r = RunChild(argv, Headless(env));
        ASSERT_TRUE(r.exited);
        EXPECT_EQ(r.code, 2) << c.first_line;
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.first_line);
        EXPECT_TRUE(Has(r.err, "Usage: veltrassa [OPTION]...")) << c.first_line;
        EXPECT_EQ(r.out, "");
    }
    // None of these started the game: nothing was written for the player.
    EXPECT_FALSE(vt_test::FileExists(env.LogPath()));
    EXPECT_FALSE(vt_test::FileExists(env.SavePath()));
}

TEST(ProgramProcess, WindowedAndFullscreenOptionsLeaveTheSavedSettingAlone) {
    ShellEnvironment env;
    // The offscreen desktop is 1024 x 768: a window of that client size does not fit, so a
    // run that asks for one says so and falls back to full screen.
    const std::string tried_windowed = "Computer unable to support windowed mode";
    auto run = [&env](std::vector<std::string> args) {
        args.insert(args.begin(), {kProgram, "--no-splash"});
        EXPECT_EQ(RunChild(args, Headless(env)).code, 0);
        return vt_test::ReadFile(env.LogPath());
    };
    // A first run makes the save: full screen is the stored default.
    EXPECT_FALSE(Has(run({"--frames", "1"}), tried_windowed));
    EXPECT_TRUE(Has(run({"--frames", "1", "--windowed"}), tried_windowed));
    std::string save = vt_test::ReadFile(env.SavePath());
    ASSERT_EQ(save.size(), 285542u);
    EXPECT_EQ(save[17], 1);

    // Stored windowed, run full screen once.
    save[17] = 0;
    harness::FixChecksum(save);
    vt_test::WriteFile(env.SavePath(), save);
    const std::string full = run({"--frames=1", "--fullscreen"});
    EXPECT_FALSE(Has(full, tried_windowed));
    EXPECT_TRUE(Has(full, "fullscreen!  [MSG_INIT]"));
    EXPECT_EQ(vt_test::ReadFile(env.SavePath())[17], 0);

    // Without an option the stored setting decides.
    EXPECT_TRUE(Has(run({"--frames", "1"}), tried_windowed));
}

TEST(ProgramProcess, QuitSignalsEndTheRunLikeTheCloseButton) {
    for (int sig : {SIGTERM, SIGINT}) {
        ShellEnvironment env;
        ChildProcess child({kProgram, "--no-splash"}, Headless(env));
        ASSERT_TRUE(child.Started());
        // Running: start-up ended and frames go by.
        ASSERT_TRUE(WaitForText(env.LogPath(), "> Camera created", 30.0)) << sig;
        child.Signal(sig);
        ASSERT_TRUE(child.Wait(600.0)) << "signal " << sig << " did not end the program";
        ASSERT_TRUE(child.Exited()) << "ended by signal " << child.TermSignal();
        EXPECT_EQ(child.ExitCode(), 0);
        const std::string log = vt_test::ReadFile(env.LogPath());
        EXPECT_TRUE(Has(log, "> Graphics shutdown  [MSG_INIT]\n")) << sig;
        EXPECT_EQ(vt_test::ReadFile(env.SavePath()).size(), 285542u);
    }
}
