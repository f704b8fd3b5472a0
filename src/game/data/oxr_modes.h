// The game's eight modes, written once: each mode's record Type, the name of its game state and
// its screen file. The modes' states take their names and screen files from here; the list of
// the game's states, the states the set-up makes (oxr_states.cpp, held to this table when it
// is built) and the state a record's Type starts (FindMode) are made from it.
#pragma once

#include <string>

namespace oxr {

struct OXRModeInfo {
    const char* type;     // the minigame record's Type
    const char* state;    // the game state's name: "minigame_" + type
    const char* ui_file;  // the state's screen file
};

namespace mode {
constexpr OXRModeInfo kDF{"df", "minigame_df", "ui/minigame_df.ui"};
constexpr OXRModeInfo kCF{"cf", "minigame_cf", "ui/minigame_cf.ui"};
constexpr OXRModeInfo kRC{"rc", "minigame_rc", "ui/minigame_rc.ui"};
constexpr OXRModeInfo kJS{"js", "minigame_js", "ui/minigame_js.ui"};
constexpr OXRModeInfo kRM{"rm", "minigame_rm", "ui/minigame_rm.ui"};
constexpr OXRModeInfo kPC{"pc", "minigame_pc", "ui/minigame_pc.ui"};
constexpr OXRModeInfo kHO{"ho", "minigame_ho", "ui/minigame_ho.ui"};
constexpr OXRModeInfo kNH{"nh", "minigame_nh", "ui/minigame_nh.ui"};
}  // namespace mode

// In the order the game registers them (a mode's base before the modes built on it).
constexpr OXRModeInfo kModes[] = {mode::kDF, mode::kCF, mode::kRC, mode::kJS,
                                  mode::kRM, mode::kPC, mode::kHO, mode::kNH};

// The row of the mode whose records have that Type, exactly as written; null: no mode.
const OXRModeInfo* FindMode(const std::string& type);

}  // namespace oxr
