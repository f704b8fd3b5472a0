// Biped animation files: the .sbp reader (quantised keys, bounds, defaults, damaged entries),
// ConvertAnimations writing .bpp files byte by byte (shorter bones filled up), the .bpp reader
// refusing damaged and lying files with their messages, the anim/mega.pak reader and its
// fall-back to loose files, loading from the archive, and key sampling.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/archive.h"
#include "core/memory_file.h"
#include "core/vfs.h"
#include "render/graphics.h"
#include "scene/bipeds/biped_anim.h"
#include "support/log_capture.h"
#include "support/test_files.h"

using bones::BipedAnimation;
using bones::BipedBone;
using bones::BipedManager;
using math::Vec2;
using vt_test::LogCapture;

namespace {

// Two bones of different lengths (10 and 12 frames), a third without frames.
const char* const kHero = R"(AnimationData = {
  { Name = "Torso", Height = 40, DefaultImg = "torso.png", DefaultsortL = 2, DefaultsortR = 5,
    Frames = { {Pos={0,-20}, Rot=0}, {Pos={1,-21}, Rot=5}, {Pos={2,-22}, Rot=10},
               {Pos={3,-23}}, {Pos={4,-24}}, {Pos={5,-25}}, {Pos={6,-26}}, {Pos={7,-27}},
               {Pos={8,-28}}, {Pos={9,-29}} } },
  { Name = "Arm", Height = 25.5, DefaultImg = "arm.png", DefaultsortL = -3,
    Frames = { {Pos={12.34,-5}, Rot=-45.75, Visible=false}, {Pos={1,2,3}}, "not a frame",
               {Pos={0,0}, Visible=0}, {Pos={0,0}, Visible=2}, {}, {}, {}, {}, {}, {}, {Pos={-30,40}} } },
  "not a bone",
  { Name = "Tail", DefaultImg = "" },
}
)";

// Joins four bytes lowest first, so the result does not depend on the host's byte order: 05 00 00
// 00 gives 5. The index is not checked, so callers first assert the buffer's size or build the
// buffer themselves.
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
           uint32_t(b[at + 3]) << 24;
}
// Reads the same bits as two's complement, which the signed header fields need: 0xFFFF8AD0 comes
// out as -30000.
int32_t I32(const std::vector<uint8_t>& b, size_t at) { return int32_t(U32(b, at)); }
// Two bytes, low one first, for the 16-bit sort keys and pose values: 70 FE is 0xFE70, that is
// -400.
int16_t I16(const std::vector<uint8_t>& b, size_t at) {
    return int16_t(uint16_t(b[at]) | uint16_t(b[at + 1]) << 8);
}
// Overwrites four bytes in place, low byte first, the counterpart of U32. It does not grow the
// vector, so at + 4 must lie within it already.
void PutU32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(v >> (8 * i));
}

// Runs each test inside a temporary folder of its own, so the relative paths given to the managers
// ("anim/hero.sbp") and the files written through dir_ meet in the same place.
class BipedFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed assertion here keeps the test body from running, so nothing is read from or
        // written to the folder the test program was started in.
        ASSERT_TRUE(cwd_.Entered());
        // KeysArePosedInPoseUnits divides by exactly this size, so its expected numbers change
        // with it.
        UpdateScreenGlobals(1024, 768);
        // The file system is shared by the whole process. An archive left mounted by another test
        // could supply animations here in place of the files on disk.
        vfs::FileSystem::GetInstance().RemoveAllArchives();
    }
    void TearDown() override {
        // Drops the shared manager so that the next GetInstance() loads again from the next test's
        // folder instead of returning animations already held.
        BipedManager::DestroyInstance();
        vfs::FileSystem::GetInstance().RemoveAllArchives();
    }

    // The assertion leaves only this helper when writing fails. The test goes on, but the failure
    // is recorded.
    void Put(const std::string& name, const std::string& text) {
        ASSERT_TRUE(vt_test::WriteFile(dir_ / name, text));
    }
    void PutBytes(const std::string& name, const std::vector<uint8_t>& bytes) {
        ASSERT_TRUE(vt_test::WriteFile(dir_ / name, bytes));
    }
    // The .bpp bytes of an animation as the engine writes them.
    static std::vector<uint8_t> Bytes(BipedManager& m, const BipedAnimation& a) {
        // The position after writing serves as the length, and the bytes are copied out before the
        // memory file goes away. EXPECT is used because the fatal ASSERT macros need a function
        // that returns void.
        util::MemoryFile f;
        f.Open();
        EXPECT_TRUE(m.WriteBinary(a, f));
        return std::vector<uint8_t>(f.GetData(), f.GetData() + f.GetPosition());
    }
    // Reads bytes as a .bpp named `path` into `m`.
    static bool ReadBytes(BipedManager& m, const std::string& path, std::vector<uint8_t> bytes) {
        // The bytes are taken by value, so the buffer belongs to this call and stays alive until
        // ReadBinary has returned.
        vfs::FileData data;
        data.name = path;
        data.SetData(bytes.data(), int(bytes.size()), false);
        return m.ReadBinary(path, data);
    }
    // A small valid animation: two bones of three frames.
    std::vector<uint8_t> SmallBpp() {
        // Goes through the script reader and the writer, so the result has exactly the layout the
        // engine produces: 36 + 2 * (136 + 3 * 8) = 356 bytes. The script lies in src/, which the
        // tests use for input that loading the loose files should not pick up. The animation's
        // name, "small", comes from the file name.
        Put("src/small.sbp",
            "AnimationData = { { Name = 'a', DefaultImg = 'a.png', Frames = { {Pos={1,2}}, "
            "{Pos={3,4}}, {Pos={5,6}} } }, { Name = 'b', Frames = { {}, {}, {} } } }\n");
        BipedManager m;
        m.ReadScript("src/small.sbp");
        return Bytes(m, *m.Find("small"));
    }

    LogCapture log_;
    vt_test::TempFolder dir_{"bipeds"};
    // Must stay below dir_: members are built in the order they are declared, and this one needs
    // the folder's path. Destruction runs backwards, so the working folder is given up before the
    // temporary folder itself goes.
    vt_test::WorkingFolder cwd_{dir_.Path()};
};

TEST_F(BipedFiles, ScriptKeysAreQuantisedAndDefaultsFilled) {
    Put("anim/hero.sbp", kHero);
    BipedManager m;
    m.ReadScript("anim/hero.sbp");
    BipedAnimation* a = m.Find("HERO");  // the registry ignores case
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name, "hero");
    EXPECT_EQ(a->source_path, "anim/hero.sbp");
    ASSERT_EQ(a->BoneCount(), 4);
    // The longest bone decides: Torso has 10 frames, Arm 12.
    EXPECT_EQ(a->frame_count, 12);
    EXPECT_FLOAT_EQ(a->duration, 12 * 0.033333335f);

    const BipedBone& torso = a->bones[0];
    EXPECT_EQ(torso.name, "Torso");
    EXPECT_EQ(torso.image, "torso.png");
    EXPECT_EQ(torso.DefaultsortL, 2);
    EXPECT_EQ(torso.DefaultsortR, 5);
    EXPECT_EQ(torso.KeyCount(), 10);
    // Rotation is held in half degrees, so Rot=5 is stored as 10.
    EXPECT_EQ(torso.keys[1].rotation, 10);
    // This frame has no Visible entry, and a frame table without one counts as visible.
    EXPECT_TRUE(torso.keys[3].IsVisible());

    const BipedBone& arm = a->bones[1];
    EXPECT_EQ(arm.DefaultsortR, -3);  // missing: the L key
    EXPECT_FLOAT_EQ(arm.height, 25.5f);
    EXPECT_EQ(arm.keys[0].x, 246);  // 12.34 px, truncated to 1/20 steps
    EXPECT_FLOAT_EQ(arm.keys[0].Position().x, 12.3f);
    // -45.75 degrees are -91.5 half-degree steps, cut towards zero to -91. Rounding down would
    // give -92.
    EXPECT_EQ(arm.keys[0].rotation, -91);
    EXPECT_FALSE(arm.keys[0].IsVisible());
    EXPECT_EQ(arm.keys[1].x, 0);  // three numbers are no position
    EXPECT_EQ(arm.keys[1].y, 0);
    EXPECT_TRUE(arm.keys[1].IsVisible());
    EXPECT_FALSE(arm.keys[2].IsVisible());  // not a table: an all-zero key
    EXPECT_FALSE(arm.keys[3].IsVisible());  // Visible = 0
    EXPECT_TRUE(arm.keys[4].IsVisible());   // Visible = 2

    EXPECT_TRUE(a->bones[2].name.empty());  // not a table: an empty bone in its place
    EXPECT_EQ(a->bones[2].KeyCount(), 0);
    EXPECT_EQ(a->bones[3].name, "Tail");

    // The box covers the keys of every bone: -30 and 40 come from Arm's last frame, -29 from
    // Torso's last. The 12.3 comes from Arm's first key, so hidden keys count too, and it is the
    // quantised value that is measured, not the 12.34 of the script.
    EXPECT_FLOAT_EQ(a->bounds_min.x, -30.0f);
    EXPECT_FLOAT_EQ(a->bounds_min.y, -29.0f);
    EXPECT_FLOAT_EQ(a->bounds_max.x, 12.3f);
    EXPECT_FLOAT_EQ(a->bounds_max.y, 40.0f);

    // Only the bone with a Frames-less table is reported; the skipped entry is not.
    EXPECT_EQ(LogCapture::Count("has no animations!"), 1);
    EXPECT_TRUE(LogCapture::Has("Bone Tail in animation hero has no animations!"));
}

TEST_F(BipedFiles, ScriptNamesAreTakenOnceWhateverTheirCase) {
    Put("anim/dog.sbp", "AnimationData = { { Name = 'x', Frames = { {} } } }\n");
    Put("bganim/Dog.sbp", "AnimationData = { { Name = 'y', Frames = { {}, {} } } }\n");
    Put("anim/broken.sbp", "AnimationData = { {\n");
    BipedManager m;
    m.ReadScript("anim/dog.sbp");
    m.ReadScript("bganim/Dog.sbp");
    EXPECT_EQ(m.Count(), 1);
    // Bone "x" shows that the first file's animation was kept and not replaced by the second.
    EXPECT_EQ(m.Find("dog")->bones[0].name, "x");
    // Scripts give way silently. The binary reader, in contrast, reports a name that is already
    // taken.
    EXPECT_FALSE(LogCapture::Has("already exists"));
    // A script that does not parse and one that does not exist end in the same message, and
    // neither leaves a half-built animation behind.
    m.ReadScript("anim/broken.sbp");
    m.ReadScript("anim/missing.sbp");
    EXPECT_TRUE(LogCapture::Has("Unable to load biped data anim/broken.sbp!"));
    EXPECT_TRUE(LogCapture::Has("Unable to load biped data anim/missing.sbp!"));
    EXPECT_EQ(m.Count(), 1);
}

TEST_F(BipedFiles, ConvertAnimationsWritesTheBinaryForm) {
    Put("anim/hero.sbp", kHero);
    Put("bganim/bird.sbp", "AnimationData = { { Name = 'Wing', Frames = { {Rot=90} } } }\n");
    BipedManager m;
    // Starts from an empty manager: the call itself reads the scripts of both folders and writes
    // each .bpp beside its source. The animations stay in m, which the hash comparison at the end
    // of the test relies on.
    m.ConvertAnimations();
    ASSERT_TRUE(vt_test::FileExists(dir_ / "bganim/bird.bpp"));
    const std::vector<uint8_t> b = vt_test::ReadBytes(dir_ / "anim/hero.bpp");
    // A 36-byte header, then for each bone a 136-byte record and 12 keys of 8 bytes: 36 + 4 * 232
    // = 964. Every bone takes the same space, which is why the shorter ones have to be filled up.
    ASSERT_EQ(b.size(), size_t(36 + 4 * (136 + 12 * 8)));
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "bpib");
    EXPECT_EQ(U32(b, 4), 5u);
    // The duration is stored in whole milliseconds: 12 * 0.0333 s is 400.
    EXPECT_EQ(I32(b, 8), 400);  // 12 frames
    // The bounds follow as min x, min y, max x, max y in thousandths of a pixel, so -30 becomes
    // -30000.
    EXPECT_EQ(I32(b, 12), -30000);
    EXPECT_EQ(I32(b, 16), -29000);
    EXPECT_EQ(I32(b, 20), 12300);
    EXPECT_EQ(I32(b, 24), 40000);
    EXPECT_EQ(I32(b, 28), 12);
    EXPECT_EQ(I32(b, 32), 4);
    // The first bone: its record, then its ten keys and two more from its own start.
    EXPECT_STREQ(reinterpret_cast<const char*>(&b[36]), "Torso");
    // The record is a 64-byte name, the height in thousandths, a 64-byte image name at 68 and the
    // two 16-bit sort keys at 132 and 134, which adds up to 136.
    EXPECT_EQ(I32(b, 36 + 64), 40000);
    EXPECT_STREQ(reinterpret_cast<const char*>(&b[36 + 68]), "torso.png");
    EXPECT_EQ(I16(b, 36 + 132), 2);
    EXPECT_EQ(I16(b, 36 + 134), 5);
    // Within each 8-byte key the rotation is at 0, x at 2, y at 4 and the visible flag at 6.
    // Positions are in 1/20 px, so -20 px is -400 and 9 px is 180.
    const size_t keys = 36 + 136;
    EXPECT_EQ(I16(b, keys + 2), 0);            // frame 0: x 0
    EXPECT_EQ(I16(b, keys + 4), -400);         // y -20 px
    EXPECT_EQ(I16(b, keys + 8 * 9 + 2), 180);  // frame 9: x 9 px
    EXPECT_EQ(I16(b, keys + 8 * 10 + 2), 0);   // frame 10 repeats frame 0
    EXPECT_EQ(I16(b, keys + 8 * 11 + 2), 20);  // frame 11 repeats frame 1
    // The rotation wraps together with the position: frame 11 takes key 11 mod 10 = 1, whose 5
    // degrees are 10 half-degree steps.
    EXPECT_EQ(I16(b, keys + 8 * 11), 10);
    // The bone without frames is written with twelve invisible keys.
    const size_t tail = 36 + 3 * (136 + 96);
    EXPECT_STREQ(reinterpret_cast<const char*>(&b[tail]), "Tail");
    for (int f = 0; f < 12; ++f) EXPECT_EQ(b[tail + 136 + size_t(f) * 8 + 6], 0) << f;

    // Read back, every bone holds frame-count keys, poses as written.
    BipedManager back;
    ASSERT_TRUE(ReadBytes(back, "anim/hero.bpp", b));
    const BipedAnimation* a = back.Find("hero");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->frame_count, 12);
    EXPECT_FLOAT_EQ(a->duration, 0.4f);
    EXPECT_FLOAT_EQ(a->bounds_max.x, 12.3f);
    ASSERT_EQ(a->BoneCount(), 4);
    // The filling is not undone on reading: Torso had 10 keys in the script and now has 12.
    for (const BipedBone& bone : a->bones) EXPECT_EQ(bone.KeyCount(), 12);
    EXPECT_FLOAT_EQ(a->bones[1].height, 25.5f);
    EXPECT_EQ(a->bones[1].keys[0].x, 246);
    // Name, height, image and sort keys use up the whole 136-byte record, so the hash is not in
    // the file and has to be worked out again from the name.
    EXPECT_EQ(a->bones[1].name_hash, m.Find("hero")->bones[1].name_hash);
    // The entry that was not a table keeps its place as an empty bone, so the indices of the bones
    // after it do not shift.
    EXPECT_EQ(a->bones[2].name, "");
}

TEST_F(BipedFiles, ExportStopsAtAFileThatCannotBeOpened) {
    Put("anim/hero.sbp", kHero);
    BipedManager m;
    m.ReadScript("anim/hero.sbp");
    // The .bpp path is the export folder followed by the script's own path. The missing folders
    // are not created, so opening the file fails.
    m.SetExportFolder(dir_ / "no/such/folder");
    m.ExportAll();
    EXPECT_TRUE(LogCapture::Has("Unable to open file " + dir_.Path() +
                                "/no/such/folder/anim/hero.bpp for exporting animation hero"));
}

TEST_F(BipedFiles, LongNamesAreCutWhenWritten) {
    BipedManager m;
    auto a = std::make_unique<BipedAnimation>();
    a->name = "long";
    a->bones.resize(1);
    // Both names are chosen around the 64-byte field: 70 characters are clearly too long, while 64
    // would just fit but leave no room for the closing zero. At most 63 can be kept.
    a->bones[0].name = std::string(70, 'n');
    a->bones[0].image = std::string(64, 'i');
    const std::vector<uint8_t> b = Bytes(m, *a);
    EXPECT_EQ(std::strlen(reinterpret_cast<const char*>(&b[36])), 63u);
    EXPECT_EQ(std::strlen(reinterpret_cast<const char*>(&b[36 + 68])), 63u);
    EXPECT_EQ(LogCapture::Count("cut to 63 characters"), 2);
    BipedManager back;
    // The reader refuses a name field that does not end, so reading the bytes back also shows that
    // the closing zeros were written.
    EXPECT_TRUE(ReadBytes(back, "long.bpp", b));
}

// Each damaged or lying .bpp is refused with its message, nothing is added, and nothing is
// read past its bytes (the reader is handed an exact-size buffer).
TEST_F(BipedFiles, DamagedBinariesAreRefusedWithTheirMessages) {
    const std::vector<uint8_t> good = SmallBpp();
    ASSERT_EQ(good.size(), size_t(36 + 2 * (136 + 3 * 8)));
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* message;
    };
    // Copies the good file and changes a single 32-bit header field: the version at 4, the frame
    // count at 28 or the bone count at 32. Each case then differs from a valid file in one
    // respect.
    auto with = [&](size_t at, uint32_t v) {
        std::vector<uint8_t> b = good;
        PutU32(b, at, v);
        return b;
    };
    auto cut = [&](size_t n) { return std::vector<uint8_t>(good.begin(), good.begin() + long(n)); };
    std::vector<uint8_t> magic = good;
    // The magic is lower-case "bpib", so changing the case of one letter is enough for a refusal.
    magic[0] = 'B';
    std::vector<uint8_t> open_name = good;
    std::memset(&open_name[36], 'x', 64);  // the first bone's name without its end
    std::vector<uint8_t> open_image = good;
    // The second bone starts after the header and the first bone's record and keys, 36 + 136 + 24
    // = 196, and its image field lies 68 bytes further on. This shows that the records after the
    // first are checked as well.
    std::memset(&open_image[36 + 136 + 24 + 68], 'x', 64);  // the second bone's image field
    // The counts are measured against the 356 bytes present: a third bone needs 36 + 3 * 160 =
    // 516, a fourth frame 36 + 2 * 168 = 372. The huge counts test the arithmetic: 0x10000000
    // frames * 8 bytes * 2 bones is exactly 2^32, which wraps to 0 in 32 bits, and the claimed
    // size would shrink to 36 + 2 * 136 = 308 and seem to fit. The size must therefore be computed
    // in a wider type or checked by division.
    const Case cases[] = {
        {"empty", {}, "is damaged: header cut short"},
        {"half a header", cut(20), "is damaged: header cut short"},
        {"wrong magic", magic, "+Animation file has invalid magic or version ID"},
        {"version 4", with(4, 4), "+Animation file has invalid magic or version ID"},
        {"negative frames", with(28, 0xFFFFFFFFu), "is damaged: negative frame or bone count"},
        {"negative bones", with(32, 0x80000000u), "is damaged: negative frame or bone count"},
        {"one bone more", with(32, 3), "is damaged: more bones or frames than the file holds"},
        {"a huge bone count", with(32, 0x7FFFFFFFu),
         "is damaged: more bones or frames than the file holds"},
        {"a huge frame count", with(28, 0x10000000u),
         "is damaged: more bones or frames than the file holds"},
        {"one frame more", with(28, 4), "is damaged: more bones or frames than the file holds"},
        {"last key cut", cut(good.size() - 1),
         "is damaged: more bones or frames than the file holds"},
        {"name without end", open_name,
         "is damaged: bone record with a name field that does not end"},
        {"image without end", open_image,
         "is damaged: bone record with a name field that does not end"},
    };
    for (const Case& c : cases) {
        // Several cases share a message, so a line left over from the previous case would let the
        // next one pass.
        LogCapture::Clear();
        BipedManager m;
        EXPECT_FALSE(ReadBytes(m, "anim/small.bpp", c.bytes)) << c.what;
        EXPECT_EQ(m.Count(), 0) << c.what;
        EXPECT_TRUE(LogCapture::Has(c.message)) << c.what << ": " << LogCapture::All();
    }
    // The untouched file reads, and a second copy of its name is refused.
    BipedManager m;
    EXPECT_TRUE(ReadBytes(m, "anim/small.bpp", good));
    // Same name in another folder and another case. Unlike a script, a binary whose name is taken
    // makes the call return false and is reported.
    EXPECT_FALSE(ReadBytes(m, "bganim/SMALL.bpp", good));
    EXPECT_TRUE(LogCapture::Has("+Animation bganim/SMALL.bpp already exists as small"));
    EXPECT_EQ(m.Count(), 1);
}

TEST_F(BipedFiles, PackVersionOneFallsBackToTheLooseFiles) {
    // A 12-byte pack header: magic, version at 4, entry count at 8. The magic is right and the
    // count is zero, so the version alone causes the refusal.
    PutBytes("anim/mega.pak", {'B', 'G', 'I', 'B', 1, 0, 0, 0, 0, 0, 0, 0});
    Put("anim/walk.sbp", "AnimationData = { { Name = 'leg', Frames = { {}, {} } } }\n");
    // The first GetInstance() call does the loading, so the files have to be in place before it.
    BipedManager* m = BipedManager::GetInstance();
    EXPECT_TRUE(LogCapture::Has("Error in PAK Version #"));
    EXPECT_FALSE(LogCapture::Has("Loaded animations from PAK file"));
    ASSERT_NE(m->Find("walk"), nullptr);
    EXPECT_EQ(m->Count(), 1);
}

TEST_F(BipedFiles, PackEntriesAreLoadedInsteadOfTheLooseFiles) {
    // The pack's sources lie in src/, away from the folder of loose files, so finding "small" and
    // "tiny" proves that they came from the pack.
    PutBytes("src/small.bpp", SmallBpp());
    Put("src/tiny.sbp", "AnimationData = { { Name = 't', Frames = { {Pos={0,-10}} } } }\n");
    {
        // A local manager does the converting. Calling GetInstance() here would load the
        // animations before the pack exists.
        BipedManager conv;
        conv.ReadScript("src/tiny.sbp");
        conv.ExportAll();
    }
    Put("anim/loose.sbp", "AnimationData = { { Name = 'x', Frames = { {} } } }\n");
    ASSERT_TRUE(BipedManager::WritePak(dir_ / "anim/mega.pak", {"src/small.bpp", "src/tiny.bpp"}));
    BipedManager* m = BipedManager::GetInstance();
    EXPECT_TRUE(LogCapture::Has("Loaded animations from PAK file"));
    EXPECT_EQ(m->Count(), 2);
    ASSERT_NE(m->Find("small"), nullptr);
    ASSERT_NE(m->Find("tiny"), nullptr);
    // An animation from a pack takes the entry's stored name as its source path.
    EXPECT_EQ(m->Find("tiny")->source_path, "src/tiny.bpp");
    // The third frame's x of 5 px in 1/20 steps.
    EXPECT_EQ(m->Find("small")->bones[0].keys[2].x, 100);
    // Once the pack has loaded, the loose files are not added to it.
    EXPECT_EQ(m->Find("loose"), nullptr);
}

// A damaged pack as a whole fails (and the loose files are used); damaged entries are skipped
// with a message and the entries before them stay.
TEST_F(BipedFiles, DamagedPacksAreRefusedWithTheirMessages) {
    const std::vector<uint8_t> small = SmallBpp();
    // An entry is a 64-byte name, a 32-bit size at 64 and the data from 68 on. The size is passed
    // separately so that it can disagree with the data, and a 64-character name fills its field
    // without a closing zero.
    auto entry = [](const std::string& name, const std::vector<uint8_t>& data, uint32_t size) {
        std::vector<uint8_t> e(68 + data.size(), 0);
        std::memcpy(e.data(), name.data(), std::min<size_t>(name.size(), 64));
        PutU32(e, 64, size);
        std::copy(data.begin(), data.end(), e.begin() + 68);
        return e;
    };
    // Puts the entries behind a version 2 header. The count is also given separately, so a pack
    // can claim more entries than it holds.
    auto pack = [](uint32_t count, std::vector<std::vector<uint8_t>> entries) {
        std::vector<uint8_t> p = {'B', 'G', 'I', 'B', 2, 0, 0, 0, 0, 0, 0, 0};
        PutU32(p, 8, count);
        for (const auto& e : entries) p.insert(p.end(), e.begin(), e.end());
        return p;
    };
    std::vector<uint8_t> bad_version = small;
    PutU32(bad_version, 4, 4);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* message;
        bool whole;      // the pack failed and the loose file was used
        int animations;  // pack entries held afterwards
    };
    // Entries are numbered from 0, so "entry 1" is the second. 0xFFFFFF00 must be taken as
    // unsigned 4294967040: as a signed number it is -256, which would pass a plain "not more than
    // what is left" test. A bad .bpp inside an intact entry costs only that entry, because the
    // entry's size still leads to the next one. An entry that is itself cut short or claims too
    // much leaves no next position to go on from.
    const Case cases[] = {
        {"too short for a magic", {'B', 'G'}, "Error in PAK File Magic #", true, 0},
        {"other magic",
         {'P', 'A', 'K', '!', 2, 0, 0, 0, 0, 0, 0, 0},
         "Error in PAK File Magic #",
         true,
         0},
        {"no count", {'B', 'G', 'I', 'B', 2, 0, 0, 0}, "entry count cut short", true, 0},
        {"more entries than held", pack(3, {entry("a/small.bpp", small, uint32_t(small.size()))}),
         "entry 1 of 3 cut short", false, 1},
        {"size past the end",
         pack(2, {entry("a/small.bpp", small, uint32_t(small.size())),
                  entry("a/other.bpp", small, 0xFFFFFF00u)}),
         "entry 1 claims 4294967040 bytes", false, 1},
        {"name without end", pack(1, {entry(std::string(64, 'n'), small, uint32_t(small.size()))}),
         "entry 0 has a name field that does not end", false, 0},
        {"damaged entry then a good one",
         pack(2, {entry("a/bad.bpp", bad_version, uint32_t(bad_version.size())),
                  entry("a/small.bpp", small, uint32_t(small.size()))}),
         "+Animation file has invalid magic or version ID", false, 1},
        {"entry cut inside its .bpp",
         pack(1, {entry("a/small.bpp", std::vector<uint8_t>(small.begin(), small.end() - 8),
                        uint32_t(small.size() - 8))}),
         "is damaged: more bones or frames than the file holds", false, 0},
    };
    Put("anim/loose.sbp", "AnimationData = { { Name = 'x', Frames = { {} } } }\n");
    for (const Case& c : cases) {
        LogCapture::Clear();
        // The order matters: the old manager must go and the new pack must be written before
        // GetInstance() loads again.
        BipedManager::DestroyInstance();
        PutBytes("anim/mega.pak", c.bytes);
        BipedManager* m = BipedManager::GetInstance();
        EXPECT_TRUE(LogCapture::Has(c.message)) << c.what << ": " << LogCapture::All();
        // The loose file may appear only when the pack failed as a whole. A pack with damaged
        // entries still counts as loaded, even if it yields no animation.
        EXPECT_EQ(m->Find("loose") != nullptr, c.whole) << c.what;
        // Takes off the one loose animation so that only those from the pack are compared.
        EXPECT_EQ(m->Count() - (c.whole ? 1 : 0), c.animations) << c.what;
    }
}

// From the archive: the .bpp files first, then the scripts (a name already held is skipped
// without a message); an archive .bpp that cannot be read ends the loading there.
TEST_F(BipedFiles, ArchiveBinariesComeBeforeScripts) {
    // pack/ is just a staging folder: the files enter the archive under names without that prefix,
    // and on disk they lie outside anim/ and bganim/. The script and the binary named "small" have
    // different bones, which tells them apart afterwards.
    PutBytes("pack/anim/small.bpp", SmallBpp());
    Put("pack/anim/small.sbp", "AnimationData = { { Name = 'other', Frames = { {} } } }\n");
    Put("pack/bganim/cloud.sbp", "AnimationData = { { Name = 'puff', Frames = { {}, {} } } }\n");
    Put("anim/disk.sbp", "AnimationData = { { Name = 'x', Frames = { {} } } }\n");
    vfs::Archive archive;
    for (const char* f : {"anim/small.bpp", "anim/small.sbp", "bganim/cloud.sbp"})
        ASSERT_TRUE(archive.AddFile(dir_ / (std::string("pack/") + f), f));
    ASSERT_TRUE(archive.SaveArchive(dir_ / "data.arc"));
    ASSERT_NE(vfs::FileSystem::GetInstance().AddArchive(dir_ / "data.arc"), nullptr);
    BipedManager m;
    m.LoadAllAnimations();
    EXPECT_EQ(m.Count(), 2);
    EXPECT_EQ(m.Find("small")->bones[0].name, "a");  // the binary
    EXPECT_NE(m.Find("cloud"), nullptr);
    EXPECT_EQ(m.Find("disk"), nullptr);  // scripts in the archive: the disk is not listed
    EXPECT_FALSE(LogCapture::Has("already exists"));
}

TEST_F(BipedFiles, AnArchiveBinaryThatCannotBeReadEndsTheLoading) {
    PutBytes("pack/anim/small.bpp", SmallBpp());
    Put("pack/bganim/cloud.sbp", "AnimationData = { { Name = 'puff', Frames = { {}, {} } } }\n");
    vfs::Archive archive;
    for (const char* f : {"anim/small.bpp", "bganim/cloud.sbp"})
        ASSERT_TRUE(archive.AddFile(dir_ / (std::string("pack/") + f), f));
    ASSERT_TRUE(archive.SaveArchive(dir_ / "data.arc"));
    ASSERT_NE(vfs::FileSystem::GetInstance().AddArchive(dir_ / "data.arc"), nullptr);
    // The archive loses its data after it was opened: the entries are listed but cannot be read.
    std::filesystem::resize_file(dir_ / "data.arc", 16);
    BipedManager m;
    m.LoadAllAnimations();
    // The binary comes first, so its failure is met before cloud.sbp is reached.
    EXPECT_TRUE(LogCapture::Has("+Unable to load Animation anim/small.bpp!")) << LogCapture::All();
    EXPECT_EQ(m.Count(), 0);  // the scripts after it are not read either
    EXPECT_EQ(m.Find("cloud"), nullptr);
}

TEST_F(BipedFiles, APackThatCannotBeOpenedIsRefused) {
    BipedManager m;
    EXPECT_FALSE(m.LoadPak(dir_ / "anim/none.pak"));
    EXPECT_TRUE(LogCapture::Has("Unable to load Pak file " + dir_ / "anim/none.pak"));
    // A folder carrying the pack's name exists but is no file. On some platforms opening a folder
    // succeeds and only reading from it fails, so both steps have to be covered.
    std::filesystem::create_directories(dir_ / "anim/folder.pak");
    // The missing file already logged a message with the same beginning, which would satisfy the
    // check below.
    LogCapture::Clear();
    EXPECT_FALSE(m.LoadPak(dir_ / "anim/folder.pak"));
    EXPECT_TRUE(LogCapture::Has("Unable to load Pak file")) << LogCapture::All();
    EXPECT_EQ(m.Count(), 0);
}

TEST_F(BipedFiles, KeysArePosedInPoseUnits) {
    Put("anim/pose.sbp",
        "AnimationData = { { Name = 'b', Frames = { {Pos={100,-60}, Rot=0}, {Pos={200,60}, "
        "Rot=90}, {Pos={0,0}, Rot=180} } } }\n");
    BipedManager m;
    m.ReadScript("anim/pose.sbp");
    const BipedBone& b = m.Find("pose")->bones[0];
    Vec2 p, d;
    float angle = 0.0f;
    // Positions come back as fractions of the screen: x is 100 * 0.75 / 1024 = 0.0732, y is -60 /
    // 768 = -0.0781.
    b.GetKeyValues(0, true, p, angle);
    EXPECT_FLOAT_EQ(p.x, 100.0f * 0.75f / 1024.0f);  // x squeezed by H / W
    EXPECT_FLOAT_EQ(p.y, -60.0f / 768.0f);
    // The flag chooses what happens past the last of the three keys: true wraps index 4 to key 1,
    // false stays at key 2.
    b.GetKeyValues(4, true, p, angle);  // 4 mod 3
    EXPECT_FLOAT_EQ(angle, 90.0f);
    b.GetKeyValues(4, false, p, angle);  // held at the last key
    EXPECT_FLOAT_EQ(angle, 180.0f);
    b.GetKeyPose(1, true, p, d);
    EXPECT_NEAR(d.x, -1.0f, 1e-4f);  // 90 degrees points left
    EXPECT_NEAR(d.y, 0.0f, 1e-3f);
    // Halfway between keys 0 and 1, x is 150. The directions (0, -1) and (-1, 0) average to (-0.5,
    // -0.5), which is only 0.7071 long and is stretched back to length 1.
    b.Sample(0.5f, true, p, d);
    EXPECT_FLOAT_EQ(p.x, 150.0f * 0.75f / 1024.0f);
    EXPECT_NEAR(d.x, -0.7071f, 1e-3f);  // half-way between up and left, normalised
    EXPECT_NEAR(d.y, -0.7071f, 1e-3f);
    b.Sample(2.5f, true, p, d);  // between the last key and the first again
    // The last key has x 0 and the first x 100, so halfway across the wrap gives 50.
    EXPECT_NEAR(p.x, 50.0f * 0.75f / 1024.0f, 1e-6f);
}

}  // namespace
