// A soak of the engine showcase on its built data: its real window and renderer (SDL's
// offscreen driver, OpenGL on Mesa llvmpipe), the real clock, the frame loop's own pacing, and
// the menu and the demo states in turn (10 s each, entered from the console as a player's
// scripts do) for VT_SOAK_MINUTES minutes (default 10), with `VSync` on and off in config.ini.
// Reports the resident memory at the end of each minute (rss_minN, MiB), the largest change
// from the first minute's (growth_pct; the goal: within 10 %), the peak (peak_mib), frames per
// second and the share of a core the whole process used (cores).
// Run one setting: bench_soak --benchmark_filter=Soak/vsync:1
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "gameflow/game_flow_manager.h"
#include "minigames/room_screen.h"
#include "program_run.h"
#include "support/showcase_harness.h"

namespace {

const char* const kStates[] = {"MainMenu", "market", "workshop", "story", "cinema",
                               "gallery",  "garden", "room",     "stage", "credits"};
constexpr double kSecondsPerState = 10.0;

void BM_Soak(benchmark::State& state) {
    const bool vsync = state.range(0) != 0;
    const char* env_minutes = std::getenv("VT_SOAK_MINUTES");
    const int minutes = env_minutes ? std::max(1, std::atoi(env_minutes)) : 10;
    for (auto _ : state) {
        harness::ShowcaseEnvironment env;
        env.CopyBuiltData();
        bench::SetVsync(env.DataFolder(), vsync);
        harness::WindowRun run(env);
        if (!bench::StartInRealTime(run)) {
            state.SkipWithError("the program did not start");
            return;
        }

        using Clock = std::chrono::steady_clock;
        const Clock::time_point start = Clock::now();
        auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
        const double cpu0 = bench::Clock(CLOCK_PROCESS_CPUTIME_ID);
        std::vector<double> rss;
        long frames = 0;
        size_t next_state = 1;
        double state_due = kSecondsPerState;
        bool ok = true;
        while (ok && int(rss.size()) < minutes) {
            ok = run.Tick();
            ++frames;
            const double t = elapsed();
            if (t >= state_due) {
                const std::string line =
                    std::string("GoState('") + kStates[next_state % std::size(kStates)] + "')";
                ok = ok && run.TypeOnConsole(line);
                ++next_state;
                state_due += kSecondsPerState;
            }
            if (t >= 60.0 * double(rss.size() + 1)) rss.push_back(bench::StatusMiB("VmRSS"));
        }
        const double wall = elapsed();
        const double cpu = bench::Clock(CLOCK_PROCESS_CPUTIME_ID) - cpu0;
        if (!ok) {
            state.SkipWithError("the program stopped during the soak");
            return;
        }
        double growth = 0.0;
        for (size_t i = 0; i < rss.size(); ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "rss_min%zu", i + 1);
            state.counters[name] = rss[i];
            growth = std::max(growth, std::abs(rss[i] - rss[0]) / rss[0] * 100.0);
        }
        state.counters["growth_pct"] = growth;
        state.counters["peak_mib"] = bench::StatusMiB("VmHWM");
        state.counters["fps"] = double(frames) / wall;
        state.counters["cores"] = cpu / wall;
        run.Finish();
    }
}
BENCHMARK(BM_Soak)->ArgName("vsync")->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond);

double EnvNumber(const char* name, double fallback) {
    const char* text = std::getenv(name);
    const double value = text ? std::atof(text) : 0.0;
    return value > 0.0 ? value : fallback;
}

bool RoomShown(const std::string& name) {
    gameflow::GameFlowManager* flow = gameflow::GameFlowManager::GetInstance();
    auto* screen = dynamic_cast<hom::RoomState*>(flow->GetCurrentState());
    return screen && screen->GetRoom() && screen->GetRoomName() == name;
}

// The menu, then a room of the chapter (VT_SOAK_ROOM, default lamp_room), VT_SOAK_MINUTES each
// (default 10), resident memory printed every VT_SOAK_SAMPLE_SECONDS (default 30) as it goes;
// `bench/soak.sh` runs it. Counters: the first and last sample of each phase (MiB), the largest
// change within a phase from its first sample (growth_pct), frames per second of each phase.
void BM_SoakMenuRoom(benchmark::State& state) {
    const bool vsync = state.range(0) != 0;
    const double phase_seconds = 60.0 * EnvNumber("VT_SOAK_MINUTES", 10.0);
    const double every = EnvNumber("VT_SOAK_SAMPLE_SECONDS", 30.0);
    const char* env_room = std::getenv("VT_SOAK_ROOM");
    const std::string room = env_room && *env_room ? env_room : "lamp_room";
    for (auto _ : state) {
        harness::ShowcaseEnvironment env;
        env.CopyBuiltData();
        bench::SetVsync(env.DataFolder(), vsync);
        harness::WindowRun run(env);
        if (!bench::StartInRealTime(run)) {
            state.SkipWithError("the program did not start");
            return;
        }
        using Clock = std::chrono::steady_clock;
        double growth = 0.0;
        bool ok = true;
        const char* const phases[] = {"menu", "room"};
        for (const char* phase : phases) {
            const bool in_room = std::string(phase) == "room";
            if (in_room) ok = run.TypeOnConsole("PlayRoom('" + room + "')");
            const Clock::time_point start = Clock::now();
            auto elapsed = [&] {
                return std::chrono::duration<double>(Clock::now() - start).count();
            };
            std::vector<double> rss;
            long frames = 0;
            while (ok && elapsed() < phase_seconds) {
                ok = run.Tick();
                ++frames;
                const double t = elapsed();
                if (t >= every * double(rss.size() + 1)) {
                    rss.push_back(bench::StatusMiB("VmRSS"));
                    std::printf("%s%s %6.0f s  %7.1f MiB resident\n", phase,
                                in_room ? (" " + room).c_str() : "", t, rss.back());
                    std::fflush(stdout);
                }
            }
            if (!ok) break;
            if (in_room && !RoomShown(room)) {
                state.SkipWithError("the room did not show");
                return;
            }
            const std::string name = in_room ? "room" : "menu";
            if (!rss.empty()) {
                state.counters[name + "_first_mib"] = rss.front();
                state.counters[name + "_last_mib"] = rss.back();
                for (double r : rss)
                    growth = std::max(growth, std::abs(r - rss.front()) / rss.front() * 100.0);
            }
            state.counters[name + "_fps"] = double(frames) / elapsed();
        }
        if (!ok) {
            state.SkipWithError("the program stopped during the soak");
            return;
        }
        state.counters["growth_pct"] = growth;
        state.counters["peak_mib"] = bench::StatusMiB("VmHWM");
        run.Finish();
    }
}
BENCHMARK(BM_SoakMenuRoom)
    ->ArgName("vsync")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
