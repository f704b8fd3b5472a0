#include "datacheck/game_check.h"

#include "datacheck/game_checker.h"

namespace datacheck {

std::vector<Finding> CheckGameTables(const Options& options) {
    if (!std::filesystem::exists(std::filesystem::path(options.data) / "infos" / "map.lua"))
        return {};
    return game::GameChecker(options).Run();
}

}  // namespace datacheck
