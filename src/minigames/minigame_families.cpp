/*
 * Passes one factory to the nine family registration functions in turn, so a single call makes the
 * minigame names of all nine families known to it.
 */
#include "minigames/minigame_families.h"

#include "minigames/base/hom_minigame_base.h"

namespace hom {

void RegisterBuiltinMinigames(HOMMinigameFactory& factory) {
    RegisterHiddenObjectMinigames(factory);
    RegisterSlidingMinigames(factory);
    RegisterSwapMinigames(factory);
    RegisterCombinationMinigames(factory);
    RegisterJigsawMinigames(factory);
    RegisterPairMinigames(factory);
    RegisterCardMinigames(factory);
    RegisterDropMinigames(factory);
    RegisterSelectionMinigames(factory);
}

}  // namespace hom
