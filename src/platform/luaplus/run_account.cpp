/*
 * Meters the CPU time that nested runs on one thread share, beside a count of work units. The
 * outermost Start marks the CPU and wall clocks, and Sync adds the CPU time since the mark and
 * moves it. An AccountScope swaps a thread-local pointer and restores the outer one, so scopes
 * must end in reverse order of creation.
 */
#include "platform/luaplus/run_account.h"

#include <time.h>

namespace luaplus {
namespace {

thread_local std::shared_ptr<RunAccount> t_current;

}  // namespace

double ThreadCpuSeconds() {
    timespec ts{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts) != 0) return 0;
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

RunAccount::RunAccount(long long units, double cpu_seconds)
    : units_bounded_(units >= 0), units_(units), cpu_limit_(cpu_seconds) {}

void RunAccount::Sync() {
    // Between runs the marks are stale, and syncing would bill the account for unrelated work.
    if (running_ <= 0) return;
    const double now = ThreadCpuSeconds();
    if (now > cpu_mark_) cpu_used_ += now - cpu_mark_;
    cpu_mark_ = now;
    wall_mark_ = std::chrono::steady_clock::now();
}

double RunAccount::CpuSeconds() {
    Sync();
    return cpu_used_;
}

bool RunAccount::CpuSpent() {
    if (cpu_limit_ < 0) return false;
    if (cpu_used_ >= cpu_limit_) return true;
    if (running_ <= 0) return false;
    // The thread cannot have used more CPU time than the wall time that passed.
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_mark_).count();
    // With a limit of 2 s, 0.5 s used and 1 s of wall time since the mark, 1.5 < 2 and the CPU
    // clock stays unread.
    if (cpu_used_ + wall < cpu_limit_) return false;
    Sync();
    return cpu_used_ >= cpu_limit_;
}

void RunAccount::Start() {
    if (running_++ > 0) return;
    cpu_mark_ = ThreadCpuSeconds();
    wall_mark_ = std::chrono::steady_clock::now();
}

void RunAccount::Stop() {
    if (running_ <= 0) return;
    // Must come before the decrement, since Sync adds nothing once running_ is 0.
    Sync();
    --running_;
}

int RunAccount::CountCall(const void* binding) {
    for (auto& call : calls_)
        if (call.first == binding) return ++call.second;
    calls_.emplace_back(binding, 1);
    return 1;
}

std::shared_ptr<RunAccount> CurrentAccount() { return t_current; }

RunAccount* CurrentRunAccount() { return t_current.get(); }

AccountScope::AccountScope(std::shared_ptr<RunAccount> account)
    : account_(std::move(account)), outer_(CurrentAccount()) {
    // A null account leaves the outer one in place.
    if (!account_) account_ = outer_;
    t_current = account_;
}

AccountScope::AccountScope(long long units, double cpu_seconds) : outer_(CurrentAccount()) {
    account_ = outer_ ? outer_ : std::make_shared<RunAccount>(units, cpu_seconds);
    t_current = account_;
}

AccountScope::~AccountScope() { t_current = outer_; }

}  // namespace luaplus
