// Clips from real files written here (uncompressed and MJPEG AVIs, and damaged ones), decoded
// by the FFmpeg backend into textures of the fake device.
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>

#include "../../../tools/avigen/avi_writer.h"
#include "render/media/dx8_avi.h"
#include "support/media_fixture.h"
#include "support/test_files.h"

using namespace mediatest;

namespace {

// The height is even, so rows 0 to 3 form the top half and rows 4 to 7 the bottom half.
constexpr int kW = 16;
constexpr int kH = 8;

// Top half and bottom half of frame f, far apart per frame so lossy codecs keep them apart.
uint32_t Top(int f) { return (uint32_t((f * 40) % 256) << 16) | 0x00C000u | 0x20u; }
// The changing channel moves by 40 a frame modulo 256. Frame 3 gives 248 and frame 4 wraps to 32.
// Values repeat only after 32 frames, so the clips here, at most 12 frames long, have no two
// frames alike.
uint32_t Bottom(int f) { return 0x200000u | (uint32_t((f * 40 + 128) % 256) << 8) | 0xE0u; }
uint32_t Pixel(int f, int, int y) { return y < kH / 2 ? Top(f) : Bottom(f); }

// Compares the three low bytes one by one and ignores the top byte, alpha. The casts to int keep a
// negative difference from wrapping round as unsigned. A tolerance of 0 asks for equal colours.
bool Near(uint32_t a, uint32_t b, int tolerance) {
    for (int s = 0; s < 24; s += 8)
        if (std::abs(int((a >> s) & 255) - int((b >> s) & 255)) > tolerance) return false;
    return true;
}

class AviFileTest : public FakeDeviceTest {
protected:
    void SetUp() override { FakeDeviceTest::SetUp(); }
    // The clips go first because the renderer destroys them, and the base class takes the fixture
    // down afterwards.
    void TearDown() override {
        for (AVI* c : clips_) g_->DestroyAVI(c);
        FakeDeviceTest::TearDown();
    }
    std::string Raw(const std::string& name, avigen::RawOptions o) {
        const std::string path = dir_ + "/" + name;
        EXPECT_TRUE(avigen::WriteFile(path, avigen::BuildRawAvi(o, Pixel)));
        return path;
    }
    // Records the clip before anyone asks whether it loaded, so TearDown also destroys those that
    // failed to open.
    Dx8AVI* Open(const std::string& path) {
        AVI* clip = g_->CreateAVI(path);
        clips_.push_back(clip);
        return static_cast<Dx8AVI*>(clip);
    }
    // Texture rows hold the picture bottom-up: row 0 is the bottom of the frame.
    void ExpectFrame(Dx8AVI* clip, int f, int tolerance) {
        ASSERT_NE(clip->GetTexture(), nullptr);
        // Rows 1 and 6 lie inside their halves, one row away from the picture's edge and clear of
        // the border between the colours, where a lossy codec would blend them.
        const uint32_t bottom = TexturePixel(clip->GetTexture(), 3, 1);
        const uint32_t top = TexturePixel(clip->GetTexture(), 3, kH - 2);
        EXPECT_TRUE(Near(bottom, Bottom(f), tolerance)) << std::hex << bottom << " frame " << f;
        EXPECT_TRUE(Near(top, Top(f), tolerance)) << std::hex << top << " frame " << f;
    }

    // Must stay above dir_, whose initialiser calls it: members are initialised in the order of
    // their declaration.
    vt_test::TempFolder temp_{"avi"};
    std::string dir_ = temp_.Path();
    std::vector<AVI*> clips_;
};

// The rate is in frames per second: 20 gives the 50 ms per frame expected below.
avigen::RawOptions Options(int frames, uint32_t rate = 25, int bits = 24) {
    avigen::RawOptions o;
    o.width = kW;
    o.height = kH;
    o.frames = frames;
    o.rate = rate;
    o.bits = bits;
    return o;
}

TEST_F(AviFileTest, UncompressedClipPlaysFrameByFrameSeeksBackAndWraps) {
    for (int bits : {24, 32}) {
        // The depth is part of the file name because the first clip stays open until TearDown
        // while the second is written and played.
        Dx8AVI* clip = Open(Raw("raw" + std::to_string(bits) + ".avi", Options(12, 20, bits)));
        ASSERT_TRUE(clip->IsReady()) << Logged::All();
        EXPECT_EQ(clip->GetFrameCount(), 12);
        EXPECT_EQ(clip->GetMsPerFrame(), 50);
        EXPECT_EQ(clip->GetWidth(), kW);
        EXPECT_EQ(clip->GetHeight(), kH);
        // The first frame is in the texture as soon as the clip is open, before any Step.
        ExpectFrame(clip, 0, 0);
        clip->Step(0.05f);
        ExpectFrame(clip, 1, 0);
        clip->Step(0.3f);  // skips ahead: 6 frames due
        EXPECT_EQ(clip->GetCurrentFrame(), 7);
        ExpectFrame(clip, 7, 0);
        // Back to an earlier frame (the owner resets the clip), then on.
        clip->SetCurrentFrame(1);
        clip->Step(0.05f);
        ExpectFrame(clip, 2, 0);
        // Past the end: wraps to the start and reports it.
        EXPECT_TRUE(clip->Step(0.52f));
        EXPECT_EQ(clip->GetCurrentFrame(), 0);
        ExpectFrame(clip, 0, 0);
        EXPECT_FALSE(clip->Step(0.05f));
        ExpectFrame(clip, 1, 0);
    }
}

TEST_F(AviFileTest, MjpegClipDecodesItsFrames) {
    avigen::EncodedOptions o;
    o.codec = "mjpeg";
    o.width = kW;
    o.height = kH;
    o.frames = 6;
    o.fps = 10;
    const std::string path = dir_ + "/m.avi";
    ASSERT_EQ(avigen::WriteEncodedAvi(path, o, Pixel), "");
    Dx8AVI* clip = Open(path);
    ASSERT_TRUE(clip->IsReady()) << Logged::All();
    EXPECT_EQ(clip->GetFrameCount(), 6);
    EXPECT_EQ(clip->GetMsPerFrame(), 100);
    ExpectFrame(clip, 0, 12);
    // 3.5 frames are due at 100 ms each, and only the 3 whole ones advance the clip.
    clip->Step(0.35f);
    EXPECT_EQ(clip->GetCurrentFrame(), 3);
    ExpectFrame(clip, 3, 12);
}

TEST_F(AviFileTest, DamagedFilesAreLoggedAndNeverPlayOrHang) {
    const std::vector<uint8_t> good = avigen::BuildRawAvi(Options(10), Pixel);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    std::vector<uint8_t> garbage(4000);
    // A fixed pattern, the same in every run. It begins 11, 48, 85, so it has no RIFF signature.
    for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = uint8_t(i * 37 + 11);
    std::vector<uint8_t> badFourcc = good;
    // Bytes 8 to 11 of a RIFF file name its form type. This changes "AVI " to "XVI " and leaves
    // the rest of the file intact.
    badFourcc[8] = 'X';
    avigen::RawOptions zeroRate = Options(10);
    zeroRate.rate = 0;
    avigen::RawOptions noFrames = Options(0);
    const Case cases[] = {
        {"empty.avi", {}},
        {"garbage.avi", garbage},
        {"headers_only.avi", std::vector<uint8_t>(good.begin(), good.begin() + 200)},
        {"half.avi", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2)},
        {"not_avi.avi", badFourcc},
        {"zero_rate.avi", avigen::BuildRawAvi(zeroRate, Pixel)},
        {"no_frames.avi", avigen::BuildRawAvi(noFrames, Pixel)},
    };
    for (const Case& c : cases) {
        const std::string path = dir_ + "/" + c.name;
        ASSERT_TRUE(avigen::WriteFile(path, c.bytes));
        // Drops the messages of the previous case, which could otherwise satisfy the checks of
        // this one.
        Logged::Lines().clear();
        Dx8AVI* clip = Open(path);
        // A file that cannot be read still yields a clip object; the failure shows in IsReady.
        ASSERT_NE(clip, nullptr);
        if (!clip->IsReady()) {
            EXPECT_TRUE(Logged::Has("Unable to load Video " + path)) << c.name << "\n"
                                                                     << Logged::All();
            EXPECT_FALSE(clip->Step(10.0f));
            continue;
        }
        // A file cut inside its frames opens: playing reaches the missing frames, which pause
        // the clip, or wraps over the frames that are there.
        EXPECT_GT(clip->GetFrameCount(), 0) << c.name;
        // At 25 frames per second each step is one frame, so 40 steps cover the 10 frames of the
        // whole clip four times. The fixed count ends the loop even if the clip never pauses.
        for (int i = 0; i < 40 && !clip->paused; ++i) clip->Step(0.04f);
        SCOPED_TRACE(c.name);
        if (clip->paused) {
            EXPECT_TRUE(Logged::Has("Illegal AVI frame found.. pausing movie")) << Logged::All();
        }
    }
}

TEST_F(AviFileTest, AFileThatIsNotThereIsReportedByName) {
    Dx8AVI* clip = Open(dir_ + "/Missing.avi");
    EXPECT_FALSE(clip->IsReady());
    EXPECT_TRUE(Logged::Has("Unable to load Video " + dir_ + "/Missing.avi"));
    EXPECT_TRUE(Logged::Has("file not found"));
}

TEST_F(AviFileTest, ClipNamesAreFoundWhateverTheirCase) {
    Raw("Intro_Clip.avi", Options(4));
    // Both the name and the extension differ in case from the file on disk, so on a case-sensitive
    // file system the loader has to search for the match.
    Dx8AVI* clip = Open(dir_ + "/intro_clip.AVI");
    EXPECT_TRUE(clip->IsReady()) << Logged::All();
    EXPECT_EQ(clip->GetFrameCount(), 4);
}

}  // namespace
