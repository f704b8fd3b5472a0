// Tours of the showcase's chapter on its built data, as a player walks it: the real window and
// renderer (SDL's offscreen driver, OpenGL on Mesa llvmpipe), the real clock and the frame loop's
// own pacing. A tour enters each of the keeper's rooms (PlayRoom from the console), stays a while,
// opens a puzzle over it (START_MINIGAME), plays it a while and gives it up. Reports the resident
// memory after each tour (rss_tourN, MiB; the goal: tour 10 within 10 % of tour 1, growth_pct),
// the longest frame while a room changed (from the room before: fade_max_* before the switch,
// room_change_max_* from the switch on; the first room, entered from the menu, apart:
// first_room_*) and while a puzzle opened, in ms of wall time and of the main
// thread's CPU (*_cpu_ms), frames per second and the share of cores the process used. VT_TOURS sets
// the number of tours (default 10); VT_GL_FRAMES_IN_FLIGHT=0 lets the loop run ahead of the
// rasterizer as it did before frames in flight were bounded. VT_TOURS_FRAMES=<ms> prints each
// timed frame of a change longer than that: its start on CLOCK_MONOTONIC (the clock of
// `perf record -k mono`, so `perf report --time` can take the frame apart), wall and CPU ms.
// One setting: bench_tours --benchmark_filter=Tours/vsync:0
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "gameflow/game_flow_manager.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/room/hom_room.h"
#include "minigames/base/hom_minigame_popup.h"
#include "minigames/room_screen.h"
#include "program_run.h"
#include "support/showcase_harness.h"

namespace {

struct Stop {
    const char* room;
    const char* puzzle;  // a record of infos/minigames.lua opened over the room
};
const Stop kTour[] = {
    {"keeper_kitchen", "torn_map"},
    {"keeper_study", "chart_shelf"},
    {"keeper_cellar", "net_rows"},
    {"lamp_room", "window_slide"},
};
constexpr double kRoomSeconds = 1.5;
constexpr double kPuzzleSeconds = 1.0;

using Clock = std::chrono::steady_clock;
double Since(Clock::time_point t) {
    return std::chrono::duration<double>(Clock::now() - t).count();
}

// The frames of one run, timed: the longest frame of each kind of change is kept.
struct Tourist {
    harness::WindowRun& run;
    long frames = 0;
    double longest_room_ms = 0.0, longest_puzzle_ms = 0.0;
    // The same on the main thread's CPU clock: what the frame itself cost, without the time
    // a loaded machine kept the thread waiting.
    double longest_room_cpu_ms = 0.0, longest_puzzle_cpu_ms = 0.0;
    // The first room of the run, entered from the menu (the inventory bar loads then), apart.
    double first_room_ms = 0.0, first_room_cpu_ms = 0.0;
    // Of a room change, the frames of the fade before the switch.
    double longest_fade_ms = 0.0, longest_fade_cpu_ms = 0.0;
    bool first_room = true;
    const char* frames_over = std::getenv("VT_TOURS_FRAMES");
    const char* kind = "";

    bool Tick(double* longest = nullptr, double* longest_cpu = nullptr) {
        const Clock::time_point t = Clock::now();
        const double mono = bench::Clock(CLOCK_MONOTONIC);
        const double cpu = bench::Clock(CLOCK_THREAD_CPUTIME_ID);
        const bool ok = run.Tick();
        ++frames;
        const double wall_ms = Since(t) * 1e3;
        const double cpu_ms = (bench::Clock(CLOCK_THREAD_CPUTIME_ID) - cpu) * 1e3;
        if (longest) *longest = std::max(*longest, wall_ms);
        if (longest_cpu) *longest_cpu = std::max(*longest_cpu, cpu_ms);
        if (longest && frames_over && wall_ms > std::atof(frames_over))
            std::fprintf(stderr, "frame %s at %.6f: %.1f ms, cpu %.1f ms\n", kind, mono, wall_ms,
                         cpu_ms);
        return ok;
    }
    bool For(double seconds) {
        for (Clock::time_point t = Clock::now(); Since(t) < seconds;)
            if (!Tick()) return false;
        return true;
    }
    template <class F>
    bool Until(F done, double* longest, double* longest_cpu = nullptr, double limit = 30.0) {
        for (Clock::time_point t = Clock::now(); !done();)
            if (Since(t) > limit || !Tick(longest, longest_cpu)) return false;
        return true;
    }

    static hom::HOMMinigamePopup* Puzzle() {
        return dynamic_cast<hom::HOMMinigamePopup*>(hom::HOMPopupManager::Get().GetActiveState());
    }

    bool Visit(const Stop& stop) {
        gameflow::GameFlowManager* flow = gameflow::GameFlowManager::GetInstance();
        if (!run.TypeOnConsole(std::string("PlayRoom('") + stop.room + "')")) return false;
        auto* screen = dynamic_cast<hom::RoomState*>(flow->GetState(hom::RoomState::kName));
        if (!screen) return false;
        auto shown = [&] {
            return flow->GetCurrentStateName() == hom::RoomState::kName &&
                   !flow->GetTransitions().IsRunning() && screen->GetRoom() &&
                   screen->GetRoomName() == stop.room;
        };
        const bool first = first_room;
        first_room = false;
        // Frames of the fade (the next room's pictures load under it) apart from the one
        // frame that switches rooms.
        auto switched = [&] {
            return screen->GetRoom() && screen->GetRoom()->GetName() == stop.room;
        };
        kind = "fade";
        if (!first && !Until(switched, &longest_fade_ms, &longest_fade_cpu_ms)) return false;
        kind = first ? "first_room" : "room_change";
        if (!Until(shown, first ? &first_room_ms : &longest_room_ms,
                   first ? &first_room_cpu_ms : &longest_room_cpu_ms) ||
            !For(kRoomSeconds))
            return false;
        screen->GetRoom()->RunActions(std::string("START_MINIGAME[") + stop.puzzle + "]", false);
        auto open = [&] { return Puzzle() && Puzzle()->IsRunning(); };
        kind = stop.puzzle;
        if (!Until(open, &longest_puzzle_ms, &longest_puzzle_cpu_ms) || !For(kPuzzleSeconds))
            return false;
        Puzzle()->GetHolder()->Finish(false);
        return Until([] { return !hom::HOMPopupManager::Get().HasActiveState(); }, nullptr);
    }
};

void BM_Tours(benchmark::State& state) {
    const bool vsync = state.range(0) != 0;
    const char* env_tours = std::getenv("VT_TOURS");
    const int tours = env_tours ? std::max(1, std::atoi(env_tours)) : 10;
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    for (auto _ : state) {
        harness::ShowcaseEnvironment env;
        env.CopyBuiltData();
        bench::SetVsync(env.DataFolder(), vsync);
        harness::WindowRun run(env);
        if (!bench::StartInRealTime(run)) {
            state.SkipWithError("the program did not start");
            return;
        }
        Tourist tourist{run};
        const Clock::time_point start = Clock::now();
        const double cpu0 = bench::Clock(CLOCK_PROCESS_CPUTIME_ID);
        std::vector<double> rss;
        for (int tour = 0; tour < tours; ++tour) {
            for (const Stop& stop : kTour)
                if (!tourist.Visit(stop)) {
                    std::fprintf(stderr, "tour %d stopped at %s / %s\n", tour + 1, stop.room,
                                 stop.puzzle);
                    state.SkipWithError("a tour did not go through");
                    return;
                }
            rss.push_back(bench::StatusMiB("VmRSS"));
            std::printf("tour %d: %.1f MiB resident\n", tour + 1, rss.back());
            std::fflush(stdout);
        }
        const double wall = Since(start);
        double growth = 0.0;
        for (size_t i = 0; i < rss.size(); ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "rss_tour%zu", i + 1);
            state.counters[name] = rss[i];
            growth = std::max(growth, std::abs(rss[i] - rss[0]) / rss[0] * 100.0);
        }
        state.counters["growth_pct"] = growth;
        state.counters["peak_mib"] = bench::StatusMiB("VmHWM");
        state.counters["room_change_max_ms"] = tourist.longest_room_ms;
        state.counters["puzzle_open_max_ms"] = tourist.longest_puzzle_ms;
        state.counters["room_change_max_cpu_ms"] = tourist.longest_room_cpu_ms;
        state.counters["first_room_ms"] = tourist.first_room_ms;
        state.counters["fade_max_ms"] = tourist.longest_fade_ms;
        state.counters["fade_max_cpu_ms"] = tourist.longest_fade_cpu_ms;
        state.counters["first_room_cpu_ms"] = tourist.first_room_cpu_ms;
        state.counters["puzzle_open_max_cpu_ms"] = tourist.longest_puzzle_cpu_ms;
        state.counters["fps"] = double(tourist.frames) / wall;
        state.counters["cores"] = (bench::Clock(CLOCK_PROCESS_CPUTIME_ID) - cpu0) / wall;
        run.Finish();
    }
}
BENCHMARK(BM_Tours)->ArgName("vsync")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
