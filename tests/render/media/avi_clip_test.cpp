// Clips on scripted streams (the fake clip backend) and the fake device: loading, frame
// stepping, decoding failures, the texture's contents and device loss.
#include <algorithm>
#include <cmath>

#include "core/frame_timer.h"
#include "platform/vfw/fake.h"
#include "render/media/dx8_avi.h"
#include "support/media_fixture.h"

using namespace mediatest;

namespace {

// Frame n shows the flat colour 0x10n0F0 style value below; distinct for every n < 256.
uint32_t FrameColour(int32_t n) { return 0x100000u * uint32_t(n % 16) + 0x00A000u + uint32_t(n); }

class AviClipTest : public FakeDeviceTest {
protected:
    vfw::FakeClip Clip(uint32_t frames, uint32_t rate = 25, uint32_t scale = 1) {
        vfw::FakeClip c;
        c.width = 8;
        c.height = 4;
        c.length = frames;
        c.rate = rate;
        c.scale = scale;
        c.colour = FrameColour;
        return c;
    }
    Dx8AVI* Make(const std::string& path) {
        AVI* clip = g_->CreateAVI(path);
        clips_.push_back(clip);
        return static_cast<Dx8AVI*>(clip);
    }
    void TearDown() override {
        for (AVI* c : clips_) g_->DestroyAVI(c);
        FakeDeviceTest::TearDown();
    }
    // Frame numbers the backend decoded since the last ClearCalls.
    std::vector<int> Decoded() const {
        std::vector<int> out;
        for (const std::string& c : backend_.Calls())
            if (c.rfind("frame ", 0) == 0) out.push_back(std::stoi(c.substr(c.rfind(' ') + 1)));
        return out;
    }

    vfw::FakeBackend backend_;
    std::vector<AVI*> clips_;
};

TEST_F(AviClipTest, AMissingVideoModuleIsSaidPlainly) {
    vfw::FakeClip c = Clip(5);
    c.open_result = vfw::kErrNoBackend;
    backend_.AddClip("intro.avi", c);
    Dx8AVI* clip = Make("intro.avi");
    EXPECT_FALSE(clip->IsReady());
    EXPECT_TRUE(log_.Has("Unable to load Video intro.avi"));
    EXPECT_TRUE(log_.Has("video support (vt_vfw_ffmpeg.so) could not be loaded"));
}

TEST_F(AviClipTest, LoadReportsSizeFramesAndRateAndFillsTheTextureWithFrameZero) {
    backend_.AddClip("intro.avi", Clip(25));
    Dx8AVI* clip = Make("intro.avi");
    ASSERT_TRUE(clip->IsReady());
    EXPECT_EQ(clip->GetWidth(), 8);
    EXPECT_EQ(clip->GetHeight(), 4);
    EXPECT_EQ(clip->GetFrameCount(), 25);
    EXPECT_EQ(clip->GetMsPerFrame(), 40);
    EXPECT_EQ(clip->GetCurrentFrame(), 0);
    EXPECT_FLOAT_EQ(clip->GetTimeToNextFrame(), 0.04f);
    EXPECT_EQ(clip->GetTypeTag(), 0x00617669u);
    EXPECT_EQ(clip->GetSurface(), nullptr);
    EXPECT_EQ(clip->GetName(), "intro.avi");
    EXPECT_TRUE(Logged::Has("Loading AVI file intro.avi"));
    EXPECT_TRUE(Logged::Has("\tAVI : [8 x 4] Frames : 25"));
    EXPECT_TRUE(Logged::Has("\tFinished initial blit to set up texture"));
    ASSERT_NE(clip->GetTexture(), nullptr);
    EXPECT_EQ(TexturePixel(clip->GetTexture(), 0, 0), FrameColour(0));
    EXPECT_EQ(TexturePixel(clip->GetTexture(), 7, 3), FrameColour(0));
    // The clip is on the renderer's list of default-pool resources.
    const auto& list = g_->GetClips();
    EXPECT_NE(std::find(list.begin(), list.end(), static_cast<DeviceResource*>(clip)), list.end());

    fake_->ClearCalls();
    EXPECT_TRUE(clip->Bind(0));
    EXPECT_EQ(fake_->CountCalls("SetTexture(0"), 1);
}

struct StepCase {
    const char* name;
    uint32_t frames;
    bool looping;
    std::vector<float> steps;
    std::vector<int> frameAfter;  // current frame after each step
    std::vector<bool> result;     // Update's result for each step
    std::vector<int> decoded;     // frames decoded over all steps
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class AviStepTest : public AviClipTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(AviStepTest, StepsAdvanceByFrameTimeAndDecodeOnlyTheLastDueFrame) {
    const StepCase& c = GetParam();
    backend_.AddClip("c.avi", Clip(c.frames));
    Dx8AVI* clip = Make("c.avi");
    ASSERT_TRUE(clip->IsReady());
    clip->looping = c.looping;
    backend_.ClearCalls();
    for (size_t i = 0; i < c.steps.size(); ++i) {
        EXPECT_EQ(clip->Step(c.steps[i]), c.result[i]) << c.name << " step " << i;
        EXPECT_EQ(clip->GetCurrentFrame(), c.frameAfter[i]) << c.name << " step " << i;
        EXPECT_GT(clip->GetTimeToNextFrame(), 0.0f);
    }
    EXPECT_EQ(Decoded(), c.decoded) << c.name;
    EXPECT_EQ(TexturePixel(clip->GetTexture(), 3, 2), FrameColour(c.frameAfter.back())) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AviStepTest,
    ::testing::Values(
        // 40 ms frames: a 0.1 s step skips to frame 2 and decodes only it.
        StepCase{"long step", 25, true, {0.1f}, {2}, {false}, {2}},
        StepCase{"short steps",
                 25,
                 true,
                 {0.03f, 0.03f, 0.03f},
                 {0, 1, 2},
                 {false, false, false},
                 {1, 2}},
        // 5 frames: 0.04 s from frame 0 per frame; 0.2 s passes frame 4 and wraps.
        StepCase{"looping wrap",
                 5,
                 true,
                 {0.15f, 0.06f, 0.2f},
                 {3, 0, 0},
                 {false, true, true},
                 {3, 0, 0}},
        // Not looping: stays on the last frame and reports the end on every later due frame.
        StepCase{"stops at end",
                 5,
                 false,
                 {0.15f, 0.06f, 0.05f, 0.01f},
                 {3, 4, 4, 4},
                 {false, true, true, false},
                 {3, 4, 4}},
        // A step of many clip lengths costs one decode and lands where counting would.
        StepCase{"huge step", 10, true, {1000.01f}, {0}, {true}, {0}},
        StepCase{"zero and negative steps",
                 10,
                 true,
                 {0.0f, -5.0f, NAN},
                 {0, 0, 0},
                 {false, false, false},
                 {}}),
    [](const ::testing::TestParamInfo<StepCase>& info) {
        std::string n = info.param.name;
        std::replace(n.begin(), n.end(), ' ', '_');
        return n;
    });

TEST_F(AviClipTest, AFrameTimeBelowOneMillisecondStepsEveryMillisecondWithoutHanging) {
    // 2000 frames a second: the stream says 0 ms a frame.
    backend_.AddClip("fast.avi", Clip(10, 2000));
    Dx8AVI* clip = Make("fast.avi");
    ASSERT_TRUE(clip->IsReady());
    EXPECT_EQ(clip->GetMsPerFrame(), 1);
    EXPECT_TRUE(clip->Step(0.0125f));  // 12 frames due: wraps once
    EXPECT_EQ(clip->GetCurrentFrame(), 2);
}

TEST_F(AviClipTest, UpdateStepsByTheFrameTimersSmoothedStep) {
    backend_.AddClip("t.avi", Clip(25));
    Dx8AVI* clip = Make("t.avi");
    double now = 0.0;
    FrameTimer& timer = FrameTimer::GetInstance();
    timer.SetTimeSource([&now] { return now; });
    now += 0.05;
    timer.Update();
    ASSERT_GT(timer.GetFrameTime(), 0.0f);
    const float before = clip->GetTimeToNextFrame();
    EXPECT_FALSE(clip->Update());
    EXPECT_FLOAT_EQ(clip->GetTimeToNextFrame(), before - timer.GetFrameTime());
    clip->paused = true;
    const float paused = clip->GetTimeToNextFrame();
    now += 0.05;
    timer.Update();
    EXPECT_FALSE(clip->Update());
    EXPECT_FLOAT_EQ(clip->GetTimeToNextFrame(), paused);
    timer.SetTimeSource(FrameTimer::TimeSource());
}

TEST_F(AviClipTest, FailuresLeaveAClipThatIsNotReadyAndNeverSteps) {
    struct Case {
        const char* name;
        bool known;
        int openResult;
        bool readerFails;
        uint32_t frames;
        uint32_t rate;
        const char* message;
    };
    const Case cases[] = {
        {"missing.avi", false, 0, false, 10, 25, "Unable to load Video missing.avi"},
        {"damaged.avi", true, vfw::kErrBadFile, false, 10, 25, "Unable to load Video damaged.avi"},
        {"nocodec.avi", true, vfw::kErrNoDecoder, false, 10, 25,
         "Unable to load Video nocodec.avi"},
        {"noframes.avi", true, vfw::kOk, false, 0, 25, "Unable to load Video noframes.avi"},
        {"norate.avi", true, vfw::kOk, false, 10, 0, "Unable to load Video norate.avi"},
        {"noreader.avi", true, vfw::kOk, true, 10, 25, "Unable to open frame from noreader.avi"},
    };
    for (const Case& c : cases) {
        if (c.known) {
            vfw::FakeClip clip = Clip(c.frames, c.rate);
            clip.open_result = c.openResult;
            clip.reader_fails = c.readerFails;
            backend_.AddClip(c.name, clip);
        }
        Logged::Lines().clear();
        Dx8AVI* clip = Make(c.name);
        ASSERT_NE(clip, nullptr) << c.name;
        EXPECT_FALSE(clip->IsReady()) << c.name;
        EXPECT_TRUE(Logged::Has(c.message)) << c.name << "\n" << Logged::All();
        EXPECT_FALSE(clip->Step(1.0f)) << c.name;
        EXPECT_EQ(clip->GetTexture(), nullptr) << c.name;
        fake_->ClearCalls();
        EXPECT_TRUE(clip->Bind(0));
        EXPECT_EQ(fake_->CountCalls("SetTexture"), 0) << c.name;
    }
    // Every stream and reader opened on the way was closed again.
    EXPECT_EQ(backend_.LiveStreams(), 0);
    EXPECT_EQ(backend_.LiveReaders(), 0);
}

TEST_F(AviClipTest, AnUndecodableFramePausesTheClipOnTheFrameBefore) {
    vfw::FakeClip c = Clip(10);
    c.bad_frames = {3};
    backend_.AddClip("bad.avi", c);
    Dx8AVI* clip = Make("bad.avi");
    EXPECT_FALSE(clip->Step(0.09f));
    EXPECT_EQ(clip->GetCurrentFrame(), 2);
    EXPECT_FALSE(clip->Step(0.04f));
    EXPECT_TRUE(Logged::Has("Illegal AVI frame found.. pausing movie"));
    EXPECT_TRUE(clip->paused);
    EXPECT_EQ(TexturePixel(clip->GetTexture(), 0, 0), FrameColour(2));
    backend_.ClearCalls();
    EXPECT_FALSE(clip->Step(1.0f));
    EXPECT_TRUE(Decoded().empty());
    // Its owner rewinds it (out-of-range frames stay inside the clip) and plays it again.
    clip->SetCurrentFrame(-3);
    EXPECT_EQ(clip->GetCurrentFrame(), 0);
    clip->SetCurrentFrame(99);
    EXPECT_EQ(clip->GetCurrentFrame(), 9);
    clip->SetCurrentFrame(0);
    clip->paused = false;
    clip->Step(0.05f);
    EXPECT_EQ(TexturePixel(clip->GetTexture(), 0, 0), FrameColour(1));
}

TEST_F(AviClipTest, DestroyingAClipClosesItsStreamAndLeavesTheRenderersList) {
    backend_.AddClip("a.avi", Clip(10));
    AVI* clip = g_->CreateAVI("a.avi");
    EXPECT_EQ(backend_.LiveStreams(), 1);
    EXPECT_EQ(g_->GetClips().size(), 1u);
    g_->DestroyAVI(clip);
    EXPECT_EQ(backend_.LiveStreams(), 0);
    EXPECT_EQ(backend_.LiveReaders(), 0);
    EXPECT_TRUE(g_->GetClips().empty());
    EXPECT_EQ(backend_.Calls().back(), "exit");
    // Deleted directly, a clip still leaves the list: no dangling entry reaches a reset.
    AVI* other = g_->CreateAVI("a.avi");
    delete other;
    EXPECT_TRUE(g_->GetClips().empty());
    EXPECT_TRUE(DeviceResets());
}

TEST_F(AviClipTest, DeviceLossReleasesTheTextureAndRestoreShowsTheCurrentFrameAgain) {
    backend_.AddClip("a.avi", Clip(25));
    Dx8AVI* clip = Make("a.avi");
    clip->Step(0.1f);
    ASSERT_EQ(clip->GetCurrentFrame(), 2);
    // A live default-pool texture makes the device refuse a reset.
    EXPECT_FALSE(DeviceResets());

    g_->OnDeviceLost();
    EXPECT_EQ(clip->GetTexture(), nullptr);
    // Frames that fall due while the device is lost make no texture, so the reset can happen.
    clip->Step(0.04f);
    EXPECT_EQ(clip->GetCurrentFrame(), 3);
    EXPECT_EQ(clip->GetTexture(), nullptr);
    ASSERT_TRUE(DeviceResets());
    g_->OnDeviceRestored();
    ASSERT_NE(clip->GetTexture(), nullptr);
    EXPECT_EQ(TexturePixel(clip->GetTexture(), 1, 1), FrameColour(3));
    clip->Step(0.04f);
    EXPECT_EQ(TexturePixel(clip->GetTexture(), 1, 1), FrameColour(4));
    // And again through the window handler's order.
    g_->OnDeviceLost();
    EXPECT_TRUE(DeviceResets());
    g_->OnDeviceRestored();
    EXPECT_EQ(TexturePixel(clip->GetTexture(), 1, 1), FrameColour(4));
}

TEST_F(AviClipTest, AfterTheRenderersOwnResetTheNextFrameMakesTheTextureAgain) {
    backend_.AddClip("a.avi", Clip(25));
    Dx8AVI* clip = Make("a.avi");
    g_->OnDeviceLost();
    clip->Step(0.04f);
    EXPECT_EQ(clip->GetTexture(), nullptr);  // still lost: no texture yet
    // The renderer resets (as its frame does after a loss); nobody tells the clip.
    ASSERT_TRUE(g_->ResetDevice(1024, 768, false));
    clip->Step(0.05f);
    ASSERT_NE(clip->GetTexture(), nullptr);
    EXPECT_EQ(TexturePixel(clip->GetTexture(), 1, 1), FrameColour(clip->GetCurrentFrame()));
    EXPECT_GT(clip->GetCurrentFrame(), 0);
}

TEST_F(AviClipTest, TheRendererDeletesItsClipsAtShutDownAndNoOtherClip) {
    backend_.AddClip("a.avi", Clip(10));
    AVI* kept = g_->CreateAVI("a.avi");  // never destroyed by its user
    ASSERT_TRUE(kept->IsReady());
    EXPECT_TRUE(g_->OwnsClip(kept));
    // A clip made elsewhere is not the renderer's to delete.
    Dx8AVI* foreign = new Dx8AVI();
    ASSERT_TRUE(foreign->Load("a.avi"));
    EXPECT_FALSE(g_->OwnsClip(foreign));
    EXPECT_EQ(backend_.LiveStreams(), 2);
    g_->DestroyAVI(foreign);
    EXPECT_EQ(backend_.LiveStreams(), 2);
    EXPECT_TRUE(foreign->IsReady());
    EXPECT_TRUE(Logged::Has("was not made by the renderer; left alone"));
    delete foreign;
    // A clip destroyed twice: the second call only reads the address it was given.
    AVI* twice = g_->CreateAVI("a.avi");
    ASSERT_NE(twice, nullptr);
    g_->DestroyAVI(twice);
    Logged::Clear();
    g_->DestroyAVI(twice);
    EXPECT_TRUE(Logged::Has("was not made by the renderer; left alone"));
    EXPECT_EQ(backend_.LiveStreams(), 1);

    g_->Shutdown();
    EXPECT_EQ(backend_.LiveStreams(), 0);
    EXPECT_EQ(backend_.LiveReaders(), 0);
    EXPECT_TRUE(g_->GetClips().empty());
}

TEST_F(AviClipTest, AClipThatFailedToLoadStaysEmptyOverADeviceReset) {
    AVI* clip = Make("nothing.avi");
    g_->OnDeviceLost();
    EXPECT_TRUE(DeviceResets());
    g_->OnDeviceRestored();
    EXPECT_EQ(static_cast<Dx8AVI*>(clip)->GetTexture(), nullptr);
}

}  // namespace

namespace {

TEST(AviWithoutDevice, ATextureThatCannotBeMadeClosesTheClipsVideo) {
    Logged log;
    vfw::FakeBackend backend;
    vfw::FakeClip c;
    c.width = 8;
    c.height = 4;
    backend.AddClip("a.avi", c);
    ASSERT_EQ(Graphics::GetInstance(), nullptr);
    Dx8AVI clip;
    EXPECT_FALSE(clip.Load("a.avi"));
    EXPECT_FALSE(clip.IsReady());
    EXPECT_TRUE(Logged::Has("Unable to create a 8 x 4 texture surface for the AVI file"));
    EXPECT_EQ(backend.LiveStreams(), 0);
    EXPECT_EQ(backend.LiveReaders(), 0);
    EXPECT_FALSE(clip.Step(1.0f));
    EXPECT_TRUE(clip.Bind(0));
}

}  // namespace
