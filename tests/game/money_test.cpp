// The game's money: what the player has grows and shrinks, never below nothing, and what was
// earned is counted apart; amounts are grouped in threes as the player's language writes them.
#include <gtest/gtest.h>

#include <string>

#include "core/game_rms.h"
#include "game/data/oxr_game_rms.h"
#include "game/data/oxr_save.h"
#include "support/test_files.h"

namespace {

namespace save = oxr::save;

// The money functions take no store argument: they work on the one given to SetRMS, so each test
// registers its own store with one current profile to hold the amounts.
class Money : public ::testing::Test {
protected:
    void SetUp() override {
        rms_.Load();
        SetRMS(&rms_);
        ASSERT_TRUE(rms_.AddProfile("ann", "english", "here"));
        rms_.SetProfile(0);
    }
    // Unregisters the store before the fixture's members are destroyed, so no pointer to a dead
    // rms_ is left behind.
    void TearDown() override { SetRMS(nullptr); }

    // Declared before rms_, which builds its path from it.
    vt_test::TempFolder dir_{"oxr_money"};
    oxr::OXRGameRMS rms_{dir_ / "oxr_quellfar.rms", nullptr};
};

TEST_F(Money, SpendingStopsAtNothingAndOnlyGainsCountAsEarned) {
    oxr::SetInt(save::kMoney, 100);
    oxr::SetInt(save::kMoneyEarned, 40);
    oxr::AddMoney(250);
    EXPECT_EQ(oxr::GetInt(save::kMoney), 350);
    EXPECT_EQ(oxr::GetInt(save::kMoneyEarned), 290);
    // 350 - 500 would be -150, so the money stops at 0, while the earned total ignores the loss
    // and stays at 290.
    oxr::AddMoney(-500);
    EXPECT_EQ(oxr::GetInt(save::kMoney), 0);
    EXPECT_EQ(oxr::GetInt(save::kMoneyEarned), 290);
}

TEST_F(Money, AmountsAreGroupedAsTheLanguageWritesThem) {
    struct Case {
        const char* language;
        int amount;
        const char* grouped;
    };
    for (const Case& c : {Case{"english", 2395, "2,395"}, Case{"german", 2395, "2.395"},
                          Case{"german", 1234567, "1.234.567"}, Case{"english", 999, "999"},
                          Case{"german", 0, "0"}, Case{"french", 12000, "12,000"}}) {
        // The grouping follows the store's current language, so this must come before both calls.
        rms_.SetLanguage(c.language);
        EXPECT_EQ(oxr::GroupMoney(c.amount), c.grouped) << c.language;
        EXPECT_EQ(oxr::FormatMoney(c.amount), std::string("$ ") + c.grouped) << c.language;
    }
}

}  // namespace
