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
// A pool (the files of one start-up, the scripts of one screen's switch) gives each run started
// directly in it a part of its own: the part is bounded at the pool's figures divided by its
// parts, and draws on the pool too, so a run that spends its part is stopped alone and the runs
// after it go on with what the pool has left.
#pragma once

#include <chrono>
#include <memory>
#include <utility>
#include <vector>

namespace luaplus {

class RunAccount {
public:
    // `units` < 0 or `cpu_seconds` < 0: no bound of that kind. `parts` > 1: a pool.
    RunAccount(long long units, double cpu_seconds, int parts = 0);
    // A part of `pool` for one run.
    static std::shared_ptr<RunAccount> PartOf(const std::shared_ptr<RunAccount>& pool);

    bool IsPool() const { return parts_ > 1; }
    // What is left: the least of the account's and its pool's.
    long long UnitsLeft() const;
    bool Bounded() const { return units_bounded_; }
    void Charge(long long units) {
        if (units_bounded_) units_ -= units;
        if (pool_) pool_->Charge(units);
    }
    // The CPU time the account's runs used, up to now when one is running.
    double CpuSeconds();
    // Whether the CPU time is spent. Reads the thread's CPU clock only when the wall time since
    // the last reading could have spent it (a CPU second takes at least a wall second), so a
    // run looks at it cheaply between any two checks.
    bool CpuSpent();
    bool Spent() {
        return (units_bounded_ && units_ <= 0) || CpuSpent() || (pool_ && pool_->Spent());
    }

    // The calls of a binding bounded a run (Bounds::per_run) its runs made so far, this one
    // counted.
    int CountCall(const void* binding);
    // C++ memory the engine keeps for the account's runs (a widget's text, an effect): counted
    // with their state's memory against the run's bound.
    void Keep(long long bytes) { kept_bytes_ += bytes; }
    long long KeptBytes() const { return kept_bytes_; }

    // Marks the account interrupted: its runs stop, and so does every later one.
    void Interrupt() {
        interrupted_ = true;
        if (pool_) pool_->Interrupt();
    }
    bool Interrupted() const { return interrupted_ || (pool_ && pool_->Interrupted()); }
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
    long long units_given_;             // the figures it was made with
    int parts_ = 0;                     // a pool's
    std::shared_ptr<RunAccount> pool_;  // a part's
    double cpu_limit_;                  // < 0: none
    double cpu_used_ = 0;
    int running_ = 0;
    double cpu_mark_ = 0;                              // thread CPU time at the last reading
    std::chrono::steady_clock::time_point wall_mark_;  // wall time at the last reading
    bool interrupted_ = false;
    bool told_ = false;
    std::vector<std::pair<const void*, int>> calls_;  // few: the bounded bindings called
    long long kept_bytes_ = 0;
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
// engine call inside a script), takes a part of it when it is a pool, and makes one of those
// figures otherwise (an event).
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
