#include "datacheck/game_check.h"

#include <filesystem>
#include <memory>
#include <vector>

#include "datacheck/game_checks.h"

namespace datacheck {

namespace game {

namespace {

// The checks in the order they run, one line each.
class CheckList {
public:
    template <class Check>
    CheckList& Add() {
        checks_.push_back(std::make_unique<Check>());
        return *this;
    }
    void Run(GameContext& game) {
        for (const std::unique_ptr<GameCheck>& check : checks_) check->Run(game);
    }

private:
    std::vector<std::unique_ptr<GameCheck>> checks_;
};

void RegisterChecks(CheckList& checks) {
    checks.Add<MapCheck>();
    checks.Add<MinigameRowsCheck>();
    checks.Add<DifferenceLevelsCheck>();
    checks.Add<DifferencesSeenCheck>();
    checks.Add<JigsawLevelsCheck>();
    checks.Add<JigsawPiecesAlikeCheck>();
    checks.Add<CounterfeitLevelsCheck>();
    checks.Add<RoomLevelsCheck>();
    checks.Add<RoomReportCheck>();
    checks.Add<ThingAreaCheck>();
    checks.Add<FootingCheck>();
    checks.Add<HiddenThingsCheck>();
    checks.Add<PanelsOverCheck>();
    checks.Add<ThingsSeenCheck>();
    checks.Add<KindsCheck>();
    checks.Add<CounterfeitLooksCheck>();
    checks.Add<CounterfeitChangesCheck>();
    checks.Add<ThingColoursCheck>();
    checks.Add<ThingOutlinesCheck>();
    checks.Add<ThingSizesCheck>();
    checks.Add<ClueColoursCheck>();
    checks.Add<ClueSpoutsCheck>();
    checks.Add<ThinPartsCheck>();
    checks.Add<ConstantsCheck>();
    checks.Add<ShopCheck>();
    checks.Add<ShopViewCheck>();
    checks.Add<TrophiesCheck>();
    checks.Add<AudioCheck>();
}

}  // namespace

}  // namespace game

std::vector<Finding> CheckGameTables(const Options& options, DataFiles& files) {
    if (!std::filesystem::exists(std::filesystem::path(options.data) / "infos" / "map.lua"))
        return {};
    game::GameContext context(options, files);
    game::CheckList checks;
    game::RegisterChecks(checks);
    checks.Run(context);
    return context.TakeFindings();
}

}  // namespace datacheck
