// Frames, lost devices, resets and screenshots on the fake device.
#include <unistd.h>
#include <cstdio>
#include <fstream>

#include "render/dx8_image_cache.h"
#include "render/image_cache.h"
#include "support/render_fixture.h"
#include "support/test_files.h"

using namespace rendertest;
using d3d8::FakeConfig;

namespace {

// Runs the renderer through whole frames on a fake Direct3D 8 device whose configured faults make
// chosen calls fail or lose the device. Each test starts the renderer, provokes a loss, a reset or
// a screenshot, then checks return values, the ready flag, captured log lines and recorded device
// calls. Recovery depends on order: default-pool resources are released, the device is reset, and
// they are created again only after a reset that worked. The letterbox offset is a global, so the
// tests that finish with it set put it back to zero.
class FrameTest : public FakeRenderer {};

// A default-pool user that records what it hears and holds a default-pool texture.
class TestClip : public DeviceResource {
public:
    // The list is borrowed and must outlive the clip. The texture is made at once, so the renderer
    // and its device must exist before a clip is constructed.
    explicit TestClip(std::vector<std::string>* order) : order_(order) { Make(); }
    ~TestClip() override { Free(); }
    // Direct3D 8 refuses a reset while a default-pool resource is alive, so the texture has to go
    // here and not later.
    void OnDeviceLost() override {
        order_->push_back("clip lost");
        Free();
    }
    void OnDeviceRestored() override {
        order_->push_back("clip restored");
        Make();
    }
    d3d8::Texture* texture = nullptr;

private:
    // Overwrites the pointer without releasing what it held, so Free() must have run before a
    // second call.
    void Make() {
        auto* g = Dx8Graphics::GetInstance();
        g->GetD3DDevice()->CreateTexture(16, 16, 1, d3d8::usage::Dynamic, d3d8::Format::X8R8G8B8,
                                         d3d8::Pool::Default, &texture);
    }
    // Clearing the pointer makes a second call harmless, as when a clip that has lost its device
    // is destroyed before any restore.
    void Free() {
        if (texture) texture->Release();
        texture = nullptr;
    }
    std::vector<std::string>* order_;
};

// Notes each notification and then passes it to the base class, which does the real releasing and
// recreating. Without the forwarding the render target would stay alive and block the reset.
class TestCache : public DX8ImageCache {
public:
    explicit TestCache(std::vector<std::string>* order) : order_(order) {}
    void OnDeviceLost() override {
        order_->push_back("cache lost");
        DX8ImageCache::OnDeviceLost();
    }
    void OnDeviceRestored() override {
        order_->push_back("cache restored");
        DX8ImageCache::OnDeviceRestored();
    }

private:
    std::vector<std::string>* order_;
};

// The zeroed vertices show nothing. The tests only care that a draw call reaches the device.
void DrawSomething(Graphics* g) {
    g->ResetRenderStates();
    ScreenVertex v[6] = {};
    g->DrawVertices(v, 6, PRIM_TRIANGLELIST);
}

// The window handler's reset: release, reset, and restore only after success.
bool WindowReset(Dx8Graphics* g) {
    g->OnDeviceLost();
    const bool ok = g->ResetDevice(1024, 768, false);
    if (ok) g->OnDeviceRestored();
    return ok;
}

TEST_F(FrameTest, LostAtBeginSceneSkipsTheFrameThenResetsAndDraws) {
    FakeConfig cfg;
    cfg.faults.loseAtBeginScene = 2;  // the creation frame is the first
    ASSERT_TRUE(Start(cfg));
    EXPECT_FALSE(g_->BeginFrame());
    EXPECT_TRUE(LogCapture::Has("Failed D3D device BeginScene!"));
    EXPECT_FALSE(g_->IsDeviceReady());
    // The next frame resets (nothing in the default pool yet) and reports no frame.
    EXPECT_FALSE(g_->BeginFrame());
    EXPECT_TRUE(g_->IsDeviceReady());
    EXPECT_TRUE(g_->BeginFrame());
    g_->EndFrame();
}

TEST_F(FrameTest, RecoveryReleasesEveryDefaultPoolResourceBeforeTheResetAndRestoresAfter) {
    ASSERT_TRUE(Start());
    std::vector<std::string> order;
    TestCache cache(&order);
    cache.Create(256, 128, 32);
    TestClip clip(&order);
    // The clip is registered by hand. The cache is not, yet the order checked below shows that it
    // is notified too.
    g_->RegisterClip(&clip);
    ASSERT_TRUE(g_->BeginFrame());
    DrawSomething(g_);
    g_->EndFrame();
    ASSERT_TRUE(cache.HasTarget());

    // Without releasing, the device refuses the reset: the fake enforces the rule.
    EXPECT_FALSE(g_->ResetDevice(1024, 768, false));
    EXPECT_TRUE(LogCapture::Has("Unable to reset 3D Device.. try with delay [D3DERR_INVALIDCALL]"));

    // Old log lines go first, so the messages found below come from the reset that follows.
    LogCapture::Lines().clear();
    fake_->ClearCalls();
    ASSERT_TRUE(WindowReset(g_));
    // The whole list is compared, so this also shows that the refused reset above sent no
    // notifications. Both releases come before both restores, with the cache ahead of the clip
    // each time.
    EXPECT_EQ(order, (std::vector<std::string>{"cache lost", "clip lost", "cache restored",
                                               "clip restored"}));
    EXPECT_TRUE(LogCapture::Has("recreating render target 256x128"));
    EXPECT_TRUE(cache.HasTarget());
    // The recreated target is a new surface without the old picture, so the cache has a target but
    // no contents until something renders into it.
    EXPECT_FALSE(cache.HasContents());
    EXPECT_NE(clip.texture, nullptr);
    // 2D draws go on after the loss.
    ASSERT_TRUE(g_->BeginFrame());
    // Cleared after BeginFrame, so the count below covers only the draw and the end of the frame.
    fake_->ClearCalls();
    DrawSomething(g_);
    g_->EndFrame();
    EXPECT_GT(fake_->CountCalls("DrawPrimitive("), 0);
    // The clip is a local that dies at the end of the test, so the renderer must let go of its
    // pointer first.
    g_->UnregisterClip(&clip);
}

TEST_F(FrameTest, ResetsFailingKTimesAreRetriedAndNeverReportedAsSuccess) {
    struct Case {
        int failures;
        // The limit is one attempt plus 20 retries. With 20 failures the 21st attempt works; with
        // 21 failures all attempts are used up and the call returns false.
        bool recovers;
    } cases[] = {{0, true}, {1, true}, {5, true}, {20, true}, {21, false}, {40, false}};
    for (const Case& c : cases) {
        FakeConfig cfg;
        cfg.faults.loseAtPresent = 1;
        cfg.faults.resetFailures = c.failures + 1;  // the reset inside Present fails too
        ASSERT_TRUE(Start(cfg));
        // Present returns true even though the device is lost in it, so its result says nothing
        // about readiness.
        ASSERT_TRUE(g_->Present());  // lost here
        // Drops the waits made inside Present, so the count below holds only those of ResetDevice.
        waits_.clear();
        const bool ok = g_->ResetDevice(1024, 768, false);
        EXPECT_EQ(ok, c.recovers) << c.failures;
        EXPECT_EQ(g_->IsDeviceReady(), c.recovers) << c.failures;
        // Success only ever comes from a reset that worked.
        if (c.recovers && c.failures > 0) {
            EXPECT_TRUE(LogCapture::Has("\t\tDriver successfully initalized!")) << c.failures;
        }
        if (!c.recovers) {
            // One wait of 50 for each retry and none before the first attempt: 21 attempts, 20
            // waits.
            EXPECT_EQ(Waited(50), 20);
            EXPECT_FALSE(g_->BeginFrame());  // still lost: tries again, no frame
        }
        // The next case needs a fresh device with its own faults, and a success line left in the
        // log would satisfy the next case's check.
        Stop();
        LogCapture::Lines().clear();
    }
}

TEST_F(FrameTest, RetriesThatFindTheDeviceStillLostDoNotClaimSuccess) {
    FakeConfig cfg;
    cfg.faults.loseAtPresent = 1;
    // Far more than the 21 attempts ResetDevice makes, so the device cannot come back during the
    // call.
    cfg.faults.lostChecks = 1000;  // the device stays lost for every check
    ASSERT_TRUE(Start(cfg));
    ASSERT_TRUE(g_->Present());
    EXPECT_FALSE(g_->ResetDevice(1024, 768, false));
    EXPECT_FALSE(LogCapture::Has("\t\tDevice reset!"));
    EXPECT_FALSE(g_->IsDeviceReady());
    EXPECT_EQ(Waited(50), 20);
}

TEST_F(FrameTest, CooperativeLevelFailureSkipsTheFrameWithoutFlaggingLost) {
    FakeConfig cfg;
    cfg.faults.loseAtPresent = 1;
    cfg.faults.lostChecks = 5;
    cfg.faults.resetFailures = 1;
    ASSERT_TRUE(Start(cfg));
    ASSERT_TRUE(g_->Present());
    EXPECT_EQ(Waited(100), 1);
    EXPECT_FALSE(g_->BeginFrame());
    EXPECT_TRUE(LogCapture::Has("Failed D3D device TestCooperativeLevel!"));
    EXPECT_TRUE(LogCapture::Has("Device Lost!"));
    // The ready flag stays true here, unlike after a failed BeginScene, which clears it. A caller
    // must go by the result of BeginFrame, not by the flag.
    EXPECT_TRUE(g_->IsDeviceReady());
}

TEST_F(FrameTest, LetterboxOffsetsFollowTheModeAndBarsAreDrawn) {
    ASSERT_TRUE(Start(FakeConfig(), 1280, 768, true));
    // 128 pixels on each side of 1280 leave a picture 1024 wide in the middle.
    g_->SetLetterboxOffsets(128, 0);
    ASSERT_TRUE(g_->BeginFrame());
    EXPECT_EQ(LetterboxX, 128);
    // The viewport covers the whole back buffer, bars included. The picture is moved by the
    // offset, not by the viewport.
    EXPECT_EQ(Calls("SetViewport(0,0,1280,768)"), 1);
    fake_->ClearCalls();
    g_->EndFrame();
    // Two bars, six vertices each, one draw.
    EXPECT_EQ(Calls("DrawPrimitive(4,0,4)"), 1);
    Stop();

    ASSERT_TRUE(Start());
    g_->SetLetterboxOffsets(128, 0);
    ASSERT_TRUE(g_->BeginFrame());
    EXPECT_EQ(LetterboxX, 0);  // windowed: no letterbox
    fake_->ClearCalls();
    g_->EndFrame();
    EXPECT_EQ(Calls("DrawPrimitive"), 0);
}

// Reads four bytes, lowest first, as BMP headers store numbers: 00 04 00 00 gives 1024. The cast
// to uint8_t keeps bytes from 0x80 up from being sign-extended. The caller must make sure that at
// + 3 lies inside the string.
uint32_t ReadLe32(const std::string& b, size_t at) {
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 |
           uint32_t(uint8_t(b[at + 2])) << 16 | uint32_t(uint8_t(b[at + 3])) << 24;
}

TEST_F(FrameTest, ScreenshotsAreWrittenAtFullAndHalfSizeAndKeepWhite) {
    ASSERT_TRUE(Start());
    vt_test::TempFolder dir("shot");
    const std::string base = dir / "shot";
    for (bool half : {false, true}) {
        ASSERT_TRUE(g_->BeginFrame());
        g_->Clear(0xFFFFFFFF, 1.0f, 0, 1);
        g_->RequestScreenshot(base, half);
        g_->EndFrame();
        EXPECT_TRUE(g_->GetPendingScreenshot().empty());
        EXPECT_TRUE(LogCapture::Has("Saving screenshot at " + base + ".bmp"));
        const std::string bytes = vt_test::ReadFile(base + ".bmp");
        // A BMP starts with a 14-byte file header and a 40-byte info header, so this guards the
        // header reads below. Width is at offset 18, height at 22 and the start of the pixels at
        // 10.
        ASSERT_GT(bytes.size(), 54u);
        EXPECT_EQ(ReadLe32(bytes, 18), half ? 512u : 1024u);
        EXPECT_EQ(ReadLe32(bytes, 22), half ? 384u : 768u);
        // 24-bit pixels: the first pixel is white, not keyed to black.
        const size_t px = ReadLe32(bytes, 10);
        EXPECT_EQ(uint8_t(bytes[px]), 0xFF);
        EXPECT_EQ(uint8_t(bytes[px + 1]), 0xFF);
        EXPECT_EQ(uint8_t(bytes[px + 2]), 0xFF);
        // Removed so that the second pass cannot read the file of the first.
        std::remove((base + ".bmp").c_str());
    }
}

// Full screen on a wide desktop: the shot is the game's picture without the bars beside it.
TEST_F(FrameTest, ScreenshotsLeaveTheLetterboxBarsOut) {
    window_.desktopW = 1280;
    window_.desktopH = 800;
    FakeConfig cfg;
    cfg.modes = {{1024, 768, 60, d3d8::Format::X8R8G8B8}, {1280, 800, 60, d3d8::Format::X8R8G8B8}};
    ASSERT_TRUE(Start(cfg, 1224, 768, true));
    // 1224 less 100 on each side is 1024, the width the full-size shot must have.
    g_->SetLetterboxOffsets(100, 0);
    vt_test::TempFolder dir("shot");
    const std::string base = dir / "shot";
    for (bool half : {false, true}) {
        ASSERT_TRUE(g_->BeginFrame());
        ASSERT_EQ(LetterboxX, 100);
        g_->Clear(0xFFFFFFFF, 1.0f, 0, 1);
        g_->RequestScreenshot(base, half);
        g_->EndFrame();  // draws the black bars, then takes the shot
        const std::string bytes = vt_test::ReadFile(base + ".bmp");
        ASSERT_GT(bytes.size(), 54u);
        const uint32_t width = ReadLe32(bytes, 18), height = ReadLe32(bytes, 22);
        EXPECT_EQ(width, half ? 512u : 1024u);
        EXPECT_EQ(height, half ? 384u : 768u);
        // 24-bit rows padded to 4 bytes, bottom row first: the left and right edges are white.
        const size_t px = ReadLe32(bytes, 10), row = (size_t(width) * 3 + 3) / 4 * 4;
        ASSERT_GE(bytes.size(), px + row);
        // The first and last pixels of one row: at full width the last starts 1023 * 3 = 3069
        // bytes in. A bar left in the shot would turn one of these ends black.
        for (size_t at : {px, px + (size_t(width) - 1) * 3})
            for (int c = 0; c < 3; ++c) EXPECT_EQ(uint8_t(bytes[at + size_t(c)]), 0xFF) << half;
        std::remove((base + ".bmp").c_str());
    }
    LetterboxX = 0;
}

TEST_F(FrameTest, TheFramesOwnResetKeepsAWideBackBuffer) {
    window_.desktopW = 1280;
    window_.desktopH = 800;
    FakeConfig cfg;
    cfg.modes = {{1024, 768, 60, d3d8::Format::X8R8G8B8}, {1280, 800, 60, d3d8::Format::X8R8G8B8}};
    cfg.faults.loseAtBeginScene = 2;
    ASSERT_TRUE(Start(cfg, 1224, 768, true));
    g_->SetLetterboxOffsets(100, 0);
    EXPECT_FALSE(g_->BeginFrame());
    fake_->ClearCalls();
    EXPECT_FALSE(g_->BeginFrame());  // resets
    // The reset must ask for the back buffer's own width, 1224, and not for the 1024 of the
    // picture between the bars.
    EXPECT_EQ(Calls("Reset(1224x768)"), 1);
    EXPECT_EQ(Calls("Reset(1024x768)"), 0);
    ASSERT_TRUE(g_->BeginFrame());
    EXPECT_EQ(LetterboxX, 100);
    EXPECT_EQ(Calls("SetViewport(0,0,1224,768)"), 1);
    g_->EndFrame();
    LetterboxX = 0;
}

TEST_F(FrameTest, AScreenshotThatCannotReadTheBackBufferStaysPending) {
    ASSERT_TRUE(Start());
    const vt_test::TempFolder temp("render_pending");
    const std::string base = temp / "shot";
    // Fails a single call, so the first frame cannot take its shot and the next one can.
    fake_->FailNext("GetBackBuffer", d3d8::kInvalidCall, 1);
    ASSERT_TRUE(g_->BeginFrame());
    g_->RequestScreenshot(base, false);
    g_->EndFrame();
    EXPECT_TRUE(LogCapture::Has("Unable to take screenshot"));
    EXPECT_EQ(g_->GetPendingScreenshot(), base);
    ASSERT_TRUE(g_->BeginFrame());
    // No new request is made: the one still pending is served by this frame.
    g_->EndFrame();
    EXPECT_TRUE(g_->GetPendingScreenshot().empty());
    EXPECT_EQ(access((base + ".bmp").c_str(), F_OK), 0);
    std::remove((base + ".bmp").c_str());
}

}  // namespace
