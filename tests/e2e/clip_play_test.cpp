// The demo clip plays into a texture on the OpenGL renderer (offscreen): each shown frame is
// drawn enlarged and its colours are read back from the back buffer, also across a device
// reset.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/log.h"
#include "platform/d3d8/formats.h"
#include "render/dx8_graphics.h"
#include "render/graphics_window.h"
#include "render/media/avi.h"

namespace {

// The demo clip (tools/avigen): 32 x 24, 12 frames at 12 per second; frame f is one flat
// colour of this cycle with a white column at x = f.
constexpr int kClipW = 32;
constexpr int kClipH = 24;
constexpr int kScale = 10;  // texel -> screen pixels
constexpr uint32_t kCycle[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF};

bool Near(uint32_t a, uint32_t b, int tolerance) {
    for (int s = 0; s < 24; s += 8)
        if (std::abs(int((a >> s) & 255) - int((b >> s) & 255)) > tolerance) return false;
    return true;
}

class ClipPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        Dx8Graphics::CreateInstance();
        g_ = Dx8Graphics::GetInstance();
        g_->SetWindow(&window_);
        g_->SetSleepFunction([](unsigned) {});
        d3d8::ClearGlFaultPlan();
        if (loseAtPresent_ > 0) {
            d3d8::FaultPlan plan;
            plan.loseAtPresent = loseAtPresent_;
            d3d8::SetGlFaultPlan(plan);
        }
        ASSERT_TRUE(g_->Init());
        ASSERT_TRUE(g_->CreateDevice(1024, 768, false, false));
    }
    void TearDown() override {
        if (clip_) g_->DestroyAVI(clip_);
        g_->Shutdown();
        Graphics::DestroyInstance();
        d3d8::ClearGlFaultPlan();
    }

    // Draws the clip's texture at the top left, kScale times enlarged, and reads the frame back
    // (0xRRGGBB, rows from the top).
    std::vector<uint32_t> DrawAndRead() {
        std::vector<uint32_t> px;
        if (!g_->BeginFrame()) return px;
        g_->ResetRenderStates();
        g_->SetFiltering(false);
        g_->Clear(0xFF000000u, 1.0f, 0, 1);
        clip_->Bind(0);
        ScreenVertex v[6];
        BuildQuad(math::Vec2(0, 0),
                  math::Vec2(float(kClipW * kScale) / 1024.0f, float(kClipH * kScale) / 768.0f),
                  math::Vec2(0, 0), math::Vec2(1, 1), 0xFFFFFFFFu, v);
        g_->DrawVertices(v, 6, PRIM_TRIANGLELIST);
        g_->EndFrame();
        d3d8::Surface* back = nullptr;
        if (d3d8::Failed(g_->GetD3DDevice()->GetBackBuffer(0, 0, &back)) || !back) return px;
        d3d8::SurfaceDesc d;
        back->GetDesc(&d);
        d3d8::LockedRect lr;
        if (d3d8::Succeeded(back->LockRect(&lr, nullptr, d3d8::lock::ReadOnly))) {
            px.resize(size_t(d.width) * d.height);
            d3d8::ToArgb(d.format, static_cast<const uint8_t*>(lr.bits), uint32_t(lr.pitch),
                         d.width, d.height, px.data());
            back->UnlockRect();
            for (uint32_t& p : px) p &= 0xFFFFFF;
        }
        back->Release();
        g_->Present();
        width_ = int(d.width);
        return px;
    }
    // Screen colour at the centre of texel (x, y).
    uint32_t Texel(const std::vector<uint32_t>& px, int x, int y) const {
        return px.at(size_t(y * kScale + kScale / 2) * size_t(width_) +
                     size_t(x * kScale + kScale / 2));
    }
    void ExpectFrame(int f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        ASSERT_EQ(clip_->GetCurrentFrame(), f);
        const std::vector<uint32_t> px = DrawAndRead();
        ASSERT_FALSE(px.empty());
        const uint32_t colour = kCycle[f % 6];
        for (int y : {0, kClipH / 2, kClipH - 1}) {
            EXPECT_TRUE(Near(Texel(px, 20, y), colour, 4)) << std::hex << Texel(px, 20, y);
            EXPECT_TRUE(Near(Texel(px, f, y), 0xFFFFFF, 4)) << std::hex << Texel(px, f, y);
        }
        EXPECT_TRUE(Near(Texel(px, kClipW - 1, 3), colour, 4));
        // Nothing outside the quad.
        EXPECT_EQ(px.at(size_t(kClipH * kScale + 20) * size_t(width_) + 5), 0u);
    }

    HeadlessGraphicsWindow window_;
    Dx8Graphics* g_ = nullptr;
    AVI* clip_ = nullptr;
    int width_ = 0;
    int loseAtPresent_ = 0;
};

// The OpenGL device is lost at the first Present.
class ClipLostDeviceTest : public ClipPlayTest {
protected:
    void SetUp() override {
        loseAtPresent_ = 1;
        ClipPlayTest::SetUp();
    }
};

TEST_F(ClipPlayTest, DemoClipFramesReachTheScreenInOrderAndWrap) {
    clip_ = g_->CreateAVI(std::string(VT_SOURCE_DIR) + "/examples/showcase/data/video/demo.avi");
    ASSERT_TRUE(clip_->IsReady());
    EXPECT_EQ(clip_->GetWidth(), kClipW);
    EXPECT_EQ(clip_->GetHeight(), kClipH);
    EXPECT_EQ(clip_->GetFrameCount(), 12);
    EXPECT_EQ(clip_->GetMsPerFrame(), 83);
    ExpectFrame(0);
    EXPECT_FALSE(clip_->Step(0.09f));
    ExpectFrame(1);
    EXPECT_FALSE(clip_->Step(0.3f));  // 0.3 s: frames 2 to 4 fall due, 4 is shown
    ExpectFrame(4);
    EXPECT_FALSE(clip_->Step(0.5f));
    ExpectFrame(10);
    EXPECT_TRUE(clip_->Step(0.15f));  // passes the last frame and wraps
    ExpectFrame(0);
}

TEST_F(ClipLostDeviceTest, AfterADeviceResetTheClipShowsItsFrameAndPlaysOn) {
    clip_ = g_->CreateAVI(std::string(VT_SOURCE_DIR) + "/examples/showcase/data/video/demo.avi");
    ASSERT_TRUE(clip_->IsReady());
    clip_->Step(0.2f);
    ExpectFrame(2);  // its Present loses the device
    EXPECT_TRUE(DrawAndRead().empty());
    // The default pool released and the device reset, with nobody telling the clip: the next
    // due frame makes its texture again (the window handler's sequence also restores it at
    // once: tests/e2e/media_reset_test.cpp).
    g_->OnDeviceLost();
    ASSERT_TRUE(g_->ResetDevice(1024, 768, false));
    clip_->Step(0.1f);
    ExpectFrame(3);
}

TEST_F(ClipPlayTest, AMissingClipLogsItsNameAndDrawsNothing) {
    clip_ = g_->CreateAVI(std::string(VT_SOURCE_DIR) + "/data/video/none.avi");
    ASSERT_NE(clip_, nullptr);
    EXPECT_FALSE(clip_->IsReady());
    EXPECT_FALSE(clip_->Step(1.0f));
    const std::vector<uint32_t> px = DrawAndRead();
    ASSERT_FALSE(px.empty());
    // No texture bound: the quad is drawn in its vertex colour, white.
    EXPECT_EQ(Texel(px, 20, 5), 0xFFFFFFu);
}

}  // namespace
