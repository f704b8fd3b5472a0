// Start-up time of the whole program to its first menu frame, on the built demo data: the game
// (its fourteen states, popups, fonts, sound bank and music) beside the engine showcase (the
// engine's built-in main menu and its demo screens), each started without the splash (as
// `--no-splash`: SDL's offscreen driver, OpenGL on Mesa llvmpipe) in a data folder and home of
// its own, from the program object's creation to the first frame the menu state drew. The
// README reports both figures from one run. BM_GameStartToMenuDecodingToCheck decodes each
// deferred picture whole to check it, as start-up did before its header was enough.
#include <benchmark/benchmark.h>

#include "app/program.h"
#include "program_run.h"
#include "render/dx8_surface.h"
#include "showcase/showcase_app.h"

namespace {

void StartToFirstMenuFrame(benchmark::State& state, const ProgramInfo& info) {
    for (auto _ : state) {
        state.PauseTiming();
        harness::ShellEnvironment env(info);
        env.CopyBuiltData();
        ProgramOptions options;
        options.no_splash = true;
        state.ResumeTiming();
        EngineProgram program(info, nullptr, options);
        if (!program.Start()) {
            state.SkipWithError("the program did not start");
            return;
        }
        // The window has the focus, as a player's window has on start.
        auto* window = static_cast<WindowHandlerWin32*>(program.GetApp()->GetWindow());
        harness::PushWindowEvent(window->GetWindowSystem()->GetSdlWindow(),
                                 SDL_WINDOWEVENT_FOCUS_GAINED);
        int ticks = 0;
        // Frames on the harness's fixed step, as the tests run them.
        while (program.GetApp()->GetPresentedFrames() == 0 && ticks < 600) {
            env.Advance();
            if (!program.Tick()) break;
            ++ticks;
        }
        state.PauseTiming();
        if (program.GetApp()->GetPresentedFrames() == 0) {
            state.SkipWithError("no menu frame was drawn");
            return;
        }
        state.counters["ticks"] = ticks;
        program.Finish();
        state.ResumeTiming();
    }
}

void BM_GameStartToMenu(benchmark::State& state) {
    StartToFirstMenuFrame(state, veltrassa::GameProgramInfo());
}
BENCHMARK(BM_GameStartToMenu)->Iterations(3)->Unit(benchmark::kMillisecond);

// The same with each deferred picture decoded whole to check it (as before the header was
// enough), for the difference in one run.
void BM_GameStartToMenuDecodingToCheck(benchmark::State& state) {
    DeferredPictures::SetDecodeToCheck(true);
    StartToFirstMenuFrame(state, veltrassa::GameProgramInfo());
    DeferredPictures::SetDecodeToCheck(false);
}
BENCHMARK(BM_GameStartToMenuDecodingToCheck)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_ShowcaseStartToMenu(benchmark::State& state) {
    StartToFirstMenuFrame(state, showcase::ShowcaseProgramInfo());
}
BENCHMARK(BM_ShowcaseStartToMenu)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
