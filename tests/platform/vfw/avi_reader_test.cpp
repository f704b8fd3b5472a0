// The built-in AVI reader: MJPEG clips play without FFmpeg's module, damaged ones give a clean
// error with its reason or frames that fail alone, and clips it does not play go to FFmpeg.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <random>
#include <vector>

#include "clip_files.h"
#include "platform/vfw/avi_reader.h"
#include "platform/vfw/backend.h"
#include "platform/vfw/vfw.h"

using namespace cliptest;

namespace {

using Bytes = std::vector<uint8_t>;
constexpr int kFrames = 8;
constexpr int kSide = 32;
constexpr int kTolerance = 12;

// A good MJPEG clip of 8 frames, 32 x 32, 20 frames a second, as FFmpeg's muxer writes it.
Bytes MjpegClip(const TempDir& dir) {
    avigen::EncodedOptions o;
    o.codec = "mjpeg";
    o.width = o.height = kSide;
    o.frames = kFrames;
    o.fps = 20;
    const std::string path = dir / "source.avi";
    if (!avigen::WriteEncodedAvi(path, o, Picture(kSide)).empty()) return {};
    return vt_test::ReadBytes(path);
}

size_t Find(const Bytes& b, const char* tag) {
    for (size_t i = 0; i + 4 <= b.size(); ++i)
        if (std::memcmp(&b[i], tag, 4) == 0) return i;
    ADD_FAILURE() << "no " << tag;
    return 0;
}
void Set32(Bytes& b, size_t at, uint32_t v) { avigen::detail::Set32(b, at, v); }
uint32_t Get32(const Bytes& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
           uint32_t(b[at + 3]) << 24;
}
// The data of idx1's entry for frame n (its fields: id, flags, offset, size).
size_t IndexEntry(const Bytes& b, int n) { return Find(b, "idx1") + 8 + size_t(n) * 16; }

bool FfmpegModuleLoaded() {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.find("vt_vfw_ffmpeg") != std::string::npos) return true;
    return false;
}

struct DamageCase {
    const char* name;
    std::function<void(Bytes&)> damage;
    int open_result;
    const char* why;  // part of the reason given; null: none
    int length;       // when opened
};
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

const DamageCase kCases[] = {
    {"Good", [](Bytes&) {}, vfw::kOk, nullptr, kFrames},
    {"CutInsideHeaders", [](Bytes& b) { b.resize(Find(b, "hdrl") + 40); }, vfw::kErrBadFile,
     "header list cut short", 0},
    {"HeaderListTooLarge", [](Bytes& b) { Set32(b, Find(b, "hdrl") - 4, 0x7FFFFFF0); },
     vfw::kErrBadFile, "header list too large", 0},
    {"NoVideoStream", [](Bytes& b) { std::memcpy(&b[Find(b, "strh") + 8], "auds", 4); },
     vfw::kErrBadFile, "no video stream", 0},
    {"NoFrameList", [](Bytes& b) { std::memcpy(&b[Find(b, "movi")], "mov_", 4); }, vfw::kErrBadFile,
     "no frame list", 0},
    {"HugeWidth", [](Bytes& b) { Set32(b, Find(b, "strf") + 12, 100000); }, vfw::kErrBadFormat,
     nullptr, 0},
    // A zero rate falls back to the main header's frame period (50 ms).
    {"ZeroRate", [](Bytes& b) { Set32(b, Find(b, "strh") + 8 + 24, 0); }, vfw::kOk, nullptr,
     kFrames},
    // Headers claiming more frames than the file holds: the index wins.
    {"LengthTooLarge",
     [](Bytes& b) {
         Set32(b, Find(b, "avih") + 8 + 16, 1000);
         Set32(b, Find(b, "strh") + 8 + 32, 1000);
     },
     vfw::kOk, nullptr, kFrames},
    // Without a usable index the frame list is walked.
    {"NoIndex", [](Bytes& b) { std::memcpy(&b[Find(b, "idx1")], "JUNK", 4); }, vfw::kOk, nullptr,
     kFrames},
    {"IndexPointsPastTheEnd",
     [](Bytes& b) {
         for (int n = 0; n < kFrames; ++n) Set32(b, IndexEntry(b, n) + 8, 0x7FFFFFF0);
     },
     vfw::kOk, nullptr, kFrames},
    // The index is followed up to its first entry past the end of the file.
    {"IndexSizeLies", [](Bytes& b) { Set32(b, IndexEntry(b, 5) + 12, 0x7FFFFFF0); }, vfw::kOk,
     nullptr, 5},
    // Cut inside frame 5 (the index is lost with the end): the five whole frames play.
    {"CutInsideFrames",
     [](Bytes& b) {
         const uint32_t at = Find(b, "movi") + Get32(b, IndexEntry(b, 5) + 8);
         b.resize(at + 8 + Get32(b, IndexEntry(b, 5) + 12) / 2);
     },
     vfw::kOk, nullptr, 5},
    {"LyingChunkSizeWithoutIndex",
     [](Bytes& b) {
         const uint32_t at = Find(b, "movi") + Get32(b, IndexEntry(b, 3) + 8);
         std::memcpy(&b[Find(b, "idx1")], "JUNK", 4);
         Set32(b, at + 4, 0x7FFFFFF0);
     },
     vfw::kOk, nullptr, 3},
};

class AviDamage : public ::testing::TestWithParam<DamageCase> {
protected:
    void SetUp() override { vfw::FileInit(); }
    void TearDown() override { vfw::FileExit(); }
    TempDir dir_;
};

TEST_P(AviDamage, CleanErrorOrWholeFramesWithoutFfmpeg) {
    const DamageCase& c = GetParam();
    Bytes bytes = MjpegClip(dir_);
    ASSERT_FALSE(bytes.empty());
    c.damage(bytes);
    const std::string path = dir_ / "clip.avi";
    ASSERT_TRUE(avigen::WriteFile(path, bytes));
    vfw::Stream* stream = nullptr;
    const int r = vfw::OpenVideoStream(&stream, path.c_str());
    ASSERT_EQ(r, c.open_result) << vfw::ResultText(r) << " " << vfw::LastOpenError();
    EXPECT_FALSE(FfmpegModuleLoaded());
    if (c.why) {
        EXPECT_NE(vfw::LastOpenError().find(c.why), std::string::npos) << vfw::LastOpenError();
    }
    if (r != vfw::kOk) {
        EXPECT_EQ(stream, nullptr);
        return;
    }
    EXPECT_EQ(vfw::StreamLength(stream), c.length);
    EXPECT_EQ(vfw::SampleToTime(stream, 2), 100);
    vfw::FrameReader* reader = vfw::OpenFrameReader(stream);
    ASSERT_NE(reader, nullptr);
    for (int n : {0, 1, c.length - 1, 0, c.length / 2}) {
        const vfw::BitmapHeader* h = vfw::GetFrame(reader, n);
        ASSERT_NE(h, nullptr) << "frame " << n;
        ASSERT_EQ(h->width, kSide);
        ASSERT_EQ(h->height, kSide);
        EXPECT_TRUE(Near(PixelAt(h, kSide / 2, kSide / 4), TopColour(n), kTolerance)) << n;
        EXPECT_TRUE(Near(PixelAt(h, kSide / 2, kSide * 3 / 4), BottomColour(n), kTolerance)) << n;
        EXPECT_EQ(vfw::FrameBits(h)[3], 0);
    }
    EXPECT_EQ(vfw::GetFrame(reader, c.length), nullptr);
    vfw::CloseFrameReader(reader);
    vfw::ReleaseStream(stream);
}

INSTANTIATE_TEST_SUITE_P(Files, AviDamage, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DamageCase>& p) {
                             return std::string(p.param.name);
                         });

class AviReader : public ::testing::Test {
protected:
    void SetUp() override {
        vfw::FileInit();
        bytes_ = MjpegClip(dir_);
        ASSERT_FALSE(bytes_.empty());
    }
    void TearDown() override { vfw::FileExit(); }
    std::string Write(const Bytes& bytes) {
        const std::string path = dir_ / "clip.avi";
        EXPECT_TRUE(avigen::WriteFile(path, bytes));
        return path;
    }
    TempDir dir_;
    Bytes bytes_;
};

// An empty chunk in the index repeats the frame before it (a dropped frame).
TEST_F(AviReader, AnEmptyChunkRepeatsTheFrameBefore) {
    Set32(bytes_, IndexEntry(bytes_, 2) + 12, 0);
    vfw::Stream* stream = nullptr;
    ASSERT_EQ(vfw::OpenVideoStream(&stream, Write(bytes_).c_str()), vfw::kOk);
    EXPECT_EQ(vfw::StreamLength(stream), kFrames);
    vfw::FrameReader* reader = vfw::OpenFrameReader(stream);
    for (int n : {2, 3, 2, 1}) {
        const vfw::BitmapHeader* h = vfw::GetFrame(reader, n);
        ASSERT_NE(h, nullptr);
        EXPECT_TRUE(Near(PixelAt(h, 4, 4), TopColour(n == 2 ? 1 : n), kTolerance)) << n;
    }
    // The reader may outlive its stream.
    vfw::ReleaseStream(stream);
    EXPECT_NE(vfw::GetFrame(reader, 5), nullptr);
    vfw::CloseFrameReader(reader);
}

// Clips the reader does not play are FFmpeg's: another codec, another container.
TEST_F(AviReader, OtherCodecsAndContainersAreLeftToFfmpeg) {
    std::unique_ptr<vfw::Stream> stream;
    std::string why;
    Bytes other = bytes_;
    std::memcpy(&other[Find(other, "strf") + 8 + 16], "XVID", 4);
    EXPECT_EQ(vfw::OpenNativeClip(Write(other).c_str(), &stream, &why), vfw::kErrNoDecoder);
    other = bytes_;
    std::memcpy(&other[8], "WAVE", 4);
    EXPECT_EQ(vfw::OpenNativeClip(Write(other).c_str(), &stream, &why), vfw::kErrNoDecoder);
    EXPECT_EQ(vfw::OpenNativeClip((dir_ / "missing.avi").c_str(), &stream, &why),
              vfw::kErrFileNotFound);
    EXPECT_EQ(vfw::OpenNativeClip(dir_.Path().c_str(), &stream, &why), vfw::kErrFileNotFound);
    EXPECT_EQ(stream, nullptr);
    EXPECT_FALSE(FfmpegModuleLoaded());

    // A clip in another codec loads the module and plays through it.
    avigen::EncodedOptions o;
    o.codec = "msvideo1";
    const std::string path = dir_ / "msvideo1.avi";
    const std::string error = avigen::WriteEncodedAvi(path, o, Picture(o.height));
    if (error.rfind("no encoder", 0) == 0) GTEST_SKIP() << error;
    vfw::Stream* played = nullptr;
    ASSERT_EQ(vfw::OpenVideoStream(&played, path.c_str()), vfw::kOk);
    EXPECT_TRUE(FfmpegModuleLoaded());
    vfw::ReleaseStream(played);
}

// Bytes changed at random anywhere in the file: a clean error or frames, never a crash.
TEST_F(AviReader, RandomDamageNeverCrashes) {
    std::mt19937 random(60);
    int opened = 0;
    for (int round = 0; round < 150; ++round) {
        Bytes bytes = bytes_;
        const int changes = 1 + int(random() % 8);
        for (int i = 0; i < changes; ++i) bytes[random() % bytes.size()] = uint8_t(random());
        if (round % 5 == 0) bytes.resize(random() % bytes.size());
        vfw::Stream* stream = nullptr;
        if (vfw::OpenVideoStream(&stream, Write(bytes).c_str()) != vfw::kOk) continue;
        ++opened;
        vfw::FrameReader* reader = vfw::OpenFrameReader(stream);
        for (int n = -1; reader && n <= vfw::StreamLength(stream); ++n) vfw::GetFrame(reader, n);
        vfw::CloseFrameReader(reader);
        vfw::ReleaseStream(stream);
    }
    EXPECT_GT(opened, 0);
}

}  // namespace
