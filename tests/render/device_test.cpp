// Start-up: capability log, card class, display modes, wide-screen choice, device fall-backs.
#include "support/render_fixture.h"

using namespace rendertest;
using d3d8::FakeConfig;

namespace {

// Nothing is started in a SetUp here, because the tests first shape the fake adapter and the
// window. Init() is enough for capabilities and display modes; Start() goes on to create the
// device.
class DeviceTest : public FakeRenderer {};

TEST_F(DeviceTest, InitLogsTheSystemInformationBlockAndViableModes) {
    ASSERT_TRUE(Init());
    EXPECT_TRUE(LogCapture::Has("Initializing D3D8"));
    EXPECT_TRUE(LogCapture::Has("D3D8 COM Object created"));
    EXPECT_TRUE(LogCapture::Has("SYSTEM INFORMATION"));
    EXPECT_TRUE(LogCapture::Has(" - consider graphics card DX8 class."));
    EXPECT_TRUE(LogCapture::Has(" - Device supports HAL"));
    EXPECT_TRUE(LogCapture::Has(" - [1024 x 768 x 32] @ 60(D3DFMT_X8R8G8B8)"));
    EXPECT_TRUE(LogCapture::Has("D3D8 Initialized successfully"));
    // The block is written without the file-and-line prefix.
    const int i = LogCapture::IndexOf("SYSTEM INFORMATION");
    // A missing line gives a negative index, which the cast to size_t below would turn into a huge
    // one, so the test must stop here.
    ASSERT_GE(i, 0);
    EXPECT_EQ(LogCapture::Lines()[size_t(i)].find(".cpp("), std::string::npos);
    EXPECT_EQ(g_->GetCardClass(), 2);
    EXPECT_FALSE(g_->IsBackBuffer16());
    // All six fake modes pass 640 x 480 at 60 Hz, in adapter order.
    ASSERT_EQ(g_->GetDisplayModes().size(), 6u);
    EXPECT_EQ(g_->GetDisplayModes()[0].width, 640u);
}

TEST_F(DeviceTest, CardClassFollowsTransformAndPixelShaderCaps) {
    // The class needs both capabilities. Without hardware transform even pixel shader 1.4 stays in
    // class 0; with it, 1.0 gives class 1 and 1.1 gives class 2. Version 3.0 shows that 2 is the
    // ceiling.
    struct Case {
        uint32_t devCaps;
        uint32_t ps;
        int cls;
        const char* line;
    } cases[] = {
        {0, d3d8::PixelShaderVersion(1, 4), 0, "DX6"},
        {d3d8::devcaps::HwTransformAndLight, d3d8::PixelShaderVersion(1, 0), 1, "DX7"},
        {d3d8::devcaps::HwTransformAndLight, d3d8::PixelShaderVersion(1, 1), 2, "DX8"},
        {d3d8::devcaps::HwTransformAndLight, d3d8::PixelShaderVersion(3, 0), 2, "DX8"},
    };
    for (const Case& c : cases) {
        FakeConfig cfg;
        // The fake uses the caps filled in below only when its defaults are switched off.
        cfg.useDefaultCaps = false;
        cfg.caps.devCaps = c.devCaps;
        cfg.caps.pixelShaderVersion = c.ps;
        // A ratio of 1 would mark the card as square textures only, as a later test shows, so a
        // wide limit keeps that out of this one.
        cfg.caps.maxTextureAspectRatio = 4096;
        ASSERT_TRUE(Init(cfg));
        EXPECT_EQ(g_->GetCardClass(), c.cls) << c.line;
        EXPECT_TRUE(
            LogCapture::Has(std::string(" - consider graphics card ") + c.line + " class."));
        Stop();
        // Without this the last two rows would share a log, and the DX8 line of the third would
        // satisfy the check of the fourth.
        LogCapture::Lines().clear();
    }
}

TEST_F(DeviceTest, NoThirtyTwoBitModeMeansSixteenBitBackBuffer) {
    FakeConfig cfg;
    // The only 32-bit mode runs at 50 Hz and is filtered out, so it must not count when the back
    // buffer format is chosen. Two 16-bit modes remain.
    cfg.modes = {{800, 600, 60, d3d8::Format::R5G6B5},
                 {1024, 768, 60, d3d8::Format::R5G6B5},
                 {640, 480, 50, d3d8::Format::X8R8G8B8}};
    ASSERT_TRUE(Start(cfg));
    EXPECT_TRUE(g_->IsBackBuffer16());
    EXPECT_EQ(g_->GetPresentParameters().backBufferFormat, d3d8::Format::R5G6B5);
    EXPECT_EQ(g_->GetDisplayModes().size(), 2u);  // the 50 Hz mode is filtered out
}

TEST_F(DeviceTest, SquareOnlyFromCapsOrAspectRatioOne) {
    FakeConfig cfg;
    cfg.useDefaultCaps = false;
    cfg.caps.devCaps = d3d8::devcaps::HwTransformAndLight;
    // A largest aspect ratio of 1 allows no texture wider than high or higher than wide, which
    // amounts to square only.
    cfg.caps.maxTextureAspectRatio = 1;
    ASSERT_TRUE(Init(cfg));
    EXPECT_TRUE(g_->IsSquareTexturesOnly());
}

TEST_F(DeviceTest, FailingCapsOnEveryAdapterShowsTheBoxAndExitsWithFailure) {
    FakeConfig cfg;
    cfg.faults.capsFail = true;
    // The result is not checked, because the failure is reported through the message box and the
    // exit code. The fixture records that code, so the test goes on after the exit request.
    Init(cfg);
    EXPECT_TRUE(LogCapture::Has("Unable to retrieve graphics card capabilities"));
    EXPECT_TRUE(LogCapture::Has("Can't find a valid adaptor!"));
    ASSERT_EQ(window_.boxes.size(), 1u);
    // The recorded box joins title and text with a bar.
    EXPECT_EQ(window_.boxes[0],
              "Unable to create Game Window!|There was an error creating the "
              "3D window. Now exiting.");
    ASSERT_EQ(exitCodes_.size(), 1u);
    EXPECT_NE(exitCodes_[0], 0);
}

TEST_F(DeviceTest, WideScreenChoice) {
    // 1280 x 800 is a ratio of 1.6, wider than 4:3, which sends the search down the wide-screen
    // path.
    window_.desktopW = 1280;
    window_.desktopH = 800;
    ASSERT_TRUE(Init());
    // The fake offers 1280 x 768: native.
    uint32_t w = 0, h = 0;
    g_->FindDisplayMode(w, h, false);
    EXPECT_EQ(w, 1280u);
    EXPECT_EQ(h, 768u);
    EXPECT_TRUE(window_.native);
    EXPECT_TRUE(LogCapture::Has("Found Native Widescreen Res : 1280x768"));
    // The renderer is stopped so that the second Init() reads a new mode list, this time without
    // 1280 x 768.
    Stop();

    FakeConfig cfg;
    cfg.modes = {{1024, 768, 60, d3d8::Format::X8R8G8B8},
                 {1280, 720, 60, d3d8::Format::X8R8G8B8},
                 {1280, 800, 60, d3d8::Format::X8R8G8B8}};
    ASSERT_TRUE(Init(cfg));
    w = h = 0;
    // With no native mode to take, the false flag gives the desktop's own size.
    g_->FindDisplayMode(w, h, false);
    EXPECT_EQ(w, 1280u);
    EXPECT_EQ(h, 800u);
    EXPECT_FALSE(window_.native);
    g_->FindDisplayMode(w, h, true);
    // The true flag asks for a size of height 768 in the desktop's shape. 768 x 1.6 is 1228.8, and
    // 1224 is the nearest multiple of 8 below it. The 1280 and 800 still in w and h from the call
    // before are overwritten.
    EXPECT_EQ(w, 1224u);
    EXPECT_EQ(h, 768u);
    EXPECT_TRUE(LogCapture::Has("Best Widescreen Res : 1224x768"));
}

TEST_F(DeviceTest, FourThreeDesktopGivesThePrimaryScreenAndZeroDesktopDoesNotDivide) {
    window_.desktopW = 1600;
    window_.desktopH = 1200;
    FakeConfig cfg;
    cfg.modes = {{1024, 768, 60, d3d8::Format::X8R8G8B8}, {1600, 1200, 60, d3d8::Format::X8R8G8B8}};
    ASSERT_TRUE(Init(cfg));
    uint32_t w = 0, h = 0;
    g_->FindDisplayMode(w, h, false);
    EXPECT_EQ(w, 1600u);
    EXPECT_EQ(h, 1200u);
    // A desktop of zero height has no ratio, so dividing by it must be avoided. The answer is then
    // 4:3 at height 768: 768 x 4 / 3 = 1024.
    window_.desktopW = window_.desktopH = 0;
    g_->FindDisplayMode(w, h, true);
    EXPECT_EQ(h, 768u);
    EXPECT_EQ(w, 1024u);
}

TEST_F(DeviceTest, CreationFallsBackToSoftwareVertexProcessing) {
    FakeConfig cfg;
    // The fake refuses both faster kinds of vertex processing, so creation has to work down
    // through hardware and mixed to software. The log lines below show that both were tried.
    cfg.faults.rejectBehaviorFlags =
        d3d8::create::HardwareVertexProcessing | d3d8::create::MixedVertexProcessing;
    ASSERT_TRUE(Start(cfg));
    EXPECT_TRUE(LogCapture::Has("Trying to initialize full HWTL card"));
    EXPECT_TRUE(LogCapture::Has("Trying to initialize mixed-mode HWTL card"));
    EXPECT_TRUE(LogCapture::Has("Initialized D3D Software T&L!"));
    EXPECT_TRUE(LogCapture::Has("Init successful with size 1024 x 768 windowed!"));
    EXPECT_TRUE(g_->UsesSoftwareVertexBuffers());
    // The 2D draws go through the device's stream either way.
    fake_->ClearCalls();
    ASSERT_TRUE(g_->BeginFrame());
    g_->ResetRenderStates();
    ScreenVertex v[6] = {};
    g_->DrawVertices(v, 6, PRIM_TRIANGLELIST);
    EXPECT_EQ(Calls("DrawPrimitive(4,0,2)"), 1);
}

TEST_F(DeviceTest, CreationFailureEverywhereReportsFalse) {
    FakeConfig cfg;
    cfg.faults.createFailures = 5;
    EXPECT_FALSE(Start(cfg));
    // The message appears twice for the whole failed start, not once for each of the failures set
    // above.
    EXPECT_EQ(LogCapture::Count("Unable to create 3D Device"), 2);
    EXPECT_FALSE(g_->IsDeviceReady());
}

TEST_F(DeviceTest, SuccessfulCreationClearsTheFirstFrameAndRegistersFormatsOnce) {
    ASSERT_TRUE(Start());
    EXPECT_TRUE(g_->IsDeviceReady());
    // Start() itself clears and ends one scene, so these calls are there before a test draws
    // anything.
    EXPECT_EQ(Calls("Clear(0,0x1,0x00000000)"), 1);
    EXPECT_EQ(Calls("EndScene()"), 1);
    EXPECT_TRUE(LogCapture::Has("Initialized image loading code!"));
    // The formats are registered in a resource manager shared by the whole process. An earlier
    // test may already have done it, so no line at all is as valid as one.
    EXPECT_LE(LogCapture::Count("File formats registered for surface"), 1);
    EXPECT_TRUE(res::ResMan::GetInstance().HasCreator("png"));
    EXPECT_FALSE(res::ResMan::GetInstance().HasCreator("tex"));
    EXPECT_EQ(g_->GetWidth(), 1024);
    EXPECT_EQ(ScreenWidth, 1024u);
    EXPECT_FLOAT_EQ(math::GetScreenAspect(), 1024.0f / 768.0f);
    ASSERT_FALSE(window_.placements.empty());
    // Centred on a desktop of 1280 x 1024: (1280 - 1024) / 2 and (1024 - 768) / 2 are both 128.
    EXPECT_EQ(window_.placements.back(), "window 1024x768 at 128,128");  // centred
}

TEST_F(DeviceTest, TheWindowKeepsItsPlaceAcrossResetsAndModeSwitches) {
    ASSERT_TRUE(Start());
    EXPECT_EQ(window_.placements.back(), "window 1024x768 at 128,128");
    // Changing the fake's position stands for a drag. The reset has to read it back from the
    // window, or it would use the old 128,128 again.
    window_.windowX = 40;  // the player moved it
    window_.windowY = 30;
    ASSERT_TRUE(g_->ResetDevice(1024, 768, false));
    EXPECT_EQ(window_.placements.back(), "window 1024x768 at 40,30");
    // Full screen must not overwrite the remembered place, or the way back would lose 40,30.
    ASSERT_TRUE(g_->ResetDevice(1024, 768, true));
    EXPECT_EQ(window_.placements.back(), "full 1024x768");
    // Back to windowed: where it was, not centred again.
    ASSERT_TRUE(g_->ResetDevice(1024, 768, false));
    EXPECT_EQ(window_.placements.back(), "window 1024x768 at 40,30");
}

TEST_F(DeviceTest, AWindowFirstShownAfterFullScreenIsCentred) {
    // Starting in full screen leaves no windowed place to remember, so the first switch to a
    // window centres it instead of using a position that was never set.
    ASSERT_TRUE(Start(d3d8::FakeConfig(), 1024, 768, true));
    EXPECT_EQ(window_.placements.back(), "full 1024x768");
    ASSERT_TRUE(g_->ResetDevice(1024, 768, false));
    EXPECT_EQ(window_.placements.back(), "window 1024x768 at 128,128");
}

TEST_F(DeviceTest, FirstBeginSceneFailureIsRetriedWithResets) {
    FakeConfig cfg;
    // The device is lost once, at the first BeginScene. Start() must wait, reset and try again,
    // and still end with a usable device.
    cfg.faults.loseAtBeginScene = 1;
    ASSERT_TRUE(Start(cfg));
    EXPECT_TRUE(LogCapture::Has("First BeginScene failed, try Resetting..."));
    EXPECT_GE(Waited(100), 1);
    EXPECT_TRUE(g_->IsDeviceReady());
}

TEST_F(DeviceTest, FullScreenOnWideDesktopWithoutNativeModeUsesABorderlessWindow) {
    window_.desktopW = 1280;
    window_.desktopH = 800;
    FakeConfig cfg;
    cfg.modes = {{1024, 768, 60, d3d8::Format::X8R8G8B8}, {1280, 800, 60, d3d8::Format::X8R8G8B8}};
    ASSERT_TRUE(Start(cfg, 1224, 768, true));
    // The mode list has no 1280 x 768, so the device runs windowed with a 1224 x 768 back buffer,
    // while the window covers the full 1280 x 800 display. The two sizes differ on purpose, so
    // code must not take one for the other.
    EXPECT_TRUE(g_->GetPresentParameters().windowed);
    EXPECT_EQ(g_->GetPresentParameters().backBufferWidth, 1224u);
    ASSERT_FALSE(window_.modeChanges.empty());
    EXPECT_EQ(window_.modeChanges.back(), "1280x800");
    EXPECT_EQ(window_.placements.back(), "full 1280x800");
    EXPECT_EQ(Waited(100), 0);  // the desktop's own mode: nothing to settle
}

TEST_F(DeviceTest, FullScreenWaitsForAChangedDisplayModeToSettle) {
    // The ratio is again 1.6, so the same 1280 x 800 mode is chosen, but this time it differs from
    // the desktop. That difference alone brings the single wait.
    window_.desktopW = 1440;
    window_.desktopH = 900;
    FakeConfig cfg;
    cfg.modes = {{1024, 768, 60, d3d8::Format::X8R8G8B8}, {1280, 800, 60, d3d8::Format::X8R8G8B8}};
    ASSERT_TRUE(Start(cfg, 1224, 768, true));
    ASSERT_FALSE(window_.modeChanges.empty());
    EXPECT_EQ(window_.modeChanges.back(), "1280x800");
    EXPECT_EQ(Waited(100), 1);  // the changed mode settles before the first frame
}

TEST(DeviceNames, OsNamesAndErrorText) {
    // For 5.1 the suite is matched as a whole value: 2 and 512 have names of their own, but 514,
    // which is both together, gives plain Windows XP. Testing the bits one by one would pick one
    // of the other two. Version pairs outside the table, such as 4.3, come back as unknown.
    struct Case {
        uint32_t major, minor, suite;
        const char* name;
    } cases[] = {{3, 51, 0, "Windows NT 3.51"},
                 {4, 0, 0, "Windows 95"},
                 {4, 10, 0, "Windows 98"},
                 {4, 90, 0, "Windows Me"},
                 {4, 3, 0, "Unknown OS"},
                 {5, 0, 0, "Windows 2000"},
                 {5, 1, 2, "Windows .NET Enterprise Server"},
                 {5, 1, 512, "Windows XP Home Edition"},
                 {5, 1, 514, "Windows XP"},
                 {5, 2, 0, "Unknown OS"},
                 {6, 0, 0, "Windows Vista"},
                 {7, 0, 0, "Unknown OS"}};
    for (const Case& c : cases)
        EXPECT_EQ(Dx8Graphics::GetOSName(c.major, c.minor, c.suite), c.name)
            << c.major << "." << c.minor;
    // Version records of the window layer: its platform decides the naming.
    struct Record {
        win32::OsVersion version;
        const char* name;
    } records[] = {{{win32::kPlatformWindowsNT, 5, 1, 2600, 512}, "Windows XP Home Edition"},
                   {{win32::kPlatformWindows, 4, 10, 0, 0}, "Windows 98"},
                   {{win32::kPlatformLinux, 6, 1, 0, 0}, "Linux 6.1.0"},
                   {{win32::kPlatformLinux, 0, 0, 0, 0}, "Unknown OS"},
                   {{77, 6, 1, 0, 0}, "Unknown OS"}};
    for (const Record& r : records) EXPECT_EQ(Dx8Graphics::GetOSName(r.version), r.name);
    EXPECT_EQ(Dx8Graphics::GetDXErrorText(d3d8::kDeviceLost), "D3DERR_DEVICELOST");
    EXPECT_EQ(Dx8Graphics::GetDXErrorText(0x12345), "no error");
}

}  // namespace
