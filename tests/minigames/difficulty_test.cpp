// The difficulty table: shares read and normalised per level, and the chooser's class quotas
// (an unfilled quota passes on, classes out of range are clamped, and never more picks than
// asked even when the rounded quotas add up to more).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "minigames/base/hom_difficulty.h"
#include "support/log_capture.h"
#include "support/room_fixture.h"

namespace {

using hom::HOMDifficulty;
using hom::HOMItem;
using hom::HOMRoom;

class Difficulty : public roomtest::RoomTest {
protected:
    std::unique_ptr<HOMDifficulty> Table(const std::string& rows) {
        PutText("infos/difficulty.lua", "Difficulty = {\n" + rows + "\n}\n");
        return std::make_unique<HOMDifficulty>("infos/difficulty.lua");
    }
    // A room of `easy`, `medium`, `hard` and odd-class items (visible records).
    HOMRoom* Room(int easy, int medium, int hard, const std::string& odd = "") {
        PutSolid("pit/box.tga", 8, 8, 0xFFFFFFFFu);
        std::string layers, items;
        int n = 0;
        auto add = [&](const std::string& name, int cls) {
            layers += "{ Name = \"" + name +
                      "\", Image = \"box.tga\", X = " + std::to_string(10 * n++) +
                      ", Y = 10, Width = 8, Height = 8, LayerID = 1 },\n";
            items += "{ Name = \"" + name +
                     "\", IsVisible = true, Difficulty = " + std::to_string(cls) + " },\n";
        };
        for (int i = 0; i < easy; ++i) add("e" + std::to_string(i), 0);
        for (int i = 0; i < medium; ++i) add("m" + std::to_string(i), 1);
        for (int i = 0; i < hard; ++i) add("h" + std::to_string(i), 2);
        if (!odd.empty()) add("odd", std::atoi(odd.c_str()));
        PutText("pit/pit.lua", "Layers = {\n" + layers + "}\n");
        PutTables(R"({ Name = "pit", File = "pit/pit.lua" },)", items);
        return LoadRoom("pit");
    }
    static int CountPrefix(const std::vector<HOMItem*>& items, char prefix) {
        int n = 0;
        for (const HOMItem* item : items) n += item->GetName()[0] == prefix;
        return n;
    }
};

TEST_F(Difficulty, RowsAreNormalisedAndEmptyOrMissingRowsShareEqually) {
    auto table = Table(R"({ Difficulty = "medium", easy = 2, medium = 1, hard = 1 },
   { Difficulty = "HARD", easy = 0, medium = 0, hard = 0 },
   { Difficulty = "insane", easy = -3, medium = 0, hard = 2 },
   { Difficulty = "insane", easy = 1, medium = 1, hard = 2 },)");
    EXPECT_FLOAT_EQ(table->GetShare(1, 0), 0.5f);
    EXPECT_FLOAT_EQ(table->GetShare(1, 1), 0.25f);
    EXPECT_FLOAT_EQ(table->GetShare(1, 2), 0.25f);
    for (int c = 0; c < 3; ++c) {
        EXPECT_FLOAT_EQ(table->GetShare(2, c), 0.33333334f);  // all zero
        EXPECT_FLOAT_EQ(table->GetShare(0, c), 0.33333334f);  // no row
    }
    // The later row for a level wins.
    EXPECT_FLOAT_EQ(table->GetShare(3, 2), 0.5f);
    EXPECT_EQ(HOMDifficulty::LevelIndex("Insane"), 3);
    EXPECT_EQ(HOMDifficulty::LevelIndex("nonsense"), 0);
    EXPECT_STREQ(HOMDifficulty::LevelName(7), "easy");
}

TEST_F(Difficulty, AMissingFileSharesEqually) {
    vt_test::QuietLog quiet;
    HOMDifficulty table("infos/none.lua");
    EXPECT_FLOAT_EQ(table.GetShare(0, 1), 0.33333334f);
}

TEST_F(Difficulty, QuotasPassOnAndPicksStopAtTheCount) {
    struct Case {
        const char* rows;
        int easy, medium, hard, count;
        int want_easy, want_medium, want_hard;
    };
    const Case cases[] = {
        // All easy wanted, only two easy there: the rest comes from the next classes.
        {R"({ Difficulty = "easy", easy = 1 },)", 2, 0, 5, 4, 2, 0, 2},
        // More asked than there are candidates: all of them.
        {R"({ Difficulty = "easy", easy = 1 },)", 1, 1, 1, 5, 1, 1, 1},
        // Halves round up to 2 + 2 for 3 items: still only 3 picked.
        {R"({ Difficulty = "easy", easy = 1, medium = 1 },)", 4, 4, 0, 3, 2, 1, 0},
        // Hard only.
        {R"({ Difficulty = "easy", hard = 1 },)", 3, 3, 3, 2, 0, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        auto table = Table(c.rows);
        HOMRoom* room = Room(c.easy, c.medium, c.hard);
        ASSERT_NE(room, nullptr);
        std::vector<HOMItem*> out;
        const int n = table->PickFromAll(out, room->GetItems(), c.count, 0, nullptr);
        EXPECT_EQ(n, int(out.size()));
        EXPECT_EQ(CountPrefix(out, 'e'), c.want_easy);
        EXPECT_EQ(CountPrefix(out, 'm'), c.want_medium);
        EXPECT_EQ(CountPrefix(out, 'h'), c.want_hard);
    }
}

TEST_F(Difficulty, ClassesOutOfRangeAreClampedAndTheFilterDecides) {
    auto table = Table(R"({ Difficulty = "easy", hard = 1 },)");
    HOMRoom* room = Room(2, 0, 0, "7");
    ASSERT_NE(room, nullptr);
    std::vector<HOMItem*> out;
    EXPECT_EQ(table->PickFromAll(out, room->GetItems(), 1, 0, nullptr), 1);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0]->GetName(), "odd");  // class 7 counts as hard
    out.clear();
    EXPECT_EQ(table->PickFromAll(out, room->GetItems(), 3, 0,
                                 [](HOMItem* item) { return item->GetName() == "e1"; }),
              1);
    EXPECT_EQ(out[0]->GetName(), "e1");
    out.clear();
    EXPECT_EQ(table->PickFromAll(out, room->GetItems(), 2, 9, nullptr), 0);  // no such level
}

}  // namespace
