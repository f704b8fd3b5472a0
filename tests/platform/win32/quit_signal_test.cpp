// SIGINT and SIGTERM: the first becomes a close request of the window, a second one ends the
// process at once. Each case runs in a child process, which the signals are sent to.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/win32/win32_fake_window.h"
#include "platform/win32/win32_signals.h"

namespace {

// Runs `body` in a child process and returns its wait status.
template <class F>
int InChild(F body) {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(body());
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

}  // namespace

TEST(QuitSignals, FirstSignalIsReportedOnceAndBecomesACloseRequest) {
    for (int sig : {SIGINT, SIGTERM}) {
        const int status = InChild([sig] {
            win32::InstallQuitSignalHandlers();
            if (win32::TakeQuitSignal()) return 1;  // nothing came yet
            win32::FakeWindowSystem window;
            win32::Message m;
            ::raise(sig);
            if (!window.PeekMessage(m, true) || m.id != win32::msg::Close) return 2;
            if (window.PeekMessage(m, true)) return 3;  // reported once
            return 0;
        });
        ASSERT_TRUE(WIFEXITED(status)) << sig;
        EXPECT_EQ(WEXITSTATUS(status), 0) << sig;
    }
}

TEST(QuitSignals, ASecondSignalEndsTheProcessAtOnce) {
    const int status = InChild([] {
        win32::InstallQuitSignalHandlers();
        ::raise(SIGTERM);
        ::raise(SIGINT);  // before anyone took the first: the user insists
        return 0;
    });
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGINT);

    const int after_close = InChild([] {
        win32::InstallQuitSignalHandlers();
        ::raise(SIGINT);
        if (!win32::TakeQuitSignal()) return 1;
        ::raise(SIGTERM);  // the quit is under way
        return 0;
    });
    ASSERT_TRUE(WIFSIGNALED(after_close));
    EXPECT_EQ(WTERMSIG(after_close), SIGTERM);
}
