// Every Constant the game's code reads by name is a row of the game's infos/constants.lua, so a
// mistyped key never falls back to its default unseen.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/data/oxr_constants.h"
#include "game/data/oxr_tables.h"

namespace {

namespace constant = oxr::constant;

TEST(ConstantKeys, EachKeyIsARowOfTheGamesTable) {
    const oxr::OXRConstants table(std::string(VT_SOURCE_DIR) + "/data/infos/constants.lua");
    ASSERT_GT(table.Count(), 0);
    for (const oxr::OXRConstantKey& key : constant::kAll)
        EXPECT_FALSE(std::isnan(table.GetValue(key.key, std::nanf("")))) << key.key;
}

}  // namespace
