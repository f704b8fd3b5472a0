// The fake backend behind the front functions: scripted clips, faults, and the checks the
// front applies whatever the backend reports.
#include <gtest/gtest.h>

#include "clip_files.h"
#include "platform/vfw/fake.h"

using namespace cliptest;

namespace {

// Runs the front functions of vfw against a scripted backend that plays made-up clips and logs the
// calls reaching it. Each test creates the FakeBackend before its first vfw call and never hands
// it over, so constructing it is what puts it in place. Clips are registered under a path, and
// opening that path leads to a stream, then a reader, then frames. The live counts and the log
// show whether the front gave back what it took, and in what order.
TEST(ClipFake, ScriptedFramesFaultsAndCallLog) {
    vfw::FakeBackend fake;
    vfw::FakeClip clip;
    clip.width = 4;
    clip.height = 2;
    clip.length = 6;
    clip.bad_frames = {3};
    // Frame 2 gives 0x010203 * 3 = 0x030609, the colour checked below. Up to frame 5 no byte
    // carries into the next.
    clip.colour = [](int32_t n) { return 0x010203u * uint32_t(n + 1); };
    fake.AddClip("a.avi", clip);

    vfw::FileInit();
    vfw::Stream* s = nullptr;
    ASSERT_EQ(vfw::OpenVideoStream(&s, "a.avi"), vfw::kOk);
    EXPECT_EQ(vfw::StreamLength(s), 6);
    // 240 ms for 6 samples is 40 ms each, from the scale and rate a FakeClip starts with.
    EXPECT_EQ(vfw::SampleToTime(s, 6), 240);
    vfw::FrameReader* r = vfw::OpenFrameReader(s);
    ASSERT_NE(r, nullptr);
    const vfw::BitmapHeader* h = vfw::GetFrame(r, 2);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->width, 4);
    EXPECT_EQ(h->height, 2);
    EXPECT_EQ(PixelAt(h, 3, 1), 0x030609u);
    EXPECT_EQ(vfw::GetFrame(r, 3), nullptr);
    // Frame 3 failed just before; the reader must still deliver the one after it.
    EXPECT_NE(vfw::GetFrame(r, 4), nullptr);
    EXPECT_EQ(fake.LiveReaders(), 1);
    vfw::CloseFrameReader(r);
    vfw::ReleaseStream(s);
    vfw::FileExit();

    EXPECT_EQ(fake.LiveStreams(), 0);
    EXPECT_EQ(fake.LiveReaders(), 0);
    const std::vector<std::string> want = {
        "init",          "open a.avi",         "reader a.avi",  "frame a.avi 2", "frame a.avi 3",
        "frame a.avi 4", "close reader a.avi", "release a.avi", "exit"};
    // The failed frame 3 is logged like the others, while asking for the length or a time leaves
    // no entry.
    EXPECT_EQ(fake.Calls(), want);
}

TEST(ClipFake, InitAndExitAreCounted) {
    vfw::FakeBackend fake;
    vfw::FileInit();
    vfw::FileInit();
    vfw::FileExit();
    // Two inits and one exit have reached the backend as a single init; its exit comes only with
    // the last paired FileExit.
    EXPECT_EQ(fake.Calls(), std::vector<std::string>{"init"});
    vfw::FileExit();
    vfw::FileExit();  // unpaired: ignored
    EXPECT_EQ(fake.Calls(), (std::vector<std::string>{"init", "exit"}));
}

// Whatever a backend reports, streams that would divide by zero or have no picture are refused.
struct InfoCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    vfw::FakeClip clip;
    int want;
};

void PrintTo(const InfoCase& c, std::ostream* os) { *os << c.name; }

// Starts from a default FakeClip, which the Good case shows to open, so the changed field is the
// only reason for a refusal.
vfw::FakeClip With(std::function<void(vfw::FakeClip&)> change) {
    vfw::FakeClip c;
    change(c);
    return c;
}

class ClipFakeInfo : public ::testing::TestWithParam<InfoCase> {};

TEST_P(ClipFakeInfo, OpenResult) {
    vfw::FakeBackend fake;
    fake.AddClip("c.avi", GetParam().clip);
    vfw::Stream* s = nullptr;
    EXPECT_EQ(vfw::OpenVideoStream(&s, "c.avi"), GetParam().want);
    EXPECT_EQ(s == nullptr, GetParam().want != vfw::kOk);
    // Also runs with a null stream after a refused open.
    vfw::ReleaseStream(s);
    // For refused clips this checks that the front released any stream the backend had already
    // opened.
    EXPECT_EQ(fake.LiveStreams(), 0);
}

// Limits are tested on both sides: kMaxFrameSide opens and one more is refused. A length of
// 0x80000000 is the first that no longer fits a signed 32-bit int.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClipFakeInfo,
    ::testing::Values(
        InfoCase{"Good", vfw::FakeClip{}, vfw::kOk},
        InfoCase{"NoFrames", With([](vfw::FakeClip& c) { c.length = 0; }), vfw::kErrBadFormat},
        InfoCase{"ZeroRate", With([](vfw::FakeClip& c) { c.rate = 0; }), vfw::kErrBadFormat},
        InfoCase{"ZeroScale", With([](vfw::FakeClip& c) { c.scale = 0; }), vfw::kErrBadFormat},
        InfoCase{"ZeroHeight", With([](vfw::FakeClip& c) { c.height = 0; }), vfw::kErrBadFormat},
        InfoCase{"TooWide", With([](vfw::FakeClip& c) { c.width = vfw::kMaxFrameSide + 1; }),
                 vfw::kErrBadFormat},
        InfoCase{"BiggestSide", With([](vfw::FakeClip& c) { c.width = vfw::kMaxFrameSide; }),
                 vfw::kOk},
        InfoCase{"LengthPastInt", With([](vfw::FakeClip& c) { c.length = 0x80000000u; }),
                 vfw::kErrBadFormat},
        InfoCase{"Damaged", With([](vfw::FakeClip& c) { c.open_result = vfw::kErrBadFile; }),
                 vfw::kErrBadFile}),
    [](const ::testing::TestParamInfo<InfoCase>& p) { return std::string(p.param.name); });

TEST(ClipFake, ReaderFailureAndUnknownPath) {
    vfw::FakeBackend fake;
    vfw::FakeClip clip;
    clip.reader_fails = true;
    fake.AddClip("r.avi", clip);
    vfw::Stream* s = nullptr;
    EXPECT_EQ(vfw::OpenVideoStream(&s, "other.avi"), vfw::kErrFileNotFound);
    ASSERT_EQ(vfw::OpenVideoStream(&s, "r.avi"), vfw::kOk);
    // A failed reader leaves the stream open, so it still has to be released.
    EXPECT_EQ(vfw::OpenFrameReader(s), nullptr);
    vfw::ReleaseStream(s);
}

TEST(ClipFake, SampleToTimeDoesNotOverflow) {
    vfw::FakeBackend fake;
    vfw::FakeClip clip;
    // With 1000 seconds a sample, this length comes to about 2.1e15 ms: too much for 32 bits,
    // though 64 hold it easily. Sample 2 gives 2000000 ms and fits.
    clip.length = 0x7FFFFFFF;
    clip.scale = 1000;
    clip.rate = 1;
    fake.AddClip("long.avi", clip);
    vfw::Stream* s = nullptr;
    ASSERT_EQ(vfw::OpenVideoStream(&s, "long.avi"), vfw::kOk);
    EXPECT_EQ(vfw::SampleToTime(s, 2), 2000000);
    EXPECT_EQ(vfw::SampleToTime(s, 0x7FFFFFFF), -1);  // past 32 bits of milliseconds
    vfw::ReleaseStream(s);
}

}  // namespace
