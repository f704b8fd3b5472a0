// The renderer end to end on the OpenGL device (headless through SDL's offscreen driver):
// images at known places, alpha-blended and additive drawing, a render-to-texture image,
// debug shapes and a camera-bracketed frame, checked against a reference picture and by
// pixels; screenshots written at the right size.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "platform/win32/win32_window.h"
#include "render/abstract_camera.h"
#include "render/debug_draw.h"
#include "render/dx8_graphics.h"
#include "render/graphics_window.h"
#include "render/image.h"
#include "render/image_cache.h"
#include "support/image_compare.h"
#include "support/log_capture.h"
#include "support/shell_harness.h"
#include "support/test_files.h"

namespace {

using math::Vec2;
using math::Vec3;

const std::string kDemo = std::string(VT_SOURCE_DIR) + "/examples/showcase/data/gfx/demo/";

bool Logged(const std::string& text) { return vt_test::LogCapture::Has(text); }

class RenderFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        windows_ = win32::CreateWindowSystem();
        ASSERT_TRUE(windows_);
        win32::WindowDesc desc;
        desc.client_width = 1024;
        desc.client_height = 768;
        ASSERT_TRUE(windows_->CreateMainWindow(desc));
        window_ = std::make_unique<WindowSystemGraphicsWindow>(windows_.get());
        Dx8Graphics::CreateInstance();
        g_ = Dx8Graphics::GetInstance();
        g_->SetWindow(window_.get());
        d3d8::ClearGlFaultPlan();
        if (faults_) d3d8::SetGlFaultPlan(*faults_);
        ASSERT_TRUE(g_->Init());
        ASSERT_TRUE(g_->CreateDevice(1024, 768, false, false));
    }
    void TearDown() override {
        d3d8::ClearGlFaultPlan();
        if (g_) {
            g_->Shutdown();
            Graphics::DestroyInstance();
        }
        window_.reset();
        if (windows_) windows_->DestroyMainWindow();
        windows_.reset();
    }

    static vt_test::Picture ReadShot(const std::string& path) {
        vt_test::Picture pic;
        std::string why;
        EXPECT_TRUE(vt_test::ReadPicture(path, pic, &why)) << why;
        return pic;
    }

    void DrawImage(Image* image, float x, float y, float w, float h, uint32_t color = 0xFFFFFFFF) {
        ScreenVertex* v = GetTempVertexBuffer();
        BuildQuad(Vec2(x, y), Vec2(w, h), Vec2(0, 0), Vec2(1, 1), color, v);
        g_->SetTexture(0, image);
        g_->DrawVertices(v, 6, PRIM_TRIANGLELIST);
    }

    std::unique_ptr<win32::WindowSystem> windows_;
    std::unique_ptr<WindowSystemGraphicsWindow> window_;
    Dx8Graphics* g_ = nullptr;
    vt_test::LogCapture log_;
    vt_test::TempFolder temp_{"render_e2e"};
    std::string dir_ = temp_.Path();
    std::unique_ptr<d3d8::FaultPlan> faults_;
};

// The device is lost at the first Present.
class RenderLostDeviceTest : public RenderFrameTest {
protected:
    void SetUp() override {
        faults_ = std::make_unique<d3d8::FaultPlan>();
        faults_->loseAtPresent = 1;
        RenderFrameTest::SetUp();
    }
};

// Screen units of a pixel rectangle on the 1024 x 768 view.
float PX(float px) { return px / 1024.0f; }
float PY(float py) { return py / 768.0f; }

TEST_F(RenderFrameTest, SceneMatchesTheReferenceAndKnownPixels) {
    std::unique_ptr<Image> checker(g_->LoadImage(kDemo + "checker.png"));
    std::unique_ptr<Image> disc(g_->LoadImage(kDemo + "disc.png"));
    std::unique_ptr<Image> glow(g_->LoadImage(kDemo + "glow.png"));
    std::unique_ptr<Image> frame(g_->LoadImage(kDemo + "frame.png"));
    ASSERT_TRUE(checker && disc && glow && frame);
    std::unique_ptr<ImageCache> cache(g_->CreateImageCache(256, 256, 32));

    camera::FbCamera cam(Vec3(0, 0, 0), Vec3(0, 0, 1), Vec3(0, 1, 0), 60, 1, Vec2(1, 5000));
    cam.SetClearColor(0xFF203040);
    ASSERT_TRUE(cam.Begin(1));
    g_->ResetRenderStates();

    // The render-to-texture image: a green field with the frame image, 4x4 of them.
    ASSERT_TRUE(cache->BeginRender());
    cache->Clear(0xFF00A000);
    g_->SetFiltering(false);
    for (int i = 0; i < 4; ++i)
        DrawImage(frame.get(), PX(16 + 56.0f * float(i)), PY(16 + 56.0f * float(i)), PX(32),
                  PY(32));
    cache->EndRender();
    g_->ResetRenderStates();
    g_->SetFiltering(false);

    // Opaque image at 1:1 at (64, 64).
    DrawImage(checker.get(), PX(64), PY(64), PX(64), PY(64));
    // Scaled twice, point filtered, at (160, 64).
    DrawImage(checker.get(), PX(160), PY(64), PX(128), PY(128));
    // Alpha-blended disc over the background at (320, 64) and tinted over the checker.
    DrawImage(disc.get(), PX(320), PY(64), PX(64), PY(64));
    DrawImage(disc.get(), PX(160), PY(64), PX(64), PY(64), 0x800000FF);
    // Additive glow over a grey block at (448, 64).
    g_->SetTexture(0, nullptr);
    DrawImage(nullptr, PX(448), PY(64), PX(64), PY(64), 0xFF404040);
    g_->SetAdditiveBlend(true);
    DrawImage(glow.get(), PX(448), PY(64), PX(64), PY(64));
    g_->SetAdditiveBlend(false);
    // The render-to-texture image at (64, 256), 256 x 256.
    g_->SetTexture(0, nullptr);
    cache->BindTexture(0);
    ScreenVertex* v = GetTempVertexBuffer();
    BuildQuad(Vec2(PX(64), PY(256)), Vec2(PX(256), PY(256)), Vec2(0, 0), Vec2(1, 1), 0xFFFFFFFF, v);
    g_->DrawVertices(v, 6, PRIM_TRIANGLELIST);
    // Debug shapes on top.
    dd::DebugDraw& dd = dd::DebugDraw::GetInstance();
    dd.AddLine2D(Vec2(PX(400), PY(300)), Vec2(PX(900), PY(300)), 0xFFFFFF00, false);
    dd.AddLine2D(Vec2(PX(400), PY(320)), Vec2(PX(600), PY(500)), 0xFF00FFFF, true);
    dd.AddBox2D(Vec2(PX(650), PY(350)), Vec2(PX(850), PY(450)), 0xFFFFFFFF, true);
    dd.AddCircle2D(Vec2(PX(750), PY(600)), 0.1f, 0xFFFF00FF, false);
    dd.Render();

    const std::string shot = dir_ + "/scene";
    g_->RequestScreenshot(shot, false);
    ASSERT_TRUE(cam.End());
    ASSERT_TRUE(cam.Present());

    vt_test::Picture pic = ReadShot(shot + ".bmp");
    ASSERT_EQ(pic.width, 1024);
    ASSERT_EQ(pic.height, 768);
    auto near = [](uint32_t a, uint32_t b, int tol) {
        for (int s = 0; s < 24; s += 8)
            if (std::abs(int((a >> s) & 255) - int((b >> s) & 255)) > tol) return false;
        return true;
    };
#define EXPECT_PX(x, y, color, tol)                                                            \
    EXPECT_TRUE(near(pic.At(x, y), color, tol))                                                \
        << "(" << (x) << "," << (y) << ") is 0x" << std::hex << pic.At(x, y) << " expected 0x" \
        << (color)
    EXPECT_PX(5, 5, 0xFF203040u, 0);               // cleared background
    EXPECT_PX(64, 64, 0xFFFF0000u, 0);             // first texel, red, at its pixel
    EXPECT_PX(72, 64, 0xFFFFFFFFu, 0);             // the next square, white
    EXPECT_PX(127, 127, 0xFFFF0000u, 0);           // last texel
    EXPECT_PX(128, 64, 0xFF203040u, 0);            // nothing past the image
    EXPECT_PX(160 + 15, 64 + 70, 0xFFFF0000u, 0);  // scaled: squares 16 pixels wide
    EXPECT_PX(160 + 16, 64 + 70, 0xFFFFFFFFu, 0);
    EXPECT_PX(352, 96, 0xFFFEFEFEu, 8);       // disc centre: nearly opaque white
    EXPECT_PX(321, 65, 0xFF203040u, 2);       // disc rim: background shows through
    EXPECT_PX(470, 70, 0xFF404040u + 0, 40);  // glow edge: the grey block
    EXPECT_GT(int((pic.At(480, 96) >> 16) & 255), 0x40 + 0x80);  // additive centre is brighter
    EXPECT_PX(64 + 16, 256 + 16, 0xFFFFFF00u, 0);                // the cache's first frame border
    EXPECT_PX(64 + 20, 256 + 20, 0xFF0000FFu, 0);                // its blue inside
    EXPECT_PX(64 + 4, 256 + 4, 0xFF00A000u, 0);                  // the cache's green clear
    EXPECT_PX(600, 300, 0xFFFFFF00u, 0);                         // the debug line
    EXPECT_PX(750, 400, 0xFF90353Du, 2);  // filled box: 0x80FF3A3A over background
#undef EXPECT_PX

    EXPECT_TRUE(
        vt_test::MatchesReference(pic, std::string(VT_FIXTURES_DIR) + "/render/scene.png", 6, 200));
}

TEST_F(RenderFrameTest, StartUpLogsTheDeviceAndItsCapabilities) {
    for (const char* line :
         {"Initializing D3D8", "D3D8 COM Object created", "SYSTEM INFORMATION",
          " - consider graphics card DX8 class.", " - supports HW T&L : Yes",
          "Viable Display Modes", "Trying to initialize full HWTL card", "Initialized D3D HWTL!",
          "Init successful with size 1024 x 768 windowed!", "Initialized image loading code!"})
        EXPECT_TRUE(Logged(line)) << line;
    EXPECT_EQ(g_->GetCardClass(), 2);
    EXPECT_TRUE(g_->IsDeviceReady());
    EXPECT_EQ(ScreenWidth, 1024u);
    EXPECT_EQ(ScreenHeight, 768u);
}

TEST_F(RenderFrameTest, ScreenshotsAtFullAndHalfSizeKeepWhite) {
    for (bool half : {false, true}) {
        ASSERT_TRUE(g_->BeginFrame());
        g_->ResetRenderStates();
        g_->Clear(0xFFFFFFFF, 1.0f, 0, 1);
        // A black square in the top-left quarter.
        g_->SetTexture(0, nullptr);
        ScreenVertex* v = GetTempVertexBuffer();
        BuildQuad(Vec2(0, 0), Vec2(0.5f, 0.5f), Vec2(0, 0), Vec2(1, 1), 0xFF000000, v);
        g_->DrawVertices(v, 6, PRIM_TRIANGLELIST);
        const std::string base = dir_ + (half ? "/half" : "/full");
        g_->RequestScreenshot(base, half);
        g_->EndFrame();
        g_->Present();
        vt_test::Picture pic = ReadShot(base + ".bmp");
        ASSERT_EQ(pic.width, half ? 512 : 1024);
        ASSERT_EQ(pic.height, half ? 384 : 768);
        EXPECT_EQ(pic.At(pic.width - 1, pic.height - 1) & 0xFFFFFF, 0xFFFFFFu);
        EXPECT_EQ(pic.At(pic.width / 2 + 3, 3) & 0xFFFFFF, 0xFFFFFFu);
        EXPECT_EQ(pic.At(3, 3) & 0xFFFFFF, 0u);
    }
}

TEST_F(RenderFrameTest, LetterboxBarsAreBlackAroundTheGameViewInBothDirections) {
    struct Case {
        int width, height, bar_x, bar_y;
    };
    // Bars left and right (a 16:10 screen), then above and below (5:4).
    for (const Case& c : {Case{1224, 768, 100, 0}, Case{1024, 816, 0, 24}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        g_->OnDeviceLost();  // the buffers of the last frame's draws hold the reset back
        ASSERT_TRUE(g_->ResetDevice(c.width, c.height, true));
        g_->SetLetterboxOffsets(c.bar_x, c.bar_y);
        ASSERT_TRUE(g_->BeginFrame());
        EXPECT_EQ(LetterboxX, c.bar_x);
        EXPECT_EQ(LetterboxY, c.bar_y);
        g_->Clear(0xFFFFFFFF, 1.0f, 0, 1);
        g_->ResetRenderStates();  // as every frame of the program begins
        const std::string shot = dir_ + "/bars";
        g_->RequestScreenshot(shot, false);
        g_->EndFrame();
        vt_test::Picture pic;
        ASSERT_TRUE(harness::ReadBackBuffer(pic));
        ASSERT_EQ(pic.width, c.width);
        ASSERT_EQ(pic.height, c.height);
        int wrong = 0;
        for (int y = 0; y < pic.height; ++y)
            for (int x = 0; x < pic.width; ++x) {
                const bool bar =
                    x < c.bar_x || x >= c.width - c.bar_x || y < c.bar_y || y >= c.height - c.bar_y;
                wrong += (pic.At(x, y) & 0xFFFFFF) != (bar ? 0x000000u : 0xFFFFFFu);
            }
        EXPECT_EQ(wrong, 0);
        // The screenshot is the game's picture alone, without the bars.
        const vt_test::Picture game = ReadShot(shot + ".bmp");
        ASSERT_EQ(game.width, 1024);
        ASSERT_EQ(game.height, 768);
        int dark = 0;
        for (uint32_t px : game.argb) dark += (px & 0xFFFFFF) != 0xFFFFFFu;
        EXPECT_EQ(dark, 0);
        g_->Present();
    }
    g_->SetLetterboxOffsets(0, 0);
    LetterboxX = LetterboxY = 0;
}

TEST_F(RenderLostDeviceTest, RecoveryGivesTheSameFrame) {
    std::unique_ptr<Image> checker(g_->LoadImage(kDemo + "checker.png"));
    ASSERT_TRUE(checker);
    std::unique_ptr<ImageCache> cache(g_->CreateImageCache(256, 128, 32));
    auto drawFrame = [&](const std::string& base) {
        if (!g_->BeginFrame()) return false;
        g_->ResetRenderStates();
        g_->SetFiltering(false);
        g_->Clear(0xFF101010, 1.0f, 0, 1);
        DrawImage(checker.get(), PX(100), PY(100), PX(64), PY(64));
        g_->RequestScreenshot(base, false);
        g_->EndFrame();
        g_->Present();
        return true;
    };
    ASSERT_TRUE(drawFrame(dir_ + "/before"));  // its Present loses the device
    EXPECT_FALSE(drawFrame(dir_ + "/lost"));   // no frame while lost
    // The window handler's reset: release the default pool, reset, restore.
    g_->OnDeviceLost();
    ASSERT_TRUE(g_->ResetDevice(1024, 768, false));
    g_->OnDeviceRestored();
    ASSERT_TRUE(drawFrame(dir_ + "/after"));
    const vt_test::Picture a = ReadShot(dir_ + "/before.bmp"), b = ReadShot(dir_ + "/after.bmp");
    const vt_test::PictureDiff d = vt_test::ComparePictures(b, a, 0);
    EXPECT_TRUE(d.sameSize);
    EXPECT_EQ(d.differing, 0);
    EXPECT_EQ(a.At(100, 100) & 0xFFFFFF, 0xFF0000u);
}

}  // namespace
