/*
 * Wins a pair-collection puzzle by reading the values of its dealt entries and clicking the
 * matching pictures. SolvePairs makes one match attempt per step: it waits for the running
 * animation, looks the game up again, chooses entries through Unfound and clicks them. Entries
 * with value -1 are the special pictures, handled differently by the two kinds of game. Since a
 * winning click can close the popup before the win is seen, last_click records whether a close at
 * that point counts as success.
 */
#include "support/puzzles/pairs_play.h"

#include <cmath>
#include <vector>

#include "hom/items/hom_item.h"
#include "hom/popups/hom_popup_manager.h"
#include "minigames/base/hom_minigame_holder.h"
#include "minigames/base/hom_minigame_popup.h"
#include "minigames/puzzles/hom_minigame_pairs.h"
#include "support/puzzles/program_access.h"

namespace puzzleplay {

namespace {

// The unfound entries of that value, in dealing order.
std::vector<const hom::HOMPairEntry*> Unfound(const hom::HOMPairMinigame& game, int value) {
    // The pointers are borrowed from the game's own entries, so callers use them within the step
    // and gather them again for the next one.
    std::vector<const hom::HOMPairEntry*> out;
    for (const auto& e : game.GetEntries())
        if (!e->found && e->item && e->value == value) out.push_back(e.get());
    return out;
}

// Frames until the running match animation is over.
void AwaitAnimation(harness::ProgramFrames& program, const std::string& record) {
    // Gives up silently after 300 frames; the caller goes on in either case.
    for (int frame = 0; frame < 300; ++frame) {
        hom::HOMPairMinigame* game = OpenPairs(record);
        if (!game || !game->GetAnimation()) return;
        ProgramAccess::Step(program, 1);
    }
}

}  // namespace

hom::HOMPairMinigame* OpenPairs(const std::string& record) {
    auto* popup =
        dynamic_cast<hom::HOMMinigamePopup*>(hom::HOMPopupManager::Get().GetActiveState());
    if (!popup || !popup->GetHolder()) return nullptr;
    hom::HOMMinigameHolder* holder = popup->GetHolder();
    const hom::HOM_MINIGAME_DATA* data = holder->GetRecord();
    if (!data || data->Name != record) return nullptr;
    return dynamic_cast<hom::HOMPairMinigame*>(holder->GetMinigame());
}

// The entry must have an item, which Unfound guarantees for the entries it returns.
void ClickPicture(harness::ProgramFrames& program, const hom::HOMPairEntry& entry) {
    const math::Vec2 centre = entry.item->GetPosition() + entry.item->GetSize() * 0.5f;
    ProgramAccess::LeftClick(program, int(std::lround(centre.x * 1024.0f)),
                             int(std::lround(centre.y * 768.0f)));
    ProgramAccess::Step(program, 2);
}

bool SolvePairs(harness::ProgramFrames& program, const std::string& record) {
    if (!OpenPairs(record)) return false;
    bool last_click = false;  // the click that should win
    for (int step = 0; step < 200; ++step) {
        AwaitAnimation(program, record);
        hom::HOMPairMinigame* game = OpenPairs(record);
        if (!game) return last_click;
        if (game->IsWon()) return true;
        if (dynamic_cast<hom::HOMAllPairMinigame*>(game)) {
            // Every pair first, then the odd picture.
            bool matched = false;
            for (const auto& e : game->GetEntries()) {
                // Negative values are passed over here because the special picture is clicked only
                // once no pair is left.
                if (e->found || e->value < 0) continue;
                const std::vector<const hom::HOMPairEntry*> pair = Unfound(*game, e->value);
                if (pair.size() < 2) continue;
                const hom::HOMPairEntry* second = pair[1];
                ClickPicture(program, *pair[0]);
                ClickPicture(program, *second);
                matched = true;
                // One pair per step, so its match animation is awaited before the next pair is
                // chosen.
                break;
            }
            if (!matched) {
                const std::vector<const hom::HOMPairEntry*> odd = Unfound(*game, -1);
                if (odd.empty()) return false;  // nothing left that can win
                // Set before the click, because the frames run by the click may already close the
                // game.
                last_click = true;
                ClickPicture(program, *odd[0]);
            }
        } else {
            // col_oddone: the odd picture; col_onlypair: the two of the pair.
            const std::vector<const hom::HOMPairEntry*> special = Unfound(*game, -1);
            if (special.empty()) return false;
            const hom::HOMPairEntry* second = special.size() > 1 ? special[1] : nullptr;
            // Evaluated before the click for the match about to be made: with 2 found and 3
            // needed, 2 + 1 reaches 3 and a close is a win; with 1 found it is not.
            last_click = game->GetFoundCount() + 1 >= game->GetNeededCount();
            ClickPicture(program, *special[0]);
            // The second picture is clicked only if the first click left the same game open and
            // started no animation.
            if (second && OpenPairs(record) == game && !game->GetAnimation())
                ClickPicture(program, *second);
        }
        ProgramAccess::Step(program, 1);
        game = OpenPairs(record);
        if (!game) return last_click;  // won and closed within the frame
        if (game->IsWon()) return true;
    }
    return false;
}

}  // namespace puzzleplay
