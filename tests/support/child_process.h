// Runs a program of the build as a child process, as a user's shell would: arguments without a
// shell, environment changes, standard output and error captured in files of a temporary
// folder, and a time limit after which the child is killed.
#pragma once

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

#include "support/test_files.h"

namespace harness {

struct ChildEnvironment {
    std::vector<std::pair<std::string, std::string>> set;
    std::vector<std::string> unset;
};

class ChildProcess {
public:
    // Starts `argv[0]` (a path) with the rest as its arguments.
    ChildProcess(const std::vector<std::string>& argv, const ChildEnvironment& env = {});
    // Kills a child that is still running.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return pid_ > 0; }
    pid_t Pid() const { return pid_; }
    void Signal(int sig);
    // Waits up to `seconds` for the child to end; false (child still running) on time-out.
    bool Wait(double seconds);
    // After Wait: how it ended.
    bool Exited() const;
    int ExitCode() const;
    bool Signaled() const;
    int TermSignal() const;
    // The processor time the child used (user and system, all its threads): so far while it
    // runs, in all once Wait saw it end; -1 when unknown.
    double CpuSecondsSoFar() const;

    std::string Out() const;
    std::string Err() const;

private:
    vt_test::TempFolder temp_{"child"};
    std::string folder_ = temp_.Path();
    pid_t pid_ = -1;
    int status_ = 0;
    bool done_ = false;
    double cpu_seconds_ = -1;
};

// Runs the child to its end (killed after `seconds`); the finished process.
struct ChildResult {
    bool finished = false;
    bool exited = false;
    int code = -1;
    std::string out;
    std::string err;
};
ChildResult RunChild(const std::vector<std::string>& argv, const ChildEnvironment& env = {},
                     double seconds = 600.0);

}  // namespace harness
