/*
 * Keeps scripts in a map sorted by due time and arrival number, and hands the due ones to a
 * runner. Delay and Run both enter through Add, which charges the script to its source's share,
 * and Take gives the charge back; the shares match the map only while scripts come and go this way
 * or through Clear, which resets both. RunDue moves the clock and walks the due front of the map.
 */
#include "shell/kept_line.h"

#include <cmath>
#include <limits>

#include "core/data_limits.h"
#include "core/log.h"
#include "platform/luaplus/frame_share.h"

namespace console {

namespace {

const char* SourceName(KeptLine::Source source) {
    return source == KeptLine::Source::kEngine ? "the engine" : "scripts";
}

}  // namespace

// With the clock at 2.0 and a delay of 0.5, the due time is the next double above 2.5, so a frame
// that ends at exactly 2.5 does not run it yet.
bool KeptLine::Delay(script::KeptScript kept, float delay, Source source) {
    const double wait = delay > 0.0f ? double(delay) : 0.0;  // NaN and below 0: 0
    // Just after its time: due once the clock has passed it.
    const double due = std::nextafter(clock_ + wait, std::numeric_limits<double>::infinity());
    return Add(std::move(kept), due, source, nullptr);
}

int KeptLine::Run(script::KeptScript kept, std::shared_ptr<KeptTurn>* turn) {
    if (turn) turn->reset();
    if (kept.Empty()) return 0;
    if (RunsNow()) return runner_(kept, Source::kScripts);
    std::shared_ptr<KeptTurn> place = turn ? std::make_shared<KeptTurn>() : nullptr;
    if (!Add(std::move(kept), clock_, Source::kScripts, place)) return -1;
    // Handed over only once Add has kept the script; the holder of a refused one gets null and has
    // nothing to wait for.
    if (turn) *turn = std::move(place);
    return 0;
}

bool KeptLine::RunsNow() const {
    if (!luaplus::FrameShare::AllowsStart()) return false;
    // Engine scripts and withdrawn ones are passed over, as neither should hold back a script of
    // the data.
    for (auto at = line_.begin(); at != line_.end() && at->first.due <= clock_; ++at)
        if (at->second.source == Source::kScripts && !at->second.Withdrawn()) return false;
    return true;
}

bool KeptLine::Add(script::KeptScript kept, double due, Source source,
                   const std::shared_ptr<KeptTurn>& turn) {
    Share& share = shares_[int(source)];
    const long long bytes = (long long)kept.code.size();
    if (share.scripts >= limits::kKeptScripts || bytes > limits::kKeptScriptBytes - share.bytes) {
        if (share.refused++ == 0)
            VT_LOG(MSG_ERROR, "Script \""
                                  << Log::Quote(kept.code) << "\" not kept: the line's share for "
                                  << SourceName(source) << " is full (" << limits::kKeptScripts
                                  << " scripts or " << limits::kKeptScriptBytes
                                  << " bytes of text); later ones past it are "
                                     "counted");
        return false;
    }
    // The arrival number makes each key unique, so scripts due at the same time do not displace
    // one another.
    line_.emplace(Key{due, arrived_++}, Waiting{std::move(kept), source, bool(turn), turn});
    ++share.scripts;
    share.bytes += bytes;
    return true;
}

KeptLine::Waiting KeptLine::Take(Line::iterator at) {
    Share& share = shares_[int(at->second.source)];
    --share.scripts;
    // The size has to be read before the move below, which may leave the text empty.
    share.bytes -= (long long)at->second.kept.code.size();
    Waiting taken = std::move(at->second);
    line_.erase(at);
    return taken;
}

bool KeptLine::RunDue(float dt) {
    // A step of zero, below zero or NaN leaves the clock alone, so it never runs backwards.
    if (dt > 0.0f) clock_ += double(dt);
    long long runs[2] = {};
    auto allows = [&runs](Source source) {
        if (runs[int(source)] >= limits::kKeptScriptsPerFrame) return false;
        return source == Source::kEngine || luaplus::FrameShare::AllowsStart();
    };
    bool ran = false;
    auto at = line_.begin();
    while (at != line_.end() && at->first.due <= clock_ &&
           (allows(Source::kEngine) || allows(Source::kScripts))) {
        if (at->second.Withdrawn()) {
            // Steps on before Take erases the element, which would leave the iterator invalid. A
            // withdrawn script does not count towards the frame's runs.
            Take(at++);
            continue;
        }
        const Source source = at->second.source;
        if (!allows(source)) {
            ++at;  // waits for the next frame; the other source's due scripts may still run
            continue;
        }
        // Taken out before it runs: the script may keep more, and may end its holder.
        const Key key = at->first;
        const Waiting next = Take(at);
        ++runs[int(source)];
        ran = true;
        runner_(next.kept, source);
        // Set only after the run, so the holder sees the wait end when the script is done; lock
        // gives null if the script ended its holder.
        if (const std::shared_ptr<KeptTurn> held = next.turn.lock()) held->waiting = false;
        // The script may have added entries or cleared the line, so the place is looked up again
        // from the key that ran.
        at = line_.upper_bound(key);
    }
    return ran;
}

void KeptLine::Clear() {
    for (auto& [key, waiting] : line_)
        if (const std::shared_ptr<KeptTurn> held = waiting.turn.lock()) held->waiting = false;
    line_.clear();
    for (Source source : {Source::kEngine, Source::kScripts}) {
        Share& share = shares_[int(source)];
        if (share.refused > 1)
            VT_LOG(MSG_ERROR, "Scripts not kept, the line's share for "
                                  << SourceName(source) << " being full: " << share.refused
                                  << " in all");
        share = Share();
    }
    // The clock can start again from 0 because no due time is left to compare with it.
    clock_ = 0.0;
}

}  // namespace console
