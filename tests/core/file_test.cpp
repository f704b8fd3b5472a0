/*
 * Checks reading and writing files on disk, replacing a file as a whole, and a growing buffer in
 * memory that offers the same kind of interface. The disk tests each work in a temporary folder of
 * their own and compare the bytes that really landed there. The memory tests follow two separate
 * limits: the size, which is how far data was written, and the capacity, up to which reads and
 * seeks may go. The two halves meet where a disk file is cached into memory. Failures must return
 * false, and several must also leave a message in the captured log.
 */
#include "core/file_io.h"
#include "core/log.h"
#include "core/memory_file.h"
#include "support/log_capture.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using vt_test::LogCapture;

// dir is initialised from temp_, so temp_ has to stay declared first.
struct FileTest : ::testing::Test {
    vt_test::TempFolder temp_{"file"};
    std::string dir = temp_.Path();
};

TEST_F(FileTest, SizeReturnsLengthAndRewinds) {
    const std::string path = dir + "/a.bin";
    vt_test::WriteFile(path, "0123456789");
    util::FileIO f;
    ASSERT_TRUE(f.Open(path, util::FILE_READ | util::FILE_BINARY));
    char c[16] = {};
    ASSERT_TRUE(f.Read(c, 3));
    // Asking for the size moves the position back to the start: the next read gives "012" again,
    // not "345".
    EXPECT_EQ(f.Size(), 10);
    ASSERT_TRUE(f.Read(c, 3));
    EXPECT_EQ(std::string(c, 3), "012");
    // A read that cannot be filled completely counts as failed.
    EXPECT_FALSE(f.Read(c, 8));  // only 7 left
}

TEST_F(FileTest, WriteStringDependsOnTextMode) {
    util::FileIO text, raw;
    ASSERT_TRUE(text.Open(dir + "/t", util::FILE_WRITE | util::FILE_TEXT));
    ASSERT_TRUE(raw.Open(dir + "/r", util::FILE_WRITE | util::FILE_BINARY));
    EXPECT_TRUE(text.WriteString("abc"));
    EXPECT_TRUE(raw.WriteString("abc"));
    // Both files are closed before they are read back, so that no written byte is still waiting in
    // a buffer.
    text.Close();
    raw.Close();
    EXPECT_EQ(vt_test::ReadFile(dir + "/t"), "abc");
    // A binary file also gets the string's closing zero. The explicit length 4 keeps that zero in
    // the expected value, where a plain literal would end before it.
    EXPECT_EQ(vt_test::ReadFile(dir + "/r"), std::string("abc\0", 4));
}

TEST_F(FileTest, ClosedFilesRefuseEverything) {
    util::FileIO f;
    char c;
    EXPECT_FALSE(f.Write("x", 1));
    EXPECT_FALSE(f.WriteString("x"));
    EXPECT_FALSE(f.Read(&c, 1));
    EXPECT_FALSE(f.Seek(0));
    // A closed file has size 0, not a negative error value.
    EXPECT_EQ(f.Size(), 0);
}

TEST_F(FileTest, OpenFailuresAreLoggedAndFalse) {
    LogCapture capture;
    util::FileIO f;
    EXPECT_FALSE(f.Open(dir + "/missing", util::FILE_READ | util::FILE_BINARY));
    EXPECT_TRUE(capture.Has("Unable to open file " + dir + "/missing"));
    EXPECT_FALSE(f.IsOpen());
    // The path is remembered even though opening failed.
    EXPECT_EQ(f.GetPath(), dir + "/missing");

    capture.Clear();
    // On Linux the C library can open a directory for reading and only later reads fail, so Open
    // itself has to refuse it.
    EXPECT_FALSE(f.Open(dir, util::FILE_READ));  // a directory is not a file
    EXPECT_TRUE(capture.Has("Unable to open file " + dir));

    capture.Clear();
    EXPECT_FALSE(f.Open(dir + "/no/such/dir/file", util::FILE_WRITE));
    EXPECT_FALSE(capture.Lines().empty());

    capture.Clear();
    // TryOpen fails like Open but logs nothing, which suits files that may be absent.
    EXPECT_FALSE(f.TryOpen(dir + "/missing", util::FILE_READ));
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(FileTest, FileExistsTestsRegularFilesOnly) {
    vt_test::WriteFile(dir + "/there", "x");
    EXPECT_TRUE(util::FileExists(dir + "/there"));
    EXPECT_FALSE(util::FileExists(dir + "/missing"));
    EXPECT_FALSE(util::FileExists(dir));
    EXPECT_FALSE(util::FileExists(""));
}

TEST_F(FileTest, SeekPastTheEndIsLoggedAndStaysSafe) {
    LogCapture capture;
    const std::string path = dir + "/s";
    vt_test::WriteFile(path, "abcdef");
    util::FileIO f;
    ASSERT_TRUE(f.Open(path, util::FILE_READ | util::FILE_BINARY));
    EXPECT_TRUE(f.Seek(4));
    char c[2];
    ASSERT_TRUE(f.Read(c, 2));
    EXPECT_EQ(std::string(c, 2), "ef");
    EXPECT_TRUE(f.Seek(6));  // the end itself is fine
    EXPECT_FALSE(f.Seek(7));
    // As a signed 32-bit number this offset is -1, so it must not slip past the range check as a
    // small value.
    EXPECT_FALSE(f.Seek(0xFFFFFFFFu));
    EXPECT_TRUE(capture.Has("Seek past the end of file"));
    EXPECT_FALSE(f.Read(c, 1));
}

TEST_F(FileTest, WriteFileAtomicReplacesWholeOrNothing) {
    const std::string path = dir + "/save.rms";
    vt_test::WriteFile(path, "old");
    ASSERT_TRUE(util::WriteFileAtomic(path, "new content", 11));
    EXPECT_EQ(vt_test::ReadFile(path), "new content");

    // Failing write (the folder does not exist): the error is logged, nothing is left behind.
    LogCapture capture;
    EXPECT_FALSE(util::WriteFileAtomic(dir + "/none/x", "a", 1));
    EXPECT_TRUE(capture.Has("Unable to write file " + dir + "/none/x"));

    // A target that cannot be replaced keeps its content and leaves no temporary file.
    const std::string blocked = dir + "/blocked";
    // A file cannot be renamed over a directory, so this target makes the replacing step fail
    // although its parent folder can be written.
    ASSERT_EQ(mkdir(blocked.c_str(), 0755), 0);
    vt_test::WriteFile(blocked + "/inner", "keep");
    EXPECT_FALSE(util::WriteFileAtomic(blocked, "x", 1));
    EXPECT_EQ(vt_test::ReadFile(blocked + "/inner"), "keep");
    // The shell's test succeeds, giving 0, when ls lists no name containing tmp.
    EXPECT_EQ(std::system(("test -z \"$(ls '" + dir + "' | grep tmp)\"").c_str()), 0);
}

TEST(MemoryFile, OpenGivesAWritableZeroedBuffer) {
    util::MemoryFile m;
    ASSERT_TRUE(m.Open("ignored", 5));
    EXPECT_EQ(m.GetPath(), "memory");
    EXPECT_EQ(m.GetFlags(), util::FILE_MEMORY);
    // The starting capacity is 65536 whatever the arguments. Size counts written bytes only and so
    // begins at 0.
    EXPECT_EQ(m.GetCapacity(), 65536u);
    EXPECT_EQ(m.Size(), 0);
    // Filled with 0xFF first, so that a Read that returns true without copying would be noticed.
    std::vector<uint8_t> out(100, 0xFF);
    ASSERT_TRUE(m.Read(out.data(), 100));
    EXPECT_EQ(out, std::vector<uint8_t>(100, 0));
}

TEST(MemoryFile, GrowsByOneAndAHalf) {
    util::MemoryFile m;
    ASSERT_TRUE(m.Open());
    std::vector<uint8_t> data(70000);
    // The values repeat only after 256 bytes, so data moved to a wrong place while growing would
    // hardly compare equal.
    for (size_t i = 0; i < data.size(); ++i) data[i] = uint8_t(i * 7);
    ASSERT_TRUE(m.Write(data.data(), unsigned(data.size())));
    EXPECT_EQ(m.GetCapacity(), 203304u);  // (65536 + 70000) * 1.5
    EXPECT_EQ(m.Size(), 70000);
    ASSERT_TRUE(m.WriteString("xyz"));
    EXPECT_EQ(m.Size(), 70003);  // no terminator
    ASSERT_TRUE(m.WriteZeros(5));
    EXPECT_EQ(m.Size(), 70008);
    EXPECT_EQ(std::memcmp(m.GetData(), data.data(), data.size()), 0);
    EXPECT_EQ(std::memcmp(m.GetData() + 70000, "xyz\0\0\0\0\0", 8), 0);

    // Exactly reaching the capacity grows too, so the buffer is never exactly full.
    util::MemoryFile n;
    ASSERT_TRUE(n.Open());
    std::vector<uint8_t> fill(65536);
    ASSERT_TRUE(n.Write(fill.data(), 65536));
    // The old capacity and the length of the write are added, then multiplied: (65536 + 65536) *
    // 1.5.
    EXPECT_EQ(n.GetCapacity(), 196608u);
}

TEST(MemoryFile, ReservedAndGrownBuffersKeepWhatWasWrittenAndReadZerosElsewhere) {
    util::MemoryFile m;
    ASSERT_TRUE(m.Reserve(300000));  // before Open: Open keeps the larger buffer
    ASSERT_TRUE(m.Open());
    EXPECT_EQ(m.GetCapacity(), 300000u);
    EXPECT_TRUE(m.Reserve(1000));  // never shrinks
    EXPECT_EQ(m.GetCapacity(), 300000u);
    std::vector<uint8_t> body(285542);
    for (size_t i = 0; i < body.size(); ++i) body[i] = uint8_t(i * 13 + 1);
    ASSERT_TRUE(m.Write(body.data(), unsigned(body.size())));
    EXPECT_EQ(m.GetCapacity(), 300000u);  // no growth on the way
    EXPECT_EQ(std::memcmp(m.GetData(), body.data(), body.size()), 0);

    // Written past a gap, then grown: the gap and the new room read as zeros.
    ASSERT_TRUE(m.Seek(299990));
    ASSERT_TRUE(m.Write("tail", 4));
    // "tail" ends at 299994, and 20 more bytes reach 300014, past the capacity.
    ASSERT_TRUE(m.Write(body.data(), 20));  // reaches the capacity: grows
    EXPECT_GT(m.GetCapacity(), 300014u);
    EXPECT_EQ(std::memcmp(m.GetData(), body.data(), body.size()), 0);
    // The gap runs from 285542 to 299990, 14448 bytes that were never written.
    const std::vector<uint8_t> zeros(299990 - body.size(), 0);
    EXPECT_EQ(std::memcmp(m.GetData() + body.size(), zeros.data(), zeros.size()), 0);
    EXPECT_EQ(std::memcmp(m.GetData() + 299990, "tail", 4), 0);
    ASSERT_TRUE(m.Seek(300014));
    std::vector<uint8_t> rest(m.GetCapacity() - 300014, 0xFF);
    ASSERT_TRUE(m.Read(rest.data(), unsigned(rest.size())));
    EXPECT_EQ(rest, std::vector<uint8_t>(rest.size(), 0));

    // Shrunk below what was written: the rest is cut, and growing again brings zeros back.
    ASSERT_TRUE(m.Resize(10));
    ASSERT_TRUE(m.Resize(100));
    EXPECT_EQ(std::memcmp(m.GetData(), body.data(), 10), 0);
    EXPECT_EQ(std::vector<uint8_t>(m.GetData() + 10, m.GetData() + 100),
              std::vector<uint8_t>(90, 0));
}

TEST(MemoryFile, SeeksAndReadsStayInside) {
    LogCapture capture;
    util::MemoryFile m;
    ASSERT_TRUE(m.Open());
    ASSERT_TRUE(m.Write("hello", 5));
    EXPECT_TRUE(m.Seek(1));
    char c[4];
    ASSERT_TRUE(m.Read(c, 4));
    EXPECT_EQ(std::string(c, 4), "ello");

    EXPECT_FALSE(m.Seek(70000));
    EXPECT_TRUE(capture.Has("Seek past the end of memory file"));
    // A refused seek still moves the position, to the last byte of the buffer: 65536 - 1.
    EXPECT_EQ(m.GetPosition(), 65535u);
    EXPECT_FALSE(m.Read(c, 2));  // only one byte before the capacity
    // A refused read leaves the position where it was.
    EXPECT_EQ(m.GetPosition(), 65535u);
    EXPECT_TRUE(m.Read(c, 1));
    // The position is now 65536; adding this length in 32 bits would wrap to 65535 and look as if
    // it were inside the capacity.
    EXPECT_FALSE(m.Read(c, 0xFFFFFFFFu));  // no wrap-around
}

TEST(MemoryFile, EmptyAndClosedFilesAreSafe) {
    LogCapture capture;
    util::MemoryFile m;
    char c;
    EXPECT_FALSE(m.Seek(10));  // capacity 0: lands on 0, no underflow
    EXPECT_EQ(m.GetPosition(), 0u);
    EXPECT_FALSE(m.Read(&c, 1));
    EXPECT_FALSE(m.Write("x", 1));

    ASSERT_TRUE(m.Open());
    ASSERT_TRUE(m.Write("abc", 3));
    m.Close();
    EXPECT_FALSE(m.IsOpen());
    EXPECT_FALSE(m.Write("x", 1));
    EXPECT_FALSE(m.Read(&c, 1));
    // Close gives up the buffer, so a pointer taken from GetData earlier must not be used after
    // it.
    EXPECT_EQ(m.GetData(), nullptr);
    ASSERT_TRUE(m.Open());  // reopening starts afresh
    EXPECT_EQ(m.Size(), 0);
}

TEST_F(FileTest, CacheReadsAWholeFile) {
    const std::string path = dir + "/c";
    vt_test::WriteFile(path, "cached bytes");
    util::FileIO f;
    ASSERT_TRUE(f.Open(path, util::FILE_READ | util::FILE_BINARY));
    char skip[3];
    ASSERT_TRUE(f.Read(skip, 3));  // Cache reads from the start regardless
    util::MemoryFile m;
    ASSERT_TRUE(m.Cache(f));
    // A cached file gets exactly its own length as capacity, not the 65536 of Open.
    EXPECT_EQ(m.GetCapacity(), 12u);
    char out[12];
    ASSERT_TRUE(m.Read(out, 12));
    EXPECT_EQ(std::string(out, 12), "cached bytes");
    EXPECT_FALSE(m.Write("x", 1));  // cached, not opened: not writable

    LogCapture capture;
    util::FileIO closed;
    // m still holds 12 bytes from the first Cache. Caching a closed file may fail or may succeed
    // with an empty buffer; it may not succeed and keep bytes.
    EXPECT_FALSE(m.Cache(closed) && m.GetCapacity() > 0);
}

// A source whose read fails: the cache is dropped and the failure logged.
struct FailingFile : util::AbstractFile {
    void Close() override {}
    // Claims ten bytes so that there is something to read, and the failure then comes from
    // fetching them.
    int Size() override { return 10; }
    bool Write(const void*, unsigned) override { return false; }
    bool WriteString(const std::string&) override { return false; }
    bool Read(void*, unsigned) override { return false; }
    bool Seek(unsigned) override { return false; }
};

TEST(MemoryFile, FailedCacheLogsAndLeavesNoBuffer) {
    LogCapture capture;
    FailingFile bad;
    util::MemoryFile m;
    EXPECT_FALSE(m.Cache(bad));
    EXPECT_TRUE(capture.Has("Unable to cache data!  [MSG_ERROR]"));
    // No half-filled buffer may remain after the failure, and later reads are refused.
    EXPECT_EQ(m.GetData(), nullptr);
    char c;
    EXPECT_FALSE(m.Read(&c, 1));
}

}  // namespace
