/*
 * Tests the archive class by feeding it files made byte by byte here and by reading back files it
 * saved itself. BuildRaw lays out a header, data blocks and a directory; a test may damage one of
 * these parts, RawArchive::Bytes joins them, and the fixture writes the result into a temporary
 * folder for LoadArchive. Reads go through the fixture's Read, and refusals are checked by the
 * text a LogCapture collects. The later tests cover saving, adding, unpacking, the arctool program
 * and the Lua binding.
 */
#include "core/archive.h"
#include "core/hash.h"
#include "core/vfs.h"

#include "platform/luaplus/luabind_api.h"
#include "support/colliding_names.h"
#include "support/log_capture.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using vt_test::LogCapture;

// --- raw archive builder, independent of the engine's writer ---------------------------------

void Put32(std::string& s, uint32_t v) {
    // Numbers are stored low byte first whatever the host's byte order: 276 is 0x114 and becomes
    // 14 01 00 00.
    for (int i = 0; i < 4; ++i) s += char(uint8_t(v >> (8 * i)));
}

// Overwrites four bytes in place and never lengthens the string, so at + 3 must lie inside it. The
// damage cases use it to patch a single field.
void Set32(std::string& s, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) s[at + size_t(i)] = char(uint8_t(v >> (8 * i)));
}

uint32_t Get32(const std::string& s, size_t at) {
    uint32_t v = 0;
    // Runs from the high byte down. The cast to uint8_t keeps a byte of 0x80 or more from being
    // sign-extended over the bytes already gathered.
    for (int i = 3; i >= 0; --i) v = v << 8 | uint8_t(s[at + size_t(i)]);
    return v;
}

std::string Deflate(const std::string& data) {
    // compressBound gives the worst-case length, so the output has room even for data that does
    // not shrink.
    uLongf len = compressBound(uLong(data.size()));
    std::string out(len, '\0');
    // len goes in as the room available and comes back as the bytes written, which is why the
    // string is cut to it afterwards. The 95 percent test expects the engine's writer to reach the
    // same lengths as this call.
    compress2(reinterpret_cast<Bytef*>(&out[0]), &len, reinterpret_cast<const Bytef*>(data.data()),
              uLong(data.size()), 9);
    out.resize(len);
    return out;
}

// The caller must know the unpacked size. A stream that yields fewer bytes gives a shorter string,
// so the caller has to compare the length.
std::string Inflate(const std::string& data, size_t size) {
    std::string out(size, '\0');
    uLongf len = uLongf(size);
    uncompress(reinterpret_cast<Bytef*>(&out[0]), &len, reinterpret_cast<const Bytef*>(data.data()),
               uLong(data.size()));
    out.resize(len);
    return out;
}

struct RawEntry {
    std::string name;  // up to 256 bytes; exactly 256 leaves no terminator
    std::string data;
    // Chooses the storage kind BuildRaw records: 1 with a deflated block, or 2 with the bytes as
    // they are.
    bool compress = true;
};

// The parts stay separate until Bytes so that a test can edit header fields, block bytes or
// directory records by fixed offsets. The directory is kept unpacked because a record cannot be
// patched inside a deflate stream.
struct RawArchive {
    std::string header, blocks, directory;  // directory unpacked
    // The packed directory size follows the (possibly edited) directory.
    std::string Bytes() const {
        const std::string packed = Deflate(directory);
        std::string h = header;
        // Offset 16 is the one header field refreshed here, so an edit to it before Bytes is lost;
        // the other header edits survive. A test that wants a wrong packed size has to patch the
        // finished bytes.
        Set32(h, 16, uint32_t(packed.size()));
        return h + blocks + packed;
    }
};

// Builds a consistent archive. Names are not checked, so duplicate, empty or unterminated ones go
// in as given.
RawArchive BuildRaw(const std::vector<RawEntry>& entries) {
    RawArchive a;
    uint32_t total_unpacked = 0;
    for (const RawEntry& e : entries) {
        std::string block = e.compress ? Deflate(e.data) : e.data;
        std::string rec(256, '\0');
        // A shorter name keeps the zero padding as its terminator. One of 256 bytes fills the
        // field and leaves none.
        std::memcpy(&rec[0], e.name.data(), std::min<size_t>(256, e.name.size()));
        // The five numbers after the name sit at record offsets 256 (data offset), 260 (stored
        // size), 264 (zero), 268 (unpacked size) and 272 (storage kind), which makes 276 bytes a
        // record. Data offsets count from the start of the file: the first block is at 36, and
        // after a 5-byte block the next is at 41.
        Put32(rec, uint32_t(36 + a.blocks.size()));
        Put32(rec, uint32_t(block.size()));
        Put32(rec, 0);
        Put32(rec, uint32_t(e.data.size()));
        Put32(rec, e.compress ? 1 : 2);
        a.directory += rec;
        a.blocks += block;
        total_unpacked += uint32_t(e.data.size());
    }
    const std::string packed = Deflate(a.directory);
    // Nine numbers make the 36-byte header: magic at 0, version at 4, entry count at 8, directory
    // offset at 12, its packed size at 16, its unpacked size at 20, data offset at 24, data size
    // at 28 and total unpacked size at 32. The damage cases patch these by offset.
    Put32(a.header, 0x53415243);
    Put32(a.header, 1);
    Put32(a.header, uint32_t(entries.size()));
    Put32(a.header, uint32_t(36 + a.blocks.size()));
    Put32(a.header, uint32_t(packed.size()));
    Put32(a.header, uint32_t(a.directory.size()));
    Put32(a.header, 36);
    Put32(a.header, uint32_t(a.blocks.size()));
    Put32(a.header, total_unpacked);
    return a;
}

struct ArchiveTest : ::testing::Test {
    // Returns the full path so that the call can stand directly inside LoadArchive or AddFile. A
    // second write to the same name replaces the earlier case's file.
    std::string Write(const std::string& name, const std::string& bytes) {
        std::string p = dir + "/" + name;
        vt_test::WriteFile(p, bytes);
        return p;
    }
    static std::string Read(vfs::Archive& a, const std::string& name) {
        vfs::FileData d;
        // The marker keeps a refused or missing entry apart from an empty one, which reads as "".
        if (!a.ReadEntry(name, d)) return "<none>";
        return std::string(reinterpret_cast<char*>(d.data), size_t(d.size));
    }
    // Must be declared before dir, whose initializer calls Path() on it; members are initialized
    // in order of declaration.
    vt_test::TempFolder temp_{"arc"};
    std::string dir = temp_.Path();
};

TEST_F(ArchiveTest, ReadsWhatAnIndependentWriterWrote) {
    // Longer than the 16384 bytes up to which entries stay cached, so the second read below cannot
    // be served from memory.
    const std::string big(20000, 'q');
    // The empty entry comes last, so its data offset equals the end of the data area. With a size
    // of zero that is still valid and must not be refused as outside.
    RawArchive raw = BuildRaw({{"ui/a.txt", "alpha", true},
                               {"ui/b.bin", "beta", false},
                               {"big/c.dat", big, true},
                               {"empty/e", "", false}});
    const std::string path = Write("raw.arc", raw.Bytes());
    vfs::Archive a;
    ASSERT_TRUE(a.LoadArchive(path));
    EXPECT_EQ(a.GetEntryCount(), 4);
    EXPECT_EQ(Read(a, "ui/a.txt"), "alpha");
    // Lookup ignores case: the record's name is in lower case.
    EXPECT_EQ(Read(a, "UI/B.BIN"), "beta");
    EXPECT_EQ(Read(a, "big/c.dat"), big);
    EXPECT_EQ(Read(a, "big/c.dat"), big);  // read again from the file
    EXPECT_EQ(Read(a, "empty/e"), "");
    EXPECT_TRUE(a.FileExists("Ui/A.txt"));
    EXPECT_FALSE(a.FileExists("ui/z.txt"));
}

TEST_F(ArchiveTest, DuplicateNameKeepsTheFirstRecord) {
    // The first three names differ only in case and so are one key. Four records therefore give
    // two entries, and two are reported as duplicates.
    RawArchive raw =
        BuildRaw({{"a/x.txt", "first"}, {"A/X.TXT", "second"}, {"a/X.txt", "third"}, {"b", "b"}});
    LogCapture log;
    vfs::Archive a;
    ASSERT_TRUE(a.LoadArchive(Write("dup.arc", raw.Bytes())));
    EXPECT_EQ(a.GetEntryCount(), 2);
    EXPECT_EQ(Read(a, "a/x.txt"), "first");
    // Told once, with the count and the first name.
    EXPECT_EQ(log.Count("duplicate names"), 1) << log.All();
    EXPECT_TRUE(log.Has(
        "2 of 4 entries have duplicate names (the first record counts); the first: A/X.TXT"))
        << log.All();
}

// Names an archive chose to collide: 16,384 of one hash are one key (the first counts, the rest
// told in one line), and 32,768 whose hashes agree in their low 13 bits, all in one bucket of
// the directory, go in with little work each (an insertion into the bucket's sorted array used
// to move the entries after it: about 2.7 x 10^8 moves for these).
TEST_F(ArchiveTest, NamesChosenToCollideLoadWithWorkInProportionToTheirNumber) {
    struct Case {
        const char* what;
        long long names;
        // The bits of the hash in which the generated names agree.
        uint32_t mask;
    } cases[] = {{"one hash", 16384, 0xFFFFFFFFu}, {"one bucket", 32768, 0x1FFFu}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> names =
            vt_test::CollidingNames("file_", c.names, c.mask).All();
        std::vector<RawEntry> entries;
        std::set<uint32_t> keys;
        for (const std::string& name : names) {
            // The data is the end of the entry's own name, so a read shows which record answered.
            // Storing it raw spares deflating thousands of tiny blocks.
            entries.push_back({name, name.substr(name.size() - 6), false});
            keys.insert(util::HashString(name, true));
        }
        LogCapture log;
        vfs::Archive a;
        ASSERT_TRUE(a.LoadArchive(Write("collide.arc", BuildRaw(entries).Bytes())));
        ASSERT_EQ(a.GetEntryCount(), int(keys.size()));
        // Allows 64 moves a name: 32768 names may cost at most 2097152, far below the quadratic
        // figure above.
        EXPECT_LE(a.GetEntries().Shifted(), size_t(64) * names.size());
        // Each key's first name is read; a later name of a taken key is not the first's.
        for (size_t i = 0; i < names.size(); i += 97) {
            // True when no earlier name has the same hash: the search covers only the names before
            // i and then ends at i itself.
            const bool first =
                std::find_if(names.begin(), names.begin() + long(i), [&](const std::string& n) {
                    return util::HashString(n, true) == util::HashString(names[i], true);
                }) == names.begin() + long(i);
            // A later name with a taken hash must read as missing. Returning the first name's data
            // would mean that the lookup trusts the hash without comparing names.
            EXPECT_EQ(Read(a, names[i]), first ? names[i].substr(names[i].size() - 6) : "<none>")
                << names[i];
        }
        // Applies when hashes really coincide. Names that merely share a bucket are separate
        // entries and give no such message.
        if (keys.size() < names.size()) {
            EXPECT_EQ(log.Count("entries have names with the same hash as another (ignored)"), 1)
                << log.All();
        }
    }
}

// A directory damaged in every record is told in one line a kind of fault, with its count, and
// entry names reach the log quoted: a name's control characters cannot forge a line or act on
// a terminal.
TEST_F(ArchiveTest, ADamagedDirectoryIsToldOnceWithCountsAndNamesQuoted) {
    std::vector<RawEntry> entries;
    entries.push_back({"ok.txt", "fine"});
    // These names fill the whole field without a terminator. They are records 1 to 20000, counted
    // from zero, which is why the message names entry 1 first.
    for (int i = 0; i < 20000; ++i) entries.push_back({std::string(256, 'n'), "x"});
    entries.push_back({"evil\x1b[2J\r\n> forged line  [MSG_ERROR]", "y"});
    RawArchive raw = BuildRaw(entries);
    // Twenty bytes before the end is offset 256 of the last record, its data offset. The value 4
    // points into the 36-byte header.
    Set32(raw.directory, raw.directory.size() - 20, 4);  // the last entry's data in the header
    LogCapture log;
    vfs::Archive a;
    ASSERT_TRUE(a.LoadArchive(Write("flood.arc", raw.Bytes())));
    EXPECT_EQ(a.GetEntryCount(), 1);
    EXPECT_EQ(Read(a, "ok.txt"), "fine");
    EXPECT_EQ(log.Count("without terminator"), 1);
    EXPECT_TRUE(
        log.Has("20000 of 20002 entries have names without terminator and are skipped; "
                "the first: entry 1"))
        << log.All();
    EXPECT_TRUE(log.Has("the first: entry 20001 evil\\x1b[2J\\r\\n> forged line  [MSG_ERROR]"))
        << log.All();
    // The same text may appear in escaped form; what must not appear is a real line break in front
    // of it.
    EXPECT_FALSE(log.Has("\n> forged line")) << log.All();
    // Bounds the whole log, so that a message for each bad record could not slip in under another
    // wording.
    EXPECT_LT(log.All().size(), 2000u);
}

TEST_F(ArchiveTest, SmallEntriesStayCachedLargeOnesDoNot) {
    // Both texts deflate to a few dozen bytes, so the limit this pins down applies to the unpacked
    // size: 16384 is still cached and 16385 is not.
    std::string at_limit(16384, 'a'), over(16385, 'b');
    RawArchive raw = BuildRaw({{"s/at", at_limit}, {"s/over", over}});
    vfs::Archive a;
    ASSERT_TRUE(a.LoadArchive(Write("c.arc", raw.Bytes())));
    EXPECT_EQ(Read(a, "s/at"), at_limit);
    EXPECT_EQ(Read(a, "s/over"), over);
    EXPECT_TRUE(a.FindEntry("s/at")->cached);
    EXPECT_FALSE(a.FindEntry("s/over")->cached);
}

struct DamageCase {
    const char* label;
    // Receives a fresh archive and returns the file's bytes, usually through Bytes but joined by
    // hand where Bytes would undo the damage.
    std::function<std::string(RawArchive&)> make;
    const char* message;
};

TEST_F(ArchiveTest, DamagedArchivesAreRefusedWithTheirReason) {
    const std::vector<RawEntry> two = {{"d/one.txt", std::string(500, 'x')},
                                       {"d/two.txt", "second entry"}};
    const DamageCase cases[] = {
        {"header cut", [](RawArchive& r) { return r.Bytes().substr(0, 20); },
         "file too short for a header"},
        {"version 2 wins over a bad magic",
         [](RawArchive& r) {
             // Both fields are wrong here, so the expected message fixes the order of the checks:
             // version before magic.
             Set32(r.header, 0, 0x12345678);
             Set32(r.header, 4, 2);
             return r.Bytes();
         },
         "illegal version number"},
        {"bad magic",
         [](RawArchive& r) {
             r.header[0] = 'X';
             return r.Bytes();
         },
         "illegal magic number"},
        {"directory size differs from count x 276",
         [](RawArchive& r) {
             // Claims 828 bytes while the count is still 2, which needs 552.
             Set32(r.header, 20, 3 * 276);
             return r.Bytes();
         },
         "directory size does not match the entry count"},
        {"count overflowing 32 bits",
         [](RawArchive& r) {
             Set32(r.header, 8, 0x10000000u + 2);  // x 276 wraps to the same low bits
             // The true product is 0x1140000228 and its low 32 bits are 0x40000228. A check that
             // multiplied in 32 bits would find the two fields in agreement; a 64-bit one sees the
             // difference.
             Set32(r.header, 20, uint32_t((uint64_t(0x10000000u + 2) * 276) & 0xFFFFFFFFu));
             return r.Bytes();
         },
         "directory size does not match the entry count"},
        {"directory offset past the end",
         [](RawArchive& r) {
             Set32(r.header, 12, 1000000);
             return r.Bytes();
         },
         "directory lies outside the file"},
        {"directory offset inside the header",
         [](RawArchive& r) {
             // Inside the file but before offset 36, so testing only the upper end would let it
             // through.
             Set32(r.header, 12, 8);
             return r.Bytes();
         },
         "directory lies outside the file"},
        {"directory larger than zlib can inflate",
         [](RawArchive& r) {
             // Count and size agree, so the earlier check passes. Deflate expands at most about
             // 1032 to 1, and the short packed directory cannot give 276000000 bytes; the refusal
             // should come from the size alone.
             Set32(r.header, 8, 1000000);
             Set32(r.header, 20, 276000000);
             return r.Bytes();
         },
         "directory size is implausible"},
        {"directory not zlib",
         [](RawArchive& r) {
             // Bytes would pack the directory properly, so the parts are joined here. The 400
             // filler bytes cover the packed size left in the header, and 0x55 is no valid start
             // of a zlib stream.
             std::string b = r.header + r.blocks;
             return b + std::string(400, '\x55');
         },
         "damaged directory"},
        {"directory shorter than the count",
         [](RawArchive& r) {
             // Count and size agree on three records, but the stream ends after two, at 552 of 828
             // bytes.
             Set32(r.header, 8, 3);
             Set32(r.header, 20, 3 * 276);
             return r.Bytes();
         },
         "damaged directory"},
        {"directory longer than the count",
         [](RawArchive& r) {
             // The opposite case: one record is announced and the stream holds 276 bytes more.
             Set32(r.header, 8, 1);
             Set32(r.header, 20, 276);
             return r.Bytes();
         },
         "damaged directory"},
    };
    for (const DamageCase& c : cases) {
        // Rebuilt for each case because make edits the archive it is given.
        RawArchive raw = BuildRaw(two);
        const std::string path = Write("damaged.arc", c.make(raw));
        LogCapture log;
        vfs::Archive a;
        EXPECT_FALSE(a.LoadArchive(path)) << c.label;
        EXPECT_TRUE(log.Has("Unable to load archive " + path + " : " + c.message + "  [MSG_ERROR]"))
            << c.label << "\n"
            << log.All();
        // A refused archive must not keep entries from a load that stopped halfway.
        EXPECT_EQ(a.GetEntryCount(), 0) << c.label;
    }
}

// A directory of many records is read in pieces: every entry comes through, and a stream cut
// or damaged after many whole records still refuses the archive with none of them taken.
TEST_F(ArchiveTest, ALongDirectoryLoadsWholeOrNotAtAll) {
    std::vector<RawEntry> many;
    for (int i = 0; i < 100; ++i)
        many.push_back({"m/" + std::to_string(i) + ".txt", "entry " + std::to_string(i)});
    {
        const std::string path = Write("many.arc", BuildRaw(many).Bytes());
        vfs::Archive a;
        ASSERT_TRUE(a.LoadArchive(path));
        EXPECT_EQ(a.GetEntryCount(), 100);
        // Besides the first and last entries, this reads those around 32 and at 64, where a slip
        // between two pieces would show.
        for (int i : {0, 31, 32, 33, 64, 99})
            EXPECT_EQ(Read(a, "m/" + std::to_string(i) + ".txt"), "entry " + std::to_string(i));
    }
    for (const bool cut : {true, false}) {
        RawArchive raw = BuildRaw(many);
        // The damage is done to the finished bytes, since Bytes would write a matching packed size
        // again.
        std::string bytes = raw.Bytes();
        const size_t packed_at = Get32(bytes, 12), packed = Get32(bytes, 16);
        if (cut) {  // the stream stops after about three quarters of its records
            bytes.resize(packed_at + packed * 3 / 4);
            // The header has to follow the cut. Otherwise the directory would reach past the end
            // of the file and be refused for that reason instead.
            Set32(bytes, 16, uint32_t(packed * 3 / 4));
        } else {  // every record whole, the stream's check sum wrong
            // A zlib stream ends with a four-byte check sum, and this changes its third byte. The
            // records inflate correctly, so the fault can be noticed only at the very end.
            bytes[packed_at + packed - 2] ^= 0x5A;
        }
        const std::string path = Write("many_damaged.arc", bytes);
        LogCapture log;
        vfs::Archive a;
        EXPECT_FALSE(a.LoadArchive(path)) << cut;
        EXPECT_EQ(a.GetEntryCount(), 0) << cut;
        EXPECT_TRUE(log.Has("damaged directory")) << log.All();
    }
}

TEST_F(ArchiveTest, MissingArchiveLogsItsPath) {
    LogCapture log;
    vfs::Archive a;
    EXPECT_FALSE(a.LoadArchive(dir + "/none.arc"));
    // Checks the whole line, from its leading mark to the line break.
    EXPECT_TRUE(log.Has("> Unable to load archive " + dir + "/none.arc  [MSG_ERROR]\n"));
}

TEST_F(ArchiveTest, BadEntriesAreSkippedAndTheRestLoads) {
    struct EntryCase {
        const char* label;
        std::function<void(RawArchive&)> damage;  // applied to the second record
        const char* message;
    };
    // The second record starts at 276, so 276 + 256 is its data offset, + 260 its stored size, +
    // 268 its unpacked size and + 272 its storage kind. The stored size 0xFFFFFFF0 is chosen for
    // overflow: added to an offset in 32 bits it wraps to the offset minus 16, which could pass as
    // inside the file.
    const EntryCase cases[] = {
        {"name without terminator", [](RawArchive& r) { std::memset(&r.directory[276], 'n', 256); },
         "1 of 2 entries have names without terminator and are skipped; the first: entry 1"},
        {"offset past the data", [](RawArchive& r) { Set32(r.directory, 276 + 256, 900000); },
         "have data outside the data area"},
        {"offset in the header", [](RawArchive& r) { Set32(r.directory, 276 + 256, 4); },
         "have data outside the data area and are skipped; the first: entry 1 d/bad.txt"},
        {"stored size past the data",
         [](RawArchive& r) { Set32(r.directory, 276 + 260, 0xFFFFFFF0u); },
         "have data outside the data area"},
        {"raw entry longer than the data",
         [](RawArchive& r) {
             // The entry is marked as raw first, so that the large size below is judged against
             // the data area and not as a possible inflation.
             Set32(r.directory, 276 + 272, 2);
             Set32(r.directory, 276 + 268, 100000);
         },
         "have data outside the data area"},
        {"unpacked size beyond any inflation",
         [](RawArchive& r) { Set32(r.directory, 276 + 268, 0x7FFFFFFF); },
         "have implausible unpacked sizes"},
        {"empty name", [](RawArchive& r) { std::memset(&r.directory[276], 0, 256); },
         "have empty names"},
    };
    for (const EntryCase& c : cases) {
        RawArchive raw = BuildRaw({{"d/good.txt", "good"}, {"d/bad.txt", "bad entry bytes"}});
        c.damage(raw);
        const std::string path = Write("entries.arc", raw.Bytes());
        LogCapture log;
        vfs::Archive a;
        ASSERT_TRUE(a.LoadArchive(path)) << c.label;
        // One bad record costs only itself; the archive still loads and the good entry stays
        // readable.
        EXPECT_EQ(a.GetEntryCount(), 1) << c.label;
        EXPECT_EQ(Read(a, "d/good.txt"), "good") << c.label;
        EXPECT_TRUE(log.Has(c.message)) << c.label << "\n" << log.All();
    }
}

TEST_F(ArchiveTest, DamagedEntryDataIsAnErrorNotGarbage) {
    // Small entries are read into the entry's cache, large ones straight into the caller's
    // buffer: both paths must refuse damage the same way, and the archive stays usable.
    for (size_t size : {size_t(3000), size_t(40000)}) {
        SCOPED_TRACE(size);
        const std::string text(size, 'z');
        struct Case {
            const char* name;
            bool compress;
            // Null means that the archive is written intact and its file is shortened after
            // loading.
            void (*damage)(RawArchive&);
            const char* reason;
        } cases[] = {
            {"corrupt deflate stream", true,
             [](RawArchive& r) { r.blocks[r.blocks.size() / 2] ^= 0x5A; }, "damaged data"},
            {"inflates to fewer bytes than the record says", true,
             [](RawArchive& r) { Set32(r.directory, 268, Get32(r.directory, 268) + 100); },
             "damaged data"},
            {"stored entry cut short by the file", false, nullptr, "file too short"},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // d/x.txt comes first, so directory offset 268 is its unpacked size and the middle of
            // the blocks falls in its data.
            RawArchive raw = BuildRaw({{"d/x.txt", text, c.compress}, {"d/ok.txt", "fine", true}});
            if (c.damage) c.damage(raw);
            const std::string path = Write("bad.arc", raw.Bytes());
            vfs::Archive a;
            ASSERT_TRUE(a.LoadArchive(path));
            if (!c.damage) {
                // Has to wait until after the load, because the directory lies at the end of the
                // file and would be cut off as well. For 3000 bytes this keeps 36 + 1500 = 1536,
                // half of the entry.
                ASSERT_EQ(::truncate(path.c_str(), 36 + off_t(size) / 2), 0);
            }
            LogCapture log;
            EXPECT_EQ(Read(a, "d/x.txt"), "<none>");
            EXPECT_TRUE(log.Has("Unable to read d/x.txt from archive"));
            EXPECT_TRUE(log.Has(c.reason));
            // After the truncation d/ok.txt is gone too, as its block came after the cut; it can
            // be read only in the other cases.
            if (c.damage) {
                EXPECT_EQ(Read(a, "d/ok.txt"), "fine");
            }
        }
    }
}

TEST_F(ArchiveTest, WriterChoosesStorageAtNinetyFivePercent) {
    // Find 1000-byte blocks that deflate to exactly 949 and 950 bytes.
    std::mt19937 gen(11);
    std::string random_bytes(1000, '\0');
    for (char& c : random_bytes) c = char(gen());
    std::string at949, at950;
    for (size_t k = 0; k <= 1000 && (at949.empty() || at950.empty()); ++k) {
        // k random bytes followed by zeros: the random part hardly shrinks and the zeros almost
        // vanish, so the deflated length climbs with k through the range wanted.
        std::string data = random_bytes.substr(0, k) + std::string(1000 - k, '\0');
        size_t len = Deflate(data).size();
        if (len == 949 && at949.empty()) at949 = data;
        if (len == 950 && at950.empty()) at950 = data;
    }
    // If the search missed a length, the checks below would prove nothing, so the test stops here.
    ASSERT_FALSE(at949.empty());
    ASSERT_FALSE(at950.empty());

    vfs::Archive a;
    ASSERT_TRUE(a.AddFile(Write("in/949", at949), "t/949"));
    ASSERT_TRUE(a.AddFile(Write("in/950", at950), "t/950"));
    ASSERT_TRUE(a.AddFile(Write("in/random", random_bytes), "t/random"));
    ASSERT_TRUE(a.AddFile(Write("in/empty", ""), "t/empty"));
    const std::string path = dir + "/s.arc";
    ASSERT_TRUE(a.SaveArchive(path));

    // A second archive loads the file, so the checks see what was written and not what the first
    // one holds in memory.
    vfs::Archive b;
    ASSERT_TRUE(b.LoadArchive(path));
    // The limit for 1000 bytes is 950: a deflated length of 949 is kept as storage 1, while 950 is
    // no longer worth it and the 1000 bytes are stored raw as storage 2.
    EXPECT_EQ(b.FindEntry("t/949")->storage, 1u);
    EXPECT_EQ(b.FindEntry("t/949")->stored_size, 949u);
    EXPECT_EQ(b.FindEntry("t/950")->storage, 2u);
    EXPECT_EQ(b.FindEntry("t/950")->stored_size, 1000u);
    EXPECT_EQ(b.FindEntry("t/random")->storage, 2u);
    EXPECT_EQ(b.FindEntry("t/empty")->storage, 2u);
    EXPECT_EQ(Read(b, "t/949"), at949);
    EXPECT_EQ(Read(b, "t/950"), at950);
    EXPECT_EQ(Read(b, "t/empty"), "");
}

TEST_F(ArchiveTest, SavedFileHasAConsistentHeaderAndNoPointers) {
    vfs::Archive a;
    // Sizes run from 0 to 2900 bytes, so the first file is empty and the sums below include a
    // zero.
    for (int i = 0; i < 30; ++i)
        ASSERT_TRUE(a.AddFile(
            Write("in/" + std::to_string(i), std::string(size_t(i * 100), 'a' + char(i % 26))),
            "d/f" + std::to_string(i)));
    const std::string p1 = dir + "/one.arc", p2 = dir + "/two.arc";
    ASSERT_TRUE(a.SaveArchive(p1));
    ASSERT_TRUE(a.SaveArchive(p2));
    const std::string bytes = vt_test::ReadFile(p1);
    EXPECT_EQ(bytes, vt_test::ReadFile(p2));  // reproducible

    EXPECT_EQ(bytes.substr(0, 4), "CRAS");
    EXPECT_EQ(Get32(bytes, 4), 1u);
    const uint32_t count = Get32(bytes, 8), dir_offset = Get32(bytes, 12);
    EXPECT_EQ(count, 30u);
    EXPECT_EQ(Get32(bytes, 20), count * 276);
    EXPECT_EQ(Get32(bytes, 24), 36u);
    // The data area fills exactly the space between the header and the directory.
    EXPECT_EQ(Get32(bytes, 28), dir_offset - 36);
    // The directory is the last thing in the file, with nothing after it.
    EXPECT_EQ(dir_offset + Get32(bytes, 16), bytes.size());
    const std::string directory = Inflate(bytes.substr(dir_offset), count * 276);
    ASSERT_EQ(directory.size(), count * 276);
    uint32_t unpacked = 0, stored = 0;
    for (uint32_t i = 0; i < count; ++i) {
        // Offset 264 of a record must be zero on disk. A value left there from memory would also
        // make the two saves differ.
        EXPECT_EQ(Get32(directory, i * 276 + 264), 0u) << i;
        stored += Get32(directory, i * 276 + 260);
        unpacked += Get32(directory, i * 276 + 268);
    }
    // The stored sizes add up to the whole data area, which leaves no room for gaps between
    // blocks.
    EXPECT_EQ(stored, dir_offset - 36);
    EXPECT_EQ(Get32(bytes, 32), unpacked);
}

TEST_F(ArchiveTest, SaveFailuresKeepTheOldFile) {
    vfs::Archive empty;
    LogCapture log;
    EXPECT_FALSE(empty.SaveArchive(dir + "/x.arc"));
    EXPECT_TRUE(log.Has("Can't save an empty archive to file " + dir + "/x.arc  [MSG_ERROR]"));
    // The refusal has to come before the file is created.
    EXPECT_FALSE(vt_test::FileExists(dir + "/x.arc"));

    vfs::Archive a;
    ASSERT_TRUE(a.AddFile(Write("in/a", "aaa"), "d/a"));
    log.Clear();
    EXPECT_FALSE(a.SaveArchive(dir + "/no/such/folder/x.arc"));
    EXPECT_TRUE(log.Has("Unable to save archive " + dir + "/no/such/folder/x.arc"));

    // Replacing a file that cannot be replaced (a folder) leaves it as it was.
    Write("taken/keep", "keep");
    EXPECT_FALSE(a.SaveArchive(dir + "/taken"));
    EXPECT_EQ(vt_test::ReadFile(dir + "/taken/keep"), "keep");
}

TEST_F(ArchiveTest, RewritingAnArchiveOverItsOwnFile) {
    // Too large to be cached, so its data still has to come from the old file while that same path
    // is being saved.
    const std::string big(50000, 'w');
    RawArchive raw = BuildRaw({{"d/small", "s"}, {"d/big", big}});
    const std::string path = Write("self.arc", raw.Bytes());
    vfs::Archive a;
    ASSERT_TRUE(a.LoadArchive(path));
    ASSERT_TRUE(a.AddFile(Write("in/new", "new"), "d/new"));
    ASSERT_TRUE(a.SaveArchive(path));
    // The first archive object must work with the new file after the save, where the blocks may
    // lie at other offsets.
    EXPECT_EQ(Read(a, "d/big"), big);  // still readable after the save
    vfs::Archive b;
    ASSERT_TRUE(b.LoadArchive(path));
    EXPECT_EQ(b.GetEntryCount(), 3);
    EXPECT_EQ(Read(b, "d/big"), big);
    EXPECT_EQ(Read(b, "d/new"), "new");
    EXPECT_EQ(Read(b, "d/small"), "s");
}

TEST_F(ArchiveTest, AddFileRules) {
    vfs::Archive a;
    const std::string src = Write("in/a.txt", "a");
    ASSERT_TRUE(a.AddFile(src));
    // Without a second argument the source path itself becomes the entry's name.
    EXPECT_EQ(a.FindEntry(src)->name, src);
    LogCapture log;
    EXPECT_FALSE(a.AddFile(src));  // present: refused silently
    EXPECT_EQ(log.All(), "");
    // The name field holds 256 bytes including the terminator, so 255 characters are the most that
    // fit.
    EXPECT_FALSE(a.AddFile(src, std::string(256, 'n')));
    EXPECT_TRUE(log.Has("the name must have 1 to 255 characters"));
    // The same source file is accepted again because only the entry name has to be new.
    EXPECT_TRUE(a.AddFile(src, std::string(255, 'n')));
    log.Clear();
    EXPECT_FALSE(a.AddFile(dir + "/missing", "m"));
    EXPECT_TRUE(log.Has("Unable to load file " + dir + "/missing  [MSG_ERROR]"));
}

TEST_F(ArchiveTest, UnpackRefusesNamesLeavingTheFolder) {
    RawArchive raw = BuildRaw({{"../evil.txt", "x"},
                               {"a/../../evil2.txt", "x"},
                               {"/tmp/vt_abs_evil.txt", "x"},
                               {"C:\\evil.txt", "x"},
                               {"ok/good.txt", "good"},
                               {"sub\\win.txt", "win"},
                               {"deep/er/still.txt", "deep"},
                               {"./dot.txt", "dot"}});
    // Two folders deep, so that "../evil.txt" would land in dir/out, still inside the test's own
    // folder, where its absence can be checked.
    const std::string out = dir + "/out/inner";
    vfs::Archive a;
    ASSERT_TRUE(a.LoadArchive(Write("evil.arc", raw.Bytes())));
    LogCapture log;
    // Refused names make the result false, yet the other entries are still unpacked, as the reads
    // below show.
    EXPECT_FALSE(a.Unpack(out));
    EXPECT_EQ(log.Count("the name leaves the target folder"), 4);
    EXPECT_EQ(vt_test::ReadFile(out + "/ok/good.txt"), "good");
    // A backslash in an entry name separates folders just like a slash.
    EXPECT_EQ(vt_test::ReadFile(out + "/sub/win.txt"), "win");
    EXPECT_EQ(vt_test::ReadFile(out + "/deep/er/still.txt"), "deep");
    EXPECT_EQ(vt_test::ReadFile(out + "/dot.txt"), "dot");
    EXPECT_FALSE(vt_test::FileExists(dir + "/out/evil.txt"));
    EXPECT_FALSE(vt_test::FileExists(dir + "/evil2.txt"));
    EXPECT_FALSE(vt_test::FileExists("/tmp/vt_abs_evil.txt"));
}

TEST_F(ArchiveTest, PackListUnpackRoundTrip) {
    std::mt19937 gen(3);
    std::vector<std::pair<std::string, std::string>> files;
    for (int i = 0; i < 40; ++i) {
        std::string data(size_t(gen() % 40000), '\0');
        // Each third file is random and hardly shrinks; the others use four letters and deflate
        // well. With sizes up to 39999 bytes the set mixes both storage kinds and both sides of
        // the cache limit.
        for (char& c : data) c = char(i % 3 == 0 ? gen() : 'a' + gen() % 4);
        files.emplace_back("dir" + std::to_string(i % 5) + "/file" + std::to_string(i) + ".dat",
                           data);
    }
    vfs::Archive a;
    for (const auto& f : files) ASSERT_TRUE(a.AddFile(Write("src/" + f.first, f.second), f.first));
    ASSERT_TRUE(a.SaveArchive(dir + "/rt.arc"));

    vfs::Archive b;
    ASSERT_TRUE(b.LoadArchive(dir + "/rt.arc"));
    ASSERT_EQ(b.GetEntryCount(), int(files.size()));
    ASSERT_TRUE(b.Unpack(dir + "/unpacked"));
    for (const auto& f : files)
        EXPECT_EQ(vt_test::ReadFile(dir + "/unpacked/" + f.first), f.second) << f.first;
    std::vector<std::string> found;
    // Files 1, 6, 11 and so on up to 36 go to dir1, which makes eight.
    EXPECT_EQ(b.FindFiles(found, "dir1", "dat"), 8);
}

// The tools built beside the engine: pack a folder, list it, unpack it, compare the trees.
TEST_F(ArchiveTest, ArctoolRoundTrip) {
    const std::string tool = std::string(VT_BINARY_DIR) + "/arctool";
    // The tool is a separate program, so a build without it skips the test instead of failing it.
    if (!vt_test::FileExists(tool)) GTEST_SKIP() << "arctool not built";
    Write("tree/ui/loading.ui", "Panel = {}");
    Write("tree/ui/img/a.png", std::string(5000, '\x7f'));
    Write("tree/config.ini", "Config = {}");
    Write("tree/empty.txt", "");
    const std::string arc = dir + "/t.arc";
    ASSERT_EQ(std::system((tool + " pack '" + dir + "/tree' '" + arc + "' > /dev/null").c_str()),
              0);
    ASSERT_EQ(std::system((tool + " list '" + arc + "' > '" + dir + "/list.txt'").c_str()), 0);
    const std::string listing = vt_test::ReadFile(dir + "/list.txt");
    for (const char* name : {"ui/loading.ui", "ui/img/a.png", "config.ini", "empty.txt"})
        EXPECT_NE(listing.find(name), std::string::npos) << name;
    ASSERT_EQ(std::system((tool + " unpack '" + arc + "' '" + dir + "/back' > /dev/null").c_str()),
              0);
    // diff -r returns 0 only when both trees have the same files with the same contents, so a lost
    // empty file or an extra one fails too.
    EXPECT_EQ(std::system(("diff -r '" + dir + "/tree' '" + dir + "/back'").c_str()), 0);
    // Scripts depend on the exit code: a missing archive and an unknown command must both give a
    // nonzero one.
    EXPECT_NE(std::system((tool + " list '" + dir + "/none.arc' 2> /dev/null").c_str()), 0);
    EXPECT_NE(std::system((tool + " bogus 2> /dev/null > /dev/null").c_str()), 0);
}

TEST_F(ArchiveTest, LuaClassAndCreateArchive) {
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    // luabind has to be opened on the state before a class can be registered with it.
    luabind::open(L);
    vfs::Archive::RegisterScriptClass(L);
    const std::string src = Write("in/lua.txt", "from lua");
    const std::string script =
        "local a = CreateArchive()\n"
        "r1 = a:AddFile('" +
        src +
        "')\n"
        "r2 = a:AddFile('" +
        src +
        "')\n"
        "r3 = a:SaveArchive('" +
        dir +
        "/lua.arc')\n"
        "r4 = a:FileExists('" +
        src +
        "')\n"
        "local b = CreateArchive()\n"
        "r5 = b:LoadArchive('" +
        dir +
        "/lua.arc')\n"
        "r6 = b:Unpack('" +
        dir + "/lua_out')\n";
    ASSERT_EQ(luaL_dostring(L, script.c_str()), 0) << lua_tostring(L, -1);
    const char* names[] = {"r1", "r2", "r3", "r4", "r5", "r6"};
    // r2 is false because the name is already present. r6 is false because AddFile took the
    // absolute source path as the entry's name, which Unpack refuses.
    const bool expected[] = {true, false, true, true, true, false};  // absolute name: refused
    for (int i = 0; i < 6; ++i) {
        lua_getglobal(L, names[i]);
        // A global the script never set would be nil and convert to false, passing for an expected
        // false; checking the type first rules that out.
        ASSERT_TRUE(lua_isboolean(L, -1)) << names[i];
        EXPECT_EQ(lua_toboolean(L, -1) != 0, expected[i]) << names[i];
        lua_pop(L, 1);
    }
    lua_close(L);
}

}  // namespace
