// Every tool of tools/ alike: --help prints the usage and writes nothing, an unknown option is
// refused with the usage, and the output goes into a folder made for it.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/child_process.h"
#include "support/test_files.h"

namespace fs = std::filesystem;

namespace {

struct Tool {
    std::string name;
    // Arguments that write output under the folder "<out>" (replaced by a missing nested
    // folder), and one file that must then exist there.
    std::vector<std::string> write;
    std::string written;
    double seconds = 600;  // a backstop for a hung run only
};

std::vector<Tool> Tools(const std::string& source) {
    return {
        {"arctool", {"pack", VT_SOURCE_DIR "/data/scripts", "<out>/data.arc"}, "data.arc"},
        {"avigen", {"<out>/clip.avi", "--frames", "2"}, "clip.avi"},
        {"cursorgen", {"<out>"}, "arrow.ani"},
        {"demoart", {"<out>"}, "checker.png"},
        {"fontbake", {"--out", "<out>/font", "--size", "12", "--chars", "65-67"}, "font.png"},
        {"langbin", {source, "<out>/english.bin"}, "english.bin"},
        {"shopart", {"<out>"}, "rooms/shop.lua"},  // draws some 600 pictures
        {"soundgen", {"tone", "<out>/beep.wav", "--seconds", "0.05"}, "beep.wav"},
    };
}

// Runs a tool with the test's temporary folder as its working folder.
harness::ChildResult RunTool(const std::string& name, const std::vector<std::string>& args,
                             double seconds = 600) {
    std::vector<std::string> argv = {VT_BINARY_DIR "/" + name};
    argv.insert(argv.end(), args.begin(), args.end());
    return harness::RunChild(argv, {}, seconds);
}

class ToolCommandLine : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(in_work_.Entered());
        ASSERT_TRUE(vt_test::WriteFile(source_ / "english.txt", "HELLO = Hello\n"));
    }

    vt_test::TempFolder work_{"vt_tool_work"};
    vt_test::TempFolder source_{"vt_tool_source"};
    vt_test::WorkingFolder in_work_{work_.Path()};  // what a tool writes by mistake lands here
};

}  // namespace

TEST_F(ToolCommandLine, HelpPrintsTheUsageAndWritesNothing) {
    for (const Tool& tool : Tools(source_.Path() + "/english.txt")) {
        for (const char* help : {"--help", "-h"}) {
            const auto r = RunTool(tool.name, {help});
            ASSERT_TRUE(r.exited) << tool.name;
            EXPECT_EQ(r.code, 0) << tool.name << " " << help;
            EXPECT_EQ(r.out.compare(0, 7, "usage: "), 0) << tool.name << ": " << r.out;
            EXPECT_EQ(r.err, "") << tool.name;
        }
        // --help wins wherever it stands, also after arguments that would write.
        std::vector<std::string> args = tool.write;
        for (std::string& a : args)
            if (a.compare(0, 5, "<out>") == 0) a = "out" + a.substr(5);
        args.push_back("--help");
        EXPECT_EQ(RunTool(tool.name, args).code, 0) << tool.name;
    }
    EXPECT_TRUE(fs::is_empty(work_.Path()));
}

TEST_F(ToolCommandLine, UnknownOptionsAreRefusedWithTheUsage) {
    for (const Tool& tool : Tools(source_.Path() + "/english.txt")) {
        std::vector<std::string> args = tool.write;
        for (std::string& a : args)
            if (a.compare(0, 5, "<out>") == 0) a = "out" + a.substr(5);
        args.push_back("--bogus");
        for (const auto& call : {std::vector<std::string>{"--bogus"}, args}) {
            const auto r = RunTool(tool.name, call);
            ASSERT_TRUE(r.exited) << tool.name;
            EXPECT_EQ(r.code, 2) << tool.name;
            EXPECT_EQ(r.err.substr(0, r.err.find('\n')),
                      tool.name + ": unrecognized option '--bogus'")
                << r.err;
            EXPECT_NE(r.err.find("usage: " + tool.name), std::string::npos) << tool.name;
        }
    }
    EXPECT_TRUE(fs::is_empty(work_.Path()));
}

TEST_F(ToolCommandLine, OutputGoesIntoAFolderMadeForIt) {
    for (const Tool& tool : Tools(source_.Path() + "/english.txt")) {
        const std::string out = work_.Path() + "/" + tool.name + "/nested";
        std::vector<std::string> args = tool.write;
        for (std::string& a : args)
            if (a.compare(0, 5, "<out>") == 0) a = out + a.substr(5);
        const auto r = RunTool(tool.name, args, tool.seconds);
        ASSERT_TRUE(r.exited) << tool.name;
        EXPECT_EQ(r.code, 0) << tool.name << ": " << r.err;
        EXPECT_TRUE(fs::is_regular_file(out + "/" + tool.written)) << tool.name;
    }
}
