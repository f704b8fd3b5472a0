#include "support/puzzles/swap_play.h"

#include "hom/items/hom_item.h"
#include "minigames/puzzles/hom_minigame_swap.h"
#include "support/puzzles/puzzle_input.h"
#include "support/puzzles/swap_combination_input.h"

namespace puzzleplay {

namespace {

using namespace clicks;

constexpr int kSwapMaxFrames = 3000;
constexpr int kSwapSettle = 4;  // frames after a click

hom::HOMSwapMinigame* Swap(const std::string& record) {
    return dynamic_cast<hom::HOMSwapMinigame*>(RunningMinigame(record));
}

// The next click that brings the picture closer to complete: the piece of a slot first, then
// the piece in its slot; a piece turned wrong gets a right click. False when all are right.
bool NextMove(hom::HOMSwapMinigame& m, harness::ProgramFrames& program) {
    const auto& pieces = m.GetPieces();
    const int n = int(pieces.size());
    for (int i = 0; i < n; ++i) {
        hom::HOMSwapPiece& own = *pieces[size_t(i)];
        if (!own.item || m.IsPieceCorrect(own, -1)) continue;
        if (own.slot == i) {
            // At home but turned: point at it, then turn it.
            const math::Vec2 c = own.item->GetPosition() + own.item->GetSize() * 0.5f;
            MoveTo(program, int(c.x * 1024.0f), int(c.y * 768.0f));
            RunFrames(program, 2);
            ClickItem(program, *own.item, true);
            return true;
        }
        hom::HOMSwapPiece* there = nullptr;
        for (int k = 0; k < n; ++k)
            if (pieces[size_t(k)]->slot == i && pieces[size_t(k)]->item)
                there = pieces[size_t(k)].get();
        if (!there) continue;
        if (m.GetSelected() == &own) {
            ClickItem(program, *there->item);
        } else {
            ClickItem(program, *own.item);
        }
        return true;
    }
    return false;
}

}  // namespace

bool SolveSwap(harness::ProgramFrames& program, const std::string& record) {
    bool won = false;
    int frames = 0;
    while (frames < kSwapMaxFrames) {
        const hom::HOMMinigame* live = FindMinigame(record);
        if (!live) return won;
        if (live->IsWon()) won = true;
        hom::HOMSwapMinigame* m = Swap(record);
        if (m && !m->IsFinishing() && !m->IsOver() && NextMove(*m, program)) {
            RunFrames(program, kSwapSettle);
            frames += kSwapSettle;
            continue;
        }
        RunFrames(program, 1);
        ++frames;
    }
    return false;
}

}  // namespace puzzleplay
