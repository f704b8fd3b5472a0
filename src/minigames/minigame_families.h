// The registration functions of the minigame families; RegisterBuiltinMinigames calls each.
#pragma once

namespace hom {

class HOMMinigameFactory;

// ho_normal, ho_slave, ho_extgroups, closeup
void RegisterHiddenObjectMinigames(HOMMinigameFactory& factory);
// colordrop
void RegisterDropMinigames(HOMMinigameFactory& factory);
// selection, simonsays
void RegisterSelectionMinigames(HOMMinigameFactory& factory);

}  // namespace hom
