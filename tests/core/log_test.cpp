#include "core/log.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

bool IsNumber(const std::string& s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

std::vector<std::string> g_outputs;
void Capture(const char* text) { g_outputs.push_back(text); }

// A log that writes only where the test asks.
struct LogTest : ::testing::Test {
    void SetUp() override {
        path = dir + "/oxr.log";
        for (int level = 0; level < Log::kLevelCount; ++level)
            log.SetOutputMask(level, Log::OUT_FILE | Log::OUT_CALLBACK);
        log.SetOutputMask(-1, Log::OUT_FILE | Log::OUT_CALLBACK);
        log.SetOutputCallback(&Capture);
        g_outputs.clear();
    }

    vt_test::TempFolder temp_{"log"};
    std::string dir = temp_.Path();
    std::string path;
    Log log;
};

TEST_F(LogTest, SessionHeaderIsTheFirstContent) {
    log.Begin(MSG_ERROR, "early.cpp", 1);
    log << "before open";
    log.End();
    ASSERT_TRUE(log.Open(path));
    log.Close();
    const std::string text = vt_test::ReadFile(path);
    // "src/core/log.cpp(<line>)> " + text + tag, twice.
    const std::string prefix = "src/core/log.cpp(";
    const std::string first_text =
        ")> --------------------------- SESSION STARTING -------------------------\n"
        "  [MSG_INIT]\n";
    ASSERT_EQ(text.compare(0, prefix.size(), prefix), 0) << text;
    size_t at = text.find(first_text);
    ASSERT_NE(at, std::string::npos) << text;
    EXPECT_TRUE(IsNumber(text.substr(prefix.size(), at - prefix.size()))) << text;
    const std::string second = text.substr(at + first_text.size());
    ASSERT_EQ(second.compare(0, prefix.size(), prefix), 0) << text;
    const size_t close = second.find(")>  Date : ");
    ASSERT_NE(close, std::string::npos) << text;
    EXPECT_TRUE(IsNumber(second.substr(prefix.size(), close - prefix.size()))) << text;
    // " Date : Mmm dd yyyy, Time : hh:mm:ss" then the tag, and nothing else.
    const std::string date = second.substr(close + 3);
    ASSERT_EQ(date.size(), std::string(" Date : Dec 14 2026, Time : 06:11:52  [MSG_INIT]\n").size())
        << date;
    EXPECT_EQ(date.substr(0, 8), " Date : ");
    EXPECT_EQ(date.substr(19, 9), ", Time : ");
    EXPECT_EQ(date[30], ':');
    EXPECT_EQ(date[33], ':');
    EXPECT_EQ(date.substr(36), "  [MSG_INIT]\n");
    EXPECT_EQ(text.find("before open"), std::string::npos);
}

TEST_F(LogTest, LinesCarryPrefixAndTagExceptScriptLines) {
    ASSERT_TRUE(log.Open(path));
    const std::string header = vt_test::ReadFile(path);
    struct Case {
        int level;
        const char* expected;
    };
    const Case cases[] = {
        {MSG_FATAL, "a/b.cpp(36)> text 7  [MSG_FATAL]\n"},
        {MSG_ERROR, "a/b.cpp(36)> text 7  [MSG_ERROR]\n"},
        {MSG_WARNING, "a/b.cpp(36)> text 7  [MSG_WARNING]\n"},
        {MSG_INIT, "a/b.cpp(36)> text 7  [MSG_INIT]\n"},
        {MSG_LOAD, "a/b.cpp(36)> text 7  [MSG_LOAD]\n"},
        {MSG_COMMENT, "a/b.cpp(36)> text 7  [MSG_COMMENT]\n"},
        {MSG_SCRIPT, "text 7  [MSG_SCRIPT]\n"},
        {9, "a/b.cpp(36)> text 7  [MSG_UNKNOWN]\n"},
    };
    std::string expected;
    for (const Case& c : cases) {
        g_outputs.clear();
        log.Begin(c.level, "a/b.cpp", 36);
        log << "text " << std::string("") << 7;
        log.End();
        ASSERT_EQ(g_outputs.size(), 1u);
        EXPECT_EQ(g_outputs[0], c.expected);
        expected += c.expected;
    }
    log.Close();
    EXPECT_EQ(vt_test::ReadFile(path), header + expected);
}

TEST_F(LogTest, TheMacroUsesTheRepositoryRelativePath) {
    Log& global = Log::GetInstance();
    unsigned saved = global.GetOutputMask(MSG_WARNING);
    Log::OutputCallback saved_cb = global.GetOutputCallback();
    global.SetOutputMask(MSG_WARNING, Log::OUT_CALLBACK);
    global.SetOutputCallback(&Capture);
    const int line = __LINE__ + 1;
    VT_LOG(MSG_WARNING, "count " << 3 << ", name " << std::string("x"));
    global.SetOutputMask(MSG_WARNING, saved);
    global.SetOutputCallback(saved_cb);
    ASSERT_EQ(g_outputs.size(), 1u);
    EXPECT_EQ(g_outputs[0], "tests/core/log_test.cpp(" + std::to_string(line) +
                                ")> count 3, name x  [MSG_WARNING]\n");
}

TEST_F(LogTest, OutputMasksSelectTheOutputs) {
    ASSERT_TRUE(log.Open(path));
    const std::string header = vt_test::ReadFile(path);
    log.SetOutputMask(MSG_LOAD, Log::OUT_CALLBACK);
    log.SetOutputMask(MSG_COMMENT, Log::OUT_FILE);
    log.SetOutputMask(MSG_INIT, 0);
    g_outputs.clear();
    log.Begin(MSG_INIT, "f", 3);  // goes nowhere and leaves nothing for the next message
    log << "nowhere " << 42;
    log.End();
    log.Begin(MSG_LOAD, "f", 1);
    log << "to callback";
    log.End();
    log.Begin(MSG_COMMENT, "f", 2);
    log << "to file";
    log.End();
    log.Begin(MSG_INIT, "f", 3);
    log << "nowhere";
    log.End();
    log.Close();
    ASSERT_EQ(g_outputs.size(), 1u);
    EXPECT_EQ(g_outputs[0], "f(1)> to callback  [MSG_LOAD]\n");
    EXPECT_EQ(vt_test::ReadFile(path), header + "f(2)> to file  [MSG_COMMENT]\n");
}

TEST_F(LogTest, LongMessagesGoOutInPartsWithNothingLost) {
    const std::string a(3000, 'a'), b(3000, 'b');
    const std::string huge(10000, 'h');
    log.Begin(MSG_ERROR, "f", 1);
    log << a << b;
    log.End();
    ASSERT_EQ(g_outputs.size(), 2u);
    EXPECT_EQ(g_outputs[0], "f(1)> " + a);
    EXPECT_EQ(g_outputs[1], b + "  [MSG_ERROR]\n");

    g_outputs.clear();
    log.Begin(MSG_SCRIPT, "f", 1);
    log << huge;
    log.End();
    std::string joined;
    for (const std::string& part : g_outputs) {
        EXPECT_LT(part.size(), size_t(Log::kCapacity));
        joined += part;
    }
    EXPECT_GE(g_outputs.size(), 3u);
    EXPECT_EQ(joined, huge + "  [MSG_SCRIPT]\n");
}

TEST_F(LogTest, PartsAreNotCutInsideUtf8Characters) {
    // 4095 bytes fill a part exactly: put a two-byte character across that boundary.
    std::string text(4094, 'x');
    text += "\xC3\xA9";
    text += "tail";
    log.Begin(MSG_SCRIPT, "f", 1);
    log << text;
    log.End();
    ASSERT_GE(g_outputs.size(), 2u);
    EXPECT_EQ(g_outputs[0], std::string(4094, 'x'));
    EXPECT_EQ(g_outputs[1].substr(0, 2), "\xC3\xA9");
}

TEST_F(LogTest, SecondOpenWarnsAndKeepsTheFirstFile) {
    ASSERT_TRUE(log.Open(path));
    const std::string other = dir + "/other.log";
    g_outputs.clear();
    EXPECT_FALSE(log.Open(other));
    ASSERT_EQ(g_outputs.size(), 1u);
    EXPECT_NE(g_outputs[0].find("> Log already open.. why are you trying to open again?  "
                                "[MSG_WARNING]\n"),
              std::string::npos);
    EXPECT_EQ(log.GetPath(), path);
    log.Close();
    EXPECT_NE(vt_test::ReadFile(path).find("Log already open"), std::string::npos);
    EXPECT_NE(access(other.c_str(), F_OK), 0);
}

TEST_F(LogTest, FileThatCannotBeOpenedIsReportedAndLoggingGoesOn) {
    testing::internal::CaptureStderr();
    EXPECT_FALSE(log.Open(dir + "/missing/dir/oxr.log"));
    // One line on standard error as well: nothing else may show it.
    EXPECT_EQ(
        testing::internal::GetCapturedStderr(),
        "Unable to open log file " + dir + "/missing/dir/oxr.log: No such file or directory\n");
    ASSERT_EQ(g_outputs.size(), 1u);
    EXPECT_NE(g_outputs[0].find("Unable to open log file"), std::string::npos);
    EXPECT_FALSE(log.IsOpen());
    log.Begin(MSG_ERROR, "f", 1);
    log << "still here";
    log.End();
    EXPECT_EQ(g_outputs.back(), "f(1)> still here  [MSG_ERROR]\n");
    EXPECT_TRUE(log.Open(path));  // a later open still works
}

TEST_F(LogTest, NonVerboseEndsWithABlankAndNewline) {
    log.SetVerbose(false);
    log.Begin(MSG_ERROR, "f", 1);
    log << "plain";
    log.End();
    ASSERT_EQ(g_outputs.size(), 1u);
    EXPECT_EQ(g_outputs[0], "plain \n");
}

// The callback must not log; a nested message is ignored instead of corrupting the buffer.
Log* g_reentrant = nullptr;
void Reenter(const char* text) {
    g_outputs.push_back(text);
    g_reentrant->Begin(MSG_ERROR, "nested", 1);
    *g_reentrant << "inner";
    g_reentrant->End();
}

TEST_F(LogTest, ReentrantLoggingFromTheCallbackIsIgnored) {
    g_reentrant = &log;
    log.SetOutputCallback(&Reenter);
    log.Begin(MSG_ERROR, "f", 1);
    log << "outer";
    log.End();
    ASSERT_EQ(g_outputs.size(), 1u);
    EXPECT_EQ(g_outputs[0], "f(1)> outer  [MSG_ERROR]\n");
}

// A 16 MB piece (a damaged name quoted whole) reaches the outputs as its first 16 KB and its
// length, the tag still at the end.
TEST_F(LogTest, AHugeMessageIsCutAndSaysItsLength) {
    const std::string huge(16 * 1024 * 1024, 'h');
    log.Begin(MSG_ERROR, "f", 1);
    log << "name " << huge << " used";
    log.End();
    std::string joined;
    for (const std::string& part : g_outputs) joined += part;
    EXPECT_LT(joined.size(), size_t(Log::kMaxMessage) + 100);
    EXPECT_EQ(joined.substr(0, 11), "f(1)> name ");
    // Every byte of the message counts: the prefix, the pieces.
    const size_t bytes = std::string("f(1)> name ").size() + huge.size() + 5;
    const std::string end = "... (" + std::to_string(bytes) + " bytes in all)  [MSG_ERROR]\n";
    ASSERT_GT(joined.size(), end.size());
    EXPECT_EQ(joined.substr(joined.size() - end.size()), end);

    // The next message is whole again.
    g_outputs.clear();
    log.Begin(MSG_ERROR, "f", 2);
    log << "short";
    log.End();
    EXPECT_EQ(g_outputs.back(), "f(2)> short  [MSG_ERROR]\n");
}

TEST(LogQuote, ShortValuesStayWholeLongOnesKeepTheirFirstBytesAndLength) {
    EXPECT_EQ(Log::Quote(""), "");
    EXPECT_EQ(Log::Quote(std::string(200, 'a')), std::string(200, 'a'));
    EXPECT_EQ(Log::Quote(std::string(201, 'a')), std::string(200, 'a') + "... (201 bytes)");
    // A two-byte character across the cut is left out whole.
    const std::string accents = std::string(199, 'a') + "\xC3\xA9" + std::string(100, 'b');
    EXPECT_EQ(Log::Quote(accents), std::string(199, 'a') + "... (301 bytes)");
}

TEST(LogQuote, ControlCharactersAreWrittenAsEscapes) {
    EXPECT_EQ(Log::Quote("a\nb\rc\td"), "a\\nb\\rc\\td");
    EXPECT_EQ(Log::Quote("\x1b[2Jx\x7f"), "\\x1b[2Jx\\x7f");
    EXPECT_EQ(Log::Quote(std::string("n\0ul", 4)), "n\\x00ul");
    EXPECT_EQ(Log::Quote("caf\xC3\xA9"), "caf\xC3\xA9");  // UTF-8 stays as it is
    // The length said is the value's own.
    EXPECT_EQ(Log::Quote(std::string(201, '\n')), [] {
        std::string s;
        for (int i = 0; i < 200; ++i) s += "\\n";
        return s + "... (201 bytes)";
    }());
}

// Past its limit the log file gets only errors, each after the last lines before it, and the
// last lines of the run at Close; a flood of other lines stays out; the other outputs go on.
TEST_F(LogTest, PastItsLimitTheFileKeepsErrorsAndTheLastLines) {
    ASSERT_TRUE(log.Open(path));
    log.SetFileLimit(8192);
    log.SetFileReserve(Log::kTailBytes * 4);
    auto write = [&](int level, int line, const std::string& text) {
        log.Begin(level, "f", line);
        log << text;
        log.End();
    };
    for (int i = 0; i < 1000; ++i) write(MSG_WARNING, i, std::string(90, 'x'));
    EXPECT_EQ(g_outputs.size(), 1000u + 2u);  // the header's two messages too
    std::string text = vt_test::ReadFile(path);
    const std::string limit_line =
        "The log file reached its limit of 8192 bytes; from here on it gets only errors, each "
        "after the last lines before it, and the last lines of the run  [MSG_ERROR]\n";
    ASSERT_GT(text.size(), limit_line.size());
    EXPECT_EQ(text.substr(text.size() - limit_line.size()), limit_line);
    EXPECT_LE(text.size(), 8192u + limit_line.size());

    // An information flood past the limit stays out of the file.
    for (int i = 0; i < 20000; ++i) write(MSG_COMMENT, i, "flood " + std::to_string(i));
    EXPECT_EQ(vt_test::ReadFile(path), text);

    // An error reaches the file, after the lines just before it.
    write(MSG_ERROR, 7, "the crash report needs this");
    text = vt_test::ReadFile(path);
    const size_t error = text.find("f(7)> the crash report needs this  [MSG_ERROR]\n");
    ASSERT_NE(error, std::string::npos);
    const size_t last_flood = text.find("f(19999)> flood 19999  [MSG_COMMENT]\n");
    ASSERT_NE(last_flood, std::string::npos);
    EXPECT_LT(last_flood, error);
    EXPECT_NE(text.find(" bytes of the log left out)\n"), std::string::npos);
    EXPECT_EQ(text.find("f(0)> flood 0 "), std::string::npos);
    EXPECT_LE(text.size(), 8192u + limit_line.size() + Log::kTailBytes + 200u);

    // The lines at the end of the run are written when the log closes.
    write(MSG_COMMENT, 8, "shutting down");
    log.Close();
    text = vt_test::ReadFile(path);
    const std::string end = "f(8)> shutting down  [MSG_COMMENT]\n";
    EXPECT_EQ(text.substr(text.size() - end.size()), end);
    EXPECT_EQ(g_outputs.size(), 1000u + 2u + 20000u + 2u);

    // An error flood uses up the room past the limit; one line says so and the file stops.
    ASSERT_TRUE(log.Open(path));
    log.SetFileLimit(8192);
    log.SetFileReserve(Log::kTailBytes * 4);
    for (int i = 0; i < 5000; ++i) write(MSG_ERROR, i, std::string(90, 'e'));
    log.Close();
    text = vt_test::ReadFile(path);
    EXPECT_LE(text.size(), 8192u + limit_line.size() + Log::kTailBytes * 4 + 200u);
    const std::string full =
        "The log file used up its room for errors past its limit; nothing more is written to it "
        "in this run  [MSG_ERROR]\n";
    ASSERT_GT(text.size(), full.size());
    EXPECT_EQ(text.substr(text.size() - full.size()), full);

    // A new session starts a new file with its whole limit.
    log.Close();
    ASSERT_TRUE(log.Open(path));
    log.Begin(MSG_WARNING, "f", 1);
    log << "again";
    log.End();
    EXPECT_NE(vt_test::ReadFile(path).find("again"), std::string::npos);
}

}  // namespace
