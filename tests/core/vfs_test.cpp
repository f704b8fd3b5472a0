/*
 * Checks the virtual file system, which finds a file in mounted archives or as a loose file on
 * disk. Archive entries are looked up by a shortened key, the last directory and the file name,
 * while disk files are looked up by the caller's whole path without regard to case. MakeArchive
 * gives each entry the content "archive:" plus its name and loose files get other text, so the
 * result of Load tells which copy was read. Each VfsTest starts with a new FileSystem and mounts
 * the archives it needs.
 */
#include "core/vfs.h"
#include "core/archive.h"

#include "support/log_capture.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using vt_test::LogCapture;

TEST(VfsPath, NormalisePathKeepsLastDirectoryAndName) {
    // Different folders can end at one key: data/levels/maps/one.lua and old/maps/one.lua both
    // become maps/one.lua, so an archive lookup can't tell such paths apart.
    const std::pair<std::string, std::string> cases[] = {
        {"data/ui/loading.ui", "ui/loading.ui"},
        {"ui\\skins\\a.png", "skins/a.png"},
        {"file.txt", "file.txt"},
        {"data/levels/maps/one.lua", "maps/one.lua"},
        {"old/maps/one.lua", "maps/one.lua"},
        {"/abs/dir/x", "dir/x"},
        {"a\\b/c", "b/c"},
    };
    for (const auto& c : cases) {
        std::string p = c.first;
        vfs::FileSystem::NormalisePath(p);
        EXPECT_EQ(p, c.second) << c.first;
    }
}

TEST(VfsPath, PathHelpers) {
    // Extensions are lower-cased and cut to three characters, which makes jpeg into jpe.
    EXPECT_EQ(vfs::GetExtension("image.jpeg"), "jpe");
    EXPECT_EQ(vfs::GetExtension("IMG.PNG"), "png");
    EXPECT_EQ(vfs::GetExtension("noext"), "");
    EXPECT_EQ(vfs::RemoveExtension("Dir/File.Lua"), "dir/file");
    // Without an extension the result is empty, not the name itself.
    EXPECT_EQ(vfs::RemoveExtension("noext"), "");
    EXPECT_EQ(vfs::GetFileTitle("a/b\\Name.ext"), "Name");
    EXPECT_EQ(vfs::GetFileTitle("Name"), "Name");
    // The dot belongs to the folder, so it must not be taken for the start of an extension.
    EXPECT_EQ(vfs::GetFileTitle("dir.v2/Name"), "Name");
    EXPECT_EQ(vfs::GetDirectory("a/b/c.txt"), "a/b");
    EXPECT_EQ(vfs::GetDirectory("a\\c.txt"), "a");
    EXPECT_EQ(vfs::GetDirectory("c.txt"), "./");
    EXPECT_EQ(vfs::GetFileName("a/b\\c.txt"), "c.txt");
    EXPECT_EQ(vfs::GetFileName("c.txt"), "c.txt");
}

TEST(VfsFileData, ReadStopsAtTheEnd) {
    vfs::FileData d;
    d.SetData(new uint8_t[5]{1, 2, 3, 4, 5}, 5, true);
    uint8_t out[8] = {};
    EXPECT_TRUE(d.Read(out, 0));
    // Asking for 8 of 5 bytes fails, yet the position still moves to the end.
    EXPECT_FALSE(d.Read(out, 8));
    EXPECT_EQ(d.position, 5);
    d.position = 1;
    EXPECT_TRUE(d.Read(out, 3));
    EXPECT_EQ(out[0], 2);
    EXPECT_EQ(out[2], 4);
    EXPECT_FALSE(d.Read(out, -1));
    d.name = "kept";
    d.Free();
    EXPECT_EQ(d.size, 0);
    EXPECT_EQ(d.data, nullptr);
    EXPECT_EQ(d.name, "kept");
}

struct VfsTest : ::testing::Test {
    void SetUp() override { fs = std::make_unique<vfs::FileSystem>(); }

    // An archive of the given names, each holding "archive:" + name.
    std::string MakeArchive(const std::vector<std::string>& names, const std::string& file) {
        vfs::Archive a;
        for (const std::string& n : names) {
            // The counter gives each source file its own name, even when two archives hold the
            // same entry. It lives in the fixture so that a second call goes on counting.
            std::string src = dir + "/src/" + std::to_string(count++);
            vt_test::WriteFile(src, "archive:" + n);
            EXPECT_TRUE(a.AddFile(src, n));
        }
        std::string path = dir + "/" + file;
        EXPECT_TRUE(a.SaveArchive(path));
        return path;
    }
    std::string Load(const std::string& path) {
        vfs::FileData d;
        // A marker instead of an empty string keeps a failed load apart from an empty file.
        if (!fs->LoadFile(path, d)) return "<none>";
        EXPECT_EQ(d.data[d.size], 0);  // a terminator follows the bytes
        return std::string(reinterpret_cast<char*>(d.data), size_t(d.size));
    }

    vt_test::TempFolder temp_{"vfs"};

    std::string dir = temp_.Path();
    std::unique_ptr<vfs::FileSystem> fs;
    int count = 0;
};

TEST_F(VfsTest, ArchivesComeFirstThenLooseFiles) {
    ASSERT_NE(fs->AddArchive(MakeArchive({"ui/loading.ui", "scripts/a.lua"}, "one.arc")), nullptr);
    vt_test::WriteFile(dir + "/data/ui/loading.ui", "disk");
    vt_test::WriteFile(dir + "/data/ui/only_disk.ui", "disk only");
    LogCapture log;
    EXPECT_EQ(Load(dir + "/data/ui/loading.ui"), "archive:ui/loading.ui");
    EXPECT_EQ(Load(dir + "/data/ui/only_disk.ui"), "disk only");
    // The leading folder is not part of the key, so a path with no file on disk still finds
    // scripts/a.lua.
    EXPECT_EQ(Load("elsewhere/scripts/a.lua"), "archive:scripts/a.lua");
    vfs::FileData d;
    ASSERT_TRUE(fs->LoadFile("x/scripts/a.lua", d));
    EXPECT_EQ(d.name, "scripts/a.lua");
    ASSERT_TRUE(fs->LoadFile(dir + "/data/ui/only_disk.ui", d));
    EXPECT_EQ(d.name, dir + "/data/ui/only_disk.ui");
    EXPECT_EQ(log.All(), "");  // lower-case paths: nothing to report
}

// Who wins for a name in both places, in one only, or in neither, with the archives first (a
// player's game) and with loose files first (the developer's, whose editors write loose files).
TEST_F(VfsTest, LooseFilesFirstReadsTheDiskCopyBeforeTheArchives) {
    ASSERT_NE(fs->AddArchive(MakeArchive({"layouts/both.lua", "layouts/packed.lua"}, "l.arc")),
              nullptr);
    vt_test::WriteFile(dir + "/data/layouts/both.lua", "disk");
    // Stored as Disk.lua but asked for as disk.lua below, so both orders also go through the
    // search that ignores case.
    vt_test::WriteFile(dir + "/data/layouts/Disk.lua", "disk only");
    struct Case {
        bool loose_first;
        const char* file;
        const char* read;  // "<none>" when the load fails
    };
    const Case cases[] = {
        {false, "both.lua", "archive:layouts/both.lua"},
        {false, "packed.lua", "archive:layouts/packed.lua"},
        {false, "disk.lua", "disk only"},
        {false, "none.lua", "<none>"},
        {true, "both.lua", "disk"},
        {true, "packed.lua", "archive:layouts/packed.lua"},
        {true, "disk.lua", "disk only"},
        {true, "none.lua", "<none>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.loose_first ? "loose first: " : "archives first: ") + c.file);
        // The archive stays mounted while the order changes, so the switch must take effect on the
        // next load.
        fs->SetLooseFilesFirst(c.loose_first);
        const std::string path = dir + "/data/layouts/" + c.file;
        // A new capture for each case keeps the messages of one out of the next.
        LogCapture log;
        EXPECT_EQ(Load(path), c.read);
        if (std::string(c.read) != "<none>") {
            EXPECT_EQ(log.All(), "");  // a miss on the way to the copy found is no error
            continue;
        }
        // Missing everywhere: the same two messages whichever place was asked first.
        ASSERT_EQ(log.Lines().size(), 2u);
        EXPECT_NE(log.Lines()[0].find("Unable to load file " + path), std::string::npos);
        EXPECT_NE(log.Lines()[1].find("Couldn't find file layouts/none.lua in archives"),
                  std::string::npos);
    }
    // The record names the copy read: the caller's path on disk, the key in an archive.
    fs->SetLooseFilesFirst(true);
    vfs::FileData d;
    ASSERT_TRUE(fs->LoadFile(dir + "/data/layouts/both.lua", d));
    EXPECT_EQ(d.name, dir + "/data/layouts/both.lua");
    ASSERT_TRUE(fs->LoadFile(dir + "/data/layouts/packed.lua", d));
    EXPECT_EQ(d.name, "layouts/packed.lua");
    EXPECT_TRUE(fs->LooseFilesFirst());
    EXPECT_FALSE(vfs::FileSystem().LooseFilesFirst());  // off unless switched on
}

TEST_F(VfsTest, MountOrderDecidesBetweenArchives) {
    std::string first = MakeArchive({"a/x.txt"}, "first.arc");
    // Built by hand because MakeArchive would give both archives the same content for the same
    // name.
    vfs::Archive second_src;
    vt_test::WriteFile(dir + "/other", "second");
    second_src.AddFile(dir + "/other", "a/x.txt");
    ASSERT_TRUE(second_src.SaveArchive(dir + "/second.arc"));
    // The archive mounted first wins, and that is second.arc: the names follow the order of
    // creation, not of mounting.
    ASSERT_NE(fs->AddArchive(dir + "/second.arc"), nullptr);
    ASSERT_NE(fs->AddArchive(first), nullptr);
    EXPECT_EQ(Load("a/x.txt"), "second");
}

TEST_F(VfsTest, UpperCasePathsWarnAndStillLoad) {
    ASSERT_NE(fs->AddArchive(MakeArchive({"ui/loading.ui"}, "a.arc")), nullptr);
    LogCapture log;
    EXPECT_EQ(Load("UI/Loading.ui"), "archive:ui/loading.ui");
    // A warning (the file is found all the same), once for a name however often it is read.
    EXPECT_EQ(Load("UI/Loading.ui"), "archive:ui/loading.ui");
    EXPECT_EQ(log.Count("Case sensitivity error! The filename you're using is case sensitive. "
                        "Use lowercase only! : UI/Loading.ui  [MSG_WARNING]\n"),
              1);
}

TEST_F(VfsTest, LooseFilesIgnoreCaseOnDiskAndAcceptBackslashes) {
    vt_test::WriteFile(dir + "/Data/Infos/Shop.lua", "shop");
    LogCapture log;
    EXPECT_EQ(Load(dir + "/data/infos/shop.lua"), "shop");
    EXPECT_EQ(Load(dir + "/data\\infos\\shop.lua"), "shop");
    EXPECT_EQ(Load(dir + "/Data/Infos/Shop.lua"), "shop");
    EXPECT_TRUE(fs->FileExists(dir + "/DATA/INFOS/SHOP.LUA"));
    // A file that exists comes back in its spelling on disk; a missing one keeps the caller's
    // spelling, with backslashes turned into slashes.
    EXPECT_EQ(fs->GetFilePath(dir + "/data/infos/shop.lua"), dir + "/Data/Infos/Shop.lua");
    EXPECT_EQ(fs->GetFilePath("missing\\clip.avi"), "missing/clip.avi");
    // The .. is kept as it stands while the names around it take their spelling on disk.
    EXPECT_EQ(vfs::FindOnDisk(dir + "/data/../data/infos/shop.lua"),
              dir + "/Data/../Data/Infos/Shop.lua");
    EXPECT_EQ(vfs::FindOnDisk(dir + "/data/infos/none.lua"), "");
}

TEST_F(VfsTest, MissingFilesLogBothMessages) {
    LogCapture log;
    vfs::FileData d;
    // An empty path is refused without a message, unlike a missing file, which logs first the path
    // asked for and then the archive key.
    EXPECT_FALSE(fs->LoadFile("", d));
    EXPECT_EQ(log.All(), "");
    EXPECT_FALSE(fs->LoadFile("data/ui/none.ui", d));
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_NE(log.Lines()[0].find("> Unable to load file data/ui/none.ui  [MSG_ERROR]"),
              std::string::npos);
    EXPECT_NE(log.Lines()[1].find("> Couldn't find file ui/none.ui in archives  [MSG_ERROR]"),
              std::string::npos);
    EXPECT_FALSE(fs->FileExists("data/ui/none.ui"));
    EXPECT_FALSE(fs->LoadLooseFile(dir, d));  // a folder is not a file
}

TEST_F(VfsTest, EmptyLooseFileHasATerminator) {
    vt_test::WriteFile(dir + "/empty.txt", "");
    vfs::FileData d;
    ASSERT_TRUE(fs->LoadLooseFile(dir + "/empty.txt", d));
    EXPECT_EQ(d.size, 0);
    // Even with a size of 0 there must be a buffer, because it holds the terminator.
    ASSERT_NE(d.data, nullptr);
    EXPECT_EQ(d.data[0], 0);
}

TEST_F(VfsTest, FindFilesMatchesDirectoryAndExtension) {
    // The entries include near misses for fonts and lua: a subfolder, the root, another extension
    // and a folder that merely shares the prefix. Fonts/C.LUA does match, since case is ignored.
    ASSERT_NE(fs->AddArchive(MakeArchive({"fonts/big.lua", "fonts/sub/big.lua", "big.lua",
                                          "fonts/a.png", "Fonts/C.LUA", "fontsx/d.lua"},
                                         "f.arc")),
              nullptr);
    std::vector<std::string> out;
    EXPECT_EQ(fs->FindFiles(out, "fonts", "lua"), 2);
    // Sorted so that the check doesn't depend on the order of the matches; an upper-case F sorts
    // before f.
    std::sort(out.begin(), out.end());
    EXPECT_EQ(out, (std::vector<std::string>{"Fonts/C.LUA", "fonts/big.lua"}));
    out.clear();
    // A trailing slash matches nothing. On the next line the empty extension matches them all, so
    // big.lua, a.png and C.LUA make 3.
    EXPECT_EQ(fs->FindFiles(out, "fonts/", ""), 0);
    EXPECT_EQ(fs->FindFiles(out, "FONTS", ""), 3);
    EXPECT_EQ(fs->FindFiles(out, "fonts/sub", "LUA"), 1);
}

TEST_F(VfsTest, NamesSharingAHashAreNotConfused) {
    // These two names have the same case-folded hash.
    ASSERT_EQ(util::HashString("n77t3lvq", true), util::HashString("bd1qkghl", true));
    ASSERT_NE(fs->AddArchive(MakeArchive({"n77t3lvq"}, "h.arc")), nullptr);
    LogCapture log;
    EXPECT_EQ(Load("n77t3lvq"), "archive:n77t3lvq");
    // Equal hashes are not enough: the lookup must compare the names too, or this would return the
    // content of n77t3lvq.
    EXPECT_EQ(Load("bd1qkghl"), "<none>");
    EXPECT_TRUE(fs->FileExists("n77t3lvq"));
    EXPECT_FALSE(fs->FileExists("bd1qkghl"));
}

TEST_F(VfsTest, FailedMountIsLeftOut) {
    LogCapture log;
    EXPECT_EQ(fs->AddArchive(dir + "/none.arc"), nullptr);
    // An archive that fails to load must not leave an entry behind in the list.
    EXPECT_EQ(fs->GetArchiveCount(), 0);
    EXPECT_TRUE(log.Has("Unable to load archive " + dir + "/none.arc  [MSG_ERROR]"));
}

}  // namespace
