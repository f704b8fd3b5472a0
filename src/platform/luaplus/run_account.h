// What a data run and everything it causes may spend together: the runs nested in it on any
// state of the thread (a data file an engine call reads), the scripts it schedules to run
// later, the files of one start-up or of one screen. Work is counted in units (run_prices.h)
// and decides; the CPU time of the thread that runs them is the backstop for what no count
// sees, so an account ends alike on a quiet and on a loaded machine. Once either is spent, or
// the runs were interrupted (InterruptRuns), every run drawing on the account stops, and a run
// started on it later stops at once.
//
// An account is used by one thread at a time (the runs of one thread draw on it one inside the
// other); it may be kept (a scheduled script keeps its scheduler's) and drawn on again later.
//
#pragma once

#include <chrono>
#include <memory>
#include <utility>
#include <vector>

namespace luaplus {

class RunAccount {
public:
    // `units` < 0 or `cpu_seconds` < 0: no bound of that kind.
    RunAccount(long long units, double cpu_seconds);

    long long UnitsLeft() const { return units_; }
    bool Bounded() const { return units_bounded_; }
    void Charge(long long units) {
        if (units_bounded_) units_ -= units;
    }
    // The CPU time the account's runs used, up to now when one is running.
    double CpuSeconds();
    // Whether the CPU time is spent. Reads the thread's CPU clock only when the wall time since
    // the last reading could have spent it (a CPU second takes at least a wall second), so a
    // run looks at it cheaply between any two checks.
    bool CpuSpent();
    bool Spent() { return (units_bounded_ && units_ <= 0) || CpuSpent(); }

    // The calls of a binding bounded a run (Bounds::per_run) its runs made so far, this one
    // counted.
    int CountCall(const void* binding);
    // C++ memory the engine holds for the account's runs (a widget's text, an effect): counted
    // with their state's memory against the run's bound.
    void Hold(long long bytes) { held_bytes_ += bytes; }
    long long HeldBytes() const { return held_bytes_; }

    // Marks the account interrupted: its runs stop, and so does every later one.
    void Interrupt() { interrupted_ = true; }
    bool Interrupted() const { return interrupted_; }
    // Once told (by whoever tells a chain's end), later runs of the account are not told again.
    bool Told() const { return told_; }
    void SetTold() { told_ = true; }

    // A run on this thread starts or ends drawing on the account (runs nest).
    void Start();
    void Stop();

private:
    void Sync();  // adds the CPU time since the last reading while a run is on

    bool units_bounded_;
    long long units_;
    double cpu_limit_;  // < 0: none
    double cpu_used_ = 0;
    int running_ = 0;
    double cpu_mark_ = 0;                              // thread CPU time at the last reading
    std::chrono::steady_clock::time_point wall_mark_;  // wall time at the last reading
    bool interrupted_ = false;
    bool told_ = false;
    std::vector<std::pair<const void*, int>> calls_;  // few: the bounded bindings called
    long long held_bytes_ = 0;
};

// The thread's CPU time in seconds.
double ThreadCpuSeconds();

// The account budgeted runs started now on this thread draw on: the innermost scope's; null
// when none.
std::shared_ptr<RunAccount> CurrentAccount();
// The same, held by its scope: for code where a Lua error may unwind (nothing with a destructor
// may be alive there).
RunAccount* CurrentRunAccount();

// While one lives, budgeted runs started on this thread draw on its account. Made with an
// account, it puts that one in place (a scheduled script's run on its scheduler's); made with
// figures, it keeps the current account when there is one (a run inside a run, a file read by an
// engine call inside a script, the runs of one file's load) and makes one of those figures
// otherwise (an event).
class AccountScope {
public:
    explicit AccountScope(std::shared_ptr<RunAccount> account);
    AccountScope(long long units, double cpu_seconds);
    ~AccountScope();
    AccountScope(const AccountScope&) = delete;
    AccountScope& operator=(const AccountScope&) = delete;

    const std::shared_ptr<RunAccount>& Account() const { return account_; }

private:
    std::shared_ptr<RunAccount> account_;
    std::shared_ptr<RunAccount> outer_;
};

}  // namespace luaplus
