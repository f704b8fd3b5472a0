// The OpenGL device on a window: the back buffer of the window's size and the swap interval.
#include "gl_test_fixture.h"

// ---- a back buffer of the window's own size is the window ---------------------------------------

TEST_F(GlDeviceTest, BackBufferOfTheWindowsSizeDrawsStraightIntoIt) {
    SDL_Window* win = SDL_CreateWindow("t", 0, 0, kW, kH, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    ASSERT_NE(win, nullptr);
    Result r = kFail;
    Device* dev = MakeDevice(win, &r);
    ASSERT_EQ(r, kOk);
    std::swap(dev, dev_);                  // the fixture's helpers draw on dev_
    auto windowPixel = [](int x, int y) {  // top row first, as the back buffer counts
        uint8_t rgba[4] = {};
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadPixels(x, static_cast<GLint>(kH) - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return 0xFF000000u | uint32_t(rgba[0]) << 16 | uint32_t(rgba[1]) << 8 | rgba[2];
    };

    EngineStates();
    dev_->SetTexture(0, nullptr);
    dev_->Clear(0, nullptr, clear::Target, 0xFF336699, 1.0f, 0);
    Rect topLeft{0, 0, 16, 12};
    dev_->Clear(1, &topLeft, clear::Target, 0xFFFFFFFF, 1.0f, 0);
    dev_->BeginScene();
    DrawQuad(32, 0, 48, 8, 0xFFFF0000);  // red near the top
    // Clockwise on screen: culled by "cull clockwise" as on a texture target.
    ScreenVertex cw[3] = {{50, 20, 0, 1, 0xFF00FF00, 0, 0},
                          {62, 20, 0, 1, 0xFF00FF00, 0, 0},
                          {50, 32, 0, 1, 0xFF00FF00, 0, 0}};
    dev_->SetRenderState(RenderState::CullMode, cull::CW);
    dev_->DrawPrimitiveUP(PrimitiveType::TriangleList, 1, cw, sizeof cw[0]);
    dev_->SetRenderState(RenderState::CullMode, cull::CCW);
    for (ScreenVertex& v : cw) v.y += 14;
    dev_->DrawPrimitiveUP(PrimitiveType::TriangleList, 1, cw, sizeof cw[0]);
    // Transformed vertices fill the viewport: the bottom-left quarter.
    Viewport vp{0, kH / 2, kW / 2, kH / 2, 0.0f, 1.0f};
    dev_->SetViewport(&vp);
    struct V {
        float x, y, z;
        uint32_t c;
    };
    const V full[6] = {{-1, -1, 0.5f, 0xFFFFFF00}, {-1, 1, 0.5f, 0xFFFFFF00},
                       {1, -1, 0.5f, 0xFFFFFF00},  {1, 1, 0.5f, 0xFFFFFF00},
                       {1, -1, 0.5f, 0xFFFFFF00},  {-1, 1, 0.5f, 0xFFFFFF00}};
    dev_->SetTextureStageState(0, StageState::ColorOp, top::SelectArg1);
    dev_->SetTextureStageState(0, StageState::ColorArg1, ta::Diffuse);
    dev_->SetVertexShader(fvf::Xyz | fvf::Diffuse);
    dev_->SetRenderState(RenderState::CullMode, cull::None);
    ASSERT_EQ(dev_->DrawPrimitiveUP(PrimitiveType::TriangleList, 2, full, sizeof full[0]), kOk);
    dev_->EndScene();

    // Read back before Present (as screenshots are): top row first.
    auto px = BackBuffer();
    EXPECT_PIXEL(At(px, 2, 2), 0xFFFFFFFF);
    EXPECT_PIXEL(At(px, 40, 4), 0xFFFF0000);
    EXPECT_PIXEL(At(px, 52, 22), 0xFF336699);  // culled
    EXPECT_PIXEL(At(px, 52, 36), 0xFF00FF00);  // kept
    EXPECT_PIXEL(At(px, 4, kH - 4), 0xFFFFFF00);
    EXPECT_PIXEL(At(px, kW / 2 + 4, kH - 4), 0xFF336699);
    EXPECT_PIXEL(At(px, kW - 2, 2), 0xFF336699);

    // The window shows the same picture, the right way up.
    ASSERT_EQ(dev_->Present(nullptr, nullptr, nullptr, nullptr), kOk);
    EXPECT_PIXEL(windowPixel(2, 2), 0xFFFFFFFF);
    EXPECT_PIXEL(windowPixel(40, 4), 0xFFFF0000);
    EXPECT_PIXEL(windowPixel(4, kH - 4), 0xFFFFFF00);

    // Pixels written by the CPU reach the window at their place.
    Surface* bb = nullptr;
    ASSERT_EQ(dev_->GetBackBuffer(0, kBackBufferMono, &bb), kOk);
    LockedRect lr;
    Rect corner{kW - 4, kH - 4, kW, kH};
    ASSERT_EQ(bb->LockRect(&lr, &corner, 0), kOk);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            *reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(lr.bits) + y * lr.pitch + x * 4) =
                0xFF0000FF;
    ASSERT_EQ(bb->UnlockRect(), kOk);
    bb->Release();
    ASSERT_EQ(dev_->Present(nullptr, nullptr, nullptr, nullptr), kOk);
    EXPECT_PIXEL(windowPixel(kW - 2, kH - 2), 0xFF0000FF);
    EXPECT_PIXEL(windowPixel(kW - 6, kH - 2), 0xFF336699);

    // A window of another size gets the off-screen back buffer from the next frame on.
    SDL_SetWindowSize(win, kW * 2, kH * 2);
    ASSERT_EQ(dev_->Present(nullptr, nullptr, nullptr, nullptr), kOk);
    EngineStates();
    vp = Viewport{0, 0, kW, kH, 0.0f, 1.0f};
    dev_->SetViewport(&vp);
    dev_->SetTexture(0, nullptr);
    dev_->Clear(0, nullptr, clear::Target, 0xFF000000, 1.0f, 0);
    dev_->BeginScene();
    DrawQuad(0, 0, 8, 8, 0xFF00FF00);
    dev_->EndScene();
    px = BackBuffer();
    EXPECT_PIXEL(At(px, 2, 2), 0xFF00FF00);
    EXPECT_PIXEL(At(px, 20, 20), 0xFF000000);

    std::swap(dev, dev_);
    dev->Release();
    SDL_DestroyWindow(win);
}

TEST_F(GlDeviceTest, PresentationIntervalSetsTheSwapInterval) {
    SDL_Window* win = SDL_CreateWindow("t", 0, 0, kW, kH, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    ASSERT_NE(win, nullptr);
    for (uint32_t interval :
         {present::IntervalDefault, present::IntervalOne, present::IntervalImmediate}) {
        SCOPED_TRACE(interval);
        PresentParameters pp;
        pp.backBufferWidth = kW;
        pp.backBufferHeight = kH;
        pp.backBufferFormat = Format::X8R8G8B8;
        pp.swapEffect = swap::Discard;
        pp.deviceWindow = win;
        pp.fullScreenPresentationInterval = interval;
        Device* dev = nullptr;
        ASSERT_EQ(d3d_->CreateDevice(0, DeviceType::Hal, win, create::HardwareVertexProcessing, &pp,
                                     &dev),
                  kOk);
        if (interval == present::IntervalImmediate)
            EXPECT_EQ(SDL_GL_GetSwapInterval(), 0);
        else  // where the driver takes an interval at all
            EXPECT_TRUE(SDL_GL_GetSwapInterval() != 0 || SDL_GL_SetSwapInterval(1) != 0);
        // The offscreen driver shows nothing, so nothing waits for a display.
        EXPECT_FALSE(dev->PresentWaitsForDisplay());
        dev->Release();
    }
    SDL_DestroyWindow(win);
}
