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

RunAccount::RunAccount(long long units, double cpu_seconds, int parts)
    : units_bounded_(units >= 0),
      units_(units),
      units_given_(units),
      parts_(parts),
      cpu_limit_(cpu_seconds) {}

std::shared_ptr<RunAccount> RunAccount::PartOf(const std::shared_ptr<RunAccount>& pool) {
    const int parts = pool->parts_ > 1 ? pool->parts_ : 1;
    auto part = std::make_shared<RunAccount>(pool->units_bounded_ ? pool->units_given_ / parts : -1,
                                             pool->cpu_limit_ >= 0 ? pool->cpu_limit_ / parts : -1);
    part->pool_ = pool;
    return part;
}

long long RunAccount::UnitsLeft() const {
    if (!pool_ || !pool_->units_bounded_) return units_;
    const long long pool = pool_->UnitsLeft();
    return units_bounded_ && units_ < pool ? units_ : pool;
}

void RunAccount::Sync() {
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
    if (pool_ && pool_->CpuSpent()) return true;
    if (cpu_limit_ < 0) return false;
    if (cpu_used_ >= cpu_limit_) return true;
    if (running_ <= 0) return false;
    // The thread cannot have used more CPU time than the wall time that passed.
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_mark_).count();
    if (cpu_used_ + wall < cpu_limit_) return false;
    Sync();
    return cpu_used_ >= cpu_limit_;
}

void RunAccount::Start() {
    if (pool_) pool_->Start();
    if (running_++ > 0) return;
    cpu_mark_ = ThreadCpuSeconds();
    wall_mark_ = std::chrono::steady_clock::now();
}

void RunAccount::Stop() {
    if (running_ <= 0) return;
    Sync();
    --running_;
    if (pool_) pool_->Stop();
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
    if (!account_) account_ = outer_;
    t_current = account_;
}

AccountScope::AccountScope(long long units, double cpu_seconds) : outer_(CurrentAccount()) {
    if (outer_ && outer_->IsPool())
        account_ = RunAccount::PartOf(outer_);
    else
        account_ = outer_ ? outer_ : std::make_shared<RunAccount>(units, cpu_seconds);
    t_current = account_;
}

AccountScope::~AccountScope() { t_current = outer_; }

}  // namespace luaplus
