#include "platform/luaplus/run_account.h"

#include <time.h>

#include <cmath>

namespace luaplus {
namespace {

thread_local std::shared_ptr<RunAccount> t_current;
thread_local std::shared_ptr<RunAccount> t_frame;
thread_local double t_frame_seconds = 0;
thread_local int t_loading = 0;
thread_local bool t_presenting = false;
std::function<void()> g_presenter;

}  // namespace

double ThreadCpuSeconds() {
    timespec ts{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts) != 0) return 0;
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

RunAccount::RunAccount(long long units, double cpu_seconds)
    : units_bounded_(units >= 0), units_(units), cpu_limit_(cpu_seconds) {}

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

double RunAccount::CpuLeft() { return cpu_limit_ < 0 ? HUGE_VAL : cpu_limit_ - CpuSeconds(); }

bool RunAccount::CpuSpent() {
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
    if (running_++ > 0) return;
    cpu_mark_ = ThreadCpuSeconds();
    wall_mark_ = std::chrono::steady_clock::now();
}

void RunAccount::Stop() {
    if (running_ <= 0) return;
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
    if (!account_) account_ = outer_;
    t_current = account_;
}

AccountScope::AccountScope(long long units, double cpu_seconds) : outer_(CurrentAccount()) {
    account_ = outer_ ? outer_ : std::make_shared<RunAccount>(units, cpu_seconds);
    t_current = account_;
}

AccountScope::~AccountScope() { t_current = outer_; }

void FrameShare::NewFrame(double seconds) {
    // A run that goes on across the picture (none: pictures are presented between runs) keeps
    // the account it started with.
    t_frame = std::make_shared<RunAccount>(-1, seconds);
    t_frame_seconds = seconds;
}

void FrameShare::End() { t_frame.reset(); }

bool FrameShare::Framed() { return t_frame != nullptr; }

bool FrameShare::AllowsStart() {
    return !t_frame || t_frame->CpuLeft() >= t_frame_seconds * kStartPart;
}

const std::shared_ptr<RunAccount>& FrameShare::Account() { return t_frame; }

void FrameShare::SetPresenter(std::function<void()> present) { g_presenter = std::move(present); }

bool FrameShare::Present() {
    if (!t_frame || t_loading <= 0 || t_presenting || !g_presenter) return false;
    t_presenting = true;
    g_presenter();
    t_presenting = false;
    return true;
}

bool FrameShare::Loading() { return t_loading > 0; }

FrameShare::LoadingScope::LoadingScope() { ++t_loading; }

FrameShare::LoadingScope::~LoadingScope() { --t_loading; }

}  // namespace luaplus
