#include "platform/luaplus/frame_share.h"

#include <algorithm>
#include <chrono>

#include "platform/luaplus/run_account.h"

namespace luaplus {
namespace {

struct Frame {
    bool on = false;
    long long count = 0;
    long long used[2] = {};  // units of each share
    long long work = 0;      // units of all work
    long long most_used = 0;
    bool loaded = false;                           // the engine loaded in this frame
    FrameShare::Pot pot = FrameShare::Pot::kData;  // of the outermost framed run going on
    int running = 0;                               // framed runs going on (nested)
    // The backstop: CPU time the framed runs took in this frame, up to the last reading.
    double cpu = 0;
    double cpu_mark = 0;  // thread CPU time at the last reading while a run is on
    std::chrono::steady_clock::time_point wall_mark;
    double began = 0;  // when the frame began, on the picture clock
};
thread_local Frame t_frame;
thread_local int t_loading = 0;
thread_local bool t_presenting = false;
std::function<void()> g_presenter;
std::function<double()> g_clock;

// Seconds on the clock a loading picture's wait is read on.
double PictureClock() {
    if (g_clock) return g_clock();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void ReadCpu() {
    const double now = ThreadCpuSeconds();
    if (now > t_frame.cpu_mark) t_frame.cpu += now - t_frame.cpu_mark;
    t_frame.cpu_mark = now;
    t_frame.wall_mark = std::chrono::steady_clock::now();
}

// Whether the framed runs took the backstop's CPU time; the clock is read only when the wall
// time since the last reading could have taken what was left (a CPU second takes at least a wall
// second).
bool BackstopSpent() {
    if (t_frame.running > 0) {
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t_frame.wall_mark)
                .count();
        if (t_frame.cpu + wall >= FrameShare::kBackstopSeconds) ReadCpu();
    }
    return t_frame.cpu >= FrameShare::kBackstopSeconds;
}

}  // namespace

void FrameShare::NewFrame() {
    if (t_frame.on && !t_frame.loaded)
        t_frame.most_used = std::max(t_frame.most_used, t_frame.used[int(Pot::kData)]);
    t_frame.loaded = t_loading > 0;
    t_frame.on = true;
    ++t_frame.count;
    t_frame.used[0] = t_frame.used[1] = 0;
    t_frame.work = 0;
    t_frame.cpu = 0;
    t_frame.cpu_mark = ThreadCpuSeconds();
    t_frame.wall_mark = std::chrono::steady_clock::now();
    t_frame.began = PictureClock();
}

void FrameShare::End() { t_frame.on = false; }

bool FrameShare::Framed() { return t_frame.on; }

long long FrameShare::Frames() { return t_frame.count; }

void FrameShare::RunStarts(Pot pot) {
    if (t_frame.running++ > 0) return;
    t_frame.pot = pot;
    t_frame.cpu_mark = ThreadCpuSeconds();
    t_frame.wall_mark = std::chrono::steady_clock::now();
}

void FrameShare::RunEnds() {
    if (t_frame.running <= 0) return;
    if (t_frame.running == 1) ReadCpu();
    --t_frame.running;
}

void FrameShare::Charge(long long units) {
    if (units <= 0) return;
    t_frame.work += units;
    if (t_frame.running > 0) t_frame.used[int(t_frame.pot)] += units;
}

bool FrameShare::AllowsStart() {
    if (!t_frame.on) return true;
    return kUnits - t_frame.used[int(Pot::kData)] >= kStartUnits && !BackstopSpent();
}

bool FrameShare::Spent() {
    if (!t_frame.on) return false;
    return t_frame.used[int(t_frame.pot)] >= kUnits || BackstopSpent();
}

bool FrameShare::Takes(long long units) {
    if (!t_frame.on || t_loading > 0 || t_frame.running <= 0) return true;
    return kUnits - t_frame.used[int(t_frame.pot)] >= units && !BackstopSpent();
}

long long FrameShare::Used(Pot pot) { return t_frame.used[int(pot)]; }

long long FrameShare::Work() { return t_frame.work; }

long long FrameShare::MostUsed() { return t_frame.most_used; }

void FrameShare::ResetMostUsed() { t_frame.most_used = 0; }

void FrameShare::SetPresenter(std::function<void()> present) { g_presenter = std::move(present); }

void FrameShare::SetClock(std::function<double()> now) { g_clock = std::move(now); }

bool FrameShare::Present() {
    if (!t_frame.on || t_loading <= 0 || t_presenting || !g_presenter) return false;
    t_presenting = true;
    g_presenter();
    t_presenting = false;
    return true;
}

bool FrameShare::PresentIfDue() {
    if (!t_frame.on || t_loading <= 0) return false;
    if (t_frame.work < kUnits && PictureClock() - t_frame.began < kPictureSeconds) return false;
    const long long frames = t_frame.count;
    return Present() && t_frame.count != frames;
}

bool FrameShare::Loading() { return t_loading > 0; }

FrameShare::LoadingScope::LoadingScope() {
    ++t_loading;
    t_frame.loaded = true;
}

FrameShare::LoadingScope::~LoadingScope() { --t_loading; }

}  // namespace luaplus
