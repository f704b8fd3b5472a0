/*
 * Plays one click-sized decision per turn: it waits for the table to come to rest, copies the
 * cards, their covering and the pile ranks into a plan, and searches that plan for the longest
 * run. Only the first move of the run is played, then everything is planned again from the live
 * table. Without a fitting card the turn goes to the deck, and the game is lost for the solver
 * once the deck is spent.
 */
#include "support/puzzles/tripeaks_play.h"

#include <algorithm>
#include <vector>

#include "minigames/base/hom_minigame_base.h"
#include "minigames/cards/hom_minigame_cards.h"
#include "minigames/cards/tripeaks_table.h"
#include "support/puzzles/program_access.h"

namespace puzzleplay {

namespace {

hom::HOMTripeaksMinigame* FindGame(const std::string& record) {
    for (hom::HOMMinigame* m : hom::HOMMinigameStack::Get()) {
        auto* game = dynamic_cast<hom::HOMTripeaksMinigame*>(m);
        if (game && game->GetRecord() && hom::SameName(game->GetRecord()->Name, record))
            return game;
    }
    return nullptr;
}

// The card's middle in pixels of the 1024 x 768 view.
void CentreOf(const hom::TripeaksTable* table, const hom::TripeaksCard* card, int& x, int& y) {
    const math::Vec2 p =
        table->AnchorToPos(card->GetColumn(), card->GetRow()) + table->TileSpan(1, 1) * 0.5f;
    x = int(p.x * 1024.0f + 0.5f);
    y = int(p.y * 768.0f + 0.5f);
}

// Ranks wrap round, so 13 fits on 1 and 1 on 13, but 12 does not fit on 1 and equal ranks never
// fit.
bool Adjacent(int a, int b) {
    return std::abs(a - b) == 1 || (a == 1 && b == 13) || (a == 13 && b == 1);
}

// The table's free-card puzzle without the deck: cards, what covers each, the pile ranks.
struct Plan {
    std::vector<const hom::TripeaksCard*> cards;
    std::vector<std::vector<int>> covers;  // indices of the cards lying over each card
    std::vector<bool> gone;
    std::vector<int> piles;
    // Moves the whole search may try, shared by all levels of the recursion. It is checked per
    // card and not per pile, so it can end slightly below zero; the best run found by then stands.
    int budget = 200000;
    int best = 0;
    // Both stay -1 when no card fits, which tells the solver to draw.
    int best_card = -1, best_pile = -1;

    bool Free(int i) const {
        if (gone[size_t(i)]) return false;
        for (int c : covers[size_t(i)])
            if (!gone[size_t(c)]) return false;
        return true;
    }
    // The longest run from here; the first move of the best run overall is kept.
    int Search(int depth, int first_card, int first_pile) {
        // Strictly greater, so among runs of equal length the first one found is kept.
        if (depth > best) {
            best = depth;
            best_card = first_card;
            best_pile = first_pile;
        }
        int longest = depth;
        for (int i = 0; i < int(cards.size()) && budget > 0; ++i) {
            if (!Free(i)) continue;
            for (int p = 0; p < int(piles.size()); ++p) {
                if (!Adjacent(cards[size_t(i)]->GetRank(), piles[size_t(p)])) continue;
                --budget;
                const int old = piles[size_t(p)];
                // The card becomes the pile's rank and stops covering others. With 5 on the pile,
                // a free 6 can go down and free a 7 beneath it, which then fits too: a run of two.
                // Both changes are undone after the recursion so the next candidate starts from
                // the same state.
                piles[size_t(p)] = cards[size_t(i)]->GetRank();
                gone[size_t(i)] = true;
                longest = std::max(longest, Search(depth + 1, depth == 0 ? i : first_card,
                                                   depth == 0 ? p : first_pile));
                gone[size_t(i)] = false;
                piles[size_t(p)] = old;
            }
        }
        return longest;
    }
};

void BuildPlan(hom::TripeaksTable* table, Plan& plan) {
    table->ForEachTile(
        [](hom::TableTile** cell, hom::TableBase* board, void* user) {
            auto* plan = static_cast<Plan*>(user);
            auto* card = dynamic_cast<hom::TripeaksCard*>(*cell);
            auto* t = static_cast<hom::TripeaksTable*>(board);
            // Deck cards and pile tops are left out, as neither can be played onto a pile.
            if (card && !card->IsDeck() && !t->IsPileTop(card)) plan->cards.push_back(card);
        },
        &plan, 0);
    const size_t n = plan.cards.size();
    plan.covers.assign(n, {});
    plan.gone.assign(n, false);
    for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j < n; ++j) {
            const hom::TripeaksCard* a = plan.cards[i];
            const hom::TripeaksCard* b = plan.cards[j];
            // A card is covered by one on a higher layer at most one column and one row away:
            // column 4 is covered from column 5 but not from column 6.
            if (b->GetLayerIndex() > a->GetLayerIndex() &&
                std::abs(b->GetColumn() - a->GetColumn()) <= 1 &&
                std::abs(b->GetRow() - a->GetRow()) <= 1)
                plan.covers[i].push_back(int(j));
        }
    // Kept in the order of GetPiles, so best_pile also indexes the live piles.
    for (const hom::TripeaksCard* top : table->GetPiles()) plan.piles.push_back(top->GetRank());
}

// Frames until the table is idle and counted; false when the game went away.
bool Settle(harness::ProgramFrames& program, const std::string& record) {
    for (int i = 0; i < 300; ++i) {
        // Looked up afresh each frame, because the step before may have closed the game. A table
        // still busy after 300 frames also gives false.
        hom::HOMTripeaksMinigame* game = FindGame(record);
        hom::TripeaksTable* table = game ? game->GetTable() : nullptr;
        if (!table) return false;
        if (!table->IsBusy() && !table->IsRecountPending()) return true;
        ProgramAccess::Step(program, 1);
    }
    return false;
}

}  // namespace

bool SolveTripeaks(harness::ProgramFrames& program, const std::string& record) {
    for (int turn = 0; turn < 400; ++turn) {
        if (!Settle(program, record)) return false;
        hom::HOMTripeaksMinigame* game = FindGame(record);
        hom::TripeaksTable* table = game->GetTable();
        if (game->IsWon()) return true;
        if (game->IsCompleted() || game->IsEndPending()) return game->IsCleared();
        Plan plan;
        BuildPlan(table, plan);
        plan.Search(0, -1, -1);
        int x = 0, y = 0;
        if (plan.best_card >= 0) {
            const hom::TripeaksCard* pile = table->GetPiles()[size_t(plan.best_pile)];
            // Clicked only when another pile is selected. The click runs frames, so the table must
            // settle and be fetched again before the card is clicked.
            if (table->GetSelected() != pile) {
                CentreOf(table, pile, x, y);
                ProgramAccess::LeftClick(program, x, y);
                ProgramAccess::Step(program, 2);
                if (!Settle(program, record)) return false;
                table = FindGame(record)->GetTable();
            }
            CentreOf(table, plan.cards[size_t(plan.best_card)], x, y);
        } else {
            const hom::TileBag* bag = table->GetBag();
            if (!table->GetDeck() || !bag || bag->Remaining() <= 0) return false;
            CentreOf(table, table->GetDeck(), x, y);
        }
        ProgramAccess::LeftClick(program, x, y);
        ProgramAccess::Step(program, 2);
    }
    return false;
}

}  // namespace puzzleplay
