// script::LineFold: the one fold of the lines that data tells itself, by their origin (a file, or
// where a script came from: "ui/a.ui, widget Play, event on_load"), for the program's whole run.
// The readers' own lines (DataFileScope::Tells and Say) and a script's own (ScriptLines: print,
// LOG, _ALERT, the errors its pcall caught) fold through it.
//
// A LineFold is one run of its origin (a file read, a script run). The scripts of a screen's
// widgets ("ui/a.ui, widget Play, event on_load") share the bounds of their file ("ui/a.ui"), as
// they share its account: a file's lines are bounded whatever its widgets. Each distinct line is
// told the first time its origin says it, in whichever run; a line that comes again, in this run or
// a later one, is counted, and said again with its count when the run that brought it ends
// ("<origin>: <line> (N times in all)"): the first time it has come twice, then each time its
// count has grown tenfold, so a chain of runs saying the same lines adds a few lines in all. An
// origin tells limits::kToldLines distinct lines or limits::kToldBytes of them over the run of the
// program; the rest are counted and said the same way ("<origin>: N more lines, not told one by
// one"). The origins are remembered up to limits::kFoldOrigins: past them (told once) the lines
// of later origins fold together, within one such bound.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace script {

class LineFold {
public:
    explicit LineFold(const std::string& origin);
    // Close.
    ~LineFold();
    LineFold(const LineFold&) = delete;
    LineFold& operator=(const LineFold&) = delete;

    // True when `text` (`length` bytes) is to be told now, at `level`: the first time its origin
    // says it, within the origin's bounds. Otherwise it is counted and false returned.
    bool Tells(int level, const char* text, size_t length);
    // Logs the line when Tells lets it through (without copying a long text first), its writing
    // charged as work to the run going on (luaplus::ChargeWork; written whatever the verdict:
    // the bounds above bound it, and it may tell why the run stopped).
    void Say(int level, const char* text, size_t length);
    // Says the counts this run is to say (above); once, at the latest when the fold goes.
    void Close();

    // Forgets every origin, as a new run of the program does (for tests that start the program
    // again in one process). No LineFold may be open.
    static void ForgetAll();

    struct Record;

private:
    Record& Find();

    std::string origin_;
    Record* record_ = nullptr;     // found at the first line
    uint64_t seed_ = 0;            // the origin's hash: lines of origins folded together stay apart
    uint64_t run_ = 0;             // this run's number, from 1
    std::vector<size_t> counted_;  // lines of the record this run counted again, each once
    long long untold_ = 0;         // lines this run could not tell, past the bounds
    bool closed_ = false;
};

// As VT_LOG(level, ...) of the whole text, without copying a long text first (the log keeps its
// first Log::kMaxMessage bytes).
void LogText(int level, const char* text, size_t length);

}  // namespace script
