#include "support/puzzles/drop_play.h"

#include "minigames/puzzles/hom_minigame_drop.h"
#include "support/puzzles/puzzle_input.h"

namespace puzzleplay {

bool SolveDrop(harness::ProgramFrames& program, const std::string& record) {
    auto* drop = dynamic_cast<hom::HOMDropMinigame*>(OpenMinigame(record));
    if (!drop) return false;
    // Each pass paints every wrong target once; a target the player cannot fix stops it.
    for (int pass = 0; pass < 3 && !drop->IsFinishing(); ++pass) {
        for (const auto& target : drop->GetDropItems()) {
            if (target->source || !target->item || target->correct) continue;
            const hom::HOMDropItem* source = nullptr;
            for (const auto& s : drop->GetDropItems())
                if (s->source && s->item && drop->IsCorrectKey(*target, s->key)) source = s.get();
            if (!source) return false;
            int wrong = 0;
            for (const auto& t : drop->GetDropItems())
                wrong += !t->source && t->item && !t->correct;
            if (drop->GetHeld() != source) ClickItem(program, source->item);
            ClickItem(program, target->item);
            // Without a win delay the last flag can win and close the puzzle at once.
            if (!OpenMinigame(record)) return wrong == 1;
        }
    }
    return FinishWon(program, record, 600, [](hom::HOMMinigame* m) {
        auto* d = dynamic_cast<hom::HOMDropMinigame*>(m);
        return d && d->IsFinishing();
    });
}

}  // namespace puzzleplay
