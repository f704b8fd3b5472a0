/*
 * Checks how SystemError passes on error codes. With no handler a report is logged and stays
 * pending, so CheckPending logs it again; with a handler it goes there and the handler's answer
 * comes back. Handler stores what it is given in the HandlerLog behind the user pointer, where the
 * tests read it afterwards.
 */
#include "core/system_error.h"
#include "core/log.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct SystemErrorTest : ::testing::Test {
    vt_test::LogCapture log_;
    SystemError errors;  // a fresh reporter per test
};

struct HandlerLog {
    std::vector<int> codes;
    std::vector<std::string> names;
    std::vector<int> severities;
    SystemError* reporter = nullptr;
    bool inner_result = false;
    bool result = false;
};

bool Handler(int code, const char* name, int severity, void* user) {
    auto* h = static_cast<HandlerLog*>(user);
    h->codes.push_back(code);
    h->names.push_back(name);
    h->severities.push_back(severity);
    // Reports again from inside the call. The reporter must return without calling the handler, or
    // the two would recurse without end.
    if (h->reporter) h->inner_result = h->reporter->Report(3);
    return h->result;
}

}  // namespace

TEST_F(SystemErrorTest, UnhandledReportStaysPendingAndIsLoggedAgainAtEachCheck) {
    EXPECT_EQ(errors.GetPending(), SystemError::NONE);
    EXPECT_TRUE(errors.Report(12));
    EXPECT_EQ(errors.GetPending(), 12);
    ASSERT_EQ(vt_test::LogCapture::Lines().size(), 1u);
    EXPECT_NE(vt_test::LogCapture::Lines()[0].find(
                  "> Error encountered : (12) SAVEMEDIA_MEMORY_CORRUPT  [MSG_FATAL]\n"),
              std::string::npos);
    EXPECT_TRUE(errors.CheckPending());
    EXPECT_TRUE(errors.CheckPending());
    EXPECT_EQ(vt_test::LogCapture::Lines().size(), 3u);
    EXPECT_EQ(vt_test::LogCapture::Lines()[2], vt_test::LogCapture::Lines()[0]);
}

TEST_F(SystemErrorTest, CheckWithNothingPendingLogsNothing) {
    EXPECT_TRUE(errors.CheckPending());
    EXPECT_TRUE(vt_test::LogCapture::Lines().empty());
}

TEST_F(SystemErrorTest, NamesAndSeverities) {
    struct Case {
        int code;
        const char* name;
        int severity;
    };
    // 17 is the last named code here; 18 and 25 lie above it and -1 checks the lower bound. All
    // three must give a usable name and severity 0, a severity that some named codes have too.
    const Case cases[] = {
        {0, "DISC_NO_DISC", 2},
        {3, "DISC_FATAL_ERROR", 3},
        {4, "CONTROLLER_ERROR", 0},
        {8, "SAVEMEDIA_INSUFFICIENT_SPACE", 1},
        {12, "SAVEMEDIA_MEMORY_CORRUPT", 4},
        {13, "SAVEMEDIA_ERROR_UNKNOWN", 3},
        {17, "ONLINE_NO_SERVER", 0},
        {18, "unknown", 0},
        {25, "unknown", 0},
        {-1, "unknown", 0},
    };
    HandlerLog h;
    h.result = true;
    errors.SetHandler(&Handler, &h);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_STREQ(SystemError::GetName(c.code), c.name);
        EXPECT_EQ(SystemError::GetSeverity(c.code), c.severity);
        errors.Report(c.code);
        EXPECT_EQ(h.names.back(), c.name);
        EXPECT_EQ(h.severities.back(), c.severity);
    }
}

TEST_F(SystemErrorTest, HandlerTakesTheReportAndItsResultIsReturned) {
    HandlerLog h;
    h.result = false;
    errors.Report(7);
    errors.SetHandler(&Handler, &h);
    // The check hands the waiting 7 to the handler and clears it. It returns true although the
    // handler said false, whereas Report below passes the false on.
    EXPECT_TRUE(errors.CheckPending());
    ASSERT_EQ(h.codes, std::vector<int>{7});
    EXPECT_EQ(errors.GetPending(), SystemError::NONE);
    EXPECT_FALSE(errors.Report(2));
    EXPECT_EQ(h.codes.size(), 2u);
}

TEST_F(SystemErrorTest, ReportFromInsideTheHandlerReturnsTrueAtOnce) {
    HandlerLog h;
    h.reporter = &errors;
    h.result = false;
    errors.SetHandler(&Handler, &h);
    // The outer call returns the handler's false while the inner one returned true, and the inner
    // report leaves no log line either.
    EXPECT_FALSE(errors.Report(1));
    EXPECT_TRUE(h.inner_result);
    EXPECT_EQ(h.codes, std::vector<int>{1});  // the inner report reached nobody
    EXPECT_EQ(vt_test::LogCapture::Lines().size(), 1u);
}
