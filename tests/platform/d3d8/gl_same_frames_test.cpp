// The OpenGL device keeps a frame's clears and draws until Present and shows the last picture
// again when the frame's list is the last one's: the same pictures as drawing every frame, a
// frame that changed in any way drawn, and kept draws drawn in their order with the texels of
// their time, on the device's own window (an off-screen back buffer) and on a window drawn into
// (not swapped, as where there is no screen, or as on a screen: not swapped while the window
// shows the picture, given it back when the window lost it).
#include "gl_test_fixture.h"
#include "platform/d3d8/device_base.h"
#include "platform/d3d8/gl_internal.h"
#include "platform/switches.h"

namespace {

enum class Way { OwnWindow, Window, WindowCopied };

class GlSameFramesTest : public GlDeviceTest, public ::testing::WithParamInterface<Way> {
protected:
    void SetUp() override {
        if (GetParam() == Way::WindowCopied)
            setenv(platform::switches::name::kGlSameFrames, "copy", 1);
        GlDeviceTest::SetUp();
        if (GetParam() == Way::OwnWindow) return;
        // A window of the back buffer's size: the device draws straight into it.
        dev_->Release();
        window_ = SDL_CreateWindow("same frames", 0, 0, kW, kH, SDL_WINDOW_OPENGL);
        ASSERT_NE(window_, nullptr);
        dev_ = MakeDevice(window_);
        ASSERT_NE(dev_, nullptr);
    }
    void TearDown() override {
        if (texture_) texture_->Release();
        GlDeviceTest::TearDown();
        dev_ = nullptr;
        if (window_) SDL_DestroyWindow(window_);
        unsetenv(platform::switches::name::kGlSameFrames);
    }
    // The window's picture is kept from the second frame on, then copied back.
    bool Copied() const { return GetParam() == Way::WindowCopied; }

    // What a frame draws; a case changes one thing of it.
    struct Scene {
        float x = 10;                 // the left edge of the red quad
        uint32_t color = 0xFFFF0000;  // its colour
        uint32_t texel = 0xFFFFFFFF;  // the texture's one texel
        bool blend = true;
        bool clear = true;
    };

    // One frame of the scene, presented; the picture read back after it.
    std::vector<uint32_t> Frame(const Scene& s) {
        if (!texture_) texture_ = MakeTexture(1, 1, Format::A8R8G8B8, {s.texel});
        if (s.texel != texel_) SetTexel(texture_, s.texel);
        texel_ = s.texel;
        EngineStates();
        dev_->SetRenderState(RenderState::AlphaBlendEnable, s.blend ? 1 : 0);
        dev_->BeginScene();
        if (s.clear) dev_->Clear(0, nullptr, clear::Target, 0xFF101010, 1.0f, 0);
        dev_->SetTexture(0, texture_);
        DrawQuad(s.x, 8, s.x + 20, 28, s.color);
        DrawQuad(30, 20, 50, 40, 0x8000FF00);  // translucent, over the red quad's right part
        dev_->SetTexture(0, nullptr);
        dev_->EndScene();
        EXPECT_EQ(dev_->Present(nullptr, nullptr, nullptr, nullptr), kOk);
        return BackBuffer();
    }

    void SetTexel(Texture* t, uint32_t argb) {
        LockedRect lr;
        ASSERT_EQ(t->LockRect(0, &lr, nullptr, 0), kOk);
        std::memcpy(lr.bits, &argb, sizeof argb);
        ASSERT_EQ(t->UnlockRect(0), kOk);
    }

    SDL_Window* window_ = nullptr;
    Texture* texture_ = nullptr;
    uint32_t texel_ = 0xFFFFFFFF;
};

std::string WayName(const ::testing::TestParamInfo<Way>& info) {
    return info.param == Way::OwnWindow ? "OwnWindow"
           : info.param == Way::Window  ? "Window"
                                        : "WindowCopied";
}

INSTANTIATE_TEST_SUITE_P(Windows, GlSameFramesTest,
                         ::testing::Values(Way::OwnWindow, Way::Window, Way::WindowCopied),
                         WayName);

TEST_P(GlSameFramesTest, UnchangedFramesShowTheirPictureWithoutBeingDrawn) {
    const Scene scene;
    const std::vector<uint32_t> first = Frame(scene);
    EXPECT_PIXEL(At(first, 15, 12), 0xFFFF0000);
    EXPECT_PIXEL(At(first, 2, 2), 0xFF101010);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const uint32_t draws = dev_->GetSubmittedDraws();
        EXPECT_EQ(Frame(scene), first);
        // A window given its picture back draws the first repeat once more, to keep it.
        EXPECT_EQ(dev_->GetSubmittedDraws() == draws, i > 0 || !Copied());
    }
    EXPECT_EQ(dev_->GetFramesShownAgain(), Copied() ? 3u : 4u);
}

// On a screen a frame shown again presents nothing (the window shows it already): it is
// swapped again only when the window lost its picture (uncovered, shown, resized), and then
// with its picture; a frame that changed is swapped; a read of the back buffer sees the
// picture shown. Where nothing shows the window, nothing is swapped; the device's own hidden
// window is never swapped.
TEST_P(GlSameFramesTest, AFrameShownAgainIsSwappedOnlyWhenTheWindowLostItsPicture) {
    auto* gl = dynamic_cast<gl::GlDevice*>(dev_);
    ASSERT_NE(gl, nullptr);
    const bool window = GetParam() != Way::OwnWindow;
    const Scene scene;
    const uint32_t swaps0 = gl->GetWindowSwaps();
    const std::vector<uint32_t> first = Frame(scene);
    EXPECT_EQ(gl->GetWindowSwaps(), swaps0 + (window ? 1u : 0u));
    EXPECT_EQ(Frame(scene), first);  // on a screen, kept for the frames after it: swapped
    const uint32_t swaps = gl->GetWindowSwaps();
    EXPECT_EQ(swaps, swaps0 + (window ? (Copied() ? 2u : 1u) : 0u));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Frame(scene), first) << i;
    EXPECT_EQ(gl->GetWindowSwaps(), swaps);
    EXPECT_FALSE(dev_->PresentWaitsForDisplay());
    // The window uncovered: the next frame shown again gives it its picture.
    if (window) {
        SDL_Event exposed{};
        exposed.type = SDL_WINDOWEVENT;
        exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
        exposed.window.windowID = SDL_GetWindowID(window_);
        ASSERT_EQ(SDL_PushEvent(&exposed), 1);
    }
    EXPECT_EQ(Frame(scene), first);
    EXPECT_EQ(gl->GetWindowSwaps(), swaps + (Copied() ? 1u : 0u));
    EXPECT_EQ(Frame(scene), first);
    EXPECT_EQ(gl->GetWindowSwaps(), swaps + (Copied() ? 1u : 0u));
    // A frame that changed is drawn and swapped.
    Scene moved;
    moved.x = 12;
    EXPECT_NE(Frame(moved), first);
    EXPECT_EQ(gl->GetWindowSwaps(), swaps + (Copied() ? 2u : window ? 1u : 0u));
    SDL_FlushEvent(SDL_WINDOWEVENT);
}

TEST_P(GlSameFramesTest, AFrameThatChangedIsDrawn) {
    struct Case {
        const char* what;
        Scene scene;
        uint32_t x, y, expected;  // a pixel of the changed frame
    };
    Scene moved, recoloured, retextured, unblended;
    moved.x = 11;
    recoloured.color = 0xFF0000FF;
    retextured.texel = 0xFF808080;  // the same list; the texture's texel changed
    unblended.blend = false;
    const Case cases[] = {
        {"moved one pixel", moved, 30, 12, 0xFFFF0000},
        {"another colour", recoloured, 15, 12, 0xFF0000FF},
        {"other texels", retextured, 15, 12, 0xFF800000},
        {"blending off", unblended, 40, 30, 0xFF00FF00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Scene before;
        const std::vector<uint32_t> old = Frame(before);
        Frame(before);  // shown again, or on a window kept for the frames after it
        const uint32_t shown = dev_->GetFramesShownAgain();
        EXPECT_EQ(Frame(before), old);
        ASSERT_EQ(dev_->GetFramesShownAgain(), shown + 1);
        const std::vector<uint32_t> now = Frame(c.scene);
        EXPECT_EQ(dev_->GetFramesShownAgain(), shown + 1);
        EXPECT_PIXEL(At(now, c.x, c.y), c.expected);
        EXPECT_NE(now, old);
        // Shown again once unchanged, then the first picture when the scene comes back.
        EXPECT_EQ(Frame(c.scene), now);
        EXPECT_EQ(Frame(before), old);
    }
}

// Without a clear of the whole back buffer first, a frame's picture depends on the last one's:
// drawn every time (a translucent quad over the last picture grows brighter).
TEST_P(GlSameFramesTest, AFrameWithoutAWholeClearIsDrawnEveryTime) {
    Scene scene;
    scene.clear = false;
    std::vector<uint32_t> last = Frame(scene);
    for (int i = 0; i < 3; ++i) {
        const std::vector<uint32_t> now = Frame(scene);
        EXPECT_NE(At(now, 45, 35), At(last, 45, 35)) << i;
        last = now;
    }
    EXPECT_EQ(dev_->GetFramesShownAgain(), 0u);
}

// Kept draws are drawn in their order with the texels they were given, whatever changes the
// texels after them: a lock, rows written, a draw into a render target they read.
TEST_P(GlSameFramesTest, KeptDrawsSeeTheTexelsOfTheirTime) {
    Texture* target = nullptr;
    ASSERT_EQ(
        dev_->CreateTexture(4, 4, 1, usage::RenderTarget, Format::A8R8G8B8, Pool::Default, &target),
        kOk);
    Surface* bb = nullptr;
    Surface* rt = nullptr;
    ASSERT_EQ(dev_->GetBackBuffer(0, kBackBufferMono, &bb), kOk);
    ASSERT_EQ(target->GetSurfaceLevel(0, &rt), kOk);
    enum class Change { Lock, Rows, Render };
    for (Change change : {Change::Lock, Change::Rows, Change::Render}) {
        SCOPED_TRACE(static_cast<int>(change));
        Texture* t = change == Change::Render ? target : MakeTexture(1, 1, Format::A8R8G8B8, {0});
        auto fill = [&](uint32_t argb) {
            if (change == Change::Lock) {
                SetTexel(t, argb);
            } else if (change == Change::Rows) {
                ASSERT_EQ(t->WriteRows(0, 1, &argb, 4, RowsAlpha::Unknown), kOk);
            } else {
                ASSERT_EQ(dev_->SetRenderTarget(rt, nullptr), kOk);
                dev_->Clear(0, nullptr, clear::Target, argb, 1.0f, 0);
                ASSERT_EQ(dev_->SetRenderTarget(bb, nullptr), kOk);
            }
        };
        for (int frame = 0; frame < 3; ++frame) {
            EngineStates();
            fill(0xFFFF0000);
            dev_->BeginScene();
            dev_->Clear(0, nullptr, clear::Target, 0xFF101010, 1.0f, 0);
            dev_->SetTexture(0, t);
            DrawQuad(4, 4, 14, 14, 0xFFFFFFFF);
            fill(0xFF0000FF);
            DrawQuad(20, 4, 30, 14, 0xFFFFFFFF);
            dev_->SetTexture(0, nullptr);
            dev_->EndScene();
            ASSERT_EQ(dev_->Present(nullptr, nullptr, nullptr, nullptr), kOk);
            const std::vector<uint32_t> px = BackBuffer();
            EXPECT_PIXEL(At(px, 8, 8), 0xFFFF0000);
            EXPECT_PIXEL(At(px, 24, 8), 0xFF0000FF);
        }
        if (t != target) t->Release();
    }
    rt->Release();
    bb->Release();
    target->Release();
}

// A read of the back buffer in the middle of a frame sees what was drawn so far; the frame is
// drawn whole.
TEST_P(GlSameFramesTest, AReadOfTheBackBufferMidFrameSeesTheDrawsBeforeIt) {
    for (int frame = 0; frame < 3; ++frame) {
        EngineStates();
        dev_->SetRenderState(RenderState::AlphaBlendEnable, 0);
        dev_->BeginScene();
        dev_->Clear(0, nullptr, clear::Target, 0xFF101010, 1.0f, 0);
        DrawQuad(4, 4, 14, 14, 0xFFFF0000);
        const std::vector<uint32_t> mid = BackBuffer();
        EXPECT_PIXEL(At(mid, 8, 8), 0xFFFF0000);
        EXPECT_PIXEL(At(mid, 24, 8), 0xFF101010);
        DrawQuad(20, 4, 30, 14, 0xFF0000FF);
        dev_->EndScene();
        ASSERT_EQ(dev_->Present(nullptr, nullptr, nullptr, nullptr), kOk);
        const std::vector<uint32_t> px = BackBuffer();
        EXPECT_PIXEL(At(px, 8, 8), 0xFFFF0000);
        EXPECT_PIXEL(At(px, 24, 8), 0xFF0000FF);
    }
    EXPECT_EQ(dev_->GetFramesShownAgain(), 0u);
}

// A frame of more draws than are worth keeping is drawn as it comes, with its picture; the
// frames after it are drawn too, unchanged or not.
TEST_P(GlSameFramesTest, AFrameOfManyDrawsIsDrawnAsItComes) {
    for (int frame = 0; frame < 3; ++frame) {
        EngineStates();
        dev_->SetRenderState(RenderState::AlphaBlendEnable, 0);
        dev_->BeginScene();
        dev_->Clear(0, nullptr, clear::Target, 0xFF101010, 1.0f, 0);
        for (int i = 0; i < 1500; ++i) {
            const float x = float(i % kW), y = float(i / kW);
            DrawQuad(x, y, x + 1, y + 1, i == 1499 ? 0xFF0000FF : 0xFFFF0000);
        }
        dev_->EndScene();
        ASSERT_EQ(dev_->Present(nullptr, nullptr, nullptr, nullptr), kOk);
        const std::vector<uint32_t> px = BackBuffer();
        EXPECT_PIXEL(At(px, 0, 0), 0xFFFF0000);
        EXPECT_PIXEL(At(px, 1499 % kW, 1499 / kW), 0xFF0000FF);
        EXPECT_PIXEL(At(px, 1500 % kW, 1500 / kW), 0xFF101010);
    }
    EXPECT_EQ(dev_->GetFramesShownAgain(), 0u);
}

// Off, every frame is drawn: the same pictures.
TEST_P(GlSameFramesTest, OffEveryFrameIsDrawnWithTheSamePicture) {
    const Scene scene;
    const std::vector<uint32_t> kept = Frame(scene);
    texture_->Release();
    texture_ = nullptr;
    dev_->Release();
    setenv(platform::switches::name::kGlSameFrames, "0", 1);
    dev_ = MakeDevice(window_);
    ASSERT_NE(dev_, nullptr);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Frame(scene), kept);
    EXPECT_EQ(dev_->GetFramesShownAgain(), 0u);
}

}  // namespace
