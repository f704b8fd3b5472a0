// Reading clips through the FFmpeg backend: stream info, frame colours, seeking, codecs.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "clip_files.h"
#include "platform/vfw/vfw.h"

using namespace cliptest;

namespace {

// Fixture holding one stream and one reader, both null until a test calls Open. A test that skips
// or fails earlier still reaches TearDown with null handles.
class ClipRead : public ::testing::Test {
protected:
    void SetUp() override { vfw::FileInit(); }
    void TearDown() override {
        // The reader goes before the stream it was opened from, and both go before FileExit. Null
        // handles must be accepted here, which NullHandlesAreRefused covers.
        vfw::CloseFrameReader(reader_);
        vfw::ReleaseStream(stream_);
        vfw::FileExit();
    }

    // The picture gets the clip's own height so that its colour edge falls at mid-height. A failed
    // write is recorded but the path is still returned, because ASSERT cannot be used in a
    // function that returns a value.
    std::string WriteRaw(const avigen::RawOptions& o, const std::string& name = "clip.avi") {
        const std::string path = dir_ / name;
        EXPECT_TRUE(avigen::WriteFile(path, avigen::BuildRawAvi(o, Picture(o.height))));
        return path;
    }

    // Call it once per test: a second call would overwrite both handles without releasing the
    // first pair. A failed ASSERT leaves this function, not the test that called it.
    void Open(const std::string& path) {
        ASSERT_EQ(vfw::OpenVideoStream(&stream_, path.c_str()), vfw::kOk) << path;
        reader_ = vfw::OpenFrameReader(stream_);
        ASSERT_NE(reader_, nullptr);
    }

    // Frame n's two halves match frame `want` of the picture.
    void ExpectFrame(int n, int want, int tolerance) {
        SCOPED_TRACE("frame " + std::to_string(n));
        const vfw::BitmapHeader* h = vfw::GetFrame(reader_, n);
        ASSERT_NE(h, nullptr);
        ASSERT_EQ(h->size, 40u);
        ASSERT_EQ(h->bit_count, 32);
        ASSERT_EQ(h->compression, vfw::kCompressionRgb);
        ASSERT_EQ(h->clr_used, 0u);
        // PixelAt counts rows from the bottom of the buffer, so it depends on this positive
        // height.
        ASSERT_GT(h->height, 0);  // bottom-up
        // In a 10x6 clip the samples are (5,1) and (1,1) in the top half, rows 0 to 2, and (5,4)
        // and (8,4) in the bottom half.
        const int w = h->width, ht = h->height;
        // Sample away from the edge between the halves (lossy codecs blur it).
        EXPECT_TRUE(Near(PixelAt(h, w / 2, ht / 4), TopColour(want), tolerance));
        EXPECT_TRUE(Near(PixelAt(h, 1, 1), TopColour(want), tolerance));
        EXPECT_TRUE(Near(PixelAt(h, w / 2, ht * 3 / 4), BottomColour(want), tolerance));
        EXPECT_TRUE(Near(PixelAt(h, w - 2, ht - 2), BottomColour(want), tolerance));
        // The padding byte of every pixel is 0.
        EXPECT_EQ(vfw::FrameBits(h)[3], 0);
    }

    TempDir dir_;
    vfw::Stream* stream_ = nullptr;
    vfw::FrameReader* reader_ = nullptr;
};

class RawDepth : public ClipRead, public ::testing::WithParamInterface<int> {};

TEST_P(RawDepth, InfoAndEveryFrameExact) {
    avigen::RawOptions o;
    // Ten pixels take 30 bytes at 24 bits, padded to 32, and 40 bytes at 32 bits, which need no
    // padding.
    o.width = 10;  // 24-bit rows need padding to 4 bytes
    o.height = 6;
    o.frames = 12;
    o.bits = GetParam();
    Open(WriteRaw(o));

    vfw::StreamInfo info;
    ASSERT_EQ(vfw::GetStreamInfo(stream_, &info), vfw::kOk);
    EXPECT_EQ(info.frame.right - info.frame.left, 10);
    EXPECT_EQ(info.frame.bottom - info.frame.top, 6);
    EXPECT_EQ(info.length, 12u);
    EXPECT_EQ(vfw::StreamLength(stream_), 12);
    // Multiplying crosswise accepts any equal fraction, such as 25/1 or 50/2.
    EXPECT_EQ(uint64_t(info.rate) * 1, uint64_t(info.scale) * 25);  // 25 frames per second
    // Times are in milliseconds: 12 frames * 1000 / 25 = 480, and 480 / 12 = 40 per frame.
    EXPECT_EQ(vfw::SampleToTime(stream_, 12), 480);
    EXPECT_EQ(vfw::SampleToTime(stream_, 12) / vfw::StreamLength(stream_), 40);

    for (int n = 0; n < 12; ++n) ExpectFrame(n, n, 0);
}

INSTANTIATE_TEST_SUITE_P(Bits, RawDepth, ::testing::Values(24, 32));

TEST_F(ClipRead, FractionalRateKeepsScaleAndRate) {
    avigen::RawOptions o;
    o.frames = 30;
    o.scale = 1001;
    o.rate = 30000;
    Open(WriteRaw(o));
    vfw::StreamInfo info;
    ASSERT_EQ(vfw::GetStreamInfo(stream_, &info), vfw::kOk);
    EXPECT_EQ(uint64_t(info.rate) * 1001, uint64_t(info.scale) * 30000);
    // 30 frames * 1001 / 30000 is 1.001 s, or 1001 ms. One frame lasts 33.37 ms and is reported as
    // 33.
    EXPECT_EQ(vfw::SampleToTime(stream_, 30), 1001);
    EXPECT_EQ(vfw::SampleToTime(stream_, 1), 33);
}

// Red rises by 23 from one frame to the next in this clip, so with tolerance 0 a reader that is
// one frame off fails.
TEST_F(ClipRead, JumpsBackwardsWrapsAndRepeats) {
    avigen::RawOptions o;
    o.frames = 10;
    Open(WriteRaw(o));
    // Forward skips, a backward jump, the last frame, a wrap to 0, a repeat, and forward again.
    for (int n : {0, 1, 2, 6, 3, 9, 0, 0, 1, 8, 7, 9, 0, 5}) ExpectFrame(n, n, 0);
}

TEST_F(ClipRead, OutOfRangeFramesAreNullAndHarmless) {
    avigen::RawOptions o;
    o.frames = 4;
    Open(WriteRaw(o));
    // Starts in mid-clip, so that the reads after the refused requests show that the reader still
    // finds its frames. Frame 3 is the last valid one and 4 the first past the end.
    ExpectFrame(2, 2, 0);
    EXPECT_EQ(vfw::GetFrame(reader_, -1), nullptr);
    EXPECT_EQ(vfw::GetFrame(reader_, 4), nullptr);
    EXPECT_EQ(vfw::GetFrame(reader_, 1 << 30), nullptr);
    ExpectFrame(3, 3, 0);
    ExpectFrame(1, 1, 0);
}

TEST_F(ClipRead, NullHandlesAreRefused) {
    EXPECT_EQ(vfw::OpenVideoStream(nullptr, "x.avi"), vfw::kErrInvalidArg);
    // A non-null dummy, so that the null check below proves the call clears its output even when
    // it refuses the path.
    vfw::Stream* s = reinterpret_cast<vfw::Stream*>(1);
    EXPECT_EQ(vfw::OpenVideoStream(&s, nullptr), vfw::kErrInvalidArg);
    EXPECT_EQ(s, nullptr);
    EXPECT_EQ(vfw::StreamLength(nullptr), -1);
    EXPECT_EQ(vfw::SampleToTime(nullptr, 3), -1);
    EXPECT_EQ(vfw::OpenFrameReader(nullptr), nullptr);
    EXPECT_EQ(vfw::GetFrame(nullptr, 0), nullptr);
    // These return nothing to check; the test passes if they come back. TearDown relies on the
    // same behaviour.
    vfw::CloseFrameReader(nullptr);
    vfw::ReleaseStream(nullptr);
}

TEST_F(ClipRead, TwoReadersOfOneStreamAreIndependent) {
    avigen::RawOptions o;
    o.frames = 6;
    Open(WriteRaw(o));
    vfw::FrameReader* second = vfw::OpenFrameReader(stream_);
    ASSERT_NE(second, nullptr);
    // The two readers take turns: frame 4 here, frame 1 on the second, then frame 5 here. A shared
    // position or frame buffer could show up as a wrong colour.
    ExpectFrame(4, 4, 0);
    const vfw::BitmapHeader* h = vfw::GetFrame(second, 1);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(PixelAt(h, 0, 0), TopColour(1));
    ExpectFrame(5, 5, 0);
    // The fixture does not know this reader, so it is closed here, before TearDown releases the
    // stream.
    vfw::CloseFrameReader(second);
}

// Encoded clips: any codec FFmpeg can write into AVI reads back within a tolerance.
struct CodecCase {
    // Also used as the file name and the test name suffix, so it must hold only characters that
    // GoogleTest accepts in test names.
    const char* codec;
    // Largest difference allowed in each colour channel, as passed to Near.
    int tolerance;
};
// GoogleTest finds this overload by argument type and prints the codec name instead of the raw
// bytes of the struct.
void PrintTo(const CodecCase& c, std::ostream* os) { *os << c.codec; }

class EncodedClip : public ClipRead, public ::testing::WithParamInterface<CodecCase> {};

TEST_P(EncodedClip, ColoursLengthAndSeeking) {
    const CodecCase c = GetParam();
    avigen::EncodedOptions o;
    o.codec = c.codec;
    o.width = 32;
    o.height = 32;
    o.frames = 10;
    o.fps = 20;
    const std::string path = dir_ / (std::string(c.codec) + ".avi");
    const std::string error = avigen::WriteEncodedAvi(path, o, Picture(o.height));
    // A message that starts with "no encoder" means this FFmpeg build lacks the codec, so the case
    // is skipped. Any other non-empty message is a failure.
    if (error.rfind("no encoder", 0) == 0) GTEST_SKIP() << error;
    ASSERT_EQ(error, "");
    Open(path);
    EXPECT_EQ(vfw::StreamLength(stream_), 10);
    // 10 frames * 1000 / 20 frames per second = 500 ms.
    EXPECT_EQ(vfw::SampleToTime(stream_, 10), 500);
    for (int n : {0, 1, 4, 9, 2, 0, 7}) ExpectFrame(n, n, c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(Codecs, EncodedClip,
                         ::testing::Values(CodecCase{"mjpeg", 12}, CodecCase{"msvideo1", 12},
                                           CodecCase{"cinepak", 24}),
                         [](const ::testing::TestParamInfo<CodecCase>& p) {
                             return std::string(p.param.codec);
                         });

// A damaged frame inside a compressed clip fails alone: the frames around it still decode
// and keep their places, whether reached one by one, by skipping or after a wrap.
TEST_F(ClipRead, DamagedCompressedFrameFailsAlone) {
    avigen::EncodedOptions o;
    o.codec = "mjpeg";
    o.frames = 8;
    const std::string path = dir_ / "damaged_mjpeg.avi";
    const std::string error = avigen::WriteEncodedAvi(path, o, Picture(o.height));
    if (error.rfind("no encoder", 0) == 0) GTEST_SKIP() << error;
    ASSERT_EQ(error, "");

    // Each frame is one JPEG picture; wipe the middle of the fourth one (frame 3).
    std::vector<uint8_t> bytes;
    {
        FILE* f = std::fopen(path.c_str(), "rb");
        ASSERT_NE(f, nullptr);
        uint8_t buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + n);
        std::fclose(f);
    }
    // One marker per frame is expected. The count check below must hold before starts[3] can be
    // taken as frame 3.
    std::vector<size_t> starts;  // start-of-image markers
    for (size_t i = 0; i + 2 < bytes.size(); ++i)
        if (bytes[i] == 0xFF && bytes[i + 1] == 0xD8 && bytes[i + 2] == 0xFF) starts.push_back(i);
    ASSERT_EQ(starts.size(), 8u);
    // The start marker stays, and so do the 8 bytes before the next picture, which are the tag and
    // length of its AVI chunk. Bytes are overwritten, not removed, so the offsets of later frames
    // still hold.
    for (size_t i = starts[3] + 2; i < starts[4] - 8; ++i) bytes[i] = 0x00;
    ASSERT_TRUE(avigen::WriteFile(path, bytes));

    Open(path);
    EXPECT_EQ(vfw::StreamLength(stream_), 8);
    for (int n : {0, 1, 2}) ExpectFrame(n, n, 12);
    const vfw::BitmapHeader* damaged = vfw::GetFrame(reader_, 3);
    if (damaged) {
        // A decoder may conceal rather than fail; it must not show another frame's picture.
        EXPECT_FALSE(Near(PixelAt(damaged, 16, 8), TopColour(4), 12));
    }
    // Going from 2 to 4 skips over the damaged frame, and 5 to 0 wraps. Each frame must still show
    // the picture of its own number.
    for (int n : {4, 5, 0, 2, 4, 7}) ExpectFrame(n, n, 12);
}

}  // namespace
