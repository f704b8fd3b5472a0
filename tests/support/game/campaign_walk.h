// The campaign played in the real game as a player plays it: from the shop to the map, a sign,
// the slot of the story level, the mode played to its summary by a solver, and back to the shop,
// every story page, help box and tutorial box on the way clicked away. Each solver sees what the
// player sees (the list, the clues, the customers' wishes, the pictures) and takes from the
// level's data files only where to click:
//   df  the centre of each difference not yet found (the left half is the right minus 512 px);
//   js  each piece dragged onto its record's X/Y;
//   cf  the two pictures of one name;    rc  the picture whose name is there once;
//   nh, ho, pc, rm  an uncovered opaque pixel of each thing wanted.
// Built on the game kit: its player, its clicks (each move-then-click followed by two frames
// here), its popups, texts and save integers.
#pragma once

#include <SDL.h>

#include <set>
#include <string>
#include <vector>

#include "game/data/oxr_tables.h"
#include "game/modes/oxr_minigame_state.h"
#include "hom/items/hom_item.h"
#include "hom/room/hom_room.h"
#include "support/game/game_kit.h"
#include "support/mode_points.h"

namespace campaign {

// One level as the walk played it.
struct LevelResult {
    int level = 0;  // its UnlockLevel
    int location = 0;
    int slot = 0;
    std::string type;
    int stars = 0;
    int total = 0;  // the money the summary paid
};

using modepoints::ViewPoint;

// The location and slot whose UnlockLevel is `level`; false when no slot has it.
bool FindLevel(int level, int& location, int& slot);

class CampaignWalk : public gamekit::GameKit {
protected:
    // --- the way through the screens ---
    // One popup, story page or tutorial box that waits for the player, clicked away; false
    // when none waits (a frame is not run then).
    bool DismissOne();
    // Frames until `done()` holds, clicking away whatever waits in between; false after `max`.
    template <class F>
    bool Through(F done, int max = 3000) {
        for (int i = 0; i < max; ++i) {
            if (done()) return true;
            if (!DismissOne() && !RunFrames(1)) return false;
        }
        return done();
    }
    // The new player typed in on the menu's form, PLAY and timed play chosen.
    void TypeNewPlayer(const std::string& name);
    // A player who has played up to story level `level` with `money`, the shop's introduction
    // done, saved; the program started again (seeded with `seed`) and PLAY clicked, up to the
    // shop. Tutorials off, or on with what the first levels showed already seen (every mode's
    // first help, the customers' first lessons) and the rest still to come.
    void SavedPlayerAt(int level, int money, unsigned seed, bool tutorials = false);
    // The opening story paged through with its next button, up to the shop.
    void PageOpeningStory(std::vector<std::string>& pages);
    // From the shop or the map: the sign and the slot of the story level (or, without
    // `by_map`, the shop's play button), played to the shop (or to the final scene after the
    // last level). The result in `out`.
    void PlayNextLevel(LevelResult& out, bool by_map = true);
    // As PlayNextLevel, up to the mode on screen (`out` without stars and pay).
    void OpenNextLevel(LevelResult& out, bool by_map = true);
    // In the shop: the buy button, the first category on offer and its first piece bought.
    // The category's index and the price paid.
    void BuyFirstOnOffer(int& category, int& price);
    // The save on disk matches the level just played: its stars, the story level after it and
    // the money (`money` the money before the level).
    void CheckSaveAfter(const LevelResult& result, int money);

    // --- the solvers: one action of the mode (a find, a drag, a pair); false when nothing
    // could be done this frame ---
    bool StepDF();
    bool StepJS();
    bool StepCF();
    bool StepRC();
    bool StepNH();
    bool StepHO();
    bool StepPC();
    bool StepRM();
    bool Step(const std::string& type);
    // The mode on screen played until it is over.
    void Solve(const std::string& type);
    // What the player sees of the mode on screen, for a failure: the state and what lies on
    // top (popups, tutorial box, story, flights), whether input is taken, the mode's own view
    // (the clue and the thing it names, the customers, the list, the set, the pictures) with
    // each wanted thing's flags and whether a pixel picks it, and the solver's last click with
    // what the room picks there now.
    std::string Describe(const std::string& type);

    // --- input as a player makes it ---
    // Each click moves the pointer there first and is followed by this many frames.
    static constexpr int kClickFrames = 2;
    void Drag(int x0, int y0, int x1, int y1);
    // An uncovered opaque pixel of `item` in the mode's room, away from the bar and (for the
    // customers) their column; false when none.
    static bool PointOn(hom::HOMRoom* room, hom::HOMItem* item, int& x, int& y, bool column);
    // Clicks the thing; false when no pixel of it can be clicked.
    bool ClickThing(hom::HOMRoom* room, hom::HOMItem* item, bool column = false);

    static oxr::OXRMinigameState* Mode() { return oxr::GetCurrentMinigameState(); }

    // A button of the shop's panel (other screens have buttons of the same names).
    static ui::UIWidget* ShopButton(const std::string& name);
    // The map's radial menu standing still.
    bool RadialSettled();

    // The generators the game draws from (std::rand and the twister) seeded; the program seeds
    // std::rand from the wall clock when it starts, so this comes after every start.
    static void Seed(unsigned seed);

private:
    // Things a click did not take in this game (a customer wanted another of that name).
    std::set<const hom::HOMItem*> refused_;
    // The thing the solver's last click aimed at (empty: none yet).
    std::string last_aim_;
};

}  // namespace campaign
