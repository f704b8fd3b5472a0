#include "support/puzzles/combination_play.h"

#include "minigames/puzzles/hom_minigame_combination.h"
#include "support/puzzles/puzzle_input.h"
#include "support/puzzles/swap_combination_input.h"

namespace puzzleplay {

namespace {

using namespace clicks;

constexpr int kMaxFrames = 3000;
constexpr int kSettle = 3;  // frames after a click

hom::HOMCombiMinigame* Combi(const std::string& record) {
    return dynamic_cast<hom::HOMCombiMinigame*>(RunningMinigame(record));
}

// Whether the minigame takes a click now (a dial that still turns refuses it).
bool Ready(const hom::HOMCombiMinigame& m) {
    const auto* rot = dynamic_cast<const hom::HOMCombiRotMinigame*>(&m);
    return !m.IsFinishing() && !m.IsOver() && !(rot && rot->GetTurningItem());
}

// One click on the first switch (or trigger) that is not at its correct variation.
bool NextClick(hom::HOMCombiMinigame& m, harness::ProgramFrames& program) {
    if (const auto* sw = dynamic_cast<const hom::HOMCombiSwitchMinigame*>(&m)) {
        for (const hom::HOMCombiTrigger& t : sw->GetTriggers()) {
            if (!t.item || t.current == t.correct) continue;
            ClickItem(program, *t.item);
            return true;
        }
        return false;
    }
    for (const auto& s : m.GetSwitches()) {
        if (!s->item || s->current == s->correct) continue;
        ClickItem(program, *s->item);
        return true;
    }
    return false;
}

}  // namespace

bool SolveCombination(harness::ProgramFrames& program, const std::string& record) {
    bool won = false;
    int frames = 0;
    while (frames < kMaxFrames) {
        const hom::HOMMinigame* live = FindMinigame(record);
        if (!live) return won;
        if (live->IsWon()) won = true;
        hom::HOMCombiMinigame* m = Combi(record);
        if (m && Ready(*m) && NextClick(*m, program)) {
            RunFrames(program, kSettle);
            frames += kSettle;
            continue;
        }
        RunFrames(program, 1);
        ++frames;
    }
    return false;
}

}  // namespace puzzleplay
