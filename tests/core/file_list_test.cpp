// script::FileList and TimeAndDate.
#include "core/file_list.h"
#include "core/time_and_date.h"

#include "support/log_capture.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <sys/time.h>
#include <unistd.h>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

using vt_test::LogCapture;

// Keeps the list's own order, so the comparisons below check the order as well as the names.
std::vector<std::string> Names(const script::FileList& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.GetFileC(); ++i) out.push_back(list.GetFileName(i));
    return out;
}

// Members are built in declared order: the folder first, then dir from its path, then cwd_ from
// dir. Changing that order would use a member before it exists.
class FileListTest : public ::testing::Test {
protected:
    // The files are written by absolute path, but the tests search with relative patterns, so a
    // test stops here if the working folder could not be entered.
    void SetUp() override {
        for (const char* name : {"saves/b.sav", "saves/a.sav", "saves/c.txt", "saves/file.tar.gz",
                                 "saves/noext", "saves/.hidden.sav", "saves/sub/x.sav"})
            vt_test::WriteFile(dir + "/" + name, "x");
        ASSERT_TRUE(cwd_.Entered());
    }
    vt_test::TempFolder temp_{"filelist"};
    std::string dir = temp_.Path();
    vt_test::WorkingFolder cwd_{dir};
};

TEST_F(FileListTest, PatternDirectoryPartPrefixesNames) {
    script::FileList list;
    list.Build("saves/*.sav");
    // The result is sorted by name, not by creation: b.sav was written before a.sav, and '.' sorts
    // before letters. The search does not descend, so sub/x.sav is missing.
    EXPECT_EQ(Names(list),
              (std::vector<std::string>{"saves/.hidden.sav", "saves/a.sav", "saves/b.sav"}));
    script::FileList bare;
    ASSERT_EQ(chdir("saves"), 0);
    bare.Build("*.sav");
    EXPECT_EQ(Names(bare), (std::vector<std::string>{".hidden.sav", "a.sav", "b.sav"}));
    script::FileList backslash;
    backslash.Build("..\\saves\\?.SAV");  // either separator, any case
    // '?' stands for exactly one character, which leaves .hidden.sav out. The directory part comes
    // back as it was typed, backslashes included, while the file part has the case found on disk.
    EXPECT_EQ(Names(backslash), (std::vector<std::string>{"..\\saves\\a.sav", "..\\saves\\b.sav"}));
}

TEST_F(FileListTest, BuildAppendsAndResetEmpties) {
    script::FileList list;
    list.Build("saves/a.*");
    list.Build("saves/a.*");
    // The same file found twice is listed twice; nothing removes duplicates.
    EXPECT_EQ(list.GetFileC(), 2);
    list.Build("nowhere/*.sav");
    list.Build("saves/*.none");
    // A missing folder or a pattern without matches adds nothing and leaves the earlier entries
    // alone.
    EXPECT_EQ(list.GetFileC(), 2);
    list.Reset();
    EXPECT_EQ(list.GetFileC(), 0);
}

TEST_F(FileListTest, NamePartsAndRanges) {
    script::FileList list;
    list.Build("saves/file.tar.gz");
    list.Build("saves/noext");
    // The base name loses the folder and only what follows the last dot, so file.tar.gz splits
    // into file.tar and gz.
    EXPECT_EQ(list.GetBaseFileName(0), "file.tar");
    EXPECT_EQ(list.GetExtension(0), "gz");
    EXPECT_EQ(list.GetBaseFileName(1), "noext");
    EXPECT_EQ(list.GetExtension(1), "saves/noext");  // no '.': the whole name
    // The two entries have indexes 0 and 1, so 2 is the first one past the end. Outside the range,
    // text getters give an empty string and flags give false.
    EXPECT_EQ(list.GetFileName(2), "");
    EXPECT_EQ(list.GetFileName(-1), "");
    EXPECT_EQ(list.GetBaseFileName(5), "");
    EXPECT_FALSE(list.IsDirectory(9));
}

TEST_F(FileListTest, AttributesAndDotEntries) {
    // Mode 0444 has no write bit for anyone, which makes c.txt the one read-only entry expected
    // below.
    ASSERT_EQ(chmod("saves/c.txt", 0444), 0);
    script::FileList list;
    list.Build("saves/*");
    std::vector<std::string> names = Names(list);
    // Stops the test before names[0] and names[1] are read from a list that is too short.
    ASSERT_GE(names.size(), 4u);
    EXPECT_EQ(names[0], "saves/.");
    EXPECT_EQ(names[1], "saves/..");
    for (int i = 0; i < list.GetFileC(); ++i) {
        std::string n = list.GetFileName(i);
        bool dir = n == "saves/." || n == "saves/.." || n == "saves/sub";
        EXPECT_EQ(list.IsDirectory(i), dir) << n;
        // The archive flag is the opposite of the directory flag here. A leading dot means hidden,
        // except for the entries . and .. themselves.
        EXPECT_EQ(list.IsArchive(i), !dir) << n;
        EXPECT_EQ(list.IsHidden(i), n == "saves/.hidden.sav") << n;
        EXPECT_EQ(list.IsReadOnly(i), n == "saves/c.txt") << n;
        EXPECT_FALSE(list.IsSystem(i));
    }
}

TEST_F(FileListTest, TimeTextIsUtcWithBlankPadding) {
    // 5 March 2010, 14:07:00 UTC.
    struct timeval times[2] = {{1267798020, 0}, {1267798020, 0}};
    // Sets access and modification time to the same moment.
    ASSERT_EQ(utimes("saves/a.sav", times), 0);
    script::FileList list;
    list.Build("saves/a.sav");
    ASSERT_EQ(list.GetFileC(), 1);
    // Day, month, hour and minute are each two wide, padded with a blank: 5 becomes " 5", and
    // 14:07 becomes "14 7" with no separator of its own.
    EXPECT_EQ(list.GetEntries()[0].time, " 5: 3:2010-14 7");
}

TEST(FileListSort, SortNumberIsStableAndPutsNamesWithoutDigitsLast) {
    // The number is read from the whole entry name, so list bare names from inside the folder.
    vt_test::TempFolder temp("filesort");
    const std::string dir = temp.Path();
    vt_test::WorkingFolder cwd(dir);
    ASSERT_TRUE(cwd.Entered());
    for (const char* n : {"img10", "img2", "readme", "img2b", "zz", "a007"})
        vt_test::WriteFile(dir + "/" + n, "");
    script::FileList list;
    // One Build for each name fixes the starting order, which the stable sort has to keep among
    // equals.
    for (const char* n : {"img10", "img2", "readme", "img2b", "zz", "a007"}) list.Build(n);
    list.SortNumber();
    // The keys are 10, 2, none, 2, none and 7 (007 read as a number). img2 stays before img2b, and
    // readme before zz.
    EXPECT_EQ(Names(list),
              (std::vector<std::string>{"img2", "img2b", "a007", "img10", "readme", "zz"}));
}

TEST_F(FileListTest, SearchDirKeepsItsListsInTheRegistry) {
    // The registry is shared by the whole process, so the test compares with the count before
    // instead of expecting 1.
    int before = script::FileListRegistry::GetInstance().Count();
    script::FileList* list = script::SearchDir("saves/*.txt");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Names(*list), (std::vector<std::string>{"saves/c.txt"}));
    EXPECT_EQ(script::FileListRegistry::GetInstance().Count(), before + 1);
}

// ---- TimeAndDate -------------------------------------------------------------------------------

class TimeZone {
public:
    // Sets the zone for the lifetime of the object. The old value is copied before setenv, which
    // may invalidate the pointer getenv gave, and tzset makes the C library take up the change.
    explicit TimeZone(const char* tz) {
        const char* old = std::getenv("TZ");
        had_ = old != nullptr;
        if (had_) old_ = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    // An unset TZ is not the same as an empty one, so had_ decides between restoring the value and
    // removing the variable.
    ~TimeZone() {
        if (had_)
            setenv("TZ", old_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool had_ = false;
    std::string old_;
};

TEST(TimeAndDate, CalendarFieldsOfDayNumbers) {
    // The second argument chooses weeks that start on Sunday (true) or Monday (false). From
    // Thursday, day 0, the Sunday before is four days back and the Monday three.
    EXPECT_EQ(TimeAndDate::FirstDayOfWeek(0, true), -4);  // Thursday 1 January 1970
    EXPECT_EQ(TimeAndDate::FirstDayOfWeek(0, false), -3);
    EXPECT_EQ(TimeAndDate::FirstDayOfWeek(3, true), 3);  // a Sunday
    EXPECT_EQ(TimeAndDate::FirstDayOfWeek(3, false), -3);
    EXPECT_EQ(TimeAndDate::FirstDayOfWeek(4, false), 4);  // a Monday
    // Months count from 0 and days of the month from 1: day 31 is 1 February, so both give 1.
    EXPECT_EQ(TimeAndDate::MonthFromDay(31), 1);
    EXPECT_EQ(TimeAndDate::DayOfMonthFromDay(31), 1);
    EXPECT_EQ(TimeAndDate::MonthFromDay(14673), 2);  // 5 March 2010
    EXPECT_EQ(TimeAndDate::DayOfMonthFromDay(14673), 5);
}

TEST(TimeAndDate, LocalDayUsesTheStandardOffset) {
    {
        TimeZone tz("UTC");
        EXPECT_EQ(TimeAndDate::LocalDayFromTimeStamp(86400LL * 100 + 5), 100);
    }
    {
        TimeZone tz("EST5");  // five hours behind, no daylight saving
        // 01:00 UTC on day 10 is still 20:00 on day 9 there; at 05:00 UTC the local day 10 begins.
        EXPECT_EQ(TimeAndDate::LocalDayFromTimeStamp(86400LL * 10 + 3600), 9);
        EXPECT_EQ(TimeAndDate::LocalDayFromTimeStamp(86400LL * 10 + 5 * 3600), 10);
    }
    {
        // 30 June 2010, 22:30 UTC is 00:30 on 1 July in summer time, but the standard offset
        // (one hour) applies: still 30 June.
        TimeZone tz("CET-1CEST,M3.5.0,M10.5.0/3");
        // The stamp plus one hour is 23:30 on day 14790; with the two hours of summer time it
        // would fall on day 14791.
        EXPECT_EQ(TimeAndDate::LocalDayFromTimeStamp(1277938800LL - 1800), 14790);
    }
}

TEST(TimeAndDate, NegativeStampIsLoggedAndGivesZero) {
    LogCapture log;
    EXPECT_EQ(TimeAndDate::LocalDayFromTimeStamp(-5), 0);
    EXPECT_TRUE(log.Has("Invalid timestamp in TimeAndDate::LocalDayFromTimeStamp"));
    int today = TimeAndDate::Today();
    EXPECT_GT(today, 20000);  // after 2024
}

}  // namespace
