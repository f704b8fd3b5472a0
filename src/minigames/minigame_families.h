// The registration functions of the minigame families; RegisterBuiltinMinigames calls each.
#pragma once

namespace hom {

class HOMMinigameFactory;

// ho_normal, ho_slave, ho_extgroups, closeup
void RegisterHiddenObjectMinigames(HOMMinigameFactory& factory);
// partswap, pictureswap, groupswap, spriteswap
void RegisterSwapMinigames(HOMMinigameFactory& factory);
// combi, combi_rot, combi_switch
void RegisterCombinationMinigames(HOMMinigameFactory& factory);

// pictureslide, vertmatchslide
void RegisterSlidingMinigames(HOMMinigameFactory& factory);

// jigsaw
void RegisterJigsawMinigames(HOMMinigameFactory& factory);
// col_allpair, col_oddone, col_onlypair
void RegisterPairMinigames(HOMMinigameFactory& factory);

// tripeaks
void RegisterCardMinigames(HOMMinigameFactory& factory);
// colordrop
void RegisterDropMinigames(HOMMinigameFactory& factory);
// selection, simonsays
void RegisterSelectionMinigames(HOMMinigameFactory& factory);

}  // namespace hom
