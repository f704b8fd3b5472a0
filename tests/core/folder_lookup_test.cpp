// Names looked up on disk whatever their case: a folder is listed once, not once per name, and
// listed again when it changed, so a file written after the listing is still found.
#include "core/archive.h"
#include "core/vfs.h"

#include "support/test_files.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// Sets a file's or folder's modification time an hour back: a listing of it is then trusted.
void AgeByAnHour(const std::string& path) {
    timespec times[2] = {};
    ::clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= 3600;
    times[1] = times[0];
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

class FolderLookup : public ::testing::Test {
protected:
    vt_test::TempFolder temp_{"folder_lookup"};
    std::string dir_ = temp_.Path();
};

TEST_F(FolderLookup, ManyNamesOfOneFolderListItOnce) {
    ASSERT_TRUE(vt_test::WriteFile(dir_ + "/Gfx/Title.png", "t"));
    AgeByAnHour(dir_ + "/Gfx");
    AgeByAnHour(dir_);
    const long before = vfs::FolderListings();
    // Names in the wrong case, and names that are not there at all (the twins an image lookup
    // asks for), in a folder that exists and in one that does not.
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(vfs::FindOnDisk(dir_ + "/gfx/title.png"), dir_ + "/Gfx/Title.png");
        EXPECT_EQ(vfs::FindOnDisk(dir_ + "/gfx/pic" + std::to_string(i) + ".dds"), "");
        EXPECT_EQ(vfs::FindOnDisk(dir_ + "/rooms/pic" + std::to_string(i) + ".dds"), "");
    }
    // The data folder and Gfx, each once.
    EXPECT_LE(vfs::FolderListings() - before, 2);
}

TEST_F(FolderLookup, AFileWrittenAfterTheListingIsFound) {
    ASSERT_TRUE(vt_test::WriteFile(dir_ + "/Levels/One.lua", "1"));
    AgeByAnHour(dir_ + "/Levels");
    EXPECT_EQ(vfs::FindOnDisk(dir_ + "/levels/two.lua"), "");
    ASSERT_TRUE(vt_test::WriteFile(dir_ + "/Levels/Two.lua", "2"));
    EXPECT_EQ(vfs::FindOnDisk(dir_ + "/levels/two.lua"), dir_ + "/Levels/Two.lua");
    // Taken away again: not found, and no stale name handed out.
    ASSERT_EQ(std::remove((dir_ + "/Levels/Two.lua").c_str()), 0);
    EXPECT_EQ(vfs::FindOnDisk(dir_ + "/levels/two.lua"), "");
}

TEST_F(FolderLookup, AFolderReplacedAtThePathIsListedAnew) {
    ASSERT_TRUE(vt_test::WriteFile(dir_ + "/Set/A.txt", "a"));
    AgeByAnHour(dir_ + "/Set");
    EXPECT_EQ(vfs::FindOnDisk(dir_ + "/set/a.txt"), dir_ + "/Set/A.txt");
    ASSERT_EQ(std::rename((dir_ + "/Set").c_str(), (dir_ + "/Old").c_str()), 0);
    ASSERT_TRUE(vt_test::WriteFile(dir_ + "/Set/B.txt", "b"));
    AgeByAnHour(dir_ + "/Set");  // the same time as the listing of the folder before
    EXPECT_EQ(vfs::FindOnDisk(dir_ + "/set/a.txt"), "");
    EXPECT_EQ(vfs::FindOnDisk(dir_ + "/set/b.txt"), dir_ + "/Set/B.txt");
}

// The game reads its pictures from the archive: asking whether each picture's twin exists (as
// the renderer does for every image) answers from the archive and a listing kept of the disk.
TEST_F(FolderLookup, TwinsOfArchivedPicturesDoNotListAFolderEach) {
    vfs::Archive archive;
    std::vector<std::string> names;
    for (int i = 0; i < 50; ++i) names.push_back("rooms/pic" + std::to_string(i) + ".png");
    for (const std::string& name : names) {
        const std::string source = dir_ + "/src/" + vfs::GetFileName(name);
        ASSERT_TRUE(vt_test::WriteFile(source, "png"));
        ASSERT_TRUE(archive.AddFile(source, name));
    }
    ASSERT_TRUE(archive.SaveArchive(dir_ + "/data.arc"));
    vfs::FileSystem fs;
    ASSERT_NE(fs.AddArchive(dir_ + "/data.arc"), nullptr);
    AgeByAnHour(dir_);
    const long before = vfs::FolderListings();
    for (const std::string& name : names) {
        EXPECT_TRUE(fs.FileExists(name));
        EXPECT_FALSE(fs.FileExists(vfs::RemoveExtension(name) + ".dds"));
        EXPECT_FALSE(fs.FileExists(dir_ + "/" + vfs::RemoveExtension(name) + ".dds"));
    }
    EXPECT_LE(vfs::FolderListings() - before, 2);
}

}  // namespace
