/*
 * Starts a program by fork and execve with its output and errors sent to two files in a temporary
 * folder, then polls for its end. The constructor leaves a pid that the other methods test, and a
 * successful Wait stores the exit status and processor time and marks the child done. How the
 * child ended can be asked only after that, while the captured text can be read at any time.
 * RunChild makes the whole trip in one call.
 */
#include "child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace harness {

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const ChildEnvironment& env) {
    // The pid stays -1 here, so Started() is false and Wait gives up at once.
    if (folder_.empty() || argv.empty()) return;
    const std::string out = folder_ + "/out", err = folder_ + "/err";
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // The environment is built here: the child may only make async-signal-safe calls.
    std::vector<std::string> vars;
    // A name in both lists is dropped here and added again below with its `set` value.
    for (char** v = environ; *v; ++v) {
        const std::string var = *v;
        const std::string name = var.substr(0, var.find('='));
        bool replaced = false;
        for (const std::string& gone : env.unset) replaced = replaced || gone == name;
        for (const auto& kv : env.set) replaced = replaced || kv.first == name;
        if (!replaced) vars.push_back(var);
    }
    for (const auto& kv : env.set) vars.push_back(kv.first + "=" + kv.second);
    std::vector<char*> envp;
    for (const std::string& v : vars) envp.push_back(const_cast<char*>(v.c_str()));
    envp.push_back(nullptr);
    pid_ = ::fork();
    // The parent leaves here, also when fork failed with -1; only the child goes on.
    if (pid_ != 0) return;
    const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // _exit skips the exit handlers and stdio buffers copied from the parent.
    if (o < 0 || e < 0 || ::dup2(o, 1) < 0 || ::dup2(e, 2) < 0) ::_exit(126);
    // Signals the test process ignores or blocks must reach the program as usual.
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::signal(SIGINT, SIG_DFL);
    ::signal(SIGTERM, SIG_DFL);
    ::execve(args[0], args.data(), envp.data());
    ::_exit(127);
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0 && !done_) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status_, 0);
    }
}

void ChildProcess::Signal(int sig) {
    // Once the child is reaped, the system may give its pid to another process, hence the check of
    // `done_`.
    if (pid_ > 0 && !done_) ::kill(pid_, sig);
}

bool ChildProcess::Wait(double seconds) {
    if (pid_ <= 0) return false;
    if (done_) return true;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        rusage usage{};
        const pid_t r = ::wait4(pid_, &status_, WNOHANG, &usage);
        if (r == pid_) {
            done_ = true;
            cpu_seconds_ = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
            return true;
        }
        // Checked after the poll, so a limit of 0 still looks once.
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

double ChildProcess::CpuSecondsSoFar() const {
    if (pid_ <= 0 || done_) return cpu_seconds_;
    // Fields 14 and 15 of /proc/<pid>/stat: user and system time, in clock ticks (the command
    // name, field 2, is in parentheses and may hold spaces).
    const std::string stat = vt_test::ReadFile("/proc/" + std::to_string(pid_) + "/stat");
    const size_t close = stat.rfind(')');
    if (close == std::string::npos) return -1;
    // In "42 (a b) S 1", skipping ") " leaves "S", field 3, so the count starts at 3.
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    long long ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i)
        if (i >= 14) ticks += std::atoll(field.c_str());
    return double(ticks) / double(::sysconf(_SC_CLK_TCK));
}

// Before the end `status_` is 0, which would read as a clean exit with code 0.
bool ChildProcess::Exited() const { return done_ && WIFEXITED(status_); }
int ChildProcess::ExitCode() const { return Exited() ? WEXITSTATUS(status_) : -1; }
bool ChildProcess::Signaled() const { return done_ && WIFSIGNALED(status_); }
int ChildProcess::TermSignal() const { return Signaled() ? WTERMSIG(status_) : 0; }

std::string ChildProcess::Out() const { return vt_test::ReadFile(folder_ + "/out"); }
std::string ChildProcess::Err() const { return vt_test::ReadFile(folder_ + "/err"); }

ChildResult RunChild(const std::vector<std::string>& argv, const ChildEnvironment& env,
                     double seconds) {
    ChildResult result;
    ChildProcess child(argv, env);
    // On a time-out the code stays -1 and the output is what was written so far; the destructor
    // kills the child on return.
    result.finished = child.Wait(seconds);
    result.exited = child.Exited();
    result.code = child.ExitCode();
    result.out = child.Out();
    result.err = child.Err();
    return result;
}

}  // namespace harness
