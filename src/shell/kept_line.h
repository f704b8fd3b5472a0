// console::KeptLine: the one line of scripts kept to run in a later frame, on the console's Lua
// state: the delayed scripts (the engine's own and the data's DelayScript), and every kept script
// of the data (script::KeptScript: a mover's, a transition's or a story page's end, a graph's
// event fired for a run of data) that may not run at once.
//
// The line is ordered by the time a script falls due on its clock (the steps of the frames that
// ran it, summed), then by when it came. A kept script that may not run now is due now; a delayed
// one falls due just after its time, so a delay of 0 waits for a frame with a step, and what the
// line's scripts delay runs in a later frame at the soonest. Each source, the engine and the data,
// has a share of its own: at most limits::kKeptScripts scripts and limits::kKeptScriptBytes
// of text wait, and limits::kKeptScriptsPerFrame run a frame; the data's run within the frame's
// share of data time besides (luaplus::FrameShare). A script past its source's share is not kept:
// the first is told, later ones are counted and their count told when the line is cleared.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "core/data_run.h"

namespace console {

// A kept script's place in line, held by what waits for the script to have run (a mover's end
// comes before its callback, a transition's before its switch). The holder drops it to withdraw
// the script: one whose holder is gone is dropped without running.
struct KeptTurn {
    // In line still: not run, dropped or cleared yet.
    bool waiting = true;
};

class KeptLine {
public:
    // Who keeps a script: the engine's own code, or the data (its scripts' DelayScript and every
    // kept script of the data alike).
    enum class Source { kEngine, kScripts };

    // What runs a script of the line: the engine's own on its share of the frame, the data's on
    // theirs (Console::Do, Console::RunData). Returns as they do: 0 when nothing could run it.
    using Runner = std::function<int(const script::KeptScript& kept, Source source)>;

    explicit KeptLine(Runner runner) : runner_(std::move(runner)) {}
    KeptLine(const KeptLine&) = delete;
    KeptLine& operator=(const KeptLine&) = delete;

    // Puts `kept` in line, due once `delay` seconds of frames have passed (below 0 or no number:
    // 0). False when it is past its source's share.
    bool Delay(script::KeptScript kept, float delay, Source source);
    // Runs a kept script of the data now when it may (RunsNow), else puts it in line, due now.
    // With `turn`, one put in line gets a place there that its holder keeps while it waits (null
    // otherwise). Returns as Console::Do; 0 for one put in line.
    int Run(script::KeptScript kept, std::shared_ptr<KeptTurn>* turn = nullptr);
    // Whether a kept script of the data may run now: the frame's share of data time allows a
    // start and no script of the data is due before it. The one rule for every kept script.
    bool RunsNow() const;
    // A frame: the clock moves on by `dt` and the due scripts run in order, each source within
    // its share of the frame. True when one ran.
    bool RunDue(float dt);

    size_t Count() const { return line_.size(); }
    // Of one source: waiting, their text's bytes, and refused since the line was last cleared.
    long long Count(Source source) const { return shares_[int(source)].scripts; }
    long long Bytes(Source source) const { return shares_[int(source)].bytes; }
    long long Refused(Source source) const { return shares_[int(source)].refused; }
    // Drops every script (their holders stop waiting) and tells the refused with their count.
    void Clear();

private:
    struct Key {
        double due;
        uint64_t order;
        bool operator<(const Key& o) const {
            return due < o.due || (due == o.due && order < o.order);
        }
    };
    struct Waiting {
        script::KeptScript kept;
        Source source;
        bool held;
        std::weak_ptr<KeptTurn> turn;
        // Its holder withdrew it.
        bool Withdrawn() const { return held && turn.expired(); }
    };
    // What one source holds of the line, and what it was refused.
    struct Share {
        long long scripts = 0;
        long long bytes = 0;
        long long refused = 0;
    };
    using Line = std::map<Key, Waiting>;

    bool Add(script::KeptScript kept, double due, Source source,
             const std::shared_ptr<KeptTurn>& turn);
    // Takes a script out of line.
    Waiting Take(Line::iterator at);

    Runner runner_;
    Line line_;
    Share shares_[2];
    double clock_ = 0.0;
    uint64_t arrived_ = 0;  // scripts put in line so far: the next one's order
};

}  // namespace console
