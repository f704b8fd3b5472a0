// The checks of the game's own tables, each a class of its own over the shared context
// (game_context.h), which works out what they ask for on first use: a check only reports, and
// finds its faults alone or in any order. game_check.cpp registers them, one line each.
#pragma once

#include <set>
#include <string>

#include "datacheck/game_context.h"

namespace datacheck::game {

class GameCheck {
public:
    virtual ~GameCheck() = default;
    virtual void Run(GameContext& game) = 0;
};

// --- the tables (game_check_tables.cpp) ---
// The map: names, signs, at most 15 places, what unlocks each.
class MapCheck final : public GameCheck {
public:
    void Run(GameContext& game) override;
};
// The constants the game reads, and the rewards it pays.
class ConstantsCheck final : public GameCheck {
public:
    void Run(GameContext& game) override;
};
// The shop's items: their categories, names, icons and prices.
class ShopCheck final : public GameCheck {
public:
    void Run(GameContext& game) override;
};
// The trophies: their shelf's layers and icons, and where the last one comes.
class TrophiesCheck final : public GameCheck {
public:
    void Run(GameContext& game) override;
};

// --- the levels (game_check_levels.cpp) ---
// The minigame rows: places, slots, modes, times and unlock levels without gaps.
class MinigameRowsCheck final : public GameCheck {
public:
    void Run(GameContext& game) override;
};
// A room level has enough things for its goal, and what its list shows has a text.
class RoomLevelsCheck final : public GameCheck {
public:
    void Run(GameContext& game) override;

private:
    void CheckRoom(GameContext& game, const Level& level);
};

// --- find the differences (game_check_differences.cpp) ---
// A level's pictures, and a difference's clickable area: a player clicks the clock, not its
// recoloured rim, so a difference cut to its changed pixels leaves the middle dead (a warning).
class DifferenceLevelsCheck final : public GameCheck {
public:
    void Run(GameContext& game) override;

private:
    void CheckArea(GameContext& game, const std::string& level, const std::string& row,
                   const std::string& image);
};

// Every change of a level shows at a glance (look/difference_look.h): a colour, a part gone or
// added, a thing moved clear of where it stood; not a thing moved, grown or mirrored within its own
// size (game_check_differences_seen.cpp).
class DifferencesSeenCheck final : public GameCheck {
public:
    void Run(GameContext& game) override;
};

// --- jigsaws (game_check_jigsaw.cpp) ---
// A level's pieces, pictures and layout; its start points hold every piece wholly on the
// screen, clear of its widgets, off the picture's cells and clear of each other.
class JigsawLevelsCheck final : public GameCheck {
public:
    void Run(GameContext& game) override;

private:
    void CheckStarts(GameContext& game, const std::string& level, const std::string& layout);
};

// A jigsaw whose pieces look alike on the table at a glance gives a new player the time to try
// each of them in both cells (game_check_jigsaw_looks.cpp).
class JigsawPiecesAlikeCheck final : public GameCheck {
public:
    void Run(GameContext& game) override;
};

// --- counterfeits (game_check_counterfeits.cpp) ---
// A round of a counterfeit level has its layout, board, record and pictures, and can be won.
class CounterfeitLevelsCheck final : public GameCheck {
public:
    void Run(GameContext& game) override;

private:
    void CheckLevel(GameContext& game, const Level& level, const std::string& set, bool odd);
};
// A counterfeit differs from its genuine thing, and near twins of a pairs round from each
// other, where a player sees it.
class CounterfeitLooksCheck final : public GameCheck {
public:
    void Run(GameContext& game) override;
};
// Each of those shows a change a player sees at the size and the turns of its board.
class CounterfeitChangesCheck final : public GameCheck {
public:
    void Run(GameContext& game) override;
};

// --- what a room level shows (game_check_room_view.cpp) ---
// With --rooms: how many things each room level shows and may ask for.
class RoomReportCheck final : public GameCheck {
public:
    void Run(GameContext& game) override;
};
// A thing a room level may ask for lies more than 10% under a layer drawn in front of it or
// under the mode's screen; its worst level is told.
class HiddenThingsCheck final : public GameCheck {
public:
    void Run(GameContext& game) override;
};
// Nothing but the things the level may ask for lies under a panel of its screen.
class PanelsOverCheck final : public GameCheck {
public:
    void Run(GameContext& game) override;
};
// Each thing the level may ask for stands out, no drawing behind it fills the hollows of its
// outline (a banana on a letter), and nothing else it draws looks like it.
class ThingsSeenCheck final : public GameCheck {
public:
    void Run(GameContext& game) override;
};

// --- rooms (game_check_footing.cpp, game_check_kinds.cpp, game_check_pictures.cpp) ---
// Every thing, piece of scenery and pile of coins of a room that tells where its things rest
// (RestsOn) rests there.
class FootingCheck final : public GameCheck {
public:
    void Run(GameContext& game) override;

private:
    void CheckRoom(GameContext& game, const RoomView& view);
};
// Every trophy of the shop stands on a board of its case (trophies/trophies.lua's RestsOn)
// whichever of the case's items is bought: its whole base on it, its weight over its base.
class TrophyFootingCheck final : public GameCheck {
public:
    void Run(GameContext& game) override;
};
// The kinds of a room's drawings (infos/thing_kinds.lua) against what the level asks for: no
// drawing a player takes for a thing asked for that is not it, no thing of the character's set
// outside it.
class KindsCheck final : public GameCheck {
public:
    void Run(GameContext& game) override;

private:
    void CheckLevel(GameContext& game, const RoomLevel& level, std::set<std::string>& told);
};
// A warning when a room thing's clickable pixels are too thin for a click to find.
class ThingAreaCheck final : public GameCheck {
public:
    void Run(GameContext& game) override;

private:
    void CheckThing(GameContext& game, const std::string& file, const std::string& row,
                    const std::string& image);
};
// Every furniture item of rooms/shop.lua shows most of its picture: neither the shop's card
// (ui/oxr_shop.ui) nor another category's item in front covers it.
class ShopViewCheck final : public GameCheck {
public:
    void Run(GameContext& game) override;
};

// --- how the rooms' things look (game_check_looks.cpp): each room's drawing of a thing against
// its own picture (its icon), its drawings in other rooms and its clues ---
// A drawing in colours other than its own picture's is another thing (a teal key).
class ThingColoursCheck final : public GameCheck {
public:
    void Run(GameContext& game) override;
};
// A drawing's outer rings are in hues its own picture shows, darker or lighter.
class ThingOutlinesCheck final : public GameCheck {
public:
    void Run(GameContext& game) override;
};
// A drawing shows a fair share of its size elsewhere, in pixels, in height and width, and in
// the shape of its box.
class ThingSizesCheck final : public GameCheck {
public:
    void Run(GameContext& game) override;
};
// A colour a clue names (in any language) shows in the thing's icon and every drawing.
class ClueColoursCheck final : public GameCheck {
public:
    void Run(GameContext& game) override;
};
// A spout a clue names is drawn as a tube, not a line.
class ClueSpoutsCheck final : public GameCheck {
public:
    void Run(GameContext& game) override;
};
// The thin parts a clue names, or that a thing is known by, stand out from what lies round the
// thing in a room.
class ThinPartsCheck final : public GameCheck {
public:
    void Run(GameContext& game) override;
};

// --- sounds (game_check_audio.cpp) ---
// Every sound the game plays, with a sound bank.
class AudioCheck final : public GameCheck {
public:
    void Run(GameContext& game) override;
};

}  // namespace datacheck::game
