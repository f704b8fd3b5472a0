// Faults only drawing shows, put by the fault plan into a state that only frames nobody reads
// use: a fragment program that does not compile, an OpenGL error at each of its draws. With
// every unread frame left undrawn nothing ever shows them; with the tests' setting (one unread
// frame in eight drawn all the same) they are told on the renderer's hook and fail the test.
#include <gtest/gtest-spi.h>

#include "gl_test_fixture.h"
#include "platform/switches.h"
#include "support/drawing_faults.h"

namespace {

std::vector<std::string> g_told;

class GlDrawingFaultsTest : public GlDeviceTest {
protected:
    void TearDown() override {
        d3d8::SetDrawingFaultHook(nullptr);
        unsetenv(platform::switches::name::kGlUnreadFrames);
        if (texture_) texture_->Release();
        texture_ = nullptr;
        GlDeviceTest::TearDown();
    }

    // A device with the fault plan and the unread-frames setting (null: every frame drawn).
    void Start(const FaultPlan& plan, const char* unread) {
        if (texture_) texture_->Release();
        texture_ = nullptr;
        if (dev_) dev_->Release();
        dev_ = nullptr;
        SetGlFaultPlan(plan);
        if (unread)
            setenv(platform::switches::name::kGlUnreadFrames, unread, 1);
        else
            unsetenv(platform::switches::name::kGlUnreadFrames);
        dev_ = MakeDevice(nullptr);
        ASSERT_NE(dev_, nullptr);
        texture_ = MakeTexture(1, 1, Format::A8R8G8B8, {0xFF40C080});
        g_told.clear();
        d3d8::SetDrawingFaultHook([](const std::string& text) { g_told.push_back(text); });
        d3d8::TakeDrawingFaults();
    }

    // Twenty frames, each moved, then the last one read. Frames 5 to 16 draw a second quad
    // coloured by the texture factor, a state no other frame and no read uses.
    void Play() {
        for (int frame = 1; frame <= 20; ++frame) {
            EngineStates();
            dev_->BeginScene();
            dev_->Clear(0, nullptr, clear::Target, 0xFF101010, 1.0f, 0);
            const float x = float(frame % 7);
            dev_->SetTexture(0, texture_);
            DrawQuad(x, 4, x + 12, 16, 0xFFFFFFFF);
            if (frame >= 5 && frame <= 16) {
                dev_->SetRenderState(RenderState::TextureFactor, 0xFFFF0000);
                dev_->SetTextureStageState(0, StageState::ColorOp, top::SelectArg1);
                dev_->SetTextureStageState(0, StageState::ColorArg1, ta::TFactor);
                DrawQuad(x + 20, 4, x + 32, 16, 0xFFFFFFFF);
            }
            dev_->SetTexture(0, nullptr);
            dev_->EndScene();
            ASSERT_EQ(dev_->Present(nullptr, nullptr, nullptr, nullptr), kOk);
        }
        picture_ = BackBuffer();
    }

    Texture* texture_ = nullptr;
    std::vector<uint32_t> picture_;
};

FaultPlan Broken() {
    FaultPlan plan;
    plan.breakProgram = "a1 = uTFactor";
    return plan;
}
FaultPlan Erring() {
    FaultPlan plan;
    plan.errorProgram = "a1 = uTFactor";
    return plan;
}

TEST_F(GlDrawingFaultsTest, AFaultInAStateOnlyUnreadFramesDrawIsCaught) {
    const struct {
        const char* what;
        FaultPlan plan;
        const char* told;
    } cases[] = {
        {"a program that does not compile", Broken(), "d3d8: shader compile failed: "},
        {"an OpenGL error", Erring(), "d3d8: GL error 0x0500 (invalid enum) in a frame's drawing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every unread frame left undrawn: the read frame does not use the state, and nothing
        // tells the fault.
        ASSERT_NO_FATAL_FAILURE(Start(c.plan, "skip:0"));
        ASSERT_NO_FATAL_FAILURE(Play());
        const std::vector<uint32_t> unseen = picture_;
        EXPECT_EQ(d3d8::TakeDrawingFaults().count, 0u);
        EXPECT_TRUE(g_told.empty());

        // The tests' setting: frame 8, one of the state's, is drawn; the fault is told once on
        // the hook and fails the test that ran it.
        ASSERT_NO_FATAL_FAILURE(Start(c.plan, "skip"));
        ASSERT_NO_FATAL_FAILURE(Play());
        EXPECT_EQ(picture_, unseen);  // what is read is the same
        ASSERT_EQ(g_told.size(), 1u);
        EXPECT_EQ(g_told[0].rfind(c.told, 0), 0u) << g_told[0];
        EXPECT_NONFATAL_FAILURE(vt_test::ExpectNoDrawingFaults(), c.told);
        EXPECT_EQ(d3d8::TakeDrawingFaults().count, 0u);  // taken by the check
    }
}

// An error at every draw of many frames is told once; the rest only counted.
TEST_F(GlDrawingFaultsTest, AnErrorOfEveryFrameIsToldOnce) {
    ASSERT_NO_FATAL_FAILURE(Start(Erring(), nullptr));
    ASSERT_NO_FATAL_FAILURE(Play());
    EXPECT_EQ(g_told.size(), 1u);
    const d3d8::DrawingFaults faults = d3d8::TakeDrawingFaults();
    EXPECT_EQ(faults.count, 12u);  // one per frame that drew the state
    ASSERT_EQ(faults.texts.size(), 1u);
    EXPECT_EQ(faults.texts[0], g_told[0]);
    // The device says how many more there were when it stops.
    texture_->Release();
    texture_ = nullptr;
    dev_->Release();
    dev_ = nullptr;
    ASSERT_EQ(g_told.size(), 2u);
    EXPECT_EQ(g_told[1], "d3d8: 11 further GL errors (each kind is told once)");
}

// Without faults the same frames report nothing, whatever the setting.
TEST_F(GlDrawingFaultsTest, CorrectDrawingReportsNothing) {
    for (const char* unread : {"skip:0", "skip", "skip:1"}) {
        SCOPED_TRACE(unread);
        ASSERT_NO_FATAL_FAILURE(Start(FaultPlan(), unread));
        ASSERT_NO_FATAL_FAILURE(Play());
        EXPECT_EQ(d3d8::TakeDrawingFaults().count, 0u);
        EXPECT_TRUE(g_told.empty());
    }
}

}  // namespace
