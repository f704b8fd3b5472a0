// What the data check spends on a data file is bounded as the game bounds it: each file runs once,
// on its own account, whatever number of checks read it, and a list is read as the game reads it,
// to the game's bound for it; a list whose length lies past its rows costs the rows it has.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "datacheck/data_files.h"
#include "datacheck/game_check.h"
#include "datacheck/game_checks.h"
#include "datacheck/game_context.h"
#include "datacheck_run.h"
#include "support/test_files.h"

namespace {

namespace fs = std::filesystem;

using datacheck_run::DataCopy;
using datacheck_run::kCleanGame;
using datacheck_run::PrintedLines;
using datacheck_run::RunCheck;

// The room of the clean campaign that four levels, its pictures' checks and its footing read, and
// the tables every level's check reads.
const char* const kRead[] = {"rooms/hill/hill.lua", "infos/minigames.lua", "infos/map.lua",
                             "infos/room.lua", "infos/items.lua"};

TEST(DataCheckBudget, EachFileRunsOnceWhateverNumberOfChecksReadIt) {
    for (const char* tail : {"", "while true do end\n"}) {
        SCOPED_TRACE(*tail ? "the room spinning" : "the clean room");
        const DataCopy data(kCleanGame, "datacheck_budget");
        const std::string room = data.Path() + "/rooms/hill/hill.lua";
        ASSERT_TRUE(vt_test::WriteFile(room, vt_test::ReadFile(room) + tail));
        datacheck::Options options;
        options.data = data.Path();
        datacheck::DataFiles files;
        datacheck::game::GameContext context(options, files);
        for (const auto& check : datacheck::GameChecks()) check->Run(context);
        for (const char* file : kRead) EXPECT_EQ(files.Runs(file), 1) << file;
        // every file of the data, once at most
        for (const auto& entry : fs::recursive_directory_iterator(data.Path())) {
            const std::string rel = fs::relative(entry.path(), data.Path()).generic_string();
            EXPECT_LE(files.Runs(rel), 1) << rel;
        }
        // the spinning room refused once, in one line
        EXPECT_EQ(files.Findings().size(), *tail ? 1u : 0u);
    }
}

// A list whose rows stand at 1, 2, 4 ... 2^29 (Lua gives its length as 2^29) is read by its 30
// rows; a list past the game's bound for it is read to the bound, and that is told.
TEST(DataCheckBudget, ListsAreReadAsFarAsTheGameReadsThem) {
    const DataCopy data(kCleanGame, "datacheck_budget_lists");
    const std::string shop = data.Path() + "/infos/shop.lua";
    ASSERT_TRUE(vt_test::WriteFile(
        shop, vt_test::ReadFile(shop) +
                  "for k = 29, 0, -1 do Shop[2^k] = { Name = 'rm000_clock_' .. k, Type = "
                  "'clocks' } end\n"));
    const std::string rounds = data.Path() + "/infos/counterfeit_data.lua";
    ASSERT_TRUE(vt_test::WriteFile(
        rounds, vt_test::ReadFile(rounds) +
                    "for i = 3, 2100 do Counterfeit_data[i] = { Round = 1 } end\n"));
    const auto r = RunCheck({"--data", data.Path()});
    ASSERT_TRUE(r.exited) << r.out;
    EXPECT_EQ(r.code, 1) << r.out;
    const std::vector<std::string> lines = PrintedLines(r.out);
    int clocks = 0;
    for (const std::string& line : lines)
        clocks += line.find("infos/shop.lua: rm000_clock_") == 0 &&
                  line.find(": Type: no category clocks: never offered") != std::string::npos;
    EXPECT_EQ(clocks, 30) << r.out;
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "infos/counterfeit_data.lua: Counterfeit_data: -: has 2100 rows, more than "
                        "2048: 52 left out, as the game leaves them out"),
              lines.end())
        << r.out;
}

}  // namespace
