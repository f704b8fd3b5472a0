// The checks of the game's tables each work out what they read (the map's places, the levels, the
// room levels and their rooms) through the shared context on first use: run alone, or all of them
// in the reverse order, each finds what it finds in the tool's own order.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "datacheck/data_files.h"
#include "datacheck/game_check.h"
#include "datacheck/game_checks.h"
#include "datacheck/game_context.h"
#include "datacheck_run.h"
#include "support/test_files.h"

namespace {

using datacheck::game::GameCheck;

// The lines of the findings the checks make, run in the order given on a context of their own.
std::vector<std::string> Findings(const std::string& data, const std::vector<GameCheck*>& checks) {
    datacheck::Options options;
    options.data = data;
    datacheck::DataFiles files;
    datacheck::game::GameContext context(options, files);
    for (GameCheck* check : checks) check->Run(context);
    std::vector<std::string> lines;
    for (const datacheck::Finding& f : context.TakeFindings()) lines.push_back(f.Line());
    return lines;
}

bool Has(const std::vector<std::string>& lines, const std::string& text) {
    for (const std::string& line : lines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

TEST(DataCheckOrder, EachCheckFindsItsFaultsAloneAndInAnyOrder) {
    const datacheck_run::DataCopy data(datacheck_run::kCleanGame, "datacheck_order");
    // Faults for checks at both ends of the list: a room level without its room, a clue's text
    // missing, a jigsaw start point on the picture (the levels' checks), and things that rest on
    // nothing (a room's footing, read from the room levels' rooms).
    ASSERT_TRUE(data.Edit("infos/room.lua", "\"hill_pc\", ", "\"hill_pq\", "));
    ASSERT_TRUE(data.Edit("localization/english.txt", "CLUE_cup_2 = It holds hot tea.\n", ""));
    ASSERT_TRUE(data.Edit("layouts/js_quay.lua", "{ x = 0.2, y = 0.5, Rot = 0 }",
                          "{ x = 0.1, y = 0.14, Rot = 0 }"));
    const std::string room = data.Path() + "/rooms/hill/hill.lua";
    ASSERT_TRUE(
        vt_test::WriteFile(room, vt_test::ReadFile(room) + "RestsOn = { { Floor = 700 } }\n"));
    for (const char* name : {"cup", "pot", "jug", "fan", "coins_1"})
        ASSERT_TRUE(vt_test::WritePng(data.Path() + "/rooms/hill/" + name + ".png",
                                      datacheck_run::Disc(datacheck_run::OwnColour(name))));

    const std::vector<std::unique_ptr<GameCheck>> checks = datacheck::GameChecks();
    std::vector<GameCheck*> forward, reversed;
    for (const auto& check : checks) forward.push_back(check.get());
    reversed.assign(forward.rbegin(), forward.rend());
    const std::vector<std::string> all = Findings(data.Path(), forward);
    EXPECT_TRUE(Has(all, "infos/minigames.lua: Place2/2: Data: no room hill_pc")) << all.size();
    EXPECT_TRUE(Has(all, "infos/itemclues.lua: item_cup: Clue_2: no text CLUE_cup_2 in english"));
    EXPECT_TRUE(Has(all, "layouts/js_quay.lua: Layout: points: #2 put a piece on the picture"));
    EXPECT_TRUE(Has(all, "rooms/hill/hill.lua: item_cup: -: its foot ("));
    EXPECT_TRUE(Has(all, "rooms/hill/hill.lua: pickup_money_1: -: its foot ("));
    EXPECT_EQ(Findings(data.Path(), reversed), all);

    // each alone finds its part of them, and together they find them all
    std::set<std::string> alone;
    for (GameCheck* check : forward) {
        const std::vector<std::string> lines = Findings(data.Path(), {check});
        for (const std::string& line : lines) {
            EXPECT_TRUE(Has(all, line)) << line;
            alone.insert(line);
        }
    }
    EXPECT_EQ(std::vector<std::string>(alone.begin(), alone.end()), all);
    // the footing's check alone: every thing of the hill room, and its coins, above the floor
    datacheck::game::FootingCheck footing_check;
    const std::vector<std::string> footing = Findings(data.Path(), {&footing_check});
    EXPECT_EQ(footing.size(), 5u);
    EXPECT_TRUE(Has(footing, "rooms/hill/hill.lua: item_fan: -: its foot ("));
}

}  // namespace
