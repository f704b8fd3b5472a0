// The demo's clips are drawn at their own size, on the OpenGL renderer (offscreen) from the
// built demo data: each clip is as large as the place it is shown in, and the frame on screen is
// the decoded clip frame pixel for pixel (no stretch, no blur: the clips' hard edges, such as
// the lighthouse against the sky or the boat's sail, stay as sharp as in the clip). Checked for
// the intro on the splash, the picture show's movie and the gallery's movie card.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "app/program.h"
#include "application/boot_loader.h"
#include "gameflow/game_flow_manager.h"
#include "platform/gdi/gdi.h"
#include "platform/vfw/vfw.h"
#include "render/media/avi.h"
#include "support/image_compare.h"
#include "support/shell_harness.h"
#include "support/showcase_harness.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"
#include "uikit/widgets/ui_moviewidget.h"

using gameflow::GameFlowManager;

namespace {

constexpr const char* kClipFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Frame n of a clip file as the clip backend decodes it, rows from the top.
vt_test::Picture Decoded(const std::string& path, int n) {
    vt_test::Picture out;
    vfw::FileInit();
    vfw::Stream* stream = nullptr;
    if (vfw::OpenVideoStream(&stream, path.c_str()) == vfw::kOk) {
        if (vfw::FrameReader* reader = vfw::OpenFrameReader(stream)) {
            if (const vfw::BitmapHeader* frame = vfw::GetFrame(reader, n)) {
                const uint8_t* bits = vfw::FrameBits(frame);
                out.width = frame->width;
                out.height = frame->height;
                out.argb.resize(size_t(out.width) * size_t(out.height));
                for (int y = 0; y < out.height; ++y) {
                    const uint8_t* row = bits + size_t(out.height - 1 - y) * size_t(out.width) * 4;
                    for (int x = 0; x < out.width; ++x) {
                        const uint8_t* p = row + size_t(x) * 4;
                        out.argb[size_t(y) * size_t(out.width) + size_t(x)] =
                            0xFF000000u | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
                    }
                }
            }
            vfw::CloseFrameReader(reader);
        }
        vfw::ReleaseStream(stream);
    }
    vfw::FileExit();
    return out;
}

// The part of the screen at (x0, y0) the size of `clip`.
vt_test::Picture Cut(const vt_test::Picture& screen, int x0, int y0, int w, int h) {
    vt_test::Picture out;
    out.width = w;
    out.height = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out.argb.push_back(screen.At(x0 + x, y0 + y));
    return out;
}

// The largest colour step between two neighbouring pixels of a row: a hard edge is a big one.
int SharpestStep(const vt_test::Picture& p) {
    int best = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 1; x < p.width; ++x)
            for (int s = 0; s < 24; s += 8)
                best = std::max(best, std::abs(int((p.At(x, y) >> s) & 255) -
                                               int((p.At(x - 1, y) >> s) & 255)));
    return best;
}

// The clip's frame drawn 1:1: the screen part equals it but for a few rounding levels, and the
// hardest edge of the clip is as hard on screen.
void ExpectDrawnAtOwnSize(const vt_test::Picture& shown, const vt_test::Picture& clip) {
    ASSERT_GT(clip.width, 0);
    const vt_test::PictureDiff diff = vt_test::ComparePictures(shown, clip, 3);
    EXPECT_TRUE(diff.sameSize);
    EXPECT_LT(diff.differing, clip.width * clip.height / 1000)
        << "first at " << diff.firstX << ", " << diff.firstY << ", largest " << diff.maxChannel;
    const int edge = SharpestStep(clip);
    EXPECT_GT(edge, 60);  // the clip has hard edges to lose
    EXPECT_GE(SharpestStep(shown), edge - 3);
}

class ClipShownSize : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        gdi::ForceFontFile(kClipFont);
        env_.CopyBuiltData();
    }
    void TearDown() override { gdi::ForceFontFile(""); }
    std::string ClipPath(const std::string& name) const {
        return env_.DataFolder() + "/video/" + name;
    }

    harness::ShowcaseEnvironment env_;
};

TEST_F(ClipShownSize, TheIntroFillsTheScreenPixelForPixel) {
    // The program on its window; the splash's idle sleeps look at what was drawn last.
    auto handler = CreateWindowHandler();
    vt_test::Picture shot;
    int shown_frame = -1, last_frame = -2;
    EngineProgram* program = nullptr;
    handler->SetSleepFunction([&](unsigned) {
        env_.Advance();
        GameApp* app = program ? program->GetApp() : nullptr;
        const BootLoader* splash = app ? app->GetBootLoader() : nullptr;
        if (!splash || shot.width > 0) return;
        const BootLoader::Page* page = splash->GetPage(splash->GetCurrentPage());
        if (!page || !page->video || !splash->GetFadeIn().IsDone() || splash->GetStay().IsDone())
            return;
        // The frame index held since the last look: the picture drawn in between shows it.
        const int frame = page->video->GetCurrentFrame();
        if (frame == last_frame && frame > 2) {
            ASSERT_TRUE(harness::ReadBackBuffer(shot));
            shown_frame = frame;
            EXPECT_EQ(page->video->GetWidth(), 1024);
            EXPECT_EQ(page->video->GetHeight(), 768);
        }
        last_frame = frame;
    });
    auto run =
        std::make_unique<EngineProgram>(env_.Program(), std::move(handler), harness::Seeded());
    program = run.get();
    ASSERT_TRUE(run->Start());
    ASSERT_GT(shot.width, 0) << "the intro was not seen";
    ExpectDrawnAtOwnSize(shot, Decoded(ClipPath("intro.avi"), shown_frame));
    if (const std::string kept = vt_test::KeptOutputPath("clip_intro_frame.png"); !kept.empty())
        vt_test::WritePng(kept, shot);
    run->Finish();
}

TEST_F(ClipShownSize, ThePictureShowAndTheGalleryCardShowTheirClipsPixelForPixel) {
    harness::WindowRun program(env_);
    ASSERT_TRUE(program.Start());
    GameFlowManager* flow = GameFlowManager::GetInstance();
    struct Case {
        const char* state;
        const char* panel;
        const char* widget;
        const char* file;
    };
    for (const Case& c : {Case{"gallery", "Gallery", "GalleryMovie", "harbour_small.avi"},
                          Case{"cinema", "cinema", "Movie", "harbour.avi"}}) {
        SCOPED_TRACE(c.state);
        ASSERT_TRUE(program.TypeOnConsole(std::string("SetTransitionEffect('fade', '") + c.state +
                                          "', '')"));
        for (int i = 0; i < 300 && (flow->GetCurrentStateName() != c.state ||
                                    flow->GetTransitions().IsRunning());
             ++i)
            ASSERT_TRUE(program.Frame());
        for (int i = 0; i < 20; ++i) ASSERT_TRUE(program.Frame());
        ui::UIWidget* panel = GetUIMan()->GetPanel(c.panel);
        auto* movie =
            panel ? dynamic_cast<ui::UIMovieWidget*>(panel->GetWidgetByName(c.widget)) : nullptr;
        ASSERT_NE(movie, nullptr);
        AVI* clip = movie->GetClip();
        ASSERT_NE(clip, nullptr);
        movie->PauseClip(true);
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(program.Frame());
        // The clip is the widget's size in screen pixels, and sits on whole pixels.
        const float x = movie->GetPosition().x * 1024.0f, y = movie->GetPosition().y * 768.0f;
        const float w = movie->GetSize().x * 1024.0f, h = movie->GetSize().y * 768.0f;
        EXPECT_NEAR(w, float(clip->GetWidth()), 0.01f);
        EXPECT_NEAR(h, float(clip->GetHeight()), 0.01f);
        vt_test::Picture screen;
        ASSERT_TRUE(harness::ReadBackBuffer(screen));
        ASSERT_EQ(screen.width, 1024);
        const vt_test::Picture shown =
            Cut(screen, int(x + 0.5f), int(y + 0.5f), clip->GetWidth(), clip->GetHeight());
        ExpectDrawnAtOwnSize(shown, Decoded(ClipPath(c.file), clip->GetCurrentFrame()));
        const std::string kept = vt_test::KeptOutputPath(std::string("clip_") + c.state + ".png");
        if (!kept.empty()) vt_test::WritePng(kept, screen);
    }
    EXPECT_FALSE(env_.LogHas("Unable to load Video"));
    EXPECT_EQ(program.Finish(), 0);
}

}  // namespace
