// The work scripts may do in one frame, from one picture presented to the next, counted in
// units of work (run_prices.h): the VM instructions of every framed run, what library functions
// touch, and the engine's work on the runs' behalf (ChargeWork: pictures decoded, glyphs
// rasterised, widgets made, texts laid out, log written). Units decide, so the same scripts get
// the same verdict on any machine; the thread's CPU time is only a far backstop for work no
// count sees.
//
// Two shares, each kUnits a frame:
//  - data's: the runs of the data's scripts, whoever starts them (a player's click, a widget's
//    own event, a kept script, a screen's switch, a start-up file, a story's end);
//  - the engine's: its own strings (a button of the game's, a key, the start-up's steps), so
//    that whatever data spent, the engine's own actions start and are never dropped.
// In the game's frames a run that spends its share stops ("script ran too long for one frame"),
// and a data run starts only while kStartUnits of data's share are left (AllowsStart). While the
// engine loads (a LoadingScope: a start-up, a screen's switch) the program shows its loading
// picture instead (Present), between two pieces of work or in the middle of a run, and the work
// goes on in the next frame; every kUnits of the frame's work, wherever they come from, bring a
// loading picture (PresentIfDue), and so does kPictureSeconds on the program's clock. Until the
// program starts its frames (a tool, a test of the kit alone) there is no share.
#pragma once

#include <functional>

namespace luaplus {

class FrameShare {
public:
    // Whose share a framed run draws on.
    enum class Pot { kData, kEngine };

    // Units of each share a frame: the game's own scripts use some thousands in their busiest
    // frame (docs/fuzzing.md); a share of plain instructions takes about 40 ms here, of the
    // costliest counted work (a table grown, numbers written as text) about 140 ms, so with the
    // engine's own work a picture comes within a quarter of a second.
    static constexpr long long kUnits = 4'000'000;
    // What a data run needs left of data's share to start.
    static constexpr long long kStartUnits = kUnits / 4;
    // The backstop: the CPU time framed runs may take in one frame whatever they were charged,
    // far above what kUnits of any counted work take on a machine four times slower and loaded.
    static constexpr double kBackstopSeconds = 2.0;
    // While the engine loads, the longest wait for a loading picture on the clock.
    static constexpr double kPictureSeconds = 0.1;

    // A new frame (a picture was presented, or the first is about to be made).
    static void NewFrame();
    // A framed run starts or ends (runs nest: the outermost's pot counts).
    static void RunStarts(Pot pot);
    static void RunEnds();
    // Charges `units` to the share of the framed run going on, and to the frame's work.
    static void Charge(long long units);
    // No frames any more (the program's end).
    static void End();
    static bool Framed();
    // Frames started so far (a run sees whether a picture came while it ran).
    static long long Frames();
    // Whether a data run may start now: kStartUnits of data's share are left, or there are no
    // frames.
    static bool AllowsStart();
    // Whether the share of the framed run going on is spent (its units, or the backstop).
    static bool Spent();
    // Whether the engine may do `units` of work for the framed run going on: it is loading, or
    // no framed run is going on, or the run's share has as many left (and the backstop is not
    // spent).
    static bool Takes(long long units);
    // Units used of a share in this frame, and of all work in it.
    static long long Used(Pot pot);
    static long long Work();
    // The most units data's share used in one frame of the game (not while loading), since the
    // last reset: what the game's own scripts need of it.
    static long long MostUsed();
    static void ResetMostUsed();

    // What shows the loading picture (and so starts a new frame); it runs no script and hears no
    // input. Null: none.
    static void SetPresenter(std::function<void()> present);
    // The clock, in seconds, that kPictureSeconds is read on: the program's frame clock, so that
    // a run on a fixed frame step shows the same pictures, and so the same frames after, however
    // busy the machine. Null: the steady clock.
    static void SetClock(std::function<double()> now);
    // Shows the loading picture when the engine loads (inside a LoadingScope, not inside the
    // presenter itself); false when it does not.
    static bool Present();
    // Shows it when one is due: the frame's work reached kUnits, or kPictureSeconds passed on
    // the clock since the frame began (work no count sees, a slow machine: pictures only, never
    // a verdict); true when a picture came.
    static bool PresentIfDue();
    // Whether the engine loads now (a LoadingScope lives).
    static bool Loading();

    // While one lives the engine is loading on this thread.
    class LoadingScope {
    public:
        LoadingScope();
        ~LoadingScope();
        LoadingScope(const LoadingScope&) = delete;
        LoadingScope& operator=(const LoadingScope&) = delete;
    };
};

}  // namespace luaplus
