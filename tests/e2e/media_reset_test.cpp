// Clips and dynamic images in the running program keep their pictures across the device resets
// the program makes itself: switches between full screen and windowed, and the reset after a
// lost frame. Nothing here restores them by hand: the window handler's sequence does.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/d3d8/device_base.h"
#include "platform/d3d8/fake.h"
#include "render/dx8_graphics.h"
#include "render/media/dx8_avi.h"
#include "support/media_fixture.h"
#include "support/shell_harness.h"

using harness::GameRun;
using harness::ShellEnvironment;
using mediatest::TexturePixel;

namespace {

// The demo clip: frame f is one flat colour of this cycle with a white column at x = f.
constexpr uint32_t kResetCycle[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF};

struct Media {
    explicit Media(Graphics* g) : g_(g) {
        clip = static_cast<Dx8AVI*>(
            g->CreateAVI(VT_SOURCE_DIR "/examples/showcase/data/video/demo.avi"));
        image.reset(g->CreateDynamicImage(2, 2, 32));
        const std::vector<uint32_t> px(4, 0xFF102030u);
        image->Upload(px.data());
    }
    ~Media() { g_->DestroyAVI(clip); }

    // Both still show their pictures: the clip its current frame, the image its last upload.
    void Expect(const char* when) {
        SCOPED_TRACE(when);
        ASSERT_NE(clip->GetTexture(), nullptr);
        EXPECT_EQ(TexturePixel(clip->GetTexture(), 20, 3),
                  kResetCycle[clip->GetCurrentFrame() % 6]);
        auto* dx = static_cast<Dx8DynamicImage*>(image.get());
        ASSERT_NE(dx->GetTexture(), nullptr);
        EXPECT_EQ(TexturePixel(dx->GetTexture(), 1, 1), 0x102030u);
    }

    Graphics* g_;
    Dx8AVI* clip = nullptr;
    std::unique_ptr<DynamicImage> image;
};

}  // namespace

TEST(MediaReset, ModeSwitchesOfTheProgramKeepClipsAndDynamicImages) {
    ShellEnvironment env;
    GameRun run(env);
    ASSERT_TRUE(run.Start());
    Media media(Graphics::GetInstance());
    ASSERT_TRUE(media.clip->IsReady());
    media.Expect("at start");

    WindowHandlerWin32& window = run.Handler();
    for (int i = 0; i < 3; ++i) {
        if (window.IsFullscreen())
            window.ToWindowed(1024, 768);
        else
            window.ToFullscreen(1024, 768);
        ASSERT_TRUE(run.Frame());
        media.Expect(window.IsFullscreen() ? "after going full screen" : "after going windowed");
        // The clip plays on into its texture.
        media.clip->Step(0.09f);
        media.Expect("a frame later");
    }
}

TEST(MediaReset, TheResetAfterALostFrameKeepsClipsAndDynamicImages) {
    ShellEnvironment env;
    GameRun run(env);
    run.Handler().SetGraphicsFactory(
        harness::FakeGraphics([]() -> d3d8::Direct3D* { return d3d8::FakeDirect3D::Create(); }));
    ASSERT_TRUE(run.Start());
    Media media(Graphics::GetInstance());
    media.Expect("at start");
    Dx8Graphics* g = Dx8Graphics::GetInstance();
    // The second frame's scene is lost: counted from the scenes the start-up began, as many as
    // the loading pictures it showed.
    auto* device = dynamic_cast<d3d8::detail::DeviceBase*>(g->GetD3DDevice());
    ASSERT_NE(device, nullptr);
    d3d8::FaultPlan plan;
    plan.loseAtBeginScene = device->beginScenes() + 2;
    plan.lostChecks = 2;
    device->setFaultPlan(plan);
    const uint32_t drawn = g->GetFramesEnded();
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(run.Frame());
    // One frame was lost and the device reset (by the frame loop's guard, or first by the
    // renderer itself and then the guard: which one logs its success depends on which frame met
    // the loss).
    ASSERT_LT(g->GetFramesEnded(), drawn + 4);
    EXPECT_FALSE(g->IsDeviceLost());
    media.Expect("after the reset");
    media.clip->Step(0.09f);
    media.Expect("a frame later");
}
