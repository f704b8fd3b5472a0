// Missing, damaged and degenerate clips: a clean error at open, or frames that fail one by one;
// never a crash or a hang.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "clip_files.h"
#include "platform/vfw/vfw.h"

using namespace cliptest;

namespace {

using Bytes = std::vector<uint8_t>;

// Offsets inside the uncompressed clips of avigen::BuildRawAvi.
constexpr size_t kAvihUsec = 32;
constexpr size_t kAvihFrames = 48;
constexpr size_t kAvihWidth = 64;
constexpr size_t kStrhScale = 128;
constexpr size_t kStrhRate = 132;
constexpr size_t kStrhLength = 140;
constexpr size_t kStrfWidth = 176;
constexpr size_t kStrfBits = 186;
constexpr size_t kFirstFrameChunk = 224;  // '00db' of frame 0

void PutU32(Bytes& b, size_t at, uint32_t v) { avigen::detail::Set32(b, at, v); }

struct ClipDamageCase {
    const char* name;
    std::function<void(Bytes&)> damage;  // applied to a good 5-frame clip; null: no file
    int open_result;
    int length;         // expected length when the open succeeds; -1: not checked
    int good_frames;    // frames that must decode; -1: not checked
    bool exact = true;  // decoded frames show their own picture
};

void PrintTo(const ClipDamageCase& c, std::ostream* os) { *os << c.name; }

Bytes GoodClip() {
    avigen::RawOptions o;
    o.width = 8;
    o.height = 4;
    o.frames = 5;
    EXPECT_EQ(avigen::BuildRawAvi(o, Picture(4)).size() > kFirstFrameChunk, true);
    return avigen::BuildRawAvi(o, Picture(4));
}

const size_t kFrameChunk = 8 + 8 * 4 * 3;  // header + 8x4 pixels of 3 bytes

const ClipDamageCase kClipDamages[] = {
    {"EmptyFile", [](Bytes& b) { b.clear(); }, vfw::kErrBadFile, -1, -1},
    {"Garbage",
     [](Bytes& b) {
         for (size_t i = 0; i < b.size(); ++i) b[i] = uint8_t(i * 131 + 7);
     },
     vfw::kErrBadFile, -1, -1},
    {"CutInsideHeaders", [](Bytes& b) { b.resize(150); }, vfw::kErrBadFile, -1, -1},
    {"NoFrames",
     [](Bytes& b) {
         b.resize(kFirstFrameChunk);
         PutU32(b, kAvihFrames, 0);
         PutU32(b, kStrhLength, 0);
     },
     vfw::kErrBadFormat, -1, -1},
    {"ZeroWidth",
     [](Bytes& b) {
         PutU32(b, kAvihWidth, 0);
         PutU32(b, kStrfWidth, 0);
     },
     vfw::kErrBadFormat, -1, -1},
    {"HugeWidth",
     [](Bytes& b) {
         PutU32(b, kAvihWidth, 100000);
         PutU32(b, kStrfWidth, 100000);
     },
     vfw::kErrBadFormat, -1, -1},
    // A zero rate or scale falls back to the main header's frame period.
    {"ZeroRate", [](Bytes& b) { PutU32(b, kStrhRate, 0); }, vfw::kOk, 5, 5},
    {"ZeroScale", [](Bytes& b) { PutU32(b, kStrhScale, 0); }, vfw::kOk, 5, 5},
    {"ZeroRateNoPeriod",
     [](Bytes& b) {
         PutU32(b, kStrhRate, 0);
         PutU32(b, kAvihUsec, 0);
     },
     vfw::kOk, 5, 5},
    // Headers claiming more frames than the file holds: the index wins.
    {"LengthTooLarge",
     [](Bytes& b) {
         PutU32(b, kAvihFrames, 1000);
         PutU32(b, kStrhLength, 1000);
     },
     vfw::kOk, 5, 5},
    {"CutInsideFrames", [](Bytes& b) { b.resize(kFirstFrameChunk + 12 + kFrameChunk * 2 + 20); },
     vfw::kOk, -1, 2},
    {"CutBeforeIndex", [](Bytes& b) { b.resize(kFirstFrameChunk + 12 + kFrameChunk * 5); },
     vfw::kOk, 5, 5},
    // The damaged frame is lost; later ones may move up a place.
    {"LyingChunkSize", [](Bytes& b) { PutU32(b, kFirstFrameChunk + 4 + kFrameChunk, 0x7FFFFFF0); },
     vfw::kOk, -1, -1, false},
    {"OddBitCount", [](Bytes& b) { b[kStrfBits] = 7; }, vfw::kOk, -1, -1},
};

class ClipDamage : public ::testing::TestWithParam<ClipDamageCase> {
protected:
    void SetUp() override { vfw::FileInit(); }
    void TearDown() override { vfw::FileExit(); }
    TempDir dir_;
};

TEST_P(ClipDamage, CleanErrorOrFramesFailAlone) {
    const ClipDamageCase& c = GetParam();
    Bytes bytes = GoodClip();
    c.damage(bytes);
    const std::string path = dir_ / "damaged.avi";
    ASSERT_TRUE(avigen::WriteFile(path, bytes));

    vfw::Stream* stream = nullptr;
    const int r = vfw::OpenVideoStream(&stream, path.c_str());
    ASSERT_EQ(r, c.open_result) << vfw::ResultText(r);
    if (r != vfw::kOk) {
        EXPECT_EQ(stream, nullptr);
        return;
    }
    const int32_t length = vfw::StreamLength(stream);
    ASSERT_GE(length, 1);
    if (c.length >= 0) {
        EXPECT_EQ(length, c.length);
    }
    // Neither a zero rate nor a zero length reaches a division.
    const int32_t ms = vfw::SampleToTime(stream, length);
    EXPECT_GT(ms, 0);
    vfw::StreamInfo info;
    ASSERT_EQ(vfw::GetStreamInfo(stream, &info), vfw::kOk);
    EXPECT_GT(info.rate, 0u);
    EXPECT_GT(info.scale, 0u);

    vfw::FrameReader* reader = vfw::OpenFrameReader(stream);
    int good = 0;
    if (reader) {
        // Play through, wrap, and play through again: what fails keeps failing, nothing hangs.
        for (int pass = 0; pass < 2; ++pass) {
            int pass_good = 0;
            for (int n = 0; n < length; ++n) {
                const vfw::BitmapHeader* h = vfw::GetFrame(reader, n);
                if (!h) continue;
                ++pass_good;
                if (!c.exact) continue;
                EXPECT_EQ(PixelAt(h, 0, 0), TopColour(n)) << "frame " << n;
                EXPECT_EQ(PixelAt(h, 0, h->height - 1), BottomColour(n)) << "frame " << n;
            }
            if (pass == 0) {
                good = pass_good;
            } else {
                EXPECT_EQ(pass_good, good);
            }
        }
        vfw::CloseFrameReader(reader);
    }
    if (c.good_frames >= 0) {
        EXPECT_EQ(good, c.good_frames);
    }
    vfw::ReleaseStream(stream);
}

INSTANTIATE_TEST_SUITE_P(Files, ClipDamage, ::testing::ValuesIn(kClipDamages),
                         [](const ::testing::TestParamInfo<ClipDamageCase>& p) {
                             return std::string(p.param.name);
                         });

TEST(ClipPaths, MissingFilesFoldersAndUrlsAreNotFound) {
    TempDir dir;
    vfw::FileInit();
    for (const std::string& path :
         {dir / "missing.avi", dir / "", std::string("http://127.0.0.1:9/clip.avi"),
          std::string("concat:") + (dir / "a.avi") + "|" + (dir / "b.avi")}) {
        vfw::Stream* stream = nullptr;
        EXPECT_EQ(vfw::OpenVideoStream(&stream, path.c_str()), vfw::kErrFileNotFound) << path;
        EXPECT_EQ(stream, nullptr);
    }
    vfw::FileExit();
}

}  // namespace
