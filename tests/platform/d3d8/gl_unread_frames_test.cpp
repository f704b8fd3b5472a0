// With VT_GL_UNREAD_FRAMES=skip the OpenGL device leaves a frame kept whole undrawn until
// something needs its picture: every read of the back buffer sees what drawing every frame
// gives, whatever came between (frames that draw over the last picture or nothing, texels
// changed or released, render targets drawn into, the screen captured), and frames nobody read
// were not drawn, but for the one in N drawn all the same.
#include "gl_test_fixture.h"
#include "platform/switches.h"

namespace {

enum class PresentWay { OwnWindow, Window };

// What happens between presents; the reads are compared.
enum class Step {
    Whole,        // a frame from a clear of the whole back buffer: a quad of the texture
    WholeMoved,   // the same, the quad moved
    Over,         // a frame without a clear: a translucent quad over the last picture
    Empty,        // a frame that draws nothing on the back buffer
    Lock,         // the texture's texel changed by a lock
    Release,      // the texture released (a new one made with the next texel)
    Render,       // the render target the frames read drawn into
    Capture,      // the back buffer copied into a picture, then read from it
    CaptureDraw,  // a frame drawing the last captured picture over the last picture
    Read,         // the back buffer read
};

class GlUnreadFramesTest : public GlDeviceTest, public ::testing::WithParamInterface<PresentWay> {
protected:
    void TearDown() override {
        Stop();
        GlDeviceTest::TearDown();
        dev_ = nullptr;
        unsetenv(platform::switches::name::kGlUnreadFrames);
    }

    // `unread`: the VT_GL_UNREAD_FRAMES setting ("skip", "skip:N"), null to draw every frame.
    void Start(const char* unread) {
        Stop();
        if (dev_) dev_->Release();
        dev_ = nullptr;
        if (unread)
            setenv(platform::switches::name::kGlUnreadFrames, unread, 1);
        else
            unsetenv(platform::switches::name::kGlUnreadFrames);
        if (GetParam() == PresentWay::Window) {  // a window of the back buffer's size: drawn into
            window_ = SDL_CreateWindow("unread frames", 0, 0, kW, kH, SDL_WINDOW_OPENGL);
            ASSERT_NE(window_, nullptr);
        }
        dev_ = MakeDevice(window_);
        ASSERT_NE(dev_, nullptr);
        ASSERT_EQ(dev_->CreateTexture(4, 4, 1, usage::RenderTarget, Format::A8R8G8B8, Pool::Default,
                                      &target_),
                  kOk);
        ASSERT_EQ(dev_->CreateTexture(kW, kH, 1, 0, Format::X8R8G8B8, Pool::Managed, &captured_),
                  kOk);
        texel_ = 0xFFFF8040;
        texture_ = MakeTexture(1, 1, Format::A8R8G8B8, {texel_});
        RenderTarget(0xFF20C020);
    }

    void Stop() {
        for (Texture** t : {&texture_, &target_, &captured_})
            if (*t) (*t)->Release();
        texture_ = target_ = captured_ = nullptr;
        if (dev_) dev_->Release();
        dev_ = nullptr;
        if (window_) SDL_DestroyWindow(window_);
        window_ = nullptr;
    }

    void RenderTarget(uint32_t argb) {
        Surface* bb = nullptr;
        Surface* rt = nullptr;
        ASSERT_EQ(dev_->GetBackBuffer(0, kBackBufferMono, &bb), kOk);
        ASSERT_EQ(target_->GetSurfaceLevel(0, &rt), kOk);
        ASSERT_EQ(dev_->SetRenderTarget(rt, nullptr), kOk);
        dev_->Clear(0, nullptr, clear::Target, argb, 1.0f, 0);
        ASSERT_EQ(dev_->SetRenderTarget(bb, nullptr), kOk);
        rt->Release();
        bb->Release();
    }

    void Present() { ASSERT_EQ(dev_->Present(nullptr, nullptr, nullptr, nullptr), kOk); }

    // A frame: the texture and the render target drawn, then a quad of `top` (the captured
    // picture, or nothing) over them.
    void Frame(bool clear, float x, Texture* top) {
        EngineStates();
        dev_->BeginScene();
        if (clear) dev_->Clear(0, nullptr, clear::Target, 0xFF101010, 1.0f, 0);
        dev_->SetTexture(0, texture_);
        DrawQuad(x, 4, x + 12, 16, clear ? 0xFFFFFFFF : 0x80FFFFFF);
        dev_->SetTexture(0, target_);
        DrawQuad(x + 4, 20, x + 20, 36, clear ? 0xFFFFFFFF : 0x80FFFFFF);
        dev_->SetTexture(0, top);
        if (top) DrawQuad(0, 0, kW, kH, 0x60FFFFFF);
        dev_->SetTexture(0, nullptr);
        dev_->EndScene();
        Present();
    }

    std::vector<std::vector<uint32_t>> Run(const std::vector<Step>& steps) {
        std::vector<std::vector<uint32_t>> reads;
        int frame = 0;
        for (Step step : steps) {
            ++frame;
            switch (step) {
                case Step::Whole:
                case Step::WholeMoved:
                    Frame(true, step == Step::Whole ? 6.0f : 9.0f + float(frame % 5), nullptr);
                    break;
                case Step::Over:
                    Frame(false, 30, nullptr);
                    break;
                case Step::Empty:
                    Present();
                    break;
                case Step::Lock: {
                    texel_ ^= 0x00FFFF00;
                    LockedRect lr;
                    EXPECT_EQ(texture_->LockRect(0, &lr, nullptr, 0), kOk);
                    std::memcpy(lr.bits, &texel_, sizeof texel_);
                    EXPECT_EQ(texture_->UnlockRect(0), kOk);
                    break;
                }
                case Step::Release:
                    texture_->Release();
                    texel_ ^= 0x0000FFFF;
                    texture_ = MakeTexture(1, 1, Format::A8R8G8B8, {texel_});
                    break;
                case Step::Render:
                    RenderTarget(0xFF0000F0 + uint32_t(frame));
                    break;
                case Step::Capture: {
                    Surface* bb = nullptr;
                    Surface* level = nullptr;
                    EXPECT_EQ(dev_->GetBackBuffer(0, kBackBufferMono, &bb), kOk);
                    EXPECT_EQ(captured_->GetSurfaceLevel(0, &level), kOk);
                    EXPECT_EQ(dev_->CopyRects(bb, nullptr, 0, level, nullptr), kOk);
                    reads.push_back(d3d8test::ReadPixels(level));
                    level->Release();
                    bb->Release();
                    break;
                }
                case Step::CaptureDraw:
                    Frame(false, 40, captured_);
                    break;
                case Step::Read:
                    reads.push_back(BackBuffer());
                    break;
            }
        }
        return reads;
    }

    SDL_Window* window_ = nullptr;
    Texture* texture_ = nullptr;
    Texture* target_ = nullptr;
    Texture* captured_ = nullptr;
    uint32_t texel_ = 0;
};

INSTANTIATE_TEST_SUITE_P(Windows, GlUnreadFramesTest,
                         ::testing::Values(PresentWay::OwnWindow, PresentWay::Window),
                         [](const ::testing::TestParamInfo<PresentWay>& info) {
                             return info.param == PresentWay::OwnWindow ? "OwnWindow" : "Window";
                         });

TEST_P(GlUnreadFramesTest, EveryReadSeesThePictureOfEveryFrameDrawn) {
    using S = Step;
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"frames that changed, read at the end", {S::WholeMoved, S::WholeMoved, S::Whole, S::Read}},
        {"read between frames", {S::Whole, S::Read, S::WholeMoved, S::WholeMoved, S::Read}},
        {"unchanged frames", {S::Whole, S::Whole, S::Whole, S::Read, S::Whole, S::Read}},
        {"a frame over the last picture", {S::WholeMoved, S::Over, S::Read, S::Over, S::Read}},
        {"a frame that draws nothing",
         {S::WholeMoved, S::Empty, S::Read, S::Empty, S::Over, S::Read}},
        {"texels locked after it", {S::WholeMoved, S::Lock, S::Over, S::Read}},
        {"its texture released", {S::WholeMoved, S::Release, S::Over, S::Read}},
        {"the render target drawn after it", {S::WholeMoved, S::Render, S::Over, S::Read}},
        {"the render target drawn, then a whole frame",
         {S::WholeMoved, S::Render, S::Whole, S::Read}},
        {"the screen captured",
         {S::WholeMoved, S::WholeMoved, S::Capture, S::CaptureDraw, S::Read}},
        {"captured after frames drawn over",
         {S::Whole, S::Over, S::Over, S::Capture, S::Whole, S::CaptureDraw, S::Read}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(Start(nullptr));
        const auto drawn = Run(c.steps);
        // Every unread frame left undrawn, and every second one drawn all the same.
        for (const char* unread : {"skip:0", "skip:2"}) {
            SCOPED_TRACE(unread);
            ASSERT_NO_FATAL_FAILURE(Start(unread));
            const auto skipped = Run(c.steps);
            ASSERT_EQ(skipped.size(), drawn.size());
            for (size_t i = 0; i < drawn.size(); ++i)
                EXPECT_EQ(skipped[i], drawn[i]) << "read " << i;
        }
    }
}

// Frames nobody reads are not drawn: with "skip:0" only the one read at the end is; with
// "skip:N" one in N is drawn all the same (there a fault only drawing shows is seen), and
// "skip" draws one in eight.
TEST_P(GlUnreadFramesTest, FramesNobodyReadsAreNotDrawnButOneInN) {
    const struct {
        const char* unread;
        int frames;
        uint32_t drawn;  // frames drawn, the read included
    } cases[] = {{"skip:0", 8, 1}, {"skip:4", 10, 3}, {"skip:4", 8, 2}, {"skip", 20, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.unread) + ", " + std::to_string(c.frames) + " frames");
        const std::vector<Step> steps(size_t(c.frames), Step::WholeMoved);
        uint32_t draws[2] = {};
        std::vector<uint32_t> last[2];
        for (int skip = 0; skip < 2; ++skip) {
            ASSERT_NO_FATAL_FAILURE(Start(skip == 1 ? c.unread : nullptr));
            const uint32_t before = dev_->GetSubmittedDraws();
            Run(steps);
            last[skip] = BackBuffer();
            draws[skip] = dev_->GetSubmittedDraws() - before;
        }
        EXPECT_EQ(last[1], last[0]);
        ASSERT_EQ(draws[0] % uint32_t(c.frames), 0u);
        EXPECT_EQ(draws[1], draws[0] / uint32_t(c.frames) * c.drawn);
        EXPECT_GT(draws[1], 0u);
    }
}

}  // namespace
