// Frames of each state of the showcase and each room of the chapter on its built data: the real
// window and renderer (SDL's offscreen driver, OpenGL on Mesa llvmpipe), the real clock, `VSync =
// false` so frames are not capped. Each state is entered from the console line a player types
// (a room through PlayRoom, whose room must have loaded), settles for a second, then its frames
// run for VT_STATE_SECONDS seconds (default 5). Reports frames per second (the goal: at least 80
// uncapped, 60 with 30 % to spare), the main thread's CPU per frame, the share of cores the whole
// process used, and of the last frame: the renderer's draws, the draws that reached the driver
// (consecutive quads of one texture and state joined) and the quads (triangles / 2) drawn. One
// state: bench_states --benchmark_filter=State/garden. The game's own states follow as
// State/game:<state> (the menu, the shop, the map, each of the eight modes, entered from the map,
// and the shop entered from the map with a returning player's furniture: game:shop_from_map;
// game:map_wheel opens the map's slot menu with a click, see BM_MapWheel); for these also the
// longest frame of the way into the state (enter_max_ms, enter_max_cpu_ms) and the main thread's
// CPU of the frame that switched to it (enter_switch_cpu_ms); for a mode, its game then ended, the
// longest frame of its summary (summary_max_ms, summary_max_cpu_ms). A still screen's uncapped
// frames are mostly shown again without being drawn (shown_again): for those the frames drawn are
// measured too, in a run of their own with that off (drawn_fps, drawn_main_ms_per_frame,
// drawn_cpu_ms_per_frame). Paced/ runs the menu and the shop with VSync on (60 frames a second),
// twice alternated: every frame drawn with part-opaque draws blended (part_opaque:0/same_frames:0)
// and not (part_opaque:1/same_frames:0), and unchanged frames shown again without being drawn
// (same_frames:1; :2 with the window's picture copied back each time, as on a display that presents
// wait for): the process's CPU per frame (cpu_ms_per_frame), share of a core (cores) and share of
// frames shown again (shown_again). VT_STATE_FRAMES=<ms> prints each frame of a way in whose
// main-thread CPU is longer than that (and of a summary): its start on CLOCK_MONOTONIC (the clock
// of `perf record -k mono`), wall and CPU ms, and whether it switched or came after the switch.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "game/data/oxr_modes.h"
#include "game/data/oxr_save.h"
#include "game/data/oxr_shop_data.h"
#include "game/data/oxr_tables.h"
#include "game/modes/oxr_minigame_state.h"
#include "game/services/oxr_ingame_cutscene.h"
#include "game/states/oxr_map_state.h"
#include "game/states/oxr_shop_state.h"
#include "gameflow/game_flow_manager.h"
#include "gameflow/ui_popup.h"
#include "minigames/room_screen.h"
#include "platform/switches.h"
#include "program_run.h"
#include "render/dx8_graphics.h"
#include "shell/console.h"
#include "support/showcase_harness.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"

namespace {

// A benchmark's name, the state it runs and the console line that enters it.
struct Entry {
    const char* label;
    const char* state;
    const char* enter;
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
};

// A second to settle, then the frames of `seconds`: frames per second, the main thread's CPU
// per frame, the process's share of cores, and the last frame's draws and quads (each counter
// named with `prefix` before it). False when the state did not keep running.
bool Measure(benchmark::State& state, harness::WindowRun& run, const std::string& name,
             double seconds, const std::string& prefix = "") {
    gameflow::GameFlowManager* flow = gameflow::GameFlowManager::GetInstance();
    using Clock = std::chrono::steady_clock;
    auto since = [](Clock::time_point t) {
        return std::chrono::duration<double>(Clock::now() - t).count();
    };
    bool ok = true;
    for (Clock::time_point t = Clock::now(); ok && since(t) < 1.0;) ok = run.Tick();
    auto* graphics = dynamic_cast<Dx8Graphics*>(Graphics::GetInstance());
    d3d8::Device* device = graphics ? graphics->GetD3DDevice() : nullptr;
    const uint32_t shown0 = device ? device->GetFramesShownAgain() : 0;
    const double main0 = bench::Clock(CLOCK_THREAD_CPUTIME_ID);
    const double cpu0 = bench::Clock(CLOCK_PROCESS_CPUTIME_ID);
    const Clock::time_point start = Clock::now();
    long frames = 0;
    for (; ok && since(start) < seconds; ++frames) ok = run.Tick();
    const double wall = since(start);
    if (!ok || flow->GetCurrentStateName() != name) return false;
    state.counters[prefix + "fps"] = double(frames) / wall;
    state.counters[prefix + "main_ms_per_frame"] =
        (bench::Clock(CLOCK_THREAD_CPUTIME_ID) - main0) * 1e3 / double(frames);
    const double cpu = bench::Clock(CLOCK_PROCESS_CPUTIME_ID) - cpu0;
    state.counters[prefix + "cores"] = cpu / wall;
    state.counters[prefix + "cpu_ms_per_frame"] = cpu * 1e3 / double(frames);
    if (device)
        state.counters[prefix + "shown_again"] =
            double(device->GetFramesShownAgain() - shown0) / double(frames);
    if (graphics) {
        state.counters[prefix + "draws"] = graphics->GetDrawCount();
        state.counters[prefix + "driver_draws"] = graphics->GetSubmittedDrawCount();
        state.counters[prefix + "quads"] = graphics->GetPrimitiveCount() / 2;
    }
    return true;
}

// Seconds measured per state (VT_STATE_SECONDS, else 5); without a display the window is
// offscreen.
double MeasuredSeconds() {
    const char* env_seconds = std::getenv("VT_STATE_SECONDS");
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    return env_seconds ? std::atof(env_seconds) : 5.0;
}

void BM_State(benchmark::State& state, const Entry& entry) {
    const std::string name = entry.state;
    const double seconds = MeasuredSeconds();
    for (auto _ : state) {
        harness::ShowcaseEnvironment env;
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
        bool ok = !*entry.enter || run.TypeOnConsole(entry.enter);
        // Reached, the transition over, and a second to settle.
        Clock::time_point entered = Clock::now();
        while (ok && since(entered) < 30.0 &&
               (flow->GetCurrentStateName() != name || flow->GetTransitions().IsRunning()))
            ok = run.Tick();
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
        if (!Measure(state, run, name, seconds)) {
            state.SkipWithError("the state did not keep running");
            return;
        }
        run.Finish();
    }
}

// The game's states: the menu, the shop, the map and each mode, entered as its tests enter them:
// a new timed player without the tutorials, the mode's slot stored as the map stores it and its
// stories told, so play starts at once.
struct GameEntry {
    const char* label;
    const char* state;
    const char* location;  // the mode's location and slot; null for the other states
    int slot;
    bool via_map = false;  // entered from the map (a mode always is)
};
const GameEntry kGameEntries[] = {
    {"game:menu", "menu", nullptr, 0},
    {"game:shop", "shop", nullptr, 0},
    {"game:shop_from_map", "shop", nullptr, 0, true},
    {"game:map", "map", nullptr, 0},
    {"game:minigame_ho", "minigame_ho", "Cove", 0},
    {"game:minigame_js", "minigame_js", "Bakery", 4},
    {"game:minigame_cf", "minigame_cf", "Bakery", 1},
    {"game:minigame_nh", "minigame_nh", "Bakery", 2},
    {"game:minigame_pc", "minigame_pc", "Bakery", 5},
    {"game:minigame_rm", "minigame_rm", "Market", 0},
    {"game:minigame_df", "minigame_df", "Bakery", 0},
    {"game:minigame_rc", "minigame_rc", "Market", 2},
};

// The mode's location and slot stored as the map stores them when a slot is clicked; its record.
const oxr::OXRMinigameRecord* SelectSlot(const GameEntry& entry) {
    const int index = oxr::OXRMapData::GetInstance().IndexOf(entry.location);
    oxr::SetInt(oxr::save::kCurrentLocation, index);
    oxr::SetInt(oxr::save::kCurrentSlot, entry.slot);
    return oxr::GetCurrentMinigameData();
}

bool PrepareGamePlayer(const GameEntry& entry) {
    // VT_MODE_PRELOAD=0: a mode loads its pictures in the frame it is entered.
    if (const char* ahead = std::getenv("VT_MODE_PRELOAD"))
        oxr::OXRMinigameState::SetLoadAhead(std::atoi(ahead) != 0);
    // VT_MAP_PRELOAD=0: the map makes its pictures when it first draws them.
    if (const char* ahead = std::getenv("VT_MAP_PRELOAD"))
        oxr::OXRMapState::SetLoadAhead(std::atoi(ahead) != 0);
    // VT_SHOP_PRELOAD=0: the shop makes its pictures when it first draws them.
    if (const char* ahead = std::getenv("VT_SHOP_PRELOAD"))
        oxr::OXRShopState::SetLoadAhead(std::atoi(ahead) != 0);
    if (!bench::NewGamePlayer()) return false;
    // The shop from the map as a returning player sees it: each category's second item chosen
    // (pictures the shop holds from start-up without their textures).
    if (entry.via_map) {
        const oxr::OXRShopData& shop = oxr::OXRShopData::GetInstance();
        for (int i = 0; i < shop.Count(); ++i) {
            const oxr::OXR_MINIGAME_SHOP_DATA* item = shop.GetAt(i);
            const std::string& n = item->Name;
            if (item->Type >= 0 && n.size() > 4 && n.compare(n.size() - 4, 4, "_002") == 0) {
                oxr::SetInt(oxr::save::ShopItem(item->Type, 2), 1);
                oxr::SetInt(oxr::save::ShopChoice(item->Type), 2);
            }
        }
    }
    const oxr::OXRMinigameRecord* record = entry.location ? SelectSlot(entry) : nullptr;
    if (!entry.location) return true;
    const oxr::OXRModeInfo* mode = record ? oxr::FindMode(record->Type) : nullptr;
    if (!mode || std::string(mode->state) != entry.state) return false;
    for (const std::string& story :
         {oxr::IntroStoryName(record->Data), oxr::OutroStoryName(record->Data)})
        if (const oxr::OXRStoryPage* page = oxr::OXRIngameCutsceneData::GetInstance().Find(story))
            oxr::SetInt(oxr::save::StorySeen(page->index), 1);
    return true;
}

// How a game state is run: uncapped, or paced with VSync on as shipped (60 frames a second);
// `part_opaque` and `same_frames` 0 or 1 set VT_GL_PART_OPAQUE and VT_GL_SAME_FRAMES for the
// run (-1 leaves them; `same_frames` 2: "copy").
struct Pace {
    bool vsync = false;
    int part_opaque = -1;
    int same_frames = -1;
};

// Sets an environment switch for one program run's device (-1 leaves it; 2: "copy").
struct Switch {
    Switch(const char* name, int on) : name(name), set(on >= 0) {
        if (set) setenv(name, on == 2 ? "copy" : on ? "1" : "0", 1);
    }
    ~Switch() {
        if (set) unsetenv(name);
    }
    Switch(const Switch&) = delete;
    Switch& operator=(const Switch&) = delete;
    const char* name;
    bool set;
};

// The longest frame of a stretch of frames, wall and the main thread's CPU, and the CPU of the
// frame that switched to the state.
struct Way {
    double max_ms = 0.0, max_cpu_ms = 0.0, switch_cpu_ms = 0.0;
};

// One frame of a way in: its wall and CPU time taken into `way`; printed when VT_STATE_FRAMES is
// below its CPU. `switched`: the frame changed the state; `after`: the state was there before.
bool TimedTick(harness::WindowRun& run, const std::string& target, Way* way, bool before,
               const std::function<bool()>& switched_now) {
    using Clock = std::chrono::steady_clock;
    const char* frames_over = std::getenv("VT_STATE_FRAMES");
    const Clock::time_point t = Clock::now();
    const double mono = bench::Clock(CLOCK_MONOTONIC);
    const double cpu = bench::Clock(CLOCK_THREAD_CPUTIME_ID);
    const bool ticking = run.Tick();
    const double cpu_ms = (bench::Clock(CLOCK_THREAD_CPUTIME_ID) - cpu) * 1e3;
    const double wall_ms = std::chrono::duration<double>(Clock::now() - t).count() * 1e3;
    way->max_ms = std::max(way->max_ms, wall_ms);
    way->max_cpu_ms = std::max(way->max_cpu_ms, cpu_ms);
    const bool switched = !before && switched_now();
    if (switched) way->switch_cpu_ms = cpu_ms;
    if (frames_over && cpu_ms > std::atof(frames_over))
        std::fprintf(stderr, "frame to %s at %.6f: %.1f ms, cpu %.1f ms%s\n", target.c_str(), mono,
                     wall_ms, cpu_ms,
                     switched ? ", the switch"
                     : before ? ", after the switch"
                              : "");
    return ticking;
}

// What one program run of a game state measured.
struct GameRun {
    bool ok = false;
    std::string error;
    Way way, summary;
    bool has_summary = false;
};

// Runs the program to the state as the player gets there, measures its frames into `state`'s
// counters (with `prefix` before each name) and, for a mode, ends its game and measures the
// summary's frames.
GameRun RunGameState(benchmark::State& state, const GameEntry& entry, Pace pace,
                     const std::string& prefix) {
    GameRun result;
    const std::string name = entry.state;
    const double seconds = MeasuredSeconds();
    Switch part_opaque(platform::switches::name::kGlPartOpaque, pace.part_opaque),
        same_frames(platform::switches::name::kGlSameFrames, pace.same_frames);
    harness::ShellEnvironment env;
    env.CopyBuiltData();
    bench::SetVsync(env.DataFolder(), pace.vsync);
    harness::WindowRun run(env);
    if (!bench::StartInRealTime(run)) {
        result.error = "the program did not start";
        return result;
    }
    gameflow::GameFlowManager* flow = gameflow::GameFlowManager::GetInstance();
    if (!PrepareGamePlayer(entry)) {
        result.error = "no player or no such mode";
        return result;
    }
    using Clock = std::chrono::steady_clock;
    auto since = [](Clock::time_point t) {
        return std::chrono::duration<double>(Clock::now() - t).count();
    };
    // Runs frames until `target` shows and its transition is over (at most 30 s).
    auto go = [&](const std::string& target, Way* way) {
        if (GetConsole().Command("GoToState('" + target + "')") <= 0) return false;
        const Clock::time_point entered = Clock::now();
        bool ticking = true;
        while (ticking && since(entered) < 30.0 &&
               (flow->GetCurrentStateName() != target || flow->GetTransitions().IsRunning())) {
            const bool before = flow->GetCurrentStateName() == target;
            ticking = TimedTick(run, target, way, before,
                                [&] { return flow->GetCurrentStateName() == target; });
        }
        return ticking && flow->GetCurrentStateName() == target;
    };
    // A mode is entered from the map, as the player enters it: the map shows a second, then
    // its slot is chosen (the map's own look at the locations moves the slot).
    bool ok = true;
    if (entry.location || entry.via_map) {
        Way map;
        ok = go("map", &map);
        for (Clock::time_point t = Clock::now(); ok && since(t) < 1.0;) ok = run.Tick();
        ok = ok && (!entry.location || SelectSlot(entry));
    }
    if (ok && name != "menu") ok = go(name, &result.way);
    // The longest frame of the way in (the fade and the state's load), wall and the main
    // thread's CPU; the CPU of the frame that switched to the state.
    state.counters[prefix + "enter_max_ms"] = result.way.max_ms;
    state.counters[prefix + "enter_max_cpu_ms"] = result.way.max_cpu_ms;
    state.counters[prefix + "enter_switch_cpu_ms"] = result.way.switch_cpu_ms;
    if (!ok || flow->GetCurrentStateName() != name) {
        for (const std::string& line : env.LogLines()) std::fprintf(stderr, "%s\n", line.c_str());
        result.error = "the state was not reached";
        return result;
    }
    if (!Measure(state, run, name, seconds, prefix)) {
        result.error = "the state did not keep running";
        return result;
    }
    // A mode's game ended as a player ends it: its summary shows (the outro story was told)
    // and its counters, stars and banners fade in; the longest frame from the game's end to
    // a second after the last of them (the summary's OK button, 2.5 s after it opens).
    if (entry.location) {
        gameflow::UIPopupManager* popups = gameflow::UIPopupManager::GetInstance();
        const gameflow::UIPopup* summary =
            popups->FindPopup(oxr::OXRMinigameState::kSummaryPopup, false);
        oxr::OXRMinigameState* mode = oxr::GetCurrentMinigameState();
        if (!summary || !mode) {
            result.error = "no summary";
            return result;
        }
        mode->EndGame();
        const Clock::time_point ended = Clock::now();
        Clock::time_point shown = ended;
        bool visible = false;
        while (ok && since(ended) < 30.0 && (!visible || since(shown) < 3.5)) {
            ok = TimedTick(run, "summary", &result.summary, true, [] { return false; });
            if (!visible && summary->IsVisible()) {
                visible = true;
                shown = Clock::now();
            }
        }
        if (!ok || !visible) {
            result.error = "the summary did not show";
            return result;
        }
        result.has_summary = true;
        state.counters[prefix + "summary_max_ms"] = result.summary.max_ms;
        state.counters[prefix + "summary_max_cpu_ms"] = result.summary.max_cpu_ms;
    }
    run.Finish();
    result.ok = true;
    return result;
}

// The map's wheel of a location's slots, opened as a player opens it: a mid-campaign player
// (story level 9, the bakery's slots open) on the map, settled a second, clicks the bakery's
// sign; the frames from the click until the wheel has scaled in and its slots faded in, and a
// second more (wheel_max_ms, wheel_max_cpu_ms; wheel_click_cpu_ms: the frame that took the
// click and built the wheel). Then its exit is clicked: the frames until it has gone
// (wheel_close_max_cpu_ms). Beside them the longest frame of the second after the map's fade-in
// (map_after_fade_max_cpu_ms), where the wheel is made ahead. A new program each round, so each
// opening is a session's first; VT_WHEEL_AHEAD=0 leaves the wheel's snapshot target and
// pictures to the click.
void BM_MapWheel(benchmark::State& state) {
    MeasuredSeconds();  // offscreen without a display
    // VT_WHEEL_AHEAD=0: the click makes the wheel's snapshot target and pictures.
    if (const char* ahead = std::getenv("VT_WHEEL_AHEAD"))
        oxr::OXRMapState::SetWheelAhead(std::atoi(ahead) != 0);
    for (auto _ : state) {
        harness::ShellEnvironment env;
        env.CopyBuiltData();
        bench::SetVsync(env.DataFolder(), false);
        harness::WindowRun run(env);
        if (!bench::StartInRealTime(run) || !bench::NewGamePlayer()) {
            state.SkipWithError("the program did not start");
            return;
        }
        oxr::SetInt(oxr::save::kStoryLevel, 9);
        gameflow::GameFlowManager* flow = gameflow::GameFlowManager::GetInstance();
        using Clock = std::chrono::steady_clock;
        auto since = [](Clock::time_point t) {
            return std::chrono::duration<double>(Clock::now() - t).count();
        };
        bool ok = GetConsole().Do("GoToState('map')") > 0;
        for (Clock::time_point t = Clock::now();
             ok && since(t) < 30.0 &&
             (flow->GetCurrentStateName() != "map" || flow->GetTransitions().IsRunning());)
            ok = run.Tick();
        // The second after the fade-in, where the wheel is made ahead.
        Way after_fade;
        for (Clock::time_point t = Clock::now(); ok && since(t) < 1.0;)
            ok = TimedTick(run, "map", &after_fade, true, [] { return false; });
        state.counters["map_after_fade_max_cpu_ms"] = after_fade.max_cpu_ms;
        ui::UIWidget* sign = GetUIMan()->GetWidget("Dot1");
        ui::UIWidget* wheel = GetUIMan()->GetPanel(oxr::OXRMapState::kRadialPanel);
        ui::UIWidget* exit = GetUIMan()->GetWidget("radial_exit");
        if (!ok || flow->GetCurrentStateName() != "map" || !sign || !wheel || !exit) {
            state.SkipWithError("the map or its wheel is missing");
            return;
        }
        auto centre = [](const ui::UIWidget* w, int& x, int& y) {
            x = int((w->GetPosition().x + w->GetSize().x * 0.5f) * 1024.0f);
            y = int((w->GetPosition().y + w->GetSize().y * 0.5f) * 768.0f);
        };
        // The wheel stands still: scaled in, every slot faded in.
        auto still = [&] {
            if (!wheel->GetIsVisible() || wheel->HasMovers()) return false;
            for (int s = 1; s <= oxr::OXRMapState::kSlots; ++s)
                if (ui::UIWidget* item = GetUIMan()->GetWidget("radial_item" + std::to_string(s)))
                    if (item->HasMovers()) return false;
            return true;
        };
        int x = 0, y = 0;
        centre(sign, x, y);
        harness::PushPointer(run.Sdl(), x, y);
        ok = run.Tick();
        harness::PushButton(run.Sdl(), x, y, SDL_BUTTON_LEFT, true);
        ok = ok && run.Tick();
        harness::PushButton(run.Sdl(), x, y, SDL_BUTTON_LEFT, false);
        Way open;
        Clock::time_point clicked = Clock::now(), settled = clicked;
        bool stood = false;
        while (ok && since(clicked) < 30.0 && (!stood || since(settled) < 1.0)) {
            const bool shown_before = wheel->GetIsVisible();
            ok =
                TimedTick(run, "wheel", &open, shown_before, [&] { return wheel->GetIsVisible(); });
            if (!stood && still()) {
                stood = true;
                settled = Clock::now();
            }
        }
        if (!ok || !stood) {
            state.SkipWithError("the wheel did not open");
            return;
        }
        state.counters["wheel_max_ms"] = open.max_ms;
        state.counters["wheel_max_cpu_ms"] = open.max_cpu_ms;
        state.counters["wheel_click_cpu_ms"] = open.switch_cpu_ms;
        centre(exit, x, y);
        harness::PushPointer(run.Sdl(), x, y, SDL_BUTTON_LEFT);
        Way close;
        const Clock::time_point left = Clock::now();
        while (ok && since(left) < 30.0 && (wheel->GetIsVisible() || since(left) < 1.0))
            ok = TimedTick(run, "wheel's close", &close, true, [] { return false; });
        if (!ok || wheel->GetIsVisible()) {
            state.SkipWithError("the wheel did not close");
            return;
        }
        state.counters["wheel_close_max_cpu_ms"] = close.max_cpu_ms;
        run.Finish();
    }
}

void BM_GameState(benchmark::State& state, const GameEntry& entry, Pace pace) {
    for (auto _ : state) {
        const GameRun run = RunGameState(state, entry, pace, "");
        if (!run.ok) {
            state.SkipWithError(run.error.c_str());
            return;
        }
        // Uncapped, a still screen's frames are mostly shown again without being drawn: its
        // frames drawn are measured beside them in a run of their own with that off
        // (drawn_fps, drawn_main_ms_per_frame, drawn_cpu_ms_per_frame).
        if (!pace.vsync && state.counters["shown_again"] > 0.5) {
            Pace drawn = pace;
            drawn.same_frames = 0;
            const GameRun again = RunGameState(state, entry, drawn, "drawn_");
            if (!again.ok) {
                state.SkipWithError(("frames drawn: " + again.error).c_str());
                return;
            }
            for (const char* unused :
                 {"drawn_enter_max_ms", "drawn_enter_max_cpu_ms", "drawn_enter_switch_cpu_ms",
                  "drawn_shown_again", "drawn_draws", "drawn_driver_draws", "drawn_quads",
                  "drawn_cores"})
                state.counters.erase(unused);
        }
    }
}

const bool kRegistered = [] {
    for (const Entry& entry : kEntries)
        benchmark::RegisterBenchmark((std::string("State/") + entry.label).c_str(), BM_State, entry)
            ->Iterations(1)
            ->Unit(benchmark::kSecond);
    for (const GameEntry& entry : kGameEntries)
        benchmark::RegisterBenchmark((std::string("State/") + entry.label).c_str(), BM_GameState,
                                     entry, Pace())
            ->Iterations(1)
            ->Unit(benchmark::kSecond);
    benchmark::RegisterBenchmark("State/game:map_wheel", BM_MapWheel)
        ->Iterations(1)
        ->Unit(benchmark::kSecond);
    // The menu and the shop at rest at 60 frames a second: CPU per frame and the share of a
    // core, every frame drawn with draws that read only opaque texels of a partly transparent
    // texture blended (part_opaque:0) and not (part_opaque:1), and unchanged frames shown
    // again without being drawn (same_frames:1; same_frames:2 copies the window's picture back
    // for each, as where presents wait for the display), one after the other.
    const int ways[][2] = {{0, 0}, {1, 0}, {1, 1}, {1, 2}};
    for (int k : {0, 1})
        for (const GameEntry& entry : {kGameEntries[0], kGameEntries[1]})
            for (const auto& way : ways)
                benchmark::RegisterBenchmark(
                    (std::string("Paced/") + entry.label +
                     "/part_opaque:" + std::to_string(way[0]) +
                     "/same_frames:" + std::to_string(way[1]) + "/round:" + std::to_string(k))
                        .c_str(),
                    BM_GameState, entry, Pace{true, way[0], way[1]})
                    ->Iterations(1)
                    ->Unit(benchmark::kSecond);
    return true;
}();

}  // namespace
