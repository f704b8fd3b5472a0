// The save store on its own, on a file in a temporary folder.
#include "core/game_rms.h"
#include "core/log.h"
#include "core/memory_file.h"
#include "core/vfs.h"
#include "support/log_capture.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

namespace {

// Reads four bytes, lowest first, whatever the byte order of the host. The casts to uint8_t keep a
// char of 0x80 or above from being sign-extended into the higher bytes. The caller must make sure
// that at + 3 is within the string.
uint32_t U32(const std::string& b, size_t at) {
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 |
           uint32_t(uint8_t(b[at + 2])) << 16 | uint32_t(uint8_t(b[at + 3])) << 24;
}

// The checksum worked out here: h = 17, h = h * 65599 ^ byte, bytes 12..15 as zero.
uint32_t Sum(const std::string& b) {
    // The sum lives in bytes 12 to 15 of the data it covers, so those count as zero; otherwise
    // storing the sum would change it. The arithmetic wraps at 32 bits. It runs over the whole
    // string, so data after the body is covered too.
    uint32_t h = 17;
    for (size_t i = 0; i < b.size(); ++i)
        h = h * 65599u ^ ((i >= 12 && i < 16) ? 0u : uint8_t(b[i]));
    return h;
}

// A store that records its hooks and keeps extra data after the body.
class RecordingRMS : public GameRMS {
public:
    using GameRMS::GameRMS;
    void OnError(int code) override { errors.push_back(code); }
    // Without extra data this succeeds and writes nothing, which leaves the file at exactly the
    // size of the body.
    bool SaveExtra(util::MemoryFile& file) override {
        return extra.empty() || file.Write(extra.data(), unsigned(extra.size()));
    }
    // Takes the bytes from the current position to the end, then moves the position to the end,
    // which is how the store learns that they were read. The bytes go to loaded_extra, not to
    // extra, so loading does not change what SaveExtra would write next.
    bool LoadExtra(vfs::FileData& data) override {
        loaded_extra.assign(reinterpret_cast<const char*>(data.data) + data.position,
                            size_t(data.size - data.position));
        data.position = data.size;
        return extra_ok;
    }
    void OnProfileDeleted(int index) override { deleted.push_back(index); }
    uint32_t GetVersion() const override { return version; }
    std::vector<int> errors;
    std::vector<int> deleted;
    std::string extra;
    std::string loaded_extra;
    // Set to false to make LoadExtra report a failure even though it has read the data.
    bool extra_ok = true;
    // GetVersion returns this, so a test can change it before Load to act as a store of another
    // version.
    uint32_t version = 129;
};

// The members depend on their order: the temporary folder must exist before dir takes its path,
// and dir before path is built from it.
struct SaveStoreTest : ::testing::Test {
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir))
            names.push_back(e.path().filename().string());
        // A directory iterator gives names in no set order, so they are sorted to be comparable
        // with a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }
    vt_test::TempFolder temp_{"save"};
    vt_test::QuietLog quiet_;
    std::string dir = temp_.Path();
    std::string path = dir + "/oxr_test.rms";
};

}  // namespace

// Load on a missing file makes a reset record and writes it at once. The test checks the header of
// that file, the defaults in memory, and that a second store loads it without a warning or a
// change to the file.
TEST_F(SaveStoreTest, MissingFileIsCreatedWithTheResetRecord) {
    vt_test::LogCapture log;
    RecordingRMS rms(path);
    EXPECT_FALSE(rms.IsLoaded());
    EXPECT_EQ(rms.GetName(), "");
    rms.Load();
    EXPECT_TRUE(rms.IsLoaded());
    const std::string file = vt_test::ReadFile(path);
    ASSERT_EQ(file.size(), GameRMS::kBodySize);
    EXPECT_EQ(U32(file, 0), 0x64666C74u);
    EXPECT_EQ(U32(file, 4), 129u);
    EXPECT_EQ(U32(file, 12), Sum(file));
    EXPECT_EQ(rms.GetSoundVolume(), 100.0f);
    EXPECT_TRUE(rms.IsUseFullscreenEnabled());
    EXPECT_EQ(rms.GetLanguage(), "");
    EXPECT_TRUE(rms.errors.empty());
    EXPECT_EQ(Files(), std::vector<std::string>{"oxr_test.rms"});  // no temporary file left
    // No profile is current in a fresh record, so the next start reads it without a warning.
    EXPECT_EQ(rms.GetCurrentProfile(), -1);
    RecordingRMS again(path);
    again.Load();
    EXPECT_EQ(again.GetCurrentProfile(), -1);
    EXPECT_FALSE(vt_test::LogCapture::Has("Invalid current profile"));
    EXPECT_EQ(vt_test::ReadFile(path), file);
}

TEST_F(SaveStoreTest, ExtraDataRoundTripsAndIsCoveredByTheChecksum) {
    {
        RecordingRMS rms(path);
        // Set before Load, because the file does not exist yet and Load writes it straight away.
        rms.extra = "after the body";
        rms.Load();
        ASSERT_TRUE(rms.AddProfile("ann", "english", "here"));
        ASSERT_TRUE(rms.Save());
    }
    std::string file = vt_test::ReadFile(path);
    // The text "after the body" has 14 characters and directly follows the body.
    ASSERT_EQ(file.size(), GameRMS::kBodySize + 14);
    EXPECT_EQ(U32(file, 12), Sum(file));
    {
        RecordingRMS rms(path);
        rms.Load();
        EXPECT_EQ(rms.loaded_extra, "after the body");
        EXPECT_EQ(rms.GetName(), "ann");
        EXPECT_TRUE(rms.errors.empty());
    }
    {
        RecordingRMS rms(path);
        // When only the hook fails, error 5 is reported but the profile stays loaded, unlike a
        // wrong checksum, which resets the store.
        rms.extra_ok = false;
        rms.Load();  // the body stays; only the hook's failure is reported
        EXPECT_EQ(rms.errors, std::vector<int>{5});
        EXPECT_EQ(rms.GetName(), "ann");
    }
    // Flips one bit in the last byte, which belongs to the extra data. The checksum covers it, so
    // the whole file is refused: error 6, no profiles, and the damaged bytes kept under the .bad
    // name.
    file.back() ^= 0x01;
    vt_test::WriteFile(path, file);
    RecordingRMS rms(path);
    rms.Load();
    EXPECT_EQ(rms.errors, std::vector<int>{6});
    EXPECT_EQ(rms.GetProfileC(), 0);
    EXPECT_EQ(vt_test::ReadFile(path + ".bad"), file);
}

TEST_F(SaveStoreTest, UnsavedChangesAreThoseSinceTheFileWasLastReadOrWritten) {
    {
        RecordingRMS rms(path);
        rms.extra = "tail";
        rms.Load();  // a fresh file, written at once
        EXPECT_FALSE(rms.HasUnsavedChanges());
        ASSERT_TRUE(rms.AddProfile("ann", "english", "here"));
        EXPECT_TRUE(rms.HasUnsavedChanges());
        ASSERT_TRUE(rms.Save());
        EXPECT_FALSE(rms.HasUnsavedChanges());
        rms.extra = "other tail";  // the game's own data counts too
        EXPECT_TRUE(rms.HasUnsavedChanges());
        ASSERT_TRUE(rms.Save());
    }
    RecordingRMS rms(path);
    // Needed before Load: the comparison uses what SaveExtra would write now, and LoadExtra does
    // not fill extra. Left empty, the store would count as changed.
    rms.extra = "other tail";
    rms.Load();
    EXPECT_FALSE(rms.HasUnsavedChanges());
    // Changes are found by comparing data, not by noting that a setter was called.
    rms.SetMusicVolume(rms.GetMusicVolume());  // the same value is no change
    EXPECT_FALSE(rms.HasUnsavedChanges());
    rms.SetHintsEnabled(true);
    EXPECT_TRUE(rms.HasUnsavedChanges());
}

TEST_F(SaveStoreTest, ExactBodyWithMatchingChecksumLoadsWithoutExtraData) {
    {
        RecordingRMS rms(path);
        rms.Load();
        // 12.5 has an exact float form, so the value read back can be compared for equality.
        rms.SetMusicVolume(12.5f);
        rms.Save();
    }
    RecordingRMS rms(path);
    rms.Load();
    EXPECT_EQ(rms.GetMusicVolume(), 12.5f);
    EXPECT_EQ(rms.loaded_extra, "");
    EXPECT_TRUE(rms.errors.empty());
}

// Bytes after the body that no LoadExtra reads (a store without extra data given the file of
// one with it): the save is read as it stands and the bytes are told; the next save leaves
// them out and reads back silently.
TEST_F(SaveStoreTest, BytesAfterTheBodyThatNothingReadsAreToldAndTheSaveKept) {
    {
        RecordingRMS rms(path);
        rms.extra = "written by another store";
        rms.Load();
        ASSERT_TRUE(rms.AddProfile("ann", "english", "here"));
        ASSERT_TRUE(rms.Save());
    }
    const std::string file = vt_test::ReadFile(path);
    vt_test::LogCapture log(vt_test::LogCapture::Form::MessageOnly);
    {
        RecordingRMS reader(path);  // its LoadExtra reads them: nothing to tell
        reader.Load();
        EXPECT_EQ(reader.GetUnreadBytes(), 0u);
        EXPECT_FALSE(vt_test::LogCapture::Has("read by nothing")) << vt_test::LogCapture::All();
    }
    {
        GameRMS rms(path);
        rms.Load();
        EXPECT_EQ(rms.GetName(), "ann");
        EXPECT_EQ(rms.GetUnreadBytes(), 24u);
        // The bytes are only left unread; the save itself was accepted, so no copy is set aside.
        EXPECT_TRUE(rms.GetKeptAsidePath().empty());
        EXPECT_EQ(vt_test::LogCapture::Count(path + ": 24 bytes after the save's data are read by "
                                                    "nothing; the next save leaves them out"),
                  1)
            << vt_test::LogCapture::All();
        EXPECT_EQ(vt_test::ReadFile(path), file);  // nothing written by the load
        ASSERT_TRUE(rms.Save());
    }
    // The base store adds nothing after the body, so its save drops the 24 bytes and the next load
    // has nothing to tell.
    EXPECT_EQ(vt_test::ReadFile(path).size(), GameRMS::kBodySize);
    vt_test::LogCapture::Clear();
    GameRMS again(path);
    again.Load();
    EXPECT_EQ(again.GetName(), "ann");
    EXPECT_EQ(again.GetUnreadBytes(), 0u);
    EXPECT_FALSE(vt_test::LogCapture::Has("read by nothing")) << vt_test::LogCapture::All();
}

TEST_F(SaveStoreTest, OtherVersionIsResetAndKeptAside) {
    {
        RecordingRMS rms(path);
        rms.Load();
        rms.AddProfile("old", "english", "");
        rms.Save();
    }
    const std::string before = vt_test::ReadFile(path);
    RecordingRMS rms(path);
    // The file was written as version 129 and its checksum is right, so the version alone causes
    // the reset. The old bytes go to the .bad file, and the fresh record is written with 130.
    rms.version = 130;
    rms.Load();
    EXPECT_EQ(rms.errors, std::vector<int>{5});
    EXPECT_EQ(rms.GetProfileC(), 0);
    EXPECT_EQ(rms.GetKeptAsidePath(), path + ".bad");
    EXPECT_EQ(vt_test::ReadFile(path + ".bad"), before);
    EXPECT_EQ(U32(vt_test::ReadFile(path), 4), 130u);
}

TEST_F(SaveStoreTest, SaveReplacesTheFileWholeAndFailsWithoutTouchingIt) {
    RecordingRMS rms(path);
    rms.Load();
    const std::string first = vt_test::ReadFile(path);
    rms.SetHintsEnabled(true);
    ASSERT_TRUE(rms.Save());
    const std::string second = vt_test::ReadFile(path);
    // Byte 18 holds the hints flag, which shows that the second save wrote the new value.
    EXPECT_EQ(second[18], 1);
    EXPECT_NE(first, second);

    // A store whose folder is gone reports the failure and writes nothing anywhere.
    RecordingRMS lost(dir + "/missing/oxr_test.rms");
    // Save does not create the missing folder. It returns false and reports error 9, and the file
    // of the other store stays as it was.
    EXPECT_FALSE(lost.Save());
    EXPECT_EQ(lost.errors, std::vector<int>{9});
    EXPECT_EQ(vt_test::ReadFile(path), second);
}

TEST_F(SaveStoreTest, AddProfileLimitsAndLengths) {
    RecordingRMS rms(path);
    rms.Load();
    // The longest text that is accepted: 249 characters leave one byte of a 250-byte field for the
    // end marker.
    EXPECT_TRUE(rms.AddProfile(std::string(249, 'n'), "english", ""));
    EXPECT_EQ(rms.GetName(), std::string(249, 'n'));
    // A copy of the whole body, so a refused call that changed anything in it, even in a record
    // not in use, is caught.
    const std::vector<uint8_t> body = rms.GetBody();
    // 250 characters: refused, and nothing changed (no record cleared, same current index).
    EXPECT_FALSE(rms.AddProfile(std::string(250, 'x'), "english", ""));
    EXPECT_FALSE(rms.AddProfile("ok", "english", std::string(250, 'l')));
    EXPECT_EQ(rms.GetBody(), body);
    // A language longer than its field is cut to 249 characters.
    EXPECT_TRUE(rms.AddProfile("lang", std::string(300, 'g'), ""));
    // Two profiles exist already, so counting from 2 fills the store to kMaxProfiles. The checks
    // below put that limit at 7, and the current index at 6 because a newly added profile becomes
    // the current one.
    for (int i = 2; i < GameRMS::kMaxProfiles; ++i)
        EXPECT_TRUE(rms.AddProfile("p" + std::to_string(i), "english", ""));
    EXPECT_FALSE(rms.AddProfile("eighth", "english", ""));
    EXPECT_EQ(rms.GetProfileC(), 7);
    EXPECT_EQ(rms.GetCurrentProfile(), 6);
}

TEST_F(SaveStoreTest, AddProfileRefusesANameInUseInAnyCase) {
    vt_test::LogCapture log;
    RecordingRMS rms(path);
    rms.Load();
    ASSERT_TRUE(rms.AddProfile("Ann", "english", ""));
    ASSERT_TRUE(rms.AddProfile("Bob", "english", ""));
    const std::vector<uint8_t> body = rms.GetBody();
    // The name differs from "Ann" only in case. It is refused before anything is written, so the
    // other language and location leave no trace in the body.
    EXPECT_FALSE(rms.AddProfile("ANN", "german", "x"));
    EXPECT_EQ(rms.GetBody(), body);
    EXPECT_EQ(rms.GetProfileC(), 2);
    EXPECT_TRUE(log.Has("Unable to add profile ANN: the name is in use"));
}

TEST_F(SaveStoreTest, ProfileNameChecks) {
    RecordingRMS rms(path);
    rms.Load();
    rms.AddProfile("bob", "english", "");
    struct Case {
        std::string name;
        bool valid;
        int error;
    };
    // The limit here is 248 characters, one less than AddProfile takes. A name needs at least one
    // character that counts as visible: spaces, a tab and the byte 0xFF do not, but " b " passes.
    const Case cases[] = {
        {"", false, 11},
        {std::string(249, 'a'), false, 12},
        {std::string(248, 'a'), true, 0},
        {"   ", false, 13},
        {" \t\xFF", false, 13},
        {"BOB", false, 14},
        {"bobby", true, 0},
        {" b ", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list gathers over calls, so it is emptied to see just the code of this row. A valid
        // name must report nothing.
        rms.errors.clear();
        EXPECT_EQ(rms.IsValidProfileName(c.name), c.valid);
        EXPECT_EQ(rms.errors, c.valid ? std::vector<int>{} : std::vector<int>{c.error});
    }
    EXPECT_FALSE(rms.IsValidProfileNameW(u"Bob"));
    // The second argument asks for an exact match of case: "Bob" is then not found, although it is
    // without it.
    EXPECT_TRUE(rms.ProfileNameExists("bob", true));
    EXPECT_FALSE(rms.ProfileNameExists("Bob", true));
    EXPECT_TRUE(rms.ProfileNameExists("Bob", false));
}

TEST_F(SaveStoreTest, DeletingProfilesMovesTheRestAndTheCurrentIndex) {
    RecordingRMS rms(path);
    rms.Load();
    rms.AddProfile("a", "english", "1");
    rms.AddProfile("b", "english", "2");
    rms.AddProfile("c", "english", "3");
    // The middle profile is made current, so that deleting the one before it shows whether the
    // index follows the profile. "b" moves from 1 to 0, and the index must go with it for the name
    // and score to stay the same.
    rms.SetProfile(1);
    rms.SetScore(3, 77);
    rms.DeleteProfile(0);
    EXPECT_EQ(rms.deleted, std::vector<int>{0});
    EXPECT_EQ(rms.GetProfileC(), 2);
    EXPECT_EQ(rms.GetCurrentProfile(), 0);
    EXPECT_EQ(rms.GetName(), "b");
    EXPECT_EQ(rms.GetScore(3), 77);
    EXPECT_EQ(rms.GetLocationFromID(1), "3");
    // Indices outside the list are ignored, above and below.
    rms.DeleteProfile(5);
    rms.DeleteProfile(-1);
    EXPECT_EQ(rms.GetProfileC(), 2);
    rms.SetProfile(2);  // out of range: nothing changes
    EXPECT_EQ(rms.GetCurrentProfile(), 0);
}

TEST_F(SaveStoreTest, DeletingTheOnlyCurrentProfileLeavesNone) {
    RecordingRMS rms(path);
    rms.Load();
    rms.AddProfile("solo", "english", "");
    rms.DeleteProfile(0);
    EXPECT_EQ(rms.GetProfileC(), 0);
    // With no profile left the index is -1 and not 0, which would name an empty record. The
    // getters then give fixed answers: an empty name and "english" as the location.
    EXPECT_EQ(rms.GetCurrentProfile(), -1);
    EXPECT_FALSE(rms.ProfileValid());
    EXPECT_EQ(rms.GetName(), "");
    EXPECT_EQ(rms.GetLocation(), "english");
}

// Deleting leaves the store as if the deleted profile had never been added: no copy of the
// moved last record past the count, and a current index that names a profile while any is left.
TEST_F(SaveStoreTest, DeletingAProfileLeavesTheStoreAsIfItHadNeverBeenAdded) {
    // With "b" current or not, the index follows the profile it named: 2 becomes 1 once record 0
    // is gone. When the current one itself is deleted, the index steps back by one but not below
    // 0, so {1, 1} gives 0 and {2, 2} gives 1.
    const struct {
        int current, deleted, current_after;
    } cases[] = {
        {0, 0, 0},  // the current first profile: the next one takes its place
        {2, 0, 1}, {1, 1, 0}, {2, 2, 1}, {0, 2, 0},
    };
    const char* names[] = {"a", "b", "c"};
    for (const auto& c : cases) {
        RecordingRMS rms(path);
        rms.Load();
        // The store to compare with gets only the profiles that survive. Neither store calls Save,
        // and adding a profile does not write the file, so each row starts again from the empty
        // record on disk.
        RecordingRMS fresh(path);
        fresh.Load();
        for (int i = 0; i < 3; ++i) {
            rms.AddProfile(names[i], "english", std::to_string(i));
            rms.SetProfile(i);
            rms.SetScore(i, 10 + i);
            if (i == c.deleted) continue;
            fresh.AddProfile(names[i], "english", std::to_string(i));
            fresh.SetProfile(fresh.GetProfileC() - 1);
            // The score goes to slot i, the same slot as in rms, although the profile may sit at
            // another index. With 1 deleted, "c" is at index 1 here and still has 12 in slot 2.
            fresh.SetScore(i, 10 + i);
        }
        rms.SetProfile(c.current);
        rms.DeleteProfile(c.deleted);
        fresh.SetProfile(c.current_after);
        EXPECT_EQ(rms.GetCurrentProfile(), c.current_after) << c.current << " " << c.deleted;
        EXPECT_TRUE(rms.ProfileValid());
        // Compares every byte of the body, including records past the count, where a copy left by
        // the move would show. EXPECT_TRUE keeps a failure from printing both bodies.
        EXPECT_TRUE(rms.GetBody() == fresh.GetBody()) << c.current << " " << c.deleted;
    }
}

TEST_F(SaveStoreTest, ValuesOfTheCurrentProfileAndTheirRanges) {
    RecordingRMS rms(path);
    rms.Load();
    // No profile: defaults, and writes are ignored.
    EXPECT_EQ(rms.GetRank(5000), 0);
    EXPECT_EQ(rms.GetTrophyValue(0), -1);
    rms.SetInt(0, 5);
    EXPECT_EQ(rms.GetInt(0), 0);
    EXPECT_FALSE(rms.IsCheating());

    rms.AddProfile("p", "english", "");
    // Slots outside 0..1999 read as rank 100 once a profile exists, while a valid slot of a new
    // profile reads 0. Without a profile even slot 5000 gave 0, so the profile is checked before
    // the range.
    EXPECT_EQ(rms.GetRank(5000), 100);
    EXPECT_EQ(rms.GetRank(-1), 100);
    EXPECT_EQ(rms.GetRank(1999), 0);  // a new profile record starts cleared
    // The last valid slot, where a value of 2 counts as cleared. The write to 2000 is dropped and
    // reads back as 0.
    rms.SetOpen(1999, 2);
    EXPECT_TRUE(rms.IsCleared(1999));
    rms.SetOpen(2000, 3);
    EXPECT_EQ(rms.IsOpen(2000), 0);
    // The same edge for the integers: 2999 is kept and 3000 ignored.
    rms.SetInt(2999, 9);
    rms.SetInt(3000, 9);
    EXPECT_EQ(rms.GetInt(2999), 9);
    EXPECT_EQ(rms.GetInt(3000), 0);
    rms.SetTrophyValue(999, 4);
    EXPECT_EQ(rms.GetTrophyValue(999), 4);
    // An invalid trophy slot reads as -1, which sets it apart from a stored 0.
    EXPECT_EQ(rms.GetTrophyValue(1000), -1);
    // The setters limit a volume to 0..100: 150 becomes 100 and -3 becomes 0.
    rms.SetSoundVolume(150.0f);
    rms.SetMusicVolume(-3.0f);
    EXPECT_EQ(rms.GetSoundVolume(), 100.0f);
    EXPECT_EQ(rms.GetMusicVolume(), 0.0f);
    rms.SetLanguage(std::string(260, 'z'));
    EXPECT_EQ(rms.GetLanguage().size(), 249u);
}

TEST_F(SaveStoreTest, CheatNameMatchesWithoutCaseWhenNoApplicationExists) {
    RecordingRMS rms(path);
    rms.Load();
    rms.AddProfile("Q_Go_To_Wobble", "english", "");
    EXPECT_TRUE(rms.IsCheating());
    // One letter short, so a matching start is not enough. The new profile is now the current one,
    // and its name is the one checked.
    rms.AddProfile("q_go_to_wobbl", "english", "");
    EXPECT_FALSE(rms.IsCheating());
}

TEST_F(SaveStoreTest, FieldsReadFromTheFileAreChecked) {
    {
        RecordingRMS rms(path);
        rms.Load();
        rms.AddProfile("x", "english", "");
        rms.Save();
    }
    std::string file = vt_test::ReadFile(path);
    // A language and a name that fill their whole 250-byte fields.
    std::memset(&file[27], 'L', 250);
    std::memset(&file[285], 'N', 250);
    // Only the low byte needs changing, as the saved index was 0. With one profile, 3 is out of
    // range, so the store ends up with no current profile instead of reading an unused record.
    file[281] = 3;  // current index past the count
    // Worked out again after the edits, otherwise Load would refuse the file for its checksum and
    // never reach the field checks.
    const uint32_t sum = Sum(file);
    std::memcpy(&file[12], &sum, 4);
    vt_test::WriteFile(path, file);

    RecordingRMS rms(path);
    rms.Load();
    EXPECT_TRUE(rms.errors.empty());
    EXPECT_EQ(rms.GetLanguage(), std::string(249, 'L'));
    EXPECT_EQ(rms.GetNameFromID(0), std::string(249, 'N'));
    EXPECT_EQ(rms.GetCurrentProfile(), -1);
    EXPECT_EQ(rms.GetName(), "");
}

TEST_F(SaveStoreTest, VolumesOutsideTheirRangeTakeTheDefaults) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Infinity and NaN need their own rows: every comparison with NaN is false, so a test that
    // only asks whether a value is too low or too high lets it through.
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float stored;
        float read;
    } cases[] = {{nan, 100.0f},   {inf, 100.0f}, {-inf, 100.0f}, {-0.5f, 100.0f}, {100.5f, 100.0f},
                 {1e30f, 100.0f}, {0.0f, 0.0f},  {37.5f, 37.5f}, {100.0f, 100.0f}};
    // A stored value outside 0..100 takes the default of 100 and is not limited to the nearest
    // end: -0.5 reads as 100, while the setter turns -3 into 0. The ends themselves are valid, so
    // 0 stays 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        {
            RecordingRMS rms(path);
            rms.Load();
            rms.Save();
        }
        std::string file = vt_test::ReadFile(path);
        // The volumes sit at offsets 19 and 23, which are not aligned for a float, so their bytes
        // are copied in.
        std::memcpy(&file[19], &c.stored, 4);
        std::memcpy(&file[23], &c.stored, 4);
        const uint32_t sum = Sum(file);
        std::memcpy(&file[12], &sum, 4);
        vt_test::WriteFile(path, file);
        RecordingRMS rms(path);
        rms.Load();
        EXPECT_EQ(rms.GetSoundVolume(), c.read);
        EXPECT_EQ(rms.GetMusicVolume(), c.read);
        EXPECT_TRUE(rms.errors.empty());
    }
}

TEST_F(SaveStoreTest, TemporaryFilesOfProcessesThatAreGoneAreRemovedOnLoad) {
    // 999999999 is above any process id; our own id counts as gone too (no write of ours runs
    // while loading); the parent runs.
    const std::string gone = path + ".tmp999999999";
    // A process may have been given the id of one that died while saving, so a file with our own
    // id is a leftover too.
    const std::string own = path + ".tmp" + std::to_string(long(getpid()));
    const std::string running = path + ".tmp" + std::to_string(long(getppid()));
    // The other names must survive: no digits after .tmp, a letter among them, ten digits, or a
    // different store's name in front. Load may only remove files that are clearly unfinished
    // saves of this very store.
    for (const std::string& name : {gone, own, running, path + ".tmp", path + ".tmp12x",
                                    path + ".tmp1234567890", dir + "/other.rms.tmp999999999"})
        vt_test::WriteFile(name, "partial");
    vt_test::LogCapture log;
    RecordingRMS rms(path);
    rms.Load();
    EXPECT_FALSE(vt_test::FileExists(gone));
    EXPECT_FALSE(vt_test::FileExists(own));
    EXPECT_TRUE(log.Has("Removed unfinished file " + gone));
    // The store's own file is in the list because Load found none and created it.
    const std::vector<std::string> expected = {"oxr_test.rms",
                                               "oxr_test.rms.tmp",
                                               "oxr_test.rms.tmp1234567890",
                                               "oxr_test.rms.tmp12x",
                                               "oxr_test.rms.tmp" + std::to_string(getppid()),
                                               "other.rms.tmp999999999"};
    // The place of the parent's file among the others depends on its process id, so the list is
    // sorted at run time.
    std::vector<std::string> sorted = expected;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(Files(), sorted);
}
