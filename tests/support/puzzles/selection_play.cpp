/*
 * Plays selection and simon says puzzles by reading the right answer from the game and clicking
 * its items. Each round waits in WaitReady, then clicks what the answer still needs; when
 * RoundsDone holds, Finish runs frames until the puzzle has closed. The minigame pointer is
 * fetched again each round, because the frames in between may close the puzzle.
 */
#include "support/puzzles/selection_play.h"

#include <vector>

#include "hom/items/hom_item.h"
#include "minigames/puzzles/hom_minigame_selection.h"
#include "support/puzzles/puzzle_input.h"

namespace puzzleplay {

namespace {

// Upper limit on rounds played, so a puzzle whose round count never advances cannot loop forever.
constexpr int kMaxRounds = 20;

// Frames (dismissing any message) until the minigame takes a round's clicks; false when it
// closed or never became ready.
bool WaitReady(harness::ProgramFrames& program, const std::string& record) {
    return RunUntil(
        program,
        [&] {
            DismissPrompt(program);
            auto* m = dynamic_cast<hom::HOMSelectionMinigame*>(OpenMinigame(record));
            if (!m || m->IsResetPending() || !m->GetCurrentMessage().empty()) return false;
            // Simon says must also have ended its demonstration, with no restart pending and no
            // item still glowing.
            auto* simon = dynamic_cast<hom::HOMSimonSaysMinigame*>(m);
            return !simon || (!simon->IsDemoRunning() && !simon->IsDemoRestartPending() &&
                              simon->GetGlowCount() == 0);
        },
        900);
}

bool RoundsDone(const std::string& record) {
    auto* m = dynamic_cast<hom::HOMSelectionMinigame*>(OpenMinigame(record));
    // A closed puzzle also ends the loop, but Finish then returns false, since it needs to see the
    // solved state before the close.
    return !m || m->GetRoundCount() >= m->GetRecord()->Rounds || m->IsFinishing();
}

bool Finish(harness::ProgramFrames& program, const std::string& record) {
    return FinishWon(program, record, 900, [](hom::HOMMinigame* m) {
        auto* s = dynamic_cast<hom::HOMSelectionMinigame*>(m);
        return s && s->GetRoundCount() >= s->GetRecord()->Rounds;
    });
}

}  // namespace

bool SolveSelection(harness::ProgramFrames& program, const std::string& record) {
    if (!dynamic_cast<hom::HOMSelectionMinigame*>(OpenMinigame(record))) return false;
    for (int round = 0; round < kMaxRounds && !RoundsDone(record); ++round) {
        if (!WaitReady(program, record)) return false;
        auto* m = dynamic_cast<hom::HOMSelectionMinigame*>(OpenMinigame(record));
        // The list is complete before the first click, because clicks change the selection it is
        // computed from. With A and B selected and B and C correct, it holds A, to take back, then
        // C.
        std::vector<hom::HOMItem*> clicks;
        for (hom::HOMSelectionEntry* e : m->GetSelected())
            if (!m->InCorrectSet(e)) clicks.push_back(e->item);
        for (hom::HOMSelectionEntry* e : m->GetCorrectSet())
            if (!m->IsSelected(e)) clicks.push_back(e->item);
        // Worked out before clicking, while the minigame surely exists: with 3 rounds and 2
        // counted, this is the last.
        const bool last_round = m->GetRoundCount() + 1 >= m->GetRecord()->Rounds;
        for (size_t i = 0; i < clicks.size(); ++i) {
            ClickItem(program, clicks[i]);
            // The last click of the last round may win and close the puzzle in one frame.
            if (!OpenMinigame(record)) return last_round && i + 1 == clicks.size();
        }
    }
    return Finish(program, record);
}

bool SolveSimonSays(harness::ProgramFrames& program, const std::string& record) {
    if (!dynamic_cast<hom::HOMSimonSaysMinigame*>(OpenMinigame(record))) return false;
    for (int round = 0; round < kMaxRounds && !RoundsDone(record); ++round) {
        if (!WaitReady(program, record)) return false;
        auto* m = dynamic_cast<hom::HOMSimonSaysMinigame*>(OpenMinigame(record));
        if (m->GetCorrectSet().empty()) return false;  // nothing to repeat: only a skip ends it
        // A copy, so the order and length stay fixed while the clicks change the game.
        const std::vector<hom::HOMSelectionEntry*> sequence = m->GetCorrectSet();
        const bool last_round = m->GetRoundCount() + 1 >= m->GetRecord()->Rounds;
        // Starts after the entries already selected: with 2 of 5 in place, clicks go to indices 2,
        // 3 and 4.
        for (size_t i = m->GetSelected().size(); i < sequence.size(); ++i) {
            ClickItem(program, sequence[i]->item);
            if (!OpenMinigame(record)) return last_round && i + 1 == sequence.size();
        }
    }
    return Finish(program, record);
}

}  // namespace puzzleplay
