// A short monkey run: the real program, headless, on the built data, driven by random input from
// a fixed seed. It must end cleanly (no crash, no hang, nothing on standard error) having been
// on most screens and shown most popups. Every frame of it is drawn. The run is bounded by its
// actions, not by time: a slow (loaded) machine only takes longer, and a hang is the monkey's own
// verdict when no frame comes for --hang-seconds (exit 3, one line on standard error).
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "platform/switches.h"
#include "support/child_process.h"

namespace {

// The words of the summary after `label` up to the next ';' or the end of the line.
std::set<std::string> Listed(const std::string& summary, const std::string& label) {
    const size_t at = summary.find(label);
    if (at == std::string::npos) return {};
    const size_t from = at + label.size();
    std::istringstream words(summary.substr(from, summary.find_first_of(";\n", from) - from));
    std::set<std::string> out;
    for (std::string w; words >> w;) out.insert(w);
    return out;
}

const std::string kMonkey = VT_BINARY_DIR "/monkey";

TEST(MonkeyRun, AFixedSeedVisitsTheScreensAndPopupsWithoutAFault) {
    harness::ChildEnvironment env;
    // Every frame drawn: what the monkey shows, no test reads, and a fault only drawing shows
    // (a program that does not compile, a GL error) is a line on standard error.
    env.set = {{"SDL_VIDEODRIVER", "offscreen"},
               {"SDL_AUDIODRIVER", "dummy"},
               {platform::switches::name::kGlUnreadFrames, "draw"}};
    // No time limit of our own: ctest's is the backstop should the monkey's watchdog fail.
    const auto r = harness::RunChild(
        {kMonkey, "--seed", "41", "--actions", "80", "--hang-seconds", "60"}, env, 1e6);
    ASSERT_TRUE(r.finished) << r.err;
    EXPECT_EQ(r.err.find("monkey: hang"), std::string::npos) << r.err;
    ASSERT_TRUE(r.exited) << r.err;
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    ASSERT_EQ(r.out.rfind("monkey: seed 41: 80 actions, ", 0), 0u) << r.out;
    // A minute covers most screens and popups (the long runs of scripts/monkey.sh all of them).
    const std::set<std::string> states = Listed(r.out, "states:");
    EXPECT_GE(states.size(), 6u) << r.out;
    EXPECT_EQ(states.count("MainMenu"), 1u) << r.out;
    EXPECT_EQ(states.count("room"), 1u) << r.out;
    EXPECT_GE(Listed(r.out, "popups:").size(), 5u) << r.out;
    // The chapter's rooms and a puzzle opened over one of them.
    EXPECT_GE(Listed(r.out, "rooms:").size(), 2u) << r.out;
    EXPECT_GE(Listed(r.out, "puzzles:").size(), 1u) << r.out;
}

// The usage is honest about what it takes.
TEST(MonkeyRun, RefusesAnUnknownOptionAndABadNumber) {
    auto r = harness::RunChild({kMonkey, "--fast"});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("monkey: unrecognized option '--fast'"), std::string::npos) << r.err;
    r = harness::RunChild({kMonkey, "--seed", "x1"});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("monkey: invalid number 'x1'"), std::string::npos) << r.err;
}

}  // namespace
