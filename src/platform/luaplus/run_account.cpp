#include "platform/luaplus/run_account.h"

#include <time.h>

namespace luaplus {
namespace {

thread_local std::shared_ptr<RunAccount> t_current;
// The frame: the CPU time data ran in it, and the run going on (its start, and the last
// reading of the clocks).
struct Frame {
    bool on = false;
    long long count = 0;
    double seconds = 0;
    double used = 0;      // by the runs that ended in this frame
    int running = 0;      // framed runs going on (nested)
    double run_mark = 0;  // thread CPU time when the outermost began, or the frame did
    double cpu_mark = 0;  // thread CPU time at the last reading
    std::chrono::steady_clock::time_point wall_mark;
};
thread_local Frame t_frame;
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
    t_frame.on = true;
    ++t_frame.count;
    t_frame.seconds = seconds;
    t_frame.used = 0;
    t_frame.cpu_mark = t_frame.run_mark = ThreadCpuSeconds();
    t_frame.wall_mark = std::chrono::steady_clock::now();
}

void FrameShare::End() { t_frame.on = false; }

bool FrameShare::Framed() { return t_frame.on; }

long long FrameShare::Frames() { return t_frame.count; }

void FrameShare::RunStarts() {
    if (t_frame.running++ > 0) return;
    t_frame.cpu_mark = t_frame.run_mark = ThreadCpuSeconds();
    t_frame.wall_mark = std::chrono::steady_clock::now();
}

void FrameShare::RunEnds() {
    if (t_frame.running <= 0 || --t_frame.running > 0) return;
    t_frame.used += ThreadCpuSeconds() - t_frame.run_mark;
}

namespace {

// The data time left in the frame, the clock read only when it could be below `at_least`.
double LeftAtLeast(double at_least) {
    const double left = t_frame.seconds - t_frame.used;
    if (t_frame.running <= 0) return left;
    const auto now = std::chrono::steady_clock::now();
    const double wall = std::chrono::duration<double>(now - t_frame.wall_mark).count();
    // The thread cannot have worked longer than the wall time since the last reading.
    if (left - (t_frame.cpu_mark - t_frame.run_mark + wall) >= at_least) return at_least;
    t_frame.cpu_mark = ThreadCpuSeconds();
    t_frame.wall_mark = now;
    return left - (t_frame.cpu_mark - t_frame.run_mark);
}

}  // namespace

bool FrameShare::AllowsStart() {
    if (!t_frame.on) return true;
    const double needed = t_frame.seconds * kStartPart;
    return LeftAtLeast(needed) >= needed;
}

bool FrameShare::Spent() { return t_frame.on && LeftAtLeast(1e-9) <= 0; }

void FrameShare::SetPresenter(std::function<void()> present) { g_presenter = std::move(present); }

bool FrameShare::Present() {
    if (!t_frame.on || t_loading <= 0 || t_presenting || !g_presenter) return false;
    t_presenting = true;
    g_presenter();
    t_presenting = false;
    return true;
}

bool FrameShare::Loading() { return t_loading > 0; }

FrameShare::LoadingScope::LoadingScope() { ++t_loading; }

FrameShare::LoadingScope::~LoadingScope() { --t_loading; }

}  // namespace luaplus
