// Damaged save files: each is kept aside untouched, the player is told, and a fresh valid save
// replaces it.
#include <gtest/gtest.h>

#include <functional>

#include "core/game_rms.h"
#include "support/shell_harness.h"

using harness::GameRun;
using harness::ShellEnvironment;

namespace {

// A valid save with one profile, made by a first run.
std::string MakeSave(ShellEnvironment& env) {
    GameRun run(env);
    EXPECT_TRUE(run.Start());
    EXPECT_TRUE(GetRMS()->AddProfile("Dora", "english", "docks"));
    run.Close();
    run.RunUntilQuit();
    run.Finish();
    return vt_test::ReadFile(env.SavePath());
}

struct Damage {
    const char* name;
    std::function<void(std::string&)> apply;
    const char* log_line;
    bool message_box;
};

}  // namespace

TEST(DamagedSave, IsKeptAsideAndReplacedByAFreshOne) {
    const Damage damages[] = {
        {"one byte short", [](std::string& f) { f.resize(285541); },
         "Invalid CRC32! Resetting savegame", true},
        {"empty", [](std::string& f) { f.clear(); }, "Invalid CRC32! Resetting savegame", true},
        {"flipped byte in a profile name", [](std::string& f) { f[285] ^= 0x20; },
         "Invalid CRC32! Resetting savegame", true},
        {"flipped byte in the extra data",
         [](std::string& f) {
             f += "extra";
             harness::FixChecksum(f);
             f.back() ^= 1;
         },
         "Invalid CRC32! Resetting savegame", true},
        {"newer version",
         [](std::string& f) {
             f[4] = char(130);
             harness::FixChecksum(f);
         },
         "Unable to load RMS.. invalid version# or Magic#", false},
        {"older version 128",
         [](std::string& f) {
             f[4] = char(128);
             harness::FixChecksum(f);
         },
         "Unable to load RMS.. invalid version# or Magic#", false},
        {"wrong magic",
         [](std::string& f) {
             f[0] = 'X';
             harness::FixChecksum(f);
         },
         "Unable to load RMS.. invalid version# or Magic#", false},
        {"profile count 9 with a matching checksum",
         [](std::string& f) {
             f[277] = 9;
             harness::FixChecksum(f);
         },
         "Invalid profile count 9", true},
        {"negative profile count",
         [](std::string& f) {
             f[277] = f[278] = f[279] = f[280] = char(0xFF);
             harness::FixChecksum(f);
         },
         "Invalid profile count -1", true},
    };

    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        ShellEnvironment env;
        std::string damaged = MakeSave(env);
        ASSERT_EQ(damaged.size(), 285542u);
        damage.apply(damaged);
        vt_test::WriteFile(env.SavePath(), damaged);
        env.ClearLog();

        GameRun run(env);
        ASSERT_TRUE(run.Start());
        EXPECT_TRUE(env.LogHas(damage.log_line));
        // The damaged file is kept byte for byte.
        EXPECT_EQ(vt_test::ReadFile(env.SavePath() + ".bad"), damaged);
        EXPECT_TRUE(env.LogHas("Savegame kept as " + env.SavePath() + ".bad"));
        // A fresh, valid save replaces it at once.
        const std::string fresh = vt_test::ReadFile(env.SavePath());
        ASSERT_EQ(fresh.size(), 285542u);
        EXPECT_EQ(harness::ReadU32(fresh, 12), harness::ExpectedChecksum(fresh));
        EXPECT_EQ(harness::ReadU32(fresh, 277), 0u);
        EXPECT_EQ(GetRMS()->GetProfileC(), 0);
        const auto& boxes = run.Window().message_boxes;
        if (damage.message_box) {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].title, "Saved Game Corrupted");
            EXPECT_NE(boxes[0].text.find("Your profile has been corrupted, and is being reset."),
                      std::string::npos);
            EXPECT_NE(boxes[0].text.find("oxr_quellfar.rms.bad"), std::string::npos);
        } else {
            EXPECT_TRUE(boxes.empty());
        }
    }
}

TEST(DamagedSave, EarlierKeptCopiesAreNeverReplaced) {
    ShellEnvironment env;
    MakeSave(env);
    vt_test::WriteFile(env.SavePath(), "first damage");
    {
        GameRun run(env);
        ASSERT_TRUE(run.Start());
    }
    vt_test::WriteFile(env.SavePath(), "second damage");
    {
        GameRun run(env);
        ASSERT_TRUE(run.Start());
    }
    EXPECT_EQ(vt_test::ReadFile(env.SavePath() + ".bad"), "first damage");
    EXPECT_EQ(vt_test::ReadFile(env.SavePath() + ".bad2"), "second damage");
}

TEST(DamagedSave, OutOfRangeCurrentProfileSelectsNoneAndKeepsTheProfiles) {
    ShellEnvironment env;
    std::string file = MakeSave(env);
    file[281] = 5;          // one profile, current 5
    file[285 + 249] = 'x';  // a name that fills its whole field
    std::fill(file.begin() + 285, file.begin() + 285 + 250, 'n');
    harness::FixChecksum(file);
    vt_test::WriteFile(env.SavePath(), file);

    GameRun run(env);
    ASSERT_TRUE(run.Start());
    GameRMS* rms = GetRMS();
    EXPECT_EQ(rms->GetProfileC(), 1);
    EXPECT_EQ(rms->GetCurrentProfile(), -1);
    EXPECT_FALSE(rms->ProfileValid());
    EXPECT_EQ(rms->GetNameFromID(0), std::string(249, 'n'));
    EXPECT_FALSE(vt_test::FileExists(env.SavePath() + ".bad"));
}
