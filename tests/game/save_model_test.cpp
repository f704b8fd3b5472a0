// The game's save store and its script integers, checked by byte offset in the written file.
#include <gtest/gtest.h>

#include <string>

#include "core/game_rms.h"
#include "game/data/oxr_game_rms.h"
#include "game/data/oxr_save.h"
#include "support/log_capture.h"
#include "support/shell_harness.h"
#include "support/test_files.h"

namespace {

using oxr::OXRGameRMS;
namespace save = oxr::save;

// Start of profile 0's integers: 285 bytes ahead of the first profile record plus 24750 inside it,
// so 25035.
constexpr size_t kIntsOffset = 285 + 24750;

// Records lie 40751 bytes apart and an integer takes four. Index 431 of profile 0 is at 25035 + 4
// * 431 = 26759, and the same index of profile 1 at 67510.
size_t IntOffset(int profile, int index) { return kIntsOffset + 40751u * profile + 4u * index; }

// ReadU32 gives the raw bits; the cast makes a stored -7 compare as -7 and not as a huge unsigned
// number.
int32_t I32(const std::string& file, size_t at) { return int32_t(harness::ReadU32(file, at)); }

// Runs each test on a store in its own temporary folder, registered so that the free oxr functions
// reach it. No profile is added here, because some tests need the state before the first one.
class SaveModel : public ::testing::Test {
protected:
    void SetUp() override {
        // Loading with no file present already writes one: the damaged-file test below edits the
        // file at path_ without any Save.
        rms_.Load();
        SetRMS(&rms_);
    }
    void TearDown() override { SetRMS(nullptr); }

    // Members are built in this order: the path needs the folder, and the store needs the path.
    vt_test::TempFolder dir_{"oxr_save"};
    std::string path_ = dir_ / "oxr_quellfar.rms";
    OXRGameRMS rms_{path_, nullptr};
    vt_test::LogCapture log_{vt_test::LogCapture::Form::MessageOnly};
};

TEST_F(SaveModel, OneProfileFileHasTheGameVersionVolumesAndIntegersAtTheirOffsets) {
    ASSERT_TRUE(rms_.AddProfile("ann", "english", "here"));
    rms_.SetProfile(0);
    oxr::SetInt(save::kMoney, 1250);
    oxr::SetInt(save::kStoryLevel, 3);
    oxr::SetInt(save::kPlayMode, 2);
    oxr::SetStar(0, 0, 3);
    // 2999 is the last valid index; 3000 is refused in the out-of-range test.
    oxr::SetInt(2999, -7);
    ASSERT_TRUE(rms_.Save());

    const std::string file = vt_test::ReadFile(path_);
    // 285 + 7 * 40751 = 285542. The size does not depend on how many profiles are in use: a store
    // reset to no profiles has it too.
    ASSERT_EQ(file.size(), 285542u);
    EXPECT_EQ(harness::ReadU32(file, 0), 0x64666C74u);
    EXPECT_EQ(harness::ReadU32(file, 4), 620129u);
    EXPECT_EQ(harness::ReadU32(file, 12), harness::ExpectedChecksum(file));
    EXPECT_EQ(harness::ReadF32(file, 19), 50.0f);  // sound
    EXPECT_EQ(harness::ReadF32(file, 23), 50.0f);  // music
    EXPECT_EQ(I32(file, 26759), 1250);             // money of profile 0
    EXPECT_EQ(I32(file, 26763), 3);                // story level
    EXPECT_EQ(I32(file, 27055), 2);                // play mode
    EXPECT_EQ(I32(file, 25043), 3);                // stars of location 0, slot 0
    EXPECT_EQ(I32(file, IntOffset(0, 2999)), -7);
}

TEST_F(SaveModel, TheSecondProfilesIntegersLieOneProfileRecordFurther) {
    ASSERT_TRUE(rms_.AddProfile("ann", "english", "here"));
    ASSERT_TRUE(rms_.AddProfile("bo", "english", "here"));
    // The accessors write to the current profile, so the switch must come before the writes meant
    // for the second one.
    rms_.SetProfile(1);
    oxr::SetInt(save::kMoney, 77);
    // Locations are 20 integers apart with the open flag at 1 + 20 * location, so location 14 has
    // its flag at 281.
    oxr::UnlockLocation(14);
    rms_.SetProfile(0);
    EXPECT_EQ(oxr::GetInt(save::kMoney), 0);  // profile 0 keeps its own
    ASSERT_TRUE(rms_.Save());
    const std::string file = vt_test::ReadFile(path_);
    EXPECT_EQ(I32(file, IntOffset(1, save::kMoney)), 77);
    EXPECT_EQ(I32(file, IntOffset(1, 281)), 1);  // location 14 open
    EXPECT_EQ(I32(file, IntOffset(0, save::kMoney)), 0);
}

TEST_F(SaveModel, IntegersAndTheirAccessorsByIndex) {
    ASSERT_TRUE(rms_.AddProfile("ann", "english", "here"));
    rms_.SetProfile(0);
    struct Case {
        const char* what;
        int index;
        void (*write)();
        int value;
    };
    // The rows run in order on one profile and build on each other: the current location 4 and
    // slot 6 set midway send SetStarToCurrent to 2 + 20 * 4 + 6 = 88.
    const Case cases[] = {
        {"location 2 opened", 41, [] { oxr::UnlockLocation(2); }, 1},
        {"location 2 locked again", 41, [] { oxr::LockLocation(2); }, 0},
        {"stars of location 2 slot 3", 45, [] { oxr::SetStar(2, 3, 2); }, 2},
        {"current location", 302, [] { oxr::SetInt(save::kCurrentLocation, 4); }, 4},
        {"current slot", 303, [] { oxr::SetInt(save::kCurrentSlot, 6); }, 6},
        {"stars to the current slot", 88, [] { oxr::SetStarToCurrent(1); }, 1},
        {"shop choice of category 24", 424, [] { oxr::SetShopUpgrade(24, 3); }, 3},
        {"last shop item", 428, [] { oxr::SetInt(save::ShopItem(24, 4), -1); }, -1},
        {"trophy 42", 477, [] { oxr::SetInt(save::Trophy(42), 2); }, 2},
        {"shop category 24", 502, [] { oxr::SetInt(save::ShopCategory(24), 1); }, 1},
        {"story 0 seen", 532, [] { oxr::SetInt(save::StorySeen(0), 1); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.write();
        // Reads by bare index, so a wrong index in an accessor shows up even if its getter and
        // setter agree with each other.
        EXPECT_EQ(rms_.GetInt(c.index), c.value);
    }
    EXPECT_EQ(oxr::GetCurrentLoc(), 4);
    EXPECT_EQ(oxr::GetCurrentSlot(), 6);
    EXPECT_EQ(oxr::GetShopUpgrade(24), 3);
    EXPECT_EQ(oxr::GetStar(4, 6), 1);
    EXPECT_EQ(oxr::GetTrophyState(42), 2);
}

TEST_F(SaveModel, StarsAreNeverLowered) {
    ASSERT_TRUE(rms_.AddProfile("ann", "english", "here"));
    rms_.SetProfile(0);
    oxr::SetStar(2, 3, 3);
    oxr::SetStar(2, 3, 1);
    // 45 is 2 + 20 * 2 + 3, the stars of location 2, slot 3.
    EXPECT_EQ(oxr::GetInt(45), 3);
    oxr::SetInt(save::kCurrentLocation, 2);
    oxr::SetInt(save::kCurrentSlot, 3);
    oxr::SetStarToCurrent(0);  // a minigame left early
    EXPECT_EQ(oxr::GetStar(2, 3), 3);
}

TEST_F(SaveModel, OutOfRangeAndProfilelessAccessIsHarmless) {
    // No profile yet: reads 0, writes lost.
    oxr::SetInt(save::kMoney, 5);
    EXPECT_EQ(oxr::GetInt(save::kMoney), 0);
    ASSERT_TRUE(rms_.AddProfile("ann", "english", "here"));
    rms_.SetProfile(0);
    oxr::SetInt(3000, 5);
    oxr::SetInt(-1, 5);
    EXPECT_EQ(oxr::GetInt(3000), 0);
    EXPECT_EQ(oxr::GetInt(-1), 0);
    // Nothing past the profile's integers was written: its trophies start right after.
    ASSERT_TRUE(rms_.Save());
    const std::string file = vt_test::ReadFile(path_);
    // Index 3000 would land right behind the integers, where a stray write would leave a 5.
    EXPECT_EQ(I32(file, IntOffset(0, 3000)), 0);
    // The four bytes ahead of index 0, where a write to index -1 would land.
    EXPECT_EQ(I32(file, IntOffset(0, 0) - 4), 0);
    // Without a save store at all.
    SetRMS(nullptr);
    // With no store registered the write is dropped and the read below gives 0, with no crash.
    oxr::SetStar(0, 0, 3);
    EXPECT_EQ(oxr::GetStar(0, 0), 0);
}

TEST_F(SaveModel, ASaveOfAnotherVersionIsKeptBesideWithItsVersionThenReset) {
    {
        // The plain engine store overwrites the file the fixture made, and its scope ends before
        // the game's store opens the same path.
        GameRMS old(path_);  // today's engine store writes version 129
        old.Load();
        ASSERT_TRUE(old.AddProfile("veteran", "english", "here"));
        ASSERT_TRUE(old.Save());
    }
    const std::string before = vt_test::ReadFile(path_);
    ASSERT_EQ(harness::ReadU32(before, 4), 129u);

    OXRGameRMS rms(path_, nullptr);
    rms.Load();
    const std::string kept = OXRGameRMS::VersionCopyPath(path_, 129);
    EXPECT_EQ(kept, path_ + ".v129");
    EXPECT_EQ(rms.GetKeptAsidePath(), kept);
    EXPECT_EQ(vt_test::ReadFile(kept), before);
    EXPECT_TRUE(log_.Has("Savegame kept as " + kept));
    EXPECT_TRUE(log_.Has("version 129 where"));
    EXPECT_EQ(rms.GetProfileC(), 0);
    // No Save was called on rms, so Load itself has put the reset file in place of the old one.
    const std::string fresh = vt_test::ReadFile(path_);
    ASSERT_EQ(fresh.size(), 285542u);
    EXPECT_EQ(harness::ReadU32(fresh, 4), 620129u);

    // A second old file never replaces the first copy.
    vt_test::WriteFile(path_, before);
    OXRGameRMS again(path_, nullptr);
    again.Load();
    // The name .v129 is taken by the first copy, so the second gets a 2 appended and ends in
    // .v1292.
    EXPECT_EQ(again.GetKeptAsidePath(), kept + "2");
    EXPECT_EQ(vt_test::ReadFile(kept), before);
}

TEST_F(SaveModel, AFileOfAnotherMagicIsKeptAsDamaged) {
    std::string file = vt_test::ReadFile(path_);
    file[0] = 'X';
    // With the checksum made valid again, the changed magic is the one thing left for Load to
    // object to.
    harness::FixChecksum(file);
    vt_test::WriteFile(path_, file);
    OXRGameRMS rms(path_, nullptr);
    rms.Load();
    EXPECT_EQ(rms.GetKeptAsidePath(), path_ + ".bad");
}

}  // namespace
