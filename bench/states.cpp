// Frames of each state of the showcase and each room of the chapter on its built data: the real
// window and renderer (SDL's offscreen driver, OpenGL on Mesa llvmpipe), the real clock, `VSync =
// false` so frames are not capped. Each state is entered from the console line a player types
// (a room through PlayRoom, whose room must have loaded), settles for a second, then its frames
// run for VT_STATE_SECONDS seconds (default 5). Reports frames per second (the goal: at least 80
// uncapped, 60 with 30 % to spare), the main thread's CPU per frame, the share of cores the whole
// process used, and of the last frame: the renderer's draws, the draws that reached the driver
// (consecutive quads of one texture and state joined) and the quads (triangles / 2) drawn. One
// state: bench_states
// --benchmark_filter=State/garden. The game's menu, shop, map and a mode run the same way on
// the game's built data (`State/game:`).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "game/data/oxr_save.h"
#include "gameflow/game_flow_manager.h"
#include "minigames/room_screen.h"
#include "program_run.h"
#include "render/dx8_graphics.h"
#include "support/showcase_harness.h"

namespace {

// A benchmark's name, the state it runs and the console line that enters it; a game screen
// runs the game instead of the showcase, as a player who has seen the story's opening and the
// shop's introduction, and may pass through another state first (its line after it).
struct Entry {
    const char* label;
    const char* state;
    const char* enter;
    bool game = false;
    const char* via = nullptr;
    const char* viaEnter = nullptr;
};
const Entry kEntries[] = {
    {"MainMenu", "MainMenu", ""},
    {"market", "market", "GoState('market')"},
    {"workshop", "workshop", "GoState('workshop')"},
    {"story", "story", "GoState('story')"},
    {"cinema", "cinema", "GoState('cinema')"},
    {"gallery", "gallery", "GoState('gallery')"},
    {"garden", "garden", "GoState('garden')"},
    {"stage", "stage", "GoState('stage')"},
    {"credits", "credits", "GoState('credits')"},
    {"effects", "effects", "GoState('effects')"},
    {"widgets", "widgets", "GoState('widgets')"},
    // The chapter's rooms, as the game shows them.
    {"room:keeper_kitchen", "room", "PlayRoom('keeper_kitchen')"},
    {"room:keeper_study", "room", "PlayRoom('keeper_study')"},
    {"room:keeper_cellar", "room", "PlayRoom('keeper_cellar')"},
    {"room:lamp_room", "room", "PlayRoom('lamp_room')"},
    // The game's screens: the menu, the shop, the map and a mode (the bakery's differences).
    {"game:menu", "menu", "", true},
    {"game:shop", "shop", "GoToState('shop')", true},
    {"game:map", "map", "GoToState('map')", true},
    {"game:minigame_df", "minigame_df", "GetStateMap():StartMinigame(0)", true, "map",
     "GoToState('map')"},
};

// The save of a player past the opening story and the shop's introduction and tutorial.
void PastTheIntroductions() {
    namespace save = oxr::save;
    oxr::SetInt(save::kOpeningStoryShown, 1);
    oxr::SetInt(save::kShopIntroStarted, 1);
    for (int step = 0; step < 6; ++step) oxr::SetInt(save::ShopTutorialStep(step), 1);
    oxr::SetInt(save::kCurrentLocation, 0);
}

// Frames until the state `name` shows and its transition ended (30 s at most).
bool Reach(harness::WindowRun& run, const std::string& name) {
    gameflow::GameFlowManager* flow = gameflow::GameFlowManager::GetInstance();
    const auto entered = std::chrono::steady_clock::now();
    bool ok = true;
    while (ok && std::chrono::steady_clock::now() - entered < std::chrono::seconds(30) &&
           (flow->GetCurrentStateName() != name || flow->GetTransitions().IsRunning()))
        ok = run.Tick();
    return ok && flow->GetCurrentStateName() == name;
}

void BM_State(benchmark::State& state, const Entry& entry) {
    const std::string name = entry.state;
    const char* env_seconds = std::getenv("VT_STATE_SECONDS");
    const double seconds = env_seconds ? std::atof(env_seconds) : 5.0;
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    for (auto _ : state) {
        std::unique_ptr<harness::ShellEnvironment> game_env, showcase_env;
        if (entry.game)
            game_env = std::make_unique<harness::ShellEnvironment>();
        else
            showcase_env = std::make_unique<harness::ShowcaseEnvironment>();
        harness::ShellEnvironment& env = entry.game ? *game_env : *showcase_env;
        env.CopyBuiltData();
        bench::SetVsync(env.DataFolder(), false);
        harness::WindowRun run(env);
        if (!bench::StartInRealTime(run)) {
            for (const std::string& line : env.LogLines())
                std::fprintf(stderr, "%s\n", line.c_str());
            state.SkipWithError("the program did not start");
            return;
        }
        gameflow::GameFlowManager* flow = gameflow::GameFlowManager::GetInstance();
        using Clock = std::chrono::steady_clock;
        auto since = [](Clock::time_point t) {
            return std::chrono::duration<double>(Clock::now() - t).count();
        };
        if (entry.game) PastTheIntroductions();
        bool ok = true;
        if (entry.via) ok = run.TypeOnConsole(entry.viaEnter) && Reach(run, entry.via);
        ok = ok && (!*entry.enter || run.TypeOnConsole(entry.enter));
        // Reached, the transition over, and a second to settle.
        ok = ok && Reach(run, name);
        if (!ok || flow->GetCurrentStateName() != name) {
            state.SkipWithError("the state was not reached");
            return;
        }
        // A room state shows the room asked for.
        const std::string label = entry.label;
        if (label.rfind("room:", 0) == 0) {
            auto* room = dynamic_cast<hom::RoomState*>(flow->GetCurrentState());
            if (!room || !room->GetRoom() || room->GetRoomName() != label.substr(5)) {
                state.SkipWithError("the room was not shown");
                return;
            }
        }
        for (Clock::time_point t = Clock::now(); ok && since(t) < 1.0;) ok = run.Tick();
        const double main0 = bench::Clock(CLOCK_THREAD_CPUTIME_ID);
        const double cpu0 = bench::Clock(CLOCK_PROCESS_CPUTIME_ID);
        const Clock::time_point start = Clock::now();
        long frames = 0;
        for (; ok && since(start) < seconds; ++frames) ok = run.Tick();
        const double wall = since(start);
        if (!ok || flow->GetCurrentStateName() != name) {
            state.SkipWithError("the state did not keep running");
            return;
        }
        state.counters["fps"] = double(frames) / wall;
        state.counters["main_ms_per_frame"] =
            (bench::Clock(CLOCK_THREAD_CPUTIME_ID) - main0) * 1e3 / double(frames);
        state.counters["cores"] = (bench::Clock(CLOCK_PROCESS_CPUTIME_ID) - cpu0) / wall;
        if (auto* graphics = dynamic_cast<Dx8Graphics*>(Graphics::GetInstance())) {
            state.counters["draws"] = graphics->GetDrawCount();
            state.counters["driver_draws"] = graphics->GetSubmittedDrawCount();
            state.counters["quads"] = graphics->GetPrimitiveCount() / 2;
        }
        run.Finish();
    }
}

const bool kRegistered = [] {
    for (const Entry& entry : kEntries)
        benchmark::RegisterBenchmark((std::string("State/") + entry.label).c_str(), BM_State, entry)
            ->Iterations(1)
            ->Unit(benchmark::kSecond);
    return true;
}();

}  // namespace
