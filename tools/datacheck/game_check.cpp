/*
 * Builds the list of game checks and runs them one after another over a single GameContext, which
 * gathers their findings and reads data through the caller's DataFiles.
 */
#include "datacheck/game_check.h"

#include <filesystem>
#include <memory>
#include <vector>

#include "datacheck/game_checks.h"

namespace datacheck {

namespace {

// The comma fold pushes left to right, so the vector keeps the order of the template arguments.
// Each type needs a default constructor and GameCheck as its base.
template <class... Check>
std::vector<std::unique_ptr<game::GameCheck>> Make() {
    std::vector<std::unique_ptr<game::GameCheck>> checks;
    (checks.push_back(std::make_unique<Check>()), ...);
    return checks;
}

}  // namespace

std::vector<std::unique_ptr<game::GameCheck>> GameChecks() {
    using namespace game;
    return Make<MapCheck, MinigameRowsCheck, DifferenceLevelsCheck, DifferencesSeenCheck,
                JigsawLevelsCheck, JigsawPiecesAlikeCheck, CounterfeitLevelsCheck, RoomLevelsCheck,
                RoomReportCheck, ThingAreaCheck, FootingCheck, HiddenThingsCheck, PanelsOverCheck,
                ThingsSeenCheck, KindsCheck, CounterfeitLooksCheck, CounterfeitChangesCheck,
                ThingColoursCheck, ThingOutlinesCheck, ThingSizesCheck, ClueColoursCheck,
                ClueSpoutsCheck, ThinPartsCheck, ConstantsCheck, ShopCheck, ShopViewCheck,
                TrophiesCheck, TrophyFootingCheck, AudioCheck>();
}

// Only the data folder itself is searched for the map, not the shared folders; without it the
// result is empty and no check runs.
std::vector<Finding> CheckGameTables(const Options& options, DataFiles& files) {
    if (!std::filesystem::exists(std::filesystem::path(options.data) / "infos" / "map.lua"))
        return {};
    game::GameContext context(options, files);
    for (const std::unique_ptr<game::GameCheck>& check : GameChecks()) check->Run(context);
    return context.TakeFindings();
}

}  // namespace datacheck
