// Hostile data on the real program, with the archive changed as a content maker would change it:
// the classes that need the whole program (its frames, its start-up, its screens and widgets).
// The program runs in-process through the tests' harness (offscreen OpenGL, the harness's fixed
// frame step), the default data-file budget.
//
// BM_UncountedWork/<kind>: each kind of run doing work no count sees (two equal 2 MB strings
// compared for ever): a click's event, a graph's chain of events (each starting the other), the
// end scripts of twenty counters, a screen's switch, start-up files, a story's end. Reported: the
// longest picture gap as the program measures it (gap_ms: CPU time of its thread between two
// pictures presented; start_gap_ms for the start), the longest frame on the clock
// (longest_frame_ms), the pictures presented, the CPU and wall time of what the player did
// (act_cpu_s, act_s) and the runs refused.
// BM_GraphChainToItsEnd: the graph's chain on the default budget, frames until it ends with the
// account of the run that raised the graph, and none of it after.
// BM_SixtySpinningStartUpRuns: ten start-up files and fifty widgets of its screens spinning; the
// time to the menu, the runs refused, the real files that did not load.
// BM_TwentyRunsOfTexts: twenty clicks each setting texts of 4 KB on a thousand widgets; what data
// keeps together, the process's memory, the frames after.
// BM_CleanStart: the demo data as built: the longest picture gap of the start and of the menu.
// BM_Sigterm/<when>: the program a child process, SIGTERM during work no count sees (while it
// loads; in the game's frames): the time to its end, its status, the save written.
#include <benchmark/benchmark.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "application/game_application.h"
#include "core/game_rms.h"
#include "game/data/oxr_save.h"
#include "game/services/oxr_ingame_cutscene.h"
#include "gameflow/game_flow_manager.h"
#include "headless.h"
#include "platform/luaplus/data_made.h"
#include "platform/luaplus/run_account.h"
#include "process_status.h"
#include "shell/console.h"
#include "support/archive_files.h"
#include "support/child_process.h"
#include "support/game/game_kit.h"
#include "support/hostile_program.h"
#include "support/shell_harness.h"
#include "support/test_files.h"

namespace {

namespace fs = std::filesystem;
using Files = std::vector<std::pair<std::string, std::string>>;
using Clock = std::chrono::steady_clock;
using bench::Headless;
using bench::Since;

std::string Source(const std::string& name) {
    return vt_test::ReadFile(VT_SOURCE_DIR "/data/" + name);
}

// The .ui files with the scripts as their widgets' on_load (file, widget, script).
Files ScreensWith(const std::vector<std::vector<std::string>>& scripts) {
    Files files;
    for (const auto& s : scripts) {
        auto file = std::find_if(files.begin(), files.end(),
                                 [&](const auto& f) { return f.first == s[0]; });
        if (file == files.end()) {
            files.emplace_back(s[0], Source(s[0]));
            file = files.end() - 1;
        }
        file->second = vt_test::WithOnLoad(file->second, s[1], s[2]);
    }
    return files;
}

int LinesWith(const std::vector<std::string>& log, const std::string& part) {
    int n = 0;
    for (const std::string& line : log) n += line.find(part) != std::string::npos;
    return n;
}

// VT_BENCH_SHOW_LOG=<text>: the run's lines holding it go to the standard error stream.
void ShowLog(const std::vector<std::string>& log) {
    const char* part = std::getenv("VT_BENCH_SHOW_LOG");
    if (!part) return;
    for (const std::string& line : log)
        if (line.find(part) != std::string::npos) std::fprintf(stderr, "%s\n", line.c_str());
}

// Two strings of 2 MB compared without end: one VM instruction each, counted by what it reads.
const std::string kUncounted =
    "local a = ('x'):rep(2^21) local b = a:sub(1, -2) .. 'x' while a == b do end";

// The menu's Play button running `script` instead of starting the game.
Files PlayRuns(const std::string& script) {
    std::string menu = Source("ui/oxr_menu.ui");
    const std::string play = "lmb_release = \"GetStateMenu():StartGame()\"";
    const size_t at = menu.find(play);
    if (at != std::string::npos)
        menu.replace(at, play.size(), "lmb_release = [===[" + script + "]===]");
    return {{"ui/oxr_menu.ui", menu}};
}

// A panel with a graph whose rising drops it and whose dropping raises it, each then working
// without end (after a line that says it ran); the menu's logo adds it and raises the graph.
Files GraphChain() {
    const std::string graph =
        "Panel = { Name = 'HostileGraph', Pos = { 0, 0 }, Size = { 0.3, 0.3 }, Children = {\n"
        "  { Name = 'HG', Type = 'graph', Pos = { 0, 0 }, Size = { 0.3, 0.3 },\n"
        "    Nodes = { 1, 2, 3 }, HeightSpeed = 20, HeightAxeleration = 20,\n"
        "    graph_risen = [==[print('the graph rose') GetUIMan():GetWidget('HG'):DropGraph() " +
        kUncounted +
        "]==],\n"
        "    graph_dropped = [==[GetUIMan():GetWidget('HG'):RiseGraph() " +
        kUncounted + "]==] } } }\n";
    Files files = ScreensWith({{"ui/oxr_menu.ui", "MenuLogo",
                                "GetUIMan():AddPanel('ui/hostile_graph.ui') "
                                "GetUIMan():GetWidget('HG'):RiseGraph()"}});
    files.emplace_back("ui/hostile_graph.ui", graph);
    return files;
}

// One run of the program, its figures taken around what the player does.
class Program {
public:
    explicit Program(const Files& files) {
        env_.CopyBuiltData();
        ok_ = files.empty() || vt_test::ReplaceInArchive(env_, files).empty();
    }
    ~Program() {
        if (run_) Quit();
    }
    // Started (its loading screen drawn, the window focused from the start) and run to the menu.
    bool Start() {
        if (!ok_) return false;
        run_ = std::make_unique<harness::GameRun>(env_);
        run_->SetFocusDuringStart(true);
        const double cpu = luaplus::ThreadCpuSeconds();
        const Clock::time_point start = Clock::now();
        if (!run_->Start()) return false;
        const std::string menu = env_.Program().first_state;
        if (!run_->FramesUntil([&menu] {
                return gameflow::GameFlowManager::GetInstance()->GetCurrentStateName() == menu;
            }))
            return false;
        start_s = Since(start);
        start_cpu_s = luaplus::ThreadCpuSeconds() - cpu;
        start_gap_s = App()->GetLongestPictureGap();
        start_units = App()->GetMostWorkBetweenPictures();
        return true;
    }
    // The first player typed into the new player's box, past the opening story.
    bool NewPlayer() {
        if (!run_->FramesUntil([] { return gamekit::PopupShown("createprofile"); })) return false;
        run_->Type("Tess");
        run_->Key(SDL_SCANCODE_RETURN, true);
        run_->Key(SDL_SCANCODE_RETURN, false);
        if (!run_->FramesUntil([] { return gamekit::PopupShown("createprofile", false); }))
            return false;
        oxr::SetInt(oxr::save::kOpeningStoryShown, 1);
        return GetRMS()->GetProfileC() == 1;
    }
    // What the player does, measured: `act` runs frames through Frame and Frames.
    bool Measure(const std::function<bool()>& act) {
        App()->ResetLongestPictureGap();
        const int pictures = App()->GetPresentedPictures();
        longest_frame_s = 0;
        const double cpu = luaplus::ThreadCpuSeconds();
        const Clock::time_point start = Clock::now();
        const bool ok = act();
        act_s = Since(start);
        act_cpu_s = luaplus::ThreadCpuSeconds() - cpu;
        gap_s = App()->GetLongestPictureGap();
        units = App()->GetMostWorkBetweenPictures();
        pictures_shown = App()->GetPresentedPictures() - pictures;
        return ok;
    }
    bool Frame() {
        const Clock::time_point start = Clock::now();
        const bool ok = run_->Frame();
        longest_frame_s = std::max(longest_frame_s, Since(start));
        return ok;
    }
    bool Frames(int n) {
        for (int i = 0; i < n; ++i)
            if (!Frame()) return false;
        return true;
    }
    bool FramesUntilState(const std::string& state, int max = 600) {
        for (int i = 0; i < max; ++i) {
            if (gameflow::GameFlowManager::GetInstance()->GetCurrentStateName() == state)
                return true;
            if (!Frame()) return false;
        }
        return false;
    }
    bool Click(const std::string& panel, const std::string& widget) {
        const Clock::time_point start = Clock::now();
        const bool ok = run_->ClickWidget(harness::GameRun::FindWidget(panel, widget));
        longest_frame_s = std::max(longest_frame_s, Since(start));
        return ok;
    }
    // Quit as the player does; the program's status.
    int Quit() {
        ShowLog(env_.LogLines());
        run_->Close();
        run_->RunUntilQuit();
        const int status = run_->Finish();
        run_.reset();
        return status;
    }
    GameApp* App() { return run_->App(); }
    harness::GameRun& Run() { return *run_; }
    const std::vector<std::string>& Log() const { return env_.LogLines(); }
    harness::ShellEnvironment& Env() { return env_; }

    double start_s = 0, start_cpu_s = 0, start_gap_s = 0;
    double act_s = 0, act_cpu_s = 0, gap_s = 0, longest_frame_s = 0;
    // The most work counted between two pictures: what decides (the gaps are what it takes here).
    long long start_units = 0, units = 0;
    int pictures_shown = 0;

private:
    harness::ShellEnvironment env_;
    std::unique_ptr<harness::GameRun> run_;
    bool ok_ = false;
};

void Report(benchmark::State& bench, Program& p) {
    bench.counters["start_s"] = p.start_s;
    bench.counters["start_cpu_s"] = p.start_cpu_s;
    bench.counters["start_gap_ms"] = p.start_gap_s * 1e3;
    bench.counters["start_units"] = double(p.start_units);
    bench.counters["act_s"] = p.act_s;
    bench.counters["act_cpu_s"] = p.act_cpu_s;
    bench.counters["gap_ms"] = p.gap_s * 1e3;
    bench.counters["units"] = double(p.units);
    bench.counters["longest_frame_ms"] = p.longest_frame_s * 1e3;
    bench.counters["pictures"] = p.pictures_shown;
}

// ---- each kind of run doing work no count sees --------------------------------------------------

struct Kind {
    const char* name;
    std::function<Files()> files;
    std::function<bool(Program&)> act;  // what the player does, and frames
    const char* refused;                // the runs told refused hold this
};

std::string StoryWithUncountedEnds() {
    std::string story = Source("infos/story_data.lua");
    for (const char* page : {"shop_intro_001", "shop_intro_002", "shop_intro_003"}) {
        const std::string key = std::string("Name = \"") + page + "\",";
        const size_t at = story.find(key);
        if (at != std::string::npos)
            story.insert(at + key.size(), " EndScript = [==[" + kUncounted + "]==],");
    }
    return story;
}

const std::vector<Kind>& Kinds() {
    static const std::vector<Kind> kinds = {
        {"click", [] { return PlayRuns(kUncounted); },
         [](Program& p) {
             for (int i = 0; i < 3; ++i)
                 if (!p.Click("OXR_Menu", "PLAY") || !p.Frames(3)) return false;
             return true;
         },
         "ui/oxr_menu.ui, widget PLAY, event lmb_release"},
        {"graph_chain", GraphChain, [](Program& p) { return p.Frames(60); },
         "ui/hostile_graph.ui, widget HG, event graph_"},
        {"twenty_kept_scripts",
         [] {
             return PlayRuns(
                 "for i = 1, 20 do AddNumCounter(GetUIMan():GetWidget('MenuLogo'), Vec2(0, 0), 0, "
                 "1, [==[" +
                 kUncounted + "]==]) end");
         },
         [](Program& p) { return p.Click("OXR_Menu", "PLAY") && p.Frames(60); },
         "ui/oxr_menu.ui, widget MenuLogo, mover end"},
        {"screen_switch", [] { return Files(); },
         [](Program& p) {
             return GetConsole().Command("AddGameScreen('spinning', 'ui/black_bg.ui', [==[" +
                                         kUncounted + " ]==], [==[" + kUncounted + "]==])") == 1 &&
                    GetConsole().Command("GoState('spinning', 0)") == 1 && p.Frames(20) &&
                    GetConsole().Command("GoToState('menu')") == 1 && p.FramesUntilState("menu") &&
                    p.Frames(20);
         },
         "state spinning, "},
        {"start_up_files",
         [] {
             Files files = ScreensWith({{"ui/oxr_menu.ui", "MenuLogo", kUncounted},
                                        {"ui/oxr_menu.ui", "MenuTagline", kUncounted}});
             for (const char* file : {"sounds/soundbank.lua", "sounds/segments.lua"})
                 files.emplace_back(file, Source(file) + "\n" + kUncounted + "\n");
             return files;
         },
         [](Program& p) { return p.Frames(10); }, " refused: "},
        {"story_end",
         [] {
             return Files{{"infos/story_data.lua", StoryWithUncountedEnds()}};
         },
         [](Program& p) {
             if (GetConsole().Command("GoToState('shop')") != 1) return false;
             const std::string popup = oxr::OXRIngameCutscene::kPopup;
             for (int page = 0; page < 3; ++page) {
                 if (!p.Run().FramesUntil([&] { return gamekit::PopupShown(popup); })) return false;
                 int x = 0, y = 0;
                 p.Run().ViewToClient(0.5f, 0.5f, x, y);
                 p.Run().MoveMouse(x, y);
                 p.Run().Click(SDL_BUTTON_LEFT, x, y);
                 if (!p.Frames(2)) return false;
             }
             return p.Run().FramesUntil([&] { return gamekit::PopupShown(popup, false); }) &&
                    p.Frames(30);
         },
         "end script refused"},
    };
    return kinds;
}

void BM_UncountedWork(benchmark::State& bench, const Kind& kind) {
    Headless();
    for (auto _ : bench) {
        Program p(kind.files());
        if (!p.Start() || !p.NewPlayer()) {
            bench.SkipWithError("the program did not reach its menu");
            return;
        }
        const int before = LinesWith(p.Log(), " refused: ");
        if (!p.Measure([&] { return kind.act(p); })) {
            bench.SkipWithError("what the player did failed");
            return;
        }
        int refused = 0;
        for (const std::string& line : p.Log())
            refused += line.find(" refused: ") != std::string::npos &&
                       line.find(kind.refused) != std::string::npos;
        Report(bench, p);
        bench.counters["refused"] = refused;
        bench.counters["refused_while_acting"] = LinesWith(p.Log(), " refused: ") - before;
        bench.counters["quit_status"] = p.Quit();
    }
}

const bool g_kinds = [] {
    for (const Kind& kind : Kinds())
        benchmark::RegisterBenchmark(("BM_UncountedWork/" + std::string(kind.name)).c_str(),
                                     BM_UncountedWork, kind)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    return true;
}();

// ---- a graph's chain of events to its end ------------------------------------------------------

// The graph's chain on the default budget, frames until the account of the run that raised the
// graph is spent (told "script ran too long", not "for one frame"), at most 1,200; then 60 frames
// more, in which no run of the chain may come. Reported: the frames and the CPU and wall time to
// the end, the runs refused on the way, the longest picture gap, the chain's lines after its end.
void BM_GraphChainToItsEnd(benchmark::State& bench) {
    Headless();
    const std::string origin = "ui/hostile_graph.ui, widget HG, event graph_";
    auto ended = [&origin](const std::vector<std::string>& log) {
        for (const std::string& line : log)
            if (line.find(origin) != std::string::npos &&
                line.find(" refused: script ran too long  [") != std::string::npos)
                return true;
        return false;
    };
    for (auto _ : bench) {
        Program p(GraphChain());
        if (!p.Start()) {
            bench.SkipWithError("the program did not reach its menu");
            return;
        }
        const int before = LinesWith(p.Log(), origin);
        int frames = 0;
        p.Measure([&] {
            for (; frames < 1200 && !ended(p.Log()); ++frames)
                if (!p.Frame()) return false;
            return true;
        });
        Report(bench, p);
        bench.counters["frames_to_end"] = frames;
        bench.counters["ended"] = ended(p.Log());
        int refused = 0;
        for (const std::string& line : p.Log())
            refused +=
                line.find("Script of " + origin) != std::string::npos &&
                line.find(" refused: script ran too long for one frame") != std::string::npos;
        bench.counters["runs_refused_for_frame"] = refused;
        const int at_end = LinesWith(p.Log(), origin);
        p.Frames(60);
        bench.counters["chain_lines_after_end"] = LinesWith(p.Log(), origin) - at_end;
        bench.counters["chain_lines_before_acting"] = before;
        bench.counters["quit_status"] = p.Quit();
    }
}
BENCHMARK(BM_GraphChainToItsEnd)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- sixty spinning runs at start-up ------------------------------------------------------------

// Ten of the start-up's files with a loop after their content, fifty widgets of its screens with
// a loop as they load; each refused alone at its bound.
Files SixtySpinning() {
    const std::string spin = "while true do end";
    std::vector<std::vector<std::string>> widgets;
    for (const char* file :
         {"ui/oxr_menu.ui", "ui/metagame.ui", "ui/oxr_map.ui", "ui/minigame_df.ui",
          "ui/minigame_cf.ui", "ui/minigame_rc.ui", "ui/minigame_js.ui", "ui/minigame_rm.ui",
          "ui/minigame_pc.ui", "ui/minigame_ho.ui", "ui/minigame_nh.ui", "ui/oxr_game.ui",
          "ui/minigame_summary.ui", "ui/pause.ui", "ui/yesno.ui"}) {
        const std::string text = Source(file);
        size_t at = 0;
        for (int taken = 0; widgets.size() < 50 && taken < 4 &&
                            (at = text.find("Name = \"", at)) != std::string::npos;
             ++taken) {
            at += 8;
            widgets.push_back({file, text.substr(at, text.find('"', at) - at), spin});
        }
    }
    Files files = ScreensWith(widgets);
    for (const char* file :
         {"scripts/credits.lua", "ui/credits.lua", "ui/credits.ui", "ui/moregames.ui",
          "ui/oxr_profile.ui", "infos/popup_anim.lua", "effects/click.p2d", "effects/cursor.p2d",
          "fonts/storytext2.lua", "ui/oxr_language.ui"})
        files.emplace_back(file, Source(file) + "\n" + spin + "\n");
    return files;
}

void BM_SixtySpinningStartUpRuns(benchmark::State& bench) {
    Headless();
    for (auto _ : bench) {
        Program p(SixtySpinning());
        if (!p.Start()) {
            bench.SkipWithError("the program did not reach its menu");
            return;
        }
        Report(bench, p);
        bench.counters["refused"] = LinesWith(p.Log(), " refused: script ran too long");
        bench.counters["not_loaded"] = LinesWith(p.Log(), "was counted but not loaded");
        bench.counters["rss_peak_MB"] = bench::StatusMiB("VmHWM");
        bench.counters["quit_status"] = p.Quit();
    }
}
BENCHMARK(BM_SixtySpinningStartUpRuns)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- twenty runs of texts on a thousand widgets each --------------------------------------------

void BM_TwentyRunsOfTexts(benchmark::State& bench) {
    Headless();
    for (auto _ : bench) {
        Program p(vt_test::TwentyThousandTexts());
        if (!p.Start() || !p.Frames(30)) {
            bench.SkipWithError("the program did not reach its menu");
            return;
        }
        const std::string origin = "ui/texts1.ui, widget T1, event lmb_release";
        const long long kept = luaplus::DataMade::HeldInAll();
        const double rss = bench::StatusMiB("VmRSS");
        const double peak = bench::StatusMiB("VmHWM");
        double longest_run = 0;
        p.Measure([&] {
            for (int r = 1; r <= 20; ++r) {
                const double cpu = luaplus::ThreadCpuSeconds();
                GetConsole().RunData(
                    "local t = string.rep('x', 4095) local p = GetUIMan():GetPanel('Texts" +
                        std::to_string(r) +
                        "') for i = 1, 1000 do p:GetWidgetByName('T' .. i):SetText(t) end",
                    origin);
                longest_run = std::max(longest_run, luaplus::ThreadCpuSeconds() - cpu);
                if (!p.Frame()) return false;
            }
            // The frames that lay the texts out.
            return p.Frames(10);
        });
        Report(bench, p);
        bench.counters["longest_run_cpu_ms"] = longest_run * 1e3;
        bench.counters["kept_MB"] = double(luaplus::DataMade::HeldInAll() - kept) / (1 << 20);
        bench.counters["rss_growth_MB"] = bench::StatusMiB("VmRSS") - rss;
        bench.counters["peak_growth_MB"] = bench::StatusMiB("VmHWM") - peak;
        // The runs' own refusals: the script's error line and its fold hold the reason too.
        bench.counters["refused_at_bound"] = LinesWith(
            p.Log(), origin + " refused: Widget:SetText: what data holds, all runs together");
        bench.counters["refused_for_frame"] =
            LinesWith(p.Log(), origin + " refused: script ran too long for one frame");
        bench.counters["quit_status"] = p.Quit();
    }
}
BENCHMARK(BM_TwentyRunsOfTexts)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- engine work data causes, in the frames after the runs -------------------------------------

// `runs` run as a click of the menu's Play, one after another in one frame.
bool RunsOfAClick(const std::vector<std::string>& runs) {
    for (const std::string& code : runs)
        if (GetConsole().RunData(code, "ui/oxr_menu.ui, widget PLAY, event lmb_release") != 1)
            return false;
    return true;
}

// Four runs of 256 counters on the 1,024 widgets of ui/counted.ui, counting `from` to `to` over
// `seconds`, each ending with `end`.
std::vector<std::string> Counters(double seconds, long long from, long long to,
                                  const std::string& end) {
    std::vector<std::string> runs;
    for (int r = 0; r < 4; ++r)
        runs.push_back("local p = GetUIMan():GetPanel('Counted') for i = " +
                       std::to_string(1 + r * 256) + ", " + std::to_string((r + 1) * 256) +
                       " do AddNumCounter(p:GetWidgetByName('C' .. i), Vec2(0, " +
                       std::to_string(seconds) + "), " + std::to_string(from) + ", " +
                       std::to_string(to) + ", [==[" + end + "]==]) end");
    return runs;
}

struct EngineWork {
    const char* name;
    std::function<Files()> files;
    // What the player does; `ran` told once the runs ran, before the frames after them.
    std::function<bool(Program&, const std::function<void()>& ran)> act;
};

const std::vector<EngineWork>& EngineWorks() {
    static const std::vector<EngineWork> works = {
        {"counted_panel", vt_test::CountedPanel,
         [](Program& p, const std::function<void()>& ran) {
             ran();
             return p.Frames(60);
         }},
        {"counters_same_text", vt_test::CountedPanel,
         [](Program& p, const std::function<void()>& ran) {
             return RunsOfAClick(Counters(3600, 0, 100, "")) && (ran(), true) && p.Frames(60);
         }},
        {"counters_new_text", vt_test::CountedPanel,
         [](Program& p, const std::function<void()>& ran) {
             return RunsOfAClick(Counters(3600, 0, 1000000000, "")) && (ran(), true) &&
                    p.Frames(60);
         }},
        {"hidden_texts", [] { return vt_test::TwentyThousandTexts("PLAY_TXT", true); },
         [](Program& p, const std::function<void()>& ran) {
             ran();
             return p.Frames(10);
         }},
        {"load_language", [] { return vt_test::TwentyThousandTexts("PLAY_TXT", true); },
         [](Program& p, const std::function<void()>& ran) {
             RunsOfAClick({"for i = 1, 4 do LoadLanguage('english') end"});  // may be refused
             ran();
             return p.Frames(10);
         }},
        {"kept_scripts_ending", vt_test::CountedPanel,
         [](Program& p, const std::function<void()>& ran) {
             return RunsOfAClick(Counters(1, 0, 1, "Ended = (Ended or 0) + 1")) && (ran(), true) &&
                    p.Frames(120);
         }},
        {"garbage", [] { return Files(); },
         [](Program& p, const std::function<void()>& ran) {
             return RunsOfAClick({"local t = {} for i = 1, 100000 do t[i] = { i } end"}) &&
                    (ran(), true) && p.Frames(60);
         }},
    };
    return works;
}

void BM_EngineWork(benchmark::State& bench, const EngineWork& work) {
    Headless();
    for (auto _ : bench) {
        Program p(work.files());
        if (!p.Start() || !p.Frames(30)) {
            bench.SkipWithError("the program did not reach its menu");
            return;
        }
        lua_State* L = GetConsole().GetState()->GetCState();
        const int state_kb = lua_gc(L, LUA_GCCOUNT, 0);
        double after_run_mb = 0;
        const bool acted = p.Measure([&] {
            return work.act(
                p, [&] { after_run_mb = (lua_gc(L, LUA_GCCOUNT, 0) - state_kb) / 1024.0; });
        });
        bench.counters["state_growth_after_runs_MB"] = after_run_mb;
        if (!acted) {
            bench.SkipWithError("what the player did failed");
            return;
        }
        Report(bench, p);
        bench.counters["most_work_Munits"] = double(p.App()->GetMostWorkBetweenPictures()) / 1e6;
        bench.counters["refused"] = LinesWith(p.Log(), " refused: ");
        bench.counters["quit_status"] = p.Quit();
    }
}

const bool g_engine_works = [] {
    for (const EngineWork& work : EngineWorks())
        benchmark::RegisterBenchmark(("BM_EngineWork/" + std::string(work.name)).c_str(),
                                     BM_EngineWork, work)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    return true;
}();

// ---- the demo data as built: a clean start and the menu ----------------------------------------

void BM_CleanStart(benchmark::State& bench) {
    Headless();
    for (auto _ : bench) {
        Program p({});
        if (!p.Start() || !p.NewPlayer()) {
            bench.SkipWithError("the program did not reach its menu");
            return;
        }
        p.Measure([&] { return p.Frames(300); });
        Report(bench, p);
        bench.counters["quit_status"] = p.Quit();
    }
}
BENCHMARK(BM_CleanStart)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- SIGTERM during work no count sees, the program a child process ----------------------------

// Waits until the file holds `part`; false after `seconds`.
bool WaitForLine(const std::string& path, const std::string& part, double seconds) {
    const Clock::time_point start = Clock::now();
    while (Since(start) < seconds) {
        if (vt_test::ReadFile(path).find(part) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

struct Signalled {
    const char* name;
    std::function<Files()> files;
    const char* line;  // the log line after which the signal comes
};

void BM_Sigterm(benchmark::State& bench, const Signalled& when) {
    for (auto _ : bench) {
        harness::ShellEnvironment env;
        env.CopyBuiltData();
        if (!vt_test::ReplaceInArchive(env, when.files()).empty()) {
            bench.SkipWithError("the archive was not changed");
            return;
        }
        const std::unique_ptr<harness::ChildProcess> started = vt_test::StartGameChild(env);
        harness::ChildProcess& child = *started;
        if (!child.Started() || !WaitForLine(env.LogPath(), when.line, 120.0)) {
            bench.SkipWithError("the work did not start");
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(300));  // well inside the work
        const double cpu = child.CpuSecondsSoFar();
        const Clock::time_point signalled = Clock::now();
        child.Signal(SIGTERM);
        const bool ended = child.Wait(120.0);
        bench.counters["to_exit_s"] = Since(signalled);
        bench.counters["to_exit_cpu_s"] = child.CpuSecondsSoFar() - cpu;
        bench.counters["exit_status"] = ended && child.Exited() ? child.ExitCode() : -1;
        bench.counters["save_written"] = fs::exists(env.SavePath());
    }
}

const bool g_signals = [] {
    static const std::vector<Signalled> cases = {
        // While the engine loads: the loading screen adds a slow panel ten times.
        {"loading",
         [] {
             const std::string slow = "print('the slow panel compares')\n" + kUncounted +
                                      "\nPanel = { Name = 'Slow', Pos = { 0, 0 }, Size = { 0.1, "
                                      "0.1 } }\n";
             return Files{
                 {"ui/loading.ui",
                  vt_test::WithOnLoad(Source("ui/loading.ui"), "Loading",
                                      "for i = 1, 10 do GetUIMan():AddPanel('ui/slow.ui') end")},
                 {"ui/slow.ui", slow}};
         },
         "the slow panel compares"},
        // In the game's frames: a graph's chain of events on the menu.
        {"frames", GraphChain, "the graph rose"},
    };
    for (const Signalled& s : cases)
        benchmark::RegisterBenchmark(("BM_Sigterm/" + std::string(s.name)).c_str(), BM_Sigterm, s)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    return true;
}();

}  // namespace
