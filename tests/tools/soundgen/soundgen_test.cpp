/*
 * Runs the soundgen tool as a child process and checks what it leaves on disk by loading that into
 * the audio engine. Each test gets a new temporary folder and an engine set to virtual output at
 * 44100 Hz, so playback is measured from samples captured in a sink. Valid commands must exit with
 * 0 and yield loadable audio of the right length; bad ones must fail and leave the folder empty.
 */
#include "platform/bass/bass.h"
#include "platform/bass/wav_sink.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Returns the tool's exit code, or -1 if it can't be spawned or doesn't exit normally.
int run_tool(std::vector<std::string> args) {
    std::string exe = std::string(VT_BINARY_DIR) + "/soundgen";
    args.insert(args.begin(), exe);
    std::vector<char*> argv;
    // These pointers reach into args, so the program name must be inserted before this loop and
    // args left alone until the spawn.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid;
    if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// from and to count stereo frames, not floats; a range past the end is cut short, and an empty one
// gives 0.
double rms_left(const std::vector<float>& stereo, std::size_t from, std::size_t to) {
    double s = 0;
    std::size_t n = 0;
    for (std::size_t i = from; i < to && i * 2 < stereo.size(); ++i, ++n)
        s += stereo[i * 2] * stereo[i * 2];
    return n ? std::sqrt(s / n) : 0;
}

class SoundgenTest : public ::testing::Test {
protected:
    void SetUp() override {
        bass::Config cfg;
        cfg.output = bass::Output::Virtual;
        bass::configure(cfg);
        ASSERT_TRUE(bass::init(bass::kDefaultDevice, 44100, 0));
    }
    void TearDown() override {
        bass::shutdown();
        // Puts the default configuration back so the virtual output doesn't carry over into later
        // tests.
        bass::configure(bass::Config{});
    }
    vt_test::TempFolder temp_{"soundgen"};
    // Must stay declared after temp_, since members are initialized in declaration order.
    std::string dir_ = temp_.Path();
};

TEST_F(SoundgenTest, ModulePlaysItsNotesAndEnds) {
    std::string out = dir_ + "/tune.mod";
    ASSERT_EQ(run_tool({"mod", out, "--notes", "C-2 E-2 G-2 C-3", "--bass", "C-1", "--speed", "3"}),
              0);
    std::ifstream in(out, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    bass::Handle mu = bass::music_load(bytes.data(), bytes.size(), 0x20400);
    ASSERT_NE(mu, 0u) << bass::error_code();
    ASSERT_TRUE(bass::channel_play(mu, true));
    bass::WavSink sink;
    ASSERT_TRUE(sink.advance_seconds(0.8));  // 16 rows at 60 ms
    EXPECT_GT(rms_left(sink.samples(), 0, 30000), 0.02);
    // The 16 rows last 0.96 s, so 0.8 s is still inside the tune and 1.8 s is past its end.
    ASSERT_TRUE(sink.advance_seconds(1.0));
    EXPECT_EQ(bass::channel_is_active(mu), bass::kStopped);
}

TEST_F(SoundgenTest, TonesAndNoiseLoad) {
    struct Case {
        std::vector<std::string> args;
        double seconds;
    } cases[] = {
        {{"tone", dir_ + "/a.wav", "--freq", "441", "--seconds", "0.5", "--amp", "0.5"}, 0.5},
        {{"tone", dir_ + "/b.ogg", "--wave", "square", "--freq", "200", "--to", "800"}, 0.5},
        {{"noise", dir_ + "/c.wav", "--seconds", "0.2", "--decay", "5"}, 0.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[1]);
        ASSERT_EQ(run_tool(c.args), 0);
        bass::Handle s = bass::sample_load_file(c.args[1], 1, 0);
        ASSERT_NE(s, 0u) << bass::error_code();
        bass::SampleInfo info;
        ASSERT_TRUE(bass::sample_get_info(s, &info));
        // Two bytes per mono sample: 0.5 s is 44100 bytes, and 44100 / 2 / 44100 gives 0.5.
        EXPECT_NEAR(info.length / 2.0 / 44100.0, c.seconds, 0.01);
        EXPECT_FALSE(std::filesystem::exists(c.args[1] + ".tmp"));
    }
}

TEST_F(SoundgenTest, BadArgumentsWriteNothing) {
    std::vector<std::vector<std::string>> cases = {
        {"tone", dir_ + "/x.flac"},
        {"tone", dir_ + "/x.wav", "--freq", "abc"},
        {"tone", dir_ + "/x.wav", "--amp", "2"},
        {"mod", dir_ + "/x.mod", "--notes", "H-2"},
        {"mod", dir_ + "/x.mod", "--colour", "red"},
        {"chord", dir_ + "/x.wav"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args[0] + " " + args[1]);
        EXPECT_NE(run_tool(args), 0);
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir_));
}

}  // namespace
