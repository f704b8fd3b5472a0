// The program's command line: what each accepted form sets.
#include <gtest/gtest.h>

#include "application/command_line.h"

using veltrassa::CommandLine;
using veltrassa::ParseCommandLine;

// Each form is parsed into a fresh CommandLine and every listed field is compared, so an option
// that also changed one of its neighbours would fail here.
TEST(CommandLine, AcceptedFormsSetTheirOptions) {
    struct Case {
        std::vector<std::string> args;
        // Empty means neither option was given, which is distinct from the false that --windowed
        // sets.
        std::optional<bool> fullscreen;
        // Zero means the option was absent; given counts start at 1, so the two cannot be
        // confused.
        int frames, presents;
        bool help, version, verbose;
    };
    // A value may be the next argument or follow '='. A lone "--" ends the options and sets
    // nothing.
    const Case cases[] = {
        {{}, std::nullopt, 0, 0, false, false, false},
        {{"--windowed"}, false, 0, 0, false, false, false},
        {{"--fullscreen"}, true, 0, 0, false, false, false},
        {{"--fullscreen", "--windowed"}, false, 0, 0, false, false, false},  // the last one wins
        {{"--frames", "3"}, std::nullopt, 3, 0, false, false, false},
        {{"--frames=12", "--verbose"}, std::nullopt, 12, 0, false, false, true},
        {{"-h"}, std::nullopt, 0, 0, true, false, false},
        {{"--version", "--help"}, std::nullopt, 0, 0, true, true, false},
        {{"--windowed", "--"}, false, 0, 0, false, false, false},
        {{"--presents", "1", "--frames=2"}, std::nullopt, 2, 1, false, false, false},
        {{"--presents=40"}, std::nullopt, 0, 40, false, false, false},
    };
    for (const Case& c : cases) {
        CommandLine line;
        std::string error;
        ASSERT_TRUE(ParseCommandLine(c.args, line, error)) << error;
        EXPECT_EQ(line.fullscreen, c.fullscreen);
        EXPECT_EQ(line.frames, c.frames);
        EXPECT_EQ(line.presents, c.presents);
        EXPECT_EQ(line.help, c.help);
        EXPECT_EQ(line.version, c.version);
        EXPECT_EQ(line.verbose, c.verbose);
    }
}

TEST(CommandLine, RefusedFormsSayWhy) {
    // 99999999999 does not fit 32 bits and must be refused, not wrapped; 3x shows that the whole
    // text must be a number. After "--" even --help is a plain argument.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--frames", "-1"}, "invalid frame count '-1' (a whole number from 1)"},
        {{"--frames", "99999999999"}, "invalid frame count '99999999999' (a whole number from 1)"},
        {{"--frames", "3x"}, "invalid frame count '3x' (a whole number from 1)"},
        {{"--presents", "0"}, "invalid picture count '0' (a whole number from 1)"},
        {{"--presents"}, "option '--presents' requires an argument"},
        {{"--", "--help"}, "unexpected argument '--help'"},
        {{"--help=1"}, "option '--help' doesn't allow an argument"},
        {{"--Windowed"}, "unrecognized option '--Windowed'"},
    };
    for (const auto& c : cases) {
        CommandLine line;
        std::string error;
        EXPECT_FALSE(ParseCommandLine(c.first, line, error));
        // The whole text is compared, so the wording and the quoted argument are both fixed.
        EXPECT_EQ(error, c.second);
    }
}
