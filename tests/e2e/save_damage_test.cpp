// Damaged save files: each is kept aside untouched, the player is told, and a fresh valid save
// replaces it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <limits>

#include "core/game_rms.h"
#include "support/shell_harness.h"

using harness::GameRun;
using harness::ShellEnvironment;

namespace {

// A valid save with one profile, made by a first run.
std::string MakeSave(ShellEnvironment& env) {
    // The file is read back after the run has closed, quit and finished, so the bytes returned are
    // what a whole session leaves on disk.
    GameRun run(env);
    // These checks are EXPECT rather than ASSERT because the function returns a string, and
    // gtest's fatal assertions need a void function.
    EXPECT_TRUE(run.Start());
    EXPECT_TRUE(GetRMS()->AddProfile("Dora", "english", "docks"));
    run.Close();
    run.RunUntilQuit();
    run.Finish();
    return vt_test::ReadFile(env.SavePath());
}

// One row of the damage table: apply edits the bytes of a valid save in place, log_line must then
// appear in the log of the next start, and message_box says whether the player gets a box or the
// reset is only logged.
struct Damage {
    const char* name;
    std::function<void(std::string&)> apply;
    const char* log_line;
    bool message_box;
    // The kept copy's suffix: ".bad", or for a save of another version ".v" and that version.
    const char* kept = ".bad";
};

}  // namespace

// Each row starts from a valid save in its own environment, so no kept copy from an earlier row
// can change the expected suffix.
TEST(DamagedSave, IsKeptAsideAndReplacedByAFreshOne) {
    const Damage damages[] = {
        {"one byte short", [](std::string& f) { f.resize(285541); },
         "Invalid CRC32! Resetting savegame", true},
        {"empty", [](std::string& f) { f.clear(); }, "Invalid CRC32! Resetting savegame", true},
        {"flipped byte in a profile name", [](std::string& f) { f[285] ^= 0x20; },
         "Invalid CRC32! Resetting savegame", true},
        {"flipped byte in the extra data",
         [](std::string& f) {
             // The order matters: the checksum is made to match the longer file first, and the
             // flip afterwards breaks it. Flipped before FixChecksum, the file would be a valid
             // save with trailing bytes, which is accepted.
             f += "extra";
             harness::FixChecksum(f);
             f.back() ^= 1;
         },
         "Invalid CRC32! Resetting savegame", true},
        {"newer version",
         [](std::string& f) {
             // The version is stored low byte first from offset 4, so 130 here gives 2422 * 256 +
             // 130 = 620162, the number in the kept copy's suffix. The checksum is matched again
             // so that the version is what gets the file refused.
             f[4] = char(130);
             harness::FixChecksum(f);
         },
         "Unable to load RMS.. invalid version# or Magic#", false, ".v620162"},
        {"older version 128",
         [](std::string& f) {
             f[4] = char(128);
             harness::FixChecksum(f);
         },
         "Unable to load RMS.. invalid version# or Magic#", false, ".v620160"},
        {"wrong magic",
         [](std::string& f) {
             // With the magic wrong the version is not used for the name, and the copy gets the
             // plain ".bad" suffix.
             f[0] = 'X';
             harness::FixChecksum(f);
         },
         "Unable to load RMS.. invalid version# or Magic#", false},
        {"profile count 9 with a matching checksum",
         [](std::string& f) {
             // Offset 277 is the low byte of the four-byte profile count, which was 1. A matching
             // checksum does not make the count acceptable; it has its own range check.
             f[277] = 9;
             harness::FixChecksum(f);
         },
         "Invalid profile count 9", true},
        {"negative profile count",
         [](std::string& f) {
             // All four bytes at 0xFF read as -1 in a signed 32-bit count, which a check against
             // an upper limit alone would let through.
             f[277] = f[278] = f[279] = f[280] = char(0xFF);
             harness::FixChecksum(f);
         },
         "Invalid profile count -1", true},
    };

    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        ShellEnvironment env;
        std::string damaged = MakeSave(env);
        // The edits use fixed offsets and the first row cuts to 285541, one less than this size,
        // so a change of the save's layout stops the test here.
        ASSERT_EQ(damaged.size(), 285542u);
        damage.apply(damaged);
        vt_test::WriteFile(env.SavePath(), damaged);
        // Drops what the run inside MakeSave logged, so the lines found below come from the start
        // on the damaged file.
        env.ClearLog();

        GameRun run(env);
        ASSERT_TRUE(run.Start());
        EXPECT_TRUE(env.LogHas(damage.log_line));
        // The damaged file is kept byte for byte.
        EXPECT_EQ(vt_test::ReadFile(env.SavePath() + damage.kept), damaged);
        EXPECT_TRUE(env.LogHas("Savegame kept as " + env.SavePath() + damage.kept));
        // A fresh, valid save replaces it at once.
        const std::string fresh = vt_test::ReadFile(env.SavePath());
        ASSERT_EQ(fresh.size(), 285542u);
        // Offset 12 holds the stored checksum, compared with one computed from the file's own
        // bytes. The run is still open here, so the fresh save does not depend on a clean exit.
        EXPECT_EQ(harness::ReadU32(fresh, 12), harness::ExpectedChecksum(fresh));
        EXPECT_EQ(harness::ReadU32(fresh, 277), 0u);
        EXPECT_EQ(GetRMS()->GetProfileC(), 0);
        const auto& boxes = run.Window().message_boxes;
        if (damage.message_box) {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].title, "Saved Game Corrupted");
            EXPECT_NE(boxes[0].text.find("Your profile has been corrupted, and is being reset."),
                      std::string::npos);
            // The box names the kept copy. The fixed ".bad" fits because the rows that expect a
            // box all use the default suffix.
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
    // Overwrites the fresh save the first start wrote, so the second start finds damage again
    // while ".bad" is already taken and has to move on to ".bad2".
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
    // With one profile the only valid index is 0.
    file[281] = 5;          // one profile, current 5
    file[285 + 249] = 'x';  // a name that fills its whole field
    // Fills all 250 bytes of the name field, offsets 285 to 534, leaving no terminating zero
    // inside it.
    std::fill(file.begin() + 285, file.begin() + 285 + 250, 'n');
    harness::FixChecksum(file);
    vt_test::WriteFile(env.SavePath(), file);

    GameRun run(env);
    ASSERT_TRUE(run.Start());
    GameRMS* rms = GetRMS();
    EXPECT_EQ(rms->GetProfileC(), 1);
    EXPECT_EQ(rms->GetCurrentProfile(), -1);
    EXPECT_FALSE(rms->ProfileValid());
    // Of the 250 stored characters 249 come back: the name is cut to the field's size less one
    // instead of running on into the bytes after it.
    EXPECT_EQ(rms->GetNameFromID(0), std::string(249, 'n'));
    EXPECT_FALSE(vt_test::FileExists(env.SavePath() + ".bad"));
}

// Bytes after the save's data with a matching checksum: the save is no damage, its profiles are
// played on, and the bytes nothing reads are told; the save written at the end leaves them out
// and the next start is silent.
TEST(DamagedSave, BytesAfterTheSavesDataAreToldAndTheProfilesKept) {
    ShellEnvironment env;
    std::string file = MakeSave(env) + "0123456789";
    // The checksum has to cover the ten added bytes too; otherwise the file would be refused as
    // damaged.
    harness::FixChecksum(file);
    vt_test::WriteFile(env.SavePath(), file);
    env.ClearLog();
    {
        GameRun run(env);
        ASSERT_TRUE(run.Start());
        EXPECT_EQ(GetRMS()->GetNameFromID(0), "Dora");
        EXPECT_TRUE(env.LogHas(env.SavePath() +
                               ": 10 bytes after the save's data are read by nothing; the next "
                               "save leaves them out"));
        EXPECT_TRUE(run.Window().message_boxes.empty());
        EXPECT_FALSE(vt_test::FileExists(env.SavePath() + ".bad"));
        run.Close();
        run.RunUntilQuit();
        run.Finish();
    }
    const std::string saved = vt_test::ReadFile(env.SavePath());
    ASSERT_EQ(saved.size(), 285542u);
    EXPECT_EQ(harness::ReadU32(saved, 12), harness::ExpectedChecksum(saved));
    // The first start's message must be gone, or the last check would find it.
    env.ClearLog();
    GameRun again(env);
    ASSERT_TRUE(again.Start());
    EXPECT_EQ(GetRMS()->GetNameFromID(0), "Dora");
    EXPECT_FALSE(env.LogHas("read by nothing"));
}

TEST(DamagedSave, TemporaryFilesOfKilledSavesAreRemovedAtStartUp) {
    ShellEnvironment env;
    const std::string save = MakeSave(env);
    // A process killed while writing its save: its temporary file stays behind.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The name carries the writer's process id, which lets a later start tell a dead writer's
        // file from a live one's.
        const std::string temp = env.SavePath() + ".tmp" + std::to_string(long(::getpid()));
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // Writes 1000 of the 285542 bytes, as a save cut off midway would leave.
        if (fd >= 0) (void)!::write(fd, save.data(), 1000);
        ::_exit(0);
    }
    int status = 0;
    // Waiting also reaps the child; until then its id would still belong to a zombie process.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    const std::string dead = env.SavePath() + ".tmp" + std::to_string(long(child));
    ASSERT_TRUE(vt_test::FileExists(dead));
    // One of a process that still runs is left alone, and so are other names.
    const std::string running = env.SavePath() + ".tmp" + std::to_string(long(::getppid()));
    const std::string other = env.SavePath() + ".tmpx1";
    vt_test::WriteFile(running, "busy");
    vt_test::WriteFile(other, "not ours");

    GameRun run(env);
    ASSERT_TRUE(run.Start());
    EXPECT_FALSE(vt_test::FileExists(dead));
    EXPECT_TRUE(env.LogHas("Removed unfinished file " + dead));
    EXPECT_TRUE(vt_test::FileExists(running));
    EXPECT_TRUE(vt_test::FileExists(other));
    EXPECT_EQ(GetRMS()->GetNameFromID(0), "Dora");
    EXPECT_TRUE(run.Window().message_boxes.empty());
}

TEST(DamagedSave, VolumesThatAreNotNumbersTakeTheDefaults) {
    ShellEnvironment env;
    std::string file = MakeSave(env);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Copied bytewise because offsets 19 and 23 are not aligned for a float.
    std::memcpy(&file[19], &nan, 4);  // sound
    std::memcpy(&file[23], &inf, 4);  // music
    harness::FixChecksum(file);
    vt_test::WriteFile(env.SavePath(), file);

    GameRun run(env);
    ASSERT_TRUE(run.Start());
    // NaN equals nothing, itself included, so this comparison also fails if the stored value gets
    // through.
    EXPECT_EQ(GetRMS()->GetSoundVolume(), 50.0f);
    EXPECT_EQ(GetRMS()->GetMusicVolume(), 50.0f);
    EXPECT_TRUE(env.LogHas("Invalid sound volume in savegame; using 50"));
    EXPECT_TRUE(env.LogHas("Invalid music volume in savegame; using 50"));
    EXPECT_EQ(GetRMS()->GetNameFromID(0), "Dora");  // the rest of the save is kept
}
