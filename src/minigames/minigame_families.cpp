#include "minigames/minigame_families.h"

#include "minigames/base/hom_minigame_base.h"

namespace hom {

void RegisterBuiltinMinigames(HOMMinigameFactory& factory) {
    RegisterHiddenObjectMinigames(factory);
    RegisterDropMinigames(factory);
    RegisterSelectionMinigames(factory);
}

}  // namespace hom
